// The pieces of a fast cylinder's bundle laid out eight at a time in AVX-512 lanes.
//
// The same steps as LayOutPieces in bitmapfuncs32b3d_linebundle.cpp (SetUpWalk,
// ColourFactor and PointAt's rounding and window test of bitmapfuncs32b3d_lines.cpp, and
// with shadows StartShadowWalk), on
// the same operands in the same order, with lane masks in place of the AVX2 form's
// blends (the step itself in bitmapfuncs32b3d_layout8.h). The render library is compiled
// without contraction into fused multiply-adds (src/render/CMakeLists.txt; the AVX-512
// target would allow them): every product and sum is rounded as the plain form rounds it.
// GCC 12's AVX-512 intrinsics start many results from a self-initialised "undefined"
// vector, which its flow analysis reports as (maybe) uninitialised; nothing reads it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"

#include "render/bitmapfuncs32b3d_linebundle512.h"

#include <immintrin.h>

#include <type_traits>

#include "render/bitmapfuncs32b3d_layout8.h"

#define QM_AVX512 gnu::target("avx512f,avx512vl,avx512bw,avx512dq")

namespace qm::linebundle {

[[QM_AVX512]] void LayOutPieces512(TPieces& p, TBandRows rows) {
    using namespace layout8;
    const TLayOutWindow8 w = LayOutWindow8(rows);
    const auto steps = [&](auto shadows) __attribute__((target("avx512f,avx512vl,avx512bw,avx512dq"))) {
        for (int i = 0; i < p.count; i += 8)
            LayOut8<decltype(shadows)::value>(p, i, w, Load8(p.x1, i), Load8(p.y1, i), Load8(p.z1, i),
                                              Load8(p.x2, i), Load8(p.y2, i), Load8(p.z2, i));
    };
    if (p.shadows)
        steps(std::true_type{});
    else
        steps(std::false_type{});
}

}  // namespace qm::linebundle

#pragma GCC diagnostic pop
