// The lines of a fast cylinder's bundle placed and lit in lanes against the plain form.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "raster_fixture.h"
#include "render/bitmapfuncs32b3d_bundlelights.h"
#include "render/rastersimd.h"

namespace qm {
namespace {

using test::RasterTest;
using test::TUniforms;

class BundleLights : public RasterTest {
protected:
    // The lines lit by the plain form (form 0), in AVX2 lanes (1) or in AVX-512 lanes (2).
    static std::vector<TBundleLine> Lit(int form, const TBundleFrame& f, const std::vector<TBundleT>& ts) {
        raster::AllowAvx2(form > 0);
        raster::AllowAvx512(form > 1);
        std::vector<TBundleLine> out;
        LightBundleLines(f, ts, out);
        raster::AllowAvx2(true);
        raster::AllowAvx512(true);
        return out;
    }

    static void ExpectSameLines(const std::vector<TBundleLine>& a, const std::vector<TBundleLine>& b) {
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << "line " << i);
            EXPECT_EQ(a[i].x1, b[i].x1);
            EXPECT_EQ(a[i].y1, b[i].y1);
            EXPECT_EQ(a[i].z1, b[i].z1);
            EXPECT_EQ(a[i].x2, b[i].x2);
            EXPECT_EQ(a[i].y2, b[i].y2);
            EXPECT_EQ(a[i].z2, b[i].z2);
            EXPECT_EQ(a[i].col1, b[i].col1);
            EXPECT_EQ(a[i].col2, b[i].col2);
            EXPECT_EQ(a[i].shcol1, b[i].shcol1);
            EXPECT_EQ(a[i].shcol2, b[i].shcol2);
        }
    }

    // The lines lit in the plain form and in each form of lanes the processor has: the same
    // ends and colours.
    static void ExpectLanesGiveThePlainFormsLines(const TBundleFrame& f, const std::vector<TBundleT>& ts) {
        const std::vector<TBundleLine> plain = Lit(0, f, ts);
        for (int form = 1; form <= (raster::Avx512Enabled() ? 2 : 1); ++form) {
            SCOPED_TRACE(form == 1 ? "AVX2" : "AVX-512");
            ExpectSameLines(Lit(form, f, ts), plain);
        }
    }

    // v reflected about n: 2 (n . v) n - v.
    static TVect Reflected(const TVect& n, const TVect& v) {
        const double d = 2.0 * (n.x * v.x + n.y * v.y + n.z * v.z);
        return TVect{d * n.x - v.x, d * n.y - v.y, d * n.z - v.z};
    }

    // The surface's normal at t across the bundle: t pv + sqrt(1 - t^2) qv.
    static TVect NormalAt(const TBundleFrame& f, double t) {
        const double s = SafeSqrt(1.0 - t * t);
        return TVect{t * f.pv.x + s * f.qv.x, t * f.pv.y + s * f.qv.y, t * f.pv.z + s * f.qv.z};
    }

    // The main light reflected about n at the viewer (toviewer) or across the picture at the
    // angle phi, the second light a little off the viewer.
    static void ReflectLightsAbout(const TVect& n, double phi, bool toviewer) {
        const TVect away = toviewer ? TVect{0.0, 0.0, -1.0} : TVect{std::cos(phi), std::sin(phi), 0.0};
        light.vect = Reflected(n, away);
        secondlight.vect = Reflected(n, TVect{0.3 * std::cos(phi), 0.3 * std::sin(phi), -1.0});
    }

    // Across the cylinder (pv in the picture), towards the viewer (qv), both unit vectors.
    static TBundleFrame Frame(double a, double b, const tSurface& c1, const tSurface& c2) {
        const TVect pv{std::cos(a), std::sin(a), 0.0};
        const TVect qv{-std::sin(a) * std::sin(b), std::cos(a) * std::sin(b), -std::cos(b)};
        return {10.0, 20.0, 60.0, 45.0, 5.0, 4.0, 30.0, 34.0, 3.0, pv, qv, 0.8, &c1, &c2, true};
    }
};

// Every line count from one to beyond eight, across the cylinder and out to its edges,
// with shininess from dull to beyond the exponent of 10 (and one below 0), one light or two, with and
// without the colours in shadow: the lanes' ends and colours are the plain form's.
TEST_F(BundleLights, LanesGiveThePlainFormsLines) {
    if (!raster::Avx2Enabled()) GTEST_SKIP() << "the processor has no AVX2";
    TUniforms next{2024u};
    const double shininesses[] = {0.0, 0.3, 1.0, 4.0, 9.99, 10.0, 17.0, 30.0, 120.0, -2.0};
    for (const bool second : {true, false})
        for (const bool shadows : {false, true})
            for (int k = 0; k < 400; ++k) {
                SCOPED_TRACE(::testing::Message() << "second light " << second << ", shadows " << shadows
                                                  << ", bundle " << k);
                SecondLightCounting = second;
                ShadowBuffering = shadows;
                const double s1 = shininesses[k % 10], s2 = k % 4 == 0 ? s1 : shininesses[(k / 10 + 3) % 10];
                const tSurface c1 = Surface({0.2 * next(), 0.2 * next(), 0.2 * next()},
                                            {next(), next(), next()}, GrayColor(next()), s1);
                const tSurface c2 = Surface({0.2 * next(), 0.2 * next(), 0.2 * next()},
                                            {next(), next(), next()}, GrayColor(next()), s2);
                const TBundleFrame f = Frame(6.283 * next(), 3.1 * next() - 1.55, c1, c2);
                std::vector<TBundleT> ts;
                const int lines = 1 + k % 11;
                for (int l = 0; l < lines; ++l) {
                    const double t = lines == 1 ? 0.0 : -1.0 + 2.0 * l / (lines - 1);
                    ts.push_back({t, l == 0 || l == lines - 1, l == 0});
                }
                ExpectLanesGiveThePlainFormsLines(f, ts);
            }
}

// Colours whose every channel lies half-way between two bytes for the lines turned away
// from the light (their specular factor exp(-shininess), no ambient or diffuse part): the
// byte depends on the last bits of the library's exponential, and the lanes give the plain
// form's bytes there too.
TEST_F(BundleLights, ColoursHalfWayBetweenBytesGiveThePlainFormsBits) {
    if (!raster::Avx2Enabled()) GTEST_SKIP() << "the processor has no AVX2";
    SecondLightCounting = false;
    for (const double shininess : {0.5, 1.0, 2.5, 4.0, 7.25, 9.5}) {
        SCOPED_TRACE(::testing::Message() << "shininess " << shininess);
        const tSurface c = Surface(GrayColor(0.0), GrayColor(0.0), GrayColor(1.0), shininess);
        const double spec = std::exp(-shininess);
        for (const double half : {0.5, 100.5, 200.5}) {
            light.specular = GrayColor(half / 255.0 / spec);
            std::vector<TBundleT> ts;
            for (int l = 0; l < 8; ++l) ts.push_back({-1.0 + 2.0 * l / 7.0, false, false});
            // Turned so that the light lies behind some of the lines.
            for (const double a : {0.0, 1.5, 3.0, 4.5}) {
                const TBundleFrame f = Frame(a, 0.6, c, c);
                ExpectLanesGiveThePlainFormsLines(f, ts);
            }
        }
    }
}

// Lines whose light is reflected nearly straight at the viewer (the highlight's middle,
// where lightsin is near 0 and the square root in it steepest) or nearly across the
// picture (lightsin near 1, where it switches from the root to 1), for lines packed
// around one normal as tightly as a few ulps and as loosely as a pixel's spread, with one
// light or two, with and without the colours in shadow: the lanes give the plain form's
// bits there too.
TEST_F(BundleLights, HighlightsAndGrazingReflectionsGiveThePlainFormsBits) {
    if (!raster::Avx2Enabled()) GTEST_SKIP() << "the processor has no AVX2";
    TUniforms next{77u};
    for (const double shininess : {1.0, 8.0, 30.0, 120.0})
        for (const double spread : {1e-15, 1e-12, 1e-9, 1e-6, 1e-3})
            for (int k = 0; k < 24; ++k) {
                SCOPED_TRACE(::testing::Message() << "shininess " << shininess << ", spread " << spread << ", bundle "
                                                  << k);
                SecondLightCounting = k % 3 == 0;
                ShadowBuffering = k % 4 == 1;
                const tSurface c1 = Surface({0.1 * next(), 0.1 * next(), 0.1 * next()}, {next(), next(), next()},
                                            GrayColor(0.5 + 0.5 * next()), shininess);
                const tSurface c2 = Surface({0.1 * next(), 0.1 * next(), 0.1 * next()}, {next(), next(), next()},
                                            GrayColor(next()), k % 2 == 0 ? shininess : 0.5 * shininess);
                const TBundleFrame f = Frame(6.283 * next(), 3.0 * next() - 1.5, c1, c2);
                const double t0 = 1.8 * next() - 0.9;
                const TVect n0 = NormalAt(f, t0);
                // The light whose reflection about n0 runs at the viewer, or across the picture.
                ReflectLightsAbout(n0, 6.283 * next(), k % 2 == 0);
                std::vector<TBundleT> ts;
                const int lines = 1 + k % 9;
                for (int l = 0; l < lines; ++l) ts.push_back({t0 + (l - lines / 2) * spread, l == 0, l == 0});
                ExpectLanesGiveThePlainFormsLines(f, ts);
            }
}

// The same reflections with every channel of the first line's colour half-way between two
// bytes (only a specular part, the light's set from that line's own factor): the byte
// depends on the last bits of its lightsin, and the lanes give the plain form's bytes.
TEST_F(BundleLights, HalfWayHighlightsGiveThePlainFormsBits) {
    if (!raster::Avx2Enabled()) GTEST_SKIP() << "the processor has no AVX2";
    SecondLightCounting = false;
    TUniforms next{4242u};
    int tried = 0;
    for (const double shininess : {1.0, 8.0, 30.0, 120.0})
        for (int k = 0; k < 400; ++k) {
            SCOPED_TRACE(::testing::Message() << "shininess " << shininess << ", bundle " << k);
            const tSurface c = Surface(GrayColor(0.0), GrayColor(0.0), GrayColor(1.0), shininess);
            const TBundleFrame f = Frame(6.283 * next(), 3.0 * next() - 1.5, c, c);
            const double t0 = 1.8 * next() - 0.9;
            const TVect n0 = NormalAt(f, t0);
            // Reflected at the viewer, a little off it, or across the picture.
            const double phi = 6.283 * next();
            const double tilt = k % 3 == 0 ? 0.0 : (k % 3 == 1 ? 1e-4 * next() : 1e6);
            light.vect = Reflected(n0, TVect{tilt * std::cos(phi), tilt * std::sin(phi), k % 3 == 2 ? 0.0 : -1.0});
            double normsin = 0.0, lightsin = 1.0, normsin2 = 0.0, lightsin2 = 1.0;
            WatchLightAttitudes(n0, normsin, lightsin, normsin2, lightsin2);
            const double spec = SpecularFactor(c, lightsin);
            if (!(spec > 1e-6)) continue;
            ++tried;
            light.specular = GrayColor((static_cast<double>(k % 255) + 0.5) / 255.0 / spec);
            std::vector<TBundleT> ts;
            const int lines = 1 + k % 8;
            for (int l = 0; l < lines; ++l) ts.push_back({l == 0 ? t0 : t0 + l * 1e-9, l == 0, l == 0});
            ExpectLanesGiveThePlainFormsLines(f, ts);
        }
    EXPECT_GT(tried, 1000);
}

// Bundles whose directions across are tilted out of the picture (pv with a z of its own),
// or a little or much off unit length, with the light reflected at the viewer or across
// the picture from a line packed among the others: the lanes give the plain form's bits.
TEST_F(BundleLights, TiltedAndUnevenDirectionsGiveThePlainFormsBits) {
    if (!raster::Avx2Enabled()) GTEST_SKIP() << "the processor has no AVX2";
    TUniforms next{9090u};
    for (const double scale : {1.0, 1.0 + 0x1p-44, 1.0 + 0x1p-40, 1.0 - 0x1p-38, 1.25})
        for (int k = 0; k < 120; ++k) {
            SCOPED_TRACE(::testing::Message() << "scale " << scale << ", bundle " << k);
            SecondLightCounting = k % 3 != 1;
            ShadowBuffering = k % 4 == 2;
            const double shininess = k % 5 == 0 ? 120.0 : 1.0 + 40.0 * next();
            const tSurface c1 = Surface({0.1 * next(), 0.1 * next(), 0.1 * next()}, {next(), next(), next()},
                                        GrayColor(0.5 + 0.5 * next()), shininess);
            const tSurface c2 = Surface({0.1 * next(), 0.1 * next(), 0.1 * next()}, {next(), next(), next()},
                                        GrayColor(next()), k % 2 == 0 ? shininess : 0.5 * shininess);
            // An orthonormal pair turned about the picture's axes, then scaled.
            const double a = 6.283 * next(), b = 3.0 * next() - 1.5, c = 3.0 * next() - 1.5;
            const TVect p0{std::cos(a) * std::cos(c), std::sin(a) * std::cos(c), std::sin(c)};
            const TVect w{-std::sin(a), std::cos(a), 0.0};
            const TVect u{p0.y * w.z - p0.z * w.y, p0.z * w.x - p0.x * w.z, p0.x * w.y - p0.y * w.x};
            const TVect q0{std::sin(b) * w.x + std::cos(b) * u.x, std::sin(b) * w.y + std::cos(b) * u.y,
                           std::sin(b) * w.z + std::cos(b) * u.z};
            TBundleFrame f = Frame(0.0, 0.0, c1, c2);
            f.pv = TVect{p0.x * scale, p0.y * scale, p0.z * scale};
            f.qv = k % 2 == 0 ? q0 : TVect{q0.x * scale, q0.y * scale, q0.z * scale};
            const double t0 = 1.8 * next() - 0.9;
            ReflectLightsAbout(NormalAt(f, t0), 6.283 * next(), k % 3 == 0);
            std::vector<TBundleT> ts;
            const int lines = 1 + k % 9;
            const double spread = k % 4 == 0 ? 1e-12 : 1e-3;
            for (int l = 0; l < lines; ++l) ts.push_back({t0 + (l - lines / 2) * spread, l == 0, l == 0});
            ExpectLanesGiveThePlainFormsLines(f, ts);
        }
}

// The lights' directions changed between bundles, to other directions, to the same ones
// with zeros of the other sign, and remembered again between them (the lanes keep their
// normalised lights while nothing changes): the lanes give the plain form's bits.
TEST_F(BundleLights, ChangedAndRememberedLightsGiveThePlainFormsBits) {
    if (!raster::Avx2Enabled()) GTEST_SKIP() << "the processor has no AVX2";
    TUniforms next{5151u};
    const TVect lights[] = {{0.0, 0.6, -0.8}, {-0.0, 0.6, -0.8}, {0.0, -0.0, -1.0}, {-0.0, 0.0, -1.0},
                            {0.3, -0.4, -0.2}, {0.0, 0.6, -0.8}};
    const tSurface c1 = Surface({0.1, 0.1, 0.1}, {0.6, 0.5, 0.4}, GrayColor(0.9), 30.0);
    const tSurface c2 = Surface({0.1, 0.1, 0.1}, {0.4, 0.5, 0.6}, GrayColor(0.7), 12.0);
    for (int k = 0; k < 72; ++k) {
        SCOPED_TRACE(::testing::Message() << "step " << k);
        SecondLightCounting = k % 2 == 0;
        ShadowBuffering = k % 3 == 0;
        light.vect = lights[k % 6];
        secondlight.vect = lights[(k / 6) % 6];
        if (k % 5 == 0) RememberNormalizedLights();
        const TBundleFrame f = Frame(6.283 * next(), 3.0 * next() - 1.5, c1, c2);
        std::vector<TBundleT> ts;
        const int lines = 1 + k % 8;
        for (int l = 0; l < lines; ++l) ts.push_back({lines == 1 ? 0.0 : -1.0 + 2.0 * l / (lines - 1), l == 0, l == 0});
        ExpectLanesGiveThePlainFormsLines(f, ts);
    }
}

// The colours in shadow of bundles whose surfaces' shininesses change from bundle to
// bundle among more values than the lanes keep (below and at the exponent of 10, zeros of
// either sign): the lanes give the plain form's bits.
TEST_F(BundleLights, ShadowedColoursOfChangingShininessGiveThePlainFormsBits) {
    if (!raster::Avx2Enabled()) GTEST_SKIP() << "the processor has no AVX2";
    TUniforms next{6161u};
    const double shininesses[] = {30.0, 0.0, -0.0, 9.99, 10.0, 3.0, 30.0, 2.5, 120.0};
    ShadowBuffering = true;
    for (int k = 0; k < 90; ++k) {
        SCOPED_TRACE(::testing::Message() << "bundle " << k);
        SecondLightCounting = k % 2 == 0;
        const tSurface c1 = Surface({0.2 * next(), 0.2 * next(), 0.2 * next()}, {next(), next(), next()},
                                    GrayColor(next()), shininesses[k % 9]);
        const tSurface c2 = Surface({0.2 * next(), 0.2 * next(), 0.2 * next()}, {next(), next(), next()},
                                    GrayColor(next()), shininesses[(k / 2 + 4) % 9]);
        const TBundleFrame f = Frame(6.283 * next(), 3.0 * next() - 1.5, c1, c2);
        std::vector<TBundleT> ts;
        const int lines = 1 + k % 8;
        for (int l = 0; l < lines; ++l) ts.push_back({lines == 1 ? 0.0 : -1.0 + 2.0 * l / (lines - 1), l == 0, l == 0});
        ExpectLanesGiveThePlainFormsLines(f, ts);
    }
}


// Lines whose first channel (lit, or in shadow) lies within a few ulps of the edge between
// two bytes, reached through the ambient, diffuse and specular parts of both lights
// together (every third surface without a specular part, where the bounds are as narrow as
// the roundings' margin); with parts below 0, lights longer than unit length, and parts
// beyond 2^20 (the colours' fused bounds do not reach there): the lanes give the plain
// form's bits.
TEST_F(BundleLights, ChannelsAtTheBytesEdgesGiveThePlainFormsBits) {
    if (!raster::Avx2Enabled()) GTEST_SKIP() << "the processor has no AVX2";
    TUniforms next{3131u};
    const TMainLight mainlight = light;
    const TSecondLight second = secondlight;
    for (int k = 0; k < 600; ++k) {
        SCOPED_TRACE(::testing::Message() << "bundle " << k);
        SecondLightCounting = k % 3 != 2;
        ShadowBuffering = k % 4 >= 2;
        light = mainlight;
        secondlight = second;
        const double scale = k % 10 == 9 ? 0x1p21 : 1.0;
        const double below = k % 7 == 3 ? -1.0 : 1.0;
        const double shininess = k % 5 == 0 ? 0.5 : 1.0 + 40.0 * next();
        const tSurface c1 = Surface({0.1 + 0.2 * next(), 0.1 + 0.2 * next(), 0.1 + 0.2 * next()},
                                    {below * next(), next(), next()},
                                    GrayColor(k % 3 == 0 ? 0.0 : 0.2 + 0.8 * next()), shininess);
        const tSurface c2 = Surface({0.1 + 0.2 * next(), 0.1 + 0.2 * next(), 0.1 + 0.2 * next()},
                                    {next(), next(), next()}, GrayColor(next()), k % 2 == 0 ? shininess : 3.0);
        const TBundleFrame f = Frame(6.283 * next(), 3.0 * next() - 1.5, c1, c2);
        const double t0 = 1.8 * next() - 0.9;
        const double length = k % 6 == 1 ? 5.0 : 1.0;
        ReflectLightsAbout(NormalAt(f, t0), 6.283 * next(), k % 2 == 0);
        light.vect = TVect{light.vect.x * length, light.vect.y * length, light.vect.z * length};
        light.specular = GrayColor(scale * (0.3 + next()));
        RememberNormalizedLights();
        // The main light's red ambient part set so that the first line's red channel (its
        // colour in shadow every other time) lies the given ulps from the edge.
        double normsin = 0.0, lightsin = 1.0, normsin2 = 0.0, lightsin2 = 1.0;
        WatchLightAttitudes(NormalAt(f, t0), normsin, lightsin, normsin2, lightsin2);
        const bool dark = ShadowBuffering && k % 8 >= 4;
        fColor rest = CountColorSpec(c1, dark ? 0.0 : normsin, SpecularFactor(c1, dark ? 1.0 : lightsin));
        rest.red -= c1.ambient.red * light.ambient.red;
        if (SecondLightCounting)
            rest = CountAddedColorSpec(c1, rest, normsin2, SpecularFactor(c1, lightsin2));
        const double edge = (static_cast<double>(k % 250) + 0.5) / 255.0;
        const double ulps = static_cast<double>(k % 9) - 4.0;
        light.ambient.red = (edge + ulps * 0x1p-53 - rest.red) / c1.ambient.red;
        std::vector<TBundleT> ts;
        const int lines = 1 + k % 8;
        for (int l = 0; l < lines; ++l) ts.push_back({l == 0 ? t0 : t0 + l * 1e-3, l == 0, l == 0});
        ExpectLanesGiveThePlainFormsLines(f, ts);
    }
    light = mainlight;
    secondlight = second;
}

}  // namespace
}  // namespace qm
