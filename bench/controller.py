"""civctl on an 80 x 25 pty of ours. One thread only reads what civctl writes
and notes when each chunk came; the screen is worked out from the chunks by
whoever waits for it, so that parsing never delays a read or its timestamp.
"""

import fcntl
import glob
import os
import pty
import re
import select
import signal
import struct
import termios
import threading
import time

from bench_rig import StepFailed
from screen_model import ScreenModel

ENTER = b"\r"

# Escape sequences, so that screen text can be matched whatever cursor moves,
# colours and erasures the terminal library wove between the characters.
_ESCAPES = re.compile(rb"\x1b(?:\[[0-9;?<=>]*[ -/]*[@-~]|[()*+][0-~]|[ -/]*[0-~])")


def ScreenText(raw):
    """Terminal output as plain text without blanks or control characters."""
    text = _ESCAPES.sub(b"", raw).decode("utf-8", "replace")
    return "".join(ch for ch in text if ch > " ")


def Squeeze(phrase):
    return "".join(ch for ch in phrase if ch > " ")


class Controller:
    def __init__(self, binary, work, arguments=()):
        environment = {k: v for k, v in os.environ.items() if k not in ("LINES", "COLUMNS")}
        environment.update(TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8")
        self.output = bytearray()
        self.chunks = []  # (read at, end offset in output)
        self.changed = threading.Condition()
        self.finished = False
        self.exitStatus = None
        # Only the waiting thread touches these: the screen after each chunk
        # parsed so far.
        self.model = ScreenModel()
        self.screens = []
        self.started = time.monotonic()
        pid, fd = pty.fork()
        if pid == 0:
            try:
                os.chdir(work)
                fcntl.ioctl(1, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
                os.execve(binary, [binary, *arguments], environment)
            finally:
                os._exit(127)
        self.pid, self.fd = pid, fd
        self.thread = threading.Thread(target=self._Read, daemon=True)
        self.thread.start()

    def _Read(self):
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
                if chunk:
                    self.output += chunk
                    self.chunks.append((now, len(self.output)))
                else:
                    self.finished = True
                self.changed.notify_all()
            if not chunk:
                break

    def Mark(self):
        """The number of chunks read so far: waits look at later ones."""
        with self.changed:
            return len(self.chunks)

    def _Start(self, k):
        """The offset in the output where chunk k starts."""
        with self.changed:
            return self.chunks[k - 1][1] if k else 0

    def _Bytes(self, start, k):
        """The output from offset `start` to the end of chunk k."""
        with self.changed:
            return bytes(self.output[start:self.chunks[k][1]])

    def BytesBetween(self, start, end):
        with self.changed:
            return sum(stop - (self.chunks[k - 1][1] if k else 0)
                       for k, (at, stop) in enumerate(self.chunks) if start <= at < end)

    def WaitFor(self, phrase, since, timeout):
        """Waits for the phrase to be written in the chunks from number `since`
        on; returns the moment the chunk that completed it was read and the
        number of the next chunk."""
        wanted = Squeeze(phrase)

        first = self._Start(since)

        def Written(k):
            # The library writes a phrase in one go, so a look back of a few
            # hundred bytes past the chunk's start holds it with its escapes.
            start = max(first, self._Start(k) - 512)
            return wanted in ScreenText(self._Bytes(start, k))

        return self._WaitForChunk(Written, since, timeout, f"'{phrase}' not drawn")

    def ScreenAfter(self, k):
        """The 25 rows as the terminal shows them once chunk k is read."""
        while len(self.screens) <= k:
            n = len(self.screens)
            self.model.Feed(self._Bytes(self._Start(n), n))
            self.screens.append(list(self.model.Rows()))
        return self.screens[k]

    def WaitForScreen(self, shows, since, timeout, what):
        """Waits for a chunk from number `since` on after which the screen's
        rows satisfy `shows`; returns as WaitFor."""
        return self._WaitForChunk(lambda k: shows(self.ScreenAfter(k)), since, timeout, what)

    def _WaitForChunk(self, found, since, timeout, what):
        deadline = time.monotonic() + timeout
        checked = since
        while True:
            with self.changed:
                while len(self.chunks) <= checked and not self.finished:
                    left = deadline - time.monotonic()
                    if left <= 0:
                        break
                    self.changed.wait(min(left, 0.05))
                available, finished = len(self.chunks), self.finished
            # Checked with the lock released: the reader is never kept waiting.
            for k in range(checked, available):
                checked = k + 1
                if found(k):
                    with self.changed:
                        return self.chunks[k][0], k + 1
            if finished or time.monotonic() >= deadline:
                why = "civctl ended" if finished else f"not within {timeout} s"
                raise StepFailed(f"{what}: {why}")

    def Type(self, keys):
        """Writes the keys; returns the moment before the write, when they
        were typed."""
        typedAt = time.monotonic()
        os.write(self.fd, keys)
        return typedAt

    def Ask(self, keys, phrase, timeout=5):
        """Types keys and waits for the phrase that answers them."""
        since = self.Mark()
        self.Type(keys)
        return self.WaitFor(phrase, since, timeout)

    def Wakeups(self):
        """How often civctl's threads have gone to sleep and been woken:
        their voluntary context switches, from /proc/PID/task/*/status."""
        total = 0
        for path in glob.glob(f"/proc/{self.pid}/task/*/status"):
            try:
                with open(path) as status:
                    for line in status:
                        if line.startswith("voluntary_ctxt_switches:"):
                            total += int(line.split()[1])
            except FileNotFoundError:
                pass  # a thread that ended between the listing and the read
        return total

    def CpuSeconds(self):
        """CPU time of all civctl's threads, from the scheduler's nanosecond
        count rather than the clock ticks of /proc/PID/stat."""
        total = 0
        for path in glob.glob(f"/proc/{self.pid}/task/*/schedstat"):
            try:
                with open(path) as schedstat:
                    total += int(schedstat.read().split()[0])
            except FileNotFoundError:
                pass  # a thread that ended between the listing and the read
        return total / 1e9

    def Exit(self, timeout=5):
        """E then Y, and the exit status; a civctl that does not end is killed."""
        try:
            self.Ask(b"e", "ARE YOU SURE", timeout)
            self.Type(b"y")
            return self.Reap(timeout)
        except StepFailed:
            self.Kill()
            return None

    def Alive(self):
        """Whether civctl is still running; an end found here is reaped."""
        if self.exitStatus is None:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                self.exitStatus = os.waitstatus_to_exitcode(status)
                self._Close()
        return self.exitStatus is None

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
