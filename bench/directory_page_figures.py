"""The station directory's screen figures: the bytes civctl sends the
terminal to draw a page of the directory screen and to turn it, with each
save after an edit checked on disk. The reader's and writer's own cost is
in directory_io_figures.py.
"""

import os
import statistics
import time

from bench_rig import Civsim, PrepareWorkDir, StepFailed
from controller import ENTER, Squeeze
from full_directory import EntryName, WriteEmptyDirectory, WriteFullDirectory
from glyph_floor import GlyphFloor

SAVES = 6              # Q after an edit
ENTRIES_PER_PAGE = 40
PAGES = 12             # entries 1 to 480; ENTER on the last comes back to the first
PAGE_ROUNDS = 2        # times through all pages
QUIET = 0.1            # civctl has finished a redraw when it writes nothing for this long
FULL_DRAW_GOAL = 2 * 80 * 25  # bytes: two a cell
PAGE_FIGURES = ("directory page drawn by T", "directory page turn, ENTER",
                "directory page turn, ENTER at page 12")


def WorkDir(data, root, name, full):
    work = PrepareWorkDir(data, root, name)
    path = os.path.join(work, "R7000.DIR")
    (WriteFullDirectory if full else WriteEmptyDirectory)(path)
    return work


def WaitForQuiet(controller, timeout=5):
    """Waits until civctl has written nothing for QUIET seconds."""
    deadline = time.monotonic() + timeout
    while True:
        with controller.changed:
            lastAt = controller.chunks[-1][0] if controller.chunks else controller.started
        now = time.monotonic()
        if now - lastAt >= QUIET:
            return now
        if now > deadline:
            raise StepFailed(f"civctl did not fall quiet within {timeout} s")
        time.sleep(QUIET - (now - lastAt) + 0.001)


def PageShown(first):
    """The page listing `first` to `first` + 39: its corner entries on rows 3
    and 22, the left column's and the right column's."""
    last = first + ENTRIES_PER_PAGE - 1
    half = ENTRIES_PER_PAGE // 2

    def Shows(screen):
        top, bottom = Squeeze(screen[2]), Squeeze(screen[21])
        return (Squeeze(EntryName(first)) in top and Squeeze(EntryName(first + half)) in top
                and Squeeze(EntryName(last - half)) in bottom
                and Squeeze(EntryName(last)) in bottom)
    return Shows


def BytesSince(controller, mark):
    """What civctl has written in the chunks from number `mark` on. Counted
    by chunk and not by time: the reply to a key can be read before the
    write of the key has returned to us."""
    with controller.changed:
        chunks = controller.chunks
        return chunks[-1][1] - chunks[mark - 1][1] if len(chunks) > mark else 0


def DrawBytes(controller, keys, first):
    """Types keys that bring up the page at `first`: the bytes civctl wrote
    for it and the least any terminal output could have done it with."""
    mark = controller.Mark()
    controller.Type(keys)
    controller.WaitForScreen(PageShown(first), mark, 5, f"the page of {first} not shown")
    WaitForQuiet(controller)
    before = controller.ScreenAfter(mark - 1)
    after = controller.ScreenAfter(controller.Mark() - 1)
    return BytesSince(controller, mark), GlyphFloor(before, after)


def Median(samples):
    return statistics.median_low(samples)


def AddBytes(report, name, samples, floors, goal, limit):
    low, high = min(samples), max(samples)
    value = " / ".join(f"{v} B" for v in (low, Median(samples), high))
    report.Add(name, value, f"{max(floors)} B", goal, max(floors) <= low and high <= limit)


def MeasureTurns(controller):
    """Every page after the first, then the turn from the last page back to
    the first, PAGE_ROUNDS times: the bytes and floors of the turns and of
    the turns back."""
    turns, wraps = [], []
    for _ in range(PAGE_ROUNDS):
        for page in range(1, PAGES):
            turns.append(DrawBytes(controller, ENTER, 1 + page * ENTRIES_PER_PAGE))
        wraps.append(DrawBytes(controller, ENTER, 1))
    return turns, wraps


def AddTurns(report, turns, wraps, full):
    """`full` is the bytes of the session's first full draw."""
    turnName, wrapName = PAGE_FIGURES[1:]
    goal = f"<= {full} B (full draw)"
    for name, samples in ((turnName, turns), (wrapName, wraps)):
        AddBytes(report, name, [got for got, _ in samples], [floor for _, floor in samples],
                 goal, full)
    report.Note(f"{turnName}: the same from each ENTER that turns to the next of the "
                f"{PAGES} pages, {PAGE_ROUNDS} rounds ({len(turns)} turns). Nothing but the "
                f"list changes, so a turn that costs more than a full draw redraws what "
                f"it need not.")
    report.Note(f"{wrapName}: ENTER at the page of 441 to 480, which comes back to the "
                f"first page; {len(wraps)} turns.")


def AddFullDraws(report, draws):
    name = PAGE_FIGURES[0]
    goal = f"<= {FULL_DRAW_GOAL} B"
    AddBytes(report, name, [got for got, _ in draws], [floor for _, floor in draws], goal,
             FULL_DRAW_GOAL)
    report.Note(f"{name}: every byte civctl wrote to its pty from the 't' at the main "
                f"screen until it had written nothing for {QUIET * 1000:.0f} ms, the page "
                f"of entries 1 to 40 shown; {len(draws)} draws. Floor of each page figure: "
                f"the cells that change to a new non-blank character (a byte each, a run of "
                f"one character a byte) from the screen before the key to the one after it, "
                f"as pyte shows them. Goal: two bytes a cell of the 80 x 25 screen.")


def OpenDirectory(controller):
    since = controller.Mark()
    controller.Type(b"t")
    controller.WaitForScreen(lambda screen: "STATIONDIRECTORY" in Squeeze(screen[0]), since, 5,
                             "no directory page")


def QuitDirectory(controller, waitForStatusRequest):
    """Q and its ENTER: the seconds from that ENTER to the main screen's
    return."""
    controller.Ask(b"q", "q")
    since = controller.Mark()
    enterAt = controller.Type(ENTER)
    return waitForStatusRequest(controller, since) - enterAt


def EditAndQuit(controller, waitForStatusRequest, path, entry, stationName):
    """An edit of an entry at the directory page, then Q."""
    controller.Ask(b"e" + ENTER, "DIRECTORY #")
    controller.Ask(str(entry).encode() + ENTER, "NAME OF ENTRY")
    controller.Ask(stationName.encode() + ENTER, "FREQUENCY (MHz)")
    controller.Ask(b"145.5" + ENTER, "MODE (A)M")
    controller.Ask(b"F", "SELECTION,")
    took = QuitDirectory(controller, waitForStatusRequest)
    with open(path, "rb") as saved:
        if f"{stationName},145.5,FM\r\n".encode() not in saved.read():
            raise StepFailed(f"R7000.DIR does not hold the edited entry {stationName}")
    return took


def Session(civctl, civsim, data, root, full, startToMain, steps):
    work = WorkDir(data, root, "directory-full" if full else "directory-empty", full)
    sim = Civsim(civsim, work)
    controller = None
    try:
        controller = startToMain(civctl, work)
        return steps(controller, os.path.join(work, "R7000.DIR"))
    finally:
        if controller:
            controller.Kill()
        sim.Stop()


def FullSession(controller, path, waitForStatusRequest):
    """The page figures, then the saves: each after a full draw by T and an
    edit of entry 481, which is not listed, so every page stays as written."""
    draws = [DrawBytes(controller, b"t", 1)]
    turns, wraps = MeasureTurns(controller)
    QuitDirectory(controller, waitForStatusRequest)
    saves = []
    for k in range(SAVES):
        draws.append(DrawBytes(controller, b"t", 1))
        saves.append(EditAndQuit(controller, waitForStatusRequest, path, 481,
                                 f"SAVED STATION {k}"))
    return saves, draws, turns, wraps


def DirectoryFigures(report, civctl, civsim, data, root, startToMain, waitForStatusRequest):
    """The directory screen's figures; `startToMain` and `waitForStatusRequest`
    are the main benchmark's, so that every session starts and waits alike."""
    try:
        _, draws, turns, wraps = Session(civctl, civsim, data, root, True, startToMain,
                                         lambda c, p: FullSession(c, p, waitForStatusRequest))
    except StepFailed as failure:
        for name in PAGE_FIGURES:
            report.Fail(name, "-", failure)
        return
    AddFullDraws(report, draws)
    AddTurns(report, turns, wraps, draws[0][0])
