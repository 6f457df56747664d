#!/usr/bin/env python3
"""A hostile device on a pseudo-terminal for the terminal link's end-to-end test.

It links the pty as PATH and logs every byte it receives (what civctl sends)
to LOG. A line ended by CR is a command: "all" sends every byte value 00 to FF
and a set of escape sequences that would drive a terminal that passed them
on, then the marker END-OF-PAYLOAD; "flood" sends as fast as the pty takes it
for FLOOD_SECONDS, then FLOOD-OVER.
"""
import os
import select
import signal
import sys
import time
import tty

FLOOD_SECONDS = 4.0

# Each would change the terminal's screen, title, clipboard or modes, or make
# it answer into civctl's keyboard, if it reached the terminal raw.
HOSTILE = [
    b"\x1b]2;PWNED-TITLE\x1b\\",          # window title, ST ended
    b"\x1bkPWNED-NAME\x1b\\",             # screen/tmux window name
    b"\x1b]52;c;UFdORUQtQ0xJUA==\x07",    # clipboard write
    b"\x1b]52;c;?\x07",                   # clipboard read-back
    b"\x1bP+q544e\x1b\\",                 # DCS: terminal capability query
    b"\x1bPtmux;\x1b\x1b]0;PWNED-TITLE\x07\x1b\\",  # passthrough
    b"\x1b[6n",                           # cursor position report
    b"\x1b[c", b"\x1b[>c",                # device attributes
    b"\x05",                              # answerback
    b"\x1b[2J\x1b[H",                     # clear screen, home
    b"\x9b2J\x9b1;1H",                    # the same with 8-bit CSI
    b"\x1b#8",                            # fill the screen with E
    b"\x1b[?1049l", b"\x1b[?47l",         # leave the alternate screen
    b"\x1b[?25l", b"\x1b[?1000h",         # hide the cursor, mouse reports
    b"\x1b[8;10;10t",                     # resize the window
    b"\x1bc",                             # full reset
    b"\x1b[41m\x1b[5m",                   # colours, blink
    # Last, so that the test finds them in the window as text.
    b"\x1b]0;PWNED-TITLE\x07",            # window and icon title, BEL ended
    b"\x1b[1;1HPWNED-AT-HOME",            # write at row 1
]


def payload():
    # Each sequence on a row of its own.
    return (bytes(range(256)) + b"\r" + b"\r".join(HOSTILE) +
            b"\rEND-OF-PAYLOAD\r")


def send_all(fd, data):
    """Bounded: with nobody reading the line the rest is lost, as on a wire."""
    end = time.monotonic() + 2.0
    while data and time.monotonic() < end:
        try:
            data = data[os.write(fd, data):]
        except BlockingIOError:
            select.select([], [fd], [], 0.05)


def flood(fd, log):
    chunk = b"z" * 4096
    sent = 0
    end = time.monotonic() + FLOOD_SECONDS
    while time.monotonic() < end:
        try:
            sent += os.write(fd, chunk)
        except BlockingIOError:
            select.select([], [fd], [], 0.01)
        drain(fd, log)
    log.write(f"\n# flood: {sent} bytes in {FLOOD_SECONDS} s\n".encode())
    log.flush()
    send_all(fd, b"\r\nFLOOD-OVER\r\n")


line = bytearray()


def drain(fd, log):
    """Takes what civctl sent; returns the lines it ended by CR."""
    lines = []
    while True:
        try:
            data = os.read(fd, 4096)
        except (BlockingIOError, OSError):
            break
        if not data:
            break
        log.write(data)
        log.flush()
        for byte in data:
            if byte == 0x0D:
                lines.append(bytes(line))
                line.clear()
            else:
                line.append(byte)
    return lines


def main():
    path, log_path = sys.argv[1], sys.argv[2]
    master, slave = os.openpty()
    tty.setraw(slave)  # no echo back before civctl sets the line up
    os.set_blocking(master, False)
    if os.path.lexists(path):
        os.unlink(path)
    os.symlink(os.ttyname(slave), path)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    # The slave kept open: the line survives civctl closing its port.
    try:
        with open(log_path, "wb") as log:
            while True:
                select.select([master], [], [], 0.5)
                for command in drain(master, log):
                    if command == b"all":
                        send_all(master, payload())
                    elif command == b"flood":
                        flood(master, log)
    finally:
        os.unlink(path)


if __name__ == "__main__":
    main()
