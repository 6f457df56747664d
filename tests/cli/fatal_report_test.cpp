/*
 * Checks the lines FatalReportLines makes of a DeviceError: first "civctl: ", the error's name
 * and, in brackets, its subject and detail, then in some cases a line of advice. The start-up file
 * errors come from ParseDirectory, ParseSettings and UnusableReceiverPort themselves, so their
 * wording is tested along with the layout. The other tests build their errors by hand and vary the
 * samples path or the port's fault.
 */
#include "cli/fatal_report.h"

#include <gtest/gtest.h>

#include <functional>

#include "link/receiver_link.h"
#include "model/directory_file.h"
#include "settings/receiver_port_setting.h"
#include "settings/settings_file.h"

namespace civ {
namespace {

// What the operator reads on stderr when a file read at start-up is refused:
// the old error name, what is wrong and what to do about it.
struct ReportCase {
  const char* what;
  // Runs the parser only when the loop calls it, so the exception is raised inside the try block.
  std::function<void()> read;
  const char* report;
};

TEST(FatalReport, StartUpRefusalsOfTheFilesSayWhatToDo) {
  // Each helper returns a closure that copies the pointer, not the characters; the string literals
  // passed below live as long as the program.
  const auto directory = [](const char* bytes) { return [=] { ParseDirectory(bytes); }; };
  const auto settings = [](const char* bytes) { return [=] { ParseSettings(bytes); }; };
  // The settings numbers come from ParseSettings' loop index: three numbers fail at index 3,
  // giving "holds 3", while "colour" fails at index 2 and is named item 3. For port 12 the leading
  // blank of the number's text is dropped, giving COM12; the optional can be dereferenced because
  // 12 is refused and so yields an error.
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
      // Reached only when nothing was thrown; without it an accepted bad file would pass
      // unnoticed.
      ADD_FAILURE() << c.what << ": read without complaint";
    } catch (const DeviceError& error) {
      // Comparing with a one-element vector also checks that no advice line follows; nullopt
      // passes no samples directory.
      EXPECT_EQ(FatalReportLines(error, std::nullopt), std::vector<std::string>{c.report})
          << c.what;
    }
  }
}

TEST(FatalReport, AMissingFileOfOursAddsWhereTheSamplesAre) {
  // Built without a detail, so the brackets hold the subject alone, with no colon after it.
  const DeviceError missing(ErrorCode::FileNotFound, "R7000.DIR");
  EXPECT_EQ(FatalReportLines(missing, std::filesystem::path("/opt/civctl/share/civctl")),
            (std::vector<std::string>{
                "civctl: File not found (R7000.DIR)",
                "civctl: civctl runs in the directory that holds its files; the samples are in "
                "/opt/civctl/share/civctl, and `civctl --init` copies them here"}));
}

// The receiver's port refused when the screen starts: the remedy --probe
// would give, on a line of its own.
TEST(FatalReport, AReceiverPortThatCannotBeOpenedGetsTheProbesCauseAndRemedy) {
  // DeviceUnavailable occurs three times with three outcomes: a port in use, a port that is no
  // serial line, and the terminal, which gets one line only. The error code alone therefore does
  // not settle the cause. In the permission case the detail already holds the remedy, so the cause
  // line points back to it.
  const struct {
    DeviceError error;
    std::vector<std::string> report;
  } cases[] = {
      {DeviceError(ErrorCode::DeviceFault, "COM1 (./COM1 -> /dev/ttyUSB0)",
                   "opening: No such file or directory"),
       {"civctl: Device fault (COM1 (./COM1 -> /dev/ttyUSB0): opening: No such file or "
        "directory)",
        "civctl: likely cause: the device is not there: plug the cable in, or point COM1 at the "
        "cable (ln -sf /dev/serial/by-id/usb-...-port0 COM1; ls /dev/serial/by-id lists them)"}},
      {DeviceError(ErrorCode::DeviceUnavailable, "COM2 (./COM2 -> /dev/ttyUSB1)",
                   "in use by another program"),
       {"civctl: Device unavailable (COM2 (./COM2 -> /dev/ttyUSB1): in use by another program)",
        "civctl: likely cause: another program has the port open (a second civctl, a terminal "
        "program, a rig daemon): end it first"}},
      {DeviceError(ErrorCode::DeviceUnavailable, "COM1 (./COM1 -> /dev/null)",
                   "not a serial device"),
       {"civctl: Device unavailable (COM1 (./COM1 -> /dev/null): not a serial device)",
        "civctl: likely cause: COM1 leads to something that is no serial line: point COM1 at the "
        "cable (ln -sf /dev/serial/by-id/usb-...-port0 COM1; ls /dev/serial/by-id lists them)"}},
      {DeviceError(ErrorCode::PermissionDenied, "COM1 (/dev/ttyS0, since ./COM1 does not exist)",
                   "only root may open /dev/ttyS0 (crw------- root root): run civctl as root, "
                   "or have the device given a group that may read and write it (a udev rule)"),
       {"civctl: Permission denied (COM1 (/dev/ttyS0, since ./COM1 does not exist): only root "
        "may open /dev/ttyS0 (crw------- root root): run civctl as root, or have the device "
        "given a group that may read and write it (a udev rule))",
        "civctl: likely cause: your user may not open the device; what to do is on the line "
        "above"}},
      // Not the receiver's port: no cause of a port's.
      {DeviceError(ErrorCode::DeviceUnavailable, "terminal",
                   "standard input and output must be a terminal"),
       {"civctl: Device unavailable (terminal: standard input and output must be a terminal)"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FatalReportLines(c.error, std::nullopt), c.report) << c.error.subject();
}

}  // namespace
}  // namespace civ
