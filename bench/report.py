"""The benchmark's table: each figure with its floor, its goal and whether it
met it. A figure below its floor is as much a fault as one above its goal:
it means the run skipped something it must contain.

A timed figure of several samples is judged on its minimum, which must lie
on or just above the floor: a machine busy with other work stretches
samples, never shortens one, so the least of them says what civctl costs,
and the median and maximum, shown in the table, what the machine added. A
figure with a goal and no close floor is judged on its median against the
goal. One long run of paced frames is judged on its total against its
floor and on the median of its pauses as civsim saw them.
"""

import statistics

# The least sample of a timed figure lies within this much of its floor.
# Quiet, the figures' least samples sit 0.1 to 0.7 % above their floors, so
# a build whose pauses are 3 % long, or whose status requests take 10 ms
# more, is out by twice the margin.
ABOVE_FLOOR = 0.015
SHORT_SLACK = 0.003       # s: the margin of a floor under 0.2 s
# A long run: its total within 5 % of its floor, the median of its pause
# gaps within 3 ms (1.5 % of a 0.2 s pause) above the line model's gap and
# no more than 1 ms below it (civsim's clock and the paced line's own jitter).
RUN_ABOVE_FLOOR = 0.05
GAP_ABOVE = 0.003
GAP_BELOW = 0.001

# The order the figures are printed in, whatever order they were taken in.
FIGURE_ORDER = ("idle CPU", "CPU over 10 s, cable pulled", "CPU over 10 s at the recovery",
                "wakeups per idle", "terminal bytes", "start to title", "status request V, no",
                "status request V, echo", "status request V, receiver", "ENTER at F",
                "clear run", "L cycle", "client f round", "client f, model", "client F to the 05",
                "client F to RPRT", "client M to RPRT", "CPU over 10 s, 8 clients", "ESC at a question",
                "ESC at the clear question", "rigctld -m 3040",
                "memory backup", "memory restore", "block load", "directory read",
                "directory write", "scan cycle", "CPU over 10 s during the scan")


def FigureRank(text):
    return next((k for k, prefix in enumerate(FIGURE_ORDER) if text.startswith(prefix)),
                len(FIGURE_ORDER))


def Seconds(value):
    """To a precision that shows 1 % of a figure as short as 0.1 s."""
    return f"{value:.4f} s" if value < 10 else f"{value:.3f} s"


def Above(value, floor):
    return f"{(value / floor - 1) * 100:+.2f} %"


def Allowance(floor):
    return max(floor * ABOVE_FLOOR, SHORT_SLACK)


def Ms(value):
    return f"{value * 1000:.1f} ms"


def Spread(samples, unit):
    """min / median / max of several samples, or the one sample."""
    if len(samples) == 1:
        return unit(samples[0])
    return " / ".join(unit(v) for v in (min(samples), statistics.median(samples), max(samples)))


class Report:
    def __init__(self):
        self.rows = []      # name, value, floor, goal, met
        self.notes = []     # how each figure was measured
        self.failures = 0

    def Add(self, name, value, floor, goal, met):
        self.rows.append((name, value, floor, goal, "yes" if met else "NO"))
        if not met:
            self.failures += 1

    def AddAgainstFloor(self, name, samples, floor):
        """The least sample on the floor or within its allowance above it."""
        low, middle = min(samples), statistics.median(samples)
        allowance = Allowance(floor)
        self.Add(name, f"{Spread(samples, Seconds)} (min {Above(low, floor)}, median "
                 f"{Above(middle, floor)})", Seconds(floor), f"min to +{Ms(allowance)}",
                 floor <= low <= floor + allowance)

    def AddRun(self, name, seconds, floor, gapExcesses):
        """One long run: its total from the floor to 5 % above it, and the
        median excess of its pause gaps (pause_gaps.py) close to zero."""
        gap = statistics.median(gapExcesses)
        self.Add(name, f"{Seconds(seconds)} ({Above(seconds, floor)}), {len(gapExcesses)} "
                 f"pauses {gap * 1000:+.2f} ms", Seconds(floor),
                 f"to +{RUN_ABOVE_FLOOR * 100:.0f} %, pauses {-GAP_BELOW * 1000:+.0f} to "
                 f"+{GAP_ABOVE * 1000:.0f} ms",
                 floor <= seconds <= floor * (1 + RUN_ABOVE_FLOOR) and
                 -GAP_BELOW <= gap <= GAP_ABOVE)

    def AddBetween(self, name, samples, floor, limit, unit=None):
        """No sample below the floor; the median under the limit."""
        unit = unit or Ms
        self.Add(name, Spread(samples, unit), unit(floor) if floor else "0",
                 f"median < {unit(limit)}",
                 floor <= min(samples) and statistics.median(samples) < limit)

    def AddUnder(self, name, samples, limit):
        """A figure nothing in the run holds up, so its floor is zero."""
        self.AddBetween(name, samples, 0, limit)

    def Fail(self, name, goal, why):
        self.rows.append((name, "not measured", "-", goal, "-"))
        self.notes.append(f"{name}: FAILED: {why}")
        self.failures += 1

    def Note(self, text):
        self.notes.append(text)

    def Print(self, footnotes):
        header = ("figure", "value (min / median / max)", "floor", "goal", "met?")
        self.rows.sort(key=lambda row: FigureRank(row[0]))
        self.notes.sort(key=FigureRank)
        widths = [max(len(row[k]) for row in self.rows + [header]) for k in range(len(header))]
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
