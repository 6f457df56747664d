/*
 * Cuts panel input into lines and turns a line into a command, in two independent steps.
 * PanelLineSplitter keeps an unfinished line between calls, while ParsePanelLine keeps no state
 * and reports a refusal as text for the caller to show. Frequencies and modes go through the same
 * parsers as --frequency and --mode, so both places accept the same values.
 */
#include "sim/panel_commands.h"

#include "sim/megahertz_text.h"
#include "sim/receiver_model.h"

namespace civ::sim {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// The blank-separated words of a line.
std::vector<std::string_view> Words(std::string_view line) {
  // The words point into `line` and are valid only as long as its characters are.
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && IsBlank(line[at])) ++at;
    const std::size_t start = at;
    while (at < line.size() && !IsBlank(line[at])) ++at;
    if (at > start) words.push_back(line.substr(start, at - start));
  }
  return words;
}

// `lowerCase` must already be in lower case, since only `word` is folded, and only its ASCII
// letters.
bool SameWord(std::string_view word, std::string_view lowerCase) {
  if (word.size() != lowerCase.size()) return false;
  for (std::size_t k = 0; k < word.size(); ++k) {
    const char c =
        word[k] >= 'A' && word[k] <= 'Z' ? static_cast<char>(word[k] - 'A' + 'a') : word[k];
    if (c != lowerCase[k]) return false;
  }
  return true;
}

}  // namespace

std::optional<PanelCommand> ParsePanelLine(std::string_view line, std::string& refusal) {
  const auto words = Words(line);
  // A blank line is a success of kind Nothing, which keeps nullopt for lines that deserve a
  // message.
  if (words.empty()) return PanelCommand{};
  const std::string_view verb = words[0];
  if (SameWord(verb, "dial")) {
    if (words.size() == 2)
      if (const auto hertz = ParseMegahertz(words[1]))
        return PanelCommand{PanelCommand::Kind::Dial, *hertz, {}};
    // Reached for a wrong number of words as well as for a bad value: "dial", "dial 145 5" and
    // "dial 0" all end here.
    refusal = "dial takes MHz above 0 and below 10000, to the hertz, as in 'dial 145.5'";
    return std::nullopt;
  }
  if (SameWord(verb, "mode")) {
    if (words.size() == 2)
      if (auto mode = ModeBytesNamed(words[1]))
        return PanelCommand{PanelCommand::Kind::Mode, 0, std::move(*mode)};
    refusal = "mode takes AM, FM, FMn or SSB, as in 'mode FMn'";
    return std::nullopt;
  }
  refusal = "the panel knows 'dial MHZ' and 'mode AM|FM|FMn|SSB'";
  return std::nullopt;
}

std::vector<PanelLineSplitter::Line> PanelLineSplitter::Feed(std::string_view bytes) {
  std::vector<Line> lines;
  for (const char c : bytes) {
    if (c == '\r') continue;
    if (c == '\n') {
      lines.push_back({overlong_ ? std::string() : std::move(line_), overlong_});
      line_.clear();
      overlong_ = false;
    } else if (!overlong_) {
      if (line_.size() < kLongestLine) {
        line_.push_back(c);
      } else {
        // The 81st character discards the 80 held, and the rest is skipped up to LF, so the tail
        // of a long line is not taken for a command of its own.
        overlong_ = true;
        line_.clear();
      }
    }
  }
  return lines;
}

}  // namespace civ::sim
