/*
 * Exercises the receiver model as the controller meets it: FromController hands over bytes with a
 * start time, and NextArrival and TakeArrived (through Drain) give back the echo and the answers
 * with the time of each byte. The line carries one thing at a time, so writes and answers queue
 * behind each other. The tests go from this timing to the commands and memory channels, then to
 * the fault conditions, the framing and the text dump. Most models are built with NoEcho, so that
 * only the receiver's own bytes come back.
 */
#include "sim/receiver_model.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "sim/receiver_line.h"
#include "support/line_timing.h"

namespace civ::sim {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

using test::kAnswerLatency;
using test::kByteTime;

using namespace line;

TEST(ReceiverModelLine, EchoesEachByteTheMomentItHasCrossed) {
  ReceiverModel model;
  const Bytes frame = ToReceiver(0x09);
  model.FromController(frame, 1'000);
  EXPECT_EQ(model.NextArrival(), 1'000 + kByteTime);
  // Byte k is back at start + (k+1) byte times; nothing arrives early.
  EXPECT_THAT(model.TakeArrived(1'000 + kByteTime - 1), IsEmpty());
  // Taking removes the bytes: the Drain below starts with the third one.
  EXPECT_THAT(model.TakeArrived(1'000 + 2 * kByteTime), ElementsAreArray(Bytes{0xFE, 0xFE}));
  EXPECT_THAT(Drain(model),
              ElementsAreArray(std::vector<TimedByte>{{1'000 + 3 * kByteTime, 0x08},
                                                      {1'000 + 4 * kByteTime, 0x02},
                                                      {1'000 + 5 * kByteTime, 0x09},
                                                      {1'000 + 6 * kByteTime, 0xFD}}));
  ASSERT_EQ(model.frameLog().size(), 1u);
  // A frame is logged with the time its closing FD has crossed, here six byte times after the
  // start, and not with the time it was handed over.
  EXPECT_EQ(model.frameLog()[0].at, 1'000 + 6 * kByteTime);
  EXPECT_EQ(model.frameLog()[0].bytes, frame);
}

TEST(ReceiverModelLine, FrequencyAnswerFollowsTheEchoAfterTheLatency) {
  ReceiverModel model;
  model.SetHertz(145'525'000);
  const Bytes request = ToReceiver(0x03);
  model.FromController(request, 0);
  const Micros end = 6 * kByteTime;
  // The frequency travels as packed decimal digits, lowest pair first: 0145525000 Hz becomes 00 50
  // 52 45 01. The echo ends at six byte times, and the first answer byte needs the latency and one
  // more byte time after that.
  EXPECT_THAT(Drain(model),
              ElementsAreArray(Joined(Paced(request, 0), Paced({0xFE, 0xFE, 0x02, 0x08, 0x03, 0x00,
                                                                0x50, 0x52, 0x45, 0x01, 0xFD},
                                                               end + kAnswerLatency))));
}

TEST(ReceiverModelLine, AnswerWaitsForTheRestOfTheWriteThatAsked) {
  // A read and a memory write handed over in one piece: the answer cannot
  // start before the second frame has left the line.
  ReceiverModel model(NoEcho());
  model.SetHertz(146'000'000);
  Bytes both = ToReceiver(0x03);
  const Bytes write = ToReceiver(0x09);
  both.insert(both.end(), write.begin(), write.end());
  model.FromController(both, 0);
  const auto answer = Drain(model);
  ASSERT_EQ(answer.size(), 11u);
  // The two frames of six bytes hold the line for 12 byte times, and the first answer byte takes
  // one more. The latency runs from the end of the first frame, so this sum holds only while the
  // latency is no longer than the second frame.
  EXPECT_EQ(answer.front().at, 12 * kByteTime + kByteTime);
}

TEST(ReceiverModelLine, WritesQueueBehindWhatHoldsTheLine) {
  ReceiverModel model;
  model.SetHertz(146'520'000);
  const Bytes read = ToReceiver(0x03);
  const Bytes select = ToReceiver(0x08, {0x07});
  // The second write is handed over while the first is still crossing.
  model.FromController(read, 0);
  // The read holds the line until six byte times, so this write of seven bytes, handed over at
  // two, crosses from six to thirteen.
  model.FromController(select, 2 * kByteTime);
  const Micros selectStart = 6 * kByteTime;
  const Micros selectEnd = selectStart + 7 * kByteTime;
  const auto arrived = Drain(model);
  ASSERT_EQ(arrived.size(), 6u + 7u + 11u);
  EXPECT_EQ(std::vector<TimedByte>(arrived.begin(), arrived.begin() + 13),
            Joined(Paced(read, 0), Paced(select, selectStart)));
  // The answer was asked for before the select, but the line was busy.
  EXPECT_EQ(arrived[13].at, std::max(6 * kByteTime + kAnswerLatency, selectEnd) + kByteTime);
  ASSERT_EQ(model.frameLog().size(), 2u);
  EXPECT_EQ(model.frameLog()[1].at, selectEnd);

  // A write handed over during the answer waits for the answer to end.
  const Micros answerEnd = arrived.back().at;
  const Bytes mode = ToReceiver(0x04);
  // Handed over three byte times before the answer ends, the frame starts only at that end. Just
  // its six echo bytes are compared, since the mode answer follows them.
  model.FromController(mode, answerEnd - 3 * kByteTime);
  const auto echo = Drain(model);
  ASSERT_GE(echo.size(), 6u);
  EXPECT_EQ(std::vector<TimedByte>(echo.begin(), echo.begin() + 6), Paced(mode, answerEnd));
}

TEST(ReceiverModelLine, AWriteDuringTheLatencyGoesBeforeTheAnswer) {
  ReceiverModel model(NoEcho());
  model.FromController(ToReceiver(0x03), 0);
  const Micros readEnd = 6 * kByteTime;
  EXPECT_EQ(model.NextArrival(), readEnd + kAnswerLatency + kByteTime);
  // The controller's port does not wait for the receiver: a frame handed over
  // before the answer has begun crosses first, and the answer follows it.
  const Micros writeAt = readEnd + kAnswerLatency - 1;
  model.FromController(ToReceiver(0x09), writeAt);
  ASSERT_EQ(model.frameLog().size(), 2u);
  EXPECT_EQ(model.frameLog()[1].at, writeAt + 6 * kByteTime);
  // Six byte times for the write and one for the first answer byte: the latency has already run
  // out and is not counted afresh. The answer promised above has thus moved back.
  EXPECT_EQ(model.NextArrival(), writeAt + 7 * kByteTime);
  EXPECT_EQ(Drain(model).size(), 11u);
}

TEST(ReceiverModelLine, DiscardArrivedDropsOnlyWhatHasArrived) {
  ReceiverModel model;
  model.FromController(ToReceiver(0x03), 0);
  model.DiscardArrived(6 * kByteTime);  // the echo, as a port reopen flushes it
  const auto rest = Drain(model);
  // The six echo bytes are gone, the last of them due exactly at the given time. The eleven bytes
  // of the answer stay, with their times unchanged.
  ASSERT_EQ(rest.size(), 11u);
  EXPECT_EQ(rest.front(), (TimedByte{6 * kByteTime + kAnswerLatency + kByteTime, 0xFE}));
}

// The mode bytes go into the answer as they were set, one or two of them, so the answer is 7 or 8
// bytes long and its end is known only by the FD.
TEST(ReceiverModelAnswers, ModeAnswerCarriesTheModeBytes) {
  const struct {
    Bytes mode;
    Bytes tail;
  } cases[] = {
      {{0x02}, {0x02, 0xFD}},
      {{0x05}, {0x05, 0xFD}},
      {{0x05, 0x02}, {0x05, 0x02, 0xFD}},
      {{0x05, 0x00}, {0x05, 0x00, 0xFD}},
  };
  for (const auto& c : cases) {
    ReceiverModel model(NoEcho());
    model.SetMode(c.mode);
    model.FromController(ToReceiver(0x04), 0);
    Bytes expected{0xFE, 0xFE, 0x02, 0x08, 0x04};
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_THAT(Drain(model), ElementsAreArray(Paced(expected, 6 * kByteTime + kAnswerLatency)));
  }
}

TEST(ReceiverModelAnswers, AnswersGoBackToTheAskingAddressOnly) {
  ReceiverModel model(NoEcho());
  model.SetHertz(25'000'000);
  // The request comes from address E0 and not from the usual 02. The answer has to name the asker
  // as its target and 08 as its sender.
  model.FromController(Frame(0x08, 0xE0, 0x03), 0);
  EXPECT_THAT(BytesOf(Drain(model)), ElementsAreArray(Bytes{0xFE, 0xFE, 0xE0, 0x08, 0x03, 0x00,
                                                            0x00, 0x00, 0x25, 0x00, 0xFD}));

  // Frames for another receiver cross the line and are logged, nothing more.
  model.FromController(Frame(0x10, 0x02, 0x03), 0);
  model.FromController(Frame(0x10, 0x02, 0x05, {0x00, 0x00, 0x52, 0x46, 0x01}), 0);
  EXPECT_THAT(Drain(model), IsEmpty());
  EXPECT_EQ(model.hertz(), 25'000'000u);
  EXPECT_EQ(model.frameLog().size(), 3u);
}

// A set command is taken whole or not at all: a digit above 9 or a wrong number of bytes leaves
// the old frequency. The four-byte form lacks the top pair, so 00 50 12 30 reads as 30,125,000 Hz.
TEST(ReceiverModelCommands, SetFrequencyTakesValidBcdOnly) {
  const struct {
    Bytes data;
    std::uint64_t hertz;  // the result from 145.525 MHz
  } cases[] = {
      {{0x00, 0x00, 0x52, 0x46, 0x01}, 146'520'000},
      {{0x99, 0x99, 0x99, 0x99, 0x99}, 9'999'999'999},
      {{0x00, 0x50, 0x12, 0x30}, 30'125'000},         // the four-byte form
      {{0x00, 0x00, 0x5A, 0x46, 0x01}, 145'525'000},  // half-byte above 9
      {{0x00, 0x00, 0x52, 0x46, 0x01, 0x00}, 145'525'000},
      {{0x00, 0x00, 0x52}, 145'525'000},
      {{}, 145'525'000},
  };
  for (const auto& c : cases) {
    // A fresh model for each case keeps an accepted frequency from hiding a refusal in the next
    // one.
    ReceiverModel model(NoEcho());
    model.SetHertz(145'525'000);
    Bytes frame{0xFE, 0xFE, 0x08, 0x02, 0x05};
    frame.insert(frame.end(), c.data.begin(), c.data.end());
    frame.push_back(0xFD);
    model.FromController(frame, 0);
    EXPECT_EQ(model.hertz(), c.hertz) << ::testing::PrintToString(c.data);
    EXPECT_THAT(Drain(model), IsEmpty()) << "nothing is ever acknowledged";
  }
}

TEST(ReceiverModelCommands, SetModeTakesOneOrTwoBytes) {
  const struct {
    Bytes data;
    Bytes mode;  // the result from FM
  } cases[] = {
      {{0x02}, {0x02}},
      {{0x05, 0x02}, {0x05, 0x02}},
      {{0x05, 0x00}, {0x05, 0x00}},
      {{0x01, 0x02, 0x03}, {0x05}},
      {{}, {0x05}},
  };
  for (const auto& c : cases) {
    ReceiverModel model(NoEcho());
    model.SetMode({0x05});
    Bytes frame{0xFE, 0xFE, 0x08, 0x02, 0x06};
    frame.insert(frame.end(), c.data.begin(), c.data.end());
    frame.push_back(0xFD);
    model.FromController(frame, 0);
    EXPECT_EQ(model.mode(), c.mode) << ::testing::PrintToString(c.data);
  }
}

class ReceiverModelMemory : public ::testing::Test {
 protected:
  ReceiverModelMemory() : model(NoEcho()) {}
  // Each frame gets a later time than the one before, so a test can list its commands without
  // keeping a clock.
  void Send(const Bytes& frame) { model.FromController(frame, now += 100'000); }
  // What a status request would read back.
  std::pair<Bytes, Bytes> ReadBack() {
    Send(ToReceiver(0x03));
    const Bytes frequency = BytesOf(Drain(model));
    Send(ToReceiver(0x04));
    const Bytes mode = BytesOf(Drain(model));
    // The first five bytes, preamble, addresses and command, are cut off. What stays is the data
    // and the closing FD, so an answer without data reads as {FD}.
    return {Bytes(frequency.begin() + 5, frequency.end()), Bytes(mode.begin() + 5, mode.end())};
  }
  ReceiverModel model;
  Micros now = 0;
};

TEST_F(ReceiverModelMemory, WriteSelectAndClear) {
  // The channel number is packed decimal as well: the byte 0x12 selects channel 12, not 18.
  Send(ToReceiver(0x08, {0x12}));
  Send(ToReceiver(0x05, {0x00, 0x00, 0x50, 0x45, 0x01}));
  Send(ToReceiver(0x06, {0x05, 0x02}));
  Send(ToReceiver(0x09));
  EXPECT_EQ(model.selectedChannel(), 12);
  EXPECT_TRUE(model.channel(12).filled);
  EXPECT_EQ(model.channel(12).hertz, 145'500'000u);
  EXPECT_EQ(model.channel(12).mode, (Bytes{0x05, 0x02}));

  // Tuning away and selecting the channel again brings its contents back.
  Send(ToReceiver(0x05, {0x00, 0x00, 0x00, 0x30, 0x04}));
  Send(ToReceiver(0x06, {0x02}));
  Send(ToReceiver(0x08, {0x12}));
  EXPECT_EQ(ReadBack(),
            (std::pair<Bytes, Bytes>{{0x00, 0x00, 0x50, 0x45, 0x01, 0xFD}, {0x05, 0x02, 0xFD}}));

  Send(ToReceiver(0x0B));
  EXPECT_FALSE(model.channel(12).filled);
  EXPECT_TRUE(model.channel(11).filled == false && model.channel(13).filled == false);
}

TEST_F(ReceiverModelMemory, AnEmptyChannelReadsBackAsNothing) {
  Send(ToReceiver(0x08, {0x99}));
  EXPECT_EQ(model.selectedChannel(), 99);
  // An empty channel still answers both requests: the frequency as five zero bytes, the mode with
  // no data at all. A reader of the answers must therefore cope with a mode frame that has no mode
  // in it.
  EXPECT_EQ(ReadBack(), (std::pair<Bytes, Bytes>{{0x00, 0x00, 0x00, 0x00, 0x00, 0xFD}, {0xFD}}));
  // Writing nothing leaves the channel empty.
  Send(ToReceiver(0x09));
  EXPECT_FALSE(model.channel(99).filled);
}

TEST_F(ReceiverModelMemory, SelectIgnoresChannelsThatDoNotExist) {
  // Channel 5 is filled so that a wrong selection would show in the frequency too, and not only in
  // the channel number.
  model.SetChannel(5, {true, 430'012'500, {0x02}});
  Send(ToReceiver(0x08, {0x05}));
  // Refused are channel 0, a low digit above 9 and a high digit above 9. The frame after the loop
  // is refused for carrying two bytes.
  for (std::uint8_t bad : {0x00, 0x1A, 0xA1}) Send(ToReceiver(0x08, {bad}));
  Send(ToReceiver(0x08, {0x01, 0x02}));
  EXPECT_EQ(model.selectedChannel(), 5);
  EXPECT_EQ(model.hertz(), 430'012'500u);
}

TEST(ReceiverModelConditions, WhatComesBackInEachCondition) {
  using Condition = ReceiverModel::Condition;
  const Bytes read = ToReceiver(0x03);
  const Bytes tune = ToReceiver(0x05, {0x00, 0x00, 0x52, 0x46, 0x01});
  // The two frames are 6 and 11 bytes long and come back as echo; the frequency answer adds 11.
  // With the receiver off the echo remains, so an echo alone does not prove that a receiver is
  // listening. Without the interface even that is missing.
  const struct {
    Condition condition;
    std::size_t bytesBack;
    bool tuned;
  } cases[] = {
      {Condition::Normal, 6 + 11 + 11, true},
      {Condition::PoweredOff, 6 + 11, false},
      {Condition::NoInterface, 0, false},
      {Condition::Garbage, 6 + 11 + 11, true},
  };
  for (const auto& c : cases) {
    ReceiverModel model;
    model.SetCondition(c.condition);
    model.FromController(read, 0);
    model.FromController(tune, 0);
    const auto back = Drain(model);
    EXPECT_EQ(back.size(), c.bytesBack);
    EXPECT_EQ(model.hertz() == 146'520'000, c.tuned);
    EXPECT_EQ(model.frameLog().size(), 2u) << "the line is logged in every condition";
    // The byte count could match by chance, so this compares the bytes themselves: just the echoes
    // of both frames, one straight after the other.
    if (c.condition == Condition::PoweredOff) {
      EXPECT_EQ(back, Joined(Paced(read, 0), Paced(tune, 6 * kByteTime)));
    }
  }
}

// Two fresh models given the same requests must produce the same garbage, so that a test built on
// it can be repeated. No two FE bytes may stand together, since that pair would look like the
// start of a frame.
TEST(ReceiverModelConditions, GarbageIsRepeatableAndNeverAFrame) {
  auto garbage = [] {
    ReceiverModel model(NoEcho());
    model.SetCondition(ReceiverModel::Condition::Garbage);
    for (int k = 0; k < 50; ++k) {
      model.FromController(ToReceiver(0x03), 0);
      model.FromController(ToReceiver(0x04), 0);
    }
    return BytesOf(Drain(model));
  };
  const Bytes first = garbage();
  EXPECT_EQ(first, garbage());
  ASSERT_EQ(first.size(), 50u * (11 + 7));  // as long as the true answers
  for (std::size_t k = 1; k < first.size(); ++k)
    ASSERT_FALSE(first[k - 1] == 0xFE && first[k] == 0xFE) << "at " << k;
}

// Two FE bytes start a frame wherever they occur. In the fourth line they cut off an unfinished
// frame, which is then neither logged nor obeyed. The last line is complete enough to be logged
// but has no sender and no command, so nothing answers it.
TEST(ReceiverModelFraming, ResyncsOnEveryPreamble) {
  const struct {
    Bytes line;
    std::size_t frames;  // frames logged
    bool answered;       // a frequency answer came back
  } cases[] = {
      {{0x00, 0x13, 0xFE, 0xFE, 0x08, 0x02, 0x03, 0xFD}, 1, true},
      {{0xFE, 0x08, 0x02, 0x03, 0xFD}, 0, false},  // a lone FE starts nothing
      {{0xFE, 0xFE, 0xFE, 0x08, 0x02, 0x03, 0xFD}, 1, true},
      {{0xFE, 0xFE, 0x08, 0x02, 0x05, 0x00, 0xFE, 0xFE, 0x08, 0x02, 0x03, 0xFD}, 1, true},
      {{0xFE, 0xFE, 0x08, 0xFD}, 1, false},  // too short to act on
  };
  for (const auto& c : cases) {
    ReceiverModel fresh(NoEcho());
    fresh.FromController(c.line, 0);
    EXPECT_EQ(fresh.frameLog().size(), c.frames) << ::testing::PrintToString(c.line);
    EXPECT_EQ(!Drain(fresh).empty(), c.answered) << ::testing::PrintToString(c.line);
  }
}

TEST(ReceiverModelFraming, DropsAnOverlongFrameUntilTheNextPreamble) {
  ReceiverModel model(NoEcho());
  Bytes line{0xFE, 0xFE, 0x08, 0x02, 0x03};
  // With the five bytes already there, this filler takes the frame past the limit whatever its
  // value is. The FD after it must not close a frame, which the single log entry below confirms.
  line.insert(line.end(), ReceiverModel::kMaxFrameLength, 0x11);
  line.push_back(0xFD);
  const Bytes read = ToReceiver(0x03);
  line.insert(line.end(), read.begin(), read.end());
  model.FromController(line, 0);
  ASSERT_EQ(model.frameLog().size(), 1u);
  EXPECT_EQ(model.frameLog()[0].bytes, read);
  EXPECT_EQ(Drain(model).size(), 11u);
}

TEST(ReceiverModelDump, OneLinePerChannel) {
  ReceiverModel model;
  model.SetChannel(1, {true, 145'500'000, {0x05, 0x02}});
  model.SetChannel(7, {true, 25'000'000, {0x02}});
  model.SetChannel(42, {true, 999'999'999, {0x05, 0x00}});
  model.SetChannel(98, {true, 430'012'500, {0x05, 0x01}});
  model.SetChannel(99, {true, 146'520'000, {}});
  const std::string dump = model.MemoryDump();
  EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), 99);
  // The first 33 characters fix the layout: a two-digit channel number, megahertz with six
  // decimals and the mode name, or "empty". Mode bytes that have no name are printed in hex, and
  // missing ones as "none".
  EXPECT_EQ(dump.substr(0, 33), "01 145.500000 FMn\n02 empty\n03 emp");
  EXPECT_THAT(dump, ::testing::HasSubstr("\n07 25.000000 AM\n"));
  EXPECT_THAT(dump, ::testing::HasSubstr("\n42 999.999999 SSB\n"));
  EXPECT_THAT(dump, ::testing::HasSubstr("\n98 430.012500 05 01\n99 146.520000 none\n"));
  // Channel 1 is the selected one and now holds 145.5 MHz, yet the model stays tuned to 145.525.
  // SetChannel fills a memory without recalling it.
  EXPECT_EQ(model.StateLine(), "current 145.525000 FM channel 01");
}

}  // namespace
}  // namespace civ::sim
