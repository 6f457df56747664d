"""The rig the benchmark stands civctl in: a pty we own for its terminal, civsim
(or a silent line of our own) on ./COM1, and a tail of civsim's frame log.

Every wait here is bounded and every timestamp is time.monotonic(), so that
figures taken from different sources can be subtracted from one another.
"""

import fcntl
import os
import pty
import re
import select
import shutil
import signal
import struct
import subprocess
import termios
import threading
import time
import tty

from screen_model import ScreenModel

ENTER = b"\r"
TICKS_PER_SECOND = os.sysconf("SC_CLK_TCK")

# Escape sequences, so that screen text can be matched whatever cursor moves,
# colours and erasures the terminal library wove between the characters.
_ESCAPES = re.compile(rb"\x1b(?:\[[0-9;?<=>]*[ -/]*[@-~]|[()*+][0-~]|[ -/]*[0-~])")


class StepFailed(Exception):
    """A step of the benchmark did not happen within its time bound."""


def ScreenText(raw):
    """Terminal output as plain text without blanks or control characters."""
    text = _ESCAPES.sub(b"", raw).decode("utf-8", "replace")
    return "".join(ch for ch in text if ch > " ")


def Squeeze(phrase):
    return "".join(ch for ch in phrase if ch > " ")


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


class Civsim:
    """civsim linked as WORK/COM1, logging every frame it receives."""

    def __init__(self, binary, work, condition="normal"):
        self.logPath = os.path.join(work, "frames.log")
        self.process = subprocess.Popen(
            [binary, "--link", os.path.join(work, "COM1"), "--log", self.logPath,
             "--condition", condition, "--quiet"],
            cwd=work, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
        try:
            WaitForPath(os.path.join(work, "COM1"), 5)
            WaitForPath(self.logPath, 5)
        except StepFailed:
            self.Stop()
            raise
        self.log = FrameLog(self.logPath)

    def Stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(3)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait(3)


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
            if fields:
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


class Controller:
    """civctl on an 80 x 25 pty; everything it writes is kept with the moment
    it was read, so bytes can be counted and screen text found in time."""

    def __init__(self, binary, work):
        environment = {k: v for k, v in os.environ.items() if k not in ("LINES", "COLUMNS")}
        environment.update(TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8")
        self.output = bytearray()
        self.chunks = []  # (read at, end offset in output)
        self.model = ScreenModel()
        self.screens = []  # the screen's rows after each chunk
        self.changed = threading.Condition()
        self.finished = False
        self.exitStatus = None
        self.started = time.monotonic()
        pid, fd = pty.fork()
        if pid == 0:
            try:
                os.chdir(work)
                fcntl.ioctl(1, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
                os.execve(binary, [binary], environment)
            finally:
                os._exit(127)
        self.pid, self.fd = pid, fd
        self.thread = threading.Thread(target=self._Pump, daemon=True)
        self.thread.start()

    def _Pump(self):
        while True:
            ready, _, _ = select.select([self.fd], [], [], 0.1)
            if not ready:
                if self.finished:
                    break
                continue
            try:
                chunk = os.read(self.fd, 65536)
            except OSError:
                chunk = b""
            now = time.monotonic()
            with self.changed:
                if not chunk:
                    self.finished = True
                    self.changed.notify_all()
                    break
                self.output += chunk
                self.chunks.append((now, len(self.output)))
                self.model.Feed(chunk)
                self.screens.append([self.model.Row(r) for r in range(1, 26)])
                self.changed.notify_all()

    def Mark(self):
        """The number of chunks read so far: waits look at later ones."""
        with self.changed:
            return len(self.chunks)

    def BytesBetween(self, start, end):
        with self.changed:
            return sum(stop - (self.chunks[k - 1][1] if k else 0)
                       for k, (at, stop) in enumerate(self.chunks) if start <= at < end)

    def WaitFor(self, phrase, since, timeout):
        """Waits for the phrase to be written in the chunks from number `since`
        on; returns the moment the chunk that completed it was read and the
        number of the next chunk."""
        wanted = Squeeze(phrase)

        first = self.chunks[since - 1][1] if since else 0

        def Written(k):
            # The library writes a phrase in one go, so a look back of a few
            # hundred bytes past the chunk's start holds it with its escapes.
            start = max(first, (self.chunks[k - 1][1] if k else 0) - 512)
            return wanted in ScreenText(bytes(self.output[start:self.chunks[k][1]]))

        return self._WaitForChunk(Written, since, timeout, f"'{phrase}' not drawn")

    def WaitForScreen(self, shows, since, timeout, what):
        """Waits for a chunk from number `since` on after which the screen's
        rows satisfy `shows`; returns as WaitFor."""
        return self._WaitForChunk(lambda k: shows(self.screens[k]), since, timeout, what)

    def _WaitForChunk(self, found, since, timeout, what):
        deadline = time.monotonic() + timeout
        checked = since
        with self.changed:
            while True:
                for k in range(checked, len(self.chunks)):
                    checked = k + 1
                    if found(k):
                        return self.chunks[k][0], k + 1
                left = deadline - time.monotonic()
                if left <= 0 or self.finished:
                    why = "civctl ended" if self.finished else f"not within {timeout} s"
                    raise StepFailed(f"{what}: {why}")
                self.changed.wait(min(left, 0.05))

    def Type(self, keys):
        os.write(self.fd, keys)
        return time.monotonic()

    def Ask(self, keys, phrase, timeout=5):
        """Types keys and waits for the phrase that answers them."""
        since = self.Mark()
        self.Type(keys)
        return self.WaitFor(phrase, since, timeout)

    def CpuSeconds(self):
        with open(f"/proc/{self.pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / TICKS_PER_SECOND

    def Exit(self, timeout=5):
        """E then Y, and the exit status; a civctl that does not end is killed."""
        try:
            self.Ask(b"e", "ARE YOU SURE", timeout)
            self.Type(b"y")
            return self.Reap(timeout)
        except StepFailed:
            self.Kill()
            return None

    def Reap(self, timeout):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                self.exitStatus = os.waitstatus_to_exitcode(status)
                self._Close()
                return self.exitStatus
            time.sleep(0.01)
        return None

    def Kill(self):
        if self.exitStatus is not None:
            return
        for sig, grace in ((signal.SIGTERM, 2), (signal.SIGKILL, 2)):
            try:
                os.kill(self.pid, sig)
            except ProcessLookupError:
                pass
            if self.Reap(grace) is not None:
                return
        self._Close()

    def _Close(self):
        with self.changed:
            self.finished = True
        self.thread.join(1)
        try:
            os.close(self.fd)
        except OSError:
            pass
