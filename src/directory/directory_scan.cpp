#include "directory/directory_scan.h"

#include <string>

#include "directory/tune_to_entry.h"
#include "link/station.h"
#include "model/number_text.h"
#include "model/session.h"
#include "model/settings.h"
#include "model/station_directory.h"
#include "platform/speaker.h"
#include "platform/wait.h"
#include "screen/prompts.h"
#include "screen/sounds.h"
#include "screen/text_window.h"

namespace civ {
namespace {

constexpr std::size_t kShownNameLength = 17;
// A hand-made R7000.PIF may hold any delay. The dwell lasts at least a tick
// of the PC clock, so that a directory of empty slots never turns the scan
// into a busy loop; a delay beyond what the clock counts waits for a key.
constexpr double kShortestDwell = 1 / kTicksPerSecond;
constexpr double kLongestDwell = 1e9;

enum class ScanStep { NextEntry, Leave };

// Cut at column 80, so a long text from a hand-made file never wraps and
// scrolls the page up.
void WriteOnMessageLine(TextAdapter& screen, int column, const std::string& text) {
  WriteAt(screen, kMessageRow, column,
          std::string_view(text).substr(0, kScreenColumns + 1 - column));
}

void ShowScanLine(TextAdapter& screen, int number, const StationEntry& entry) {
  ClearMessageLine(screen);
  WriteOnMessageLine(
      screen, 1,
      PrintedNumber(static_cast<float>(number)) + "-> " + entry.name.substr(0, kShownNameLength));
  WriteOnMessageLine(screen, 28, " - " + entry.frequency + " MHz ");
  WriteOnMessageLine(screen, 44, "- " + entry.mode);
  WriteOnMessageLine(screen, 55, "(S-START/STOP;  X-EXIT)");
}

Micros DwellDeadline(Micros now, double scanDelay) {
  if (!(scanDelay >= kShortestDwell)) return now + SecondsToMicros(kShortestDwell);
  if (scanDelay >= kLongestDwell) return kForever;
  return now + SecondsToMicros(scanDelay);
}

// Any key ends the hold; X, clicked twice, ends the scan too.
ScanStep Hold(Session& session) {
  KeyClick(session.platform, session.settings);
  const char key = WaitForAnyKey(session.platform);
  KeyClick(session.platform, session.settings);
  if (key != 'X') return ScanStep::NextEntry;
  KeyClick(session.platform, session.settings);
  return ScanStep::Leave;
}

// The keyboard is read at least once, however short the delay. A hold does
// not renew the dwell's start: after a long one the next entry comes at
// once.
ScanStep Dwell(Session& session) {
  Platform& platform = session.platform;
  const Micros deadline = DwellDeadline(platform.clock.Now(), session.settings.scanDelay);
  for (;;) {
    if (const std::optional<Key> key = PollKey(platform)) {
      const char pressed = keys::UpperCase(*key);
      if (pressed == 'X') {
        KeyClick(platform, session.settings);
        return ScanStep::Leave;
      }
      if (pressed == 'S' && Hold(session) == ScanStep::Leave) return ScanStep::Leave;
      continue;
    }
    if (platform.clock.Now() >= deadline) return ScanStep::NextEntry;
    WaitUntil(platform, deadline);
  }
}

}  // namespace

void DirectoryScan(Session& session) {
  const StationDirectory& directory = session.directory;
  if (!(directory.count >= 1)) {
    ErrorBuzz(session.platform);
    return;
  }
  const ReceiverLink::LineGuard lineHeld(session.station.link);
  for (;;) {
    for (int number = 1; static_cast<float>(number) <= directory.count && number <= kDirectorySlots;
         ++number) {
      // An empty slot sends nothing and is shown and held all the same.
      TuneToEntry(session, number);
      ShowScanLine(session.screen(), number, directory.Slot(number));
      if (Dwell(session) == ScanStep::Leave) return;
    }
  }
}

}  // namespace civ
