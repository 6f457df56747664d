#pragma once

namespace civ {

// What the operator sees of a status read while it runs. The link tells it
// when the read starts and when the mode came back; the screen draws it. A
// network client's or a headless job's read has none.
class StatusReadNotice {
 public:
  virtual ~StatusReadNotice() = default;
  virtual void ReadStarts() = 0;
  virtual void ModeAnswered() = 0;
};

}  // namespace civ
