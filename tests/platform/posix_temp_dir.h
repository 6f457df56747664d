/*
 * Provides a fixture that runs a test inside its own scratch directory, so relative paths land
 * there.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace civ::posix::test {

// A fresh directory made current for one test, and removed after it.
class TempDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    // mkdtemp fills in the six X characters in place, so it needs a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "civposixXXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    // Step out before the directory is removed. Restoring the owner's rights lets remove_all empty
    // it even if a test took them away.
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(dir_, ignored);
  }

  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path dir_;
};

}  // namespace civ::posix::test
