// The Cartesian Hessian of a job and its two readers.
#include "molecule/NucSE_u_hessian.h"

#include <cmath>
#include <system_error>

#include "foundation/EAnsiStringList_u.h"
#include "foundation/qm_exception.h"
#include "foundation/withtext.h"

namespace qm {

namespace {

std::string LowerCase(std::string text) {
    for (char& ch : text)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return text;
}

}  // namespace

THessian::THessian() : THessian(TIntArray{}) {}

THessian::THessian(const TIntArray& atomsofparentjob)
    : FAtoms(atomsofparentjob), FCoordsCount(3 * atomsofparentjob.Count()), FAtomsIsotopesData(atomsofparentjob) {
    FValues.InitAndSetCount(FCoordsCount, FCoordsCount);
}

void THessian::Assign(const THessian& other) {
    if (this == &other) return;
    FAtoms.Assign(other.FAtoms);
    FCoordsCount = other.FCoordsCount;
    FValues.Assign(other.FValues);
    FAtomsIsotopesData.Assign(other.FAtomsIsotopesData);
}

double THessian::GetMatrixVal(std::int32_t row, std::int32_t col, bool massweighted) const {
    const double value = (FValues(col, row) + FValues(row, col)) / 2;
    if (!massweighted) return value;
    const double mrow = FAtomsIsotopesData.GetFinAtMass(row / 3);
    const double mcol = FAtomsIsotopesData.GetFinAtMass(col / 3);
    return value / (std::sqrt(mrow * mcol) * AmuToElectronMasses);
}

TSqMatrix THessian::GetSqMat(bool massweighted) const {
    TSqMatrix matrix(FCoordsCount);
    if (!massweighted) {
        for (std::int32_t r = 0; r < FCoordsCount; ++r)
            for (std::int32_t c = 0; c < FCoordsCount; ++c) matrix.At(r, c) = GetMatrixVal(r, c, false);
        return matrix;
    }
    // One mass lookup per atom instead of two per place.
    TDoubleArray scale;
    scale.SetCount(FCoordsCount);
    for (std::int32_t r = 0; r < FCoordsCount; ++r)
        scale[r] = 1 / std::sqrt(FAtomsIsotopesData.GetFinAtMass(r / 3) * AmuToElectronMasses);
    for (std::int32_t r = 0; r < FCoordsCount; ++r)
        for (std::int32_t c = 0; c < FCoordsCount; ++c)
            matrix.At(r, c) = GetMatrixVal(r, c, false) * scale[r] * scale[c];
    return matrix;
}

bool THessian::ReadFromLowerTriangle(std::int64_t itemscount, std::span<const double> values) {
    const std::int64_t n = FCoordsCount;
    if (itemscount != n * (n + 1) / 2 || static_cast<std::int64_t>(values.size()) < itemscount) return false;
    TRiAnySimple2dArray<double> matrix;
    matrix.InitAndSetCount(FCoordsCount, FCoordsCount);
    for (std::int32_t r = 0; r < FCoordsCount; ++r)
        for (std::int32_t c = 0; c <= r; ++c) {
            const double v = values[static_cast<std::size_t>(static_cast<std::int64_t>(r) * (r + 1) / 2 + c)];
            matrix(c, r) = v;
            matrix(r, c) = v;
        }
    FValues = std::move(matrix);
    return true;
}

bool THessian::LoadFromxtbHessFile(const std::filesystem::path& xtbhessfile) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(xtbhessfile, ec) || std::filesystem::file_size(xtbhessfile, ec) == 0)
        return false;
    TEAnsiStringList file;
    if (file.LoadFromFile(xtbhessfile) != TLoadStatus::Complete)
        throw Exception(file.LoadError().empty() ? "Cannot read file: " + xtbhessfile.string() : file.LoadError());
    if (file.Count() == 0 || LowerCase(CuttenString(file[0])) != "$hessian") return false;

    TRiAnySimple2dArray<double> matrix;
    matrix.InitAndSetCount(FCoordsCount, FCoordsCount);
    const std::int64_t places = PlacesCount();
    std::int64_t placed = 0;
    TDoubleArray numbers;
    for (std::int32_t i = 1; i < file.Count(); ++i) {
        ExtractFloatDigitsFromStringByPoint(file[i], numbers);
        for (const double v : numbers) {
            if (placed >= places) return false;
            matrix(static_cast<std::int32_t>(placed % FCoordsCount), static_cast<std::int32_t>(placed / FCoordsCount)) = v;
            ++placed;
        }
    }
    // A file cut short would leave places of the matrix without their values.
    if (placed < places) return false;
    FValues = std::move(matrix);
    return true;
}

}  // namespace qm
