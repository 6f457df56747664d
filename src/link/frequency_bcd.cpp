#include "link/frequency_bcd.h"

#include <cmath>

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

std::optional<FrequencyBytes> HertzToBcd(std::uint64_t hertz, std::size_t width) {
  std::uint64_t capacity = 1;
  for (std::size_t k = 0; k < width && capacity < kTenDigits; ++k) capacity *= 100;
  if (hertz >= capacity) return std::nullopt;
  FrequencyBytes bytes(width);
  for (auto& byte : bytes) {
    const unsigned pair = static_cast<unsigned>(hertz % 100);
    byte = static_cast<std::uint8_t>((pair / 10) << 4 | pair % 10);
    hertz /= 100;
  }
  return bytes;
}

std::optional<FrequencyBytes> FrequencyToBcd(std::string_view megahertzText, std::size_t width) {
  const auto hertz = MegahertzToHertz(megahertzText);
  if (!hertz) return std::nullopt;
  return HertzToBcd(*hertz, width);
}

}  // namespace civ
