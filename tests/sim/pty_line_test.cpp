/*
 * Checks the file system side of the simulated serial line: the symbolic link that gives the pty a
 * stable name, a file replacement that leaves no temporary behind, and the pty itself. LinkToPty
 * owns its link for as long as it lives, but must neither overwrite nor remove what belongs to
 * others.
 */
#include "sim/pty_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace civ::sim {
namespace {

namespace fs = std::filesystem;

class LinkToPtyTest : public ::testing::Test {
 protected:
  LinkToPtyTest() {
    // Other builds may run these tests at the same moment.
    dir = fs::temp_directory_path() / ("civsim_link_" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    // Ordinary files will do for the link tests, which look only at names and link targets and
    // open no terminal.
    std::ofstream(dir / "pty") << "";  // stands in for the pty
    std::ofstream(dir / "other") << "";
  }
  ~LinkToPtyTest() override { fs::remove_all(dir); }
  std::string Path(const char* name) const { return (dir / name).string(); }

  fs::path dir;
};

TEST_F(LinkToPtyTest, LinksAndRemovesItsLink) {
  {
    // The inner block ends the object's life, so that the check after it sees what the destructor
    // did.
    LinkToPty link(Path("COM1"), Path("pty"));
    EXPECT_EQ(fs::read_symlink(dir / "COM1"), dir / "pty");
  }
  EXPECT_FALSE(fs::is_symlink(dir / "COM1"));
}

TEST_F(LinkToPtyTest, ReplacesOnlyAStaleLinkOrItsOwn) {
  // "gone" is never created, so this link points nowhere and may be replaced. The second one
  // already points at the pty that is about to be linked.
  fs::create_symlink(dir / "gone", dir / "stale");
  fs::create_symlink(dir / "pty", dir / "own");
  LinkToPty stale(Path("stale"), Path("pty"));
  LinkToPty own(Path("own"), Path("pty"));
  EXPECT_EQ(fs::read_symlink(dir / "stale"), dir / "pty");
  EXPECT_EQ(fs::read_symlink(dir / "own"), dir / "pty");
}

TEST_F(LinkToPtyTest, RefusesAFileOrALiveLink) {
  std::ofstream(dir / "COM1") << "keep me";
  fs::create_symlink(dir / "other", dir / "COM2");
  EXPECT_THROW(LinkToPty(Path("COM1"), Path("pty")), std::runtime_error);
  EXPECT_THROW(LinkToPty(Path("COM2"), Path("pty")), std::runtime_error);
  // The refusal must also leave things as they were. symlink_status does not follow links, so a
  // link put in place of the file would be noticed.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "COM1")));
  EXPECT_EQ(fs::read_symlink(dir / "COM2"), dir / "other");
}

TEST_F(LinkToPtyTest, LeavesALinkSomeoneElsePutInItsPlace) {
  {
    LinkToPty link(Path("COM1"), Path("pty"));
    // The link is exchanged while its owner is alive. The destructor therefore has to look at
    // where the link points before removing it; going by the name alone would delete someone
    // else's link.
    fs::remove(dir / "COM1");
    fs::create_symlink(dir / "other", dir / "COM1");
  }
  EXPECT_EQ(fs::read_symlink(dir / "COM1"), dir / "other");
}

TEST_F(LinkToPtyTest, ReplaceFileAtomicallyLeavesNoTemporary) {
  ReplaceFileAtomically(Path("dump"), "old\n");
  ReplaceFileAtomically(Path("dump"), "new\n");
  std::ifstream in(dir / "dump");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "new\n");
  EXPECT_FALSE(fs::exists(dir / "dump.tmp"));
  // The directory does not exist, so the write fails, and the caller hears of it by exception.
  EXPECT_THROW(ReplaceFileAtomically(Path("missing/dump"), "x"), std::system_error);
}

TEST(PtyLine, MakesASlaveThatExists) {
  PtyLine line;
  EXPECT_GE(line.masterFd(), 0);
  EXPECT_TRUE(fs::exists(line.slavePath())) << line.slavePath();
  std::vector<std::uint8_t> bytes;
  EXPECT_EQ(line.Read(bytes), PtyLine::ReadStatus::NothingWaiting)
      << "our own slave keeps the line open: no EIO while the controller is away";
}

}  // namespace
}  // namespace civ::sim
