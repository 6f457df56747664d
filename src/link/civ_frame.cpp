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
  ReceiverLink& link = session.link;
  // A link left closed by a reopen the operator gave up is opened again by
  // the next frame: putting the cable back is all it takes.
  if (!link.isOpen() &&
      !Retrying(session, StepKind::PortOpen, [&] { link.Reopen(session.platform); }))
    return;
  Retrying(session, StepKind::PortTransfer, [&] { link.port().Write(frame); });
}

}  // namespace civ
