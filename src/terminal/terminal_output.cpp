/*
 * Feeds the bytes to the console in order and counts bells without ringing them.
 */
#include "terminal/terminal_output.h"

namespace civ {

int ShowOnTerminal(TextAdapter& screen, std::span<const std::uint8_t> bytes) {
  int bells = 0;
  for (const std::uint8_t byte : bytes) {
    if (screen.ConsoleOut(byte) == TextAdapter::ConsoleEffect::Bell) ++bells;
  }
  return bells;
}

}  // namespace civ
