// Copies of the current molecule and bond queries.
#include "current/MolQueries.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "current/CurBondGraph.h"
#include "current/Molecules.h"

namespace qm {

// Copies the current molecule out of the global atom and bond arrays and answers questions about
// its bonds, geometry and selection. Most queries scan the whole bond array, so results come in
// bond order and a call costs time in proportion to the bond count. Growing a group of atoms works
// on a fresh copy of the molecule and then filters the result against the group. Apart from the
// update of the Selected flags at the end, the code only reads the shared state.
TMolData GetCurMolData() {
    TMolData mol;
    mol.SetAtomsCapacity(AtomsCount);
    for (std::int32_t i = 0; i < AtomsCount; ++i) {
        const TAtom& atom = *atoms[static_cast<std::size_t>(i)];
        mol.AddAtom(atom.typ, atom.pos);
    }
    mol.SetBondsCapacity(BondsCount);
    for (std::int32_t j = 0; j < BondsCount; ++j) {
        const TBond& bond = *bonds[static_cast<std::size_t>(j)];
        // The bond's atom numbers can be taken over unchanged because all atoms were added in
        // their original order, without gaps.
        if (!bond.FHide) mol.AddBond(bond.Typ, bond.Atom1, bond.Atom2);
    }
    return mol;
}

TAdvMolData GetSelectedMolData() {
    TAdvMolData mol;
    mol.SetAtomsCapacity(selected.selnum);
    // The selection array is used from index 1 up to selnum inclusive; entry 0 is not read.
    // Numbers outside the molecule are skipped, so the copy may hold fewer atoms than selnum.
    for (std::int32_t k = 1; k <= selected.selnum; ++k) {
        const std::int32_t a = selected.selatoms[static_cast<std::size_t>(k)].atomnum;
        if (a < 0 || a >= AtomsCount) continue;
        const TAtom& atom = *atoms[static_cast<std::size_t>(a)];
        mol.AddAtom(atom.typ, atom.pos);
    }
    return mol;
}

TAdvMolData GetCurVisibleMolData() {
    TAdvMolData mol;
    for (std::int32_t i = 0; i < AtomsCount; ++i) {
        if (!AtomIsVisible(i)) continue;
        const TAtom& atom = *atoms[static_cast<std::size_t>(i)];
        mol.AddAtom(atom.typ, atom.pos);
    }
    return mol;
}

// Hidden bonds and hydrogen bonds are found too; if several bonds join the same pair, the lowest
// index wins.
std::int32_t FindBond(std::int32_t atom1, std::int32_t atom2) {
    for (std::int32_t j = 0; j < BondsCount; ++j) {
        const TBond& b = *bonds[static_cast<std::size_t>(j)];
        if ((b.Atom1 == atom1 && b.Atom2 == atom2) || (b.Atom1 == atom2 && b.Atom2 == atom1)) return j;
    }
    return -1;
}

bool BondExist(std::int32_t atom1, std::int32_t atom2) { return FindBond(atom1, atom2) != -1; }

TIntArray FirstBondedAtoms(std::int32_t atomnum, bool withhbonds) {
    TIntArray res = TIntArray::CreateAndSetCapacity(10);
    for (std::int32_t j = 0; j < BondsCount; ++j) {
        const TBond& b = *bonds[static_cast<std::size_t>(j)];
        if (b.FHide || (b.Typ == btHBond && !withhbonds)) continue;
        if (b.Atom1 == atomnum)
            res.Add(b.Atom2);
        else if (b.Atom2 == atomnum)
            res.Add(b.Atom1);
    }
    return res;
}

TIntArray FirstBonds(std::int32_t atomnum, bool withhbonds) {
    TIntArray res;
    for (std::int32_t j = 0; j < BondsCount; ++j) {
        const TBond& b = *bonds[static_cast<std::size_t>(j)];
        if (b.Typ == btHBond && !withhbonds) continue;
        if (b.Atom1 == atomnum || b.Atom2 == atomnum) res.Add(j);
    }
    return res;
}

TIntArray AllBondedAtoms(std::int32_t atomnum, bool withhbonds) {
    if (atomnum < 0 || atomnum >= AtomsCount) return {};
    // The graph is built anew for this one call, so it reflects the bonds as they are now; a loop
    // over many atoms pays for the build each time.
    return TCurBondGraph(withhbonds).Connected(atomnum);
}

namespace {

// The group without the selected atoms when asked.
TIntArray GroupToGrow(const TIntArray& atomsgroup, bool excludeselected) {
    // Works on its own copy, so the caller's array keeps the selected atoms.
    TIntArray group;
    group.Assign(atomsgroup);
    if (excludeselected && selected.selnum > 0) group.ExcludeOtherArray(selected.GetAsIntArray());
    return group;
}

// The atoms of `found` that are not in the group, in their order.
TIntArray OutsideOfGroup(const TIntArray& found, const TIntArray& group) {
    // A flag per atom makes the membership test constant in time, instead of a search through the
    // group for each atom found.
    std::vector<char> ingroup(static_cast<std::size_t>(std::max(AtomsCount, 0)), 0);
    for (const std::int32_t a : group)
        if (a >= 0 && a < AtomsCount) ingroup[static_cast<std::size_t>(a)] = 1;
    TIntArray res;
    for (const std::int32_t a : found)
        if (a >= 0 && a < AtomsCount && !ingroup[static_cast<std::size_t>(a)]) res.Add(a);
    return res;
}

}  // namespace

TIntArray AtomsFirstBondedToGroup(const TIntArray& atomsgroup, bool withhbonds, bool excludeselected) {
    const TIntArray group = GroupToGrow(atomsgroup, excludeselected);
    // The result is filtered against the reduced group, so a selected atom taken out of it can
    // come back as a neighbour: for the group 1, 2, 3 with 3 selected and bonded to 2, atom 3 can
    // be in the result.
    return OutsideOfGroup(GetCurMolData().GetAtomsFirstBondedToGroup(group, withhbonds), group);
}

TIntArray AtomsBondedToGroupBySpheres(const TIntArray& atomsgroup, double radii, bool excludeselected) {
    const TIntArray group = GroupToGrow(atomsgroup, excludeselected);
    return OutsideOfGroup(GetCurMolData().GetAtomsBondedToGroupBySpheres(group, radii), group);
}

std::int32_t CountElPairs(std::int32_t atomnum) {
    if (atomnum < 0 || atomnum >= AtomsCount) return 0;
    // The 0.1 settles half sums upwards, since nearbyint by default rounds halves to the even
    // number: one single and one aromatic bond give 2.6 and so 3, where a plain 2.5 would give 2.
    double s = 0.1;
    std::int32_t n = 0;
    for (std::int32_t j = 0; j < BondsCount; ++j) {
        const TBond& b = *bonds[static_cast<std::size_t>(j)];
        if ((b.Atom1 != atomnum && b.Atom2 != atomnum) || b.Typ == btHBond) continue;
        ++n;
        switch (b.Typ) {
            case btSingle: s += 1.0; break;
            case btAromatic: s += 1.5; break;
            case btDouble: s += 2.0; break;
            case btTriple: s += 3.0; break;
            // Bonds of other types count in n but add nothing to the order sum.
            default: break;
        }
    }
    const auto b = static_cast<std::int32_t>(std::nearbyint(s));
    const std::int32_t v = AtomTypesData[atoms[static_cast<std::size_t>(atomnum)]->typ].MaxElParValence;
    if (v - b < 1) return n;
    // Electrons not used in bonds are paired, an odd one taking a pair of its own. With 6 outer
    // electrons and two single bonds, s = 2.1 gives b = 2, and 2 + (6 - 2 + 1) / 2 = 4. With 5 and
    // two aromatic bonds, s = 3.1 gives b = 3, and 2 + (5 - 3 + 1) / 2 = 3.
    return n + (v - b + 1) / 2;
}

std::int32_t FirstBondedAtom(std::int32_t atomnum) {
    for (std::int32_t j = 0; j < BondsCount; ++j) {
        const TBond& b = *bonds[static_cast<std::size_t>(j)];
        if (b.Atom1 == atomnum) return b.Atom2;
        if (b.Atom2 == atomnum) return b.Atom1;
    }
    return -1;
}

TIntArray BondsInGroup(const TIntArray& group, bool bothatomsonly) {
    std::vector<bool> ingroup(static_cast<std::size_t>(std::max(AtomsCount, 0)), false);
    for (const std::int32_t a : group)
        if (a >= 0 && a < AtomsCount) ingroup[static_cast<std::size_t>(a)] = true;
    TIntArray res;
    for (std::int32_t j = 0; j < BondsCount; ++j) {
        const TBond& b = *bonds[static_cast<std::size_t>(j)];
        // Both ends serve directly as indices, so bonds must refer to existing atoms when this is
        // called; after atoms are removed, the bonds have to be renumbered first.
        const bool in1 = ingroup[static_cast<std::size_t>(b.Atom1)];
        const bool in2 = ingroup[static_cast<std::size_t>(b.Atom2)];
        if (bothatomsonly ? (in1 && in2) : (in1 || in2)) res.Add(j);
    }
    return res;
}

bool AtomIsBondedToAtomType(std::int32_t atomnum, int atomtype) {
    for (std::int32_t j = 0; j < BondsCount; ++j) {
        const TBond& b = *bonds[static_cast<std::size_t>(j)];
        if (b.Typ == btHBond) continue;
        std::int32_t other = -1;
        // The call puts the atom at the other end into other, which is then checked against the
        // atom range before it is used.
        if (!b.IsWithAtom(atomnum, other)) continue;
        if (other >= 0 && other < AtomsCount && atoms[static_cast<std::size_t>(other)]->typ == atomtype) return true;
    }
    return false;
}

TVect AtomCoord(std::int32_t atomnum) { return atoms[static_cast<std::size_t>(atomnum)]->pos; }

double AtomsRange(std::int32_t atom1, std::int32_t atom2) {
    return SubstrVects(AtomCoord(atom2), AtomCoord(atom1)).VectRad();
}

double AtomsAngle(std::int32_t atom1, std::int32_t centatom, std::int32_t atom2) {
    return CoordsAngle(AtomCoord(atom1), AtomCoord(centatom), AtomCoord(atom2));
}

double AtomsAngle2(std::int32_t atom1, std::int32_t atom2, std::int32_t atom3, std::int32_t atom4) {
    return CoordsAngle2(AtomCoord(atom1), AtomCoord(atom2), AtomCoord(atom3), AtomCoord(atom4));
}

namespace {

// Hidden bonds count here as well, so hiding a double bond does not change the side chosen by
// GetOrientPos.
bool HasMultipleBond(std::int32_t atomnum) {
    for (std::int32_t j = 0; j < BondsCount; ++j) {
        const TBond& b = *bonds[static_cast<std::size_t>(j)];
        if ((b.Atom1 == atomnum || b.Atom2 == atomnum) &&
            (b.Typ == btAromatic || b.Typ == btDouble || b.Typ == btTriple))
            return true;
    }
    return false;
}

}  // namespace

TVect GetOrientPos(std::int32_t midbondnum) {
    if (midbondnum < 0 || midbondnum >= BondsCount) return NilVect();
    const TBond& mid = *bonds[static_cast<std::size_t>(midbondnum)];
    const std::int32_t a1 = mid.Atom1;
    const std::int32_t a2 = mid.Atom2;
    TVect sum = NilVect();
    std::int32_t count = 0;
    for (std::int32_t j = 0; j < BondsCount; ++j) {
        if (j == midbondnum) continue;
        const TBond& b = *bonds[static_cast<std::size_t>(j)];
        std::int32_t far = -1;
        if (b.Atom1 == a1 || b.Atom1 == a2) far = b.Atom2;
        else if (b.Atom2 == a1 || b.Atom2 == a2) far = b.Atom1;
        // Skips bonds that touch neither end, and a second bond between the same two ends, which
        // would pull the mean towards the bond itself.
        if (far < 0 || far == a1 || far == a2 || far >= AtomsCount) continue;
        if (!HasMultipleBond(far)) continue;
        // An atom bonded to both ends, as in a three-membered ring, is met through two bonds and
        // so weighs twice in the mean.
        sum = SumVects(sum, AtomCoord(far));
        ++count;
    }
    if (count == 0) return NilVect();
    const TVect res = MultVect(sum, 1.0 / count);
    if (a1 >= 0 && a1 < AtomsCount && a2 >= 0 && a2 < AtomsCount) {
        const TVect d = SubstrVects(res, MidOfVects(AtomCoord(a1), AtomCoord(a2)));
        // A mean on the midpoint names no side. With ends at (1, 0, 0) and (3, 0, 0) and
        // neighbours at (0, 1, 0) and (4, -1, 0), the mean is (2, 0, 0), the midpoint itself. The
        // limit applies to the squared distance, so it stands for 1e-5 in length.
        if (d.x * d.x + d.y * d.y + d.z * d.z <= 1e-10) return NilVect();
    }
    return res;
}

void UpdateAtomsSelectionProps(bool setstylechanged) {
    // The new state is gathered first and compared with the old flags in one pass. Clearing all
    // flags and setting them again would make atoms that stay selected look changed and lose their
    // pictures for nothing.
    std::vector<bool> now(static_cast<std::size_t>(AtomsCount), false);
    for (std::int32_t k = 1; k <= selected.selnum; ++k) {
        const std::int32_t a = selected.selatoms[static_cast<std::size_t>(k)].atomnum;
        if (a >= 0 && a < AtomsCount) now[static_cast<std::size_t>(a)] = true;
    }
    for (std::int32_t i = 0; i < AtomsCount; ++i) {
        TAtom& atom = *atoms[static_cast<std::size_t>(i)];
        const bool sel = now[static_cast<std::size_t>(i)];
        // The comparison needs the old flag, so it must come before the assignment below.
        if (setstylechanged && atom.Selected != sel) atom.StyleChanged();
        atom.Selected = sel;
    }
}

}  // namespace qm
