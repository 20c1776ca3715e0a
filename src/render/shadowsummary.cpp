// The block bounds of the shadow map.
#include "render/shadowsummary.h"

// GCC 12 takes the undefined upper lanes that its AVX-512 intrinsics start from for
// values used before being set (its bug 105593); nothing here reads such lanes.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#include <immintrin.h>

#include <algorithm>
#include <atomic>

#include "render/framebands.h"
#include "render/rastersimd.h"

#define QM_SUMMARY_WIDE gnu::target("avx512f,avx512vl,avx512bw")

namespace qm {

namespace {

// Every entry empty to start with (those beyond the map's last block stay so).
TShadowSummary Summary = [] {
    TShadowSummary empty;
    for (auto& row : empty.least) row.fill(EmptyShadow);
    for (auto& row : empty.greatest) row.fill(EmptyShadow);
    return empty;
}();
// Set by SummarizeShadowMap; cleared by whatever changes the map wholesale (the bands of a
// pass may refill their rows on several threads at once).
std::atomic<bool> Ready{false};

constexpr int kBlock = ShadowSummaryBlock;
constexpr int kLastCell = ShadowMapSize - 1;

void EmptyRow(int by) {
    Summary.least[static_cast<std::size_t>(by)].fill(EmptyShadow);
    Summary.greatest[static_cast<std::size_t>(by)].fill(EmptyShadow);
}

void SummarizeRowPlain(int by) {
    const TShadowMap& map = *Shadows;
    TShadowSummaryRow& least = Summary.least[static_cast<std::size_t>(by)];
    TShadowSummaryRow& greatest = Summary.greatest[static_cast<std::size_t>(by)];
    for (int bx = 0; bx < ShadowSummaryBlocks; ++bx) {
        std::int16_t lo = EmptyShadow;
        std::int16_t hi = -32768;
        for (int y = by * kBlock; y < (by + 1) * kBlock; ++y)
            for (int x = bx * kBlock; x < (bx + 1) * kBlock; ++x) {
                const std::int16_t c = map[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
                lo = std::min(lo, c);
                hi = std::max(hi, c);
            }
        least[static_cast<std::size_t>(bx)] = lo;
        greatest[static_cast<std::size_t>(bx)] = hi;
    }
}

// Thirty-two cells of each of the block row's eight rows at a time: their least and
// greatest over the rows, then over each block's eight cells (word 0 of each 128-bit
// lane), packed into the four blocks' entries. The row's last chunk reaches past its
// 1,000 cells: its lanes beyond are left out of the loads, and its blocks beyond the map
// are not kept.
[[QM_SUMMARY_WIDE]] void SummarizeRowWide(int by) {
    const TShadowMap& map = *Shadows;
    std::int16_t* const least = Summary.least[static_cast<std::size_t>(by)].data();
    std::int16_t* const greatest = Summary.greatest[static_cast<std::size_t>(by)].data();
    const std::int16_t* const row0 = map[static_cast<std::size_t>(by * kBlock)].data();
    constexpr int kChunk = 32;
    // Word 0 of each 128-bit lane into words 0..3.
    const __m512i firsts = _mm512_setr_epi32(0 | (8 << 16), 16 | (24 << 16), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                             0, 0);
    for (int x = 0; x < ShadowMapSize; x += kChunk) {
        const int left = ShadowMapSize - x;
        const __mmask32 lanes = left >= kChunk ? ~__mmask32{0} : static_cast<__mmask32>((1u << left) - 1u);
        __m512i lo = _mm512_set1_epi16(EmptyShadow);
        __m512i hi = _mm512_set1_epi16(-32768);
        for (int r = 0; r < kBlock; ++r) {
            const __m512i v = _mm512_mask_loadu_epi16(lo, lanes, row0 + r * ShadowMapSize + x);
            lo = _mm512_min_epi16(lo, v);
            hi = _mm512_max_epi16(hi, _mm512_mask_mov_epi16(hi, lanes, v));
        }
        lo = _mm512_min_epi16(lo, _mm512_bsrli_epi128(lo, 8));
        lo = _mm512_min_epi16(lo, _mm512_bsrli_epi128(lo, 4));
        lo = _mm512_min_epi16(lo, _mm512_bsrli_epi128(lo, 2));
        hi = _mm512_max_epi16(hi, _mm512_bsrli_epi128(hi, 8));
        hi = _mm512_max_epi16(hi, _mm512_bsrli_epi128(hi, 4));
        hi = _mm512_max_epi16(hi, _mm512_bsrli_epi128(hi, 2));
        const int blocks = std::min(kChunk, left) / kBlock;
        const auto keep = static_cast<__mmask8>((1u << blocks) - 1u);
        _mm_mask_storeu_epi16(least + x / kBlock, keep, _mm512_castsi512_si128(_mm512_permutexvar_epi16(firsts, lo)));
        _mm_mask_storeu_epi16(greatest + x / kBlock, keep, _mm512_castsi512_si128(_mm512_permutexvar_epi16(firsts, hi)));
    }
}

}  // namespace

const TShadowSummary& ShadowSummary = Summary;

bool ShadowSummaryReady() { return Ready.load(std::memory_order_relaxed); }

void ForgetShadowSummary() { Ready.store(false, std::memory_order_relaxed); }

void SummarizeShadowRows(int first, int last) {
    first = std::max(first, 0);
    last = std::min(last, ShadowSummaryBlocks - 1);
    const bool wide = raster::Avx512Enabled();
    for (int by = first; by <= last; ++by) {
        if (!Shadows)
            EmptyRow(by);
        else if (wide)
            SummarizeRowWide(by);
        else
            SummarizeRowPlain(by);
    }
}

void SummarizeShadowMap() {
    ParallelPieces(ShadowSummaryBlocks, 8, [](int lo, int hi) { SummarizeShadowRows(lo, hi); });
    Ready.store(true, std::memory_order_relaxed);
}

void ShadowSummaryTaken() { Ready.store(true, std::memory_order_relaxed); }

void ShadowCellBounds(int x0, int y0, int x1, int y1, std::int16_t& least, std::int16_t& greatest) {
    const bool outside = x0 < 0 || y0 < 0 || x1 > kLastCell || y1 > kLastCell;
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, kLastCell);
    y1 = std::min(y1, kLastCell);
    std::int16_t lo = EmptyShadow;
    std::int16_t hi = outside ? EmptyShadow : std::int16_t{-32768};
    if (x0 <= x1 && y0 <= y1) {
        for (int by = y0 / kBlock; by <= y1 / kBlock; ++by) {
            const std::int16_t* const l = Summary.least[static_cast<std::size_t>(by)].data();
            const std::int16_t* const g = Summary.greatest[static_cast<std::size_t>(by)].data();
            for (int bx = x0 / kBlock; bx <= x1 / kBlock; ++bx) {
                lo = std::min(lo, l[bx]);
                hi = std::max(hi, g[bx]);
            }
        }
    } else {
        hi = EmptyShadow;
    }
    least = lo;
    greatest = hi;
}

}  // namespace qm

#pragma GCC diagnostic pop
