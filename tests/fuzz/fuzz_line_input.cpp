// Typed answers key by key: any keys (0x00 and the next byte an extended
// key) edit the line within the text window, never the screen image above
// it, and the answer is never longer than the longest line.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "platform/platform.h"
#include "screen/line_input.h"

namespace {

// Thrown by the clock when the code under test would block with no deadline and no key to wake it.
// Run catches it, so keys that end before the answer does are a normal finish, not a hang.
struct KeysRanOut {};

class QueuedKeys : public civ::Keyboard {
 public:
  bool KeyWaiting() override { return !keys.empty(); }
  std::optional<civ::Key> ReadKey() override {
    if (keys.empty()) return std::nullopt;
    civ::Key key = keys.front();
    keys.pop_front();
    return key;
  }
  std::deque<civ::Key> keys;
};

class StillClock : public civ::Clock {
 public:
  explicit StillClock(QueuedKeys& keyboard) : keyboard_(keyboard) {}
  civ::Micros Now() override { return now_; }
  civ::LocalDateTime LocalNow() override { return {}; }
  // The order of the tests matters. A waiting key returns first and leaves the time as it was; an
  // endless wait is then given up by throwing; a wait with a deadline jumps straight to it, so
  // timed waits take no real time.
  void Block(civ::Micros deadline, bool wakeOnKey) override {
    if (wakeOnKey && keyboard_.KeyWaiting()) return;
    if (deadline == civ::kForever) throw KeysRanOut{};
    now_ = deadline;
  }

 private:
  QueuedKeys& keyboard_;
  civ::Micros now_ = 0;
};

class Silent : public civ::Speaker {
 public:
  void Tone(int, int) override {}
  void Bell() override {}
};

// A call to any file method traps, so each run also shows that asking for a line leaves the files
// alone. NoPorts and NoNetwork do the same for opening a port and for listening.
class NoFiles : public civ::Files {
 public:
  std::string ReadWhole(const std::string&) override { __builtin_trap(); }
  void ReplaceWhole(const std::string&, std::string_view) override { __builtin_trap(); }
  void CreateWhole(const std::string&, std::string_view) override { __builtin_trap(); }
};

class NoPorts : public civ::SerialPorts {
 public:
  civ::PortChoice ChooseDevice(int comNumber) const override { return {comNumber, {}}; }

 protected:
  std::unique_ptr<civ::SerialPort> OpenDevice(const civ::PortChoice&) override { __builtin_trap(); }
};

class NoNetwork : public civ::Network {
 public:
  std::unique_ptr<civ::Listener> Listen(const civ::ListenAddress&) override { __builtin_trap(); }
};

// Members are built in the order declared: the clock keeps a reference to the keyboard, so the
// keyboard comes first, and the platform comes last because it is made from all the others.
struct Machine {
  QueuedKeys keyboard;
  StillClock clock{keyboard};
  Silent speaker;
  NoFiles files;
  NoPorts ports;
  civ::Display display;
  NoNetwork network;
  civ::Platform platform{display, keyboard, speaker, clock, files, ports, network};

  Machine(const std::uint8_t* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
      // The bytes 00 48 41 give two keys, the extended key 0x48 and then 'A'. A 0 in the last
      // place has no byte to pair with and becomes an ordinary key holding the character 0.
      if (data[i] == 0 && i + 1 < size) {
        keyboard.keys.push_back(civ::keys::Extended(data[++i]));
      } else {
        keyboard.keys.push_back(civ::Key(1, static_cast<char>(data[i])));
      }
    }
    // The image is written before the text window is set, and only rows 19 to 25 are cleared after
    // that. Input starts on row 25, with no row left below it, so a scroll that took in a row too
    // many would show up as a changed row 18.
    civ::TextAdapter& screen = platform.screen();
    for (int row = 1; row <= 18; ++row) {
      screen.Locate(row, 1);
      screen.WriteGlyphs(std::string(civ::kScreenColumns, '#'));
    }
    screen.SetTextWindow(19, 25);
    screen.ClearWindow();
    screen.Locate(25, 1);
  }

  void CheckScreen() const {
    const civ::TextAdapter& screen = display.adapter();
    for (int row = 1; row <= 18; ++row) {
      if (screen.RowText(row) != std::string(civ::kScreenColumns, '#')) __builtin_trap();
    }
    if (screen.cursorRow() < 19 || screen.cursorRow() > 25) __builtin_trap();
    // Column 81 is the wrap still to come after a glyph in column 80.
    if (screen.cursorColumn() < 1 || screen.cursorColumn() > civ::kScreenColumns + 1)
      __builtin_trap();
  }
};

// Builds a new machine for each prompt, so every one gets the same keys from the start with
// nothing carried over. The check stands after the catch to cover both endings, an answer given
// and keys run out.
template <typename Ask>
void Run(const std::uint8_t* data, std::size_t size, Ask ask) {
  Machine machine(data, size);
  try {
    ask(machine.platform);
  } catch (const KeysRanOut&) {
  }
  machine.CheckScreen();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Run(data, size, [](civ::Platform& platform) {
    const auto line = civ::ReadLineUnlessEscaped(platform, civ::AnswerForm::MessageLine);
    if (line && line->size() > civ::kMaxAnswerLength) __builtin_trap();
  });
  // The number is dropped, so this run checks only the screen and that no forbidden device was
  // called.
  Run(data, size, [](civ::Platform& platform) { civ::AskNumber(platform, "FREQUENCY (MHz)"); });
  Run(data, size, [](civ::Platform& platform) {
    const std::string text = civ::AskText(platform, "NAME", civ::AnswerForm::MessageLine);
    if (text.size() > civ::kMaxAnswerLength) __builtin_trap();
  });
  return 0;
}
