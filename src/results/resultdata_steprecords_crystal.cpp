// The periodic cell of a step and its crystallographic extras.
#include <algorithm>
#include <cmath>

#include "molecule/MolData_u.h"
#include "results/resultdata_steprecords.h"

namespace qm {

// ---------------------------------------------------------------------------------------
// TCrystalData

void TCrystalData::UpdateABCParamsByLatticeVectors() {
    fhasabc = false;
    if (flatticevectscount != 3) return;
    const auto& v = flatticevects.vects;
    fhasabc = ComputeABCFromLatticeVectors(v[0], v[1], v[2], fcellabc);
    if (!fhasabc) fCellLatVectsNonStandardForabc = true;
}

void TCrystalData::CellABCChanged() {
    flatticevectscount = 3;
    auto& v = flatticevects.vects;
    fcellabc.ComputeLatticeVectors(v[0], v[1], v[2]);
}

TRotMatrix TCrystalData::GetFracToCartRotMatrix() const { return GetFracToCartRotMatrixFromLatVects(flatticevects); }

TRotMatrix TCrystalData::GetCartToFracRotMatrix() const { return GetCartToFracRotMatrixFromLatVects(flatticevects); }

// ---------------------------------------------------------------------------------------
// Symmetry operations

TVect TSymOpRec::Apply(const TVect& p) const noexcept {
    return {addx + ScalMult(multx, p), addy + ScalMult(multy, p), addz + ScalMult(multz, p)};
}

// ---------------------------------------------------------------------------------------
// TAddCrystalData

namespace {

template <class T>
std::unique_ptr<T> CloneOf(const std::unique_ptr<T>& p) {
    return p ? std::make_unique<T>(*p) : nullptr;
}

}  // namespace

TAddCrystalData::TAddCrystalData() = default;
TAddCrystalData::~TAddCrystalData() = default;
TAddCrystalData::TAddCrystalData(TAddCrystalData&&) noexcept = default;
TAddCrystalData& TAddCrystalData::operator=(TAddCrystalData&&) noexcept = default;

TAddCrystalData::TAddCrystalData(const TAddCrystalData& other)
    : CIFUniqueatoms(CloneOf(other.CIFUniqueatoms)),
      CIFDuplicatedAtoms(other.CIFDuplicatedAtoms),
      HasStructParams(other.HasStructParams),
      StructParamsCount(other.StructParamsCount),
      StructParams(other.StructParams),
      StructParamsAtoms(CloneOf(other.StructParamsAtoms)),
      symopscount(other.symopscount),
      symops(other.symops) {
    CIFUnAtomsProps.Occs = CloneOf(other.CIFUnAtomsProps.Occs);
    CIFUnAtomsProps.DisordGroups = CloneOf(other.CIFUnAtomsProps.DisordGroups);
    CIFUnAtomsProps.DisordGroupsNames = other.CIFUnAtomsProps.DisordGroupsNames;
}

TAddCrystalData& TAddCrystalData::operator=(const TAddCrystalData& other) {
    if (this != &other) {
        TAddCrystalData copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void TAddCrystalData::Clear() {
    CIFUniqueatoms.reset();
    CIFUnAtomsProps.Occs.reset();
    CIFUnAtomsProps.DisordGroups.reset();
    CIFDuplicatedAtoms.reset();
    StructParamsAtoms.reset();
    symops.clear();
    symopscount = 0;
    StructParams.clear();
    StructParamsCount = 0;
}

void TAddCrystalData::AssignSymops(const TAddCrystalData& other) {
    if (this == &other) return;
    symops = other.symops;
    symopscount = other.symopscount;
}

void TAddCrystalData::AddSymop(const TSymOpRec& symop) {
    symops.resize(static_cast<std::size_t>(std::max(symopscount, 0)));
    symops.push_back(symop);
    symopscount = static_cast<std::int32_t>(symops.size());
}

void TAddCrystalData::AddStructParam(const TVariInfo& vary, std::string_view textvalue) {
    StructParams.resize(static_cast<std::size_t>(std::max(StructParamsCount, 0)));
    StructParams.push_back({vary, std::string(textvalue)});
    StructParamsCount = static_cast<std::int32_t>(StructParams.size());
    HasStructParams = true;
}

}  // namespace qm
