// The stamped sphere: copied and scaled from the lit and the in-shadow sphere maps.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "raster_fixture.h"
#include "render/bitmapfuncs32b3d_rasterclip.h"
#include "render/bitmapfuncs32b3d_spheres.h"
#include "render/bitmapfuncs32b3d_stampedwide.h"
#include "render/bitmapfuncs32b3d_wholeshadow.h"
#include "render/buffers.h"
#include "render/rastersimd.h"
#include "render/shadowsummary.h"
#include "render/zbuffer_u.h"

namespace qm {
namespace {

using test::FillShadowsInPatches;
using test::RasterTest;
using test::TUniforms;

class SpheresStamped : public RasterTest {
protected:
    void SetUp() override {
        RasterTest::SetUp();
        Prepare(120, 100, true, true);
        for (int r = 0; r < 100; ++r)
            for (int c = 0; c < 100; ++c) {
                // Row in green, column in blue; red tells the two maps apart.
                map[r][c] = 0x00100000u | (static_cast<IntColor>(r) << 8) | static_cast<IntColor>(c);
                shmap[r][c] = 0x00200000u | (static_cast<IntColor>(r) << 8) | static_cast<IntColor>(c);
            }
        Fogging = false;
    }
    static int MapRow(IntColor c) { return Green(c); }
    static int MapCol(IntColor c) { return Blue(c); }

    TSphereMap map;
    TSphereMap shmap;
};

TEST_F(SpheresStamped, ColumnsStepInFixedPointAndRowsRoundToEven) {
    // Radius 49.5: one map cell per pixel. The start offset 0x8FFF makes pixel x read
    // column x - vx + 50; the rows round (y - 50) + 49.5 to even.
    Prepare(120, 100, false, true);
    PutSphereMap(60.0, 50.0, 5.0, 49.5, 1.0, 3, map, shmap, false);
    struct Case {
        int x, y, row, col;
    };
    const Case cases[] = {
        {60, 50, 50, 50}, {60, 51, 50, 50}, {60, 52, 52, 50}, {60, 49, 48, 50},
        {30, 50, 50, 20}, {89, 50, 50, 79}, {61, 53, 52, 51},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        const IntColor p = Pixel(c.x, c.y);
        EXPECT_EQ(Red(p), 0x10);
        EXPECT_EQ(MapRow(p), c.row);
        EXPECT_EQ(MapCol(p), c.col);
        EXPECT_EQ(IdAt(c.x, c.y), 3);
    }
}

TEST_F(SpheresStamped, BelowOnePixelStampsTheMapCentre) {
    PutSphereMap(7.4, 8.6, 5.0, 0.7, 1.0, 3, map, shmap, false);
    EXPECT_EQ(Painted(), (std::set<std::pair<int, int>>{{7, 9}}));
    EXPECT_EQ(Pixel(7, 9), map[50][50]);
    EXPECT_EQ(IdAt(7, 9), 65535);
}

TEST_F(SpheresStamped, FoggedByTheDepthOfItsCentre) {
    Fogging = true;
    Prepare(120, 100, false, false);
    PutSphereMap(60.0, 50.0, 0.5, 20.0, 1.0, 1, map, shmap, false);  // before the fog
    const IntColor nearpix = Pixel(60, 50);
    EXPECT_EQ(Red(nearpix), 0x10);
    Prepare(120, 100, false, false);
    PutSphereMap(60.0, 50.0, 21.0, 20.0, 1.0, 1, map, shmap, false);
    EXPECT_EQ(Pixel(60, 50), MixIntColors(nearpix, Back, std::exp(-1.0)));
    // The depth-buffer path fogs the same way.
    Prepare(120, 100, true, false);
    PutSphereMap(60.0, 50.0, 21.0, 20.0, 1.0, 1, map, shmap, false);
    EXPECT_EQ(Pixel(60, 50), MixIntColors(nearpix, Back, std::exp(-1.0)));
}

TEST_F(SpheresStamped, DepthFollowsTheCircleProfile) {
    PrepareRadBuffer();
    const double z = 10.0, zr = 2.0, vr = 20.0;
    PutSphereMap(60.0, 50.0, z, vr, zr, 1, map, shmap, false);
    // Centre: the profile is 1 there, the depth z - zr.
    EXPECT_NEAR(DepthAt(60, 50), z - zr, 1e-3);
    // Off centre the depth follows the sphere's surface.
    for (const auto& p : {std::pair{70, 50}, std::pair{60, 62}, std::pair{48, 41}}) {
        const double dx = p.first - 60.0, dy = p.second - 50.0;
        const double expected = z - zr * std::sqrt(1.0 - (dx * dx + dy * dy) / (vr * vr));
        EXPECT_NEAR(DepthAt(p.first, p.second), expected, 0.01) << p.first << "," << p.second;
    }
    // A nearer sphere hides part of it; a farther one is hidden.
    const IntColor before = Pixel(60, 50);
    PutSphereMap(60.0, 50.0, z + 5.0, vr, zr, 2, shmap, shmap, false);
    EXPECT_EQ(Pixel(60, 50), before);
    EXPECT_EQ(IdAt(60, 50), 1);
}

TEST_F(SpheresStamped, HiddenPixelsSplitTheRecordedRuns) {
    PutCountedPointS(60.0, 50.0, 0.0, 0x00ABCDEF, 0);  // a nearer point
    PutSphereMap(60.0, 50.0, 10.0, 20.0, 2.0, 5, map, shmap, false);
    EXPECT_EQ(Pixel(60, 50), 0x00ABCDEFu);
    EXPECT_EQ(IdAt(60, 50), 65535);
    EXPECT_EQ(IdAt(59, 50), 5);
    EXPECT_EQ(IdAt(61, 50), 5);
}

TEST_F(SpheresStamped, TransparentSphereMixesAndStillWritesDepth) {
    Prepare(120, 100, true, true);
    PutSphereMap(60.0, 50.0, 10.0, 20.0, 2.0, 1, map, shmap, true);
    EXPECT_LT(DepthAt(60, 50), 9.0f);
    EXPECT_EQ(Pixel(60, 50), MixIntColors05(map[50][50], Back));
    // Without the depth buffer transparency takes the same path.
    Prepare(120, 100, false, true);
    PutSphereMap(60.0, 50.0, 10.0, 20.0, 2.0, 1, map, shmap, true);
    EXPECT_EQ(Pixel(60, 50), MixIntColors05(map[50][50], Back));
}

TEST_F(SpheresStamped, RimPixelsMixByTheirDistanceBeyondTheRadius) {
    for (auto& row : map) row.fill(0x00000000);
    const double vx = 60.3, vy = 50.2, vr = 15.4;
    PutSphereMap(vx, vy, 5.0, vr, 1.0, 1, map, shmap, false);
    int rim = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 120; ++x) {
            const double dy = y - vy;
            const double fhalf2 = (vr - 0.5) * (vr - 0.5) - dy * dy;
            const double fhalf = fhalf2 > 0 ? std::sqrt(fhalf2) : 0.0;
            const bool filled = x > vx - fhalf && x <= vx + fhalf;
            const double range = std::hypot(x - vx, dy) - vr;
            if (filled) {
                EXPECT_EQ(Pixel(x, y), 0u) << x << "," << y;
            } else if (range <= 0.5 && std::hypot(x - vx, dy) <= vr + 0.5) {
                double k = 0.5 - range;
                k = k > 1 ? 1 : k;
                EXPECT_EQ(Pixel(x, y), MixIntColors(0, Back, k)) << x << "," << y;
                ++rim;
            } else if (range > 0.5) {
                EXPECT_EQ(Pixel(x, y), Back) << x << "," << y;
            }
        }
    EXPECT_GT(rim, 40);
}

TEST_F(SpheresStamped, InShadowPixelsComeFromTheShadowMap) {
    test::CastShadowsAlongTheView();
    // A caster in front of the left half of the map's columns (shadow x below 499.5).
    for (auto& row : *Shadows)
        for (int x = 0; x < 500; ++x) row[static_cast<std::size_t>(x)] = -1000;
    for (bool zbuffer : {true, false}) {
        SCOPED_TRACE(zbuffer);
        Prepare(120, 100, zbuffer, true);
        // Shadow x of pixel x is (x - xsred) x z / kamzx + 499.5, xsred 59.5.
        PutSphereMap(59.5, 50.0, 10.0, 30.0, 2.0, 1, map, shmap, false);
        for (int x = 40; x <= 80; ++x) {
            const double sx = (x - 59.5) * 10.0 / 100.0 + 499.5;
            EXPECT_EQ(Red(Pixel(x, 50)), std::nearbyint(sx) < 500 ? 0x20 : 0x10) << x;
        }
    }
}

TEST_F(SpheresStamped, ASphereInFrontOfTheLightShadesTheOneBehind) {
    // The light comes from the viewer; the caster (radius 0.5 angstrom) stands 5
    // angstrom in front of the receiver on the same line of sight.
    ShadowBuffering = true;
    AllocShadows();
    SetFirstLightKamera();
    Shadk = 10.0;
    ShadZKoef = 1000.0;
    SetLightVect({0.0, 0.0, -1.0});
    EXPECT_EQ(LightKamera.rotmatrix, BlankMatrix());
    // The caster's disc: its depth plus a twentieth of its radius, its radius plus 2 cells.
    const TVect c = ShadPos(0.0, 0.0, 5.0);
    PutCountedSphereShadow(c.x, c.y, 5.0 + 0.5 / 20.0, Shadk * 0.5 + 2.0);
    // The receiver at depth 10, radius 2 angstrom: 20 pixels; the shadow disc of 7
    // cells (0.7 angstrom) covers 7 pixels around its centre (59.5, 49.5).
    PutSphereMap(59.5, 49.5, 10.0, 20.0, 2.0, 1, map, shmap, false);
    for (int y = 35; y <= 64; ++y)
        for (int x = 45; x <= 74; ++x) {
            const double d = std::hypot(x - 59.5, y - 49.5);
            if (d < 6.0) {
                EXPECT_EQ(Red(Pixel(x, y)), 0x20) << x << "," << y;
            }
            if (d > 8.0 && d < 19.0) {
                EXPECT_EQ(Red(Pixel(x, y)), 0x10) << x << "," << y;
            }
        }
}

TEST_F(SpheresStamped, DegenerateInputNeverLeavesTheWindow) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        double vx, vy, z, vr;
        int painted;
    };
    const Case cases[] = {
        {"behind the camera", -1e11, -1e11, -3.0, 12.0, 0},
        {"radius no number", 60, 50, 5.0, NAN, 0},
        {"infinite radius", 60, 50, 5.0, inf, 0},
        {"radius overflowing its square", 60, 50, 5.0, 1e200, 0},
        {"huge radius", 60, 50, 5.0, 1e9, 120 * 100},
        {"far off centre", 1e12, 50, 5.0, 1e12 - 30, -1},
    };
    for (bool zbuffer : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.name << " " << zbuffer);
            Prepare(120, 100, zbuffer, true);
            PutSphereMap(c.vx, c.vy, c.z, c.vr, 1.0, 1, map, shmap, false);
            if (c.painted >= 0) {
                EXPECT_EQ(static_cast<int>(Painted().size()), c.painted);
            }
        }
    }
}

// What a run of spheres leaves behind: picture, depths, identities and the recorded
// drawn and depth spans (as offsets into their buffers).
struct TStampResult {
    std::vector<IntColor> pixels;
    std::vector<float> depths;
    std::vector<Ident> ids;
    std::vector<std::pair<std::ptrdiff_t, std::ptrdiff_t>> drawn;
    std::vector<std::pair<std::ptrdiff_t, std::ptrdiff_t>> zspans;
};

struct TBall {
    double vx, vy, z, vr, zr;
};

// Five hundred spheres whose box is mostly fifteen, sixteen or seventeen pixels wide
// (radii 6.9 to 8.6 at fractional centres) over a 400 x 300 window; many of each width.
std::vector<TBall> SixteenColumnBalls(TUniforms& next) {
    std::vector<TBall> balls;
    int widths[3] = {0, 0, 0};
    for (int i = 0; i < 500; ++i) {
        const TBall b{20.0 + 360.0 * next(), 20.0 + 260.0 * next(), 20.0 + 40.0 * next(), 6.9 + 1.7 * next(),
                      0.2 + 3.0 * next()};
        const int box = static_cast<int>(std::floor(b.vx + (b.vr + 0.5))) -
                        static_cast<int>(std::floor(b.vx - (b.vr + 0.5)));
        if (box >= 15 && box <= 17) ++widths[box - 15];
        balls.push_back(b);
    }
    for (const int n : widths) EXPECT_GT(n, 50);
    return balls;
}

// Spheres of every kind the lanes meet: small and large radii at fractional centres,
// spheres partly and wholly behind others (runs split by hidden pixels, the hidden
// test), spheres cut by the window's edges and too wide for the lanes (the plain form
// draws them), depths so far that the middle needs limiting, and many small spheres
// crowded together over the large ones, as in a molecule. For a 400 x 300 window.
std::vector<TBall> LanesTestBalls() {
    std::vector<TBall> balls = {
        {200.0, 150.0, 50.0, 120.0, 10.0},   // large, behind most of the others
        {200.25, 150.75, 45.0, 60.3, 6.0},   // in front of it
        {120.5, 80.5, 60.0, 30.0, 3.0},      // partly behind the first
        {200.0, 150.0, 500.0, 20.0, 2.0},    // wholly hidden
        {1.5, 150.0, 20.0, 25.0, 2.0},       // cut by the left edge
        {398.7, 299.2, 20.0, 25.0, 2.0},     // cut by the top right corner
        {200.0, 150.0, 300.0, 700.0, 10.0},  // wider than the window, behind all
        {300.0, 60.0, 1e38, 15.0, 1e37},     // depths to be limited
        {300.0, 250.0, -40.0, 1.0, 0.1},     // one pixel
        {330.0, 250.0, -40.0, 1.01, 0.1},
        {50.0, 40.0, 5.0, 0.6, 0.1},         // below a pixel
        {80.25, 230.5, 35.0, 30.9, 3.0},     // about 64 pixels across and down
        {150.0, 230.0, 36.0, 31.0, 3.0},
        {250.6, 100.3, 38.0, 31.6, 3.0},     // just beyond
        {330.4, 150.0, 42.0, 27.3, 3.0},
    };
    TUniforms next{12345u};
    for (int i = 0; i < 400; ++i)
        balls.push_back({20.0 + 360.0 * next(), 20.0 + 260.0 * next(), 20.0 + 40.0 * next(), 1.0 + 12.0 * next(),
                         0.1 + 2.0 * next()});
    return balls;
}

// The window the comparisons of the lanes form draw into.
constexpr int LanesW = 400, LanesH = 300;

// The forms of the stamped sphere: the plain one, the AVX2 lanes, the AVX-512 lanes.
enum class TForm { Plain, Avx2, Avx512 };

// Switches to a form; false when the processor lacks it.
bool UseForm(TForm form) {
    raster::AllowAvx2(form != TForm::Plain);
    raster::AllowAvx512(form == TForm::Avx512);
    return form == TForm::Plain || (form == TForm::Avx2 ? raster::Avx2Enabled() : raster::Avx512Enabled());
}

void UseAllForms() {
    raster::AllowAvx2(true);
    raster::AllowAvx512(true);
}

// The balls drawn into a fresh window (prepared by the caller) by one form.
TStampResult DrawBalls(const std::vector<TBall>& balls, TForm form, const TSphereMap& map, const TSphereMap& shmap) {
    constexpr int W = LanesW, H = LanesH;
    UseForm(form);
    RememberDrawing = true;
    PrepareDrawnData();
    rememberzlines = true;
    PrepareZLines();
    int id = 1;
    for (const TBall& b : balls) PutSphereMap(b.vx, b.vy, b.z, b.vr, b.zr, id++, map, shmap, false);
    UseAllForms();
    TStampResult r;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            r.pixels.push_back(Rows[y][x]);
            r.depths.push_back(Depth[y][x]);
            r.ids.push_back(IdBuffer[y][x].id);
        }
    const IntColor* bits = SceneBitmap.Bits();
    for (int i = 0; i < numberofdrawnhorlines; ++i) {
        const TDrawnHorLine& s = drawnhorlines[static_cast<std::size_t>(i)];
        r.drawn.emplace_back(s.first - bits, s.last - bits);
    }
    const float* depthbase = Depth.Ptr(0, 0);
    CompleteDepthRecord();
    for (int i = 0; i < drawnzlinescount; ++i) {
        const TDrawnZLine& s = drawnzlines[static_cast<std::size_t>(i)];
        r.zspans.emplace_back(s.first - depthbase, s.last - depthbase);
    }
    rememberzlines = false;
    return r;
}

// Every pixel, depth and identity the same, and the same recorded spans.
void ExpectSameBits(const TStampResult& lanes, const TStampResult& plain) {
    constexpr int W = LanesW;
    for (std::size_t i = 0; i < plain.pixels.size(); ++i) {
        const int x = static_cast<int>(i) % W, y = static_cast<int>(i) / W;
        ASSERT_EQ(lanes.pixels[i], plain.pixels[i]) << "pixel " << x << "," << y;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(lanes.depths[i]), std::bit_cast<std::uint32_t>(plain.depths[i]))
            << "depth " << x << "," << y;
        ASSERT_EQ(lanes.ids[i], plain.ids[i]) << "identity " << x << "," << y;
    }
    EXPECT_EQ(lanes.drawn, plain.drawn);
    EXPECT_EQ(lanes.zspans, plain.zspans);
}

// Each vector form of the stamped sphere (depth buffer, opaque, no fog) gives the plain
// form's bits: every pixel, depth, identity and recorded span, without and with shadows.
class SpheresStampedForms : public SpheresStamped, public ::testing::WithParamInterface<TForm> {
protected:
    void SetUp() override {
        SpheresStamped::SetUp();
        if (!UseForm(GetParam())) GTEST_SKIP() << "the processor lacks this form";
        UseAllForms();
    }
    void TearDown() override { UseAllForms(); }

    // Shadows from an oblique light over the lanes' window, the map's cells at random depths
    // around those of the spheres' shadow points and empty in patches (as
    // FillShadowsInPatches fills them); gives the random numbers to go on with.
    TUniforms CastPatchyShadows(std::uint32_t seed, int patchw, int patchh, int every) {
        const auto [zlo, zhi] = CastObliqueShadows(LanesW, LanesH, 20.0, 60.0);
        TUniforms next{seed};
        FillShadowsInPatches(patchw, patchh, every, zlo, zhi, next);
        return next;
    }

    // The balls drawn in the plain form and in this one, each into a fresh lanes' window
    // over what below (when given) puts there first.
    struct TBothForms {
        TStampResult plain, lanes;
    };
    TBothForms DrawInBothForms(const std::vector<TBall>& balls, const std::function<void()>& below = {}) {
        TBothForms r;
        Prepare(LanesW, LanesH, true, true);
        if (below) below();
        r.plain = DrawBalls(balls, TForm::Plain, map, shmap);
        Prepare(LanesW, LanesH, true, true);
        if (below) below();
        r.lanes = DrawBalls(balls, GetParam(), map, shmap);
        return r;
    }

    // More than least lit and more than least in-shadow pixels (red 0x10 and 0x20 in the
    // test maps).
    static void ExpectLitAndDark(const TStampResult& r, int least) {
        int lit = 0, dark = 0;
        for (const IntColor c : r.pixels) {
            lit += Red(c) == 0x10 ? 1 : 0;
            dark += Red(c) == 0x20 ? 1 : 0;
        }
        EXPECT_GT(lit, least);
        EXPECT_GT(dark, least);
    }

    // The balls drawn in the plain form and in this one: the same bits, with many lit and
    // many in-shadow pixels among them.
    void ExpectLitAndDarkAsThePlainForm(const std::vector<TBall>& balls) {
        const auto [plain, lanes] = DrawInBothForms(balls);
        ExpectLitAndDark(plain, LanesW * LanesH / 20);
        ExpectSameBits(lanes, plain);
    }

    // Maps and a picture below mostly of greys, as MixGreysAsThePlainForm lays them out, and
    // the test balls drawn over them in the plain form and in this one: the same bits.
    void ExpectGreysMixedAsThePlainForm(TUniforms next) {
        constexpr int W = LanesW, H = LanesH;
        const auto colour = [&](int kind) -> IntColor {
            const IntColor g = next.Word() >> 24;
            const IntColor grey = g * 0x010101u;
            switch (kind) {
                case 1: return grey | (next.Word() & 0xFF000000u);
                case 2: return next.Word() & 0x00FFFFFFu;
                case 3: return grey ^ (1u << (8 * (next.Word() % 3)));
                default: return grey;
            }
        };
        // Three map rows in four grey, the others of one kind each (the rim reads the map's
        // outer rows and columns most).
        for (int r = 0; r < 100; ++r) {
            const int kind = r % 4 == 3 ? 1 + (r / 4) % 3 : 0;
            for (int c = 0; c < 100; ++c) {
                map[r][c] = colour(c % 13 == 0 ? kind : 0);
                shmap[r][c] = colour(kind);
            }
        }
        for (const IntColor g : {0u, 255u}) {
            map[50][0] = g * 0x010101u;
            map[0][50] = g * 0x010101u;
        }
        // The picture in patches of nine by seven pixels, two in three grey.
        std::vector<IntColor> below(static_cast<std::size_t>(W) * H);
        std::vector<int> kinds(static_cast<std::size_t>((W / 9 + 1) * (H / 7 + 1)));
        for (int& k : kinds) k = next.Word() % 3 != 0 ? 0 : 1 + static_cast<int>(next.Word() % 3);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                below[static_cast<std::size_t>(y) * W + x] =
                    colour(kinds[static_cast<std::size_t>((y / 7) * (W / 9 + 1) + x / 9)]);
        const auto paint = [&below] {
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) Rows[y][x] = below[static_cast<std::size_t>(y) * W + x];
        };
        std::vector<TBall> balls = LanesTestBalls();
        const std::vector<TBall> sixteen = SixteenColumnBalls(next);
        balls.insert(balls.end(), sixteen.begin(), sixteen.end());
        const auto [plain, lanes] = DrawInBothForms(balls, paint);
        EXPECT_GT(plain.drawn.size(), 1000u);
        ExpectSameBits(lanes, plain);
    }
};

TEST_P(SpheresStampedForms, GiveThePlainFormsBits) {
    constexpr int W = LanesW, H = LanesH;
    const std::vector<TBall> balls = LanesTestBalls();
    const auto [plain, lanes] = DrawInBothForms(balls);
    // Something of every kind was drawn and recorded.
    EXPECT_GT(static_cast<int>(Painted().size()), W * H / 2);
    EXPECT_GT(plain.drawn.size(), 1000u);
    EXPECT_FALSE(plain.zspans.empty());
    ExpectSameBits(lanes, plain);
}

// With shadows: an oblique light, a map whose cells lie at random depths around those of
// the spheres' shadow points (empty in patches), and spheres whose shadow points reach
// beyond every edge of the map. Each pixel takes the lit or the in-shadow map by the
// same test as in the plain form.
TEST_P(SpheresStampedForms, GiveThePlainFormsBitsWithShadows) {
    constexpr int W = LanesW, H = LanesH;
    // The depths of the shadow points of the window's corners at the spheres' depths.
    const auto [zlo, zhi] = CastObliqueShadows(W, H, 20.0, 60.0);
    ASSERT_LT(zhi, 30000.0);
    TUniforms next{777u};
    FillShadowsInPatches(37, 53, 5, zlo, zhi, next);
    const std::vector<TBall> balls = LanesTestBalls();
    const auto [plain, lanes] = DrawInBothForms(balls);
    // Lit and in-shadow pixels both, many of each.
    ExpectLitAndDark(plain, W * H / 10);
    ExpectSameBits(lanes, plain);
}

// Maps and a picture below of every byte value (random words, with cells and pixels of
// all bytes 0 and all bytes 255 among them): every byte of the rim pixels, mixed over the
// picture, and of the covered pixels as the plain form gives them.
TEST_P(SpheresStampedForms, MixEveryByteAsThePlainForm) {
    constexpr int W = LanesW, H = LanesH;
    TUniforms next{4242u};
    const auto word = [&](int k) -> IntColor {
        const IntColor w = next.Word();
        return k % 7 == 0 ? 0xFFFFFFFFu : (k % 11 == 0 ? 0u : w);
    };
    int k = 0;
    for (int r = 0; r < 100; ++r)
        for (int c = 0; c < 100; ++c) {
            map[r][c] = word(k++);
            shmap[r][c] = word(k++);
        }
    std::vector<IntColor> below(static_cast<std::size_t>(W) * H);
    for (IntColor& p : below) p = word(k++);
    const auto paint = [&below] {
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) Rows[y][x] = below[static_cast<std::size_t>(y) * W + x];
    };
    const std::vector<TBall> balls = LanesTestBalls();
    const auto [plain, lanes] = DrawInBothForms(balls, paint);
    EXPECT_GT(plain.drawn.size(), 1000u);
    ExpectSameBits(lanes, plain);
}

// Maps and a picture below mostly of greys (the three low bytes equal, the top byte 0, of
// every value), in patches among greys with a top byte, colours without one and greys with
// one byte off by one: the AVX-512 rim mixes a group of grey pixels over greys by one byte
// and copies it, a group without top bytes by three bytes, and the others by four; every
// byte as the plain form gives it.
TEST_P(SpheresStampedForms, MixGreysAsThePlainForm) {
    ExpectGreysMixedAsThePlainForm(TUniforms{9191u});
}

// The same with shadows (an oblique light, the map's cells at random depths around the
// spheres' shadow points, empty in patches): the in-shadow rim pixels mix greys as the
// lit ones do.
TEST_P(SpheresStampedForms, MixGreysWithShadowsAsThePlainForm) {
    ExpectGreysMixedAsThePlainForm(CastPatchyShadows(6161u, 29, 41, 4));
}

// Depths below in patches of five columns by three rows, each nearer or farther than the
// spheres' in every way (far, near, at random depths among theirs, at whole depths), so
// that the lanes meet rows left at their first group, rows wider than one group whose
// first group is hidden and whose others are not (and the other way round) and rows with
// only rim pixels in front; and flat spheres (depth radius 0) at whole depths, each
// drawn twice, whose every depth equals a stored one (the depth tests' ties).
struct TPatchyScene {
    static constexpr int PatchW = 5, PatchH = 3;
    static constexpr int Across = (LanesW + PatchW - 1) / PatchW, Down = (LanesH + PatchH - 1) / PatchH;
    std::vector<float> patches;
    std::vector<TBall> balls;

    TPatchyScene() {
        TUniforms next{9001u};
        patches.resize(static_cast<std::size_t>(Across) * Down);
        for (float& d : patches) {
            const double u = next();
            d = u < 0.2 ? 1e30f
                        : (u < 0.35 ? -1e30f
                                    : (u < 0.6 ? static_cast<float>(std::floor(20.0 + 40.0 * next()))
                                               : static_cast<float>(15.0 + 50.0 * next())));
        }
        balls = LanesTestBalls();
        // Wide spheres: rows of two to four groups of lanes.
        for (int i = 0; i < 40; ++i)
            balls.push_back({40.0 + 320.0 * next(), 40.0 + 220.0 * next(), 20.0 + 40.0 * next(),
                             8.5 + 23.0 * next(), 0.5 + 3.0 * next()});
        for (int i = 0; i < 60; ++i)
            balls.push_back({20.0 + 360.0 * next(), 20.0 + 260.0 * next(), std::floor(20.0 + 40.0 * next()),
                             1.0 + 20.0 * next(), 0.0});
        // Every seventh sphere and every flat one again, over its own depths.
        const std::size_t first = balls.size();
        for (std::size_t i = 0; i < first; ++i)
            if (i % 7 == 0 || balls[i].zr == 0.0) balls.push_back(balls[i]);
    }

    // The patches into the depth buffer of the lanes' window.
    void Fill() const {
        for (int y = 0; y < LanesH; ++y)
            for (int x = 0; x < LanesW; ++x)
                Depth[y][x] = patches[static_cast<std::size_t>(y / PatchH) * Across + static_cast<std::size_t>(x / PatchW)];
    }
};

TEST_P(SpheresStampedForms, GiveThePlainFormsBitsOverPatchyDepths) {
    const TPatchyScene scene;
    const auto [plain, lanes] = DrawInBothForms(scene.balls, [&scene] { scene.Fill(); });
    EXPECT_GT(plain.drawn.size(), 1000u);
    ExpectSameBits(lanes, plain);
}

// Depths below in stripes across the window, 3 to 12 rows high, each nearer or farther
// than every sphere, without shadows: spheres whose first or last rows, or rows in their
// middle, lie wholly behind a near stripe, and some hidden altogether (the AVX-512 form
// hands the recorder only the rows from the first painted one to the last, and nothing
// for a sphere that painted nothing). Runs of spheres of one kind follow one another, so
// that a recorder's rows start and end in every place.
TEST_P(SpheresStampedForms, GiveThePlainFormsBitsOverStripedDepths) {
    TUniforms next{97531u};
    std::vector<float> stripes(LanesH);
    for (int y = 0; y < LanesH;) {
        const int height = 3 + static_cast<int>(10.0 * next());
        const float d = next() < 0.5 ? -1e30f : 1e30f;
        for (int k = 0; k < height && y < LanesH; ++k, ++y) stripes[static_cast<std::size_t>(y)] = d;
    }
    std::vector<TBall> balls;
    for (int i = 0; i < 300; ++i)
        balls.push_back({30.0 + 340.0 * next(), 30.0 + 240.0 * next(), 20.0 + 40.0 * next(), 1.5 + 20.0 * next(),
                         0.5 + 3.0 * next()});
    // Spheres wholly within a near stripe, which paint nothing.
    for (int y = 2; y < LanesH - 2; ++y)
        if (stripes[static_cast<std::size_t>(y - 2)] < 0.0f && stripes[static_cast<std::size_t>(y + 2)] < 0.0f)
            balls.push_back({30.0 + 340.0 * next(), y + 0.5 * next(), 20.0, 1.2, 0.5});
    const auto fill = [&stripes] {
        for (int y = 0; y < LanesH; ++y)
            for (int x = 0; x < LanesW; ++x) Depth[y][x] = stripes[static_cast<std::size_t>(y)];
    };
    const auto [plain, lanes] = DrawInBothForms(balls, fill);
    EXPECT_GT(plain.drawn.size(), 1000u);
    ExpectSameBits(lanes, plain);
}

// Spheres just inside the window's right edge and its last rows, whose rows' depths the
// AVX-512 form asks for up to fifteen columns beyond the sphere's box (beyond the end of
// the depth buffer's last row among them): the same bits as the plain form.
TEST_P(SpheresStampedForms, GiveThePlainFormsBitsAtTheWindowsLastColumns) {
    TUniforms next{4242u};
    std::vector<TBall> balls;
    for (int i = 0; i < 200; ++i) {
        const double vr = 1.0 + 14.0 * next();
        const double vx = LanesW - 1.0 - (vr + 1.6) - 2.0 * next();
        const double vy = i % 2 == 0 ? LanesH - 1.0 - (vr + 1.6) - 2.0 * next() : 20.0 + 260.0 * next();
        balls.push_back({vx, vy, 20.0 + 40.0 * next(), vr, 0.2 + 3.0 * next()});
    }
    const auto [plain, lanes] = DrawInBothForms(balls);
    EXPECT_GT(plain.drawn.size(), 500u);
    ExpectSameBits(lanes, plain);
}

// The same over the patchy depths with shadows (an oblique light and a map of cells at
// random depths around the spheres' shadow points, empty in patches): rows whose groups
// are drawn in some places and hidden in others take each drawn pixel's shadow test as
// the plain form does.
TEST_P(SpheresStampedForms, GiveThePlainFormsBitsWithShadowsOverPatchyDepths) {
    CastPatchyShadows(31337u, 29, 41, 4);
    const TPatchyScene scene;
    const auto [plain, lanes] = DrawInBothForms(scene.balls, [&scene] { scene.Fill(); });
    ExpectLitAndDark(plain, LanesW * LanesH / 20);
    EXPECT_GT(plain.drawn.size(), 1000u);
    ExpectSameBits(lanes, plain);
}

// Depths below in stripes across the window, 5 to 19 rows high, each nearer or farther
// than every sphere, with shadows: spheres of up to 63 rows, some of whose blocks of eight
// rows lie wholly behind a near stripe while others are drawn, and some hidden
// altogether. The AVX-512 form plans a row's shadow values with its block of eight rows,
// when the first of them that may paint is drawn; every drawn pixel and rim pixel (rows
// beyond sixteen among them) takes its shadow test as the plain form does.
TEST_P(SpheresStampedForms, GiveThePlainFormsBitsWithShadowsOverStripedDepths) {
    TUniforms next = CastPatchyShadows(2468u, 27, 37, 4);
    std::vector<float> stripes(LanesH);
    for (int y = 0; y < LanesH;) {
        const int height = 5 + static_cast<int>(15.0 * next());
        const float d = next() < 0.5 ? -1e30f : 1e30f;
        for (int k = 0; k < height && y < LanesH; ++k, ++y) stripes[static_cast<std::size_t>(y)] = d;
    }
    std::vector<TBall> balls;
    for (int i = 0; i < 120; ++i)
        balls.push_back({40.0 + 320.0 * next(), 40.0 + 220.0 * next(), 20.0 + 40.0 * next(), 3.0 + 28.0 * next(),
                         0.5 + 3.0 * next()});
    const auto fill = [&stripes] {
        for (int y = 0; y < LanesH; ++y)
            for (int x = 0; x < LanesW; ++x) Depth[y][x] = stripes[static_cast<std::size_t>(y)];
    };
    const auto [plain, lanes] = DrawInBothForms(balls, fill);
    ExpectLitAndDark(plain, LanesW * LanesH / 40);
    EXPECT_GT(plain.drawn.size(), 1000u);
    ExpectSameBits(lanes, plain);
}

// With shadows, spheres whose top and bottom rows hold rim pixels only (centres at every
// quarter pixel, radii 2.6 to 30, so that rows lie just inside and just beyond half a pixel
// within the radius), over depths in patches, some nearer than the spheres and some
// farther: the AVX-512 form lists such a row's rim pixels without the covered middle's
// work, tests a row of at most eight covered pixels in its lower eight lanes only, and
// every other row's pixels take their shadow test as the plain form does.
TEST_P(SpheresStampedForms, GiveThePlainFormsBitsWithShadowsInRowsOfRimPixelsOnly) {
    TUniforms next = CastPatchyShadows(4242u, 23, 31, 4);
    std::vector<TBall> balls;
    int rimonly = 0;
    for (int i = 0; i < 160; ++i) {
        const TBall b{40.0 + 320.0 * next(), 40.0 + std::floor(220.0 * next()) + 0.25 * (i % 4), 20.0 + 40.0 * next(),
                      2.6 + 27.4 * next(), 0.5 + 3.0 * next()};
        // The rows within half a pixel of the radius, beyond the covered middle.
        for (int y = static_cast<int>(std::floor(b.vy - (b.vr + 0.5))) + 1; y <= b.vy + (b.vr + 0.5); ++y)
            rimonly += std::fabs(y - b.vy) > b.vr - 0.5 ? 1 : 0;
        balls.push_back(b);
    }
    EXPECT_GT(rimonly, 200);
    const auto fill = [&next] {
        for (int y = 0; y < LanesH; y += 8)
            for (int x = 0; x < LanesW; x += 8) {
                const float d = next() < 0.3 ? -1e30f : 1e30f;
                for (int k = y; k < std::min(y + 8, LanesH); ++k)
                    for (int j = x; j < std::min(x + 8, LanesW); ++j) Depth[k][j] = d;
            }
    };
    TUniforms again = next;
    // The same depths below both forms.
    const auto [plain, lanes] = DrawInBothForms(balls, [&] {
        next = again;
        fill();
    });
    ExpectLitAndDark(plain, LanesW * LanesH / 40);
    EXPECT_GT(plain.drawn.size(), 1000u);
    ExpectSameBits(lanes, plain);
}

// Spheres whose box is fifteen, sixteen or seventeen pixels wide (radii 6.9 to 8.6 at
// fractional centres), crowded over one another, so that their rim pixels lie in every
// column of the box: the AVX-512 form works out a box of at most sixteen columns once
// for its rim pixels and each wider one per pixel.
TEST_P(SpheresStampedForms, GiveThePlainFormsBitsAtSixteenColumns) {
    TUniforms next{1616u};
    const std::vector<TBall> balls = SixteenColumnBalls(next);
    const auto [plain, lanes] = DrawInBothForms(balls);
    EXPECT_GT(plain.drawn.size(), 1000u);
    ExpectSameBits(lanes, plain);
}

// The same with shadows (an oblique light and a map of cells at random depths around the
// spheres' shadow points, empty in patches): the AVX-512 form's rim pixels of a box of at
// most sixteen columns take their shadow points' column parts once for the box, those of
// a wider box per pixel.
TEST_P(SpheresStampedForms, GiveThePlainFormsBitsWithShadowsAtSixteenColumns) {
    TUniforms next = CastPatchyShadows(1717u, 31, 43, 5);
    const std::vector<TBall> balls = SixteenColumnBalls(next);
    ExpectLitAndDarkAsThePlainForm(balls);
}

// Spheres whose rim pixels lie on the radius itself or a double away from it: whole radii
// (and the doubles next above them) at whole-pixel centres (the pixels vr across or down,
// and those of 3-4-5 and 5-12-13 triangles), and radii whose square is a sum of two
// squares of halves at half-pixel centres. There the squared distance cannot tell inside
// from beyond before its square root, so the AVX-512 rim passes read such a pixel's map
// cell again after the root; every form must give the plain form's bits.
std::vector<TBall> RimOnTheRadiusBalls() {
    const double whole[] = {1.0, 2.0, 5.0, 10.0, 13.0, 17.0, 25.0};
    std::vector<double> radii;
    for (const double r : whole) {
        radii.push_back(r);
        radii.push_back(std::nextafter(r, 100.0));
    }
    for (const double q : {8.5, 12.5, 24.5}) {
        radii.push_back(std::sqrt(q));
        radii.push_back(std::nextafter(std::sqrt(q), 100.0));
    }
    std::vector<TBall> balls;
    int k = 0;
    for (const double vr : radii) {
        const int row = k / 6, col = k % 6;
        const double half = k >= 14 ? 0.5 : 0.0;
        balls.push_back({35.0 + 65.0 * col + half, 35.0 + 70.0 * row + half, 20.0 + 2.5 * k, vr, 0.5 + 0.1 * k});
        ++k;
    }
    return balls;
}

// How many whole pixels lie within a part in 2^40 of the balls' radii.
int PixelsOnTheRadius(const std::vector<TBall>& balls) {
    int on = 0;
    for (const TBall& b : balls)
        for (int y = static_cast<int>(b.vy - b.vr) - 1; y <= static_cast<int>(b.vy + b.vr) + 1; ++y)
            for (int x = static_cast<int>(b.vx - b.vr) - 1; x <= static_cast<int>(b.vx + b.vr) + 1; ++x) {
                const double dx = x - b.vx, dy = y - b.vy;
                on += std::fabs(std::sqrt(dx * dx + dy * dy) - b.vr) <= b.vr * 0x1p-40 ? 1 : 0;
            }
    return on;
}

TEST_P(SpheresStampedForms, GiveThePlainFormsBitsWithRimPixelsOnTheRadius) {
    const std::vector<TBall> balls = RimOnTheRadiusBalls();
    EXPECT_GT(PixelsOnTheRadius(balls), 100);
    const auto [plain, lanes] = DrawInBothForms(balls);
    EXPECT_GT(plain.drawn.size(), 300u);
    ExpectSameBits(lanes, plain);
}

// The same with shadows (an oblique light and a map of cells at random depths around the
// spheres' shadow points, empty in patches).
TEST_P(SpheresStampedForms, GiveThePlainFormsBitsWithShadowsAndRimPixelsOnTheRadius) {
    CastPatchyShadows(2525u, 23, 37, 4);
    const std::vector<TBall> balls = RimOnTheRadiusBalls();
    const auto [plain, lanes] = DrawInBothForms(balls);
    EXPECT_GT(plain.drawn.size(), 300u);
    ExpectSameBits(lanes, plain);
}

// Shadow points on the edges of the map's cells and on their depths: a light along the
// line of sight and spheres at depths where every pixel's shadow coordinates are
// halves (a tie the rounding breaks to even), or whole numbers, and cells at whole
// depths among those of the shadow points. The lanes' shortcuts cannot decide these
// pixels and must give what the plain form gives.
TEST_P(SpheresStampedForms, GiveThePlainFormsBitsWithShadowPointsOnCellEdges) {
    constexpr int W = LanesW, H = LanesH;
    test::CastShadowsAlongTheView();
    Prepare(W, H, true, true);
    // Shadow x of pixel x: (x - xsred) x z / kamzx + 499.5, xsred 199.5, kamzx 100; so
    // halves at depth 200 and 300, whole numbers at 100.
    ASSERT_EQ(xsred, 199.5);
    ASSERT_EQ(ysred, 149.5);
    TUniforms next{4242u};
    for (int y = 0; y < ShadowMapSize; ++y)
        for (int x = 0; x < ShadowMapSize; ++x)
            (*Shadows)[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] =
                static_cast<std::int16_t>(97.0 + 205.0 * next());
    std::vector<TBall> balls;
    for (int i = 0; i < 300; ++i) {
        const double depths[3] = {100.0, 200.0, 300.0};
        const double z = depths[i % 3];
        balls.push_back({20.0 + 360.0 * next(), 20.0 + 260.0 * next(), z, 1.0 + 12.0 * next(), 0.5 + 3.0 * next()});
    }
    ExpectLitAndDarkAsThePlainForm(balls);
}

// Shadow points a trillion cells beyond the map, where every point meets the empty
// value: the spheres deeper than it in shadow, the others lit.
TEST_P(SpheresStampedForms, GiveThePlainFormsBitsWithShadowPointsFarOutside) {
    constexpr int W = LanesW, H = LanesH;
    CastObliqueShadows(W, H, 20.0, 60.0);
    ShadZKoef = 1000.0;
    CountQuickMatrix();
    QuickLightMatrix.pos.x = -1e12;
    // The empty value at the shadow depth of a point at depth 40 on the line of sight.
    QuickLightMatrix.pos.z += (ShadPos(0.0, 0.0, 40.0).z - EmptyShadow) / QuickLightMatrix.rotmatrix.cz;
    const std::vector<TBall> balls = LanesTestBalls();
    ExpectLitAndDarkAsThePlainForm(balls);
}

// With the shadow map's block bounds taken (SummarizeShadowMap, as a frame takes them after
// its shadow pass), over maps that put every shadow point in shadow, every one in light,
// patches of either, or cells one unit from the points' depths: whatever a form takes from
// the bounds, each pixel takes the lit or the in-shadow map as in the plain form.
class SpheresStampedSummarized : public SpheresStampedForms {
protected:
    // The test balls and the sixteen-column ones, over the map filled by cell(x, y) and
    // summarized: the same bits in this form as in the plain one; gives the plain result.
    TStampResult ExpectSameBitsOverSummarizedMap(const std::function<std::int16_t(int, int)>& cell) {
        for (int y = 0; y < ShadowMapSize; ++y)
            for (int x = 0; x < ShadowMapSize; ++x)
                (*Shadows)[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = cell(x, y);
        SummarizeShadowMap();
        EXPECT_TRUE(ShadowSummaryReady());
        std::vector<TBall> balls = LanesTestBalls();
        TUniforms next{8080u};
        const std::vector<TBall> sixteen = SixteenColumnBalls(next);
        balls.insert(balls.end(), sixteen.begin(), sixteen.end());
        const auto [plain, lanes] = DrawInBothForms(balls, [] { EXPECT_TRUE(ShadowSummaryReady()); });
        EXPECT_GT(plain.drawn.size(), 1000u);
        ExpectSameBits(lanes, plain);
        return plain;
    }

    // How many pixels of a result come from the lit and from the in-shadow test map.
    static std::pair<int, int> LitAndDark(const TStampResult& r) {
        int lit = 0, dark = 0;
        for (const IntColor c : r.pixels) {
            lit += Red(c) == 0x10 ? 1 : 0;
            dark += Red(c) == 0x20 ? 1 : 0;
        }
        return {lit, dark};
    }
};

// Every cell nearer the light than any shadow point: the pixels in shadow but where their
// points leave the map (empty there) or lie beyond the cells' range.
TEST_P(SpheresStampedSummarized, GiveThePlainFormsBitsOverAMapWhollyInShadow) {
    CastObliqueShadows(LanesW, LanesH, 20.0, 60.0);
    const TStampResult plain = ExpectSameBitsOverSummarizedMap([](int, int) { return std::int16_t{-32768}; });
    const auto [lit, dark] = LitAndDark(plain);
    EXPECT_GT(dark, LanesW * LanesH / 4);
    EXPECT_GT(dark, 4 * lit);
}

// Every cell deeper than any shadow point within the cells' range: the pixels lit.
TEST_P(SpheresStampedSummarized, GiveThePlainFormsBitsOverAMapWhollyLit) {
    const auto [zlo, zhi] = CastObliqueShadows(LanesW, LanesH, 20.0, 60.0);
    ASSERT_LT(zhi, 30000.0);
    const TStampResult plain = ExpectSameBitsOverSummarizedMap([](int, int) { return std::int16_t{32000}; });
    const auto [lit, dark] = LitAndDark(plain);
    EXPECT_GT(lit, LanesW * LanesH / 4);
    EXPECT_GT(lit, 4 * dark);
}

// Patches of 41 x 37 cells (across the summary's blocks of 8 x 8) nearer the light than
// every point, deeper than every point, empty, or at random depths among the points':
// rows and groups wholly in shadow, wholly lit and mixed side by side.
TEST_P(SpheresStampedSummarized, GiveThePlainFormsBitsOverPatchesInShadowLitAndMixed) {
    const auto [zlo, zhi] = CastObliqueShadows(LanesW, LanesH, 20.0, 60.0);
    ASSERT_LT(zhi, 30000.0);
    TUniforms next{1313u};
    std::vector<int> kinds(static_cast<std::size_t>((ShadowMapSize / 41 + 1) * (ShadowMapSize / 37 + 1)));
    for (int& k : kinds) k = static_cast<int>(next.Word() % 4);
    const TStampResult plain = ExpectSameBitsOverSummarizedMap([&, zlo = zlo, zhi = zhi](int x, int y) {
        switch (kinds[static_cast<std::size_t>((y / 37) * (ShadowMapSize / 41 + 1) + x / 41)]) {
            case 0: return std::int16_t{-32768};
            case 1: return std::int16_t{32000};
            case 2: return EmptyShadow;
            default: return static_cast<std::int16_t>(zlo + (zhi - zlo) * next());
        }
    });
    const auto [lit, dark] = LitAndDark(plain);
    EXPECT_GT(lit, LanesW * LanesH / 20);
    EXPECT_GT(dark, LanesW * LanesH / 20);
}

// A light along the line of sight (each pixel's shadow depth is its depth, moved by a
// constant) and spheres apart from one another, each over a region of the map of one
// value one unit either side of its nearest or its farthest shadow depth (or between):
// rows that lie just inside or just outside what the bounds can decide, at whole and at
// fractional depths. Elsewhere the cells lie at random depths among the spheres'.
TEST_P(SpheresStampedSummarized, GiveThePlainFormsBitsWithCellsOneUnitFromThePointsDepths) {
    constexpr int W = LanesW, H = LanesH;
    test::CastShadowsAlongTheView();
    Prepare(W, H, true, true);
    const auto shadow = [](double px, double py, double z) {
        return ShadPos((px - xsred) * z / kamzx, (py - ysred) * z / kamzy, z);
    };
    TUniforms next{6161u};
    std::vector<std::int16_t> cells(static_cast<std::size_t>(ShadowMapSize) * ShadowMapSize);
    for (std::int16_t& c : cells) c = static_cast<std::int16_t>(97.0 + 205.0 * next());
    std::vector<TBall> balls;
    const double depths[] = {100.0, 150.5, 200.0, 250.25, 300.0};
    int k = 0;
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 9; ++col, ++k) {
            const double z = depths[k % 5];
            const TBall b{24.0 + 44.0 * col + 0.25 * (k % 3), 26.0 + 48.0 * row + 0.5 * (k % 2), z,
                          4.0 + 14.0 * next(), 0.5 + 3.5 * next()};
            balls.push_back(b);
            // The depths of the shadow points: from the centre's (nearest) to the rim's.
            const double nearest = shadow(b.vx, b.vy, z - b.zr).z;
            const double farthest = shadow(b.vx, b.vy, z).z;
            const double values[] = {std::ceil(farthest),       std::ceil(farthest) - 1.0, std::floor(nearest),
                                     std::floor(nearest) - 1.0, std::floor(nearest) + 1.0, std::ceil(nearest),
                                     std::floor(farthest),      std::round(0.5 * (nearest + farthest))};
            const auto value = static_cast<std::int16_t>(values[k % 8]);
            const TVect lo = shadow(b.vx - b.vr - 2.0, b.vy - b.vr - 2.0, z);
            const TVect hi = shadow(b.vx + b.vr + 2.0, b.vy + b.vr + 2.0, z);
            const int x0 = std::max(static_cast<int>(std::floor(std::min(lo.x, hi.x))), 0);
            const int x1 = std::min(static_cast<int>(std::ceil(std::max(lo.x, hi.x))), ShadowMapSize - 1);
            const int y0 = std::max(static_cast<int>(std::floor(std::min(lo.y, hi.y))), 0);
            const int y1 = std::min(static_cast<int>(std::ceil(std::max(lo.y, hi.y))), ShadowMapSize - 1);
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) cells[static_cast<std::size_t>(y) * ShadowMapSize + x] = value;
        }
    for (int y = 0; y < ShadowMapSize; ++y)
        for (int x = 0; x < ShadowMapSize; ++x)
            (*Shadows)[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] =
                cells[static_cast<std::size_t>(y) * ShadowMapSize + x];
    SummarizeShadowMap();
    ASSERT_TRUE(ShadowSummaryReady());
    const auto [plain, lanes] = DrawInBothForms(balls, [] { EXPECT_TRUE(ShadowSummaryReady()); });
    const auto [lit, dark] = LitAndDark(plain);
    EXPECT_GT(lit, W * H / 40);
    EXPECT_GT(dark, W * H / 40);
    EXPECT_GT(plain.drawn.size(), 300u);
    ExpectSameBits(lanes, plain);
}

INSTANTIATE_TEST_SUITE_P(VectorForms, SpheresStampedSummarized, ::testing::Values(TForm::Avx2, TForm::Avx512),
                         [](const ::testing::TestParamInfo<TForm>& info) {
                             return std::string(info.param == TForm::Avx2 ? "Avx2" : "Avx512");
                         });
// Spheres decided wholly in shadow or wholly lit from the shadow map's block bounds
// (render/bitmapfuncs32b3d_wholeshadow.h), which the AVX-512 form then draws without a
// shadow test per pixel: the bounds taken as the frame takes them after its shadow pass,
// and how many of the balls they decide each way, with the bounds the wide form asks
// them for (none where the processor lacks AVX-512).
struct TWholeCounts {
    int dark = 0, lit = 0;
};
TWholeCounts SummarizeAndCountWhole(const std::vector<TBall>& balls) {
    SummarizeShadowMap();
    TWholeCounts n;
    raster::AllowAvx512(true);
    if (!raster::Avx512Enabled()) return n;
    for (const TBall& b : balls) {
        const double vrall = b.vr + 0.5;
        if (!(b.vr >= 1.0 && b.vx - (vrall + 1.0) > Scenebegx && b.vx + (vrall + 1.0) < Scenelastx)) continue;
        const int xlo = raster::FloorOfInt(b.vx - vrall) + 1;
        const int xhi = raster::FloorOfInt(b.vx + vrall);
        const int begy = raster::FirstAbove(b.vy - vrall, Scenebegy, Scenelasty);
        const int lasty = raster::LastNotAbove(b.vy + vrall, Scenebegy, Scenelasty);
        if (xhi - xlo >= 64 || lasty - begy >= 64 || lasty < begy) continue;
        const TWholeShadow whole = WholeSphereShadow(xlo, xhi, begy, lasty, b.z, b.zr);
        n.dark += whole == TWholeShadow::Dark ? 1 : 0;
        n.lit += whole == TWholeShadow::Lit ? 1 : 0;
    }
    return n;
}

// An oblique light and a map whose cells all lie nearer to the light than the spheres'
// shadow points (empty in patches, and the points reaching beyond the map's edges): most
// spheres wholly in shadow, those over the patches or beyond the map partly or wholly
// lit. Every pixel, depth, identity and span as the plain form.
TEST_P(SpheresStampedForms, GiveThePlainFormsBitsWhollyInShadow) {
    const auto [zlo, zhi] = CastObliqueShadows(LanesW, LanesH, 20.0, 60.0);
    TUniforms next{9191u};
    FillShadowsInPatches(41, 47, 6, zlo - 300.0, zlo - 1.0, next);
    const std::vector<TBall> balls = LanesTestBalls();
    EXPECT_GT(SummarizeAndCountWhole(balls).dark, raster::Avx512Enabled() ? 100 : -1);
    ExpectLitAndDarkAsThePlainForm(balls);
}

// The same with the cells all deeper than the spheres' shadow points: the spheres within
// the map wholly lit.
TEST_P(SpheresStampedForms, GiveThePlainFormsBitsWhollyLit) {
    const auto [zlo, zhi] = CastObliqueShadows(LanesW, LanesH, 20.0, 60.0);
    ASSERT_LT(zhi + 300.0, 32767.0);
    TUniforms next{9292u};
    FillShadowsInPatches(41, 47, 6, zhi + 1.0, zhi + 300.0, next);
    const std::vector<TBall> balls = LanesTestBalls();
    EXPECT_GT(SummarizeAndCountWhole(balls).lit, raster::Avx512Enabled() ? 100 : -1);
    const auto [plain, lanes] = DrawInBothForms(balls);
    EXPECT_GT(plain.drawn.size(), 1000u);
    ExpectSameBits(lanes, plain);
}

// Spheres at the bounds' edges: a light along the line of sight (each point's shadow
// depth is its depth), the map's left half at depths 130..150 with 150 in every block and
// its right half at 150..170 with 150 in every block. On the left, spheres whose nearest
// points lie one unit deeper than 150 (wholly in shadow, decided), a millionth or a
// half deeper (in shadow, the first left undecided), at 150 (the nearest pixels lit) and
// one unit nearer; on the right, spheres whose deepest points (the rim, at the centre's
// depth) lie one unit nearer than 150 (wholly lit, decided), at 150 (lit, undecided) and
// one unit deeper. Every pixel, depth, identity and span as the plain form.
TEST_P(SpheresStampedForms, GiveThePlainFormsBitsAtTheWholeBoundsEdges) {
    constexpr int W = LanesW, H = LanesH;
    test::CastShadowsAlongTheView();
    Prepare(W, H, true, true);
    constexpr double edge = 150.0;
    ASSERT_EQ(ShadPos(0.0, 0.0, edge).z, edge);
    // Shadow x of pixel x: (x - xsred) x z / kamzx + 499.5, xsred 199.5, kamzx 100.
    ASSERT_EQ(xsred, 199.5);
    TUniforms next{5150u};
    for (int y = 0; y < ShadowMapSize; ++y)
        for (int x = 0; x < ShadowMapSize; ++x) {
            const double away = next() < 0.5 ? 0.0 : std::floor(1.0 + 20.0 * next());
            (*Shadows)[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] =
                static_cast<std::int16_t>(x < 500 ? edge - away : edge + away);
        }
    std::vector<TBall> balls;
    const double nearest[5] = {1.0, 1e-6, 0.5, 0.0, -1.0};
    const double deepest[3] = {-1.0, 0.0, 1.0};
    for (int i = 0; i < 150; ++i) {
        const double vr = 2.0 + 14.0 * next(), zr = 0.5 + 3.0 * next();
        const double vy = 20.0 + 260.0 * next();
        // Left: x at most 180 (shadow x below 474 at depths up to 155); right: at least 220.
        balls.push_back({20.0 + (160.0 - vr) * next(), vy, edge + nearest[i % 5] + zr, vr, zr});
        balls.push_back({220.0 + vr + (160.0 - vr) * next(), vy, edge + deepest[i % 3], vr, zr});
    }
    const TWholeCounts whole = SummarizeAndCountWhole(balls);
    EXPECT_GT(whole.dark, raster::Avx512Enabled() ? 20 : -1);
    EXPECT_GT(whole.lit, raster::Avx512Enabled() ? 40 : -1);
    ExpectLitAndDarkAsThePlainForm(balls);
}

// The AVX-512 form works out the circle profile of the covered pixels instead of reading
// it from the table: the same float at every index of the table.
TEST(SpheresStampedWide, WorkedOutProfileIsTheTable) {
    raster::AllowAvx512(true);
    if (!raster::Avx512Enabled()) GTEST_SKIP() << "the processor lacks AVX-512";
    EXPECT_TRUE(WideProfileGivesTheTable());
}

INSTANTIATE_TEST_SUITE_P(VectorForms, SpheresStampedForms, ::testing::Values(TForm::Avx2, TForm::Avx512),
                         [](const ::testing::TestParamInfo<TForm>& info) {
                             return std::string(info.param == TForm::Avx2 ? "Avx2" : "Avx512");
                         });

}  // namespace
}  // namespace qm
