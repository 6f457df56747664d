// R7000.DIR at the start-up: read first of all, before the settings, and a
// file that cannot be read ends the program with its report.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "directory/directory_session.h"

namespace civ::test {
namespace {

using testing::HasSubstr;

struct FatalCase {
  const char* name;
  std::optional<std::string> file;  // none: no file at all
  ErrorCode code;
  const char* detail;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FatalCase; failures then show the case's name.
void PrintTo(const FatalCase& c, std::ostream* out) {
  *out << c.name;
}

// Not built on DirectorySession, whose StartWith always puts a directory file in place and types
// on after the start.
class DirectoryStartUpFailure : public testing::TestWithParam<FatalCase> {};

TEST_P(DirectoryStartUpFailure, EndsTheProgramBeforeTheSettingsAreRead) {
  Harness h;
  if (GetParam().file)
    h.files().Put("R7000.DIR", *GetParam().file);
  else
    h.files().Remove("R7000.DIR");
  h.Start();
  // An ASSERT, because the lines below dereference the optional.
  ASSERT_TRUE(h.fatalError().has_value());
  EXPECT_EQ(h.fatalError()->code(), GetParam().code);
  EXPECT_EQ(h.fatalError()->subject(), "R7000.DIR");
  EXPECT_THAT(h.fatalError()->detail(), HasSubstr(GetParam().detail));
  EXPECT_EQ(h.files().ReadCount("R7000.PIF"), 0);
  // The loading line is still there, as the start-up went no further.
  EXPECT_EQ(h.RowText(25), std::string(23, ' ') + "Loading ** STATION DIRECTORY **");
}

// A count of 2 with one row runs out of file at slot 2, and 600 is beyond the 480 slots. The empty
// detail matches any text.
INSTANTIATE_TEST_SUITE_P(
    Files, DirectoryStartUpFailure,
    testing::Values(FatalCase{"Missing", std::nullopt, ErrorCode::FileNotFound, ""},
                    FatalCase{"ShorterThanItsCount", " 2 \r\nISS VOICE,145.8,FMN\r\n",
                              ErrorCode::InputPastEndOfFile, "slot 2"},
                    FatalCase{"CountOf600", " 600 \r\n", ErrorCode::SubscriptOutOfRange, "600"}),
    [](const auto& info) { return std::string(info.param.name); });

class DirectoryStartUp : public DirectorySession {};

TEST_F(DirectoryStartUp, ReadOnceBeforeTheSettingsAndShownByT) {
  StartWith(kThreeSlots);
  const auto& accesses = h.files().accesses();
  // Stops the test before the two indexed reads below if fewer accesses were logged.
  ASSERT_GE(accesses.size(), 2u);
  EXPECT_EQ(accesses[0].name, "R7000.DIR");
  EXPECT_EQ(accesses[1].name, "R7000.PIF");
  OpenDirectory();
  EXPECT_EQ(h.RowText(5).substr(0, 11), " 3 JFK ATIS");
}

}  // namespace
}  // namespace civ::test
