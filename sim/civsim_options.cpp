#include "sim/civsim_options.h"

#include <cctype>

namespace civ::sim {

const char kCivsimUsage[] =
    "usage: civsim [options]\n"
    "  a simulated IC-R7000 on a pseudo-terminal\n"
    "  --link PATH        link the pty as PATH (default ./COM1)\n"
    "  --log FILE         log every frame received, one line each: seconds since\n"
    "                     start with milliseconds, then the bytes in hex ('-': stderr)\n"
    "  --dump FILE        keep FILE holding the current state and the 99 channels;\n"
    "                     when FILE exists at start, the state is taken from it\n"
    "  --state FILE       take the state and the channels from FILE (a dump) at start\n"
    "  --frequency MHZ    start on this frequency (default 145.525)\n"
    "  --mode AM|FM|FMn|SSB  start in this mode (default FM)\n"
    "  --no-echo          do not echo the bytes received (no CI-V bus)\n"
    "  --condition normal|off|none|garbage\n"
    "                     off: echo only; none: nothing comes back;\n"
    "                     garbage: answers are noise\n"
    "  --quiet            print nothing on start\n"
    "  --line-device      no receiver: a line device that answers each line typed\n"
    "                     after its cmd: prompt (HELP lists its commands), for\n"
    "                     the terminal link; --log and --dump do not apply\n"
    "  --version          print the version and end\n";

std::optional<std::uint64_t> ParseMegahertz(std::string_view text) {
  constexpr std::uint64_t kTenDigits = 10'000'000'000ULL;
  std::uint64_t hertz = 0;
  bool digitSeen = false;
  int decimals = -1;  // no point seen yet
  for (char c : text) {
    if (c == '.' && decimals < 0) {
      decimals = 0;
      continue;
    }
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    if (decimals >= 0 && ++decimals > 6) return std::nullopt;  // finer than a hertz
    digitSeen = true;
    // The digits so far never exceed the final value, so this also bounds
    // the arithmetic.
    hertz = hertz * 10 + static_cast<std::uint64_t>(c - '0');
    if (hertz >= kTenDigits) return std::nullopt;
  }
  if (!digitSeen) return std::nullopt;
  for (int k = decimals < 0 ? 0 : decimals; k < 6; ++k) {
    hertz *= 10;
    if (hertz >= kTenDigits) return std::nullopt;
  }
  if (hertz == 0) return std::nullopt;
  return hertz;
}

std::optional<CivsimOptions> ParseCivsimOptions(const std::vector<std::string>& arguments,
                                                std::string& error) {
  using Condition = ReceiverModel::Condition;
  CivsimOptions options;
  for (std::size_t k = 0; k < arguments.size(); ++k) {
    const std::string& name = arguments[k];
    auto value = [&]() -> const std::string* {
      if (k + 1 >= arguments.size()) {
        error = name + " needs a value";
        return nullptr;
      }
      return &arguments[++k];
    };
    if (name == "--link" || name == "--log" || name == "--dump" || name == "--state") {
      const std::string* text = value();
      if (!text) return std::nullopt;
      if (text->empty()) {
        error = name + " needs a non-empty value";
        return std::nullopt;
      }
      (name == "--link"   ? options.linkPath
       : name == "--log"  ? options.logPath
       : name == "--dump" ? options.dumpPath
                          : options.statePath) = *text;
    } else if (name == "--frequency") {
      const std::string* text = value();
      if (!text) return std::nullopt;
      const auto hertz = ParseMegahertz(*text);
      if (!hertz) {
        error = "--frequency takes MHz above 0 and below 10000, to the hertz: " + *text;
        return std::nullopt;
      }
      options.hertz = *hertz;
      options.hertzGiven = true;
    } else if (name == "--mode") {
      const std::string* text = value();
      if (!text) return std::nullopt;
      const auto mode = ModeBytesNamed(*text);
      if (!mode) {
        error = "--mode takes AM, FM, FMn or SSB: " + *text;
        return std::nullopt;
      }
      options.mode = *mode;
      options.modeGiven = true;
    } else if (name == "--condition") {
      const std::string* text = value();
      if (!text) return std::nullopt;
      if (*text == "normal")
        options.condition = Condition::Normal;
      else if (*text == "off")
        options.condition = Condition::PoweredOff;
      else if (*text == "none")
        options.condition = Condition::NoInterface;
      else if (*text == "garbage")
        options.condition = Condition::Garbage;
      else {
        error = "--condition takes normal, off, none or garbage: " + *text;
        return std::nullopt;
      }
    } else if (name == "--no-echo") {
      options.echo = false;
    } else if (name == "--quiet") {
      options.quiet = true;
    } else if (name == "--line-device") {
      options.lineDevice = true;
    } else if (name == "--help" || name == "-h") {
      options.helpWanted = true;
    } else if (name == "--version") {
      options.versionWanted = true;
    } else {
      error = "unknown option " + name;
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace civ::sim
