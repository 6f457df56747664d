#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/time.h"

namespace civ::sim {

// An IC-R7000 as the controller sees it over CI-V, on a virtual or real time
// line. It reads frames addressed to 08 (from any controller address),
// answers the frequency (03) and mode (04) reads back to the sender, sets
// frequency (05) and mode (06), selects (08), writes (09) and clears (0B)
// memory channels, and never acknowledges. Bytes move at the line rate: a
// write occupies the line byte after byte, each byte is echoed (as on a CI-V
// bus) the moment it has crossed, and an answer starts a short latency after
// the frame that asked for it, once the line is free.
//
// Selecting a filled channel makes its frequency and mode current. Selecting
// an empty channel leaves nothing current: the frequency becomes 0 and the
// mode empty, so a frequency read answers ten zero digits and a mode read
// answers FE FE <controller> 08 04 FD, cut short before any mode byte. The
// controller shows " NONE" for both, which is how the operator sees that the
// channel is empty. A memory write while nothing is current (frequency 0)
// leaves the channel empty.
//
// Every frame that crosses the line is logged whatever the condition, so a
// test can see what the controller sent even to a receiver that is off.
//
// Its front panel turns the dial and presses the mode keys at a given time,
// now or later. With transceive on (as the receiver leaves the factory) each
// change is told to every controller, addressed to 00 (FE FE 00 08 00 and
// the five frequency bytes of a 03 answer, or FE FE 00 08 01 and the mode
// bytes): it starts at the change, or once the line is free, never inside
// another frame, is paced like an answer and logged as sent.
class ReceiverModel {
 public:
  enum class Condition {
    Normal,
    PoweredOff,   // the interface echoes, the receiver answers nothing
    NoInterface,  // nothing comes back at all
    Garbage,      // every answer is replaced by bytes that are no CI-V frame
  };

  struct Options {
    bool echo = true;
    Micros byteTime = 8'333;        // 10 bits at 1200 baud
    Micros answerLatency = 10'000;  // from the end of a read to its answer
    std::uint8_t address = 0x08;
    // The bytes handed over have already crossed the line: a pty delivers
    // them once the writer's driver has sent them, so pacing them again
    // would make their echo late.
    bool inputAlreadyCrossed = false;
    bool transceive = true;
  };

  struct Channel {
    bool filled = false;
    std::uint64_t hertz = 0;
    std::vector<std::uint8_t> mode;  // command 06 data bytes: 02, 05, 05 02, 05 00
  };

  struct LoggedFrame {
    Micros at = 0;  // when its last byte had crossed the line
    std::vector<std::uint8_t> bytes;
    bool sent = false;  // by the receiver, not read from the line
  };

  explicit ReceiverModel(Options options);
  ReceiverModel();

  // The controller handed these bytes to its port at `now`.
  void FromController(std::span<const std::uint8_t> bytes, Micros now);
  // When the next byte toward the controller arrives, if one is on its way.
  std::optional<Micros> NextArrival() const;
  // Removes and returns the bytes that have arrived by `now`, in order.
  std::vector<std::uint8_t> TakeArrived(Micros now);
  // Drops everything that has arrived by `now` (a port reopen flushes input).
  void DiscardArrived(Micros now);

  // The front panel at `at`: the VFO takes the frequency (any ten digits), or
  // the mode (one or two bytes of command 06; others throw
  // std::invalid_argument). A change still to come shows in hertz() and
  // mode() once the model has been given a time at or after it. A receiver
  // that is off ignores its panel; with no interface the change is made but
  // told to nobody, and a garbage line garbles the frame.
  void TurnDial(std::uint64_t hertz, Micros at);
  void PressModeKey(std::vector<std::uint8_t> mode, Micros at);
  bool transceive() const { return options_.transceive; }
  // Time has come to `now` with no byte to or from the line: what the panel
  // changed by then shows in hertz() and mode(), whether or not it is told.
  void AdvanceTo(Micros now);

  void SetCondition(Condition condition) { condition_ = condition; }
  Condition condition() const { return condition_; }

  // Receiver state.
  std::uint64_t hertz() const { return hertz_; }
  void SetHertz(std::uint64_t hertz) { hertz_ = hertz; }
  const std::vector<std::uint8_t>& mode() const { return mode_; }
  void SetMode(std::vector<std::uint8_t> mode) { mode_ = std::move(mode); }
  int selectedChannel() const { return selectedChannel_; }
  // Marks a channel selected without making it current, as a restored state
  // has it.
  void SetSelectedChannel(int number);
  const Channel& channel(int number) const;  // 1..99
  void SetChannel(int number, Channel channel);

  // Every complete frame the model has read (addressed to it or not), and
  // the transceive frames it sent, once they have started out.
  const std::vector<LoggedFrame>& frameLog() const { return frameLog_; }
  // A long-running line monitor takes the log as it goes and drops it.
  void ClearFrameLog() { frameLog_.clear(); }
  // The 99 channels as text, one line each: "07 145.500000 FMn" or "07 empty".
  // A mode other than the four known ones shows as its bytes ("05 01"), a
  // missing one as "none".
  std::string MemoryDump() const;
  // The current frequency, mode and selected channel on one line:
  // "current 145.525000 FM channel 01".
  std::string StateLine() const;

  // The longest frame worth keeping: anything longer is noise and is dropped
  // until the next preamble.
  static constexpr std::size_t kMaxFrameLength = 32;

 private:
  struct TimedByte {
    Micros at;
    std::uint8_t byte;
  };
  void ByteCrossed(std::uint8_t byte, Micros at);
  void FrameComplete(Micros at);
  void Act(const std::vector<std::uint8_t>& frame, Micros at);
  void Answer(std::vector<std::uint8_t> bytes, Micros after);
  void CommitAnswersStartedBefore(Micros now);
  struct PanelChange {
    Micros at;
    std::optional<std::uint64_t> hertz;  // else the mode
    std::vector<std::uint8_t> mode;
  };
  void SchedulePanel(PanelChange change);
  void ApplyPanelUpTo(Micros at);
  void Consulted(Micros now);
  std::uint8_t NextGarbageByte();

  // An answer holds the line only once it has started: until then a write
  // from the controller (whose port never waits) goes first.
  struct PendingAnswer {
    Micros earliest;
    std::vector<std::uint8_t> bytes;
    bool logAsSent = false;
  };

  Options options_;
  Condition condition_ = Condition::Normal;
  std::uint64_t hertz_ = 145'525'000;
  std::vector<std::uint8_t> mode_{0x05};
  int selectedChannel_ = 1;
  std::array<Channel, 99> channels_{};
  Micros lineFreeAt_ = 0;
  std::vector<std::uint8_t> frame_;  // the frame being read
  std::deque<TimedByte> toController_;
  std::deque<PendingAnswer> pendingAnswers_;
  std::vector<LoggedFrame> frameLog_;
  std::deque<PanelChange> panel_;  // in time order
  Micros latestNow_ = 0;           // the latest time the model was given
  std::uint32_t garbageSeed_ = 0x1234567;
  std::uint8_t lastGarbageByte_ = 0;
};

// The command 06 bytes of a mode by the name the dump gives it (AM, FM, FMn,
// SSB, in any case); nullopt for any other name.
std::optional<std::vector<std::uint8_t>> ModeBytesNamed(std::string_view name);

}  // namespace civ::sim
