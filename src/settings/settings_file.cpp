#include "settings/settings_file.h"

#include "model/number_text.h"
#include "platform/device_error.h"
#include "screen/line_input.h"

namespace civ {
namespace {

constexpr char kEndOfFile = 0x1A;

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
bool IsLineEnd(char c) {
  return c == '\r' || c == '\n';
}

}  // namespace

Settings ParseSettings(std::string_view bytes) {
  if (const auto end = bytes.find(kEndOfFile); end != std::string_view::npos)
    bytes = bytes.substr(0, end);
  float values[5] = {};
  std::size_t at = 0;
  for (int item = 0; item < 5; ++item) {
    while (at < bytes.size() && (IsBlank(bytes[at]) || IsLineEnd(bytes[at]))) ++at;
    if (at >= bytes.size())
      throw DeviceError(ErrorCode::InputPastEndOfFile, kSettingsFileName,
                        "it holds " + std::to_string(item) + " of the five numbers");
    const std::size_t start = at;
    while (at < bytes.size() && !IsBlank(bytes[at]) && !IsLineEnd(bytes[at]) && bytes[at] != ',')
      ++at;
    const std::string_view token = bytes.substr(start, at - start);
    const auto value = token.empty() ? std::nullopt : ParseNumberAnswer(token);
    if (!value)
      throw DeviceError(ErrorCode::IllegalFunctionCall, kSettingsFileName,
                        "item " + std::to_string(item + 1) + " is not a number");
    values[item] = *value;
    while (at < bytes.size() && IsBlank(bytes[at])) ++at;
    if (at < bytes.size() && bytes[at] == ',') ++at;
  }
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
