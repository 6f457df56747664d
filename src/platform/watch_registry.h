#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/wait_source.h"

namespace civ {

// Which waits a source takes part in.
enum class WatchFor {
  Input,  // every wait, a pause included
  Keys,   // only a wait that a key ends, and the key poll
};

class WatchRegistry;

// One source registered with its handler; unregisters when it goes (safe
// after the registry itself has gone). Move-only; empty when
// default-constructed or moved from.
class Watch {
 public:
  Watch() = default;
  Watch(Watch&& other) noexcept;
  Watch& operator=(Watch&& other) noexcept;
  Watch(const Watch&) = delete;
  Watch& operator=(const Watch&) = delete;
  ~Watch() { Reset(); }

  explicit operator bool() const { return id_ != 0; }
  // Unregisters now: the handler never runs again, even when it is the one
  // running.
  void Reset();

 private:
  friend class WatchRegistry;
  struct State;
  Watch(std::weak_ptr<State> registry, std::uint64_t id)
      : registry_(std::move(registry)), id_(id) {}

  std::weak_ptr<State> registry_;
  std::uint64_t id_ = 0;
};

// The sources the one wait watches, each with a handler that takes what is
// waiting and returns, bounded in work, so that no source holds the others
// back. WaitUntil and the key poll serve the registry between two steps of
// the waiting code; a clock's Block wakes for what it lists. A handler is
// never re-entered while it runs, and may itself wait, register sources or
// unregister any, its own included.
class WatchRegistry {
 public:
  WatchRegistry();
  ~WatchRegistry();
  WatchRegistry(const WatchRegistry&) = delete;
  WatchRegistry& operator=(const WatchRegistry&) = delete;

  // `source` must stay alive while the returned Watch is registered.
  [[nodiscard]] Watch Add(WaitSource& source, std::function<void()> handler,
                          WatchFor kind = WatchFor::Input);

  // Runs, in order of registration, the handler of each source that wants a
  // wake and has input waiting, once each. Key sources only in a key wait.
  void Serve(bool keyWait);

  // Calls `visit` for each source a blocked wait should wake for now: its
  // handler not running, fitting the wait, wanting a wake.
  void ForEachWatched(bool keyWait, const std::function<void(WaitSource&)>& visit) const;

  std::size_t size() const;

  // Asked by a handler that changed what the screen shows (the receiver's
  // own frames, a network client's set): the next key wait ends after the
  // serve, so that its caller draws again at once rather than at its
  // deadline. A pause leaves the request for the key wait after it.
  void RequestRedraw() { redrawRequested_ = true; }
  bool TakeRedrawRequest() {
    const bool requested = redrawRequested_;
    redrawRequested_ = false;
    return requested;
  }

 private:
  friend class Watch;
  std::shared_ptr<Watch::State> state_;
  bool redrawRequested_ = false;
};

}  // namespace civ
