#pragma once
// Bonds of the current molecule perceived from the distances, and a TMolData's bonds
// applied to it. Neither regenerates the scene; CountBonds ends with
// AtomsChanged_NoLog(false) (no undo snapshot, no formula change).
#include <cstdint>
#include <unordered_set>

#include "molecule/MolData_u.h"

namespace qm {

// CountBonds1(0, AtomsCount - 1, slowmode, true).
void CountBonds(bool slowmode);
// A copy of the molecule (visible bonds only) perceives its bonds (any number of atoms,
// slow mode as asked: hydrogen bonds and valence adjustment, no progress window); they
// replace the current bonds, hidden ones included; then AtomsChanged_NoLog(false).
// first, last and flag are not used.
void CountBonds1(std::int32_t first, std::int32_t last, bool slowmode, bool flag);
// CountBonds1 without its AtomsChanged_NoLog(false), for a caller that ends with a change
// protocol of its own (which does all that one does).
void PerceiveBonds(bool slowmode);
// Removes every bond and adds each bond of moldata without the duplicate test (a bond
// naming an atom outside the molecule is refused by AddBond). No change protocol.
void ApplyMolDataBonds(const TMolData& moldata);

// Adds bonds to the current molecule with the duplicate test of AddBond(..., true) in
// time proportional to their number. Only bonds added through one adder are known to it:
// use it on a molecule whose bonds were all added through it (after ClearBonds).
class TUniqueBondAdder {
public:
    // AddBond(atom1, atom2, typ, false) unless this adder added a bond between the two
    // atoms already; true when the bond was added.
    bool Add(std::int32_t atom1, std::int32_t atom2, int typ);

private:
    std::unordered_set<std::uint64_t> FPresent;
};

}  // namespace qm
