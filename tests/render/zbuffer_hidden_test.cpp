// The exact tests whether a figure would draw anything through the depth buffer, and
// the figures that skip their pixel work on them: a hidden figure must paint, store
// and record nothing it would not have, and a figure with one reachable pixel must
// still draw it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "raster_fixture.h"
#include "render/bitmapfuncs32b3d_cylinders.h"
#include "render/bitmapfuncs32b3d_spheres.h"
#include "render/zbuffer_u_hidden.h"

namespace qm {
namespace {

using test::RasterTest;

class HiddenTest : public RasterTest {
protected:
    void SetUp() override {
        RasterTest::SetUp();
        ASSERT_TRUE(PrepareFullBitmap(60, 50, Back, true, true, true, false));
        ClearSceneBitmap();
        ClearDepthBuffer();
        ClearIdBuffer();
        Fogging = false;
        for (auto& row : map)
            for (IntColor& c : row) c = 0x00336699;
    }

    static void FillDepth(float d) {
        for (int y = Scenebegy; y <= Scenelasty; ++y)
            for (int x = Scenebegx; x <= Scenelastx; ++x) Depth[y][x] = d;
    }

    static float Up(float f) { return std::nextafter(f, std::numeric_limits<float>::infinity()); }
    static float Down(float f) { return std::nextafter(f, -std::numeric_limits<float>::infinity()); }

    TSphereMap map;
};

TEST_F(HiddenTest, ADepthCountsAsNearerExactlyWhenItIsSmallerThanTheBound) {
    const double between = 5.0 + 1e-9;  // between 5.0f and the next float
    const double justbelow = 5.0 - 1e-9;  // rounds up to 5.0f
    struct TCase {
        double zmin;
        float stored;
        bool below;
    };
    const TCase cases[] = {
        {5.0, 5.0f, false},           {5.0, Down(5.0f), true},      {between, 5.0f, true},
        {between, Up(5.0f), false},   {justbelow, 5.0f, false},     {justbelow, Down(5.0f), true},
        {-between, -5.0f, false},     {-between, Down(-5.0f), true}, {0.0, 0.0f, false},
        {1e-60, 0.0f, true},          {1e-60, Up(0.0f), false},     {1e300, 3e38f, true},
    };
    for (const TCase& c : cases) {
        Depth[10][20] = c.stored;
        EXPECT_EQ(TDepthsBelow(c.zmin).Row(10, 20, 20), c.below) << c.zmin << " against " << c.stored;
    }
}

TEST_F(HiddenTest, NoNumberIsNeverNearer) {
    FillDepth(1.0f);
    EXPECT_TRUE(TDepthsBelow(2.0).Row(10, 0, 59));
    Depth[10][37] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(TDepthsBelow(2.0).Row(10, 0, 59));
    EXPECT_FALSE(TDepthsBelow(std::numeric_limits<double>::quiet_NaN()).Row(11, 0, 59));
}

TEST_F(HiddenTest, RowsAreCutToTheSceneWindow) {
    FillDepth(1.0f);
    Depth[10][0] = 9.0f;
    EXPECT_TRUE(TDepthsBelow(2.0).Row(-3, 0, 59));
    EXPECT_TRUE(TDepthsBelow(2.0).Row(50, 0, 59));
    EXPECT_TRUE(TDepthsBelow(2.0).Row(10, 1, 1000));
    EXPECT_FALSE(TDepthsBelow(2.0).Row(10, -1000, 5));
}

TEST_F(HiddenTest, NearestDepthLiesBelowTheFigure) {
    for (const double z : {1.5, 62.0, 1e6})
        for (const double zr : {0.0, 0.1, -0.35, 20.0}) {
            const double n = NearestDepth(z, zr);
            EXPECT_LT(n, z - std::fabs(zr)) << z << " " << zr;
            EXPECT_GT(n, z - std::fabs(zr) - 1e-3 * (1.0 + z)) << z << " " << zr;
        }
}

TEST_F(HiddenTest, ACapsuleReachesEveryPixelWithinItsReach) {
    FillDepth(1.0f);
    EXPECT_TRUE(CapsuleHidden(10.0, 10.0, 40.0, 30.0, 2.0, 5.0));
    // A farther pixel 2 pixels beside the segment (across it) is within reach.
    const double len = std::hypot(30.0, 20.0);
    const int x = static_cast<int>(std::lround(25.0 - 2.0 * 20.0 / len));
    const int y = static_cast<int>(std::lround(20.0 + 2.0 * 30.0 / len));
    Depth[y][x] = 9.0f;
    EXPECT_FALSE(CapsuleHidden(10.0, 10.0, 40.0, 30.0, 2.0, 5.0));
    // Far beyond the reach it does not count.
    Depth[y][x] = 1.0f;
    Depth[45][5] = 9.0f;
    EXPECT_TRUE(CapsuleHidden(10.0, 10.0, 40.0, 30.0, 2.0, 5.0));
}

TEST_F(HiddenTest, AStampedSphereBehindEverythingPaintsAndRecordsNothing) {
    FillDepth(3.0f);
    PutSphereMap(30.0, 25.0, 10.0, 8.0, 1.0, 7, map, map, false);
    EXPECT_TRUE(Painted().empty());
    EXPECT_EQ(numberofdrawnhorlines, 0);
    EXPECT_EQ(IdAt(30, 25), 0);
    EXPECT_EQ(DepthAt(30, 25), 3.0f);
}

TEST_F(HiddenTest, AStampedSphereDrawsItsOneVisiblePixel) {
    // Rim pixels test the centre's depth, filled pixels their own: one of each.
    for (const int x : {30, 38}) {
        FillDepth(3.0f);
        ClearSceneBitmap();
        numberofdrawnhorlines = 0;
        Depth[25][x] = EmptyDepth;
        PutSphereMap(30.0, 25.0, 10.0, 8.0, 1.0, 7, map, map, false);
        const auto painted = Painted();
        ASSERT_EQ(painted.size(), 1u) << x;
        EXPECT_EQ(painted.begin()->first, x);
        EXPECT_EQ(numberofdrawnhorlines, 1);
        EXPECT_EQ(IdAt(x, 25), 7);
    }
}

// The figures that record what they cover before or while drawing it: the fast and the
// exact cylinder their outline, the shaded sphere its rows. Each is drawn under the
// identity 9.
struct TRecordingFigure {
    const char* name;
    void (*draw)();
};

const tSurface& Grey() {
    static const tSurface grey = SurfaceFromColor(0x808080, true);
    return grey;
}

const TRecordingFigure RecordingFigures[] = {
    {"fast cylinder",
     [] {
         PutCountedFast3dCylinder(10.0, 10.0, 45.0, 35.0, 3.0, 3.0, 0.2, 10.0, 12.0, 0.5, 9, Grey(), Grey(), 0.5,
                                  0.1, false);
     }},
    {"exact cylinder",
     [] {
         PutCountedCool3dCylinder(10.0, 10.0, 45.0, 35.0, 3.0, 2.0, 0.6, 10.0, 12.0, 0.5, 9, Grey(), Grey(), 0.5,
                                  0.1, false);
     }},
    {"transparent exact cylinder",
     [] {
         PutCountedLabeled3dCylinder(12.0, 30.0, 40.0, 12.0, 4.0, 4.0, 0.9, 10.0, 12.0, 0.5, nullptr, 9, Grey(),
                                     Grey(), 0.5, 0.1, true);
     }},
    {"shaded sphere", [] { PutCountedCool3dSphere(30.0, 25.0, 10.0, 8.0, 1.0, 9, Grey(), true); }},
};

// What the figures record, as sets of pixels.
struct TRecords {
    std::set<std::pair<int, int>> spans;  // drawn spans (erased by the next frame)
    std::set<std::pair<int, int>> ids;    // pixels holding the identity 9
    int depthspans = 0;
    int idspans = 0;
    TRect sectors = FirstRect();  // the union of the sectors' current borders

    bool operator==(const TRecords&) const = default;
};

TRecords Recorded() {
    TRecords r;
    for (int i = 0; i < numberofdrawnhorlines; ++i) {
        const TDrawnHorLine& span = drawnhorlines[static_cast<std::size_t>(i)];
        for (int y = Scenebegy; y <= Scenelasty; ++y)
            for (int x = Scenebegx; x <= Scenelastx; ++x)
                if (&Rows[y][x] >= span.first && &Rows[y][x] <= span.last) r.spans.insert({x, y});
    }
    for (int y = Scenebegy; y <= Scenelasty; ++y)
        for (int x = Scenebegx; x <= Scenelastx; ++x)
            if (IdBuffer[y][x].id == 9) r.ids.insert({x, y});
    r.depthspans = drawnzlinescount;
    r.idspans = drawnidlinescount;
    for (const auto& row : sectors)
        for (const TSceneSector& sector : row) r.sectors = UniteRects(r.sectors, sector.curborder);
    return r;
}

class RecordingTest : public HiddenTest {
protected:
    // A fresh picture, every buffer, record and sector in use and empty, the stored
    // depths d everywhere.
    void Fresh(float d) {
        ASSERT_TRUE(PrepareFullBitmap(60, 50, Back, true, true, true, true));
        ClearSceneBitmap();
        ClearIdBuffer();
        numberofdrawnhorlines = 0;
        drawnzlinescount = 0;
        drawnidlinescount = 0;
        ClearSectors();
        FillDepth(d);
    }
};

TEST_F(RecordingTest, AFigureBehindEverythingPaintsAndRecordsNothing) {
    ASSERT_TRUE(rememberzlines);
    ASSERT_TRUE(rememberidlines);
    for (const TRecordingFigure& f : RecordingFigures) {
        Fresh(3.0f);
        f.draw();
        EXPECT_TRUE(Painted().empty()) << f.name;
        EXPECT_EQ(Recorded(), TRecords{}) << f.name;
        EXPECT_EQ(DepthAt(28, 22), 3.0f) << f.name;
    }
}

TEST_F(RecordingTest, AFigureWithOneVisiblePixelRecordsAllItRecordedBefore) {
    for (const TRecordingFigure& f : RecordingFigures) {
        // In front of nothing: what it paints and records.
        Fresh(EmptyDepth);
        f.draw();
        const auto painted = Painted();
        const TRecords all = Recorded();
        ASSERT_FALSE(painted.empty()) << f.name;
        ASSERT_FALSE(all.ids.empty()) << f.name;
        // The painted pixel farthest from the middle of the picture is the one left
        // visible: the figure draws it and records everything as before.
        std::pair<int, int> far = *painted.begin();
        const auto dist = [](const std::pair<int, int>& p) {
            return std::hypot(p.first - 28.0, p.second - 23.0);
        };
        for (const auto& p : painted)
            if (dist(p) > dist(far)) far = p;
        Fresh(3.0f);
        Depth[far.second][far.first] = EmptyDepth;
        f.draw();
        EXPECT_EQ(Painted(), (std::set<std::pair<int, int>>{far})) << f.name;
        EXPECT_LT(DepthAt(far.first, far.second), EmptyDepth) << f.name;
        EXPECT_EQ(Recorded(), all) << f.name;
    }
}

TEST_F(RecordingTest, EveryPixelOfACylinderCountsInItsHiddenTest) {
    // Cylinders of every kind of look, from lying in the picture to seen nearly end-on
    // under strong perspective: with every stored depth nearer but at one of its pixels,
    // each still draws that pixel.
    struct TShape {
        double x1, y1, x2, y2, r1, r2, kparr;
    };
    const TShape shapes[] = {
        {10.0, 10.0, 45.0, 35.0, 3.0, 3.0, 0.0},  {10.0, 25.0, 50.0, 25.5, 6.0, 2.0, 0.3},
        {30.0, 10.0, 31.0, 40.0, 2.0, 7.0, 0.7},  {20.0, 20.0, 26.0, 24.0, 9.0, 3.0, 0.95},
        {25.0, 25.0, 28.0, 27.0, 8.0, 7.5, 1.0},  {15.0, 35.0, 45.0, 15.0, 1.2, 1.0, 0.5},
    };
    for (const bool exact : {false, true})
        for (const TShape& c : shapes) {
            const auto draw = [&] {
                if (exact)
                    PutCountedCool3dCylinder(c.x1, c.y1, c.x2, c.y2, c.r1, c.r2, c.kparr, 10.0, 12.0, 0.5, 9, Grey(),
                                             Grey(), 0.5, 0.1, false);
                else
                    PutCountedFast3dCylinder(c.x1, c.y1, c.x2, c.y2, c.r1, c.r2, c.kparr, 10.0, 12.0, 0.5, 9, Grey(),
                                             Grey(), 0.5, 0.1, false);
            };
            Fresh(EmptyDepth);
            draw();
            const auto painted = Painted();
            for (const auto& p : painted) {
                Fresh(3.0f);
                Depth[p.second][p.first] = EmptyDepth;
                draw();
                ASSERT_EQ(Painted().count(p), 1u) << (exact ? "exact " : "fast ") << c.x1 << "," << c.y1 << " pixel "
                                                  << p.first << "," << p.second;
            }
        }
}

TEST_F(RecordingTest, EdgesAroundASphereWithAHiddenBondBehindItAreTheSpheresOnly) {
    // A stamped sphere (identity 7) and, behind it and wholly within its filled disc, a
    // bond; then the sphere's edges from the identity buffer.
    const auto frame = [this](bool withbond) {
        Fresh(EmptyDepth);
        PutSphereMap(30.0, 25.0, 5.0, 13.0, 1.0, 7, map, map, false);
        if (withbond)
            PutCountedFast3dCylinder(25.0, 22.0, 35.0, 28.0, 1.5, 1.5, 0.1, 9.0, 9.5, 0.2, 9, Grey(), Grey(), 0.5,
                                     0.1, false);
        SetFigureEdges(7, 2, TRect{16, 39, 44, 11});
        std::vector<IntColor> pixels;
        std::vector<Ident> ids;
        for (int y = Scenebegy; y <= Scenelasty; ++y)
            for (int x = Scenebegx; x <= Scenelastx; ++x) {
                pixels.push_back(Pixel(x, y));
                ids.push_back(IdAt(x, y));
            }
        return std::make_pair(pixels, ids);
    };
    const auto alone = frame(false);
    const auto withbond = frame(true);
    EXPECT_EQ(std::count(withbond.second.begin(), withbond.second.end(), Ident{9}), 0);
    EXPECT_TRUE(withbond.first == alone.first);
    EXPECT_TRUE(withbond.second == alone.second);
    // The sphere did get edges.
    EXPECT_GT(std::count(alone.first.begin(), alone.first.end(), IntColor{0}), 0);
}

}  // namespace
}  // namespace qm
