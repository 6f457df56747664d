#include "cli/fatal_report.h"

#include <gtest/gtest.h>

#include <functional>

#include "link/receiver_link.h"
#include "model/directory_file.h"
#include "settings/settings_file.h"

namespace civ {
namespace {

// What the operator reads on stderr when a file read at start-up is refused:
// the old error name, what is wrong and what to do about it.
struct ReportCase {
  const char* what;
  std::function<void()> read;
  const char* report;
};

TEST(FatalReport, StartUpRefusalsOfTheFilesSayWhatToDo) {
  const auto directory = [](const char* bytes) { return [=] { ParseDirectory(bytes); }; };
  const auto settings = [](const char* bytes) { return [=] { ParseSettings(bytes); }; };
  const ReportCase cases[] = {
      {"directory count too large", directory(" 600 \r\n"),
       "civctl: Subscript out of range (R7000.DIR: the count on its first line says 600, the "
       "most is 500; edit R7000.DIR)"},
      {"directory without a count", directory(""),
       "civctl: Input past end of file (R7000.DIR: no count of slots on its first line; write "
       "one there (0 for none))"},
      {"directory count not a number", directory("many\r\n"),
       "civctl: Illegal function call (R7000.DIR: the count on its first line is not a number; "
       "edit R7000.DIR)"},
      {"directory cut short", directory(" 2 \r\nA,1,FM\r\n"),
       "civctl: Input past end of file (R7000.DIR: it ends in slot 2 of the 2 the count on its "
       "first line calls for; lower the count or add the missing slots)"},
      {"settings short", settings(" 1 , 2 , 1 \r\n"),
       "civctl: Input past end of file (R7000.PIF: it holds 3 of the five numbers; edit "
       "R7000.PIF)"},
      {"settings item not a number", settings(" 1 , 2 , colour , 1 , 3 \r\n"),
       "civctl: Illegal function call (R7000.PIF: item 3 is not a number; edit R7000.PIF)"},
      {"settings receiver port naming no port", [] { throw *UnusableReceiverPort(12); },
       "civctl: Device unavailable (COM12 in R7000.PIF, item 1: only 1 and 2; edit R7000.PIF)"},
  };
  for (const ReportCase& c : cases) {
    try {
      c.read();
      ADD_FAILURE() << c.what << ": read without complaint";
    } catch (const DeviceError& error) {
      EXPECT_EQ(FatalReportLines(error, std::nullopt), std::vector<std::string>{c.report})
          << c.what;
    }
  }
}

TEST(FatalReport, AMissingFileOfOursAddsWhereTheSamplesAre) {
  const DeviceError missing(ErrorCode::FileNotFound, "R7000.DIR");
  EXPECT_EQ(FatalReportLines(missing, std::filesystem::path("/opt/civctl/share/civctl")),
            (std::vector<std::string>{
                "civctl: File not found (R7000.DIR)",
                "civctl: civctl runs in the directory that holds its files; the samples are in "
                "/opt/civctl/share/civctl, and `civctl --init` copies them here"}));
}

}  // namespace
}  // namespace civ
