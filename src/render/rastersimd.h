#pragma once
// Which vector forms of the rasterisers run.
//
// The build targets the plain x86-64 baseline (SSE2). Some rasterisers have a second
// form in AVX2 lanes, compiled for that instruction set alone and chosen at run time
// when the processor has it. Both forms give the same bits: the lanes do the same
// operations in the same order as the plain form (no fused multiply-add, no
// approximations), only several pixels or rows at a time.
namespace qm::raster {

// True when the AVX2 forms run: the processor has AVX2 and they are not switched off.
bool Avx2Enabled();

// Switches the AVX2 forms off (false) or back on, for the tests that compare both forms
// and for timing. Set between frames, never while one is drawn.
void AllowAvx2(bool allowed);

}  // namespace qm::raster
