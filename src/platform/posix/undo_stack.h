#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace civ::posix {

// The undo of every set-up step done so far, run last step first. Each step
// pushes its undo as soon as it has succeeded, so a failure half-way through
// the set-up undoes exactly what was done.
class UndoStack {
 public:
  UndoStack() = default;
  UndoStack(const UndoStack&) = delete;
  UndoStack& operator=(const UndoStack&) = delete;
  ~UndoStack() { RunAll(); }

  void Push(std::function<void()> undo) { undos_.push_back(std::move(undo)); }

  // Runs every undo once; a second call does nothing.
  void RunAll() noexcept {
    while (!undos_.empty()) {
      auto undo = std::move(undos_.back());
      undos_.pop_back();
      try {
        undo();
      } catch (...) {
        // Restoring is best effort: one failing step must not keep the others
        // from running.
      }
    }
  }

  bool empty() const { return undos_.empty(); }

 private:
  std::vector<std::function<void()>> undos_;
};

}  // namespace civ::posix
