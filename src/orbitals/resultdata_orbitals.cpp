// Orbital sets: sizing, copying, binding, and the occupation and set-kind queries.
#include "orbitals/resultdata_orbitals.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "foundation/qm_exception.h"

namespace qm {

namespace {

void CheckCount(std::int32_t n) {
    if (n < 0) throw Exception("NewCount=" + std::to_string(n));
}

}  // namespace

// ---------------------------------------------------------------------------------------
// TOrbitalsMatrix

void TOrbitalsMatrix::Clear() {
    FCoefs.clear();
    FCoefs.shrink_to_fit();
    FAtomOrbitalsData.clear();
    FMolOrbitalsData.clear();
    FXCount = 0;
    FYCount = 0;
    MatExisting = false;
    FOrbTypesSet = false;
}

void TOrbitalsMatrix::SetCount(std::int32_t newxcount, std::int32_t newycount) {
    CheckCount(newxcount);
    CheckCount(newycount);
    Clear();
    FCoefs.assign(static_cast<std::size_t>(newxcount) * static_cast<std::size_t>(newycount), 0.0);
    FAtomOrbitalsData.assign(static_cast<std::size_t>(newycount), TAtomOrbitalData{});
    FMolOrbitalsData.assign(static_cast<std::size_t>(newxcount), TMolOrbitalData{});
    FXCount = newxcount;
    FYCount = newycount;
}

void TOrbitalsMatrix::QuickAssignWithoutCoefs(const TOrbitalsMatrix& other) {
    FSecName = other.FSecName;
    FBasisData = other.FBasisData;
    FCenters = other.FCenters;
    MatExisting = other.MatExisting;
    FParentGeometry = other.FParentGeometry;
    FParentMatrixList = other.FParentMatrixList;
    FOutputType = other.FOutputType;
    FIsBeta = other.FIsBeta;
    FIsNormal = other.FIsNormal;
}

void TOrbitalsMatrix::Assign(const TOrbitalsMatrix& other) {
    if (this == &other) return;
    QuickAssignWithoutCoefs(other);
    const bool matexisting = MatExisting;
    SetCount(other.FXCount, other.FYCount);
    MatExisting = matexisting;
    for (std::size_t i = 0; i < FMolOrbitalsData.size(); ++i) {
        const TMolOrbitalData& src = other.FMolOrbitalsData[i];
        TMolOrbitalData& dest = FMolOrbitalsData[i];
        dest.name = src.name;
        dest.briefname = src.briefname;
        dest.orbnum = src.orbnum;
        dest.HasEnergy = src.HasEnergy;
        dest.Energy = src.Energy;
        dest.sym = src.sym;
        dest.occupied = src.occupied;
        dest.HasOccupiedVal = src.HasOccupiedVal;
        dest.OccupiedVal = src.OccupiedVal;
    }
    FAtomOrbitalsData = other.FAtomOrbitalsData;
    FCoefs = other.FCoefs;
}

void TOrbitalsMatrix::SetOccupied(std::int32_t count) {
    for (std::int32_t i = 0; i < FXCount; ++i) FMolOrbitalsData[static_cast<std::size_t>(i)].occupied = i < count;
}

std::int32_t TOrbitalsMatrix::GetOccupiedCount() const noexcept {
    std::int32_t count = 0;
    while (count < FXCount && FMolOrbitalsData[static_cast<std::size_t>(count)].occupied) ++count;
    if (count > 0) return count;
    while (count < FXCount && FMolOrbitalsData[static_cast<std::size_t>(count)].OccupiedVal >= 0.5) ++count;
    return count;
}

std::int32_t TOrbitalsMatrix::GetBetaOccupiedCountForROHF() const noexcept {
    for (std::int32_t i = FXCount - 1; i >= 0; --i) {
        const double occ = FMolOrbitalsData[static_cast<std::size_t>(i)].OccupiedVal;
        if (occ > 0.5 && occ < 1.5) return i;
    }
    return GetOccupiedCount();
}

void TOrbitalsMatrix::SetStandBriefNames() {
    for (TMolOrbitalData& mo : FMolOrbitalsData) {
        mo.briefname = mo.name;
        std::transform(mo.briefname.begin(), mo.briefname.end(), mo.briefname.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    }
}

// ---------------------------------------------------------------------------------------
// TOrbitalsMatrixList

void TOrbitalsMatrixList::Clear() {
    SetCount(0);
    OrbExisting = false;
    FCenters.Clear();
    FAtoms.Clear();
    FName.clear();
    if (FOwnBasisData) {
        FOwnBasisData.reset();
        FBasisData = nullptr;
    }
}

void TOrbitalsMatrixList::SetCount(std::int32_t newcount) {
    if (newcount < 0 || newcount > MaxOrbMatrixesCount)
        throw Exception("Orbital sets count " + std::to_string(newcount) + " is out of range");
    FMatrixes.clear();
    FCount = 0;
    AddCount(newcount);
}

void TOrbitalsMatrixList::AddCount(std::int32_t n) {
    if (n < 0 || n > MaxOrbMatrixesCount - FCount)
        throw Exception("Orbital sets count " + std::to_string(std::int64_t{FCount} + n) + " is out of range");
    for (std::int32_t i = 0; i < n; ++i) FMatrixes.push_back(std::make_unique<TOrbitalsMatrix>());
    FCount += n;
    RebindMatrixes();
}

void TOrbitalsMatrixList::RebindMatrixes() {
    for (auto& matrix : FMatrixes) {
        matrix->FCenters = &FCenters;
        matrix->FParentGeometry = FParentGeometry;
        matrix->FBasisData = FBasisData;
        matrix->FParentMatrixList = this;
    }
}

void TOrbitalsMatrixList::SetSourceData(TStepGeometry* parentgeometry, const TVectsArray& coords,
                                        const TIntArray& atoms, const TBasisData* basisdata) {
    FParentGeometry = parentgeometry;
    if (FOwnBasisData.get() != basisdata) FOwnBasisData.reset();
    FBasisData = basisdata;
    FCenters.Assign(coords);
    FAtoms.Assign(atoms);
    RebindMatrixes();
}

void TOrbitalsMatrixList::SetOwnBasisData(std::unique_ptr<TBasisData> basisdata) {
    FOwnBasisData = std::move(basisdata);
    FBasisData = FOwnBasisData.get();
    RebindMatrixes();
}

void TOrbitalsMatrixList::Assign(const TOrbitalsMatrixList& other) {
    if (this == &other) return;
    FParentGeometry = other.FParentGeometry;
    FCenters.Assign(other.FCenters);
    FAtoms.Assign(other.FAtoms);
    OrbExisting = other.OrbExisting;
    FName = other.FName;
    FSourceBeg = other.FSourceBeg;
    FSourceLast = other.FSourceLast;
    FIsMCSCF = other.FIsMCSCF;
    SetCount(other.FCount);
    for (std::int32_t i = 0; i < FCount; ++i) GetMatrix(i).Assign(other.GetMatrix(i));
    FOwnBasisData.reset();
    FBasisData = other.FBasisData;
    RebindMatrixes();
}

bool TOrbitalsMatrixList::GetNormalAplhaBetaOrbSectionNums(std::int32_t& alpha, std::int32_t& beta) const noexcept {
    alpha = -1;
    beta = -1;
    for (std::int32_t i = 0; i < FCount; ++i) {
        const TOrbitalsMatrix& matrix = GetMatrix(i);
        if (!matrix.FIsNormal) continue;
        if (matrix.FIsBeta)
            beta = i;
        else
            alpha = i;
    }
    return alpha >= 0 || beta >= 0;
}

bool TOrbitalsMatrixList::HasSymmetries() const noexcept {
    for (std::int32_t i = 0; i < FCount; ++i)
        for (const TMolOrbitalData& mo : GetMatrix(i).FMolOrbitalsData)
            if (!mo.sym.empty()) return true;
    return false;
}

}  // namespace qm
