"""The least a terminal must be sent to go from one screen to another: every
cell that turns to a new non-blank character needs that character's byte, a
run of one character at least one byte (the terminal can repeat the last
character it was sent). Blank cells are left out, since a terminal erases
them with a few bytes, and so are colours."""


def GlyphFloor(before, after, rows=None):
    """Bytes the rows of `after` (25 strings) need when the terminal shows
    `before`; `rows` picks the row numbers counted, from 0, all by default."""
    needed = 0
    for row in range(len(after)) if rows is None else rows:
        previous = None
        for old, new in zip(before[row], after[row]):
            counted = new != old and new != " "
            if counted and new != previous:
                needed += 1
            previous = new if counted else None
    return needed
