/*
 * Computes the frames a status request should put on the line, and brings a harness to its command
 * loop.
 */
#include "support/command_session.h"

namespace civ::test {

Frames StatusRequestAt(Micros at) {
  return {Frame(at, "FE FE 08 02 03 FD"), Frame(at + kAnsweredRead, "FE FE 08 02 04 FD")};
}

Frames StatusRequestAfter(const PortWrite& frame) {
  return StatusRequestAt(frame.at + static_cast<Micros>(frame.bytes.size()) * kByteTime);
}

void StartAtCommandLoop(Harness& h) {
  h.Start();
  h.Press("x");
  h.AdvanceSeconds(2);
  // A failed ASSERT_TRUE returns from this function only.
  ASSERT_TRUE(h.running()) << "the controller ended before its command loop";
}

}  // namespace civ::test
