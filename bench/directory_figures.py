"""The directory's paced commands on the real binaries: a block load of 99
entries into channels 1 to 99, and one scan cycle through the sample
directory with civctl's CPU time while it scans.

The two sessions run side by side, each with a civctl, a line and a civsim
of its own: the block load lasts a minute against a margin of 5 %, and the
scan is timed on civsim's own clock, so neither disturbs the other's figure,
and the benchmark stays within about three minutes.
"""

import csv
import os
import threading
import time

from bench_rig import Civsim, PrepareWorkDir, StepFailed
from controller import ENTER, Squeeze
from line_floor import PAUSE, LineFloor
from pause_gaps import PauseGapExcesses
from session_steps import NoteExit, Progress, StartToMain, WaitForStatusLine

BLOCK_ENTRIES = 99
SCAN_DELAY = 0.5        # the shortest the options command sets
DIRECTORY_MENU = "(S)CAN OR (Q)UIT?"
WRITE_FRAME = bytes.fromhex("FEFE080209FD")
SELECT_CHANNEL_1 = bytes.fromhex("FEFE08020801FD")
SET_FREQUENCY, SET_MODE, SELECT, WRITE = 0x05, 0x06, 0x08, 0x09


def Bcd(value):
    return (value // 10) * 16 + value % 10


def WriteBlockDirectory(work):
    """99 stations, slot n at 144.0n MHz, the four modes in turn, so that every
    entry sends its four frames."""
    modes = ("AM", "FM", "FMN", "SSB")
    lines = [f" {BLOCK_ENTRIES} "] + [f"BENCH STATION {n},144.{n:02d},{modes[n % 4]}"
                                      for n in range(1, BLOCK_ENTRIES + 1)]
    with open(os.path.join(work, "R7000.DIR"), "wb") as directory:
        directory.write("".join(line + "\r\n" for line in lines).encode())


def WriteScanDelay(work, delay):
    """R7000.PIF as the options command writes it, with this scan delay."""
    text = f"{delay:g}"
    text = text[1:] if text.startswith("0.") else text
    with open(os.path.join(work, "R7000.PIF"), "wb") as settings:
        settings.write(f" 1 , 2 , 1 , 1 , {text} \r\n".encode())


def SlotsWithFrequency(work):
    """For each slot within the count of WORK/R7000.DIR, whether it holds a
    frequency: what a scan cycle must tune to and what it only shows."""
    with open(os.path.join(work, "R7000.DIR"), newline="", encoding="latin-1") as directory:
        rows = list(csv.reader(directory))
    count = int(float(rows[0][0]))
    return [len(row) > 1 and row[1].strip() != "" for row in rows[1:count + 1]]


def AskOnRow25(controller, keys, phrase, timeout=5):
    """Types keys and waits for row 25 to show the phrase. The terminal
    library sends only the cells that change, so a question that shares
    letters with the one before it is never written whole: the screen must be
    followed."""
    since = controller.Mark()
    controller.Type(keys)
    wanted = Squeeze(phrase)
    return controller.WaitForScreen(lambda screen: wanted in Squeeze(screen[24]), since,
                                    timeout, f"'{phrase}' not shown on row 25")


def OpenDirectory(controller):
    controller.Ask(b"t", DIRECTORY_MENU, 5)


def LeaveDirectory(controller):
    controller.Ask(b"q" + ENTER, "Press a command key", 5)


def MeasureBlockLoad(report, controller, log):
    name = f"block load B, {BLOCK_ENTRIES} entries"
    OpenDirectory(controller)
    AskOnRow25(controller, b"b" + ENTER, "BEGINNING SELECTION # TO LOAD")
    AskOnRow25(controller, b"1" + ENTER, "ENDING SELECTION # TO LOAD")
    AskOnRow25(controller, f"{BLOCK_ENTRIES}".encode() + ENTER, "MEMORY # TO BEGIN LOADING")
    mark, since = log.Mark(), controller.Mark()
    enterAt = controller.Type(b"1" + ENTER)
    index = mark
    for _ in range(BLOCK_ENTRIES):
        index, _ = log.WaitFor(WRITE_FRAME, index, 5)
        index += 1
    index, (seenAt, _, _) = log.WaitFor(SELECT_CHANNEL_1, index, 5)
    controller.WaitForScreen(lambda screen: Squeeze(DIRECTORY_MENU) in Squeeze(screen[24]),
                             since, 5, "no menu after the block")
    entries = [(stamp, frame) for _, stamp, frame in log.frames[mark:index + 1]]
    frames = [frame for _, frame in entries]
    expected = [(SELECT, Bcd(n)) for n in range(1, BLOCK_ENTRIES + 1)]
    shapes = [(frame[4], frame[5] if frame[4] == SELECT else None) for frame in frames]
    wanted = [shape for select, channel in expected
              for shape in ((select, channel), (SET_FREQUENCY, None), (SET_MODE, None),
                            (WRITE, None))] + [(SELECT, 1)]
    if shapes != wanted:
        report.Fail(name, "near its floor", f"{len(frames)} frames, not a select, frequency, "
                    f"mode and write for each of {BLOCK_ENTRIES} entries and the select of "
                    f"channel 1")
        return
    # Pauses after the select, frequency and mode of each entry; the next
    # select follows each write at once, and so does the select of channel 1.
    pauses = [PAUSE, PAUSE, PAUSE, 0] * BLOCK_ENTRIES + [0]
    report.AddRun(name, seenAt - enterAt, LineFloor(frames, pauses),
                  PauseGapExcesses(entries, pauses))
    report.Note(f"{name}: B 1 to {BLOCK_ENTRIES} from channel 1 on a directory of "
                f"{BLOCK_ENTRIES} stations; the ENTER of the channel answer written to civctl "
                f"to the moment civsim's log shows the closing FE FE 08 02 08 01 FD. Floor: "
                f"{3 * BLOCK_ENTRIES} pauses of 0.2 s and the line time no pause covers: the "
                f"last write and the select of channel 1 queued behind it; pauses: the median of "
                f"the {3 * BLOCK_ENTRIES} pause gaps on civsim's clock, less the line "
                f"model's.")


def MeasureScanCycle(report, controller, log, slots):
    cycleName = "scan cycle S, sample directory"
    cpuName = "CPU over 10 s during the scan"
    tuned = sum(slots)
    OpenDirectory(controller)
    mark = log.Mark()
    controller.Type(b"s" + ENTER)
    first, (firstSeen, firstAt, firstFrame) = log.WaitFor(bytes.fromhex("FEFE080205"), mark, 5)
    cpuStart = controller.CpuSeconds()
    log.WaitForCount(first + 2 * tuned + 1, len(slots) * (PAUSE + SCAN_DELAY) * 1.5 + 5)
    cpuEnd, cpuEndAt = controller.CpuSeconds(), time.monotonic()
    nextSeen, nextAt, nextFrame = log.frames[first + 2 * tuned]
    AskOnRow25(controller, b"x", DIRECTORY_MENU)
    entries = [(stamp, frame) for _, stamp, frame in log.frames[first:first + 2 * tuned]]
    frames = [frame for _, frame in entries]
    if [frame[4] for frame in frames] != [SET_FREQUENCY, SET_MODE] * tuned or \
            nextFrame != firstFrame:
        report.Fail(cycleName, "near its floor", f"the cycle sent {len(frames)} frames, not a "
                    f"frequency and a mode for each of {tuned} entries, and then entry 1 again")
        return
    # Every frame's line time lies within the pause or the dwell after it.
    floor = sum(PAUSE + SCAN_DELAY if hasFrequency else SCAN_DELAY for hasFrequency in slots)
    report.AddRun(cycleName, nextAt - firstAt, floor,
                  PauseGapExcesses(entries, DwellsAfter(slots)))
    cpu = (cpuEnd - cpuStart) * 10 / (cpuEndAt - firstSeen)
    report.Add(cpuName, f"{cpu:.4f} s", "0", "< 0.05 s", cpu < 0.05)
    report.Note(f"{cycleName}: the {len(slots)} entries of data/R7000.DIR with a scan delay of "
                f"{SCAN_DELAY} s; from entry 1's frequency frame to the next one, both by "
                f"civsim's own timestamps. Floor: 0.2 s and the delay for each of the {tuned} "
                f"entries with a frequency, the delay alone for the {len(slots) - tuned} "
                f"without; pauses: the median gap from each frequency frame to its mode "
                f"frame, less 0.2 s and the difference of their line times.")
    report.Note(f"{cpuName}: civctl's CPU time over that cycle, scaled to 10 s; the idle "
                f"goal, as the scan waits as the command loop does.")


def DwellsAfter(slots):
    """What a scan cycle waits after each frame it sends: the pause after a
    frequency, and after a mode the delay, once for its own slot and once for
    each slot without a frequency up to the next that has one."""
    tuned = [k for k, hasFrequency in enumerate(slots) if hasFrequency]
    waits = []
    for k, slot in enumerate(tuned):
        following = tuned[(k + 1) % len(tuned)]
        empty = (following - slot - 1) % len(slots)
        waits += [PAUSE, SCAN_DELAY * (1 + empty)]
    return waits


def BlockLoadSession(report, civctl, civsim, data, root):
    work = PrepareWorkDir(data, root, "block")
    WriteBlockDirectory(work)
    sim = Civsim(civsim, work)
    controller = None
    try:
        controller = StartToMain(civctl, work)
        MeasureBlockLoad(report, controller, sim.log)
        since = controller.Mark()
        LeaveDirectory(controller)
        # Read back as the directory is left: channel 1, the last selected,
        # holds entry 1.
        WaitForStatusLine(controller, since, "VFO FREQ -> 144.01 MHz ", "MODE -> FM ",
                          "SELECTED MEMORY -> 1")
        NoteExit(report, controller, "block load")
    finally:
        if controller:
            controller.Kill()
        sim.Stop()


def ScanSession(report, civctl, civsim, data, root):
    work = PrepareWorkDir(data, root, "scan")
    WriteScanDelay(work, SCAN_DELAY)
    sim = Civsim(civsim, work)
    controller = None
    try:
        controller = StartToMain(civctl, work)
        MeasureScanCycle(report, controller, sim.log, SlotsWithFrequency(work))
        LeaveDirectory(controller)
        NoteExit(report, controller, "scan")
    finally:
        if controller:
            controller.Kill()
        sim.Stop()


def DirectorySessions(report, civctl, civsim, data, root):
    Progress(f"block load of {BLOCK_ENTRIES} entries and a scan cycle, side by side "
             f"(about a minute)")

    def Run(label, session):
        try:
            session(report, civctl, civsim, data, root)
        except (StepFailed, OSError) as failure:
            report.Fail(label, "-", failure)

    threads = [threading.Thread(target=Run, args=(label, session))
               for label, session in (("session, block load", BlockLoadSession),
                                      ("session, scan", ScanSession))]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
