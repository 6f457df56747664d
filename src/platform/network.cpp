/*
 * Joins host and port, bracketing a host that contains colons so the port's colon stays distinct.
 */
#include "platform/network.h"

namespace civ {

std::string ListenAddress::Text() const {
  const bool bracketed = host.find(':') != std::string::npos;
  std::string text;
  if (bracketed) text += '[';
  text += host;
  if (bracketed) text += ']';
  text += ':';
  text += std::to_string(port);
  return text;
}

}  // namespace civ
