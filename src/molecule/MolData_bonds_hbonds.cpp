// Pruning of hydrogen bonds: those inside one molecule and those of hydrogens bonded to
// carbon-like atoms.
#include <vector>

#include "molecule/MolData_u.h"

namespace qm {

namespace {

constexpr TAtomType kHydrogen = 1;

bool IsRealBondType(TBondType t) noexcept { return t <= btTriple; }

}  // namespace

void TMolData::RemoveIntramolecularHBonds() {
    const TIntArray labels = GetNonBondedAtomsGroups(false);
    const auto valid = [this](std::int32_t a) { return a >= 0 && a < FAtomsCount; };
    std::int32_t kept = 0;
    for (std::int32_t i = 0; i < FBondsCount; ++i) {
        const TBondInfo b = FBonds[i];
        if (b.bondtype == btHBond && valid(b.atom1) && valid(b.atom2) && labels[b.atom1] == labels[b.atom2])
            continue;
        FBonds[kept++] = b;
    }
    SetBondsCount(kept);
}

void TMolData::RemoveHBondsWithHAttachedToC() {
    const auto valid = [this](std::int32_t a) { return a >= 0 && a < FAtomsCount; };
    const auto ishydrogen = [this, &valid](std::int32_t a) { return valid(a) && FAtoms[a].AtomType == kHydrogen; };

    // A hydrogen bonded by a real bond to an atom of column 14 or lower (B, C, Si, a
    // metal, a dummy atom, another hydrogen) cannot donate a hydrogen bond.
    std::vector<bool> ishattachedtoc(static_cast<std::size_t>(FAtomsCount), false);
    for (const TBondInfo& b : Bonds()) {
        if (!IsRealBondType(b.bondtype) || !valid(b.atom1) || !valid(b.atom2)) continue;
        std::int32_t h = -1, partner = -1;
        if (ishydrogen(b.atom1)) {
            h = b.atom1;
            partner = b.atom2;
        } else if (ishydrogen(b.atom2)) {
            h = b.atom2;
            partner = b.atom1;
        } else {
            continue;
        }
        const TAtomType pt = FAtoms[partner].AtomType;
        const std::int32_t column = IsValidAtomType(pt) ? MendeleevTableData[pt].IupacGroup : 0;
        if (column <= 14) ishattachedtoc[static_cast<std::size_t>(h)] = true;
    }

    std::int32_t kept = 0;
    for (std::int32_t i = 0; i < FBondsCount; ++i) {
        const TBondInfo b = FBonds[i];
        if (b.bondtype == btHBond) {
            std::int32_t h = -1;
            if (ishydrogen(b.atom1))
                h = b.atom1;
            else if (ishydrogen(b.atom2))
                h = b.atom2;
            if (h < 0 || ishattachedtoc[static_cast<std::size_t>(h)]) continue;
        }
        FBonds[kept++] = b;
    }
    SetBondsCount(kept);
}

}  // namespace qm
