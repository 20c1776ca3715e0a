#pragma once
// THessian: the Cartesian second derivatives of the energy of one job (3N x 3N for N
// atoms, hartree per bohr^2) with the masses to use for its atoms. Row and column
// 3i + k (k = 0, 1, 2 for x, y, z) belong to atom i. It is read from the "Cartesian
// Force Constants" section of a Gaussian formatted checkpoint file or from the
// `hessian` file xtb writes, and handed out plain or mass-weighted (atomic units) as a
// square matrix for the frequency computation, which diagonalises it.
//
// A job owns at most one Hessian; the isotope dialogs work on a copy and assign it back.
// Both readers fill a new matrix aside and take it over only when the whole input was
// right, so a refused input leaves the matrix as it was.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "foundation/UniversalArrays_u.h"
#include "foundation/arrays.h"
#include "foundation/matrices_u.h"
#include "molecule/NucSE_u_isotopes.h"

namespace qm {

// Electron masses in one atomic mass unit: the factor that turns amu into atomic units.
inline constexpr double AmuToElectronMasses = 1.66053906892e-27 / 9.1093837139e-31;

class THessian {
public:
    // Create: no atoms, an empty matrix.
    THessian();
    // CreateByData: the atom types of the job, a zero matrix of 3 x their number and
    // the main isotope of every element as the masses.
    explicit THessian(const TIntArray& atomsofparentjob);

    // Copies the atom types, the size, the matrix and the masses.
    void Assign(const THessian& other);

    std::int32_t CoordsCount() const noexcept { return FCoordsCount; }

    // (value(row, col) + value(col, row)) / 2; mass-weighted, divided by
    // sqrt(m_row m_col) x AmuToElectronMasses with the masses (amu) of the atoms row / 3
    // and col / 3, so that the result is in atomic units. Indices are not checked
    // (keep them below CoordsCount).
    double GetMatrixVal(std::int32_t row, std::int32_t col, bool massweighted) const;
    // A square matrix of size CoordsCount holding GetMatrixVal in every place.
    TSqMatrix GetSqMat(bool massweighted) const;

    // The force constants of a formatted checkpoint file: `reader` is the file's section
    // index (FindSection(name) gives a section number or -1; FSections[n] has
    // ItemsCount and RValues). False, with nothing changed, when the section
    // "Cartesian Force Constants" is missing or does not hold exactly
    // CoordsCount x (CoordsCount + 1) / 2 real values.
    template <class TFCHSections>
    bool ReadFromFCHFile(TFCHSections& reader);
    // The same from the section's values: the lower triangle row by row (value of row
    // r >= column c at index r (r + 1) / 2 + c), filled into both triangles.
    bool ReadFromLowerTriangle(std::int64_t itemscount, std::span<const double> values);

    // The `hessian` file of xtb: a first line "$hessian" (trimmed, any case), then the
    // numbers (one around each ".") row by row. False, with nothing changed, for a
    // missing or empty file, another first line, more numbers than the matrix has places
    // or fewer. A file that exists but cannot be read raises the text loader's error.
    bool LoadFromxtbHessFile(const std::filesystem::path& xtbhessfile);

    TIntArray FAtoms;                        // the atom type of each atom
    std::int32_t FCoordsCount = 0;           // 3 x the number of atoms
    TRiAnySimple2dArray<double> FValues;     // FCoordsCount x FCoordsCount, as read
    TAtomsIsotopesData FAtomsIsotopesData;   // the mass of each atom

private:
    // The number of values that fill the matrix once.
    std::int64_t PlacesCount() const noexcept {
        return static_cast<std::int64_t>(FCoordsCount) * FCoordsCount;
    }
};

template <class TFCHSections>
bool THessian::ReadFromFCHFile(TFCHSections& reader) {
    const auto index = reader.FindSection("Cartesian Force Constants");
    if (index < 0) return false;
    const auto& section = reader.FSections[index];
    return ReadFromLowerTriangle(section.ItemsCount, std::span<const double>(section.RValues));
}

}  // namespace qm
