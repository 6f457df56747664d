#include "screen/line_input.h"

#include "platform/wait.h"

namespace civ {

namespace {

constexpr char kBlank = ' ';
constexpr std::string_view kRedo = "Redo from start";
constexpr std::string_view kQuestion = "? ";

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

// The prompt and "? ", then lines until `parse` takes one.
template <typename Parse>
auto AskUntilParsed(Platform& platform, std::string_view prompt, AnswerForm form, Parse parse) {
  TextAdapter& screen = platform.screen();
  screen.WriteGlyphs(prompt);
  screen.WriteGlyphs(kQuestion);
  for (;;) {
    if (auto answer = parse(ReadLine(platform, form))) return *std::move(answer);
    AskAgain(screen, prompt, form);
  }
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
    if (code == keys::kEscape && escapeLeaves && line.empty()) return std::nullopt;
    if (code == keys::kBackspace) {
      if (!line.empty()) {
        EraseLastGlyph(screen);
        line.pop_back();
      }
      continue;
    }
    if (code < 32 || code == 127) continue;
    if (line.size() >= kMaxAnswerLength) continue;
    screen.PutGlyph(code);
    line.push_back(static_cast<char>(code));
  }
  if (form == AnswerForm::Window) screen.NewLine();
  return line;
}

}  // namespace

std::string ReadLine(Platform& platform, AnswerForm form) {
  return *ReadLineFrom(platform, form, false);
}

std::optional<std::string> ReadLineUnlessEscaped(Platform& platform, AnswerForm form) {
  return ReadLineFrom(platform, form, true);
}

float AskNumber(Platform& platform, std::string_view prompt, AnswerForm form) {
  return AskUntilParsed(platform, prompt, form, ParseNumberAnswer);
}

std::string AskText(Platform& platform, std::string_view prompt, AnswerForm form, TextRule rule) {
  return AskUntilParsed(platform, prompt, form,
                        rule == TextRule::FileField ? ParseFieldAnswer : ParseTextAnswer);
}

}  // namespace civ
