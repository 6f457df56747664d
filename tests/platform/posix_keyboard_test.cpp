#include <gtest/gtest.h>

#include <deque>

// Only for the library's KEY_ numbers; curses is never started here.
#include "platform/posix/curses_include.h"
#include "platform/posix/key_mapping.h"
#include "platform/posix/posix_keyboard.h"

namespace civ::posix {
namespace {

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

TEST(PosixKeyboard, AskingWhetherAKeyIsWaitingKeepsIt) {
  ScriptedReader reader;
  PosixKeyboard keyboard(reader, -1);
  EXPECT_FALSE(keyboard.KeyWaiting());
  reader.Type('a');
  reader.Type('b');
  EXPECT_TRUE(keyboard.KeyWaiting());
  EXPECT_TRUE(keyboard.KeyWaiting());
  EXPECT_EQ(keyboard.ReadKey(), Key("a"));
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
  EXPECT_EQ(keyboard.ReadKey(), keys::Extended(keys::kUp));
  EXPECT_FALSE(keyboard.KeyWaiting());
}

TEST(PosixKeyboard, TypeAheadBeyondTheBufferIsDroppedInOrder) {
  ScriptedReader reader;
  PosixKeyboard keyboard(reader, -1);
  for (std::size_t i = 0; i < PosixKeyboard::kQueueLimit + 40; ++i) reader.Type('A' + i % 26);
  for (std::size_t i = 0; i < PosixKeyboard::kQueueLimit; ++i) {
    ASSERT_EQ(keyboard.ReadKey(), Key(1, static_cast<char>('A' + i % 26))) << i;
  }
  EXPECT_EQ(keyboard.ReadKey(), std::nullopt);
}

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
  keyboard.AcceptKeysWhile([&accepted] { return accepted; });
  reader.Type('f');
  reader.Type('e');
  EXPECT_FALSE(keyboard.KeyWaiting());
  EXPECT_TRUE(reader.keys.empty());
  accepted = true;
  reader.Type('v');
  EXPECT_EQ(keyboard.ReadKey(), Key("v"));
  EXPECT_EQ(keyboard.ReadKey(), std::nullopt);
}

}  // namespace
}  // namespace civ::posix
