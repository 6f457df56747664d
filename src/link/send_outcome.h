#pragma once

namespace civ {

// What became of a setting handed to the link.
enum class SendOutcome {
  Sent,
  // No value the receiver's frames can carry (a frequency the five BCD bytes
  // cannot hold): nothing went out. Callers that prompt sound the buzz.
  Refused,
  // The link gave a frame up: the recovery's question, a line that failed.
  GivenUp,
};

}  // namespace civ
