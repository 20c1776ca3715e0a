// The lines of a fast cylinder's bundle placed and lit.
//
// The plain form places and lights one line after the other: its normal, its ends, its
// attitude to both lights (WatchLightAttitudes), the specular factors and the colours of
// both surfaces (CountColor, CountAddedColor, ColorBytes, fog). The same operations run
// four lines at a time in AVX2 lanes (here) or eight at a time in AVX-512 lanes
// (bitmapfuncs32b3d_bundlelights512.cpp), on the same operands in the same order (the
// exponential of each specular factor is still taken one line at a time by the
// library): every colour and end point is the same to the bit. With shadows the
// colours in shadow too: the main light's part in shadow, CountColor(surf, 0, 1), is the
// same for every line of a surface and worked out once a cylinder.
#include "render/bitmapfuncs32b3d_bundlelights.h"
#include "render/bitmapfuncs32b3d_bundlelights512.h"

#include <immintrin.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "render/bitmapfuncs32b3d.h"
#include "render/bitmapfuncs32b3d_lights.h"
#include "render/bitmapfuncs32b3d_linebundle.h"
#include "render/bitmapfuncs32b3d_rasterclip.h"
#include "render/bitmapfuncs32b3d_specularexp.h"
#include "render/rastersimd.h"

namespace qm {

using namespace raster;

namespace {

// How a line's normal meets the lights; the same for both surfaces of the line.
struct TLineAttitude {
    double normsin = 0.0;
    double lightsin = 1.0;
    double normsin2 = 0.0;
    double lightsin2 = 1.0;
};

TLineAttitude LineAttitude(const TVect& n) {
    TLineAttitude a;
    WatchLightAttitudes(n, a.normsin, a.lightsin, a.normsin2, a.lightsin2);
    return a;
}

// The specular factors of one surface for a line (main and second light).
struct TLineSpec {
    double shininess = 0.0;
    double spec = 0.0;
    double spec2 = 0.0;
};

// The factors for surf, taken over from other when the shininess is the same (the
// same exponent gives the same factor; exp is the costly part of lighting a line).
TLineSpec LineSpec(const tSurface& surf, const TLineAttitude& a, const TLineSpec* other) {
    if (other != nullptr && other->shininess == surf.shininess) return *other;
    TLineSpec s;
    s.shininess = surf.shininess;
    s.spec = SpecularFactor(surf, a.lightsin);
    if (SecondLightCounting) s.spec2 = SpecularFactor(surf, a.lightsin2);
    return s;
}

// The lit colour of a line and its colour in shadow, both fogged: CountColor and
// CountAddedColor as FindColor adds them, with the factors of LineSpec; darkbase is the
// main light's part in shadow, CountColor(surf, 0, 1), the same for every line.
void LineColours(const tSurface& surf, const TLineAttitude& a, const TLineSpec& sp, double fogfactor,
                 const fColor& darkbase, IntColor& col, IntColor& shcol) {
    fColor lit = CountColorSpec(surf, a.normsin, sp.spec);
    fColor dark;
    const bool shadows = ShadowBuffering;
    if (shadows) dark = darkbase;
    if (SecondLightCounting) {
        lit = CountAddedColorSpec(surf, lit, a.normsin2, sp.spec2);
        if (shadows) dark = CountAddedColorSpec(surf, dark, a.normsin2, sp.spec2);
    }
    // ColorBytes and MixBytes are FColorToInt and MixIntColors without library calls.
    col = ColorBytes(lit.red, lit.green, lit.blue);
    shcol = shadows ? ColorBytes(dark.red, dark.green, dark.blue) : 0;
    if (Fogging) {
        col = MixBytes(col, SceneBackCol, fogfactor);
        if (shadows) shcol = MixBytes(shcol, SceneBackCol, fogfactor);
    }
}

// Each line placed and lit (sink(line) then takes it), one after the other.
template <class Sink>
void LightLinesPlain(const TBundleFrame& f, const std::vector<TBundleT>& ts, Sink&& sink) {
    const tSurface& c1 = *f.c1;
    const tSurface& c2 = *f.c2;
    const bool shadows = ShadowBuffering;
    const fColor dark1 = shadows ? CountColor(c1, 0.0, 1.0) : fColor{};
    const fColor dark2 = shadows && f.secondsurf ? CountColor(c2, 0.0, 1.0) : fColor{};
    for (const TBundleT& l : ts) {
        const double t = l.t;
        const double st = SafeSqrt(1.0 - t * t);
        const TVect n{t * f.pv.x + st * f.qv.x, t * f.pv.y + st * f.qv.y, t * f.pv.z + st * f.qv.z};
        const double lx1 = f.vx1 + n.x * f.vr1;
        const double ly1 = f.vy1 + n.y * f.vr1;
        const double lz1 = f.z1 + n.z * f.zrad;
        const double lx2 = f.vx2 + n.x * f.vr2;
        const double ly2 = f.vy2 + n.y * f.vr2;
        const double lz2 = f.z2 + n.z * f.zrad;
        IntColor col1 = 0, shcol1 = 0, col2 = 0, shcol2 = 0;
        const TLineAttitude att = LineAttitude(n);
        const TLineSpec sp1 = LineSpec(c1, att, nullptr);
        LineColours(c1, att, sp1, f.fogfactor, dark1, col1, shcol1);
        if (f.secondsurf) LineColours(c2, att, LineSpec(c2, att, &sp1), f.fogfactor, dark2, col2, shcol2);
        sink(TBundleLine{lx1, ly1, lz1, lx2, ly2, lz2, col1, col2, shcol1, shcol2, l.onedge, l.edgeinleft});
    }
}

// ---------------------------------------------------------------------------------
// Four lines at a time.

[[gnu::target("avx2")]] inline __m256d Set(double v) { return _mm256_set1_pd(v); }

// Equal(r, 0): within 1e-10 of 0.
[[gnu::target("avx2")]] inline __m256d NearZero(__m256d r) {
    const __m256d sign = _mm256_set1_pd(-0.0);
    return _mm256_cmp_pd(_mm256_andnot_pd(sign, r), Set(1e-10), _CMP_LE_OQ);
}

// A light's attitude (Attitude in bitmapfuncs32b3d_lights.cpp) of the normals (x, y, z),
// normalised (nx, ny, nz); l the light's direction, ln normalised.
[[gnu::target("avx2")]] void Attitude4(__m256d x, __m256d y, __m256d z, __m256d nx, __m256d ny, __m256d nz,
                                       const TVect& l, const TVect& ln, __m256d& normsin, __m256d& lightsin) {
    const __m256d m = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(x, Set(l.x)), _mm256_mul_pd(y, Set(l.y))),
                                    _mm256_mul_pd(z, Set(l.z)));
    const __m256d away = _mm256_cmp_pd(m, _mm256_setzero_pd(), _CMP_LT_OQ);
    const __m256d dot = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(nx, Set(ln.x)), _mm256_mul_pd(ny, Set(ln.y))),
                                      _mm256_mul_pd(nz, Set(ln.z)));
    const __m256d nl2 = _mm256_mul_pd(Set(2.0), dot);
    const __m256d rx = _mm256_sub_pd(_mm256_mul_pd(nl2, nx), Set(ln.x));
    const __m256d ry = _mm256_sub_pd(_mm256_mul_pd(nl2, ny), Set(ln.y));
    const __m256d rz = _mm256_sub_pd(_mm256_mul_pd(nl2, nz), Set(ln.z));
    const __m256d rr = _mm256_sqrt_pd(
        _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(rx, rx), _mm256_mul_pd(ry, ry)), _mm256_mul_pd(rz, rz)));
    // a = -(r normalised).z; a reflection of no length counts as (0, 0, 1).
    const __m256d a = _mm256_blendv_pd(_mm256_sub_pd(_mm256_setzero_pd(), _mm256_div_pd(rz, rr)), Set(-1.0), NearZero(rr));
    const __m256d one = Set(1.0);
    const __m256d root = _mm256_sqrt_pd(_mm256_max_pd(_mm256_sub_pd(one, _mm256_mul_pd(a, a)), _mm256_setzero_pd()));
    const __m256d ls = _mm256_blendv_pd(one, root, _mm256_cmp_pd(a, _mm256_setzero_pd(), _CMP_GT_OQ));
    normsin = _mm256_blendv_pd(m, _mm256_setzero_pd(), away);
    lightsin = _mm256_blendv_pd(ls, one, away);
}

// SpecularFactor of the first n of four lines (0 for the others), the exponential
// taken by the library one line at a time (again only for a new exponent).
// The factors are put together from registers: stored one by one and read back as one
// vector they would wait for their stores.
[[gnu::target("avx2")]] __m256d Specular4(double shininess, __m256d lightsin, std::size_t n) {
    alignas(32) double v[4];
    _mm256_store_pd(v, lightsin);
    double f[4];
    for (std::size_t l = 0; l < 4; ++l) {
        const double e = v[l] * shininess;
        f[l] = l < n && e < 10.0 ? SpecularExp(e) : 0.0;
    }
    return _mm256_setr_pd(f[0], f[1], f[2], f[3]);
}

// The second light's diffuse and specular parts added to four channel values
// (CountAddedColorSpec).
[[gnu::target("avx2")]] inline __m256d AddSecondLight4(__m256d v, double dif, double spc, double l2dif, double l2spc,
                                                       __m256d normsin2, __m256d spec2) {
    return _mm256_add_pd(_mm256_add_pd(v, _mm256_mul_pd(_mm256_mul_pd(normsin2, Set(dif)), Set(l2dif))),
                         _mm256_mul_pd(_mm256_mul_pd(spec2, Set(spc)), Set(l2spc)));
}

// Four channel values clamped to 0..1 and made bytes as ColorBytes does (rounding half to
// even).
[[gnu::target("avx2")]] inline __m256i ChannelByte4(__m256d v) {
    v = _mm256_min_pd(_mm256_max_pd(v, _mm256_setzero_pd()), Set(1.0));
    const __m256d magic = Set(6755399441055744.0);
    const __m256d r = _mm256_sub_pd(_mm256_add_pd(_mm256_mul_pd(v, Set(255.0)), magic), magic);
    return _mm256_cvtepi32_epi64(_mm256_cvttpd_epi32(r));
}

// One channel: ambient x light's ambient + normsin x diffuse x light's diffuse + spec x
// specular x light's specular, then the second light's parts added (CountColorSpec,
// CountAddedColorSpec); the byte of ColorBytes.
[[gnu::target("avx2")]] __m256i Channel4(double amb, double dif, double spc, double lamb, double ldif, double lspc,
                                        double l2dif, double l2spc, bool second, __m256d normsin, __m256d spec,
                                        __m256d normsin2, __m256d spec2) {
    __m256d v = _mm256_add_pd(_mm256_add_pd(Set(amb * lamb), _mm256_mul_pd(_mm256_mul_pd(normsin, Set(dif)), Set(ldif))),
                              _mm256_mul_pd(_mm256_mul_pd(spec, Set(spc)), Set(lspc)));
    if (second) v = AddSecondLight4(v, dif, spc, l2dif, l2spc, normsin2, spec2);
    return ChannelByte4(v);
}

// One channel in shadow: the main light's part base (CountColor(surf, 0, 1)), then the
// second light's parts added (CountAddedColorSpec); the byte of ColorBytes.
[[gnu::target("avx2")]] __m256i DarkChannel4(double base, double dif, double spc, double l2dif, double l2spc,
                                            bool second, __m256d normsin2, __m256d spec2) {
    __m256d v = Set(base);
    if (second) v = AddSecondLight4(v, dif, spc, l2dif, l2spc, normsin2, spec2);
    return ChannelByte4(v);
}

// The colours in shadow of four lines on one surface (LineColours), dark its main
// light's part.
[[gnu::target("avx2")]] __m128i DarkColours4(const tSurface& s, const fColor& dark, bool second, __m256d normsin2,
                                            __m256d spec2) {
    const __m256i r = DarkChannel4(dark.red, s.diffuse.red, s.specular.red, secondlight.diffuse.red,
                                   secondlight.specular.red, second, normsin2, spec2);
    const __m256i g = DarkChannel4(dark.green, s.diffuse.green, s.specular.green, secondlight.diffuse.green,
                                   secondlight.specular.green, second, normsin2, spec2);
    const __m256i b = DarkChannel4(dark.blue, s.diffuse.blue, s.specular.blue, secondlight.diffuse.blue,
                                   secondlight.specular.blue, second, normsin2, spec2);
    const __m256i c = _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi64(r, 16), _mm256_slli_epi64(g, 8)), b);
    return _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(c, _mm256_setr_epi32(0, 2, 4, 6, 0, 0, 0, 0)));
}

// The colours of four lines on one surface (LineColours without shadows).
[[gnu::target("avx2")]] __m128i Colours4(const tSurface& s, bool second, __m256d normsin, __m256d spec, __m256d normsin2,
                                        __m256d spec2) {
    const __m256i r = Channel4(s.ambient.red, s.diffuse.red, s.specular.red, light.ambient.red, light.diffuse.red,
                               light.specular.red, secondlight.diffuse.red, secondlight.specular.red, second, normsin,
                               spec, normsin2, spec2);
    const __m256i g = Channel4(s.ambient.green, s.diffuse.green, s.specular.green, light.ambient.green,
                               light.diffuse.green, light.specular.green, secondlight.diffuse.green,
                               secondlight.specular.green, second, normsin, spec, normsin2, spec2);
    const __m256i b = Channel4(s.ambient.blue, s.diffuse.blue, s.specular.blue, light.ambient.blue, light.diffuse.blue,
                               light.specular.blue, secondlight.diffuse.blue, secondlight.specular.blue, second,
                               normsin, spec, normsin2, spec2);
    const __m256i c = _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi64(r, 16), _mm256_slli_epi64(g, 8)), b);
    return _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(c, _mm256_setr_epi32(0, 2, 4, 6, 0, 0, 0, 0)));
}

// The pieces of four lines (SplitComplexLine of a line inside the window: the first up
// to the fraction k1, the transition to k2, the rest) into the next group of p. Lanes
// from n on hold no line: their ends are made no numbers, so that their pieces draw
// nothing.
[[gnu::target("avx2")]] void AddPieces(linebundle::TPieces& p, const double (&ends)[6][4], const IntColor (&cols1)[4],
                                       const IntColor (&cols2)[4], const IntColor (&shcols1)[4],
                                       const IntColor (&shcols2)[4], const std::vector<TBundleT>& ts, std::size_t i,
                                       std::size_t n, double k1, double k2) {
    const auto at = static_cast<std::size_t>(p.AddGroup());
    const __m256d valid = _mm256_castsi256_pd(
        _mm256_cmpgt_epi64(_mm256_set1_epi64x(static_cast<long long>(n)), _mm256_setr_epi64x(0, 1, 2, 3)));
    const __m256d nan = Set(std::numeric_limits<double>::quiet_NaN());
    std::vector<double>* first[3] = {&p.x1, &p.y1, &p.z1};
    std::vector<double>* second[3] = {&p.x2, &p.y2, &p.z2};
    for (int c = 0; c < 3; ++c) {
        const __m256d e1 = _mm256_blendv_pd(nan, _mm256_load_pd(ends[c]), valid);
        const __m256d e2 = _mm256_blendv_pd(nan, _mm256_load_pd(ends[c + 3]), valid);
        const __m256d d = _mm256_sub_pd(e2, e1);
        const __m256d a = _mm256_add_pd(e1, _mm256_mul_pd(Set(k1), d));
        const __m256d b = _mm256_add_pd(e1, _mm256_mul_pd(Set(k2), d));
        double* const f1 = first[c]->data() + at;
        double* const f2 = second[c]->data() + at;
        _mm256_storeu_pd(f1, e1);
        _mm256_storeu_pd(f2, a);
        _mm256_storeu_pd(f1 + 4, a);
        _mm256_storeu_pd(f2 + 4, b);
        _mm256_storeu_pd(f1 + 8, b);
        _mm256_storeu_pd(f2 + 8, e2);
    }
    for (std::size_t l = 0; l < 4; ++l)
        p.SetLine<4>(at, l, l < n && ts[i + l].onedge, l < n && ts[i + l].edgeinleft, cols1[l], cols2[l], shcols1[l],
                  shcols2[l]);
}

// The lines placed and lit four at a time: into out, or (pieces not null) their pieces
// split at k1 and k2 into pieces.
[[gnu::target("avx2")]] void LightLinesInLanes(const TBundleFrame& f, const std::vector<TBundleT>& ts,
                                               std::vector<TBundleLine>& out, linebundle::TPieces* pieces = nullptr,
                                               double k1 = 0.0, double k2 = 0.0) {
    const tSurface& c1 = *f.c1;
    const tSurface& c2 = *f.c2;
    const bool second = SecondLightCounting;
    const bool fog = Fogging;
    const bool shadows = ShadowBuffering;
    // The main light's part in shadow: the same for every line of a surface.
    const fColor dark1 = shadows ? CountColor(c1, 0.0, 1.0) : fColor{};
    const fColor dark2 = shadows && f.secondsurf ? CountColor(c2, 0.0, 1.0) : fColor{};
    const TVect ln = NormalizedLightVect(0);
    const TVect ln2 = NormalizedLightVect(1);
    const std::size_t count = ts.size();
    if (pieces == nullptr) out.resize(count);
    for (std::size_t i = 0; i < count; i += 4) {
        const std::size_t n = count - i < 4 ? count - i : 4;
        alignas(32) double tv[4] = {0.0, 0.0, 0.0, 0.0};
        for (std::size_t l = 0; l < n; ++l) tv[l] = ts[i + l].t;
        const __m256d t = _mm256_load_pd(tv);
        const __m256d st = _mm256_sqrt_pd(_mm256_max_pd(_mm256_sub_pd(Set(1.0), _mm256_mul_pd(t, t)), _mm256_setzero_pd()));
        const __m256d x = _mm256_add_pd(_mm256_mul_pd(t, Set(f.pv.x)), _mm256_mul_pd(st, Set(f.qv.x)));
        const __m256d y = _mm256_add_pd(_mm256_mul_pd(t, Set(f.pv.y)), _mm256_mul_pd(st, Set(f.qv.y)));
        const __m256d z = _mm256_add_pd(_mm256_mul_pd(t, Set(f.pv.z)), _mm256_mul_pd(st, Set(f.qv.z)));
        alignas(32) double ends[6][4];
        _mm256_store_pd(ends[0], _mm256_add_pd(Set(f.vx1), _mm256_mul_pd(x, Set(f.vr1))));
        _mm256_store_pd(ends[1], _mm256_add_pd(Set(f.vy1), _mm256_mul_pd(y, Set(f.vr1))));
        _mm256_store_pd(ends[2], _mm256_add_pd(Set(f.z1), _mm256_mul_pd(z, Set(f.zrad))));
        _mm256_store_pd(ends[3], _mm256_add_pd(Set(f.vx2), _mm256_mul_pd(x, Set(f.vr2))));
        _mm256_store_pd(ends[4], _mm256_add_pd(Set(f.vy2), _mm256_mul_pd(y, Set(f.vr2))));
        _mm256_store_pd(ends[5], _mm256_add_pd(Set(f.z2), _mm256_mul_pd(z, Set(f.zrad))));
        // The normal normalised (NormalizedVect).
        const __m256d r = _mm256_sqrt_pd(
            _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(x, x), _mm256_mul_pd(y, y)), _mm256_mul_pd(z, z)));
        const __m256d nil = NearZero(r);
        const __m256d nx = _mm256_blendv_pd(_mm256_div_pd(x, r), _mm256_setzero_pd(), nil);
        const __m256d ny = _mm256_blendv_pd(_mm256_div_pd(y, r), _mm256_setzero_pd(), nil);
        const __m256d nz = _mm256_blendv_pd(_mm256_div_pd(z, r), Set(1.0), nil);
        __m256d normsin, lightsin;
        Attitude4(x, y, z, nx, ny, nz, light.vect, ln, normsin, lightsin);
        __m256d normsin2 = _mm256_setzero_pd(), lightsin2 = Set(1.0);
        if (second) Attitude4(x, y, z, nx, ny, nz, secondlight.vect, ln2, normsin2, lightsin2);
        const __m256d spec = Specular4(c1.shininess, lightsin, n);
        const __m256d spec2 = second ? Specular4(c1.shininess, lightsin2, n) : _mm256_setzero_pd();
        alignas(16) IntColor cols1[4];
        alignas(16) IntColor cols2[4] = {0, 0, 0, 0};
        _mm_store_si128(reinterpret_cast<__m128i*>(cols1), Colours4(c1, second, normsin, spec, normsin2, spec2));
        if (f.secondsurf) {
            // The same exponent gives the same factors.
            const bool same = c2.shininess == c1.shininess;
            const __m256d sp = same ? spec : Specular4(c2.shininess, lightsin, n);
            const __m256d sp2 = same || !second ? spec2 : Specular4(c2.shininess, lightsin2, n);
            _mm_store_si128(reinterpret_cast<__m128i*>(cols2), Colours4(c2, second, normsin, sp, normsin2, sp2));
        }
        alignas(16) IntColor shcols1[4] = {0, 0, 0, 0};
        alignas(16) IntColor shcols2[4] = {0, 0, 0, 0};
        if (shadows) {
            _mm_store_si128(reinterpret_cast<__m128i*>(shcols1), DarkColours4(c1, dark1, second, normsin2, spec2));
            if (f.secondsurf) {
                const __m256d sp2 = c2.shininess == c1.shininess || !second ? spec2 : Specular4(c2.shininess, lightsin2, n);
                _mm_store_si128(reinterpret_cast<__m128i*>(shcols2), DarkColours4(c2, dark2, second, normsin2, sp2));
            }
        }
        if (fog)
            for (std::size_t l = 0; l < n; ++l) {
                cols1[l] = MixBytes(cols1[l], SceneBackCol, f.fogfactor);
                if (f.secondsurf) cols2[l] = MixBytes(cols2[l], SceneBackCol, f.fogfactor);
                if (shadows) {
                    shcols1[l] = MixBytes(shcols1[l], SceneBackCol, f.fogfactor);
                    if (f.secondsurf) shcols2[l] = MixBytes(shcols2[l], SceneBackCol, f.fogfactor);
                }
            }
        if (pieces != nullptr) {
            AddPieces(*pieces, ends, cols1, cols2, shcols1, shcols2, ts, i, n, k1, k2);
            continue;
        }
        for (std::size_t l = 0; l < n; ++l) {
            const TBundleT& bt = ts[i + l];
            out[i + l] = {ends[0][l], ends[1][l], ends[2][l], ends[3][l], ends[4][l], ends[5][l], cols1[l], cols2[l],
                          shcols1[l], shcols2[l], bt.onedge, bt.edgeinleft};
        }
    }
}

}  // namespace

void LightBundleLines(const TBundleFrame& f, const std::vector<TBundleT>& ts, std::vector<TBundleLine>& out) {
    out.clear();
    if (AlwaysInShadow || !Avx2Enabled())
        LightLinesPlain(f, ts, [&out](const TBundleLine& l) { out.push_back(l); });
    else if (Avx512Enabled())
        LightLinesInLanes512(f, ts, out, nullptr, 0.0, 0.0);
    else
        LightLinesInLanes(f, ts, out);
}

void DrawBundlePlain(const TBundleFrame& f, const std::vector<TBundleT>& ts, double kcol1, double kmidcol,
                     bool transp, bool alwaysinscene) {
    LightLinesPlain(f, ts, [&](const TBundleLine& l) {
        PutComplexLine(l.x1, l.y1, l.z1, l.x2, l.y2, l.z2, l.col1, l.col2, l.shcol1, l.shcol2, kcol1, kmidcol, transp,
                       l.onedge, l.edgeinleft, alwaysinscene);
    });
}

bool DrawBundleInLanes(const TBundleFrame& f, const std::vector<TBundleT>& ts, double kcol1, double kmidcol,
                       bool transp, bool alwaysinscene) {
    if (AlwaysInShadow || transp || !alwaysinscene || !(kcol1 < 1.0) || !f.secondsurf ||
        !Avx2Enabled())
        return false;
    // The fractions where the transition begins and ends (SplitComplexLine inside the
    // window).
    const double k1 = Fraction01(kcol1 - kmidcol / 2.0);
    const double k2 = Fraction01(kcol1 + kmidcol / 2.0);
    linebundle::TPieces& p = linebundle::Scratch();
    p.Clear();
    p.lines = static_cast<int>(ts.size());
    p.shadows = ShadowBuffering;
    std::vector<TBundleLine> none;
    if (Avx512Enabled()) {
        // A bundle of fewer than eight lines (nearly all of them have five to seven) is lit
        // in one step of the lanes and keeps its groups that wide: five lines' pieces are
        // laid out in two steps of eight instead of three, fewer than three lines' in one.
        const std::size_t lines = ts.size();
        p.group = lines >= 1 && lines < 8 ? static_cast<int>(lines) : 8;
        // The lanes lay the pieces out as they split them.
        LightLinesInLanes512(f, ts, none, &p, k1, k2);
        if (p.count > 0) linebundle::DrawLaidOut(p);
        return true;
    }
    p.group = 4;
    LightLinesInLanes(f, ts, none, &p, k1, k2);
    if (p.count > 0) linebundle::LayOutAndDraw(p);
    return true;
}

}  // namespace qm
