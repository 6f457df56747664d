#pragma once

#include <functional>
#include <string>

#include "platform/files.h"

namespace civ {

struct ReceiverProfile;

using SayLine = std::function<void(const std::string&)>;

// civctl --export-csv FILE: R7000.DIR of the current directory as CSV into
// FILE (refused when it exists, unless `force`), or to `toStdout` for "-".
// A directory file that cannot be read throws DeviceError, as at start-up.
int ExportCsvFile(Files& files, const std::string& file, bool force,
                  const std::function<void(const std::string&)>& toStdout, const SayLine& say);

// civctl --import-csv FILE: the CSV's rows into R7000.DIR (a new one when
// there is none), replaced atomically. Each row left out, and each change to
// an imported row, is told on `warn` with its number; the summary on `say`.
// Nothing is written when no row is good, or when a row would replace
// another station and `force` is not set; when every good row is there
// already, that is said and nothing needs writing.
int ImportCsvFile(Files& files, const ReceiverProfile& profile, const std::string& file, bool force,
                  const SayLine& say, const SayLine& warn);

}  // namespace civ
