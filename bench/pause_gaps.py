"""How long a run's pauses really were, on civsim's clock: the gap between
the arrival of a frame a pause follows and the arrival of the next, less the
gap the line model gives. One long run is a single sample, which a busy
machine stretches by a little at each of hundreds of waits; the median of
its gaps is what each pause cost."""

from line_floor import PAUSE, ArrivalTimes


def PauseGapExcesses(entries, waitsAfter):
    """`entries`: (civsim's timestamp, frame) of every frame of the run, in
    order; `waitsAfter`: what civctl waits after each, as LineFloor takes
    them. The excess of each gap that a frame pause opens; the other waits
    (a read's gathering, a scan's dwell) hang on the receiver's answer or the
    settings, not on the pause."""
    ideal = ArrivalTimes([frame for _, frame in entries], waitsAfter)
    stamps = [stamp for stamp, _ in entries]
    return [(stamps[k + 1] - stamps[k]) - (ideal[k + 1] - ideal[k])
            for k in range(len(entries) - 1) if waitsAfter[k] == PAUSE]
