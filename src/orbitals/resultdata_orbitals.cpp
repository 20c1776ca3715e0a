// Orbital sets: sizing, copying, the occupation queries and the names of the MOs.
#include "orbitals/resultdata_orbitals.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"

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
    FJobLink = other.FJobLink;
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

void TOrbitalsMatrix::FinalizeNames() {
    const bool hasocc = FJobLink != nullptr && FJobLink->JobHasOccupiedData();
    for (TMolOrbitalData& mo : FMolOrbitalsData) {
        const bool hassym = !mo.sym.empty();
        const bool hasen = mo.HasEnergy;
        if (!hasocc && !hassym && !hasen) continue;
        std::string bracket = " (";
        if (hasocc) {
            if (mo.HasOccupiedVal)
                bracket += "Occ.=" + FormatFixed(mo.OccupiedVal, 5);
            else
                bracket += mo.occupied ? "Occ." : "Unocc.";
        }
        if (hasocc && hassym) bracket += ", ";
        if (hassym) bracket += mo.sym;
        if (hasen) {
            if (hasocc || hassym) bracket += ", ";
            bracket += "E=" + FormatFixed(mo.Energy, 5);
        }
        bracket += ')';
        mo.name += bracket;
    }
}

}  // namespace qm
