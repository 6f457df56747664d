/*
 * Plays the receiver on a time line that moves only through the times callers pass in.
 * FromController times each byte, ByteCrossed gathers frames, and FrameComplete hands those for
 * this address to Act, which changes the state or queues an answer. CommitAnswersStartedBefore
 * turns a queued answer into timed bytes once it has begun, and TakeArrived hands them out as they
 * fall due. Both directions share lineFreeAt_, the time at which the line is next idle, and this
 * keeps answers from overlapping a write.
 */
#include "sim/receiver_model.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "sim/receiver_bcd.h"

namespace civ::sim {

namespace {

constexpr std::uint8_t kPreambleByte = 0xFE;
constexpr std::uint8_t kEndByte = 0xFD;
// FE FE to from command FD: the shortest frame that says anything.
constexpr std::size_t kShortestFrame = 6;

constexpr std::uint8_t kReadFrequency = 0x03;
constexpr std::uint8_t kReadMode = 0x04;
constexpr std::uint8_t kSetFrequency = 0x05;
constexpr std::uint8_t kSetMode = 0x06;
constexpr std::uint8_t kSelectMemory = 0x08;
constexpr std::uint8_t kMemoryWrite = 0x09;
constexpr std::uint8_t kMemoryClear = 0x0B;

// Kept apart from the controller's own mode table on purpose: the model is a
// second opinion on what the bytes mean, not a copy of the first.
struct ModeName {
  std::vector<std::uint8_t> bytes;
  std::string_view name;
};
// Built on first use, so it is ready even for a caller that runs during static initialisation.
const std::vector<ModeName>& ModeNames() {
  static const std::vector<ModeName> names{
      {{0x02}, "AM"}, {{0x05}, "FM"}, {{0x05, 0x02}, "FMn"}, {{0x05, 0x00}, "SSB"}};
  return names;
}

// The whole byte sequence must match, so 05 alone is FM while 05 02 is FMn, and the order of the
// table does not matter.
std::string ModeText(const std::vector<std::uint8_t>& mode) {
  if (mode.empty()) return "none";
  for (const auto& known : ModeNames())
    if (known.bytes == mode) return std::string(known.name);
  std::string text;
  for (std::uint8_t byte : mode) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%s%02X", text.empty() ? "" : " ", byte);
    text += hex;
  }
  return text;
}

// Integer arithmetic keeps each hertz exact. 145005000 splits into 145 and 5000, and the six-digit
// padding makes that 145.005000 rather than 145.5000.
std::string MegahertzText(std::uint64_t hertz) {
  char text[32];
  std::snprintf(text, sizeof text, "%llu.%06llu",
                static_cast<unsigned long long>(hertz / 1'000'000),
                static_cast<unsigned long long>(hertz % 1'000'000));
  return text;
}

// Channel numbers are 1..99.
bool SameLetters(std::string_view a, std::string_view b) {
  const auto upper = [](char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&](char x, char y) { return upper(x) == upper(y); });
}

std::string TwoDigits(int number) {
  return {static_cast<char>('0' + number / 10 % 10), static_cast<char>('0' + number % 10)};
}

}  // namespace

ReceiverModel::ReceiverModel(Options options) : options_(options) {}
ReceiverModel::ReceiverModel() : ReceiverModel(Options{}) {}

// Answers already begun are committed first, so this write queues behind them; those not yet begun
// wait for it. With the default times and an idle line, a six-byte read at 0 has crossed at 49998.
// Its answer may start at 59998, after the latency, and the first answer byte arrives at 68331.
void ReceiverModel::FromController(std::span<const std::uint8_t> bytes, Micros now) {
  Consulted(now);
  CommitAnswersStartedBefore(now);
  // With inputAlreadyCrossed every byte counts as crossed at `now`, and the write takes up no
  // further line time.
  const Micros start = options_.inputAlreadyCrossed ? now : std::max(now, lineFreeAt_);
  const Micros byteTime = options_.inputAlreadyCrossed ? 0 : options_.byteTime;
  // The whole write holds the line, so an answer asked for by its first frame
  // waits behind the rest of it.
  lineFreeAt_ = std::max(lineFreeAt_, start + static_cast<Micros>(bytes.size()) * byteTime);
  const auto crossedAt = [&](std::size_t k) {
    return start + static_cast<Micros>(k + 1) * byteTime;
  };
  if (options_.echo && condition_ != Condition::NoInterface) {
    for (std::size_t k = 0; k < bytes.size(); ++k) {
      // Kept in order of arrival: an echo can come before an answer already
      // queued for later.
      const TimedByte echo{crossedAt(k), bytes[k]};
      // The queue must stay sorted by time, because TakeArrived stops at the first byte still to
      // come. upper_bound puts an echo behind bytes with the same time, which keeps the echoes
      // themselves in order.
      const auto later =
          std::upper_bound(toController_.begin(), toController_.end(), echo.at,
                           [](Micros at, const TimedByte& queued) { return at < queued.at; });
      toController_.insert(later, echo);
    }
  }
  // The whole write is interpreted now, with the times at which its bytes will have crossed. A
  // frequency it sets therefore shows in hertz() before that time is reached.
  for (std::size_t k = 0; k < bytes.size(); ++k) ByteCrossed(bytes[k], crossedAt(k));
}

// frame_ is empty between frames, holds one FE while a second is awaited, and then grows until FD.
// A third FE in a row leaves just two, so FE FE FE 08 reads as FE FE 08. A single FE inside a
// frame is kept as data until the next byte shows whether it began a new preamble.
void ReceiverModel::ByteCrossed(std::uint8_t byte, Micros at) {
  if (byte == kPreambleByte) {
    // A second preamble byte starts a frame over, whatever came before: a
    // frame cut off by noise must not swallow the next one.
    if (!frame_.empty() && frame_.back() == kPreambleByte)
      frame_.assign({kPreambleByte, kPreambleByte});
    else
      frame_.push_back(byte);
    return;
  }
  if (frame_.empty()) return;  // noise between frames
  if (frame_.size() == 1) {    // a lone FE was noise too
    frame_.clear();
    return;
  }
  frame_.push_back(byte);
  if (byte == kEndByte) {
    FrameComplete(at);
    frame_.clear();
  } else if (frame_.size() > kMaxFrameLength) {
    frame_.clear();
  }
}

void ReceiverModel::FrameComplete(Micros at) {
  // What the panel did before this frame ended is what a read sees.
  ApplyPanelUpTo(at);
  // Logged before the checks below, so frames for other addresses and frames too short to act on
  // are in the log as well.
  frameLog_.push_back({at, frame_});
  if (condition_ == Condition::PoweredOff || condition_ == Condition::NoInterface) return;
  // The length test comes first because it guards frame[2] here, and the sender, command and data
  // length that Act takes without checking.
  if (frame_.size() < kShortestFrame || frame_[2] != options_.address) return;
  Act(frame_, at);
}

// The data lies between the command and FD, so six bytes of the frame are not data. FE FE 08 E0 05
// 00 50 52 45 01 FD has eleven bytes and five of data, which read from the last pair back give
// 0145525000 Hz. The answer header puts the sender in the destination place. Commands that only
// change state queue nothing, and malformed data changes nothing.
void ReceiverModel::Act(const std::vector<std::uint8_t>& frame, Micros at) {
  const std::uint8_t from = frame[3];
  const std::uint8_t command = frame[4];
  const std::span<const std::uint8_t> data(frame.data() + 5, frame.size() - kShortestFrame);
  const std::vector<std::uint8_t> header{kPreambleByte, kPreambleByte, from, options_.address,
                                         command};

  switch (command) {
    case kReadFrequency: {
      if (!data.empty()) return;
      auto answer = header;
      const auto digits = BcdFromHertz(hertz_);
      answer.insert(answer.end(), digits.begin(), digits.end());
      answer.push_back(kEndByte);
      Answer(std::move(answer), at);
      return;
    }
    case kReadMode: {
      if (!data.empty()) return;
      auto answer = header;
      answer.insert(answer.end(), mode_.begin(), mode_.end());
      answer.push_back(kEndByte);
      Answer(std::move(answer), at);
      return;
    }
    case kSetFrequency:
      // Four bytes (eight digits) is the short form some controllers use for
      // this receiver; it reaches 99.999999 MHz.
      if (data.size() == 5 || data.size() == 4) {
        // A half-byte above 9 leaves the old frequency in place.
        if (const auto hertz = HertzFromBcd(data)) hertz_ = *hertz;
      }
      return;
    case kSetMode:
      // Only the length is checked. Unknown mode bytes are stored as they came, and a mode read
      // returns them.
      if (data.size() == 1 || data.size() == 2) mode_.assign(data.begin(), data.end());
      return;
    case kSelectMemory: {
      // The channel number is packed BCD: 0x42 means channel 42, and 0x2A is refused. A refused
      // number leaves both the selection and the current values alone.
      if (data.size() != 1 || !IsBcd(data[0])) return;
      const int number = BcdValue(data[0]);
      if (number < 1 || number > 99) return;
      selectedChannel_ = number;
      const Channel& selected = channels_[static_cast<std::size_t>(number - 1)];
      hertz_ = selected.filled ? selected.hertz : 0;
      mode_ = selected.filled ? selected.mode : std::vector<std::uint8_t>{};
      return;
    }
    case kMemoryWrite:
      if (!data.empty()) return;
      // selectedChannel_ starts at 1 and each place that sets it checks for 1 to 99, so the index
      // stays inside the array.
      channels_[static_cast<std::size_t>(selectedChannel_ - 1)] =
          hertz_ != 0 ? Channel{true, hertz_, mode_} : Channel{};
      return;
    case kMemoryClear:
      if (!data.empty()) return;
      // Only the stored channel is emptied; the current frequency and mode stay until something
      // else sets them.
      channels_[static_cast<std::size_t>(selectedChannel_ - 1)] = Channel{};
      return;
    default:
      return;
  }
}

// `after` is the time the asking frame's FD had crossed. Garbage is put in here, so the condition
// when the frame is handled decides, not the one when the answer goes out, and the answer keeps
// its real length.
void ReceiverModel::Answer(std::vector<std::uint8_t> bytes, Micros after) {
  if (condition_ == Condition::Garbage)
    for (auto& byte : bytes) byte = NextGarbageByte();
  pendingAnswers_.push_back({after + options_.answerLatency, std::move(bytes)});
}

void ReceiverModel::CommitAnswersStartedBefore(Micros now) {
  // Panel changes come first, because their frames may have to go out ahead of answers already
  // queued.
  ApplyPanelUpTo(now);
  while (!pendingAnswers_.empty()) {
    const Micros start = std::max(pendingAnswers_.front().earliest, lineFreeAt_);
    // An answer due exactly at `now` has not started, so a write made at that same moment still
    // goes first.
    if (start >= now) return;
    const auto& answer = pendingAnswers_.front();
    // No queued byte is later than lineFreeAt_, and the answer starts no earlier than that, so
    // adding at the back keeps the queue sorted. All its bytes go in at once, including those that
    // arrive after `now`.
    for (std::size_t k = 0; k < answer.bytes.size(); ++k)
      toController_.push_back(
          {start + static_cast<Micros>(k + 1) * options_.byteTime, answer.bytes[k]});
    lineFreeAt_ = start + static_cast<Micros>(answer.bytes.size()) * options_.byteTime;
    // lineFreeAt_ has just moved to the end of this frame, so the log gets the time of its last
    // byte.
    if (answer.logAsSent) frameLog_.push_back({lineFreeAt_, answer.bytes, true});
    pendingAnswers_.pop_front();
  }
}

void ReceiverModel::Consulted(Micros now) {
  // Never goes back, even if a caller passes an earlier time; SchedulePanel uses it to tell
  // whether a panel change is already past.
  latestNow_ = std::max(latestNow_, now);
}

std::uint8_t ReceiverModel::NextGarbageByte() {
  // xorshift32: the same noise on every run, so tests can rely on it.
  std::uint8_t byte;
  // A byte that would make a second FE in a row is drawn again, so the noise holds no preamble.
  // lastGarbageByte_ carries this rule over from one answer to the next.
  do {
    garbageSeed_ ^= garbageSeed_ << 13;
    garbageSeed_ ^= garbageSeed_ >> 17;
    garbageSeed_ ^= garbageSeed_ << 5;
    byte = static_cast<std::uint8_t>(garbageSeed_ >> 24);
  } while (byte == kPreambleByte && lastGarbageByte_ == kPreambleByte);
  lastGarbageByte_ = byte;
  return byte;
}

// Predicts without changing anything, so a write made before the predicted time can push the
// arrival back. A panel change still to come counts only if it would be told to the line.
std::optional<Micros> ReceiverModel::NextArrival() const {
  // Bytes already on the line always come before an answer not yet begun.
  if (!toController_.empty()) return toController_.front().at;
  std::optional<Micros> earliest;
  if (!pendingAnswers_.empty()) earliest = pendingAnswers_.front().earliest;
  const bool told = options_.transceive && condition_ != Condition::PoweredOff &&
                    condition_ != Condition::NoInterface;
  if (told && !panel_.empty())
    earliest = earliest ? std::min(*earliest, panel_.front().at) : panel_.front().at;
  if (!earliest) return std::nullopt;
  // A byte arrives when it has fully crossed, hence one byte time after the start. A caller that
  // wakes exactly then gets the byte from TakeArrived.
  return std::max(*earliest, lineFreeAt_) + options_.byteTime;
}

std::vector<std::uint8_t> ReceiverModel::TakeArrived(Micros now) {
  Consulted(now);
  CommitAnswersStartedBefore(now);
  std::vector<std::uint8_t> arrived;
  // An answer still being sent gives up only the bytes due so far; the rest stay queued for a
  // later call.
  while (!toController_.empty() && toController_.front().at <= now) {
    arrived.push_back(toController_.front().byte);
    toController_.pop_front();
  }
  return arrived;
}

void ReceiverModel::DiscardArrived(Micros now) {
  Consulted(now);
  CommitAnswersStartedBefore(now);
  while (!toController_.empty() && toController_.front().at <= now) toController_.pop_front();
}

const ReceiverModel::Channel& ReceiverModel::channel(int number) const {
  if (number < 1 || number > 99) throw std::out_of_range("memory channel out of range");
  return channels_[static_cast<std::size_t>(number - 1)];
}

// Changes the stored channel only. Even when it is the selected one, the current frequency and
// mode stay as they are.
void ReceiverModel::SetChannel(int number, Channel channel) {
  if (number < 1 || number > 99) throw std::out_of_range("memory channel out of range");
  channels_[static_cast<std::size_t>(number - 1)] = std::move(channel);
}

void ReceiverModel::SetSelectedChannel(int number) {
  if (number < 1 || number > 99) throw std::out_of_range("memory channel out of range");
  selectedChannel_ = number;
}

// LoadState reads these 99 lines back after a StateLine, so the two-digit numbers, the order and
// the word "empty" have to match what it expects.
std::string ReceiverModel::MemoryDump() const {
  std::string dump;
  for (int number = 1; number <= 99; ++number) {
    const Channel& stored = channels_[static_cast<std::size_t>(number - 1)];
    dump += TwoDigits(number);
    if (stored.filled)
      // Appended piece by piece: " " + a temporary makes GCC 12 at -O3 warn
      // of an overlapping copy (-Wrestrict) that cannot happen.
      dump.append(" ")
          .append(MegahertzText(stored.hertz))
          .append(" ")
          .append(ModeText(stored.mode))
          .append("\n");
    else
      dump += " empty\n";
  }
  return dump;
}

std::string ReceiverModel::StateLine() const {
  return "current " + MegahertzText(hertz_) + " " + ModeText(mode_) + " channel " +
         TwoDigits(selectedChannel_);
}

std::optional<std::vector<std::uint8_t>> ModeBytesNamed(std::string_view name) {
  for (const auto& known : ModeNames())
    if (SameLetters(known.name, name)) return known.bytes;
  return std::nullopt;
}

}  // namespace civ::sim
