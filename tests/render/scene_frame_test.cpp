// The drawing frame: painter's order and its limit, lights and fog from the scheme, the
// shadow pass, the per-figure switches, the overlay pass, edges, the whole screen frame
// and the magnified inset.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "render/framebands.h"
#include "render/shadowsummary.h"
#include "render/withshadows.h"
#include "scene_fixture.h"

namespace qm::test {
namespace {

class SceneFrame : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        TProbeFigure::Drawn.clear();
        TProbeFigure::ShadowsDrawn.clear();
    }
};

// --- Painter's order --------------------------------------------------------------------

TEST_F(SceneFrame, FarToNearWithTheMeanSplitOrderOfEqualKeys) {
    const double depths[] = {5.0, 9.0, 7.0, 9.0, 1.0};
    for (int i = 0; i < 5; ++i) AddProbe(i, depths[i]);
    PrepareShown();
    // The two 9s end alone in one interval, which swaps them.
    EXPECT_EQ(ShownTags(), (std::vector<int>{3, 1, 2, 0, 4}));
}

TEST_F(SceneFrame, InvisibleFiguresAreLeftOut) {
    AddProbe(0, 5.0);
    AddProbe(1, 6.0)->visible = false;
    AddProbe(2, 7.0);
    PrepareShown();
    EXPECT_EQ(ShownTags(), (std::vector<int>{2, 0}));
}

TEST_F(SceneFrame, MeshDrawnLastOnlyWhenItIsLast) {
    AddProbe(0, 1.0);
    AddProbe(1, 5.0);
    AddProbe(2, 3.0, TFigureKind::IsoSurface);
    PrepareShown();
    EXPECT_EQ(ShownTags(), (std::vector<int>{1, 0, 2}));

    ClearScene();
    AddProbe(0, 3.0, TFigureKind::IsoSurface);
    AddProbe(1, 1.0);
    AddProbe(2, 5.0);
    PrepareShown();
    EXPECT_EQ(ShownTags(), (std::vector<int>{2, 0, 1}));
}

TEST_F(SceneFrame, TransparentSphereLastUnderFullDepthTesting) {
    tSurface glass = TranspYellowSurface();
    glass.transparent = true;
    TSphere* far = AddSphereToFigures(0, 0, 20, 0.5, 1, glass, false, nullptr, nullptr, true, false);
    TSphere* near = AddSphereToFigures(0, 0, 5, 0.5, 2, RedSurface(), false, nullptr, nullptr, true, false);
    PrepareShown();
    ASSERT_EQ(numberofshown, 2);
    EXPECT_EQ(shown[0], far);
    fullzbuffering = true;
    PrepareShown();
    EXPECT_EQ(shown[0], near);
    EXPECT_EQ(shown[1], far);
}

struct LimitCase {
    int figures;
    bool sorted;
};

class SceneFrameLimit : public SceneFrame, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(SceneFrameLimit, AboveTenThousandUnsortedAndDepthTested) {
    const LimitCase c = GetParam();
    // Scene order runs near to far, so sorting reverses it.
    for (int i = 0; i < c.figures; ++i) AddProbe(i, 2.0 + i * 0.001);
    DrawImageScene(false);
    ASSERT_EQ(numberofshown, c.figures);
    const auto tags = ShownTags();
    EXPECT_EQ(tags.front(), c.sorted ? c.figures - 1 : 0);
    EXPECT_EQ(tags.back(), c.sorted ? 0 : c.figures - 1);
    ASSERT_EQ(TProbeFigure::Drawn.size(), static_cast<std::size_t>(c.figures));
    int depthtested = 0;
    for (const auto& d : TProbeFigure::Drawn) depthtested += d.zbuffering ? 1 : 0;
    EXPECT_EQ(depthtested, c.sorted ? 0 : c.figures);
}

INSTANTIATE_TEST_SUITE_P(Counts, SceneFrameLimit,
                         ::testing::Values(LimitCase{10000, true}, LimitCase{10001, false}));

// --- Lights and fog -----------------------------------------------------------------------

struct FogCase {
    std::int32_t fogkoef;
    bool fogging;
    double orig;
};

class SceneFrameFog : public SceneFrame, public ::testing::WithParamInterface<FogCase> {};

TEST_P(SceneFrameFog, StrengthGivesTheSmallestFogFactor) {
    const FogCase c = GetParam();
    SceneHooks.MolSize = [] { return 10.0; };
    SceneScheme.FogKoef = c.fogkoef;
    SetCurLight();
    EXPECT_EQ(Fogging, c.fogging) << c.fogkoef;
    EXPECT_NEAR(FoggingOrig, c.orig, 1e-12) << c.fogkoef;
    EXPECT_NEAR(FoggingKoef, -std::log(c.orig) / 10.0, 1e-12) << c.fogkoef;
}

INSTANTIATE_TEST_SUITE_P(Strengths, SceneFrameFog,
                         ::testing::Values(FogCase{0, false, 0.9 * std::pow(0.02, 1.0 / 15.0)},
                                           FogCase{-3, false, 0.9 * std::pow(0.02, 4.0 / 15.0)},
                                           FogCase{1, true, 0.9}, FogCase{8, true, 0.9 * std::pow(0.02, 7.0 / 15.0)},
                                           FogCase{16, true, 0.9 * 0.02}));

TEST_F(SceneFrame, FogUsesTheStartSizeWithoutMolecule) {
    SceneScheme.FogKoef = 1;
    SetCurLight();
    EXPECT_NEAR(FoggingKoef, -std::log(0.9) / 5.0, 1e-12);
}

TEST_F(SceneFrame, LightsFromTheScheme) {
    SceneScheme.mainlight = {{1.0, 0.5, 0.25}, 0.4, 0.6, 0.8};
    SceneScheme.secondlight = {{0.0, 1.0, 0.0}, 0.1, 0.2, 0.3};
    SceneScheme.lightvect = {0.0, 0.0, -2.0};
    SceneScheme.secondlightvect = {3.0, 0.0, 0.0};
    SceneScheme.drawsecondlight = true;
    SceneScheme.Monochrome = true;
    SetCurLight();
    EXPECT_EQ(light.ambient, (fColor{0.4, 0.2 + 0.1, 0.1}));
    EXPECT_EQ(light.diffuse, (fColor{0.6, 0.3, 0.15}));
    EXPECT_EQ(light.specular, (fColor{0.8, 0.4, 0.2}));
    EXPECT_EQ(light.vect, (TVect{0.0, 0.0, -1.0}));
    EXPECT_TRUE(SecondLightCounting);
    EXPECT_EQ(secondlight.diffuse, (fColor{0.0, 0.2, 0.0}));
    EXPECT_EQ(secondlight.specular, (fColor{0.0, 0.3, 0.0}));
    EXPECT_EQ(secondlight.vect, (TVect{1.0, 0.0, 0.0}));
    EXPECT_TRUE(SceneIsMonochrome);

    SceneScheme.drawsecondlight = false;
    SceneScheme.Monochrome = false;
    SetCurLight();
    EXPECT_FALSE(SecondLightCounting);
    EXPECT_EQ(light.ambient, (fColor{0.4, 0.2, 0.1}));
    EXPECT_FALSE(SceneIsMonochrome);
}

TEST_F(SceneFrame, WithoutLightingOnlyAmbientAndFormerDiffuseRemain) {
    SceneScheme.mainlight = {{1.0, 1.0, 1.0}, 0.5, 0.25, 1.0};
    SceneScheme.secondlight = {{1.0, 1.0, 1.0}, 0.125, 0.5, 0.5};
    SceneScheme.drawsecondlight = true;
    SceneScheme.enablelighting = false;
    SetCurLight();
    EXPECT_EQ(light.ambient, (fColor{0.875, 0.875, 0.875}));
    EXPECT_EQ(light.diffuse, BlackColor());
    EXPECT_EQ(light.specular, BlackColor());
    EXPECT_FALSE(SecondLightCounting);
    EXPECT_EQ(secondlight.diffuse, BlackColor());
    EXPECT_EQ(secondlight.specular, BlackColor());
}

TEST_F(SceneFrame, GridAndSpherePicturesUnderTheScheme) {
    SceneScheme.GridOnAtoms = true;
    SetCurGrid();
    EXPECT_TRUE(drawellipses);
    ShadowBuffering = true;
    TSphereMap map{};
    GetSphereMapWithScheme(RedSurface(), nullptr, true, false, map);
    EXPECT_FALSE(drawellipses);
    EXPECT_FALSE(AlwaysInShadow);
    EXPECT_FALSE(ShadowBuffering);
    TSphereMap lit{};
    GetSphereMapWithScheme(RedSurface(), nullptr, false, false, lit);
    // In shadow the main light gives its ambient part only: the centre is darker.
    const IntColor a = map[50][50], b = lit[50][50];
    EXPECT_LT((a >> 16) & 0xFF, (b >> 16) & 0xFF);
}

// --- Shadow pass --------------------------------------------------------------------------

// A figure whose shadow extent does not scale with the map: the pass has to shrink the
// scale until the extent starts at or right of cell 0.
class TWideShadowProbe : public TProbeFigure {
public:
    using TProbeFigure::TProbeFigure;
    double farleft = 1000.0;
    void RecountShadKoords() override {
        UpdateShadowBorders(499.5 - farleft * Shadk * Shadk, 500.5, 499.5 - farleft * Shadk * Shadk, 500.5, 0.0,
                            1.0);
    }
};

class SceneFrameShadows : public SceneFrame {
protected:
    void SetUp() override {
        SceneFrame::SetUp();
        ShadowBuffering = true;
    }
    void TearDown() override {
        ShadowBuffering = false;
        AllocShadows();
        SceneFrame::TearDown();
    }
    // Forty spheres in a grid with bonds to three in four of them (some transparent, some
    // casting no shadow) and probes of another kind among them.
    static void AddMixedShadowCasters() {
        const tSurface glass = [] {
            tSurface s = TranspYellowSurface();
            s.transparent = true;
            return s;
        }();
        for (int i = 0; i < 40; ++i) {
            const double x = (i % 7) * 0.9 - 2.7;
            const double y = (i / 7) * 0.8 - 2.0;
            const double z = 12.0 + (i % 5) * 0.7;
            AddSphereToFigures(x, y, z, 0.3 + (i % 3) * 0.1, static_cast<Ident>(i + 1),
                               i % 9 == 4 ? glass : RedSurface(), false, nullptr, nullptr, i % 11 != 3, false);
            if (i % 4 != 0)
                AddCylinderToFigures({x, y, z}, {x + 0.8, y + 0.5, z + 0.6}, 0.2, 0.2, 0.12,
                                     static_cast<Ident>(100 + i), RedSurface(), RedSurface(), 0.5, 0.1, false,
                                     i % 10 == 5, i % 13 != 6);
            if (i % 8 == 2) AddProbe(200 + i, 12.0)->shadowkey = 0.5 * i;
        }
    }
    static TWideShadowProbe* AddWide(int tag, double depth) {
        auto f = std::make_unique<TWideShadowProbe>(tag, depth);
        TWideShadowProbe* res = f.get();
        GrowScene();
        scene[static_cast<std::size_t>(numberoffigures - 1)] = std::move(f);
        return res;
    }
};

TEST_F(SceneFrameShadows, EmptySceneStopsAtOnce) {
    Shadk = 3.0;
    PrepareShadows();
    EXPECT_NE(Shadows, nullptr);
    EXPECT_EQ(Shadk, 3.0);
}

TEST_F(SceneFrameShadows, ScaleShrinksUntilBordersAreNotNegative) {
    AddWide(0, 10.0);
    PrepareShown();
    PrepareShadows();
    // First scale: 900 / 1001 (the extent wins over 100 x 1.2 / 10); one shrink by 0.7.
    EXPECT_DOUBLE_EQ(Shadk, 900.0 / 1001.0 * 0.7);
    EXPECT_GE(FShadowBorders.begx, 0.0);
    EXPECT_DOUBLE_EQ(ShadZKoef, 26213.6);
}

TEST_F(SceneFrameShadows, ScaleFromThePictureWhenItIsSmaller) {
    AddWide(0, 10.0)->farleft = 1.0;  // extent 2 cells: 900 / 2 = 450
    PrepareShown();
    PrepareShadows();
    EXPECT_DOUBLE_EQ(Shadk, 100.0 * 1.2 / 10.0);
}

TEST_F(SceneFrameShadows, BordersThatAreNoNumbersDoNotHang) {
    AddWide(0, 10.0)->farleft = std::numeric_limits<double>::infinity();
    PrepareShown();
    PrepareShadows();
    EXPECT_TRUE(std::isfinite(Shadk));
    EXPECT_GT(Shadk, 0.0);
}

TEST_F(SceneFrameShadows, CastersFarthestFirstAndTransparentOnesSkipped) {
    const double keys[] = {3.0, 7.0, 5.0, 7.0, 1.0};
    for (int i = 0; i < 5; ++i) AddProbe(i, 10.0)->shadowkey = keys[i];
    static_cast<TProbeFigure*>(scene[2].get())->transparent = true;
    static_cast<TProbeFigure*>(scene[4].get())->visible = false;  // off screen, still casting
    PrepareShown();
    PrepareShadows();
    EXPECT_EQ(TProbeFigure::ShadowsDrawn, (std::vector<int>{1, 3, 0, 4}));
    ASSERT_EQ(shownshadsorted.size(), 5u);
    EXPECT_EQ(static_cast<TProbeFigure*>(shownshadsorted[2])->Tag(), 2);
}

TEST_F(SceneFrameShadows, NoPassWithoutShadows) {
    ShadowBuffering = false;
    AddProbe(0, 10.0);
    PrepareShown();
    PrepareShadows();
    EXPECT_TRUE(TProbeFigure::ShadowsDrawn.empty());
    EXPECT_EQ(Shadows, nullptr);
}

// The pass draws every figure that is not transparent as its own DrawShadow would, in
// the shadow order: spheres and cylinders (some transparent, some casting no shadow, one
// behind the camera) among figures of another kind give the same cells and the same
// span records as their DrawShadow called one by one (in bands on the worker threads the
// same cells); and again after the scene turned.
TEST_F(SceneFrameShadows, MapAsEachFiguresOwnShadowInTheOrder) {
    AddMixedShadowCasters();
    // A bond behind the camera takes no part.
    AddCylinderToFigures({0.0, 0.0, -5.0}, {0.5, 0.0, -4.0}, 0.1, 0.1, 0.1, 300, RedSurface(), RedSurface(), 0.5, 0.1,
                         false, false, true);
    const int savedbands = FrameBands;
    for (int turn = 0; turn < 4; ++turn) {
        // On one thread, and in bands on the worker threads.
        FrameBands = turn % 2 == 0 ? 1 : 3;
        if (turn == 2) RotateSceneByy(0.3);
        PrepareShown();
        PrepareShadows();
        ASSERT_NE(Shadows, nullptr);
        const TShadowMap map = *Shadows;
        const std::vector<TDrawnShadowLine> lines(DrawnShadowLines.begin(), DrawnShadowLines.begin() + DrawnShadowLinesCount);
        EXPECT_GT(lines.size(), 100u);
        FillShadows();
        TProbeFigure::ShadowsDrawn.clear();
        for (T3dfigure* figure : shownshadsorted)
            if (!figure->Transparent()) figure->DrawShadow();
        EXPECT_TRUE(*Shadows == map) << turn;
        // (The bands' records come in the order the bands finish.)
        if (FrameBands != 1) continue;
        ASSERT_EQ(static_cast<std::size_t>(DrawnShadowLinesCount), lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            ASSERT_EQ(DrawnShadowLines[i].beg, lines[i].beg) << i;
            ASSERT_EQ(DrawnShadowLines[i].last, lines[i].last) << i;
        }
    }
    FrameBands = savedbands;
}

// In bands on the worker threads the pass draws each figure's shadow from what it cast at
// its placement, clipped to each band's rows: spheres and cylinders only (some transparent,
// some casting no shadow, a bond behind the camera), for several band counts, give the
// map, the span records (as a set: the bands' come in the order the bands finish), the
// order and the map's block bounds of the pass on one thread; and again after the scene
// turned.
TEST_F(SceneFrameShadows, BandsFromTheCastsGiveTheMapAndRecordsOfOnePass) {
    const tSurface glass = [] {
        tSurface s = TranspYellowSurface();
        s.transparent = true;
        return s;
    }();
    for (int i = 0; i < 600; ++i) {
        const double x = (i % 30) * 0.5 - 7.5;
        const double y = (i / 30) * 0.6 - 6.0;
        const double z = 14.0 + (i % 7) * 0.6;
        AddSphereToFigures(x, y, z, 0.25 + (i % 3) * 0.1, static_cast<Ident>(i + 1), i % 9 == 4 ? glass : RedSurface(),
                           false, nullptr, nullptr, i % 11 != 3, false);
        if (i % 4 != 0)
            AddCylinderToFigures({x, y, z}, {x + 0.45, y + 0.55, z + 0.5}, 0.2, 0.2, 0.1, static_cast<Ident>(1000 + i),
                                 RedSurface(), RedSurface(), 0.5, 0.1, false, i % 10 == 5, i % 13 != 6);
    }
    AddCylinderToFigures({0.0, 0.0, -5.0}, {0.5, 0.0, -4.0}, 0.1, 0.1, 0.1, 3000, RedSurface(), RedSurface(), 0.5, 0.1,
                         false, false, true);
    using TSpan = std::pair<const std::int16_t*, const std::int16_t*>;
    const auto records = [] {
        std::vector<TSpan> spans;
        for (int i = 0; i < DrawnShadowLinesCount; ++i) {
            const TDrawnShadowLine& line = DrawnShadowLines[static_cast<std::size_t>(i)];
            spans.emplace_back(line.beg, line.last);
        }
        std::sort(spans.begin(), spans.end());
        return spans;
    };
    const int savedbands = FrameBands;
    for (int turn = 0; turn < 2; ++turn) {
        if (turn == 1) RotateSceneByy(0.4);
        FrameBands = 1;
        PrepareShown();
        PrepareShadows();
        ASSERT_NE(Shadows, nullptr);
        const TShadowMap map = *Shadows;
        const std::vector<TSpan> spans = records();
        const std::vector<T3dfigure*> order = shownshadsorted;
        ASSERT_TRUE(ShadowSummaryReady());
        const TShadowSummary summary = ShadowSummary;
        EXPECT_GT(spans.size(), 1000u);
        for (const int bands : {2, 3, 7, 16}) {
            SCOPED_TRACE("turn " + std::to_string(turn) + ", bands " + std::to_string(bands));
            FrameBands = bands;
            // A summary of another map first, which the pass must replace everywhere.
            for (int y = 0; y < ShadowMapSize; ++y) PutShadowLine(0, ShadowMapSize - 1, y, std::int16_t{-123});
            SummarizeShadowMap();
            PrepareShown();
            PrepareShadows();
            EXPECT_TRUE(*Shadows == map);
            EXPECT_TRUE(records() == spans);
            EXPECT_TRUE(shownshadsorted == order);
            // The bands' own block bounds, taken as each band was drawn.
            EXPECT_TRUE(ShadowSummaryReady());
            EXPECT_TRUE(ShadowSummary.least == summary.least);
            EXPECT_TRUE(ShadowSummary.greatest == summary.greatest);
        }
    }
    FrameBands = savedbands;
}

// A frame on one thread places every figure in shadow space (its last placement from the
// values its projection kept) as the figure's own RecountShadKoords places it with the
// frame's light camera: the same fields to the bit, for spheres and cylinders (some
// transparent, some casting no shadow, a run of cylinders projected together, a sphere and
// a bond behind the camera) among figures of another kind; and the shadow order is the
// figures sorted by those places (the greater depth first, equal depths in scene order).
TEST_F(SceneFrameShadows, FramePlacesFiguresAsTheirOwnPlacementDoes) {
    AddMixedShadowCasters();
    for (int i = 0; i < 20; ++i) {
        const double x = i * 0.3 - 3.0;
        AddCylinderToFigures({x, -1.0, 13.0}, {x + 0.2, 1.0, 14.0 + 0.1 * i}, 0.1, 0.15, 0.1, static_cast<Ident>(300 + i),
                             RedSurface(), RedSurface(), 0.5, 0.1, false, i % 7 == 3, i % 5 != 2);
    }
    AddSphereToFigures(0.0, 0.0, -5.0, 0.5, 400, RedSurface(), false, nullptr, nullptr, true, false);
    AddCylinderToFigures({0.0, 0.0, -5.0}, {0.5, 0.0, -4.0}, 0.1, 0.1, 0.1, 401, RedSurface(), RedSurface(), 0.5, 0.1,
                         false, false, true);
    const auto places = [] {
        std::vector<std::uint64_t> bits;
        for (int i = 0; i < numberoffigures; ++i) {
            const T3dfigure* f = scene[static_cast<std::size_t>(i)].get();
            std::vector<double> v;
            if (f->Kind() == TFigureKind::Sphere) {
                const auto* s = static_cast<const TSphere*>(f);
                v = {s->_shx, s->_shy, s->_shz, s->_shr};
            } else if (f->Kind() == TFigureKind::Cylinder) {
                const auto* c = static_cast<const TCylinder*>(f);
                v = {c->_shx1, c->_shy1, c->_shz1, c->_shx2, c->_shy2, c->_shz2, c->_shr};
            }
            v.push_back(f->MidShPos().z);
            for (const double d : v) bits.push_back(std::bit_cast<std::uint64_t>(d));
        }
        return bits;
    };
    const int savedbands = FrameBands;
    FrameBands = 1;
    SceneScheme.drawshadows = true;
    for (int turn = 0; turn < 3; ++turn) {
        if (turn > 0) RotateSceneByy(0.4);
        DrawImageScene(false);
        ASSERT_TRUE(ShadowBuffering);
        const std::vector<std::uint64_t> framed = places();
        std::vector<std::pair<double, int>> keys;
        for (int i = 0; i < numberoffigures; ++i) {
            const double z = scene[static_cast<std::size_t>(i)]->MidShPos().z;
            keys.emplace_back(std::isnan(z) ? -std::numeric_limits<double>::infinity() : z, i);
        }
        std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
            return a.first > b.first || (a.first == b.first && a.second < b.second);
        });
        ASSERT_EQ(shownshadsorted.size(), keys.size());
        for (std::size_t k = 0; k < keys.size(); ++k)
            ASSERT_EQ(shownshadsorted[k], scene[static_cast<std::size_t>(keys[k].second)].get()) << turn << " " << k;
        for (int i = 0; i < numberoffigures; ++i) scene[static_cast<std::size_t>(i)]->RecountShadKoords();
        EXPECT_EQ(places(), framed) << turn;
    }
    FrameBands = savedbands;
    ShadowBuffering = true;
}

// --- Per-figure switches ----------------------------------------------------------------

TEST_F(SceneFrame, OverlappingFiguresDepthTestedTransparentOnesUnshadowed) {
    FreeDepthBuffer();
    ASSERT_TRUE(PrepareFullBitmap(64, 48, Back, true, false, false, false));
    TProbeFigure* a = AddProbe(0, 5.0);
    a->Overlapping = true;
    TProbeFigure* b = AddProbe(1, 6.0);
    b->transparent = true;
    AddProbe(2, 7.0);
    PrepareShown();
    ShadowBuffering = true;
    PutShown();
    EXPECT_TRUE(zBuffering);
    EXPECT_TRUE(ShadowBuffering);
    ASSERT_EQ(TProbeFigure::Drawn.size(), 3u);
    // Far to near: 2, 1, 0.
    EXPECT_FALSE(TProbeFigure::Drawn[0].zbuffering);
    EXPECT_TRUE(TProbeFigure::Drawn[0].shadowbuffering);
    EXPECT_FALSE(TProbeFigure::Drawn[1].zbuffering);
    EXPECT_FALSE(TProbeFigure::Drawn[1].shadowbuffering);
    EXPECT_TRUE(TProbeFigure::Drawn[2].zbuffering);
    EXPECT_TRUE(TProbeFigure::Drawn[2].shadowbuffering);
    ShadowBuffering = false;
}

TEST_F(SceneFrame, NoDepthTestingWithoutADepthBuffer) {
    AddProbe(0, 5.0);
    fullzbuffering = true;
    PrepareShown();
    PutShown();
    ASSERT_EQ(TProbeFigure::Drawn.size(), 1u);
    EXPECT_FALSE(TProbeFigure::Drawn[0].zbuffering);
}

// --- Overlay pass ---------------------------------------------------------------------------

struct TOverlayRecord {
    bool recount = false;
    double xsred = 0.0, ysred = 0.0;
    bool recountsize = false;
};
std::vector<TOverlayRecord> OverlayLog;

class TRecordingPuting : public TPutingFigure {
public:
    bool lastrecount = false;
    void WatchPos(bool recount) override { lastrecount = recount; }
    void Put() override { OverlayLog.push_back({lastrecount, xsred, ysred, FRecountObjectsSize}); }
};

class TMetafileProbe : public TProbeFigure {
public:
    using TProbeFigure::TProbeFigure;
    int recounts = 0;
    bool CanDrawOnMetafile() const override { return true; }
    void RecountCoords() override {
        ++recounts;
        TProbeFigure::RecountCoords();
    }
};

TEST_F(SceneFrame, OverlayPassAroundThePictureCentreOnMetafiles) {
    OverlayLog.clear();
    TRecordingPuting object;
    AddPutingPointer(&object);
    UnitePuting();
    auto probe = std::make_unique<TMetafileProbe>(7, 5.0);
    TMetafileProbe* meta = probe.get();
    GrowScene();
    scene[0] = std::move(probe);
    PrepareShown();
    ImageWidth = 201;
    ImageHeight = 101;
    xsred = 3.0;
    ysred = 4.0;
    FRecountObjectsSize = true;

    PutingAutomove = true;
    PutPuting();
    ASSERT_EQ(OverlayLog.size(), 1u);
    EXPECT_TRUE(OverlayLog[0].recount);
    EXPECT_EQ(OverlayLog[0].xsred, 3.0);
    EXPECT_TRUE(TProbeFigure::Drawn.empty());  // vector figures only on metafiles

    DrawToMetafile = true;
    IsDrawingToMetafile = true;
    PutingAutomove = false;
    const int before = meta->recounts;
    PutPuting();
    ASSERT_EQ(OverlayLog.size(), 2u);
    EXPECT_FALSE(OverlayLog[1].recount);
    EXPECT_EQ(OverlayLog[1].xsred, 100.0);
    EXPECT_EQ(OverlayLog[1].ysred, 50.0);
    EXPECT_FALSE(OverlayLog[1].recountsize);
    EXPECT_EQ(meta->recounts, before + 1);
    EXPECT_EQ(TProbeFigure::Drawn.size(), 1u);
    EXPECT_EQ(xsred, 3.0);
    EXPECT_EQ(ysred, 4.0);
    EXPECT_TRUE(FRecountObjectsSize);
    EXPECT_TRUE(HasMetObjects());
}

// --- Whole frames -------------------------------------------------------------------------

TEST_F(SceneFrame, EmptySceneIsBackgroundOnly) {
    SceneScheme.backcolor = 0x336699;
    SceneScheme.drawshadows = true;
    DrawImageScene(false);
    EXPECT_EQ(CountNot(0x336699), 0);
    EXPECT_EQ(numberofshown, 0);
}

TEST_F(SceneFrame, ScreenFrameSetsItsSwitches) {
    DrawFine = true;
    IsDrawingToMetafile = true;
    DrawingExport = true;
    DrawToMetafile = true;
    SceneScheme.drawshadows = true;
    SceneScheme.enablelighting = false;
    DrawImageScene(true);
    EXPECT_FALSE(DrawFine);
    EXPECT_FALSE(IsDrawingToMetafile);
    EXPECT_FALSE(DrawingExport);
    EXPECT_FALSE(DrawToMetafile);
    EXPECT_TRUE(PutingAutomove);
    EXPECT_FALSE(ShadowBuffering);  // no lighting, no shadows
    SceneHooks.GetDrawShadows = [] { return true; };
    DrawImageScene(false);
    EXPECT_TRUE(ShadowBuffering);
    EXPECT_FALSE(PutingAutomove);
    ShadowBuffering = false;
    AllocShadows();
}

TEST_F(SceneFrame, MonochromePictureIsGrey) {
    SceneScheme.Monochrome = true;
    AddSimpleSphereToFigures(0, 0, 10, 1.0, 1, RedSurface(), true);
    DrawImageScene(false);
    int coloured = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            const IntColor c = Pixel(x, y);
            if (((c >> 16) & 0xFF) != (c & 0xFF) || ((c >> 8) & 0xFF) != (c & 0xFF)) ++coloured;
        }
    EXPECT_EQ(coloured, 0);
    EXPECT_GT(CountNot(Back), 200);
}

// The black pixels from the left end of the sphere's middle row inward.
int LeftEdgeRun(int row) {
    const auto pixel = [row](int x) { return Rows[row][x] & 0x00FFFFFFu; };
    int x = 0;
    while (x < 64 && pixel(x) == 0x00FFFFFFu) ++x;
    int run = 0;
    while (x < 64 && pixel(x) == 0) {
        ++run;
        ++x;
    }
    return run;
}

TEST_F(SceneFrame, EdgeWidthProportionalOrFixed) {
    SceneScheme.DrawAtomsEdges = true;
    SceneScheme.AtomsEdgesWidth = 1.0;
    AddSimpleSphereToFigures(0, 0, 10, 1.0, 1, GreenSurface(), true);  // 10 pixels radius
    DrawImageScene(false);
    EXPECT_EQ(LeftEdgeRun(23), 4);  // Trunc(1 x 10 / 3) + 1
    SceneScheme.fixededgewidth = true;
    DrawImageScene(false);
    EXPECT_EQ(LeftEdgeRun(23), 1);  // Trunc(1 x 6 x 48 / 500) + 1
    SceneScheme.AtomsEdgesWidth = 2.0;
    DrawImageScene(false);
    EXPECT_EQ(LeftEdgeRun(23), 2);  // Trunc(2 x 6 x 48 / 500) + 1
}

TEST_F(SceneFrame, EdgesNeedTheIdentityBuffer) {
    AddSimpleSphereToFigures(0, 0, 10, 1.0, 1, GreenSurface(), true);
    DrawImageScene(false);
    const int painted = CountNot(Back);
    DrawEdges();  // no identity buffer in this frame: nothing happens
    EXPECT_EQ(CountNot(Back), painted);
    EXPECT_EQ(LeftEdgeRun(23), 0);
}

// --- Magnified inset ----------------------------------------------------------------------

struct TInsetLog {
    std::vector<std::array<int, 4>> clips;
    int unclips = 0;
    std::vector<std::pair<TPoint, TPoint>> lines;
    std::vector<TColor> pens;
};
TInsetLog InsetLog;

class SceneFrameInset : public SceneFrame {
protected:
    void SetUp() override {
        SceneFrame::SetUp();
        InsetLog = TInsetLog{};
        SetImageSize(320, 240);
        kamzx = kamzy = 200.0;
        PlaneDrawHooks.ClipCanvas = [](int l, int t, int r, int b) { InsetLog.clips.push_back({l, t, r, b}); };
        PlaneDrawHooks.UnclipCanvas = [] { ++InsetLog.unclips; };
        PlaneDrawHooks.PutStandardLine = [](TPoint a, TPoint b, const TPen& pen, Ident) {
            InsetLog.lines.push_back({a, b});
            InsetLog.pens.push_back(pen.Color);
        };
        // Spheres all over the picture, 20 pixels apart, 6 pixels in radius.
        Ident id = 1;
        for (int i = -7; i <= 7; ++i)
            for (int j = -5; j <= 5; ++j)
                AddSimpleSphereToFigures(i * 1.0, j * 1.0, 10.0, 0.3, id++, RedSurface(), true);
    }
};

TEST_F(SceneFrameInset, InsetNearTheBorderIsClippedToThePicture) {
    DrawImageScene(false);
    const std::vector<IntColor> plain(SceneBitmap.Bits(), SceneBitmap.Bits() + SceneBitmap.PixelCount());
    const TPosition kamera = Kamera;

    DrawImageSceneWithZoom(false, 5, 5);
    // The picture state is as before.
    EXPECT_EQ(Scenebegx, 0);
    EXPECT_EQ(Scenelastx, 319);
    EXPECT_EQ(Scenebegy, 0);
    EXPECT_EQ(Scenelasty, 239);
    EXPECT_EQ(kamzx, 200.0);
    EXPECT_EQ(kamzy, 200.0);
    EXPECT_EQ(xsred, 159.5);
    EXPECT_EQ(ysred, 119.5);
    EXPECT_EQ(Kamera, kamera);
    EXPECT_FALSE(DrawingZoom);

    // Canvas clipped to x 0..125, y 0..125 (rows from the top: 114..239).
    ASSERT_EQ(InsetLog.clips.size(), 1u);
    EXPECT_EQ(InsetLog.clips[0], (std::array<int, 4>{0, 114, 125, 239}));
    EXPECT_EQ(InsetLog.unclips, 1);
    // The frame of the inset: a square of half size 120 in the standard (black) pen.
    ASSERT_EQ(InsetLog.lines.size(), 4u);
    EXPECT_EQ(InsetLog.lines[0].first, (TPoint{-115, -115}));
    EXPECT_EQ(InsetLog.lines[1].second, (TPoint{125, 125}));
    EXPECT_EQ(InsetLog.pens[0], clBlack);

    // Outside the inset the picture is the plain one; inside it differs.
    int insidechanged = 0;
    for (int row = 0; row < 240; ++row)
        for (int x = 0; x < 320; ++x) {
            const int y = 239 - row;
            const std::size_t i = static_cast<std::size_t>(row) * 320 + static_cast<std::size_t>(x);
            const IntColor now = SceneBitmap.Bits()[i] & 0xFFFFFFu;
            if (x <= 125 && y <= 125)
                insidechanged += now != (plain[i] & 0xFFFFFFu) ? 1 : 0;
            else
                ASSERT_EQ(now, plain[i] & 0xFFFFFFu) << x << "," << y;
        }
    EXPECT_GT(insidechanged, 100);
}

TEST_F(SceneFrameInset, WhiteFrameOnBlackAndInsetOutsideThePicture) {
    SceneScheme.backcolor = 0;
    DrawImageSceneWithZoom(false, 1000, 1000);
    EXPECT_TRUE(InsetLog.clips.empty());  // nothing of the inset lies in the picture
    ASSERT_EQ(InsetLog.pens.size(), 4u);
    EXPECT_EQ(InsetLog.pens[0], clWhite);
    EXPECT_EQ(Scenelastx, 319);
}

TEST_F(SceneFrameInset, InsetWithShadowsAndEdges) {
    SceneScheme.drawshadows = true;
    SceneScheme.DrawAtomsEdges = true;
    SceneScheme.AtomsEdgesWidth = 0.3;
    DrawImageSceneWithZoom(true, 160, 120);
    EXPECT_EQ(InsetLog.clips.size(), 1u);
    EXPECT_EQ(InsetLog.clips[0], (std::array<int, 4>{40, 0, 280, 240 - 0 - 1}));
    EXPECT_GT(CountNot(Back), 1000);
    ShadowBuffering = false;
    AllocShadows();
}

}  // namespace
}  // namespace qm::test
