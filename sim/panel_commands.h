#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace civ::sim {

// What the operator does at the receiver's front panel, one line each:
// "dial 145.5" turns the dial to 145.5 MHz, "mode FMn" presses the mode key
// (AM, FM, FMn, SSB). Words and mode in any case, blanks around them free; an
// empty line does nothing.
struct PanelCommand {
  enum class Kind { Nothing, Dial, Mode };
  Kind kind = Kind::Nothing;
  std::uint64_t hertz = 0;
  std::vector<std::uint8_t> mode;  // command 06 bytes
  bool operator==(const PanelCommand&) const = default;
};

// The command a line asks for; nullopt with the reason in `refusal` when it
// asks for none that civsim knows.
std::optional<PanelCommand> ParsePanelLine(std::string_view line, std::string& refusal);

// Cuts what a FIFO or a terminal delivers into lines, in whatever pieces it
// comes. A line ends at LF (CR is dropped wherever it is); one longer than
// kLongestLine is not kept whole: it comes out once, marked overlong, when
// it ends. What has not ended yet is held, never more than kLongestLine.
class PanelLineSplitter {
 public:
  static constexpr std::size_t kLongestLine = 80;
  struct Line {
    std::string text;
    bool overlong = false;
    bool operator==(const Line&) const = default;
  };
  std::vector<Line> Feed(std::string_view bytes);

 private:
  std::string line_;
  bool overlong_ = false;
};

}  // namespace civ::sim
