#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rigctld/protocol_commands.h"

namespace civ::rigctld {

// How a command wants its answer: plain values, or `Key: value` lines after
// a header, ended by the separator the client put before the command ('+'
// gives LF; ';' or '|' gives one line).
struct AnswerForm {
  bool extended = false;
  char separator = '\n';
};

struct ParsedCommand {
  const CommandSpec* spec = nullptr;  // nullptr: a name Hamlib does not know
  std::string name;                   // as sent, without the prefix and backslash
  AnswerForm form;
  std::optional<std::string> vfo;  // when the connection asked for VFO arguments
  std::vector<std::string> arguments;
  bool missingArguments = false;
};

// A line's words: blanks, tabs and CRs separate them.
std::vector<std::string> SplitWords(std::string_view line);

// Takes the next command and its arguments from `words`, starting at `next`
// and moving it past them. An unknown command takes the rest of the line,
// since nothing says how many of the words are its own.
ParsedCommand ParseCommand(std::span<const std::string> words, std::size_t& next,
                           bool vfoArguments);

// A frequency as clients send it: hertz as an integer, with decimals
// ("145800000.000000") or an exponent, rounded to the hertz; nullopt for
// anything else, negative, or too large to be a frequency.
std::optional<std::int64_t> ParseHertz(std::string_view text);

// A whole number as the client sent it ("12", "-1"); nullopt otherwise.
std::optional<std::int64_t> ParseWholeNumber(std::string_view text);

}  // namespace civ::rigctld
