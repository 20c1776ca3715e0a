// Eight cylinders projected at once in AVX-512 lanes: TCylinder::RecountCoords for each
// lane, every value worked out by the same operations in the same order as there (no
// fused multiply-add, the library's -ffp-contract=off), so every field gets the same bits.
// A cylinder's projection is a chain of divisions and square roots whose two ends share
// an SSE2 register; eight of them in the lanes of both ends' registers take a fraction of
// the instructions.
// GCC 12's AVX-512 intrinsics (the square root, minimum and maximum) hand the builtins an
// uninitialised merge operand under a full mask.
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

namespace {

using namespace lanes;

// Safe in each lane: magnitudes below 1e-10 become 1e-10 of the same sign (0 counts as
// positive; a NaN fails the comparison and stays).
[[QM_AVX512]] inline TLanes SafeLanes(TLanes v) {
    const __mmask8 small = _mm512_cmp_pd_mask(_mm512_abs_pd(v), All(1e-10), _CMP_LT_OQ);
    const __mmask8 negative = _mm512_cmp_pd_mask(v, _mm512_setzero_pd(), _CMP_LT_OQ);
    const TLanes limit = _mm512_mask_blend_pd(negative, All(1e-10), All(-1e-10));
    return _mm512_mask_blend_pd(small, v, limit);
}

// std::min(a, b) and std::max(a, b): b < a ? b : a and a < b ? b : a (a NaN in either
// gives a, as the instructions give their second operand).
[[QM_AVX512]] inline TLanes MinLanes(TLanes a, TLanes b) { return _mm512_min_pd(b, a); }
[[QM_AVX512]] inline TLanes MaxLanes(TLanes a, TLanes b) { return _mm512_max_pd(b, a); }

// x x + y y + z z.
[[QM_AVX512]] inline TLanes Length2(TLanes x, TLanes y, TLanes z) {
    return _mm512_add_pd(_mm512_add_pd(_mm512_mul_pd(x, x), _mm512_mul_pd(y, y)), _mm512_mul_pd(z, z));
}

// End 1 moved by + k1 x d, end 2 by - k2 x d, d from end 1 to end 2 (the sign multiplied
// in, as there).
[[QM_AVX512]] inline void Trim(TLanes k1, TLanes k2, TLanes a1, TLanes a2, TLanes& b1, TLanes& b2) {
    const TLanes d = _mm512_sub_pd(a2, a1);
    b1 = _mm512_add_pd(a1, _mm512_mul_pd(k1, _mm512_mul_pd(d, All(1.0))));
    b2 = _mm512_add_pd(a2, _mm512_mul_pd(k2, _mm512_mul_pd(d, All(-1.0))));
}

}  // namespace

[[QM_AVX512]] void RecountCylinders8(TCylinder* const* c) {
    const TRotMatrix& m = Kamera.rotmatrix;
    // World to camera (MoveRotate), end 1 and end 2.
    const TLanes wx1 = _mm512_sub_pd(Load(c, [](const TCylinder& f) { return f.scpos1.x; }), All(Kamera.pos.x));
    const TLanes wy1 = _mm512_sub_pd(Load(c, [](const TCylinder& f) { return f.scpos1.y; }), All(Kamera.pos.y));
    const TLanes wz1 = _mm512_sub_pd(Load(c, [](const TCylinder& f) { return f.scpos1.z; }), All(Kamera.pos.z));
    const TLanes wx2 = _mm512_sub_pd(Load(c, [](const TCylinder& f) { return f.scpos2.x; }), All(Kamera.pos.x));
    const TLanes wy2 = _mm512_sub_pd(Load(c, [](const TCylinder& f) { return f.scpos2.y; }), All(Kamera.pos.y));
    const TLanes wz2 = _mm512_sub_pd(Load(c, [](const TCylinder& f) { return f.scpos2.z; }), All(Kamera.pos.z));
    const TLanes px1 = Turn(wx1, wy1, wz1, m.ax, m.bx, m.cx);
    const TLanes py1 = Turn(wx1, wy1, wz1, m.ay, m.by, m.cy);
    const TLanes pz1 = Turn(wx1, wy1, wz1, m.az, m.bz, m.cz);
    const TLanes px2 = Turn(wx2, wy2, wz2, m.ax, m.bx, m.cx);
    const TLanes py2 = Turn(wx2, wy2, wz2, m.ay, m.by, m.cy);
    const TLanes pz2 = Turn(wx2, wy2, wz2, m.az, m.bz, m.cz);
    const __mmask8 counted = _mm512_cmp_pd_mask(pz1, All(1.0), _CMP_GT_OQ) &
                             _mm512_cmp_pd_mask(pz2, All(1.0), _CMP_GT_OQ);

    const TLanes scrad = Load(c, [](const TCylinder& f) { return f.scrad; });
    const TLanes sx1 = _mm512_add_pd(All(xsred), _mm512_div_pd(_mm512_mul_pd(px1, All(kamzx)), pz1));
    const TLanes sx2 = _mm512_add_pd(All(xsred), _mm512_div_pd(_mm512_mul_pd(px2, All(kamzx)), pz2));
    const TLanes sy1 = _mm512_add_pd(All(ysred), _mm512_div_pd(_mm512_mul_pd(py1, All(kamzy)), pz1));
    const TLanes sy2 = _mm512_add_pd(All(ysred), _mm512_div_pd(_mm512_mul_pd(py2, All(kamzy)), pz2));
    const TLanes radk = _mm512_mul_pd(scrad, All(kamzx));
    const TLanes r1 = _mm512_div_pd(radk, pz1);
    const TLanes r2 = _mm512_div_pd(radk, pz2);

    // The trim fractions, each end seen from the other's depth.
    const TLanes ax1 = _mm512_sub_pd(_mm512_div_pd(_mm512_mul_pd(px2, pz1), pz2), px1);
    const TLanes ax2 = _mm512_sub_pd(_mm512_div_pd(_mm512_mul_pd(px1, pz2), pz1), px2);
    const TLanes ay1 = _mm512_sub_pd(_mm512_div_pd(_mm512_mul_pd(py2, pz1), pz2), py1);
    const TLanes ay2 = _mm512_sub_pd(_mm512_div_pd(_mm512_mul_pd(py1, pz2), pz1), py2);
    const TLanes az1 = _mm512_sub_pd(pz2, pz1);
    const TLanes az2 = _mm512_sub_pd(pz1, pz2);
    const TLanes range1 = Load(c, [](const TCylinder& f) { return f.scrange1; });
    const TLanes range2 = Load(c, [](const TCylinder& f) { return f.scrange2; });
    const TLanes k1 =
        _mm512_sqrt_pd(_mm512_div_pd(_mm512_mul_pd(range1, range1), SafeLanes(Length2(ax1, ay1, az1))));
    const TLanes k2 =
        _mm512_sqrt_pd(_mm512_div_pd(_mm512_mul_pd(range2, range2), SafeLanes(Length2(ax2, ay2, az2))));

    // Each end moved along the axis towards the other by its fraction.
    TLanes v1, v2, w1, w2, z1, z2, vr1, vr2;
    Trim(k1, k2, sx1, sx2, v1, v2);
    Trim(k1, k2, sy1, sy2, w1, w2);
    Trim(k1, k2, pz1, pz2, z1, z2);
    Trim(k1, k2, r1, r2, vr1, vr2);

    // Camera-space trimmed ends, back-projected at the untrimmed depths.
    const TLanes cx1 = _mm512_mul_pd(_mm512_div_pd(pz1, All(kamzx)), _mm512_sub_pd(v1, All(xsred)));
    const TLanes cx2 = _mm512_mul_pd(_mm512_div_pd(pz2, All(kamzx)), _mm512_sub_pd(v2, All(xsred)));
    const TLanes cy1 = _mm512_mul_pd(_mm512_div_pd(pz1, All(kamzy)), _mm512_sub_pd(w1, All(ysred)));
    const TLanes cy2 = _mm512_mul_pd(_mm512_div_pd(pz2, All(kamzy)), _mm512_sub_pd(w2, All(ysred)));
    const TLanes addz = Load(c, [](const TCylinder& f) { return f.FAddZ; });
    const TLanes fz1 = _mm512_add_pd(z1, addz);
    const TLanes fz2 = _mm512_add_pd(z2, addz);

    const TLanes dist = _mm512_sqrt_pd(Length2(_mm512_sub_pd(px1, px2), _mm512_sub_pd(py1, py2),
                                                _mm512_sub_pd(pz1, pz2)));
    const TLanes kparr = _mm512_div_pd(_mm512_abs_pd(_mm512_sub_pd(pz2, pz1)), SafeLanes(dist));

    const __m256i one = _mm256_set1_epi32(1);
    const __m256i left =
        _mm256_add_epi32(TruncLanes(MinLanes(_mm512_sub_pd(v1, vr1), _mm512_sub_pd(v2, vr2))), one);
    const __m256i top = TruncLanes(MaxLanes(_mm512_add_pd(w1, vr1), _mm512_add_pd(w2, vr2)));
    const __m256i right = TruncLanes(MaxLanes(_mm512_add_pd(v1, vr1), _mm512_add_pd(v2, vr2)));
    const __m256i bottom =
        _mm256_add_epi32(TruncLanes(MinLanes(_mm512_sub_pd(w1, vr1), _mm512_sub_pd(w2, vr2))), one);
    const TLanes begz = _mm512_sub_pd(MinLanes(z1, z2), scrad);
    const TLanes lastz = _mm512_add_pd(MaxLanes(z1, z2), scrad);

    alignas(64) double out[15][8];
    const TLanes fields[15] = {v1, w1, v2, w2, vr1, vr2, cx1, cy1, cx2, cy2, fz1, fz2, kparr, begz, lastz};
    for (int f = 0; f < 15; ++f) _mm512_store_pd(out[f], fields[f]);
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
        TCylinder& f = *c[i];
        if (((counted >> i) & 1) == 0) {
            f.CoordsCounted = false;
            f.Visible = false;
            continue;
        }
        f.CoordsCounted = true;
        f._vx1 = out[0][i];
        f._vy1 = out[1][i];
        f._vx2 = out[2][i];
        f._vy2 = out[3][i];
        f._vr1 = out[4][i];
        f._vr2 = out[5][i];
        f._x1 = out[6][i];
        f._y1 = out[7][i];
        f._x2 = out[8][i];
        f._y2 = out[9][i];
        f._z1 = out[10][i];
        f._z2 = out[11][i];
        f._kparrrad = out[12][i];
        f.OrigBorderRect = {rect[0][i], rect[1][i], rect[2][i], rect[3][i]};
        f.Visible = ((visible >> i) & 1) != 0;
        f.borderbegz = out[13][i];
        f.borderlastz = out[14][i];
        if (out[13][i] < nearz) nearz = out[13][i];
        if (out[14][i] > farz) farz = out[14][i];
    }
    if (counted != 0) UpdateZBorders(nearz, farz);
}

}  // namespace qm::detail

#pragma GCC diagnostic pop
