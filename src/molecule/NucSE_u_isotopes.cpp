// Per-atom masses of a job from the isotope table.
#include "molecule/NucSE_u_isotopes.h"

#include "foundation/qm_exception.h"
#include "molecule/chemdata_isotopes.h"

namespace qm {

namespace {

void CheckIndex(std::int32_t index, std::int32_t count) {
    if (index < 0 || index >= count) throw Exception("Incorrect atom number");
}

std::int32_t CheckedType(std::int32_t type) {
    if (!IsValidAtomType(type)) throw Exception("Incorrect atom type");
    return type;
}

}  // namespace

TAtomsIsotopesData::TAtomsIsotopesData(std::span<const std::int32_t> atoms) {
    FAtoms.SetCount(static_cast<std::int32_t>(atoms.size()));
    for (std::size_t i = 0; i < atoms.size(); ++i) FAtoms[static_cast<std::int32_t>(i)] = atoms[i];
    SetAtomMassesBaseType(TAtomsMassesBaseType::ambTypeIsotopes);
}

void TAtomsIsotopesData::SetAtomMassesBaseType(TAtomsMassesBaseType newtype) {
    fAtomMassesBaseType = newtype;
    switch (newtype) {
        case TAtomsMassesBaseType::ambTypeIsotopes:
            FChosenIsotopesArr.SetCount(AtomTypesCount);
            AssignCurrCalsIsotopes();
            break;
        case TAtomsMassesBaseType::ambAtomsIsotopes:
            FChosenIsotopesArr.SetCount(FAtoms.Count());
            AssignCurrCalsIsotopes();
            break;
        case TAtomsMassesBaseType::ambExplicVals:
            FExplicMasses.SetCount(FAtoms.Count());
            break;
    }
}

void TAtomsIsotopesData::AssignCurrCalsIsotopes() {
    if (fAtomMassesBaseType == TAtomsMassesBaseType::ambTypeIsotopes) {
        if (FChosenIsotopesArr.Count() < AtomTypesCount) FChosenIsotopesArr.SetCount(AtomTypesCount);
        for (int t = 1; t <= MaxAtomType; ++t) FChosenIsotopesArr[t] = IsotopesData[t].MainIsotopeInd();
        return;
    }
    if (FChosenIsotopesArr.Count() < FAtoms.Count()) FChosenIsotopesArr.SetCount(FAtoms.Count());
    for (std::int32_t i = 0; i < FAtoms.Count(); ++i)
        FChosenIsotopesArr[i] = IsotopesData[CheckedType(FAtoms[i])].MainIsotopeInd();
}

double TAtomsIsotopesData::MassOfChoice(std::int32_t type, std::int32_t index) const {
    const TIsotopeData& data = IsotopesData[CheckedType(type)];
    if (index == -1) return data.AverMass();
    if (index < 0 || index >= MaxIsotopesCount) throw Exception("Problem with isotopes identification.");
    return data.Isotopes[index].mass;
}

double TAtomsIsotopesData::GetFinAtMass(std::int32_t atom) const {
    CheckIndex(atom, FAtoms.Count());
    switch (fAtomMassesBaseType) {
        case TAtomsMassesBaseType::ambExplicVals:
            CheckIndex(atom, FExplicMasses.Count());
            return FExplicMasses[atom];
        case TAtomsMassesBaseType::ambTypeIsotopes: {
            const std::int32_t type = CheckedType(FAtoms[atom]);
            CheckIndex(type, FChosenIsotopesArr.Count());
            return MassOfChoice(type, FChosenIsotopesArr[type]);
        }
        case TAtomsMassesBaseType::ambAtomsIsotopes:
            CheckIndex(atom, FChosenIsotopesArr.Count());
            return MassOfChoice(FAtoms[atom], FChosenIsotopesArr[atom]);
    }
    return 0;
}

double TAtomsIsotopesData::GetFinMassOfAtomType(std::int32_t type) const {
    if (fAtomMassesBaseType != TAtomsMassesBaseType::ambTypeIsotopes) return 0;
    CheckIndex(CheckedType(type), FChosenIsotopesArr.Count());
    return MassOfChoice(type, FChosenIsotopesArr[type]);
}

TDoubleArray TAtomsIsotopesData::GetFinMassesOfAtomsAsArray() const {
    TDoubleArray masses;
    masses.SetCapacity(FAtoms.Count());
    for (std::int32_t i = 0; i < FAtoms.Count(); ++i) masses.Add(GetFinAtMass(i));
    return masses;
}

void TAtomsIsotopesData::Assign(const TAtomsIsotopesData& other) {
    if (&other == this) return;
    fAtomMassesBaseType = other.fAtomMassesBaseType;
    FAtoms.Assign(other.FAtoms);
    FExplicMasses.Assign(other.FExplicMasses);
    FChosenIsotopesArr.Assign(other.FChosenIsotopesArr);
}

}  // namespace qm
