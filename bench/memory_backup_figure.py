"""civctl --read-memories on the real binaries: the whole backup of 99
channels through the 1200-baud line, against its floor.

It runs on its own, after the other sessions: a minute of paced frames
beside them would weigh on their figures and they on its.
"""

from bench_rig import PrepareWorkDir
from line_floor import GATHER_WAIT, PAUSE, SECONDS_PER_BYTE
from memory_job import MemoryJobFigure, TimeMemoryJob
from pause_gaps import PauseGapExcesses

CHANNELS = 99
NAME = f"memory backup, {CHANNELS} channels"
READ_FREQUENCY, READ_MODE, SET_FREQUENCY, SET_MODE, SELECT = 0x03, 0x04, 0x05, 0x06, 0x08


def Expected():
    """The commands of the frames the backup must send: the VFO's two reads,
    each channel's select and reads, the named channel selected again, the
    VFO's frequency and mode sent back."""
    return ([READ_FREQUENCY, READ_MODE] + [SELECT, READ_FREQUENCY, READ_MODE] * CHANNELS +
            [SELECT, SET_FREQUENCY, SET_MODE])


def MeasureBackup(report, civctl, civsim, data, root):
    work = PrepareWorkDir(data, root, "backup")
    seconds, entries = TimeMemoryJob(civctl, civsim, work,
                            ["--read-memories", "backup.dir", "--reselect", "1"], Expected(),
                            CHANNELS * 1.5 + 20,
                            f"the reads, the {CHANNELS} selects with their reads and the three "
                            f"frames that put the receiver back")
    # Each read gathers for 0.2 s from its first echoed byte; a pause follows
    # each select and the two frames before the last, which civctl hands to
    # its port as it ends.
    read = GATHER_WAIT + SECONDS_PER_BYTE
    waits = [read, read] + [PAUSE, read, read] * CHANNELS + [PAUSE, PAUSE, 0]
    report.AddRun(NAME, seconds, sum(waits), PauseGapExcesses(entries, waits))
    report.Note(f"{NAME}: civctl --read-memories started to its exit, civsim answering "
                f"through the 1200-baud line. Floor: {2 + 2 * CHANNELS} reads of 0.2 s "
                f"gathering from the first echoed byte (8.3 ms), {CHANNELS} pauses of 0.2 s "
                f"after the selects, and two more between the frames that put the receiver "
                f"back; pauses: the median of those gaps on civsim's clock, less the line "
                f"model's.")


def MemoryBackupFigure(report, civctl, civsim, data, root):
    MemoryJobFigure(report, NAME, lambda: MeasureBackup(report, civctl, civsim, data, root))
