#pragma once

// Text art for the 80 x 25 screen images: the art source reader and the
// image file layout. Kept in headers so that mkscreen and its tests read art
// the same way.
//
// An art source has four sections, each opened by a line holding only its
// name in brackets:
//
//   [text]    25 rows of exactly 80 characters, UTF-8; every character must
//             be one of the 256 PC glyphs (box drawing, shades, blocks, ...).
//   [map]     25 rows of exactly 80 legend keys, one a cell of [text].
//   [colour]  legend lines `K = 0xNN` giving each key's attribute on a
//             colour display.
//   [mono]    the same keys for a monochrome display: 00 01 07 09 0F 70,
//             each optionally with the blink bit 80.
//
// Rows are taken verbatim, trailing blanks included, so a row may start with
// '#' or '['. Outside the rows, blank lines and lines starting with '#' are
// comments, and a legend line may end in a '#' comment. A key is any
// printable ASCII character other than blank, '#', '=' and '['.

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc_glyphs.h"

namespace civ::art {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;
inline constexpr int kCells = kRows * kColumns;

// Monochrome adapters show only normal, bright, underlined, reverse and
// hidden cells; any other attribute is a colour value pasted into the wrong
// legend.
inline bool IsMonoAttribute(std::uint8_t attribute) {
  switch (attribute & 0x7F) {
    case 0x00:
    case 0x01:
    case 0x07:
    case 0x09:
    case 0x0F:
    case 0x70:
      return true;
    default:
      return false;
  }
}

// A refusal of an art source; what() already names the file and line.
class ArtError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class Palette { Colour, Mono };

struct ScreenArt {
  std::array<std::uint8_t, kCells> characters{};
  std::array<char, kCells> keys{};
  std::map<char, std::uint8_t> colourLegend;
  std::map<char, std::uint8_t> monoLegend;

  // The screen memory: character, then attribute, row by row.
  std::vector<std::uint8_t> Cells(Palette palette) const {
    const auto& legend = palette == Palette::Colour ? colourLegend : monoLegend;
    std::vector<std::uint8_t> cells;
    cells.reserve(2 * kCells);
    for (int i = 0; i < kCells; ++i) {
      cells.push_back(characters[i]);
      cells.push_back(legend.at(keys[i]));
    }
    return cells;
  }
};

// The image file: type byte, load segment, load offset, data length (all
// little-endian), then the cells.
inline std::vector<std::uint8_t> EncodeScreenImage(std::uint16_t segment, std::uint16_t offset,
                                                   const std::vector<std::uint8_t>& cells) {
  constexpr std::size_t kHeader = 7;
  const auto length = static_cast<std::uint16_t>(cells.size());
  // Sized once and filled in place: growing a vector from the header made
  // GCC 12 see a copy past the header's bounds (-Warray-bounds) that cannot
  // happen.
  std::vector<std::uint8_t> bytes(kHeader + cells.size());
  bytes[0] = 0xFD;
  bytes[1] = static_cast<std::uint8_t>(segment & 0xFF);
  bytes[2] = static_cast<std::uint8_t>(segment >> 8);
  bytes[3] = static_cast<std::uint8_t>(offset & 0xFF);
  bytes[4] = static_cast<std::uint8_t>(offset >> 8);
  bytes[5] = static_cast<std::uint8_t>(length & 0xFF);
  bytes[6] = static_cast<std::uint8_t>(length >> 8);
  std::copy(cells.begin(), cells.end(), bytes.begin() + kHeader);
  return bytes;
}

namespace detail {

inline std::string Hex(unsigned value, int digits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text(static_cast<std::size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i, value >>= 4)
    text[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
  return text;
}

// How a character is named in a message: printable ASCII as itself, anything
// else by its code point so that no control character reaches the terminal.
inline std::string Describe(char32_t c) {
  if (c == ' ') return "a blank";
  if (c > 0x20 && c < 0x7F) return std::string("'") + static_cast<char>(c) + "'";
  return "U+" + Hex(static_cast<unsigned>(c), c > 0xFFFF ? 6 : 4);
}

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
// Returns the 1-based position of the first bad character on failure.
inline std::vector<char32_t> DecodeUtf8(std::string_view line, int& badColumn) {
  std::vector<char32_t> out;
  badColumn = 0;
  std::size_t i = 0;
  while (i < line.size()) {
    const auto lead = static_cast<unsigned char>(line[i]);
    int extra = 0;
    char32_t c = 0;
    char32_t least = 0;
    if (lead < 0x80) {
      c = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1, c = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, c = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, c = lead & 0x07, least = 0x10000;
    } else {
      badColumn = static_cast<int>(out.size()) + 1;
      return out;
    }
    if (i + static_cast<std::size_t>(extra) >= line.size() && extra > 0) {
      badColumn = static_cast<int>(out.size()) + 1;
      return out;
    }
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(line[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) {
        badColumn = static_cast<int>(out.size()) + 1;
        return out;
      }
      c = (c << 6) | (next & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      badColumn = static_cast<int>(out.size()) + 1;
      return out;
    }
    out.push_back(c);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

inline std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

inline bool IsKey(char c) {
  return c > 0x20 && c < 0x7F && c != '#' && c != '=' && c != '[';
}

enum class Section { None, Text, Map, Colour, Mono };

inline Section SectionNamed(std::string_view header) {
  if (header == "[text]") return Section::Text;
  if (header == "[map]") return Section::Map;
  if (header == "[colour]") return Section::Colour;
  if (header == "[mono]") return Section::Mono;
  return Section::None;
}

inline const char* SectionName(Section section) {
  switch (section) {
    case Section::Text:
      return "[text]";
    case Section::Map:
      return "[map]";
    case Section::Colour:
      return "[colour]";
    case Section::Mono:
      return "[mono]";
    case Section::None:
      break;
  }
  return "?";
}

class Reader {
 public:
  explicit Reader(std::string fileName) : fileName_(std::move(fileName)) {}

  ScreenArt Read(std::string_view text) {
    // Some editors open a UTF-8 file with a byte order mark; it is no cell.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    int lineNumber = 0;
    while (!text.empty()) {
      const std::size_t end = text.find('\n');
      std::string_view line = text.substr(0, end);
      text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      ++lineNumber;
      TakeLine(line, lineNumber);
    }
    if (rowsLeft_ > 0) {
      Fail(lineNumber, std::string(SectionName(section_)) + " ends after " +
                           std::to_string(kRows - rowsLeft_) + " rows; it needs " +
                           std::to_string(kRows));
    }
    for (Section s : {Section::Text, Section::Map, Section::Colour, Section::Mono}) {
      if (!seen_[static_cast<int>(s)])
        throw ArtError(fileName_ + ": no " + SectionName(s) + " section");
    }
    CheckKeys();
    return art_;
  }

 private:
  [[noreturn]] void Fail(int line, const std::string& what) const {
    throw ArtError(fileName_ + ":" + std::to_string(line) + ": " + what);
  }

  void TakeLine(std::string_view line, int lineNumber) {
    const std::string_view trimmed = TrimBlanks(line);
    const Section header = SectionNamed(trimmed);
    if (rowsLeft_ > 0) {
      // A header here means rows are missing; no real row is that short.
      if (header != Section::None) {
        Fail(lineNumber, std::string(SectionName(section_)) + " has " +
                             std::to_string(kRows - rowsLeft_) + " rows before " +
                             SectionName(header) + "; it needs " + std::to_string(kRows));
      }
      TakeRow(line, lineNumber, kRows - rowsLeft_);
      --rowsLeft_;
      return;
    }
    if (trimmed.empty() || trimmed.front() == '#') return;
    if (trimmed.front() == '[') {
      if (header == Section::None)
        Fail(lineNumber, "unknown section " + std::string(trimmed) +
                             "; the sections are [text], [map], [colour] and [mono]");
      if (seen_[static_cast<int>(header)])
        Fail(lineNumber, std::string(SectionName(header)) + " appears a second time");
      seen_[static_cast<int>(header)] = true;
      section_ = header;
      if (header == Section::Text || header == Section::Map) rowsLeft_ = kRows;
      if (header == Section::Map) mapFirstLine_ = lineNumber + 1;
      return;
    }
    if (section_ == Section::Colour || section_ == Section::Mono) {
      TakeLegendLine(trimmed, lineNumber);
      return;
    }
    if (section_ == Section::None) Fail(lineNumber, "text before the first section header");
    Fail(lineNumber, std::string(SectionName(section_)) + " already has its " +
                         std::to_string(kRows) + " rows");
  }

  void TakeRow(std::string_view line, int lineNumber, int row) {
    int badColumn = 0;
    const std::vector<char32_t> glyphs = DecodeUtf8(line, badColumn);
    if (badColumn > 0)
      Fail(lineNumber, "column " + std::to_string(badColumn) + ": not valid UTF-8");
    const bool isText = section_ == Section::Text;
    for (std::size_t i = 0; i < glyphs.size() && i < static_cast<std::size_t>(kColumns); ++i) {
      const int cell = row * kColumns + static_cast<int>(i);
      const std::string where = "column " + std::to_string(i + 1) + ": ";
      if (isText) {
        const std::optional<std::uint8_t> code = PcCodeOfGlyph(glyphs[i]);
        if (!code) Fail(lineNumber, where + Describe(glyphs[i]) + " is not a PC character");
        art_.characters[static_cast<std::size_t>(cell)] = *code;
      } else {
        if (glyphs[i] > 0x7F || !IsKey(static_cast<char>(glyphs[i])))
          Fail(lineNumber, where + Describe(glyphs[i]) + " cannot be a legend key");
        art_.keys[static_cast<std::size_t>(cell)] = static_cast<char>(glyphs[i]);
      }
    }
    if (glyphs.size() != static_cast<std::size_t>(kColumns)) {
      Fail(lineNumber, "row " + std::to_string(row + 1) + " of " + SectionName(section_) + " has " +
                           std::to_string(glyphs.size()) + " characters; it needs " +
                           std::to_string(kColumns));
    }
  }

  void TakeLegendLine(std::string_view line, int lineNumber) {
    const char key = line.front();
    if (!IsKey(key)) Fail(lineNumber, "a legend key must be printable, not blank, '#', '=' or '['");
    std::string_view rest = TrimBlanks(line.substr(1));
    if (rest.empty() || rest.front() != '=') Fail(lineNumber, "a legend line reads `K = 0xNN`");
    rest = TrimBlanks(rest.substr(1));
    const std::size_t comment = rest.find('#');
    if (comment != std::string_view::npos) rest = TrimBlanks(rest.substr(0, comment));
    if (rest.size() < 3 || rest.size() > 4 || rest[0] != '0' || (rest[1] != 'x' && rest[1] != 'X'))
      Fail(lineNumber, "attribute of '" + std::string(1, key) + "' must be 0x00 to 0xFF");
    unsigned value = 0;
    for (char c : rest.substr(2)) {
      int digit = -1;
      if (c >= '0' && c <= '9') digit = c - '0';
      if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
      if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
      if (digit < 0)
        Fail(lineNumber, "attribute of '" + std::string(1, key) + "' must be 0x00 to 0xFF");
      value = value * 16 + static_cast<unsigned>(digit);
    }
    const auto attribute = static_cast<std::uint8_t>(value);
    const bool mono = section_ == Section::Mono;
    if (mono && !IsMonoAttribute(attribute))
      Fail(lineNumber,
           "0x" + Hex(value, 2) + " is not a monochrome attribute (00 01 07 09 0F 70, blink 80)");
    auto& legend = mono ? art_.monoLegend : art_.colourLegend;
    if (!legend.emplace(key, attribute).second)
      Fail(lineNumber,
           "'" + std::string(1, key) + "' is defined twice in " + SectionName(section_));
  }

  // Every cell needs an attribute in both legends, so that one source always
  // gives both images.
  void CheckKeys() const {
    for (int cell = 0; cell < kCells; ++cell) {
      const char key = art_.keys[static_cast<std::size_t>(cell)];
      for (Section s : {Section::Colour, Section::Mono}) {
        const auto& legend = s == Section::Colour ? art_.colourLegend : art_.monoLegend;
        if (legend.count(key) == 0) {
          Fail(mapFirstLine_ + cell / kColumns, "column " + std::to_string(cell % kColumns + 1) +
                                                    ": '" + std::string(1, key) + "' is not in " +
                                                    SectionName(s));
        }
      }
    }
  }

  std::string fileName_;
  ScreenArt art_;
  Section section_ = Section::None;
  int rowsLeft_ = 0;
  int mapFirstLine_ = 0;
  std::array<bool, 5> seen_{};
};

}  // namespace detail

// Throws ArtError naming `fileName` and the line for any fault in the source.
inline ScreenArt ParseScreenArt(std::string_view text, const std::string& fileName) {
  return detail::Reader(fileName).Read(text);
}

}  // namespace civ::art
