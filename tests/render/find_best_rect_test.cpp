// The free-place search for figure labels against a plain pixel-by-pixel form of the
// same search (regions growing by 1.5 around the middle of the two points, every box
// ending at a pixel tested by its runs of free pixels, the smallest sum of squared
// distances winning, the first in row order among equals): both must give the same
// place on buffers with random obstacles, for every size, cone and point.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <vector>

#include "render/withidbuffer.h"

namespace qm::test {
namespace {

TPoint ReferenceFindBestRect(int rectwidth, int rectheight, TPoint lineto, TPoint lastmid, bool watchangle,
                             int midliney, int midlinewidth) {
    const int widthhalf = rectwidth / 2;
    const int heighthalf = rectheight / 2;
    TPoint bestrect{-1, -1};
    std::int64_t bestkrit = std::numeric_limits<std::int32_t>::max();
    const auto scan = [&](std::int64_t rbegx, std::int64_t rlastx, std::int64_t rbegy, std::int64_t rlasty) {
        const std::int64_t begx = std::max<std::int64_t>(rbegx, idbegx);
        const std::int64_t lastx = std::min<std::int64_t>(rlastx, idlastx);
        const std::int64_t begy = std::max<std::int64_t>(rbegy, idbegy);
        const std::int64_t lasty = std::min<std::int64_t>(rlasty, idlasty);
        if (lastx < begx || lasty < begy) return;
        std::vector<int> downlines(static_cast<std::size_t>(lastx - begx + 1), 0);
        for (std::int64_t q = begy; q <= lasty; ++q) {
            int run = 0;
            const std::int64_t d = std::llabs(q + midliney - lineto.y - rectheight);
            const std::int64_t wmidbeg = widthhalf + static_cast<std::int64_t>(lineto.x) - d - midlinewidth / 2 + 1;
            const std::int64_t wmidlast = widthhalf + static_cast<std::int64_t>(lineto.x) + d + midlinewidth / 2 - 1;
            for (std::int64_t x = begx; x <= lastx; ++x) {
                run = IdBuffer[static_cast<int>(q)][static_cast<int>(x)].id != 0 ? 0 : run + 1;
                int& down = downlines[static_cast<std::size_t>(x - begx)];
                down = run < rectwidth ? 0 : down + 1;
                const std::int64_t cx = x - widthhalf;
                const std::int64_t cy = q - heighthalf;
                const std::int64_t krit = (cx - lineto.x) * (cx - lineto.x) + (cy - lineto.y) * (cy - lineto.y) +
                                          (cx - lastmid.x) * (cx - lastmid.x) + (cy - lastmid.y) * (cy - lastmid.y);
                if (down >= rectheight && (!watchangle || x < wmidbeg || x > wmidlast) && krit < bestkrit) {
                    bestkrit = krit;
                    bestrect = {static_cast<int>(x), static_cast<int>(q)};
                }
            }
        }
    };
    const std::int64_t optx = (static_cast<std::int64_t>(lineto.x) + lastmid.x) / 2;
    const std::int64_t opty = (static_cast<std::int64_t>(lineto.y) + lastmid.y) / 2;
    std::int64_t sw = std::max<std::int64_t>(std::llabs(static_cast<std::int64_t>(lineto.x) - lastmid.x) + rectwidth, 1);
    std::int64_t sh = std::max<std::int64_t>(std::llabs(static_cast<std::int64_t>(lineto.y) - lastmid.y) + rectheight, 1);
    do {
        sw = static_cast<std::int64_t>(std::nearbyint(static_cast<double>(sw) * 1.5));
        sh = static_cast<std::int64_t>(std::nearbyint(static_cast<double>(sh) * 1.5));
        scan(optx + sw / 2 - sw + 1, optx + sw / 2, opty + sh / 2 - sh + 1, opty + sh / 2);
    } while (bestrect.x == -1 && sw <= idlastx - idbegx + 1 && sh <= idlasty - idbegy + 1);
    if (bestrect.x == -1) bestrect = {lastmid.x + widthhalf, lastmid.y + heighthalf};
    return {bestrect.x - rectwidth + 1, bestrect.y - rectheight + 1};
}

TEST(FindBestRect, SameAsThePixelByPixelSearch) {
    std::mt19937 rng(20240612);
    const auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int round = 0; round < 300; ++round) {
        const int w = uniform(20, 260);
        const int h = uniform(10, 120);
        const int bx = uniform(-30, 30);
        const int by = uniform(-30, 30);
        PrepareIdBuffer(bx, bx + w - 1, by, by + h - 1, false);
        ClearIdBuffer();
        // Random blocks and scattered pixels; some rounds crowded.
        const int blocks = uniform(0, round % 5 == 0 ? 60 : 12);
        for (int b = 0; b < blocks; ++b) {
            const int x = uniform(bx, bx + w - 1);
            const int y = uniform(by, by + h - 1);
            const int bw = uniform(1, 40);
            const int bh = uniform(1, 25);
            for (int yy = y; yy < std::min(y + bh, by + h); ++yy) AddIdLine(1, x, std::min(x + bw, bx + w - 1), yy);
        }
        for (int p = uniform(0, 40); p > 0; --p) {
            const int x = uniform(bx, bx + w - 1);
            AddIdLine(2, x, x, uniform(by, by + h - 1));
        }
        const int rw = uniform(-1, 70);
        const int rh = uniform(-1, 30);
        const TPoint lineto{uniform(bx - 20, bx + w + 20), uniform(by - 20, by + h + 20)};
        const TPoint lastmid{uniform(bx - 20, bx + w + 20), uniform(by - 20, by + h + 20)};
        const bool angle = uniform(0, 1) == 1;
        const int midliney = uniform(0, 12);
        const int midlinewidth = uniform(0, 60);
        EXPECT_EQ(FindBestRect(rw, rh, lineto, lastmid, angle, midliney, midlinewidth),
                  ReferenceFindBestRect(rw, rh, lineto, lastmid, angle, midliney, midlinewidth))
            << "round " << round << " w" << rw << " h" << rh << " lineto " << lineto.x << "," << lineto.y << " mid "
            << lastmid.x << "," << lastmid.y << " angle " << angle << " " << midliney << " " << midlinewidth
            << " buf " << bx << "," << by << " " << w << "x" << h;
    }
    FreeIdBuffer();
}

}  // namespace
}  // namespace qm::test
