/*
 * Parses a channel range strictly: the text is split at its first dash, and each side must be a
 * plain number from 1 to 99.
 */
#include "memories/channel_range.h"

#include <charconv>

namespace civ {
namespace {

// Digits only: from_chars alone would take a sign and stop at a blank.
std::optional<int> ChannelNumber(std::string_view text) {
  // Two digits at most keep from_chars from overflowing, so its result goes unchecked; "07" passes
  // as 7.
  if (text.empty() || text.size() > 2) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  int number = 0;
  std::from_chars(text.data(), text.data() + text.size(), number);
  if (number < kCommandLineFirstChannel || number > kCommandLineLastChannel) return std::nullopt;
  return number;
}

}  // namespace

std::optional<ChannelRange> ParseChannelRange(std::string_view text) {
  const std::size_t dash = text.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const auto first = ChannelNumber(text.substr(0, dash));
  // A second dash lands in this part and fails the digit check, so "1-2-3" gives nothing.
  const auto last = ChannelNumber(text.substr(dash + 1));
  if (!first || !last || *first > *last) return std::nullopt;
  return ChannelRange{*first, *last};
}

}  // namespace civ
