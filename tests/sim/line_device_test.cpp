/*
 * Drives a small command-line device over a simulated serial line: bytes go in through
 * FromController with a time, and the answer is collected by TakeArrived as it falls due. The
 * device gathers a line until return, acts on it and ends its answer with a new prompt. Typed
 * bytes are not echoed.
 */
#include "sim/line_device.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace civ::sim {
namespace {

// The span only borrows the characters, so the text has to outlive its use.
std::span<const std::uint8_t> BytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Everything the device sends for what was typed, however long it takes.
std::string AnswerTo(LineDevice& device, std::string_view typed) {
  device.FromController(BytesOf(typed), 0);
  const auto bytes = device.TakeArrived(kForever - 1);
  return std::string(bytes.begin(), bytes.end());
}

TEST(LineDevice, AnswersEachLineEndedByReturnAndPromptsAgain) {
  // `typed` is a string_view because one case begins with a NUL byte, at which a plain C string
  // would end. That case therefore states its length of 9.
  const struct {
    std::string_view typed;
    const char* answer;
  } cases[] = {
      {"\r", "cmd:"},
      {"   \r", "cmd:"},
      {"help\r", "Commands: HELP, MYCALL [call], VERSION\r\ncmd:"},
      {" ? \r", "Commands: HELP, MYCALL [call], VERSION\r\ncmd:"},
      {"mycall\r", "MYCALL NOCALL\r\ncmd:"},
      {"MYCALL  g4abc \r", "MYCALL G4ABC\r\ncmd:"},
      {"connect x\r", "?EH\r\ncmd:"},
      {"hlp\b\belp\r", "Commands: HELP, MYCALL [call], VERSION\r\ncmd:"},
      {"helpx\x7F\r", "Commands: HELP, MYCALL [call], VERSION\r\ncmd:"},
      {"he\nlp\r", "Commands: HELP, MYCALL [call], VERSION\r\ncmd:"},
      // Up, then F1: the scan codes ('H', ';') are not typed letters.
      {std::string_view("\0H\0;help\r", 9), "Commands: HELP, MYCALL [call], VERSION\r\ncmd:"},
      {"\x1B[2Jhelp\x07\r", "?EH\r\ncmd:"},
  };
  for (const auto& c : cases) {
    LineDevice device;
    EXPECT_EQ(AnswerTo(device, c.typed), c.answer) << c.typed;
  }
}

TEST(LineDevice, AnOverlongLineIsRefusedWhole) {
  LineDevice device;
  // The "help" comes after the line is already full. The single ?EH shows that the tail is not run
  // as a command of its own.
  EXPECT_EQ(AnswerTo(device, std::string(LineDevice::kLongestLine, 'x') + "help\r"), "?EH\r\ncmd:");
  EXPECT_EQ(AnswerTo(device, "help\r"), "Commands: HELP, MYCALL [call], VERSION\r\ncmd:")
      << "the next line starts afresh";
}

TEST(LineDevice, AnswersLeaveAtTheLineRate) {
  LineDevice device;
  EXPECT_EQ(device.NextArrival(), std::nullopt);
  // The answer is the four bytes of "cmd:", due one to four byte times after 1000. Two have
  // arrived after two byte times, the next is due at the third, and two are left for the final
  // call.
  device.FromController(BytesOf("\r"), 1000);
  EXPECT_EQ(device.NextArrival(), 1000 + LineDevice::kByteTime);
  EXPECT_TRUE(device.TakeArrived(1000 + LineDevice::kByteTime - 1).empty());
  EXPECT_EQ(device.TakeArrived(1000 + 2 * LineDevice::kByteTime).size(), 2u);
  EXPECT_EQ(device.NextArrival(), 1000 + 3 * LineDevice::kByteTime);
  EXPECT_EQ(device.TakeArrived(kForever - 1).size(), 2u);
  EXPECT_EQ(device.NextArrival(), std::nullopt);
}

}  // namespace
}  // namespace civ::sim
