#pragma once

#include <gtest/gtest.h>

#include "support/command_session.h"

namespace civ::test {

// The controller at its command loop with the rigctld-protocol server
// beside it, and scripted clients of that server.
class StationHub : public ::testing::Test {
 protected:
  static constexpr int kPort = 4532;

  void SetUp() override {
    h.ListenOn(kPort);
    StartAtCommandLoop(h);
    start = h.Now();
  }
  FakeClient& Connect(Micros at) { return h.network().Connect(kPort, at); }

  Harness h;
  Micros start = 0;
};

}  // namespace civ::test
