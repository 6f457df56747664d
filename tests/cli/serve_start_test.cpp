#include "cli/serve_start.h"

#include <gtest/gtest.h>

namespace civ {
namespace {

using Lines = std::vector<std::string>;

const PortChoice kCable(1, "/dev/ttyUSB0", "./COM1 -> /dev/ttyUSB0");

// What a service's log shows first: where clients reach it, which receiver
// it drives, and for an address beyond this machine that it is open to all.
TEST(ServeStart, SaysWhereItListensAndWhichReceiverAndWarnsBeyondLoopback) {
  const std::string open =
      " can tune the receiver, since the protocol has no authentication; listen on 127.0.0.1 "
      "and reach it through an ssh tunnel (ssh -N -L 4532:127.0.0.1:4532 HOST)";
  // The host as plain text: g++ 12 at -O3 takes a std::string in a table
  // like this one for uninitialised.
  const struct {
    struct {
      const char* host;
      int port;
    } address;
    Lines lines;
  } cases[] = {
      {{"127.0.0.1", 4532},
       {"listening for rigctld-protocol clients on 127.0.0.1:4532",
        "receiver device: COM1 (./COM1 -> /dev/ttyUSB0)"}},
      {{"localhost", 4532},
       {"listening for rigctld-protocol clients on localhost:4532",
        "receiver device: COM1 (./COM1 -> /dev/ttyUSB0)"}},
      {{"::1", 4532},
       {"listening for rigctld-protocol clients on [::1]:4532",
        "receiver device: COM1 (./COM1 -> /dev/ttyUSB0)"}},
      {{"0.0.0.0", 4532},
       {"listening for rigctld-protocol clients on 0.0.0.0:4532",
        "receiver device: COM1 (./COM1 -> /dev/ttyUSB0)",
        "warning: anyone who can reach 0.0.0.0:4532" + open}},
      {{"192.168.1.20", 4532},
       {"listening for rigctld-protocol clients on 192.168.1.20:4532",
        "receiver device: COM1 (./COM1 -> /dev/ttyUSB0)",
        "warning: anyone who can reach 192.168.1.20:4532" + open}},
      {{"::", 4532},
       {"listening for rigctld-protocol clients on [::]:4532",
        "receiver device: COM1 (./COM1 -> /dev/ttyUSB0)",
        "warning: anyone who can reach [::]:4532" + open}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ServeStartLines({c.address.host, c.address.port}, 4532, kCable), c.lines)
        << c.address.host;
}

TEST(ServeStart, NamesThePortBoundAndLeavesOutAReceiverTheSettingsDoNotName) {
  EXPECT_EQ(ServeStartLines({"127.0.0.1", 0}, 40123, std::nullopt),
            (Lines{"listening for rigctld-protocol clients on 127.0.0.1:40123"}));
  EXPECT_EQ(ServeStartLines({"127.0.0.1", 4532}, 4532,
                            PortChoice(1, "/dev/ttyS0", "/dev/ttyS0, since ./COM1 does not exist"))
                .back(),
            "receiver device: COM1 (/dev/ttyS0, since ./COM1 does not exist)");
}

}  // namespace
}  // namespace civ
