#pragma once

namespace civ {

// Holds back the status requests that tuning, mode setting and memory
// selection would make, for as long as a command that sends several frames
// in a row runs; such a command reads the status once at its end. Counted,
// so that holds nest (the directory's block load inside the directory).
class StatusHold {
 public:
  bool held() const { return count_ > 0; }

  // A hold for as long as it lives, an exception included: a hold left
  // behind would silence every later status request.
  class Guard {
   public:
    explicit Guard(StatusHold& hold) : hold_(hold) { ++hold_.count_; }
    ~Guard() { --hold_.count_; }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

   private:
    StatusHold& hold_;
  };

 private:
  friend class HeldFlag;
  int count_ = 0;
};

}  // namespace civ
