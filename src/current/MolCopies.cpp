// Copies of the current molecule and their application back to it.
#include "current/MolCopies.h"

#include <algorithm>

#include "current/BondPerception.h"
#include "current/CameraFitting.h"
#include "current/CurVari.h"
#include "current/MolQueries.h"
#include "current/Molecules.h"

namespace qm {

TMoldataWithA GetCurMolDataAsWithA() {
    TMoldataWithA mol;
    mol.Assign(GetCurMolData());
    return mol;
}

TMolDataSource GetCurMolDataAsSource() {
    TMolDataSource mol;
    mol.Assign(GetCurMolData());
    return mol;
}

TMolDataWithRads GetCurMolDataWithVanRadii(bool /*showerronzero*/) {
    TMolDataWithRads mol;
    mol.AssignMolData(GetCurMolData());
    mol.SetStandRadiiAsVanRadii1();
    return mol;
}

TAdvMolData GetCurMolDataAsAdvData() {
    TAdvMolData mol;
    mol.AssignMolData(GetCurMolData());
    // The copy holds every atom in the same order, so the selected numbers can be handed over
    // without renumbering.
    mol.SetSelectedAtoms(selected.GetAsIntArray());
    return mol;
}

TAdvMolData GetSelectedOrAllMolData() {
    return selected.selnum > 0 ? GetSelectedMolData() : GetCurMolDataAsAdvData();
}

// With only atom 2 of a four-atom molecule selected, oldnums is {2} and newnums is {-1, -1, 0,
// -1}.
TMolData GetSelMolDataWithOldNewNumsAndBonds(TIntArray& oldnums, TIntArray& newnums) {
    return GetCurMolData().GetSubUnitByAtomsArrayWithBondsAndNums(selected.GetAsIntArray(), oldnums, newnums);
}

// A number listed twice gives two atoms in the copy, as nothing removes duplicates.
TAdvMolData GetMolDataOfChosenAtoms(const TIntArray& atomslist) {
    TAdvMolData mol;
    for (const std::int32_t a : atomslist) {
        if (a < 0 || a >= AtomsCount) continue;
        const TAtom& atom = *atoms[static_cast<std::size_t>(a)];
        mol.AddAtom(atom.typ, atom.pos);
    }
    return mol;
}

TIntArray AllSelectedArray() { return selected.GetAsIntArray(); }

TIntArray GetSelectedAtomsArray() { return selected.GetAsIntArray(); }

TIntArray GetAllAtomsArray() {
    TIntArray res;
    res.InitAndFillWithIncrValues(0, AtomsCount - 1);
    return res;
}

void SetSelectedFromArray(const TIntArray& arr) {
    // AddSelected adds to what is there, so the count is zeroed first to drop the earlier
    // selection.
    selected.selnum = 0;
    selected.AddSelected(arr);
    WatchVaries();
    WatchCurVari();
}

bool AtomsInMolDataCorrespondToMolecule(const TMolDataSource& moldata) {
    if (moldata.AtomsCount() != AtomsCount) return false;
    for (std::int32_t i = 0; i < AtomsCount; ++i)
        if (moldata.Atom(i).AtomType != atoms[static_cast<std::size_t>(i)]->typ) return false;
    return true;
}

// The comparison is strict about order: the same bonds in another sequence, or with atom1 and
// atom2 swapped, count as different. That only costs a rebuild of the bonds.
bool BondsInMolDataCorrespondToMolecule(const TMolDataSource& moldata) {
    if (moldata.BondsCount() != BondsCount) return false;
    for (std::int32_t j = 0; j < BondsCount; ++j) {
        const TBond& b = *bonds[static_cast<std::size_t>(j)];
        const TBondInfo& m = moldata.Bond(j);
        if (m.bondtype != b.Typ || m.atom1 != b.Atom1 || m.atom2 != b.Atom2) return false;
    }
    return true;
}

void ApplyMolDataCoords(const TMolDataSource& moldata) {
    const std::int32_t n = std::min(moldata.AtomsCount(), AtomsCount);
    for (std::int32_t i = 0; i < n; ++i) atoms[static_cast<std::size_t>(i)]->pos = moldata.Atom(i).Pos;
    AtomsChanged_NoLog(false);
}

void ApplyMolData_NoAutoUpdateKamera(const TMolDataSource& moldata, bool clearvectors) {
    // Atoms are tested first because bond numbers can be compared only when both sides number the
    // same atoms.
    if (!AtomsInMolDataCorrespondToMolecule(moldata)) {
        if (clearvectors)
            ClearMolecule();
        else
            ClearMoleculeExceptShownVectors();
        // Atoms go in before bonds, since each bond refers to them by number. The change is
        // announced once both are complete.
        for (const TAtomInfo& a : moldata.Atoms()) AddAtom(a.Pos, a.AtomType);
        for (const TBondInfo& b : moldata.Bonds()) AddBond(b.atom1, b.atom2, b.bondtype, false);
        AtomsChanged_NoLog(true);
    } else if (!BondsInMolDataCorrespondToMolecule(moldata)) {
        // The atom objects stay in this branch, and only positions and bonds are renewed. A copy
        // made without hidden bonds has fewer bonds than the molecule, so applying it comes here
        // and the hidden bonds are gone afterwards.
        ApplyMolDataCoords(moldata);
        ClearBonds();
        TUniqueBondAdder adder;
        for (const TBondInfo& b : moldata.Bonds()) adder.Add(b.atom1, b.atom2, b.bondtype);
        AtomsChanged_NoLog(false);
    } else {
        ApplyMolDataCoords(moldata);
    }
}

void ApplyMolData(const TMolDataSource& moldata) {
    // Taken before the call, because AtomsCount already holds the new number afterwards. A
    // molecule that had atoms keeps its camera, even when all its atoms are replaced.
    const bool wasempty = AtomsCount == 0;
    ApplyMolData_NoAutoUpdateKamera(moldata, true);
    if (wasempty) UpdateShownKoordinates();
}

}  // namespace qm
