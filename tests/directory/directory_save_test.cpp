// A save that fails on Q: told on the whole screen, tried again after ENTER,
// or given up with ESC, which keeps the edit and the page for another Q.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "directory/directory_session.h"

namespace civ::test {
namespace {

using testing::Contains;
using testing::IsEmpty;

constexpr std::string_view kEdited =
    " 3 \r\nISS VOICE,145.8,FMN\r\nMARINE CH16,156.8,FMN\r\nJFK ATIS,128.725,AM\r\n";

class DirectorySave : public DirectorySession {
 protected:
  void SetUp() override {
    StartWith(kThreeSlots);
    OpenDirectory();
    Answer("e");
    Answer("2");
    Answer("MARINE CH16");
    Answer("156.8");
    h.Press("n");
  }
};

TEST_F(DirectorySave, FailedWriteIsToldAndTriedAgainAfterEnter) {
  h.files().FailWrites("R7000.DIR", ErrorCode::DiskFull, 2);
  const Micros t = h.Now();
  Answer("q");
  // The whole screen is the text area: the message stands on row 1.
  EXPECT_EQ(h.RowText(1), "Disk full. Replace and press ENTER");
  EXPECT_EQ(h.RowText(25), "");
  EXPECT_THAT(h.SoundsSince(t), Contains(ErrorBuzzAt(t)));
  EXPECT_EQ(DirectoryFile(), kThreeSlots) << "the old file stays whole";

  h.Press("\r");
  EXPECT_EQ(h.RowText(1), "Disk full. Replace and press ENTER") << "failed again: asked again";
  EXPECT_EQ(h.files().WriteCount("R7000.DIR"), 2);

  const Micros retried = h.Now();
  h.Press("\r");
  h.AdvanceSeconds(1);
  EXPECT_EQ(DirectoryFile(), kEdited);
  EXPECT_EQ(h.files().WriteCount("R7000.DIR"), 3);
  EXPECT_EQ(h.FramesSince(retried).size(), 2u) << "the status request of the way out";
  EXPECT_EQ(h.screen().windowTop(), 19) << "back on the main screen";
}

TEST_F(DirectorySave, EscapeGivesTheSaveUpAndKeepsTheEditForTheNextQuit) {
  h.files().FailWrites("R7000.DIR", ErrorCode::PermissionDenied, kEveryTime);
  Answer("Q");
  EXPECT_EQ(h.RowText(1), "Disk write protected. Change and press ENTER");
  const Micros t = h.Now();
  h.Press("\x1B");
  h.AdvanceSeconds(1);
  // The page again, with the edit, and the menu.
  EXPECT_EQ(h.RowText(1).substr(24), " *** STATION DIRECTORY ***");
  EXPECT_EQ(h.RowText(4), ListRow(" 2 MARINE CH16", " 22"));
  EXPECT_EQ(h.Row(25).substr(0, 77), kMenuPrompt);
  EXPECT_EQ(h.Attribute(10, 10), 0x17);
  EXPECT_EQ(DirectoryFile(), kThreeSlots);
  EXPECT_THAT(h.FramesSince(t), IsEmpty()) << "still on the directory: no status request";

  // Tuning still works meanwhile, and the next Q saves once the cause is gone.
  Answer("2");
  h.AdvanceSeconds(1);
  EXPECT_EQ(h.FramesSince(t).size(), 2u);
  h.files().ClearFailures();
  Answer("Q");
  h.AdvanceSeconds(1);
  EXPECT_EQ(DirectoryFile(), kEdited);
  EXPECT_EQ(h.screen().windowTop(), 19);

  // Saved: the next visit's Q writes nothing.
  const int writes = h.files().WriteCount("R7000.DIR");
  h.Press("t");
  Answer("Q");
  h.AdvanceSeconds(1);
  EXPECT_EQ(h.files().WriteCount("R7000.DIR"), writes);
}

}  // namespace
}  // namespace civ::test
