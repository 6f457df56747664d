// Bytes from the terminal, as its key reader hands them over, into PC keys:
// 0xFF ends a burst and lets the next byte's milliseconds pass, 0xFE makes
// the next byte a function key the terminal's description knew; any other
// byte is a character. Every key is one character or an extended key, and
// no more keys come out than went in.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

#include "platform/posix/key_mapping.h"
#include "platform/posix/posix_keyboard.h"

namespace {

class BurstReader : public civ::posix::KeyReader {
 public:
  std::optional<civ::posix::TerminalKey> Next() override {
    if (keys.empty()) return std::nullopt;
    auto key = keys.front();
    keys.pop_front();
    return key;
  }
  std::deque<civ::posix::TerminalKey> keys;
};

// The curses function key numbers start at octal 0401.
constexpr std::uint32_t kFirstFunctionKey = 0401;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  BurstReader reader;
  civ::Micros now = 0;
  civ::posix::PosixKeyboard keyboard(reader, -1, [&now] { return now; });
  std::size_t typed = 0;
  std::size_t delivered = 0;
  auto drain = [&] {
    while (auto key = keyboard.ReadKey()) {
      ++delivered;
      const bool single = key->size() == 1;
      const bool extended = key->size() == 2 && (*key)[0] == '\0';
      if (!single && !extended) __builtin_trap();
    }
  };
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0xFF && i + 1 < size) {
      drain();
      now += static_cast<civ::Micros>(data[++i]) * 1000;
    } else if (data[i] == 0xFE && i + 1 < size) {
      reader.keys.push_back({true, kFirstFunctionKey + data[++i]});
      ++typed;
    } else {
      reader.keys.push_back({false, data[i]});
      ++typed;
    }
  }
  drain();
  if (delivered > typed) __builtin_trap();
  return 0;
}
