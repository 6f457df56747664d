/*
 * Covers the two steps from raw input to a panel command. PanelLineSplitter gathers pieces of any
 * length into lines and holds an unfinished rest until the next Feed; ParsePanelLine then turns
 * one line into a dial or mode command or gives a reason for refusing it.
 */
#include "sim/panel_commands.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace civ::sim {
namespace {

using Kind = PanelCommand::Kind;

// A blank line is accepted and gives the default command, so it must not be mistaken for a
// refusal. Keywords match in either case but need a blank after them: "dial145.5" is refused.
TEST(PanelCommands, Lines) {
  const struct {
    const char* line;
    std::optional<PanelCommand> command;
  } cases[] = {
      {"dial 145.5", PanelCommand{Kind::Dial, 145'500'000, {}}},
      {"  DIAL\t430.0125  ", PanelCommand{Kind::Dial, 430'012'500, {}}},
      {"dial 25", PanelCommand{Kind::Dial, 25'000'000, {}}},
      {"mode FMN", PanelCommand{Kind::Mode, 0, {0x05, 0x02}}},
      {"Mode am", PanelCommand{Kind::Mode, 0, {0x02}}},
      {"mode SSB", PanelCommand{Kind::Mode, 0, {0x05, 0x00}}},
      {"", PanelCommand{}},
      {" \t ", PanelCommand{}},
      {"dial", std::nullopt},
      {"dial 0", std::nullopt},
      {"dial 10000", std::nullopt},
      {"dial 145.5 146", std::nullopt},
      {"dial 145,5", std::nullopt},
      {"dial -1", std::nullopt},
      {"mode", std::nullopt},
      {"mode WFM", std::nullopt},
      {"mode FM FM", std::nullopt},
      {"tune 145.5", std::nullopt},
      {"dial145.5", std::nullopt},
  };
  for (const auto& c : cases) {
    std::string refusal;
    EXPECT_EQ(ParsePanelLine(c.line, refusal), c.command) << "'" << c.line << "'";
    // The reason is filled in exactly when no command comes back.
    EXPECT_EQ(refusal.empty(), c.command.has_value()) << "'" << c.line << "': " << refusal;
  }
}

using Line = PanelLineSplitter::Line;

TEST(PanelLineSplitter, CutsLinesWhereverThePiecesEnd) {
  PanelLineSplitter splitter;
  EXPECT_TRUE(splitter.Feed("dial 14").empty());
  // The "5.5" completes the "dial 14" held from the first piece, the carriage return is dropped,
  // and the "mo" waits for its "de AM".
  EXPECT_EQ(splitter.Feed("5.5\r\nmode FM\n\nmo"),
            (std::vector<Line>{{"dial 145.5"}, {"mode FM"}, {""}}));
  EXPECT_EQ(splitter.Feed("de AM\n"), std::vector<Line>{{"mode AM"}});
}

TEST(PanelLineSplitter, AnOverlongLineComesOutOnceAndSpoilsNothingAfter) {
  const std::size_t longest = PanelLineSplitter::kLongestLine;
  PanelLineSplitter splitter;
  const std::string kept(longest, 'x');
  // A line of exactly the longest length is still whole; the carriage return does not count
  // towards it.
  EXPECT_EQ(splitter.Feed(kept + "\r\n"), std::vector<Line>{{kept}});
  // Fed in pieces far longer than a line, as a flood would come.
  for (int piece = 0; piece < 100; ++piece)
    EXPECT_TRUE(splitter.Feed(std::string(10 * longest, 'y')).empty());
  // The flood is reported only when its line end arrives, as one entry with the overlong mark and
  // no text. The line after it in the same piece is cut as usual.
  EXPECT_EQ(splitter.Feed("yyy\ndial 145.5\n"), (std::vector<Line>{{"", true}, {"dial 145.5"}}));
  EXPECT_EQ(splitter.Feed(std::string(longest + 1, 'z') + "\n"), (std::vector<Line>{{"", true}}));
}

}  // namespace
}  // namespace civ::sim
