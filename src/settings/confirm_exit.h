#pragma once

namespace civ {

struct Session;

// "E": asks for a single-key confirmation; Y leaves a plain grey screen and
// ends the program with status 0, any other key returns.
void ConfirmExit(Session& session);

}  // namespace civ
