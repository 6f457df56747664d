"""Steps every benchmark session shares: progress lines, civctl brought to its
command loop, and its exit checked."""

import sys
import time

from bench_rig import StepFailed
from controller import Controller


def Progress(text):
    print(f"bench: {text}", file=sys.stderr, flush=True)


def WaitForStatusLine(controller, since, *items, timeout=2):
    """The moment row 25 shows every item ("VFO FREQ -> 145.5 MHz ",
    "MODE -> FMn"), from chunk `since` on: the value read back after a set.
    The screen is drawn by what changed, so only the screen as a whole
    tells."""
    return controller.WaitForScreen(lambda screen: all(item in screen[24] for item in items),
                                    since, timeout, f"{' and '.join(items)!r} not on row 25")


def NoteExit(report, controller, label):
    """E, Y ends civctl with status 0; anything else is worth a line."""
    status = controller.Exit()
    if status != 0:
        report.Note(f"civctl after the session with the {label}: E, Y gave exit status "
                    f"{'none (killed)' if status is None else status}, not 0.")


def StartToMain(civctl, work, arguments=()):
    """civctl up to its command loop with the start-up status request done."""
    controller = Controller(civctl, work, arguments)
    try:
        controller.WaitFor("Press any key to continue", 0, 5)
        controller.Ask(b" ", "Press a command key", 5)
        time.sleep(0.5)  # let the first clock redraw pass
    except StepFailed:
        controller.Kill()
        raise
    return controller
