#pragma once
// The ordered selection of atoms of the current molecule, the extraction mode's state
// and the visibility of atoms.
//
// The order of selection matters: the first selected atoms define the geometric
// parameter shown in the main window. Every change of the selection ends with
// WatchVaries (the bookkeeping here) and the recomputation of the current parameter
// (WatchCurVari, current/CurVari.h).
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/arrays.h"
#include "molecule/MolData_u.h"
#include "molecule/chemdata_u.h"
#include "molecule/varigeometry.h"

namespace qm {

struct tseltype {
    std::int32_t atomnum = 0;
    // White selection; false: grey.
    bool whiteselect = true;
};

// How a set of atoms combines with the selection.
enum TRectSelMode : std::uint8_t { rsmMakeSel, rsmAddSel, rsmDeSel, rsmInverseSel, rsmKeepSel };

struct TSelected {
    std::int32_t selnum = 0;
    // Leading and trailing grey (branch) entries; 0 in this program.
    std::int32_t graynum1 = 0;
    std::int32_t graynum2 = 0;
    // Entries firstvari..lastvari (1-based) define the current parameter.
    std::int32_t firstvari = 1;
    std::int32_t lastvari = 0;
    // Entries 1..selnum in selection order; entry 0 is not used. Always at least
    // selnum + 1 entries.
    std::vector<tseltype> selatoms = std::vector<tseltype>(1);

    // AddSelected(atomnum, true, allowdeselect).
    void AddSelected(std::int32_t atomnum, bool allowdeselect);
    // Appends the atoms, white, without a duplicate check and without recomputation.
    void AddSelected(const TIntArray& atomnums);
    // Appends the atoms not yet selected (white), then recomputes.
    void AddSelectedCheckAlready(const TIntArray& atomnums);
    // Combines the selection with the set (replace, union, remove, symmetric
    // difference, intersection), keeping the order of the old selection first.
    void AnyAddSelected(const TIntArray& atomnums, TRectSelMode addselmode);
    // 1-based position in the selection, -1 when not selected.
    std::int32_t FindAtomInSelected(std::int32_t atomnum) const;
    // Removes the atom's entry when selected (later entries move up), then recomputes.
    void DeselectAtom(std::int32_t atomnum);
    // Empties the selection, then recomputes.
    void DeselectAll();
    std::int32_t SelCapacity() const { return static_cast<std::int32_t>(selatoms.size()); }
    // Never below selnum + 1 entries.
    void SetSelCapacity(std::int32_t newcapacity);
    TIntArray GetAsIntArray() const;
    // The selected atoms, or every atom 0..AtomsCount - 1 when nothing is selected.
    TIntArray GetSelectedOrAllAsIntArray() const;
    // With 2, 3 or 4 selected atoms the distance, angle or dihedral over entries
    // 1..selnum; else false.
    bool GetVari(TVariInfo& res) const;
    // As GetVari; on false shows "2, 3 or 4 atoms specifying a geometrical parameter
    // (distance, angle or dihedral) must be selected.".
    bool GetVariWithErrMess(TVariInfo& res) const;
    // The parameter; raises Exception("2,3 or 4 atoms must be selected.") otherwise.
    TVariInfo GetVariOrExcept() const;
    // The atom number of entry indexfrom0 + 1.
    std::int32_t AtomsFrom0(std::int32_t indexfrom0) const {
        return selatoms[static_cast<std::size_t>(indexfrom0) + 1].atomnum;
    }
};

// Adds the atom (when not selected: appended with its white/grey flag, and its
// GraySelection set to not whiteselect) or, with allowdeselect, removes it; without
// allowdeselect a selected atom changes nothing (no recomputation).
void AddSelected(std::int32_t atomnum, bool whiteselect, bool allowdeselect);
// The selection bookkeeping: firstvari 1, lastvari selnum, no grey entries.
void WatchVaries();
// The new selection: the atoms bonded to the selected ones (no hydrogen bonds) and not
// selected, then the old selection, all white.
void ExpandSelection();
// ExpandSelection with the extraction's blocked atom types ignored meanwhile.
void ExpandSelectionSimple();
// Hides every selected atom (FHide); shows every atom again.
void HideSelectedAtoms();
void RestoreHiddenAtoms();

// One step of the extraction mode.
struct TExtrMDSelectionAtom {
    // The atom's number in the whole structure.
    std::int32_t num = 0;
    // Drawn as a dummy atom because its type is blocked.
    bool shownasdummyme = false;
};

struct TExtrMDSelection {
    std::int32_t atomscount = 0;
    std::vector<TExtrMDSelectionAtom> atoms;

    void Finalize() {
        atoms.clear();
        atoms.shrink_to_fit();
    }
    // Takes the other step's count and sizes atoms to it.
    void Assign(const TExtrMDSelection& otherselection) {
        atomscount = otherselection.atomscount;
        atoms.resize(static_cast<std::size_t>(std::max(otherselection.atomscount, 0)));
    }
};

inline constexpr std::int32_t MaxExtractionSteps = 1001;

struct TExtractModeData {
    // The whole structure, saved when extraction starts.
    std::unique_ptr<TMolData> FSavedBigMol;
    bool ExtractionMode = false;
    bool InvertedMode = false;
    std::int32_t SelectionsCount = 0;
    std::vector<TExtrMDSelection> Selections = std::vector<TExtrMDSelection>(MaxExtractionSteps);
    bool HasNonExtractedAtomTypes = false;
    // Blocked atoms at the border stay in the step, drawn as dummies.
    bool ShowBlockedAtomsAsDummies = true;
    std::array<bool, AtomTypesCount> NonExtractedAtomTypes{};
};

// The atom exists, is not hidden by the user and passes the scene settings (atoms,
// hydrogens, dummies, hydrogens on carbons).
bool AtomIsVisible_OrNotDrawn(std::int32_t atomnum);
// As above and not hidden by the automatic labels.
bool AtomIsVisible(std::int32_t atomnum);

}  // namespace qm
