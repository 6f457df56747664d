#pragma once

#include <string>

#include "platform/text_adapter.h"

namespace civ::test {

// The visible page as the operator sees it: 25 rows of glyphs between bars
// (so trailing blanks show), then each row's attributes as runs ("07x24
// 70x56"), then the cursor and the border colour.
std::string ScreenDump(const TextAdapter& screen);

// The golden file of a name: tests/golden/<name>.txt in the source tree.
std::string GoldenPath(const std::string& name);

// Compares the dump with the golden file and fails the test on a
// difference. With CIV_UPDATE_GOLDEN=1 in the environment the file is
// written instead.
void ExpectScreenMatches(const TextAdapter& screen, const std::string& goldenName);

}  // namespace civ::test
