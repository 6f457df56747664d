/*
 * Checks ParseCommandLine by table: each row gives arguments and the action or channel range
 * expected, and a loop parses and compares them. A refusal is a returned value, Action::Refuse
 * with its message in text, so the tests read the same kind of object whether the arguments were
 * accepted or not. Single calls after the loops look at parsed fields and defaults.
 */
#include "cli/command_line.h"

#include <gtest/gtest.h>

namespace civ {
namespace {

// In the rows below some options choose an action and others only modify one. Two of the first
// kind clash, and a modifier is refused alone or beside an action it does not belong to, as
// --verify is with --read-memories.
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
      {{"--read-memories", "b.dir"}, Action::ReadMemories},
      {{"--read-memories", "b.dir", "--reselect", "5", "--force"}, Action::ReadMemories},
      {{"--read-memories"}, Action::Refuse},
      {{"--read-memories", "b.dir", "--reselect", "100"}, Action::Refuse},
      {{"--reselect", "5"}, Action::Refuse},
      {{"--export-csv", "-"}, Action::ExportCsv},
      {{"--import-csv", "list.csv", "--force"}, Action::ImportCsv},
      {{"--import-csv", "a.csv", "--export-csv", "b.csv"}, Action::Refuse},
      {{"--probe", "--read-memories", "b.dir"}, Action::Refuse},
      {{"--force"}, Action::Refuse},
      {{"--channels", "1-5"}, Action::Refuse},
      {{"--write-memories", "b.dir"}, Action::WriteMemories},
      {{"--write-memories", "b.dir", "--channels", "3-5", "--verify"}, Action::WriteMemories},
      {{"--write-memories", "b.dir", "--force"}, Action::Refuse},
      {{"--write-memories", "b.dir", "--read-memories", "c.dir"}, Action::Refuse},
      {{"--verify"}, Action::Refuse},
      {{"--read-memories", "b.dir", "--verify"}, Action::Refuse},
  };
  for (const Case& c : cases) {
    // Labels a failure with the first argument only, so rows that open with the same option look
    // alike in the output. The empty row needs its own label, since front() on an empty vector is
    // undefined.
    const std::string shown = c.arguments.empty() ? "(none)" : c.arguments.front();
    const CommandLine got = ParseCommandLine(c.arguments);
    EXPECT_EQ(got.action, c.action) << shown;
    if (c.action == Action::Refuse) {
      EXPECT_EQ(got.text.substr(0, 8), "civctl: ") << shown;
      // find() gives npos when the usage line is absent; the wording around it is not checked
      // here.
      EXPECT_NE(got.text.find(std::string(kCivctlUsage) + "\n"), std::string::npos) << shown;
    }
  }
  const CommandLine backup = ParseCommandLine({"--read-memories", "b.dir", "--reselect", "5"});
  EXPECT_EQ(backup.file, "b.dir");
  EXPECT_EQ(backup.reselectChannel, 5);
  EXPECT_FALSE(backup.force);
  EXPECT_TRUE(ParseCommandLine({"--import-csv", "l.csv", "--force"}).force);
  const CommandLine restore =
      ParseCommandLine({"--write-memories", "b.dir", "--channels", "3-5", "--verify"});
  EXPECT_EQ(restore.file, "b.dir");
  EXPECT_EQ(restore.channels, (ChannelRange{3, 5}));
  EXPECT_TRUE(restore.verify);
  // Leaving out --channels means channels 1 to 99, for a restore as for a backup.
  EXPECT_EQ(ParseCommandLine({"--write-memories", "b.dir"}).channels, (ChannelRange{1, 99}));
  EXPECT_EQ(ParseCommandLine({"--version"}).text, std::string("civctl ") + CIV_VERSION + "\n");
  const std::string help = ParseCommandLine({"--help"}).text;
  for (const char* option :
       {"--probe", "--init", "--version", "--help", "--read-memories FILE", "--channels A-B",
        "--reselect N", "--export-csv FILE", "--import-csv FILE"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
}

TEST(CommandLine, TakesTheBackupsChannelRangeOrRefusesItInOneLine) {
  struct Case {
    const char* range;
    std::optional<ChannelRange> channels;
  };
  // Both ends must lie in 1 to 99 and A may equal B, so 42-42 is one channel; 05-09 reads as 5 to
  // 9. A sign, a blank, a missing end or a third number refuses the whole range.
  const Case cases[] = {
      {"1-99", ChannelRange{1, 99}}, {"3-7", ChannelRange{3, 7}}, {"42-42", ChannelRange{42, 42}},
      {"05-09", ChannelRange{5, 9}}, {"7-3", std::nullopt},       {"0-5", std::nullopt},
      {"1-100", std::nullopt},       {"5", std::nullopt},         {"-5", std::nullopt},
      {"1-", std::nullopt},          {"1-5-7", std::nullopt},     {"+1-5", std::nullopt},
      {"1 -5", std::nullopt},        {"a-b", std::nullopt},       {"", std::nullopt},
  };
  for (const Case& c : cases) {
    const CommandLine got = ParseCommandLine({"--read-memories", "b.dir", "--channels", c.range});
    if (c.channels) {
      EXPECT_EQ(got.action, CommandLine::Action::ReadMemories) << c.range;
      EXPECT_EQ(got.channels, *c.channels) << c.range;
    } else {
      EXPECT_EQ(got.action, CommandLine::Action::Refuse) << c.range;
      // Compared whole, so this refusal carries no usage line, unlike those in the test above.
      EXPECT_EQ(got.text, std::string("civctl: --channels ") + c.range +
                              ": give A-B, two channels from 1 to 99 with A no more than B\n")
          << c.range;
    }
  }
  EXPECT_EQ(ParseCommandLine({"--read-memories", "b.dir"}).channels, (ChannelRange{1, 99}));
}

}  // namespace
}  // namespace civ
