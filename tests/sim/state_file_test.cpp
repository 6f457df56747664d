#include "sim/state_file.h"

#include <gtest/gtest.h>

#include <string>

namespace civ::sim {
namespace {

std::string DumpOf(const ReceiverModel& model) {
  return model.StateLine() + "\n" + model.MemoryDump();
}

// Whatever the dump can say comes back as it was: named and unnamed modes,
// a channel without a mode, nothing current, the selected channel.
TEST(StateFile, TakesBackEverythingTheDumpHolds) {
  ReceiverModel written;
  written.SetChannel(1, {true, 145'500'000, {0x05, 0x02}});
  written.SetChannel(7, {true, 25'000'000, {0x02}});
  written.SetChannel(42, {true, 999'999'999, {0x05, 0x00}});
  written.SetChannel(98, {true, 430'012'500, {0x05, 0x01}});
  written.SetChannel(99, {true, 146'520'000, {}});
  written.SetHertz(430'012'500);
  written.SetMode({0x05, 0x01});
  written.SetSelectedChannel(98);

  ReceiverModel read;
  LoadState(DumpOf(written), read);
  EXPECT_EQ(DumpOf(read), DumpOf(written));
  EXPECT_EQ(read.hertz(), 430'012'500u);
  EXPECT_EQ(read.mode(), (std::vector<std::uint8_t>{0x05, 0x01}));
  EXPECT_EQ(read.selectedChannel(), 98);

  // An empty channel selected leaves nothing current.
  written.SetHertz(0);
  written.SetMode({});
  LoadState(DumpOf(written), read);
  EXPECT_EQ(read.hertz(), 0u);
  EXPECT_TRUE(read.mode().empty());
}

// A damaged file is refused whole, naming the line, and the model keeps
// what it had, so that nothing half-read is ever written back over it.
TEST(StateFile, RefusesADamagedFileWithoutTouchingTheModel) {
  ReceiverModel good;
  good.SetChannel(5, {true, 145'500'000, {0x05}});
  const std::string dump = DumpOf(good);
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = dump;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  struct Case {
    std::string text;
    std::string fault;
  };
  const Case cases[] = {
      {"", "line 0:"},
      {dump.substr(0, dump.size() - 9), "line 99:"},  // the last channel missing
      {dump + "extra\n", "line 101:"},
      {replaced("current", "currant"), "line 1:"},
      {replaced("145.525000", "145.5250001"), "line 1:"},
      {replaced(" FM channel", " XM channel"), "line 1:"},
      {replaced("channel 01", "channel 00"), "line 1:"},
      {replaced("05 145.500000 FM", "05 145.500000"), "line 6:"},
      {replaced("05 145.500000 FM", "05 -1 FM"), "line 6:"},
      {replaced("05 145.500000 FM", "05 0.000000 FM"), "line 6:"},
      {replaced("06 empty", "07 empty"), "line 7:"},
      {replaced("06 empty", "06 full"), "line 7:"},
      {replaced("05 145.500000 FM", "05 145.500000 05 02 00"), "line 6:"},
  };
  for (const Case& c : cases) {
    ReceiverModel model;
    model.SetChannel(3, {true, 28'000'000, {0x02}});
    const std::string before = DumpOf(model);
    try {
      LoadState(c.text, model);
      ADD_FAILURE() << "taken: " << c.fault;
    } catch (const StateFileError& refused) {
      EXPECT_EQ(std::string(refused.what()).substr(0, c.fault.size()), c.fault) << refused.what();
    }
    EXPECT_EQ(DumpOf(model), before) << c.fault;
  }
}

}  // namespace
}  // namespace civ::sim
