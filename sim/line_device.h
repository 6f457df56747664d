#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/time.h"

namespace civ::sim {

// Something for the terminal link to talk to when no hardware is attached:
// a line device with a command prompt, as a packet-radio controller has.
// Each line ended by CR is answered, then "cmd:" is shown again; LF is
// ignored, BACKSPACE and DEL take back the last character, other control
// bytes are dropped, and a PC terminal's extended keys (00 and a scan code)
// are dropped whole. Nothing is echoed: the terminal echoes what is typed.
// The answers leave at the line rate, like a real device's.
class LineDevice {
 public:
  static constexpr std::size_t kLongestLine = 80;
  static constexpr Micros kByteTime = 8'333;  // 10 bits at 1200 baud

  // The same three calls as the ReceiverModel, so civsim can run either.
  void FromController(std::span<const std::uint8_t> bytes, Micros now);
  std::optional<Micros> NextArrival() const;
  std::vector<std::uint8_t> TakeArrived(Micros now);

  // What a typed line is answered with, the prompt after it included.
  std::string Answer(std::string_view line);

 private:
  void Send(std::string_view text, Micros now);

  std::string line_;
  bool overlong_ = false;
  bool scanCodeNext_ = false;
  std::string myCall_ = "NOCALL";
  std::deque<std::uint8_t> outgoing_;
  Micros nextByteAt_ = 0;
};

}  // namespace civ::sim
