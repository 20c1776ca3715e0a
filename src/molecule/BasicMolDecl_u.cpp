// Gross formulas: the per-type and the compact form, the formula text, masses and
// electron counts, and the formula of a molecule.
#include <algorithm>
#include <limits>

#include "foundation/qm_exception.h"
#include "molecule/BasicMolDecl_u.h"
#include "molecule/Fragments_u.h"
#include "molecule/chemdata_isotopes.h"

namespace qm {

TAtomType unusedatomtype = 0;

// ---------------------------------------------------------------------------------------
// TBruttoArrayBig

bool TBruttoArrayBig::IsZero() const noexcept {
    return std::all_of(farr.begin(), farr.end(), [](std::int32_t c) { return c == 0; });
}

bool TBruttoArrayBig::IsEqual(const TBruttoArrayBig& other) const noexcept { return farr == other.farr; }

TIntArray TBruttoArrayBig::EnumAllNonzeroAtoms() const {
    TIntArray res;
    for (int t = MaxAtomType; t >= 0; --t)
        if (farr[static_cast<std::size_t>(t)] > 0) res.Add(t);
    return res;
}

TBruttoArrayCompact TBruttoArrayBig::GetAsCompactArray() const {
    TBruttoArrayCompact res;
    std::int32_t n = 0;
    for (const std::int32_t c : farr)
        if (c > 0) ++n;
    res.SetCapacity(n);
    for (int t = 0; t <= MaxAtomType; ++t)
        if (farr[static_cast<std::size_t>(t)] > 0)
            res.AddElem(static_cast<TAtomType>(t), farr[static_cast<std::size_t>(t)]);
    return res;
}

// ---------------------------------------------------------------------------------------
// TBruttoArrayCompact

TBruttoArrayCompact TBruttoArrayCompact::CreateFromAtomsArray(const TIntArray& counts, bool withx) {
    TBruttoArrayCompact res;
    if (counts.Count() != AtomTypesCount) return res;
    const int first = withx ? 0 : 1;
    std::int32_t n = 0;
    for (int t = first; t <= MaxAtomType; ++t)
        if (counts[t] > 0) ++n;
    res.SetCapacity(n);
    for (int t = first; t <= MaxAtomType; ++t)
        if (counts[t] > 0) res.AddElem(static_cast<TAtomType>(t), counts[t]);
    return res;
}

void TBruttoArrayCompact::AddElem(TAtomType atomtype, std::int32_t atcount) {
    if (FCount >= GetCapacity()) SetCapacity(GetCapacity() + 15);
    fAtoms[static_cast<std::size_t>(FCount)] = TBruttoElem{atomtype, atcount};
    ++FCount;
}

void TBruttoArrayCompact::SetCapacity(std::int32_t newcapacity) {
    if (newcapacity < 0) throw Exception("NewCapacity=" + std::to_string(newcapacity));
    fAtoms.resize(static_cast<std::size_t>(newcapacity));
    FCount = std::min(FCount, newcapacity);
}

std::int64_t TBruttoArrayCompact::GetSumAtCount() const noexcept {
    std::int64_t sum = 0;
    for (const TBruttoElem& e : Elems()) sum += e.atcount;
    return sum;
}

std::int64_t TBruttoArrayCompact::GetFullElectronsCount() const noexcept {
    std::int64_t sum = 0;
    for (const TBruttoElem& e : Elems()) sum += std::int64_t{e.atcount} * e.atomtype;
    return sum;
}

namespace {

const TIsotopeData* IsotopesOf(TAtomType type) {
    return IsValidAtomType(type) ? &IsotopesData[type] : nullptr;
}

}  // namespace

double TBruttoArrayCompact::GetStandMass() const {
    double sum = 0;
    for (const TBruttoElem& e : Elems())
        if (const TIsotopeData* iso = IsotopesOf(e.atomtype)) sum += e.atcount * iso->AverMass();
    return sum;
}

bool TBruttoArrayCompact::IsNil() const noexcept {
    return std::none_of(Elems().begin(), Elems().end(), [](const TBruttoElem& e) { return e.atcount > 0; });
}

bool TBruttoArrayCompact::HasNonExistingAtoms() const {
    return std::any_of(Elems().begin(), Elems().end(), [](const TBruttoElem& e) {
        const TIsotopeData* iso = IsotopesOf(e.atomtype);
        return iso == nullptr || iso->IsotopesCount <= 0;
    });
}

std::string TBruttoArrayCompact::GetAsStr() const {
    // Entries of one type add up, so the text always agrees with the masses and the
    // electron count of the list.
    std::array<std::int64_t, AtomTypesCount> totals{};
    for (const TBruttoElem& e : Elems())
        if (IsValidAtomType(e.atomtype)) totals[e.atomtype] += e.atcount;
    std::string res;
    for (const TAtomType t : AtomTypesOrder) {
        if (!IsValidAtomType(t)) continue;
        const std::int64_t n = totals[t];
        if (n <= 0) continue;
        res += AtomTypeName(t);
        if (n > 1) res += std::to_string(n);
    }
    return res;
}

// ---------------------------------------------------------------------------------------
// The formula of a molecule.

TBruttoArrayBig GetBruttoArray(const TMolDataSource& mol) {
    TBruttoArrayBig res;
    for (const TAtomInfo& a : mol.Atoms())
        if (IsValidAtomType(a.AtomType)) ++res.farr[a.AtomType];
    return res;
}

TBruttoArrayCompact GetBruttoArrayCompact(const TMolDataSource& mol) { return GetBruttoArray(mol).GetAsCompactArray(); }

bool BruttosEqual(const TMolDataSource& mol, const TMolDataSource& other) {
    return GetBruttoArray(mol).IsEqual(GetBruttoArray(other));
}

}  // namespace qm
