/*
 * Turns a command name from a client's line into a fixed description of it: how many arguments to
 * take, whether a VFO may come first, and which verb to carry out. One constant table serves both
 * the short and the long names, and two satellite pass words stand outside it. A lookup scans the
 * table in order and hands back a pointer into constant data, so the result stays valid for the
 * whole run and nobody frees it. A known but refused command yields an Unsupported entry, which
 * differs from the nullptr of an unknown name.
 */
#include "rigctld/protocol_commands.h"

#include <array>

namespace civ::rigctld {
namespace {

// Hamlib 4.5.4's command set with the arguments each takes, so that a command
// this receiver refuses still takes its own arguments off a line of several.
constexpr std::array<CommandSpec, 77> kCommands{{
    {'F', "set_freq", 1, true, Verb::SetFrequency},
    {'f', "get_freq", 0, true, Verb::GetFrequency},
    {'M', "set_mode", 2, true, Verb::SetMode},
    {'m', "get_mode", 0, true, Verb::GetMode},
    {'V', "set_vfo", 1, false, Verb::SetVfo},
    {'v', "get_vfo", 0, false, Verb::GetVfo},
    {'E', "set_mem", 1, true, Verb::SetMemory},
    {'e', "get_mem", 0, true, Verb::GetMemory},
    {'s', "get_split_vfo", 0, true, Verb::GetSplitVfo},
    {'T', "set_ptt", 1, true, Verb::SetPtt},
    {'t', "get_ptt", 0, true, Verb::GetPtt},
    {'\0', "chk_vfo", 0, false, Verb::CheckVfo},
    {'\0', "set_vfo_opt", 1, false, Verb::SetVfoOption},
    {'\0', "get_powerstat", 0, false, Verb::GetPowerStatus},
    {'\0', "get_lock_mode", 0, false, Verb::GetLockMode},
    {'\0', "dump_state", 0, false, Verb::DumpState},
    {'1', "dump_caps", 0, false, Verb::DumpCaps},
    {'q', "quit", 0, false, Verb::Quit},
    {'Q', "quit", 0, false, Verb::Quit},
    {'I', "set_split_freq", 1, true, Verb::Unsupported},
    {'i', "get_split_freq", 0, true, Verb::Unsupported},
    {'X', "set_split_mode", 2, true, Verb::Unsupported},
    {'x', "get_split_mode", 0, true, Verb::Unsupported},
    {'K', "set_split_freq_mode", 3, true, Verb::Unsupported},
    {'k', "get_split_freq_mode", 0, true, Verb::Unsupported},
    {'S', "set_split_vfo", 2, true, Verb::Unsupported},
    {'N', "set_ts", 1, true, Verb::Unsupported},
    {'n', "get_ts", 0, true, Verb::Unsupported},
    {'L', "set_level", 2, true, Verb::Unsupported},
    {'l', "get_level", 1, true, Verb::Unsupported},
    {'U', "set_func", 2, true, Verb::Unsupported},
    {'u', "get_func", 1, true, Verb::Unsupported},
    {'P', "set_parm", 2, false, Verb::Unsupported},
    {'p', "get_parm", 1, false, Verb::Unsupported},
    {'G', "vfo_op", 1, true, Verb::Unsupported},
    {'g', "scan", 2, true, Verb::Unsupported},
    {'A', "set_trn", 1, false, Verb::Unsupported},
    {'a', "get_trn", 0, false, Verb::Unsupported},
    {'R', "set_rptr_shift", 1, true, Verb::Unsupported},
    {'r', "get_rptr_shift", 0, true, Verb::Unsupported},
    {'O', "set_rptr_offs", 1, true, Verb::Unsupported},
    {'o', "get_rptr_offs", 0, true, Verb::Unsupported},
    {'C', "set_ctcss_tone", 1, true, Verb::Unsupported},
    {'c', "get_ctcss_tone", 0, true, Verb::Unsupported},
    {'D', "set_dcs_code", 1, true, Verb::Unsupported},
    {'d', "get_dcs_code", 0, true, Verb::Unsupported},
    {'\0', "set_ctcss_sql", 1, true, Verb::Unsupported},
    {'\0', "get_ctcss_sql", 0, true, Verb::Unsupported},
    {'\0', "set_dcs_sql", 1, true, Verb::Unsupported},
    {'\0', "get_dcs_sql", 0, true, Verb::Unsupported},
    {'H', "set_channel", 1, false, Verb::Unsupported},
    {'h', "get_channel", 2, false, Verb::Unsupported},
    {'B', "set_bank", 1, true, Verb::Unsupported},
    {'_', "get_info", 0, false, Verb::GetInfo},
    {'J', "set_rit", 1, true, Verb::Unsupported},
    {'j', "get_rit", 0, true, Verb::Unsupported},
    {'Z', "set_xit", 1, true, Verb::Unsupported},
    {'z', "get_xit", 0, true, Verb::Unsupported},
    {'Y', "set_ant", 2, true, Verb::Unsupported},
    {'y', "get_ant", 1, true, Verb::Unsupported},
    {'\0', "set_powerstat", 1, false, Verb::Unsupported},
    {'*', "reset", 1, false, Verb::Unsupported},
    {'w', "send_cmd", 1, false, Verb::Unsupported},
    {'W', "send_cmd_rx", 2, false, Verb::Unsupported},
    {'b', "send_morse", 1, true, Verb::Unsupported},
    {'2', "power2mW", 3, false, Verb::Unsupported},
    {'4', "mW2power", 3, false, Verb::Unsupported},
    {'3', "dump_conf", 0, false, Verb::Unsupported},
    {'\0', "get_vfo_info", 1, false, Verb::Unsupported},
    {'\0', "get_rig_info", 0, false, Verb::Unsupported},
    {'\0', "get_vfo_list", 0, false, Verb::Unsupported},
    {'\0', "get_modes", 0, false, Verb::Unsupported},
    {'\0', "get_clock", 0, false, Verb::Unsupported},
    {'\0', "set_clock", 1, false, Verb::Unsupported},
    {'\0', "halt", 0, false, Verb::Unsupported},
    {'\0', "set_lock_mode", 1, false, Verb::Unsupported},
    {'\0', "get_dcd", 0, true, Verb::Unsupported},
}};

// Kept out of kCommands because these words come without a backslash: in the table they would
// match as long names, and their three letters could never match as short ones.
constexpr CommandSpec kPassStart{'\0', "AOS", 0, false, Verb::SatellitePassStart};
constexpr CommandSpec kPassEnd{'\0', "LOS", 0, false, Verb::SatellitePassEnd};

}  // namespace

// Names are compared exactly, case included: short "F" finds set_freq and short "f" finds
// get_freq, while "set_freq" is found only with longForm true.
const CommandSpec* FindCommand(std::string_view name, bool longForm) {
  // Tested ahead of the length check below, which would turn a three-letter short name away.
  if (!longForm && name == "AOS") return &kPassStart;
  if (!longForm && name == "LOS") return &kPassEnd;
  // Leaves exactly one character for the name[0] below: an empty name never gets there, and "freq"
  // is not taken for "f".
  if (!longForm && name.size() != 1) return nullptr;
  // The first match wins. "quit" has two rows, for q and Q, so the long name gives the q row; both
  // carry the same verb and arguments, so it makes no difference.
  for (const auto& command : kCommands) {
    // Rows without a short name hold '\0', which is excluded explicitly: otherwise a client
    // sending a single zero byte would get chk_vfo, the first such row.
    const bool matches = longForm ? command.longName == name
                                  : command.shortName != '\0' && command.shortName == name[0];
    if (matches) return &command;
  }
  // Long "AOS" ends here too, as the pass words are known in their bare form only.
  return nullptr;
}

}  // namespace civ::rigctld
