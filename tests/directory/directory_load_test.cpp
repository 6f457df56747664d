// L and B at the directory menu: entries copied into the receiver's memory
// channels, each with its select, frequency, mode and write frames.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <tuple>

#include "directory/directory_session.h"
#include "platform/key_codes.h"
#include "support/command_session.h"
#include "support/line_timing.h"

namespace civ::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Channel = sim::ReceiverModel::Channel;

// A channel as what it holds, for comparing and printing.
using Stored = std::tuple<bool, std::uint64_t, std::vector<std::uint8_t>>;
Stored Holds(const Channel& channel) {
  return {channel.filled, channel.hertz, channel.mode};
}

constexpr std::string_view kEntryPrompt = "ENTER DIRECTORY SELECTION #?";
constexpr std::string_view kChannelPrompt = "MEMORY TO LOAD?";
constexpr std::string_view kFirstPrompt = "BEGINNING SELECTION # TO LOAD?";
constexpr std::string_view kLastPrompt = "ENDING SELECTION # TO LOAD?";
constexpr std::string_view kFirstChannelPrompt = "MEMORY # TO BEGIN LOADING?";
const Key kEsc{keys::kEscape};

// Select, frequency, mode and write, a pause after each but the write.
constexpr Micros kEntryTime = 3 * kFrameSpacingTime;

// Slot 1 the calling channel, slot 2 empty, slot 3 an airport.
constexpr std::string_view kCallingAndAirport =
    " 3 \r\n2M CALLING,145.5,FM\r\n,,\r\nJFK ATIS,128.725,AM\r\n";

// Slot n holds 144.0n MHz (n/100 past 144) in the modes AM, FM, FMN, SSB in
// turn: each channel loaded from it can be told from every other.
std::string NinetyNineStations() {
  std::string file = " 99 \r\n";
  const char* modes[] = {"AM", "FM", "FMN", "SSB"};
  for (int n = 1; n <= 99; ++n) {
    char line[48];
    std::snprintf(line, sizeof line, "STATION %d,144.%02d,%s\r\n", n, n, modes[n % 4]);
    file += line;
  }
  return file;
}

Channel StationChannel(int n) {
  const std::vector<std::uint8_t> modes[] = {{0x02}, {0x05}, {0x05, 0x02}, {0x05, 0x00}};
  return {true, 144'000'000u + static_cast<std::uint64_t>(n) * 10'000u, modes[n % 4]};
}

// What a block sent, frame by frame: the time and the command byte, and for
// a select the channel byte.
struct SentFrame {
  Micros at;
  std::uint8_t command;
  int channel = 0;
  bool operator==(const SentFrame&) const = default;
};
void PrintTo(const SentFrame& frame, std::ostream* out) {
  *out << "{at " << frame.at << " cmd " << int(frame.command) << " ch " << frame.channel << "}";
}
std::vector<SentFrame> Shapes(const Frames& frames) {
  std::vector<SentFrame> shapes;
  for (const PortWrite& write : frames)
    shapes.push_back(
        {write.at, write.bytes.at(4),
         write.bytes.at(4) == 0x08 ? write.bytes.at(5) / 16 * 10 + write.bytes.at(5) % 16 : 0});
  return shapes;
}
// Entries loaded into `channels` from `at` on, one every 0.6 s, then the
// select of channel 1 at once.
std::vector<SentFrame> BlockShapes(Micros at, int firstChannel, int entries) {
  std::vector<SentFrame> shapes;
  for (int k = 0; k < entries; ++k) {
    const Micros entryAt = at + k * kEntryTime;
    shapes.push_back({entryAt, 0x08, firstChannel + k});
    shapes.push_back({entryAt + kFrameSpacingTime, 0x05});
    shapes.push_back({entryAt + 2 * kFrameSpacingTime, 0x06});
    shapes.push_back({entryAt + 3 * kFrameSpacingTime, 0x09});
  }
  shapes.push_back({at + entries * kEntryTime, 0x08, 1});
  return shapes;
}

class DirectoryLoad : public DirectorySession {
 protected:
  void ExpectOnRow25(std::string_view prompt) { EXPECT_EQ(h.RowText(25), WithEscapeHint(prompt)); }
  void ExpectMenu() { EXPECT_EQ(h.Row(25).substr(0, 77), kMenuPrompt); }
};

TEST_F(DirectoryLoad, LoadsOneEntryWithItsFourFramesAndAsksNothingOfTheReceiver) {
  StartWith(kCallingAndAirport);
  OpenDirectory();
  Answer("");  // the second page, which L keeps
  const Micros t = h.Now();
  const std::size_t sounds = h.sounds().size();
  Answer("l");
  ExpectOnRow25(kEntryPrompt);
  EXPECT_EQ(h.Cursor(), (CursorPosition{25, 30}));
  Answer("1");
  ExpectOnRow25(kChannelPrompt);
  Answer("12");
  h.AdvanceSeconds(5);
  EXPECT_THAT(h.FramesSince(t), ElementsAre(Frame(t, "FE FE 08 02 08 12 FD"),
                                            Frame(t + 200'000, "FE FE 08 02 05 00 00 50 45 01 FD"),
                                            Frame(t + 400'000, "FE FE 08 02 06 05 FD"),
                                            Frame(t + 600'000, "FE FE 08 02 09 FD")));
  EXPECT_EQ(Holds(h.receiver().channel(12)), Holds({true, 145'500'000, {0x05}}));
  EXPECT_EQ(h.receiver().selectedChannel(), 12);
  EXPECT_EQ(SoundsFrom(sounds), (Sounds{KeyClickAt(t)})) << "the menu's click only";
  ExpectMenu();
  EXPECT_EQ(FirstShown(), 41);
}

TEST_F(DirectoryLoad, PanelKeepsItsTextsAndShowsTheChannelLoaded) {
  StartWith(kCallingAndAirport);
  h.Press("#");
  OpenDirectory();
  Answer("1");  // with status checking off the panel shows the entry tuned to
  h.AdvanceSeconds(1);
  const Micros t = h.Now();
  Answer("L");
  Answer("3");
  Answer("7");
  h.AdvanceSeconds(1);
  Answer("q");
  h.AdvanceSeconds(1);
  EXPECT_EQ(h.FramesSince(t).size(), 4u) << "no status request, on Q neither";
  EXPECT_EQ(h.RowText(25),
            " VFO FREQ ->145.5 MHz             MODE -> FM             SELECTED MEMORY -> 7");
}

struct RefusedPair {
  const char* entry;
  const char* channel;
};

class LoadOneRefusal : public DirectoryLoad, public testing::WithParamInterface<RefusedPair> {};

// Both questions are asked before either answer is judged, and a refusal
// asks both again.
TEST_P(LoadOneRefusal, BuzzesAndAsksBothQuestionsAgain) {
  StartWith(kCallingAndAirport);
  OpenDirectory();
  const Micros t = h.Now();
  const std::size_t sounds = h.sounds().size();
  Answer("L");
  Answer(GetParam().entry);
  ExpectOnRow25(kChannelPrompt);
  Answer(GetParam().channel);
  ExpectOnRow25(kEntryPrompt);
  EXPECT_EQ(SoundsFrom(sounds), (Sounds{KeyClickAt(t), ErrorBuzzAt(t)}));
  EXPECT_THAT(h.FramesSince(t), IsEmpty());

  // The last slot the list shows and the last channel, a fraction naming its
  // whole part: slot 480 lies beyond the count and is empty, so it sends a
  // frequency of 0 and no mode frame, and empties the channel.
  h.receiver().SetChannel(99, {true, 430'000'000, {0x02}});
  const Micros load = h.Now();
  Answer("480.9");
  Answer("99.5");
  h.AdvanceSeconds(1);
  EXPECT_THAT(h.FramesSince(load),
              ElementsAre(Frame(load, "FE FE 08 02 08 99 FD"),
                          Frame(load + 200'000, "FE FE 08 02 05 00 00 00 00 00 FD"),
                          Frame(load + 600'000, "FE FE 08 02 09 FD")));
  EXPECT_FALSE(h.receiver().channel(99).filled);
  ExpectMenu();
}

INSTANTIATE_TEST_SUITE_P(OutOfRange, LoadOneRefusal,
                         testing::Values(RefusedPair{"0", "12"}, RefusedPair{"481", "12"},
                                         RefusedPair{"1", "0"}, RefusedPair{"1", "100"},
                                         RefusedPair{"", ""}),
                         [](const auto& info) {
                           return "Entry" + std::string(info.param.entry) + "Channel" +
                                  std::string(info.param.channel);
                         });

// Slot 2 finer than a hertz, which the five BCD bytes cannot hold (only a
// hand-made file holds it).
constexpr std::string_view kFinerThanAHertz =
    " 3 \r\n2M CALLING,145.5,FM\r\nHAND MADE,145.1234567,FM\r\nJFK ATIS,128.725,AM\r\n";

// Such an entry sends nothing at all, so no write stores the frequency the
// receiver had before: L refuses it like an answer out of range, a block
// buzzes and goes on with the next entry in the next channel.
TEST_F(DirectoryLoad, AnEntryTheFiveBytesCannotHoldIsNeverWritten) {
  StartWith(kFinerThanAHertz);
  OpenDirectory();
  h.receiver().SetChannel(12, {true, 430'000'000, {0x02}});
  const Channel before = h.receiver().channel(12);
  Answer("L");
  Micros t = h.Now();
  std::size_t sounds = h.sounds().size();
  Answer("2");
  Answer("12");
  h.AdvanceSeconds(5);
  EXPECT_THAT(h.FramesSince(t), IsEmpty());
  EXPECT_EQ(SoundsFrom(sounds), (Sounds{ErrorBuzzAt(t)}));
  ExpectOnRow25(kEntryPrompt);
  h.Press(kEsc);
  EXPECT_EQ(Holds(h.receiver().channel(12)), Holds(before));

  const Channel left = h.receiver().channel(21);
  Answer("B");
  Answer("1");
  Answer("3");
  t = h.Now();
  sounds = h.sounds().size();
  Answer("20");
  h.AdvanceSeconds(5);
  EXPECT_EQ(Shapes(h.FramesSince(t)),
            (std::vector<SentFrame>{{t, 0x08, 20},
                                    {t + kFrameSpacingTime, 0x05},
                                    {t + 2 * kFrameSpacingTime, 0x06},
                                    {t + 3 * kFrameSpacingTime, 0x09},
                                    {t + kEntryTime, 0x08, 22},
                                    {t + kEntryTime + kFrameSpacingTime, 0x05},
                                    {t + kEntryTime + 2 * kFrameSpacingTime, 0x06},
                                    {t + kEntryTime + 3 * kFrameSpacingTime, 0x09},
                                    {t + 2 * kEntryTime, 0x08, 1}}));
  EXPECT_EQ(SoundsFrom(sounds), (Sounds{ErrorBuzzAt(t + kEntryTime)}));
  EXPECT_EQ(Holds(h.receiver().channel(21)), Holds(left));
  ExpectMenu();
}

TEST_F(DirectoryLoad, BlockOfAllNinetyNineFillsEveryChannelAndEndsOnChannelOne) {
  StartWith(NinetyNineStations());
  OpenDirectory();
  const Micros t = h.Now();
  const std::size_t sounds = h.sounds().size();
  Answer("b");
  ExpectOnRow25(kFirstPrompt);
  Answer("1");
  ExpectOnRow25(kLastPrompt);
  Answer("99");
  ExpectOnRow25(kFirstChannelPrompt);
  Answer("2");  // 99 entries from channel 2 would need a channel 100
  ExpectOnRow25(kFirstChannelPrompt);
  EXPECT_EQ(SoundsFrom(sounds), (Sounds{KeyClickAt(t), ErrorBuzzAt(t)}));

  const Micros start = h.Now();
  Answer("1");
  h.Advance(6 * kEntryTime + kFrameSpacingTime / 2);
  EXPECT_EQ(h.RowText(25), "LOADING MEMORY #  7  (<ESC> TO HALT)");
  h.AdvanceSeconds(70);
  EXPECT_EQ(Shapes(h.FramesSince(start)), BlockShapes(start, 1, 99));
  for (int n = 1; n <= 99; ++n)
    EXPECT_EQ(Holds(h.receiver().channel(n)), Holds(StationChannel(n))) << n;
  EXPECT_EQ(h.receiver().selectedChannel(), 1);
  ExpectMenu();
  EXPECT_EQ(FirstShown(), 1);

  Answer("q");
  h.AdvanceSeconds(1);
  EXPECT_EQ(h.RowText(25).substr(56), " SELECTED MEMORY -> 1");
}

// One answer after another, and the question row 25 shows after it.
struct BlockStep {
  const char* answer;
  std::string_view next;
  bool buzz;
};

TEST_F(DirectoryLoad, EachBlockQuestionIsAskedAgainAloneUntilItsAnswerFits) {
  StartWith(NinetyNineStations());
  OpenDirectory();
  Answer("B");
  const BlockStep steps[] = {
      {"0", kFirstPrompt, true},
      {"481", kFirstPrompt, true},
      {"5", kLastPrompt, false},
      {"4", kLastPrompt, true},  // below the beginning, which stands
      {"481", kLastPrompt, true},
      {"6.8", kFirstChannelPrompt, false},
      {"0", kFirstChannelPrompt, true},
      {"-1", kFirstChannelPrompt, true},
      {"99", kFirstChannelPrompt, true},  // 5 and 6 would need 99 and 100
      {"abc", "?", false},                // Redo from start, the prompt not written again
  };
  for (const BlockStep& step : steps) {
    const Micros at = h.Now();
    const std::size_t sounds = h.sounds().size();
    Answer(step.answer);
    EXPECT_EQ(h.RowText(25), step.next == "?" ? "?" : WithEscapeHint(step.next)) << step.answer;
    EXPECT_EQ(SoundsFrom(sounds), step.buzz ? Sounds{ErrorBuzzAt(at)} : Sounds{}) << step.answer;
    h.AdvanceSeconds(1);
  }
  EXPECT_THAT(h.FramesSince(0).size(), 2u) << "only the start-up's status request";

  const Micros start = h.Now();
  Answer("98.5");
  h.AdvanceSeconds(5);
  EXPECT_EQ(Shapes(h.FramesSince(start)), BlockShapes(start, 98, 2));
  EXPECT_EQ(Holds(h.receiver().channel(98)), Holds(StationChannel(5)));
  EXPECT_EQ(Holds(h.receiver().channel(99)), Holds(StationChannel(6)));
}

struct HaltCase {
  const char* name;
  std::vector<std::pair<Micros, Key>> keys;  // pressed this long after the block begins
  int loaded;                                // entries loaded before the halt
};

class BlockLoadHalt : public DirectoryLoad, public testing::WithParamInterface<HaltCase> {};

TEST_P(BlockLoadHalt, EscapeStopsBeforeTheNextEntryAndSelectsChannelOne) {
  StartWith(NinetyNineStations());
  OpenDirectory();
  Answer("b");
  Answer("1");
  Answer("10");
  h.Type("1");
  // ENTER queued first, so that an ESC of the same moment comes after it.
  const Micros start = h.Now();
  const std::size_t sounds = h.sounds().size();
  h.PressAt(start, Key{"\r"});
  for (const auto& [after, key] : GetParam().keys) h.PressAt(start + after, key);
  std::string lineAtChannelOne;
  h.ports().OnWrite([this, &lineAtChannelOne](const PortWrite& write) {
    if (write.bytes == Hex("FE FE 08 02 08 01 FD")) lineAtChannelOne = h.RowText(25);
  });
  h.AdvanceSeconds(10);

  const int loaded = GetParam().loaded;
  const Micros halt = start + loaded * kEntryTime;
  EXPECT_EQ(Shapes(h.FramesSince(start)), BlockShapes(start, 1, loaded));
  EXPECT_EQ(lineAtChannelOne,
            "LOADING MEMORY #  " + std::to_string(loaded + 1) + "  (<ESC> TO HALT)")
      << "the entry whose turn it was is named, and not loaded";
  for (int n = 1; n <= 10; ++n)
    EXPECT_EQ(Holds(h.receiver().channel(n)), Holds(n <= loaded ? StationChannel(n) : Channel{}))
        << n;
  EXPECT_EQ(SoundsFrom(sounds), (Sounds{KeyClickAt(halt)})) << "ESC clicks, the x does not";
  EXPECT_EQ(h.receiver().selectedChannel(), 1);
  ExpectMenu();
}

INSTANTIATE_TEST_SUITE_P(Keys, BlockLoadHalt,
                         testing::Values(
                             // Typed ahead with the last answer: nothing is loaded.
                             HaltCase{"BeforeTheFirstEntry", {{0, kEsc}}, 0},
                             // Keys are looked at once an entry: the x during entry 2 is dropped,
                             // the ESC during entry 3 is taken when entry 4's turn comes.
                             HaltCase{"DuringTheThirdEntry",
                                      {{kEntryTime + 100'000, Key{"x"}},
                                       {2 * kEntryTime + 500'000, kEsc}},
                                      3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace civ::test
