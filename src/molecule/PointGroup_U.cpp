// Point-group objects: operation matrices, the group's frame, comparisons, and the
// atom-correspondence tables of a fitted group.
#include "molecule/PointGroup_U.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "foundation/qm_exception.h"

namespace qm {

TRotMatrix TPointOperation_GetMatrix(const TPointOperation& operation) {
    switch (operation.FType) {
        case potNone:
            return BlankMatrix();
        case potInverse: {
            TRotMatrix m = NilMatrix();
            m.ax = -1.0;
            m.by = -1.0;
            m.cz = -1.0;
            return m;
        }
        case potPlane:
            return PlaneReflectionMatrix(operation.FVect);
        case potAxis:
            return AxisRotationMatrix(operation.FVect, operation.FAxisAngle);
        case potSAxis:
            return SAxisRotationMatrix(operation.FVect, operation.FAxisAngle);
    }
    return BlankMatrix();
}

// ---------------------------------------------------------------------------------------
// TPointGroup

void TPointGroup::AddMainOperation(const TPointOperation& operation) {
    if (MainOperationsCount() >= MaxMainOperations) throw Exception("Too many point group operations");
    FMainOperations.push_back({operation, BlankMatrix(), false});
}

void TPointGroup::AddGenerator(const TPointOperation& operation) {
    if (GeneratorsCount() >= MaxGenerators) throw Exception("Too many point group operations");
    FGenerators.push_back({operation, BlankMatrix()});
}

void TPointGroup::ClearOperations() noexcept {
    FMainOperations.clear();
    FGenerators.clear();
    FSpecMatrix = BlankMatrix();
}

void TPointGroup::RecountMatrixes() {
    for (TPointGroupMainOperation& op : FMainOperations) {
        op.rotmatrix = TPointOperation_GetMatrix(op.operation);
        op.ShouldBeShown = true;
    }
    for (TPointGroupGenerator& gen : FGenerators) gen.rotmatrix = TPointOperation_GetMatrix(gen.operation);
}

void TPointGroup::UpdateMainOperationsFromGenerators() {
    FMainOperations.clear();
    for (const TPointGroupGenerator& gen : FGenerators) FMainOperations.push_back({gen.operation, gen.rotmatrix, true});
}

TRotMatrix TPointGroup::GetRotatedGenerator(std::int32_t index) const {
    return MultMatrixes(MultMatrixes(UnderMatrix(FSpecMatrix), GetGenerator(index)), FSpecMatrix);
}

void TPointGroup::PerformOperation(std::int32_t operationnum, TVect& vect) const {
    vect = RotateVect(vect, FMainOperations[static_cast<std::size_t>(operationnum)].rotmatrix);
}

void TPointGroup::Rotate(const TRotMatrix& matrix) noexcept { FSpecMatrix = MultMatrixes(FSpecMatrix, matrix); }

void TPointGroup::ChangeAxes(std::int32_t newx, std::int32_t newy, std::int32_t newz) noexcept {
    Rotate(AxesChangeMatrix({newx, newy, newz}));
}

std::int32_t TPointGroup::MaxAxisOrder() const {
    std::int32_t res = 1;
    for (const TPointGroupGenerator& gen : FGenerators) {
        const TPointOperation& op = gen.operation;
        if (op.FType != potAxis && op.FType != potSAxis) continue;
        const double order = std::nearbyint(2.0 * std::numbers::pi / Safe(op.FAxisAngle));
        if (!std::isfinite(order) || order > 1e6) continue;
        const auto n = static_cast<std::int32_t>(order);
        if (n > res) res = n;
    }
    return res;
}

namespace {

bool DirectionsAgree(const TVect& v1, const TVect& v2) {
    return std::fabs(v1.x - v2.x) <= 0.001 && std::fabs(v1.y - v2.y) <= 0.001 && std::fabs(v1.z - v2.z) <= 0.001;
}

bool OperationsMatch(const TPointOperation& op1, const TRotMatrix& spec1, const TPointOperation& op2,
                     const TRotMatrix& spec2) {
    if (op1.FType != op2.FType) return false;
    if (op1.FType == potPlane || op1.FType == potAxis || op1.FType == potSAxis) {
        if (!DirectionsAgree(RotateVect(op1.FVect, spec1), RotateVect(op2.FVect, spec2))) return false;
    }
    if (op1.FType == potAxis || op1.FType == potSAxis) return Equal(op1.FAxisAngle, op2.FAxisAngle);
    return true;
}

}  // namespace

bool TPointGroup::MainOperationsEqual(const TPointGroup& othergroup) const {
    const std::size_t n = FMainOperations.size();
    if (n != othergroup.FMainOperations.size()) return false;
    std::vector<bool> matched(n, false);
    for (const TPointGroupMainOperation& own : FMainOperations) {
        bool found = false;
        for (std::size_t k = 0; k < n; ++k) {
            if (matched[k]) continue;
            if (OperationsMatch(own.operation, FSpecMatrix, othergroup.FMainOperations[k].operation,
                                othergroup.FSpecMatrix)) {
                matched[k] = true;
                found = true;
                break;
            }
        }
        if (!found) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// TNumsGroup

void TNumsGroup::SetCount(std::int32_t generatorsCount, std::int32_t AtomsCount) {
    if (generatorsCount < 0) throw Exception("NewCount=" + std::to_string(generatorsCount));
    if (AtomsCount < 0) throw Exception("NewCount=" + std::to_string(AtomsCount));
    farr.assign(static_cast<std::size_t>(generatorsCount), TIntArray());
    for (TIntArray& list : farr) list.SetCount(AtomsCount);
    FGeneratorsCount = generatorsCount;
    FAtomsCount = AtomsCount;
}

bool TNumsGroup::Equal(const TNumsGroup& othernums) const {
    if (FGeneratorsCount != othernums.FGeneratorsCount || FAtomsCount != othernums.FAtomsCount) return false;
    for (std::int32_t g = 0; g < FGeneratorsCount; ++g) {
        const TIntArray& a = Nums(g);
        const TIntArray& b = othernums.Nums(g);
        for (std::int32_t i = 0; i < FAtomsCount; ++i)
            if (a[i] != b[i]) return false;
    }
    return true;
}

std::int32_t TNumsGroup::GetNumsDescr() const noexcept {
    // Unsigned arithmetic wraps like the 32-bit signed sum it stands for.
    std::uint32_t sum = 0;
    for (std::int32_t g = 0; g < FGeneratorsCount; ++g) {
        const TIntArray& list = Nums(g);
        for (std::int32_t i = 0; i < FAtomsCount; ++i)
            sum += static_cast<std::uint32_t>(g + 1) * static_cast<std::uint32_t>(i + 1) *
                   static_cast<std::uint32_t>(list[i]);
    }
    return static_cast<std::int32_t>(sum) % 10000000;
}

void TNumsGroup::Clear() noexcept {
    farr.clear();
    FGeneratorsCount = 0;
    FAtomsCount = 0;
}

bool TNumsGroup::FitsCounts(std::int32_t generatorscount, std::int32_t atomscount) const {
    if (FGeneratorsCount != generatorscount || FAtomsCount != atomscount) return false;
    for (std::int32_t g = 0; g < FGeneratorsCount; ++g) {
        const TIntArray& list = Nums(g);
        if (list.Count() != atomscount) return false;
        for (const std::int32_t v : list)
            if (v < 0 || v >= atomscount) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// TPointGroupSupplDescr

void TPointGroupSupplDescr::Init() {
    group = TPointGroup();
    DisplVal = 0.0;
    Nums.Clear();
    BadBonds = false;
    Deleted = false;
}

void TPointGroupSupplDescr::Assign(const TPointGroupSupplDescr& otherdescr) {
    group.Assign(otherdescr.group);
    DisplVal = otherdescr.DisplVal;
    BadBonds = otherdescr.BadBonds;
    Nums.Assign(otherdescr.Nums);
}

}  // namespace qm
