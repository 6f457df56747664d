// --listen and --serve: where the server listens, and what is refused.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/listen_address.h"

namespace civ {
namespace {

TEST(ListenAddress, TakesHostAndPortWithTheLoopbackAsDefault) {
  struct Case {
    const char* text;
    std::optional<std::string> host;  // nullopt: refused
    // Left at 0 by the refused rows, where it is not compared.
    int port = 0;
  };
  const Case cases[] = {
      {"4532", "127.0.0.1", 4532},
      {"0.0.0.0:4532", "0.0.0.0", 4532},
      {"[::1]:4532", "::1", 4532},
      {"localhost:1", "localhost", 1},
      {"65535", "127.0.0.1", 65535},
      {"0", std::nullopt},
      {"65536", std::nullopt},
      {":4532", std::nullopt},
      {"host:", std::nullopt},
      {"4532x", std::nullopt},
      {"::1:4532", std::nullopt},
      {"[::1]4532", std::nullopt},
      {"", std::nullopt},
      {"-1", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<ListenAddress> got = ParseListenAddress(c.text);
    if (!c.host) {
      EXPECT_FALSE(got) << c.text;
      continue;
    }
    // Ends the test on failure, so the lines below never dereference an empty optional.
    ASSERT_TRUE(got) << c.text;
    EXPECT_EQ(got->host, *c.host) << c.text;
    EXPECT_EQ(got->port, c.port) << c.text;
  }
}

TEST(ListenAddress, ListenRunsTheScreenAndServeRunsWithoutIt) {
  using Action = CommandLine::Action;
  struct Case {
    std::vector<std::string> arguments;
    Action action;
    bool listens;
  };
  // --listen keeps the Run action and adds an address, while --serve is an action of its own, and
  // the two cannot be joined. A refused command line leaves listen empty, even where the --listen
  // address was well formed.
  const Case cases[] = {
      {{}, Action::Run, false},
      {{"--listen", "4532"}, Action::Run, true},
      {{"--serve", "0.0.0.0:4532"}, Action::Serve, true},
      {{"--serve", "port"}, Action::Refuse, false},
      {{"--listen", "4532", "--serve", "4533"}, Action::Refuse, false},
      {{"--listen", "4532", "--probe"}, Action::Refuse, false},
      {{"--serve"}, Action::Refuse, false},
  };
  for (const Case& c : cases) {
    const CommandLine got = ParseCommandLine(c.arguments);
    const std::string shown = c.arguments.empty() ? "(none)" : c.arguments[0];
    EXPECT_EQ(got.action, c.action) << shown;
    EXPECT_EQ(got.listen.has_value(), c.listens) << shown;
  }
  // Compared whole: a bad address gets its own message, without the usage line.
  EXPECT_EQ(ParseCommandLine({"--serve", "port"}).text,
            "civctl: --serve port: give [HOST:]PORT, a port from 1 to 65535\n");
}

}  // namespace
}  // namespace civ
