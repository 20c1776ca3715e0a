// The selection and the visibility of atoms.
#include "current/Selection.h"

#include <algorithm>

#include "current/MolQueries.h"
#include "current/Molecules.h"
#include "foundation/qm_exception.h"
#include "platform/ui_services.h"

namespace qm {

namespace {

void WatchCurVariNow() {
    if (CurrentHooks.WatchCurVari != nullptr) CurrentHooks.WatchCurVari();
}

void Recompute() {
    WatchVaries();
    WatchCurVariNow();
}

void SetGraySelection(std::int32_t atomnum, bool gray) {
    if (atomnum >= 0 && atomnum < AtomsCount) atoms[static_cast<std::size_t>(atomnum)]->GraySelection = gray;
}

}  // namespace

void WatchVaries() {
    selected.firstvari = 1;
    selected.lastvari = selected.selnum;
    selected.graynum1 = 0;
    selected.graynum2 = 0;
}

void AddSelected(std::int32_t atomnum, bool whiteselect, bool allowdeselect) {
    TSelected& s = selected;
    const std::int32_t found = s.FindAtomInSelected(atomnum);
    if (found > 0) {
        if (!allowdeselect) return;
        s.selatoms.erase(s.selatoms.begin() + found);
        --s.selnum;
        if (s.SelCapacity() < s.selnum + 1) s.selatoms.resize(static_cast<std::size_t>(s.selnum) + 1);
    } else {
        if (s.SelCapacity() < s.selnum + 2) s.selatoms.resize(s.selatoms.size() + 3000);
        ++s.selnum;
        s.selatoms[static_cast<std::size_t>(s.selnum)] = {atomnum, whiteselect};
        SetGraySelection(atomnum, !whiteselect);
    }
    Recompute();
}

void TSelected::AddSelected(std::int32_t atomnum, bool allowdeselect) { qm::AddSelected(atomnum, true, allowdeselect); }

void TSelected::AddSelected(const TIntArray& atomnums) {
    const std::int32_t first = selnum + 1;
    selnum += atomnums.Count();
    if (SelCapacity() < selnum + 1) selatoms.resize(static_cast<std::size_t>(selnum) + 3000);
    for (std::int32_t i = 0; i < atomnums.Count(); ++i)
        selatoms[static_cast<std::size_t>(first + i)] = {atomnums[i], true};
}

void TSelected::AddSelectedCheckAlready(const TIntArray& atomnums) {
    TIntArray add;
    for (std::int32_t i = 0; i < atomnums.Count(); ++i)
        if (FindAtomInSelected(atomnums[i]) < 0 && add.Find(atomnums[i]) < 0) add.Add(atomnums[i]);
    AddSelected(add);
    Recompute();
}

void TSelected::AnyAddSelected(const TIntArray& atomnums, TRectSelMode addselmode) {
    const TIntArray old = GetAsIntArray();
    TIntArray result;
    switch (addselmode) {
        case rsmMakeSel: result.Assign(atomnums); break;
        case rsmAddSel:
            result.Assign(old);
            for (std::int32_t i = 0; i < atomnums.Count(); ++i)
                if (result.Find(atomnums[i]) < 0) result.Add(atomnums[i]);
            break;
        case rsmDeSel:
            for (std::int32_t i = 0; i < old.Count(); ++i)
                if (atomnums.Find(old[i]) < 0) result.Add(old[i]);
            break;
        case rsmInverseSel:
            for (std::int32_t i = 0; i < old.Count(); ++i)
                if (atomnums.Find(old[i]) < 0) result.Add(old[i]);
            for (std::int32_t i = 0; i < atomnums.Count(); ++i)
                if (old.Find(atomnums[i]) < 0 && result.Find(atomnums[i]) < 0) result.Add(atomnums[i]);
            break;
        case rsmKeepSel:
            for (std::int32_t i = 0; i < old.Count(); ++i)
                if (atomnums.Find(old[i]) >= 0) result.Add(old[i]);
            break;
    }
    selnum = 0;
    AddSelected(result);
    Recompute();
}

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

void TSelected::DeselectAll() {
    selnum = 0;
    Recompute();
}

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
    return AtomIsVisible_OrNotDrawn(atomnum) && !atoms[static_cast<std::size_t>(atomnum)]->FSpecHide;
}

}  // namespace qm
