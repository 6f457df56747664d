#include "core/run_controller.h"

#include "core/controller.h"

namespace civ {

int RunController(Platform& platform) {
  Controller controller(platform);
  return controller.Run();
}

}  // namespace civ
