#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rigctld/command_parser.h"

namespace civ::rigctld {

// One answer's values: the key the extended form puts before each ("Frequency")
// and the value ("145500000").
using AnswerValues = std::vector<std::pair<std::string_view, std::string>>;

// The extended form's first line: the long name, a colon, then the VFO and
// the arguments as the client sent them, ended by the separator.
std::string AnswerHeader(const ParsedCommand& command);

// A get's answer: its values one a line when plain; header, `Key: value`
// lines and "RPRT 0" when extended. A get that failed answers its status
// alone (after the header when extended).
std::string FormatGet(const ParsedCommand& command, const AnswerValues& values, int status);

// A set's answer, or any answer that is its status only: "RPRT n", after the
// header when extended.
std::string FormatStatus(const ParsedCommand& command, int status);

}  // namespace civ::rigctld
