// Connected pieces of the bond graph and queries on groups of atoms.
#include <cmath>
#include <memory>
#include <vector>

#include "molecule/MolData_graph.h"
#include "molecule/MolData_u.h"

namespace qm {

TIntArray TMolData::AllBondedAtoms(std::int32_t atomnum, bool counthbondsasreal) const {
    const detail::TBondGraph graph(*this, counthbondsasreal);
    const std::vector<std::int32_t> piece = graph.PieceOf(atomnum);
    TIntArray result = TIntArray::CreateAndSetCapacity(static_cast<std::int32_t>(piece.size()));
    for (const std::int32_t a : piece) result.Add(a);
    return result;
}

bool TMolData::HasMoreThanOneMolecule(bool counthbondsasreal) const {
    if (FAtomsCount == 0) return false;
    const detail::TBondGraph graph(*this, counthbondsasreal);
    return static_cast<std::int32_t>(graph.PieceOf(0).size()) != FAtomsCount;
}

TIntArray TMolData::GetNonBondedAtomsGroups(bool counthbondsasreal) const {
    const detail::TBondGraph graph(*this, counthbondsasreal);
    const std::vector<std::int32_t> labels = graph.PieceLabels();
    TIntArray result = TIntArray::CreateAndSetCapacity(FAtomsCount);
    for (const std::int32_t label : labels) result.Add(label);
    return result;
}

std::vector<TIntArray> TMolData::GetAllNonBondedFragsAsAtNumbers(bool counthbondsasreal) const {
    const detail::TBondGraph graph(*this, counthbondsasreal);
    const std::vector<std::int32_t> labels = graph.PieceLabels();
    // The label of a piece is its smallest atom, so pieces appear in label order when the
    // atoms are walked in index order.
    std::vector<std::int32_t> sizes(labels.size(), 0);
    for (const std::int32_t label : labels) ++sizes[static_cast<std::size_t>(label)];
    std::vector<std::int32_t> slot(labels.size(), -1);
    std::vector<TIntArray> pieces;
    for (std::int32_t i = 0; i < FAtomsCount; ++i) {
        const auto label = static_cast<std::size_t>(labels[static_cast<std::size_t>(i)]);
        if (slot[label] < 0) {
            slot[label] = static_cast<std::int32_t>(pieces.size());
            pieces.push_back(TIntArray::CreateAndSetCapacity(sizes[label]));
        }
        pieces[static_cast<std::size_t>(slot[label])].Add(i);
    }
    return pieces;
}

TMolDatasList TMolData::GetAllNonBondedFragmentsByAtGroups(std::span<const TIntArray> atgroups,
                                                           bool keepbonds) const {
    TMolDatasList list;
    list.SetCapacity(static_cast<std::int32_t>(atgroups.size()));
    std::vector<std::int32_t> newindex(static_cast<std::size_t>(FAtomsCount), -1);
    for (const TIntArray& group : atgroups) {
        auto mol = std::make_unique<TMolData>();
        mol->SetAtomsCapacity(group.Count());
        mol->SetBondsCapacity(2 * group.Count());
        for (const std::int32_t a : group) {
            if (a < 0 || a >= FAtomsCount) continue;
            if (newindex[static_cast<std::size_t>(a)] < 0) newindex[static_cast<std::size_t>(a)] = mol->AtomsCount();
            mol->AddAtom(FAtoms[a].AtomType, FAtoms[a].Pos);
        }
        if (keepbonds)
            for (const TBondInfo& b : Bonds()) {
                if (b.atom1 < 0 || b.atom1 >= FAtomsCount || b.atom2 < 0 || b.atom2 >= FAtomsCount) continue;
                const std::int32_t a1 = newindex[static_cast<std::size_t>(b.atom1)];
                const std::int32_t a2 = newindex[static_cast<std::size_t>(b.atom2)];
                if (a1 >= 0 && a2 >= 0) mol->AddBondCheck(btSingle, a1, a2, false);
            }
        for (const std::int32_t a : group)
            if (a >= 0 && a < FAtomsCount) newindex[static_cast<std::size_t>(a)] = -1;
        list.Add(std::move(mol));
    }
    return list;
}

TMolDatasList TMolData::GetAllNonBondedFragments(bool counthbondsasreal, bool keepbonds) const {
    const std::vector<TIntArray> groups = GetAllNonBondedFragsAsAtNumbers(counthbondsasreal);
    return GetAllNonBondedFragmentsByAtGroups(groups, keepbonds);
}

TMolDatasList TMolData::GetAllNonBondedFragments(bool counthbondsasreal) const {
    return GetAllNonBondedFragments(counthbondsasreal, true);
}

// ---------------------------------------------------------------------------------------

TIntArray TMolData::BondsInGroup(const TIntArray& atomnums, bool bothatomsonly, bool withhbonds) const {
    std::vector<bool> ingroup(static_cast<std::size_t>(FAtomsCount), false);
    for (const std::int32_t a : atomnums)
        if (a >= 0 && a < FAtomsCount) ingroup[static_cast<std::size_t>(a)] = true;
    const auto in = [&](std::int32_t a) { return a >= 0 && a < FAtomsCount && ingroup[static_cast<std::size_t>(a)]; };
    TIntArray result;
    for (std::int32_t i = 0; i < FBondsCount; ++i) {
        const TBondInfo& b = FBonds[i];
        if (!withhbonds && b.bondtype == btHBond) continue;
        const bool in1 = in(b.atom1);
        const bool in2 = in(b.atom2);
        if (bothatomsonly ? (in1 && in2) : (in1 || in2)) result.Add(i);
    }
    return result;
}

TIntArray TMolData::GetAtomsFirstBondedToGroup(const TIntArray& atomsgroup, bool withhbonds) const {
    const TMolBondingSecsOptimizer optimizer = GetMolBondingSectOptimizer();
    std::vector<bool> found(static_cast<std::size_t>(FAtomsCount), false);
    TIntArray result = TIntArray::CreateAndSetCapacity(1000);
    for (const std::int32_t a : atomsgroup)
        for (const TAtomBondRef& ref : optimizer.AtomBonds(a).bonds) {
            if (!withhbonds && ref.bondtype == btHBond) continue;
            if (found[static_cast<std::size_t>(ref.otheratom)]) continue;
            found[static_cast<std::size_t>(ref.otheratom)] = true;
            result.Add(ref.otheratom);
        }
    return result;
}

TIntArray TMolData::GetAtomsBondedToGroupBySpheres(const TIntArray& atomsgroup, double radii) const {
    TIntArray result = TIntArray::CreateAndSetCapacity(1000);
    if (FAtomsCount == 0) return result;
    const TMolSectionsOptimizer grid = GetMolSectionsOptimizer(radii * 1.1);
    const double radii2 = radii * radii;
    std::vector<bool> found(static_cast<std::size_t>(FAtomsCount), false);
    for (const std::int32_t g : atomsgroup) {
        if (g < 0 || g >= FAtomsCount) continue;
        const TVect& center = FAtoms[g].Pos;
        const TIntArray near = grid.GetSecAtomsAndAllNear(center, radii + 1e-10);
        for (const std::int32_t c : near) {
            if (c == g || found[static_cast<std::size_t>(c)]) continue;
            const TVect& p = FAtoms[c].Pos;
            const double dx = p.x - center.x;
            const double dy = p.y - center.y;
            const double dz = p.z - center.z;
            if (!(std::fabs(dx) <= radii) || !(std::fabs(dy) <= radii) || !(std::fabs(dz) <= radii)) continue;
            if (!(dx * dx + dy * dy + dz * dz <= radii2)) continue;
            found[static_cast<std::size_t>(c)] = true;
            result.Add(c);
        }
    }
    return result;
}

bool TMolData::HasAtomsApart(double mindist) const {
    if (FAtomsCount < 2) return false;
    const double d = std::fabs(mindist);
    if (!(d > 0.0)) return false;
    const double d2 = d * d;
    const TMolSectionsOptimizer grid = GetMolSectionsOptimizer(d);
    for (std::int32_t i = 0; i < FAtomsCount; ++i) {
        const TVect& p = FAtoms[i].Pos;
        const TIntArray near = grid.GetSecAtomsAndAllNear(p, d);
        for (const std::int32_t c : near)
            if (c > i && CoordsDist2(p, FAtoms[c].Pos) < d2) return true;
    }
    return false;
}

}  // namespace qm
