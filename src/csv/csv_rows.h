#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace civ {

// One record of a CSV file. Blank lines and lines starting with # are no
// records.
struct CsvRow {
  int number = 0;  // the line of the file it starts on, from 1
  std::vector<std::string> fields;
};

// Pure, and never fails: fields in double quotes may hold commas, quotes
// (doubled) and line ends; blanks around an unquoted field are dropped;
// CR LF, LF or CR end a record. Malformed quoting is read as best it can be.
std::vector<CsvRow> ReadCsvRows(std::string_view bytes);

// A field as CSV writes it: in double quotes, its quotes doubled, when it
// holds a comma, a quote or a line end, or has blanks at an end (which a
// reader drops); as it stands otherwise.
std::string CsvField(std::string_view field);

}  // namespace civ
