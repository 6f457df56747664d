#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/posix/surface.h"

namespace civ::posix {

// Where the 80 x 25 screen sits on a terminal: centred when it is larger, the
// border colour filling the rest; `fits` false when it is too small.
struct ScreenPlacement {
  bool fits = false;
  int top = 0;
  int left = 0;
};
ScreenPlacement PlaceScreen(int terminalRows, int terminalColumns);

// What a too small terminal shows instead of the screen: its size, what to
// do about it, and that civctl goes on by itself once it fits. Lines ready to
// be shown on a terminal `terminalColumns` wide, wrapped at blanks.
std::vector<std::string> TooSmallNotice(int terminalRows, int terminalColumns);

// Shows page 0 of the adapter on a terminal surface, sending only the cells
// that changed since the last Present.
class PosixDisplay : public Display {
 public:
  explicit PosixDisplay(Surface& surface) : surface_(surface) {}

  void Present() override;
  // The terminal's size or contents changed behind our back (a resize, a
  // return from suspension): the next Present redraws everything.
  void Invalidate() { invalid_ = true; }
  // The terminal is large enough to show the screen now.
  bool screenFits() const { return PlaceScreen(surface_.rows(), surface_.columns()).fits; }

 private:
  struct ShownCell {
    std::uint8_t code = 0;
    std::uint8_t attribute = 0;
    bool valid = false;
  };

  void RedrawFrame(const ScreenPlacement& placement);
  void DrawCells(const ScreenPlacement& placement);

  Surface& surface_;
  bool invalid_ = true;
  bool shownGenerationValid_ = false;
  std::uint64_t shownGeneration_ = 0;
  int shownBorder_ = -1;
  bool shownColourAdapter_ = true;
  std::array<ShownCell, kScreenRows * kScreenColumns> shown_{};
};

}  // namespace civ::posix
