#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link/frequency.h"
#include "model/mode_code.h"

namespace civ {

// What the controller must know of the receiver on the other end of the
// line: its CI-V address and ours, the range it tunes, the width of its
// frequency data, its memory channels and its modes, and how Hamlib's
// protocol names it. Frames, reply headers, every range check and what the
// server tells its clients derive from it. Chosen once, where a station is
// built (link/station.h), and handed down.
struct ReceiverProfile {
  std::string_view name;   // "IC-R7000"
  std::string_view maker;  // "Icom"
  int hamlibModel;         // Hamlib's model number for it
  std::uint8_t receiverAddress;
  std::uint8_t controllerAddress;
  // Compared as 32-bit reals, as the prompts read numbers: the highest
  // itself is in, a hair above it is out.
  float lowestMegahertz;
  float highestMegahertz;
  // Packed-BCD bytes of a frequency in its frames, two digits a byte.
  std::size_t frequencyBytes;
  int firstChannel;
  int lastChannel;
  // In the order of the mode menu's keys.
  std::vector<ModeCode> modes;
  // The modes' keys in the order Hamlib's model lists their filters.
  std::string_view filterOrder;

  bool InRange(float megahertz) const {
    return megahertz >= lowestMegahertz && megahertz <= highestMegahertz;
  }
  // A frequency text the receiver can be tuned to: its number in range and
  // a whole number of hertz that the frequency bytes can hold.
  bool Tunable(std::string_view megahertzText) const;
  // The same check, giving the frequency the text tunes to.
  std::optional<Frequency> TunableFrequency(std::string_view megahertzText) const;
  // "25 to 999.999 MHz", for refusals.
  std::string RangeText() const;
  bool HasChannel(int channel) const { return channel >= firstChannel && channel <= lastChannel; }

  // Its modes by what names them: a menu key, a directory form, the data
  // bytes of an answer. nullptr for none.
  const ModeCode* ModeByKey(char upperCaseKey) const;
  const ModeCode* ModeByDirectoryForm(std::string_view form) const;
  // `first` and `second` are the two bytes after the answer's header (the
  // second is FD for a one-byte mode).
  const ModeCode* ModeByReply(std::uint8_t first, std::uint8_t second) const;
};

// The IC-R7000: receiver 08, controller 02, 25 to 999.999 MHz in five BCD
// bytes, channels 1 to 99, AM, FM, narrow FM and SSB.
const ReceiverProfile& R7000Profile();

}  // namespace civ
