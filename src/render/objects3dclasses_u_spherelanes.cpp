// Eight spheres projected at once in AVX-512 lanes: TSphere::RecountCoords for each lane,
// every value worked out by the same operations in the same order as there (no fused
// multiply-add, the library's -ffp-contract=off), so every field gets the same bits. A
// sphere's projection is a short chain of products and three divisions; eight of them in
// the lanes take a fraction of the instructions and none of the branches.
// GCC 12's AVX-512 intrinsics (the minimum and maximum) hand the builtins an uninitialised
// merge operand under a full mask.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#include <immintrin.h>

#include <cstdint>
#include <limits>

#include "render/bitmapfuncs32b3d.h"
#include "render/drawmol.h"
#include "render/objects3dclasses_u.h"
#include "render/objects3dclasses_u_internal.h"
#include "render/objects3dclasses_u_lanes.h"

namespace qm::detail {

using namespace lanes;

[[QM_AVX512]] void RecountSpheres8(TSphere* const* s) {
    const TRotMatrix& m = Kamera.rotmatrix;
    // World to camera (MoveRotate).
    const TLanes wx = _mm512_sub_pd(Load(s, [](const TSphere& f) { return f.scx; }), All(Kamera.pos.x));
    const TLanes wy = _mm512_sub_pd(Load(s, [](const TSphere& f) { return f.scy; }), All(Kamera.pos.y));
    const TLanes wz = _mm512_sub_pd(Load(s, [](const TSphere& f) { return f.scz; }), All(Kamera.pos.z));
    const TLanes x = Turn(wx, wy, wz, m.ax, m.bx, m.cx);
    const TLanes y = Turn(wx, wy, wz, m.ay, m.by, m.cy);
    const TLanes z = Turn(wx, wy, wz, m.az, m.bz, m.cz);
    const TLanes scrad = Load(s, [](const TSphere& f) { return f.scrad; });
    const TLanes fz = _mm512_add_pd(z, Load(s, [](const TSphere& f) { return f.FAddZ; }));
    // The nearest point in front of the camera plane (a NaN fails too).
    const TLanes begz = _mm512_sub_pd(z, scrad);
    const __mmask8 counted = _mm512_cmp_pd_mask(begz, All(1.0), _CMP_GT_OQ);
    const TLanes lastz = _mm512_add_pd(z, scrad);

    const TLanes vx = _mm512_add_pd(All(xsred), _mm512_div_pd(_mm512_mul_pd(x, All(kamzx)), z));
    const TLanes vy = _mm512_add_pd(All(ysred), _mm512_div_pd(_mm512_mul_pd(y, All(kamzy)), z));
    const TLanes vr = _mm512_div_pd(_mm512_mul_pd(scrad, All(kamzx)), z);

    const __m256i one = _mm256_set1_epi32(1);
    const __m256i left = _mm256_add_epi32(TruncLanes(_mm512_sub_pd(vx, vr)), one);
    const __m256i top = TruncLanes(_mm512_add_pd(vy, vr));
    const __m256i right = TruncLanes(_mm512_add_pd(vx, vr));
    const __m256i bottom = _mm256_add_epi32(TruncLanes(_mm512_sub_pd(vy, vr)), one);

    alignas(64) double out[8][8];
    const TLanes fields[8] = {x, y, fz, vx, vy, vr, begz, lastz};
    for (int f = 0; f < 8; ++f) _mm512_store_pd(out[f], fields[f]);
    TBoxLanes boxes;
    BoxesInLanes(left, top, right, bottom, counted, boxes);
    const auto& rect = boxes.rect;
    const __mmask8 visible = boxes.visible;

    // The scene's depth range is widened once for the group: the counted lanes' borders
    // taken in order by the comparisons UpdateZBorders makes, so that the range ends with
    // the same values (and the same zero of two equal ones) as after eight calls.
    double nearz = std::numeric_limits<double>::infinity();
    double farz = -std::numeric_limits<double>::infinity();
    for (int i = 0; i < 8; ++i) {
        TSphere& f = *s[i];
        f._x = out[0][i];
        f._y = out[1][i];
        f._z = out[2][i];
        if (((counted >> i) & 1) == 0) {
            f.CoordsCounted = false;
            f.Visible = false;
            continue;
        }
        f.CoordsCounted = true;
        f._vx = out[3][i];
        f._vy = out[4][i];
        f._vr = out[5][i];
        f.OrigBorderRect = {rect[0][i], rect[1][i], rect[2][i], rect[3][i]};
        f.Visible = ((visible >> i) & 1) != 0;
        f.borderbegz = out[6][i];
        f.borderlastz = out[7][i];
        if (out[6][i] < nearz) nearz = out[6][i];
        if (out[7][i] > farz) farz = out[7][i];
    }
    if (counted != 0) UpdateZBorders(nearz, farz);
}

}  // namespace qm::detail

#pragma GCC diagnostic pop
