/*
 * Runs one client's conversation as two byte buffers with a command loop between them. Received
 * bytes wait in input_ until a LF completes a line; its words are then parsed one command at a
 * time, and Carry either appends an answer to output_ or returns a change for the receiver. A
 * returned change parks its command in awaiting_, and nothing further is carried out until Finish
 * answers it, which keeps the answers in the order of the commands. Quitting or an overlong line
 * sets closing_, which stops both intake and the loop while output_ can still be drained.
 */
#include "rigctld/client_session.h"

#include <algorithm>

#include "rigctld/answer_format.h"
#include "rigctld/hamlib_status.h"
#include "rigctld/protocol_modes.h"
#include "rigctld/station_description.h"

namespace civ::rigctld {
namespace {

// The one VFO, under the names clients use for it.
bool IsOurVfo(std::string_view name) {
  return name == "VFOA" || name == "Main" || name == "currVFO" || name == "VFO";
}
constexpr std::string_view kVfoName = "Main";

}  // namespace

ClientSession::ClientSession(const ReceiverProfile& profile) : profile_(&profile) {}

std::size_t ClientSession::InputRoom() const {
  if (closing_) return 0;
  const std::size_t capacity = kMaxLineBytes + 1;  // one line and its LF
  // At most 1025 bytes are held, so a line of exactly 1024 bytes still fits together with its LF.
  return input_.size() >= capacity ? 0 : capacity - input_.size();
}

std::size_t ClientSession::Receive(std::string_view bytes) {
  const std::size_t taken = std::min(bytes.size(), InputRoom());
  input_.append(bytes.substr(0, taken));
  return taken;
}

void ClientSession::ConsumeOutput(std::size_t bytes) {
  output_.erase(0, std::min(bytes, output_.size()));
}

bool ClientSession::NextCommand(ParsedCommand& command) {
  // A loop, because a blank line yields no words and the line after it must then be tried.
  while (nextWord_ >= words_.size()) {
    const std::size_t end = input_.find('\n');
    if (end == std::string::npos) {
      // With 1025 bytes and no LF the buffer is full: InputRoom would return 0 from here on, and
      // waiting for the rest of the line would stall the connection.
      if (input_.size() > kMaxLineBytes) {
        lineTooLong_ = true;
        closing_ = true;
      }
      return false;
    }
    words_ = SplitWords(std::string_view(input_).substr(0, end));
    nextWord_ = 0;
    // words_ holds copies, so the line can be dropped from input_ at once.
    input_.erase(0, end + 1);
  }
  // vfoArguments_ is read afresh for each command, so a SetVfoOption already changes how the
  // commands after it on the same line are parsed.
  command = ParseCommand(words_, nextWord_, vfoArguments_);
  return true;
}

std::optional<ReceiverChange> ClientSession::Run(const ReceiverReadings& receiver) {
  ParsedCommand command;
  // NextCommand is tested last because it consumes a command; a test failing after it would lose
  // that command unanswered. The high-water test falls between commands, so a single answer may
  // carry output_ past the mark.
  while (!awaiting_ && !closing_ && output_.size() < kOutputHighWater && NextCommand(command)) {
    if (auto change = Carry(command, receiver)) {
      // Kept whole, since Finish needs its form and, when extended, its name and arguments for the
      // header.
      awaiting_ = std::move(command);
      return change;
    }
  }
  return std::nullopt;
}

void ClientSession::Finish(int status) {
  if (!awaiting_) return;
  Answer(FormatStatus(*awaiting_, status));
  awaiting_.reset();
}

std::optional<ReceiverChange> ClientSession::Carry(const ParsedCommand& command,
                                                   const ReceiverReadings& receiver) {
  if (command.spec == nullptr) {
    Answer(FormatStatus(command, status::InvalidArgument));
    return std::nullopt;
  }
  // The cases below and CarrySet index the arguments without a check of their own and rely on this
  // one.
  if (command.missingArguments || (command.vfo && !IsOurVfo(*command.vfo))) {
    Answer(FormatStatus(command, status::InvalidArgument));
    return std::nullopt;
  }
  const auto get = [&](const AnswerValues& values) { Answer(FormatGet(command, values, 0)); };
  // Sends any answer that is a status only, Ok included, so accepted settings go through it too.
  const auto refuse = [&](int status) { Answer(FormatStatus(command, status)); };
  switch (command.spec->verb) {
    case Verb::GetFrequency:
      if (const auto hertz = receiver.FrequencyHertz()) {
        get({{"Frequency", std::to_string(*hertz)}});
      } else {
        refuse(status::NotAvailable);
      }
      return std::nullopt;
    case Verb::GetMode:
      if (const ModeCode* mode = receiver.Mode()) {
        get({{"Mode", std::string(mode->protocolName)},
             {"Passband", std::to_string(mode->passbandHertz)}});
      } else {
        refuse(status::NotAvailable);
      }
      return std::nullopt;
    case Verb::GetMemory:
      if (const int channel = receiver.MemoryChannel(); channel != 0) {
        get({{"Memory#", std::to_string(channel)}});
      } else {
        refuse(status::NotAvailable);
      }
      return std::nullopt;
    case Verb::GetVfo:
      get({{"VFO", std::string(kVfoName)}});
      return std::nullopt;
    case Verb::SetVfo:
      refuse(IsOurVfo(command.arguments[0]) ? status::Ok : status::InvalidArgument);
      return std::nullopt;
    case Verb::GetSplitVfo:
      get({{"Split", "0"}, {"TX VFO", std::string(kVfoName)}});
      return std::nullopt;
    case Verb::GetPtt:
      get({{"PTT", "0"}});
      return std::nullopt;
    case Verb::SetPtt:
      // Receiving is the one state a receiver has: asking for it is done.
      refuse(command.arguments[0] == "0" ? status::Ok : status::InvalidArgument);
      return std::nullopt;
    case Verb::CheckVfo:
      // Answered alone, even in the extended forms, as Hamlib's clients read it.
      Answer((command.form.extended ? "ChkVFO: " : "") + std::string(vfoArguments_ ? "1" : "0") +
             "\n");
      return std::nullopt;
    case Verb::SetVfoOption: {
      const auto option = ParseWholeNumber(command.arguments[0]);
      // Any other number leaves the setting as it was: 2 is refused and changes nothing.
      if (option && (*option == 0 || *option == 1)) vfoArguments_ = *option == 1;
      refuse(option && (*option == 0 || *option == 1) ? status::Ok : status::InvalidArgument);
      return std::nullopt;
    }
    case Verb::GetPowerStatus:
      get({{"Power Status", "1"}});
      return std::nullopt;
    case Verb::GetLockMode:
      // Hamlib answers the plain form with a status line too.
      if (command.form.extended) {
        get({{"Locked", "0"}});
      } else {
        Answer("0\nRPRT 0\n");
      }
      return std::nullopt;
    case Verb::DumpState:
      Answer(command.form.extended ? AnswerHeader(command) + DumpStateText(*profile_) + "RPRT 0\n"
                                   : DumpStateText(*profile_));
      return std::nullopt;
    case Verb::DumpCaps:
      Answer((command.form.extended ? AnswerHeader(command) : "") + DumpCapsText(*profile_) +
             "RPRT 0\n");
      return std::nullopt;
    case Verb::GetInfo:
      get({{"Info", InfoText(*profile_)}});
      return std::nullopt;
    case Verb::SatellitePassStart:
    case Verb::SatellitePassEnd:
      refuse(status::Ok);
      return std::nullopt;
    case Verb::Quit:
      Answer("RPRT 0\n");
      // The rest of the line and of input_ goes unanswered, since Run tests closing_ before it
      // takes another command.
      closing_ = true;
      return std::nullopt;
    case Verb::Unsupported:
      refuse(status::NotAvailable);
      return std::nullopt;
    case Verb::SetFrequency:
    case Verb::SetMode:
    case Verb::SetMemory:
      return CarrySet(command, receiver);
  }
  return std::nullopt;
}

std::optional<ReceiverChange> ClientSession::CarrySet(const ParsedCommand& command,
                                                      const ReceiverReadings& receiver) {
  // Stays empty when an argument does not parse or is out of range. The one refusal at the end
  // covers those cases, and Run takes the empty result as a command already answered.
  std::optional<ReceiverChange> change;
  switch (command.spec->verb) {
    case Verb::SetFrequency:
      if (const auto hertz = ParseHertz(command.arguments[0]);
          hertz && *hertz >= LowestHertz(*profile_) && *hertz <= HighestHertz(*profile_))
        change = FrequencyChange{*hertz};
      break;
    case Verb::SetMode:
      // The lowest passband let through is -1; "-2" is refused before a mode is looked up.
      if (const auto passband = ParseWholeNumber(command.arguments[1]); passband && *passband >= -1)
        // Only FM with the passband left as it is asks what the receiver has.
        if (const ModeCode* mode = ModeForRequest(
                *profile_, command.arguments[0], *passband,
                command.arguments[0] == "FM" && *passband == -1 ? receiver.Mode() : nullptr))
          change = ModeChange{mode};
      break;
    case Verb::SetMemory:
      if (const auto channel = ParseWholeNumber(command.arguments[0]);
          channel && *channel >= profile_->firstChannel && *channel <= profile_->lastChannel)
        change = ChannelChange{static_cast<int>(*channel)};
      break;
    default:
      break;
  }
  if (!change) Answer(FormatStatus(command, status::InvalidArgument));
  return change;
}

}  // namespace civ::rigctld
