/*
 * Turns the command line into a CivsimOptions, and makes the usage text from the same option
 * table. Describe ties each option to a field of the struct it is given, directly or through a
 * callback, so that struct has to live as long as the parse. ParseCivsimOptions runs CLI11 and
 * translates its exceptions: a request for help or the version becomes a flag in a successful
 * result, another parse error becomes nullopt with a message. CivsimUsage sets up an app in the
 * same way but never parses with it. Printing and exit codes are left to main.
 */
#include "sim/civsim_options.h"

#include <CLI/CLI.hpp>
#include <functional>
#include <memory>

namespace civ::sim {
namespace {

// The options with their value's name; the rules between them are told in
// the footer.
class UsageFormatter : public CLI::Formatter {
 public:
  // CLI11's own version would also append details such as the exclusion between --line-device and
  // --panel. An option without a type name, such as a flag, gets nothing after its name.
  std::string make_option_opts(const CLI::Option* option) const override {
    const std::string type = option->get_type_name();
    return type.empty() ? std::string() : " " + type;
  }
};

const char kFooter[] =
    "The log has one line a frame: seconds since start to the millisecond, then the\n"
    "bytes in hex. The dump holds the current state, then one line a channel; when it\n"
    "exists at start, the state is taken from it. The panel takes lines such as\n"
    "'dial 145.5' and 'mode FMn', from the FIFO (made when missing) and from standard\n"
    "input when it is a terminal; the receiver tells every controller of each change\n"
    "unless --no-transceive is given. The line device answers each line typed after\n"
    "its cmd: prompt (HELP lists its commands); --log, --dump and --panel do not\n"
    "apply to it.";

// CLI11 takes an empty result as acceptance and any other text as the refusal. An empty path has
// to be refused because CivsimOptions uses it to mean that the option was not given. The second
// argument is the description CLI11 would add to the type name in the help; left empty, it keeps
// PATH and FILE plain.
const CLI::Validator kNonEmpty(
    [](std::string& value) { return value.empty() ? std::string("needs a non-empty value") : ""; },
    "", "non-empty");

// A value that is read by `take`, which says what it wants when it refuses.
CLI::Option* AddParsed(CLI::App& app, const std::string& name, const std::string& type,
                       const std::string& description,
                       std::function<std::optional<std::string>(const std::string&)> take) {
  // The callback runs during the parse, after this function has returned, so it holds copies of
  // the name and of `take`. For example, "--condition broken" ends as the message "--condition:
  // takes normal, off, none or garbage: broken".
  return app
      .add_option_function<std::string>(
          name,
          [name, take](const std::string& text) {
            if (auto refusal = take(text)) throw CLI::ValidationError(name, *refusal + ": " + text);
          },
          description)
      ->type_name(type);
}

// The match is exact, so "Off" gives nullopt just as an unknown word does.
std::optional<ReceiverModel::Condition> ConditionNamed(const std::string& name) {
  using Condition = ReceiverModel::Condition;
  if (name == "normal") return Condition::Normal;
  if (name == "off") return Condition::PoweredOff;
  if (name == "none") return Condition::NoInterface;
  if (name == "garbage") return Condition::Garbage;
  return std::nullopt;
}

// The callbacks keep a reference to `options` and write to it only when their option is parsed.
// The default policy has to be set before the options are added, since CLI11 copies the defaults
// into an option when it creates it.
void Describe(CLI::App& app, CivsimOptions& options) {
  app.formatter(std::make_shared<UsageFormatter>());
  app.get_formatter()->column_width(26);
  app.footer(kFooter);
  // A repeated option means what its last copy says, as it always has.
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.set_version_flag("--version", std::string("civsim ") + CIV_VERSION);
  app.add_option("--link", options.linkPath, "link the pty as PATH (default ./COM1)")
      ->type_name("PATH")
      ->check(kNonEmpty);
  app.add_option("--log", options.logPath, "log each frame received or sent ('-': stderr)")
      ->type_name("FILE")
      ->check(kNonEmpty);
  app.add_option("--dump", options.dumpPath, "keep the state and the 99 channels in FILE")
      ->type_name("FILE")
      ->check(kNonEmpty);
  app.add_option("--state", options.statePath, "start from the state in FILE (a dump)")
      ->type_name("FILE")
      ->check(kNonEmpty);
  AddParsed(app, "--frequency", "MHZ", "start on this frequency (default 145.525)",
            [&options](const std::string& text) -> std::optional<std::string> {
              const auto hertz = ParseMegahertz(text);
              if (!hertz) return "takes MHz above 0 and below 10000, to the hertz";
              options.hertz = *hertz;
              // The value alone cannot show that it was asked for: "--frequency 145.525" stores
              // the same hertz as the default. RunReceiver needs the difference to decide whether
              // to set the frequency again after loading a state.
              options.hertzGiven = true;
              return std::nullopt;
            });
  AddParsed(app, "--mode", "AM|FM|FMn|SSB", "start in this mode (default FM)",
            [&options](const std::string& text) -> std::optional<std::string> {
              auto mode = ModeBytesNamed(text);
              if (!mode) return "takes AM, FM, FMn or SSB";
              options.mode = std::move(*mode);
              options.modeGiven = true;
              return std::nullopt;
            });
  app.add_flag_callback(
      "--no-echo", [&options] { options.echo = false; },
      "do not echo the bytes received (no CI-V bus)");
  AddParsed(app, "--condition", "normal|off|none|garbage",
            "off: echo only; none: silence; garbage: noise",
            [&options](const std::string& text) -> std::optional<std::string> {
              const auto condition = ConditionNamed(text);
              if (!condition) return "takes normal, off, none or garbage";
              options.condition = *condition;
              return std::nullopt;
            });
  // The pointer is kept for the exclusion below: --panel and --line-device together are refused in
  // either order. --log and --dump are accepted with --line-device, but Run does not use them
  // there.
  CLI::Option* panel =
      app.add_option("--panel", options.panelPath, "take front-panel commands from FIFO")
          ->type_name("FIFO")
          ->check(kNonEmpty);
  app.add_flag_callback(
      "--no-transceive", [&options] { options.transceive = false; },
      "keep front-panel changes off the line");
  app.add_flag("--quiet", options.quiet, "print nothing on start");
  app.add_flag("--line-device", options.lineDevice, "a line device for the terminal link instead")
      ->excludes(panel);
}

}  // namespace

std::optional<CivsimOptions> ParseCivsimOptions(const std::vector<std::string>& arguments,
                                                std::string& error) {
  CivsimOptions options;
  CLI::App app{"a simulated IC-R7000 on a pseudo-terminal", "civsim"};
  Describe(app, options);
  // CLI11 takes the arguments last first.
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    // CLI11 derives both requests from ParseError, so their handlers have to come before the
    // general one. After it, --help would be returned as a refusal and main would exit with 2.
    options.helpWanted = true;
  } catch (const CLI::CallForVersion&) {
    options.versionWanted = true;
  } catch (const CLI::ParseError& refused) {
    error = refused.what();
    return std::nullopt;
  }
  return options;
}

std::string CivsimUsage() {
  CivsimOptions unused;
  CLI::App app{"a simulated IC-R7000 on a pseudo-terminal", "civsim"};
  // Without a parse no callback runs, so `unused` is there only to give the options something to
  // refer to.
  Describe(app, unused);
  return app.help();
}

}  // namespace civ::sim
