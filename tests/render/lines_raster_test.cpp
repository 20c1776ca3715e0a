// Lines and points.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "raster_fixture.h"
#include "render/bitmapfuncs32b3d_lines.h"

namespace qm {
namespace {

using test::RasterTest;

class LinesRaster : public RasterTest {
protected:
    void SetUp() override {
        RasterTest::SetUp();
        Prepare(40, 30, true, true);
    }
};

constexpr IntColor A = 0x00FF0000;
constexpr IntColor B = 0x000000FF;
constexpr IntColor S = 0x00003300;

using PixelSet = std::set<std::pair<int, int>>;

TEST_F(LinesRaster, PointRoundsAndIsDepthTestedWithoutRecording) {
    PutCountedPoint(3.5, 4.5, 5.0, A, B);
    EXPECT_EQ(Pixel(4, 4), A);
    EXPECT_FLOAT_EQ(DepthAt(4, 4), 5.0f);
    EXPECT_EQ(IdAt(4, 4), 0);
    PutCountedPoint(4.2, 3.8, 6.0, B, B);
    EXPECT_EQ(Pixel(4, 4), A);
    // Outside the window nothing is written.
    PutCountedPoint(-1.0, 4.0, 1.0, B, B);
    PutCountedPoint(5.0, 30.0, 1.0, B, B);
    EXPECT_EQ(Painted().size(), 1u);
}

TEST_F(LinesRaster, MinorCoordinateStepsInFixedPoint) {
    // From (2.3, 5.2) to (12.3, 8.2): x from 3 to 12, y = 5.2 + 0.3 (x - 2.3), the
    // pixel row floor(y + 0.5625) (start rounded plus 0x8FFF).
    PutCountedLine(2.3, 5.2, 1.0, 12.3, 8.2, 1.0, A);
    PixelSet expected{{2, 5}, {12, 8}};  // the end points, rounded
    for (int x = 3; x <= 12; ++x) {
        const double y = 5.2 + 0.3 * (x - 2.3);
        expected.insert({x, static_cast<int>(std::floor(y + 36863.0 / 65536.0))});
    }
    EXPECT_EQ(Painted(), expected);
}

TEST_F(LinesRaster, ShortXMajorLineIsItsTwoEnds) {
    PutCountedLine(5.0, 5.0, 1.0, 6.0, 5.4, 1.0, A);
    EXPECT_EQ(Painted(), (PixelSet{{5, 5}, {6, 5}}));
    // A short y-major line still steps.
    Prepare(40, 30, true, true);
    PutCountedLine(5.0, 5.2, 1.0, 5.3, 6.9, 1.0, A);
    EXPECT_EQ(Painted(), (PixelSet{{5, 5}, {5, 6}, {5, 7}}));
}

TEST_F(LinesRaster, YMajorLineCoversEveryRow) {
    PutCountedLine(10.0, 2.0, 1.0, 14.0, 25.0, 1.0, A);
    for (int y = 2; y <= 25; ++y) {
        int n = 0;
        for (int x = 0; x < 40; ++x) n += Pixel(x, y) == A;
        EXPECT_EQ(n, 1) << y;
    }
}

TEST_F(LinesRaster, DepthTestIsStrict) {
    PutCountedLine(2, 10, 5.0, 30, 10, 5.0, A);
    PutCountedLine(2, 10, 5.0, 30, 10, 5.0, B);  // same depth: not drawn on the steps
    EXPECT_EQ(Pixel(15, 10), A);
    PutCountedLine(2, 10, 4.0, 30, 10, 6.0, B);  // nearer on the left half
    EXPECT_EQ(Pixel(10, 10), B);
    EXPECT_EQ(Pixel(25, 10), A);
    EXPECT_NEAR(DepthAt(10, 10), 4.0 + 2.0 * 8.0 / 28.0, 1e-5);
}

TEST_F(LinesRaster, SoftedLineRunsFromOneColourToTheOther) {
    PutSoftedLine(0, 10, 1.0, 30, 10, 1.0, A, B);
    EXPECT_EQ(Pixel(0, 10), A);
    EXPECT_EQ(Pixel(30, 10), B);
    EXPECT_EQ(Pixel(6, 10), MixIntColors(A, B, 0.8));
    EXPECT_EQ(Pixel(10, 10), MixIntColors(A, B, 1.0 - 10.0 / 30.0));
    EXPECT_NEAR(Red(Pixel(15, 10)), 127.5, 0.6);
    // Drawn from the other end the colours stay at their ends.
    Prepare(40, 30, true, true);
    PutSoftedLine(30, 10, 1.0, 0, 10, 1.0, B, A);
    EXPECT_EQ(Pixel(10, 10), MixIntColors(A, B, 1.0 - 10.0 / 30.0));
}

struct ClipCase {
    const char* name;
    double x1, y1, x2, y2;
    bool visible;
    double k1, k2;
};

TEST_F(LinesRaster, CutLineToSceneCases) {
    // Window 0..39 by 0..29, shrunk by 0.1: x 0.1..38.9, y 0.1..28.9.
    const ClipCase cases[] = {
        {"inside", 5, 5, 20, 10, true, 0.0, 1.0},
        {"left of the window", -5, 5, -1, 20, false, 0, 0},
        {"above the window", 5, 40, 20, 30, false, 0, 0},
        {"end on the border", 0, 10, 20, 10, true, 0.005, 1.0},
        {"crossing both sides", -10, 10, 50, 10, true, 10.1 / 60, 48.9 / 60},
        {"crossing reversed", 50, 10, -10, 10, true, 11.1 / 60, 49.9 / 60},
        {"missing a corner", -10, 20, 10, 40, false, 0, 0},
        {"diagonal through", -10, -10, 50, 50, true, 10.1 / 60, 38.9 / 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        double x1 = c.x1, y1 = c.y1, z1 = 1.0, x2 = c.x2, y2 = c.y2, z2 = 3.0;
        double k1 = -1, k2 = -1;
        ASSERT_EQ(CutLineToScene(x1, y1, z1, x2, y2, z2, k1, k2), c.visible);
        if (!c.visible) continue;
        EXPECT_NEAR(k1, c.k1, 1e-12);
        EXPECT_NEAR(k2, c.k2, 1e-12);
        EXPECT_NEAR(x1, c.x1 + k1 * (c.x2 - c.x1), 1e-9);
        EXPECT_NEAR(x2, c.x1 + k2 * (c.x2 - c.x1), 1e-9);
        EXPECT_NEAR(z1, 1.0 + 2.0 * k1, 1e-9);
        EXPECT_NEAR(z2, 1.0 + 2.0 * k2, 1e-9);
    }
    double x1 = NAN, y1 = 5, z1 = 1, x2 = 10, y2 = 5, z2 = 1, k1 = 0, k2 = 0;
    EXPECT_FALSE(CutLineToScene(x1, y1, z1, x2, y2, z2, k1, k2));
}

TEST_F(LinesRaster, PutLineClipsToTheShrunkWindow) {
    PutLine(-100, -50, 2.0, 60, 40, 2.0, A, A, false, false, false, false);
    EXPECT_FALSE(Painted().empty());
    Prepare(40, 30, true, true);
    PutLine(-100, 35, 2.0, 60, 31, 2.0, A, A, false, false, false, false);
    EXPECT_TRUE(Painted().empty());
    // With alwaysinscene the caller vouches for the line; outside pixels are still
    // never written.
    PutLine(-100, 10, 2.0, 160, 10, 2.0, A, A, false, false, false, true);
    EXPECT_EQ(Painted().size(), 40u);
}

TEST_F(LinesRaster, ComplexLineHalves) {
    PutComplexLine(0.0, 10.0, 1.0, 30.0, 10.0, 1.0, A, B, A, B, 0.5, 0.0, false, false, false, true);
    for (int x = 0; x <= 30; ++x)
        if (x != 15) {
            EXPECT_EQ(Pixel(x, 10), x < 15 ? A : B) << x;
        }
    EXPECT_TRUE(Pixel(15, 10) == A || Pixel(15, 10) == B);
}

TEST_F(LinesRaster, ComplexLineWithTheSplitOutsideTheVisiblePart) {
    // The change at 90% of a line that leaves the window at about 51%: one colour.
    PutComplexLine(0.0, 10.0, 1.0, 76.0, 10.0, 1.0, A, B, A, B, 0.9, 0.05, false, false, false, false);
    for (int x = 1; x <= 38; ++x) EXPECT_EQ(Pixel(x, 10), A) << x;
    // The change before the window: the other colour.
    Prepare(40, 30, true, true);
    PutComplexLine(-40.0, 10.0, 1.0, 38.0, 10.0, 1.0, A, B, A, B, 0.2, 0.05, false, false, false, false);
    for (int x = 1; x <= 38; ++x) EXPECT_EQ(Pixel(x, 10), B) << x;
    // A transition crossing the border: the border pixel takes the blended colour.
    Prepare(40, 30, true, true);
    PutComplexLine(-10.0, 10.0, 1.0, 30.0, 10.0, 1.0, A, B, A, B, 0.25, 0.5, false, false, false, false);
    const double w = 0.5 * 40.0 / 29.9;
    const double kcut1 = 10.1 / 40.0;
    const double c = (0.25 - kcut1) / (29.9 / 40.0);
    const double f = -(c - w / 2) / w;
    EXPECT_EQ(Pixel(0, 10), MixIntColors(B, A, f));
    // A transition of no width at the border: no division, the far colour.
    Prepare(40, 30, true, true);
    PutComplexLine(-10.0, 10.0, 1.0, 30.0, 10.0, 1.0, A, B, A, B, 0.1, 0.0, false, false, false, false);
    for (int x = 1; x <= 30; ++x) EXPECT_EQ(Pixel(x, 10), B) << x;
}

TEST_F(LinesRaster, EdgeLineBlendsByTheMinorFraction) {
    // y = 10.25: fraction of the accumulator 0.25 + 0.5625 = 0.8125.
    PutAnyCountedLine(2.0, 10.25, 1.0, 30.0, 10.25, 1.0, A, A, A, A, false, true, true);
    const double f = std::floor((10.25 * 65536.0 + 36863.0)) - 10.0 * 65536.0;
    EXPECT_EQ(Pixel(10, 10), MixIntColors(A, Back, f / 65536.0));
    // The ends are not drawn.
    EXPECT_EQ(Pixel(2, 10), Back);
    // The complement on the other side.
    Prepare(40, 30, true, true);
    PutAnyCountedLine(2.0, 10.25, 1.0, 30.0, 10.25, 1.0, A, A, A, A, false, true, false);
    EXPECT_EQ(Pixel(10, 10), MixIntColors(A, Back, (65535.0 - f) / 65536.0));
    // Drawn the other way round the side flips.
    Prepare(40, 30, true, true);
    PutAnyCountedLine(30.0, 10.25, 1.0, 2.0, 10.25, 1.0, A, A, A, A, false, true, false);
    EXPECT_EQ(Pixel(10, 10), MixIntColors(A, Back, f / 65536.0));
    // y-major: towards larger y the blended side is the other one.
    Prepare(40, 30, true, true);
    PutAnyCountedLine(10.25, 2.0, 1.0, 10.25, 25.0, 1.0, A, A, A, A, false, true, false);
    EXPECT_EQ(Pixel(10, 10), MixIntColors(A, Back, f / 65536.0));
}

TEST_F(LinesRaster, LineFallsIntoShadow) {
    test::CastShadowsAlongTheView();
    // Casters in front of shadow columns below 500: scene x below xsred (19.5) at
    // depth 10 and kamzx 100.
    for (auto& row : *Shadows)
        for (int x = 0; x < 500; ++x) row[static_cast<std::size_t>(x)] = -1000;
    for (bool zbuffer : {true, false}) {
        SCOPED_TRACE(zbuffer);
        Prepare(40, 30, zbuffer, true);
        PutLine(2.0, 10.0, 10.0, 37.0, 10.0, 10.0, A, S, false, false, false, false);
        for (int x = 3; x <= 36; ++x) {
            const double sx = (x - 19.5) * 0.1 + 499.5 + 36863.0 / 65536.0;
            EXPECT_EQ(Pixel(x, 10), std::floor(sx) < 500 ? S : A) << x;
        }
    }
    // Shadows on but no map: lit.
    ShadowBuffering = false;
    AllocShadows();
    ShadowBuffering = true;
    Prepare(40, 30, true, true);
    PutLine(2.0, 10.0, 10.0, 37.0, 10.0, 10.0, A, S, false, false, false, false);
    EXPECT_EQ(Pixel(5, 10), A);
}

TEST_F(LinesRaster, DegenerateInputNeverLeavesTheWindow) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double x1, y1, x2, y2;
    };
    const Case cases[] = {
        {NAN, 5, 10, 5},   {5, 5, inf, 5},       {-1e11, -1e11, 10, 10},
        {-1e300, 5, 1e300, 6}, {5, -1e300, 6, 1e300}, {20, 10, 20, 10},
    };
    for (const auto& c : cases) {
        for (bool clipped : {false, true}) {
            Prepare(40, 30, true, true);
            PutCountedLine(c.x1, c.y1, 1.0, c.x2, c.y2, 1.0, A);
            PutSoftedLine(c.x1, c.y1, 1.0, c.x2, c.y2, 1.0, A, B);
            PutAnyCountedLine(c.x1, c.y1, 1.0, c.x2, c.y2, 1.0, A, B, A, B, false, true, true);
            PutComplexLine(c.x1, c.y1, 1.0, c.x2, c.y2, 1.0, A, B, A, B, 0.5, 0.1, false, false, false, clipped);
        }
    }
    // A zero-length line is its one point.
    Prepare(40, 30, true, true);
    PutLine(20.2, 10.2, 1.0, 20.2, 10.2, 1.0, A, A, false, false, false, false);
    EXPECT_EQ(Painted(), (PixelSet{{20, 10}}));
}

}  // namespace
}  // namespace qm
