#include "csv/csv_rows.h"

#include <csv.h>

#include <memory>

namespace civ {
namespace {

struct Collected {
  std::vector<CsvRow> rows;
  CsvRow current;
  int line = 0;        // the line being fed
  bool ended = false;  // a record ended within it
};

void EndField(void* bytes, std::size_t length, void* data) {
  auto& collected = *static_cast<Collected*>(data);
  collected.current.fields.emplace_back(static_cast<const char*>(bytes), length);
}

void EndRow(int, void* data) {
  auto& collected = *static_cast<Collected*>(data);
  collected.rows.push_back(std::move(collected.current));
  collected.current = {};
  collected.ended = true;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

bool IsBlankLine(std::string_view line) {
  return line.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// The line starting at `from`, its line end (CR LF, LF or CR) included.
std::string_view LineAt(std::string_view bytes, std::size_t from) {
  std::size_t end = bytes.find_first_of("\r\n", from);
  if (end == std::string_view::npos) return bytes.substr(from);
  if (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ++end;
  return bytes.substr(from, end + 1 - from);
}

}  // namespace

std::vector<CsvRow> ReadCsvRows(std::string_view bytes) {
  csv_parser parser;
  if (csv_init(&parser, 0) != 0) throw std::bad_alloc();
  const std::unique_ptr<csv_parser, void (*)(csv_parser*)> freed(&parser, csv_free);
  Collected collected;
  // Fed a line at a time, so that each record knows the line it starts on
  // and a comment is told from a quoted field's later lines.
  bool inRecord = false;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::string_view line = LineAt(bytes, at);
    at += line.size();
    ++collected.line;
    if (!inRecord && line.starts_with('#')) continue;
    if (!inRecord) collected.current.number = collected.line;
    collected.ended = false;
    // Only running out of memory stops the lenient parser short.
    if (csv_parse(&parser, line.data(), line.size(), EndField, EndRow, &collected) != line.size())
      throw std::bad_alloc();
    if (collected.ended)
      inRecord = false;
    else if (!IsBlankLine(line))
      inRecord = true;
  }
  csv_fini(&parser, EndField, EndRow, &collected);
  return std::move(collected.rows);
}

std::string CsvField(std::string_view field) {
  const bool quoted = field.find_first_of(",\"\r\n") != std::string_view::npos ||
                      (!field.empty() && (IsBlank(field.front()) || IsBlank(field.back())));
  if (!quoted) return std::string(field);
  std::string out(csv_write(nullptr, 0, field.data(), field.size()), '\0');
  csv_write(out.data(), out.size(), field.data(), field.size());
  return out;
}

}  // namespace civ
