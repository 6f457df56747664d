#include "link/receiver_profile.h"

#include "model/answer_parsing.h"
#include "model/number_text.h"

namespace civ {

bool ReceiverProfile::Tunable(std::string_view megahertzText) const {
  return TunableFrequency(megahertzText).has_value();
}

std::optional<Frequency> ReceiverProfile::TunableFrequency(std::string_view megahertzText) const {
  if (!InRange(LeadingSingle(megahertzText))) return std::nullopt;
  return Frequency::FromMegahertzText(megahertzText);
}

std::string ReceiverProfile::RangeText() const {
  // NumberText puts a blank before a positive number.
  std::string text = NumberText(lowestMegahertz).substr(1);
  text += " to";
  text += NumberText(highestMegahertz);
  text += " MHz";
  return text;
}

const ReceiverProfile& R7000Profile() {
  static const ReceiverProfile profile{0x08,
                                       0x02,
                                       25.0f,
                                       999.999f,
                                       1,
                                       99,
                                       {
                                           {'A', "AM ", "AM", {0x02}},
                                           {'F', "FM ", "FM", {0x05}},
                                           {'N', "FMn", "FMN", {0x05, 0x02}},
                                           {'S', "SSB", "SSB", {0x05, 0x00}},
                                       }};
  return profile;
}

}  // namespace civ
