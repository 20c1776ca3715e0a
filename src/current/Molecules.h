#pragma once
// The current molecule: the one molecule the main window shows, held in unit-level
// globals that live for the whole process, with the primitives that add and remove
// atoms and bonds and the change protocol every edit ends with.
//
// Protocol: an edit changes atoms and bonds with the primitives (AddAtom, AddBond,
// RemoveAtom, RemoveBond, which never run the protocol themselves), then ends with
// AtomsChanged (undo snapshot, names, caption, automatic labels, caption styles) or
// AtomsChanged_NoLog, then GenerateScene (current/SceneGeneration.h), then a redraw.
//
// InitCurrentMolecule installs, once at start-up, the current molecule's answers to
// what the renderer asks (the atom and bond objects, the scene switches, the molecule
// size, the atom count), the sphere-picture cache's scheme hook and the molecule
// layer's view of the current molecule (molecule/CurMolAccess.h: fragment placing, the
// force field). Tests and the main window call it.
//
// What this unit asks of later units goes through CurrentHooks (below): automatic
// labels, vectors and meshes. The shown parameters
// (current/ShownVaries.h) and the overlay objects (current/MolObjects.h) are its own. While a hook is empty that part simply does not exist yet.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "current/CoordLog.h"
#include "current/Selection.h"
#include "foundation/arrays.h"
#include "foundation/geometry.h"
#include "molecule/BasicMolDecl_u.h"
#include "molecule/chemdata_brutto.h"  // GetBruttoName of 106 counts
#include "render/atombondclasses_u.h"

namespace qm {

class TShownVectors;  // results/shownvectors_data.h

// Largest molecule for which undo snapshots are taken.
inline constexpr std::int32_t MaxAtomsCountForUsingMolLog = 2000000;

// Which kinds of atoms and bonds are drawn.
struct TSceneParams {
    bool ShowAtoms = true;
    bool ShowBonds = true;
    bool ShowHydrogens = true;
    bool HideHidrogensWithCarbons = false;
    bool ShowDummies = true;
    // No operation sets or reads it.
    bool HideCertainAtoms = false;
    // Atom spheres are drawn with their radius times AtomSizeCoef.
    bool SmallAtoms = false;
    double AtomSizeCoef = 0.5;
};

using TAtomsArray = std::vector<std::unique_ptr<TAtom>>;
using TBondsArray = std::vector<std::unique_ptr<TBond>>;

// What the current molecule asks of later units; installed by them. While empty:
// nothing happens (that part does not exist yet).
struct TCurrentMoleculeHooks {
    // Recomputes the automatic atom labels (with the scheme's AutoLabelsOnAtoms).
    void (*UpdateLabelsOnAtoms_Visibility)() = nullptr;
    // Clears the vectors, planes and labels of the current geometry.
    void (*ClearShownVectors)() = nullptr;
    // Replaces the vectors and planes of the current geometry by copies of a result
    // geometry's (TShownVectors::Assign); installed by the shown-vectors unit together
    // with ClearShownVectors.
    void (*AssignShownVectors)(const TShownVectors& source) = nullptr;
    // The centre of the points of the primary isosurface mesh; false (no mesh points)
    // while empty.
    bool (*PrimaryMeshMidOfPoints)(TVect& mid) = nullptr;
};
extern TCurrentMoleculeHooks CurrentHooks;

// ---------------------------------------------------------------------------------
// Globals

// Single-cylinder bonds start at the sphere surfaces instead of the atom centres.
extern bool lessercyls;
// Size of the molecule for camera and fog (angstrom).
extern double MolSize;
// The display names of the bond styles: "Not visible", "Simple cylinder",
// "Color by elements", "Fragmented".
extern std::array<std::string, 4> bondstylenames;
extern std::int32_t AtomsCount;
extern std::int32_t BondsCount;
// Atoms 0..AtomsCount - 1 and bonds 0..BondsCount - 1 (Atom1 < Atom2); the slot count is
// a capacity (2000 at start), later slots are empty.
extern TAtomsArray atoms;
extern TBondsArray bonds;
extern TCoordLog MolLog;
// Set by every change: crystal data shown for the molecule must be rebuilt.
extern bool CifMustBeRebuilt;
// Set by scene generation when aromatic ring circles are drawn.
extern bool CurrentMoleculeHasAromaticCycles;
extern TSceneParams SceneParams;
extern TSelected selected;
extern bool ShowLabelsOnSelectedAtomsOnly;
extern TExtractModeData ExtractModeData;
extern bool FLastAppliedPointGroup;
extern std::string FLastPointGroupName;
// Called with no sender when the formula may have changed (the main window refreshes
// its caption), and after a change that may alter the formula (set while the
// divide-by-residues window is open). Either may be empty.
extern std::function<void(void*)> UpdateMolCaption;
extern std::function<void(void*)> AtomsBruttoChangeEvent;
// Camera state flags (current/CameraFitting.h).
extern bool KameraInitiated;
extern bool KameraUpdatedForMol;

// Installs the current molecule's hooks into the renderer (once; later calls do
// nothing more).
void InitCurrentMolecule();

// ---------------------------------------------------------------------------------
// Primitives (no change protocol)

// Appends an atom. A type below 0 or above 105 (no element) is stored as a dummy atom
// (0), so that atom numbers given to later AddBond calls stay right.
void AddAtom(double x, double y, double z, int zaryad);
void AddAtom(const TVect& pos, int atomtype);
// Appends a bond Atom1 < Atom2 unless refused (type 255, equal or invalid atoms, or
// with checkalreadyexist an existing bond between them). True when added.
bool AddBond(std::int32_t atom1, std::int32_t atom2, int typ, bool checkalreadyexist);
bool AddBond(std::int32_t atom1, std::int32_t atom2, int typ);
void RemoveBond(std::int32_t bondnum);
// Frees the last bond.
void CutBond();
// Removes the atom with its bonds and renumbers the later atoms in bonds and selection.
void RemoveAtom(std::int32_t atomnum);

// ---------------------------------------------------------------------------------
// Change protocol

// Snapshot (up to MaxAtomsCountForUsingMolLog atoms) named modificationname, then
// AtomsChanged_NoLog.
void AtomsChanged(bool bruttochange, const std::string& modificationname);
// Names and caption (bruttochange), automatic labels, caption styles, CifMustBeRebuilt,
// the formula-change event (bruttochange).
void AtomsChanged_NoLog(bool bruttochange);
// Snapshot, and with bruttochange names and caption; nothing else.
void AtomsChanged_NoAutoLabels(bool bruttochange);
void SetCifHasBeenProjectedAndDrawn();
// Every atom named by element symbol and running number of its element (C1, H3).
void SetAtomsNames();
// Atom captions / bond captions / both take the style of the scheme's caption style.
void SetDefaultAtomsCapInfo();
void SetDefaultBondsCapInfo();
void SetDefaultCapInfo();
// Empties every atom caption text (bond captions stay).
void ClearCaptions();
std::string BondStyleName(int style);

// ---------------------------------------------------------------------------------
// Formula

// 106 counts, the atoms of each type.
TIntArray GetCurBruttoAsAtomsArr();
// The formula text of the current molecule (the default molecule name).
std::string GetCurMolName();
TBruttoArrayCompact GetCurBrutto();

// ---------------------------------------------------------------------------------
// Emptying the molecule

// Frees the bonds from the last to the first.
void ClearBonds();
// Removes the listed atoms (any order, repeats allowed) at once and renumbers the
// bonds; the selection, shown parameters and captions are not touched.
void RemoveAtomsNoCheckSel(const TIntArray& atomnums);
// Scene, bonds, atoms, selection, shown parameters and overlay objects.
void ClearMoleculeExceptShownVectors();
// The same and the vectors of the current geometry.
void ClearMolecule();

}  // namespace qm
