/*
 * Reads typed answers key by key, working from wherever the adapter's cursor stands. ReadLineFrom
 * collects and echoes one line; AskUntilParsed calls it over and over until a parser accepts the
 * line. The public functions are thin wrappers that choose the parser and say whether ESC may
 * leave.
 */
#include "screen/line_input.h"

#include "platform/wait.h"

namespace civ {

namespace {

constexpr char kBlank = ' ';
constexpr std::string_view kRedo = "Redo from start";
constexpr std::string_view kQuestion = "? ";

// PutGlyph moves the cursor on, hence the second Locate. From row 21, column 1 the glyph erased is
// the last one of row 20, provided row 21 is not the top of the window.
void EraseLastGlyph(TextAdapter& screen) {
  int row = screen.cursorRow();
  int column = screen.cursorColumn() - 1;
  if (column < 1) {
    // The glyph before column 1 is the last one of the row above, unless it
    // has scrolled out of the window.
    if (row <= screen.windowTop()) return;
    --row;
    column = kScreenColumns;
  }
  screen.Locate(row, column);
  screen.PutGlyph(kBlank);
  screen.Locate(row, column);
}

void AskAgain(TextAdapter& screen, std::string_view prompt, AnswerForm form) {
  if (form == AnswerForm::Window) {
    // In this form ReadLineFrom has already moved to a new line, so another one here would leave a
    // gap. On the message line the cursor still stands behind the answer, and the other branch
    // always moves on.
    if (screen.cursorColumn() != 1) screen.NewLine();
    screen.WriteGlyphs(kRedo);
    screen.NewLine();
    screen.WriteGlyphs(prompt);
  } else {
    screen.NewLine();
    screen.WriteGlyphs(kRedo);
    screen.NewLine();
  }
  screen.WriteGlyphs(kQuestion);
}

// Declared ahead because the template below calls it before its definition.
std::optional<std::string> ReadLineFrom(Platform& platform, AnswerForm form, bool escapeLeaves);

// The prompt and "? ", then lines until `parse` takes one; nullopt when
// `escapeLeaves` and a line begins with ESC.
template <typename Value>
std::optional<Value> AskUntilParsed(Platform& platform, std::string_view prompt, AnswerForm form,
                                    bool escapeLeaves,
                                    std::optional<Value> (*parse)(std::string_view)) {
  TextAdapter& screen = platform.screen();
  screen.WriteGlyphs(prompt);
  screen.WriteGlyphs(kQuestion);
  for (;;) {
    const std::optional<std::string> line = ReadLineFrom(platform, form, escapeLeaves);
    // Only ESC gives nullopt here, and it bypasses the parser; a line the parser declines leads to
    // another asking, without limit.
    if (!line) return std::nullopt;
    if (auto answer = parse(*line)) return answer;
    AskAgain(screen, prompt, form);
  }
}

using TextParser = std::optional<std::string> (*)(std::string_view);

TextParser ParserFor(TextRule rule) {
  return rule == TextRule::FileField ? ParseFieldAnswer : ParseTextAnswer;
}

// `escapeLeaves`: ESC as the first key gives nullopt.
std::optional<std::string> ReadLineFrom(Platform& platform, AnswerForm form, bool escapeLeaves) {
  TextAdapter& screen = platform.screen();
  std::string line;
  for (;;) {
    const Key key = WaitForKey(platform);
    if (key.size() != 1) continue;  // extended keys
    const auto code = static_cast<unsigned char>(key[0]);
    if (code == keys::kEnter) break;
    // The test is for an empty line, not for the first key pressed: "7", BACKSPACE, ESC leaves as
    // well. With text in the line, ESC falls through to the control-key test and is ignored.
    if (code == keys::kEscape && escapeLeaves && line.empty()) return std::nullopt;
    if (code == keys::kBackspace) {
      if (!line.empty()) {
        EraseLastGlyph(screen);
        // The character goes even when its glyph has scrolled out of the window and could not be
        // erased.
        line.pop_back();
      }
      continue;
    }
    // This has to follow the tests for ENTER, ESC and BACKSPACE, whose codes are below 32 too.
    // Codes from 128 up are accepted, which is why the key was read as unsigned.
    if (code < 32 || code == 127) continue;
    // Tested before the echo, so the screen never shows a character the line lacks.
    if (line.size() >= kMaxAnswerLength) continue;
    screen.PutGlyph(code);
    line.push_back(static_cast<char>(code));
  }
  if (form == AnswerForm::Window) screen.NewLine();
  return line;
}

}  // namespace

std::string ReadLine(Platform& platform, AnswerForm form) {
  // With escapeLeaves false the result always holds a line, so it can be dereferenced; AskNumber
  // and AskText rely on the same.
  return *ReadLineFrom(platform, form, false);
}

std::optional<std::string> ReadLineUnlessEscaped(Platform& platform, AnswerForm form) {
  return ReadLineFrom(platform, form, true);
}

float AskNumber(Platform& platform, std::string_view prompt, AnswerForm form) {
  return *AskUntilParsed(platform, prompt, form, false, ParseNumberAnswer);
}

std::optional<float> AskNumberUnlessEscaped(Platform& platform, std::string_view prompt,
                                            AnswerForm form, bool escapeLeaves) {
  return AskUntilParsed(platform, prompt, form, escapeLeaves, ParseNumberAnswer);
}

std::string AskText(Platform& platform, std::string_view prompt, AnswerForm form, TextRule rule) {
  return *AskUntilParsed(platform, prompt, form, false, ParserFor(rule));
}

std::optional<std::string> AskTextUnlessEscaped(Platform& platform, std::string_view prompt,
                                                AnswerForm form, TextRule rule, bool escapeLeaves) {
  return AskUntilParsed(platform, prompt, form, escapeLeaves, ParserFor(rule));
}

}  // namespace civ
