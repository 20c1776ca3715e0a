#pragma once
// Bond perception with a report of what limited it.
//
// TMolData::CountBonds replaces a molecule's bonds by the ones perceived from atom types
// and distances with the possible-bonds table. Large structures get less than the full
// treatment: above kCountBondsAtomLimit atoms nothing is perceived unless the caller
// lifts the limit, above kSlowModeAtomLimit atoms the slow mode (hydrogen bonds and the
// valence adjustment) is switched off, and from kValenceAdjustAtomLimit atoms on the
// valence adjustment is skipped. CountBondsWithReport does the same work as CountBonds
// and tells the caller which of these limits applied, so that a window can say why a
// structure shows no bonds or no hydrogen bonds.
#include <cstdint>
#include <vector>

#include "molecule/MolData_u.h"

namespace qm {

// Without `foranynumberofatoms`, molecules of more atoms get no bonds at all.
inline constexpr std::int32_t kCountBondsAtomLimit = 5000;
// Above this many atoms the slow mode is switched off (and the hydrogen-bond search when
// the table asks for it).
inline constexpr std::int32_t kSlowModeAtomLimit = 2000;
// The valence adjustment runs only on molecules of fewer atoms.
inline constexpr std::int32_t kValenceAdjustAtomLimit = 500;
// Atoms of one element closer than this (angstrom) are one atom given several times: of
// each such group only the atom with the highest index takes part in perception (the one
// that cutting overlapping atoms keeps), the others get no bonds. So a structure whose
// lines repeat costs time and memory in proportion to its atoms, not to their square.
inline constexpr double kCoincidentAtomsDist = 0.1;

// For each atom, the atom that stands for it when atoms coincide: -1 when it stands for
// itself, else the later atom of its element within kCoincidentAtomsDist that bond
// perception takes in its place (atoms whose position is no finite number stand for
// themselves). Time and memory linear in the atoms. Another distance (above 0) may be
// given: the same search with it.
std::vector<std::int32_t> CoincidentAtomsKeepers(const TMolDataSource& mol, double dist = kCoincidentAtomsDist);

struct TCountBondsReport {
    // Atoms left without bonds because a later atom of their element lies within
    // kCoincidentAtomsDist of them.
    std::int32_t CoincidentAtoms = 0;
    // The molecule had more than kCountBondsAtomLimit atoms and the limit was not lifted:
    // it was left without bonds.
    bool StoppedByAtomLimit = false;
    // Perception is switched off in the possible-bonds table (or there were no atoms).
    bool Disabled = false;
    // The slow mode was asked for but switched off by the molecule's size.
    bool SlowModeLimited = false;
    // The hydrogen-bond search was asked for but switched off by the molecule's size.
    bool HBondsLimited = false;
    // The table asks for the valence adjustment and the slow mode was asked for, but the
    // molecule was too large for it.
    bool ValenceAdjustSkipped = false;
    // The user (or the program closing) stopped perception through the progress window:
    // the bonds found until then are kept.
    bool StoppedByUser = false;

    // Some size limit kept perception from running in full.
    bool LimitedBySize() const noexcept {
        return StoppedByAtomLimit || SlowModeLimited || HBondsLimited || ValenceAdjustSkipped;
    }
};

// Exactly what mol.CountBonds(foranynumberofatoms, slowmode, showprogress) does, with the
// report of the limits that applied.
TCountBondsReport CountBondsWithReport(TMolData& mol, bool foranynumberofatoms, bool slowmode, bool showprogress);

}  // namespace qm
