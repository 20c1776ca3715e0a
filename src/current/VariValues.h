#pragma once
// The values of geometric parameters (distances, bond angles, dihedral angles) in the
// current molecule, as numbers and as the texts the picture shows.
#include <cstdint>
#include <string>

#include "molecule/varigeometry.h"

namespace qm {

// The distance (angstrom), or the angle or dihedral (radians) on the atom positions;
// 0 for the other kinds.
double GetVariValue(const TVariInfo& vari);
// The value with the current scheme's decimals (StructParamsStyle: DigNumLen for
// distances, DigNumAng for angles and dihedrals).
std::string GetVariValueAsText(const TVariInfo& vari);
// The value (angles in degrees) with digcount decimals, "." as decimal point.
std::string GetVariValueAsText(const TVariInfo& vari, std::int32_t digcount);

}  // namespace qm
