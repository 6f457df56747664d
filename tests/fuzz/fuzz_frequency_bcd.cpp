// Typed frequencies: any text gives five bytes of packed decimal digits or
// nothing, and the receiver's answer carrying those bytes reads back as the
// frequency the text names.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link/civ_frame.h"
#include "link/frequency.h"
#include "link/frequency_bcd.h"
#include "link/receiver_profile.h"
#include "link/reply_decoders.h"
#include "model/answer_parsing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The way a typed text reaches the frame: checked into the link's type.
  const auto frequency = civ::Frequency::FromMegahertzText(text);
  const auto bytes = frequency ? std::optional(civ::FrequencyToBcd(*frequency)) : std::nullopt;
  if (!bytes) return 0;
  std::uint64_t hertz = 0;
  for (auto it = bytes->rbegin(); it != bytes->rend(); ++it) {
    if ((*it >> 4) > 9 || (*it & 0x0F) > 9) __builtin_trap();
    hertz = hertz * 100 + (*it >> 4) * 10 + (*it & 0x0F);
  }
  const double megahertz = civ::LeadingValue(text);
  if (std::fabs(static_cast<double>(hertz) - megahertz * 1e6) > 0.5) __builtin_trap();

  std::vector<std::uint8_t> answer = {0xFE, 0xFE, 0x02, 0x08, 0x03};
  answer.insert(answer.end(), bytes->begin(), bytes->end());
  answer.push_back(0xFD);
  const auto back = civ::DecodeFrequencyReply(
      civ::FrameGathered(answer, civ::civcmd::kReadFrequency, civ::R7000Profile()));
  if (hertz == 0 ? back.has_value() : back != hertz) __builtin_trap();
  return 0;
}
