/*
 * Turns a directory file's bytes into a StationDirectory and back. ParseDirectory takes fields
 * from one FieldReader strictly in file order, the count first and then three per slot, and throws
 * through Refuse at the first thing it cannot use, so a caller gets a whole directory or none.
 * FormatDirectory writes that same order, with quoting that has to match what FieldReader undoes.
 * It does not test whether a field survives the trip; FieldReadsBack answers that for its callers.
 */
#include "model/directory_file.h"

#include "model/answer_parsing.h"
#include "model/field_reader.h"
#include "model/number_text.h"
#include "platform/device_error.h"

namespace civ {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// The reader drops blanks at a field's ends and stops it at a comma or a
// line end, except between double quotes.
bool NeedsQuotes(std::string_view field) {
  if (field.find_first_of(",\r\n") != std::string_view::npos) return true;
  return !field.empty() && (IsBlank(field.front()) || IsBlank(field.back()));
}

void AppendField(std::string& out, const std::string& field) {
  if (!NeedsQuotes(field)) {
    out += field;
    return;
  }
  out += '"';
  out += field;
  out += '"';
}

// Each report ends with what the operator can do, as the start-up reports
// of R7000.PIF do: the program cannot start without the directory.
[[noreturn]] void Refuse(ErrorCode code, std::string_view file, const std::string& what,
                         std::string_view remedy) {
  throw DeviceError(code, std::string(file), what + "; " + std::string(remedy));
}

std::string EditTheFile(std::string_view file) {
  return "edit " + std::string(file);
}

constexpr char kEndOfFile = 0x1A;

}  // namespace

StationDirectory ParseDirectory(std::string_view bytes, std::string_view file) {
  FieldReader reader(bytes);
  const auto countText = reader.NextNumber();
  if (!countText)
    Refuse(ErrorCode::InputPastEndOfFile, file, "no count of slots on its first line",
           "write one there (0 for none)");
  // A file that starts with a comma gives an empty text here. ParseNumberAnswer would take that
  // for 0, and the slots after it would be ignored.
  const auto count = countText->empty() ? std::nullopt : ParseNumberAnswer(*countText);
  if (!count)
    Refuse(ErrorCode::IllegalFunctionCall, file, "the count on its first line is not a number",
           EditTheFile(file));
  const double slots = SlotsFor(*count);
  // Compared as a double, because a huge value would not fit the int it is cast to below.
  if (slots > kDirectorySlots)
    Refuse(ErrorCode::SubscriptOutOfRange, file,
           "the count on its first line says " + std::string(*countText) + ", the most is " +
               std::to_string(kDirectorySlots),
           EditTheFile(file));

  StationDirectory directory;
  directory.count = *count;
  const int slotCount = static_cast<int>(slots);
  for (int number = 1; number <= slotCount; ++number) {
    StationEntry& entry = directory.Slot(number);
    // The same order as FormatDirectory writes; changing one alone would swap fields in existing
    // files.
    for (std::string* field : {&entry.name, &entry.frequency, &entry.mode}) {
      auto text = reader.NextText();
      if (!text)
        Refuse(ErrorCode::InputPastEndOfFile, file,
               "it ends in slot " + std::to_string(number) + " of the " +
                   std::to_string(slotCount) + " the count on its first line calls for",
               "lower the count or add the missing slots");
      *field = *std::move(text);
    }
  }
  return directory;
}

std::string FormatDirectory(const StationDirectory& directory) {
  // A count of 12 is written " 12 "; NextNumber passes over both blanks and the line end, so the
  // next field is slot 1's name.
  std::string out = PrintedNumber(directory.count);
  out += kLineEnd;
  const double slots = SlotsFor(directory.count);
  const int slotCount = slots > kDirectorySlots ? kDirectorySlots : static_cast<int>(slots);
  for (int number = 1; number <= slotCount; ++number) {
    const StationEntry& entry = directory.Slot(number);
    AppendField(out, entry.name);
    out += ',';
    AppendField(out, entry.frequency);
    out += ',';
    AppendField(out, entry.mode);
    out += kLineEnd;
  }
  return out;
}

bool FieldReadsBack(std::string_view field) {
  // Tested first, since FieldReader cuts the bytes at a 1A even between quotes.
  if (field.find(kEndOfFile) != std::string_view::npos) return false;
  // Quoted, a,"b would end at its inner quote and read back as a, alone.
  if (NeedsQuotes(field)) return field.find('"') == std::string_view::npos;
  return field.empty() || field.front() != '"';
}

}  // namespace civ
