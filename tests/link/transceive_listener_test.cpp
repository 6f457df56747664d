// What the receiver volunteers, taken into the live model: the panel while
// the line is free, held for the end of a job, given way to a newer answer,
// and only heard while status checking is disabled.
#include "link/transceive_listener.h"

#include <gtest/gtest.h>

#include "link/link_context.h"
#include "link/receiver_profile.h"
#include "link/request_status.h"
#include "link/station.h"
#include "model/controller_state.h"
#include "model/mode_code.h"
#include "platform/display.h"
#include "support/fake_network.h"
#include "support/fake_serial_ports.h"
#include "support/hex.h"
#include "support/in_memory_files.h"
#include "support/recording_speaker.h"
#include "support/scripted_keyboard.h"
#include "support/test_machine.h"
#include "support/virtual_clock.h"

namespace civ {
namespace {

using test::Hex;

// Sent by 08 to address 00 with command 00. The data read from the back is 01 45 50 00 00, or
// 145,500,000 Hz.
const std::string kDialed145_5 = "FE FE 00 08 00 00 00 50 45 01 FD";
const std::string kFmNarrow = "FE FE 00 08 01 05 02 FD";
// An answer to a frequency read, with 146,200,000 Hz. It differs from the dialled frequency and
// from the one set up below, so a test can tell which of the three reached the panel.
const std::string kAnswer146_2 = "FE FE 02 08 03 00 00 20 46 01 FD";

class TransceiveListenerTest : public ::testing::Test, protected test::TestMachine {
 protected:
  void SetUp() override {
    // The clock is moved on first so that a frame heard now is stamped later than the frequency
    // below, which is stamped 0. With equal times the tests could not tell newer from older.
    clock.AdvanceTo(1'000'000);
    state.status.frequency = KnownFrequency{145'525'000, Learnt::ReadBack, 0};
  }
  void Hear(const std::string& hex, bool lineFree = true) { listener.Hear(Hex(hex), lineFree); }
  // Dereferences the panel's frequency unchecked, which holds because SetUp stores one and no test
  // clears it.
  std::optional<std::uint64_t> ShownHertz() const { return state.status.frequency->hertz; }

  Station station{platform, R7000Profile(), Station::Hearing::Transceive};
  ControllerState& state = station.state;
  TransceiveListener& listener = station.listener;
};

TEST_F(TransceiveListenerTest, AFrameOnAFreeLineGoesToThePanelAndAsksForARedraw) {
  Hear(kDialed145_5 + " " + kFmNarrow);
  EXPECT_EQ(ShownHertz(), 145'500'000u);
  EXPECT_EQ(state.status.frequency->how, Learnt::Transceive);
  EXPECT_EQ(state.status.frequency->at, 1'000'000);
  ASSERT_TRUE(state.status.mode);
  EXPECT_EQ(state.status.mode->mode, R7000Profile().ModeByKey('N'));
  EXPECT_EQ(state.status.heardFrequency->hertz, 145'500'000u);
  EXPECT_EQ(listener.framesHeard(), 2u);
  EXPECT_TRUE(clock.watches().TakeRedrawRequest());
}

TEST_F(TransceiveListenerTest, HeardWhileHeldWaitsForTheLineAndGivesWayToWhatCameLater) {
  // With the line held, the frame is recorded in heardFrequency at once, but the panel's value and
  // the redraw wait for LineFreed.
  Hear(kDialed145_5, false);
  EXPECT_EQ(ShownHertz(), 145'525'000u) << "the panel changed while a job held the line";
  EXPECT_EQ(state.status.heardFrequency->hertz, 145'500'000u);
  EXPECT_FALSE(clock.watches().TakeRedrawRequest());
  listener.LineFreed();
  EXPECT_EQ(ShownHertz(), 145'500'000u);
  EXPECT_TRUE(clock.watches().TakeRedrawRequest());

  // A frequency the job sent after the frame stays.
  Hear("FE FE 00 08 00 00 00 20 46 01 FD", false);
  clock.AdvanceTo(2'000'000);
  // Stamped 2,000,000 against the waiting frame's 1,000,000, so LineFreed leaves it in place. The
  // heard value is kept beside it and still says 146.2 MHz.
  state.status.frequency = KnownFrequency{146'520'000, Learnt::Sent, clock.virtualNow()};
  listener.LineFreed();
  EXPECT_EQ(ShownHertz(), 146'520'000u);
  EXPECT_EQ(state.status.heardFrequency->hertz, 146'200'000u);
}

TEST_F(TransceiveListenerTest, AGatheredAnswerIsNewerThanTheFramesBeforeIt) {
  struct Case {
    const char* name;
    std::string gathered;
    std::uint8_t read;
    bool framePending;
  };
  // Order within the gathered bytes decides: a frequency frame before the frequency answer is
  // outdated by it, one after it stays pending. A mode answer outdates no frequency frame,
  // wherever it stands.
  const Case cases[] = {
      {"frame, then the answer", kDialed145_5 + " " + kAnswer146_2, 0x03, false},
      {"the answer, then a frame", kAnswer146_2 + " " + kDialed145_5, 0x03, true},
      {"a mode answer leaves a frequency frame", kDialed145_5 + " FE FE 02 08 04 05 FD", 0x04,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set back for each row, since a row with a pending frame changes the panel.
    state.status.frequency = KnownFrequency{145'525'000, Learnt::ReadBack, 0};
    listener.HearGathered(Hex(c.gathered), c.read, clock.virtualNow());
    listener.LineFreed();
    // The answer's own 146.2 MHz is not expected in any row: the listener uses an answer only to
    // judge which frames are outdated and does not store its value.
    EXPECT_EQ(ShownHertz(), c.framePending ? 145'500'000u : 145'525'000u);
  }
}

TEST_F(TransceiveListenerTest, WithStatusCheckingDisabledOnlyTheNetworkSideHearsIt) {
  state.statusCheckingDisabled = true;
  // Older than the frames heard next, so NewestFrequency has to choose the heard value although
  // the panel keeps this one.
  state.status.frequency = KnownFrequency{146'520'000, Learnt::Sent, 500'000};
  Hear(kDialed145_5 + " " + kFmNarrow);
  EXPECT_EQ(ShownHertz(), 146'520'000u);
  EXPECT_FALSE(state.status.mode);
  EXPECT_FALSE(clock.watches().TakeRedrawRequest());
  ASSERT_NE(NewestFrequency(state.status), nullptr);
  EXPECT_EQ(NewestFrequency(state.status)->hertz, 145'500'000u);
  EXPECT_EQ(NewestFrequency(state.status)->how, Learnt::Transceive);
  ASSERT_NE(NewestMode(state.status), nullptr);
  EXPECT_EQ(NewestMode(state.status)->mode, R7000Profile().ModeByKey('N'));
  // Enabled again, nothing heard meanwhile is replayed onto the panel.
  state.statusCheckingDisabled = false;
  // Freeing the line is the moment a waiting frame would reach the panel, so this shows that the
  // frames heard while disabled were not left waiting.
  listener.LineFreed();
  EXPECT_EQ(ShownHertz(), 146'520'000u);
}

TEST_F(TransceiveListenerTest, AFrameInTheMakingIsKeptAcrossReadsAndLostWithADiscard) {
  // The two pieces join to the 145.5 MHz frame.
  Hear("FE FE 00 08 00 00");
  Hear("00 50 45 01 FD");
  EXPECT_EQ(ShownHertz(), 145'500'000u);
  Hear("FE FE 00 08 00 00");
  listener.InputDiscarded();
  // Joined to the piece before the discard this would be a whole frame for 146.2 MHz. Without its
  // preamble it is nothing, so the panel and the frame count stay as they were.
  Hear("00 20 46 01 FD");
  EXPECT_EQ(ShownHertz(), 145'500'000u);
  EXPECT_EQ(listener.framesHeard(), 1u);
}

// A read whose answer goes nowhere near the panel (a client's, a job's) is
// not newer than what the panel shows: a frame it gathered still counts.
TEST_F(TransceiveListenerTest, AReadForAnotherCallerLeavesAGatheredFrameForThePanel) {
  ports.AttachScript(1);
  // The same bytes as in the first row of the gathered-answer test, where the frame lost to the
  // answer behind it. Here the answer is returned to the caller instead of being put on the panel,
  // so the frame has to win.
  ports.AddArrival(1, clock.virtualNow() + 50'000, Hex(kDialed145_5 + " " + kAnswer146_2));
  station.link.Open(platform, ports.ChooseDevice(1));
  ErrorAsValue policy;
  const StatusAnswers answers = ReadStatusAnswers(LinkContext{platform, station, policy});
  ASSERT_TRUE(answers.frequency);
  EXPECT_EQ(ShownHertz(), 145'500'000u);
  EXPECT_EQ(state.status.frequency->how, Learnt::Transceive);
}

}  // namespace
}  // namespace civ
