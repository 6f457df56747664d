/*
 * Runs the loop that pauses and key waits share: serve the watched sources, look for a reason to
 * end, present the screen, then block until something may have changed.
 */
#include "platform/wait.h"

namespace civ {

void WaitUntil(Platform& platform, Micros deadline, WakeOn wake) {
  const bool wakeOnKey = wake == WakeOn::KeyOrBytes;
  WatchRegistry& watches = platform.clock.watches();
  for (;;) {
    // Comes before the deadline check, so even a call whose deadline has passed serves the sources
    // once.
    watches.Serve(wakeOnKey);
    if (wakeOnKey && platform.keyboard.KeyWaiting()) return;
    if (wakeOnKey && watches.TakeRedrawRequest()) return;
    if (platform.clock.Now() >= deadline) return;
    platform.display.Present();
    platform.clock.Block(deadline, wakeOnKey);
  }
}

void Pause(Platform& platform, double seconds) {
  WaitUntil(platform, platform.clock.Now() + SecondsToMicros(seconds), WakeOn::BytesOnly);
}

std::optional<Key> PollKey(Platform& platform) {
  platform.clock.watches().Serve(true);
  return platform.keyboard.ReadKey();
}

Key WaitForKey(Platform& platform) {
  for (;;) {
    if (auto key = PollKey(platform)) return *key;
    // May return without a key, after a redraw request, so the loop polls again.
    WaitUntil(platform, kForever);
  }
}

}  // namespace civ
