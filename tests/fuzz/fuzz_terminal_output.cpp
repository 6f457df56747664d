// Bytes from the terminal port: whatever the line sends, the cursor stays in
// the text window and the rows above it never change.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/text_adapter.h"
#include "terminal/terminal_output.h"

namespace {

constexpr int kWindowTop = 19;

std::string ImageRows(const civ::TextAdapter& screen) {
  std::string rows;
  for (int row = 1; row < kWindowTop; ++row) rows += screen.RowText(row);
  return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  civ::TextAdapter screen;
  for (int row = 1; row < kWindowTop; ++row) {
    screen.Locate(row, 1);
    for (int column = 1; column <= civ::kScreenColumns; ++column)
      screen.PutGlyph(static_cast<std::uint8_t>(row * 7 + column));
  }
  const std::string image = ImageRows(screen);
  screen.SetTextWindow(kWindowTop, civ::kScreenRows);
  screen.ClearWindow();
  screen.Locate(21, 1);

  // A byte at a time, as the cursor is checked after each, then the whole
  // input again as one batch.
  const std::span<const std::uint8_t> bytes(data, size);
  for (std::size_t k = 0; k <= size; ++k) {
    const auto batch = k < size ? bytes.subspan(k, 1) : bytes;
    civ::ShowOnTerminal(screen, batch);
    const int row = screen.cursorRow();
    const int column = screen.cursorColumn();
    // Column 81 is the wrap still pending after the last column.
    if (row < kWindowTop || row > civ::kScreenRows || column < 1 ||
        column > civ::kScreenColumns + 1)
      __builtin_trap();
  }
  if (ImageRows(screen) != image) __builtin_trap();
  return 0;
}
