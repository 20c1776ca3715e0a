// Neighbour queries on the bond list.
#include <algorithm>
#include <vector>

#include "molecule/MolData_u.h"

namespace qm {

namespace {

constexpr bool IsRealBond(const TBondInfo& b) noexcept { return b.bondtype <= btTriple; }

}  // namespace

std::int32_t TMolData::BondIsToAtom(std::int32_t bondnum, std::int32_t atomnum) const noexcept {
    if (bondnum < 0 || bondnum >= FBondsCount) return -1;
    const TBondInfo& b = FBonds[bondnum];
    if (b.atom1 == atomnum) return b.atom2;
    if (b.atom2 == atomnum) return b.atom1;
    return -1;
}

TIntArray TMolData::FirstBondedAtoms(std::int32_t atomnum, bool withhbonds) const {
    TIntArray result = TIntArray::CreateAndSetCapacity(10);
    for (const TBondInfo& b : Bonds()) {
        if (!withhbonds && b.bondtype == btHBond) continue;
        if (b.atom1 == atomnum)
            result.Add(b.atom2);
        else if (b.atom2 == atomnum)
            result.Add(b.atom1);
    }
    return result;
}

TIntArray TMolData::FirstBondedBonds(std::int32_t atomnum, bool withhbonds) const {
    TIntArray result = TIntArray::CreateAndSetCapacity(10);
    for (std::int32_t i = 0; i < FBondsCount; ++i) {
        const TBondInfo& b = FBonds[i];
        if (!withhbonds && b.bondtype == btHBond) continue;
        if (b.atom1 == atomnum || b.atom2 == atomnum) result.Add(i);
    }
    return result;
}

std::int32_t TMolData::GetAtomBondedTo(std::int32_t atomnum) const noexcept {
    std::int32_t found = -1;
    for (const TBondInfo& b : Bonds()) {
        if (!IsRealBond(b)) continue;
        std::int32_t other = -1;
        if (b.atom1 == atomnum)
            other = b.atom2;
        else if (b.atom2 == atomnum)
            other = b.atom1;
        else
            continue;
        if (found >= 0) return -1;
        found = other;
    }
    return found;
}

std::int32_t TMolData::GetFirstBondedAtom(std::int32_t atomnum, bool withhbonds) const noexcept {
    for (const TBondInfo& b : Bonds()) {
        if (!withhbonds && b.bondtype == btHBond) continue;
        if (b.atom1 == atomnum) return b.atom2;
        if (b.atom2 == atomnum) return b.atom1;
    }
    return -1;
}

bool TMolData::HasCommonBondedAtom(std::int32_t atom1, std::int32_t atom2) const {
    std::vector<std::int32_t> first;
    for (const TBondInfo& b : Bonds()) {
        if (!IsRealBond(b)) continue;
        if (b.atom1 == atom1)
            first.push_back(b.atom2);
        else if (b.atom2 == atom1)
            first.push_back(b.atom1);
    }
    if (first.empty()) return false;
    std::sort(first.begin(), first.end());
    for (const TBondInfo& b : Bonds()) {
        if (!IsRealBond(b)) continue;
        std::int32_t other = -1;
        if (b.atom1 == atom2)
            other = b.atom2;
        else if (b.atom2 == atom2)
            other = b.atom1;
        else
            continue;
        if (std::binary_search(first.begin(), first.end(), other)) return true;
    }
    return false;
}

bool TMolData::HasCommonBondedAtom(std::int32_t atom1, std::int32_t atom2,
                                   const TMolBondingSecsOptimizer& optimizer) const {
    const TAtomBondsList& list1 = optimizer.AtomBonds(atom1);
    const TAtomBondsList& list2 = optimizer.AtomBonds(atom2);
    for (const TAtomBondRef& r1 : list1.bonds) {
        if (r1.bondtype == btHBond) continue;
        for (const TAtomBondRef& r2 : list2.bonds)
            if (r2.bondtype != btHBond && r2.otheratom == r1.otheratom) return true;
    }
    return false;
}

std::int32_t TMolData::GetRealBondsCount() const noexcept {
    const auto bonds = Bonds();
    return static_cast<std::int32_t>(std::count_if(bonds.begin(), bonds.end(), IsRealBond));
}

std::int32_t TMolData::GetRealNonSingleBondsCount() const noexcept {
    const auto bonds = Bonds();
    return static_cast<std::int32_t>(std::count_if(bonds.begin(), bonds.end(), [](const TBondInfo& b) {
        return b.bondtype >= btAromatic && b.bondtype <= btTriple;
    }));
}

bool TMolData::CheckAreSomeBondsBetweenTwoAtoms(std::int32_t atomnum1, std::int32_t atomnum2) const {
    const auto valid = [this](std::int32_t a) { return a >= 0 && a < FAtomsCount; };
    if (!valid(atomnum1) || !valid(atomnum2)) return false;
    const TVect line = SubstrVects(FAtoms[atomnum2].Pos, FAtoms[atomnum1].Pos);
    for (const TBondInfo& b : Bonds()) {
        if (b.atom1 != atomnum1 && b.atom2 != atomnum1 && b.atom1 != atomnum2 && b.atom2 != atomnum2) continue;
        if (!valid(b.atom1) || !valid(b.atom2)) continue;
        const TVect bond = SubstrVects(FAtoms[b.atom2].Pos, FAtoms[b.atom1].Pos);
        if (TwoVectsAreNearlyParallelOrPenp(bond, line)) return true;
    }
    return false;
}

}  // namespace qm
