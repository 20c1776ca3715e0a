#pragma once
// Bounds of the shadow map's cells, block by block: for every block of 8 x 8 cells the
// least and the greatest value it holds. A figure whose shadow points all lie deeper than
// the greatest cell under them lies wholly in shadow, one whose points all lie no deeper
// than the least cell wholly in light; either is known from a few blocks instead of a
// cell for every pixel.
//
// The summary is taken from the map once the shadow pass has drawn it (SummarizeShadowMap)
// and answers for that map: anything that writes the map afterwards must summarize it
// again. Erasing, refilling, making or releasing the map leave no summary (ShadowSummaryReady
// false) until the next SummarizeShadowMap.
#include <array>
#include <cstdint>

#include "render/withshadows.h"

namespace qm {

inline constexpr int ShadowSummaryBlock = 8;  // cells a block's side
inline constexpr int ShadowSummaryBlocks = ShadowMapSize / ShadowSummaryBlock;
// Each block row holds this many entries (the last ones beyond the map stay empty).
inline constexpr int ShadowSummaryStride = 128;
static_assert(ShadowSummaryBlocks * ShadowSummaryBlock == ShadowMapSize);
static_assert(ShadowSummaryStride >= ShadowSummaryBlocks);

using TShadowSummaryRow = std::array<std::int16_t, ShadowSummaryStride>;
struct TShadowSummary {
    // least[by][bx], greatest[by][bx]: the bounds of cells 8 bx .. 8 bx + 7 of rows 8 by ..
    // 8 by + 7. Each array is 32 kB: the frame's readers find the greatest bounds in the
    // first-level cache.
    alignas(64) std::array<TShadowSummaryRow, ShadowSummaryBlocks> least;
    alignas(64) std::array<TShadowSummaryRow, ShadowSummaryBlocks> greatest;
};

// The summary of the map as it is now (valid while ShadowSummaryReady()).
extern const TShadowSummary& ShadowSummary;
bool ShadowSummaryReady();
// The summary is no longer the map's (every writer of the map's erasing and refilling
// calls it).
void ForgetShadowSummary();

// Summarizes block rows first..last (0 .. ShadowSummaryBlocks - 1) of the map; the
// bands of a pass on the worker threads may each take their own block rows.
void SummarizeShadowRows(int first, int last);
// The whole map (on the worker threads when the frame draws in bands); then the summary
// is ready. Without a map the summary says every cell is empty.
void SummarizeShadowMap();
// Every block row was summarized (SummarizeShadowRows) after the map's last change, as the
// bands of the pass on the worker threads do with their own rows: the summary is ready.
void ShadowSummaryTaken();

// The least and the greatest value of the cells x0..x1, y0..y1 as the summary has them,
// widened to the blocks that hold them (so the true bounds lie within); cells outside
// the map count as empty (32767), as PointInShadow takes them. x0 <= x1, y0 <= y1, any
// integers.
void ShadowCellBounds(int x0, int y0, int x1, int y1, std::int16_t& least, std::int16_t& greatest);

}  // namespace qm
