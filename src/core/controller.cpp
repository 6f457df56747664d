#include "core/controller.h"
#include "link/link_context.h"

#include "core/command_loop.h"
#include "directory/directory_storage.h"
#include "link/request_status.h"
#include "model/number_text.h"
#include "model/retrying.h"
#include "platform/device_error.h"
#include "platform/wait.h"
#include "rigctld/station_server.h"
#include "screen/screens.h"
#include "screen/text_window.h"
#include "settings/receiver_port_setting.h"
#include "settings/settings_file.h"

namespace civ {

Controller::Controller(Platform& platform, std::unique_ptr<Listener> listener)
    : platform_(platform), session_{platform_,  settings_, station_,
                                    directory_, &rethrow_, &statusNotice_} {
  if (listener)
    server_ = std::make_unique<rigctld::StationServer>(platform_, station_, std::move(listener));
}

Controller::~Controller() = default;

int Controller::Run() {
  TextAdapter& screen = platform_.screen();
  screen.ResetTextWindow();
  SetNormalColours(screen);
  screen.ClearWindow();
  // Read once: the restart after the options command keeps the directory.
  LoadDirectory(session_);
  for (;;) {
    StartFromSettings();
    CommandLoop(session_);
    const LoopRequest request = session_.loopRequest;
    session_.loopRequest = LoopRequest::None;
    station_.link.Close(platform_);
    if (request == LoopRequest::Exit) return 0;
  }
}

void Controller::StartFromSettings() {
  TextAdapter& screen = platform_.screen();
  screen.ResetTextWindow();
  screen.ClearWindow();
  Retrying(session_, StepKind::File, [&] { LoadSettings(platform_, settings_); });
  platform_.display.SetFlashRefusals(!settings_.KeyClicksOn());
  // Chosen once: a reopen after a pulled cable must not find another device.
  if (auto unusable = UnusableReceiverPort(settings_.receiverPort)) throw *unusable;
  const PortChoice receiverPort = ChoosePort(platform_, settings_.receiverPort);
  Retrying(LinkOf(session_), StepKind::PortOpen,
           [&] { station_.link.Open(platform_, receiverPort); });
  // From here on failures are told to the operator and retried instead of
  // ending the program; a restart finds the recovery still installed.
  session_.failureHandler = &recovery_;
  ShowTitleScreen(session_);
  WaitForKey(platform_);  // any key, and it is not a command
  screen.ClearWindow();
  RequestStatus(LinkOf(session_));
  ShowMainScreen(session_);
}

}  // namespace civ
