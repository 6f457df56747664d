// E at the directory menu: four questions on row 25, each asked until its
// answer is acceptable, the slot and the count as the file then holds them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "directory/directory_session.h"
#include "platform/key_codes.h"

namespace civ::test {
namespace {

using testing::IsEmpty;

// Drives the directory's edit command with typed answers and single keys, and judges it by the
// screen, the sounds and the file. Each test starts at the menu over the same three slots, so an
// expected file differs from that start only by its edits. Edits stay in memory until Q writes
// them: list rows can be checked straight after the mode key, file text only after QuitAndSettle.
// The clock stands still while answers are given, so a time taken beforehand matches later sounds
// exactly.
class DirectoryEditor : public DirectorySession {
 protected:
  // The file must be in place before the directory opens. It counts 3 entries: slot 1 ISS VOICE,
  // slot 2 empty, slot 3 JFK ATIS.
  void SetUp() override {
    StartWith(kThreeSlots);
    OpenDirectory();
  }
  // A whole edit from the menu.
  void Edit(std::string_view number, std::string_view name, std::string_view megahertz,
            const char* modeKey) {
    // Must start at the menu. The first three answers are whole lines, the mode a single key
    // without ENTER; any refused answer would leave the later ones going to the wrong question.
    Answer("e");
    Answer(number);
    Answer(name);
    Answer(megahertz);
    h.Press(modeKey);
  }
  void QuitAndSettle() {
    Answer("Q");
    h.AdvanceSeconds(1);
  }
  // Refused answers buzz once each, from the time given.
  int BuzzesSince(Micros at) const {
    int buzzes = 0;
    // Each sound is compared with a buzz at its own time, so clicks add 0 and buzzes 1 whenever
    // they fell.
    for (const Sound& sound : h.SoundsSince(at)) buzzes += sound == ErrorBuzzAt(sound.at);
    return buzzes;
  }
};

TEST_F(DirectoryEditor, AsksItsFourQuestionsOnRow25AndSavesOnQuit) {
  const Micros t = h.Now();
  const std::size_t sounds = h.sounds().size();
  Answer("e");
  EXPECT_EQ(h.Row(25).substr(0, 14), "DIRECTORY #?  ");
  EXPECT_EQ(h.Cursor(), (CursorPosition{25, 14}));
  Answer("2");
  EXPECT_EQ(h.RowText(25), WithEscapeHint("NAME OF ENTRY?"));
  Answer("MARINE CH16");
  EXPECT_EQ(h.RowText(25), WithEscapeHint("FREQUENCY (MHz)?"));
  Answer("156.800");
  EXPECT_EQ(h.RowText(25), WithEscapeHint("MODE (A)M  (F)M  FM(N)  (S)SB"));
  EXPECT_EQ(h.Cursor(), (CursorPosition{25, 30}));
  h.Press("n");
  // The same page again, showing the new name.
  EXPECT_EQ(h.RowText(4), ListRow(" 2 MARINE CH16", " 22"));
  EXPECT_EQ(h.Row(25).substr(0, 77), kMenuPrompt);
  EXPECT_THAT(h.FramesSince(t), IsEmpty()) << "nothing is sent while editing";
  // Only the menu answer clicks.
  EXPECT_EQ(SoundsFrom(sounds), (std::vector<Sound>{KeyClickAt(t)}));

  QuitAndSettle();
  EXPECT_EQ(DirectoryFile(),
            " 3 \r\nISS VOICE,145.8,FMN\r\nMARINE CH16,156.800,FMN\r\nJFK ATIS,128.725,AM\r\n");
  // The whole edit costs one write, made on quitting.
  EXPECT_EQ(h.files().WriteCount("R7000.DIR"), 1);
}

TEST_F(DirectoryEditor, EntryNumberAcceptsOneTo481) {
  const Micros t = h.Now();
  Answer("E");
  // Judged by whole part: 0.9 counts as 0 and is refused, as is an empty line.
  for (const char* refused : {"0", "", "482", "-1", "0.9", "1000"}) {
    Answer(refused);
    EXPECT_EQ(h.Row(25).substr(0, 14), "DIRECTORY #?  ") << refused;
  }
  EXPECT_EQ(BuzzesSince(t), 6);
  // Not a number: the line input's business, no buzz, and "? " alone.
  Answer("ABC");
  EXPECT_EQ(h.RowText(24), "Redo from start");
  EXPECT_EQ(h.RowText(25), "?");
  EXPECT_EQ(BuzzesSince(t), 6);
  Answer("481.7");  // a fraction names the entry of its whole part
  EXPECT_EQ(h.RowText(25), WithEscapeHint("NAME OF ENTRY?"));
}

TEST_F(DirectoryEditor, Entry481RaisesTheCountThoughTheListNeverShowsIt) {
  Edit("481", "LAST", "433.5", "f");
  EXPECT_EQ(FirstShown(), 1);
  QuitAndSettle();
  const std::string file = DirectoryFile();
  EXPECT_EQ(file.substr(0, 7), " 481 \r\n");
  std::string expected = " 481 \r\nISS VOICE,145.8,FMN\r\n,,\r\nJFK ATIS,128.725,AM\r\n";
  // Slots 4 to 480 give 477 empty records; with three before and one after, the file holds the 481
  // its first line states.
  for (int n = 4; n <= 480; ++n) expected += ",,\r\n";
  expected += "LAST,433.5,FM\r\n";
  EXPECT_EQ(file, expected);
}

// Slot 1 lies within the count of 3, so the count stays and slots 2 and 3 are written back
// unchanged.
TEST_F(DirectoryEditor, EditingBelowTheCountKeepsIt) {
  Edit("1", "ISS", "145.800", "f");
  QuitAndSettle();
  EXPECT_EQ(DirectoryFile(), " 3 \r\nISS,145.800,FM\r\n,,\r\nJFK ATIS,128.725,AM\r\n");
}

TEST_F(DirectoryEditor, NameIsCutTo30AndAnEmptyOneIsAskedAgain) {
  const Micros t = h.Now();
  Answer("e");
  Answer("7");
  Answer("");
  EXPECT_EQ(h.RowText(25), WithEscapeHint("NAME OF ENTRY?"));
  EXPECT_EQ(BuzzesSince(t), 1);
  // The 26 letters and the first four digits make 30; 56789 is dropped without a buzz.
  Answer("ABCDEFGHIJKLMNOPQRSTUVWXYZ123456789");  // 35 characters
  Answer("145.5");
  h.Press("a");
  EXPECT_EQ(h.RowText(9), ListRow(" 7 ABCDEFGHIJKLMNOPQRSTUVWXYZ1234", " 27"));
  QuitAndSettle();
  EXPECT_EQ(DirectoryFile(),
            " 7 \r\nISS VOICE,145.8,FMN\r\n,,\r\nJFK ATIS,128.725,AM\r\n,,\r\n,,\r\n,,\r\n"
            "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234,145.5,AM\r\n");
}

TEST_F(DirectoryEditor, CommasOnlyBetweenQuotesAndNoQuoteInsideAnAnswer) {
  Answer("e");
  Answer("4");
  Answer("ISS, VOICE");
  EXPECT_EQ(h.RowText(24), "Redo from start") << "a comma outside quotes";
  Answer("O\"HARE");
  EXPECT_EQ(h.RowText(24), "Redo from start") << "a double quote the file cannot carry";
  // The quotes let the comma through and are not part of the name. The file puts them back because
  // the name holds a comma; ISS VOICE is written bare.
  Answer("\"ISS, VOICE\"");
  EXPECT_EQ(h.RowText(25), WithEscapeHint("FREQUENCY (MHz)?"));
  Answer("145.8");
  h.Press("n");
  QuitAndSettle();
  const std::string file = DirectoryFile();
  EXPECT_EQ(file,
            " 4 \r\nISS VOICE,145.8,FMN\r\n,,\r\nJFK ATIS,128.725,AM\r\n"
            "\"ISS, VOICE\",145.8,FMN\r\n");
}

TEST_F(DirectoryEditor, FrequencyFrom25To999999KeptAsTyped) {
  const Micros t = h.Now();
  Answer("e");
  Answer("2");
  Answer("X");
  // Unlike at the entry number, ABC buzzes here instead of giving "Redo from start". 145.1234567
  // is within range but finer than a hertz.
  for (const char* refused : {"1000", "24.99", "999.9991", "", "ABC", "145.1234567"}) {
    Answer(refused);
    EXPECT_EQ(h.RowText(25), WithEscapeHint("FREQUENCY (MHz)?")) << refused;
  }
  EXPECT_EQ(BuzzesSince(t), 6);
  Answer("999.999");
  EXPECT_EQ(h.RowText(25), WithEscapeHint("MODE (A)M  (F)M  FM(N)  (S)SB"));
  h.Press("s");
  QuitAndSettle();
  EXPECT_EQ(DirectoryFile(),
            " 3 \r\nISS VOICE,145.8,FMN\r\nX,999.999,SSB\r\nJFK ATIS,128.725,AM\r\n");

  // The lowest, and the text as typed with its zeros.
  h.Press("t");
  // Works on the file just saved, replacing 999.999 in slot 2. As a number 0025.000 is exactly 25,
  // the lower limit.
  Edit("2", "X", "0025.000", "a");
  QuitAndSettle();
  EXPECT_EQ(DirectoryFile(),
            " 3 \r\nISS VOICE,145.8,FMN\r\nX,0025.000,AM\r\nJFK ATIS,128.725,AM\r\n");
}

TEST_F(DirectoryEditor, ModeQuestionTakesOneOfFourKeysAndBuzzesAtAnyOther) {
  Answer("e");
  Answer("2");
  Answer("X");
  Answer("145.5");
  // Taken after the first three answers, so the menu's click stays out of the comparison.
  const Micros t = h.Now();
  const std::size_t sounds = h.sounds().size();
  for (const Key& key : {Key("x"), Key("\r"), keys::Extended(keys::kF1), Key("1")}) {
    h.Press(key);
    EXPECT_EQ(h.RowText(25), WithEscapeHint("MODE (A)M  (F)M  FM(N)  (S)SB"));
  }
  EXPECT_EQ(SoundsFrom(sounds),
            (std::vector<Sound>{ErrorBuzzAt(t), ErrorBuzzAt(t), ErrorBuzzAt(t), ErrorBuzzAt(t)}));
  h.Press("N");
  EXPECT_EQ(SoundsFrom(sounds).size(), 4u) << "the mode key itself does not click";
  QuitAndSettle();
  EXPECT_EQ(DirectoryFile(),
            " 3 \r\nISS VOICE,145.8,FMN\r\nX,145.5,FMN\r\nJFK ATIS,128.725,AM\r\n");
}

TEST_F(DirectoryEditor, AfterAnEditThePageIsTheOneEChoseFrom) {
  Answer("");
  Answer("");
  // Each empty answer turns one page of 40, from 1 to 41 to 81. Entry 85 is then the fifth row,
  // beside 105.
  ASSERT_EQ(FirstShown(), 81);
  Edit("85", "NEW ONE", "145.5", "f");
  EXPECT_EQ(FirstShown(), 81);
  EXPECT_EQ(h.RowText(7), ListRow(" 85 NEW ONE", " 105"));
  // An entry edited off the page leaves the page as it was.
  Edit("3", "ELSEWHERE", "145.5", "f");
  EXPECT_EQ(FirstShown(), 81);
  // Tuning to the new entry works at once.
  const Micros t = h.Now();
  // No Q comes before this, so the two frames show that tuning reads the edited entry from memory,
  // not from the file.
  Answer("85");
  h.AdvanceSeconds(1);
  EXPECT_EQ(h.FramesSince(t).size(), 2u);
}

}  // namespace
}  // namespace civ::test
