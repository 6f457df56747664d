#include "link/receiver_profile.h"

#include "link/civ_frame.h"
#include "link/frequency_bcd.h"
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

const ModeCode* ReceiverProfile::ModeByKey(char upperCaseKey) const {
  for (const ModeCode& mode : modes)
    if (mode.key == upperCaseKey) return &mode;
  return nullptr;
}

const ModeCode* ReceiverProfile::ModeByDirectoryForm(std::string_view form) const {
  for (const ModeCode& mode : modes)
    if (mode.directoryForm == form) return &mode;
  return nullptr;
}

const ModeCode* ReceiverProfile::ModeByReply(std::uint8_t first, std::uint8_t second) const {
  for (const ModeCode& mode : modes) {
    const std::uint8_t expectedSecond = mode.data.size() > 1 ? mode.data[1] : EndOfMessage;
    if (mode.data[0] == first && expectedSecond == second) return &mode;
  }
  return nullptr;
}

const ReceiverProfile& R7000Profile() {
  // Hamlib's bits: AM 0x1, USB 0x4, FM 0x20. Names and passbands are what
  // Hamlib 4.5.4's model of this receiver reports for the same bytes,
  // measured against civsim: 02 is AM 15000, 05 is FM 12000, 05 00 is USB
  // 2800. That model reads 05 02 as FM 12000 too, and a client that sets
  // back the mode it read then turns narrow FM into FM: here it reads as FM
  // with the narrow filter that model lists.
  static const ReceiverProfile profile{
      "IC-R7000",
      "Icom",
      3040,
      0x08,
      0x02,
      25.0f,
      999.999f,
      // The encoder's width: a Frequency is checked against it.
      kFrequencyBcdBytes,
      1,
      99,
      {
          {'A', "AM ", "AM", {0x02}, "(A)M", "AM", 15000, 0x1},
          {'F', "FM ", "FM", {0x05}, "(F)M", "FM", 12000, 0x20},
          {'N', "FMn", "FMN", {0x05, 0x02}, "FM(n)", "FM", 6000, 0x20},
          {'S', "SSB", "SSB", {0x05, 0x00}, "(S)SB", "USB", 2800, 0x4},
      },
      "SAFN"};
  return profile;
}

}  // namespace civ
