// Rows recorded as words over sectors whose borders already hold some of them: every
// sector border ends up the border that widening it by each recorded pixel gives (a
// border that holds the figure's part in its sector is left as it is; one that holds it
// only in part, or not at all, is widened).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "raster_fixture.h"
#include "render/bitmapfuncs32b3d.h"
#include "render/bitmapfuncs32b3d_record.h"
#include "render/withidbuffer.h"
#include "render/zbuffer_u.h"

namespace qm {
namespace {

class SectorHold : public test::RasterTest {
protected:
    static constexpr int W = 400, H = 260;

    // A fresh scene that records drawn spans, depth spans and sectors.
    static void Fresh() {
        FreeDepthBuffer();
        FreeIdBuffer();
        ASSERT_TRUE(PrepareFullBitmap(W, H, Back, true, false, true, true));
        ClearSceneBitmap();
        ClearDepthBuffer();
        PrepareDrawnData();
        PrepareSectors(W, H);
        ClearSectors();
        ASSERT_TRUE(RememberDrawing && rememberzlines && usingsectors);
    }

    // A random number in 0..1 from a fixed sequence.
    double Next() { return next_(); }

    test::TUniforms next_{77u};
};

TEST_F(SectorHold, BordersThatHoldTheRowsStayAndTheOthersWiden) {
    Fresh();
    int held = 0;
    int widened = 0;
    for (int f = 0; f < 3000; ++f) {
        // A figure of up to 30 rows near a corner of four sectors, its rows from columns
        // of their own (AddRowRuns) or from one (AddRowMasks).
        const int ylo = 80 * (1 + static_cast<int>(2.0 * Next())) - static_cast<int>(30.0 * Next());
        const int xc = 80 * (1 + static_cast<int>(3.0 * Next())) - static_cast<int>(50.0 * Next());
        const int rows = 1 + static_cast<int>(30.0 * Next());
        const bool ownbases = f % 2 == 0;
        std::vector<std::uint64_t> masks;
        std::vector<std::int32_t> bases;
        for (int i = 0; i < rows; ++i) {
            std::uint64_t m = 0;
            if (Next() > 0.1) {
                const int a = static_cast<int>(40.0 * Next());
                const int b = a + static_cast<int>((64.0 - a) * Next());
                m = (~std::uint64_t{0} >> (63 - b)) & (~std::uint64_t{0} << a);
                if (Next() < 0.3) m &= ~(std::uint64_t{0xFF} << static_cast<int>(50.0 * Next()));
            }
            masks.push_back(m);
            bases.push_back(ownbases ? xc + static_cast<int>(10.0 * Next()) - 5 : xc);
        }
        // Now and then the borders set afresh to boxes of every kind: empty, holding the
        // whole sector, holding a part of it.
        if (f % 7 == 0) {
            for (int sy = 0; sy < sectorsbyy; ++sy)
                for (int sx = 0; sx < sectorsbyx; ++sx) {
                    TRect& r = sectors[static_cast<std::size_t>(sy)][static_cast<std::size_t>(sx)].curborder;
                    const double u = Next();
                    const int x0 = sx * 80, y0 = sy * 80;
                    if (u < 0.3) {
                        r = FirstRect();
                    } else if (u < 0.6) {
                        r = {x0, y0 + 79, x0 + 79, y0};
                    } else {
                        const int l = x0 + static_cast<int>(40.0 * Next());
                        const int b = y0 + static_cast<int>(40.0 * Next());
                        r = {l, b + static_cast<int>(40.0 * Next()), l + static_cast<int>(40.0 * Next()), b};
                    }
                }
        }
        // The borders widened by every recorded pixel, one at a time.
        std::vector<TRect> expected;
        for (const auto& row : sectors)
            for (const TSceneSector& s : row) expected.push_back(s.curborder);
        for (int i = 0; i < rows; ++i)
            for (int b = 0; b < 64; ++b) {
                if (((masks[static_cast<std::size_t>(i)] >> b) & 1) == 0) continue;
                const int x = bases[static_cast<std::size_t>(i)] + b;
                const int y = ylo + i;
                if (x < 0 || x >= W || y < 0 || y >= H) continue;
                TRect& r = expected[static_cast<std::size_t>((y / 80) * sectorsbyx + x / 80)];
                r = UniteRects(r, TRect{x, y, x, y});
            }
        std::vector<TRect> before;
        for (const auto& row : sectors)
            for (const TSceneSector& s : row) before.push_back(s.curborder);
        TSpanRecorder recorder(0);
        if (ownbases)
            recorder.AddRowRuns(ylo, bases.data(), masks.data(), rows);
        else
            recorder.AddRowMasks(ylo, xc, masks.data(), rows);
        std::vector<TRect> got;
        for (const auto& row : sectors)
            for (const TSceneSector& s : row) got.push_back(s.curborder);
        ASSERT_EQ(got, expected) << "figure " << f;
        (got == before ? held : widened)++;
        // Keep the records short.
        if (numberofdrawnhorlines > 20000) PrepareDrawnData();
        if (drawnzlinescount > 20000) drawnzlinescount = 0;
    }
    // Both kinds of figure were met.
    EXPECT_GT(held, 200);
    EXPECT_GT(widened, 200);
}

}  // namespace
}  // namespace qm
