#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/device_error.h"
#include "platform/display.h"
#include "platform/platform.h"
#include "sim/receiver_model.h"
#include "support/default_files.h"
#include "support/fake_network.h"
#include "support/fake_serial_ports.h"
#include "support/hex.h"
#include "support/in_memory_files.h"
#include "support/presenting_display.h"
#include "support/recording_speaker.h"
#include "support/screen_dump.h"
#include "support/scripted_keyboard.h"
#include "support/virtual_clock.h"

namespace civ::test {

struct CursorPosition {
  int row = 1;
  int column = 1;
  bool operator==(const CursorPosition&) const = default;
};

// The real controller (RunController) on a machine of test doubles: virtual
// clock, scripted keys, in-memory files, a ReceiverModel on COM1, nothing on
// COM2, a network of scripted clients, a plain display. The controller runs on a second thread, but
// only ever one thread runs: the controller runs until it would wait past the run limit, parks
// there and hands back to the test, so every session is deterministic and every time in it exact.
//
//   Harness h;
//   h.Start();                 // title screen, waiting for a key
//   h.Press("x");              // status read, main screen
//   h.AdvanceSeconds(1);
//   EXPECT_EQ(h.RowText(25).substr(0, 24), " VFO FREQ -> 145.525 MHz");
//
// Anything but a DeviceError escaping the controller (a stray exception, a
// busy loop) fails the test from the call that let the controller run.
class Harness {
 public:
  Harness();
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  // The machine, to arrange before Start and to look at afterwards.
  VirtualClock& clock() { return clock_; }
  ScriptedKeyboard& keyboard() { return keyboard_; }
  InMemoryFiles& files() { return files_; }
  FakeSerialPorts& ports() { return ports_; }
  FakeNetwork& network() { return network_; }
  RecordingSpeaker& speaker() { return speaker_; }
  Display& display() { return display_; }
  TextAdapter& screen() { return display_.adapter(); }
  const TextAdapter& screen() const { return display_.adapter(); }
  sim::ReceiverModel& receiver() { return receiver_; }
  Platform& platform() { return platform_; }

  // Runs the controller from the beginning until it first waits (at time 0
  // unless the clock was moved).
  void Start();
  // Before Start: the controller serves the rigctld protocol on `port` of
  // the scripted network, as with --listen.
  void ListenOn(int port);

  // Keys at the current virtual time; the controller then acts on them
  // without time passing (a pause in progress keeps them queued).
  void Press(const Key& key);
  void Type(std::string_view text);
  // Queues a key for later; nothing runs.
  void PressAt(Micros at, Key key) { keyboard_.PressAt(at, std::move(key)); }

  // Lets virtual time pass, the controller running through it.
  void Advance(Micros length) { AdvanceTo(Now() + length); }
  void AdvanceSeconds(double seconds) { Advance(SecondsToMicros(seconds)); }
  void AdvanceTo(Micros at);

  Micros Now() const { return clock_.virtualNow(); }

  // The visible page. Rows and columns count from 1.
  std::string Row(int row) const { return screen().RowText(row); }
  // The row without its trailing blanks.
  std::string RowText(int row) const;
  std::uint8_t Attribute(int row, int column) const { return screen().AttributeAt(row, column); }
  CursorPosition Cursor() const { return {screen().cursorRow(), screen().cursorColumn()}; }
  // A row as the terminal was last shown it, without its trailing blanks.
  std::string PresentedRow(int row) const;
  std::string ScreenDump() const { return civ::test::ScreenDump(screen()); }
  void ExpectScreenMatches(const std::string& goldenName) const {
    civ::test::ExpectScreenMatches(screen(), goldenName);
  }

  // What went out on the serial ports, and the sounds.
  const std::vector<PortWrite>& frames() const { return ports_.writes(); }
  std::vector<PortWrite> FramesSince(Micros at) const { return ports_.WritesSince(at); }
  const std::vector<Sound>& sounds() const { return speaker_.sounds(); }
  std::vector<Sound> SoundsSince(Micros at) const { return speaker_.SoundsSince(at); }

  // How the run ended.
  bool running() const { return started_ && !finished_; }
  bool exited() const { return exited_; }  // RunController returned
  int exitStatus() const { return exitStatus_; }
  Micros endTime() const { return endTime_; }
  // The DeviceError that ended the run (the start-up's error report).
  const std::optional<DeviceError>& fatalError() const { return fatalError_; }

 private:
  enum class Turn { Test, Controller };

  void ControllerMain();
  void RunUntilParked();  // test thread
  void Park();            // controller thread, from the clock's Block

  // Declared so that the doubles outlive everything that refers to them.
  VirtualClock clock_;
  ScriptedKeyboard keyboard_{clock_};
  RecordingSpeaker speaker_{clock_};
  InMemoryFiles files_{&clock_};
  sim::ReceiverModel receiver_;
  FakeSerialPorts ports_{clock_};
  FakeNetwork network_{clock_};
  PresentingDisplay display_;
  Platform platform_{display_, keyboard_, speaker_, clock_, files_, ports_, network_};

  std::mutex mutex_;
  std::condition_variable turnChanged_;
  Turn turn_ = Turn::Test;
  bool shutdownRequested_ = false;
  std::thread thread_;
  std::unique_ptr<Listener> listener_;

  bool started_ = false;
  bool finished_ = false;
  bool exited_ = false;
  int exitStatus_ = 0;
  Micros endTime_ = 0;
  std::optional<DeviceError> fatalError_;
  std::optional<std::string> failure_;
};

}  // namespace civ::test
