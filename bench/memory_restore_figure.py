"""civctl --write-memories --verify on the real binaries: 99 channels
programmed through the 1200-baud line and read back, against the floor of
the frames and waits the run must contain.

Like the backup it runs on its own, after the short samples.
"""

from bench_rig import PrepareWorkDir
from line_floor import GATHER_WAIT, PAUSE, SECONDS_PER_BYTE
from memory_job import MemoryJobFigure, TimeMemoryJob
from pause_gaps import PauseGapExcesses

CHANNELS = 99
NAME = f"memory restore, {CHANNELS} channels with --verify"
READ_FREQUENCY, READ_MODE, SET_FREQUENCY, SET_MODE = 0x03, 0x04, 0x05, 0x06
SELECT, WRITE, CLEAR = 0x08, 0x09, 0x0B


def Filled(channel):
    """Odd channels hold a station, even ones are empty: both kinds of
    channel go out."""
    return channel % 2 == 1


def DirectoryFile():
    lines = [f" {CHANNELS} "]
    for channel in range(1, CHANNELS + 1):
        lines.append(f"MEMORY {channel},{144 + channel / 100:.2f},FM" if Filled(channel) else ",,")
    return "\r\n".join(lines) + "\r\n"


def Expected():
    """The commands the restore must send: the VFO's two reads, each channel
    programmed or cleared, each read back, the VFO's frequency and mode."""
    commands = [READ_FREQUENCY, READ_MODE]
    for channel in range(1, CHANNELS + 1):
        commands += [SELECT, SET_FREQUENCY, SET_MODE, WRITE] if Filled(channel) else [SELECT, CLEAR]
    commands += [SELECT, READ_FREQUENCY, READ_MODE] * CHANNELS
    return commands + [SET_FREQUENCY, SET_MODE]


def Waits():
    """What civctl waits after each frame of Expected(), which add up to the
    floor: each read gathers for 0.2 s from its first echoed byte; a channel
    with a station has three pauses (after its select, frequency and mode),
    an empty one two (after its select and clear); each read-back selects and
    pauses once; one pause lies between the two frames that put the VFO
    back."""
    read = GATHER_WAIT + SECONDS_PER_BYTE
    waits = [read, read]
    for channel in range(1, CHANNELS + 1):
        waits += [PAUSE, PAUSE, PAUSE, 0] if Filled(channel) else [PAUSE, PAUSE]
    return waits + [PAUSE, read, read] * CHANNELS + [PAUSE, 0]


def MeasureRestore(report, civctl, civsim, data, root):
    work = PrepareWorkDir(data, root, "restore")
    with open(f"{work}/restore.dir", "w", newline="") as file:
        file.write(DirectoryFile())
    seconds, entries = TimeMemoryJob(civctl, civsim, work, ["--write-memories", "restore.dir", "--verify"],
                            Expected(), CHANNELS * 2.5 + 20,
                            f"the VFO's reads, the {CHANNELS} channels programmed or cleared, "
                            f"read back, and the VFO put back")
    waits = Waits()
    report.AddRun(NAME, seconds, sum(waits), PauseGapExcesses(entries, waits))
    report.Note(f"{NAME}: civctl --write-memories started to its exit, civsim answering "
                f"through the 1200-baud line, odd channels given a station and even ones "
                f"cleared. Floor: {2 + 2 * CHANNELS} reads of 0.2 s gathering from the first "
                f"echoed byte (8.3 ms), the block load's pauses of 0.2 s (three a station, two "
                f"a clear), one after each select read back, one between the VFO's frames; "
                f"pauses: the median of those gaps on civsim's clock, less the line model's.")


def MemoryRestoreFigure(report, civctl, civsim, data, root):
    MemoryJobFigure(report, NAME, lambda: MeasureRestore(report, civctl, civsim, data, root))
