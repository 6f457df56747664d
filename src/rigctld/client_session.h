#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link/receiver_access.h"
#include "rigctld/command_parser.h"

namespace civ::rigctld {

// One client connection's own state and the commands it sent, carried out in
// order. The caller reads from the socket into Receive(), calls Run() with the
// live readings, puts a change Run() returns on the line when the line is
// free and hands its outcome to Finish(), then writes Output(). A change
// waiting for the line stops only this connection.
class ClientSession {
 public:
  static constexpr std::size_t kMaxLineBytes = 1024;
  // Run() stops answering above this much unwritten output and goes on once
  // the client has read it, so a line of long answers never reaches the
  // caller's limit for a client that reads.
  static constexpr std::size_t kOutputHighWater = 16 * 1024;
  // The caller drops a client whose unwritten output passes this.
  static constexpr std::size_t kMaxPendingOutput = 64 * 1024;

  explicit ClientSession(const ReceiverProfile& profile);

  // How many bytes Receive() takes now: at most one line beyond the lines
  // still waiting, so a client that floods waits in its socket.
  std::size_t InputRoom() const;
  // Takes the first InputRoom() bytes of `bytes` and returns how many it took.
  std::size_t Receive(std::string_view bytes);

  // Answers the commands received so far until one needs the line; that
  // change is returned and the session waits for Finish(). nullopt when
  // everything received is answered, the session is closing, or output is
  // above kOutputHighWater.
  std::optional<ReceiverChange> Run(const ReceiverReadings& receiver);
  bool AwaitingChange() const { return awaiting_.has_value(); }
  // A whole command received and not yet answered, which Run() would carry
  // out now.
  bool LineWaiting() const {
    return !closing_ && !awaiting_ &&
           (nextWord_ < words_.size() || input_.find('\n') != std::string::npos);
  }
  // The outcome of the change Run() returned: status::Ok or a negative
  // Hamlib error number (status::BusBusy, status::Timeout, ...).
  void Finish(int status);

  const std::string& Output() const { return output_; }
  void ConsumeOutput(std::size_t bytes);

  // The client said q, or sent a line over kMaxLineBytes: close once
  // Output() is written (nothing more is answered).
  bool Closing() const { return closing_; }
  bool LineTooLong() const { return lineTooLong_; }

 private:
  bool NextCommand(ParsedCommand& command);
  // Answers the command, or returns the change it needs.
  std::optional<ReceiverChange> Carry(const ParsedCommand& command,
                                      const ReceiverReadings& receiver);
  void Answer(std::string text) { output_ += text; }

  const ReceiverProfile* profile_;
  std::string input_;
  std::vector<std::string> words_;  // the line being carried out
  std::size_t nextWord_ = 0;
  std::optional<ParsedCommand> awaiting_;
  std::string output_;
  bool vfoArguments_ = false;
  bool closing_ = false;
  bool lineTooLong_ = false;
};

}  // namespace civ::rigctld
