#pragma once
// A molecule used as an attachable group. Atom 0 of a radical fragment is a dummy atom
// (type 0) joined by at least one real bond to the rest; atom 1 is the atom that gets
// the new bond, and its type sets the bond length. A fragment whose atom 0 is a real
// atom is placed near an atom without a bond.
//
// Attaching is done by the molecule (TMolData::AddConnectedFragment and its relatives,
// MolData_u.h):
//  1. the fragment is copied;
//  2. when the anchor is a hydrogen or dummy atom with exactly one real-bond neighbour
//     and the fragment is radical, the anchor is deleted and the neighbour becomes the
//     anchor, the new group taking the old anchor's direction; otherwise the direction
//     is the free side of the anchor (FindBestOrientFromAtom);
//  3. the copy is shifted by the bond length along +z (the building length of the
//     anchor and fragment atom 1 for a radical fragment, 2.5 A otherwise), turned so
//     that +z points along the direction and moved onto the anchor;
//  4. a radical copy drops its atom 0 and is joined to the anchor by one single bond; a
//     non-radical copy is added without a bond.
#include <cstdint>
#include <string>

#include "foundation/arrays.h"
#include "molecule/MolData_u.h"

namespace qm {

class TFragment : public TMolData {
public:
    TFragment() = default;
    TFragment(const TFragment&) = default;
    TFragment(TFragment&&) noexcept = default;
    TFragment& operator=(const TFragment&) = default;
    TFragment& operator=(TFragment&&) noexcept = default;
    ~TFragment() override = default;

    using TMolDataSource::Assign;
    using TMolDataSource::GetName;

    // Not yet attached, at least two atoms, atom 0 a dummy atom with a real-bond
    // neighbour.
    bool IsRadical() const;
    // The fragment has atoms.
    bool Exists() const noexcept { return FAtomsCount > 0; }
    // For a radical fragment the atoms joined to atom 0 by real bonds; else {0}.
    TIntArray FirstAtoms() const;
    // The type of the first bond (in bond order, H-bonds included) touching atom 0 when
    // atom 0 is a dummy atom; 0 otherwise.
    std::int32_t FirstBond() const noexcept;
    // The number of bonds (any type) touching atom 0 when it is a dummy atom; else 0.
    std::int32_t FragmentBondOrder() const noexcept;
    // "" for bond order 0, "-" for 1, "=" for 2 or more, then the gross formula without
    // the leading dummy atom ("-CH3").
    std::string GetName() const;
    // Copies the atoms and bonds; FWasRadical stays as it is.
    void Assign(const TFragment& other) { TMolDataSource::Assign(other); }

    // The molecule text with bond lines, as clipboard text (lines ended by LF).
    void CopyToClipboard() const;
    // Clears the fragment and reads the clipboard text as a molecule text with bond
    // lines allowed. Any failure raises "Incorrect fragment text" (the fragment is then
    // empty or partly read).
    void PasteFromClipboard();

    // Set once the attachment atom has been removed during an attachment.
    bool FWasRadical = false;
};

}  // namespace qm
