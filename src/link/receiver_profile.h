#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link/frequency.h"
#include "model/mode_code.h"

namespace civ {

// What the controller must know of the receiver on the other end of the
// line: its CI-V address and ours, the range it tunes, its memory channels
// and its modes. Frames, reply headers and every range check derive from it.
struct ReceiverProfile {
  std::uint8_t receiverAddress;
  std::uint8_t controllerAddress;
  // Compared as 32-bit reals, as the prompts read numbers: the highest
  // itself is in, a hair above it is out.
  float lowestMegahertz;
  float highestMegahertz;
  int firstChannel;
  int lastChannel;
  // In the order of the mode menu's keys.
  std::vector<ModeCode> modes;

  bool InRange(float megahertz) const {
    return megahertz >= lowestMegahertz && megahertz <= highestMegahertz;
  }
  // A frequency text the receiver can be tuned to: its number in range and
  // a whole number of hertz that the five BCD bytes can hold.
  bool Tunable(std::string_view megahertzText) const;
  // The same check, giving the frequency the text tunes to.
  std::optional<Frequency> TunableFrequency(std::string_view megahertzText) const;
  // "25 to 999.999 MHz", for refusals.
  std::string RangeText() const;
};

// The IC-R7000: receiver 08, controller 02, 25 to 999.999 MHz, channels 1 to
// 99, AM, FM, narrow FM and SSB. The default, and the only one for now.
const ReceiverProfile& R7000Profile();

}  // namespace civ
