/*
 * Drives PcKeyFor and PosixKeyboard with scripted input, so that no terminal is needed. The
 * mapping tests go through tables of curses and character codes and the PC key expected for each.
 * The keyboard tests queue keys in a ScriptedReader, pull them out through ReadKey or KeyWaiting,
 * and check what survives: escape sequences, type-ahead, skipped keys and refused ones. Where time
 * matters, the keyboard gets a clock that reads a local variable, so a pause costs no real
 * waiting.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string_view>
#include <vector>

// Only for the library's KEY_ numbers; curses is never started here.
#include "platform/posix/curses_include.h"
#include "platform/posix/key_mapping.h"
#include "platform/posix/posix_keyboard.h"

namespace civ::posix {
namespace {

// Prints each byte as a number, so control characters stay readable in a failure message:
// Key("\r") shows as <13>. Going through unsigned char keeps high bytes positive, so 0x82 shows as
// <130>.
std::string Shown(const std::optional<Key>& key) {
  if (!key) return "(none)";
  std::string out;
  for (unsigned char c : *key) out.append("<").append(std::to_string(c)).append(">");
  return out;
}

TEST(PosixKeyMapping, FunctionKeysBecomePcKeys) {
  struct Case {
    int curses;
    std::optional<Key> pc;
  };
  // PC codes do not run on from F10 to F11: 68 is followed by 133. The keypad corners A1 and C3
  // share the codes of HOME and PAGE DOWN. The last two rows are keys that must yield nothing at
  // all.
  const Case cases[] = {
      {KEY_F(1), keys::Extended(59)},   {KEY_F(5), keys::Extended(63)},
      {KEY_F(10), keys::Extended(68)},  {KEY_F(11), keys::Extended(133)},
      {KEY_F(12), keys::Extended(134)}, {KEY_HOME, keys::Extended(71)},
      {KEY_UP, keys::Extended(72)},     {KEY_PPAGE, keys::Extended(73)},
      {KEY_LEFT, keys::Extended(75)},   {KEY_RIGHT, keys::Extended(77)},
      {KEY_END, keys::Extended(79)},    {KEY_DOWN, keys::Extended(80)},
      {KEY_NPAGE, keys::Extended(81)},  {KEY_IC, keys::Extended(82)},
      {KEY_DC, keys::Extended(83)},     {KEY_A1, keys::Extended(71)},
      {KEY_C3, keys::Extended(81)},     {KEY_BTAB, keys::Extended(15)},
      {KEY_ENTER, Key("\r")},           {KEY_BACKSPACE, Key("\b")},
      {KEY_F(13), std::nullopt},        {KEY_MOUSE, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Shown(PcKeyFor({true, static_cast<std::uint32_t>(c.curses)})), Shown(c.pc))
        << keyname(c.curses);
  }
}

TEST(PosixKeyMapping, CharactersBecomePcKeys) {
  struct Case {
    std::uint32_t typed;
    std::optional<Key> pc;
  };
  // Typed values are Unicode code points, and the results are code page 437 bytes, so 0xE9 becomes
  // 0x82. Character 0 is the exception among the control codes: it becomes an extended key instead
  // of a plain zero byte.
  const Case cases[] = {
      {'a', Key("a")},        {'Z', Key("Z")},        {' ', Key(" ")},
      {'~', Key("~")},        {'\r', Key("\r")},      {'\n', Key("\r")},  // ENTER comes as either
      {127, Key("\b")},  // BACKSPACE as DEL or as ^H
      {8, Key("\b")},         {9, Key("\t")},         {27, Key("\x1B")},
      {1, Key("\x01")},  // control letters as themselves
      {26, Key("\x1A")},      {0, keys::Extended(3)}, {0xE9, Key("\x82")},  // é
      {0x2500, Key("\xC4")},                                                // ─
      {0x263A, std::nullopt},  // the glyph of code 1 does not type ^A
      {0x20AC, std::nullopt},  // € has no PC code
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Shown(PcKeyFor({false, c.typed})), Shown(c.pc)) << "typed " << c.typed;
  }
}

class ScriptedReader : public KeyReader {
 public:
  std::optional<TerminalKey> Next() override {
    if (keys.empty()) return std::nullopt;
    auto key = keys.front();
    keys.pop_front();
    return key;
  }
  void Type(std::uint32_t c) { keys.push_back({false, c}); }
  std::deque<TerminalKey> keys;
};

// What the reader hands over at one moment: characters as the terminal sent
// them, or a function key that the terminal's description knew.
struct Burst {
  // Time on the test's fake clock, in microseconds.
  Micros at = 0;
  std::vector<TerminalKey> typed;
};
// The unsigned loop variable stops a byte above 127 from being sign-extended into a huge code. A
// literal passed here ends at its first zero byte, so a NUL key cannot be scripted this way.
Burst Chars(Micros at, std::string_view bytes) {
  Burst burst{at, {}};
  for (unsigned char c : bytes) burst.typed.push_back({false, c});
  return burst;
}
Burst Function(Micros at, int curses) {
  return {at, {{true, static_cast<std::uint32_t>(curses)}}};
}

std::string ShownKeys(const std::vector<Key>& keys) {
  std::string out;
  for (const Key& key : keys) out += Shown(key);
  return out;
}

TEST(PosixKeyboard, EscapeSequencesAreKeysOnlyWhenKnownAndAltLettersAreExtendedKeys) {
  using Seq = EscapeSequences;
  // The limit counts ESC and the bracket too. With N nines after them, N - 2 are swallowed and the
  // last two come out as typed keys, followed by the letter.
  const std::string longTail(Seq::kLongestSequence, '9');
  struct Case {
    const char* name;
    std::vector<Burst> bursts;
    std::vector<Key> keys;
  };
  // Some literals are split after \x1B because a hex escape takes every hex digit that follows:
  // \x1Bf would be one escape, not ESC and f. An empty key list means the whole input must vanish
  // without leaving stray characters.
  const Case cases[] = {
      {"a known key", {Function(0, KEY_LEFT)}, {keys::Extended(keys::kLeft)}},
      {"Ctrl-Left that TERM=screen does not know", {Chars(0, "\x1B[1;5D")}, {}},
      {"the key after it", {Chars(0, "\x1B[1;5Dd")}, {Key("d")}},
      {"a Linux console form", {Chars(0, "\x1B[[99999999~5")}, {Key("5")}},
      {"a paste marker", {Chars(0, "\x1B[200~x")}, {Key("x")}},
      {"an intermediate byte", {Chars(0, "\x1B[ q")}, {}},
      {"SS3", {Chars(0, "\x1BOx")}, {}},
      {"SS3 with a parameter", {Chars(0, "\x1BO5P")}, {}},
      {"Alt+F",
       {Chars(0,
              "\x1B"
              "f")},
       {keys::Extended(0x21)}},
      {"Alt+Shift+E",
       {Chars(0,
              "\x1B"
              "E")},
       {keys::Extended(0x12)}},
      {"Alt+C",
       {Chars(0,
              "\x1B"
              "c")},
       {keys::Extended(0x2E)}},
      {"Alt+1",
       {Chars(0,
              "\x1B"
              "1")},
       {keys::Extended(0x78)}},
      {"Alt+?", {Chars(0, "\x1B?")}, {keys::Extended(0x35)}},
      {"ESC alone", {Chars(0, "\x1B")}, {Key("\x1B")}},
      {"ESC, a delay, a letter", {Chars(0, "\x1B"), Chars(40'000, "f")}, {Key("\x1B"), Key("f")}},
      {"ESC ESC", {Chars(0, "\x1B\x1B")}, {Key("\x1B"), Key("\x1B")}},
      {"ESC ENTER", {Chars(0, "\x1B\r")}, {Key("\x1B"), Key("\r")}},
      {"ESC then a known key",
       {Chars(0, "\x1B"), Function(0, KEY_UP)},
       {Key("\x1B"), keys::Extended(keys::kUp)}},
      {"a sequence in two bursts", {Chars(0, "\x1B[1;"), Chars(50'000, "5Dx")}, {Key("x")}},
      {"cut short by time",
       {Chars(0, "\x1B[1;"), Chars(Seq::kSequenceTime + 1, "5D")},
       {Key("5"), Key("D")}},
      {"cut short by a control key", {Chars(0, "\x1B[12\r")}, {Key("\r")}},
      {"cut short by a known key",
       {Chars(0, "\x1B[1"), Function(0, KEY_DOWN)},
       {keys::Extended(keys::kDown)}},
      {"cut short by ESC",
       {Chars(0,
              "\x1B[1\x1B"
              "a")},
       {keys::Extended(0x1E)}},
      {"cut short by its length",
       {Chars(0, "\x1B[" + longTail + "a")},
       {Key("9"), Key("9"), Key("a")}},
      {"truncated, nothing more", {Chars(0, "\x1B[")}, {}},
  };
  for (const auto& c : cases) {
    ScriptedReader reader;
    Micros now = 0;
    PosixKeyboard keyboard(reader, -1, [&now] { return now; });
    std::vector<Key> got;
    // The keyboard is drained after each burst, before the next is queued. That is how it meets a
    // pause: a lone ESC comes out in its own round, while an unfinished sequence yields nothing
    // and must be remembered until the next round.
    for (const Burst& burst : c.bursts) {
      // The clock moves before the keys are queued, so they are read at the burst's own time. At
      // kSequenceTime + 1 the unfinished sequence has expired, and 5 and D count as typed.
      now = burst.at;
      for (const TerminalKey& key : burst.typed) reader.keys.push_back(key);
      while (auto key = keyboard.ReadKey()) got.push_back(*key);
    }
    EXPECT_EQ(ShownKeys(got), ShownKeys(c.keys)) << c.name;
  }
}

TEST(PosixKeyboard, AskingWhetherAKeyIsWaitingKeepsIt) {
  ScriptedReader reader;
  PosixKeyboard keyboard(reader, -1);
  EXPECT_FALSE(keyboard.KeyWaiting());
  reader.Type('a');
  reader.Type('b');
  EXPECT_TRUE(keyboard.KeyWaiting());
  // Asking twice shows that the key found by the first call is neither lost nor replaced.
  EXPECT_TRUE(keyboard.KeyWaiting());
  EXPECT_EQ(keyboard.ReadKey(), Key("a"));
  // This key arrives while b is still unread, and must queue behind it.
  reader.Type('c');
  EXPECT_EQ(keyboard.ReadKey(), Key("b"));
  EXPECT_EQ(keyboard.ReadKey(), Key("c"));
  EXPECT_FALSE(keyboard.KeyWaiting());
  EXPECT_EQ(keyboard.ReadKey(), std::nullopt);
}

TEST(PosixKeyboard, KeysWithoutAPcCodeAreSkipped) {
  ScriptedReader reader;
  PosixKeyboard keyboard(reader, -1);
  reader.keys.push_back({true, static_cast<std::uint32_t>(KEY_MOUSE)});
  reader.Type(0x20AC);
  reader.keys.push_back({true, static_cast<std::uint32_t>(KEY_UP)});
  // A single call has to pass over both unmappable keys; returning nothing for the first would
  // look like an empty keyboard.
  EXPECT_EQ(keyboard.ReadKey(), keys::Extended(keys::kUp));
  EXPECT_FALSE(keyboard.KeyWaiting());
}

TEST(PosixKeyboard, TypeAheadBeyondTheBufferIsDroppedInOrder) {
  ScriptedReader reader;
  PosixKeyboard keyboard(reader, -1);
  // The repeating alphabet makes a lost or reordered key show up as a wrong letter.
  for (std::size_t i = 0; i < PosixKeyboard::kQueueLimit + 40; ++i) reader.Type('A' + i % 26);
  for (std::size_t i = 0; i < PosixKeyboard::kQueueLimit; ++i) {
    ASSERT_EQ(keyboard.ReadKey(), Key(1, static_cast<char>('A' + i % 26))) << i;
  }
  // The 40 extra keys must be gone for good, not left in the reader to fill the places that
  // reading freed. The oldest keys are kept and the newest lost.
  EXPECT_EQ(keyboard.ReadKey(), std::nullopt);
}

// With ENTER that is 257 keys, so a queue limit of 256 would lose the one key that ends the line.
TEST(PosixKeyboard, APastedLineOf256KeysArrivesWholeWithItsEnter) {
  ScriptedReader reader;
  PosixKeyboard keyboard(reader, -1);
  std::string line;
  for (int i = 0; i < 256; ++i) line += static_cast<char>('0' + i % 10);
  for (char c : line) reader.Type(static_cast<unsigned char>(c));
  reader.Type('\r');
  std::string got;
  while (auto key = keyboard.ReadKey()) got += *key;
  EXPECT_EQ(got, line + "\r");
}

TEST(PosixKeyboard, KeysTypedWhileNotAcceptedAreDropped) {
  ScriptedReader reader;
  PosixKeyboard keyboard(reader, -1);
  bool accepted = false;
  // The condition is captured by reference and asked again later, so changing the flag below takes
  // effect without another call.
  keyboard.AcceptKeysWhile([&accepted] { return accepted; });
  reader.Type('f');
  reader.Type('e');
  EXPECT_FALSE(keyboard.KeyWaiting());
  // Refused keys must be taken out of the reader. Left there, f and e would appear as soon as keys
  // are accepted again.
  EXPECT_TRUE(reader.keys.empty());
  accepted = true;
  reader.Type('v');
  EXPECT_EQ(keyboard.ReadKey(), Key("v"));
  EXPECT_EQ(keyboard.ReadKey(), std::nullopt);
}

}  // namespace
}  // namespace civ::posix
