"""The receiver's own dial, turned on civsim's front panel: how soon civctl's
status line shows it, and what a steady stream of such frames costs civctl
at its command loop."""

import os
import time

from bench_rig import Civsim, PrepareWorkDir, StepFailed, WaitForPath
from line_floor import SECONDS_PER_BYTE
from session_steps import NoteExit, StartToMain, WaitForStatusLine

TURNS = 20
STREAM_SECONDS = 10.0
STREAM_PERIOD = 0.1
# s over the stream: 2 % of a core. A dial turned without a pause wakes
# civctl for every byte (over 1100 wakes in the 10 s), and one run's CPU
# time for them ranged from 0.07 to 0.12 s on an idle 15-core machine, so a
# goal of 1 % judged the machine's noise, not the listener.
STREAM_CPU_GOAL = 0.2
# A wake for each byte of a frame (a paced line hands them over one by one)
# and for each redraw it causes, and the clock's second: 121/s, of which a
# quiet machine shows 113/s. A machine loaded with other work splits some of
# those waits in two (176/s beside a build), so the goal allows each twice; a
# listener that woke at 1 kHz to look for bytes fails it.
WAKEUP_ALLOWANCE = 2
FREQUENCY_FRAME_BYTES = 11  # FE FE 00 08 00, five BCD bytes, FD


def Turned(k):
    """A different frequency each turn, as civctl's panel writes it."""
    return f"{145.51 + 0.01 * (k % 40):.2f}".rstrip("0")


def MeasureDialToStatusLine(report, controller, panel):
    name = "dial turned to status line"
    floor = FREQUENCY_FRAME_BYTES * SECONDS_PER_BYTE
    try:
        times = []
        for k in range(TURNS):
            mhz = Turned(k)
            since = controller.Mark()
            turnedAt = time.monotonic()
            os.write(panel, f"dial {mhz}\n".encode())
            shownAt, _ = WaitForStatusLine(controller, since, f"VFO FREQ -> {mhz} MHz ")
            times.append(shownAt - turnedAt)
            time.sleep(0.2)
    except StepFailed as failure:
        report.Fail(name, "near its floor", failure)
        return
    report.AddAgainstFloor(name, times, floor)
    report.Note(f"{name}: 'dial F' written to civsim's --panel FIFO to the read of the output "
                f"that draws 'VFO FREQ -> F MHz' on civctl's row 25; {TURNS} turns, each to "
                f"another frequency, nothing typed. Floor: the transceive frame's "
                f"{FREQUENCY_FRAME_BYTES} bytes at 1200 baud, which civsim paces.")


def MeasureStream(report, controller, panel):
    cpuName = "CPU over 10 s, a dial frame every 100 ms"
    wakeName = "wakeups per second, a dial frame every 100 ms"
    try:
        startAt, startCpu = time.monotonic(), controller.CpuSeconds()
        startWakeups = controller.Wakeups()
        turns, nextAt = 0, startAt
        while nextAt < startAt + STREAM_SECONDS:
            time.sleep(max(0.0, nextAt - time.monotonic()))
            lastMark = controller.Mark()
            os.write(panel, f"dial {Turned(turns)}\n".encode())
            turns += 1
            nextAt += STREAM_PERIOD
        endAt, endCpu = time.monotonic(), controller.CpuSeconds()
        endWakeups = controller.Wakeups()
        last = Turned(turns - 1)
        WaitForStatusLine(controller, lastMark, f"VFO FREQ -> {last} MHz ")
    except (StepFailed, OSError) as failure:
        report.Fail(cpuName, f"< {STREAM_CPU_GOAL} s", failure)
        report.Fail(wakeName, "2 x a wake per byte and per redraw", failure)
        return
    elapsed = endAt - startAt
    cpu = endCpu - startCpu
    wakeups = (endWakeups - startWakeups) / elapsed
    report.Add(cpuName, f"{cpu:.4f} s", "0", f"< {STREAM_CPU_GOAL} s", cpu < STREAM_CPU_GOAL)
    # Each frame must wake civctl at least once, beside the clock's second.
    wakeFloor = (turns - 1) / elapsed
    ceiling = WAKEUP_ALLOWANCE * (turns * (FREQUENCY_FRAME_BYTES + 1) / elapsed + 1)
    report.Add(wakeName, f"{wakeups:.1f} /s", f"{wakeFloor:.1f} /s", f"< {ceiling:.0f} /s",
               wakeFloor <= wakeups < ceiling)
    report.Note(f"{cpuName}: {turns} 'dial' lines written to civsim's panel, one every "
                f"{STREAM_PERIOD * 1000:.0f} ms, each a transceive frame civctl draws on row "
                f"25; CPU time of civctl's threads over the {elapsed:.2f} s, and the last "
                f"frequency checked on the screen afterwards.")
    report.Note(f"{wakeName}: voluntary context switches over the same {elapsed:.2f} s. "
                f"Floor: one wake for each frame. Goal: a wake for each of a frame's "
                f"{FREQUENCY_FRAME_BYTES} bytes, which the line hands over one by one, and "
                f"for its redraw, plus the clock's second, times {WAKEUP_ALLOWANCE}.")


def TransceiveFigures(report, civctl, civsim, data, root):
    work = PrepareWorkDir(data, root, "transceive")
    panelPath = os.path.join(work, "panel")
    sim = Civsim(civsim, work, extra=("--panel", panelPath))
    controller = None
    panel = None
    try:
        WaitForPath(panelPath, 5)
        # Held open for the whole session: civsim sees no end of its input.
        panel = os.open(panelPath, os.O_RDWR)
        controller = StartToMain(civctl, work)
        MeasureDialToStatusLine(report, controller, panel)
        MeasureStream(report, controller, panel)
        NoteExit(report, controller, "receiver's dial turned")
    finally:
        if panel is not None:
            os.close(panel)
        if controller:
            controller.Kill()
        sim.Stop()
