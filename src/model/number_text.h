#pragma once

#include <string>

namespace civ {

// The text form of every number the program writes, on screen and in files:
// a blank (or "-" when negative), then the shortest decimal form with at most
// 7 significant digits, no 0 before the point of a value below 1, no
// trailing zeros and no point for a whole number. 0.5 gives " .5", 12 gives
// " 12", 146.51234f gives " 146.5123".
std::string NumberText(float value);

// A number as printed: its NumberText and one blank (" 12 ").
std::string PrintedNumber(float value);

}  // namespace civ
