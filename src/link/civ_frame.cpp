#include "link/civ_frame.h"

#include "link/link_context.h"
#include "link/receiver_link.h"
#include "link/receiver_profile.h"

namespace civ {

std::vector<std::uint8_t> BuildFrame(const ReceiverProfile& profile, std::uint8_t command,
                                     std::span<const std::uint8_t> data) {
  std::vector<std::uint8_t> frame(Preamble.begin(), Preamble.end());
  frame.push_back(profile.receiverAddress);
  frame.push_back(profile.controllerAddress);
  frame.push_back(command);
  frame.insert(frame.end(), data.begin(), data.end());
  frame.push_back(EndOfMessage);
  return frame;
}

std::array<std::uint8_t, 5> ReplyHeader(const ReceiverProfile& profile, std::uint8_t command) {
  return {Preamble[0], Preamble[1], profile.controllerAddress, profile.receiverAddress, command};
}

bool SendFrame(const LinkContext& context, std::uint8_t command,
               std::span<const std::uint8_t> data) {
  ReceiverLink& link = context.station.link;
  // No frame carries more data than a frequency's bytes.
  const std::size_t longest = link.profile().frequencyBytes;
  const auto frame =
      BuildFrame(link.profile(), command, data.first(std::min(data.size(), longest)));
  // A link left closed by a reopen the operator gave up is opened again by
  // the next frame: putting the cable back is all it takes.
  if (!link.isOpen() &&
      !Retrying(context, StepKind::PortOpen, [&] { link.Reopen(context.platform); }))
    return false;
  return Retrying(context, StepKind::PortTransfer, [&] { link.port().Write(frame); });
}

}  // namespace civ
