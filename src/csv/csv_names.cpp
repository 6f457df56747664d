#include "csv/csv_names.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "platform/pc_glyphs.h"

namespace civ {
namespace {

constexpr char kUnknown = '?';

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The character starting at `at` and the bytes it takes, or nullopt (one
// byte taken) where the bytes are no UTF-8: a stray continuation, a
// sequence cut short, an overlong form, a surrogate or past U+10FFFF.
std::optional<char32_t> DecodeAt(std::string_view utf8, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(utf8[at++]);
  if (lead < 0x80) return lead;
  int more = 0;
  char32_t c = 0;
  char32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    more = 1, c = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    more = 2, c = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    more = 3, c = lead & 0x07, least = 0x10000;
  } else {
    return std::nullopt;
  }
  if (utf8.size() - at < static_cast<std::size_t>(more)) return std::nullopt;
  for (int k = 0; k < more; ++k)
    if (!IsContinuation(static_cast<unsigned char>(utf8[at + k]))) return std::nullopt;
  for (int k = 0; k < more; ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[at++]) & 0x3F);
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    at -= more;
    return std::nullopt;
  }
  return c;
}

// PcCodeOfGlyph as a sorted table: a name of a full directory asks it for
// thousands of characters.
std::optional<std::uint8_t> CodeOfGlyph(char32_t glyph) {
  using Entry = std::pair<char32_t, std::uint8_t>;
  static const std::array<Entry, 255> sorted = [] {
    std::array<Entry, 255> table;
    for (std::size_t k = 0; k < table.size(); ++k) {
      const auto code = static_cast<std::uint8_t>(k + 1);
      table[k] = {PcGlyph(code), code};
    }
    std::ranges::sort(table);
    return table;
  }();
  const auto found = std::ranges::lower_bound(sorted, glyph, {}, &Entry::first);
  if (found == sorted.end() || found->first != glyph) return std::nullopt;
  return found->second;
}

bool FileHolds(std::uint8_t code) {
  return code != 0x0A && code != 0x0D && code != 0x1A;
}

}  // namespace

PcName PcNameOfUtf8(std::string_view utf8) {
  PcName out;
  for (std::size_t at = 0; at < utf8.size();) {
    const auto c = DecodeAt(utf8, at);
    if (c && (*c < 0x20 || *c == 0x7F)) {
      out.name += ' ';
    } else if (c && *c < 0x7F) {
      out.name += static_cast<char>(*c);
    } else if (const auto code = c ? CodeOfGlyph(*c) : std::nullopt; code && FileHolds(*code)) {
      out.name += static_cast<char>(*code);
    } else {
      out.name += kUnknown;
      out.unknown = true;
    }
  }
  return out;
}

std::string Utf8OfPcName(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (const char c : name) out += PcGlyphUtf8(static_cast<std::uint8_t>(c));
  return out;
}

}  // namespace civ
