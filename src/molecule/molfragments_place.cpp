// Fragments between the library and the current molecule: the selection cut out as a
// fragment, and fragments or single atoms placed free in space or attached to an atom.
#include <cmath>
#include <vector>

#include "molecule/CurMolAccess.h"
#include "molecule/chemdata_possiblebonds.h"
#include "molecule/molfragments_u.h"
#include "platform/random_source.h"

namespace qm {

namespace {

TVect RandomVect() {
    const double x = Random();
    const double y = Random();
    return {x, y, Random()};
}

// The length of the bond from the attach point to atom 0 of an attachable fragment
// placed free in space.
double AttachPointLength(const TFragmentData& fragment) {
    return FindBondLength(0, fragment.atoms.front().typ, fragment.FirstBondType);
}

std::int32_t IndexIn(const std::vector<std::int32_t>& list, std::int32_t value) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == value) return static_cast<std::int32_t>(i);
    return -1;
}

}  // namespace

bool GetSelectedFragment(TFragmentData& fragment) {
    fragment.Clear();
    fragment.FirstBondType = -1;
    TCurMolAccess& mol = CurMol();
    const TIntArray group = mol.SelectedAtoms();
    if (group.IsEmpty()) return false;
    const std::int32_t a0 = group[0];
    const TVect p0 = mol.AtomCoord(a0);

    // The selected atoms, then every atom bonded to one of them.
    std::vector<std::int32_t> list(group.begin(), group.end());
    std::vector<std::int32_t> bondlist;
    for (const std::int32_t b : mol.BondsInGroup(group, false)) {
        const TCurMolBond bond = mol.Bond(b);
        if (IndexIn(list, bond.Atom1) < 0) list.push_back(bond.Atom1);
        if (IndexIn(list, bond.Atom2) < 0) list.push_back(bond.Atom2);
        bondlist.push_back(b);
    }

    // The neighbours of the first atom outside the selection; one of them, chosen at
    // random, is the attach point.
    std::vector<std::int32_t> outside;
    for (const std::int32_t n : mol.FirstBondedAtoms(a0, true))
        if (group.Find(n) < 0) outside.push_back(n);
    TVect direction;
    if (!outside.empty()) {
        auto pick = static_cast<std::size_t>(std::floor(Random() * static_cast<double>(outside.size())));
        if (pick >= outside.size()) pick = outside.size() - 1;
        const std::int32_t attach = outside[pick];
        list.erase(list.begin() + IndexIn(list, attach));
        const std::int32_t attachbond = mol.FindBond(a0, attach);
        for (std::size_t i = 0; i < bondlist.size(); ++i)
            if (bondlist[i] == attachbond) {
                bondlist.erase(bondlist.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        direction = SubstrVects(p0, mol.AtomCoord(attach));
        fragment.FirstBondType = attachbond < 0 ? TBondTypeNum{btSingle} : static_cast<TBondTypeNum>(mol.Bond(attachbond).Typ);
    } else {
        direction = SmallRandomVect();
        for (std::int32_t k = 1; k < group.Count(); ++k)
            direction = SumVects(direction, SubstrVects(mol.AtomCoord(group[k]), p0));
    }
    const TRotMatrix rotation = UnderMatrixToVect(NormalizedVect(direction));

    fragment.atoms.reserve(list.size());
    for (const std::int32_t a : list) {
        TFragmentAtomInfo atom;
        atom.typ = group.Find(a) < 0 ? TAtomType{0} : mol.AtomType(a);
        atom.pos = RotateVect(SubstrVects(mol.AtomCoord(a), p0), rotation);
        fragment.atoms.push_back(atom);
    }
    // A bond that leads to the attach point (from another selected atom, when a ring
    // was cut open) has no end in the fragment: it is left out, or placing the fragment
    // would bond an unrelated atom.
    for (const std::int32_t b : bondlist) {
        const TCurMolBond bond = mol.Bond(b);
        const std::int32_t i1 = IndexIn(list, bond.Atom1);
        const std::int32_t i2 = IndexIn(list, bond.Atom2);
        if (i1 < 0 || i2 < 0) continue;
        fragment.bonds.push_back({bond.Typ, i1, i2});
    }
    return true;
}

TVect FindBestOrient(std::int32_t centatomnum, const TIntArray& connectedatoms) {
    const TCurMolAccess& mol = CurMol();
    const TVect c = mol.AtomCoord(centatomnum);
    std::vector<TVect> units;
    TVect s{};
    for (const std::int32_t a : connectedatoms) {
        units.push_back(NormalizedVect(SubstrVects(mol.AtomCoord(a), c)));
        s = SumVects(s, units.back());
    }
    if (s.VectRad() >= 1e-5) return NormalizedVect(MinVect(s));

    constexpr TVect zaxis{0.0, 0.0, 1.0};
    if (units.size() == 2) {
        if (VectMult(units[0], zaxis).VectRad() < 1e-5)
            s = {1.0, 0.0, 0.0};
        else
            s = RotateVect({1.0, 0.0, 0.0}, MatrixToRotateVect(zaxis, units[0]));
    } else if (units.size() > 2) {
        s = {};
        for (std::size_t i = 0; i < units.size(); ++i)
            for (std::size_t j = i + 1; j < units.size(); ++j) {
                const TVect cross = VectMult(units[i], units[j]);
                if (cross.VectRad() > 1e-4) s = SumVects(s, NormalizedVect(cross));
            }
        if (s.VectRad() < 1e-5) s = RandomVect();
    } else {
        s = RandomVect();
    }
    return NormalizedVect(s);
}

TVect FragmentsCenter(const TFragmentData& fragment) {
    if (fragment.atoms.empty()) return {};
    TVect sum{};
    for (const TFragmentAtomInfo& atom : fragment.atoms) sum = SumVects(sum, atom.pos);
    if (fragment.IsAttachable()) sum.z -= AttachPointLength(fragment);
    return MultVect(sum, 1.0 / static_cast<double>(fragment.atoms.size()));
}

void PutCountedFragment(const TFragmentData& fragment) {
    TCurMolAccess& mol = CurMol();
    const std::int32_t k = mol.AtomsCount();
    const auto count = static_cast<std::int32_t>(fragment.atoms.size());
    for (const TFragmentAtomInfo& atom : fragment.atoms) mol.AddAtom(atom.pos, atom.typ);
    // A bond naming an atom outside the fragment would join unrelated atoms.
    for (const TFragmentBondInfo& bond : fragment.bonds)
        if (bond.atom1 >= 0 && bond.atom1 < count && bond.atom2 >= 0 && bond.atom2 < count)
            mol.AddBond(k + bond.atom1, k + bond.atom2, bond.typ);
}

void PutCountedConnectedFragment(const TFragmentData& fragment, std::int32_t atomnum) {
    const std::int32_t k = CurMol().AtomsCount();
    PutCountedFragment(fragment);
    CurMol().AddBond(atomnum, k, fragment.FirstBondType);
}

void PutConnectedFragment(const TFragmentData& fragment, std::int32_t atomnum) {
    TCurMolAccess& mol = CurMol();
    if (fragment.atoms.empty() || atomnum < 0 || atomnum >= mol.AtomsCount()) return;
    TFragmentData copy = CopyFragment(fragment);
    std::int32_t anchor = atomnum;
    TVect direction;
    const TAtomType typ = mol.AtomType(atomnum);
    const std::int32_t bonded = mol.FirstBondedAtom(atomnum);
    if ((typ == 1 || typ == 0) && bonded >= 0 && fragment.IsAttachable()) {
        anchor = bonded;
        direction = SubstrVects(mol.AtomCoord(atomnum), mol.AtomCoord(anchor));
        mol.RemoveAtom(atomnum);
        if (anchor > atomnum) --anchor;
    } else {
        direction = FindBestOrient(atomnum, mol.FirstBondedAtoms(atomnum, true));
    }
    const double length =
        fragment.IsAttachable() ? FindBondLength(mol.AtomType(anchor), copy.atoms.front().typ, copy.FirstBondType) : 1.5;
    MoveFragmentCoords(copy, {0.0, 0.0, length});
    RotateFragmentCoords(copy, MatrixToVect(direction));
    MoveFragmentCoords(copy, mol.AtomCoord(anchor));
    PutCountedConnectedFragment(copy, anchor);
}

void PutConnectedAtom(TAtomType typ, std::int32_t atomnum) {
    TFragmentData atom;
    atom.FirstBondType = btSingle;
    atom.atoms.push_back({typ, {}});
    PutConnectedFragment(atom, atomnum);
}

void PutFragment(const TFragmentData& fragment, const TVect& pos) {
    if (fragment.atoms.empty()) return;
    TCurMolAccess& mol = CurMol();
    TFragmentData copy = CopyFragment(fragment);
    const TVect shift = SubstrVects(pos, FragmentsCenter(fragment));
    MoveFragmentCoords(copy, shift);
    const std::int32_t k = mol.AtomsCount();
    if (fragment.IsAttachable()) mol.AddAtom(SubstrVects(shift, {0.0, 0.0, AttachPointLength(fragment)}), 0);
    PutCountedFragment(copy);
    mol.AddBond(k, k + 1, fragment.FirstBondType);
}

}  // namespace qm
