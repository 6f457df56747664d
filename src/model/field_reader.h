#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace civ {

// Reads the program's text files field by field, the way both R7000.PIF and
// R7000.DIR are read: fields are taken one after another across lines, not
// line by line, and a 1A byte ends the file. Pure: it is handed the file's
// bytes and never fails; a missing field is nullopt.
class FieldReader {
 public:
  explicit FieldReader(std::string_view bytes);

  // A number's text: blanks and line ends before it are skipped; it ends at
  // a blank, a comma or a line end. The blanks after it and then one comma
  // or one line end are passed over, so "1 , 2" and "1\r\n2" are both two
  // fields, and a text field can follow a number's line. nullopt when
  // only blanks and line ends are left. The text is not checked for being a
  // number.
  std::optional<std::string_view> NextNumber();

  // A text field: blanks before it are skipped. One that begins with a
  // double quote runs to the next double quote, whose commas and line ends
  // belong to it, and the quotes are dropped; any other runs to the next
  // comma or line end and loses the blanks at its end. The comma or line end
  // after a field is passed over. A line ends with CR LF, a CR alone or an
  // LF alone, so an empty line is an empty field. nullopt at the end of the
  // file.
  std::optional<std::string> NextText();

  bool AtEnd() const { return at_ >= bytes_.size(); }

 private:
  void SkipBlanks();
  void SkipBlanksAndLineEnds();
  void PassSeparator();

  std::string_view bytes_;
  std::size_t at_ = 0;
};

}  // namespace civ
