/*
 * Starts a session past its first key and builds the status requests that command tests expect.
 */
#include "commands/command_session.h"

namespace civ::test {

Frames StatusRequestAt(Micros at) {
  return {Frame(at, "FE FE 08 02 03 FD"), Frame(at + kByteTime + kGatherTime, "FE FE 08 02 04 FD")};
}

void CommandSession::SetUp() {
  h.Start();
  h.Press("x");
  h.AdvanceSeconds(2);
}

}  // namespace civ::test

namespace civ::test {

// The request starts when the frame's last byte is out, so a 7-byte frame delays it by 7 byte
// times.
Frames StatusRequestAfter(const PortWrite& frame) {
  return StatusRequestAt(frame.at + static_cast<Micros>(frame.bytes.size()) * kByteTime);
}

}  // namespace civ::test
