/*
 * Checks the copying of sample files into a working directory, the search for the directory that
 * holds them, and the hint shown when a file is missing. The fixture makes a filled samples
 * directory and an empty work directory, and collects the lines reported through a callback, so
 * both the files and the messages can be compared.
 */
#include "cli/sample_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/posix_temp_dir.h"

namespace civ {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, so a missing copy shows as a failed
// comparison instead of an exception.
std::string Contents(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

void Write(const fs::path& path, const std::string& text) {
  // The temporary stream is closed at the end of the statement, so the text can be read back at
  // once. An existing file is replaced.
  std::ofstream(path, std::ios::binary) << text;
}

class SampleFilesTest : public posix::test::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    fs::create_directories("samples");
    fs::create_directories("work");
    // Each sample holds its own name, so a copy made from the wrong source would show.
    for (const std::string& name : SampleFileNames())
      if (name != "R7000.DIR") Write(fs::path("samples") / name, "sample " + name);
  }
  std::vector<std::string> said;
  std::function<void(const std::string&)> say = [this](const std::string& line) {
    said.push_back(line);
  };
};

// What the operator has is never replaced: a file, or a link whose target
// is gone; a sample that is not shipped (no R7000.DIR) is skipped.
TEST_F(SampleFilesTest, InitCopiesWhatIsMissingAndNeverOverwrites) {
  Write("work/R7000.PIF", "mine");
  fs::create_symlink("/nonexistent/screen", "work/SC1M7000.SCR");
  CopySampleFiles("samples", "work", say);
  EXPECT_EQ(Contents("work/R7000.PIF"), "mine");
  // is_symlink looks at the link itself; exists would follow it and say false because the target
  // is gone.
  EXPECT_TRUE(fs::is_symlink("work/SC1M7000.SCR"));
  EXPECT_EQ(Contents("work/SC1C7000.SCR"), "sample SC1C7000.SCR");
  EXPECT_FALSE(fs::exists("work/R7000.DIR"));
  // The order of the messages is compared too, and the skipped R7000.DIR adds no line.
  EXPECT_EQ(said, (std::vector<std::string>{
                      "kept R7000.PIF: one is here already",
                      "copied SC1C7000.SCR from samples",
                      "copied SC2C7000.SCR from samples",
                      "kept SC1M7000.SCR: one is here already",
                      "copied SC2M7000.SCR from samples",
                  }));

  // Run again: everything is kept, nothing changes.
  Write("work/SC2C7000.SCR", "edited");
  said.clear();
  CopySampleFiles("samples", "work", say);
  EXPECT_EQ(Contents("work/SC2C7000.SCR"), "edited");
  for (const std::string& line : said) EXPECT_EQ(line.substr(0, 5), "kept ") << line;
}

// The work directory exists but holds no R7000.PIF here, so it is passed over just like a
// directory that does not exist.
TEST_F(SampleFilesTest, TheSampleDirectoryIsTheFirstThatHoldsTheSettings) {
  EXPECT_EQ(FindSampleDirectory({"work", "nowhere", "samples"}), fs::path("samples"));
  EXPECT_EQ(FindSampleDirectory({"work", "nowhere"}), std::nullopt);
}

TEST_F(SampleFilesTest, OnlyAMissingSettingsOrDirectoryFileGetsTheHint) {
  const std::string hint =
      "civctl runs in the directory that holds its files; the samples are in samples, and "
      "`civctl --init` copies them here";
  EXPECT_EQ(MissingFileHint(DeviceError(ErrorCode::FileNotFound, "R7000.PIF"), fs::path("samples")),
            hint);
  EXPECT_EQ(MissingFileHint(DeviceError(ErrorCode::FileNotFound, "R7000.DIR"), fs::path("samples")),
            hint);
  EXPECT_EQ(
      MissingFileHint(DeviceError(ErrorCode::FileNotFound, "SC2M7000.SCR"), fs::path("samples")),
      hint);
  EXPECT_NE(MissingFileHint(DeviceError(ErrorCode::FileNotFound, "R7000.PIF"), std::nullopt)
                .find("data/ of the source tree"),
            std::string::npos);
  EXPECT_EQ(MissingFileHint(DeviceError(ErrorCode::PermissionDenied, "R7000.PIF"), fs::path("s")),
            "");
  // The error code alone does not bring the hint: COM1 is missing as well, but it is no sample
  // file.
  EXPECT_EQ(MissingFileHint(DeviceError(ErrorCode::FileNotFound, "COM1"), fs::path("s")), "");
}

}  // namespace
}  // namespace civ
