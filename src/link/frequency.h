#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace civ {

// A frequency the five BCD bytes of a frame can carry: whole hertz below
// 10000 MHz. Made only through its checks, where a text or a number comes
// in (a prompt, a directory slot, a backup row, a client's line), so the
// link's operations take it as it is and never refuse it. Zero hertz, the
// default, is the receiver's "none".
class Frequency {
 public:
  constexpr Frequency() = default;

  // Nullopt for 10000 MHz or more.
  static std::optional<Frequency> FromHertz(std::uint64_t hertz);
  // The text in MHz as FrequencyToBcd reads it (leading blanks skipped, the
  // number it begins with); nullopt for what that refuses: finer than a
  // hertz, 10000 MHz or more, negative.
  static std::optional<Frequency> FromMegahertzText(std::string_view megahertzText);

  std::uint64_t hertz() const { return hertz_; }
  friend bool operator==(Frequency, Frequency) = default;

 private:
  constexpr explicit Frequency(std::uint64_t hertz) : hertz_(hertz) {}
  std::uint64_t hertz_ = 0;
};

}  // namespace civ
