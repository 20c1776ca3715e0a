#pragma once
// Gaussian cube files: the text of one or several values-on-a-grid (orbitals, densities,
// potentials) with the molecule, read into the store as cube jobs (one per grid) and
// written back from the store's cube jobs as one multi-grid file.
//
// A cube job is a job of type jtcube whose final geometry is a TSurfGeometry: the atoms
// and their positions, the grid's origin, steps (angstrom, axes along x, y, z) and point
// counts, and the values. Its Tag is the grid's 0-based index among the grids of its
// file; FHasMONum and FMONum (number - 1) carry the orbital number the file lists.
//
// The text, lines counted from the first of the file (or of a "$CUBE" block):
//   title lines      every line before the origin line; the last names the jobs
//   origin line      atom count (negative when an orbital list follows), x, y, z
//   three axis lines point count, then the axis vector (only the axis's own component
//                    may be non-zero)
//   atom lines       element number, nuclear charge, x, y, z (one per atom)
//   orbital list     with a negative atom count: the number of grids, then each grid's
//                    orbital number, on one or more lines
//   data             for every x (slowest) and y one record of z-runs, six values a line,
//                    each record on a new line; with several grids the values of all
//                    grids for one z stand together (grid index fastest)
// Lengths are bohr. A negative point count marks the variant whose lengths are angstrom
// (the count is its magnitude).
//
// The values themselves are read by the grid library (it also evaluates orbitals on
// grids); it installs its reader here at start-up. Without one the grids keep zeros.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "orbitals/resultdata_surfgeometry.h"
#include "results/parserlist_u.h"

namespace qm {

// Reads the values of a grid whose box is set from the data block that starts at line
// `begline`: grid `curorb` (0-based) of `orbcount` interleaved grids.
using TCubePointsReader = std::function<void(TSurfGeometry& grid, const TParserList& list, std::int32_t begline,
                                             std::int32_t curorb, std::int32_t orbcount)>;
// Installs the reader (an empty function removes it) and returns the one installed before.
TCubePointsReader SetCubePointsReader(TCubePointsReader reader);
const TCubePointsReader& CubePointsReader() noexcept;

// The origin line of a cube text: exactly four words (only the first 45 columns counted
// when column 46 holds "1", the values-per-point field), an integer and three numbers.
bool StringHasFourDigits(std::string_view line);
// A line of the data block: at least five "." of which one among its first five
// characters, and every word holds a "." or is a number.
bool LineIsDataSection(std::string_view line);
// A value as the cube writer writes it: six significant digits in scientific form with a
// two-digit exponent ("1.23456E-02", "-4.00000E+00", "0.00000E+00"). A value too small
// for two exponent digits is written as 0, one too large keeps three digits
// ("1.00000E+100"); a value that is not finite is written as 0.
std::string CubeValueText(double value);
// Appends the value as CubeValueText writes it, right-aligned in a field of 13 characters
// (a wider text gets one blank before it).
void AppendCubeValue(std::string& out, double value);
// The origin line (the atom-count field `natomsfield`, then the origin) and the three
// axis lines of the grid's box in bohr, numbers placed by column ("%.6f" with the point
// in columns 11, 23 and 35; counts ending in column 5).
std::string CubeBoxLines(const TSurfGeometry& grid, std::int32_t natomsfield);
// One line per atom (at most `natoms`, and no more than the grid has positions and
// `atoms` numbers): the element number, the same as nuclear charge, x, y, z in bohr
// (points in columns 11, 23, 35, 47).
std::string CubeAtomLines(const TSurfGeometry& grid, const TIntArray& atoms, std::int32_t natoms);

// Installs the loading dispatch's readers of cube files (jftCube) and of TAPE41 and
// TAPE21 text dumps (jftt41cube).
void RegisterGridFileReaders();

}  // namespace qm
