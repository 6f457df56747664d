#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <memory>

namespace civ {
namespace {

// The options' own words only: the exclusions are told in the footer.
class PlainFormatter : public CLI::Formatter {
 public:
  std::string make_option_opts(const CLI::Option*) const override { return {}; }
};

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CLI::App app{
      "civctl drives an IC-R7000 receiver over its CI-V line from an 80 x 25 terminal screen.\n"
      "With no option it runs in the current directory, which holds R7000.PIF and the\n"
      "screen images; see civctl(1).",
      "civctl"};
  app.formatter(std::make_shared<PlainFormatter>());
  app.footer(
      "--probe and --init exclude each other. Exit status: 0 on success, 1 on a failure (with\n"
      "--probe: whenever the receiver did not answer), 2 for an option civctl does not know.");
  app.set_version_flag("--version", std::string("civctl ") + CIV_VERSION);
  bool probe = false;
  bool init = false;
  auto* probeFlag = app.add_flag("--probe", probe, "check the link to the receiver and end");
  auto* initFlag =
      app.add_flag("--init", init, "copy the sample files here, keeping any already here");
  probeFlag->excludes(initFlag);

  // CLI11 takes the arguments last first.
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    return {CommandLine::Action::Print, app.help()};
  } catch (const CLI::CallForVersion&) {
    return {CommandLine::Action::Print, app.version() + "\n"};
  } catch (const CLI::ParseError& refused) {
    return {CommandLine::Action::Refuse,
            std::string("civctl: ") + refused.what() + "\n" + kCivctlUsage + "\n"};
  }
  if (probe) return {CommandLine::Action::Probe, {}};
  if (init) return {CommandLine::Action::Init, {}};
  return {};
}

}  // namespace civ
