#pragma once

// What the receiver model puts on the line, byte by byte with the times they
// arrive, for the tests of the model.

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <vector>

#include "sim/receiver_model.h"
#include "support/line_timing.h"

namespace civ::sim::line {

using Bytes = std::vector<std::uint8_t>;

struct TimedByte {
  Micros at;
  std::uint8_t byte;
  bool operator==(const TimedByte&) const = default;
};
inline void PrintTo(const TimedByte& timed, std::ostream* os) {
  *os << timed.at << ":" << std::hex << int{timed.byte};
}

inline Bytes Frame(std::uint8_t to, std::uint8_t from, std::uint8_t command,
                   std::initializer_list<std::uint8_t> data = {}) {
  Bytes frame{0xFE, 0xFE, to, from, command};
  // Byte by byte: inserting the list makes GCC 12 at -O3 warn of a copy out
  // of bounds (-Warray-bounds) that cannot happen.
  for (std::uint8_t byte : data) frame.push_back(byte);
  frame.push_back(0xFD);
  return frame;
}
inline Bytes ToReceiver(std::uint8_t command, std::initializer_list<std::uint8_t> data = {}) {
  return Frame(0x08, 0x02, command, data);
}

// Everything the model will send, each byte with the time it arrives, taken
// the way a serial double takes it: wake at the next arrival, take what is due.
inline std::vector<TimedByte> Drain(ReceiverModel& model) {
  std::vector<TimedByte> arrived;
  while (const auto next = model.NextArrival())
    for (std::uint8_t byte : model.TakeArrived(*next)) arrived.push_back({*next, byte});
  return arrived;
}
inline Bytes BytesOf(const std::vector<TimedByte>& timed) {
  Bytes bytes;
  for (const auto& t : timed) bytes.push_back(t.byte);
  return bytes;
}
// The bytes paced at the line rate, the first arriving one byte time after
// `start`.
inline std::vector<TimedByte> Paced(const Bytes& bytes, Micros start) {
  std::vector<TimedByte> timed;
  for (std::size_t k = 0; k < bytes.size(); ++k)
    timed.push_back({start + static_cast<Micros>(k + 1) * test::kByteTime, bytes[k]});
  return timed;
}
inline std::vector<TimedByte> Joined(std::vector<TimedByte> first,
                                     const std::vector<TimedByte>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

inline ReceiverModel::Options NoEcho() {
  ReceiverModel::Options options;
  options.echo = false;
  return options;
}

}  // namespace civ::sim::line
