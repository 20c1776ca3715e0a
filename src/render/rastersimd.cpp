// Which vector forms of the rasterisers run.
#include "render/rastersimd.h"

namespace qm::raster {

namespace {

bool CpuHasAvx2() {
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
#else
    return false;
#endif
}

const bool Avx2Present = CpuHasAvx2();
bool Avx2Allowed = true;

}  // namespace

bool Avx2Enabled() { return Avx2Present && Avx2Allowed; }

void AllowAvx2(bool allowed) { Avx2Allowed = allowed; }

}  // namespace qm::raster
