#pragma once

#include <array>
#include <optional>

#include "platform/key_codes.h"

namespace civ {

struct Session;

struct CommandRow {
  char key;
  void (*handler)(Session&);
};

// The 15 rows in the order of the command string "FMSUDWLCVTBOE#&".
const std::array<CommandRow, 15>& CommandTable();

// The row of a key as the loop reads it (letters of either case); nullopt for
// any other key, extended keys included.
std::optional<CommandRow> FindCommand(const Key& key);

}  // namespace civ
