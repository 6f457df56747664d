#pragma once

namespace civ {

// Sets a ControllerState flag that holds back status requests for as long as
// a multi-frame command runs, and clears it however the command is left, an
// exception included: a flag left set would silence every later status
// request.
class HeldFlag {
 public:
  explicit HeldFlag(bool& flag) : flag_(flag) { flag_ = true; }
  ~HeldFlag() { flag_ = false; }
  HeldFlag(const HeldFlag&) = delete;
  HeldFlag& operator=(const HeldFlag&) = delete;

  void Set() { flag_ = true; }
  void Clear() { flag_ = false; }

 private:
  bool& flag_;
};

}  // namespace civ
