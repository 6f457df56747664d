#include "link/frequency_bcd.h"

#include <cmath>

#include "link/frequency.h"
#include "model/answer_parsing.h"

namespace civ {
namespace {

constexpr std::uint64_t kTenDigits = 10'000'000'000ULL;

}  // namespace

std::optional<std::uint64_t> MegahertzToHertz(std::string_view megahertzText) {
  const double megahertz = LeadingValue(megahertzText);
  const double hertzReal = megahertz * 1e6;
  if (!(hertzReal >= 0) || hertzReal >= static_cast<double>(kTenDigits)) return std::nullopt;
  const double whole = std::round(hertzReal);
  // A text with more decimal places than whole hertz cannot be put on the
  // line; the small tolerance absorbs the binary representation of exact
  // six-decimal texts such as 145.123456.
  if (std::fabs(hertzReal - whole) > 1e-3) return std::nullopt;
  // A text just below 10000 MHz can round up to it, which ten digits cannot
  // hold: the carry would be lost and the bytes say 0.
  if (whole >= static_cast<double>(kTenDigits)) return std::nullopt;
  return static_cast<std::uint64_t>(whole);
}

std::optional<FrequencyBytes> HertzToBcd(std::uint64_t hertz) {
  if (hertz >= kTenDigits) return std::nullopt;
  FrequencyBytes bytes{};
  for (auto& byte : bytes) {
    const unsigned pair = static_cast<unsigned>(hertz % 100);
    byte = static_cast<std::uint8_t>((pair / 10) << 4 | pair % 10);
    hertz /= 100;
  }
  return bytes;
}

std::optional<FrequencyBytes> FrequencyToBcd(std::string_view megahertzText) {
  const auto hertz = MegahertzToHertz(megahertzText);
  if (!hertz) return std::nullopt;
  return HertzToBcd(*hertz);
}

FrequencyBytes FrequencyToBcd(Frequency frequency) {
  return *HertzToBcd(frequency.hertz());
}

BcdReading ReadBcd(std::span<const std::uint8_t> pairs) {
  BcdReading reading;
  for (auto pair = pairs.rbegin(); pair != pairs.rend(); ++pair)
    for (const unsigned digit : {unsigned{*pair} >> 4, unsigned{*pair} & 0x0Fu}) {
      if (digit > 9) {
        reading.allDigits = false;
        return reading;
      }
      reading.value = reading.value * 10 + digit;
    }
  return reading;
}

std::optional<std::uint64_t> BcdValue(std::span<const std::uint8_t> pairs) {
  const BcdReading reading = ReadBcd(pairs);
  if (!reading.allDigits) return std::nullopt;
  return reading.value;
}

}  // namespace civ
