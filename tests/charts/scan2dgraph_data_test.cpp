// The two-parameter scan map: the grid from scattered points, its tolerances and
// messages, the interpolation, the colours and isolines of the raster, the recount and
// the table.
#include <gtest/gtest.h>

#include <cmath>

#include "charts/scan2dgraph_data.h"
#include "results/resultdata_job.h"

namespace qm {
namespace {

using Points = std::vector<TSource3dValsElement>;

TSource3dValsElement P(double x1, double x2, double y) { return {true, true, true, x1, x2, y}; }

// Every combination of the x1 and x2 values, y = f(x1, x2); `skip` x1 values left out.
Points Grid(const std::vector<double>& x1s, const std::vector<double>& x2s, double (*f)(double, double)) {
    Points p;
    for (double b : x2s)
        for (double a : x1s) p.push_back(P(a, b, f(a, b)));
    return p;
}

double Plane(double a, double b) { return a + 0.01 * b; }

struct Built {
    TScan2dGraphData map;
    std::string message;
};

std::unique_ptr<Built> Build(Points points, int width = 300, int height = 200, std::int32_t recount = 0) {
    auto b = std::make_unique<Built>();
    b->message = b->map.ViewCustomGraph(std::move(points), "X1", "X2", "Y", recount, width, height);
    return b;
}

TEST(ScanMapGrid, RegularGridsAndTheirTolerances) {
    // x1 0..3 and x2 10, 20, 30: 4 x 3 nodes with steps 1 and 10.
    auto b = Build(Grid({0, 1, 2, 3}, {10, 20, 30}, Plane));
    ASSERT_TRUE(b->map.FHasData);
    EXPECT_EQ(b->message, "");
    const TSource2dData& g = b->map.FSource2dData;
    EXPECT_EQ(g.Width(), 4);
    EXPECT_EQ(g.Height(), 3);
    EXPECT_DOUBLE_EQ(g.X1Step, 1);
    EXPECT_DOUBLE_EQ(g.X2Step, 10);
    EXPECT_DOUBLE_EQ(g.X1Beg, 0);
    EXPECT_DOUBLE_EQ(g.X2Beg, 10);
    EXPECT_DOUBLE_EQ(g.points(3, 2).val, 3.3);

    struct Case {
        std::vector<double> x1s;
        const char* message;
        std::int32_t width;  // 0: no grid
    };
    for (const Case& c : {
             // A gap of two steps keeps the column at 2 empty.
             Case{{0, 1, 3}, "", 4},
             // 1.6 is not a whole multiple of 1 within 0.0001.
             Case{{0, 1, 2.6}, "Can't build the surface because x1 values are not equidistant.", 0},
             // Closer than the tolerance 0.0001: one distinct value, no grid, no message.
             Case{{0.00003, 0.00005}, "", 0},
             // A range above 10 uses the tolerance 0.001.
             Case{{0, 5.0005, 10.001, 15.0008}, "", 4},
             Case{{0, 5.002, 10.001, 15.0008}, "Can't build the surface because x1 values are not equidistant.", 0},
         }) {
        auto r = Build(Grid(c.x1s, {0, 1}, Plane));
        EXPECT_EQ(r->message, c.message) << c.x1s.back();
        EXPECT_EQ(r->map.FHasData, c.width > 0) << c.x1s.back();
        if (c.width > 0) {
            EXPECT_EQ(r->map.FSource2dData.Width(), c.width) << c.x1s.back();
        }
    }
    auto gap = Build(Grid({0, 1, 3}, {0, 1}, Plane));
    EXPECT_FALSE(gap->map.FSource2dData.points(2, 0).hasval);
    EXPECT_TRUE(gap->map.FSource2dData.points(3, 1).hasval);
    // Irregular x2 has its own message; equal x1 values give no grid without a message.
    EXPECT_EQ(Build(Grid({0, 1}, {0, 1, 2.6}, Plane))->message,
              "Can't build the surface because x2 values are not equidistant.");
    auto flat = Build(Grid({2, 2}, {0, 1}, Plane));
    EXPECT_FALSE(flat->map.FHasData);
    EXPECT_EQ(flat->message, "");
    // A later point on the same node overwrites an earlier one.
    Points twice = Grid({0, 1}, {0, 1}, Plane);
    twice.push_back(P(1, 1, 42));
    EXPECT_EQ(Build(twice)->map.FSource2dData.points(1, 1).val, 42);
    // A spacing that would need millions of nodes is refused instead of filling memory.
    auto huge = Build(Points{P(0, 0, 1), P(0.002, 0, 1), P(1e6, 1, 1), P(0, 1, 1)});
    EXPECT_FALSE(huge->map.FHasData);
    EXPECT_EQ(huge->message, "Can't build the surface because the grid would be too large.");
}

TEST(ScanMapGrid, FailedRebuildClearsTheMap) {
    auto b = Build(Grid({0, 1, 2}, {0, 1}, Plane));
    ASSERT_TRUE(b->map.FHasData);
    b->map.Redraw(300, 200);
    // The same window now gets irregular points: no grid is left from the earlier ones.
    b->message = b->map.ViewCustomGraph(Grid({0, 1, 2.6}, {0, 1}, Plane), "X1", "X2", "Y", 0, 300, 200);
    EXPECT_FALSE(b->map.FHasData);
    EXPECT_EQ(b->map.FSource2dData.Width(), 0);
    double v = 0;
    EXPECT_FALSE(b->map.ValueAtPixel(10, 10, v));
    EXPECT_EQ(b->map.FBitmap.Pixel(150, 100), 0x00FFFFFFu);
    // So do points without any value.
    auto none = Build(Points{{true, true, false, 0, 0, 0}});
    EXPECT_FALSE(none->map.FHasData);
}

TEST(ScanMapGrid, InterpolationOnTheTwoTrianglesOfACell) {
    TSource2dData g;
    g.points.SetCount(2, 2);
    g.points(0, 0) = {true, 1};
    g.points(1, 0) = {true, 2};
    g.points(0, 1) = {true, 4};
    g.points(1, 1) = {true, 8};
    g.X1Beg = 10;
    g.X2Beg = 20;
    g.X1Step = 2;
    g.X2Step = 4;
    double v = 0;
    // fu = 0.25, fv = 0.5 (fv > fu): p00 (1 - fv) + p01 (fv - fu) + p11 fu.
    ASSERT_TRUE(g.GetInterpolatedVal(10.5, 22, v));
    EXPECT_DOUBLE_EQ(v, 0.5 + 4 * 0.25 + 8 * 0.25);
    // fu = 0.75, fv = 0.25: p00 (1 - fu) + p10 (fu - fv) + p11 fv.
    ASSERT_TRUE(g.GetInterpolatedVal(11.5, 21, v));
    EXPECT_DOUBLE_EQ(v, 0.25 + 2 * 0.5 + 8 * 0.25);
    // On the node itself; on the last column or row, or outside, there is none.
    ASSERT_TRUE(g.GetInterpolatedVal(10, 20, v));
    EXPECT_EQ(v, 1);
    EXPECT_FALSE(g.GetInterpolatedVal(12, 21, v));
    EXPECT_FALSE(g.GetInterpolatedVal(11, 24, v));
    EXPECT_FALSE(g.GetInterpolatedVal(9.9, 21, v));
    g.points(1, 0).hasval = false;
    EXPECT_FALSE(g.GetInterpolatedVal(10.5, 22, v));

    // The isoline test: the corners of (11, 22) +- 0.1 hold 4.225, 4.4, 4.375 and 4.7,
    // levels 16 to 18 of the step 0.25; none of the step 100.
    g.points(1, 0) = {true, 2};
    double interval = -5;
    EXPECT_TRUE(CalculatePointValIsInRange(g, 11, 22, 0.2, 0.2, 0, 0.25, interval));
    EXPECT_EQ(interval, 16);
    EXPECT_FALSE(CalculatePointValIsInRange(g, 11, 22, 0.2, 0.2, 0, 100, interval));
    EXPECT_FALSE(CalculatePointValIsInRange(g, 11.99, 22, 0.1, 0.1, 0, 1, interval));  // a corner outside
}

TEST(ScanMapRaster, NodesTakeTheirColourAndEmptyCellsAreGrey) {
    // x1 0..3 at 100-pixel steps, x2 0..2 at 100-pixel steps: the inner nodes lie on
    // whole pixels; the node at x1 = 2, x2 = 1 is empty.
    Points points;
    for (int b = 0; b <= 2; ++b)
        for (int a = 0; a <= 3; ++a)
            if (!(a == 2 && b == 1)) points.push_back(P(a, b, 10 * a + b));
    auto built = Build(points, 300, 200);
    TScan2dGraphData& m = built->map;
    ASSERT_TRUE(m.FHasData);
    m.FDrawIsoLines = false;
    m.Redraw(300, 200);
    ASSERT_EQ(m.FBitmap.GetWidth(), 300);
    EXPECT_DOUBLE_EQ(m.FColRangeMin, 0);
    EXPECT_DOUBLE_EQ(m.FColRangeMax, 32);
    for (int a = 0; a <= 2; ++a)
        for (int b = 0; b <= 1; ++b) {
            const IntColor pixel = m.FBitmap.Pixel(100 * a, 100 * b);
            // Node (a, b) colours its pixel when the cell to its lower right is complete:
            // the cells with a corner at the empty node (2, 1) are not.
            const bool cellfull = !((a == 1 || a == 2) && (b == 0 || b == 1));
            if (cellfull)
                EXPECT_EQ(pixel, m.FColMapRec.GetColorFromRange((10 * a + b) / 32.0)) << a << "," << b;
            else
                EXPECT_EQ(pixel, cScanMapNoValueColor) << a << "," << b;
        }
    // Inside the cells around the empty node: grey.
    for (auto [px, py] : {std::pair{150, 50}, std::pair{250, 150}, std::pair{150, 150}})
        EXPECT_EQ(m.FBitmap.Pixel(px, py), cScanMapNoValueColor) << px << "," << py;
    EXPECT_NE(m.FBitmap.Pixel(50, 50), cScanMapNoValueColor);
    // The read-out on the grid's last column is empty.
    double v = 0;
    EXPECT_TRUE(m.ValueAtPixel(50, 50, v));
    EXPECT_FALSE(m.ValueAtPixel(300, 50, v));
}

TEST(ScanMapRaster, EveryPixelHasTheMapColourOfItsValue) {
    // A surface whose values sweep the whole map, and a colour range narrower than the
    // values (clamped at both ends).
    auto built = Build(Grid({0, 1, 2, 3}, {0, 1, 2}, [](double a, double b) { return a * a - 2 * b + 0.37 * a * b; }),
                       211, 157);
    TScan2dGraphData& m = built->map;
    m.FDrawIsoLines = false;
    for (auto [lo, hi] : {std::pair{m.FColRangeMin, m.FColRangeMax}, std::pair{0.5, 6.0}}) {
        m.SetColourRange(lo, hi);
        m.Redraw(211, 157);
        int coloured = 0;
        for (int y = 0; y < 157; ++y)
            for (int x = 0; x < 211; ++x) {
                double v = 0;
                if (!m.ValueAtPixel(x, y, v)) continue;
                ++coloured;
                ASSERT_EQ(m.FBitmap.Pixel(x, y), m.FColMapRec.GetColorFromRange(m.FColValRecountRec.RecountVal(v)))
                    << x << "," << y;
            }
        EXPECT_GT(coloured, 211 * 157 / 2);
    }
}

TEST(ScanMapRaster, IsolinesFollowTheTestOfEveryPixel) {
    auto built = Build(Grid({0, 1, 2, 3, 4}, {0, 1, 2}, [](double a, double b) { return a * a + 3 * b; }), 97, 61);
    TScan2dGraphData& m = built->map;
    m.Redraw(97, 61);
    const TParamToPixelRecountData& px = m.FParamToPixelRecountData;
    int black = 0;
    for (int y = 0; y < 61; ++y)
        for (int x = 0; x < 97; ++x) {
            double interval = 0;
            const bool line = CalculatePointValIsInRange(m.FSource2dData, px.GetParamX1(x), px.GetParamX2(y), 1 / px.X1k,
                                                         1 / px.X2k, m.FIsoLinesBeg, m.FIsoLinesStep, interval);
            black += line;
            EXPECT_EQ(m.FBitmap.Pixel(x, y) == 0, line) << x << "," << y;
        }
    EXPECT_GT(black, 100);
    // Equal values: one colour, no isolines; a step of 0 draws none either.
    auto flat = Build(Grid({0, 1, 2}, {0, 1}, [](double, double) { return 5.0; }), 40, 30);
    flat->map.Redraw(40, 30);
    EXPECT_EQ(flat->map.FIsoLinesStep, 0);
    EXPECT_EQ(flat->map.FBitmap.Pixel(5, 5), flat->map.FColMapRec.GetColorFromRange(0));
    EXPECT_EQ(flat->map.FBitmap.Pixel(25, 20), flat->map.FBitmap.Pixel(5, 5));
    EXPECT_EQ(flat->map.ColourStartPosition(), 0);
    EXPECT_EQ(flat->map.IsoStepPosition(), 0);
}

TEST(ScanMapValues, RecountTableAndControls) {
    // Energies in hartree, two of them on the same x1 column; one row with a bad cell.
    Points points = Grid({0, 1, 2}, {0, 1}, [](double a, double b) { return -100 + 0.001 * a + 0.002 * b; });
    points.push_back({true, false, true, 5, 0, -99});
    auto b = Build(points, 300, 200, 2);  // kcal/mol
    TScan2dGraphData& m = b->map;
    EXPECT_TRUE(m.FRecountE);
    EXPECT_EQ(m.FRecountIndex, 1);
    EXPECT_EQ(m.FYHeading, "Y");
    const auto rows = m.TableRows();
    EXPECT_EQ(rows[0][2], "0");
    EXPECT_EQ(rows[6][1], "???");
    EXPECT_EQ(rows[6][2], "627.5095");  // listed, recounted, no part of the map
    EXPECT_NEAR(m.FSource2dData.points(2, 1).val, 0.004 * 627.5095, 1e-9);
    // The isolines start at 0 every twentieth of the span.
    EXPECT_NEAR(m.FIsoLinesBeg, 0, 1e-9);
    EXPECT_NEAR(m.FIsoLinesStep, 0.004 / 20 * 627.5095, 1e-9);
    EXPECT_NEAR(m.FColRangeMax, 0.004 * 627.5095, 1e-9);
    // The bars: the range runs from min - span to min + span.
    EXPECT_EQ(m.ColourStartPosition(), 50);
    EXPECT_EQ(m.ColourWidthPosition(), 50);
    EXPECT_EQ(m.IsoStartPosition(), 0);
    EXPECT_EQ(m.IsoStepPosition(), 25);
    double lo = 0, hi = 0;
    m.ColourRangeFromPositions(0, 100, lo, hi);
    EXPECT_NEAR(lo, -0.004 * 627.5095, 1e-9);
    EXPECT_NEAR(hi, 0.004 * 627.5095, 1e-9);
    EXPECT_NEAR(m.IsoStepFromPosition(100), 0.004 / 5 * 627.5095, 1e-9);
    // Recount off: the values as read, the header "Energy, A.U".
    m.FRecountE = false;
    EXPECT_TRUE(m.UpdateRecountFactors());
    EXPECT_EQ(m.FYHeading, "Energy, A.U");
    EXPECT_EQ(m.TableRows()[0][2], "-100");
    // recounttype 0: no recount, the list preset to kcal/mol.
    auto plain = Build(points, 300, 200, 0);
    EXPECT_FALSE(plain->map.FRecountE);
    EXPECT_EQ(plain->map.FRecountIndex, 1);
}

TEST(ScanMapValues, MappingZoomAndPointsOfAScanJob) {
    TParamToPixelRecountData m;
    m.SetCoordRecountForBestFitX1(2, 6, 400);
    EXPECT_DOUBLE_EQ(m.GetPixelPx(2), 0);
    EXPECT_DOUBLE_EQ(m.GetPixelPx(6), 400);
    m.ZoomInPx(2, 100);
    EXPECT_DOUBLE_EQ(m.GetParamX1(100), 3);  // the parameter under the centre stays
    EXPECT_DOUBLE_EQ(m.GetPixelPx(4), 300);
    TStandardValuesRecountRec r;
    r.SetIntervals(10, 20);
    EXPECT_DOUBLE_EQ(r.RecountVal(15), 0.5);
    EXPECT_DOUBLE_EQ(r.UnderRecountVal(1), 20);

    // A scan over two parameters; an unprinted value (-111111) is missing.
    TJobData job;
    job.ftype = jtscan;
    job.FScanParams.AddParam("R1");
    job.FScanParams.AddParam("A1");
    job.SetScanCount(3);
    const double values[3][2] = {{1.0, 100}, {-111111, 110}, {1.1, 100}};
    for (int k = 0; k < 3; ++k) {
        TScanBorderData& s = job.ScanBorder(k);
        s.scandata.paramsvalues = std::make_unique<TDoubleArray>(std::initializer_list<double>{values[k][0], values[k][1]});
        s.scandata.HasEnergy = k != 2;
        s.scandata.Energy = -1 - k;
        job.GrowGeometries();
        s.firstgeometry = s.lastgeometry = k;
    }
    const Points vals = ScanMapPoints(job);
    ASSERT_EQ(vals.size(), 3u);
    EXPECT_FALSE(vals[1].hasx1);
    EXPECT_TRUE(vals[1].hasx2);
    EXPECT_FALSE(vals[2].hasy);
    EXPECT_EQ(vals[0], P(1.0, 100, -1));
    job.FScanParams.Clear();
    job.FScanParams.AddParam("R1");
    EXPECT_TRUE(ScanMapPoints(job).empty());
}

}  // namespace
}  // namespace qm
