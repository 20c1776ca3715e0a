// The lighting model, fog, the light camera and the shadow test.
#include <gtest/gtest.h>

#include <cmath>

#include "raster_fixture.h"
#include "render/bitmapfuncs32b3d_lights.h"

namespace qm {
namespace {

using test::RasterTest;

class LightsShading : public RasterTest {};

tSurface TestSurface(double shininess) {
    return Surface({0.2, 0.4, 0.6}, {0.5, 0.3, 0.1}, {0.9, 0.8, 0.7}, shininess);
}

void ExpectColorNear(const fColor& a, const fColor& b, double eps = 1e-12) {
    EXPECT_NEAR(a.red, b.red, eps);
    EXPECT_NEAR(a.green, b.green, eps);
    EXPECT_NEAR(a.blue, b.blue, eps);
}

TEST_F(LightsShading, DefaultLightsPointUpRightAndTowardsTheViewer) {
    const double k = 1.0 / std::sqrt(3.0);
    EXPECT_NEAR(light.vect.x, k, 1e-15);
    EXPECT_NEAR(light.vect.y, k, 1e-15);
    EXPECT_NEAR(light.vect.z, -k, 1e-15);
    EXPECT_NEAR(secondlight.vect.x, -k, 1e-15);
    EXPECT_EQ(light.ambient, GrayColor(0.7));
    EXPECT_EQ(light.diffuse, GrayColor(0.3));
    EXPECT_EQ(light.specular, GrayColor(1.2));
    EXPECT_EQ(secondlight.diffuse, GrayColor(0.1));
    EXPECT_EQ(secondlight.specular, GrayColor(0.3));
    EXPECT_TRUE(SecondLightCounting);
    EXPECT_FALSE(AlwaysInShadow);
    EXPECT_TRUE(Fogging);
    EXPECT_DOUBLE_EQ(FoggingOrig, 0.3);
    EXPECT_DOUBLE_EQ(FoggingKoef, 0.05);
    EXPECT_DOUBLE_EQ(FoggingBegZ, 1.0);
}

TEST_F(LightsShading, LightCameraStartsTwentyAngstromBackAlongTheLight) {
    // The start value, unless a test before this one moved the light camera for good
    // (the fixture puts it back).
    const TRotMatrix& m = LightKamera.rotmatrix;
    EXPECT_NEAR(m.az, -light.vect.x, 1e-12);
    EXPECT_NEAR(m.bz, -light.vect.y, 1e-12);
    EXPECT_NEAR(m.cz, -light.vect.z, 1e-12);
    EXPECT_NEAR(LightKamera.pos.x, 20.0 * light.vect.x, 1e-12);
    EXPECT_NEAR(LightKamera.pos.y, 20.0 * light.vect.y, 1e-12);
    EXPECT_NEAR(LightKamera.pos.z, 20.0 + 20.0 * light.vect.z, 1e-12);
}

struct AttitudeCase {
    const char* name;
    TVect normal;
    TVect lightvect;
    bool alwaysinshadow;
    double normsin;
    double lightsin;
};

TEST_F(LightsShading, WatchLightAttitudeCases) {
    const double r2 = std::sqrt(0.5);
    const AttitudeCase cases[] = {
        // Facing the viewer with the light straight behind the viewer: full highlight.
        {"head-on", {0, 0, -1}, {0, 0, -1}, false, 1.0, 0.0},
        // Facing away from the light: no diffuse part, lightsin 1.
        {"away", {0, 0, 1}, {0, 0, -1}, false, 0.0, 1.0},
        {"always in shadow", {0, 0, -1}, {0, 0, -1}, true, 0.0, 1.0},
        // Light at 45 degrees: the reflection leaves at 45 degrees to the eye.
        {"45 degrees", {0, 0, -1}, {r2, 0, -r2}, false, r2, r2},
        // Reflection leaving sideways (a = 0): lightsin 1.
        {"sideways reflection", {0, 0, -1}, {1, 0, 0}, false, 0.0, 1.0},
        // Normal half way between light and viewer reflects the light into the eye.
        {"mirror", NormalizedVect({r2, 0, -1 - r2}), {r2, 0, -r2}, false,
         ScalMult(NormalizedVect({r2, 0, -1 - r2}), {r2, 0, -r2}), 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        light.vect = c.lightvect;
        AlwaysInShadow = c.alwaysinshadow;
        double normsin = -5, lightsin = -5;
        WatchLightAttitude(c.normal, normsin, lightsin, true);
        EXPECT_NEAR(normsin, c.normsin, 1e-7);
        EXPECT_NEAR(lightsin, c.lightsin, 1e-7);
    }
}

TEST_F(LightsShading, AlwaysInShadowSparesTheSecondLight) {
    AlwaysInShadow = true;
    secondlight.vect = {0, 0, -1};
    double normsin = 0, lightsin = 0;
    WatchLightAttitude({0, 0, -1}, normsin, lightsin, false);
    EXPECT_DOUBLE_EQ(normsin, 1.0);
    EXPECT_NEAR(lightsin, 0.0, 1e-7);
}

TEST_F(LightsShading, CountColorTerms) {
    const tSurface s = TestSurface(3.0);
    // Facing away: ambient plus exp(-shininess) of the specular part.
    const fColor away = CountColor(s, 0.0, 1.0);
    const double e = std::exp(-3.0);
    ExpectColorNear(away, {0.2 * 0.7 + e * 0.9 * 1.2, 0.4 * 0.7 + e * 0.8 * 1.2, 0.6 * 0.7 + e * 0.7 * 1.2});
    // Full highlight and full diffuse.
    const fColor full = CountColor(s, 1.0, 0.0);
    ExpectColorNear(full, {0.2 * 0.7 + 0.5 * 0.3 + 0.9 * 1.2, 0.4 * 0.7 + 0.3 * 0.3 + 0.8 * 1.2,
                           0.6 * 0.7 + 0.1 * 0.3 + 0.7 * 1.2});
    // The sum is not clamped.
    EXPECT_GT(full.red, 1.0);
}

TEST_F(LightsShading, SpecularVanishesFromTenOn) {
    const tSurface s = TestSurface(10.0);
    const fColor at10 = CountColor(s, 0.0, 1.0);   // e = 10: exactly no specular part
    ExpectColorNear(at10, {0.2 * 0.7, 0.4 * 0.7, 0.6 * 0.7}, 0.0);
    const fColor below = CountColor(s, 0.0, 0.999);  // e = 9.99
    EXPECT_GT(below.red, 0.2 * 0.7);
    const fColor added = CountAddedColor(s, BlackColor(), 0.0, 1.0);
    ExpectColorNear(added, BlackColor(), 0.0);
}

TEST_F(LightsShading, FindColorAddsTheSecondLight) {
    const tSurface s = TestSurface(2.0);
    const TVect n = NormalizedVect({0.2, 0.3, -1.0});
    double ns = 0, ls = 0, ns2 = 0, ls2 = 0;
    WatchLightAttitude(n, ns, ls, true);
    WatchLightAttitude(n, ns2, ls2, false);
    ExpectColorNear(FindColor(s, n), CountAddedColor(s, CountColor(s, ns, ls), ns2, ls2));
    SecondLightCounting = false;
    ExpectColorNear(FindColor(s, n), CountColor(s, ns, ls));
}

TEST_F(LightsShading, InShadowOnlyTheMainLightsDirectPartsVanish) {
    ShadowBuffering = true;
    AllocShadows();
    ASSERT_TRUE(Shadows);
    (*Shadows)[10][20] = 100;
    const tSurface s = TestSurface(2.0);
    const TVect n = NormalizedVect({0.2, 0.3, -1.0});
    double ns2 = 0, ls2 = 0;
    WatchLightAttitude(n, ns2, ls2, false);
    const fColor dark = FindColor(s, 0, 0, 5.0, n, {20.0, 10.0, 101.0});
    ExpectColorNear(dark, CountAddedColor(s, CountColor(s, 0.0, 1.0), ns2, ls2));
    // At the stored depth the point is lit.
    const fColor lit = FindColor(s, 0, 0, 5.0, n, {20.0, 10.0, 100.0});
    ExpectColorNear(lit, FindColor(s, n));
    // Without ShadowBuffering the map is not asked.
    ShadowBuffering = false;
    ExpectColorNear(FindColor(s, 0, 0, 5.0, n, {20.0, 10.0, 101.0}), FindColor(s, n));
}

TEST_F(LightsShading, PointInShadowRoundsToEvenAndStaysInTheMap) {
    ShadowBuffering = true;
    AllocShadows();
    ASSERT_TRUE(Shadows);
    (*Shadows)[2][4] = 50;   // x 4, y 2
    (*Shadows)[2][5] = -50;  // x 5, y 2
    struct Case {
        TVect p;
        bool inshadow;
    };
    const Case cases[] = {
        {{4.0, 2.0, 50.0}, false},      // equal depth: lit
        {{4.0, 2.0, 50.5}, true},
        {{4.5, 2.0, 0.0}, false},       // 4.5 rounds to 4 (value 50)
        {{5.5, 2.0, -10.0}, false},     // 5.5 rounds to 6 (empty)
        {{5.4, 2.5, -10.0}, true},      // (5, 2): -50
        {{-0.6, 2.0, 40000.0}, true},   // outside the map: the empty value 32767
        {{1000.0, 2.0, 1000.0}, false},
        {{NAN, 2.0, 1e9}, true},        // no number: empty value
        {{4.0, 2.0, NAN}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.p.x << "," << c.p.y << "," << c.p.z);
        EXPECT_EQ(PointInShadow(c.p), c.inshadow);
    }
    ShadowBuffering = false;
    AllocShadows();
    EXPECT_FALSE(Shadows);
    EXPECT_FALSE(PointInShadow({4.0, 2.0, 50.5}));
}

TEST_F(LightsShading, FogFactor) {
    struct Case {
        double z;
        double f;
    };
    const Case cases[] = {
        {-100.0, 1.0}, {0.999, 1.0}, {1.0, 1.0}, {11.0, std::exp(-0.5)}, {21.0, std::exp(-1.0)},
        {1000.0, 0.15},  // never below FoggingOrig / 2
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(GetFogging(c.z), c.f) << c.z;
    FoggingOrig = 0.0;
    EXPECT_DOUBLE_EQ(GetFogging(101.0), std::exp(-5.0));
}

TEST_F(LightsShading, LightRotationThirdRowIsTheTravelDirection) {
    const TVect vects[] = {{1, 1, -1}, {0, 0, -1}, {0, 0, 1}, {-3, 0.5, 2}, {0, 1, 0}, {0, -2, 0}};
    for (const TVect& w : vects) {
        SCOPED_TRACE(::testing::Message() << w.x << "," << w.y << "," << w.z);
        const TRotMatrix m = LightRotation(w);
        const TVect d = NormalizedVect(w);
        EXPECT_NEAR(m.az, -d.x, 1e-12);
        EXPECT_NEAR(m.bz, -d.y, 1e-12);
        EXPECT_NEAR(m.cz, -d.z, 1e-12);
        EXPECT_NEAR(GetMatrixDet(m), 1.0, 1e-12);
    }
    EXPECT_EQ(LightRotation(NilVect()), BlankMatrix());
}

TEST_F(LightsShading, SetLightVectTurnsTheLightCamera) {
    SetLightVect(NilVect());
    EXPECT_EQ(LightKamera.rotmatrix, BlankMatrix());
    EXPECT_EQ(light.vect, NilVect());

    optionsvycoef = -1.0;
    SetLightVect({1.0, 2.0, -2.0});
    EXPECT_EQ(light.vect, Vector(1.0, 2.0, -2.0));
    // The vertical axis of the view is turned: the light camera sees y mirrored.
    EXPECT_NEAR(LightKamera.rotmatrix.az, -1.0 / 3.0, 1e-12);
    EXPECT_NEAR(LightKamera.rotmatrix.bz, 2.0 / 3.0, 1e-12);
    EXPECT_NEAR(LightKamera.rotmatrix.cz, 2.0 / 3.0, 1e-12);
}

TEST_F(LightsShading, ShadowMapCoordinatesAreAParallelProjectionCentredOnTheMap) {
    SetFirstLightKamera();
    EXPECT_EQ(LightKamera.pos, NilVect());
    EXPECT_DOUBLE_EQ(Shadk, 1.0);
    Shadk = 12.5;
    ShadZKoef = 300.0;
    LightKamera.pos = {1.0, -2.0, 3.0};
    SetLightVect({0.3, -0.4, -1.0});
    const TVect pts[] = {{0, 0, 0}, {1.5, -2.5, 7.0}, {-4, 3, 12}};
    for (const TVect& p : pts) {
        double x = p.x, y = p.y, z = p.z;
        MoveRotateToShadow(x, y, z);
        const TVect q = MoveRotateVect(p, LightKamera);
        EXPECT_NEAR(x, q.x, 1e-12);
        EXPECT_NEAR(y, q.y, 1e-12);
        EXPECT_NEAR(z, q.z, 1e-12);
        const TVect s = ShadPos(p.x, p.y, p.z);
        EXPECT_NEAR(s.x, 12.5 * q.x + 499.5, 1e-9);
        EXPECT_NEAR(s.y, 12.5 * q.y + 499.5, 1e-9);
        EXPECT_NEAR(s.z, 300.0 * q.z, 1e-9);
    }
    // Steps through shadow space are differences of positions.
    const TVect a = ShadPos(1.0, 2.0, 3.0);
    const TVect b = ShadPos(1.5, 1.0, 5.0);
    const TVect d = ShadAdd(0.5, -1.0, 2.0);
    EXPECT_NEAR(b.x - a.x, d.x, 1e-9);
    EXPECT_NEAR(b.y - a.y, d.y, 1e-9);
    EXPECT_NEAR(b.z - a.z, d.z, 1e-9);
    const TVect dz = ShadAddByZ(2.0);
    const TVect dz2 = ShadAdd(0.0, 0.0, 2.0);
    EXPECT_NEAR(dz.x, dz2.x, 1e-12);
    EXPECT_NEAR(dz.y, dz2.y, 1e-12);
    EXPECT_NEAR(dz.z, dz2.z, 1e-12);
}

TEST_F(LightsShading, AllocShadowsErasesOnlyWhatThePreviousPassWrote) {
    ShadowBuffering = true;
    AllocShadows();
    ASSERT_TRUE(Shadows);
    ShadZKoef = 1.0;
    PutShadowLine(10, 20, 5, std::int16_t{7});
    (*Shadows)[900][900] = 3;  // written behind the record's back
    AllocShadows();
    EXPECT_EQ((*Shadows)[5][15], EmptyShadow);
    EXPECT_EQ((*Shadows)[900][900], 3);
    EXPECT_EQ(DrawnShadowLinesCount, 0);
    ShadowBuffering = false;
    AllocShadows();
    EXPECT_FALSE(Shadows);
}

// The shadow map's writers, as the shading reads them back.
TEST_F(LightsShading, ShadowLineAndDiscExamples) {
    ShadowBuffering = true;
    AllocShadows();
    ShadZKoef = 1.0;
    PutShadowLine(0, 3, 7, 0.0, 4.0);
    for (int x = 0; x < 4; ++x) EXPECT_EQ((*Shadows)[7][x], x) << x;
    // A point at depth 1.5 behind cell 1 (value 1) is shaded, in front of cell 2 it is lit.
    EXPECT_TRUE(PointInShadow({1.0, 7.0, 1.5}));
    EXPECT_FALSE(PointInShadow({2.0, 7.0, 1.5}));

    PutCountedSphereShadow(50.3, 10.2, 9.0, 0.4);
    const double c = std::sqrt(0.4 * 0.4 - 0.2 * 0.2);
    const int beg = static_cast<int>(std::trunc(50.3 - c)) + 1;
    const int last = static_cast<int>(std::trunc(50.3 + c));
    for (int y = 8; y <= 12; ++y)
        for (int x = 45; x <= 55; ++x) {
            const bool inside = y == 10 && x >= beg && x <= last;
            EXPECT_EQ((*Shadows)[y][x], inside ? 9 : EmptyShadow) << x << "," << y;
            EXPECT_EQ(PointInShadow({double(x), double(y), 10.0}), inside) << x << "," << y;
        }
}

}  // namespace
}  // namespace qm
