#pragma once

#include "model/status_hold.h"

namespace civ {

// One of ControllerState's named flags of a multi-frame command, feeding the
// status hold while it is set. Set on construction and cleared however the
// command is left, an exception included; the command may clear and set it
// again at the points where it stops or resumes holding.
class HeldFlag {
 public:
  HeldFlag(bool& flag, StatusHold& hold) : flag_(flag), hold_(hold) { Set(); }
  ~HeldFlag() { Clear(); }
  HeldFlag(const HeldFlag&) = delete;
  HeldFlag& operator=(const HeldFlag&) = delete;

  void Set() {
    if (flag_) return;
    flag_ = true;
    ++hold_.count_;
  }
  void Clear() {
    if (!flag_) return;
    flag_ = false;
    --hold_.count_;
  }

 private:
  bool& flag_;
  StatusHold& hold_;
};

}  // namespace civ
