#pragma once

#include <string>

namespace civ {

// "SC1C7000.SCR, looked for in /home/op/radio": a file's name and the
// directory it was looked for in, a relative name taken from the current
// directory.
std::string LookedFor(const std::string& fileName);

}  // namespace civ
