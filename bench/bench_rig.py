"""The lines the benchmark stands civctl on: civsim behind a 1200-baud line on
./COM1 with a tail of its frame log, or a silent line of our own.

Every wait here is bounded and every timestamp is time.monotonic(), so that
figures taken from different sources can be subtracted from one another.
"""

import os
import re
import select
import shutil
import subprocess
import sys
import threading
import time
import tty

PACED_LINE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "paced_line.py")


class StepFailed(Exception):
    """A step of the benchmark did not happen within its time bound."""


def PrepareWorkDir(data, root, name):
    work = os.path.join(root, name)
    os.makedirs(work)
    for entry in os.listdir(data):
        if entry == "R7000.PIF" or entry == "R7000.DIR" or re.fullmatch(r"SC.*\.SCR", entry):
            shutil.copy(os.path.join(data, entry), work)
    return work


def WaitForPath(path, timeout):
    deadline = time.monotonic() + timeout
    while not os.path.lexists(path):
        if time.monotonic() > deadline:
            raise StepFailed(f"{path} did not appear within {timeout} s")
        time.sleep(0.005)


def StopProcess(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(3)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait(3)


class Civsim:
    """civsim on WORK/COM1 through the 1200-baud line of paced_line.py,
    logging every frame it receives."""

    def __init__(self, binary, work, condition="normal", extra=()):
        self.logPath = os.path.join(work, "frames.log")
        receiverLink = os.path.join(work, "civsim-line")
        self.processes = [subprocess.Popen(
            [binary, "--link", receiverLink, "--log", self.logPath, "--condition", condition,
             "--quiet", *extra], cwd=work, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)]
        try:
            WaitForPath(receiverLink, 5)
            WaitForPath(self.logPath, 5)
            self.processes.append(subprocess.Popen(
                [sys.executable, "-B", PACED_LINE, os.path.join(work, "COM1"), receiverLink],
                cwd=work, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL))
            WaitForPath(os.path.join(work, "COM1"), 5)
        except StepFailed:
            self.Stop()
            raise
        self.log = FrameLog(self.logPath)

    def Stop(self):
        for process in reversed(self.processes):
            StopProcess(process)


class FrameLog:
    """civsim's log read as it grows; each frame is noted with the moment we
    saw its line, which trails civsim's read of the frame by well under a
    millisecond plus our own polling step."""

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.partial = b""
        self.frames = []  # (seen at, civsim's seconds, bytes)

    def Poll(self):
        with open(self.path, "rb") as log:
            log.seek(self.offset)
            chunk = log.read()
        if not chunk:
            return
        seen = time.monotonic()
        self.offset += len(chunk)
        lines = (self.partial + chunk).split(b"\n")
        self.partial = lines.pop()
        for line in lines:
            fields = line.split()
            # civsim marks each start with a "# civsim started ..." line.
            if fields and not fields[0].startswith(b"#"):
                self.frames.append((seen, float(fields[0]), bytes(int(f, 16) for f in fields[1:])))

    def Mark(self):
        self.Poll()
        return len(self.frames)

    def WaitFor(self, wanted, since, timeout, step=0.001):
        """The first frame from index `since` on that starts with `wanted`."""
        deadline = time.monotonic() + timeout
        while True:
            self.Poll()
            for index in range(since, len(self.frames)):
                if self.frames[index][2].startswith(wanted):
                    return index, self.frames[index]
            if time.monotonic() > deadline:
                raise StepFailed(f"no frame {wanted.hex(' ').upper()} within {timeout} s")
            time.sleep(step)

    def WaitForCount(self, count, timeout, step=0.001):
        """Until the log holds `count` frames in all."""
        deadline = time.monotonic() + timeout
        while True:
            self.Poll()
            if len(self.frames) >= count:
                return
            if time.monotonic() > deadline:
                raise StepFailed(f"{len(self.frames)} frames logged, not {count}, within "
                                 f"{timeout} s")
            time.sleep(step)


class SilentLine:
    """A pty of our own linked as WORK/COM1 that answers nothing and notes the
    moment each complete frame comes in."""

    def __init__(self, work):
        self.master, self.slave = os.openpty()
        # Held open, as civsim does, so the master never reads a hang-up while
        # civctl closes and reopens its port.
        tty.setraw(self.slave)
        os.set_blocking(self.master, False)
        os.symlink(os.ttyname(self.slave), os.path.join(work, "COM1"))
        self.frames = []  # (arrived at, bytes)
        self.lock = threading.Lock()
        self.stopping = False
        self.thread = threading.Thread(target=self._Pump, daemon=True)
        self.thread.start()

    def _Pump(self):
        frame = bytearray()
        while not self.stopping:
            ready, _, _ = select.select([self.master], [], [], 0.1)
            if not ready:
                continue
            try:
                chunk = os.read(self.master, 4096)
            except BlockingIOError:
                continue
            except OSError:
                time.sleep(0.005)
                continue
            now = time.monotonic()
            for byte in chunk:
                if byte == 0xFE and (not frame or frame == b"\xfe"):
                    frame.append(byte)
                elif frame:
                    frame.append(byte)
                    if byte == 0xFD:
                        with self.lock:
                            self.frames.append((now, bytes(frame)))
                        frame.clear()

    def Mark(self):
        with self.lock:
            return len(self.frames)

    def WaitFor(self, wanted, since, timeout):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            with self.lock:
                for arrived, frame in self.frames[since:]:
                    if frame.startswith(wanted):
                        return arrived, frame
            time.sleep(0.002)
        raise StepFailed(f"no frame {wanted.hex(' ').upper()} within {timeout} s")

    def Stop(self):
        self.stopping = True
        self.thread.join(2)
        os.close(self.master)
        os.close(self.slave)
