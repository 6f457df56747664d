/*
 * Splits a "[HOST:]PORT" text into host and port, falling back on the default host when the text
 * is a port alone. The host is not looked up here, only cut out.
 */
#include "cli/listen_address.h"

#include <string>

namespace civ {
namespace {

std::optional<int> ParsePort(std::string_view text) {
  // Five digits make at most 99999, so the sum below cannot overflow before the range check.
  if (text.empty() || text.size() > 5) return std::nullopt;
  int port = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    port = port * 10 + (c - '0');
  }
  if (port < 1 || port > 65535) return std::nullopt;
  return port;
}

}  // namespace

std::optional<ListenAddress> ParseListenAddress(std::string_view text) {
  std::string_view host = kDefaultListenHost;
  std::string_view port = text;
  if (!text.empty() && text.front() == '[') {
    // An IPv6 address keeps its colons inside the brackets.
    const std::size_t close = text.find(']');
    // In "[::1]:4532" the bracket closes at 4, the host is the 3 characters from 1, and the port
    // starts at 6.
    if (close == std::string_view::npos || close + 1 >= text.size() || text[close + 1] != ':')
      return std::nullopt;
    host = text.substr(1, close - 1);
    port = text.substr(close + 2);
  } else if (const std::size_t colon = text.rfind(':'); colon != std::string_view::npos) {
    host = text.substr(0, colon);
    port = text.substr(colon + 1);
    if (host.find(':') != std::string_view::npos) return std::nullopt;  // IPv6 wants brackets
  }
  if (host.empty()) return std::nullopt;
  const std::optional<int> number = ParsePort(port);
  if (!number) return std::nullopt;
  return ListenAddress{std::string(host), *number};
}

}  // namespace civ
