#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "platform/key_codes.h"

namespace civ {

struct Session;

// The command keys in the order of their table rows.
inline constexpr std::string_view kCommandKeys = "FMSUDWLCVTBOE#&";

struct CommandRow {
  char key;
  void (*handler)(Session&);
};

const std::array<CommandRow, 15>& CommandTable();

// The row of a key as the loop reads it (letters of either case); nullopt for
// any other key, extended keys included.
std::optional<CommandRow> FindCommand(const Key& key);

}  // namespace civ
