/*
 * Turns a received line into words and words into commands, and reads the numbers among their
 * arguments. ParseCommand works through the words by an index it shares with its caller, so one
 * line may hold several commands: each call leaves the index where the next command begins.
 * Missing arguments are recorded in the result, not thrown, and judging the values is left to the
 * caller.
 */
#include "rigctld/command_parser.h"

#include <charconv>
#include <cmath>

namespace civ::rigctld {
namespace {

bool IsSeparator(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// Hamlib's client may send up to ten digits of hertz; a terahertz is beyond
// every receiver and keeps the conversion exact.
constexpr double kLargestHertz = 1e12;

}  // namespace

std::vector<std::string> SplitWords(std::string_view line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsSeparator(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !IsSeparator(line[i])) ++i;
    if (i > start) words.emplace_back(line.substr(start, i - start));
  }
  return words;
}

ParsedCommand ParseCommand(std::span<const std::string> words, std::size_t& next,
                           bool vfoArguments) {
  ParsedCommand command;
  // Read without a bounds check, so the caller must make sure a word is left at `next`.
  std::string_view word = words[next++];
  if (!word.empty() && (word[0] == '+' || word[0] == ';' || word[0] == '|')) {
    command.form = {true, word[0] == '+' ? '\n' : word[0]};
    word.remove_prefix(1);
  }
  const bool longForm = !word.empty() && word[0] == '\\';
  if (longForm) word.remove_prefix(1);
  command.name = word;
  command.spec = FindCommand(word, longForm);
  if (command.spec == nullptr) {
    while (next < words.size()) command.arguments.push_back(words[next++]);
    return command;
  }
  if (vfoArguments && command.spec->takesVfo) {
    if (next < words.size()) {
      command.vfo = words[next++];
    } else {
      command.missingArguments = true;
    }
  }
  for (int i = 0; i < command.spec->arguments; ++i) {
    if (next >= words.size()) {
      // The arguments already found are kept, so an extended refusal still echoes them.
      command.missingArguments = true;
      break;
    }
    command.arguments.push_back(words[next++]);
  }
  return command;
}

std::optional<std::int64_t> ParseHertz(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: "145MHz" stops at the M and is refused.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  // from_chars accepts "inf" and "nan", and a NaN would slip through both range comparisons.
  if (!std::isfinite(value) || value < 0 || value > kLargestHertz) return std::nullopt;
  // Halves round up, as the value is not negative here: 145500000.5 becomes 145500001.
  return std::llround(value);
}

std::optional<std::int64_t> ParseWholeNumber(std::string_view text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace civ::rigctld
