#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/posix/undo_stack.h"

namespace civ::posix {
namespace {

TEST(PosixUndoStack, UndoesLastStepFirstOnceEvenWhenOneUndoFails) {
  std::string undone;
  {
    UndoStack undo;
    undo.Push([&] { undone += "modes "; });
    undo.Push([&] {
      undone += "signals ";
      throw std::runtime_error("cannot");
    });
    undo.Push([&] { undone += "curses "; });
    undo.RunAll();
    EXPECT_EQ(undone, "curses signals modes ");
    EXPECT_TRUE(undo.empty());
    undo.RunAll();
    undo.Push([&] { undone += "late"; });
  }
  // What was pushed after a restore is undone when the stack goes.
  EXPECT_EQ(undone, "curses signals modes late");
}

}  // namespace
}  // namespace civ::posix
