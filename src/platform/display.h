#pragma once

#include "platform/text_adapter.h"

namespace civ {

// The PC display: the emulated adapter the program writes into, and a hook
// through which a real backend shows its visible page. The waiting call
// presents before it blocks, so the screen is current whenever the program
// waits.
class Display {
 public:
  virtual ~Display() = default;
  TextAdapter& adapter() { return adapter_; }
  const TextAdapter& adapter() const { return adapter_; }
  virtual void Present() {}

  // Whether a refused answer also flashes its line, for an operator who has
  // the key beeps off and may have the terminal's bell off too.
  void SetFlashRefusals(bool on) { flashRefusals_ = on; }
  bool flashRefusals() const { return flashRefusals_; }

 private:
  TextAdapter adapter_;
  bool flashRefusals_ = false;
};

}  // namespace civ
