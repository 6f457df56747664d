"""Just enough of a terminal to know what civctl's screen shows: the cursor
moves, erasures, repeats, scroll region and text that the terminal library
sends for xterm-256color. Colours and modes are dropped; only characters
are kept, so a row can be read back as text.
"""

import re

ROWS, COLUMNS = 25, 80

_CSI = re.compile(rb"\x1b\[([0-9;?<=>]*)([ -/]*)([@-~])")
_OTHER_ESCAPE = re.compile(rb"\x1b([()*+][0-~]|[ -/]*[0-~])")


class ScreenModel:
    def __init__(self):
        self.cells = [[" "] * COLUMNS for _ in range(ROWS)]
        self.row = self.column = 0
        self.top, self.bottom = 0, ROWS - 1
        self.saved = (0, 0)
        self.last = " "
        self.pending = b""

    def Row(self, number):
        """Row `number`, counted from 1, as text."""
        return "".join(self.cells[number - 1])

    def Feed(self, data):
        data = self.pending + data
        self.pending = b""
        k = 0
        while k < len(data):
            byte = data[k]
            if byte == 0x1B:
                match = _CSI.match(data, k) or _OTHER_ESCAPE.match(data, k)
                if not match:
                    if len(data) - k < 32:  # cut off at the chunk's end
                        self.pending = data[k:]
                        return
                    k += 1  # not a sequence we know: drop the ESC
                    continue
                if match.re is _CSI:
                    self._Control(match.group(1).decode(), match.group(3).decode())
                else:
                    self._Escape(match.group(1).decode())
                k = match.end()
            elif byte < 0x20 or byte == 0x7F:
                self._ControlCharacter(byte)
                k += 1
            else:
                length = 1 if byte < 0xC0 else 2 if byte < 0xE0 else 3 if byte < 0xF0 else 4
                if k + length > len(data):
                    self.pending = data[k:]
                    return
                self._Print(data[k:k + length].decode("utf-8", "replace"))
                k += length

    def _Print(self, character):
        if self.column >= COLUMNS:  # the wrap the last column put off
            self.column = 0
            self._LineFeed()
        self.cells[self.row][self.column] = character
        self.last = character
        self.column += 1

    def _ControlCharacter(self, byte):
        if byte == 0x0D:
            self.column = 0
        elif byte in (0x0A, 0x0B, 0x0C):
            self._LineFeed()
        elif byte == 0x08:
            self.column = max(0, min(self.column, COLUMNS - 1) - 1)
        elif byte == 0x09:
            self.column = min(COLUMNS - 1, (self.column // 8 + 1) * 8)

    def _LineFeed(self):
        if self.row == self.bottom:
            self._Scroll(self.top, self.bottom, 1)
        elif self.row < ROWS - 1:
            self.row += 1

    def _Scroll(self, top, bottom, lines):
        """Moves rows top..bottom up by `lines` (down when negative)."""
        for _ in range(abs(lines)):
            if lines > 0:
                del self.cells[top]
                self.cells.insert(bottom, [" "] * COLUMNS)
            else:
                del self.cells[bottom]
                self.cells.insert(top, [" "] * COLUMNS)

    def _Escape(self, body):
        if body == "7":
            self.saved = (self.row, self.column)
        elif body == "8":
            self.row, self.column = self.saved
        elif body == "M":
            if self.row == self.top:
                self._Scroll(self.top, self.bottom, -1)
            elif self.row > 0:
                self.row -= 1
        elif body == "D":
            self._LineFeed()
        elif body == "E":
            self.column = 0
            self._LineFeed()
        elif body == "c":
            self.__init__()

    def _Control(self, parameters, final):
        if parameters.startswith(("?", ">", "<", "=")):
            return  # private modes: nothing that moves characters
        numbers = [int(p) if p else 0 for p in parameters.split(";")] if parameters else []
        first = numbers[0] if numbers else 0
        count = max(1, first)
        line = self.cells[self.row]
        column = min(self.column, COLUMNS - 1)
        if final in "Hf":
            self.row = self._Clamp(count - 1, ROWS)
            self.column = self._Clamp(max(1, numbers[1] if len(numbers) > 1 else 1) - 1, COLUMNS)
        elif final == "d":
            self.row = self._Clamp(count - 1, ROWS)
        elif final in "G`":
            self.column = self._Clamp(count - 1, COLUMNS)
        elif final == "A":
            self.row = max(0, self.row - count)
        elif final in "Be":
            self.row = min(ROWS - 1, self.row + count)
        elif final in "Ca":
            self.column = min(COLUMNS - 1, column + count)
        elif final == "D":
            self.column = max(0, column - count)
        elif final == "K":
            start, end = {0: (column, COLUMNS), 1: (0, column + 1)}.get(first, (0, COLUMNS))
            line[start:end] = [" "] * (end - start)
        elif final == "J":
            if first == 0:
                line[column:] = [" "] * (COLUMNS - column)
                rows = range(self.row + 1, ROWS)
            elif first == 1:
                line[:column + 1] = [" "] * (column + 1)
                rows = range(0, self.row)
            else:
                rows = range(ROWS)
            for r in rows:
                self.cells[r] = [" "] * COLUMNS
        elif final == "X":
            end = min(COLUMNS, column + count)
            line[column:end] = [" "] * (end - column)
        elif final == "b":
            for _ in range(count):
                self._Print(self.last)
        elif final == "@":
            line[column:column] = [" "] * count
            del line[COLUMNS:]
        elif final == "P":
            del line[column:column + count]
            line.extend([" "] * (COLUMNS - len(line)))
        elif final in "LM" and self.top <= self.row <= self.bottom:
            self._Scroll(self.row, self.bottom, -count if final == "L" else count)
        elif final == "S":
            self._Scroll(self.top, self.bottom, count)
        elif final == "T":
            self._Scroll(self.top, self.bottom, -count)
        elif final == "r":
            top = (numbers[0] if numbers and numbers[0] else 1) - 1
            bottom = (numbers[1] if len(numbers) > 1 and numbers[1] else ROWS) - 1
            if top < bottom < ROWS:
                self.top, self.bottom = top, bottom
                self.row = self.column = 0

    @staticmethod
    def _Clamp(value, limit):
        return max(0, min(limit - 1, value))
