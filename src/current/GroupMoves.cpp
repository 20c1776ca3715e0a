// Removing atoms, parking the molecule, moving groups and recomputing bonds.
#include "current/GroupMoves.h"

#include <algorithm>

#include "current/BondPerception.h"
#include "current/CurShownVectors.h"
#include "current/CurVari.h"
#include "current/MolCopies.h"
#include "current/MolObjects.h"
#include "current/MolQueries.h"
#include "current/Molecules.h"
#include "current/SceneGeneration.h"
#include "current/ShownVaries.h"
#include "platform/random_source.h"
#include "render/bitmapfuncs32b3d.h"
#include "render/withspheremaps.h"

namespace qm {

// The selected numbers are passed as a separate array, and the count in selected is zeroed only
// after the removal. Zeroing it before the two Watch calls matters, because the old numbers no
// longer fit the shortened atom list.
void RemoveSelectedAtoms() {
    RemoveAtomsNoCheckSel(AllSelectedArray());
    selected.selnum = 0;
    WatchVaries();
    WatchCurVari();
}

// Each object is looked up again just before it goes, since every removal can shift the numbers of
// the atoms behind it. A negative result from FindAtom means there is nothing to remove.
void RemoveAtoms(const std::vector<TAtom*>& atomslist) {
    for (const TAtom* atom : atomslist) {
        const std::int32_t num = FindAtom(atom);
        if (num >= 0) RemoveAtom(num);
    }
}

// With numbers 2 and 5, removing atom 2 moves the former atom 5 to number 4; the pointer collected
// beforehand still finds it. The list only borrows the objects, which the atoms array owns.
void RemoveAtoms(const TIntArray& atomnums) {
    std::vector<TAtom*> list;
    for (const std::int32_t a : atomnums)
        if (a >= 0 && a < AtomsCount) list.push_back(atoms[static_cast<std::size_t>(a)].get());
    RemoveAtoms(list);
}

// ---------------------------------------------------------------------------------
// Parking the molecule

namespace {

// Owns the atoms and bonds while they are parked. The counts are kept separately because the
// arrays can hold more slots than are in use. The overlay objects are parked by SaveDeleteObjects
// and not here.
struct TParkedMolecule {
    TAtomsArray atoms;
    TBondsArray bonds;
    std::int32_t atomscount = 0;
    std::int32_t bondscount = 0;
    TSelected selection;
    TPosition kamera;
    double kamzx = 0;
    TVect rotationpoint;
    TShownVectors constantvectors;
};

TParkedMolecule Parked;
// True from the end of SaveMolecule to the end of RestoreMolecule; the contents of Parked mean
// something only while it is set.
bool FMoleculeSaved = false;

// The atoms leave or join the molecule: the sphere-picture counts follow, and the
// figures of an earlier scene are forgotten.
void AtomsLeave(std::int32_t count, const TAtomsArray& list) {
    for (std::int32_t i = 0; i < count; ++i) {
        TAtom& atom = *list[static_cast<std::size_t>(i)];
        RemovedAtomOfType(atom.typ);
        atom.fsphere = nullptr;
    }
}

void AtomsJoin(std::int32_t count, const TAtomsArray& list) {
    for (std::int32_t i = 0; i < count; ++i) {
        TAtom& atom = *list[static_cast<std::size_t>(i)];
        AddAtomOfType(atom.typ);
        atom.fsphere = nullptr;
    }
}

}  // namespace

bool SaveMolecule() {
    if (FMoleculeSaved || ObjectsParked()) return false;
    // This must run before the move below, as it reads the atom objects through the current array.
    AtomsLeave(AtomsCount, atoms);
    Parked.atoms = std::move(atoms);
    Parked.bonds = std::move(bonds);
    Parked.atomscount = AtomsCount;
    Parked.bondscount = BondsCount;
    // The moved-from arrays are replaced by new ones with 2000 slots, so the empty molecule starts
    // from a defined state.
    atoms = TAtomsArray(2000);
    bonds = TBondsArray(2000);
    AtomsCount = 0;
    BondsCount = 0;
    SaveDeleteObjects();
    Parked.kamera = Kamera;
    Parked.kamzx = kamzx;
    Parked.rotationpoint = RotationPoint;
    // The selection is copied whole before its count is zeroed, so its numbers come back together
    // with the atoms they refer to.
    Parked.selection = selected;
    selected.selnum = 0;
    WatchVaries();
    WatchCurVari();
    Parked.constantvectors = std::move(ConstantShownVectors);
    // A moved-from object has no guaranteed contents, so the empty state is set explicitly.
    ConstantShownVectors = TShownVectors{};
    ClearShownVaries();
    FMoleculeSaved = true;
    return true;
}

bool RestoreMolecule() {
    if (!FMoleculeSaved) return false;
    // The molecule on show is cleared through the usual routine before the parked arrays overwrite
    // the globals.
    ClearMoleculeExceptShownVectors();
    atoms = std::move(Parked.atoms);
    bonds = std::move(Parked.bonds);
    AtomsCount = Parked.atomscount;
    BondsCount = Parked.bondscount;
    // The counterpart of AtomsLeave, run once the arrays and counts are back, so both calls handle
    // the same atoms.
    AtomsJoin(AtomsCount, atoms);
    RestoreSavedObjects();
    Kamera = Parked.kamera;
    kamzx = Parked.kamzx;
    kamzy = kamzx * optionsvycoef;
    RotationPoint = Parked.rotationpoint;
    selected = Parked.selection;
    // The parameters are recomputed only now, when atoms and selection belong together again.
    WatchVaries();
    WatchCurVari();
    ConstantShownVectors = std::move(Parked.constantvectors);
    Parked = TParkedMolecule{};
    FMoleculeSaved = false;
    return true;
}

bool MoleculeSaved() { return FMoleculeSaved; }

// ---------------------------------------------------------------------------------
// Moves

namespace {

// An atom listed twice is moved twice, so callers that want one move per atom pass distinct
// numbers.
template <class Move>
void ForGroup(const TIntArray& group, Move&& move) {
    for (const std::int32_t a : group)
        if (a >= 0 && a < AtomsCount) move(atoms[static_cast<std::size_t>(a)]->pos);
}

// Turns the group by transpose(K) x turn x K about centpos, K the camera's rotation.
void RotateGroup(const TVect& centpos, const TIntArray& group, TRotMatrix (*turn)(const TRotMatrix&, double),
                 double value) {
    const TRotMatrix& k = Kamera.rotmatrix;
    // MultMatrixes(m1, m2) applies m1 first: K, then the turn, then back.
    const TRotMatrix m = MultMatrixes(turn(k, value), UnderMatrix(k));
    // Only the offset from centpos is turned, so an atom lying exactly at centpos stays where it
    // is.
    ForGroup(group, [&](TVect& p) { p = SumVects(centpos, RotateVect(SubstrVects(p, centpos), m)); });
}

}  // namespace

void MoveGroup(const TIntArray& group, const TVect& addvect) {
    ForGroup(group, [&](TVect& p) { p = SumVects(p, addvect); });
}

void RotateGroupByx(const TVect& centpos, const TIntArray& group, double value) {
    RotateGroup(centpos, group, &RotateMatrixByx, value);
}

void RotateGroupByy(const TVect& centpos, const TIntArray& group, double value) {
    RotateGroup(centpos, group, &RotateMatrixByy, value);
}

void RotateGroupByz(const TVect& centpos, const TIntArray& group, double value) {
    RotateGroup(centpos, group, &RotateMatrixByz, value);
}

void AddSomeRandom() {
    for (std::int32_t i = 0; i < AtomsCount; ++i) {
        TVect& p = atoms[static_cast<std::size_t>(i)]->pos;
        // Each shift lies between -5e-8 and 5e-8; a random number of 0.75, for example, adds
        // 2.5e-8.
        p.x += (Random() - 0.5) * 1e-7;
        p.y += (Random() - 0.5) * 1e-7;
        p.z += (Random() - 0.5) * 1e-7;
    }
}

// ---------------------------------------------------------------------------------
// Bonds

void CountBondsForAnyNumberOfAtoms(bool showprogress) {
    // The perception runs on a copy, and only the resulting bonds are written back, so the atom
    // objects stay.
    TMolData mol = GetCurMolData();
    mol.CountBonds(true, true, showprogress);
    ApplyMolDataBonds(mol);
    AtomsChanged_NoLog(false);
}

namespace {

void CutOverlapping(double mindist, bool showprogress) {
    TMolData mol = GetCurMolData();
    mol.CropOverlappingAtoms(mindist, showprogress);
    // Cropping only takes atoms away, so an equal count means nothing was cut and the molecule is
    // left untouched. A different count makes ApplyMolData rebuild the whole molecule, which
    // replaces the atom objects.
    if (mol.AtomsCount() != AtomsCount) ApplyMolData(mol);
}

}  // namespace

void CutOverlappingAtoms(double mindist, bool showprogress) {
    CutOverlapping(mindist, showprogress);
    AtomsChanged(true, "Cut overlapping atoms");
}

void CutOverlappingAtoms_NoLog(double mindist, bool showprogress) {
    CutOverlapping(mindist, showprogress);
    AtomsChanged_NoLog(false);
}

}  // namespace qm
