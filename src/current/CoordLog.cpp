// The undo log.
#include "current/CoordLog.h"

#include <algorithm>

#include "current/Molecules.h"
#include "render/SchemeProps_u.h"

namespace qm {

// Records the molecule's atoms and visible bonds as snapshots and rebuilds the molecule from one
// of them. RememberCurMolecule appends at the end and puts the cursor there. GoToPrevCoord and
// GoToNextCoord move only the cursor, so the molecule changes only once ApplyCurCoord follows. The
// record vector keeps its fixed size throughout: FCoordsCount says how many entries are in use,
// and freeing one resets it in place.
TCoordLog::TCoordLog() : FCoords(MaxCoordsEntries) {}

void TCoordLog::RememberCurMolecule() { RememberCurMolecule("???"); }

void TCoordLog::RememberCurMolecule(const std::string& lastchangename) {
    if (!FRecording) return;
    while (FCoordsCount > MaxSnapshots - 1) DeleteFirstCoord();
    // With 5 snapshots and the cursor on 2, snapshots 3 and 4 are freed, the count becomes 3, and
    // the new snapshot takes number 3.
    if (FCurCoord < FCoordsCount - 1) {
        for (std::int32_t i = FCurCoord + 1; i < FCoordsCount; ++i) FreeCoord(i);
        FCoordsCount = FCurCoord + 1;
    }
    ++FCoordsCount;
    TCoordLogRec& rec = CoordRec(FCoordsCount - 1);
    rec = TCoordLogRec{};
    rec.atomscount = AtomsCount;
    rec.atoms.resize(static_cast<std::size_t>(AtomsCount));
    const TSharedCaption style = info != nullptr ? TSharedCaption(info->captionstyle) : TSharedCaption();
    for (std::int32_t i = 0; i < AtomsCount; ++i) {
        const TAtom& atom = *atoms[static_cast<std::size_t>(i)];
        TCoordLogAtom& entry = rec.atoms[static_cast<std::size_t>(i)];
        entry.typ = atom.typ;
        entry.pos = atom.pos;
        entry.caption.AssignSharingStyle(atom.caption, style);
    }
    rec.bonds.reserve(static_cast<std::size_t>(std::max(BondsCount, 0)));
    for (std::int32_t j = 0; j < BondsCount; ++j) {
        const TBond& bond = *bonds[static_cast<std::size_t>(j)];
        if (bond.FHide) continue;
        rec.bonds.push_back({bond.Typ, bond.Atom1, bond.Atom2, bond.caption});
    }
    // Counted from the stored list, because skipped hidden bonds can make it shorter than
    // BondsCount.
    rec.bondscount = static_cast<std::int32_t>(rec.bonds.size());
    rec.lastchangename = lastchangename;
    FCurCoord = FCoordsCount - 1;
    ++FSnapshotsTaken;
}

// After an undo the newest snapshot is not the one under the cursor; the name still goes to the
// newest.
void TCoordLog::SetLastModificationName(const std::string& name) {
    if (FCoordsCount > 0) CoordRec(FCoordsCount - 1).lastchangename = name;
}

std::string TCoordLog::ModificationName(std::int32_t coordnum) const {
    if (coordnum < 0 || coordnum >= FCoordsCount) return {};
    return Coord(coordnum).lastchangename;
}

bool TCoordLog::GoToPrevCoord() {
    if (!PrevCoordAvailable()) return false;
    --FCurCoord;
    return true;
}

bool TCoordLog::GoToNextCoord() {
    if (!NextCoordAvailable()) return false;
    ++FCurCoord;
    return true;
}

void TCoordLog::ApplyCurCoord() {
    if (FCoordsCount <= 0 || FCurCoord < 0 || FCurCoord >= FCoordsCount) return;
    // The snapshot is copied first: nothing below may touch the log's own records.
    const TCoordLogRec rec = Coord(FCurCoord);
    ClearMolecule();
    for (const TCoordLogAtom& a : rec.atoms) {
        AddAtom(a.pos, a.typ);
        atoms[static_cast<std::size_t>(AtomsCount - 1)]->SetCaption(*a.caption);
    }
    for (const TCoordLogBond& b : rec.bonds) {
        // The caption goes to the last bond in the list, so it is set only when AddBond reports
        // success; otherwise the bond before would receive it.
        if (AddBond(b.atom1, b.atom2, b.typ, false)) bonds[static_cast<std::size_t>(BondsCount - 1)]->SetCaption(b.caption);
    }
    // A logged change would append a snapshot here and discard the redo branch, which must survive
    // an undo.
    AtomsChanged_NoLog(true);
}

void TCoordLog::Clear() {
    for (std::int32_t i = 0; i < FCoordsCount; ++i) FreeCoord(i);
    FCoordsCount = 0;
}

void TCoordLog::DeleteFirstCoord() {
    if (FCoordsCount <= 0) return;
    FreeCoord(0);
    // Moves the freed record behind the last used one, so lowering the count drops an empty entry.
    // With one snapshot the rotation does nothing.
    std::rotate(FCoords.begin() + 1, FCoords.begin() + 2, FCoords.begin() + 1 + FCoordsCount);
    --FCoordsCount;
}

void TCoordLog::FreeCoord(std::int32_t num) {
    if (num < 0 || num + 1 >= static_cast<std::int32_t>(FCoords.size())) return;
    CoordRec(num) = TCoordLogRec{};
}

void TCoordLog::SetCifHasBeenProjectedAndDrawn() {
    if (FCoordsCount > 0) CoordRec(FCoordsCount - 1).CifHasBeenProjectedAndDrawn = true;
}

}  // namespace qm
