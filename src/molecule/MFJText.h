#pragma once
// The MFJ text (the job file of MOBCAL, the collision cross-section program): a header
// and the atoms of one or more structures that all have the same atoms.
//
//   line 1  the gross formula of the first structure's atoms (dummy atoms as X)
//   line 2  the number of structures
//   line 3  the number of atoms per structure
//   line 4  "ang" (coordinates in angstrom)
//   line 5  "calc" with a property column, else "none"
//   line 6  with a property: its sum over the first structure's atoms (4 decimals);
//           without: "1.0000"
//   then per structure one line per atom and a line with the atom count.
//
// An atom line: x, y, z with seven decimals, their points on columns 8, 21 and 34; the
// element's mass number (its average mass rounded) ending on column 53; with a property,
// the atom's value with five decimals as the fifth blank-separated field (its point on
// column 66). A number too wide for its field keeps a blank before it, so the fields
// always stay apart.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "foundation/geometry.h"

namespace qm {

// One structure: element numbers (dummy atoms 0 or less) and positions of the same
// length, and either no property value or one per atom.
struct TMFJStructure {
    std::span<const std::int32_t> types;
    std::span<const TVect> positions;
    std::span<const double> props;
};

// The text of the structures (none gives the header of no structure and no atom). The
// property column is written when the first structure has values; a later structure
// without them gets 0. The caller makes sure the structures have the same atoms.
std::vector<std::string> MFJFileLines(std::span<const TMFJStructure> structures);

}  // namespace qm
