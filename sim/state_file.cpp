/*
 * Restores a receiver model from text made of one StateLine followed by the 99 lines of a
 * MemoryDump. LoadState splits the text into lines and words, turns them into values, and only
 * then writes to the model, so a rejected text leaves the model as it was. The words are views
 * into the caller's text, which must outlive the parsing. Errors leave as StateFileError with the
 * line number in front.
 */
#include "sim/state_file.h"

#include <array>
#include <string>
#include <vector>

#include "sim/civsim_options.h"

namespace civ::sim {
namespace {

// Runs of spaces count as one separator, and a blank line gives no words. Other white space is not
// a separator, so a tab or a carriage return stays part of its word.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  while (!line.empty()) {
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    line.remove_prefix(start);
    const std::size_t end = line.find(' ');
    words.push_back(line.substr(0, end));
    line.remove_prefix(end == std::string_view::npos ? line.size() : end);
  }
  return words;
}

// Recognises the 0.000000 that StateLine prints when nothing is current. At least one zero is
// required, so a lone dot does not pass.
bool AllZeroDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0.") == std::string_view::npos &&
         text.find_first_of('0') != std::string_view::npos;
}

// "1".."99" as two digits, as the dump writes them.
std::optional<int> ChannelNumber(std::string_view text) {
  // Exactly two digits are needed: "07" gives 7, while "7", "007" and "00" are refused.
  if (text.size() != 2 || text[0] < '0' || text[0] > '9' || text[1] < '0' || text[1] > '9')
    return std::nullopt;
  const int number = (text[0] - '0') * 10 + (text[1] - '0');
  if (number < 1 || number > 99) return std::nullopt;
  return number;
}

// Takes capitals only, as ModeText prints them: "1F" gives 1 * 16 + 15 = 31, and "1f" is refused.
std::optional<std::uint8_t> HexByte(std::string_view text) {
  if (text.size() != 2) return std::nullopt;
  int value = 0;
  for (char c : text) {
    value *= 16;
    if (c >= '0' && c <= '9')
      value += c - '0';
    else if (c >= 'A' && c <= 'F')
      value += c - 'A' + 10;
    else
      return std::nullopt;
  }
  return static_cast<std::uint8_t>(value);
}

// A mode as ModeText writes it: a name, "none", or one or two bytes in hex.
std::optional<std::vector<std::uint8_t>> ModeFrom(const std::vector<std::string_view>& words) {
  // Names are tried before hex. A single word that is no name, such as "02", falls through and is
  // read as a byte.
  if (words.size() == 1) {
    if (words[0] == "none") return std::vector<std::uint8_t>{};
    if (auto named = ModeBytesNamed(words[0])) return named;
  }
  if (words.empty() || words.size() > 2) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  for (std::string_view word : words) {
    const auto byte = HexByte(word);
    if (!byte) return std::nullopt;
    bytes.push_back(*byte);
  }
  return bytes;
}

// Fail never returns, so the code after a failed check can use the optional's value without
// testing again.
struct Reading {
  int lineNumber = 0;
  [[noreturn]] void Fail(const std::string& what) const {
    throw StateFileError("line " + std::to_string(lineNumber) + ": " + what);
  }
};

}  // namespace

void LoadState(std::string_view text, ReceiverModel& model) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    // The newline is removed with its line, so a final newline adds no empty line at the end and
    // the count stays at 100.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  Reading reading;
  if (lines.size() != 100) {
    reading.lineNumber = static_cast<int>(lines.size());
    reading.Fail("a state file has 100 lines, this one " + std::to_string(lines.size()));
  }

  // "current 145.525000 FM channel 01"
  reading.lineNumber = 1;
  const auto first = Words(lines[0]);
  // Five words is the least, with a mode of one word; the size is tested first because the lookups
  // below depend on it. A mode may take two words, as in `current 145.525000 05 01 channel 01`, so
  // "channel" is looked for from the end.
  if (first.size() < 5 || first.front() != "current" || first[first.size() - 2] != "channel")
    reading.Fail("expected `current MHZ MODE channel NN`");
  std::uint64_t hertz = 0;
  if (!AllZeroDigits(first[1])) {
    const auto parsed = ParseMegahertz(first[1]);
    if (!parsed) reading.Fail("not a frequency: " + std::string(first[1]));
    hertz = *parsed;
  }
  const auto mode = ModeFrom({first.begin() + 2, first.end() - 2});
  if (!mode) reading.Fail("not a mode");
  const auto selected = ChannelNumber(first.back());
  if (!selected) reading.Fail("not a channel from 01 to 99: " + std::string(first.back()));

  // "05 145.500000 FMn" or "06 empty", channels in order.
  std::array<ReceiverModel::Channel, 99> channels{};
  for (int number = 1; number <= 99; ++number) {
    reading.lineNumber = number + 1;
    const auto words = Words(lines[static_cast<std::size_t>(number)]);
    // A word that is no channel number gives nullopt, which equals no number and fails here too.
    // The fixed order also rules out gaps and duplicates.
    if (words.empty() || ChannelNumber(words[0]) != number)
      reading.Fail("expected channel " + std::to_string(number));
    // The array entry keeps its default, which is an unfilled channel.
    if (words.size() == 2 && words[1] == "empty") continue;
    if (words.size() < 3) reading.Fail("expected `NN MHZ MODE` or `NN empty`");
    const auto channelHertz = ParseMegahertz(words[1]);
    if (!channelHertz) reading.Fail("not a frequency: " + std::string(words[1]));
    // All remaining words go to the mode, so extra words at the end of the line are refused there.
    const auto channelMode = ModeFrom({words.begin() + 2, words.end()});
    if (!channelMode) reading.Fail("not a mode");
    channels[static_cast<std::size_t>(number - 1)] = {true, *channelHertz, *channelMode};
  }

  // Everything has been checked by now. The current values are set directly and not taken from the
  // selected channel, since the two may differ in a saved state.
  model.SetHertz(hertz);
  model.SetMode(*mode);
  model.SetSelectedChannel(*selected);
  for (int number = 1; number <= 99; ++number)
    model.SetChannel(number, channels[static_cast<std::size_t>(number - 1)]);
}

}  // namespace civ::sim
