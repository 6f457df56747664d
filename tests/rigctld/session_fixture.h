#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "link/receiver_profile.h"
#include "rigctld/client_session.h"

namespace civ::rigctld::test {

// The live model a session reads, and every change it asked for, each
// finished with `outcome` at once.
struct FakeReceiver : ReceiverReadings {
  std::optional<std::int64_t> hertz = 145'500'000;
  const ModeCode* mode = R7000Profile().ModeByKey('F');
  int channel = 12;
  int outcome = 0;
  std::vector<ReceiverChange> changes;

  std::optional<std::int64_t> FrequencyHertz() const override { return hertz; }
  const ModeCode* Mode() const override { return mode; }
  int MemoryChannel() const override { return channel; }

  // Feeds `input` to the session, carries out what it asks, and returns what
  // the client would read.
  std::string Exchange(ClientSession& session, std::string_view input) {
    while (!input.empty()) {
      input.remove_prefix(session.Receive(input));
      Drain(session);
      if (session.Closing()) break;
    }
    Drain(session);
    std::string output = session.Output();
    session.ConsumeOutput(output.size());
    return output;
  }

 private:
  void Drain(ClientSession& session) {
    while (auto change = session.Run(*this)) {
      changes.push_back(*change);
      if (outcome == 0) Apply(*change);
      session.Finish(outcome);
    }
  }
  void Apply(const ReceiverChange& change) {
    if (auto* f = std::get_if<FrequencyChange>(&change)) hertz = f->hertz;
    if (auto* m = std::get_if<ModeChange>(&change)) mode = m->mode;
    if (auto* c = std::get_if<ChannelChange>(&change)) channel = c->channel;
  }
};

}  // namespace civ::rigctld::test
