// A screen image that fails to load once the recovery is installed: told,
// waited for, tried again, or given up with ESC.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "recovery/where_looked_for.h"
#include "screen/screens.h"
#include "support/harness.h"

namespace civ::test {
namespace {

using testing::Contains;
using testing::HasSubstr;

// The explicit length 7 keeps the zero bytes, at which a plain literal would end. Only the five
// bytes of "short" follow the header, fewer than it announces.
const std::string kShortImage = std::string("\xFD\x00\xB8\x00\x00\xA0\x0F", 7) + "short";

TEST(ScreenImageRecovery, MissingTitleImageAsksForAFileNameAndLooksAgainAfterTheAnswer) {
  Harness h;
  // Kept before the removal so that the same bytes can be put back later, as if the operator had
  // fixed the disk.
  const std::string image = h.files().Get(kColourTitleImage);
  h.files().Remove(kColourTitleImage);
  h.Start();
  ASSERT_TRUE(h.running());
  // During the start-up the whole screen is the text area.
  EXPECT_EQ(h.Row(1).substr(0, 33), "File not found. New file name:?  ");
  // The message is 30 characters long; the question mark and one blank bring it to 32, so typing
  // begins in column 33.
  EXPECT_EQ(h.Cursor(), (CursorPosition{1, 33}));
  // No simulated time has passed yet, so the buzz carries time 0.
  EXPECT_THAT(h.sounds(), Contains(ErrorBuzzAt(0)));

  // LookedFor gives the whole expected row; the literal below pins its wording apart from that
  // helper.
  EXPECT_EQ(h.RowText(25), LookedFor(kColourTitleImage)) << "on the area's last row";
  EXPECT_THAT(h.RowText(25), HasSubstr("SC1C7000.SCR, looked for in /"));

  h.Press("\r");  // an empty answer looks for the same name again
  // One read during Start and one for the empty answer; a failed read counts too.
  EXPECT_EQ(h.files().ReadCount(kColourTitleImage), 2);
  EXPECT_EQ(h.Row(1).substr(0, 33), "File not found. New file name:?  ")
      << "still missing: asked again";
  EXPECT_EQ(h.RowText(2), "") << "the area is cleared before each message";

  // The file has to be back before ENTER, because the answer is what starts the next read.
  h.files().Put(kColourTitleImage, image);
  h.Press("\r");
  EXPECT_THAT(h.ScreenDump(), HasSubstr("Press any key"));
  h.Press(" ");
  // Time for the status request to be answered; the frequency shows only after that.
  h.AdvanceSeconds(1);
  EXPECT_THAT(h.ScreenDump(), HasSubstr("VFO FREQ -> 145.525 MHz"));
  EXPECT_FALSE(h.fatalError().has_value());
}

TEST(ScreenImageRecovery, ImageCutShortIsAnErrorNumberWithTheQuestionAfterTheSecondLine) {
  Harness h;
  const std::string image = h.files().Get(kColourMainImage);
  h.files().Put(kColourMainImage, kShortImage);
  h.Start();
  // Row with a substr, not RowText, so the blanks after the number are compared as well.
  EXPECT_EQ(h.Row(1).substr(0, 13), "ERROR #  62  ");
  EXPECT_EQ(h.Row(2).substr(0, 22), "HIT ENTER TO RESUME?  ");
  EXPECT_EQ(h.RowText(25), "SC2C7000.SCR: screen image shorter than its header says")
      << "the bare number names no file: the area's last row does";
  h.files().Put(kColourMainImage, image);
  h.Press("\r");
  EXPECT_THAT(h.ScreenDump(), HasSubstr("Press any key"));
  // The title image had loaded before this failure, so a retry that began the loading again would
  // count 2 here.
  EXPECT_EQ(h.files().ReadCount(kColourTitleImage), 1) << "only the failed image is read again";
}

// Each way an image can be no image names the file and what is wrong with
// it under its error number.
TEST(ScreenImageRecovery, BadImageIsNamedWithWhatIsWrongOnTheAreasLastRow) {
  // Both are refused for what they contain, not for being absent, and under different numbers: a
  // header cut short is 62, while 4097 blanks behind a seven-byte header are too long for a page
  // and give 6.
  const struct {
    std::string bytes;
    std::string number;
    std::string lastRow;
  } cases[] = {
      {"\xFD\x00", "ERROR #  62  ", "SC1C7000.SCR: screen image header cut short"},
      {std::string("\xFD\x00\xB8\x00\x00\x01\x10", 7) + std::string(4097, ' '), "ERROR #  6  ",
       "SC1C7000.SCR: screen image longer than a page"},
  };
  for (const auto& c : cases) {
    // A new harness for each case, since the first one is left waiting at its prompt.
    Harness h;
    h.files().Put(kColourTitleImage, c.bytes);
    h.Start();
    EXPECT_EQ(h.Row(1).substr(0, c.number.size()), c.number) << c.lastRow;
    EXPECT_EQ(h.RowText(25), c.lastRow);
  }
}

TEST(ScreenImageRecovery, EscapeAtThePromptEndsTheProgramWithItsReport) {
  Harness h;
  h.files().Remove(kColourTitleImage);
  h.Start();
  // ESC as the first key at the prompt gives up; once something has been typed it no longer does,
  // as a later test shows.
  h.Press("\x1B");
  EXPECT_FALSE(h.running());
  ASSERT_TRUE(h.fatalError().has_value());
  // The report keeps the error of the failed load, code and file name, and not some error of its
  // own for the ESC.
  EXPECT_EQ(h.fatalError()->code(), ErrorCode::FileNotFound);
  EXPECT_EQ(h.fatalError()->subject(), kColourTitleImage);
}

// A name typed at the prompt is read for this load; the next start looks
// for the usual name again.
TEST(ScreenImageRecovery, TypedNameIsReadInsteadAndNamedWhenMissingToo) {
  Harness h;
  const std::string image = h.files().Get(kColourTitleImage);
  h.files().Remove(kColourTitleImage);
  h.Start();
  h.Type("/media/usb/TITLE.SCR\r");
  EXPECT_EQ(h.RowText(25), "TITLE.SCR, looked for in /media/usb") << "the typed name failed";
  h.files().Put("/media/usb/TITLE.SCR", image);
  // An empty answer repeats the name tried last, here the typed one. That is why the typed path
  // counts two reads, one missing and one found, and the usual name stays at the single read from
  // Start.
  h.Press("\r");
  EXPECT_EQ(h.files().ReadCount("/media/usb/TITLE.SCR"), 2);
  EXPECT_EQ(h.files().ReadCount(kColourTitleImage), 1);
  EXPECT_THAT(h.ScreenDump(), HasSubstr("Press any key"));
}

TEST(ScreenImageRecovery, EscapeAfterTypingIsAnOrdinaryKeyAndEnterStillRetries) {
  Harness h;
  const std::string image = h.files().Get(kColourTitleImage);
  h.files().Remove(kColourTitleImage);
  h.Start();
  // No ENTER yet: the line is still being edited when the image comes back, and the ENTER below
  // makes the retry.
  h.Type(std::string(kColourTitleImage) + "\x1B");
  h.files().Put(kColourTitleImage, image);
  h.Press("\r");
  EXPECT_TRUE(h.running());
  EXPECT_THAT(h.ScreenDump(), HasSubstr("Press any key"));
}

TEST(ScreenImageRecovery, MonochromeMainImageMissingAfterTheTitleKeyIsRetriedToo) {
  Harness h;
  // These settings make the program use the monochrome images; with the colour ones the missing
  // file would never be asked for.
  h.files().Put("R7000.PIF", " 1 , 2 , 0 , 1 , 3 \r\n");
  const std::string image = h.files().Get(kMonoMainImage);
  h.files().Remove(kMonoMainImage);
  h.Start();
  h.Press(" ");
  h.AdvanceSeconds(1);
  // Asked only after the title key, yet on row 1, so the whole screen is still the text area at
  // this point.
  EXPECT_EQ(h.Row(1).substr(0, 33), "File not found. New file name:?  ");
  h.files().Put(kMonoMainImage, image);
  h.Press("\r");
  h.AdvanceSeconds(1);
  EXPECT_THAT(h.ScreenDump(), HasSubstr("VFO FREQ -> 145.525 MHz"));
}

}  // namespace
}  // namespace civ::test
