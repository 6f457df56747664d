#!/usr/bin/env python3
"""Real-time figures for civctl, measured on the real binaries: idle cost,
start-up, status request, tuning latency, and the paced multi-frame commands,
the directory's block load and scan among them.

Usage: civbench.py CIVCTL CIVSIM DATA_DIR [WORD...]
With WORDs, only the steps whose label holds one of them run (see the
progress lines), to try a change on a few rows. Prints one table to stdout (progress goes to stderr); exits 1 when a figure
misses its goal, falls below its floor or could not be measured at all.
"""

import os
import signal
import sys
import tempfile
import time

from bench_rig import Civsim, PrepareWorkDir, SilentLine, StepFailed
from controller import ENTER, Controller, Squeeze
from directory_figures import DirectorySessions
from directory_page_figures import DirectoryFigures
from line_floor import FIRST_BYTE_WAIT, GATHER_WAIT, PAUSE, SECONDS_PER_BYTE, LineFloor
from pause_gaps import PauseGapExcesses
from directory_io_figures import DirectoryIoFigures
from memory_backup_figure import MemoryBackupFigure
from memory_restore_figure import MemoryRestoreFigure
from report import Report
from session_steps import NoteExit, Progress, StartToMain, WaitForStatusLine
from station_figures import StationFigures
from terminal_figures import TerminalFigures
from transceive_figures import TransceiveFigures

IDLE_SECONDS = 10.0
SAMPLES = 20           # of each short figure
CYCLES = 10            # L cycles in the one L command
WAKEUP_GOAL = 5        # a second, at idle
FREQUENCY_REQUEST = bytes.fromhex("FEFE080203FD")
TUNE_FRAME = bytes.fromhex("FEFE080205")
WRITE_FRAME = bytes.fromhex("FEFE080209FD")


def MeasureStarts(report, civctl, civsim, data, root):
    name = "start to title screen"
    try:
        work = PrepareWorkDir(data, root, "starts")
        sim = Civsim(civsim, work)
        times = []
        try:
            for _ in range(SAMPLES):
                controller = Controller(civctl, work)
                try:
                    drawnAt, _ = controller.WaitFor("Press any key to continue", 0, 5)
                    times.append(drawnAt - controller.started)
                finally:
                    controller.Kill()
        finally:
            sim.Stop()
        report.AddUnder(name, times, 0.1)
        report.Note(f"{name}: fork of civctl to the read of the output that completes "
                    f"'Press any key to continue'; {SAMPLES} starts, each a fresh process.")
    except StepFailed as failure:
        report.Fail(name, "< 100 ms", failure)


def MeasureIdle(report, controller):
    cpuName, bytesName = "idle CPU over 10 s", "terminal bytes per idle second"
    wakeName = "wakeups per idle second"
    try:
        startAt, startCpu = time.monotonic(), controller.CpuSeconds()
        startWakeups = controller.Wakeups()
        time.sleep(IDLE_SECONDS)
        endAt, endCpu = time.monotonic(), controller.CpuSeconds()
        endWakeups = controller.Wakeups()
    except OSError as failure:
        report.Fail(cpuName, "< 0.05 s", failure)
        report.Fail(bytesName, "< 200 B/s", failure)
        report.Fail(wakeName, f"< {WAKEUP_GOAL} /s", failure)
        return
    elapsed = endAt - startAt
    cpu = endCpu - startCpu
    perSecond = controller.BytesBetween(startAt, endAt) / elapsed
    wakeups = (endWakeups - startWakeups) / elapsed
    report.Add(cpuName, f"{cpu:.4f} s", "0", "< 0.05 s", cpu < 0.05)
    # The clock on row 19 shows each second, so civctl must wake for it.
    wakeFloor = (IDLE_SECONDS - 1) / elapsed
    report.Add(wakeName, f"{wakeups:.1f} /s", f"{wakeFloor:.1f} /s", f"< {WAKEUP_GOAL} /s",
               wakeFloor <= wakeups < WAKEUP_GOAL)
    report.Note(f"{wakeName}: the voluntary context switches of civctl's threads "
                f"(/proc/PID/task/*/status) over the same {elapsed:.2f} s, divided by the "
                f"seconds: each is a sleep that ended. Floor: a wake for each second the clock "
                f"on row 19 shows, one fewer for where the window falls; a loop that wakes "
                f"at 100 Hz to look for work fails the goal however little CPU it uses.")
    report.Add(bytesName, f"{perSecond:.1f} B/s", "1 B/s", "< 200 B/s", 1 <= perSecond < 200)
    report.Note(f"{cpuName}: CPU time of civctl's threads from /proc/PID/task/*/schedstat "
                f"(nanoseconds) before and after {elapsed:.2f} s at the command loop, no key "
                f"typed.")
    report.Note(f"{bytesName}: every byte civctl wrote to its pty over the same "
                f"{elapsed:.2f} s, divided by the seconds. Floor: the clock on row 19 "
                f"changes at least its seconds digit every second.")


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


def MeasureStatus(report, label, controller, echoes):
    name = f"status request V, {label}"
    if echoes:
        # Each read gathers for 0.2 s from its first byte back, which is the
        # echo of the request's first byte, one byte time after it was sent.
        floor = 2 * (GATHER_WAIT + SECONDS_PER_BYTE)
        how = "2 x (0.2 s gathering + 8.3 ms for the first echoed byte)"
    else:
        floor = 2 * FIRST_BYTE_WAIT
        how = "2 x 0.1 s waiting for a first byte that never comes"
    try:
        times = []
        for _ in range(SAMPLES):
            since = controller.Mark()
            typedAt = controller.Type(b"v")
            times.append(WaitForStatusRequest(controller, since) - typedAt)
            time.sleep(0.1)
    except StepFailed as failure:
        report.Fail(name, "near its floor", failure)
        return
    report.AddAgainstFloor(name, times, floor)
    report.Note(f"{name}: the 'v' written to civctl's pty to the read of the output after "
                f"which '** REQUESTING STATUS **' has left row 25 (pyte follows the screen); "
                f"{SAMPLES} requests. Floor: {how}.")


def MeasureLoadCycle(report, controller, log):
    name = "L cycle, mode key to 09 frame"
    try:
        durations, cycles = [], []
        controller.Ask(b"l", "NEXT MEMORY", 5)
        for channel in range(5, 5 + CYCLES):
            controller.Ask(str(channel).encode() + ENTER, "FREQUENCY (MHz)", 5)
            controller.Ask(b"145.5" + ENTER, "SELECTION-", 5)
            mark, since = log.Mark(), controller.Mark()
            keyAt = controller.Type(b"n")
            index, (seenAt, _, _) = log.WaitFor(WRITE_FRAME, mark, 5)
            durations.append(seenAt - keyAt)
            cycles.append([frame for _, _, frame in log.frames[mark:index + 1]])
            controller.WaitFor("NEXT MEMORY", since, 5)
        since = controller.Mark()
        controller.Type(b"0" + ENTER)
        WaitForStatusRequest(controller, since)
        # The run ends on the last channel, which the receiver now holds.
        WaitForStatusLine(controller, since, "VFO FREQ -> 145.5 MHz ", "MODE -> FMn",
                          f"SELECTED MEMORY -> {channel}")
    except StepFailed as failure:
        report.Fail(name, "near its floor", failure)
        return
    # Select, frequency, mode and write, a pause after each but the write.
    floors = {LineFloor(frames, [PAUSE] * (len(frames) - 1) + [0]) for frames in cycles}
    shapes = {" ".join(f"{frame[4]:02X}" for frame in frames) for frames in cycles}
    if len(floors) != 1 or shapes != {"08 05 06 09"}:
        report.Fail(name, "near its floor", f"the cycles sent {sorted(shapes)}, not 08 05 06 09")
        return
    floor = floors.pop()
    report.AddAgainstFloor(name, durations, floor)
    report.Note(f"{name}: mode key N written to civctl to the moment civsim's log shows "
                f"FE FE 08 02 09 FD; {CYCLES} cycles in one L command. Floor: 3 pauses of 0.2 s and the "
                f"{len(cycles[0][-1])} bytes of the write frame at 1200 baud, which no pause "
                f"covers.")


def MeasureClearRun(report, controller, log):
    name = "clear run C A Y"
    try:
        controller.Ask(b"c", "CLEAR (A)LL", 5)
        controller.Ask(b"a", "ARE YOU SURE", 5)
        mark, since = log.Mark(), controller.Mark()
        keyAt = controller.Type(b"y")
        index, (seenAt, _, _) = log.WaitFor(FREQUENCY_REQUEST, mark, 99 * 2 * PAUSE * 1.5 + 10)
        WaitForStatusRequest(controller, since)
        # Channel 1, selected at the end, is empty now: nothing is current.
        WaitForStatusLine(controller, since, "VFO FREQ -> NONE ", "MODE ->  NONE ",
                          "SELECTED MEMORY -> 1")
    except StepFailed as failure:
        report.Fail(name, "near its floor", failure)
        return
    entries = [(stamp, frame) for _, stamp, frame in log.frames[mark:index + 1]]
    frames = [frame for _, frame in entries]
    expected = [0x08, 0x0B] * 99 + [0x08, 0x03]
    if [frame[4] for frame in frames] != expected:
        report.Fail(name, "near its floor", f"{len(frames)} frames, not a select and a clear "
                    f"for each of 99 channels, the select of channel 1 and the status request")
        return
    # A pause after each select and clear of the run; the select of channel 1
    # and the status request go out back to back.
    pauses = [PAUSE] * 198 + [0, 0]
    report.AddRun(name, seenAt - keyAt, LineFloor(frames, pauses),
                  PauseGapExcesses(entries, pauses))
    report.Note(f"{name}: the 'y' written to civctl to the moment civsim's log shows the "
                f"final status request's FE FE 08 02 03 FD. Floor: 198 pauses of 0.2 s and "
                f"the {len(frames[-2]) + len(frames[-1])} bytes of the select of channel 1 "
                f"and the status request at 1200 baud, which no pause covers; pauses: the "
                f"median of the 198 pause gaps on civsim's clock, less the line model's.")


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
        MeasureStatus(report, "receiver answering", controller, echoes=True)
        Progress("memory programming (L)")
        MeasureLoadCycle(report, controller, sim.log)
        Progress("clear run over 99 channels (about 40 s)")
        MeasureClearRun(report, controller, sim.log)
        NoteExit(report, controller, "receiver answering")
    finally:
        if controller:
            controller.Kill()
        sim.Stop()


def CpuOver(controller, seconds):
    startCpu = controller.CpuSeconds()
    time.sleep(seconds)
    return controller.CpuSeconds() - startCpu


def AliveText(alive):
    return ", alive" if alive else ", civctl ENDED"


def PulledCableSession(report, civctl, civsim, data, root):
    """The receiver's device goes away (civsim and its line end, as a pulled
    USB cable): civctl must cost no more than at idle, both at the command
    loop and at the recovery's prompt that the next status request shows."""
    idleName = "CPU over 10 s, cable pulled, command loop"
    promptName = "CPU over 10 s at the recovery prompt"
    work = PrepareWorkDir(data, root, "pulled")
    sim = Civsim(civsim, work)
    controller = None
    try:
        controller = StartToMain(civctl, work)
        sim.Stop()
        # A civctl that died costs nothing at all: the row needs it alive.
        cpu = CpuOver(controller, IDLE_SECONDS)
        alive = controller.Alive()
        report.Add(idleName, f"{cpu:.4f} s{AliveText(alive)}", "0", "< 0.05 s, alive",
                   cpu < 0.05 and alive)
        controller.Ask(b"v", "Device not ready", 5)
        cpu = CpuOver(controller, IDLE_SECONDS)
        alive = controller.Alive()
        report.Add(promptName, f"{cpu:.4f} s{AliveText(alive)}", "0", "< 0.05 s, alive",
                   cpu < 0.05 and alive)
        report.Note(f"{idleName}: civsim and its line stopped, so COM1 is gone; CPU time of "
                    f"civctl over {IDLE_SECONDS:.0f} s at the command loop, then over "
                    f"{IDLE_SECONDS:.0f} s at \"Device not ready. Fix and press ENTER\" after V.")
        controller.Kill()
        controller = None
    except StepFailed as failure:
        report.Fail(idleName, "< 0.05 s", failure)
    finally:
        if controller:
            controller.Kill()
        sim.Stop()


def ConditionSession(report, civctl, civsim, data, root, condition, label, echoes):
    work = PrepareWorkDir(data, root, condition)
    sim = Civsim(civsim, work, condition)
    controller = None
    try:
        controller = StartToMain(civctl, work)
        MeasureStatus(report, label, controller, echoes)
        NoteExit(report, controller, label)
    finally:
        if controller:
            controller.Kill()
        sim.Stop()


def MeasureTuning(report, civctl, data, root):
    name = "ENTER at F to tune frame"
    work = PrepareWorkDir(data, root, "silent")
    line = SilentLine(work)
    controller = None
    try:
        controller = StartToMain(civctl, work)
        latencies = []
        for k in range(SAMPLES):
            typed = f"{146.52 + k * 0.005:.3f}"
            controller.Ask(b"f", "FREQUENCY (MHz)", 5)
            controller.Ask(typed.encode(), typed, 5)
            mark, since = line.Mark(), controller.Mark()
            enterAt = controller.Type(ENTER)
            arrivedAt, _ = line.WaitFor(TUNE_FRAME, mark, 2)
            latencies.append(arrivedAt - enterAt)
            WaitForStatusRequest(controller, since)
        report.AddUnder(name, latencies, 0.01)
        report.Note(f"{name}: ENTER written to civctl's pty to the read, on a pty of our own "
                    f"linked as COM1 that answers nothing and paces nothing, of the FD ending "
                    f"FE FE 08 02 05 ...; {SAMPLES} tunes.")
        NoteExit(report, controller, "silent line")
    except StepFailed as failure:
        report.Fail(name, "< 10 ms", failure)
    finally:
        if controller:
            controller.Kill()
        line.Stop()


def main(arguments):
    if len(arguments) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    # The programs start in their own working directories.
    civctl, civsim, data = (os.path.abspath(path) for path in arguments[:3])
    words = arguments[3:]
    chosen = lambda label: not words or any(word in label for word in words)
    # A TERM from an outer time limit unwinds through the clean-ups, so no
    # civctl or civsim is left behind.
    signal.signal(signal.SIGTERM, lambda number, frame: sys.exit(3))
    # The thread that reads civctl's output gets its turn soon after the
    # bytes arrive, even while a screen is being parsed.
    sys.setswitchinterval(0.0005)
    report = Report()
    began = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="civbench.") as root:
        for label, step in (
            ("starts to the title screen",
             lambda: MeasureStarts(report, civctl, civsim, data, root)),
            ("session, receiver answering",
             lambda: MainSession(report, civctl, civsim, data, root)),
            ("session, no interface",
             lambda: ConditionSession(report, civctl, civsim, data, root, "none",
                                      "no interface", echoes=False)),
            ("session, echo only",
             lambda: ConditionSession(report, civctl, civsim, data, root, "off",
                                      "echo only", echoes=True)),
            ("session, silent line", lambda: MeasureTuning(report, civctl, data, root)),
            ("session, cable pulled",
             lambda: PulledCableSession(report, civctl, civsim, data, root)),
            ("session, the receiver's dial turned on its panel",
             lambda: TransceiveFigures(report, civctl, civsim, data, root)),
            ("sessions, block load and scan",
             lambda: DirectorySessions(report, civctl, civsim, data, root)),
            ("station directory of 500 slots",
             lambda: DirectoryFigures(report, civctl, civsim, data, root, StartToMain,
                                      WaitForStatusRequest)),
            ("terminal link in a COM2 flood",
             lambda: TerminalFigures(report, civctl, civsim, data, root, StartToMain)),
            ("rigctld-protocol clients of civctl --listen",
             lambda: StationFigures(report, civctl, civsim, data, root, StartToMain)),
            ("directory reader and writer, in process",
             lambda: DirectoryIoFigures(report, os.path.dirname(civctl), root)),
            ("memory backup of 99 channels, on its own (about a minute)",
             lambda: MemoryBackupFigure(report, civctl, civsim, data, root)),
            ("memory restore of 99 channels with --verify, on its own (about two minutes)",
             lambda: MemoryRestoreFigure(report, civctl, civsim, data, root)),
        ):
            if not chosen(label):
                continue
            Progress(label)
            try:
                step()
            except (StepFailed, OSError) as failure:
                report.Fail(label, "-", failure)
    report.Print([
        "civctl reaches civsim through a 1200-baud line (bench/paced_line.py) that takes "
        "civctl's bytes at once, as a USB-serial adapter does, and carries them, and "
        "civsim's back, one every 10 bit times: a pty alone carries bytes at once. civctl "
        "hands each frame to the port and starts its pause without waiting for the bytes "
        "to leave, so a frame's line time overlaps the pause after it; only frames that no "
        "pause follows add their line time.",
        "timestamps are time.monotonic() in this benchmark; civsim's frame log is polled "
        "every millisecond and each frame timed when its line is seen.",
        f"the whole benchmark took {time.monotonic() - began:.1f} s.",
    ])
    return 1 if report.failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
