#include "link/receiver_link.h"

#include "model/number_text.h"
#include "platform/device_error.h"

namespace civ {

void ReceiverLink::Open(SerialPorts& ports, int comNumber) {
  Close();
  port_ = ports.Open(comNumber);
}

void ReceiverLink::Close() { port_.reset(); }

SerialPort& ReceiverLink::port() {
  if (!port_) throw DeviceError(ErrorCode::BadFileNameOrNumber, "receiver link", "not open");
  return *port_;
}

int ComNumberFor(float portSetting) {
  const std::string text = NumberText(portSetting);
  const char last = text.back();
  // Only digits name a port; anything else (a point of " 1.") cannot be one.
  return last >= '0' && last <= '9' ? last - '0' : 0;
}

}  // namespace civ
