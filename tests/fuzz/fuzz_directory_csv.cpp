// CSV station lists from anywhere: any bytes give an import, never a read
// past the input, and whatever is imported into an empty directory is a
// directory its own file carries: written, it reads back the same, so no
// name can shift the fields of the file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "directory/directory_csv.h"
#include "model/directory_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const civ::CsvImport result = civ::ImportCsv(bytes, civ::StationDirectory{});
  if (!result.refusal.empty()) return 0;
  for (int slot = 1; slot <= civ::kDirectorySlots; ++slot)
    if (result.directory.Slot(slot).name.size() > civ::kNameLength) __builtin_trap();
  if (!(civ::ParseDirectory(civ::FormatDirectory(result.directory)) == result.directory))
    __builtin_trap();
  // What is exported reads back as the same stations.
  const civ::CsvImport again = civ::ImportCsv(civ::DirectoryToCsv(result.directory), {});
  if (!(again.directory == result.directory)) __builtin_trap();
  return 0;
}
