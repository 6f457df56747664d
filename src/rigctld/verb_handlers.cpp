/*
 * Turns one parsed command into a VerbOutcome: CarryVerb turns away what cannot be carried out,
 * then uses the verb as an index into kVerbs and calls the handler in that row. Handlers that read
 * answer at once, from the receiver's readings, the profile or a fixed value. Those that set
 * frequency, mode or channel only check their arguments and hand back a ReceiverChange with an
 * empty answer, so nothing here touches the line itself. The one state a handler writes is the
 * connection's vfoArguments, through the reference in VerbCall.
 */
#include "rigctld/verb_handlers.h"

#include <array>

#include "rigctld/answer_format.h"
#include "rigctld/hamlib_status.h"
#include "rigctld/protocol_modes.h"
#include "rigctld/station_description.h"

namespace civ::rigctld {
namespace {

// The one VFO, under the names clients use for it.
bool IsOurVfo(std::string_view name) {
  // The match is exact and case-sensitive, so "VFOA" passes and "vfoa" or "VFOB" does not. It
  // serves both a command's VFO prefix and the argument of SetVfo.
  return name == "VFOA" || name == "Main" || name == "currVFO" || name == "VFO";
}
constexpr std::string_view kVfoName = "Main";

VerbOutcome Say(std::string answer) {
  return {std::move(answer), std::nullopt, false};
}
VerbOutcome Get(const VerbCall& call, const AnswerValues& values) {
  return Say(FormatGet(call.command, values, 0));
}
VerbOutcome Status(const VerbCall& call, int status) {
  return Say(FormatStatus(call.command, status));
}
// Also stands in kVerbs as the whole handler of the two satellite pass verbs, which succeed
// without doing anything.
VerbOutcome Done(const VerbCall& call) {
  return Status(call, status::Ok);
}

// A set's change, answered once the line has taken it.
VerbOutcome OnTheLine(ReceiverChange change) {
  return {{}, std::move(change), false};
}
// A set's value this receiver has not: a frequency out of its range, a
// mode it lacks, a channel it has not.
VerbOutcome Refused(const VerbCall& call) {
  return Status(call, status::InvalidArgument);
}

VerbOutcome GetFrequency(const VerbCall& call) {
  const auto hertz = call.receiver.FrequencyHertz();
  // No reading is told as a status, so that a client never takes a made-up number for the
  // frequency.
  if (!hertz) return Status(call, status::NotAvailable);
  return Get(call, {{"Frequency", std::to_string(*hertz)}});
}

VerbOutcome SetFrequency(const VerbCall& call) {
  const auto hertz = ParseHertz(call.command.arguments[0]);
  // Both ends of the range are accepted. An unparsed argument has to be caught first, as the
  // comparisons read the value.
  if (!hertz || *hertz < LowestHertz(call.profile) || *hertz > HighestHertz(call.profile))
    return Refused(call);
  return OnTheLine(FrequencyChange{*hertz});
}

VerbOutcome GetMode(const VerbCall& call) {
  const ModeCode* mode = call.receiver.Mode();
  if (mode == nullptr) return Status(call, status::NotAvailable);
  return Get(call, {{"Mode", std::string(mode->protocolName)},
                    {"Passband", std::to_string(mode->passbandHertz)}});
}

// Name and passband together pick one ModeCode of the profile. "FM" with -1 lets the current mode
// take part in the choice; "FM" with 15000 passes nullptr, so the request alone decides.
VerbOutcome SetMode(const VerbCall& call) {
  const std::string& name = call.command.arguments[0];
  const auto passband = ParseWholeNumber(call.command.arguments[1]);
  // -1 is the lowest value let through, since it asks for the passband to stay; -2 is refused
  // before any mode is looked up.
  if (!passband || *passband < -1) return Refused(call);
  // Only FM with the passband left as it is asks what the receiver has.
  const ModeCode* mode =
      ModeForRequest(call.profile, name, *passband,
                     name == "FM" && *passband == -1 ? call.receiver.Mode() : nullptr);
  if (mode == nullptr) return Refused(call);
  return OnTheLine(ModeChange{mode});
}

VerbOutcome GetVfo(const VerbCall& call) {
  return Get(call, {{"VFO", std::string(kVfoName)}});
}

VerbOutcome SetVfo(const VerbCall& call) {
  // With a single VFO, choosing it changes nothing, so the answer comes at once and does not wait
  // for the line.
  if (!IsOurVfo(call.command.arguments[0])) return Refused(call);
  return Done(call);
}

VerbOutcome GetMemory(const VerbCall& call) {
  const int channel = call.receiver.MemoryChannel();
  // Channel 0 is the reading for no channel and is not passed on to the client as a number.
  if (channel == 0) return Status(call, status::NotAvailable);
  return Get(call, {{"Memory#", std::to_string(channel)}});
}

VerbOutcome SetMemory(const VerbCall& call) {
  const auto channel = ParseWholeNumber(call.command.arguments[0]);
  // The range is tested before the value is narrowed to int below, so that a huge number is
  // refused and cannot wrap round to a valid channel.
  if (!channel || *channel < call.profile.firstChannel || *channel > call.profile.lastChannel)
    return Refused(call);
  return OnTheLine(ChannelChange{static_cast<int>(*channel)});
}

VerbOutcome GetSplitVfo(const VerbCall& call) {
  return Get(call, {{"Split", "0"}, {"TX VFO", std::string(kVfoName)}});
}

VerbOutcome GetPtt(const VerbCall& call) {
  return Get(call, {{"PTT", "0"}});
}

// The argument is compared as text: "0" succeeds, while "1" and even "00" are refused.
VerbOutcome SetPtt(const VerbCall& call) {
  // Receiving is the one state a receiver has: asking for it is done.
  if (call.command.arguments[0] != "0") return Refused(call);
  return Done(call);
}

VerbOutcome CheckVfo(const VerbCall& call) {
  // Answered alone, even in the extended forms, as Hamlib's clients read it.
  return Say((call.command.form.extended ? "ChkVFO: " : "") +
             std::string(call.vfoArguments ? "1" : "0") + "\n");
}

VerbOutcome SetVfoOption(const VerbCall& call) {
  const auto option = ParseWholeNumber(call.command.arguments[0]);
  if (!option || (*option != 0 && *option != 1)) return Refused(call);
  // Written through to the connection, so CheckVfo answers 1 for its later commands once this was
  // 1. A refused option leaves the old setting alone.
  call.vfoArguments = *option == 1;
  return Done(call);
}

VerbOutcome GetPowerStatus(const VerbCall& call) {
  return Get(call, {{"Power Status", "1"}});
}

VerbOutcome GetLockMode(const VerbCall& call) {
  // Hamlib answers the plain form with a status line too.
  if (!call.command.form.extended) return Say("0\nRPRT 0\n");
  return Get(call, {{"Locked", "0"}});
}

// The plain form is the bare dump without a status line; only the extended form adds the header
// and RPRT 0.
VerbOutcome DumpState(const VerbCall& call) {
  if (!call.command.form.extended) return Say(DumpStateText(call.profile));
  return Say(AnswerHeader(call.command) + DumpStateText(call.profile) + "RPRT 0\n");
}

// Unlike DumpState, this ends with RPRT 0 in the plain form too; only the header depends on the
// form.
VerbOutcome DumpCaps(const VerbCall& call) {
  return Say((call.command.form.extended ? AnswerHeader(call.command) : "") +
             DumpCapsText(call.profile) + "RPRT 0\n");
}

VerbOutcome GetInfo(const VerbCall& call) {
  return Get(call, {{"Info", InfoText(call.profile)}});
}

// The one handler that sets close.
VerbOutcome Quit(const VerbCall&) {
  return {"RPRT 0\n", std::nullopt, true};
}

// For verbs the parser knows but this receiver cannot carry out. They get NotAvailable, while an
// unknown command has no spec and gets InvalidArgument from CarryVerb.
VerbOutcome Unsupported(const VerbCall& call) {
  return Status(call, status::NotAvailable);
}

// The lookup goes by index alone; the verb field is there for EachVerbAtItsIndex to check the
// order.
struct VerbRow {
  Verb verb;
  VerbOutcome (*handler)(const VerbCall&);
};

// In the order of Verb, so that a verb is its row's index.
constexpr std::array<VerbRow, 22> kVerbs{{
    {Verb::GetFrequency, GetFrequency},
    {Verb::SetFrequency, SetFrequency},
    {Verb::GetMode, GetMode},
    {Verb::SetMode, SetMode},
    {Verb::GetVfo, GetVfo},
    {Verb::SetVfo, SetVfo},
    {Verb::GetMemory, GetMemory},
    {Verb::SetMemory, SetMemory},
    {Verb::GetSplitVfo, GetSplitVfo},
    {Verb::GetPtt, GetPtt},
    {Verb::SetPtt, SetPtt},
    {Verb::CheckVfo, CheckVfo},
    {Verb::SetVfoOption, SetVfoOption},
    {Verb::GetPowerStatus, GetPowerStatus},
    {Verb::GetLockMode, GetLockMode},
    {Verb::DumpState, DumpState},
    {Verb::DumpCaps, DumpCaps},
    {Verb::GetInfo, GetInfo},
    {Verb::SatellitePassStart, Done},
    {Verb::SatellitePassEnd, Done},
    {Verb::Quit, Quit},
    {Verb::Unsupported, Unsupported},
}};

// The loop finds a row out of place, and the last comparison finds a table shorter or longer than
// the enum: with 22 rows, Unsupported must have the value 21. Unsupported therefore has to stay
// the last verb, as the count is taken from it.
constexpr bool EachVerbAtItsIndex() {
  for (std::size_t index = 0; index < kVerbs.size(); ++index)
    if (static_cast<std::size_t>(kVerbs[index].verb) != index) return false;
  return static_cast<std::size_t>(Verb::Unsupported) + 1 == kVerbs.size();
}
static_assert(EachVerbAtItsIndex(), "a row for every verb, in the order of Verb");

}  // namespace

VerbOutcome CarryVerb(const VerbCall& call) {
  const ParsedCommand& command = call.command;
  // The null test comes first because the other path reads the spec. Refusing missing arguments
  // here is what lets the handlers index arguments without checking how many there are.
  if (command.spec == nullptr || command.missingArguments ||
      (command.vfo && !IsOurVfo(*command.vfo)))
    return Status(call, status::InvalidArgument);
  return kVerbs[static_cast<std::size_t>(command.spec->verb)].handler(call);
}

}  // namespace civ::rigctld
