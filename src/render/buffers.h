#pragma once
// The circle profile that the stamped-sphere rasteriser steps through: the half-height
// of a unit circle sampled at 10,000 evenly spaced points across its diameter.
#include <array>

namespace qm {

inline constexpr int RadBufferSize = 10000;

// radbuffer[i] = sqrt(1 - a^2), a = (i - 4999.5) / 4999.5, as single precision.
extern std::array<float, RadBufferSize> radbuffer;
extern bool RadBufferFilled;

// Fills the profile once (FillRadBuffer when it is not filled yet).
void PrepareRadBuffer();
void FillRadBuffer();

}  // namespace qm
