#pragma once
// The program's version text: the build number followed by a suffix.
#include <string>

namespace qm {

inline constexpr const char* QuillomarVerNumAdd = "b";
// The build stamp that the program's own files carry.
inline constexpr int QuillomarBuildNumber = 818;

// "818b".
std::string GetQuillomarFullVerNum();

}  // namespace qm
