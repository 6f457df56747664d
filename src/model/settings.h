#pragma once

namespace civ {

// The five numbers of R7000.PIF, in file order. Each is tested only in the
// ways the accessors below state.
struct Settings {
  float receiverPort = 0;
  float terminalPort = 0;
  float colourDisplay = 0;
  float keyBeeps = 0;
  float scanDelay = 0;

  // Exactly 1 means colour; anything else monochrome.
  bool IsColour() const { return colourDisplay == 1; }
  // Exactly 0 silences the key click.
  bool KeyClicksOn() const { return keyBeeps != 0; }
};

}  // namespace civ
