#pragma once
// The lines of a fast cylinder's bundle placed and lit eight at a time in AVX-512 lanes
// (bitmapfuncs32b3d_bundlelights512.cpp), in place of the AVX2 form where
// raster::Avx512Enabled(): the same values.
#include <vector>

#include "render/bitmapfuncs32b3d_bundlelights.h"
#include "render/bitmapfuncs32b3d_linebundle.h"

namespace qm {

// The lines at ts placed and lit (with shadows, their colours in shadow too): into out, or (pieces not null, its
// group eight lines or fewer) their pieces split at the fractions k1 and k2 into pieces and laid out there
// (as LayOutPieces512 lays them out, for this thread's band).
void LightLinesInLanes512(const TBundleFrame& f, const std::vector<TBundleT>& ts, std::vector<TBundleLine>& out,
                          linebundle::TPieces* pieces, double k1, double k2);

}  // namespace qm
