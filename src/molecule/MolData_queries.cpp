// Queries of a molecule: types and coordinates as arrays, gross formula, mass, electrons
// and the charge/multiplicity check, centre, copies of a subset of atoms, the direction
// away from an atom's neighbours and the value of an internal coordinate.
#include <string>

#include "molecule/MolData_u.h"
#include "molecule/Molecules_brutto.h"
#include "molecule/chemdata_isotopes.h"
#include "platform/ui_services.h"

namespace qm {

namespace {

bool ValidAtom(const TMolDataSource& mol, std::int32_t atomnum) noexcept {
    return atomnum >= 0 && atomnum < mol.AtomsCount();
}

}  // namespace

TIntArray TMolData::DetermineIdents() const {
    TIntArray res = TIntArray::CreateAndSetCapacity(FAtomsCount);
    for (const TAtomInfo& a : Atoms()) res.Add(a.AtomType);
    return res;
}

TVect TMolData::FindBestOrientFromAtom(std::int32_t atomnum) const {
    TVect sum = SmallRandomVect();
    if (ValidAtom(*this, atomnum)) {
        const TVect& pos = FAtoms[static_cast<std::size_t>(atomnum)].Pos;
        for (const std::int32_t nb : FirstBondedAtoms(atomnum, false))
            sum = SumVects(sum, SubstrVects(pos, FAtoms[static_cast<std::size_t>(nb)].Pos));
    }
    return NormalizedVect(sum);
}

double TMolData::GetMass() const {
    double mass = 0;
    for (const TAtomInfo& a : Atoms())
        if (IsValidAtomType(a.AtomType)) mass += IsotopesData[a.AtomType].AverMass();
    return mass;
}

TVect TMolData::GetMassCenterWithEqualWeights() const noexcept {
    if (FAtomsCount <= 0) return NilVect();
    TVect sum;
    for (const TAtomInfo& a : Atoms()) sum = SumVects(sum, a.Pos);
    return MultVect(sum, 1.0 / FAtomsCount);
}

std::int64_t TMolData::GetFullNumberOfElectrons() const { return GetBruttoArrayCompact().GetFullElectronsCount(); }

bool TMolData::CheckElMultCombinationPossible(std::int32_t charge, std::int32_t mult, bool showerrmess) const {
    const std::int64_t electrons = GetFullNumberOfElectrons() - charge;
    const std::int64_t unpaired = std::int64_t{mult} - 1;
    // The paired electrons must come in pairs; neither a multiplicity below 1 nor more
    // unpaired electrons than electrons is possible.
    const bool possible = unpaired >= 0 && unpaired <= electrons && (electrons - unpaired) % 2 == 0;
    if (!possible && showerrmess)
        Ui().ShowMessage("The combination of " + std::to_string(electrons) + " electrons and multipliticy " +
                         std::to_string(mult) + " is impossible");
    return possible;
}

std::string TMolData::GetBruttoName() const {
    TIntArray counts;
    counts.SetCount(AtomTypesCount);
    for (const TAtomInfo& a : Atoms())
        if (IsValidAtomType(a.AtomType)) ++counts[a.AtomType];
    return Molecules::GetBruttoName(counts, false);
}

TMolData TMolData::GetSubUnitByAtomsArray(const TIntArray& atomnums) const {
    TMolData res;
    res.SetAtomsCapacity(atomnums.Count());
    for (const std::int32_t a : atomnums)
        if (ValidAtom(*this, a)) res.AddAtom(FAtoms[static_cast<std::size_t>(a)].AtomType, FAtoms[static_cast<std::size_t>(a)].Pos);
    return res;
}

TMolData TMolData::GetSubUnitByAtomsArrayWithBondsAndNums(const TIntArray& atomnums, TIntArray& oldnums,
                                                          TIntArray& newnums) const {
    TMolData res = GetSubUnitByAtomsArray(atomnums);
    TIntArray olds = TIntArray::CreateAndSetCapacity(res.AtomsCount());
    TIntArray news;
    news.SetCount(FAtomsCount);
    news.FillWithValues(-1);
    for (const std::int32_t a : atomnums) {
        if (!ValidAtom(*this, a)) continue;
        news[a] = olds.Count();
        olds.Add(a);
    }
    for (const TBondInfo& b : Bonds()) {
        if (!ValidAtom(*this, b.atom1) || !ValidAtom(*this, b.atom2)) continue;
        const std::int32_t n1 = news[b.atom1];
        const std::int32_t n2 = news[b.atom2];
        if (n1 >= 0 && n2 >= 0) res.AddBond(b.bondtype, n1, n2);
    }
    oldnums = std::move(olds);
    newnums = std::move(news);
    return res;
}

void TMolData::GetAtomsAndCoords(TIntArray& atoms, TVectsArray& coords) const {
    TIntArray types = DetermineIdents();
    TVectsArray positions;
    positions.SetCapacity(FAtomsCount);
    for (const TAtomInfo& a : Atoms()) positions.Add(a.Pos);
    atoms = std::move(types);
    coords = std::move(positions);
}

double TMolData::GetVariValue(const TVariInfo& vari) const {
    const std::int32_t needed = VariTypeDigsCount(vari.typ);
    const std::int32_t nums[4] = {vari.num1, vari.num2, vari.num3, vari.num4};
    for (std::int32_t i = 0; i < needed; ++i)
        if (!ValidAtom(*this, nums[i])) return 0;
    const auto pos = [this](std::int32_t a) -> const TVect& { return FAtoms[static_cast<std::size_t>(a)].Pos; };
    switch (vari.typ) {
        case vtRange: return CoordsRange(pos(vari.num1), pos(vari.num2));
        case vtAngle: return CoordsAngle(pos(vari.num1), pos(vari.num2), pos(vari.num3));
        case vtAngle2: return CoordsAngle2(pos(vari.num1), pos(vari.num2), pos(vari.num3), pos(vari.num4));
        default: return 0;
    }
}

bool TMolData::BruttosEqual(const TMolDataSource& other) const { return qm::BruttosEqual(*this, other); }

TBruttoArrayBig TMolData::GetBruttoArray() const { return qm::GetBruttoArray(*this); }

TBruttoArrayCompact TMolData::GetBruttoArrayCompact() const { return qm::GetBruttoArrayCompact(*this); }

}  // namespace qm
