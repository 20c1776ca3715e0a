// The current geometric parameter, branches and parameter setting.
#include "current/CurVari.h"

#include <algorithm>
#include <array>
#include <utility>

#include "current/CurBondGraph.h"
#include "current/CurVari_internal.h"
#include "current/MolQueries.h"
#include "current/Molecules.h"
#include "current/ShownVaries.h"

namespace qm {

// Turns the selection into a geometric parameter, finds the atoms that move with each of its ends,
// and sets new values. An edit goes through AtomsPosArray: the positions are copied in, changed
// there and written back to the atoms, so the copy must be refreshed before each edit. Branches
// come from the selection's grey atoms or, failing those, from a walk over the bonds. The last
// part swaps the list of shown parameters for a temporary one while an atom is dragged.
TVariVectsArray AtomsPosArray;
bool hascurvari = false;
TFullVari curvari;
double curvalue = 0.0;

namespace {

// A number outside the molecule gives type 0 instead of failing, so two such atoms compare as
// equal.
TAtomType TypeOf(std::int32_t atomnum) {
    if (atomnum < 0 || atomnum >= AtomsCount) return 0;
    return atoms[static_cast<std::size_t>(atomnum)]->typ;
}

// Two pairs of types equal in order or crosswise.
bool PairMatches(TAtomType a1, TAtomType a2, TAtomType b1, TAtomType b2) {
    return (a1 == b1 && a2 == b2) || (a1 == b2 && a2 == b1);
}

// The atom of 1-based selection entry k.
std::int32_t SelAtom(std::int32_t k) { return selected.selatoms[static_cast<std::size_t>(k)].atomnum; }

// A range with last below first leaves the list empty; callers use this to express "no entries",
// as with 1..0.
void FillFromEntries(TIntArray* list, std::int32_t first, std::int32_t last) {
    if (list == nullptr) return;
    list->Clear();
    for (std::int32_t k = first; k <= last; ++k) list->Add(SelAtom(k));
}

}  // namespace

bool VariesSimilar(const TVariInfo& vari1, const TVariInfo& vari2) {
    if (vari1.typ != vari2.typ) return false;
    switch (vari1.typ) {
        case vtRange:
            return PairMatches(TypeOf(vari1.num1), TypeOf(vari1.num2), TypeOf(vari2.num1), TypeOf(vari2.num2));
        case vtAngle:
            return TypeOf(vari1.num2) == TypeOf(vari2.num2) &&
                   PairMatches(TypeOf(vari1.num1), TypeOf(vari1.num3), TypeOf(vari2.num1), TypeOf(vari2.num3));
        // Ends and middle are compared independently, so types 1-6-7-8 match 8-7-6-1 and also
        // 1-7-6-8.
        case vtAngle2:
            return PairMatches(TypeOf(vari1.num1), TypeOf(vari1.num4), TypeOf(vari2.num1), TypeOf(vari2.num4)) &&
                   PairMatches(TypeOf(vari1.num2), TypeOf(vari1.num3), TypeOf(vari2.num2), TypeOf(vari2.num3));
        default: return false;
    }
}

void WatchCurVari() {
    const TSelected& s = selected;
    hascurvari = true;
    const std::int32_t f = s.firstvari;
    switch (s.selnum) {
        case 2:
            curvari.typ = vtRange;
            curvari.num1 = SelAtom(f);
            curvari.num2 = SelAtom(s.lastvari);
            break;
        case 3:
            curvari.typ = vtAngle;
            curvari.num1 = SelAtom(f);
            curvari.num2 = SelAtom(f + 1);
            curvari.num3 = SelAtom(s.lastvari);
            break;
        case 4:
            curvari.typ = vtAngle2;
            curvari.num1 = SelAtom(f);
            curvari.num2 = SelAtom(f + 1);
            curvari.num3 = SelAtom(f + 2);
            curvari.num4 = SelAtom(s.lastvari);
            break;
        // curvari, curvalue and AtomsPosArray keep their earlier contents here, so hascurvari has
        // to be tested before they are used.
        default: hascurvari = false; return;
    }
    CurSelectedArray(&curvari.branch1, nullptr, &curvari.branch2);
    // Must come before VariValue, which measures the parameter on these copied positions.
    WatchAtomsPosArray();
    curvalue = AtomsPosArray.VariValue(curvari);
}

void CurSelectedArray(TIntArray* branch1, TIntArray* midbranch, TIntArray* branch2) {
    const TSelected& s = selected;
    FillFromEntries(branch1, 1, s.graynum1 > 0 ? s.firstvari - 1 : 0);
    FillFromEntries(midbranch, s.firstvari, s.selnum > 0 ? s.lastvari : s.firstvari - 1);
    FillFromEntries(branch2, s.lastvari + 1, s.graynum2 > 0 ? s.selnum : s.lastvari);
}

void BranchesOnGraph(const TCurBondGraph& graph, TFullVari& vari, bool& cycled) {
    vari.branch1.Clear();
    vari.branch2.Clear();
    cycled = false;
    std::int32_t laststart = vari.num2;
    // A distance has just one atom to block on each side; it is entered twice to fill the pair.
    std::array<std::int32_t, 2> firstblocked{vari.num2, vari.num2};
    std::array<std::int32_t, 2> lastblocked{vari.num1, vari.num1};
    switch (vari.typ) {
        case vtRange: break;
        case vtAngle:
            laststart = vari.num3;
            firstblocked = {vari.num3, vari.num2};
            lastblocked = {vari.num1, vari.num2};
            break;
        case vtAngle2:
            laststart = vari.num4;
            firstblocked = {vari.num4, vari.num3};
            lastblocked = {vari.num1, vari.num2};
            break;
        default: return;
    }
    const std::int32_t n = graph.AtomsCount();
    // An end atom outside the graph leaves both branches empty and cycled false.
    if (vari.num1 < 0 || vari.num1 >= n || laststart < 0 || laststart >= n) return;
    std::vector<char> first;
    std::vector<char> last;
    graph.Reach(vari.num1, firstblocked, first);
    graph.Reach(laststart, lastblocked, last);
    // Reach marks its own start, but the end atoms are already named in vari, so the branches list
    // only the other atoms.
    first[static_cast<std::size_t>(vari.num1)] = 0;
    last[static_cast<std::size_t>(laststart)] = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        const bool f = first[static_cast<std::size_t>(i)] != 0;
        const bool l = last[static_cast<std::size_t>(i)] != 0;
        // In a chain 0-1-2-3 the distance 1-2 gets branches {0} and {3}. In a triangle 0-1-2 the
        // distance 0-1 reaches atom 2 from both ends, so cycled is set and both branches stay
        // empty.
        if (f && l) cycled = true;
        if (f && !l) vari.branch1.Add(i);
        if (l && !f) vari.branch2.Add(i);
    }
}

void GetBranchesWithBonds(TFullVari& vari, bool /*symmetric*/, bool& cycled) {
    // Builds a new graph on each call; BranchesOnGraph takes a ready one, which spares the
    // rebuilding when many parameters are handled for the same bonds.
    BranchesOnGraph(TCurBondGraph(true), vari, cycled);
}

TValuedVari GetFullCurVari(double newvalue, bool symmetric) {
    TValuedVari res;
    res.vari = curvari;
    res.value = newvalue;
    // One explicit branch is enough to skip the bond search, and the other side then stays empty.
    // Branches found here go into the returned copy, not into curvari.
    if (res.vari.branch1.Count() == 0 && res.vari.branch2.Count() == 0) {
        bool cycled = false;
        GetBranchesWithBonds(res.vari, symmetric, cycled);
    }
    return res;
}

TValuedVari GetRangeFullVari(std::int32_t atom1, std::int32_t atom2, double newvalue, bool symmetric,
                             bool& cycled) {
    TValuedVari res;
    res.vari.typ = vtRange;
    res.vari.num1 = atom1;
    res.vari.num2 = atom2;
    res.value = newvalue;
    GetBranchesWithBonds(res.vari, symmetric, cycled);
    return res;
}

TValuedVari GetAngleFullVari(std::int32_t atom1, std::int32_t atom2, std::int32_t atom3, double newvalue,
                             bool symmetric, bool& cycled) {
    TValuedVari res;
    res.vari.typ = vtAngle;
    res.vari.num1 = atom1;
    res.vari.num2 = atom2;
    res.vari.num3 = atom3;
    res.value = newvalue;
    GetBranchesWithBonds(res.vari, symmetric, cycled);
    return res;
}

void WatchAtomsPosArray() {
    AtomsPosArray.SetCount(AtomsCount);
    for (std::int32_t i = 0; i < AtomsCount; ++i) AtomsPosArray[i] = atoms[static_cast<std::size_t>(i)]->pos;
    AtomsPosArray.TotalMove2 = 0.0;
}

void ApplyArrayToAtoms() {
    // If atoms were added or removed since the copy was taken, only the numbers present in both
    // are written.
    const std::int32_t n = std::min(AtomsCount, AtomsPosArray.Count());
    for (std::int32_t i = 0; i < n; ++i) atoms[static_cast<std::size_t>(i)]->pos = AtomsPosArray[i];
}

// curvalue is not written here; WatchCurVari brings it up to date.
void SetCurVariValue(double newvalue, bool symmetric) {
    if (!hascurvari) return;
    const TValuedVari vari = GetFullCurVari(newvalue, symmetric);
    WatchAtomsPosArray();
    AtomsPosArray.SetVari(vari, symmetric);
    ApplyArrayToAtoms();
}

void SetVariesValue(const std::vector<TValuedVari>& varies, bool symmetric) {
    if (varies.empty()) return;
    // The positions are loaded once for the whole list, so all parameters are set on the same
    // working copy before anything reaches the atoms.
    WatchAtomsPosArray();
    AtomsPosArray.SetVaries(varies, symmetric);
    ApplyArrayToAtoms();
}

TVisVariInfo NewVisVariInfo(const TVariInfo& vari) {
    TVisVariInfo res;
    res.vari = vari;
    return res;
}

// ---------------------------------------------------------------------------------
// Parameters of a dragged atom

namespace {

// The user's shown parameters while an atom is dragged.
tshownvaries ParkedShownVaries(false);
// A separate flag is needed because the parked list may itself be empty, when the user had no
// parameters shown.
bool ShownVariesParked = false;

}  // namespace

void SetVariesForMovingAtom(std::int32_t atomnum, std::int32_t baseatom) {
    // Without this a second call would park the previous drag's list, and the user's own would be
    // lost.
    if (ShownVariesParked) ResetVariesForMovingAtom();
    ParkedShownVaries.Clear();
    ShownVaries.Swap(ParkedShownVaries);
    ShownVariesParked = true;
    // Tested after the parking, so an invalid atomnum shows an empty list and still needs the
    // reset.
    if (atomnum < 0 || atomnum >= AtomsCount) return;
    if (baseatom < 0 || baseatom >= AtomsCount) {
        const TIntArray near = FirstBondedAtoms(atomnum, true);
        for (const std::int32_t n : near) ShownVaries.AddVari(RangeVari(atomnum, n));
        // An end atom has no angle of its own, so the angles at its single neighbour are shown.
        if (near.Count() == 1) {
            const std::int32_t n = near[0];
            for (const std::int32_t k : FirstBondedAtoms(n, true))
                if (k != atomnum) ShownVaries.AddVari(AngleVari(atomnum, n, k));
        } else if (near.Count() == 2 || near.Count() == 3) {
            // Two neighbours give one angle and three give three; from four on only the distances
            // appear.
            for (std::int32_t i = 0; i < near.Count(); ++i)
                for (std::int32_t j = i + 1; j < near.Count(); ++j)
                    ShownVaries.AddVari(AngleVari(near[i], atomnum, near[j]));
        }
        return;
    }
    ShownVaries.AddVari(RangeVari(atomnum, baseatom));
    if (!BondExist(atomnum, baseatom)) return;
    TIntArray others = FirstBondedAtoms(baseatom, true);
    // Removed so that no angle has the dragged atom at both ends.
    others.TryFindDelete(atomnum);
    // With more than two other neighbours at the base atom, only the distance is shown.
    if (others.Count() > 2) return;
    for (const std::int32_t k : others) ShownVaries.AddVari(AngleVari(atomnum, baseatom, k));
}

void ResetVariesForMovingAtom() {
    if (!ShownVariesParked) return;
    // Clearing before the swap discards the drag's entries and leaves the parked list empty for
    // the next drag.
    ShownVaries.Clear();
    ShownVaries.Swap(ParkedShownVaries);
    ShownVariesParked = false;
}

bool VariesForMovingAtomShown() { return ShownVariesParked; }

}  // namespace qm
