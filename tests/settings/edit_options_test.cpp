// What the screen shows while the options are saved, which the restart
// clears before any session could look at it.
#include "settings/edit_options.h"

#include <gtest/gtest.h>

#include "link/station.h"
#include "model/failure_handler.h"
#include "model/session.h"
#include "model/settings.h"
#include "model/station_directory.h"
#include "screen/typed_input_fixture.h"

namespace civ::test {
namespace {

// Keeps the text window's first row as it stood when the file was written.
class ScreenAtSave : public Files {
 public:
  explicit ScreenAtSave(const TextAdapter& screen) : screen_(screen) {}
  std::string ReadWhole(const std::string&) override { throw std::logic_error("nothing is read"); }
  void ReplaceWhole(const std::string& name, std::string_view bytes) override {
    savedName = name;
    savedBytes = bytes;
    row19 = screen_.RowText(19);
    row19.erase(row19.find_last_not_of(' ') + 1);
  }
  void CreateWhole(const std::string&, std::string_view) override {
    throw std::logic_error("the settings are replaced, never created");
  }
  std::string savedName, savedBytes, row19;

 private:
  const TextAdapter& screen_;
};

class EditOptionsTest : public TypedInputTest {
 protected:
  ScreenAtSave savedFiles{platform.screen()};
  Platform machine{display, keyboard, speaker, clock, savedFiles, ports, network};
  Settings settings{1, 2, 1, 1, 3};
  Station station{machine, R7000Profile(), Station::Hearing::Nothing};
  StationDirectory directory;
  Rethrow rethrow;
  Session session{machine, settings, station, directory, &rethrow};
};

TEST_F(EditOptionsTest, SavesWithTheNoticeOnRow19AndAsksForTheRestart) {
  Type("21my");
  Type("2.5\r");
  EditOptions(session);
  EXPECT_EQ(savedFiles.savedName, "R7000.PIF");
  EXPECT_EQ(savedFiles.savedBytes, " 2 , 1 , 0 , 1 , 2.5 \r\n");
  EXPECT_EQ(savedFiles.row19, "** Saving CONFIG FILE **");
  EXPECT_EQ(session.loopRequest, LoopRequest::Restart);
  EXPECT_EQ(settings.scanDelay, 2.5F);
  ExpectImageUntouched();
}

}  // namespace
}  // namespace civ::test
