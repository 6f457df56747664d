/*
 * Builds the text sent back for a command in one of two shapes: bare values or a bare status line,
 * or, in the extended form, an echo of the command, keyed values and a closing status. FormatGet
 * and FormatStatus share the header and status line, so a refusal looks the same from either.
 */
#include "rigctld/answer_format.h"

namespace civ::rigctld {
namespace {

std::string StatusLine(int status) {
  return "RPRT " + std::to_string(status) + "\n";
}

std::string_view HeaderName(const ParsedCommand& command) {
  // An unknown command has no spec to take a long name from, so its name as sent is echoed.
  return command.spec != nullptr ? command.spec->longName : std::string_view(command.name);
}

}  // namespace

std::string AnswerHeader(const ParsedCommand& command) {
  std::string header(HeaderName(command));
  header += ':';
  if (command.vfo) header += ' ' + *command.vfo;
  for (const auto& argument : command.arguments) header += ' ' + argument;
  header += command.form.separator;
  return header;
}

std::string FormatGet(const ParsedCommand& command, const AnswerValues& values, int status) {
  if (!command.form.extended) {
    if (status != 0) return StatusLine(status);
    std::string text;
    for (const auto& [key, value] : values) text += value + '\n';
    // Plain success ends with the last value: two values give two lines and no status line.
    return text;
  }
  std::string text = AnswerHeader(command);
  if (status == 0) {
    for (const auto& [key, value] : values) {
      text += key;
      text += ": ";
      text += value;
      text += command.form.separator;
    }
  }
  return text + StatusLine(status);
}

std::string FormatStatus(const ParsedCommand& command, int status) {
  if (!command.form.extended) return StatusLine(status);
  return AnswerHeader(command) + StatusLine(status);
}

}  // namespace civ::rigctld
