#pragma once

#include "platform/platform.h"

namespace civ {

struct Settings;
struct Station;
struct StationDirectory;
class FailureHandler;
class StatusReadNotice;

// What a command ends with besides returning to the loop.
enum class LoopRequest {
  None,
  Restart,  // continue the start-up at the settings step (options command)
  Exit,     // end the program with status 0
};

// The records the operator's commands work on. They exist once, owned by the
// Controller; this bundles references to them so that the commands below
// the core can reach them without knowing the core. Only references: a
// folder that takes a Session includes the headers of just the records it
// uses. The link's operations take the narrower LinkContext
// (link/link_context.h) instead.
struct Session {
  Platform& platform;
  Settings& settings;
  // The receiver, its line and its live status (link/station.h).
  Station& station;
  StationDirectory& directory;
  // The policy that failed file and port steps go to, never null: Rethrow
  // until the start-up has installed the recovery, so that failures before
  // it end the program.
  FailureHandler* failureHandler;
  // The "** REQUESTING STATUS **" notice of the operator's status reads.
  StatusReadNotice* statusNotice = nullptr;
  LoopRequest loopRequest = LoopRequest::None;

  TextAdapter& screen() { return platform.screen(); }
};

}  // namespace civ
