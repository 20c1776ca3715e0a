#pragma once
// Which vector forms of the rasterisers run.
//
// The build targets the plain x86-64 baseline (SSE2). Some rasterisers have a second
// form in AVX2 lanes (some also one in AVX-512 lanes), compiled for that instruction set alone and chosen at run time
// when the processor has it. Both forms give the same bits: the lanes do the same
// operations in the same order as the plain form (no fused multiply-add, no
// approximations), only several pixels or rows at a time.
namespace qm::raster {

namespace detail {
// Avx2Enabled's and Avx512Enabled's answers, set when the program starts and by the
// switches below. Read inline: the figures ask for every one they draw.
extern bool Avx2On;
extern bool Avx512On;
}  // namespace detail

// True when the AVX2 forms run: the processor has AVX2 and they are not switched off.
inline bool Avx2Enabled() { return detail::Avx2On; }

// Switches the AVX2 forms off (false) or back on, for the tests that compare both forms
// and for timing. Set between frames, never while one is drawn. Switched off, the AVX-512
// forms are off too: only the plain forms run.
void AllowAvx2(bool allowed);

// True when the AVX-512 forms run (eight doubles or sixteen 32-bit lanes, with lane
// masks): the processor has AVX-512 F, VL, BW and DQ, and neither they nor the AVX2
// forms are switched off. Where a rasteriser has such a form it takes the place of the
// AVX2 form; the same rules hold (the plain form's operations in the same order).
inline bool Avx512Enabled() { return detail::Avx512On; }

// Switches the AVX-512 forms off (false) or back on; the AVX2 forms then run where they
// exist. Set between frames, never while one is drawn.
void AllowAvx512(bool allowed);

}  // namespace qm::raster
