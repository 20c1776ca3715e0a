// The molecule with a selection and per-atom records: storage, records, selection and
// the editing operations that use it.
#include "molecule/AdvMolData_u.h"

#include <algorithm>
#include <cmath>

#include "molecule/chemdata_possiblebonds.h"
#include "platform/random_source.h"

namespace qm {

void hfAssignIntArray(TSelectedAtoms& array, const TIntArray& values) {
    array.SetCount(values.Count());
    std::copy(values.begin(), values.end(), array.begin());
}

TAdvMolData::TAdvMolData(const TAdvMolData& other)
    : TMoldataWithA(other), FAtomsAddData(other.FAtomsAddData), fselected(other.fselected) {}

TAdvMolData& TAdvMolData::operator=(const TAdvMolData& other) {
    if (this == &other) return *this;
    TMoldataWithA::operator=(other);
    FAtomsAddData = other.FAtomsAddData;
    fselected = other.fselected;
    return *this;
}

// ---------------------------------------------------------------------------------------
// Storage

void TAdvMolData::ResetNewRecords(std::int32_t from) {
    // Storage beyond the count keeps old records; fresh atoms must not see them.
    for (std::int32_t i = from; i < FAtomsAddData.Count(); ++i) FAtomsAddData[i] = TAtomsAddDataRec{};
}

void TAdvMolData::SetAtomsCount(std::int32_t n) {
    TMoldataWithA::SetAtomsCount(n);
    const std::int32_t old = FAtomsAddData.Count();
    FAtomsAddData.SetCount(n);
    ResetNewRecords(old);
}

void TAdvMolData::SetAtomsCapacity(std::int32_t n) {
    TMoldataWithA::SetAtomsCapacity(n);
    FAtomsAddData.SetCapacity(n);
}

void TAdvMolData::Clear() {
    TMoldataWithA::Clear();
    FAtomsAddData.SetCount(0);
    fselected.SetCount(0);
}

void TAdvMolData::Assign(const TAdvMolData& other) {
    if (this == &other) return;
    TMolDataSource::Assign(other);
    FAtomsAddData.Assign_varrec(other.FAtomsAddData);
    ResetNewRecords(other.FAtomsAddData.Count());
}

void TAdvMolData::AssignMolData(const TMolDataSource& other) { TMolDataSource::Assign(other); }

std::int32_t TAdvMolData::FindAtomByCaption(const std::string& text) const {
    for (std::int32_t i = 0; i < FAtomsAddData.Count(); ++i)
        if (FAtomsAddData[i].caption == text) return i;
    return -1;
}

// ---------------------------------------------------------------------------------------
// Selection

TIntArray TAdvMolData::GetSelectedAtoms() const {
    TIntArray atoms = TIntArray::CreateAndSetCapacity(fselected.Count());
    for (const std::int32_t a : fselected) atoms.Add(a);
    return atoms;
}

TVect TAdvMolData::GetMassCenterOfSelectedWithEqualWeights() const {
    TVect sum = NilVect();
    std::int32_t count = 0;
    for (const std::int32_t a : fselected) {
        if (a < 0 || a >= FAtomsCount) continue;
        sum = SumVects(sum, Atom(a).Pos);
        ++count;
    }
    return count == 0 ? NilVect() : MultVect(sum, 1.0 / count);
}

void TAdvMolData::DeleteAtom(std::int32_t atomnum) {
    if (atomnum < 0 || atomnum >= FAtomsCount) return;
    if (atomnum < FAtomsAddData.Count()) FAtomsAddData.DeleteItem(atomnum);
    TMoldataWithA::DeleteAtom(atomnum);
    std::int32_t kept = 0;
    for (std::int32_t i = 0; i < fselected.Count(); ++i) {
        const std::int32_t a = fselected[i];
        if (a == atomnum) continue;
        fselected[kept++] = a > atomnum ? a - 1 : a;
    }
    fselected.SetCount(kept);
}

void TAdvMolData::DeleteSelectedAtoms() {
    // Each deletion takes its atom out of the selection and renumbers the rest.
    while (fselected.Count() > 0) {
        const std::int32_t last = fselected.Count() - 1;
        const std::int32_t a = fselected[last];
        if (a < 0 || a >= FAtomsCount) fselected.SetCount(last);
        else DeleteAtom(a);
    }
}

void TAdvMolData::AddFragmentToSelected(const TFragment& fragment) {
    if (fselected.Count() == 0) return;
    AddConnectedFragment(fragment, fselected[fselected.Count() - 1]);
}

void TAdvMolData::AddAtomToSelected(std::int32_t atomtype) {
    if (atomtype < 0 || atomtype >= AtomTypesCount) return;
    TFragment fragment;
    fragment.AddAtom(0, {1.0, 0.0, 0.0});
    fragment.AddAtom(static_cast<TAtomType>(atomtype), NilVect());
    fragment.AddBond(btSingle, 0, 1);
    AddFragmentToSelected(fragment);
}

TAdvMolData TAdvMolData::ExtractGeomOfSelectedAtoms() const {
    TAdvMolData part;
    for (const std::int32_t a : fselected)
        if (a >= 0 && a < FAtomsCount) part.AddAtom(Atom(a).AtomType, Atom(a).Pos);
    return part;
}

TFragment TAdvMolData::GetFragmentFromSelected() const {
    TFragment fragment;
    TIntArray selected;
    for (const std::int32_t a : fselected)
        if (a >= 0 && a < FAtomsCount) selected.Add(a);
    if (selected.Count() == 0) return fragment;

    // The selected atoms, then the other ends of their bonds (hydrogen bonds left out).
    TIntArray listed = selected;
    const TIntArray bonds = BondsInGroup(selected, false, false);
    for (const std::int32_t b : bonds)
        for (const std::int32_t end : {Bond(b).atom1, Bond(b).atom2})
            if (listed.Find(end) < 0) listed.Add(end);

    const std::int32_t first = selected[0];
    const TVect p0 = Atom(first).Pos;
    std::int32_t outside = -1;
    for (const std::int32_t nb : FirstBondedAtoms(first, false))
        if (selected.Find(nb) < 0) {
            outside = nb;
            break;
        }
    TVect direction;
    if (outside >= 0) {
        direction = SubstrVects(p0, Atom(outside).Pos);
        listed.Delete(listed.Find(outside));
        listed.Insert(0, outside);
    } else {
        direction = NilVect();
        for (std::int32_t i = 1; i < selected.Count(); ++i)
            direction = SumVects(direction, SubstrVects(Atom(selected[i]).Pos, p0));
        const double rx = (Random() - 0.5) * 1e-10;
        const double ry = (Random() - 0.5) * 1e-10;
        const double rz = (Random() - 0.5) * 1e-10;
        direction = SumVects(direction, {rx, ry, rz});
    }

    std::vector<std::int32_t> newnum(static_cast<std::size_t>(FAtomsCount), -1);
    for (std::int32_t i = 0; i < listed.Count(); ++i) {
        const std::int32_t a = listed[i];
        newnum[static_cast<std::size_t>(a)] = i;
        fragment.AddAtom(selected.Find(a) >= 0 ? Atom(a).AtomType : TAtomType{0}, Atom(a).Pos);
    }
    fragment.MoveCoords(MinVect(p0));
    fragment.RotateCoords(UnderMatrixToVect(NormalizedVect(direction)));
    for (const std::int32_t b : bonds)
        fragment.AddBond(Bond(b).bondtype, newnum[static_cast<std::size_t>(Bond(b).atom1)],
                         newnum[static_cast<std::size_t>(Bond(b).atom2)]);
    return fragment;
}

void TAdvMolData::UniteTwoGroups() {
    if (fselected.Count() != 2) return;
    const std::int32_t s1 = fselected[0], s2 = fselected[1];
    if (s1 < 0 || s1 >= FAtomsCount || s2 < 0 || s2 >= FAtomsCount || s1 == s2) return;
    const TIntArray n1 = FirstBondedAtoms(s1, false);
    const TIntArray n2 = FirstBondedAtoms(s2, false);
    if (n1.Count() == 0 || n2.Count() == 0) return;
    const std::int32_t a1 = n1[0], a2 = n2[0];

    const TVect pa1 = Atom(a1).Pos, pa2 = Atom(a2).Pos;
    const TVect u1 = SubstrVects(Atom(s1).Pos, pa1);
    const TVect u2 = SubstrVects(Atom(s2).Pos, pa2);
    const double length = StandardBondLength(Atom(a1).AtomType, Atom(a2).AtomType, btSingle);
    const TVect bondvect = MultVect(NormalizedVect(u1), length);
    const TRotMatrix turn = MatrixToRotateVect(MinVect(u2), u1);
    for (const std::int32_t a : AllBondedAtoms(s2, false)) {
        const TVect p = RotateVect(SubstrVects(Atom(a).Pos, pa2), turn);
        Atom(a).Pos = SumVects(SumVects(p, pa1), bondvect);
    }
    AddBond(btSingle, a1, a2);
    DeleteAtom(s1);
    DeleteAtom(s2 > s1 ? s2 - 1 : s2);
}

}  // namespace qm
