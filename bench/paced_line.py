#!/usr/bin/env python3
"""A 1200-baud line between civctl and civsim, as a USB-serial adapter and
its cable make one, run as a process of its own so that nothing in the
benchmark can hold up its timing.

Usage: paced_line.py CONTROLLER_LINK RECEIVER_DEVICE

Makes a pty, links it as CONTROLLER_LINK (civctl's ./COM1) and joins it to
RECEIVER_DEVICE (civsim's pty). It takes every byte civctl writes at once, as
an adapter takes a frame into its chip, so that civctl's port reads an empty
output queue while the frame is still on its way; it hands them on to civsim
one every 10 bit times, back to back, as the wire carries them. A pty alone
carries bytes at once whatever its speed setting, so without this the
benchmark could not see a frame's line time.

civsim's bytes come back the same way, one every 10 bit times at the most.
civsim writes each of its bytes the moment it has crossed the wire: its echo
of a byte as that byte arrives (on a CI-V bus the moment it has crossed), an
answer's bytes at its own pace. So a byte goes back to civctl as it comes, or
one byte time after the one before it, whichever is later: a paced stream
passes as it came, a burst is spread out as the wire would.
"""

import collections
import os
import select
import signal
import sys
import time
import tty

SECONDS_PER_BYTE = 10 / 1200


class Direction:
    """One way along the wire: bytes taken at once, handed on at the line's
    rate. `crossing` is how long a byte taken still needs on the wire before
    it may be handed on: a byte time for civctl's, nothing for civsim's,
    which have crossed when civsim writes them."""

    def __init__(self, crossing):
        self.crossing = crossing
        self.queued = collections.deque()  # (due, byte)
        self.lastDue = float("-inf")

    def Take(self, data, now):
        for byte in data:
            self.lastDue = max(now + self.crossing, self.lastDue + SECONDS_PER_BYTE)
            self.queued.append((self.lastDue, byte))

    def NextDue(self):
        return self.queued[0][0] if self.queued else None

    def HandOn(self, fd, now):
        due = bytearray()
        while self.queued and self.queued[0][0] <= now:
            due.append(self.queued.popleft()[1])
        if due:
            os.write(fd, bytes(due))


def Carry(master, receiver):
    toReceiver = Direction(crossing=SECONDS_PER_BYTE)
    toController = Direction(crossing=0.0)
    while True:
        dues = [due for due in (toReceiver.NextDue(), toController.NextDue()) if due is not None]
        timeout = max(0.0, min(dues) - time.monotonic()) if dues else None
        ready, _, _ = select.select([master, receiver], [], [], timeout)
        now = time.monotonic()
        if master in ready:
            toReceiver.Take(os.read(master, 4096), now)
        if receiver in ready:
            try:
                toController.Take(os.read(receiver, 4096), now)
            except BlockingIOError:
                pass
        now = time.monotonic()
        toReceiver.HandOn(receiver, now)
        toController.HandOn(master, now)


def main(arguments):
    if len(arguments) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    link, device = arguments
    master, slave = os.openpty()
    # Held open, so that the master never reads a hang-up while civctl closes
    # and reopens its port.
    tty.setraw(slave)
    receiver = os.open(device, os.O_RDWR | os.O_NOCTTY | os.O_NONBLOCK)
    tty.setraw(receiver)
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
