// The shadow map: filling, erasing, spans, discs, triangles and cylinder bands.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "platform/recording_ui_services.h"
#include "render/objects3dclasses_u_internal.h"
#include "render/withshadows.h"

namespace qm {
namespace {

class ShadowMap : public ::testing::Test {
protected:
    void SetUp() override {
        auto ui = std::make_unique<RecordingUiServices>();
        ui_ = ui.get();
        scope_ = std::make_unique<ScopedUiServices>(std::move(ui));
        CreateShadowMap();
        savedk_ = ShadZKoef;
        ShadZKoef = 1.0;
    }
    void TearDown() override {
        ShadZKoef = savedk_;
        ReleaseShadowMap();
        scope_.reset();
    }

    static std::int16_t Cell(int x, int y) { return (*Shadows)[y][x]; }
    static int CountWritten() {
        int n = 0;
        for (const auto& row : *Shadows) {
            for (std::int16_t v : row) n += v != EmptyShadow;
        }
        return n;
    }

    RecordingUiServices* ui_ = nullptr;
    std::unique_ptr<ScopedUiServices> scope_;
    double savedk_ = 1.0;
};

TEST_F(ShadowMap, CreatedMapIsEmpty) {
    ASSERT_TRUE(Shadows);
    EXPECT_EQ(CountWritten(), 0);
    EXPECT_GE(DrawnShadowLines.size(), 50000u);
    EXPECT_EQ(DrawnShadowLinesCount, 0);
    EXPECT_EQ(ShadowCell(-1, 5), EmptyShadow);
    EXPECT_EQ(ShadowCell(5, 1000), EmptyShadow);
    ReleaseShadowMap();
    EXPECT_FALSE(Shadows);
    EXPECT_EQ(ShadowCell(5, 5), EmptyShadow);
    // Writers do nothing without a map.
    PutShadowLine(0, 10, 0, std::int16_t{5});
    PutCountedSphereShadow(10, 10, 1, 5);
    EXPECT_EQ(DrawnShadowLinesCount, 0);
}

TEST_F(ShadowMap, InterpolatedSpanStepsInFixedPoint) {
    PutShadowLine(0, 3, 7, 0.0, 4.0);
    EXPECT_EQ(Cell(0, 7), 0);
    EXPECT_EQ(Cell(1, 7), 1);
    EXPECT_EQ(Cell(2, 7), 2);
    EXPECT_EQ(Cell(3, 7), 3);
    EXPECT_EQ(Cell(4, 7), EmptyShadow);
    EXPECT_EQ(DrawnShadowLinesCount, 1);
    EXPECT_EQ(DrawnShadowLines[0].beg, &(*Shadows)[7][0]);
    EXPECT_EQ(DrawnShadowLines[0].last, &(*Shadows)[7][3]);
    // Negative depths keep their sign (arithmetic shift).
    PutShadowLine(10, 11, 7, -2.0, -2.0);
    EXPECT_EQ(Cell(10, 7), -2);
    // lastx < begx: nothing.
    PutShadowLine(20, 19, 7, 1.0, 1.0);
    EXPECT_EQ(DrawnShadowLinesCount, 2);
}

TEST_F(ShadowMap, SpansAreCutToTheMap) {
    PutShadowLine(-5, 2000, 3, std::int16_t{7});
    EXPECT_EQ(Cell(0, 3), 7);
    EXPECT_EQ(Cell(999, 3), 7);
    EXPECT_EQ(CountWritten(), 1000);
    PutShadowLine(0, 10, -1, std::int16_t{7});
    PutShadowLine(0, 10, 1000, std::int16_t{7});
    EXPECT_EQ(CountWritten(), 1000);
    // An interpolated span cut at column 0 keeps the depths of its visible part.
    PutShadowLine(-2, 3, 9, 0.0, 6.0);
    EXPECT_EQ(Cell(0, 9), 2);
    EXPECT_EQ(Cell(3, 9), 5);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    PutShadowLine(0, 5, 11, nan, 1.0);
    PutShadowLine(0, 5, 11, 0.0, std::numeric_limits<double>::infinity());
    EXPECT_EQ(Cell(0, 11), EmptyShadow);
}

TEST_F(ShadowMap, SmallDiscWritesOneRow) {
    // sr 0.4 at sy 10.2: only row 10; c = sqrt(0.16 - 0.04).
    const double sx = 50.9;
    PutCountedSphereShadow(sx, 10.2, 12.0, 0.4);
    const double c = std::sqrt(0.16 - 0.04);
    const int first = static_cast<int>(std::trunc(sx - c)) + 1;
    const int last = static_cast<int>(std::trunc(sx + c));
    EXPECT_EQ(CountWritten(), last - first + 1);
    for (int x = first; x <= last; ++x) EXPECT_EQ(Cell(x, 10), 12);
    EXPECT_EQ(DrawnShadowLinesCount, 1);
}

TEST_F(ShadowMap, DiscCoversCellsWithinItsRadius) {
    PutCountedSphereShadow(100.3, 200.6, 5.4, 7.5);
    for (int y = 180; y < 220; ++y) {
        for (int x = 80; x < 120; ++x) {
            const double dy = y - 200.6;
            const double b = 7.5 * 7.5 - dy * dy;
            const double c = b > 0 ? std::sqrt(b) : 0.0;
            const bool inrows = y >= static_cast<int>(std::trunc(200.6 - 7.5)) + 1 &&
                                y <= static_cast<int>(std::trunc(200.6 + 7.5));
            const bool in = inrows && x >= static_cast<int>(std::trunc(100.3 - c)) + 1 &&
                            x <= static_cast<int>(std::trunc(100.3 + c));
            EXPECT_EQ(Cell(x, y), in ? 5 : EmptyShadow) << x << "," << y;
        }
    }
}

// Each row of a disc spans the columns Trunc(sx - c) + 1 .. Trunc(sx + c), c the half
// width at the row (0 where the row misses the circle), cut to the map: for discs at
// fractional centres, small and large, with an odd and an even number of rows, across
// every edge of the map, and so large that their columns leave the integers' range.
TEST_F(ShadowMap, DiscRowsSpanTheirTruncatedHalfWidths) {
    struct Disc {
        double sx, sy, sr;
    };
    std::vector<Disc> discs = {{500.5, 500.5, 0.4}, {10.2, 20.7, 3.0}, {-3.7, 400.2, 9.3}, {998.6, 2.5, 7.7},
                               {300.3, 998.9, 12.1}, {3e8, 600.5, 3e8 + 40.0}, {-6e8, 100.25, 6e8 + 2.5}};
    std::uint32_t seed = 99;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<double>(seed >> 8) / 16777216.0;
    };
    for (int k = 0; k < 200; ++k) discs.push_back({-60.0 + 1120.0 * next(), -60.0 + 1120.0 * next(), 0.2 + 40.0 * next()});
    for (const Disc& d : discs) {
        SCOPED_TRACE(::testing::Message() << d.sx << "," << d.sy << " r " << d.sr);
        PutCountedSphereShadow(d.sx, d.sy, 7, d.sr);
        int rows = 0;
        for (int y = 0; y < ShadowMapSize; ++y) {
            const double b = d.sr * d.sr - (y - d.sy) * (y - d.sy);
            const double c = b > 0.0 ? std::sqrt(b) : 0.0;
            const double first = std::trunc(d.sx - c) + 1.0;
            const double last = std::trunc(d.sx + c);
            const bool inrows = y > std::trunc(d.sy - d.sr) && y <= std::trunc(d.sy + d.sr);
            const bool any = inrows && first <= last && last >= 0.0 && first < ShadowMapSize;
            rows += any ? 1 : 0;
            for (int x = 0; x < ShadowMapSize; ++x) {
                const bool in = any && x >= first && x <= last;
                if (Cell(x, y) != (in ? 7 : EmptyShadow)) {
                    ADD_FAILURE() << "cell " << x << "," << y;
                    return;
                }
            }
        }
        EXPECT_EQ(DrawnShadowLinesCount, rows);
        EraseShadowLines();
    }
}

TEST_F(ShadowMap, DiscPartlyOutsideIsCut) {
    PutCountedSphereShadow(-5, 500, 3, 10);
    for (int y = 491; y <= 509; ++y) EXPECT_EQ(Cell(0, y), 3) << y;
    PutCountedSphereShadow(500, 998, 4, 5);
    EXPECT_EQ(Cell(500, 999), 4);
    EXPECT_EQ(Cell(500, 994), 4);
    // Far outside or absurd: nothing, and no fault.
    const int before = CountWritten();
    PutCountedSphereShadow(-1e12, 1e12, 1, 1e6);
    PutCountedSphereShadow(std::nan(""), 5, 1, 3);
    PutCountedSphereShadow(5, 5, 1, -3);
    EXPECT_EQ(CountWritten(), before);
}

// A disc drawn from its depth rounded beforehand (SphereDiscDepth, then
// PutSphereDiscShadow, as the frame's shadow pass takes it from the placement) leaves
// the cells, spans and beeps of PutCountedSphereShadow; a depth without a rounded value
// writes nothing there.
TEST_F(ShadowMap, DiscsFromTheirRoundedDepthGiveTheCellsOfTheWholeWriter) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct TDisc {
        double sx, sy, z, sr;
    };
    std::vector<TDisc> discs = {
        {20.0, 20.0, 40000.0, 3.0}, {20.0, 20.0, -32768.0, 3.0}, {40.0, 20.0, 32767.4, 3.0}, {40.0, 40.0, 32767.5, 3.0},
        {60.0, 20.0, -32768.5, 3.0}, {60.0, 60.0, 2.5, 3.0},     {80.0, 60.0, 3.5, 3.0},     {nan, 20.0, 1.0, 3.0},
        {20.0, nan, 1.0, 3.0},       {20.0, 20.0, nan, 3.0},     {20.0, 20.0, inf, 3.0},     {20.0, 20.0, 1.0, inf},
        {nan, 20.0, 40000.0, 3.0},   {6e8, 500.0, 1.0, 3.0},     {-5.0, 500.0, 3.0, 10.0},  {500.0, 998.0, 4.0, 5.0},
        {500.0, 500.0, 7.0, 700.0},  {5.0, 5.0, 1.0, -3.0},      {-1e12, 1e12, 1.0, 1e6},
    };
    std::uint32_t seed = 17;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<double>(seed >> 8) / 16777216.0;
    };
    for (int k = 0; k < 500; ++k)
        discs.push_back({-60.0 + 1120.0 * next(), -60.0 + 1120.0 * next(), -5.0 + 50.0 * next(), 0.2 + 30.0 * next()});
    for (const double koef : {1.0, 873.5, 1e300}) {
        ShadZKoef = koef;
        std::vector<std::int16_t> cells[2];
        std::vector<std::pair<const std::int16_t*, const std::int16_t*>> spans[2];
        std::size_t beeps[2] = {0, 0};
        for (int way = 0; way < 2; ++way) {
            FillShadows();
            const std::size_t before = ui_->Count("beep");
            for (const TDisc& d : discs) {
                if (way == 0) {
                    PutCountedSphereShadow(d.sx, d.sy, d.z, d.sr);
                    continue;
                }
                double zscaled = 0.0;
                if (SphereDiscDepth(d.z, zscaled)) PutSphereDiscShadow(d.sx, d.sy, zscaled, d.sr);
            }
            beeps[way] = ui_->Count("beep") - before;
            for (const auto& row : *Shadows) cells[way].insert(cells[way].end(), row.begin(), row.end());
            for (int i = 0; i < DrawnShadowLinesCount; ++i)
                spans[way].emplace_back(DrawnShadowLines[static_cast<std::size_t>(i)].beg,
                                        DrawnShadowLines[static_cast<std::size_t>(i)].last);
        }
        EXPECT_EQ(cells[0], cells[1]) << koef;
        EXPECT_EQ(spans[0], spans[1]) << koef;
        EXPECT_EQ(beeps[0], beeps[1]) << koef;
        EXPECT_GT(beeps[0], 0u) << koef;
    }
    double zscaled = 0.0;
    EXPECT_FALSE(SphereDiscDepth(nan, zscaled));
    EXPECT_FALSE(SphereDiscDepth(-inf, zscaled));
}

TEST_F(ShadowMap, DepthThatDoesNotFitSixteenBitsBeeps) {
    PutCountedSphereShadow(20, 20, 40000, 3);
    EXPECT_EQ(CountWritten(), 0);
    EXPECT_EQ(ui_->Count("beep"), 1u);
    PutCountedSphereShadow(20, 20, -32768, 3);
    EXPECT_EQ(Cell(20, 20), -32768);
    PutCountedSphereShadow(40, 20, 32767.4, 3);  // rounds to 32767
    EXPECT_EQ(ui_->Count("beep"), 1u);
    ShadZKoef = 2.0;
    PutCountedSphereShadow(60, 20, 16384, 3);  // 32768: too deep
    EXPECT_EQ(ui_->Count("beep"), 2u);
}

TEST_F(ShadowMap, TheLastWriterWins) {
    PutCountedSphereShadow(50, 50, 10, 5);
    PutCountedSphereShadow(50, 50, 30, 2);
    EXPECT_EQ(Cell(50, 50), 30);
    EXPECT_EQ(Cell(46, 50), 10);
    PutShadowLine(45, 55, 50, std::int16_t{1});
    EXPECT_EQ(Cell(50, 50), 1);
}

TEST_F(ShadowMap, EraseRestoresExactlyTheWrittenCells) {
    PutCountedSphereShadow(50, 50, 10, 5);
    PutCountedTriangleShadow(300.5, 300.5, 1, 340.2, 310.7, 2, 310.1, 360.3, 3);
    PutShadowLine(-3, 1200, 999, std::int16_t{9});
    ASSERT_GT(CountWritten(), 0);
    EraseShadowLines();
    EXPECT_EQ(CountWritten(), 0);
    EXPECT_EQ(DrawnShadowLinesCount, 0);
    // FillShadows clears everything, recorded or not.
    (*Shadows)[3][3] = 5;
    FillShadows();
    EXPECT_EQ(CountWritten(), 0);
}

TEST_F(ShadowMap, SpanRecordGrowsBeyondItsFirstLength) {
    for (int i = 0; i < 60000; ++i) PutShadowLine(i % 900, i % 900 + 3, i % 1000, std::int16_t{1});
    EXPECT_EQ(DrawnShadowLinesCount, 60000);
    EXPECT_GE(DrawnShadowLines.size(), 80001u);
    EraseShadowLines();
    EXPECT_EQ(CountWritten(), 0);
}

TEST_F(ShadowMap, TriangleCoversItsCellsWithPlaneDepths) {
    ShadZKoef = 100.0;
    // Depth z = 0.05 x + 0.2 y over the triangle: stored near 100 z. Along a span the
    // depth step is spread over one cell more than the span's steps, so the far end of
    // a span may lag by up to one column's depth (5 stored units).
    const double v[3][2] = {{100.3, 100.2}, {180.6, 120.9}, {130.8, 170.4}};
    auto depth = [](double x, double y) { return 0.05 * x + 0.2 * y; };
    PutCountedTriangleShadow(v[0][0], v[0][1], depth(v[0][0], v[0][1]), v[1][0], v[1][1],
                             depth(v[1][0], v[1][1]), v[2][0], v[2][1], depth(v[2][0], v[2][1]));
    auto cross = [](const double* a, const double* b, double x, double y) {
        return (b[0] - a[0]) * (y - a[1]) - (b[1] - a[1]) * (x - a[0]);
    };
    int inside = 0;
    for (int y = 90; y <= 180; ++y) {
        for (int x = 90; x <= 190; ++x) {
            const double d1 = cross(v[0], v[1], x, y);
            const double d2 = cross(v[1], v[2], x, y);
            const double d3 = cross(v[2], v[0], x, y);
            const bool in = (d1 > 0 && d2 > 0 && d3 > 0) || (d1 < 0 && d2 < 0 && d3 < 0);
            if (in) {
                ++inside;
                ASSERT_NE(Cell(x, y), EmptyShadow) << x << "," << y;
                EXPECT_NEAR(Cell(x, y), 100.0 * depth(x, y), 7.0) << x << "," << y;
            } else {
                EXPECT_EQ(Cell(x, y), EmptyShadow) << x << "," << y;
            }
        }
    }
    EXPECT_GT(inside, 1000);
}

TEST_F(ShadowMap, TriangleVertexOrderDoesNotMatter) {
    const double p[3][3] = {{10.5, 20.5, 1}, {60.2, 25.1, 1}, {30.7, 70.9, 1}};
    const int orders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    int reference = -1;
    for (const auto& o : orders) {
        FillShadows();
        PutCountedTriangleShadow(p[o[0]][0], p[o[0]][1], p[o[0]][2], p[o[1]][0], p[o[1]][1], p[o[1]][2],
                                 p[o[2]][0], p[o[2]][1], p[o[2]][2]);
        const int n = CountWritten();
        if (reference < 0) reference = n;
        EXPECT_EQ(n, reference);
    }
    EXPECT_GT(reference, 500);
}

TEST_F(ShadowMap, DegenerateTrianglesAndCylindersWriteNothing) {
    PutCountedTriangleShadow(10, 5, 1, 50, 5, 1, 90, 5, 1);  // zero height
    PutCountedCylinderShadow(40, 40, 1, 40, 40, 2, 5);      // zero length
    const double nan = std::numeric_limits<double>::quiet_NaN();
    PutCountedTriangleShadow(nan, 5, 1, 50, 50, 1, 90, 5, 1);
    PutCountedCylinderShadow(nan, 40, 1, 60, 40, 2, 5);
    EXPECT_EQ(CountWritten(), 0);
    // Huge but finite coordinates: cut to the map, no fault.
    PutCountedTriangleShadow(-1e15, -1e15, 1, 1e15, -1e15, 1, 0, 1e15, 1);
    EXPECT_EQ(CountWritten(), 1000 * 1000);
}

TEST_F(ShadowMap, CylinderBandIsAFlatBandBetweenTheEnds) {
    PutCountedCylinderShadow(100.5, 200.5, 1, 300.5, 200.5, 1, 10.0);
    // Rows 191..210 (y from 190.5 to 210.5), columns 101..300.
    for (int y = 185; y <= 215; ++y) {
        for (int x = 95; x <= 305; ++x) {
            const bool in = y >= 191 && y <= 210 && x >= 101 && x <= 300;
            EXPECT_EQ(Cell(x, y) != EmptyShadow, in) << x << "," << y;
        }
    }
}

// Discs, triangles and cylinder bands (inside, across the map's edges, one cell and
// wider than the fill's stores) written in bands of map rows, as the frame writes them
// on its threads: the same map as written whole, each band's record holding only its
// own rows, and the records erase the map again.
TEST_F(ShadowMap, BandsWriteTheSameMapAsOnePass) {
    const auto writeall = [] {
        PutCountedSphereShadow(100.3, 200.6, 5.4, 7.5);
        PutCountedSphereShadow(-5, 500, 3, 10);
        PutCountedSphereShadow(500, 998, 4, 5);
        PutCountedSphereShadow(998.7, 3.2, 7, 40.2);
        PutCountedSphereShadow(333.5, 333.5, 9, 0.6);
        PutCountedSphereShadow(600.1, 480.9, -12, 75.3);  // rows across two bands
        PutCountedTriangleShadow(300.5, 300.5, 1, 340.2, 310.7, 2, 310.1, 360.3, 3);
        PutCountedTriangleShadow(-40.5, 690.2, 1, 1040.2, 702.7, 20, 500.1, 720.3, 3);
        PutCountedCylinderShadow(10.5, 10.5, 2, 900.2, 980.7, 8, 6.3);
        PutCountedCylinderShadow(700.2, -20.3, 5, 710.8, 1030.1, 5, 0.7);
    };
    writeall();
    const TShadowMap whole = *Shadows;
    const int wholespans = DrawnShadowLinesCount;
    EraseShadowLines();
    ASSERT_EQ(CountWritten(), 0);

    // Bands with edges inside figures, the first and last reaching beyond the map.
    const int edges[][2] = {{-7, 199}, {200, 481}, {482, 482}, {483, 701}, {702, 1010}};
    int bandspans = 0;
    for (const auto& e : edges) {
        TShadowBand band;
        band.begy = e[0];
        band.lasty = e[1];
        const int before = DrawnShadowLinesCount;
        CurShadowBand = &band;
        writeall();
        CurShadowBand = nullptr;
        EXPECT_EQ(DrawnShadowLinesCount, before);  // nothing into the frame's record
        for (int i = 0; i < band.count; ++i) {
            const TDrawnShadowLine& span = band.lines[static_cast<std::size_t>(i)];
            const auto cell = static_cast<int>(span.beg - (*Shadows)[0].data());
            const int y = cell / ShadowMapSize;
            EXPECT_GE(y, e[0]);
            EXPECT_LE(y, e[1]);
            EXPECT_LE(span.beg, span.last);
            EXPECT_EQ(y, static_cast<int>(span.last - (*Shadows)[0].data()) / ShadowMapSize);
            DrawnShadowLines[static_cast<std::size_t>(DrawnShadowLinesCount++)] = span;
        }
        bandspans += band.count;
    }
    EXPECT_EQ(bandspans, wholespans);
    EXPECT_TRUE(*Shadows == whole);
    EraseShadowLines();
    EXPECT_EQ(CountWritten(), 0);
}

}  // namespace
// The shadow order (the greater depth first, equal depths in the figures' order) sorted
// by radix gives std::sort's order exactly: ties (many, and -0 against +0), infinities,
// the largest and smallest numbers, denormals, short and long lists.
TEST(ShadowOrder, RadixSortGivesTheComparisonSortsOrder) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    const auto before = [](const std::pair<double, std::int32_t>& a, const std::pair<double, std::int32_t>& b) {
        return a.first > b.first || (a.first == b.first && a.second < b.second);
    };
    std::uint32_t seed = 2024;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    const double specials[] = {0.0, -0.0, inf, -inf, std::numeric_limits<double>::max(),
                               -std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(),
                               -std::numeric_limits<double>::denorm_min(), 1.0, -1.0, 250.5};
    for (const std::size_t n : {std::size_t{5}, std::size_t{255}, std::size_t{256}, std::size_t{3000},
                                std::size_t{40000}}) {
        SCOPED_TRACE(n);
        std::vector<std::pair<double, std::int32_t>> keys;
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t r = next();
            double key = 0.0;
            if (r % 5 == 0)
                key = specials[next() % std::size(specials)];
            else if (r % 5 == 1)
                key = static_cast<double>(next() % 16);  // ties
            else
                key = (static_cast<double>(next()) - 8388608.0) / 1024.0;
            keys.emplace_back(key, static_cast<std::int32_t>(i));
        }
        std::vector<std::pair<double, std::int32_t>> expected = keys;
        std::sort(expected.begin(), expected.end(), before);
        detail::SortShadowKeys(keys.data(), keys.size());
        std::vector<std::int32_t> got, want;
        for (std::size_t i = 0; i < n; ++i) {
            got.push_back(keys[i].second);
            want.push_back(expected[i].second);
        }
        ASSERT_EQ(got, want);
        for (std::size_t i = 0; i < n; ++i)
            ASSERT_EQ(std::bit_cast<std::uint64_t>(keys[i].first), std::bit_cast<std::uint64_t>(expected[i].first))
                << i;
    }
}

// Keys that differ only in their lowest bits, in runs short and long (and equal keys
// among them), also come in std::sort's order.
TEST(ShadowOrder, RadixSortOrdersKeysThatDifferInTheirLowBits) {
    const auto before = [](const std::pair<double, std::int32_t>& a, const std::pair<double, std::int32_t>& b) {
        return a.first > b.first || (a.first == b.first && a.second < b.second);
    };
    std::uint32_t seed = 77;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    // (groups of high bits, low values in a group): one run, long runs, short runs.
    const std::pair<std::uint32_t, std::uint32_t> shapes[] = {{1, 4096}, {8, 20}, {1000, 4}, {3000, 2}};
    for (const auto& [groups, lows] : shapes) {
        for (const double base : {100.0, -3.5}) {
            SCOPED_TRACE(groups);
            std::vector<std::pair<double, std::int32_t>> keys;
            for (std::size_t i = 0; i < 3000; ++i) {
                const std::uint64_t bits = std::bit_cast<std::uint64_t>(base) +
                                           (static_cast<std::uint64_t>(next() % groups) << 31) + next() % lows;
                keys.emplace_back(std::bit_cast<double>(bits), static_cast<std::int32_t>(i));
            }
            std::vector<std::pair<double, std::int32_t>> expected = keys;
            std::sort(expected.begin(), expected.end(), before);
            detail::SortShadowKeys(keys.data(), keys.size());
            for (std::size_t i = 0; i < keys.size(); ++i) {
                ASSERT_EQ(keys[i].second, expected[i].second) << i;
                ASSERT_EQ(std::bit_cast<std::uint64_t>(keys[i].first), std::bit_cast<std::uint64_t>(expected[i].first));
            }
        }
    }
}

}  // namespace qm

namespace qm {

// Keys sorted by their places in the range between the least and the greatest key come
// in std::sort's order too: keys spread over ranges wide and narrow (a range of a few
// units in the last place, one that nearly overflows, denormal keys), clusters of keys
// closer than the codes' resolution, equal keys, -0 against +0, and keys in any order of
// their indices.
TEST(ShadowOrder, RangeSortGivesTheComparisonSortsOrder) {
    const auto before = [](const std::pair<double, std::int32_t>& a, const std::pair<double, std::int32_t>& b) {
        return a.first > b.first || (a.first == b.first && a.second < b.second);
    };
    std::uint32_t seed = 4711;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    constexpr double big = std::numeric_limits<double>::max();
    constexpr double tiny = std::numeric_limits<double>::denorm_min();
    // (least, greatest) of each case's keys.
    const std::pair<double, double> ranges[] = {
        {0.0, 60.0}, {-3.25, 17.5}, {1e6, 1e6 + 1e-6}, {-big / 2.0, big / 2.0}, {-big, big}, {0.0, 1000.0 * tiny},
        {5.0, std::nextafter(std::nextafter(5.0, 6.0), 6.0)}, {-1.0, 1.0}};
    for (const auto& [lo, hi] : ranges) {
        for (const std::size_t n : {std::size_t{300}, std::size_t{21274}}) {
            SCOPED_TRACE(lo);
            SCOPED_TRACE(hi);
            SCOPED_TRACE(n);
            std::vector<std::pair<double, std::int32_t>> keys;
            for (std::size_t i = 0; i < n; ++i) {
                const std::uint32_t r = next();
                double key = 0.0;
                if (r % 7 == 0) {
                    key = r % 2 == 0 ? lo : hi;
                } else if (r % 7 == 1) {
                    key = next() % 2 == 0 ? 0.0 : -0.0;
                    if (!(key >= lo && key <= hi)) key = lo;
                } else if (r % 7 == 2) {
                    // A cluster: a key a few units in the last place from a point of the range.
                    const double t = static_cast<double>(next() % 64) / 64.0;
                    const double at = lo * (1.0 - t) + hi * t;
                    key = std::bit_cast<double>(std::bit_cast<std::uint64_t>(at) + next() % 5);
                    if (!(key >= lo && key <= hi)) key = lo;
                } else {
                    const double t = static_cast<double>(next()) / 16777216.0;
                    key = lo * (1.0 - t) + hi * t;
                    if (!(key >= lo && key <= hi)) key = hi;
                }
                keys.emplace_back(key, static_cast<std::int32_t>(i));
            }
            // Every other case with its indices out of order.
            if (n % 2 == 0) std::reverse(keys.begin(), keys.end());
            std::vector<std::pair<double, std::int32_t>> expected = keys;
            std::sort(expected.begin(), expected.end(), before);
            detail::SortShadowKeys(keys.data(), keys.size());
            for (std::size_t i = 0; i < n; ++i) {
                ASSERT_EQ(keys[i].second, expected[i].second) << i;
                ASSERT_EQ(std::bit_cast<std::uint64_t>(keys[i].first), std::bit_cast<std::uint64_t>(expected[i].first))
                    << i;
            }
        }
    }
}

}  // namespace qm
