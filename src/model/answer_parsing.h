#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace civ {

// What the operator's typed answers mean. Pure: the prompts read the line,
// these say whether it is acceptable.

// A number answer: a single decimal number with optional blanks around it
// (sign, digits, point, fraction, exponent); empty gives 0. Anything else,
// or a value a 32-bit real cannot hold, is nullopt ("Redo from start").
std::optional<float> ParseNumberAnswer(std::string_view line);

// A text answer: blanks at both ends dropped; an answer in double quotes is
// the text between them; a comma outside quotes is nullopt.
std::optional<std::string> ParseTextAnswer(std::string_view line);

// A text answer kept in one of the program's files: as ParseTextAnswer, and
// one that would hold a double quote is nullopt too, since a field can
// carry a comma only between quotes and never a quote itself.
std::optional<std::string> ParseFieldAnswer(std::string_view line);

// The decimal number a text begins with (after blanks), 0 when it begins with
// none; what follows it is ignored. "12ab" gives 12, "x" gives 0.
double LeadingValue(std::string_view text);

// LeadingValue as the 32-bit real the program keeps typed numbers in. A
// value beyond the 32-bit range becomes the largest one of its sign, which
// every range check refuses.
float LeadingSingle(std::string_view text);

}  // namespace civ
