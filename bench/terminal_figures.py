"""The terminal link's figures under a flood on COM2 (bench/flood_line.py,
about 100 kB/s): how soon ESC gives the line back to the receiver, the bytes
civctl sends the host terminal for each byte it receives, and its CPU time.
"""

import os
import subprocess
import sys
import time

from bench_rig import Civsim, PrepareWorkDir, StepFailed, StopProcess, WaitForPath
from glyph_floor import GlyphFloor
from line_floor import SECONDS_PER_BYTE
from report import Ms
from screen_model import ScreenModel

FLOOD_LINE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "flood_line.py")
RATE = 100_000          # bytes a second the device sends
FLOOD_SECONDS = 3.0     # the window of the bytes and CPU figures
SHOWN_BEFORE_ESC = 0.3  # each ESC comes after this much of the flood
ESC_SAMPLES = 10
ESC = b"\x1b"
# ncurses waits this long after a lone ESC for the rest of a key sequence.
ESCAPE_DELAY = 0.025
NOTICE_GOAL = 0.1
FREQUENCY_REQUEST = bytes.fromhex("FEFE080203FD")
FRAME_TIME = len(FREQUENCY_REQUEST) * SECONDS_PER_BYTE
BYTES_GOAL = 20         # terminal bytes per received byte
CPU_GOAL = 0.5          # seconds of CPU per second of flood


class FloodLine:
    """flood_line.py on WORK/COM2 and what its count log says."""

    def __init__(self, work):
        self.logPath = os.path.join(work, "flood.log")
        self.process = subprocess.Popen(
            [sys.executable, "-B", FLOOD_LINE, os.path.join(work, "COM2"), self.logPath,
             str(RATE)], cwd=work, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
        try:
            WaitForPath(os.path.join(work, "COM2"), 5)
        except StepFailed:
            self.Stop()
            raise

    def TakenAt(self, moment):
        """Bytes the line had taken by `moment`, between the two counts
        around it."""
        with open(self.logPath) as log:
            counts = [tuple(map(float, line.split())) for line in log if line.endswith("\n")]
        for (before, low), (after, high) in zip(counts, counts[1:]):
            if before <= moment <= after:
                return low + (high - low) * (moment - before) / (after - before)
        raise StepFailed(f"the flood's count log does not reach {moment:.3f}")

    def Stop(self):
        StopProcess(self.process)


def ScreensAround(controller, startMark, endMark):
    """The screen before chunk `startMark` and before chunk `endMark`, each
    worked out once from the output: pyte is far too slow to follow a flood
    chunk by chunk as the controller's own screens do."""
    with controller.changed:
        chunks = controller.chunks
        start = chunks[startMark - 1][1] if startMark else 0
        end = chunks[endMark - 1][1]
        output = bytes(controller.output[:end])
    model = ScreenModel()
    model.Feed(output[:start])
    before = list(model.Rows())
    model.Feed(output[start:])
    return before, list(model.Rows())


def OpenLink(controller):
    controller.Ask(b"b", "<ESC> TO RETURN", 5)
    time.sleep(SHOWN_BEFORE_ESC)


def MeasureFlood(report, controller, flood):
    """With the link open and the flood shown: civctl's CPU time and the
    bytes it writes, against the bytes the line carried, over FLOOD_SECONDS."""
    bytesName, cpuName = "COM2 flood, terminal bytes per byte", "COM2 flood, CPU over 3 s"
    startAt, startCpu, startMark = time.monotonic(), controller.CpuSeconds(), controller.Mark()
    time.sleep(FLOOD_SECONDS)
    endAt, endCpu, endMark = time.monotonic(), controller.CpuSeconds(), controller.Mark()
    # Waited for so that the count log reaches the window's end.
    time.sleep(0.1)
    received = flood.TakenAt(endAt) - flood.TakenAt(startAt)
    written = controller.BytesBetween(startAt, endAt)
    elapsed = endAt - startAt
    cpu = endCpu - startCpu
    shown = GlyphFloor(*ScreensAround(controller, startMark, endMark))
    perByte = written / received if received else float("inf")
    floor = shown / received if received else 0
    report.Add(bytesName, f"{perByte:.3f} B/B ({received / elapsed / 1000:.0f} kB/s taken)",
               f"{floor:.4f} B/B", f"< {BYTES_GOAL} B/B", floor <= perByte < BYTES_GOAL)
    report.Add(cpuName, f"{cpu:.3f} s ({cpu / elapsed * 100:.0f} % of a core)", "0",
               f"< {CPU_GOAL * FLOOD_SECONDS:.1f} s", cpu < CPU_GOAL * elapsed)
    report.Note(f"{bytesName}: from {SHOWN_BEFORE_ESC} s after B opened the link to a device on "
                f"COM2 (bench/flood_line.py) writing lines of text at {RATE // 1000} kB/s, "
                f"every byte civctl wrote to its pty over {elapsed:.2f} s divided by the "
                f"bytes the device's pty took in that time ({received / 1000:.0f} kB; what "
                f"civctl does not read holds the device back, so the rate in brackets is "
                f"what civctl kept up with). Floor: the cells of the screen that hold new "
                f"text at the end of the window ({shown}), which must have been sent.")
    report.Note(f"{cpuName}: CPU time of civctl's threads from /proc/PID/task/*/schedstat "
                f"over the same {elapsed:.2f} s.")


def MeasureEscape(report, controller, log):
    """ESC during the flood, ESC_SAMPLES times: to the status request's
    notice on row 25, and to its first frame in civsim's log."""
    noticeName, frameName = "COM2 flood, ESC to the status notice", "COM2 flood, ESC to 03 frame"
    notices, frames = [], []
    for sample in range(ESC_SAMPLES):
        if sample:
            OpenLink(controller)
        mark, since = log.Mark(), controller.Mark()
        escAt = controller.Type(ESC)
        # Found in the raw output: the flood's lines never hold it.
        shownAt, shownAfter = controller.WaitFor("** REQUESTING STATUS **", since, 5)
        _, (frameAt, _, _) = log.WaitFor(FREQUENCY_REQUEST, mark, 5)
        notices.append(shownAt - escAt)
        frames.append(frameAt - escAt)
        # Row 25 back from the notice: the request is over.
        controller.WaitFor("VFO FREQ ->", shownAfter, 5)
    for name, samples, floor, goal in ((noticeName, notices, ESCAPE_DELAY, NOTICE_GOAL),
                                       (frameName, frames, ESCAPE_DELAY + FRAME_TIME,
                                        NOTICE_GOAL + FRAME_TIME)):
        report.AddBetween(name, samples, floor, goal)
    report.Note(f"{noticeName}: the ESC written to civctl's pty, {SHOWN_BEFORE_ESC} s into "
                f"the flood, to the read of the output after which '** REQUESTING STATUS **' "
                f"shows on row 25: the link closed, the receiver's port reopened and the "
                f"status request's first frame handed over, since civctl draws the notice "
                f"when it first waits after that. {ESC_SAMPLES} ESCs, each after a B. Floor: "
                f"the {Ms(ESCAPE_DELAY)} ncurses waits after a lone ESC for the rest of a "
                f"key sequence.")
    report.Note(f"{frameName}: the same ESC to the moment civsim's log shows FE FE 08 02 03 "
                f"FD. Floor: the escape delay and the frame's {len(FREQUENCY_REQUEST)} bytes "
                f"at 1200 baud ({Ms(FRAME_TIME)}); goal: the notice's goal and that line time.")


def TerminalFigures(report, civctl, civsim, data, root, startToMain):
    """All of the terminal link's figures in one session; `startToMain` is
    the main benchmark's. R7000.PIF of data/ names COM2 for the terminal."""
    work = PrepareWorkDir(data, root, "terminal-flood")
    sim = Civsim(civsim, work)
    flood = controller = None
    try:
        flood = FloodLine(work)
        controller = startToMain(civctl, work)
        OpenLink(controller)
        MeasureFlood(report, controller, flood)
        MeasureEscape(report, controller, sim.log)
    except StepFailed as failure:
        report.Fail("COM2 flood, terminal link", "-", failure)
    finally:
        if controller:
            controller.Kill()
        if flood:
            flood.Stop()
        sim.Stop()
