#pragma once
// Shared state of the scene-bitmap sources (not for other units).
#include <cstdint>

namespace qm::detail {

// The storage generation of SceneBitmap the recorded spans point into.
extern std::uint64_t drawnspansgeneration;
// Rows for the scene window from SceneBitmap (the window is cut to the bitmap).
void DeriveSceneRows();

}  // namespace qm::detail
