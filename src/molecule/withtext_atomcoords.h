#pragma once
// The three atom-coordinate line layouts of the molecule writers (the withtext unit;
// they live beside the element tables because the second and third write the element
// symbol). `num` is a sequence number, -1 for none; callers pass the 0-based atom index.
#include <cstdint>
#include <string>

#include "foundation/geometry.h"

namespace qm {

// Element number and x, y, z with 12 decimals, the points at columns 13, 36, 59; with
// a number, num + 1 first and the element number at column 8, the points at 22, 42, 63.
std::string GetFormat1AtomCoord(std::int32_t atomtype, const TVect& pos, std::int32_t num);
// Element symbol and x, y, z with 12 decimals ending at columns 23, 43, 63; with a
// number, num first, the symbol at column 8 and x, y, z with 9 decimals ending at
// columns 30, 50, 70. A text too long for its field follows the previous one directly.
std::string GetFormat2AtomCoord(std::int32_t atomtype, const TVect& pos, std::int32_t num);
// GetFormat2AtomCoord without a number, written at the end of `out` (the columns count
// from where it begins).
void AppendFormat2AtomCoord(std::string& out, std::int32_t atomtype, const TVect& pos);
// Element symbol and x, y, z with 12 decimals ending at columns 20, 40, 60; with a
// number, num first, the symbol at column 8 and the coordinates ending at 30, 53, 76.
std::string GetFormat3AtomCoord(std::int32_t atomtype, const TVect& pos, std::int32_t num);

}  // namespace qm
