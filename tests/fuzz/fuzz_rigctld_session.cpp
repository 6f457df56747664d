// Any bytes from a client: the session answers in order without going past
// its bounds, asks only for changes inside the profile, and every change it
// asks for gets exactly one answer line.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "link/receiver_profile.h"
#include "rigctld/client_session.h"

namespace {

// Constant readings, so that what the session answers depends only on the input bytes and the
// outcomes handed to Finish.
struct FixedReceiver : civ::ReceiverReadings {
  std::optional<std::int64_t> FrequencyHertz() const override { return 145'500'000; }
  const civ::ModeCode* Mode() const override { return civ::R7000Profile().ModeByKey('N'); }
  int MemoryChannel() const override { return 12; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using civ::rigctld::ClientSession;
  const civ::ReceiverProfile& profile = civ::R7000Profile();
  FixedReceiver receiver;
  ClientSession session(profile);
  std::string_view input(reinterpret_cast<const char*>(data), size);
  int outcome = 0;
  // Receive returns how many bytes it took, and the rest is offered again in the next round. The
  // cap ends the loop even if the session stops taking input.
  for (int rounds = 0; rounds < 10000 && !session.Closing(); ++rounds) {
    input.remove_prefix(session.Receive(input));
    while (auto change = session.Run(receiver)) {
      if (auto* f = std::get_if<civ::FrequencyChange>(&*change))
        if (f->hertz < civ::LowestHertz(profile) || f->hertz > civ::HighestHertz(profile))
          __builtin_trap();
      if (auto* c = std::get_if<civ::ChannelChange>(&*change))
        if (c->channel < 1 || c->channel > 99) __builtin_trap();
      if (auto* m = std::get_if<civ::ModeChange>(&*change))
        if (m->mode == nullptr) __builtin_trap();
      // The size from before Finish is needed because the ending alone could belong to a line
      // already there; growth shows that this call added one.
      const std::size_t before = session.Output().size();
      session.Finish(outcome);
      if (!session.Output().ends_with("RPRT " + std::to_string(outcome) + "\n") ||
          session.Output().size() <= before)
        __builtin_trap();
      // Success and failure take turns (0, -14, 0), so one input can reach both kinds of answer.
      outcome = outcome == 0 ? -14 : 0;
    }
    if (session.Output().size() >= ClientSession::kMaxPendingOutput) __builtin_trap();
    session.ConsumeOutput(session.Output().size());
    // An empty input is not enough to stop: while the session has no room for input, further
    // rounds let it work through what it still holds.
    if (input.empty() && session.InputRoom() > 0) break;
  }
  return 0;
}
