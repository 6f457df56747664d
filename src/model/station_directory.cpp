/*
 * Turns a stored count into whole slots: 2.5 gives 2, 3.5 gives 4.
 */
#include "model/station_directory.h"

#include <cmath>

namespace civ {

double SlotsFor(double count) {
  double slots = std::floor(count);
  const double fraction = count - slots;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(slots, 2) != 0)) slots += 1;
  return slots < 0 ? 0 : slots;
}

}  // namespace civ
