// The selection and the visibility of atoms.
#include "current/Selection.h"

#include <algorithm>

#include "current/CurVari.h"
#include "current/MolCopies.h"
#include "current/MolQueries.h"
#include "current/Molecules.h"
#include "foundation/qm_exception.h"
#include "platform/ui_services.h"

namespace qm {

namespace {

// Runs after the list has changed, because WatchVaries copies selnum.
void Recompute() {
    WatchVaries();
    WatchCurVari();
}

// One flag per atom of the molecule: the atom is in the list.
std::vector<char> Marks(const TIntArray& list) {
    // A negative AtomsCount gives an empty vector instead of wrapping to a huge size in the cast.
    std::vector<char> marks(static_cast<std::size_t>(std::max(AtomsCount, 0)), 0);
    for (const std::int32_t a : list)
        if (a >= 0 && a < AtomsCount) marks[static_cast<std::size_t>(a)] = 1;
    return marks;
}

bool Marked(const std::vector<char>& marks, std::int32_t atom) {
    return atom >= 0 && static_cast<std::size_t>(atom) < marks.size() && marks[static_cast<std::size_t>(atom)] != 0;
}

void SetGraySelection(std::int32_t atomnum, bool gray) {
    if (atomnum >= 0 && atomnum < AtomsCount) atoms[static_cast<std::size_t>(atomnum)]->GraySelection = gray;
}

}  // namespace

// Makes the range cover the whole selection, 1 to selnum; with nothing selected lastvari is 0,
// below firstvari.
void WatchVaries() {
    selected.firstvari = 1;
    selected.lastvari = selected.selnum;
    selected.graynum1 = 0;
    selected.graynum2 = 0;
}

// With allowdeselect set this toggles: an atom already in the list is removed; without it a
// repeated call changes nothing. Entries occupy slots 1 to selnum of selatoms, so selnum atoms
// need selnum + 1 slots and the found slot serves directly as the offset to erase.
void AddSelected(std::int32_t atomnum, bool whiteselect, bool allowdeselect) {
    TSelected& s = selected;
    const std::int32_t found = s.FindAtomInSelected(atomnum);
    if (found > 0) {
        if (!allowdeselect) return;
        s.selatoms.erase(s.selatoms.begin() + found);
        --s.selnum;
        if (s.SelCapacity() < s.selnum + 1) s.selatoms.resize(static_cast<std::size_t>(s.selnum) + 1);
    } else {
        // The new entry goes to slot selnum + 1, which needs selnum + 2 slots; growing by 3000
        // keeps resizes rare when atoms are added one by one.
        if (s.SelCapacity() < s.selnum + 2) s.selatoms.resize(s.selatoms.size() + 3000);
        ++s.selnum;
        s.selatoms[static_cast<std::size_t>(s.selnum)] = {atomnum, whiteselect};
        SetGraySelection(atomnum, !whiteselect);
    }
    Recompute();
}

void TSelected::AddSelected(std::int32_t atomnum, bool allowdeselect) { qm::AddSelected(atomnum, true, allowdeselect); }

// Appends the atoms as given, with no check for range or duplicates, and leaves Recompute to the
// caller. With selnum 2 and three atoms, first is 3 and slots 3 to 5 are filled.
void TSelected::AddSelected(const TIntArray& atomnums) {
    const std::int32_t first = selnum + 1;
    selnum += atomnums.Count();
    if (SelCapacity() < selnum + 1) selatoms.resize(static_cast<std::size_t>(selnum) + 3000);
    for (std::int32_t i = 0; i < atomnums.Count(); ++i)
        selatoms[static_cast<std::size_t>(first + i)] = {atomnums[i], true};
}

void TSelected::AddSelectedCheckAlready(const TIntArray& atomnums) {
    // Starts with the atoms already selected and gains each accepted one, so a number repeated
    // within atomnums is added once.
    std::vector<char> taken = Marks(GetAsIntArray());
    TIntArray add;
    for (const std::int32_t a : atomnums) {
        if (a < 0 || a >= AtomsCount || taken[static_cast<std::size_t>(a)]) continue;
        taken[static_cast<std::size_t>(a)] = 1;
        add.Add(a);
    }
    AddSelected(add);
    Recompute();
}

// With {3, 5} selected and atomnums {5, 8}, adding gives {3, 5, 8}, deselecting {3}, inverting {3,
// 8} and keeping {5}; making the selection takes {5, 8} as it stands.
void TSelected::AnyAddSelected(const TIntArray& atomnums, TRectSelMode addselmode) {
    const TIntArray old = GetAsIntArray();
    const std::vector<char> inold = Marks(old);
    const std::vector<char> innew = Marks(atomnums);
    TIntArray result;
    // Each atom once, in the order met.
    std::vector<char> taken(inold.size(), 0);
    const auto take = [&](std::int32_t a) {
        if (a >= 0 && static_cast<std::size_t>(a) < taken.size()) {
            if (taken[static_cast<std::size_t>(a)]) return;
            taken[static_cast<std::size_t>(a)] = 1;
        }
        result.Add(a);
    };
    switch (addselmode) {
        case rsmMakeSel: result.Assign(atomnums); break;
        case rsmAddSel:
            for (const std::int32_t a : old) take(a);
            for (const std::int32_t a : atomnums) take(a);
            break;
        case rsmDeSel:
            for (const std::int32_t a : old)
                if (!Marked(innew, a)) take(a);
            break;
        case rsmInverseSel:
            for (const std::int32_t a : old)
                if (!Marked(innew, a)) take(a);
            for (const std::int32_t a : atomnums)
                if (!Marked(inold, a)) take(a);
            break;
        case rsmKeepSel:
            for (const std::int32_t a : old)
                if (Marked(innew, a)) take(a);
            break;
    }
    // With the count at 0, AddSelected writes the result from slot 1, over the old entries.
    selnum = 0;
    AddSelected(result);
    Recompute();
}

// Returns a slot counted from 1, or -1, so callers can test for a hit with found > 0.
std::int32_t TSelected::FindAtomInSelected(std::int32_t atomnum) const {
    for (std::int32_t k = 1; k <= selnum; ++k)
        if (selatoms[static_cast<std::size_t>(k)].atomnum == atomnum) return k;
    return -1;
}

void TSelected::DeselectAtom(std::int32_t atomnum) {
    const std::int32_t found = FindAtomInSelected(atomnum);
    if (found < 0) return;
    selatoms.erase(selatoms.begin() + found);
    --selnum;
    if (SelCapacity() < selnum + 1) selatoms.resize(static_cast<std::size_t>(selnum) + 1);
    Recompute();
}

// Only the count drops: selatoms keeps its size, and entries beyond selnum no longer count.
void TSelected::DeselectAll() {
    selnum = 0;
    Recompute();
}

// A request too small for the selected atoms is raised to selnum + 1, so none is cut off.
void TSelected::SetSelCapacity(std::int32_t newcapacity) {
    selatoms.resize(static_cast<std::size_t>(std::max(newcapacity, selnum + 1)));
}

TIntArray TSelected::GetAsIntArray() const {
    TIntArray res;
    res.SetCount(selnum);
    for (std::int32_t k = 1; k <= selnum; ++k) res[k - 1] = selatoms[static_cast<std::size_t>(k)].atomnum;
    return res;
}

TIntArray TSelected::GetSelectedOrAllAsIntArray() const {
    if (selnum > 0) return GetAsIntArray();
    TIntArray res;
    res.SetCount(AtomsCount);
    for (std::int32_t i = 0; i < AtomsCount; ++i) res[i] = i;
    return res;
}

// The number of selected atoms chooses the type: three give vtAngle with num1 to num3 filled in
// list order and num4 left at its default. On false, res is unchanged.
bool TSelected::GetVari(TVariInfo& res) const {
    if (selnum < 2 || selnum > 4) return false;
    res = TVariInfo{};
    res.typ = selnum == 2 ? vtRange : (selnum == 3 ? vtAngle : vtAngle2);
    res.num1 = AtomsFrom0(0);
    res.num2 = AtomsFrom0(1);
    if (selnum >= 3) res.num3 = AtomsFrom0(2);
    if (selnum >= 4) res.num4 = AtomsFrom0(3);
    return true;
}

bool TSelected::GetVariWithErrMess(TVariInfo& res) const {
    if (GetVari(res)) return true;
    Ui().ShowMessage(
        "2, 3 or 4 atoms specifying a geometrical parameter (distance, angle or dihedral) must be selected.");
    return false;
}

TVariInfo TSelected::GetVariOrExcept() const {
    TVariInfo res;
    if (!GetVari(res)) throw Exception("2,3 or 4 atoms must be selected.");
    return res;
}

// The bonded atoms come first in the new array and the old group after them.
void ExpandSelection() {
    const TIntArray group = selected.GetAsIntArray();
    TIntArray res = AtomsFirstBondedToGroup(group, false, false);
    res.AddArray(group);
    SetSelectedFromArray(res);
}

void ExpandSelectionSimple() {
    // The flag is shared state, so it is cleared just for this call and then put back.
    const bool blocked = ExtractModeData.HasNonExtractedAtomTypes;
    ExtractModeData.HasNonExtractedAtomTypes = false;
    ExpandSelection();
    ExtractModeData.HasNonExtractedAtomTypes = blocked;
}

// Hidden atoms stay selected, since only FHide changes.
void HideSelectedAtoms() {
    for (std::int32_t k = 1; k <= selected.selnum; ++k) {
        const std::int32_t a = selected.selatoms[static_cast<std::size_t>(k)].atomnum;
        if (a >= 0 && a < AtomsCount) atoms[static_cast<std::size_t>(a)]->FHide = true;
    }
}

void RestoreHiddenAtoms() {
    for (std::int32_t i = 0; i < AtomsCount; ++i) atoms[static_cast<std::size_t>(i)]->FHide = false;
}

// Leaves FSpecHide out, which AtomIsVisible adds. Here typ 1 is hydrogen, 0 a dummy atom and 6
// carbon. The bond lookup comes last, so it runs only for hydrogens that passed the other tests.
bool AtomIsVisible_OrNotDrawn(std::int32_t atomnum) {
    if (atomnum < 0 || atomnum >= AtomsCount) return false;
    const TAtom& atom = *atoms[static_cast<std::size_t>(atomnum)];
    if (atom.FHide || !SceneParams.ShowAtoms) return false;
    if (atom.typ == 1 && !SceneParams.ShowHydrogens) return false;
    if (atom.typ == 0 && !SceneParams.ShowDummies) return false;
    if (atom.typ == 1 && SceneParams.HideHidrogensWithCarbons && AtomIsBondedToAtomType(atomnum, 6)) return false;
    return true;
}

bool AtomIsVisible(std::int32_t atomnum) {
    // The first test rejects numbers out of range, so the lookup after && has a valid index.
    return AtomIsVisible_OrNotDrawn(atomnum) && !atoms[static_cast<std::size_t>(atomnum)]->FSpecHide;
}

}  // namespace qm
