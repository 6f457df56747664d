#include "link/civ_frame.h"

#include "link/receiver_link.h"
#include "model/retrying.h"

namespace civ {

std::vector<std::uint8_t> BuildFrame(std::uint8_t command, std::span<const std::uint8_t> data) {
  std::vector<std::uint8_t> frame(Preamble.begin(), Preamble.end());
  frame.push_back(ReceiverAddress);
  frame.push_back(ControllerAddress);
  frame.push_back(command);
  frame.insert(frame.end(), data.begin(), data.end());
  frame.push_back(EndOfMessage);
  return frame;
}

void SendFrame(Session& session, std::uint8_t command, std::span<const std::uint8_t> data) {
  const auto frame = BuildFrame(command, data.first(std::min(data.size(), kMaxFrameData)));
  Retrying(session, [&] { session.link.port().Write(frame); });
}

}  // namespace civ
