// mkscreen: builds a screen image (.SCR) from its text art.
//
//   mkscreen --colour [--page N | --address SEG:OFF] ART OUT.SCR
//   mkscreen --mono   [--address SEG:OFF] ART OUT.SCR
//
// --colour or --mono picks the legend of the art source whose attributes the
// image gets. The load address goes into the image header: --page N is colour
// page N (B800:N*1000, N from 0 to 7), --address gives segment and offset in
// hexadecimal. Without either, a colour image is addressed to B800:0000 and a
// monochrome one to B000:0000, the visible screen of its adapter.
//
// The art format is described in screen_art.h and data/README.md. Exit status
// 0 when the image is written, 1 for a fault in the art or a file, 2 for a
// wrong command line.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "screen_art.h"

namespace {

using civ::art::Palette;

struct Options {
  std::optional<Palette> palette;
  std::optional<std::uint16_t> segment;
  std::uint16_t offset = 0;
  bool pageGiven = false;
  std::string artPath;
  std::string outPath;
};

constexpr const char* kUsage =
    "usage: mkscreen --colour [--page N | --address SEG:OFF] ART OUT.SCR\n"
    "       mkscreen --mono [--address SEG:OFF] ART OUT.SCR\n";

std::optional<std::uint16_t> ParseHex16(const std::string& text) {
  if (text.empty() || text.size() > 4) return std::nullopt;
  unsigned value = 0;
  for (char c : text) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<unsigned>(digit);
  }
  return static_cast<std::uint16_t>(value);
}

// Returns an error text, empty when the command line is good.
std::string ParseArguments(int argc, char** argv, Options& options) {
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--colour" || arg == "--mono") {
      if (options.palette) return "give only one of --colour and --mono";
      options.palette = arg == "--colour" ? Palette::Colour : Palette::Mono;
    } else if (arg == "--page") {
      if (!hasValue) return "--page needs a number";
      const std::string value = argv[++i];
      if (value.size() != 1 || value[0] < '0' || value[0] > '7') return "--page takes 0 to 7";
      if (options.segment) return "give only one of --page and --address";
      options.segment = 0xB800;
      options.offset = static_cast<std::uint16_t>((value[0] - '0') * 0x1000);
      options.pageGiven = true;
    } else if (arg == "--address") {
      if (!hasValue) return "--address needs SEG:OFF";
      const std::string value = argv[++i];
      const std::size_t colon = value.find(':');
      const auto segment = ParseHex16(value.substr(0, colon));
      const auto offset =
          colon == std::string::npos ? std::nullopt : ParseHex16(value.substr(colon + 1));
      if (!segment || !offset) return "--address takes hexadecimal SEG:OFF, such as B000:0000";
      if (options.segment) return "give only one of --page and --address";
      options.segment = segment;
      options.offset = *offset;
    } else if (arg.size() > 1 && arg[0] == '-') {
      return "unknown option " + arg;
    } else {
      positional.push_back(arg);
    }
  }
  if (!options.palette) return "give --colour or --mono";
  if (options.pageGiven && *options.palette == Palette::Mono)
    return "a monochrome adapter has no pages; use --address";
  if (positional.size() != 2) return "give the art source and the image to write";
  options.artPath = positional[0];
  options.outPath = positional[1];
  if (!options.segment) options.segment = *options.palette == Palette::Colour ? 0xB800 : 0xB000;
  return {};
}

std::optional<std::string> ReadFile(const std::string& path) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

// Writes beside the target and renames, so a failed run never leaves half an
// image where the build expects a whole one.
bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      std::remove(temporary.c_str());
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) std::remove(temporary.c_str());
  return !error;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  const std::string usageError = ParseArguments(argc, argv, options);
  if (!usageError.empty()) {
    std::cerr << "mkscreen: " << usageError << "\n" << kUsage;
    return 2;
  }
  const std::optional<std::string> text = ReadFile(options.artPath);
  if (!text) {
    std::cerr << "mkscreen: cannot read " << options.artPath << "\n";
    return 1;
  }
  try {
    const civ::art::ScreenArt art = civ::art::ParseScreenArt(*text, options.artPath);
    const auto image =
        civ::art::EncodeScreenImage(*options.segment, options.offset, art.Cells(*options.palette));
    if (!WriteFile(options.outPath, image)) {
      std::cerr << "mkscreen: cannot write " << options.outPath << "\n";
      return 1;
    }
  } catch (const civ::art::ArtError& error) {
    std::cerr << "mkscreen: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
