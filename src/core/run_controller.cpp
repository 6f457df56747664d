/*
 * Builds a controller that takes over the listener, and returns its run's exit status.
 */
#include "core/run_controller.h"

#include "core/controller.h"

namespace civ {

int RunController(Platform& platform, std::unique_ptr<Listener> listener) {
  Controller controller(platform, std::move(listener));
  return controller.Run();
}

}  // namespace civ
