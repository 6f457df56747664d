#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "support/fake_network.h"

namespace civ::test::typed_input {

// The main screen's text window on a machine that has only a keyboard: keys
// are queued up front, time stands still unless a wait has a deadline, and a
// wait for a key the script lacks fails the test.
class QueuedKeys : public Keyboard {
 public:
  bool KeyWaiting() override { return !keys.empty(); }
  std::optional<Key> ReadKey() override {
    if (keys.empty()) return std::nullopt;
    Key key = keys.front();
    keys.pop_front();
    return key;
  }
  std::deque<Key> keys;
};

// Time stands still unless a wait has a deadline; waiting for ever with no
// key to come means the script ran out.
class StillClock : public Clock {
 public:
  explicit StillClock(QueuedKeys& keyboard) : keyboard_(keyboard) {}
  Micros Now() override { return now; }
  LocalDateTime LocalNow() override { return {}; }
  void Block(Micros deadline, bool wakeOnKey) override {
    if (wakeOnKey && keyboard_.KeyWaiting()) return;
    if (deadline == kForever) throw std::logic_error("waiting for a key the script lacks");
    now = deadline;
  }
  Micros now = 0;

 private:
  QueuedKeys& keyboard_;
};

// Counts what would sound; the error buzz is the 50 Hz tone.
class CountingSpeaker : public Speaker {
 public:
  void Tone(int hertz, int) override {
    ++sounds;
    if (hertz == 50) ++buzzes;
  }
  void Bell() override { ++sounds; }
  int sounds = 0;
  int buzzes = 0;
};

class NoFiles : public Files {
 public:
  std::string ReadWhole(const std::string&) override { throw std::logic_error("no files"); }
  void ReplaceWhole(const std::string&, std::string_view) override {
    throw std::logic_error("no files");
  }
  void CreateWhole(const std::string&, std::string_view) override {
    throw std::logic_error("no files");
  }
};

class NoPorts : public SerialPorts {
 public:
  PortChoice ChooseDevice(int comNumber) const override { return {comNumber, {}}; }

 protected:
  std::unique_ptr<SerialPort> OpenDevice(const PortChoice&) override {
    throw std::logic_error("no ports");
  }
};

class TypedInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Rows 1 to 18 stand for the main screen's image.
    for (int row = 1; row <= 18; ++row) {
      screen().Locate(row, 1);
      screen().WriteGlyphs(std::string(kScreenColumns, '#'));
    }
    screen().SetTextWindow(19, 25);
    screen().ClearWindow();
  }

  TextAdapter& screen() { return platform.screen(); }

  void Type(std::string_view text) {
    for (char c : text) keyboard.keys.push_back(Key(1, c));
  }
  void Press(Key key) { keyboard.keys.push_back(std::move(key)); }

  // The row's text up to its last non-blank.
  std::string Row(int row) {
    std::string text = screen().RowText(row);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }

  void ExpectCursor(int row, int column) {
    EXPECT_EQ(screen().cursorRow(), row);
    EXPECT_EQ(screen().cursorColumn(), column);
  }

  void ExpectImageUntouched() {
    for (int row = 1; row <= 18; ++row)
      EXPECT_EQ(screen().RowText(row), std::string(kScreenColumns, '#')) << "row " << row;
  }

  QueuedKeys keyboard;
  StillClock clock{keyboard};
  CountingSpeaker speaker;
  NoFiles files;
  NoPorts ports;
  NoNetwork network;
  Display display;
  Platform platform{display, keyboard, speaker, clock, files, ports, network};
};

}  // namespace civ::test::typed_input

namespace civ::test {
using typed_input::TypedInputTest;
}  // namespace civ::test
