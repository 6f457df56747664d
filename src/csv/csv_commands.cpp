/*
 * Carries out the CSV export and import of the directory file and turns the outcome into messages
 * and a result of 0 or 1. Import merges the CSV with the present directory in memory and goes
 * through a series of checks; the file is replaced only after the last of them.
 */
#include "csv/csv_commands.h"

#include "csv/directory_csv.h"
#include "model/directory_file.h"
#include "platform/device_error.h"

namespace civ {
namespace {

StationDirectory DirectoryHere(Files& files) {
  try {
    return ParseDirectory(files.ReadWhole(kDirectoryFileName));
  } catch (const DeviceError& error) {
    // Only a missing file counts as an empty directory. Any other failure goes on to the caller,
    // so an unreadable directory is not replaced by the imported rows alone.
    if (error.code() != ErrorCode::FileNotFound) throw;
    return {};
  }
}

std::string Rows(int count) {
  return std::to_string(count) + (count == 1 ? " row" : " rows");
}

// The first few replacing rows with the slots they would take, enough to
// find them in the file; the count says how many there are in all.
std::string FirstReplacements(const std::vector<CsvImport::Replacement>& replacements) {
  constexpr std::size_t kNamed = 3;
  std::string text;
  for (std::size_t k = 0; k < replacements.size() && k < kNamed; ++k) {
    text += k == 0 ? "" : ", ";
    text += "row " + std::to_string(replacements[k].row) + " into slot " +
            std::to_string(replacements[k].slot);
  }
  // With 5 replacements, three are named and " and 2 more" follows; with exactly 3 nothing is
  // added.
  if (replacements.size() > kNamed)
    text += " and " + std::to_string(replacements.size() - kNamed) + " more";
  return text;
}

}  // namespace

int ExportCsvFile(Files& files, const std::string& file, bool force,
                  const std::function<void(const std::string&)>& toStdout, const SayLine& say) {
  // Read and converted before the output is prepared, so a directory that cannot be read leaves
  // the target file untouched.
  const std::string csv = DirectoryToCsv(ParseDirectory(files.ReadWhole(kDirectoryFileName)));
  if (file == "-") {
    toStdout(csv);
    return 0;
  }
  try {
    files.PrepareOutput(file, force)->Commit(csv);
  } catch (const DeviceError& error) {
    // Only the existing-file error is reworded to mention --force; it keeps its code, and other
    // errors pass unchanged.
    if (error.code() != ErrorCode::FileAlreadyExists) throw;
    throw DeviceError(error.code(), file, "it exists already; --force replaces it");
  }
  say(std::string(kDirectoryFileName) + " written as CSV to " + file);
  return 0;
}

int ImportCsvFile(Files& files, const ReceiverProfile& profile, const std::string& file, bool force,
                  const SayLine& say, const SayLine& warn) {
  const std::string csv = files.ReadWhole(file);
  const CsvImport result = ImportCsv(csv, DirectoryHere(files), profile);
  if (!result.refusal.empty()) {
    warn(file + ": " + result.refusal + "; nothing imported");
    return 1;
  }
  for (const std::string& line : result.skipped) warn(line);
  for (const std::string& line : result.notes) warn(line);
  // Repeating an import that is already in place counts as success, even if some rows were
  // skipped.
  if (result.imported == 0 && result.alreadyThere > 0) {
    say("nothing written: " + Rows(result.alreadyThere) + " already in " + kDirectoryFileName +
        ", " + std::to_string(result.skipped.size()) + " skipped");
    return 0;
  }
  if (result.imported == 0) {
    warn("nothing written: no row of " + file + " could be imported");
    return 1;
  }
  // One replacing row holds back the new ones too, since the merged directory is written as a
  // whole or not at all.
  if (result.replaced > 0 && !force) {
    warn("nothing written: " + Rows(result.replaced) + " would replace " +
         (result.replaced == 1 ? "a station" : "stations") + " in " + kDirectoryFileName + " (" +
         FirstReplacements(result.replacements) + "); --force replaces them");
    return 1;
  }
  files.ReplaceWhole(kDirectoryFileName, FormatDirectory(result.directory));
  // The count of stations already there only when there are some, so the
  // summary of a first import reads as it always has.
  const std::string already =
      result.alreadyThere > 0 ? std::to_string(result.alreadyThere) + " already there, " : "";
  say(Rows(result.imported) + " imported, " + already + std::to_string(result.skipped.size()) +
      " skipped, " + std::to_string(result.replaced) + " replaced, into " + kDirectoryFileName);
  return 0;
}

}  // namespace civ
