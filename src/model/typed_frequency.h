#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/receiver_status.h"

namespace civ {

// A sent frequency as the operator gave it: the text of the typed value
// (" 146.52"), the text typed at memory programming or stored in a
// directory entry ("145.50"). While status checking is off the panel shows
// a sent frequency so; one sent without a text of its own (a network
// client's) shows as a read-back does. `at` ties the text to the one sent
// record it was given for.
struct TypedFrequency {
  std::string text;
  Micros at = 0;
};

// Keeps `text` for the frequency of `hertz` just recorded as sent, if it
// was (while status checking is off).
inline void KeepTypedText(std::optional<TypedFrequency>& typed, const ReceiverStatus& status,
                          std::string_view text, std::uint64_t hertz) {
  if (status.frequency && status.frequency->how == Learnt::Sent && status.frequency->hertz == hertz)
    typed = TypedFrequency{std::string(text), status.frequency->at};
}

// The text `frequency` was typed as, or null when it was not typed.
inline const std::string* TypedTextOf(const std::optional<TypedFrequency>& typed,
                                      const KnownFrequency& frequency) {
  if (!typed || frequency.how != Learnt::Sent || typed->at != frequency.at) return nullptr;
  return &typed->text;
}

}  // namespace civ
