#pragma once
// The construction and editing steps of qmprobe edit that run the main window's commands
// (app/EditCommands.h), and what they add to its JSON.
#include <cstddef>
#include <string>

#include "command.h"

namespace qmprobe {

// Runs step args[i] when it is one of: invert | plane | vector | reflect |
// rotate ANGLE COPIES | addbond | delbonds | delete | rebond | clean lengths|angles|all |
// alldist | alllengths | allangles. i moves past the step's values; a refused command
// leaves its message in `message`, a command that sets the status line sets `status`.
// False when the step is none of these.
bool RunConstructionStep(const Args& args, std::size_t& i, std::string& message, std::string& status);

// "vectors_text" (the text form of the shown vectors, planes and labels) and
// "instant_shown" (the count of transient shown parameters).
void AddConstructionJson(nlohmann::ordered_json& j);

}  // namespace qmprobe
