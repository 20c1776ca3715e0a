// The cell sources of the orbital and grid tables.
#include "orbitals/ui/orbital_tables.h"

#include <algorithm>

#include "foundation/simplefuncs_text.h"
#include "orbitals/QuantMech_u.h"
#include "orbitals/resultdata_orbitals.h"

namespace qm {

namespace {

// Answers table cells on demand from orbital sets, centre coordinates and grid values, with row 0
// holding the titles and data starting at row 1. The basis and coefficient tables share these five
// titles and AOCellText for their first columns, then compute the rest from the column number. The
// orbital and centre tables refer to data owned elsewhere, which must stay alive and unchanged in
// shape while a grid shows them; the node table owns its values.
constexpr const char* kAOTitles[5] = {"N", "Shell num.", "Center", "Name in file", "Type"};

}  // namespace

// `ao` counts from 0, without the title row; outside the set the text is empty. Stored shell and
// atom indices also count from 0 and are shown one higher.
std::string AOCellText(const TOrbitalsMatrix& set, std::int32_t col, std::int32_t ao) {
    if (ao < 0 || ao >= static_cast<std::int32_t>(set.FAtomOrbitalsData.size())) return {};
    const TAtomOrbitalData& data = set.FAtomOrbitalsData[static_cast<std::size_t>(ao)];
    switch (col) {
        case 0:
            return std::to_string(ao + 1);
        case 1:
            return data.basisfunc ? std::to_string(data.basisfunc->OrigShellNum + 1) : std::string();
        case 2:
            return std::to_string(data.atomnum + 1);
        case 3:
            return data.orbname;
        case 4:
            return OrbTypeName(data.orbtype);
        default:
            return {};
    }
}

TOrbitalsBasisTable::TOrbitalsBasisTable(const TOrbitalsMatrixList& list, std::int32_t set)
    : FSet(list.GetMatrix(set)) {
    // The width comes from set 0 whichever set is shown, so the columns stay the same when the
    // user switches sets. AOs without a shell do not count.
    const TOrbitalsMatrix& first = list.GetMatrix(0);
    for (const TAtomOrbitalData& ao : first.FAtomOrbitalsData)
        if (ao.basisfunc) FPrims = std::max(FPrims, static_cast<std::int32_t>(ao.basisfunc->prims.size()));
}

std::int32_t TOrbitalsBasisTable::RowCount() const {
    return static_cast<std::int32_t>(FSet.FAtomOrbitalsData.size()) + 1;
}

std::string TOrbitalsBasisTable::CellText(std::int32_t col, std::int32_t row) const {
    if (row == 0) {
        if (col < 5) return kAOTitles[col];
        // Three columns per primitive follow the five AO columns: column 9 gives (9 - 5) / 3 + 1 =
        // 2 and remainder 1, hence "Coef2".
        const std::int32_t n = (col - 5) / 3 + 1;
        static constexpr const char* kPrimTitles[3] = {"Exp", "Coef", "Norm. coef"};
        return kPrimTitles[(col - 5) % 3] + std::to_string(n);
    }
    const std::int32_t ao = row - 1;
    if (col < 5) return AOCellText(FSet, col, ao);
    if (ao >= static_cast<std::int32_t>(FSet.FAtomOrbitalsData.size())) return {};
    const TBasisShell* shell = FSet.FAtomOrbitalsData[static_cast<std::size_t>(ao)].basisfunc;
    const std::int32_t p = (col - 5) / 3;
    // Shells with fewer primitives than the widest one leave their remaining columns empty, as
    // does an AO without a shell.
    if (shell == nullptr || p >= static_cast<std::int32_t>(shell->prims.size())) return {};
    const TBasisPrimitive& prim = shell->prims[static_cast<std::size_t>(p)];
    switch ((col - 5) % 3) {
        case 0:
            return FloatToStr(prim.exponent);
        case 1:
            return FormatFixed(prim.coef, 10);
        default:
            return FormatFixed(prim.origcoef, 10);
    }
}

// In the coefficient matrix X runs over MOs and Y over AOs, so the table is as wide as FXCount and
// as long as FYCount, plus the AO columns and the title row.
std::int32_t TOrbitalsVectorsTable::ColCount() const { return 5 + FSet.FXCount; }
std::int32_t TOrbitalsVectorsTable::RowCount() const { return FSet.FYCount + 1; }

std::string TOrbitalsVectorsTable::CellText(std::int32_t col, std::int32_t row) const {
    if (row == 0) {
        if (col < 5) return kAOTitles[col];
        const std::int32_t mo = col - 5;
        if (mo >= static_cast<std::int32_t>(FSet.FMolOrbitalsData.size())) return {};
        // The number comes from the orbital's own data, not from the column, so the titles stay
        // right where the set does not hold consecutive orbitals.
        return "Orbital " + std::to_string(FSet.FMolOrbitalsData[static_cast<std::size_t>(mo)].orbnum + 1);
    }
    if (col < 5) return AOCellText(FSet, col, row - 1);
    if (row - 1 >= FSet.FYCount || col - 5 >= FSet.FXCount) return {};
    // Row 3, column 7 is the coefficient of AO 2 in MO 2, both counted from 0.
    return FormatFixed(FSet.Coef(row - 1, col - 5), 8);
}

std::string TOrbitalsCentresTable::CellText(std::int32_t col, std::int32_t row) const {
    static constexpr const char* kTitles[4] = {"N", "X", "Y", "Z"};
    if (col < 0 || col > 3) return {};
    if (row == 0) return kTitles[col];
    if (row - 1 >= FCentres.Count()) return {};
    const TVect& c = FCentres[row - 1];
    switch (col) {
        case 0:
            return std::to_string(row);
        case 1:
            return FormatFixed(c.x, 6);
        case 2:
            return FormatFixed(c.y, 6);
        default:
            return FormatFixed(c.z, 6);
    }
}

TCubeNodesTable::TCubeNodesTable(std::int32_t countx, std::int32_t county, std::int32_t countz, double xbeg,
                                 double ybeg, double zbeg, double xstep, double ystep, double zstep,
                                 std::vector<double> values)
    : FCount{countx, county, countz}, FBeg{xbeg, ybeg, zbeg}, FStep{xstep, ystep, zstep}, FValues(std::move(values)) {}

std::string TCubeNodesTable::CellText(std::int32_t col, std::int32_t row) const {
    static constexpr const char* kTitles[5] = {"N", "X", "Y", "Z", "Value"};
    if (col < 0 || col > 4) return {};
    if (row == 0) return kTitles[col];
    const std::int64_t node = row - 1;
    // This also guards the divisions below: with a count of 0 there are no nodes, so every data
    // row returns here.
    if (node >= NodesCount()) return {};
    // Undoes node = (i * county + j) * countz + k. With counts 2, 3, 4, row 18 is node 17, giving
    // k = 1, j = 4 % 3 = 1 and i = 17 / 12 = 1.
    const std::int64_t k = node % FCount[2];
    const std::int64_t j = (node / FCount[2]) % FCount[1];
    // Widened to 64 bits before multiplying, as the nodes of one x layer can exceed 32 bits.
    const std::int64_t i = node / (std::int64_t{FCount[2]} * FCount[1]);
    switch (col) {
        case 0:
            return std::to_string(row);
        case 1:
            return FloatToStr(FBeg[0] + static_cast<double>(i) * FStep[0]);
        case 2:
            return FloatToStr(FBeg[1] + static_cast<double>(j) * FStep[1]);
        case 3:
            return FloatToStr(FBeg[2] + static_cast<double>(k) * FStep[2]);
        default:
            // Fewer values than nodes are allowed: the coordinates still show and the value stays
            // empty.
            return node < static_cast<std::int64_t>(FValues.size()) ? FloatToStr(FValues[static_cast<std::size_t>(node)])
                                                                     : std::string();
    }
}

}  // namespace qm
