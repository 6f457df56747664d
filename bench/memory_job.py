"""One headless memory job of civctl (--read-memories, --write-memories) on
the real binaries against civsim, timed from its start to its exit, with the
frames civsim logged checked against what the job must send."""

import subprocess
import time

from bench_rig import Civsim, StepFailed


def LoggedFrames(path):
    """civsim's timestamp and each frame of its log, its start line left
    out."""
    with open(path, "rb") as log:
        return [(float(line.split()[0]), bytes(int(f, 16) for f in line.split()[1:]))
                for line in log if line.strip() and not line.startswith(b"#")]


def TimeMemoryJob(civctl, civsim, work, arguments, expected, timeout, what):
    """Runs `civctl ARGUMENTS` in `work` against a civsim there; the seconds
    from its start to its exit, and civsim's (timestamp, frame) of each frame. `expected` is the command byte of every
    frame the job must send, in order; `what` names them for a failure."""
    sim = Civsim(civsim, work)
    try:
        startedAt = time.monotonic()
        run = subprocess.run([civctl, *arguments], cwd=work, stdin=subprocess.DEVNULL,
                             capture_output=True, timeout=timeout)
        endedAt = time.monotonic()
        # civctl ends once its port has taken the last frame, which then
        # still has the paced line to cross.
        deadline = endedAt + 2
        while len(LoggedFrames(sim.logPath)) < len(expected) and time.monotonic() < deadline:
            time.sleep(0.01)
    finally:
        sim.Stop()
    if run.returncode != 0:
        raise StepFailed(f"exit status {run.returncode}: {run.stdout.decode()}"
                         f"{run.stderr.decode()}")
    entries = LoggedFrames(sim.logPath)
    if [frame[4] for _, frame in entries] != expected:
        raise StepFailed(f"{len(entries)} frames, not {what}")
    return endedAt - startedAt, entries


def MemoryJobFigure(report, name, measure):
    """The figure `measure` takes, or its failure in the report's row."""
    try:
        measure()
    except (StepFailed, OSError, subprocess.TimeoutExpired) as failure:
        report.Fail(name, "near its floor", failure)
