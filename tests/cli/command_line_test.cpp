#include "cli/command_line.h"

#include <gtest/gtest.h>

namespace civ {
namespace {

TEST(CommandLine, ChoosesTheActionOrRefusesWithTheUsageLine) {
  using Action = CommandLine::Action;
  struct Case {
    std::vector<std::string> arguments;
    Action action;
  };
  const Case cases[] = {
      {{}, Action::Run},
      {{"--probe"}, Action::Probe},
      {{"--init"}, Action::Init},
      {{"--help"}, Action::Print},
      {{"-h"}, Action::Print},
      {{"--version"}, Action::Print},
      {{"--bogus"}, Action::Refuse},
      {{"-x"}, Action::Refuse},
      {{"COM1"}, Action::Refuse},
      {{"--probe", "--init"}, Action::Refuse},
  };
  for (const Case& c : cases) {
    const std::string shown = c.arguments.empty() ? "(none)" : c.arguments.front();
    const CommandLine got = ParseCommandLine(c.arguments);
    EXPECT_EQ(got.action, c.action) << shown;
    if (c.action == Action::Refuse) {
      EXPECT_EQ(got.text.substr(0, 8), "civctl: ") << shown;
      EXPECT_NE(got.text.find(std::string(kCivctlUsage) + "\n"), std::string::npos) << shown;
    }
  }
  EXPECT_EQ(ParseCommandLine({"--version"}).text, std::string("civctl ") + CIV_VERSION + "\n");
  const std::string help = ParseCommandLine({"--help"}).text;
  for (const char* option : {"--probe", "--init", "--version", "--help"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace civ
