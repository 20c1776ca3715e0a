// The fast (line-bundle) and the exact (per-pixel) cylinder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

#include "raster_fixture.h"
#include "render/bitmapfuncs32b3d_cylinders.h"
#include "render/bitmapfuncs32b3d_record.h"
#include "render/framebands.h"
#include "render/rastersimd.h"

namespace qm {
namespace {

using test::FillShadowsInPatches;
using test::RasterTest;
using test::TUniforms;
using test::TWindowBits;

// A bond as the fast cylinder takes it.
struct TBond {
    double vx1, vy1, vx2, vy2, vr1, vr2, kparr, z1, z2, zrad, kc1, kmidc;
    bool transp = false;
};

// Draws the bonds by the fast cylinder with identities from 1 on, each in the two surfaces
// first(id) and second(id).
template <class First, class Second>
void PutBonds(const std::vector<TBond>& bonds, const First& first, const Second& second) {
    int id = 1;
    for (const TBond& b : bonds) {
        PutCountedFast3dCylinder(b.vx1, b.vy1, b.vx2, b.vy2, b.vr1, b.vr2, b.kparr, b.z1, b.z2, b.zrad, id,
                                 first(id), second(id), b.kc1, b.kmidc, b.transp);
        ++id;
    }
}

tSurface RedSurf() { return Surface({0.8, 0.1, 0.1}, {0.8, 0.1, 0.1}, GrayColor(0.2), 4); }
tSurface BlueSurf() { return Surface({0.1, 0.1, 0.8}, {0.1, 0.1, 0.8}, GrayColor(0.2), 4); }

class CylindersRaster : public RasterTest {
protected:
    void SetUp() override {
        RasterTest::SetUp();
        Prepare(100, 60, true, true);
        Fogging = false;
    }
    // Red and blue pixels as the two surfaces paint them.
    static bool Reddish(IntColor c) { return Red(c) > Blue(c) + 40; }
    static bool Bluish(IntColor c) { return Blue(c) > Red(c) + 40; }

    // Draws with the fast or the exact rasteriser.
    static void Draw(bool fast, double vx1, double vy1, double vx2, double vy2, double vr1,
                     double vr2, double kparr, double z1, double z2, double zrad, int id,
                     const tSurface& c1, const tSurface& c2, double kc1, double kmidc, bool transp) {
        if (fast)
            PutCountedFast3dCylinder(vx1, vy1, vx2, vy2, vr1, vr2, kparr, z1, z2, zrad, id, c1, c2, kc1,
                                     kmidc, transp);
        else
            PutCountedCool3dCylinder(vx1, vy1, vx2, vy2, vr1, vr2, kparr, z1, z2, zrad, id, c1, c2, kc1,
                                     kmidc, transp);
    }

    // The bonds drawn by one form (0 the plain one, 1 the AVX2 lanes, 2 the AVX-512 lanes)
    // in a fresh width x height scene, whole or as the band given: the window as drawn.
    template <class First, class Second>
    TWindowBits DrawBonds(int form, int width, int height, const TBandContext* band, const std::vector<TBond>& bonds,
                          const First& first, const Second& second) {
        PrepareForForm(form, width, height);
        TBandContext copy;
        if (band != nullptr) {
            copy = *band;
            CurBand = &copy;
        }
        PutBonds(bonds, first, second);
        CurBand = nullptr;
        AllowEveryForm();
        return WindowBits(width, height);
    }
    // 200 bonds (from seed) across a LayoutW x LayoutH window and beyond its edges, drawn in
    // the AVX2 and AVX-512 forms over depth rows of every layout: as prepared (even), not
    // even (a row set again: the rows' pointers read from the tables), and for each stride
    // given the rows of another block that far apart, downward and upward; every pixel,
    // depth, identity and recorded span as the plain form gives them over the prepared rows.
    static constexpr int LayoutW = 200, LayoutH = 150;
    void ExpectBundlesOverRowsOfEveryLayoutAsPlain(std::uint32_t seed, const std::vector<int>& strides) {
        constexpr int W = LayoutW, H = LayoutH;
        const tSurface red = RedSurf(), blue = BlueSurf();
        TUniforms next{seed};
        std::vector<TBond> bonds;
        for (int i = 0; i < 200; ++i) {
            // Some reach beyond the window, in every direction (steps along x and along y).
            const double x = -10.0 + 220.0 * next(), y = -10.0 + 170.0 * next();
            const double a = 6.283 * next(), len = 3.0 + 40.0 * next();
            const double r = 0.6 + 4.0 * next();
            bonds.push_back({x, y, x + len * std::cos(a), y + len * std::sin(a), r, r * (0.7 + 0.3 * next()),
                             -0.5 + next(), 10.0 + 20.0 * next(), 10.0 + 20.0 * next(), 0.2 + 2.0 * next(),
                             0.2 + 0.6 * next(), 0.1 * (i % 4)});
        }
        const int widest = *std::max_element(strides.begin(), strides.end());
        std::vector<float> block(static_cast<std::size_t>(widest) * H + W, EmptyDepth);
        // layout 0: as prepared; 1: not even; 2 + 2k and 3 + 2k: the other block at stride
        // k, downward and upward (the picture's rows run downward in memory).
        const auto draw = [&](int form, int layout) {
            PrepareForForm(form, W, H);
            EXPECT_TRUE(Rows.Even());
            EXPECT_TRUE(Depth.Even());
            if (layout == 1) {
                Depth.SetRow(H / 2, Depth.Ptr(0, H / 2));
                EXPECT_FALSE(Depth.Even());
            }
            if (layout >= 2) {
                const int stride = strides[static_cast<std::size_t>((layout - 2) / 2)];
                const bool up = layout % 2 == 1;
                std::fill(block.begin(), block.end(), EmptyDepth);
                for (int y = 0; y < H; ++y) {
                    const int row = up ? H - 1 - y : y;
                    Depth.SetRow(y, block.data() + static_cast<std::size_t>(row) * stride);
                }
                Depth.MeasureStride();
                EXPECT_TRUE(Depth.Even());
                EXPECT_EQ(Depth.Stride(), up ? -stride : stride);
            }
            PutBonds(bonds, [&](int id) -> const tSurface& { return id % 2 == 0 ? red : blue; },
                     [&](int id) -> const tSurface& { return id % 2 == 0 ? blue : red; });
            AllowEveryForm();
            return WindowBits(W, H);
        };
        const TWindowBits plain = draw(0, 0);
        EXPECT_GT(static_cast<int>(Painted().size()), W * H / 8);
        const int layouts = 2 + 2 * static_cast<int>(strides.size());
        for (int form = 1; form <= (raster::Avx512Enabled() ? 2 : 1); ++form)
            for (int layout = 0; layout < layouts; ++layout) {
                SCOPED_TRACE(::testing::Message() << (form == 1 ? "AVX2" : "AVX-512") << ", layout " << layout);
                ExpectSameWindowBits(draw(form, layout), plain, W);
            }
        // The depth rows back in the depth buffer.
        PrepareForForm(0, W, H);
        AllowEveryForm();
    }

    // Rows begy..lasty as one band of a frame in bands, replayed over the scene's sectors.
    static TBandContext ReplayedBand(int begy, int lasty) {
        TBandContext band;
        band.begy = begy;
        band.lasty = lasty;
        band.replay = true;
        band.late.sectors = sectors;
        return band;
    }

    // Stored depths and pixels that change from pixel to pixel: three in ten depths at
    // level - 1, level or level + 1, one in ten empty, the rest anywhere from 10 to 32;
    // every pixel a colour of its own.
    struct TScattered {
        std::vector<float> depths;
        std::vector<IntColor> colours;
    };
    static TScattered ScatteredBuffers(TUniforms& next, int width, int height, double level) {
        TScattered r;
        r.depths.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        r.colours.resize(r.depths.size());
        for (std::size_t i = 0; i < r.depths.size(); ++i) {
            const double v = next();
            r.depths[i] = v < 0.3 ? static_cast<float>(level - 1.0 + std::floor(3.0 * next()))
                                  : (v < 0.4 ? EmptyDepth : static_cast<float>(10.0 + 22.0 * next()));
            r.colours[i] = static_cast<IntColor>(0xFF000000u | static_cast<std::uint32_t>(next() * 16777215.0));
        }
        return r;
    }
    // 240 bonds across a 220 x 160 window and beyond its edges, every levelevery-th of them
    // at depth level through and through (no depth across it either), the others at
    // depths from 10 to 30.
    static std::vector<TBond> ScatteredBonds(TUniforms& next, int levelevery, double level) {
        std::vector<TBond> bonds;
        for (int i = 0; i < 240; ++i) {
            const double x = -5.0 + 230.0 * next(), y = -5.0 + 170.0 * next();
            const double a = 6.283 * next(), len = 3.0 + 36.0 * next();
            const double r = 0.6 + 4.0 * next();
            const bool flat = i % levelevery == 0;
            const double z1 = flat ? level : 10.0 + 20.0 * next(), z2 = flat ? level : 10.0 + 20.0 * next();
            bonds.push_back({x, y, x + len * std::cos(a), y + len * std::sin(a), r, r * (0.7 + 0.3 * next()),
                             flat ? 0.0 : -0.5 + next(), z1, z2, flat ? 0.0 : 0.2 + 2.0 * next(),
                             0.2 + 0.6 * next(), 0.1 * (i % 4)});
        }
        return bonds;
    }
    // The bonds drawn by one form, red and blue by turns, over the scattered buffers.
    TWindowBits DrawOver(int form, int width, int height, const TScattered& under, const std::vector<TBond>& bonds) {
        PrepareForForm(form, width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const auto i = static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x);
                Depth[y][x] = under.depths[i];
                Rows[y][x] = under.colours[i];
            }
        const tSurface red = RedSurf(), blue = BlueSurf();
        PutBonds(bonds, [&](int id) -> const tSurface& { return id % 2 == 0 ? red : blue; },
                 [&](int id) -> const tSurface& { return id % 2 == 0 ? blue : red; });
        AllowEveryForm();
        return WindowBits(width, height);
    }
    // How many pixels the drawing changed.
    static int Changed(const TWindowBits& drawn, const TScattered& under) {
        int changed = 0;
        for (std::size_t i = 0; i < under.colours.size(); ++i) changed += drawn.pixels[i] != under.colours[i] ? 1 : 0;
        return changed;
    }
    // The bonds drawn over the scattered buffers (width x height) in the plain form, many of
    // its pixels painted over and many left as they were, and in every other form: the same
    // bits.
    void ExpectDrawnOverAsPlain(int width, int height, const TScattered& under, const std::vector<TBond>& bonds) {
        const auto draw = [&](int form) { return DrawOver(form, width, height, under, bonds); };
        const TWindowBits plain = draw(0);
        const int changed = Changed(plain, under);
        EXPECT_GT(changed, width * height / 10);
        EXPECT_LT(changed, width * height * 9 / 10);
        ExpectEveryFormAsPlain(draw, plain, width);
    }

    // The bonds with shadows over the scattered buffers (width x height, bonds at depth
    // level among them), on maps of 6 and of 6000 cells per unit (the shadow points within
    // the map, and reaching far beyond it): cells random, empty in patches (patchw x patchh,
    // every every-th), the cells under the window's points at depth level (on every row of
    // cells, or every tierows-th one) the points' own depths, rounded, one below or one
    // above, so that the steps' and end points' shadow tests tie and their answers change
    // from step to step; the first cell deeper than any point, which no point beyond the
    // map may take its answer from. Every form gives the plain form's bits.
    void ExpectShadowedOverScatteredAsPlain(int width, int height, double level, const std::vector<TBond>& bonds,
                                            const TScattered& under, std::uint32_t seed, int patchw, int patchh,
                                            int every, int tierows) {
        const int W = width, H = height;
        const auto [zlo, zhi] = CastObliqueShadows(W, H, 5.0, 45.0);
        ASSERT_LT(zhi, 30000.0);
        for (const double cells : {6.0, 6000.0}) {
            SCOPED_TRACE(::testing::Message() << "map cells per unit " << cells);
            Shadk = cells;
            CountQuickMatrix();
            TUniforms state{seed};
            FillShadowsInPatches(patchw, patchh, every, zlo, zhi, state);
            int tied = 0;
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    const TVect sp = ShadPos((x - xsred) * level / kamzx, (y - ysred) * level / kamzy, level);
                    const double rx = std::nearbyint(sp.x), ry = std::nearbyint(sp.y);
                    if (rx < 0.0 || rx >= ShadowMapSize || ry < 0.0 || ry >= ShadowMapSize ||
                        static_cast<int>(ry) % tierows != tierows - 1)
                        continue;
                    (*Shadows)[static_cast<std::size_t>(ry)][static_cast<std::size_t>(rx)] =
                        static_cast<std::int16_t>(std::nearbyint(sp.z) - 1.0 + std::floor(3.0 * state()));
                    ++tied;
                }
            if (cells < 100.0) {
                EXPECT_GT(tied, W * H / 2 / tierows);
            }
            (*Shadows)[0][0] = std::numeric_limits<std::int16_t>::min();
            ExpectDrawnOverAsPlain(W, H, under, bonds);
        }
    }
};

TEST_F(CylindersRaster, EndsCloserThanOnePixelDrawNothing) {
    for (bool fast : {true, false}) {
        SCOPED_TRACE(fast);
        Prepare(100, 60, true, true);
        Draw(fast, 50, 30, 50.6, 30.7, 8, 8, 0.5, 10, 10, 1, 7, RedSurf(), BlueSurf(), 0.5, 0.1, false);
        EXPECT_TRUE(Painted().empty());
        EXPECT_EQ(IdAt(50, 30), 0);
    }
}

TEST_F(CylindersRaster, TwoHalvesMeetInTheMiddle) {
    for (bool fast : {true, false}) {
        SCOPED_TRACE(fast);
        Prepare(100, 60, true, true);
        Draw(fast, 20, 30, 80, 30, 6, 6, 0.0, 10, 10, 1, 4, RedSurf(), BlueSurf(), 0.5, 0.02, false);
        for (int x = 22; x <= 78; ++x) {
            if (x < 48) {
                EXPECT_TRUE(Reddish(Pixel(x, 30))) << x;
            }
            if (x > 52) {
                EXPECT_TRUE(Bluish(Pixel(x, 30))) << x;
            }
        }
        // The outline is recorded under the identity; nothing beyond the radius is painted.
        EXPECT_EQ(IdAt(50, 33), 4);
        for (int x = 20; x <= 80; ++x) {
            EXPECT_EQ(Pixel(x, 38), Back) << x;
            EXPECT_EQ(Pixel(x, 22), Back) << x;
        }
    }
}

TEST_F(CylindersRaster, FirstSurfaceAloneFromKc1One) {
    for (bool fast : {true, false}) {
        SCOPED_TRACE(fast);
        Prepare(100, 60, true, true);
        Draw(fast, 15, 10, 85, 50, 7, 5, 0.3, 10, 14, 1, 4, RedSurf(), BlueSurf(), 1.0, 0.0, false);
        const auto painted = Painted();
        EXPECT_GT(painted.size(), 300u);
        for (const auto& p : painted) EXPECT_FALSE(Bluish(Pixel(p.first, p.second))) << p.first << "," << p.second;
    }
}

TEST_F(CylindersRaster, EqualRadiiMeasureTheColourZoneFromEndTwo) {
    // End 2 counts as the big end: the zone at kc1 = 0.25 lies a quarter from end 1.
    for (bool fast : {true, false}) {
        SCOPED_TRACE(fast);
        Prepare(100, 60, true, true);
        Draw(fast, 10, 30, 90, 30, 5, 5, 0.0, 10, 10, 1, 4, RedSurf(), BlueSurf(), 0.25, 0.01, false);
        EXPECT_TRUE(Reddish(Pixel(25, 30)));
        EXPECT_TRUE(Bluish(Pixel(35, 30)));
        EXPECT_TRUE(Bluish(Pixel(85, 30)));
    }
}

TEST_F(CylindersRaster, ThinCylinderIsOneLineAlongItsAxis) {
    PutCountedFast3dCylinder(10.2, 20.3, 60.2, 20.3, 0.4, 0.3, 0.0, 10, 10, 0.1, 3, RedSurf(), RedSurf(), 1.0, 0.0,
                             false);
    const auto painted = Painted();
    for (const auto& p : painted) EXPECT_EQ(p.second, 20) << p.first;
    EXPECT_EQ(painted.size(), 51u);  // x 10..60 (ends rounded) on row 20
}

TEST_F(CylindersRaster, ExactCylinderDepthAndLighting) {
    const double zrad = 1.5;
    PutCountedCool3dCylinder(20, 30, 80, 30, 8, 8, 0.0, 10, 10, zrad, 4, RedSurf(), RedSurf(), 1.0, 0.1, false);
    // On the axis the surface faces the viewer: depth z - zrad, normal (0, 0, -1).
    EXPECT_FLOAT_EQ(DepthAt(50, 30), static_cast<float>(10.0 - zrad));
    EXPECT_EQ(Pixel(50, 30), FColorToInt(FindColor(RedSurf(), {0, 0, -1})));
    // Above the axis by 4 pixels: normal (0, 0.5, -sqrt(0.75)).
    EXPECT_EQ(Pixel(50, 34), FColorToInt(FindColor(RedSurf(), {0, 0.5, -std::sqrt(0.75)})));
    EXPECT_FLOAT_EQ(DepthAt(50, 34), static_cast<float>(10.0 - zrad * std::sqrt(0.75)));
}

TEST_F(CylindersRaster, ExactCylinderInEveryDirection) {
    // The four bounds of the region hold whether the axis runs across, along or
    // slanted to the rows, and from either end.
    const double dirs[][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 0.3}, {0.2, -1}};
    for (const auto& d : dirs) {
        for (double kparr : {0.0, 0.4}) {
            SCOPED_TRACE(::testing::Message() << d[0] << "," << d[1] << " k " << kparr);
            Prepare(100, 60, true, true);
            const double len = std::hypot(d[0], d[1]);
            const double ex = d[0] / len * 20, ey = d[1] / len * 20;
            PutCountedCool3dCylinder(50 - ex, 30 - ey, 50 + ex, 30 + ey, 6, 5, kparr, 10, 12, 1, 4, RedSurf(),
                                     RedSurf(), 1.0, 0.1, false);
            EXPECT_TRUE(Reddish(Pixel(50, 30)));
            // Across the axis at the middle the bond is about 11 pixels wide.
            int across = 0;
            for (int k = -10; k <= 10; ++k) {
                const int x = static_cast<int>(std::lround(50 - ey / 20 * k));
                const int y = static_cast<int>(std::lround(30 + ex / 20 * k));
                if (Pixel(x, y) != Back) ++across;
            }
            EXPECT_GE(across, 9);
            EXPECT_LE(across, 13);
        }
    }
}

TEST_F(CylindersRaster, EndOnCylinderIsRecordedButNotDrawn) {
    // A strongly tapering cone seen along its axis: D <= 0.
    PutCountedCool3dCylinder(50, 30, 52, 30, 20, 2, 1.0, 10, 30, 1, 6, RedSurf(), RedSurf(), 1.0, 0.1, false);
    EXPECT_TRUE(Painted().empty());
    EXPECT_EQ(IdAt(50, 30), 6);
}

TEST_F(CylindersRaster, TransparencyMixesButStillWritesDepth) {
    for (bool fast : {false, true}) {
        SCOPED_TRACE(fast);
        Prepare(100, 60, true, true);
        Draw(fast, 20, 30, 80, 30, 8, 8, 0.0, 10, 10, 1, 4, RedSurf(), RedSurf(), 1.0, 0.1, true);
        EXPECT_LT(DepthAt(50, 30), 10.0f);
    }
    // The exact form mixes half and half with what lies below.
    Prepare(100, 60, true, true);
    PutCountedCool3dCylinder(20, 30, 80, 30, 8, 8, 0.0, 10, 10, 1, 4, RedSurf(), RedSurf(), 1.0, 0.1, true);
    EXPECT_EQ(Pixel(50, 30), MixIntColors05(FColorToInt(FindColor(RedSurf(), {0, 0, -1})), Back));
}

TEST_F(CylindersRaster, FastCylinderIsFoggedByItsMeanDepth) {
    Fogging = true;
    PutCountedFast3dCylinder(20, 30, 80, 30, 8, 8, 0.0, 0.5, 0.5, 0.1, 4, RedSurf(), RedSurf(), 1.0, 0.1, false);
    const IntColor nearpix = Pixel(50, 30);
    Prepare(100, 60, true, true);
    PutCountedFast3dCylinder(20, 30, 80, 30, 8, 8, 0.0, 11, 31, 0.1, 4, RedSurf(), RedSurf(), 1.0, 0.1, false);
    EXPECT_EQ(Pixel(50, 30), MixIntColors(nearpix, Back, std::exp(-1.0)));
}

TEST_F(CylindersRaster, ShadowedPartsLoseTheMainLight) {
    test::CastShadowsAlongTheView();
    // A caster in front of every cell left of shadow x 499.5 (scene x below xsred).
    for (auto& row : *Shadows)
        for (int x = 0; x < 500; ++x) row[static_cast<std::size_t>(x)] = -1000;
    for (bool fast : {false, true}) {
        SCOPED_TRACE(fast);
        Prepare(100, 60, true, true);
        Draw(fast, 10, 30, 90, 30, 6, 6, 0.0, 10, 10, 1, 4, RedSurf(), RedSurf(), 1.0, 0.1, false);
        const IntColor left = Pixel(20, 30);
        const IntColor right = Pixel(80, 30);
        EXPECT_LT(Red(left), Red(right));
        double ns2 = 0, ls2 = 0;
        WatchLightAttitude({0, 0, -1}, ns2, ls2, false);
        EXPECT_EQ(Red(left), Red(FColorToInt(CountAddedColor(RedSurf(), CountColor(RedSurf(), 0, 1), ns2, ls2))));
    }
}

TEST_F(CylindersRaster, DegenerateInputStaysBounded) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        double vx1, vy1, vx2, vy2, vr1, vr2, kparr;
    };
    const Case cases[] = {
        {"end behind the camera", -1e11, -1e11, 50, 30, 5, 5, 0.2},
        {"no number", NAN, 30, 50, 30, 5, 5, 0.2},
        {"infinite radius", 20, 30, 80, 30, inf, 5, 0.2},
        {"huge radii", 20, 30, 80, 30, 1e9, 1e9, 0.2},
        {"huge cone", 20, 30, 80, 31, 1e9, 2, 0.9},
        {"far away giant", -1e9, -1e9, 1e9, 1e9, 1e7, 1e7, 0.0},
        {"foreshortening beyond one", 20, 30, 80, 30, 5, 4, 3.0},
        {"negative radii", 20, 30, 80, 30, -5, -4, 0.2},
        {"zero radius end", 20, 30, 80, 30, 6, 0, 0.5},
    };
    for (bool fast : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.name << (fast ? " fast" : " exact"));
            Prepare(100, 60, true, true);
            Draw(fast, c.vx1, c.vy1, c.vx2, c.vy2, c.vr1, c.vr2, c.kparr, 10, 10, 1, 4, RedSurf(), BlueSurf(), 0.5,
                 0.1, false);
            if (c.vx1 != c.vx1) {
                EXPECT_TRUE(Painted().empty());
            }
        }
    }
    // A cylinder much larger than the picture covers it.
    Prepare(100, 60, true, true);
    PutCountedFast3dCylinder(-1e6, 30, 1e6, 30, 1e5, 1e5, 0.0, 10, 10, 1, 4, RedSurf(), RedSurf(), 1.0, 0.1, false);
    // Lines on the window's outermost rows lie outside the window shrunk by 0.1 pixel.
    const auto painted = Painted();
    for (int y = 1; y < 59; ++y)
        for (int x = 0; x < 100; ++x) EXPECT_TRUE(painted.count({x, y})) << x << "," << y;
}

// The lines of a fast cylinder's bundle placed, lit, laid out and walked in AVX2 lanes and
// in AVX-512 lanes (the usual case: no shadows, opaque), and its outline's rows masked in
// lanes, give the plain form's bits: every pixel, depth, identity and recorded span, for cylinders of one and two colours (of the same and of different
// shininess), transitions of every width, thin ones drawn as one line, ones cut by the
// window's edges or far longer than it, short ones, in front of and behind each other,
// with fog, without the depth buffer, without the second light; and all of it again with
// shadows over a shadow map that puts parts of the lines in shadow.
TEST_F(CylindersRaster, BundleInLanesGivesThePlainFormsBits) {
    if (!raster::Avx2Enabled()) GTEST_SKIP() << "the processor has no AVX2";
    constexpr int W = 300, H = 200;
    std::vector<TBond> bonds = {
        {20.5, 30.25, 250.0, 170.0, 9.0, 6.0, 0.3, 40.0, 60.0, 5.0, 0.5, 0.1, false},  // large, behind
        {-40.0, 100.0, 340.0, 90.0, 5.0, 5.0, 0.0, 30.0, 30.0, 4.0, 0.4, 0.2, false},  // beyond both sides
        {150.0, -20.0, 160.0, 230.0, 4.0, 7.0, -0.5, 20.0, 35.0, 3.0, 0.5, 0.0, false},  // beyond top and bottom
        {-1e5, 50.0, 1e5, 52.0, 3.0, 3.0, 0.0, 10.0, 10.0, 1.0, 0.5, 0.1, false},     // far longer than the window
        {2.0, 2.0, 60.0, 3.0, 2.5, 2.5, 0.0, 5.0, 6.0, 1.0, 0.5, 0.1, false},         // along the top edge
        {100.0, 100.0, 100.4, 130.0, 3.0, 3.0, 0.2, 5.0, 5.0, 1.0, 0.5, 0.1, false},  // nearly vertical
        {80.0, 80.0, 120.0, 120.0, 3.0, 3.0, 0.0, 5.0, 5.0, 1.0, 0.5, 0.1, false},    // diagonal
        {200.0, 20.0, 230.0, 25.0, 0.4, 0.3, 0.0, 5.0, 5.0, 1.0, 0.5, 0.1, false},    // one line
        {30.0, 150.0, 90.0, 160.0, 4.0, 4.0, 0.0, 5.0, 5.0, 1.0, 1.0, 0.0, false},    // one colour
        {40.0, 170.0, 100.0, 180.0, 4.0, 4.0, 0.0, 5.0, 5.0, 1.0, 0.5, 0.1, true},    // transparent
        {250.0, 150.0, 251.5, 150.5, 3.0, 3.0, 0.0, 5.0, 5.0, 1.0, 0.5, 0.1, false},  // short
        {270.0, 60.0, 290.0, 61.0, 3.0, 3.0, 0.0, 1e38, 1e38, 1e37, 0.5, 0.1, false}, // depths to be limited
        {270.0, 80.0, 290.0, 82.0, 3.0, 3.0, 0.0, -4e38, -4e38, 1e37, 0.5, 0.1, false}, // beyond the float range
    };
    TUniforms next{4321u};
    const double kc1s[] = {0.5, 0.5, 0.3, 0.0, 0.8};
    const double kmidcs[] = {0.1, 0.0, 0.3, 0.05, 1.5};
    for (int i = 0; i < 300; ++i) {
        const double x = -10.0 + 320.0 * next(), y = -10.0 + 220.0 * next();
        const double a = 6.283 * next(), len = 2.0 + 40.0 * next();
        const double r = 0.3 + 5.0 * next();
        bonds.push_back({x, y, x + len * std::cos(a), y + len * std::sin(a), r, r * (0.6 + 0.4 * next()),
                         -0.8 + 1.6 * next(), 10.0 + 30.0 * next(), 10.0 + 30.0 * next(), 0.2 + 2.0 * next(),
                         kc1s[i % 5], kmidcs[i / 5 % 5], false});
    }
    // Two colours of the same shininess, or of different ones.
    const tSurface red = RedSurf(), blue = BlueSurf();
    const tSurface shiny = Surface({0.1, 0.7, 0.2}, {0.2, 0.9, 0.1}, GrayColor(0.6), 30);
    // The forms: 0 plain, 1 AVX2 lanes, 2 AVX-512 lanes (where the processor has them);
    // band not null: drawn as that band of a frame in bands draws it (its rows only).
    const auto draw = [&](int form, bool zbuffer, bool fog, bool secondlight, TBandContext* band = nullptr) {
        PrepareForForm(form, W, H, zbuffer);
        Fogging = fog;
        SecondLightCounting = secondlight;
        CurBand = band;
        PutBonds(bonds, [&](int) -> const tSurface& { return red; },
                 [&](int id) -> const tSurface& { return id % 2 == 0 ? blue : shiny; });
        CurBand = nullptr;
        AllowEveryForm();
        Fogging = false;
        SecondLightCounting = true;
        return WindowBits(W, H, zbuffer);
    };
    struct TCase {
        bool zbuffer, fog, secondlight, shadows;
    };
    // With shadows: an oblique main light over a map of random depths around the lines'
    // shadow points (each line's pixels lit and in shadow by turns), empty in patches.
    const auto castshadows = [&] {
        const auto [zlo, zhi] = CastObliqueShadows(W, H, 5.0, 45.0);
        ASSERT_LT(zhi, 30000.0);
        TUniforms cells{99u};
        FillShadowsInPatches(29, 41, 4, zlo, zhi, cells);
    };
    std::vector<IntColor> unshadowed;
    for (const TCase& c : {TCase{true, false, true, false}, TCase{true, true, true, false},
                           TCase{false, false, true, false}, TCase{true, false, false, false},
                           TCase{true, false, true, true}, TCase{true, true, true, true},
                           TCase{false, false, true, true}, TCase{true, false, false, true}}) {
        SCOPED_TRACE(::testing::Message() << "depth buffer " << c.zbuffer << ", fog " << c.fog << ", second light "
                                          << c.secondlight << ", shadows " << c.shadows);
        if (c.shadows && !ShadowBuffering) castshadows();
        const TWindowBits plain = draw(0, c.zbuffer, c.fog, c.secondlight);
        EXPECT_GT(static_cast<int>(Painted().size()), W * H / 3);
        if (!c.shadows && unshadowed.empty()) unshadowed = plain.pixels;
        if (c.shadows && c.zbuffer && !c.fog && c.secondlight) {
            // Many pixels in shadow, and many lit.
            int darker = 0;
            for (std::size_t i = 0; i < plain.pixels.size(); ++i) darker += plain.pixels[i] != unshadowed[i] ? 1 : 0;
            EXPECT_GT(darker, W * H / 10);
            EXPECT_LT(darker, W * H / 2);
        }
        for (int form = 1; form <= (raster::Avx512Enabled() ? 2 : 1); ++form) {
            SCOPED_TRACE(form == 1 ? "AVX2" : "AVX-512");
            const TWindowBits lanes = draw(form, c.zbuffer, c.fog, c.secondlight);
            for (std::size_t i = 0; i < plain.pixels.size(); ++i) {
                const int x = static_cast<int>(i) % W, y = static_cast<int>(i) / W;
                ASSERT_EQ(lanes.pixels[i], plain.pixels[i]) << "pixel " << x << "," << y;
                ASSERT_EQ(lanes.depths[i], plain.depths[i]) << "depth " << x << "," << y;
                ASSERT_EQ(lanes.ids[i], plain.ids[i]) << "identity " << x << "," << y;
            }
            EXPECT_EQ(lanes.drawn, plain.drawn);
        }
        // Drawn as one band of a frame in bands, every form paints the band's rows as the
        // whole picture has them, and nothing beyond them.
        if (c.zbuffer && !c.fog && !c.shadows) {
            for (int form = 0; form <= (raster::Avx512Enabled() ? 2 : 1); ++form) {
                SCOPED_TRACE(::testing::Message() << "form " << form << " in a band");
                TBandContext band;
                band.begy = 73;
                band.lasty = 131;
                // Its records as a band's late records (no frame's lists of figures here).
                band.replay = true;
                band.late.sectors = sectors;
                const TWindowBits inband = draw(form, c.zbuffer, c.fog, c.secondlight, &band);
                for (std::size_t i = 0; i < plain.pixels.size(); ++i) {
                    const int x = static_cast<int>(i) % W, y = static_cast<int>(i) / W;
                    const bool inside = y >= band.begy && y <= band.lasty;
                    ASSERT_EQ(inband.pixels[i], inside ? plain.pixels[i] : Back) << "pixel " << x << "," << y;
                    if (inside) {
                        ASSERT_EQ(inband.depths[i], plain.depths[i]) << "depth " << x << "," << y;
                    }
                }
            }
        }
    }
}

// Bundles of every number of lines from one to beyond eight, lit in AVX2 lanes and in
// AVX-512 lanes (there in groups as wide as their lines when they are fewer than eight),
// with one surface or two of the same or of different shininess (a high one, whose
// factors are 0 from an exponent of 10 on), give the plain form's bits: every pixel,
// depth, identity and recorded span.
TEST_F(CylindersRaster, BundlesOfEveryLineCountGiveThePlainFormsBits) {
    if (!raster::Avx2Enabled()) GTEST_SKIP() << "the processor has no AVX2";
    constexpr int W = 320, H = 240;
    const tSurface red = RedSurf(), blue = BlueSurf();
    const tSurface shiny = Surface({0.1, 0.7, 0.2}, {0.2, 0.9, 0.1}, GrayColor(0.6), 30);
    const tSurface dull = Surface({0.7, 0.6, 0.2}, {0.6, 0.5, 0.1}, GrayColor(0.5), 0.7);
    const auto draw = [&](int form, bool secondlight) {
        PrepareForForm(form, W, H);
        SecondLightCounting = secondlight;
        int id = 1;
        for (int k = 0; k < 48; ++k) {
            // Radii 0.55 to 9.95 pixels, in a grid of 8 x 6 cells inside the window, turned
            // every way.
            const double r = 0.55 + 0.2 * k;
            const double cx = 20.0 + 40.0 * (k % 8), cy = 20.0 + 40.0 * (k / 8);
            const double a = 0.37 * k;
            const double dx = 9.0 * std::cos(a), dy = 9.0 * std::sin(a);
            const tSurface& c2 = k % 3 == 0 ? blue : (k % 3 == 1 ? shiny : dull);
            PutCountedFast3dCylinder(cx - dx, cy - dy, cx + dx, cy + dy, r, r * (k % 2 == 0 ? 1.0 : 0.8),
                                     -0.6 + 0.025 * k, 10.0 + k, 12.0 + k, 0.5 + 0.1 * k, id++,
                                     k % 4 == 0 ? shiny : red, c2, 0.3 + 0.01 * k, 0.05 * (k % 5), false);
        }
        AllowEveryForm();
        SecondLightCounting = true;
        return WindowBits(W, H);
    };
    for (const bool secondlight : {true, false}) {
        SCOPED_TRACE(::testing::Message() << "second light " << secondlight);
        const TWindowBits plain = draw(0, secondlight);
        EXPECT_GT(static_cast<int>(Painted().size()), W * H / 8);
        ExpectEveryFormAsPlain([&](int form) { return draw(form, secondlight); }, plain, W);
    }
}

// Bundles whose depths lie far from the camera and close together (depths across a line
// and along it within a few float steps of each other), so that stored depths, end points
// and steps round to the same floats and tie everywhere: the transitions' ends, their
// first ends drawn once, the steps in lanes' lay-out and the usual loops give the plain
// form's bits (every pixel, depth, identity and recorded span), for transitions of every
// width (none at all included) and bundles drawn over each other at the same depths.
TEST_F(CylindersRaster, BundlesAtTiedDepthsGiveThePlainFormsBits) {
    if (!raster::Avx2Enabled()) GTEST_SKIP() << "the processor has no AVX2";
    constexpr int W = 240, H = 180;
    const tSurface red = RedSurf(), blue = BlueSurf();
    TUniforms next{97u};
    std::vector<TBond> bonds;
    const double kmidcs[] = {0.0, 0.02, 0.1, 0.4};
    for (int i = 0; i < 160; ++i) {
        const double x = 30.0 + 180.0 * next(), y = 30.0 + 120.0 * next();
        const double a = 6.283 * next(), len = 3.0 + 24.0 * next();
        const double r = 0.6 + 3.5 * next();
        // About 1e6 from the camera, where floats lie 1/16 apart: the depths of a bundle
        // differ by a few of those steps at most.
        const double z = 1.0e6 + 0.25 * std::floor(8.0 * next());
        bonds.push_back({x, y, x + len * std::cos(a), y + len * std::sin(a), r, r * (0.7 + 0.3 * next()),
                         -0.5 + next(), z, z + 0.0625 * std::floor(4.0 * next()), 0.01 + 0.2 * next(),
                         0.2 + 0.6 * next(), kmidcs[i % 4]});
        // Every fourth bond drawn again at the same place and depths in the other colours.
        if (i % 4 == 3) {
            TBond again = bonds.back();
            again.kc1 = 1.0 - again.kc1;
            bonds.push_back(again);
        }
    }
    const auto draw = [&](int form) {
        PrepareForForm(form, W, H);
        PutBonds(bonds, [&](int id) -> const tSurface& { return id % 2 == 0 ? red : blue; },
                 [&](int id) -> const tSurface& { return id % 2 == 0 ? blue : red; });
        AllowEveryForm();
        return WindowBits(W, H);
    };
    const TWindowBits plain = draw(0);
    EXPECT_GT(static_cast<int>(Painted().size()), W * H / 8);
    ExpectEveryFormAsPlain(draw, plain, W);
}

// Bundles drawn over depths and pixels that change from pixel to pixel (stored depths
// scattered around the bonds' own, so that the depth tests of a piece's steps and end
// points pass and fail by turns along it, and bonds at one depth over stored depths of
// that very float, where the tests tie), every pixel a colour of its own: the forms
// whose steps and end points store through the tests' masks leave every element whose
// test fails as it was, and give the plain form's bits (every pixel, depth, identity and
// recorded span), bundles over each other included.
TEST_F(CylindersRaster, BundlesOverScatteredDepthsGiveThePlainFormsBits) {
    if (!raster::Avx2Enabled()) GTEST_SKIP() << "the processor has no AVX2";
    constexpr int W = 220, H = 160;
    TUniforms next{31337u};
    // Every third bond at depth 20 through and through (no depth across it either).
    const std::vector<TBond> bonds = ScatteredBonds(next, 3, 20.0);
    // The same scattered depths and colours under every form.
    const TScattered under = ScatteredBuffers(next, W, H, 20.0);
    ExpectDrawnOverAsPlain(W, H, under, bonds);
}

// Bundles with wide transitions (up to nine tenths of the bond, so that the transitions
// and the silhouettes' middle pieces, whose colours change along them, walk many steps in
// every direction) drawn over scattered depths and colours, ties included: the forms whose
// transitions and silhouettes store through the depth tests' masks, their colours mixed
// and blended at every step, give the plain form's bits (every pixel, depth, identity and
// recorded span), bundles over each other included.
TEST_F(CylindersRaster, BundlesWithWideTransitionsOverScatteredDepthsGiveThePlainFormsBits) {
    if (!raster::Avx2Enabled()) GTEST_SKIP() << "the processor has no AVX2";
    constexpr int W = 220, H = 160;
    TUniforms next{8086u};
    // Every fourth bond at depth 20 through and through.
    std::vector<TBond> bonds = ScatteredBonds(next, 4, 20.0);
    for (std::size_t i = 0; i < bonds.size(); ++i) bonds[i].kmidc = 0.3 + 0.1 * static_cast<double>(i % 7);
    const TScattered under = ScatteredBuffers(next, W, H, 20.0);
    ExpectDrawnOverAsPlain(W, H, under, bonds);
}

// Bonds just inside the window's right edge and its last rows, over scattered depths (so
// that many are found hidden), where the hidden test's loads of sixteen depths reach the
// window's last columns: the same bits in every form.
TEST_F(CylindersRaster, BundlesAtTheWindowsLastColumnsGiveThePlainFormsBits) {
    if (!raster::Avx2Enabled()) GTEST_SKIP() << "the processor has no AVX2";
    constexpr int W = 150, H = 110;
    const tSurface red = RedSurf(), blue = BlueSurf();
    TUniforms next{4243u};
    std::vector<TBond> bonds;
    for (int i = 0; i < 200; ++i) {
        const double r = 0.6 + 5.0 * next();
        const double a = 6.283 * next(), len = 2.0 + 20.0 * next();
        const double ex = len * std::cos(a), ey = len * std::sin(a);
        // The bond's right end (or its lower end) a few pixels inside the window.
        const double x = W - 1.0 - r - 1.5 - 3.0 * next() - std::max(ex, 0.0);
        const double y = i % 2 == 0 ? H - 1.0 - r - 1.5 - 3.0 * next() - std::max(ey, 0.0) : 10.0 + 90.0 * next();
        bonds.push_back({x, y, x + ex, y + ey, r, r * (0.7 + 0.3 * next()), -0.5 + next(), 10.0 + 20.0 * next(),
                         10.0 + 20.0 * next(), 0.2 + 2.0 * next(), 0.2 + 0.6 * next(), 0.1 * (i % 4)});
    }
    std::vector<float> depths(static_cast<std::size_t>(W) * H);
    for (float& d : depths) d = next() < 0.5 ? EmptyDepth : static_cast<float>(10.0 + 22.0 * next());
    const auto draw = [&](int form) {
        PrepareForForm(form, W, H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                Depth[y][x] = depths[static_cast<std::size_t>(y) * W + static_cast<std::size_t>(x)];
        PutBonds(bonds, [&](int id) -> const tSurface& { return id % 2 == 0 ? red : blue; },
                 [&](int id) -> const tSurface& { return id % 2 == 0 ? blue : red; });
        AllowEveryForm();
        return WindowBits(W, H);
    };
    const TWindowBits plain = draw(0);
    EXPECT_GT(plain.drawn.size(), 100u);
    ExpectEveryFormAsPlain(draw, plain, W);
}

// Bundles drawn over the same buffers whose row tables are even (each row a fixed stride
// after the one before, as the frame's are: the lines' steps and end points find their
// elements from that stride), not even (a row set again: the rows' pointers read from the
// tables), or over depth rows elsewhere, a fixed stride apart wider than the window or
// running the other way, give the same bits: every pixel, depth, identity and recorded
// span, in the AVX2 and AVX-512 forms, and the plain form's.
TEST_F(CylindersRaster, BundlesOverRowsOfEveryLayoutGiveTheSameBits) {
    if (!raster::Avx2Enabled()) GTEST_SKIP() << "the processor has no AVX2";
    ExpectBundlesOverRowsOfEveryLayoutAsPlain(2024u, {LayoutW + 7});
}

// The same with shadows, over a map of random cells and empty patches: the shadowed
// pieces' end points and steps over depth rows of every layout (the end points' offsets
// from the lay-out in an even depth buffer whose rows run either way, as far apart as the
// picture's or not) give the same bits in the AVX2 and AVX-512 forms as the plain form
// over the prepared rows: every pixel, depth, identity and recorded span.
TEST_F(CylindersRaster, ShadowedBundlesOverRowsOfEveryLayoutGiveTheSameBits) {
    if (!raster::Avx2Enabled()) GTEST_SKIP() << "the processor has no AVX2";
    const auto [zlo, zhi] = CastObliqueShadows(LayoutW, LayoutH, 5.0, 45.0);
    ASSERT_LT(zhi, 30000.0);
    TUniforms state{29u};
    FillShadowsInPatches(21, 33, 4, zlo, zhi, state);
    ExpectBundlesOverRowsOfEveryLayoutAsPlain(3033u, {LayoutW, LayoutW + 7});
}

// Bundles with shadows over maps whose shadow points reach beyond the map on every side
// (as far as a thousand times its width, negative cells included) or lie on it, drawn
// whole and as one band of a frame in bands, and bundles at tied depths (stored depths,
// end points and steps rounding to the same floats, transitions' first ends painted by
// a step in shadow): the lanes' forms give the plain form's bits (every pixel, depth,
// identity and recorded span).
TEST_F(CylindersRaster, ShadowedBundlesGiveThePlainFormsBits) {
    if (!raster::Avx2Enabled()) GTEST_SKIP() << "the processor has no AVX2";
    constexpr int W = 300, H = 200;
    TUniforms next{777u};
    std::vector<TBond> bonds = {
        {-40.0, 100.0, 340.0, 90.0, 5.0, 5.0, 0.0, 30.0, 30.0, 4.0, 0.4, 0.2},   // beyond both sides
        {150.0, -20.0, 160.0, 230.0, 4.0, 7.0, -0.5, 20.0, 35.0, 3.0, 0.5, 0.0}, // beyond top and bottom
        {2.0, 2.0, 60.0, 3.0, 2.5, 2.5, 0.0, 5.0, 6.0, 1.0, 0.5, 0.1},          // along the top edge
        {100.0, 100.0, 100.4, 130.0, 3.0, 3.0, 0.2, 5.0, 5.0, 1.0, 0.5, 0.1},   // nearly vertical
    };
    const double kmidcs[] = {0.0, 0.02, 0.1, 0.4};
    for (int i = 0; i < 240; ++i) {
        const double x = -10.0 + 320.0 * next(), y = -10.0 + 220.0 * next();
        const double a = 6.283 * next(), len = 3.0 + 40.0 * next();
        const double r = 0.5 + 5.0 * next();
        // Every other bond at tied depths about 40 from the camera (floats there 1/262144
        // apart, the bond's depths a few of them apart).
        const bool tied = i % 2 == 1;
        const double z = tied ? 40.0 + std::ldexp(std::floor(8.0 * next()), -18) : 10.0 + 30.0 * next();
        const double z2 = tied ? z + std::ldexp(std::floor(4.0 * next()), -18) : 10.0 + 30.0 * next();
        bonds.push_back({x, y, x + len * std::cos(a), y + len * std::sin(a), r, r * (0.6 + 0.4 * next()),
                         -0.8 + 1.6 * next(), z, z2, tied ? 1e-5 : 0.2 + 2.0 * next(), 0.2 + 0.6 * next(),
                         kmidcs[i % 4]});
        if (i % 8 == 7) {
            TBond again = bonds.back();
            again.kc1 = 1.0 - again.kc1;
            bonds.push_back(again);
        }
    }
    const tSurface red = RedSurf(), blue = BlueSurf();
    const tSurface shiny = Surface({0.1, 0.7, 0.2}, {0.2, 0.9, 0.1}, GrayColor(0.6), 30);
    const auto draw = [&](int form, const TBandContext* band) {
        return DrawBonds(form, W, H, band, bonds, [&](int id) -> const tSurface& { return id % 3 == 0 ? shiny : red; },
                         [&](int id) -> const tSurface& { return id % 2 == 0 ? blue : shiny; });
    };
    const auto [zlo, zhi] = CastObliqueShadows(W, H, 5.0, 45.0);
    ASSERT_LT(zhi, 30000.0);
    // 6 cells a unit: the window's shadow points on the map; 6,000: up to a thousand map
    // widths beyond it on every side.
    for (const double cells : {6.0, 6000.0}) {
        SCOPED_TRACE(::testing::Message() << "map cells per unit " << cells);
        Shadk = cells;
        CountQuickMatrix();
        double xlo = 1e300, xhi = -1e300;
        for (const double x : {0.0, static_cast<double>(W)})
            for (const double y : {0.0, static_cast<double>(H)}) {
                const TVect sp = ShadPos((x - xsred) * 20.0 / kamzx, (y - ysred) * 20.0 / kamzy, 20.0);
                xlo = std::min({xlo, sp.x, sp.y});
                xhi = std::max({xhi, sp.x, sp.y});
            }
        if (cells > 100.0) {
            EXPECT_LT(xlo, -100.0 * ShadowMapSize);
            EXPECT_GT(xhi, 100.0 * ShadowMapSize);
        }
        TUniforms state{5u};
        FillShadowsInPatches(23, 37, 4, zlo, zhi, state);
        const TBandContext band = ReplayedBand(73, 131);
        for (const TBandContext* b : {static_cast<const TBandContext*>(nullptr), &band}) {
            SCOPED_TRACE(b != nullptr ? "in a band" : "whole");
            const TWindowBits plain = draw(0, b);
            EXPECT_GT(static_cast<int>(Painted().size()), b != nullptr ? W * H / 10 : W * H / 3);
            ExpectEveryFormAsPlain([&](int form) { return draw(form, b); }, plain, W);
        }
    }
}

// Bundles whose pieces meet on pixels' edges and on a band's first and last rows (the
// bonds' ends and their transitions' ends at half-way points of the pixel grid, along x,
// along y and diagonally, of every width of bundle): each piece's end is the next one's
// start, and the lanes' lay-out gives both the same rounding and window test. Drawn whole
// and as one band of a frame in bands, without shadows and with them; every pixel, depth,
// identity and recorded span is the plain form's.
TEST_F(CylindersRaster, BundlesMeetingOnPixelEdgesGiveThePlainFormsBits) {
    if (!raster::Avx2Enabled()) GTEST_SKIP() << "the processor has no AVX2";
    constexpr int W = 240, H = 200;
    std::vector<TBond> bonds;
    for (int i = 0; i < 96; ++i) {
        const double x = 20.5 + 25.0 * (i % 8), y = 20.5 + 15.0 * (i / 8);
        // Lengths of whole pixels, so that with kc1 0.5 and kmidc 0.1 the transition's ends
        // lie a whole number of twentieths along.
        const double len = 10.0 + 2.0 * (i % 5);
        const int way = i % 3;
        const double dx = way == 1 ? 0.0 : len, dy = way == 0 ? 0.0 : len;
        const double r = 0.6 + 0.35 * (i % 23);
        bonds.push_back({x, y, x + dx, y + dy, r, r * (i % 2 == 0 ? 1.0 : 0.75), -0.6 + 0.0125 * i, 10.0 + 0.25 * i,
                         12.0 + 0.25 * i, 0.5 + 0.05 * i, 0.5, i % 4 == 0 ? 0.0 : 0.1});
    }
    const tSurface red = RedSurf(), blue = BlueSurf();
    const auto draw = [&](int form, const TBandContext* band) {
        return DrawBonds(form, W, H, band, bonds, [&](int id) -> const tSurface& { return id % 2 == 0 ? red : blue; },
                         [&](int id) -> const tSurface& { return id % 2 == 0 ? blue : red; });
    };
    const TBandContext band = ReplayedBand(50, 110);
    for (const bool shadows : {false, true}) {
        SCOPED_TRACE(shadows ? "with shadows" : "without shadows");
        if (shadows) {
            const auto [zlo, zhi] = CastObliqueShadows(W, H, 5.0, 45.0);
            TUniforms state{11u};
            FillShadowsInPatches(19, 29, 4, zlo, zhi, state);
        }
        for (const TBandContext* b : {static_cast<const TBandContext*>(nullptr), &band}) {
            SCOPED_TRACE(b != nullptr ? "in a band" : "whole");
            const TWindowBits plain = draw(0, b);
            EXPECT_GT(static_cast<int>(Painted().size()), W * H / 20);
            ExpectEveryFormAsPlain([&](int form) { return draw(form, b); }, plain, W);
        }
    }
}

// Bundles with shadows over scattered depths and colours (as in the test without shadows
// above: the steps' depth tests pass and fail by turns, and tie on the bonds at one
// depth), over a map whose cells under those bonds hold their shadow points' own depths,
// one below or one above (so that the steps' and end points' shadow tests tie, and their
// answers change from step to step), other cells random, empty in patches, whole and
// with the shadow points reaching far beyond the map (the first cell in shadow for every
// point, which no point beyond the map may take its answer from): the forms that store a piece's
// steps through their depth tests' masks and pick each step's colour from its shadow
// answer give the plain form's bits (every pixel, depth, identity and recorded span).
TEST_F(CylindersRaster, ShadowedBundlesOverScatteredDepthsGiveThePlainFormsBits) {
    if (!raster::Avx2Enabled()) GTEST_SKIP() << "the processor has no AVX2";
    constexpr int W = 220, H = 160;
    constexpr double Level = 20.0;
    TUniforms next{4711u};
    // Every other bond at depth Level through and through.
    const std::vector<TBond> bonds = ScatteredBonds(next, 2, Level);
    const TScattered under = ScatteredBuffers(next, W, H, Level);
    ExpectShadowedOverScatteredAsPlain(W, H, Level, bonds, under, 17u, 19, 31, 5, 1);
}

// Bundles with wide transitions (up to nine tenths of the bond) with shadows, drawn over
// scattered depths and colours, ties included, over a map whose cells under the window's
// points tie with the points' own depths, and over one whose shadow points reach far
// beyond it: the forms whose shadowed transitions and silhouettes store through the depth
// tests' masks, each step's colour picked by its shadow answer, give the plain form's bits
// (every pixel, depth, identity and recorded span), bundles over each other included.
TEST_F(CylindersRaster, ShadowedBundlesWithWideTransitionsOverScatteredDepthsGiveThePlainFormsBits) {
    if (!raster::Avx2Enabled()) GTEST_SKIP() << "the processor has no AVX2";
    constexpr int W = 220, H = 160;
    constexpr double Level = 20.0;
    TUniforms next{2718u};
    // Every third bond at depth Level through and through.
    std::vector<TBond> bonds = ScatteredBonds(next, 3, Level);
    for (std::size_t i = 0; i < bonds.size(); ++i) bonds[i].kmidc = 0.3 + 0.1 * static_cast<double>(i % 7);
    const TScattered under = ScatteredBuffers(next, W, H, Level);
    // The ties on every other row of cells.
    ExpectShadowedOverScatteredAsPlain(W, H, Level, bonds, under, 61u, 17, 29, 4, 2);
}

}  // namespace
}  // namespace qm
