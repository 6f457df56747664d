// A refused typed answer: the error buzz always, and with the key beeps off
// its row flashes inverted for two clock ticks before the question is asked
// again.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "screen/sounds.h"
#include "support/command_session.h"

namespace civ::test {
namespace {

using testing::ElementsAre;

constexpr Micros kFlash = SecondsToMicros(kRefusalFlashTicks / kTicksPerSecond);

struct FlashCase {
  const char* what;
  const char* settings;
  int row;               // where the refused question stands
  const char* open;      // keys that bring the question up
  const char* refused;   // an answer it refuses
  std::uint8_t colours;  // the row's attribute as asked
  bool flashes;
};

void PrintTo(const FlashCase& c, std::ostream* out) {
  *out << c.what;
}

class RefusalFlash : public testing::TestWithParam<FlashCase> {};

TEST_P(RefusalFlash, InvertsTheQuestionsRowOnlyWithTheKeyBeepsOff) {
  const FlashCase& c = GetParam();
  Harness h;
  h.files().Put("R7000.PIF", c.settings);
  StartAtCommandLoop(h);
  h.Type(c.open);
  h.AdvanceSeconds(1);
  const std::string asked = h.Row(c.row);
  std::vector<std::uint8_t> shown;
  for (int column = 1; column <= kScreenColumns; ++column)
    shown.push_back(h.Attribute(c.row, column));

  const Micros refusedAt = h.Now();
  h.Type(c.refused);
  h.Advance(1);
  EXPECT_THAT(h.SoundsSince(refusedAt), ElementsAre(Sound{refusedAt, 50, 5, false}));
  // Foreground and background swapped while it flashes.
  const int inverted = ((c.colours & 0x07) << 4) | (c.colours >> 4);
  EXPECT_EQ(shown.front(), c.colours);
  EXPECT_EQ(h.Attribute(c.row, 1), c.flashes ? inverted : c.colours);
  EXPECT_EQ(h.Attribute(c.row, kScreenColumns), c.flashes ? inverted : c.colours);

  h.AdvanceTo(refusedAt + kFlash - 1);
  EXPECT_EQ(h.Row(c.row) == asked, !c.flashes) << "the question came back before the flash ended";
  h.AdvanceTo(refusedAt + kFlash);
  EXPECT_EQ(h.Row(c.row), asked);
  for (int column = 1; column <= kScreenColumns; ++column)
    EXPECT_EQ(h.Attribute(c.row, column), shown[column - 1]) << "column " << column;
}

INSTANTIATE_TEST_SUITE_P(
    Questions, RefusalFlash,
    testing::Values(FlashCase{"frequency, key beeps off", " 1 , 2 , 0 , 0 , 3 \r\n", 20, "F", "5\r",
                              0x07, true},
                    FlashCase{"frequency, key beeps on", " 1 , 2 , 0 , 1 , 3 \r\n", 20, "F", "5\r",
                              0x07, false},
                    FlashCase{"directory entry number, key beeps off", " 1 , 2 , 0 , 0 , 3 \r\n",
                              25, "TE\r", "501\r", 0x07, true}),
    [](const auto& info) {
      std::string name;
      for (const char ch : std::string(info.param.what))
        if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
      return name;
    });

}  // namespace
}  // namespace civ::test
