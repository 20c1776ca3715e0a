// Atom and bond storage of a molecule: counts, capacities, growth, adding and removing.
#include <array>
#include <limits>
#include <string>

#include "foundation/qm_exception.h"
#include "molecule/Fragments_u.h"

namespace qm {

namespace {

[[noreturn]] void RaiseBadSize(const char* what, std::int64_t value) {
    throw Exception(std::string(what) + std::to_string(value));
}

// capacity x 3 + 200, kept inside the 32-bit range.
std::int32_t GrownCapacity(std::int32_t capacity) {
    const std::int64_t next = std::int64_t{capacity} * 3 + 200;
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    if (capacity >= kMax) RaiseBadSize("NewCapacity=", next);
    return static_cast<std::int32_t>(next < kMax ? next : kMax);
}

}  // namespace

void TMolDataSource::SetAtomsCount(std::int32_t n) {
    if (n < 0) RaiseBadSize("NewCount=", n);
    if (FAtomsCapacity < n) SetAtomsCapacity(n);
    FAtomsCount = n;
}

void TMolDataSource::SetAtomsCapacity(std::int32_t n) {
    if (n < 0) RaiseBadSize("NewCapacity=", n);
    FAtoms.resize(static_cast<std::size_t>(n));
    FAtomsCapacity = n;
    if (FAtomsCount > n) FAtomsCount = n;
}

void TMolDataSource::Clear() {
    SetAtomsCount(0);
    SetBondsCount(0);
}

void TMolDataSource::SetBondsCount(std::int32_t n) {
    if (n < 0) RaiseBadSize("NewCount=", n);
    if (FBondsCapacity < n) SetBondsCapacity(n);
    FBondsCount = n;
}

void TMolDataSource::SetBondsCapacity(std::int32_t n) {
    if (n < 0) RaiseBadSize("NewCapacity=", n);
    FBonds.resize(static_cast<std::size_t>(n));
    FBondsCapacity = n;
    if (FBondsCount > n) FBondsCount = n;
}

void TMolDataSource::GrowAtoms() { SetAtomsCapacity(GrownCapacity(FAtomsCapacity)); }

void TMolDataSource::GrowBonds() { SetBondsCapacity(GrownCapacity(FBondsCapacity)); }

void TMolDataSource::ClearBonds() { SetBondsCount(0); }

void TMolDataSource::Assign(const TMolDataSource& other) {
    if (this == &other) return;
    SetAtomsCount(other.FAtomsCount);
    SetBondsCount(other.FBondsCount);
    for (std::int32_t i = 0; i < FAtomsCount; ++i) FAtoms[i] = other.FAtoms[i];
    for (std::int32_t i = 0; i < FBondsCount; ++i) FBonds[i] = other.FBonds[i];
}

void TMolDataSource::AddAtom(TAtomType atomtype, const TVect& pos) {
    const std::int32_t n = FAtomsCount + 1;
    // The count goes up first, as descendants size their per-atom data by it; the new
    // record is written once the storage holds it.
    while (FAtomsCapacity < n) GrowAtoms();
    SetAtomsCount(n);
    FAtoms[n - 1].Pos = pos;
    FAtoms[n - 1].AtomType = atomtype;
}

void TMolDataSource::AddBondCheck(TBondType bondtype, std::int32_t atom1, std::int32_t atom2,
                                  bool checkalreadyexist) {
    if (checkalreadyexist && BondExists(atom1, atom2)) return;
    const std::int32_t n = FBondsCount + 1;
    while (FBondsCapacity < n) GrowBonds();
    FBondsCount = n;
    TBondInfo& bond = FBonds[n - 1];
    bond.atom1 = atom1;
    bond.atom2 = atom2;
    bond.bondtype = bondtype;
}

void TMolDataSource::AddBond(TBondType bondtype, std::int32_t atom1, std::int32_t atom2) {
    AddBondCheck(bondtype, atom1, atom2, true);
}

bool TMolDataSource::BondExists(std::int32_t atom1, std::int32_t atom2) const noexcept {
    for (const TBondInfo& b : Bonds())
        if ((b.atom1 == atom1 && b.atom2 == atom2) || (b.atom1 == atom2 && b.atom2 == atom1)) return true;
    return false;
}

void TMolDataSource::RemoveAtoms(const TBoolArray& flags) {
    std::vector<std::int32_t> newnums(static_cast<std::size_t>(FAtomsCount), -1);
    std::int32_t kept = 0;
    for (std::int32_t i = 0; i < FAtomsCount; ++i) {
        const bool remove = i < flags.Count() && flags[i];
        if (!remove) newnums[static_cast<std::size_t>(i)] = kept++;
    }
    const auto newnum = [&](std::int32_t atom) -> std::int32_t {
        return (atom >= 0 && atom < FAtomsCount) ? newnums[static_cast<std::size_t>(atom)] : -1;
    };

    std::int32_t keptbonds = 0;
    for (std::int32_t i = 0; i < FBondsCount; ++i) {
        const TBondInfo b = FBonds[i];
        const std::int32_t a1 = newnum(b.atom1);
        const std::int32_t a2 = newnum(b.atom2);
        if (a1 < 0 || a2 < 0) continue;
        FBonds[keptbonds++] = {a1, a2, b.bondtype};
    }
    for (std::int32_t i = 0; i < FAtomsCount; ++i) {
        const std::int32_t to = newnums[static_cast<std::size_t>(i)];
        if (to >= 0 && to != i) FAtoms[to] = FAtoms[i];
    }
    SetBondsCount(keptbonds);
    SetAtomsCount(kept);
}

// ---------------------------------------------------------------------------------------
// Comparison and composition

bool TMolDataSource::AtomsEqual(const TMolDataSource& other) const noexcept {
    if (FAtomsCount != other.FAtomsCount) return false;
    for (std::int32_t i = 0; i < FAtomsCount; ++i)
        if (FAtoms[i].AtomType != other.FAtoms[i].AtomType) return false;
    return true;
}

bool TMolDataSource::BondsEqual(const TMolDataSource& other) const noexcept {
    if (FBondsCount != other.FBondsCount) return false;
    for (std::int32_t i = 0; i < FBondsCount; ++i) {
        const TBondInfo& a = FBonds[i];
        const TBondInfo& b = other.FBonds[i];
        if (a.atom1 != b.atom1 || a.atom2 != b.atom2 || a.bondtype != b.bondtype) return false;
    }
    return true;
}

bool TMolDataSource::BondsAlmostEqual(const TMolDataSource& other) const noexcept {
    if (FBondsCount != other.FBondsCount) return false;
    for (std::int32_t i = 0; i < FBondsCount; ++i) {
        const TBondInfo& a = FBonds[i];
        const TBondInfo& b = other.FBonds[i];
        if (a.atom1 != b.atom1 || a.atom2 != b.atom2) return false;
    }
    return true;
}

TIntArray TMolDataSource::GetAtomTypesArray() const {
    std::array<bool, 256> present{};
    for (const TAtomInfo& a : Atoms()) present[a.AtomType] = true;
    TIntArray result = TIntArray::CreateAndSetCapacity(AtomTypesCount);
    for (std::int32_t t = 0; t < static_cast<std::int32_t>(present.size()); ++t)
        if (present[static_cast<std::size_t>(t)]) result.Add(t);
    return result;
}

std::string TMolDataSource::GetName(bool withdummy) const {
    std::array<std::int32_t, AtomTypesCount> counts{};
    for (std::int32_t i = 0; i < FAtomsCount; ++i) {
        const int t = FAtoms[i].AtomType;
        if (!IsValidAtomType(t)) continue;
        if (t == 0 && (!withdummy || i == 0)) continue;
        ++counts[static_cast<std::size_t>(t)];
    }
    std::string name;
    for (const TAtomType t : AtomTypesOrder) {
        const std::int32_t n = counts[t];
        if (n <= 0) continue;
        name += AtomTypeName(t);
        if (n > 1) name += std::to_string(n);
    }
    return name;
}

}  // namespace qm
