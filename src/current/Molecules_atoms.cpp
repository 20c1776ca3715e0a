// The current molecule's globals, its start-up hooks and the primitives that add and
// remove atoms and bonds.
#include <algorithm>

#include "current/AutoLabels.h"
#include "current/CurVari.h"
#include "current/MolObjects.h"
#include "current/MolQueries.h"
#include "current/MolTextReaders.h"
#include "current/Molecules.h"
#include "current/ShownVaries.h"
#include "current/ShownVectorsScene.h"
#include "current/StandHelpers_u.h"
#include "render/SchemeProps_u.h"
#include "render/drawmol.h"
#include "render/withspheremaps.h"

namespace qm {

TCurrentMoleculeHooks CurrentHooks;

bool lessercyls = true;
double MolSize = 5.0;
std::array<std::string, 4> bondstylenames = {"Not visible", "Simple cylinder", "Color by elements", "Fragmented"};
std::int32_t AtomsCount = 0;
std::int32_t BondsCount = 0;
// The slots exist from the start but hold null, so size() says nothing about the number of atoms;
// loops must stop at AtomsCount.
TAtomsArray atoms(2000);
TBondsArray bonds(2000);
TCoordLog MolLog;
bool CifMustBeRebuilt = false;
bool CurrentMoleculeHasAromaticCycles = false;
TSceneParams SceneParams;
TSelected selected;
bool ShowLabelsOnSelectedAtomsOnly = false;
TExtractModeData ExtractModeData;
bool FLastAppliedPointGroup = false;
std::string FLastPointGroupName;
std::function<void(void*)> UpdateMolCaption;
std::function<void(void*)> AtomsBruttoChangeEvent;
bool KameraInitiated = false;
bool KameraUpdatedForMol = false;

namespace {

// Filled anew from the globals at each call, so a changed switch is seen the next time the
// renderer asks, with no notice sent.
TMoleculeDrawState MoleculeDrawState() {
    TMoleculeDrawState s;
    s.SmallAtoms = SceneParams.SmallAtoms;
    s.AtomSizeCoef = SceneParams.AtomSizeCoef;
    s.ShowBonds = SceneParams.ShowBonds;
    s.lessercyls = lessercyls;
    s.ShowLabelsOnSelectedAtomsOnly = ShowLabelsOnSelectedAtomsOnly;
    s.HasAromaticCycles = CurrentMoleculeHasAromaticCycles;
    return s;
}

std::int32_t CurAtomsCount() { return AtomsCount; }
// The index is not checked, so it must lie in 0..AtomsCount - 1. The pointer is borrowed: it
// survives growth of the array, which moves only the owning pointers, but not removal of the atom.
TAtom* CurAtomAt(std::int32_t i) { return atoms[static_cast<std::size_t>(i)].get(); }
std::int32_t CurBondsCount() { return BondsCount; }
TBond* CurBondAt(std::int32_t i) { return bonds[static_cast<std::size_t>(i)].get(); }
std::int32_t CurFindBond(std::int32_t a1, std::int32_t a2) { return FindBond(a1, a2); }
double CurMolSize() { return MolSize; }

// Looks the hook up at each call, so the renderer, which is given this function, follows a later
// change of CurrentHooks. Before a hook is installed nothing happens.
void UpdateLabelsNow() {
    if (CurrentHooks.UpdateLabelsOnAtoms_Visibility != nullptr) CurrentHooks.UpdateLabelsOnAtoms_Visibility();
}

}  // namespace

void InitCurrentMolecule() {
    InstallCurMolAccess();
    AtomBondHooks.DrawState = &MoleculeDrawState;
    AtomBondHooks.AtomsCount = &CurAtomsCount;
    AtomBondHooks.AtomAt = &CurAtomAt;
    AtomBondHooks.FindBond = &CurFindBond;
    AtomBondHooks.UpdateLabelsOnAtoms_Visibility = &UpdateLabelsNow;
    BondListHooks.BondsCount = &CurBondsCount;
    BondListHooks.BondAt = &CurBondAt;
    SceneHooks.MolSize = &CurMolSize;
    SceneHooks.MoleculeObjects = &Objects;
    SceneHooks.RemoveMoleculeObject = [](TPutingFigure* object) { RemoveObject(FindObject(object)); };
    AtomBondHooks.GetOrientPos = &GetOrientPos;
    SchemeHooks.AtomsCount = &CurAtomsCount;
    InstallSphereMapsHooks();
    InstallCoordTextHooks();
    CurrentHooks.UpdateLabelsOnAtoms_Visibility = &UpdateLabelsOnAtoms_Visibility;
    InstallShownVectorsHooks();
    InstallStandHelpersHooks();
}

// ---------------------------------------------------------------------------------
// Primitives

void AddAtom(double x, double y, double z, int zaryad) {
    ++AtomsCount;
    // Grows in large steps so that long runs of appends seldom reallocate: 2000 slots become 2000
    // * 5 + 10000 = 20000, then 110000. References to slots do not survive this; pointers to the
    // atoms do.
    if (static_cast<std::int64_t>(atoms.size()) < AtomsCount) atoms.resize(atoms.size() * 5 + 10000);
    // A type outside the element tables is a dummy atom.
    const TAtomType typ = IsValidAtomType(zaryad) ? static_cast<TAtomType>(zaryad) : TAtomType{0};
    auto atom = std::make_unique<TAtom>();
    atom->pos = {x, y, z};
    atom->typ = typ;
    atom->ShowVanSphere = false;
    atom->FSchemeApplied = SchemesData.curscheme;
    atom->UpdateCurStyle();
    atoms[static_cast<std::size_t>(AtomsCount - 1)] = std::move(atom);
    // Reports the stored type, which is 0 for an invalid zaryad. RemoveAtom and
    // RemoveAtomsNoCheckSel report the same stored type when the atom goes, so additions and
    // removals balance.
    AddAtomOfType(typ);
    // Runs last because the hook may walk the atoms and needs the new slot filled.
    if (info->AutoLabelsOnAtoms) UpdateLabelsNow();
}

void AddAtom(const TVect& pos, int atomtype) { AddAtom(pos.x, pos.y, pos.z, atomtype); }

bool AddBond(std::int32_t atom1, std::int32_t atom2, int typ, bool checkalreadyexist) {
    if (typ == 255) return false;
    // After the swap atom1 is the smaller, so the next test needs to check only atom1 against 0
    // and atom2 against AtomsCount. A call with 5 and 2 stores the bond 2-5.
    if (atom1 > atom2) std::swap(atom1, atom2);
    if (atom1 == atom2 || atom1 < 0 || atom2 >= AtomsCount) return false;
    if (!IsValidBondType(typ)) return false;
    // A caller that passes false must itself keep the pair from being added twice.
    if (checkalreadyexist && BondExist(atom1, atom2)) return false;
    ++BondsCount;
    if (static_cast<std::int64_t>(bonds.size()) < BondsCount) bonds.resize(bonds.size() * 5 + 1000);
    auto bond = std::make_unique<TBond>();
    bond->Atom1 = atom1;
    bond->Atom2 = atom2;
    bond->Typ = static_cast<TBondType>(typ);
    bonds[static_cast<std::size_t>(BondsCount - 1)] = std::move(bond);
    return true;
}

bool AddBond(std::int32_t atom1, std::int32_t atom2, int typ) { return AddBond(atom1, atom2, typ, true); }

void RemoveBond(std::int32_t bondnum) {
    if (bondnum < 0 || bondnum >= BondsCount) return;
    const auto first = bonds.begin() + bondnum;
    first->reset();
    // Closes the gap and keeps the bond order: removing 1 of 0..4 leaves 0, 2, 3, 4 and the
    // emptied slot, which the smaller count then excludes. Bond numbers above bondnum drop by one.
    std::rotate(first, first + 1, bonds.begin() + BondsCount);
    --BondsCount;
}

void CutBond() {
    if (BondsCount <= 0) return;
    bonds[static_cast<std::size_t>(BondsCount - 1)].reset();
    --BondsCount;
}

void RemoveAtom(std::int32_t atomnum) {
    if (atomnum < 0 || atomnum >= AtomsCount) return;
    // The type has to be read before the atom is freed below.
    RemovedAtomOfType(atoms[static_cast<std::size_t>(atomnum)]->typ);
    // Must precede the renumbering of the selection: that loop lowers only numbers above atomnum
    // and would leave an entry for the removed atom pointing at its successor.
    selected.DeselectAtom(atomnum);
    atoms[static_cast<std::size_t>(atomnum)].reset();
    // Runs downwards because RemoveBond shifts the later bonds down by one; going up, the bond
    // after each removed one would be skipped.
    for (std::int32_t j = BondsCount - 1; j >= 0; --j) {
        const TBond& b = *bonds[static_cast<std::size_t>(j)];
        if (b.Atom1 == atomnum || b.Atom2 == atomnum) RemoveBond(j);
    }
    const auto first = atoms.begin() + atomnum;
    std::rotate(first, first + 1, atoms.begin() + AtomsCount);
    for (std::int32_t j = 0; j < BondsCount; ++j) {
        TBond& b = *bonds[static_cast<std::size_t>(j)];
        // With atom 2 removed, a bond 1-4 becomes 1-3. No remaining bond names atomnum itself, so
        // Atom1 < Atom2 still holds.
        if (b.Atom1 > atomnum) --b.Atom1;
        if (b.Atom2 > atomnum) --b.Atom2;
    }
    // Entries in use are 1..selnum, not counted from 0.
    for (std::int32_t k = 1; k <= selected.selnum; ++k) {
        tseltype& e = selected.selatoms[static_cast<std::size_t>(k)];
        if (e.atomnum > atomnum) --e.atomnum;
    }
    --AtomsCount;
}

// ---------------------------------------------------------------------------------
// Emptying

void ClearBonds() {
    while (BondsCount > 0) CutBond();
}

void RemoveAtomsNoCheckSel(const TIntArray& atomnums) {
    // Marking first makes order and repeats harmless and drops numbers out of range. Atoms and
    // bonds are then each compacted in one pass, where repeated RemoveAtom calls would shift the
    // arrays every time.
    std::vector<bool> marked(static_cast<std::size_t>(std::max(AtomsCount, 0)), false);
    for (std::int32_t i = 0; i < atomnums.Count(); ++i) {
        const std::int32_t a = atomnums[i];
        if (a >= 0 && a < AtomsCount) marked[static_cast<std::size_t>(a)] = true;
    }
    // New number of each old atom, -1 for a removed one. Removing 3, 1, 1 from five atoms gives 0,
    // -1, 1, -1, 2: a bond 2-4 becomes 1-2 and a bond 1-2 is dropped.
    std::vector<std::int32_t> newnum(marked.size(), -1);
    std::int32_t kept = 0;
    for (std::int32_t i = 0; i < AtomsCount; ++i) {
        auto& slot = atoms[static_cast<std::size_t>(i)];
        if (marked[static_cast<std::size_t>(i)]) {
            RemovedAtomOfType(slot->typ);
            slot.reset();
            continue;
        }
        newnum[static_cast<std::size_t>(i)] = kept;
        // Until the first removal kept equals i and the atom is already in place. Afterwards the
        // slot at kept is empty, so no atom is overwritten.
        if (kept != i) atoms[static_cast<std::size_t>(kept)] = std::move(slot);
        ++kept;
    }
    AtomsCount = kept;
    std::int32_t keptbonds = 0;
    for (std::int32_t j = 0; j < BondsCount; ++j) {
        auto& slot = bonds[static_cast<std::size_t>(j)];
        const std::int32_t n1 = newnum[static_cast<std::size_t>(slot->Atom1)];
        const std::int32_t n2 = newnum[static_cast<std::size_t>(slot->Atom2)];
        if (n1 < 0 || n2 < 0) {
            slot.reset();
            continue;
        }
        // New numbers rise with the old ones, so Atom1 < Atom2 is kept without a swap.
        slot->Atom1 = n1;
        slot->Atom2 = n2;
        if (keptbonds != j) bonds[static_cast<std::size_t>(keptbonds)] = std::move(slot);
        ++keptbonds;
    }
    BondsCount = keptbonds;
}

void ClearMoleculeExceptShownVectors() {
    ClearScene();
    // Bonds go before the atoms, which leaves RemoveAtomsNoCheckSel none to renumber.
    ClearBonds();
    TIntArray all;
    all.SetCount(AtomsCount);
    for (std::int32_t i = 0; i < AtomsCount; ++i) all[i] = i;
    // Removing every atom this way, not just setting the count to 0, frees each one and reports
    // its type through RemovedAtomOfType.
    RemoveAtomsNoCheckSel(all);
    // The removal above leaves the selection alone, so its entries would name freed atoms.
    selected.selnum = 0;
    // The current parameter goes with the selection (it named atoms that are gone).
    WatchVaries();
    WatchCurVari();
    ClearShownVaries();
    ClearObjects();
}

void ClearMolecule() {
    ClearMoleculeExceptShownVectors();
    if (CurrentHooks.ClearShownVectors != nullptr) CurrentHooks.ClearShownVectors();
}

}  // namespace qm
