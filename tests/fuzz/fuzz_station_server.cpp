// The station server under scripted clients on the virtual clock: the input
// is a list of steps (a client connects, sends bytes, closes, resets, stops
// or resumes reading; time passes; a job holds the line; the receiver's
// line fails or its dial turns), run in the order given. Whatever the
// order, the server keeps at most its clients, never spins (the virtual
// clock throws) nor lets a failed line out of its handlers, and once every
// client has gone holds none.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "link/station.h"
#include "model/controller_state.h"
#include "platform/wait.h"
#include "rigctld/station_server.h"
#include "support/fake_network.h"
#include "support/test_machine.h"

namespace {

using namespace civ;
using namespace civ::test;

constexpr int kPort = 4532;
constexpr std::size_t kMostClients = rigctld::StationServer::kMaxClients + 4;

// Reads the input a byte at a time; past its end every byte is 0.
class Steps {
 public:
  Steps(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool done() const { return at_ >= size_; }
  std::uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }
  std::string Text(std::size_t length) {
    std::string text;
    while (text.size() < length && !done()) text.push_back(static_cast<char>(Next()));
    return text;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// The tests' machine of doubles, with a network its clients connect to.
struct Machine : TestMachine {
  FakeNetwork tcp{clock};
  Platform served{display, keyboard, speaker, clock, files, ports, tcp};
};

struct ScriptedClient {
  FakeClient* client;
  bool gone = false;  // closed or reset by the script
  bool reading = true;
};

// The connections the server holds open, as its clients see them.
std::size_t HeldOpen(const std::vector<ScriptedClient>& clients) {
  std::size_t held = 0;
  for (const ScriptedClient& scripted : clients)
    if (scripted.client->acceptedAt() && !scripted.client->closedByProgramAt()) ++held;
  return held;
}

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Machine m;
  m.ports.AttachReceiver(1, m.receiver);
  Station station(m.served, R7000Profile(), Station::Hearing::Transceive);
  ControllerState& state = station.state;
  station.link.Open(m.served, m.ports.ChooseDevice(1));
  rigctld::StationServer server(m.served, station, m.tcp.Listen({"127.0.0.1", kPort}));

  std::vector<ScriptedClient> clients;
  const auto now = [&m] { return m.clock.virtualNow(); };
  const auto wait = [&m](Micros length) {
    WaitUntil(m.served, m.clock.virtualNow() + length, WakeOn::BytesOnly);
  };
  Steps steps(data, size);
  while (!steps.done()) {
    const std::uint8_t step = steps.Next();
    ScriptedClient* chosen = clients.empty() ? nullptr : &clients[(step >> 4) % clients.size()];
    switch (step & 0x0F) {
      case 0:
      case 1:
        if (clients.size() < kMostClients)
          clients.push_back({&m.tcp.Connect(kPort, now() + steps.Next())});
        break;
      case 2:
      case 3:
      case 4:
        if (chosen != nullptr) chosen->client->SendAt(now(), steps.Text(1 + steps.Next() % 64));
        break;
      case 5:
        if (chosen != nullptr && !chosen->gone) {
          chosen->client->CloseAt(now());
          chosen->gone = true;
        }
        break;
      case 6:
        if (chosen != nullptr && !chosen->gone) {
          chosen->client->ResetAt(now());
          chosen->gone = true;
        }
        break;
      case 7:
        if (chosen != nullptr) {
          chosen->reading = !chosen->reading;
          if (chosen->reading)
            chosen->client->ResumeReadingAt(now());
          else
            chosen->client->StopReadingAt(now());
        }
        break;
      case 8:
      case 9:
        wait(steps.Next() * 10'000);
        break;
      case 10: {
        // A job (a program run, a backup) holds the line meanwhile.
        const ReceiverLink::LineGuard guard(station.link);
        wait(steps.Next() * 20'000);
        break;
      }
      case 11:
        m.ports.FailNextWrite(1);
        break;
      case 12:
        m.receiver.TurnDial(25'000'000 + steps.Next() * 5'000'000ULL, now());
        break;
      case 13:
        m.tcp.SetSocketBuffer(1 + steps.Next() * 64);
        break;
      default:
        wait(steps.Next());
        break;
    }
    Check(HeldOpen(clients) <= rigctld::StationServer::kMaxClients);
  }
  // Everyone leaves; the server lets every one of them go.
  for (ScriptedClient& scripted : clients)
    if (!scripted.gone) scripted.client->CloseAt(now());
  wait(3 * kMicrosPerSecond);
  Check(HeldOpen(clients) == 0);
  return 0;
}
