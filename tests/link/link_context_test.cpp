// The link's operations for callers other than the operator: a network
// client's or a headless job's step gets its error back as a value and
// leaves the screen alone, and the line is held for the length of every
// multi-frame job.
#include "link/link_context.h"

#include <gtest/gtest.h>

#include <vector>

#include "link/frequency.h"
#include "link/program_memory_channel.h"
#include "link/request_status.h"
#include "link/station.h"
#include "model/controller_state.h"
#include "model/held_flag.h"
#include "model/mode_code.h"
#include "platform/display.h"
#include "sim/receiver_model.h"
#include "support/fake_network.h"
#include "support/fake_serial_ports.h"
#include "support/in_memory_files.h"
#include "support/recording_speaker.h"
#include "support/scripted_keyboard.h"
#include "support/test_machine.h"
#include "support/virtual_clock.h"

namespace civ {
namespace {

class LinkContextTest : public ::testing::Test, protected test::TestMachine {
 protected:
  void SetUp() override {
    ports.AttachReceiver(1, receiver);
    receiver.SetHertz(145'525'000);
    receiver.SetMode({0x05, 0x02});
    link.Open(platform, ports.ChooseDevice(1));
    // Something the operator has on the screen that a client must not touch.
    display.adapter().WriteGlyphs("OPERATOR");
  }

  std::string Row1() { return display.adapter().RowText(1).substr(0, 8); }

  Station station{platform, R7000Profile(), Station::Hearing::Nothing};
  ControllerState& state = station.state;
  ReceiverLink& link = station.link;
  ErrorAsValue policy;
  LinkContext client{platform, station, policy, nullptr};
};

TEST_F(LinkContextTest, AClientsStatusReadFillsTheLiveModelWithoutAWordOnTheScreen) {
  RequestStatus(client);

  ASSERT_TRUE(state.status.frequency);
  EXPECT_EQ(state.status.frequency->hertz, 145'525'000u);
  EXPECT_EQ(state.status.frequency->how, Learnt::ReadBack);
  ASSERT_TRUE(state.status.mode);
  ASSERT_NE(state.status.mode->mode, nullptr);
  EXPECT_EQ(state.status.mode->mode->directoryForm, "FMN");
  EXPECT_GT(state.status.mode->at, state.status.frequency->at);
  EXPECT_EQ(Row1(), "OPERATOR");
  EXPECT_FALSE(policy.error());
  EXPECT_TRUE(link.lineFree());
}

TEST_F(LinkContextTest, AClientsFailedStepComesBackAsItsErrorCodeAndTheNextOpenIsAfresh) {
  ports.VanishAt(1, clock.virtualNow());
  state.status.frequency = KnownFrequency{146'520'000, Learnt::ReadBack, 0};

  RequestStatus(client);

  // The reopen before the reads finds no device.
  ASSERT_TRUE(policy.error());
  EXPECT_EQ(*policy.error(), ErrorCode::DeviceFault);
  // Given up: what was known stays, and nothing was asked of the operator.
  EXPECT_EQ(state.status.frequency->hertz, 146'520'000u);
  EXPECT_EQ(Row1(), "OPERATOR");
  EXPECT_TRUE(speaker.sounds().empty());
  EXPECT_TRUE(link.lineFree());

  ports.Reappear(1);
  const std::size_t opensBefore = ports.opens().size();
  link.Reopen(platform);
  ASSERT_EQ(ports.opens().size(), opensBefore + 1);
  EXPECT_FALSE(ports.opens().back().keptOpen);
}

TEST_F(LinkContextTest, TheLineIsHeldForEveryFrameOfAProgramRunAndFreeAfterIt) {
  std::vector<bool> freeAtFrame;
  ports.OnWrite([&](const test::PortWrite&) { freeAtFrame.push_back(link.lineFree()); });
  const HeldFlag entryActive(state.memoryEntryActive, state.hold);
  const ModeCode& kFm = *R7000Profile().ModeByKey('F');

  ProgramMemoryChannel(client, 12, *Frequency::FromHertz(146'520'000), &kFm,
                       ShowWrittenChannel::Nothing);

  EXPECT_EQ(freeAtFrame, std::vector<bool>(4, false));
  EXPECT_TRUE(link.lineFree());
  EXPECT_EQ(receiver.channel(12).hertz, 146'520'000u);
}

TEST(StatusHoldTest, NamedFlagsAndGuardsFeedOneCountedHold) {
  ControllerState state;
  {
    HeldFlag directory(state.directoryActive, state.hold);
    {
      const StatusHold::Guard backup(state.hold);
      HeldFlag entry(state.memoryEntryActive, state.hold);
      entry.Set();  // setting a set flag again counts once
      entry.Clear();
      EXPECT_TRUE(state.StatusRequestsHeld());
      entry.Clear();  // and clearing a clear one not at all
    }
    EXPECT_TRUE(state.StatusRequestsHeld());
    directory.Clear();
    EXPECT_FALSE(state.StatusRequestsHeld());
    directory.Set();
    EXPECT_TRUE(state.directoryActive);
  }
  EXPECT_FALSE(state.directoryActive);
  EXPECT_FALSE(state.StatusRequestsHeld());
}

}  // namespace
}  // namespace civ
