/*
 * Plays a slow serial device: bytes coming in are gathered into a line, CR has the line answered,
 * and the answer waits in a queue that gives up one byte per kByteTime. FromController does the
 * gathering and queueing; the serving loop then asks NextArrival when to wake and TakeArrived for
 * what is due. There is no clock in here, so the times passed to these calls must come from one
 * and the same clock.
 */
#include "sim/line_device.h"

#include <algorithm>
#include <cctype>

namespace civ::sim {
namespace {

constexpr std::string_view kNewLine = "\r\n";
constexpr std::string_view kPrompt = "cmd:";

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// The first word and the rest, blanks around both dropped.
std::pair<std::string, std::string> SplitCommand(std::string_view line) {
  const auto first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  line.remove_prefix(first);
  // A line of one word has no blank, and find gives npos; the minimum makes that the line's
  // length, so the rest is empty.
  const auto end = std::min(line.find(' '), line.size());
  std::string_view rest = line.substr(end);
  const auto restStart = rest.find_first_not_of(' ');
  rest = restStart == std::string_view::npos ? std::string_view{} : rest.substr(restStart);
  while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
  return {UpperCase(line.substr(0, end)), std::string(rest)};
}

}  // namespace

std::string LineDevice::Answer(std::string_view line) {
  const auto [command, argument] = SplitCommand(line);
  std::string reply;
  if (command.empty()) {
    // An empty line only brings the prompt.
  } else if (command == "HELP" || command == "?") {
    reply = "Commands: HELP, MYCALL [call], VERSION";
  } else if (command == "MYCALL") {
    // The call is cut to nine characters: "MYCALL abcdefghijk" stores ABCDEFGHI.
    if (!argument.empty()) myCall_ = UpperCase(argument.substr(0, 9));
    reply = "MYCALL " + myCall_;
  } else if (command == "VERSION") {
    reply = "civsim line device, 1200 baud";
  } else {
    reply = "?EH";
  }
  // The terminal has gone to a new line on its own ENTER.
  if (!reply.empty()) reply += kNewLine;
  return reply + std::string(kPrompt);
}

void LineDevice::FromController(std::span<const std::uint8_t> bytes, Micros now) {
  for (const std::uint8_t byte : bytes) {
    if (scanCodeNext_) {
      // The flag outlives the call, so a 00 at the end of one read still drops the scan code that
      // begins the next.
      scanCodeNext_ = false;
      continue;
    }
    if (byte == 0x00) {
      scanCodeNext_ = true;
    } else if (byte == '\r') {
      Send(overlong_ ? "?EH" + std::string(kNewLine) + std::string(kPrompt) : Answer(line_), now);
      line_.clear();
      overlong_ = false;
    } else if (byte == 0x08 || byte == 0x7F) {
      if (!line_.empty()) line_.pop_back();
    } else if (byte >= 0x20 && byte < 0x7F) {
      if (line_.size() < kLongestLine)
        line_.push_back(static_cast<char>(byte));
      else
        overlong_ = true;
    }
  }
}

void LineDevice::Send(std::string_view text, Micros now) {
  // Only an idle line starts a new schedule. Resetting the time while bytes wait would delay those
  // already queued.
  if (outgoing_.empty()) nextByteAt_ = now + kByteTime;
  outgoing_.insert(outgoing_.end(), text.begin(), text.end());
}

std::optional<Micros> LineDevice::NextArrival() const {
  if (outgoing_.empty()) return std::nullopt;
  return nextByteAt_;
}

std::vector<std::uint8_t> LineDevice::TakeArrived(Micros now) {
  std::vector<std::uint8_t> arrived;
  while (!outgoing_.empty() && nextByteAt_ <= now) {
    arrived.push_back(outgoing_.front());
    outgoing_.pop_front();
    // Steps from the due time and not from `now`, so a late call catches up. With bytes due at
    // 8333, 16666 and 24999, a call at 20000 takes two and leaves 24999 as the next.
    nextByteAt_ += kByteTime;
  }
  return arrived;
}

}  // namespace civ::sim
