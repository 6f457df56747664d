#!/usr/bin/env python3
"""A device on the terminal port that never falls silent: lines of text at
about 100 kB/s, run as a process of its own so that nothing in the benchmark
can hold up its pace.

Usage: flood_line.py LINK COUNT_LOG [BYTES_PER_SECOND]

Makes a pty and links it as LINK (civctl's ./COM2). Every millisecond it
writes what it owes at the rate, as a USB serial adapter hands over what
arrived in each of its frames. What the pty does not take waits, and is not
made up later in a burst: while civctl has the port closed, or reads too
slowly, the rate falls. Every 50 ms it appends the time
(time.monotonic(), the same clock as the benchmark's) and the count of bytes
the pty has taken so far to COUNT_LOG. What civctl sends is read and dropped.
"""

import itertools
import os
import select
import signal
import sys
import time
import tty

TICK = 0.001
LOG_EVERY = 0.05
CALLS = ("K1ABC-7", "W9XYZ", "N0CALL-2", "VE3QRP", "KD8TTT-9", "AA5BB")
TEXTS = ("WIDE2-1:!4903.50N/07201.75W-", "RELAY:>STATUS NOMINAL BATTERY 13.2V",
         "APRS:=3401.22N/11817.44W#PHG5360", "WIDE1-1:T#447,123,045,200,011,000")


def Lines():
    """Lines that differ from each other, as packet traffic does: a screen
    of them scrolled is a screen of new text, never one the terminal already
    shows."""
    for number in itertools.count():
        call = CALLS[number % len(CALLS)]
        text = TEXTS[number * 7 % len(TEXTS)]
        yield f"{number:07d} {call}>{text}\r\n".encode()


def Flood(master, rate, log):
    lines = Lines()
    pending = b""
    taken = 0
    began = nextLog = time.monotonic()
    owedSince = began
    while True:
        now = time.monotonic()
        # What one tick is owed, at most: time lost while the pty was full
        # is not made up.
        owed = int(rate * min(now - owedSince, 2 * TICK))
        owedSince = now
        while len(pending) < owed:
            pending += next(lines)
        try:
            written = os.write(master, pending[:owed]) if owed else 0
        except BlockingIOError:
            written = 0
        pending = pending[written:]
        taken += written
        try:
            os.read(master, 4096)
        except (BlockingIOError, OSError):
            pass
        if now >= nextLog:
            log.write(f"{now:.6f} {taken}\n")
            log.flush()
            nextLog += LOG_EVERY
        select.select([], [], [], max(0.0, TICK - (time.monotonic() - now)))


def main(arguments):
    if len(arguments) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    link, logPath = arguments[:2]
    rate = float(arguments[2]) if len(arguments) == 3 else 100_000
    master, slave = os.openpty()
    # Raw, so nothing is echoed back before civctl sets the line up; held
    # open, so the line survives civctl closing its port.
    tty.setraw(slave)
    os.set_blocking(master, False)
    os.symlink(os.ttyname(slave), link)
    signal.signal(signal.SIGTERM, lambda number, frame: sys.exit(0))
    try:
        with open(logPath, "w") as log:
            Flood(master, rate, log)
    finally:
        os.unlink(link)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
