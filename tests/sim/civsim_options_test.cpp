/*
 * Checks how the simulator's command line becomes an options structure. Frequency and mode texts
 * have parsers of their own, tested first, and the command line parser yields what they yield for
 * --frequency and --mode. Refusals come back as an empty optional, for the command line together
 * with a message in `error`.
 */
#include "sim/civsim_options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace civ::sim {
namespace {

// The conversion is exact, so a seventh decimal is refused and not rounded, and the result may
// have at most ten digits: 9999.999999 gives 9,999,999,999 Hz. Leading zeros do not count towards
// that limit. Zero itself is refused.
TEST(CivsimOptions, MegahertzToTheHertz) {
  const struct {
    const char* text;
    std::optional<std::uint64_t> hertz;
  } cases[] = {
      {"145.525", 145'525'000},
      {"25", 25'000'000},
      {"999.999", 999'999'000},
      {"30.12345", 30'123'450},
      {"0.000001", 1},
      {".5", 500'000},
      {"00146.52", 146'520'000},
      {"9999.999999", 9'999'999'999},
      {"10000", std::nullopt},  // more than ten digits of hertz
      {"145.5250001", std::nullopt},
      {"0", std::nullopt},
      {"0.0", std::nullopt},
      {"", std::nullopt},
      {".", std::nullopt},
      {"-5", std::nullopt},
      {"1.2.3", std::nullopt},
      {"145,5", std::nullopt},
      {"99999999999999999999999", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseMegahertz(c.text), c.hertz) << c.text;
}

// Names match in either case. An unknown one gives nullopt and not some default mode.
TEST(CivsimOptions, ModeNames) {
  EXPECT_EQ(ModeBytesNamed("AM"), (std::vector<std::uint8_t>{0x02}));
  EXPECT_EQ(ModeBytesNamed("fm"), (std::vector<std::uint8_t>{0x05}));
  EXPECT_EQ(ModeBytesNamed("FMn"), (std::vector<std::uint8_t>{0x05, 0x02}));
  EXPECT_EQ(ModeBytesNamed("SSB"), (std::vector<std::uint8_t>{0x05, 0x00}));
  EXPECT_EQ(ModeBytesNamed("USB"), std::nullopt);
}

TEST(CivsimOptions, CommandLine) {
  std::string error;
  const auto defaults = ParseCivsimOptions({}, error);
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->linkPath, "./COM1");
  EXPECT_TRUE(defaults->logPath.empty() && defaults->dumpPath.empty());
  EXPECT_TRUE(defaults->echo);
  EXPECT_FALSE(defaults->lineDevice);
  // These flags tell a value the user asked for from one that is merely the default, which the
  // value alone could not show.
  EXPECT_FALSE(defaults->hertzGiven || defaults->modeGiven);

  const auto all =
      ParseCivsimOptions({"--link", "/tmp/x/COM2", "--log", "-", "--dump", "d.txt", "--frequency",
                          "430.0125", "--mode", "SSB", "--no-echo", "--condition", "garbage",
                          "--quiet", "--state", "s.txt", "--line-device"},
                         error);
  ASSERT_TRUE(all) << error;
  EXPECT_EQ(all->linkPath, "/tmp/x/COM2");
  EXPECT_EQ(all->logPath, "-");
  EXPECT_EQ(all->dumpPath, "d.txt");
  EXPECT_EQ(all->hertz, 430'012'500u);
  EXPECT_EQ(all->mode, (std::vector<std::uint8_t>{0x05, 0x00}));
  EXPECT_FALSE(all->echo);
  EXPECT_EQ(all->condition, ReceiverModel::Condition::Garbage);
  EXPECT_TRUE(all->quiet);
  EXPECT_TRUE(all->lineDevice);
  EXPECT_EQ(all->statePath, "s.txt");
  EXPECT_TRUE(all->hertzGiven && all->modeGiven);
  EXPECT_FALSE(all->versionWanted || all->helpWanted);

  const auto panel = ParseCivsimOptions({"--panel", "panel.fifo", "--no-transceive"}, error);
  ASSERT_TRUE(panel) << error;
  EXPECT_EQ(panel->panelPath, "panel.fifo");
  EXPECT_FALSE(panel->transceive);
  // Looking at the defaults again shows that --no-transceive and --panel made the difference in
  // the parse above.
  EXPECT_TRUE(defaults->transceive && defaults->panelPath.empty());

  // The last of a repeated option counts; --help and --version end the
  // parsing wherever they stand.
  const auto repeated = ParseCivsimOptions({"--link", "a", "--mode", "AM", "--link", "b"}, error);
  ASSERT_TRUE(repeated) << error;
  EXPECT_EQ(repeated->linkPath, "b");
  EXPECT_EQ(repeated->mode, (std::vector<std::uint8_t>{0x02}));
  // "--bogus" is refused when it stands alone, as the list below shows. Here it is not reached,
  // because -h has already ended the parsing.
  const auto help = ParseCivsimOptions({"--quiet", "-h", "--bogus"}, error);
  ASSERT_TRUE(help);
  EXPECT_TRUE(help->helpWanted);
  const auto version = ParseCivsimOptions({"--version"}, error);
  ASSERT_TRUE(version);
  EXPECT_TRUE(version->versionWanted);

  // Covered are a missing value, an empty value, a value its parser rejects, an unknown option and
  // a bare word. The last entry is a conflict: --panel and --line-device are each accepted above,
  // but not together.
  const std::vector<std::vector<std::string>> refused{
      {"--link"},
      {"--log", ""},
      {"--frequency", "1e3"},
      {"--mode", "WFM"},
      {"--condition", "x"},
      {"--bogus"},
      {"COM1"},
      {"--state"},
      {"--panel", ""},
      {"--panel", "p", "--line-device"},
  };
  for (const auto& arguments : refused) {
    // The string is shared by all cases, so without clearing it an old message would pass for a
    // new one.
    error.clear();
    EXPECT_FALSE(ParseCivsimOptions(arguments, error)) << arguments[0];
    EXPECT_FALSE(error.empty()) << arguments[0];
  }
}

}  // namespace
}  // namespace civ::sim
