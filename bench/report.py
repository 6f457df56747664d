"""The benchmark's table: each figure with its floor, its goal and whether it
met it. A figure below its floor is as much a fault as one above its goal:
it means the run skipped something it must contain.

A timed figure of several samples is judged on its minimum against the
floor (no sample may beat what the run must contain) and on its median
against the goal: a machine busy with other work stretches a few samples,
never shortens one, so the median says what civctl costs and the maximum,
shown in the table, what the machine added.
"""

import statistics

ABOVE_FLOOR = 0.05  # how far above its floor a timed figure may come out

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
    return f"{value:.3f} s"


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
        """No sample below the floor; the median within 5 % above it."""
        low, middle = min(samples), statistics.median(samples)
        excess = f"{(low / floor - 1) * 100:+.1f} %" if len(samples) == 1 else \
            f"min {(low / floor - 1) * 100:+.1f}, median {(middle / floor - 1) * 100:+.1f} %"
        self.Add(name, f"{Spread(samples, Seconds)} ({excess})", Seconds(floor),
                 f"median to +{ABOVE_FLOOR * 100:.0f} %",
                 floor <= low and middle <= floor * (1 + ABOVE_FLOOR))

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
