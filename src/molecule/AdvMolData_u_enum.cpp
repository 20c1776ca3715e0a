// The fragment enumerations of the mass-spectrum analyser and the effective length of a
// molecule.
#include <algorithm>
#include <cmath>
#include <limits>

#include "molecule/AdvMolData_u.h"
#include "molecule/chemdata_u.h"

namespace qm {

namespace {

// The atoms whose item is 1, in atom order, with the bonds between them.
TMolData SubsetOf(const TMolData& mol, const TIntArray& items) {
    TIntArray atoms;
    for (std::int32_t i = 0; i < items.Count() && i < mol.AtomsCount(); ++i)
        if (items[i] == 1) atoms.Add(i);
    TIntArray oldnums, newnums;
    return mol.GetSubUnitByAtomsArrayWithBondsAndNums(atoms, oldnums, newnums);
}

}  // namespace

void TAdvMolData::StartEnumeratingFragmentsBoolAt(std::int64_t& variantscount) {
    FEnumeratorBoolAt = std::make_unique<TCustomEnumerator>();
    for (std::int32_t i = 0; i < FAtomsCount; ++i) FEnumeratorBoolAt->AddItemWithEnumCount(2);
    FEnumeratorBoolAt->StartEnumerating(false, variantscount);
}

TMolData TAdvMolData::NextEnumFragmentBoolAt() {
    if (!FEnumeratorBoolAt) return {};
    const std::optional<TIntArray> items = FEnumeratorBoolAt->NextVar();
    if (!items) return {};  // back at all zeros: the empty subset
    return SubsetOf(*this, *items);
}

std::optional<TMolData> TAdvMolData::NextEnumFragmentBoolAtSafe(bool excludeifmanymolecules) {
    TMolData fragment = NextEnumFragmentBoolAt();
    if (fragment.AtomsCount() == 0) return std::nullopt;
    if (excludeifmanymolecules && fragment.HasMoreThanOneMolecule(true)) return TMolData{};
    return fragment;
}

void TAdvMolData::StartEnumeratingFragmentsRemBonds(std::int64_t& variantscount) {
    const std::int32_t n = std::clamp(MassSpecFragsEnumeratorOptions.MaxNumbefOfSingleBondsToRem, 0, FBondsCount);
    FEnumeratorIntRemBonds = std::make_unique<TCustomEnumerator>();
    FEnumeratorIntRemBonds->InitByNSetAndStartEnumerating(FBondsCount, n, true, variantscount);
}

std::optional<TMolDatasList> TAdvMolData::NextEnumFragmentsRemBonds() {
    if (!FEnumeratorIntRemBonds) return std::nullopt;
    const std::optional<TIntArray> removed = FEnumeratorIntRemBonds->NextVarWithNSetWithBlanks();
    if (!removed) return std::nullopt;

    TMolData copy(*this);
    copy.DeleteBonds(*removed);
    const TMassSpecFragsEnumeratorOptions& options = MassSpecFragsEnumeratorOptions;
    if (options.MaxNumbefOfOtherBondsToRem < options.MaxNumbefOfSingleBondsToRem &&
        GetRealNonSingleBondsCount() - copy.GetRealNonSingleBondsCount() > options.MaxNumbefOfOtherBondsToRem)
        return TMolDatasList{};

    TMolDatasList pieces = copy.GetAllNonBondedFragments(false);
    if (!options.RecombineFragments || pieces.Count() <= 2) return pieces;

    // Every non-empty combination of the pieces, the last piece changing fastest.
    TMolDatasList combined;
    TCustomEnumerator enumerator;
    for (std::int32_t i = 0; i < pieces.Count(); ++i) enumerator.AddItemWithEnumCount(2);
    std::int64_t unused = 0;
    enumerator.StartEnumerating(false, unused);
    while (const std::optional<TIntArray> chosen = enumerator.NextVar()) {
        auto mol = std::make_unique<TMolData>();
        for (std::int32_t i = 0; i < pieces.Count(); ++i)
            if ((*chosen)[i] == 1) mol->AddMolData(pieces.Mol(i));
        combined.Add(std::move(mol));
    }
    return combined;
}

bool TAdvMolData::CalculateEffMolLen(const TProgressOutProc& progress, double& length, std::int64_t rounds) const {
    if (FAtomsCount == 0 || rounds <= 0) return false;
    std::vector<double> radii(static_cast<std::size_t>(FAtomsCount));
    for (std::int32_t i = 0; i < FAtomsCount; ++i)
        radii[static_cast<std::size_t>(i)] = IsValidAtomType(Atom(i).AtomType) ? VanRadii[Atom(i).AtomType] : 0.0;
    double sum = 0;
    for (std::int64_t round = 0; round < rounds; ++round) {
        // Only x of the turned atoms is needed: the first row of the rotation.
        const TRotMatrix m = GetRandomMatrix();
        const TVect row = RotateVect({1.0, 0.0, 0.0}, UnderMatrix(m));
        double lo = std::numeric_limits<double>::max(), hi = std::numeric_limits<double>::lowest();
        for (std::int32_t i = 0; i < FAtomsCount; ++i) {
            const double x = ScalMult(row, Atom(i).Pos);
            const double r = radii[static_cast<std::size_t>(i)];
            lo = std::min(lo, x - r);
            hi = std::max(hi, x + r);
        }
        sum += hi - lo;
        if (round % 100 == 0 && progress && progress(static_cast<double>(round) / static_cast<double>(rounds)))
            return false;
    }
    length = sum / static_cast<double>(rounds);
    return true;
}

}  // namespace qm
