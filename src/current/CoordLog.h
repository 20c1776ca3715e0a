#pragma once
// The undo log of the current molecule: up to 49 named snapshots of its atoms (type,
// position, caption) and visible bonds (type, atoms, caption), with a cursor that undo
// and redo move. Selection, hidden flags, shown parameters, vectors, camera and display
// settings are not part of a snapshot; hidden bonds are not stored.
//
// Every change of the molecule appends its snapshot after it is made (AtomsChanged),
// so the snapshot under the cursor always equals the molecule shown; undo goes back
// one snapshot and rebuilds the molecule from it (ApplyCurCoord), redo forward.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/geometry.h"
#include "molecule/chemdata_u.h"
#include "render/picsandcaptions.h"

namespace qm {

struct TCoordLogAtom {
    TAtomType typ = 0;
    TVect pos;
    // Shares the record of the scheme's caption style when the atom's caption has no
    // text and that style.
    TSharedCaption caption;
};

struct TCoordLogBond {
    TBondType typ = btSingle;
    std::int32_t atom1 = 0;
    std::int32_t atom2 = 0;
    // Shares the bond's record when the bond has none of its own.
    TSharedCaption caption;
};

struct TCoordLogRec {
    std::string lastchangename;
    std::int32_t atomscount = 0;
    std::vector<TCoordLogAtom> atoms;
    std::int32_t bondscount = 0;
    std::vector<TCoordLogBond> bonds;
    bool CifHasBeenProjectedAndDrawn = false;
};

class TCoordLog {
public:
    // Snapshots are held in entries 1..49 of this many.
    static constexpr std::int32_t MaxCoordsEntries = 51;
    // The most snapshots a log holds.
    static constexpr std::int32_t MaxSnapshots = 49;

    TCoordLog();
    ~TCoordLog() { Clear(); }
    TCoordLog(const TCoordLog&) = delete;
    TCoordLog& operator=(const TCoordLog&) = delete;

    // Appends a snapshot of the current molecule named "???" / lastchangename: the
    // oldest snapshots are dropped down to 48, an undone (redo) branch is discarded,
    // and the cursor moves onto the new snapshot.
    // Nothing while the log is not recording.
    void RememberCurMolecule();
    void RememberCurMolecule(const std::string& lastchangename);
    // A run without a window (the conversion form) has nothing to undo: its log takes
    // no snapshots. On by default.
    void SetRecording(bool on) noexcept { FRecording = on; }
    bool Recording() const noexcept { return FRecording; }
    // Renames the newest snapshot (nothing while the log is empty).
    void SetLastModificationName(const std::string& name);
    // How many snapshots the log has taken since it was made (never goes back, also not
    // when old snapshots are dropped or the log is cleared): a caller compares two
    // readings to know whether something took a snapshot in between.
    std::uint64_t SnapshotsTaken() const { return FSnapshotsTaken; }
    // The name of snapshot coordnum (0-based); empty for a number outside the log.
    std::string ModificationName(std::int32_t coordnum) const;
    bool PrevCoordAvailable() const { return FCoordsCount > 0 && FCurCoord > 0; }
    bool NextCoordAvailable() const { return FCoordsCount > 0 && FCurCoord < FCoordsCount - 1; }
    bool GoToPrevCoord();
    bool GoToNextCoord();
    // Rebuilds the current molecule from the snapshot under the cursor (ClearMolecule,
    // the atoms and bonds with their captions, AtomsChanged_NoLog(true)); nothing while
    // the log is empty. The caller regenerates the scene and redraws.
    void ApplyCurCoord();
    void Clear();
    // Frees snapshot 0 and moves the later ones down; the cursor stays.
    void DeleteFirstCoord();
    // Frees the arrays and captions of snapshot num and clears its name and counts.
    void FreeCoord(std::int32_t num);
    // Marks the newest snapshot as drawn with projected crystal data.
    void SetCifHasBeenProjectedAndDrawn();

    std::int32_t FCoordsCount = 0;
    std::int32_t FCurCoord = 0;
    // Snapshot i lives in FCoords[i + 1]; entry 0 is not used.
    std::vector<TCoordLogRec> FCoords;

    const TCoordLogRec& Coord(std::int32_t num) const { return FCoords[static_cast<std::size_t>(num) + 1]; }

private:
    std::uint64_t FSnapshotsTaken = 0;
    bool FRecording = true;
    TCoordLogRec& CoordRec(std::int32_t num) { return FCoords[static_cast<std::size_t>(num) + 1]; }
};

}  // namespace qm
