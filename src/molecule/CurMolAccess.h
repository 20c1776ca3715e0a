#pragma once
// The current molecule (the one molecule the main window shows, kept by the layer of
// the current molecule above this one) as the fragment placing and the force field
// see it. The current-molecule layer installs its implementation at start-up
// (InitCurrentMolecule); until then CurMol() raises.
//
// Atom numbers are 0-based; bonds are stored with Atom1 < Atom2. A hydrogen bond is
// bond type 4.
#include <cstdint>

#include "foundation/arrays.h"
#include "foundation/geometry.h"
#include "molecule/chemdata_u.h"

namespace qm {

// One bond of the current molecule.
struct TCurMolBond {
    std::int32_t Atom1 = 0;
    std::int32_t Atom2 = 0;
    TBondType Typ = btSingle;
    bool FHide = false;  // hidden: not drawn, left out of neighbour lists
};

class TCurMolAccess {
public:
    virtual ~TCurMolAccess() = default;

    virtual std::int32_t AtomsCount() const = 0;
    virtual std::int32_t BondsCount() const = 0;
    // AtomCoord: the position of the atom (angstrom).
    virtual TVect AtomCoord(std::int32_t atomnum) const = 0;
    virtual void SetAtomCoord(std::int32_t atomnum, const TVect& pos) = 0;
    virtual TAtomType AtomType(std::int32_t atomnum) const = 0;
    virtual TCurMolBond Bond(std::int32_t bondnum) const = 0;
    // The selected atoms in selection order (TSelected::GetAsIntArray).
    virtual TIntArray SelectedAtoms() const = 0;
    // The bond joining the two atoms in either order; -1 when there is none.
    virtual std::int32_t FindBond(std::int32_t atom1, std::int32_t atom2) const = 0;
    // The bonds, in bond order, with both atoms (bothatomsonly) or at least one atom in
    // the group; hidden bonds and hydrogen bonds included.
    virtual TIntArray BondsInGroup(const TIntArray& group, bool bothatomsonly) const = 0;
    // The atoms bonded to atomnum by bonds that are not hidden, in bond order; hydrogen
    // bonds only with withhbonds.
    virtual TIntArray FirstBondedAtoms(std::int32_t atomnum, bool withhbonds) const = 0;
    // The other atom of the first bond at atomnum (any type, hidden or not); -1 when none.
    virtual std::int32_t FirstBondedAtom(std::int32_t atomnum) const = 0;
    // Appends an atom (a type outside 0..105 becomes the dummy atom 0).
    virtual void AddAtom(const TVect& pos, int atomtype) = 0;
    // Appends a bond; nothing for a type outside 0..4 (-1 included), equal atoms, an
    // atom outside the molecule, or two atoms already bonded.
    virtual void AddBond(std::int32_t atom1, std::int32_t atom2, int typ) = 0;
    // Removes the atom with its bonds; later atom numbers go down by one.
    virtual void RemoveAtom(std::int32_t atomnum) = 0;
};

// Installs the current molecule (not owned; null uninstalls).
void SetCurMolAccess(TCurMolAccess* access) noexcept;
// The installed current molecule; raises qm::Exception when none is installed.
TCurMolAccess& CurMol();

}  // namespace qm
