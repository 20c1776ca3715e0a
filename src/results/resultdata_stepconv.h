#pragma once
// Conversions between a step geometry and a molecule, the expansion of a crystal step's
// unique atoms by its symmetry operations, and the warning about large de-excitations
// of an excited-state step.
//
// The rest of the program works on molecules (TMolData), not on steps: these functions
// build a molecule from one orientation of a step (atom types from the job's atom list
// of that orientation) and write a molecule's coordinates back into a step. Every
// molecule is returned by value and belongs to the caller. Atom types outside the
// element tables (a reader's dummy or ghost atoms, negative numbers) become dummy atoms
// (type 0); a coordinate missing for an atom reads as the origin.
//
// The selection-carrying molecule of the program is built on TMoldataWithA; the
// GetAdvMolData... getters return that base, which the selection molecule is made from.
#include <cstdint>
#include <string>

#include "foundation/geometry.h"
#include "molecule/MolData_axes.h"
#include "molecule/MolData_u.h"
#include "results/resultdata_step.h"

namespace qm {

// ---- Step to molecule.

// One atom per entry of the job's atom list of orientation o: type from that list,
// position from the step's coordinates of orientation o at the same index. No bonds.
// Empty without a job or for an orientation outside 0..3.
TMolData GetMolData_WithoutBonds(const TStepGeometry& step, std::int32_t o);
// GetMolData_WithoutBonds(0) plus every bond of the step (type, atom1, atom2), in order;
// a bond naming an atom outside the molecule is left out.
TMolData GetMolData(const TStepGeometry& step);
// One atom per entry of the job's current atom list: type from the list, position from
// the step's current positions. When the position count differs from the list, the step
// first applies its first orientation.
TMoldataWithA GetAdvMolData_WithoutBonds(TStepGeometry& step);
// The same plus every bond of the step (bonds outside the molecule left out).
TMoldataWithA GetAdvMolData(TStepGeometry& step);
// The same molecule as GetAdvMolData_WithoutBonds, read without touching the step: the
// current positions when they match the atom list, else the first orientation's.
TMoldataWithA GetAdvMolDataConst_WithoutBonds(const TStepGeometry& step);
// The molecule of the job's gradient orientation with atom i moved by displ times
// vector i of the step's vector set `gradnum`; bonds perceived from the distances. A
// vector set that does not exist, or an atom without a vector, moves nothing.
TMolData GetMolData_AddingGradient(const TStepGeometry& step, double displ, std::int32_t gradnum);

// ---- Molecule to step.

// The message shown when a molecule does not fit a step.
inline constexpr const char* cStepAtomsDifferMessage =
    "The types of atoms in stored geometry and current structure on the image are different.";

// Writes the molecule's positions into the coordinates of orientation o. Refused, with
// the message above and nothing written, when the atom count differs from the
// orientation's coordinate count or some atom type differs from the job's atom list of
// that orientation. With `withbonds` the step's bonds become the molecule's (not hidden,
// brief list rebuilt). Then the orientation is applied. True when written.
bool SetMolData(TStepGeometry& step, const TMolDataSource& moldata, std::int32_t o, bool withbonds);
// SetMolData in the job's current orientation, with bonds.
bool SetMoldata(TStepGeometry& step, const TMolDataSource& moldata);
// Position i := atom i's position when the counts are equal; otherwise nothing.
void ApplyMolDataCoords(TStepGeometry& step, const TMolDataSource& moldata);
// The positions become the molecule's atom positions (count follows the molecule).
void AssignCoordsFromMolData(TStepGeometry& step, const TMolDataSource& moldata);

// ---- Crystal.

// The matrix whose columns are the step's three lattice vectors.
TRotMatrix GetRotMatrixFromLatticeVects(const TStepGeometry& step);

// The unique atoms of a crystal step expanded by its symmetry operations: for every
// operation (outer loop) every unique atom (inner loop), in the frame of the unique
// atoms. sourceindexes[k] is the unique atom that atom k came from. Duplicates that two
// operations put on the same point are kept. Empty without operations or unique atoms.
struct TDuplicatedCrystAtoms {
    TMolData atoms;
    TIntArray sourceindexes;
};
TDuplicatedCrystAtoms DuplicateCrystAtoms(const TStepGeometry& step);
// The step's expanded atoms (AddCrystalData().CIFDuplicatedAtoms) become a new set
// made by DuplicateCrystAtoms, each atom's OldNum the unique atom it came from; an
// empty set without operations or unique atoms.
void DuplicateCrystData(TStepGeometry& step);

// ---- Excited states.

// The text of the large-de-excitation warning for the value v ("-0.12").
std::string DeexWarningValueText(double v);
// When the step's spectrum has a de-excitation coefficient above cDeexMaxTransitionVal
// in absolute value, appends the two warning lines to the step's abstract and, when
// `showwarning` is set, shows the warning text as a message. True when warned.
bool CheckBadExcitationsWithDeexShowWarning(TStepGeometry& step, bool showwarning = false);

// ---- Surfaces.

// Where a step's surface goes to be drawn (the isosurface store of the current molecule
// implements it and sets its own drawing style).
class TSurfaceMeshSink {
public:
    virtual ~TSurfaceMeshSink() = default;
    // Adds a point with its normal and returns its number in the store (a store that
    // merges equal points may return an earlier one).
    virtual std::int32_t AddPoint(const TVect& pos, const TVect& normal) = 0;
    virtual void AddTriangle(std::int32_t p1, std::int32_t p2, std::int32_t p3) = 0;
    virtual void AddLine(std::int32_t p1, std::int32_t p2) = 0;
};

// Hands the step's solvent-cavity mesh to `sink`: every vertex as a point with its
// normal; a triangle face as one triangle with its three edges; a polygon face with a
// centre vertex as a fan of triangles around the centre with the edges of its rim; a
// polygon without a centre vertex, or a face naming a vertex that does not exist, is
// skipped. False when the step has no mesh.
bool GenerateCavitySurface(const TStepGeometry& step, TSurfaceMeshSink& sink);

}  // namespace qm
