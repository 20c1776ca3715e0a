#pragma once
// The turn of a bond's figures: MatrixToVect of the bond's direction, remembered by the
// exact direction between scenes.
#include "foundation/geometry.h"

namespace qm {

// Equal to MatrixToVect(dir) to the last bit, for any direction.
TRotMatrix BondTurn(const TVect& dir);

}  // namespace qm
