#pragma once

#include <optional>
#include <string_view>

#include "platform/network.h"

namespace civ {

// The loopback address: nothing outside this machine reaches the server
// unless a host is given.
inline constexpr const char* kDefaultListenHost = "127.0.0.1";

// "[HOST:]PORT" as --listen and --serve take it: "4532", "0.0.0.0:4532",
// "localhost:4532", "[::1]:4532". The port is 1 to 65535; nullopt for
// anything else.
std::optional<ListenAddress> ParseListenAddress(std::string_view text);

}  // namespace civ
