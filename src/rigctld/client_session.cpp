#include "rigctld/client_session.h"

#include <algorithm>

#include "rigctld/answer_format.h"
#include "rigctld/verb_handlers.h"

namespace civ::rigctld {

ClientSession::ClientSession(const ReceiverProfile& profile) : profile_(&profile) {}

std::size_t ClientSession::InputRoom() const {
  if (closing_) return 0;
  const std::size_t capacity = kMaxLineBytes + 1;  // one line and its LF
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
  while (nextWord_ >= words_.size()) {
    const std::size_t end = input_.find('\n');
    if (end == std::string::npos) {
      if (input_.size() > kMaxLineBytes) {
        lineTooLong_ = true;
        closing_ = true;
      }
      return false;
    }
    words_ = SplitWords(std::string_view(input_).substr(0, end));
    nextWord_ = 0;
    input_.erase(0, end + 1);
  }
  command = ParseCommand(words_, nextWord_, vfoArguments_);
  return true;
}

std::optional<ReceiverChange> ClientSession::Run(const ReceiverReadings& receiver) {
  ParsedCommand command;
  while (!awaiting_ && !closing_ && output_.size() < kOutputHighWater && NextCommand(command)) {
    if (auto change = Carry(command, receiver)) {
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
  VerbOutcome outcome = CarryVerb({command, receiver, *profile_, vfoArguments_});
  Answer(std::move(outcome.answer));
  if (outcome.close) closing_ = true;
  return std::move(outcome.change);
}

}  // namespace civ::rigctld
