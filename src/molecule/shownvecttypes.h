#pragma once
// The kinds of the vectors drawn with a geometry (displacements, forces, dipoles, axes,
// symmetry axes, crystal axes and cell edges, user vectors). The result data store them
// with their vectors and the display scheme keeps one vector style per kind, so both
// take the kind from here.
#include <cstdint>

namespace qm {

enum TVectType : std::uint8_t { vtDispl, vtForce, vtDipole, vtAxes, vtSymAxes, vtCrystAxes, vtCrystCell, vtcustom };
inline constexpr int VectTypesCount = 8;

}  // namespace qm
