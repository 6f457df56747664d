#!/usr/bin/env python3
"""Real-time figures for civctl, measured on the real binaries: idle cost,
start-up, status request, tuning latency, and the paced multi-frame commands.

Usage: civbench.py CIVCTL CIVSIM DATA_DIR
Prints one table to stdout (progress goes to stderr); exits 1 when a figure
could not be measured at all, whatever the goals say.
"""

import os
import signal
import statistics
import sys
import tempfile
import time

from bench_rig import (ENTER, Civsim, Controller, PrepareWorkDir, SilentLine, Squeeze,
                       StepFailed)

PAUSE = 0.2            # the pause between frames sent in a row
SECONDS_PER_BYTE = 10 / 1200  # 8N1 at 1200 baud
IDLE_SECONDS = 10.0
STARTS = 5
REPEATS = 3            # status requests and L cycles per condition
TUNES = 5
FREQUENCY_REQUEST = bytes.fromhex("FEFE080203FD")
TUNE_FRAME = bytes.fromhex("FEFE080205")
WRITE_FRAME = bytes.fromhex("FEFE080209FD")


def Progress(text):
    print(f"bench: {text}", file=sys.stderr, flush=True)


# The order the figures are printed in, whatever order they were taken in.
FIGURE_ORDER = ("idle CPU", "terminal bytes", "start to title", "status request V, no",
                "status request V, echo", "status request V, receiver", "ENTER at F",
                "clear run", "L cycle")


def FigureRank(text):
    return next((k for k, prefix in enumerate(FIGURE_ORDER) if text.startswith(prefix)),
                len(FIGURE_ORDER))


class Report:
    def __init__(self):
        self.rows = []      # name, value, goal, met
        self.notes = []     # how each figure was measured
        self.failures = 0

    def Add(self, name, value, goal, met):
        self.rows.append((name, value, goal, "yes" if met else "NO"))

    def Fail(self, name, goal, why):
        self.rows.append((name, "not measured", goal, "-"))
        self.notes.append(f"{name}: FAILED: {why}")
        self.failures += 1

    def Note(self, text):
        self.notes.append(text)

    def Print(self, footnotes):
        header = ("figure", "value", "goal", "met?")
        self.rows.sort(key=lambda row: FigureRank(row[0]))
        self.notes.sort(key=FigureRank)
        widths = [max(len(row[k]) for row in self.rows + [header]) for k in range(4)]
        rule = "-+-".join("-" * w for w in widths)
        line = lambda row: " | ".join(cell.ljust(w) for cell, w in zip(row, widths)).rstrip()
        print("civctl real-time figures")
        print(line(header))
        print(rule)
        for row in self.rows:
            print(line(row))
        print()
        print("How each figure was taken:")
        for note in self.notes:
            print(f"  - {note}")
        print()
        for note in footnotes:
            print(f"Note: {note}")


def Ms(seconds):
    return f"{seconds * 1000:.1f} ms"


def NoteExit(report, controller, label):
    """E, Y ends civctl with status 0; anything else is worth a line."""
    status = controller.Exit()
    if status != 0:
        report.Note(f"civctl after the session with the {label}: E, Y gave exit status "
                    f"{'none (killed)' if status is None else status}, not 0.")


def StartToMain(civctl, work):
    """civctl up to its command loop with the start-up status request done."""
    controller = Controller(civctl, work)
    try:
        controller.WaitFor("Press any key to continue", 0, 5)
        controller.Ask(b" ", "Press a command key", 5)
        time.sleep(0.5)  # let the first clock redraw pass
    except StepFailed:
        controller.Kill()
        raise
    return controller


def MeasureStarts(report, civctl, civsim, data, root):
    name = f"start to title screen (median of {STARTS})"
    try:
        work = PrepareWorkDir(data, root, "starts")
        sim = Civsim(civsim, work)
        times = []
        try:
            for _ in range(STARTS):
                controller = Controller(civctl, work)
                try:
                    drawnAt, _ = controller.WaitFor("Press any key to continue", 0, 5)
                    times.append(drawnAt - controller.started)
                finally:
                    controller.Kill()
        finally:
            sim.Stop()
        median = statistics.median(times)
        report.Add(name, Ms(median), "< 100 ms", median < 0.1)
        report.Note(f"{name}: fork of civctl to the read of the output that completes "
                    f"'Press any key to continue'; each start a fresh process "
                    f"({', '.join(Ms(t) for t in times)}).")
    except StepFailed as failure:
        report.Fail(name, "< 100 ms", failure)


def MeasureIdle(report, controller):
    cpuName, bytesName = "idle CPU over 10 s", "terminal bytes per idle second"
    try:
        startAt, startCpu = time.monotonic(), controller.CpuSeconds()
        time.sleep(IDLE_SECONDS)
        endAt, endCpu = time.monotonic(), controller.CpuSeconds()
    except OSError as failure:
        report.Fail(cpuName, "< 0.05 s", failure)
        report.Fail(bytesName, "< 200", failure)
        return
    elapsed = endAt - startAt
    cpu = endCpu - startCpu
    perSecond = controller.BytesBetween(startAt, endAt) / elapsed
    report.Add(cpuName, f"{cpu:.2f} s", "< 0.05 s", cpu < 0.05)
    report.Add(bytesName, f"{perSecond:.1f} B/s", "< 200 B/s", perSecond < 200)
    report.Note(f"{cpuName}: utime+stime of civctl from /proc/PID/stat before and after "
                f"{elapsed:.2f} s at the command loop, no key typed (clock-tick resolution, "
                f"0.01 s).")
    report.Note(f"{bytesName}: every byte civctl wrote to its pty over the same "
                f"{elapsed:.2f} s, divided by the seconds (the clock on row 19 ticks).")


def NoticeShown(screen):
    return "REQUESTINGSTATUS" in Squeeze(screen[24])


def WaitForStatusRequest(controller, since, timeout=3):
    """The moment the '** REQUESTING STATUS **' notice that shows after chunk
    `since` has left row 25 again: the request is over and the command loop
    has redrawn the row."""
    _, shownAfter = controller.WaitForScreen(NoticeShown, since, timeout, "no status notice")
    clearedAt, _ = controller.WaitForScreen(lambda screen: not NoticeShown(screen), shownAfter,
                                            timeout, "the status notice stayed")
    return clearedAt


def TimeStatusRequests(controller):
    times = []
    for _ in range(REPEATS):
        since = controller.Mark()
        typedAt = controller.Type(b"v")
        times.append(WaitForStatusRequest(controller, since) - typedAt)
        time.sleep(0.3)
    return times


def MeasureStatus(report, label, expected, controller):
    name = f"status request V, {label}"
    goal = f"about {expected:.2f} s"
    try:
        times = TimeStatusRequests(controller)
    except StepFailed as failure:
        report.Fail(name, goal, failure)
        return
    median = statistics.median(times)
    report.Add(name, f"{median:.3f} s", goal, abs(median - expected) <= 0.15 * expected)
    report.Note(f"{name}: the 'v' written to civctl's pty to the read of the output after "
                f"which '** REQUESTING STATUS **' has left row 25 (a screen model follows "
                f"the output); median of {REPEATS} ({', '.join(f'{t:.3f}' for t in times)} s); "
                f"'about' is +-15 %.")


def LineSeconds(frames):
    return sum(len(frame) for frame in frames) * SECONDS_PER_BYTE


def AddAgainstFloor(report, name, measured, pauses, lineTime):
    for label, floor in (("pauses + 1200-baud line", pauses + lineTime), ("pauses alone", pauses)):
        excess = (measured / floor - 1) * 100
        report.Add(f"{name} vs {label}", f"{measured:.3f} s (floor {floor:.3f} s, {excess:+.1f} %)",
                   "<= floor + 5 %", excess <= 5)


def MeasureLoadCycle(report, controller, log):
    name = "L cycle, mode key to 09 frame"
    try:
        durations, cycleFrames = [], []
        controller.Ask(b"l", "NEXT MEMORY", 5)
        for channel in range(5, 5 + REPEATS):
            controller.Ask(str(channel).encode() + ENTER, "FREQUENCY (MHz)", 5)
            controller.Ask(b"145.5" + ENTER, "SELECTION-", 5)
            mark, since = log.Mark(), controller.Mark()
            keyAt = controller.Type(b"n")
            index, (seenAt, _, _) = log.WaitFor(WRITE_FRAME, mark, 5)
            durations.append(seenAt - keyAt)
            cycleFrames = [frame for _, _, frame in log.frames[mark:index + 1]]
            controller.WaitFor("NEXT MEMORY", since, 5)
        since = controller.Mark()
        controller.Type(b"0" + ENTER)
        WaitForStatusRequest(controller, since)
    except StepFailed as failure:
        report.Fail(name, "<= floor + 5 %", failure)
        return
    median = statistics.median(durations)
    AddAgainstFloor(report, name, median, 3 * PAUSE, LineSeconds(cycleFrames))
    report.Note(f"{name}: mode key N written to civctl to the moment civsim's log shows "
                f"FE FE 08 02 09 FD; median of {REPEATS} cycles "
                f"({', '.join(f'{d:.3f}' for d in durations)} s). Floor: 3 x 0.2 s and the "
                f"{sum(map(len, cycleFrames))} bytes of the cycle's "
                f"{len(cycleFrames)} frames at 10 bits a byte.")


def MeasureClearRun(report, controller, log):
    name = "clear run C A Y"
    try:
        controller.Ask(b"c", "CLEAR (A)LL", 5)
        controller.Ask(b"a", "ARE YOU SURE", 5)
        mark, since = log.Mark(), controller.Mark()
        keyAt = controller.Type(b"y")
        index, (seenAt, _, _) = log.WaitFor(FREQUENCY_REQUEST, mark, 99 * 2 * PAUSE * 1.5 + 10)
        WaitForStatusRequest(controller, since)
    except StepFailed as failure:
        report.Fail(name, "<= floor + 5 %", failure)
        return
    frames = [frame for _, _, frame in log.frames[mark:index]]
    selects = sum(1 for f in frames if f[4] == 0x08)
    clears = sum(1 for f in frames if f[4] == 0x0B)
    measured = seenAt - keyAt
    AddAgainstFloor(report, name, measured, 99 * 2 * PAUSE, LineSeconds(frames))
    report.Note(f"{name}: the 'y' written to civctl to the moment civsim's log shows the "
                f"final status request's FE FE 08 02 03 FD. Floor: 99 x 2 x 0.2 s and the "
                f"{sum(map(len, frames))} bytes of the {len(frames)} frames before it "
                f"({selects} selects, {clears} clears) at 10 bits a byte.")


def MainSession(report, civctl, civsim, data, root):
    """civsim answering: idle figures, V, one L command, one clear run."""
    work = PrepareWorkDir(data, root, "normal")
    sim = Civsim(civsim, work)
    controller = None
    try:
        controller = StartToMain(civctl, work)
        Progress(f"idle for {IDLE_SECONDS:.0f} s")
        MeasureIdle(report, controller)
        Progress("status requests, receiver answering")
        MeasureStatus(report, "receiver answering", 0.42, controller)
        Progress("memory programming (L)")
        MeasureLoadCycle(report, controller, sim.log)
        Progress("clear run over 99 channels (about 40 s)")
        MeasureClearRun(report, controller, sim.log)
        NoteExit(report, controller, "receiver answering")
    finally:
        if controller:
            controller.Kill()
        sim.Stop()


def ConditionSession(report, civctl, civsim, data, root, condition, label, expected):
    work = PrepareWorkDir(data, root, condition)
    sim = Civsim(civsim, work, condition)
    controller = None
    try:
        controller = StartToMain(civctl, work)
        MeasureStatus(report, label, expected, controller)
        NoteExit(report, controller, label)
    finally:
        if controller:
            controller.Kill()
        sim.Stop()


def MeasureTuning(report, civctl, data, root):
    name = f"ENTER at F to tune frame (median of {TUNES})"
    work = PrepareWorkDir(data, root, "silent")
    line = SilentLine(work)
    controller = None
    try:
        controller = StartToMain(civctl, work)
        latencies = []
        for k in range(TUNES):
            typed = f"{146.52 + k * 0.005:.3f}"
            controller.Ask(b"f", "FREQUENCY (MHz)", 5)
            controller.Ask(typed.encode(), typed, 5)
            mark, since = line.Mark(), controller.Mark()
            enterAt = controller.Type(ENTER)
            arrivedAt, _ = line.WaitFor(TUNE_FRAME, mark, 2)
            latencies.append(arrivedAt - enterAt)
            WaitForStatusRequest(controller, since)
            time.sleep(0.1)
        median = statistics.median(latencies)
        report.Add(name, Ms(median), "< 10 ms", median < 0.01)
        report.Note(f"{name}: ENTER written to civctl's pty to the read, on a pty of our own "
                    f"linked as COM1 that answers nothing, of the FD ending FE FE 08 02 05 ... "
                    f"({', '.join(Ms(t) for t in latencies)}).")
        NoteExit(report, controller, "silent line")
    except StepFailed as failure:
        report.Fail(name, "< 10 ms", failure)
    finally:
        if controller:
            controller.Kill()
        line.Stop()


def main(arguments):
    if len(arguments) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    # The programs start in their own working directories.
    civctl, civsim, data = (os.path.abspath(path) for path in arguments)
    # A TERM from an outer time limit unwinds through the clean-ups, so no
    # civctl or civsim is left behind.
    signal.signal(signal.SIGTERM, lambda number, frame: sys.exit(3))
    report = Report()
    began = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="civbench.") as root:
        Progress("starts to the title screen")
        MeasureStarts(report, civctl, civsim, data, root)
        for label, step in (
            ("session, receiver answering",
             lambda: MainSession(report, civctl, civsim, data, root)),
            ("session, no interface",
             lambda: ConditionSession(report, civctl, civsim, data, root, "none",
                                      "no interface", 0.2)),
            ("session, echo only",
             lambda: ConditionSession(report, civctl, civsim, data, root, "off",
                                      "echo only", 0.42)),
            ("session, silent line", lambda: MeasureTuning(report, civctl, data, root)),
        ):
            try:
                step()
            except (StepFailed, OSError) as failure:
                report.Fail(label, "-", failure)
    report.Print([
        "civsim's pty is not slowed to 1200 baud, so the paced commands (clear run, L "
        "cycle) show almost only their pauses; civctl also hands each frame to the port "
        "and starts its pause without waiting for the bytes to leave, so the line time "
        "overlaps the pauses instead of adding to them. Against 'pauses + 1200-baud line' "
        "they therefore come out below the floor; 'pauses alone' is the telling "
        "comparison on this rig.",
        "on a real 1200-baud line each read of a status request starts its 0.2 s "
        "collect at the first echoed byte, about 8 ms after the request, so V would take "
        "about 0.02 s longer there than here with an interface present.",
        "timestamps are time.monotonic() in this benchmark; civsim's frame log is polled "
        "every millisecond and each frame timed when its line is seen.",
        f"the whole benchmark took {time.monotonic() - began:.1f} s.",
    ])
    return 1 if report.failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
