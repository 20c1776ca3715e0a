#pragma once
// Copies of the current molecule for computations, and the bond queries and selection
// flags the scene needs. A copy holds, per atom in order, position and type, and (where
// bonds are copied) every bond whose FHide is not set. Copies belong to the caller.
#include <cstdint>

#include "foundation/arrays.h"
#include "foundation/geometry.h"
#include "molecule/AdvMolData_u.h"
#include "molecule/MolData_u.h"

namespace qm {

// All atoms and the visible bonds.
TMolData GetCurMolData();
// The selected atoms in selection order, without bonds.
TAdvMolData GetSelectedMolData();
// The visible atoms (AtomIsVisible) in atom order, without bonds.
TAdvMolData GetCurVisibleMolData();

// Index of the bond joining the two atoms (either order), -1 when none.
std::int32_t FindBond(std::int32_t atom1, std::int32_t atom2);
bool BondExist(std::int32_t atom1, std::int32_t atom2);
// The atoms joined to atomnum by visible bonds, in bond order; hydrogen bonds only with
// withhbonds.
TIntArray FirstBondedAtoms(std::int32_t atomnum, bool withhbonds);
// The indices of the bonds at atomnum, in bond order (hidden ones included); hydrogen
// bonds only with withhbonds.
TIntArray FirstBonds(std::int32_t atomnum, bool withhbonds);
// The other atom of the first bond at atomnum (any type, hidden or not); -1 when none.
std::int32_t FirstBondedAtom(std::int32_t atomnum);
// Every atom connected to atomnum through visible bonds (hydrogen bonds only with
// withhbonds), atomnum included, ascending.
TIntArray AllBondedAtoms(std::int32_t atomnum, bool withhbonds);
// The atoms bonded to the group and not in it (TMolData::GetAtomsFirstBondedToGroup on a
// copy of the molecule); with excludeselected the selected atoms are first taken out of
// the group.
TIntArray AtomsFirstBondedToGroup(const TIntArray& atomsgroup, bool withhbonds, bool excludeselected);
// The atoms within `radii` of an atom of the group
// (TMolData::GetAtomsBondedToGroupBySpheres), the group handled as above.
TIntArray AtomsBondedToGroupBySpheres(const TIntArray& atomsgroup, double radii, bool excludeselected);
// The bonds, in bond order, with both atoms (bothatomsonly) or at least one atom in the
// group; hidden bonds and hydrogen bonds included.
TIntArray BondsInGroup(const TIntArray& group, bool bothatomsonly);
// A bond that is not a hydrogen bond (hidden bonds count) joins atomnum to an atom of
// that type.
bool AtomIsBondedToAtomType(std::int32_t atomnum, int atomtype);
// The atom's position; the distance of two atoms (angstrom); the bond angle at centatom
// and the dihedral angle atom1-atom2-atom3-atom4 (radians). Atom numbers are below
// AtomsCount (the caller's duty).
TVect AtomCoord(std::int32_t atomnum);
double AtomsRange(std::int32_t atom1, std::int32_t atom2);
double AtomsAngle(std::int32_t atom1, std::int32_t centatom, std::int32_t atom2);
double AtomsAngle2(std::int32_t atom1, std::int32_t atom2, std::int32_t atom3, std::int32_t atom4);
// The number of electron pairs around the atom: n bonds (hydrogen bonds not counted)
// with the bond order sum b (single 1, aromatic 1.5, double 2, triple 3, rounded after
// adding 0.1) and v outer-shell electrons give n when v - b < 1, else
// n + (v - b + 1) div 2. Water's oxygen 4, pyridine's nitrogen 3.
std::int32_t CountElPairs(std::int32_t atomnum);
// The point on whose side the extra strokes of a bond's 2D drawing go: the mean position
// of the atoms bonded to either end (other than the ends) that carry an aromatic, double
// or triple bond; the zero vector when there is none, when it falls on the bond's
// midpoint, or for a bond number out of range.
TVect GetOrientPos(std::int32_t midbondnum);
// Copies the selection into the atoms' Selected flags; with setstylechanged an atom
// whose flag changed frees its own sphere pictures.
void UpdateAtomsSelectionProps(bool setstylechanged);
// Installs the current molecule as the molecule layer's view of it
// (molecule/CurMolAccess.h: fragment placing, the force field); InitCurrentMolecule
// calls it.
void InstallCurMolAccess();

}  // namespace qm
