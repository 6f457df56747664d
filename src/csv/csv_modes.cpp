#include "csv/csv_modes.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace civ {
namespace {

using Pair = std::pair<std::string_view, std::string_view>;

// Directory form, CSV mode.
constexpr Pair kExported[] = {{"FM", "FM"}, {"FMN", "NFM"}, {"AM", "AM"}, {"SSB", "USB"}};
// CSV mode, directory form. The receiver has one SSB setting and one wide FM.
constexpr Pair kImported[] = {{"FM", "FM"},   {"NFM", "FMN"}, {"WFM", "FM"}, {"AM", "AM"},
                              {"USB", "SSB"}, {"LSB", "SSB"}, {"CW", "SSB"}};

bool SameLetters(std::string_view a, std::string_view b) {
  return std::ranges::equal(
      a, b, [](unsigned char x, unsigned char y) { return std::toupper(x) == std::toupper(y); });
}

}  // namespace

std::string CsvModeOf(std::string_view directoryMode) {
  for (const auto& [form, csv] : kExported)
    if (form == directoryMode) return std::string(csv);
  return std::string(directoryMode);
}

std::optional<std::string> DirectoryModeOf(std::string_view csvMode) {
  for (const auto& [csv, form] : kImported)
    if (SameLetters(csv, csvMode)) return std::string(form);
  return std::nullopt;
}

}  // namespace civ
