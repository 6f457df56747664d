#include "terminal/terminal_output.h"

namespace civ {

bool ShowOnTerminal(TextAdapter& screen, std::span<const std::uint8_t> bytes) {
  bool bell = false;
  for (const std::uint8_t byte : bytes) {
    if (screen.ConsoleOut(byte) == TextAdapter::ConsoleEffect::Bell) bell = true;
  }
  return bell;
}

}  // namespace civ
