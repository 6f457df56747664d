/*
 * Feeds raw line bytes to FrameGathered and checks the three things it reports: the whole frames
 * in order with their kind, whether bytes were left outside them, and the bytes behind the first
 * reply header. The command of the read is passed in with the bytes, because the same frame can be
 * an echo or answer for one read and noise for another. The last item is found independently of
 * the framing, so it can be present when no whole frame is.
 */
#include "link/gathered_frames.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "link/civ_frame.h"
#include "link/receiver_profile.h"
#include "support/hex.h"

namespace civ {
namespace {

using Kind = HeardFrame::Kind;
using test::Hex;
using test::ToHex;

struct FramingCase {
  const char* what;
  std::string bytes;  // after the frequency request
  std::vector<Kind> kinds;
  bool strayBytes;
  // At most five bytes, fewer if the input ends first, and no value when no reply header was
  // heard. The bytes are taken as they come, so an end byte or the next frame's preamble can be
  // among them.
  std::optional<std::string> afterFirstHeader;
};

// What a frequency read gathered, framed once: who sent each whole frame,
// whether any byte fell outside them, and what followed the first reply
// header, wherever its frame ended.
TEST(GatheredFrames, TellsTheFramesApartAndKeepsWhatFollowedTheFirstHeader) {
  // Stray bytes are judged apart from the kinds: in the row with three FE the answer is whole and
  // only the spare FE is stray, while a frame of another command is noise but leaves nothing
  // stray.
  const FramingCase cases[] = {
      {"echo and answer",
       "FE FE 08 02 03 FD FE FE 02 08 03 00 50 52 45 01 FD",
       {Kind::Echo, Kind::Answer},
       false,
       "00 50 52 45 01"},
      {"the dial's own frame amid them",
       "FE FE 08 02 03 FD FE FE 00 08 00 00 00 50 45 01 FD FE FE 02 08 03 00 50 52 45 01 FD",
       {Kind::Echo, Kind::Transceive, Kind::Answer},
       false,
       "00 50 52 45 01"},
      {"another command's answer and a frame to someone else",
       "FE FE 02 08 04 05 FD FE FE 02 09 03 00 FD",
       {Kind::Noise, Kind::Noise},
       false,
       std::nullopt},
      {"a transceive frame whose digits are none",
       "FE FE 00 08 00 00 00 5A 45 01 FD",
       {Kind::Noise},
       false,
       std::nullopt},
      {"an answer cut short at the end", "FE FE 02 08 03 00 50 52", {}, true, "00 50 52"},
      {"a short answer: the bytes after its end are read too",
       "FE FE 02 08 03 46 FD 12 34 56",
       {Kind::Answer},
       true,
       "46 FD 12 34 56"},
      {"an answer cut short by a whole one: the first header counts",
       "FE FE 02 08 03 00 FE FE 02 08 03 00 50 52 45 01 FD",
       {Kind::Answer},
       true,
       "00 FE FE 02 08"},
      {"an answer spoilt by an FE inside",
       "FE FE 02 08 03 00 FE 52 45 01 FD",
       {},
       true,
       "00 FE 52 45 01"},
      {"the header after three FE",
       "FE FE FE 02 08 03 00 00 52 46 01 FD",
       {Kind::Answer},
       true,
       "00 00 52 46 01"},
      {"noise only", "13 7A FE 00 9C", {}, true, std::nullopt},
      {"nothing", "", {}, false, std::nullopt},
  };
  for (const FramingCase& c : cases) {
    SCOPED_TRACE(c.what);
    const GatheredFrames framed =
        FrameGathered(Hex(c.bytes), civcmd::kReadFrequency, R7000Profile());
    std::vector<Kind> kinds;
    for (const HeardFrame& heard : framed.frames) kinds.push_back(heard.kind);
    EXPECT_EQ(kinds, c.kinds);
    EXPECT_EQ(framed.strayBytes, c.strayBytes);
    // Both must agree on presence before either optional is dereferenced below.
    ASSERT_EQ(framed.afterFirstHeader.has_value(), c.afterFirstHeader.has_value());
    if (c.afterFirstHeader) {
      EXPECT_EQ(ToHex(*framed.afterFirstHeader), *c.afterFirstHeader);
    }
  }
}

TEST(GatheredFrames, TheEchoAndTheAnswerAreTheRead) {
  // The read is for the mode, command 04, so the frequency request with command 03 is not its echo
  // although its addresses are those of a request.
  const auto framed = FrameGathered(Hex("FE FE 08 02 03 FD FE FE 02 08 04 05 FD"),
                                    civcmd::kReadMode, R7000Profile());
  ASSERT_EQ(framed.frames.size(), 2u);
  EXPECT_EQ(framed.frames[0].kind, Kind::Noise);  // the other read's request
  EXPECT_EQ(framed.frames[1].kind, Kind::Answer);
  EXPECT_EQ(framed.frames[1].frame, (CivFrame{0x02, 0x08, 0x04, {0x05}}));
  EXPECT_EQ(ToHex(*framed.afterFirstHeader), "05 FD");
}

}  // namespace
}  // namespace civ
