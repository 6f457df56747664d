#pragma once

namespace civ::posix {

// Whether standard error is a terminal, where a progress line rewritten in
// place can be read; in a file or a pipe it would only be clutter.
bool StderrIsTerminal();

}  // namespace civ::posix
