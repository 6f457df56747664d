#pragma once

#include "platform/display.h"
#include "platform/text_adapter.h"

namespace civ::test {

// A display that keeps what it last presented: what a real terminal shows
// at that moment, as against the adapter the program is writing into.
class PresentingDisplay : public Display {
 public:
  void Present() override { presented_ = adapter(); }
  const TextAdapter& presented() const { return presented_; }

 private:
  TextAdapter presented_;
};

}  // namespace civ::test
