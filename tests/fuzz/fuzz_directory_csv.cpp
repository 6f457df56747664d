// CSV station lists from anywhere: any bytes give an import, never a read
// past the input, and whatever is imported into an empty directory is a
// directory its own file carries: written, it reads back the same, so no
// name can shift the fields of the file. The first byte picks how the file
// opens (a byte-order mark, # lines, the current or older header, quoted or
// not, CR LF or LF), so every run reaches the paths real files take; the
// rest are the rows, where the fuzzer finds the UTF-8 on its own.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "csv/directory_csv.h"
#include "link/receiver_profile.h"
#include "model/directory_file.h"
#include "platform/device_error.h"

namespace {

std::string Quoted(std::string_view header) {
  std::string out = "\"";
  for (const char c : header) out += c == ',' ? std::string("\",\"") : std::string(1, c);
  return out + "\"";
}

std::string Opening(std::uint8_t form) {
  const std::string lineEnd = form & 0x10 ? "\n" : "\r\n";
  std::string out = form & 0x01 ? "\xEF\xBB\xBF" : "";
  if (form & 0x02) out += "# a list, the club's \"own" + lineEnd;
  const std::string header = form & 0x04 ? civ::kOlderCsvHeader : civ::kCsvHeader;
  out += (form & 0x08 ? Quoted(header) : header) + lineEnd;
  return out;
}

// The cheap answer of the directory file agrees with writing and reading.
bool ReadsBackWritten(const std::string& field) {
  civ::StationDirectory directory;
  directory.count = 1;
  directory.Slot(1) = {field, "145.5", "FM"};
  try {
    return civ::ParseDirectory(civ::FormatDirectory(directory)) == directory;
  } catch (const civ::DeviceError&) {
    return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (bytes.size() <= 64 &&
      civ::FieldReadsBack(std::string(bytes)) != ReadsBackWritten(std::string(bytes)))
    __builtin_trap();
  // With the opening picked, or the bytes as they stand when the first is 0xFF.
  const bool picked = !bytes.empty() && data[0] != 0xFF;
  const std::string csv =
      picked ? Opening(data[0]) + std::string(bytes.substr(1)) : std::string(bytes);
  const civ::CsvImport result = civ::ImportCsv(csv, civ::StationDirectory{}, civ::R7000Profile());
  if (!result.refusal.empty()) return 0;
  for (int slot = 1; slot <= civ::kDirectorySlots; ++slot)
    if (result.directory.Slot(slot).name.size() > civ::kNameLength) __builtin_trap();
  if (!(civ::ParseDirectory(civ::FormatDirectory(result.directory)) == result.directory))
    __builtin_trap();
  // What is exported reads back as the same stations, and a second import
  // of the same file changes nothing.
  const civ::CsvImport again =
      civ::ImportCsv(civ::DirectoryToCsv(result.directory), {}, civ::R7000Profile());
  if (!(again.directory == result.directory)) __builtin_trap();
  if (!(civ::ImportCsv(csv, result.directory, civ::R7000Profile()).directory == result.directory))
    __builtin_trap();
  return 0;
}
