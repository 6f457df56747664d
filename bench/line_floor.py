"""The least time a run can take: the waits civctl must make and the line
time that none of them covers. Worked out from the frames the run really
sent, so a run that skips a wait comes out below it."""

PAUSE = 0.2             # between frames sent in a row
GATHER_WAIT = 0.2       # a status read collects this long from its first byte
FIRST_BYTE_WAIT = 0.1   # a status read gives its first byte this long to come
SECONDS_PER_BYTE = 10 / 1200  # 8N1 at 1200 baud


def LineFloor(frames, pausesAfter):
    """When the last of `frames` has crossed the line, from the moment the
    first was handed over: each is handed over when the pauses before it have
    passed, and the line carries one byte after another, so a frame waits for
    the one before it only when no pause lies between them."""
    handedAt = lineFreeAt = 0.0
    for frame, pause in zip(frames, pausesAfter, strict=True):
        lineFreeAt = max(handedAt, lineFreeAt) + len(frame) * SECONDS_PER_BYTE
        handedAt += pause
    return lineFreeAt
