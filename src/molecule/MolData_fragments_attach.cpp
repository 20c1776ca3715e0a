// Attaching fragments and single atoms to a molecule.
#include <vector>

#include "molecule/MolData_fragments.h"
#include "molecule/MolData_u.h"
#include "molecule/chemdata_possiblebonds.h"

namespace qm {

namespace {

// The distance of a non-radical fragment from its anchor (angstrom).
constexpr double kFreeFragmentDistance = 2.5;

}  // namespace

void TMolData::AddConnectedFragment(const TFragment& fragment, std::int32_t atomnum) {
    if (atomnum < 0 || atomnum >= FAtomsCount) return;
    TFragment copy(fragment);
    const bool radical = copy.IsRadical();

    std::int32_t anchor = atomnum;
    TVect orientation;
    const TIntArray neighbours = FirstBondedAtoms(anchor, false);
    if (FAtoms[static_cast<std::size_t>(anchor)].AtomType <= 1 && neighbours.Count() == 1 && radical) {
        // A hydrogen or dummy atom is replaced: the group takes its place and direction.
        const std::int32_t neighbour = neighbours[0];
        orientation = SubstrVects(FAtoms[static_cast<std::size_t>(anchor)].Pos,
                                  FAtoms[static_cast<std::size_t>(neighbour)].Pos);
        DeleteAtom(anchor);
        anchor = neighbour > anchor ? neighbour - 1 : neighbour;
    } else {
        orientation = FindBestOrientFromAtom(anchor);
    }

    const double distance =
        radical ? FindBondLength(FAtoms[static_cast<std::size_t>(anchor)].AtomType, copy.Atom(1).AtomType,
                                 copy.FirstBond())
                : kFreeFragmentDistance;
    copy.MoveCoords({0.0, 0.0, distance});
    copy.RotateCoords(MatrixToVect(orientation));
    copy.MoveCoords(FAtoms[static_cast<std::size_t>(anchor)].Pos);

    if (radical) {
        copy.FWasRadical = true;
        copy.DeleteAtom(0);
        AddCountedFragment(copy, anchor, copy.FirstAtoms());
    } else {
        AddCountedFragment(copy, -1, copy.FirstAtoms());
    }
}

void TMolData::AddFragmentToAtom(const TFragment& fragment, std::int32_t atomnum) {
    AddConnectedFragment(fragment, atomnum);
}

void TMolData::AddCountedFragment(const TMolDataSource& fragment, std::int32_t bondednum,
                                  const TIntArray& bondednumsinfrag) {
    if (&fragment == this) {
        // The storage below grows; work from a snapshot of ourselves.
        const TMolData self(*this);
        AddCountedFragment(self, bondednum, bondednumsinfrag);
        return;
    }
    const std::int32_t n = FAtomsCount;
    const std::int32_t fragatoms = fragment.AtomsCount();
    const bool bonded = bondednum != -1 && bondednum >= 0 && bondednum < n;

    std::vector<std::int32_t> linked;
    if (bonded)
        for (const std::int32_t k : bondednumsinfrag)
            if (k >= 0 && k < fragatoms) linked.push_back(k);

    SetAtomsCount(n + fragatoms);
    for (std::int32_t i = 0; i < fragatoms; ++i) FAtoms[static_cast<std::size_t>(n + i)] = fragment.Atom(i);

    const std::int32_t oldbonds = FBondsCount;
    const std::int32_t fragbonds = fragment.BondsCount();
    SetBondsCount(oldbonds + fragbonds + static_cast<std::int32_t>(linked.size()));
    std::int32_t b = oldbonds;
    for (std::int32_t i = 0; i < fragbonds; ++i) {
        TBondInfo bond = fragment.Bond(i);
        bond.atom1 += n;
        bond.atom2 += n;
        FBonds[static_cast<std::size_t>(b++)] = bond;
    }
    for (const std::int32_t k : linked) FBonds[static_cast<std::size_t>(b++)] = {bondednum, n + k, btSingle};
}

void TMolData::AddFreeFragment(const TMolDataSource& fragment, const TVect& pos) {
    TMolData copy;
    copy.Assign(fragment);
    copy.MoveCoords(SubstrVects(pos, copy.CoordCenter()));
    AddCountedFragment(copy, -1, TIntArray{});
}

void TMolData::AddAtomToAtom(std::int32_t atomtype, std::int32_t atomnum) {
    if (atomtype < 0 || atomtype >= AtomTypesCount) return;
    TFragment fragment;
    fragment.AddAtom(0, {1.0, 0.0, 0.0});
    fragment.AddAtom(static_cast<TAtomType>(atomtype), NilVect());
    fragment.AddBond(btSingle, 0, 1);
    AddFragmentToAtom(fragment, atomnum);
}

}  // namespace qm
