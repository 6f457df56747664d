/*
 * Reads and writes CSV through libcsv. The parser calls back at the end of each field and each
 * record, and both callbacks build up one shared Collected, which becomes the result.
 */
#include "directory/csv_rows.h"

#include <csv.h>

#include <memory>

namespace civ {
namespace {

struct Collected {
  std::vector<CsvRow> rows;
  CsvRow current;
};

void EndField(void* bytes, std::size_t length, void* data) {
  auto& collected = *static_cast<Collected*>(data);
  collected.current.fields.emplace_back(static_cast<const char*>(bytes), length);
}

void EndRow(int, void* data) {
  auto& collected = *static_cast<Collected*>(data);
  collected.current.number = static_cast<int>(collected.rows.size()) + 1;
  collected.rows.push_back(std::move(collected.current));
  collected.current = {};
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

std::vector<CsvRow> ReadCsvRows(std::string_view bytes) {
  csv_parser parser;
  if (csv_init(&parser, 0) != 0) throw std::bad_alloc();
  // Made only once csv_init has succeeded, so the parser's buffer is released on a throw as well
  // as on return.
  const std::unique_ptr<csv_parser, void (*)(csv_parser*)> freed(&parser, csv_free);
  Collected collected;
  // Only running out of memory stops the lenient parser short.
  if (csv_parse(&parser, bytes.data(), bytes.size(), EndField, EndRow, &collected) != bytes.size())
    throw std::bad_alloc();
  // Delivers a last record that has no line end, which would otherwise be lost.
  csv_fini(&parser, EndField, EndRow, &collected);
  return std::move(collected.rows);
}

std::string CsvField(std::string_view field) {
  const bool quoted = field.find_first_of(",\"\r\n") != std::string_view::npos ||
                      (!field.empty() && (IsBlank(field.front()) || IsBlank(field.back())));
  if (!quoted) return std::string(field);
  // With a null target csv_write only counts: a"b needs 6 bytes, with the outer quotes and the
  // doubled one.
  std::string out(csv_write(nullptr, 0, field.data(), field.size()), '\0');
  csv_write(out.data(), out.size(), field.data(), field.size());
  return out;
}

}  // namespace civ
