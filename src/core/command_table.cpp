/*
 * Maps a key to its command handler through one fixed table, built on the first call and shared by
 * later ones. The lookup folds the key to upper case and takes the first matching row, so letters
 * must stand in the table as capitals.
 */
#include "core/command_table.h"

#include "commands/command_handlers.h"
#include "directory/directory_screen.h"
#include "settings/edit_options.h"
#include "terminal/terminal_link.h"

namespace civ {

const std::array<CommandRow, 15>& CommandTable() {
  static const std::array<CommandRow, 15> table{{
      {'F', FrequencyCommand},
      {'M', ModeCommand},
      {'S', SelectMemoryCommand},
      {'U', MemoryUpCommand},
      {'D', MemoryDownCommand},
      {'W', WriteMemoryCommand},
      {'L', ProgramMemoriesCommand},
      {'C', ClearMemoriesCommand},
      {'V', ReadStatusCommand},
      {'T', DirectoryCommand},
      {'B', TerminalLink},
      {'O', EditOptions},
      {'E', ConfirmExit},
      {'#', DisableStatusCommand},
      {'&', EnableStatusCommand},
  }};
  return table;
}

std::optional<CommandRow> FindCommand(const Key& key) {
  const char upper = keys::UpperCase(key);
  for (const auto& row : CommandTable())
    if (row.key == upper) return row;
  // An unlisted key is an ordinary result, not an error; the caller decides what to do with it.
  return std::nullopt;
}

}  // namespace civ
