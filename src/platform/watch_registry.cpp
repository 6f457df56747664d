/*
 * Holds the list of watched sources and runs their handlers when input is waiting. Add stores a
 * shared Entry and returns a Watch that knows it only by id and a weak pointer, so either the
 * Watch or the registry may go first. Serve and ForEachWatched both filter through Fits, whose
 * flags leave out entries that are removed or running.
 */
#include "platform/watch_registry.h"

#include <algorithm>
#include <utility>

namespace civ {

namespace {

struct Entry {
  std::uint64_t id = 0;
  WaitSource* source = nullptr;
  std::function<void()> handler;
  WatchFor kind = WatchFor::Input;
  bool running = false;
  bool removed = false;
};

bool Fits(const Entry& entry, bool keyWait) {
  return !entry.removed && !entry.running && (keyWait || entry.kind == WatchFor::Input);
}

}  // namespace

struct Watch::State {
  // Starts at 1 because id 0 marks an empty Watch.
  std::uint64_t nextId = 1;
  // Shared, so that an entry a handler removes outlives that handler's run.
  std::vector<std::shared_ptr<Entry>> entries;

  void Remove(std::uint64_t id) {
    auto it = std::find_if(entries.begin(), entries.end(),
                           [id](const auto& entry) { return entry->id == id; });
    if (it == entries.end()) return;
    (*it)->removed = true;
    // A Serve under way may still hold this entry in its copy of the list; the removed flag makes
    // it pass over it.
    entries.erase(it);
  }
};

Watch::Watch(Watch&& other) noexcept
    : registry_(std::move(other.registry_)), id_(std::exchange(other.id_, 0)) {}

Watch& Watch::operator=(Watch&& other) noexcept {
  if (this != &other) {
    // Without this the old entry would stay registered with no Watch left to remove it.
    Reset();
    registry_ = std::move(other.registry_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void Watch::Reset() {
  if (id_ == 0) return;
  if (auto state = registry_.lock()) state->Remove(id_);
  registry_.reset();
  id_ = 0;
}

WatchRegistry::WatchRegistry() : state_(std::make_shared<Watch::State>()) {}

WatchRegistry::~WatchRegistry() = default;

Watch WatchRegistry::Add(WaitSource& source, std::function<void()> handler, WatchFor kind) {
  auto entry = std::make_shared<Entry>();
  entry->id = state_->nextId++;
  entry->source = &source;
  entry->handler = std::move(handler);
  entry->kind = kind;
  state_->entries.push_back(entry);
  return Watch(state_, entry->id);
}

void WatchRegistry::Serve(bool keyWait) {
  // A handler may add or remove entries; walk a copy, skipping the removed.
  const auto entries = state_->entries;
  // Entries added by a handler are not in the copy and wait for the next Serve.
  for (const auto& entry : entries) {
    if (!Fits(*entry, keyWait) || !entry->source->WantsWake()) continue;
    if (!entry->source->InputWaiting()) continue;
    // Held by value: the handler may unregister its own entry while it runs.
    const auto handler = entry->handler;
    // While the flag is set, a Serve nested inside the handler skips this entry. The destructor
    // clears it even when the handler throws, so later serves can run it again.
    struct Running {
      Entry& entry;
      explicit Running(Entry& e) : entry(e) { entry.running = true; }
      ~Running() { entry.running = false; }
    } running(*entry);
    handler();
  }
}

void WatchRegistry::ForEachWatched(bool keyWait,
                                   const std::function<void(WaitSource&)>& visit) const {
  // Walks the live list, not a copy, so visit must not add or remove entries.
  for (const auto& entry : state_->entries) {
    if (Fits(*entry, keyWait) && entry->source->WantsWake()) visit(*entry->source);
  }
}

std::size_t WatchRegistry::size() const {
  return state_->entries.size();
}

}  // namespace civ
