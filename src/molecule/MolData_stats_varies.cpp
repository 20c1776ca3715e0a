// Internal-coordinate lists of the bond graph and the atoms that move with each end of a
// geometric parameter.
#include <vector>

#include "molecule/MolData_u.h"

namespace qm {

namespace {

bool IsRealBond(const TBondInfo& b) noexcept { return b.bondtype <= btTriple; }

bool BondInMolecule(const TMolDataSource& mol, const TBondInfo& b) noexcept {
    return b.atom1 >= 0 && b.atom1 < mol.AtomsCount() && b.atom2 >= 0 && b.atom2 < mol.AtomsCount();
}

// Per atom, the other atom of each real bond, in bond order.
std::vector<std::vector<std::int32_t>> RealNeighbours(const TMolDataSource& mol) {
    std::vector<std::vector<std::int32_t>> nb(static_cast<std::size_t>(mol.AtomsCount()));
    for (const TBondInfo& b : mol.Bonds()) {
        if (!IsRealBond(b) || !BondInMolecule(mol, b)) continue;
        nb[static_cast<std::size_t>(b.atom1)].push_back(b.atom2);
        nb[static_cast<std::size_t>(b.atom2)].push_back(b.atom1);
    }
    return nb;
}

// The atoms reachable from `start` over the bonds without entering a barred atom (the
// start itself is always on the side).
std::vector<bool> GrowSide(const std::vector<std::vector<std::int32_t>>& adjacency, std::int32_t start,
                           std::initializer_list<std::int32_t> barred) {
    std::vector<bool> side(adjacency.size(), false);
    std::vector<bool> forbidden(adjacency.size(), false);
    for (const std::int32_t a : barred) forbidden[static_cast<std::size_t>(a)] = true;
    std::vector<std::int32_t> queue{start};
    side[static_cast<std::size_t>(start)] = true;
    for (std::size_t head = 0; head < queue.size(); ++head)
        for (const std::int32_t next : adjacency[static_cast<std::size_t>(queue[head])]) {
            const auto n = static_cast<std::size_t>(next);
            if (side[n] || forbidden[n]) continue;
            side[n] = true;
            queue.push_back(next);
        }
    return side;
}

}  // namespace

TAnyStandardArray<TVariInfo> TMolData::GetFullListOfBondLengths() const {
    TAnyStandardArray<TVariInfo> res;
    res.SetCapacity(FBondsCount);
    for (const TBondInfo& b : Bonds())
        if (IsRealBond(b) && BondInMolecule(*this, b)) res.Add(RangeVari(b.atom1, b.atom2));
    return res;
}

TAnyStandardArray<TVariInfo> TMolData::GetFullListOfBondAngles() const {
    TAnyStandardArray<TVariInfo> res;
    res.SetCapacity(5 * FAtomsCount);
    const auto nb = RealNeighbours(*this);
    for (std::int32_t centre = 0; centre < FAtomsCount; ++centre) {
        const std::vector<std::int32_t>& list = nb[static_cast<std::size_t>(centre)];
        for (std::size_t k = 0; k < list.size(); ++k)
            for (std::size_t l = k + 1; l < list.size(); ++l) res.Add(AngleVari(list[k], centre, list[l]));
    }
    return res;
}

TAnyStandardArray<TVariInfo> TMolData::GetFullListOfBondDihedrals() const {
    TAnyStandardArray<TVariInfo> res;
    res.SetCapacity(20 * FBondsCount);
    const auto nb = RealNeighbours(*this);
    for (const TBondInfo& bond : Bonds()) {
        if (!IsRealBond(bond) || !BondInMolecule(*this, bond)) continue;
        const std::int32_t b = bond.atom1;
        const std::int32_t c = bond.atom2;
        for (const std::int32_t a : nb[static_cast<std::size_t>(b)]) {
            if (a == c) continue;
            for (const std::int32_t d : nb[static_cast<std::size_t>(c)])
                if (d != b) res.Add(Angle2Vari(a, b, c, d));
        }
    }
    return res;
}

std::optional<TAnyStandardArray<TVariInfo>> TMolData::GetFullListOfPossibleVariesByBonds(TVariType variestype) const {
    switch (variestype) {
        case vtRange: return GetFullListOfBondLengths();
        case vtAngle: return GetFullListOfBondAngles();
        case vtAngle2: return GetFullListOfBondDihedrals();
        default: return std::nullopt;
    }
}

TCFullVari TMolData::GetFullVariFromVariInfo(const TVariInfo& vari, bool skiphbonds, bool& cycled) const {
    TCFullVari res;
    res.typ = vari.typ;
    res.num1 = vari.num1;
    res.num2 = vari.num2;
    res.num3 = vari.num3;
    res.num4 = vari.num4;
    cycled = false;
    const std::int32_t needed = VariTypeDigsCount(vari.typ);
    if (needed == 0) return res;
    const std::int32_t nums[4] = {vari.num1, vari.num2, vari.num3, vari.num4};
    for (std::int32_t i = 0; i < needed; ++i)
        if (nums[i] < 0 || nums[i] >= FAtomsCount) return res;

    std::vector<std::vector<std::int32_t>> adjacency(static_cast<std::size_t>(FAtomsCount));
    for (const TBondInfo& b : Bonds()) {
        if ((skiphbonds && b.bondtype == btHBond) || !BondInMolecule(*this, b)) continue;
        adjacency[static_cast<std::size_t>(b.atom1)].push_back(b.atom2);
        adjacency[static_cast<std::size_t>(b.atom2)].push_back(b.atom1);
    }

    std::vector<bool> first;
    std::vector<bool> last;
    std::int32_t laststart = 0;
    switch (vari.typ) {
        case vtRange:
            first = GrowSide(adjacency, vari.num1, {vari.num2});
            last = GrowSide(adjacency, laststart = vari.num2, {vari.num1});
            break;
        case vtAngle:
            first = GrowSide(adjacency, vari.num1, {vari.num2, vari.num3});
            last = GrowSide(adjacency, laststart = vari.num3, {vari.num1, vari.num2});
            break;
        default:
            first = GrowSide(adjacency, vari.num1, {vari.num3, vari.num4});
            last = GrowSide(adjacency, laststart = vari.num4, {vari.num1, vari.num2});
            break;
    }
    first[static_cast<std::size_t>(vari.num1)] = false;
    last[static_cast<std::size_t>(laststart)] = false;
    for (std::int32_t i = 0; i < FAtomsCount; ++i) {
        const bool f = first[static_cast<std::size_t>(i)];
        const bool l = last[static_cast<std::size_t>(i)];
        if (f && l) cycled = true;
        if (f && !l) res.branch1.Add(i);
        if (l && !f) res.branch2.Add(i);
    }
    return res;
}

}  // namespace qm
