#include "settings/settings_file.h"

#include "model/answer_parsing.h"
#include "model/field_reader.h"
#include "model/number_text.h"
#include "platform/device_error.h"

namespace civ {
namespace {

// Every refusal ends with what to do: the program cannot start without the
// file, and the options command that writes it needs a running program.
constexpr std::string_view kEditTheFile = "; edit R7000.PIF";

[[noreturn]] void Refuse(int item, std::string_view what, float value, std::string_view allowed) {
  std::string shown = NumberText(value);
  if (shown.front() == ' ') shown.erase(0, 1);
  throw DeviceError(ErrorCode::IllegalFunctionCall, kSettingsFileName,
                    "item " + std::to_string(item) + ", " + std::string(what) + ", is " + shown +
                        "; the options command writes " + std::string(allowed) +
                        std::string(kEditTheFile));
}

// Values the options command never writes: the file was edited by hand or
// damaged. Refused, not clamped, because the screen takes the terminal at
// start and a note on stderr would be lost under it.
void CheckWrittenRanges(const Settings& settings) {
  if (settings.terminalPort != 1 && settings.terminalPort != 2)
    Refuse(2, "the terminal port", settings.terminalPort, "1 or 2");
  if (!(settings.scanDelay >= kShortestScanDelay && settings.scanDelay <= kLongestScanDelay))
    Refuse(5, "the scan delay", settings.scanDelay, ".5 to 10");
}

}  // namespace

Settings ParseSettings(std::string_view bytes) {
  FieldReader reader(bytes);
  float values[5] = {};
  for (int item = 0; item < 5; ++item) {
    const auto text = reader.NextNumber();
    if (!text)
      throw DeviceError(
          ErrorCode::InputPastEndOfFile, kSettingsFileName,
          "it holds " + std::to_string(item) + " of the five numbers" + std::string(kEditTheFile));
    const auto value = text->empty() ? std::nullopt : ParseNumberAnswer(*text);
    if (!value)
      throw DeviceError(
          ErrorCode::IllegalFunctionCall, kSettingsFileName,
          "item " + std::to_string(item + 1) + " is not a number" + std::string(kEditTheFile));
    values[item] = *value;
  }
  const Settings settings{values[0], values[1], values[2], values[3], values[4]};
  CheckWrittenRanges(settings);
  return settings;
}

std::string FormatSettings(const Settings& settings) {
  return PrintedNumber(settings.receiverPort) + "," + PrintedNumber(settings.terminalPort) + "," +
         PrintedNumber(settings.colourDisplay) + "," + PrintedNumber(settings.keyBeeps) + "," +
         PrintedNumber(settings.scanDelay) + "\r\n";
}

void LoadSettings(Platform& platform, Settings& settings) {
  settings = ParseSettings(platform.files.ReadWhole(kSettingsFileName));
}

void SaveSettings(Platform& platform, const Settings& settings) {
  platform.files.ReplaceWhole(kSettingsFileName, FormatSettings(settings));
}

}  // namespace civ
