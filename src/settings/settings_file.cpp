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
  // Read as they stand: only B and S use the terminal port and the scan
  // delay, and each meets whatever a hand-made file holds (the recovery's
  // "Device unavailable", the scan's shortest dwell and its key wait).
  return Settings{values[0], values[1], values[2], values[3], values[4]};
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
