/*
 * Splits an "A-B" text at its first dash and passes both halves through one strict reader, so a
 * fault on either side gives nullopt.
 */
#include "cli/channel_range.h"

#include <charconv>

namespace civ {
namespace {

// Digits only: no sign, no blank, no fraction.
std::optional<int> ChannelOf(std::string_view text) {
  if (text.empty() || text.size() > 2) return std::nullopt;
  int channel = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), channel);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // std::from_chars takes a leading minus by itself, so "-5" gets this far and is turned away by
  // its first character.
  if (text.front() < '0' || text.front() > '9') return std::nullopt;
  if (channel < 1 || channel > 99) return std::nullopt;
  return channel;
}

}  // namespace

std::optional<ChannelRange> ParseChannelRange(std::string_view text) {
  // For "5--7" the second half is "-7", which ChannelOf refuses.
  const std::size_t dash = text.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const auto first = ChannelOf(text.substr(0, dash));
  const auto last = ChannelOf(text.substr(dash + 1));
  if (!first || !last || *first > *last) return std::nullopt;
  return ChannelRange{*first, *last};
}

}  // namespace civ
