// The shadow map's triangle and cylinder-band writers: their rows worked out in AVX2 lanes
// (and written by AVX-512 masked stores where the processor has it) give the plain form's
// cells and span records, bit for bit.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "render/rastersimd.h"
#include "render/withshadows.h"

namespace qm {
namespace {

// Every cell of the map and the span record (as cell offsets, in order).
struct TShadowState {
    std::vector<std::int16_t> cells;
    std::vector<std::pair<std::ptrdiff_t, std::ptrdiff_t>> spans;
    bool operator==(const TShadowState&) const = default;
};

TShadowState Take(const std::vector<TDrawnShadowLine>& lines, int count) {
    TShadowState s;
    const std::int16_t* cells = (*Shadows)[0].data();
    s.cells.assign(cells, cells + std::size_t{ShadowMapSize} * ShadowMapSize);
    for (int i = 0; i < count; ++i) {
        const TDrawnShadowLine& l = lines[static_cast<std::size_t>(i)];
        s.spans.emplace_back(l.beg - cells, l.last - cells);
    }
    return s;
}

class ShadowTriangleForms : public ::testing::Test {
protected:
    void SetUp() override {
        CreateShadowMap();
        savedk_ = ShadZKoef;
    }
    void TearDown() override {
        raster::AllowAvx2(true);
        raster::AllowAvx512(true);
        ShadZKoef = savedk_;
        ReleaseShadowMap();
    }

    // The forms in turn: 0 plain, 1 AVX2, 2 AVX-512 (where the processor has it).
    static constexpr int Forms = 3;
    static void UseForm(int form) {
        raster::AllowAvx2(form >= 1);
        raster::AllowAvx512(form >= 2);
    }
    static void ExpectAllAsPlain(const std::vector<TShadowState>& got) {
        raster::AllowAvx2(true);
        raster::AllowAvx512(true);
        for (std::size_t form = 1; form < got.size(); ++form) EXPECT_EQ(got[0], got[form]) << "form " << form;
    }

    // What draw leaves in a fresh map with each form.
    template <class Draw>
    static void ExpectSameForms(const Draw& draw) {
        std::vector<TShadowState> got;
        for (int form = 0; form < Forms; ++form) {
            UseForm(form);
            FillShadows();
            draw();
            got.push_back(Take(DrawnShadowLines, DrawnShadowLinesCount));
        }
        ExpectAllAsPlain(got);
    }

    // The same, drawn into a band of the map's rows (its own span list).
    template <class Draw>
    static void ExpectSameFormsInBand(int begy, int lasty, const Draw& draw) {
        std::vector<TShadowState> got;
        for (int form = 0; form < Forms; ++form) {
            UseForm(form);
            FillShadows();
            TShadowBand band;
            band.begy = begy;
            band.lasty = lasty;
            CurShadowBand = &band;
            draw();
            CurShadowBand = nullptr;
            got.push_back(Take(band.lines, band.count));
        }
        ExpectAllAsPlain(got);
    }

    double savedk_ = 1.0;
};

TEST_F(ShadowTriangleForms, ManyCylinderBandsGiveThePlainCells) {
    if (!raster::Avx2Enabled()) GTEST_SKIP() << "no AVX2";
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> pos(-30.0, 1030.0);
    std::uniform_real_distribution<double> len(-40.0, 40.0);
    std::uniform_real_distribution<double> depth(-2.0, 40.0);
    std::uniform_real_distribution<double> radius(0.0, 9.0);
    struct TBand {
        double x1, y1, z1, x2, y2, z2, r;
    };
    std::vector<TBand> bands;
    for (int i = 0; i < 4000; ++i) {
        const double x = pos(rng), y = pos(rng);
        bands.push_back({x, y, depth(rng), x + len(rng), y + len(rng), depth(rng), radius(rng)});
    }
    // Long bands, bands along a row or a column, bands across the whole map, and one over
    // the map's last cells (where a masked store ends at the map's end).
    bands.push_back({985.0, 990.0, 1.0, 1010.0, 1010.0, 3.0, 6.0});
    bands.push_back({-100.0, 500.3, 1.0, 1200.0, 500.3, 30.0, 3.5});
    bands.push_back({400.5, -50.0, 1.0, 400.5, 1100.0, 30.0, 2.25});
    bands.push_back({-500.0, -400.0, 0.0, 1500.0, 1600.0, 50.0, 40.0});
    bands.push_back({200.0, 200.0, 5.0, 200.0000001, 200.0, 5.0, 4.0});
    for (const double k : {1.0, 873.5, 26213.6 / 7.0}) {
        ShadZKoef = k;
        ExpectSameForms([&] {
            for (const TBand& b : bands) PutCountedCylinderShadow(b.x1, b.y1, b.z1, b.x2, b.y2, b.z2, b.r);
        });
        ExpectSameFormsInBand(317, 642, [&] {
            for (const TBand& b : bands) PutCountedCylinderShadow(b.x1, b.y1, b.z1, b.x2, b.y2, b.z2, b.r);
        });
    }
}

TEST_F(ShadowTriangleForms, ManyTrianglesGiveThePlainCells) {
    if (!raster::Avx2Enabled()) GTEST_SKIP() << "no AVX2";
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> pos(-60.0, 1060.0);
    std::uniform_real_distribution<double> off(-25.0, 25.0);
    std::uniform_real_distribution<double> depth(-3.0, 30.0);
    std::vector<std::array<double, 9>> triangles;
    for (int i = 0; i < 3000; ++i) {
        const double x = pos(rng), y = pos(rng);
        triangles.push_back({x, y, depth(rng), x + off(rng), y + off(rng), depth(rng), x + off(rng), y + off(rng),
                             depth(rng)});
    }
    // Large ones, with vertices on shared rows, and degenerate ones.
    triangles.push_back({-300.0, -200.0, 0.0, 1400.0, 100.0, 20.0, 300.0, 1300.0, 10.0});
    triangles.push_back({10.0, 10.0, 1.0, 50.0, 10.0, 2.0, 30.0, 40.0, 3.0});
    triangles.push_back({10.0, 10.0, 1.0, 10.0, 10.0, 2.0, 10.0, 10.0, 3.0});
    triangles.push_back({700.2, 3.7, 1.0, 700.2, 90.1, 2.0, 700.2, 50.0, 3.0});
    ShadZKoef = 511.25;
    const auto draw = [&] {
        for (const auto& t : triangles) PutCountedTriangleShadow(t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8]);
    };
    ExpectSameForms(draw);
    ExpectSameFormsInBand(0, 0, draw);
    ExpectSameFormsInBand(999, 999, draw);
    ExpectSameFormsInBand(123, 456, draw);
}

// Edges beyond a billion cells, depths beyond the fixed-point range of the lanes, depths
// that are not numbers, and zero widths and heights: the cases the lanes hand back to
// the plain rows or leave unwritten.
TEST_F(ShadowTriangleForms, ExtremeValuesGiveThePlainCells) {
    if (!raster::Avx2Enabled()) GTEST_SKIP() << "no AVX2";
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<std::array<double, 9>> triangles = {
        {-3e9, 100.0, 1.0, 3e9, 140.0, 2.0, 500.0, 180.0, 3.0},
        {-1e9, 200.0, 1.0, 999999999.5, 230.0, 2.0, 500.0, 260.0, 3.0},
        {10.0, 300.0, 1.0, 900.0, 305.0, 1e12, 400.0, 330.0, 3.0},
        {10.0, 400.0, -1e14, 900.0, 405.0, 1e14, 400.0, 430.0, 3.0},
        {10.0, 500.0, nan, 900.0, 505.0, 2.0, 400.0, 530.0, 3.0},
        {10.0, 600.0, inf, 900.0, 605.0, 2.0, 400.0, 630.0, 3.0},
        {500.0, 700.0, 1.0, 500.0, 760.0, 2.0, 500.0000000001, 730.0, 3.0},
        {-0.5, 800.25, 0.0, -0.25, 830.0, -0.0, -0.75, 810.0, 0.0},
        {998.5, 900.0, 1.0, 999.9, 910.0, 2.0, 1005.0, 920.0, 3.0},
        {1.0, 1e300, 1.0, 2.0, -1e300, 2.0, 3.0, 5.0, 3.0},
    };
    for (const double k : {1.0, 1e6, 1e12}) {
        ShadZKoef = k;
        ExpectSameForms([&] {
            for (const auto& t : triangles)
                PutCountedTriangleShadow(t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8]);
            PutCountedCylinderShadow(-2e9, 40.0, 1.0, 2e9, 60.0, 2.0, 5.0);
            PutCountedCylinderShadow(100.0, 940.0, 1e13, 300.0, 960.0, -1e13, 6.0);
        });
    }
}

// Cylinder bands whose two triangles are set up together in lanes, at their edge cases:
// ends on one row or one column (vertices on shared rows, in every order of their ties),
// no radius, fragments of no height or of one row, ends beyond a billion cells and far
// beyond the map, edges and depths that are not numbers, depths beyond the lanes' fixed
// point, and bands cut to a band of the map's rows.
TEST_F(ShadowTriangleForms, ExtremeCylinderBandsGiveThePlainCells) {
    if (!raster::Avx2Enabled()) GTEST_SKIP() << "no AVX2";
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct TBand {
        double x1, y1, z1, x2, y2, z2, r;
    };
    std::vector<TBand> bands = {
        {100.0, 100.0, 1.0, 140.0, 100.0, 2.0, 3.0},        // along a row
        {140.0, 100.0, 1.0, 100.0, 100.0, 2.0, 3.0},        // the other way
        {200.0, 100.0, 1.0, 200.0, 140.0, 2.0, 3.0},        // along a column
        {200.0, 140.0, 1.0, 200.0, 100.0, 2.0, 3.0},
        {300.5, 300.5, 1.0, 310.5, 310.5, 2.0, 0.0},        // no radius
        {300.25, 400.0, 1.0, 340.75, 400.0, 2.0, 0.0},      // no radius along a row
        {400.0, 400.5, 1.0, 401.0, 400.5, 2.0, 0.25},       // within one row
        {500.0, 500.0, 1.0, 500.0, 500.0000001, 2.0, 5.0},  // nearly no length
        {-3e9, 600.0, 1.0, 3e9, 610.0, 2.0, 4.0},           // beyond a billion
        {600.0, -1e300, 1.0, 610.0, 1e300, 2.0, 4.0},       // far beyond the map
        {700.0, 700.0, 1e13, 720.0, 730.0, -1e13, 6.0},     // depths beyond the fixed point
        {700.0, 800.0, nan, 720.0, 830.0, 2.0, 6.0},        // a depth that is not a number
        {700.0, 850.0, inf, 720.0, 880.0, 2.0, 6.0},
        {800.0, 100.0, 1.0, 820.0, 130.0, 2.0, inf},        // edges that are not numbers
        {800.0, 200.0, 1.0, 820.0, 230.0, 2.0, nan},
        {800.0, 300.0, 1.0, inf, 330.0, 2.0, 3.0},
        {-0.5, -0.5, 1.0, -0.25, 10.0, 2.0, 0.75},          // at the map's first cells
        {998.75, 990.0, 1.0, 1003.0, 999.5, 2.0, 2.5},      // at its last ones
        {5.0, 999.0, 1.0, 15.0, 999.0, 2.0, 1e-12},         // on its last row
        {100.0, 199.99999999999, 1.0, 130.0, 200.00000000001, 2.0, 0.0},  // a row's height below 1e-10
        {100.0, 299.99999999999, 1.0, 130.0, 300.00000000001, 2.0, 1e-12},
    };
    // Every direction of a short band around one point, at whole and half cells.
    for (int k = 0; k < 64; ++k) {
        const double a = 6.283185307179586 * k / 64.0;
        const double c = std::cos(a), sn = std::sin(a);
        bands.push_back({250.0, 650.0, 1.0, 250.0 + 12.0 * c, 650.0 + 12.0 * sn, 3.0, 2.0});
        bands.push_back({350.5, 650.5, 1.0, 350.5 + 0.5 * c, 650.5 + 0.5 * sn, 3.0, 1.5});
    }
    for (const double k : {1.0, 1e6}) {
        ShadZKoef = k;
        const auto draw = [&] {
            for (const TBand& b : bands) PutCountedCylinderShadow(b.x1, b.y1, b.z1, b.x2, b.y2, b.z2, b.r);
        };
        ExpectSameForms(draw);
        ExpectSameFormsInBand(0, 0, draw);
        ExpectSameFormsInBand(103, 402, draw);
        ExpectSameFormsInBand(999, 999, draw);
    }
}

// A band drawn from its half width worked out beforehand (CylinderBandHalfWidth, then
// PutCylinderBandShadow, as the frame's shadow pass takes it from the placement) leaves
// what PutCountedCylinderShadow leaves, in every form; where there is no half width,
// PutCountedCylinderShadow writes nothing.
TEST_F(ShadowTriangleForms, BandsFromTheirHalfWidthGiveTheCellsOfTheWholeWriter) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct TBand {
        double x1, y1, z1, x2, y2, z2, r;
    };
    std::vector<TBand> bands = {
        {100.0, 100.0, 1.0, 140.0, 100.0, 2.0, 3.0},      {200.0, 140.0, 1.0, 200.0, 100.0, 2.0, 3.0},
        {300.5, 300.5, 1.0, 310.5, 310.5, 2.0, 0.0},      {500.0, 500.0, 1.0, 500.0, 500.0000001, 2.0, 5.0},
        {500.0, 500.0, 1.0, 500.0, 500.0, 2.0, 5.0},      {-3e9, 600.0, 1.0, 3e9, 610.0, 2.0, 4.0},
        {600.0, -1e300, 1.0, 610.0, 1e300, 2.0, 4.0},     {700.0, 700.0, 1e13, 720.0, 730.0, -1e13, 6.0},
        {700.0, 800.0, nan, 720.0, 830.0, 2.0, 6.0},      {800.0, 100.0, 1.0, 820.0, 130.0, 2.0, inf},
        {800.0, 200.0, 1.0, 820.0, 230.0, 2.0, nan},      {800.0, 300.0, 1.0, inf, 330.0, 2.0, 3.0},
        {nan, 300.0, 1.0, 810.0, 330.0, 2.0, 3.0},        {998.75, 990.0, 1.0, 1003.0, 999.5, 2.0, 2.5},
        {-500.0, -400.0, 0.0, 1500.0, 1600.0, 50.0, 40.0}, {1e200, 1e200, 1.0, -1e200, -1e200, 2.0, 3.0},
    };
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> pos(-30.0, 1030.0);
    std::uniform_real_distribution<double> len(-40.0, 40.0);
    std::uniform_real_distribution<double> depth(-2.0, 40.0);
    std::uniform_real_distribution<double> radius(0.0, 9.0);
    for (int i = 0; i < 2000; ++i) {
        const double x = pos(rng), y = pos(rng);
        bands.push_back({x, y, depth(rng), x + len(rng), y + len(rng), depth(rng), radius(rng)});
    }
    for (const double k : {1.0, 26213.6 / 7.0}) {
        ShadZKoef = k;
        for (int form = 0; form < Forms; ++form) {
            UseForm(form);
            TShadowState got[2];
            for (int way = 0; way < 2; ++way) {
                FillShadows();
                for (const TBand& b : bands) {
                    if (way == 0) {
                        PutCountedCylinderShadow(b.x1, b.y1, b.z1, b.x2, b.y2, b.z2, b.r);
                        continue;
                    }
                    double ha = 0.0;
                    double hb = 0.0;
                    if (CylinderBandHalfWidth(b.x1, b.y1, b.x2, b.y2, b.r, ha, hb))
                        PutCylinderBandShadow(b.x1, b.y1, b.z1, b.x2, b.y2, b.z2, ha, hb);
                }
                got[way] = Take(DrawnShadowLines, DrawnShadowLinesCount);
            }
            EXPECT_EQ(got[0], got[1]) << "form " << form << ", scale " << k;
        }
    }
    raster::AllowAvx2(true);
    raster::AllowAvx512(true);
    // No half width: nothing written.
    FillShadows();
    for (const TBand& b : bands) {
        double ha = 0.0;
        double hb = 0.0;
        if (!CylinderBandHalfWidth(b.x1, b.y1, b.x2, b.y2, b.r, ha, hb))
            PutCountedCylinderShadow(b.x1, b.y1, b.z1, b.x2, b.y2, b.z2, b.r);
    }
    EXPECT_EQ(DrawnShadowLinesCount, 0);
}

}  // namespace
}  // namespace qm
