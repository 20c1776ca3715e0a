// Which vector forms of the rasterisers run.
#include "render/rastersimd.h"

namespace qm::raster {

namespace {

// Combines what the processor offers with two switches into the flags read by Avx2Enabled and
// Avx512Enabled. The processor is asked once at program start; each switch then recomputes both
// flags. Other compilers and processors get the plain forms.
bool CpuHasAvx2() {
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
#else
    return false;
#endif
}

bool CpuHasAvx512() {
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") != 0 && __builtin_cpu_supports("avx512vl") != 0 &&
           __builtin_cpu_supports("avx512bw") != 0 && __builtin_cpu_supports("avx512dq") != 0;
#else
    return false;
#endif
}

const bool Avx2Present = CpuHasAvx2();
const bool Avx512Present = Avx2Present && CpuHasAvx512();
bool Avx2Allowed = true;
bool Avx512Allowed = true;

}  // namespace

// Globals of one file are set in order of definition, so the values used here must stay above.
bool detail::Avx2On = Avx2Present && Avx2Allowed;
bool detail::Avx512On = Avx512Present && Avx512Allowed && Avx2Allowed;

namespace {

void SetEnabled() {
    detail::Avx2On = Avx2Present && Avx2Allowed;
    // AllowAvx2(false) followed by AllowAvx512(true) still leaves both flags off.
    detail::Avx512On = Avx512Present && Avx512Allowed && Avx2Allowed;
}

}  // namespace

void AllowAvx2(bool allowed) {
    Avx2Allowed = allowed;
    SetEnabled();
}

void AllowAvx512(bool allowed) {
    Avx512Allowed = allowed;
    SetEnabled();
}

}  // namespace qm::raster
