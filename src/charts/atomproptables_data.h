#pragma once
// The atomic-property and spin-spin tables without their windows (charts/ui/
// NMRShow_u.h, charts/ui/SpinSpinConstShow_u.h; qmprobe's `proptable` prints the same
// rows).
//
// A property table shows one per-atom value of a step averaged over groups of atoms,
// one group per line of atom numbers, optionally turned into shifts against a
// reference: r + mean (sign "+") or r - mean (sign "-"). For NMR shieldings the groups
// give the lines of a spectrum, each as intense as its group is large.
//
// Property codes: a code from 0 selects the step's property column of that index; a
// negative code -(1000 + 10 k + m) one component of the step's vector set k (m: 0 x,
// 1 y, 2 z, 3 the length). An atom for which the code gives nothing (a column or set the
// step lacks, a column or set shorter than the job's atoms) has no value, as an atom
// marked by the reader with -999999999.9999.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "molecule/chemdata_u.h"

namespace qm {

class TStepGeometry;
struct TConnectionData;

// The value a reader writes for an atom without one.
inline constexpr double cNoAtomValue = -999999999.9999;
inline constexpr double cNMRCarbonReference = 183.6;
inline constexpr double cNMRHydrogenReference = 30.9;

// The code of component m (0 x, 1 y, 2 z, 3 length) of vector set k.
constexpr std::int32_t VectorComponentCode(std::int32_t k, std::int32_t m) { return -(1000 + 10 * k + m); }

// The elements of the step's job's atoms (a dummy or unknown element as 0).
std::vector<TAtomType> JobAtomTypes(const TStepGeometry& step);
// The value of every atom of the job by the property code (cNoAtomValue where there is
// none).
std::vector<double> AtomPropertyValues(const TStepGeometry& step, std::int32_t propnum);
// The name of a property code: the column's name, or the set's name followed by " (X)",
// " (Y)", " (Z)" or " (T)"; empty for a code the step does not have.
std::string PropertyCodeName(const TStepGeometry& step, std::int32_t propnum);

// The atom numbers (1-based) of a group line: every character other than a digit
// separates. A number too long for a 32-bit integer raises EConvertError.
std::vector<std::int32_t> GroupLineNumbers(std::string_view line);

// One table row made from a group line.
struct TPropGroupRow {
    // The line holds no number: the row keeps what it shows.
    bool unchanged = false;
    // The atoms, as element symbol and number joined by ", " ("C1, C5, C7"); a number
    // outside the molecule shows as "?" and takes no part in the group.
    std::string atoms;
    // The value, or empty when an atom of the group has none (or none is in the
    // molecule).
    std::string value;
    // The intensity (the group's atom count) when intensities are shown and the group
    // has a value; none leaves the cell as it was.
    std::optional<std::string> intensity;
};

struct TPropTableRecount {
    double reference = 0;  // 0 and plus when the values are not recalculated
    bool plus = true;
};

TPropGroupRow PropGroupRow(std::string_view line, const std::vector<TAtomType>& atoms,
                           const std::vector<double>& values, const TPropTableRecount& recount,
                           bool withintensities);

// The lines of the spectrum: for every row whose value converts, the value and its
// intensity (the intensity text, 1 when it does not convert or without intensities).
struct TNMRLine {
    double shift = 0;
    double intensity = 1;
};
std::vector<TNMRLine> NMRSpectrumLines(const std::vector<std::string>& values,
                                       const std::vector<std::string>& intensities, bool withintensities);

// "Prepare NMR" for element z: every atom of that element as its own group, and the
// reference 30.9 for hydrogen, 183.6 for any other element.
std::vector<std::string> NMRPreparedGroups(const std::vector<TAtomType>& atoms, std::int32_t z);
double NMRReferenceFor(std::int32_t z);

// ---- spin-spin coupling constants

// The square table of n + 1 rows and columns: the header row and column name the atoms
// (element and number, H3), every cell "-" but those of the constants (row atom 1,
// column atom 2), the values mirrored below the diagonal when asked ("-" of empty pairs
// included). Constants naming atoms outside the molecule are left out.
std::vector<std::vector<std::string>> SpinSpinBigTable(const std::vector<TAtomType>& atoms,
                                                       const std::vector<TConnectionData>& constants, bool duplicate);
// One row per constant: atom 1, atom 2 (1-based) and the value.
std::vector<std::array<std::string, 3>> SpinSpinNarrowRows(const std::vector<TConnectionData>& constants);
// The step's constants (none without).
std::vector<TConnectionData> StepSpinSpinConstants(const TStepGeometry& step);

}  // namespace qm
