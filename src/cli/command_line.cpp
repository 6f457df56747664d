/*
 * Turns the arguments into one CommandLine value. CLI11 is told the options first and fills local
 * variables as it parses; the code after the parse then checks the combinations left to it and
 * settles the action. Help, version and refusals come back as text in the result, so this code
 * prints nothing and ends nothing itself. The channel range and the listen address go through
 * their own parsers, and a nullopt from either becomes a refusal.
 */
#include "cli/command_line.h"

#include <CLI/CLI.hpp>

#include <memory>
#include "cli/listen_address.h"

namespace civ {
namespace {

// Each option with the word for its argument and its own words only: the
// exclusions are told in the footer.
class PlainFormatter : public CLI::Formatter {
 public:
  // The stock formatter would add type names, needs and excludes after an option; here an option
  // without an option_text shows nothing beyond its names.
  std::string make_option_opts(const CLI::Option* option) const override {
    return option->get_option_text().empty() ? std::string() : " " + option->get_option_text();
  }
};

// A result that carries just an action and its text; the other fields keep their defaults, so
// options parsed beside it are dropped.
CommandLine Only(CommandLine::Action action, std::string text) {
  CommandLine command;
  command.action = action;
  command.text = std::move(text);
  return command;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CLI::App app{
      "civctl drives an IC-R7000 receiver over its CI-V line from an 80 x 25 terminal screen.\n"
      "With no option it runs in the current directory, which holds R7000.PIF and the\n"
      "screen images; see civctl(1).",
      "civctl"};
  app.formatter(std::make_shared<PlainFormatter>());
  app.footer(
      "Only one of --probe, --init, --read-memories, --write-memories, --export-csv,\n"
      "--import-csv, --listen and --serve is given. The rigctld protocol has no\n"
      "authentication: see civctl(1).\n"
      "Exit status: 0 on success, 1 on a failure (with --probe: whenever the receiver did not\n"
      "answer; with --read-memories: whenever a channel went unanswered; with --write-memories:\n"
      "whenever it stopped short or a channel read back differs), 2 for an option or a value\n"
      "civctl does not know.");
  app.set_version_flag("--version", std::string("civctl ") + CIV_VERSION);
  // CLI11 keeps references to these variables and writes to them during parse, so they must
  // outlive it. An option that was not given leaves its false, 0 or empty string, which the code
  // after the parse reads as absent.
  bool probe = false;
  bool init = false;
  std::string backupFile, restoreFile, exportFile, importFile, listenText, serveText;
  bool verify = false;
  int reselect = 0;
  bool force = false;
  // The order matters: --reselect below needs actions[2], --read-memories, and --verify needs
  // actions[3], --write-memories. An entry put in before them would tie both to the wrong option.
  std::vector<CLI::Option*> actions{
      app.add_flag("--probe", probe, "check the link to the receiver and end"),
      app.add_flag("--init", init, "copy the sample files here, keeping any already here"),
      app.add_option("--read-memories", backupFile,
                     "read the memory channels into FILE, a directory file (R7000.DIR form)")
          ->option_text("FILE"),
      app.add_option("--write-memories", restoreFile,
                     "program the memory channels from FILE, a directory file: slot n into "
                     "channel n, an empty slot clearing it")
          ->option_text("FILE"),
      app.add_option("--export-csv", exportFile, "write R7000.DIR as CSV to FILE (- for stdout)")
          ->option_text("FILE"),
      app.add_option("--import-csv", importFile, "read the CSV FILE into R7000.DIR")
          ->option_text("FILE"),
      app.add_option("--listen", listenText,
                     "run the screen and serve the rigctld protocol on HOST (127.0.0.1) PORT")
          ->option_text("[HOST:]PORT"),
      app.add_option("--serve", serveText,
                     "serve the rigctld protocol on HOST (127.0.0.1) PORT, with no screen")
          ->option_text("[HOST:]PORT"),
  };
  // Every pair is made exclusive, so at most one action survives the parse and the order of the
  // tests further down cannot hide a second one.
  for (CLI::Option* action : actions)
    for (CLI::Option* other : actions)
      if (other != action) action->excludes(other);
  app.add_option("--reselect", reselect,
                 "with --read-memories: the channel selected before, selected again at the end")
      ->option_text("N")
      ->check(CLI::Range(1, 99))
      ->needs(actions[2]);
  std::string channels;
  // The option itself is kept because its count tells whether it was given. Its tie to two actions
  // is checked after the parse, since naming both in needs() would demand both at once.
  CLI::Option* channelsOption =
      app.add_option("--channels", channels,
                     "with --read-memories or --write-memories: only channels A to B (1-99 "
                     "unless given)")
          ->option_text("A-B");
  app.add_flag("--verify", verify,
               "with --write-memories: read every channel back afterwards and tell each that "
               "differs")
      ->needs(actions[3]);
  app.add_flag("--force", force, "let the file written replace one that is there");

  // CLI11 takes the arguments last first.
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  // CallForHelp and CallForVersion derive from ParseError in CLI11, so they must be caught before
  // it; otherwise --help would end as a refusal.
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    return Only(CommandLine::Action::Print, app.help());
  } catch (const CLI::CallForVersion&) {
    return Only(CommandLine::Action::Print, app.version() + "\n");
  } catch (const CLI::ParseError& refused) {
    return Only(CommandLine::Action::Refuse,
                std::string("civctl: ") + refused.what() + "\n" + kCivctlUsage + "\n");
  }
  if (probe) return Only(CommandLine::Action::Probe, {});
  if (init) return Only(CommandLine::Action::Init, {});
  CommandLine command;
  command.force = force;
  // At most one of the two texts is filled, as they exclude each other. Comparing the pointers
  // tells which option it came from, for the message and the action.
  for (const std::string* text : {&listenText, &serveText}) {
    if (text->empty()) continue;
    command.listen = ParseListenAddress(*text);
    if (!command.listen)
      return Only(CommandLine::Action::Refuse,
                  std::string("civctl: ") + (text == &listenText ? "--listen " : "--serve ") +
                      *text + ": give [HOST:]PORT, a port from 1 to 65535\n");
    // --listen leaves the action at Run, so the screen still runs and the filled address alone
    // asks for the server.
    if (text == &serveText) command.action = CommandLine::Action::Serve;
  }
  // The range check lets only 1 to 99 through, so 0 can only mean that --reselect was not given.
  if (reselect != 0) command.reselectChannel = reselect;
  command.verify = verify;
  if (channelsOption->count() > 0) {
    if (backupFile.empty() && restoreFile.empty())
      return Only(
          CommandLine::Action::Refuse,
          std::string("civctl: --channels goes with --read-memories or --write-memories\n") +
              kCivctlUsage + "\n");
    const std::optional<ChannelRange> range = ParseChannelRange(channels);
    if (!range)
      return Only(CommandLine::Action::Refuse,
                  "civctl: --channels " + channels +
                      ": give A-B, two channels from 1 to 99 with A no more than B\n");
    // Without --channels the default range of ChannelRange, 1 to 99, stays in force.
    command.channels = *range;
  }
  if (!backupFile.empty()) {
    command.action = CommandLine::Action::ReadMemories;
    command.file = backupFile;
  } else if (!restoreFile.empty()) {
    // A restore writes to the receiver and not to a file, so there is nothing for --force to
    // replace.
    if (force)
      return Only(CommandLine::Action::Refuse,
                  std::string("civctl: --force goes with a command that writes a file\n") +
                      kCivctlUsage + "\n");
    command.action = CommandLine::Action::WriteMemories;
    command.file = restoreFile;
  } else if (!exportFile.empty()) {
    command.action = CommandLine::Action::ExportCsv;
    command.file = exportFile;
  } else if (!importFile.empty()) {
    command.action = CommandLine::Action::ImportCsv;
    command.file = importFile;
  } else if (force) {
    // Reached when no file option was given: --force alone, or beside --listen or --serve, is
    // refused here.
    return Only(CommandLine::Action::Refuse,
                std::string("civctl: --force goes with a command that writes a file\n") +
                    kCivctlUsage + "\n");
  }
  return command;
}

}  // namespace civ
