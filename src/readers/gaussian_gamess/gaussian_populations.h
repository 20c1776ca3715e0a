#pragma once
// What a Gaussian step prints about its atoms after the SCF: solvation spheres, NMR
// shieldings, atomic charges and spin densities (in every layout the program versions
// print), APT charges, Fermi contact and spin dipole couplings, electrostatic-potential
// charges; the dipole lines for the step's abstract, the orbital energies and
// coefficients and the NBO analysis that follows. Each per-atom quantity becomes a
// property column of the step.
#include <cstdint>
#include <functional>
#include <string_view>

#include "results/parserlist_u.h"
#include "results/resultdata_step.h"

namespace qm {

// Reads the populations and atomic properties of lines begline..lastline into the step.
// Nothing is read when the step's job has no standard orientation. Always false (the
// step reader does not move its search start after it). Never throws on bad text: a value
// that does not convert gives 0 (or leaves its all-or-nothing column out) and marks the
// job's FNonSignificantReadError; a table with more rows than the job has atoms adds an
// empty column and marks the job's FSignificantReadError.
bool FindReadPopFromGaussList(TStepGeometry& step, const TParserList& list, std::int32_t begline,
                              std::int32_t lastline);

// ---------------------------------------------------------------------------------------
// The orbital-coefficient hand-off. When the job's basis set exists, the population
// reader calls this with the step and the lines in which the orbital printouts stand
// (after the orbital energies, up to the end of the population analysis). The orbitals
// library installs the reader that binds the step's orbital list to the step, its atoms
// and the basis, reads the coefficients and attaches the basis functions. An empty
// function (the default) reads nothing. Afterwards, when the step has no orbital
// energies yet, they are taken from its orbital sets.
using TGaussOrbitalCoefficientsReader =
    std::function<void(TStepGeometry& step, const TParserList& list, std::int32_t begline, std::int32_t lastline)>;
void SetGaussOrbitalCoefficientsReader(TGaussOrbitalCoefficientsReader reader);
const TGaussOrbitalCoefficientsReader& GaussOrbitalCoefficientsReader() noexcept;

// ---------------------------------------------------------------------------------------
// The table readers of the population reader, open for the readers of neighbouring
// sections and for tests.

// The first line of begline..lastline with one of the five headings of section kind n
// (0 charges, 1 charges with hydrogens summed, 2 spin densities; see AtomPropHeaders),
// the lowest variant winning on one line; -1 when none. g09format: variant 3 or 4;
// g09dsection: variant 4 (charges and spin densities in one table).
std::int32_t FindReadPopSection(const TParserList& list, std::int32_t n, std::int32_t begline,
                                std::int32_t lastline, bool& g09format, bool& g09dsection);

// Reads the per-atom table whose first row is line tabbeg (rows run while the column of
// the first "." of that row holds "."; tabbeg..lastline) into a new column propname:
// the third word of each row. A table with fewer rows than atoms places each row by its
// atom number (the first word) and leaves the other atoms at -999999999.9999. Returns the
// line after the table, or tabbeg when nothing was read.
std::int32_t ReadAtProp(TStepGeometry& step, const TParserList& list, std::string_view propname,
                        std::int32_t tabbeg, std::int32_t lastline);
// The same for a table with two values per row (third and fourth word), into two columns.
std::int32_t Read2AtProps(TStepGeometry& step, const TParserList& list, std::string_view propname1,
                          std::string_view propname2, std::int32_t tabbeg, std::int32_t lastline);

// The value of an atom that a sparse table does not list.
inline constexpr double cNoAtomPropValue = -999999999.9999;

}  // namespace qm
