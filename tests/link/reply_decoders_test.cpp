/*
 * Runs gathered line bytes through framing, decoding and the panel's text in one go, so each row
 * compares raw input with what an operator would read. FrequencyShown and ModeShown build that
 * chain for their command, and two parameterized suites feed them from tables. A reply that gives
 * no usable value shows as " NONE", whether it is missing, cut short or not a valid code. Rows are
 * independent of each other, and the row's description also names the test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "link/civ_frame.h"
#include "link/receiver_profile.h"
#include "link/reply_decoders.h"
#include "screen/status_panel.h"
#include "support/case_name.h"

namespace civ {
namespace {

// The decoders hand up values from the gathered bytes framed; the panel's
// texts for them show both at once.
std::string FrequencyShown(const std::vector<std::uint8_t>& bytes) {
  // The command given here has to match the decoder below: framing looks for the reply header of
  // that command, and a header with another one leaves nothing to decode.
  const auto framed = FrameGathered(bytes, civcmd::kReadFrequency, R7000Profile());
  return FrequencyPanelText(KnownFrequency{DecodeFrequencyReply(framed), Learnt::ReadBack, 0},
                            nullptr);
}
std::string ModeShown(const std::vector<std::uint8_t>& bytes) {
  const auto framed = FrameGathered(bytes, civcmd::kReadMode, R7000Profile());
  return ModePanelText(KnownMode{DecodeModeReply(framed, R7000Profile()), {}, Learnt::ReadBack, 0});
}

using Bytes = std::vector<std::uint8_t>;

// The request as it comes back on the shared line, addressed to 08 from 02. A reply has these two
// addresses the other way round, which is why a copy alone decodes to nothing.
const Bytes kFrequencyCopy{0xFE, 0xFE, 0x08, 0x02, 0x03, 0xFD};
const Bytes kModeCopy{0xFE, 0xFE, 0x08, 0x02, 0x04, 0xFD};

// Joins the parts without any separator, so a part that lacks its end byte runs straight into the
// next preamble, as a reply cut short on the line does.
Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

struct DecodeCase {
  const char* what;
  Bytes bytes;
  const char* text;
};

class FrequencyReplyTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(FrequencyReplyTest, Decodes) {
  EXPECT_EQ(FrequencyShown(GetParam().bytes), GetParam().text) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, FrequencyReplyTest,
    testing::Values(
        DecodeCase{"worked example after the request's copy",
                   Concat({kFrequencyCopy,
                           {0xFE, 0xFE, 0x02, 0x08, 0x03, 0x00, 0x50, 0x52, 0x45, 0x01, 0xFD}}),
                   " 145.525 MHz"},
        DecodeCase{"exactly 146 MHz",
                   {0xFE, 0xFE, 0x02, 0x08, 0x03, 0, 0, 0, 0x46, 0x01, 0xFD},
                   " 146 MHz"},
        DecodeCase{
            "146.52", {0xFE, 0xFE, 0x02, 0x08, 0x03, 0, 0, 0x52, 0x46, 0x01, 0xFD}, " 146.52 MHz"},
        DecodeCase{"below 1 MHz",
                   {0xFE, 0xFE, 0x02, 0x08, 0x03, 0x00, 0x50, 0x00, 0, 0, 0xFD},
                   " .005 MHz"},
        DecodeCase{"hertz digits kept",
                   {0xFE, 0xFE, 0x02, 0x08, 0x03, 0x56, 0x34, 0x12, 0x45, 0x01},
                   " 145.123456 MHz"},
        DecodeCase{"all-zero digits", {0xFE, 0xFE, 0x02, 0x08, 0x03, 0, 0, 0, 0, 0, 0xFD}, " NONE"},
        DecodeCase{"half-byte above 9 ends the digits",
                   {0xFE, 0xFE, 0x02, 0x08, 0x03, 0x00, 0x00, 0x52, 0x4A, 0x01, 0xFD},
                   " .000014 MHz"},
        DecodeCase{"cut short after three data bytes",
                   {0xFE, 0xFE, 0x02, 0x08, 0x03, 0x00, 0x50, 0x52},
                   " .525 MHz"},
        DecodeCase{"header alone", {0xFE, 0xFE, 0x02, 0x08, 0x03}, " NONE"},
        // The five bytes after the first header are read wherever its frame
        // ended: here the FD, read first, gives no digit.
        DecodeCase{"an answer ended after two data bytes",
                   {0xFE, 0xFE, 0x02, 0x08, 0x03, 0x46, 0x01, 0xFD},
                   " NONE"},
        DecodeCase{"a whole answer after one cut short by its preamble",
                   Concat({{0xFE, 0xFE, 0x02, 0x08, 0x03, 0x00, 0x50, 0x52},
                           {0xFE, 0xFE, 0x02, 0x08, 0x03, 0x00, 0x50, 0x52, 0x45, 0x01, 0xFD}}),
                   " NONE"},
        DecodeCase{"the header after noise and the dial's own frame",
                   Concat({{0x13, 0x7A, 0xFE},
                           {0xFE, 0xFE, 0x00, 0x08, 0x00, 0x00, 0x00, 0x50, 0x45, 0x01, 0xFD},
                           {0xFE, 0xFE, 0xFE, 0x02, 0x08, 0x03, 0, 0, 0x52, 0x46, 0x01, 0xFD}}),
                   " 146.52 MHz"},
        DecodeCase{"copies of the requests only", Concat({kFrequencyCopy, kModeCopy}), " NONE"},
        DecodeCase{"another command",
                   {0xFE, 0xFE, 0x02, 0x08, 0x05, 0, 0, 0x52, 0x46, 0x01, 0xFD},
                   " NONE"},
        DecodeCase{"nothing at all", {}, " NONE"}),
    test::NamedByWhat());

class ModeReplyTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(ModeReplyTest, Decodes) {
  EXPECT_EQ(ModeShown(GetParam().bytes), GetParam().text) << GetParam().what;
}

// Code 05 alone means FM only when the end byte follows it; the same 05 at the end of the input
// may have lost its second byte and gives no mode. With a second byte, 02 is narrow FM, 00 is SSB
// and 01 is refused. The shown texts are three characters wide, so "AM " and "FM " end in a blank.
INSTANTIATE_TEST_SUITE_P(
    Answers, ModeReplyTest,
    testing::Values(
        DecodeCase{"AM", Concat({kModeCopy, {0xFE, 0xFE, 0x02, 0x08, 0x04, 0x02, 0xFD}}), "AM "},
        DecodeCase{"FM", {0xFE, 0xFE, 0x02, 0x08, 0x04, 0x05, 0xFD}, "FM "},
        DecodeCase{"narrow FM", {0xFE, 0xFE, 0x02, 0x08, 0x04, 0x05, 0x02, 0xFD}, "FMn"},
        DecodeCase{"SSB", {0xFE, 0xFE, 0x02, 0x08, 0x04, 0x05, 0x00, 0xFD}, "SSB"},
        DecodeCase{"05 01 is no mode", {0xFE, 0xFE, 0x02, 0x08, 0x04, 0x05, 0x01, 0xFD}, " NONE"},
        DecodeCase{"second byte missing", {0xFE, 0xFE, 0x02, 0x08, 0x04, 0x05}, " NONE"},
        DecodeCase{"empty mode (cut short)", {0xFE, 0xFE, 0x02, 0x08, 0x04, 0xFD}, " NONE"},
        DecodeCase{
            "the first answer counts",
            {0xFE, 0xFE, 0x02, 0x08, 0x04, 0x02, 0xFD, 0xFE, 0xFE, 0x02, 0x08, 0x04, 0x05, 0xFD},
            "AM "},
        DecodeCase{"copy only", kModeCopy, " NONE"}, DecodeCase{"nothing at all", {}, " NONE"}),
    test::NamedByWhat());

}  // namespace
}  // namespace civ
