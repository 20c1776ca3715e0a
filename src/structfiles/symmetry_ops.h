#pragma once
// What the crystal readers (CIF, SHELX) share: the parser of one component of a
// symmetry-operation text ("-x+1/2"), the fold of a fractional coordinate into the
// cell, the cut of atoms that the symmetry expansion puts on one place, and the
// rebuilding of a crystal job's main geometry from its expanded atoms.
//
// Fractional coordinates live in the atom positions (x, y, z = fractions of a, b, c).
// Two folded positions coincide when each of their three coordinates differs by less
// than the tolerance, measured round the cell edge (0.00001 and 0.99999 differ by
// 0.00002). The cut compares each atom only with the atoms of the neighbouring cells of
// a grid over the unit cell, so that large expanded cells are cut in linear time.
#include <cstdint>
#include <functional>
#include <string_view>

#include "foundation/arrays.h"
#include "foundation/geometry.h"
#include "results/resultdata_steprecords.h"

namespace qm {

class TJobData;
class TMolDataSource;

// ---- One component of an operation.

// The 1-based first and last position of the run of decimal digits that contains or
// touches `charpos`: walking left from `charpos` the first character that is not a
// digit sets `begpos` to the position after it (1 when there is none), walking right
// the first one that is not a digit sets `lastpos` to the position before it (the
// length when there is none).
void GetDigitBorders(std::string_view str, std::int32_t charpos, std::int32_t& begpos, std::int32_t& lastpos) noexcept;

// Parses the text that gives one new coordinate ("-x+1/2", "1/2 - y", "x-y", "z+0.25",
// "- x", "X+1") into the row of the operation (the coefficients of x, y and z) and its
// translation. The text is read, letters in either case and blanks ignored, as a sum of
// signed terms: a letter x, y or z (with an optional numeric coefficient, "2x" or
// "2*x"), an integer, a decimal ("0.5", ".5") or a fraction of digits ("1/2"). A
// character that belongs to no term is passed over; an empty text gives a zero row and
// no translation. Never fails.
void GetSymVal(std::string_view symdigitstr, TVect& multvals, double& addval);

// An operation text of three components separated by "," ("-x+1/2, y, -z"): each
// component trimmed and parsed by GetSymVal into the rows and translations of `op`.
// False, with `op` all zero, when the text does not split into exactly three parts.
bool ParseSymOpText(std::string_view text, TSymOpRec& op);

// The identity operation (unit rows, no translation).
TSymOpRec IdentitySymOp() noexcept;

// ---- Folding.

// The fractional part in [0, 1): for val >= 0 the fractional part of val, for val < 0
// the fractional part of val - n + 3 with n the integer nearest to val (halves to
// even). -0.25 gives 0.75, -1.0 and 1.0 give 0; never 1.
double PosFrac(double val) noexcept;
// Every coordinate of every atom folded with PosFrac.
void FoldFracCoords(TMolDataSource& mol) noexcept;

// The distance of two coordinates of [0, 1) measured round the cell edge (at most 0.5).
double FracEdgeDistance(double a, double b) noexcept;

// ---- Coincident atoms.

// Which of the atoms (folded fractional positions) coincide with another one: each of
// the three coordinates closer than `tolerance` round the cell edge (strictly). With
// `sametype` only atoms of one atom type are compared. With `keeplast` an atom is
// flagged when some later atom coincides with it (of several coincident atoms the last
// stays), otherwise when some earlier atom does (the first stays); flagged atoms still
// count for the atoms after them. A tolerance that is not above 0 flags nothing.
TBoolArray FindCoincidentFracAtoms(const TMolDataSource& mol, double tolerance, bool sametype, bool keeplast);

// ---- The program options the crystal readers follow.

struct TCrystalCutSettings {
    bool CutCoordsForCifFiles = true;    // cut coincident atoms of an expansion
    double CutCoordsCifTheshold = 1e-4;  // their tolerance, in fractional coordinates
};
using TCrystalCutSettingsSource = std::function<TCrystalCutSettings()>;
// Installs where the readers take the settings from (the program installs its options;
// an empty function restores the defaults above) and returns the source installed before.
TCrystalCutSettingsSource SetCrystalCutSettingsSource(TCrystalCutSettingsSource source);
TCrystalCutSettings CrystalCutSettings();

// ---- The main geometry of a crystal job.

// The marks of a missing value in the property columns.
inline constexpr double cMissingOccupancy = -999999999.9999;
inline constexpr double cMissingDisorderGroup = -2147483647.0;
// The property columns, in this order.
inline constexpr std::string_view cNumberInAsymmetricUnitProp = "Number in asymmetric unit";
inline constexpr std::string_view cOccupanciesProp = "Occupancies for disordered crystal";

// Rebuilds the job's atom list and main geometry from the main geometry's expanded
// atoms (CIFDuplicatedAtoms): folds them into the cell, with `cutoverlapping` drops each
// atom that coincides (within `mineqatdist`, fractional) with an earlier atom of its type,
// converts the rest to Cartesian coordinates with the main geometry's cell, and gives
// the main geometry the property columns "Number in asymmetric unit", then the
// occupancies and the disorder groups of the unique atoms when those exist. The job's
// slot 0 follows the new atoms; the main geometry's bonds are removed (SupplyBonds
// gives new ones). The expanded and unique atoms, the operations and the cell stay.
void SetCroppedDuplicatedNormCoords(TJobData& job, bool cutoverlapping, double mineqatdist);

}  // namespace qm
