#!/usr/bin/env python3
"""A 1200-baud line between civctl and civsim, run as a process of its own so
that nothing in the benchmark can hold up its timing.

Usage: paced_line.py CONTROLLER_LINK RECEIVER_DEVICE

Makes a pty, links it as CONTROLLER_LINK (civctl's ./COM1) and carries what
civctl writes to RECEIVER_DEVICE (civsim's pty) one byte every 10 bit times,
back to back, as a UART would. A pty carries bytes at once whatever its speed
setting, so without this the benchmark could not see a frame's line time.
What civsim sends comes back unpaced: civsim paces its own answers, and it
echoes each byte the moment it arrives, which on a CI-V bus is the moment the
byte has crossed.
"""

import collections
import os
import select
import signal
import sys
import time
import tty

SECONDS_PER_BYTE = 10 / 1200


def OpenReceiver(path):
    fd = os.open(path, os.O_RDWR | os.O_NOCTTY | os.O_NONBLOCK)
    tty.setraw(fd)
    return fd


def Carry(master, receiver):
    queued = collections.deque()  # (due, byte)
    lineFreeAt = 0.0
    while True:
        timeout = max(0.0, queued[0][0] - time.monotonic()) if queued else None
        ready, _, _ = select.select([master, receiver], [], [], timeout)
        now = time.monotonic()
        if master in ready:
            for byte in os.read(master, 4096):
                lineFreeAt = max(lineFreeAt, now) + SECONDS_PER_BYTE
                queued.append((lineFreeAt, byte))
        if receiver in ready:
            try:
                os.write(master, os.read(receiver, 4096))
            except BlockingIOError:
                pass
        now = time.monotonic()
        while queued and queued[0][0] <= now:
            os.write(receiver, bytes([queued.popleft()[1]]))


def main(arguments):
    if len(arguments) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    link, device = arguments
    master, slave = os.openpty()
    # Held open, so that the master never reads a hang-up while civctl closes
    # and reopens its port.
    tty.setraw(slave)
    receiver = OpenReceiver(device)
    os.symlink(os.ttyname(slave), link)
    signal.signal(signal.SIGTERM, lambda number, frame: sys.exit(0))
    try:
        Carry(master, receiver)
    except OSError:
        return 1  # civsim went away: the benchmark is ending
    finally:
        os.unlink(link)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
