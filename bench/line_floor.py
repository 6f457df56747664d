"""The least time a run can take: the waits civctl must make and the line
time that none of them covers. Worked out from the frames the run really
sent, so a run that skips a wait comes out below it."""

PAUSE = 0.2             # between frames sent in a row
GATHER_WAIT = 0.2       # a status read collects this long from its first byte
FIRST_BYTE_WAIT = 0.1   # a status read gives its first byte this long to come
SECONDS_PER_BYTE = 10 / 1200  # 8N1 at 1200 baud


def ReadBackFloor(frameBytes):
    """The least time from handing over a set's frame of `frameBytes` bytes
    to the end of the status read after it. civctl reopens its port only
    once the frame has crossed the line, then each of the two reads gathers
    0.2 s from its first byte back. The first read's may be the echo of the
    frame's own last byte, which reaches civctl just after the frame has
    crossed, so no byte time is sure to come before it; the second read's is
    the echo of its request's first byte, one byte time after it was sent."""
    return frameBytes * SECONDS_PER_BYTE + GATHER_WAIT + SECONDS_PER_BYTE + GATHER_WAIT


def ArrivalTimes(frames, pausesAfter):
    """When each of `frames` has crossed the line, from the moment the first
    was handed over: each is handed over when the pauses before it have
    passed, and the line carries one byte after another, so a frame waits for
    the one before it only when no pause lies between them."""
    handedAt = lineFreeAt = 0.0
    arrivals = []
    for frame, pause in zip(frames, pausesAfter, strict=True):
        lineFreeAt = max(handedAt, lineFreeAt) + len(frame) * SECONDS_PER_BYTE
        arrivals.append(lineFreeAt)
        handedAt += pause
    return arrivals


def LineFloor(frames, pausesAfter):
    """When the last of `frames` has crossed the line."""
    return ArrivalTimes(frames, pausesAfter)[-1]
