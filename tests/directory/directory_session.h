#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "support/harness.h"

namespace civ::test {

using Frames = std::vector<PortWrite>;

inline constexpr std::string_view kMenuPrompt =
    "SELECTION, (E)DIT, (L)OAD A MEMORY, (B)LOCK LOAD MEMORIES, (S)CAN OR (Q)UIT? ";

// Three stations, slot 2 empty.
inline constexpr std::string_view kThreeSlots =
    " 3 \r\nISS VOICE,145.8,FMN\r\n,,\r\nJFK ATIS,128.725,AM\r\n";

// A question of L, B or E as row 25 shows it: the prompt, and the ESC hint
// ending at column 79.
inline std::string WithEscapeHint(std::string_view prompt) {
  std::string row(prompt);
  row.resize(61, ' ');
  return row + "<ESC> BACK TO MENU";
}

// A list row as RowText gives it: the left entry, and the right one from
// column 40.
inline std::string ListRow(std::string_view left, std::string_view right) {
  std::string row(left);
  row.resize(39, ' ');
  return row + std::string(right);
}

// The controller at its command loop with a directory file of the test's
// choosing, the start-up's status read done.
class DirectorySession : public ::testing::Test {
 protected:
  void StartWith(std::string_view directoryFile, std::string_view settings = kDefaultSettings);
  // T from the command loop.
  void OpenDirectory() { h.Press("t"); }
  // Typed text and ENTER, at the current virtual time.
  void Answer(std::string_view text) { h.Type(std::string(text) + "\r"); }
  // The first entry number on the page shown, from row 3.
  int FirstShown() const;
  std::string DirectoryFile() { return h.files().Get("R7000.DIR"); }
  // The sounds made since the first `from` of the run.
  std::vector<Sound> SoundsFrom(std::size_t from) const {
    return {h.sounds().begin() + static_cast<std::ptrdiff_t>(from), h.sounds().end()};
  }

  Harness h;
};

}  // namespace civ::test
