#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/time.h"

namespace civ {

// One connection as its protocol sees it. The ConnectionServer reads the
// socket into it, asks it to answer, writes what it answered and closes it;
// the protocol's own state and its use of the receiver stay behind this.
class Conversation {
 public:
  virtual ~Conversation() = default;

  // Wants the socket read now; false leaves what came in the socket.
  virtual bool TakesInput() const = 0;
  // How many bytes Receive() takes now.
  virtual std::size_t InputRoom() const = 0;
  // Takes what was read; true when it held a whole request, which keeps
  // the connection's place from a newcomer.
  virtual bool Receive(std::string_view bytes) = 0;
  // Answers as far as it can, onto `out`.
  virtual void Advance(std::string& out) = 0;

  // Waits for something of the protocol's own (the receiver's line, say):
  // in use as much as one being answered, and never closed for a newcomer.
  virtual bool Busy() const = 0;
  // Has something to answer the next time the server's timer is served.
  virtual bool Due() const = 0;
  // When it wants the timer served for it; nullopt when it waits for
  // nothing timed.
  virtual std::optional<Micros> NextWake(Micros now) const = 0;

  // Closes once everything answered is written.
  virtual bool Closing() const = 0;
  // Why it is closed when the protocol has its own reason.
  virtual std::optional<std::string> WhyClosed() const = 0;
};

// The protocol a ConnectionServer serves.
class ConversationProtocol {
 public:
  virtual ~ConversationProtocol() = default;
  // The conversation of a connection just accepted; `id` names it to the
  // server's Serve() later.
  virtual std::unique_ptr<Conversation> Open(std::uint64_t id, const std::string& peer) = 0;
  // The protocol's own next deadline, beside its conversations'.
  virtual std::optional<Micros> NextWake() const = 0;
  // Served each time the timer is, after the conversations that were due.
  virtual void ServeTimer() = 0;
};

}  // namespace civ
