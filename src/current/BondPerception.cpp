// Bond perception on the current molecule.
#include "current/BondPerception.h"

#include <algorithm>

#include "current/MolQueries.h"
#include "current/Molecules.h"

namespace qm {

void CountBonds(bool slowmode) { CountBonds1(0, AtomsCount - 1, slowmode, true); }

void CountBonds1(std::int32_t /*first*/, std::int32_t /*last*/, bool slowmode, bool /*flag*/) {
    PerceiveBonds(slowmode);
    AtomsChanged_NoLog(false);
}

void PerceiveBonds(bool slowmode) {
    // Perception runs on a copy; the current molecule changes only when the result is applied.
    TMolData mol = GetCurMolData();
    mol.CountBonds(true, slowmode, false);
    ApplyMolDataBonds(mol);
}

bool TUniqueBondAdder::Add(std::int32_t atom1, std::int32_t atom2, int typ) {
    const auto lo = static_cast<std::uint32_t>(std::min(atom1, atom2));
    const auto hi = static_cast<std::uint32_t>(std::max(atom1, atom2));
    // The smaller index goes into the high half, so the pairs 3, 7 and 7, 3 share one key.
    const std::uint64_t key = (static_cast<std::uint64_t>(lo) << 32) | hi;
    if (FPresent.contains(key)) return false;
    if (!AddBond(atom1, atom2, typ, false)) return false;
    // Recorded only after AddBond accepts, so a refused pair can be tried again.
    FPresent.insert(key);
    return true;
}

void ApplyMolDataBonds(const TMolData& moldata) {
    // The old bonds must go first, because the additions below do not test for duplicates.
    ClearBonds();
    for (const TBondInfo& bond : moldata.Bonds()) AddBond(bond.atom1, bond.atom2, bond.bondtype, false);
}

}  // namespace qm
