#include "model/field_reader.h"

namespace civ {
namespace {

constexpr char kEndOfFile = 0x1A;
constexpr char kQuote = '"';

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
// A file edited on Linux ends its lines with a bare LF; taking it for a line
// end like CR LF keeps every later field where it belongs.
bool IsLineEnd(char c) {
  return c == '\r' || c == '\n';
}
bool EndsField(char c) {
  return c == ',' || IsLineEnd(c);
}

}  // namespace

FieldReader::FieldReader(std::string_view bytes) : bytes_(bytes) {
  if (const auto end = bytes_.find(kEndOfFile); end != std::string_view::npos)
    bytes_ = bytes_.substr(0, end);
}

void FieldReader::SkipBlanks() {
  while (!AtEnd() && IsBlank(bytes_[at_])) ++at_;
}

void FieldReader::SkipBlanksAndLineEnds() {
  while (!AtEnd() && (IsBlank(bytes_[at_]) || IsLineEnd(bytes_[at_]))) ++at_;
}

std::optional<std::string_view> FieldReader::NextNumber() {
  SkipBlanksAndLineEnds();
  if (AtEnd()) return std::nullopt;
  const std::size_t start = at_;
  while (!AtEnd() && !IsBlank(bytes_[at_]) && !EndsField(bytes_[at_])) ++at_;
  const std::string_view number = bytes_.substr(start, at_ - start);
  SkipBlanks();
  PassSeparator();
  return number;
}

void FieldReader::PassSeparator() {
  if (AtEnd()) return;
  if (bytes_[at_] == ',' || bytes_[at_] == '\n') {
    ++at_;
  } else if (bytes_[at_] == '\r') {
    ++at_;
    if (!AtEnd() && bytes_[at_] == '\n') ++at_;
  }
}

std::optional<std::string> FieldReader::NextText() {
  SkipBlanks();
  if (AtEnd()) return std::nullopt;
  if (bytes_[at_] == kQuote) {
    const std::size_t start = ++at_;
    const std::size_t close = bytes_.find(kQuote, start);
    const std::size_t end = close == std::string_view::npos ? bytes_.size() : close;
    std::string text(bytes_.substr(start, end - start));
    at_ = end == bytes_.size() ? end : end + 1;
    // Whatever stands between the closing quote and the separator belongs
    // to no field.
    while (!AtEnd() && !EndsField(bytes_[at_])) ++at_;
    PassSeparator();
    return text;
  }
  std::string text;
  while (!AtEnd() && !EndsField(bytes_[at_])) text.push_back(bytes_[at_++]);
  while (!text.empty() && IsBlank(text.back())) text.pop_back();
  PassSeparator();
  return text;
}

}  // namespace civ
