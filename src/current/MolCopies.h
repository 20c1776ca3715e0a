#pragma once
// Copies of the current molecule in the TMolData family for computations, lists of atom
// numbers taken from the selection, and a TMolData applied back to the current molecule
// in the cheapest way its differences allow. A copy holds, per atom in order, position
// and type and, where bonds are copied, every bond that is not hidden. Copies belong to
// the caller. (GetCurMolData, GetSelectedMolData and GetCurVisibleMolData are in
// current/MolQueries.h.)
#include <cstdint>

#include "foundation/arrays.h"
#include "foundation/geometry.h"
#include "molecule/AdvMolData_u.h"
#include "molecule/MolData_axes.h"
#include "molecule/MolData_u.h"
#include "molecule/chemdata_crystal.h"

namespace qm {

TMoldataWithA GetCurMolDataAsWithA();
TMolDataSource GetCurMolDataAsSource();
// With the radii of the current van der Waals set (elements without one: 0, said once).
TMolDataWithRads GetCurMolDataWithVanRadii(bool showerronzero);
// All atoms, visible bonds and the selection in selection order.
TAdvMolData GetCurMolDataAsAdvData();
// GetSelectedMolData when something is selected, else GetCurMolDataAsAdvData.
TAdvMolData GetSelectedOrAllMolData();
// The selected atoms with the bonds among them; oldnums: for each new atom its number
// in the molecule; newnums: for each atom of the molecule its new number or -1.
TMolData GetSelMolDataWithOldNewNumsAndBonds(TIntArray& oldnums, TIntArray& newnums);
// The listed atoms in list order, without bonds (numbers outside the molecule skipped).
TAdvMolData GetMolDataOfChosenAtoms(const TIntArray& atomslist);

// The selected atom numbers in selection order.
TIntArray AllSelectedArray();
TIntArray GetSelectedAtomsArray();
// 0 .. AtomsCount - 1.
TIntArray GetAllAtomsArray();
// Empties the selection and selects the listed atoms in order (white), then recomputes
// the current parameter.
void SetSelectedFromArray(const TIntArray& arr);

// Same atom count and the same type at every position.
bool AtomsInMolDataCorrespondToMolecule(const TMolDataSource& moldata);
// Same bond count and at every position the same type, first and second atom.
bool BondsInMolDataCorrespondToMolecule(const TMolDataSource& moldata);
// The positions of the first min(count) atoms, then AtomsChanged_NoLog(false).
void ApplyMolDataCoords(const TMolDataSource& moldata);
// Makes the current molecule equal to moldata: other atoms replace the molecule (its
// vectors cleared with clearvectors) and run the protocol with a formula change; other
// bonds replace the bonds; else only the coordinates change. Atom objects, captions,
// hidden flags and the selection survive while the atom list stays. No undo snapshot.
void ApplyMolData_NoAutoUpdateKamera(const TMolDataSource& moldata, bool clearvectors);
// The same with clearvectors; the camera is fitted when the molecule was empty.
void ApplyMolData(const TMolDataSource& moldata);

// The current molecule placed in the cell of the lattice vectors: shifted by -centcoord,
// turned so that vecta lies along +x and vectb in the xy plane, taken into fractional
// coordinates, filtered (the slab options), duplicates of the same element closer than
// `cutthreshold` (fractional) dropped, wrapped into the cell with cropxy, and back to
// Cartesian coordinates; cellabc gets the cell (c times newgap with extractabplane).
// False (and with showerrmess a message) for a left-handed set of vectors. The short
// form keeps whole molecules in the cell (extractabplane off, cropxy and cropz on).
bool PrepareDataForCif(const TVect& centcoord, const TVect& vecta, const TVect& vectb, const TVect& vectc,
                       bool showerrmess, TMolData& moldata, TCrystABCParams& cellabc, double cutthreshold);
bool PrepareDataForCif(const TVect& centcoord, const TVect& vecta, const TVect& vectb, const TVect& vectc,
                       bool showerrmess, bool extractabplane, bool cropxy, bool cropz, double newtop,
                       double newthickness, double newgap, TMolData& moldata, TCrystABCParams& cellabc,
                       double cutthreshold);

}  // namespace qm
