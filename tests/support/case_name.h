#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace civ::test {

// A case's text as a test name, which may hold only letters, digits and
// underscores: "half-second delay" is half_second_delay, " 146.52" is 146_52
// and "-146" is minus_146, so the sign of a refused number still shows.
std::string CaseName(std::string_view text);

// Names the cases of a table by their `what`.
struct NamedByWhat {
  template <class Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    return CaseName(info.param.what);
  }
};

}  // namespace civ::test
