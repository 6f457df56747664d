"""The station directory's figures: the cost of reading and of saving a full
500-slot R7000.DIR, and the bytes civctl sends the terminal to draw a page of
the directory screen and to turn it.
"""

import os
import statistics
import time

from bench_rig import Civsim, PrepareWorkDir, SilentLine, StepFailed
from controller import ENTER, Controller, Squeeze
from full_directory import SLOTS, EntryName, WriteEmptyDirectory, WriteFullDirectory
from glyph_floor import GlyphFloor
from line_floor import GATHER_WAIT, SECONDS_PER_BYTE
from report import Ms, Spread

LOAD_STARTS = 15       # of each directory, taken in turn
SAVES = 6              # Q after an edit, for each directory
ENTRIES_PER_PAGE = 40
PAGES = 12             # entries 1 to 480; ENTER on the last comes back to the first
PAGE_ROUNDS = 2        # times through all pages
QUIET = 0.1            # civctl has finished a redraw when it writes nothing for this long
LOAD_GOAL = SAVE_GOAL = 0.1
SAVE_GOAL_TEXT = f"< {Ms(SAVE_GOAL)}"
FULL_DRAW_GOAL = 2 * 80 * 25  # bytes: two a cell
PAGE_FIGURES = ("directory page drawn by T", "directory page turn, ENTER",
                "directory page turn, ENTER at page 12")
# Q shows the main screen again with a status request: two reads, each
# gathering from the echo of its request's first byte.
STATUS_FLOOR = 2 * (GATHER_WAIT + SECONDS_PER_BYTE)


def WorkDir(data, root, name, full):
    work = PrepareWorkDir(data, root, name)
    path = os.path.join(work, "R7000.DIR")
    (WriteFullDirectory if full else WriteEmptyDirectory)(path)
    return work


def StartToTitle(civctl, work):
    controller = Controller(civctl, work)
    try:
        drawnAt, _ = controller.WaitFor("Press any key to continue", 0, 5)
        return drawnAt - controller.started
    finally:
        controller.Kill()


def MedianDeviation(samples):
    middle = statistics.median(samples)
    return statistics.median(abs(t - middle) for t in samples)


def MeasureLoad(report, civctl, data, root):
    name = f"directory load, {SLOTS} slots"
    goal = f"< {Ms(LOAD_GOAL)}"
    works = [WorkDir(data, root, "load-full", True), WorkDir(data, root, "load-empty", False)]
    lines = [SilentLine(work) for work in works]
    try:
        full, empty = [], []
        # In turn, so that a machine that slows down over the run weighs on both.
        for _ in range(LOAD_STARTS):
            full.append(StartToTitle(civctl, works[0]))
            empty.append(StartToTitle(civctl, works[1]))
    except StepFailed as failure:
        report.Fail(name, goal, failure)
        return
    finally:
        for line in lines:
            line.Stop()
    cost = statistics.median(full) - statistics.median(empty)
    # Each start's own spread is a few milliseconds, far more than reading
    # 17 kB: a difference of medians below zero by less than that is noise,
    # not a load that was skipped (the directory session sees every entry).
    noise = MedianDeviation(full) + MedianDeviation(empty)
    report.Add(name, f"{Ms(cost)} ({Ms(statistics.median(full))}, empty "
                     f"{Ms(statistics.median(empty))}; medians)",
               "0", goal, -noise <= cost < LOAD_GOAL)
    report.Note(f"{name}: fork of civctl to the read that completes 'Press any key to "
                f"continue', {LOAD_STARTS} starts on a {SLOTS}-slot R7000.DIR and "
                f"{LOAD_STARTS} on an empty one (' 0 '), in turn; the figure is the "
                f"difference of the medians, the directory's own cost. Floor 0, less "
                f"the sum of both sets' median deviations ({Ms(noise)}) for noise.")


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


def EmptySession(controller, path, waitForStatusRequest):
    saves = []
    for k in range(SAVES):
        OpenDirectory(controller)
        saves.append(EditAndQuit(controller, waitForStatusRequest, path, 1, f"SAVED STATION {k}"))
    return saves


def AddSaves(report, full, empty):
    name = f"directory save, {SLOTS} slots"
    costs = [t - STATUS_FLOOR for t in full]
    fullCost = statistics.median(costs)
    emptyCost = statistics.median(t - STATUS_FLOOR for t in empty)
    cost = fullCost - emptyCost
    report.Add(name, f"{Ms(cost)} ({Ms(fullCost)}, 1 slot {Ms(emptyCost)}; medians)", "0",
               SAVE_GOAL_TEXT, 0 <= min(costs) and cost < SAVE_GOAL)
    report.Note(f"{name}: the ENTER of Q after an edit written to civctl to the read "
                f"after which the status request's notice has left row 25 on the main "
                f"screen, less that request's floor of {STATUS_FLOOR:.3f} s (2 x 0.2 s "
                f"gathering + 8.3 ms for the first echoed byte): {Spread(costs, Ms)} over "
                f"{SAVES} saves, each found in R7000.DIR afterwards. This holds the save "
                f"(formatting, writing, syncing and renaming the file) and what the request "
                f"took beyond its floor; the figure is its median less that of the same on a "
                f"directory that was empty and so saves 1 slot: the 500 slots' own cost. "
                f"Floor 0 for every save: below it, Q skipped its status request. The sync's "
                f"time is the disk's and lies in both medians.")


def DirectoryFigures(report, civctl, civsim, data, root, startToMain, waitForStatusRequest):
    """All of the directory's figures; `startToMain` and `waitForStatusRequest`
    are the main benchmark's, so that every session starts and waits alike."""
    MeasureLoad(report, civctl, data, root)
    try:
        full, draws, turns, wraps = Session(civctl, civsim, data, root, True, startToMain,
                                            lambda c, p: FullSession(c, p, waitForStatusRequest))
        empty = Session(civctl, civsim, data, root, False, startToMain,
                        lambda c, p: EmptySession(c, p, waitForStatusRequest))
    except StepFailed as failure:
        report.Fail(f"directory save, {SLOTS} slots", SAVE_GOAL_TEXT, failure)
        for name in PAGE_FIGURES:
            report.Fail(name, "-", "see the save")
        return
    AddSaves(report, full, empty)
    AddFullDraws(report, draws)
    AddTurns(report, turns, wraps, draws[0][0])
