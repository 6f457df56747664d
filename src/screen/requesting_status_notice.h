#pragma once

#include "model/status_read_notice.h"
#include "platform/platform.h"

namespace civ {

// "** REQUESTING STATUS **" on the message row while the operator's status
// read runs; the text window is cleared before it and again once the mode
// has come back.
class RequestingStatusNotice : public StatusReadNotice {
 public:
  explicit RequestingStatusNotice(Platform& platform) : platform_(platform) {}
  void ReadStarts() override;
  void ModeAnswered() override;

 private:
  Platform& platform_;
};

}  // namespace civ
