/*
 * Both ways in end at FromHertz, where HertzToBcd serves only as the range check and its bytes are
 * dropped.
 */
#include "link/frequency.h"

#include "link/frequency_bcd.h"

namespace civ {

std::optional<Frequency> Frequency::FromHertz(std::uint64_t hertz) {
  if (!HertzToBcd(hertz)) return std::nullopt;
  return Frequency(hertz);
}

std::optional<Frequency> Frequency::FromMegahertzText(std::string_view megahertzText) {
  const auto hertz = MegahertzToHertz(megahertzText);
  if (!hertz) return std::nullopt;
  return FromHertz(*hertz);
}

}  // namespace civ
