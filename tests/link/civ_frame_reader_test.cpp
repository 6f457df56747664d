/*
 * Checks how a stream of bytes is cut into frames and how a single frame is decoded into a change
 * of frequency or mode. The framing cases feed a reader in given pieces and then byte by byte, and
 * compare the frames found as hex text. A reader keeps an unfinished frame from one Feed to the
 * next, so each pass needs a reader of its own, and Reset has a separate test. The decoding cases
 * mostly take their frame from a reader too, then hand it to DecodeTransceiveFrame with a receiver
 * profile; an empty result means the frame is to be ignored.
 */
#include "link/civ_frame_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/hex.h"

namespace civ {
namespace {

using test::Bytes;
using test::Hex;
using test::ToHex;

// A CivFrame holds neither the preamble nor the end byte, so both are put back here to allow a
// direct comparison with the text of a case. Expected frames must therefore be written as ToHex
// writes them: upper-case pairs with one space between.
std::string Whole(const CivFrame& frame) {
  Bytes bytes{0xFE, 0xFE, frame.to, frame.from, frame.command};
  bytes.insert(bytes.end(), frame.data.begin(), frame.data.end());
  bytes.push_back(0xFD);
  return ToHex(bytes);
}

// The reader belongs to the caller, so a frame begun in one call can be completed by the next.
std::vector<std::string> Read(CivFrameReader& reader, const Bytes& bytes) {
  std::vector<std::string> frames;
  for (const auto& frame : reader.Feed(bytes)) frames.push_back(Whole(frame));
  return frames;
}

struct ReaderCase {
  const char* what;
  // A piece may be empty, which feeds the reader no bytes at all.
  std::vector<const char*> pieces;  // as the reads deliver them
  std::vector<std::string> frames;
};

class CivFrameReaderTest : public testing::TestWithParam<ReaderCase> {};

// The frames found do not depend on how the bytes were cut into reads: the
// pieces given, and one byte at a time, find the same.
TEST_P(CivFrameReaderTest, FindsTheFrames) {
  const auto& c = GetParam();
  CivFrameReader inPieces;
  std::vector<std::string> found;
  Bytes all;
  for (const char* piece : c.pieces) {
    const Bytes bytes = Hex(piece);
    all.insert(all.end(), bytes.begin(), bytes.end());
    for (auto& frame : Read(inPieces, bytes)) found.push_back(frame);
  }
  EXPECT_EQ(found, c.frames);

  // Feeding the joined bytes singly puts a cut at every possible place, including between the two
  // preamble bytes and just before the end byte.
  CivFrameReader byteByByte;
  found.clear();
  for (std::uint8_t byte : all)
    for (auto& frame : Read(byteByByte, {byte})) found.push_back(frame);
  EXPECT_EQ(found, c.frames);
}

// After the preamble come the addressee, the sender, the command and the data. A frequency is
// packed decimal with the lowest pair first: 00 00 50 45 01 read from the back is 01 45 50 00 00,
// or 145,500,000 Hz.
const std::string kDial = "FE FE 00 08 00 00 00 50 45 01 FD";
const std::string kMode = "FE FE 00 08 01 05 02 FD";
const std::string kAnswer = "FE FE 02 08 03 00 50 52 45 01 FD";

// The longest frame kept is 32 bytes: two of preamble, two addresses, the command, 26 data bytes
// and the end byte. The overlong case has 30 data bytes and is dropped whole. In the case at the
// bound, a new preamble arrives after 31 bytes, where only an end byte would still fit, and must
// start a frame instead of being lost with the old one. FE FE 00 08 FD has both addresses but no
// command, so it yields nothing.
INSTANTIATE_TEST_SUITE_P(
    Line, CivFrameReaderTest,
    testing::Values(
        ReaderCase{"one frame whole", {kDial.c_str()}, {kDial}},
        ReaderCase{"split inside the preamble", {"FE", "FE 00 08 00 00 00 50 45 01 FD"}, {kDial}},
        ReaderCase{"split before the end", {"FE FE 00 08 01 05 02", "FD"}, {kMode}},
        ReaderCase{"two frames in one read, one across two",
                   {"FE FE 00 08 00 00 00 50 45 01 FD FE FE 00", "08 01 05 02 FD"},
                   {kDial, kMode}},
        ReaderCase{
            "garbage before, between and after",
            {"00 13 FD 41", "FE FE 00 08 01 05 02 FD 7F FD", "FE FE 02 08 03 00 50 52 45 01 FD 99"},
            {kMode, kAnswer}},
        ReaderCase{"a lone FE is noise", {"FE 41 FE FE 00 08 01 05 02 FD"}, {kMode}},
        ReaderCase{"extra preamble bytes", {"FE FE FE FE 00 08 01 05 02 FD"}, {kMode}},
        ReaderCase{"cut short by a new preamble",
                   {"FE FE 00 08 00 00 00", "FE FE 00 08 01 05 02 FD"},
                   {kMode}},
        ReaderCase{"an FE inside a frame spoils only it",
                   {"FE FE 00 08 00 00 FE 50 45 01 FD", "FE FE 00 08 01 05 02 FD"},
                   {kMode}},
        ReaderCase{"too short to name a command",
                   {"FE FE FD FE FE 08 FD FE FE 00 08 FD", "FE FE 00 08 01 05 02 FD"},
                   {kMode}},
        ReaderCase{"overlong: dropped, the next frame kept",
                   {"FE FE 00 08 00 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19",
                    "20 21 22 23 24 25 26 27 28 29 30 FD", "FE FE 00 08 01 05 02 FD"},
                   {kMode}},
        ReaderCase{"a new preamble just as the frame reaches the bound",
                   {"FE FE 00 08 00 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20",
                    "21 22 23 24 25 26 FE FE 00 08 01 05 02 FD"},
                   {kMode}},
        ReaderCase{"the longest frame kept",
                   {"FE FE 00 08 00 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20",
                    "21 22 23 24 25 26 FD"},
                   {"FE FE 00 08 00 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 "
                    "21 22 23 24 25 26 FD"}},
        ReaderCase{"an incomplete frame yields nothing", {"FE FE 00 08 00 00 00 50"}, {}},
        ReaderCase{"nothing", {""}, {}}),
    test::NamedByWhat());

TEST(CivFrameReader, ResetForgetsTheFrameInTheMaking) {
  CivFrameReader reader;
  // These six bytes and the five fed after the reset add up to exactly kDial, so a reader that
  // kept the first part would return a frame.
  EXPECT_TRUE(reader.Feed(Hex("FE FE 00 08 00 00")).empty());
  EXPECT_TRUE(reader.midFrame());
  reader.Reset();
  EXPECT_FALSE(reader.midFrame());
  // Without the reset these would end the frame above, as garbage.
  EXPECT_TRUE(reader.Feed(Hex("00 50 45 01 FD")).empty());
  // The leftover tail must not cost the reader the next whole frame.
  EXPECT_EQ(Read(reader, Hex(kMode)), std::vector<std::string>{kMode});
}

struct DecodeCase {
  const char* what;
  const char* frame;
  // Empty when the decoder must refuse the frame. A frequency update leaves the mode bytes empty,
  // and a mode update has 0 hertz.
  std::optional<TransceiveUpdate> update;
};

class TransceiveDecodeTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(TransceiveDecodeTest, Decodes) {
  const auto& c = GetParam();
  CivFrameReader reader;
  const auto frames = reader.Feed(Hex(c.frame));
  // An assertion that stops the test, since frames[0] is read next. It also shows that the framing
  // accepted the bytes, so a refusal comes from the decoder.
  ASSERT_EQ(frames.size(), 1u) << c.frame;
  EXPECT_EQ(DecodeTransceiveFrame(frames[0], R7000Profile()), c.update);
}

using Kind = TransceiveUpdate::Kind;

// In "every digit" the data 90 78 56 34 12 is read from the back as 1,234,567,890 Hz. A frequency
// needs exactly five bytes, each half at most 9, and a value above zero; 0A fails on its low half
// and A1 on its high half. A mode has one or two bytes, passed on as they came. The frame must
// also go to address 00, come from the profile's receiver and carry command 00 or 01.
INSTANTIATE_TEST_SUITE_P(
    Frames, TransceiveDecodeTest,
    testing::Values(
        DecodeCase{"frequency", "FE FE 00 08 00 00 00 50 45 01 FD",
                   TransceiveUpdate{Kind::Frequency, 145'500'000, {}}},
        DecodeCase{"every digit", "FE FE 00 08 00 90 78 56 34 12 FD",
                   TransceiveUpdate{Kind::Frequency, 1'234'567'890, {}}},
        DecodeCase{"mode of one byte", "FE FE 00 08 01 02 FD",
                   TransceiveUpdate{Kind::Mode, 0, {0x02}}},
        DecodeCase{"mode of two bytes", "FE FE 00 08 01 05 00 FD",
                   TransceiveUpdate{Kind::Mode, 0, {0x05, 0x00}}},
        DecodeCase{"half-byte above 9", "FE FE 00 08 00 00 0A 50 45 01 FD", std::nullopt},
        DecodeCase{"high half above 9", "FE FE 00 08 00 00 00 50 45 A1 FD", std::nullopt},
        DecodeCase{"zero hertz", "FE FE 00 08 00 00 00 00 00 00 FD", std::nullopt},
        DecodeCase{"four frequency bytes", "FE FE 00 08 00 00 50 45 01 FD", std::nullopt},
        DecodeCase{"six frequency bytes", "FE FE 00 08 00 00 00 50 45 01 00 FD", std::nullopt},
        DecodeCase{"mode with no byte", "FE FE 00 08 01 FD", std::nullopt},
        DecodeCase{"mode of three bytes", "FE FE 00 08 01 05 02 01 FD", std::nullopt},
        DecodeCase{"to the controller, not to all", "FE FE 02 08 00 00 00 50 45 01 FD",
                   std::nullopt},
        DecodeCase{"from another receiver", "FE FE 00 10 00 00 00 50 45 01 FD", std::nullopt},
        DecodeCase{"our own frame to the receiver", "FE FE 08 02 05 00 00 50 45 01 FD",
                   std::nullopt},
        DecodeCase{"another command", "FE FE 00 08 03 00 00 50 45 01 FD", std::nullopt}),
    test::NamedByWhat());

// The same frame from address 10 is refused with the standard profile and accepted once a copy of
// that profile names 10, so the sender is compared with the profile and not with a fixed 08.
TEST(TransceiveDecode, TakesTheReceiversAddressGiven) {
  const CivFrame frame{0x00, 0x10, 0x01, {0x02}};
  EXPECT_FALSE(DecodeTransceiveFrame(frame, R7000Profile()));
  ReceiverProfile other = R7000Profile();
  other.receiverAddress = 0x10;
  EXPECT_EQ(DecodeTransceiveFrame(frame, other), (TransceiveUpdate{Kind::Mode, 0, {0x02}}));
}

}  // namespace
}  // namespace civ
