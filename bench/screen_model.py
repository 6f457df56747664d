"""What civctl's 80 x 25 screen shows, kept by pyte from the bytes civctl
writes for TERM=xterm-256color. Only characters matter here, not colours.

pyte leaves out three sequences that ncurses sends for that terminal: REP
(CSI n b, repeat the last character), SU and SD (CSI n S / CSI n T, scroll
the region). They are added below rather than changing TERM, so that civctl
writes what it writes for a real terminal.
"""

import pyte

ROWS, COLUMNS = 25, 80


class _Screen(pyte.Screen):
    def __init__(self):
        super().__init__(COLUMNS, ROWS)
        self.lastCharacter = " "

    def draw(self, data):
        super().draw(data)
        if data:
            self.lastCharacter = data[-1]

    def repeat_last_character(self, count=None, *rest, **flags):
        self.draw(self.lastCharacter * max(1, count or 1))

    def _ScrollRegion(self, count, edge, step):
        x, y = self.cursor.x, self.cursor.y
        top, bottom = self.margins or pyte.screens.Margins(0, ROWS - 1)
        for _ in range(max(1, count or 1)):
            self.cursor.y = bottom if edge == "bottom" else top
            step()
        self.cursor.x, self.cursor.y = x, y

    def scroll_up(self, count=None, *rest, **flags):
        self._ScrollRegion(count, "bottom", self.index)

    def scroll_down(self, count=None, *rest, **flags):
        self._ScrollRegion(count, "top", self.reverse_index)


class _Stream(pyte.ByteStream):
    csi = dict(pyte.ByteStream.csi, b="repeat_last_character", S="scroll_up", T="scroll_down")


class ScreenModel:
    def __init__(self):
        self.screen = _Screen()
        self.stream = _Stream(self.screen)

    def Feed(self, data):
        self.stream.feed(data)

    def Rows(self):
        """The 25 rows as text, top first."""
        return self.screen.display
