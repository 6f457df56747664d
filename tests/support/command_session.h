#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "support/harness.h"
#include "support/line_timing.h"

namespace civ::test {

using Frames = std::vector<PortWrite>;
using Sounds = std::vector<Sound>;

// A status request begun at `at` against the model receiver, which echoes
// every byte: the frequency read, then the mode read 0.2 s after the first
// byte came back, one byte time after `at` when the request (or the frame
// just before it) went out on an idle line.
Frames StatusRequestAt(Micros at);
// The status request that follows a frame at once: it begins when the frame
// has left the line, since the link drains before it is reopened.
Frames StatusRequestAfter(const PortWrite& frame);

// Appends frames to a list, for the longer expectations.
inline void Append(Frames& to, const Frames& more) {
  to.insert(to.end(), more.begin(), more.end());
}

// Runs the controller past the title screen to its command loop on the main
// screen, the start-up's status read done and every wait of the start-up
// over. For a session whose machine is arranged before it starts; the others
// use CommandSession.
void StartAtCommandLoop(Harness& h);

// The controller at its command loop on the main screen, the start-up's
// status read (145.525 MHz FM) done and every wait of the start-up over.
class CommandSession : public ::testing::Test {
 protected:
  void SetUp() override { StartAtCommandLoop(h); }

  // The "#" command: status checking off from here on.
  void DisableStatusChecking() { h.Press("#"); }
  // Typed text and ENTER, at the current virtual time.
  void Enter(std::string_view text) { h.Type(std::string(text) + "\r"); }
  // Row 25 without its trailing blanks: between commands, the status line.
  std::string StatusLine() const { return h.RowText(25); }

  Harness h;
};

}  // namespace civ::test
