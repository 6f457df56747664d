// The notices of the directory's load and save and of the settings' save
// reach the terminal before the file step, so that a slow disk shows them
// for as long as it takes.
#include <gtest/gtest.h>

#include <string>

#include "support/harness.h"

namespace civ::test {
namespace {

class FileNotice : public testing::Test {
 protected:
  // What the terminal showed on `row` while `file` was being read or written.
  void WatchWhileAccessing(const std::string& file, int row) {
    h.files().SlowDown(file, [this, row] { shown.push_back(h.PresentedRow(row)); });
  }
  void StartAtCommandLoop() {
    h.Start();
    h.Press("x");
    h.AdvanceSeconds(2);
  }

  Harness h;
  std::vector<std::string> shown;
};

TEST_F(FileNotice, LoadingTheDirectoryShowsBeforeTheRead) {
  WatchWhileAccessing("R7000.DIR", 25);
  h.Start();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], std::string(23, ' ') + "Loading ** STATION DIRECTORY **");
}

TEST_F(FileNotice, SavingTheDirectoryShowsBeforeTheWrite) {
  StartAtCommandLoop();
  WatchWhileAccessing("R7000.DIR", 25);
  h.Type("t");
  for (const char* answer : {"E\r", "2\r", "NAME\r", "145.5\r", "F", "Q\r"}) h.Type(answer);
  h.AdvanceSeconds(2);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], std::string(23, ' ') + "Saving ** STATION DIRECTORY **");
}

TEST_F(FileNotice, SavingTheSettingsShowsBeforeTheWrite) {
  StartAtCommandLoop();
  WatchWhileAccessing("R7000.PIF", 19);
  for (const char* answer : {"o", "1", "2", "C", "Y", "3\r"}) h.Type(answer);
  h.AdvanceSeconds(2);
  // The restart reads the file again; the notice is gone by then.
  ASSERT_GE(shown.size(), 1u);
  EXPECT_EQ(shown[0], "** Saving CONFIG FILE **");
}

}  // namespace
}  // namespace civ::test
