#pragma once

#include <optional>

#include "platform/key_codes.h"

namespace civ {

// Non-blocking keyboard. Code outside platform/ reads keys through PollKey
// (wait.h), which also serves the wait's watched sources.
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  virtual bool KeyWaiting() = 0;
  // The next key if one is waiting; never blocks.
  virtual std::optional<Key> ReadKey() = 0;
};

}  // namespace civ
