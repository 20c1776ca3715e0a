#pragma once
// The AVX-512 forms of the line bundle's lanes (bitmapfuncs32b3d_linebundle512.cpp), run
// in place of the AVX2 forms where raster::Avx512Enabled(): the same values.
#include "render/bitmapfuncs32b3d_linebundle.h"
#include "render/framebands.h"

namespace qm::linebundle {

// LayOutPieces of bitmapfuncs32b3d_linebundle.cpp eight pieces at a time (the pieces
// are padded to whole groups of eight: TPieces::Pad).
void LayOutPieces512(TPieces& p, TBandRows rows);

}  // namespace qm::linebundle
