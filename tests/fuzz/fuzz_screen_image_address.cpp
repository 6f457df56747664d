// Screen images loaded to the address in their own header, on the
// monochrome adapter's single page and on a colour one: any header gives the
// image within the visible page or a DeviceError, never a write past it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/device_error.h"
#include "platform/text_adapter.h"
#include "screen/screen_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (bool colour : {false, true}) {
    civ::TextAdapter screen(colour);
    try {
      const auto image = civ::ParseScreenImage(bytes, "SC1M7000.SCR");
      civ::PlaceAtOwnAddress(screen, image, "SC1M7000.SCR");
    } catch (const civ::DeviceError&) {
    }
  }
  return 0;
}
