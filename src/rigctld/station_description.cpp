/*
 * Writes the texts that describe the receiver to a client: the state dump a network client parses
 * on opening, the capability list and a one-line summary. All three are built afresh from the
 * profile and hold no state. Small helpers format frequencies, masks and mode names, so the two
 * longer texts draw on the same modes and frequency limits. The state dump is read by position up
 * to its key=value part, so the order and number of its lines matter as much as their values.
 */
#include "rigctld/station_description.h"

#include <cstdio>

namespace civ::rigctld {
namespace {

// The receiver's 100 Hz tuning step.
constexpr int kTuningStepHertz = 100;

// The fraction is fixed text, as the input is whole hertz: 7100000 becomes "7100000.000000", with
// no floating-point rounding on the way.
std::string Hertz(std::int64_t hertz) {
  return std::to_string(hertz) + ".000000";
}

// Lower-case digits without padding: 33 gives "0x21". A 32-bit value needs at most 11 characters
// with its terminator, well inside the buffer.
std::string Hex(unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%x", value);
  return text;
}

// Modes sharing a bit count once because the bits are OR-ed: 0x1, 0x20 and 0x20 give 0x21, where
// adding them would give 0x41.
unsigned ModeMask(const ReceiverProfile& profile) {
  unsigned mask = 0;
  for (const ModeCode& mode : profile.modes) mask |= mode.hamlibBit;
  return mask;
}

// "AM USB FM ": each name once, in the order of their bits, as Hamlib lists
// them.
std::string ModeList(const ReceiverProfile& profile) {
  std::string list;
  // Shifting the top bit out of an unsigned leaves 0, which ends the loop after each bit has been
  // tried once. A mode is listed only if its hamlibBit is a single bit, since the test is for
  // equality.
  for (unsigned bit = 1; bit != 0; bit <<= 1)
    for (const ModeCode& mode : profile.modes)
      if (mode.hamlibBit == bit) {
        list += std::string(mode.protocolName) + ' ';
        // Modes sharing a bit, such as a wide and a narrow filter of one mode, add only the first
        // one's name.
        break;
      }
  return list;
}

std::string Yes(bool yes) {
  return yes ? "Y" : "N";
}

}  // namespace

std::string DumpStateText(const ReceiverProfile& profile) {
  const unsigned modeMask = ModeMask(profile);
  // The model number appears again in the rig_model line below; both come from the profile, so
  // they agree.
  std::string text = "1\n" + std::to_string(profile.hamlibModel) + "\n0\n";
  text += Hertz(LowestHertz(profile)) + ' ' + Hertz(HighestHertz(profile)) + ' ' + Hex(modeMask) +
          " -1 -1 0x1 0x0\n";
  text += "0 0 0 0 0 0 0\n";  // end of the receive ranges
  text += "0 0 0 0 0 0 0\n";  // no transmit range
  text += Hex(modeMask) + ' ' + std::to_string(kTuningStepHertz) + "\n0 0\n";
  // A narrower filter listed after its mode's own is the one a client asks
  // that mode with.
  for (const char key : profile.filterOrder) {
    // Each key in filterOrder must belong to a mode of the profile, since the pointer is used
    // without a test.
    const ModeCode& mode = *profile.ModeByKey(key);
    text += Hex(mode.hamlibBit) + ' ' + std::to_string(mode.passbandHertz) + '\n';
  }
  // Closes the filter list, whose length the client is not told beforehand.
  text += "0 0\n";
  // Max RIT, XIT and IF shift, announces, then empty preamp and attenuator
  // lists and the six function, level and parameter masks.
  text += "0\n0\n0\n0\n\n\n0x0\n0x0\n0x0\n0x0\n0x0\n0x0\n";
  // From here each line carries its own key, and "done" must stay last because it tells the client
  // to stop reading.
  text +=
      "vfo_ops=0x0\n"
      "ptt_type=0x0\n"
      "targetable_vfo=0x0\n"
      "has_set_vfo=1\n"
      "has_get_vfo=1\n"
      "has_set_freq=1\n"
      "has_get_freq=1\n"
      "has_set_conf=0\n"
      "has_get_conf=0\n"
      "has_power2mW=0\n"
      "has_mW2power=0\n"
      "timeout=1000\n"
      "rig_model=" +
      std::to_string(profile.hamlibModel) +
      "\n"
      "rigctld_version=civctl " CIV_VERSION
      "\n"
      "agc_levels=\n"
      "done\n";
  return text;
}

std::string DumpCapsText(const ReceiverProfile& profile) {
  struct Capability {
    const char* name;
    bool yes;
  };
  // Written by hand, not derived from the command table: a verb that starts or stops being
  // supported needs its line changed here as well.
  static constexpr Capability kCapabilities[] = {
      {"Can set Frequency", true},  {"Can get Frequency", true},   {"Can set Mode", true},
      {"Can get Mode", true},       {"Can set VFO", true},         {"Can get VFO", true},
      {"Can set PTT", false},       {"Can get PTT", true},         {"Can get DCD", false},
      {"Can set Split VFO", false}, {"Can get Split VFO", true},   {"Can set Power Stat", false},
      {"Can get Power Stat", true}, {"Can set Transceive", false}, {"Can get Transceive", false},
      {"Can set Func", false},      {"Can get Func", false},       {"Can set Level", false},
      {"Can get Level", false},     {"Can set Param", false},      {"Can get Param", false},
      {"Can set Mem", true},        {"Can get Mem", true},         {"Can set Channel", false},
      {"Can get Channel", false},   {"Can ctl Mem/VFO", false},    {"Can Scan", false},
      {"Can get Info", true},
  };
  std::string text = "Caps dump for model: " + std::to_string(profile.hamlibModel) +
                     "\nModel name:\t" + std::string(profile.name) + "\nMfg name:\t" +
                     std::string(profile.maker) +
                     "\n"
                     "Backend version:\tcivctl " CIV_VERSION
                     "\n"
                     "Rig type:\tReceiver\n"
                     "PTT type:\tNone\n"
                     "DCD type:\tNone\n"
                     "Port type:\tNetwork link\n"
                     "Has targetable VFO: N\n"
                     "Has async data support: N\n"
                     "Mode list: " +
                     ModeList(profile) +
                     "\n"
                     "VFO list: VFOA \n"
                     "Number of banks:\t0\n"
                     "Memories:\n\t" +
                     std::to_string(profile.firstChannel) + ".." +
                     std::to_string(profile.lastChannel) + ":   \tMEM\n";
  text += "RX ranges #1:\n\t" + std::to_string(LowestHertz(profile)) + " Hz - " +
          std::to_string(HighestHertz(profile)) + " Hz\n";
  // The heading stands with no range under it, as the station only receives.
  text += "TX ranges #1:\n";
  for (const auto& capability : kCapabilities)
    text += std::string(capability.name) + ":\t" + Yes(capability.yes) + '\n';
  return text;
}

// Unlike the two dumps, this text has no newline at its end.
std::string InfoText(const ReceiverProfile& profile) {
  return std::string(profile.maker) + ' ' + std::string(profile.name) +
         " receiver, civctl " CIV_VERSION;
}

}  // namespace civ::rigctld
