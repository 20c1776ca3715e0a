// A cylinder's outline record, spans recorded together, and the hidden tests: the AVX2
// and the AVX-512 forms give the plain form's records and answers, bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "raster_fixture.h"
#include "render/bitmapfuncs32b3d.h"
#include "render/bitmapfuncs32b3d_cylinders.h"
#include "render/bitmapfuncs32b3d_record.h"
#include "render/framebands.h"
#include "render/rastersimd.h"
#include "render/withidbuffer.h"
#include "render/zbuffer_u.h"
#include "render/zbuffer_u_hidden.h"
#include "render/zbuffer_u_hidden512.h"

namespace qm {
namespace {

using test::RasterTest;

enum class TForm { Plain, Avx2, Avx512 };

const char* FormName(TForm f) { return f == TForm::Plain ? "plain" : (f == TForm::Avx2 ? "AVX2" : "AVX-512"); }

// Switches the vector forms to f; false when the processor lacks it.
bool UseForm(TForm f) {
    raster::AllowAvx2(f != TForm::Plain);
    raster::AllowAvx512(f == TForm::Avx512);
    if (f == TForm::Avx2) return raster::Avx2Enabled();
    if (f == TForm::Avx512) return raster::Avx512Enabled();
    return true;
}

// CapsuleHidden, or with wide its inline AVX-512 steps (those of the fast cylinder's
// AVX-512 set-up).
bool CapsuleHiddenBy(bool wide, double x1, double y1, double x2, double y2, double reach, double zmin) {
    return wide ? hidden::CapsuleHiddenWide(x1, y1, x2, y2, reach, zmin) : CapsuleHidden(x1, y1, x2, y2, reach, zmin);
}

// The lanes' forms an outline or a capsule's hidden test is compared in: AVX2, AVX-512
// through CylinderDrawn and CapsuleHidden, and AVX-512 by the fast cylinder's own ways
// (CylinderOutlineDrawnWide, the test's inline steps).
struct TFormWay {
    TForm form;
    bool wide;
};
constexpr TFormWay FormWays[] = {{TForm::Avx2, false}, {TForm::Avx512, false}, {TForm::Avx512, true}};

// Everything a recorded figure leaves behind.
struct TRecords {
    std::vector<std::pair<std::ptrdiff_t, std::ptrdiff_t>> drawn;
    std::vector<std::pair<std::ptrdiff_t, std::ptrdiff_t>> zlines;
    std::vector<Ident> ids;
    std::vector<TRect> sectorborders;
    bool operator==(const TRecords&) const = default;
};

// A cylinder's outline as CylinderDrawn takes it.
struct TOutline {
    double x1, y1, x2, y2, r1, r2, kparr;
    bool bigger;
};

class OutlineForms : public RasterTest {
protected:
    static constexpr int W = 300, H = 200;

    void TearDown() override {
        raster::AllowAvx2(true);
        raster::AllowAvx512(true);
        RasterTest::TearDown();
    }

    // A fresh scene that records drawn spans, depth spans, identities and sectors.
    static void Fresh() {
        FreeDepthBuffer();
        FreeIdBuffer();
        ASSERT_TRUE(PrepareFullBitmap(W, H, Back, true, true, true, true));
        ClearSceneBitmap();
        ClearDepthBuffer();
        ClearIdBuffer();
        PrepareDrawnData();
        PrepareSectors(W, H);
        ClearSectors();
        ASSERT_TRUE(RememberDrawing && rememberzlines && usingsectors && IDBuffering);
    }

    static TRecords Take() {
        TRecords r;
        const IntColor* bits = SceneBitmap.Bits();
        for (int i = 0; i < numberofdrawnhorlines; ++i) {
            const TDrawnHorLine& s = drawnhorlines[static_cast<std::size_t>(i)];
            r.drawn.emplace_back(s.first - bits, s.last - bits);
        }
        const float* depths = Depth.Ptr(Depth.BegX(), Depth.BegY());
        CompleteDepthRecord();
        for (int i = 0; i < drawnzlinescount; ++i) {
            const TDrawnZLine& s = drawnzlines[static_cast<std::size_t>(i)];
            r.zlines.emplace_back(s.first - depths, s.last - depths);
        }
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) r.ids.push_back(IdAt(x, y));
        for (const auto& row : sectors)
            for (const TSceneSector& s : row) r.sectorborders.push_back(s.curborder);
        return r;
    }

    // The outlines recorded in the plain form (many spans of them) and in each vector form
    // the processor has: every recorded span, depth span, identity and sector border the same.
    // The AVX-512 form also by CylinderOutlineDrawnWide (the fast cylinder's way there),
    // on the axis as CylinderDrawn works it out.
    static void ExpectEveryFormRecordsThePlainFormsSpans(const std::vector<TOutline>& outlines) {
        const auto draw = [&](bool wide) {
            Fresh();
            std::uint16_t id = 1;
            for (const TOutline& o : outlines) {
                if (!wide) {
                    CylinderDrawn(o.x1, o.y1, o.x2, o.y2, o.r1, o.r2, o.kparr, o.bigger, id++);
                    continue;
                }
                const double len = std::sqrt((o.x2 - o.x1) * (o.x2 - o.x1) + (o.y2 - o.y1) * (o.y2 - o.y1));
                const std::uint16_t oid = id++;
                if (!(len >= 1e-10) || !std::isfinite(len)) continue;
                const double dx = (o.x2 - o.x1) / len;
                const double dy = (o.y2 - o.y1) / len;
                const TOutlineStart start =
                    OutlineStartOf(o.x1, o.y1, o.x2, o.y2, o.r1, o.r2, o.kparr, o.bigger, len, dx, dy);
                CylinderOutlineDrawnWide(start, o.kparr, oid, dx, dy);
            }
            return Take();
        };
        ASSERT_TRUE(UseForm(TForm::Plain));
        const TRecords plain = draw(false);
        EXPECT_GT(plain.drawn.size(), 5000u);
        for (const auto& [form, wide] : FormWays) {
            if (!UseForm(form)) continue;
            SCOPED_TRACE(FormName(form));
            SCOPED_TRACE(wide ? "CylinderOutlineDrawnWide" : "CylinderDrawn");
            const TRecords lanes = draw(wide);
            EXPECT_EQ(lanes.drawn, plain.drawn);
            EXPECT_EQ(lanes.zlines, plain.zlines);
            EXPECT_EQ(lanes.ids, plain.ids);
            EXPECT_EQ(lanes.sectorborders, plain.sectorborders);
        }
    }

    // A random number in 0..1 from a fixed sequence.
    double Next() { return next_(); }

    test::TUniforms next_{2024u};
};

// Outlines narrow and wide (beyond the 64 columns of a row's word), cut by every edge of
// the window, far larger than it, with bounds beyond a billion, seen end-on, turned every
// way, widened or not: every recorded span, depth span, identity and sector border the
// same in every form.
TEST_F(OutlineForms, CylinderOutlinesRecordThePlainFormsSpans) {
    std::vector<TOutline> outlines = {
        {20.5, 30.25, 250.0, 170.0, 9.0, 6.0, 0.3, true},   // long and wide
        {-40.0, 100.0, 340.0, 90.0, 5.0, 5.0, 0.0, true},   // beyond both sides
        {150.0, -20.0, 160.0, 230.0, 4.0, 7.0, -0.5, true}, // beyond top and bottom
        {-1e5, 50.0, 1e5, 52.0, 3.0, 3.0, 0.0, true},       // far longer than the window
        {-3e9, 60.0, 3e9, 61.0, 2.0, 2.0, 0.1, false},      // bounds beyond a billion
        {100.0, 100.0, 100.4, 130.0, 3.0, 3.0, 0.2, true},  // nearly vertical
        {80.0, 80.0, 80.5, 80.5, 6.0, 6.0, 0.95, true},     // end-on
        {200.0, 20.0, 230.0, 25.0, 0.4, 0.3, 0.0, false},   // thin
        {150.0, 100.0, 170.0, 120.0, 45.0, 40.0, 0.7, true},  // wider than 64 columns
        {2.0, 2.0, 60.0, 3.0, 2.5, 2.5, 0.0, true},         // along the top edge
        {79.0, 150.0, 81.5, 165.0, 3.0, 2.0, 1.4, true},    // over a sector edge
    };
    for (int i = 0; i < 400; ++i) {
        const double x = -20.0 + 340.0 * Next(), y = -20.0 + 240.0 * Next();
        const double a = 6.283 * Next(), len = 0.5 + (i % 7 == 0 ? 200.0 : 40.0) * Next();
        const double r = 0.2 + (i % 11 == 0 ? 40.0 : 8.0) * Next();
        outlines.push_back({x, y, x + len * std::cos(a), y + len * std::sin(a), r, r * (0.4 + 0.6 * Next()),
                            -0.2 + 1.4 * Next(), i % 3 != 0});
    }
    ExpectEveryFormRecordsThePlainFormsSpans(outlines);
}

// Outlines whose corners lie on rows: ends and radii on whole and half pixels, axes level,
// upright, at 45 degrees and along 3-4-5 triangles, so that the middle vertex of a side
// triangle often lies exactly on a row (the row then belongs to both of its parts, which
// the AVX-512 form otherwise takes in one group of lanes), and near it; and rows that
// fill a row's word: every record the same in every form.
TEST_F(OutlineForms, OutlinesWithCornersOnRowsRecordThePlainFormsSpans) {
    const double dirs[][2] = {{1.0, 0.0}, {0.0, 1.0}, {-1.0, 0.0}, {0.0, -1.0}, {1.0, 1.0},  {1.0, -1.0},
                              {0.6, 0.8}, {0.8, 0.6}, {-0.6, 0.8}, {0.8, -0.6}, {3.0, 4.0}, {-4.0, 3.0}};
    // Rows of all 64 columns of a word and of one more: from the window's left edge to
    // column 63 or 64.
    std::vector<TOutline> outlines = {
        {-20.0, 100.0, 62.5, 100.0, 3.0, 3.0, 0.0, true},  {-20.0, 120.0, 62.9, 121.0, 3.0, 3.0, 0.0, true},
        {-20.0, 140.0, 63.2, 140.0, 3.0, 3.0, 0.0, true},  {-20.0, 60.0, 63.5, 60.0, 2.0, 2.0, 0.0, false},
        {-20.0, 40.0, 64.0, 40.0, 2.0, 2.0, 0.0, false},   {-20.0, 20.0, 62.0, 20.0, 2.0, 2.0, 0.01, true},
    };
    for (int i = 0; i < 1200; ++i) {
        const double x = std::floor(20.0 + 260.0 * Next()) + (i % 4 == 0 ? 0.5 : 0.0);
        const double y = std::floor(20.0 + 160.0 * Next()) + (i % 6 == 0 ? 0.5 : 0.0);
        const double* d = dirs[i % 12];
        const double len = std::floor(1.0 + 12.0 * Next());
        const double r1 = 0.5 * std::floor(1.0 + 12.0 * Next());
        const double r2 = i % 3 == 0 ? r1 : 0.5 * std::floor(1.0 + 12.0 * Next());
        // Now and then a hair off the row, either way.
        const double off = i % 5 == 0 ? (i % 10 == 0 ? 1e-12 : -1e-12) : 0.0;
        outlines.push_back({x, y + off, x + len * d[0], y + len * d[1], r1, r2, i % 7 == 0 ? 0.0 : 0.25 * (i % 5),
                            i % 2 == 0});
    }
    ExpectEveryFormRecordsThePlainFormsSpans(outlines);
}

// A triangle or an ellipse recorded without painting, any one of whose numbers is an
// infinity or no number (or an ellipse whose semi-axis is below its least), records
// nothing; with all of them finite both record spans.
TEST_F(OutlineForms, ShapesWithANumberNotFiniteRecordNothing) {
    const double triangle[6] = {20.0, 30.0, 80.0, 40.0, 50.0, 90.0};
    const double ellipse[6] = {150.0, 100.0, 20.0, 8.0, 0.6, 0.8};
    const double bad[] = {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN()};
    const auto record = [](bool istriangle, const double* v) {
        Fresh();
        if (istriangle)
            TriangleDrawn(v[0], v[1], v[2], v[3], v[4], v[5], 1);
        else
            EllipseDrawn(v[0], v[1], v[2], v[3], v[4], v[5], 1);
        return numberofdrawnhorlines;
    };
    for (const bool istriangle : {true, false}) {
        const double* good = istriangle ? triangle : ellipse;
        EXPECT_GT(record(istriangle, good), 10);
        for (int k = 0; k < 6; ++k)
            for (const double b : bad) {
                double v[6];
                std::copy(good, good + 6, v);
                v[k] = b;
                EXPECT_EQ(record(istriangle, v), 0) << (istriangle ? "triangle" : "ellipse") << " number " << k;
            }
    }
    double thin[6];
    std::copy(ellipse, ellipse + 6, thin);
    thin[2] = 1e-11;
    EXPECT_EQ(record(false, thin), 0);
    thin[2] = 20.0;
    thin[3] = 0.0;
    EXPECT_EQ(record(false, thin), 0);
}

// An outline given its axis (the fast cylinder works the axis out before its hidden test
// and hands it on) records what CylinderDrawn records, in every form: axes along x and y
// either way (zero and negative zero components), turned every way, short and long.
TEST_F(OutlineForms, OutlinesOnAGivenAxisRecordAsCylinderDrawn) {
    struct TOutline {
        double x1, y1, x2, y2, r1, r2, kparr;
    };
    std::vector<TOutline> outlines = {
        {40.0, 50.0, 90.0, 50.0, 3.0, 2.0, 0.3},   {90.0, 60.0, 40.0, 60.0, 2.0, 3.0, 0.3},
        {120.0, 20.0, 120.0, 90.0, 4.0, 4.0, 0.0}, {130.0, 90.0, 130.0, 20.0, 4.0, 4.0, 0.5},
        {10.0, 10.0, 11.0, 10.0, 1.5, 1.5, 0.9},   {-30.0, 150.0, 330.0, 120.0, 6.0, 5.0, 0.2},
    };
    for (int i = 0; i < 300; ++i) {
        const double x = -20.0 + 340.0 * Next(), y = -20.0 + 240.0 * Next();
        const double a = 6.283 * Next(), len = 1.0 + (i % 7 == 0 ? 200.0 : 30.0) * Next();
        const double r = 0.2 + (i % 11 == 0 ? 30.0 : 6.0) * Next();
        outlines.push_back({x, y, x + len * std::cos(a), y + len * std::sin(a), r, r * (0.4 + 0.6 * Next()),
                            -0.2 + 1.4 * Next()});
    }
    const auto draw = [&](bool onaxis) {
        Fresh();
        std::uint16_t id = 1;
        for (const TOutline& o : outlines) {
            const double ex = o.x2 - o.x1;
            const double ey = o.y2 - o.y1;
            const double len = std::sqrt(ex * ex + ey * ey);
            if (onaxis)
                CylinderDrawnOnAxis(o.x1, o.y1, o.x2, o.y2, o.r1, o.r2, o.kparr, true, id++, len, ex / len, ey / len);
            else
                CylinderDrawn(o.x1, o.y1, o.x2, o.y2, o.r1, o.r2, o.kparr, true, id++);
        }
        return Take();
    };
    for (const TForm form : {TForm::Plain, TForm::Avx2, TForm::Avx512}) {
        if (!UseForm(form)) continue;
        SCOPED_TRACE(FormName(form));
        const TRecords whole = draw(false);
        EXPECT_GT(whole.drawn.size(), 2000u);
        const TRecords given = draw(true);
        EXPECT_EQ(given.drawn, whole.drawn);
        EXPECT_EQ(given.zlines, whole.zlines);
        EXPECT_EQ(given.ids, whole.ids);
        EXPECT_EQ(given.sectorborders, whole.sectorborders);
    }
}

// Spans recorded together give what they give one by one: spans beyond the window on
// every side, empty ones, rows above and below it, spans within one sector, over two by
// two sectors and over more.
TEST_F(OutlineForms, SpansRecordedTogetherRecordAsOneByOne) {
    std::vector<std::vector<TRecordSpan>> figures;
    for (int f = 0; f < 300; ++f) {
        const int kind = f % 4;
        const int rows = 1 + static_cast<int>((kind == 3 ? 190.0 : 30.0) * Next());
        const int y0 = -10 + static_cast<int>((H + 10) * Next());
        const int x0 = -20 + static_cast<int>((W + 20) * Next());
        const int width = kind == 0 ? 8 : (kind == 1 ? 60 : 200);
        std::vector<TRecordSpan> spans;
        for (int y = y0; y < y0 + rows; ++y) {
            const int b = x0 + static_cast<int>(width * Next()) - width / 2;
            const int l = b + static_cast<int>(width * Next()) - (Next() < 0.05 ? width : 0);
            spans.push_back({y, b, l});
            if (Next() < 0.1) spans.push_back({y, l + 3, l + 10});
        }
        figures.push_back(std::move(spans));
    }
    // The sectors' borders are taken figure by figure (each figure's own bounds).
    const auto record = [&](bool together) {
        Fresh();
        std::vector<TRect> borders;
        std::uint16_t id = 1;
        for (auto spans : figures) {
            ClearSectors();
            TSpanRecorder recorder(id++);
            if (together) {
                recorder.AddSpans(spans.data(), static_cast<int>(spans.size()));
            } else {
                for (const TRecordSpan& s : spans) recorder.Add(s.y, s.begx, s.lastx);
            }
            for (const auto& row : sectors)
                for (const TSceneSector& s : row) borders.push_back(s.curborder);
        }
        TRecords r = Take();
        r.sectorborders = std::move(borders);
        return r;
    };
    const TRecords onebyone = record(false);
    const TRecords together = record(true);
    EXPECT_GT(onebyone.drawn.size(), 3000u);
    EXPECT_EQ(together.drawn, onebyone.drawn);
    EXPECT_EQ(together.zlines, onebyone.zlines);
    EXPECT_EQ(together.ids, onebyone.ids);
    EXPECT_EQ(together.sectorborders, onebyone.sectorborders);
}

// Rows given as words of bits record what their runs record as spans: words of one run,
// of several and full ones, empty rows between and around them, figures within one
// sector, over two sector columns and several sector rows, cut by the window on every
// side (negative columns and rows too); the words from one column and each from a column
// of its own; with and without the identity buffer's spans.
TEST_F(OutlineForms, RowMasksRecordAsTheirRuns) {
    struct TFigure {
        int ylo, base;
        std::vector<std::uint64_t> masks;
        std::vector<std::int32_t> bases;  // a column of its own for each row (AddRowRuns)
    };
    std::vector<TFigure> figures;
    for (int f = 0; f < 400; ++f) {
        const int kind = f % 5;
        TFigure fig;
        fig.ylo = -12 + static_cast<int>((H + 12) * Next());
        fig.base = -70 + static_cast<int>((W + 70) * Next());
        if (kind == 4) fig.base = 80 * static_cast<int>(4.0 * Next()) - static_cast<int>(64.0 * Next());
        if (kind == 2) fig.ylo = 80 * static_cast<int>(3.0 * Next()) - 1 - static_cast<int>(3.0 * Next());
        const int rows = 1 + static_cast<int>((kind == 3 ? 180.0 : 20.0) * Next());
        for (int i = 0; i < rows; ++i) {
            std::uint64_t m = 0;
            const double u = Next();
            if (u < 0.1) {
                m = 0;
            } else if (u < 0.15) {
                m = ~std::uint64_t{0};
            } else {
                const int a = static_cast<int>(64.0 * Next());
                const int b = a + static_cast<int>((64.0 - a) * Next());
                m = (~std::uint64_t{0} >> (63 - b)) & (~std::uint64_t{0} << a);
                if (Next() < 0.2) m &= ~(std::uint64_t{0xF0F} << static_cast<int>(50.0 * Next()));
            }
            // Figures whose first rows, just below a sector row's edge, are empty.
            if (kind == 2 && i < 4) m = 0;
            fig.masks.push_back(m);
            fig.bases.push_back(fig.base + static_cast<int>(24.0 * Next()) - 12);
        }
        figures.push_back(std::move(fig));
    }
    // How the rows go to the recorder: as spans, as words from one column, as words from
    // a column of their own.
    enum class TWay { Spans, Masks, Runs };
    const auto record = [&](TWay way, bool ownbases, bool ids) {
        Fresh();
        std::vector<TRect> borders;
        std::uint16_t id = 1;
        for (TFigure& fig : figures) {
            ClearSectors();
            TSpanRecorder recorder(ids ? id++ : 0);
            const int rows = static_cast<int>(fig.masks.size());
            if (!ownbases) std::fill(fig.bases.begin(), fig.bases.end(), fig.base);
            if (way == TWay::Masks) {
                recorder.AddRowMasks(fig.ylo, fig.base, fig.masks.data(), rows);
            } else if (way == TWay::Runs) {
                recorder.AddRowRuns(fig.ylo, fig.bases.data(), fig.masks.data(), rows);
            } else {
                std::vector<TRecordSpan> spans;
                for (int i = 0; i < rows; ++i) {
                    const std::uint64_t m = fig.masks[static_cast<std::size_t>(i)];
                    const int base = fig.bases[static_cast<std::size_t>(i)];
                    for (int x = 0; x < 64;) {
                        if (((m >> x) & 1) == 0) {
                            ++x;
                            continue;
                        }
                        int e = x;
                        while (e < 63 && ((m >> (e + 1)) & 1) != 0) ++e;
                        spans.push_back({fig.ylo + i, base + x, base + e});
                        x = e + 1;
                    }
                }
                recorder.AddSpans(spans.data(), static_cast<int>(spans.size()));
            }
            for (const auto& row : sectors)
                for (const TSceneSector& s : row) borders.push_back(s.curborder);
        }
        TRecords r = Take();
        r.sectorborders = std::move(borders);
        return r;
    };
    for (const bool ids : {false, true}) {
        SCOPED_TRACE(ids ? "with identities" : "without identities");
        const TRecords spans = record(TWay::Spans, false, ids);
        EXPECT_GT(spans.drawn.size(), 3000u);
        for (const TWay way : {TWay::Masks, TWay::Runs}) {
            SCOPED_TRACE(way == TWay::Masks ? "AddRowMasks" : "AddRowRuns");
            const TRecords words = record(way, false, ids);
            EXPECT_EQ(words.drawn, spans.drawn);
            EXPECT_EQ(words.zlines, spans.zlines);
            EXPECT_EQ(words.ids, spans.ids);
            EXPECT_EQ(words.sectorborders, spans.sectorborders);
        }
        // Each row from a column of its own.
        const TRecords ownspans = record(TWay::Spans, true, ids);
        const TRecords runs = record(TWay::Runs, true, ids);
        EXPECT_EQ(runs.drawn, ownspans.drawn);
        EXPECT_EQ(runs.zlines, ownspans.zlines);
        EXPECT_EQ(runs.ids, ownspans.ids);
        EXPECT_EQ(runs.sectorborders, ownspans.sectorborders);
    }
}

// The hidden tests over a depth buffer nearer than the figures almost everywhere, with
// scattered farther pixels (and a few that are no number) that a figure's edge may just
// reach: every capsule, sphere and row gives the plain form's answer, and both answers
// occur.
TEST_F(OutlineForms, HiddenTestsGiveThePlainFormsAnswers) {
    Fresh();
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const double u = Next();
            Depth[y][x] = u < 0.004 ? 9.0f : (u < 0.0045 ? std::numeric_limits<float>::quiet_NaN() : 1.0f);
        }
    struct TCapsule {
        double x1, y1, x2, y2, reach, zmin;
    };
    std::vector<TCapsule> capsules = {
        {10.0, 50.0, 290.0, 50.0, 3.0, 5.0},           // level
        {100.0, 5.0, 100.0, 195.0, 2.0, 5.0},          // upright
        {-50.0, -50.0, 350.0, 250.0, 1.5, 5.0},        // beyond the window
        {120.0, 120.0, 120.0, 120.0, 4.0, 5.0},        // a point
        {30.0, 30.0, 60.0, 40.0, 0.0, 5.0},            // no reach
        {30.0, 30.0, 60.0, 40.0, 3.0, std::nan("")},   // no depth
        {30.0, 30.0, 60.0, 40.0, 3.0, 10.0},           // behind everything
    };
    for (int i = 0; i < 3000; ++i) {
        const double x = -10.0 + 320.0 * Next(), y = -10.0 + 220.0 * Next();
        const double a = 6.283 * Next(), len = (i % 5 == 0 ? 100.0 : 25.0) * Next();
        const double dy = i % 9 == 0 ? 1e-10 : len * std::sin(a);
        capsules.push_back({x, y, x + len * std::cos(a), y + dy, 0.5 + 6.0 * Next(), i % 13 == 0 ? 0.5 : 5.0});
    }
    struct TAnswers {
        std::vector<bool> capsules, spheres, rows;
        bool operator==(const TAnswers&) const = default;
    };
    const auto answer = [&](bool wide) {
        TAnswers a;
        for (const TCapsule& c : capsules)
            a.capsules.push_back(CapsuleHiddenBy(wide, c.x1, c.y1, c.x2, c.y2, c.reach, c.zmin));
        for (const TCapsule& c : capsules) a.spheres.push_back(SphereHidden(c.x1, c.y1, 4.0, c.reach, 0.5));
        for (const TCapsule& c : capsules) {
            const int y = static_cast<int>(c.y1), b = static_cast<int>(c.x1);
            a.rows.push_back(TDepthsBelow(c.zmin).Row(y, b, b + static_cast<int>(c.reach * 12.0)));
        }
        return a;
    };
    ASSERT_TRUE(UseForm(TForm::Plain));
    const TAnswers plain = answer(false);
    const auto count = [](const std::vector<bool>& v) { return static_cast<int>(std::count(v.begin(), v.end(), true)); };
    for (const auto* v : {&plain.capsules, &plain.spheres, &plain.rows}) {
        EXPECT_GT(count(*v), static_cast<int>(v->size()) / 10);
        EXPECT_LT(count(*v), static_cast<int>(v->size()) * 9 / 10);
    }
    for (const auto& [form, wide] : FormWays) {
        if (!UseForm(form)) continue;
        SCOPED_TRACE(FormName(form));
        SCOPED_TRACE(wide ? "the fast cylinder's inline test" : "CapsuleHidden");
        const TAnswers lanes = answer(wide);
        for (std::size_t i = 0; i < capsules.size(); ++i) {
            const TCapsule& c = capsules[i];
            EXPECT_EQ(lanes.capsules[i], plain.capsules[i])
                << "capsule " << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2 << " reach " << c.reach;
            EXPECT_EQ(lanes.spheres[i], plain.spheres[i]) << "sphere " << c.x1 << "," << c.y1 << " r " << c.reach;
            EXPECT_EQ(lanes.rows[i], plain.rows[i]) << "row " << c.y1;
        }
    }
}

// Capsules whose rows span 1 to 40 columns (the row tests' whole groups of lanes and the
// rest), level, upright and slanting, cut by the window's edges, over depths nearer than
// them but for one farther pixel in every third row, at a column that moves from row to
// row (so a row fails at its first, its last or a middle pixel, or passes), asked on the
// whole window and within a band of its rows: every form gives the plain form's answer.
TEST_F(OutlineForms, CapsuleHiddenTestsGiveThePlainFormsAnswersInBands) {
    Fresh();
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) Depth[y][x] = 1.0f;
    // A few farther pixels, one a row at most, at columns that fall on and next to the
    // edges of 8- and 16-lane groups of most rows.
    for (int y = 0; y < H; y += 3) Depth[y][(y * 7) % W] = 9.0f;
    struct TCapsule {
        double x1, y1, x2, y2, reach;
    };
    std::vector<TCapsule> capsules;
    for (int i = 0; i < 4000; ++i) {
        const double x = -20.0 + 340.0 * Next(), y = -20.0 + 240.0 * Next();
        const int shape = i % 4;
        const double len = 40.0 * Next();
        const double reach = 0.2 + 19.0 * Next();
        if (shape == 0) capsules.push_back({x, y, x + len, y, reach});                     // level
        if (shape == 1) capsules.push_back({x, y, x, y + len, reach});                     // upright
        if (shape == 2) capsules.push_back({x, y, x + len * 0.6, y + len * 0.8, reach});   // slanting
        if (shape == 3) capsules.push_back({x, y, x - len, y + len * 0.1, reach});         // nearly level
    }
    const auto answer = [&](TBandContext* band, bool wide) {
        CurBand = band;
        std::vector<bool> a;
        for (const TCapsule& c : capsules) a.push_back(CapsuleHiddenBy(wide, c.x1, c.y1, c.x2, c.y2, c.reach, 5.0));
        CurBand = nullptr;
        return a;
    };
    TBandContext band;
    band.begy = 61;
    band.lasty = 118;
    ASSERT_TRUE(UseForm(TForm::Plain));
    const std::vector<bool> plain = answer(nullptr, false);
    const std::vector<bool> plainband = answer(&band, false);
    const auto count = [](const std::vector<bool>& v) { return static_cast<int>(std::count(v.begin(), v.end(), true)); };
    for (const auto* v : {&plain, &plainband}) {
        EXPECT_GT(count(*v), static_cast<int>(v->size()) / 10);
        EXPECT_LT(count(*v), static_cast<int>(v->size()) * 9 / 10);
    }
    for (const auto& [form, wide] : FormWays) {
        if (!UseForm(form)) continue;
        SCOPED_TRACE(FormName(form));
        SCOPED_TRACE(wide ? "the fast cylinder's inline test" : "CapsuleHidden");
        const std::vector<bool> lanes = answer(nullptr, wide);
        const std::vector<bool> lanesband = answer(&band, wide);
        for (std::size_t i = 0; i < capsules.size(); ++i) {
            const TCapsule& c = capsules[i];
            EXPECT_EQ(lanes[i], plain[i]) << "capsule " << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2
                                          << " reach " << c.reach;
            EXPECT_EQ(lanesband[i], plainband[i]) << "in the band: capsule " << c.x1 << "," << c.y1 << " - " << c.x2
                                                  << "," << c.y2 << " reach " << c.reach;
        }
    }
}

// Capsules across the edges of a band of rows, over depths nearer than them everywhere
// but on the rows just outside the band (and on the band's own first and last rows at a
// few columns): each form reads only the band's rows, so it gives the plain form's
// answers, and both answers occur.
TEST_F(OutlineForms, CapsuleHiddenTestsReadOnlyTheirBandsRows) {
    Fresh();
    TBandContext band;
    band.begy = 70;
    band.lasty = 101;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const bool beside = y == band.begy - 1 || y == band.lasty + 1;
            const bool edge = (y == band.begy || y == band.lasty) && x % 37 == 0;
            Depth[y][x] = beside || edge ? 9.0f : 1.0f;
        }
    struct TCapsule {
        double x1, y1, x2, y2, reach;
    };
    std::vector<TCapsule> capsules;
    for (int i = 0; i < 3000; ++i) {
        const double x = -10.0 + 320.0 * Next();
        const double y = (i % 2 == 0 ? band.begy : band.lasty) - 12.0 + 24.0 * Next();
        const double a = 6.283 * Next(), len = 30.0 * Next();
        capsules.push_back({x, y, x + len * std::cos(a), y + len * std::sin(a), 0.2 + 8.0 * Next()});
    }
    const auto answer = [&](bool wide) {
        CurBand = &band;
        std::vector<bool> a;
        for (const TCapsule& c : capsules) a.push_back(CapsuleHiddenBy(wide, c.x1, c.y1, c.x2, c.y2, c.reach, 5.0));
        CurBand = nullptr;
        return a;
    };
    ASSERT_TRUE(UseForm(TForm::Plain));
    const std::vector<bool> plain = answer(false);
    const int hidden = static_cast<int>(std::count(plain.begin(), plain.end(), true));
    EXPECT_GT(hidden, static_cast<int>(plain.size()) / 10);
    EXPECT_LT(hidden, static_cast<int>(plain.size()) * 9 / 10);
    for (const auto& [form, wide] : FormWays) {
        if (!UseForm(form)) continue;
        SCOPED_TRACE(FormName(form));
        SCOPED_TRACE(wide ? "the fast cylinder's inline test" : "CapsuleHidden");
        const std::vector<bool> lanes = answer(wide);
        for (std::size_t i = 0; i < capsules.size(); ++i) {
            const TCapsule& c = capsules[i];
            EXPECT_EQ(lanes[i], plain[i]) << "capsule " << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2
                                          << " reach " << c.reach;
        }
    }
}

}  // namespace
}  // namespace qm
