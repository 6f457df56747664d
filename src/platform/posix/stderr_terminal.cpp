/*
 * Asks isatty anew on each call; a closed standard error gives false.
 */
#include "platform/posix/stderr_terminal.h"

#include <unistd.h>

namespace civ::posix {

bool StderrIsTerminal() {
  return ::isatty(STDERR_FILENO) == 1;
}

}  // namespace civ::posix
