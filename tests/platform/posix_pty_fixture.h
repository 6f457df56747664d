#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "posix_temp_dir.h"

namespace civ::posix::test {

// A pty pair with ./COM1 linking to its slave in a fresh current directory:
// the port the controller opens, and the far end of its line.
class PtyTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master_, 0);
    ASSERT_EQ(::grantpt(master_), 0);
    ASSERT_EQ(::unlockpt(master_), 0);
    slavePath_ = ::ptsname(master_);
    std::filesystem::create_symlink(slavePath_, "COM1");
  }
  void TearDown() override {
    CloseMaster();
    TempDirTest::TearDown();
  }

  void CloseMaster() {
    if (master_ >= 0) ::close(master_);
    master_ = -1;
  }
  void SendFromFarEnd(const std::vector<std::uint8_t>& bytes) {
    ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // What reached the far end within a short while, up to `count` bytes.
  std::vector<std::uint8_t> ReceivedAtFarEnd(std::size_t count) {
    std::vector<std::uint8_t> bytes;
    while (bytes.size() < count) {
      pollfd ready{master_, POLLIN, 0};
      if (::poll(&ready, 1, 1000) <= 0) break;
      std::uint8_t buffer[256];
      const ssize_t got = ::read(master_, buffer, sizeof buffer);
      if (got <= 0) break;
      bytes.insert(bytes.end(), buffer, buffer + got);
    }
    return bytes;
  }

  int master() const { return master_; }
  const std::string& slavePath() const { return slavePath_; }

 private:
  int master_ = -1;
  std::string slavePath_;
};

}  // namespace civ::posix::test
