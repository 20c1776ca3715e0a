#pragma once
// The masses of the atoms of one job: one isotope per element, one isotope per atom, or
// an explicit mass per atom. A Hessian owns one such object; the isotope dialogs work
// on copies. The chosen isotopes are indices into IsotopesData, so after a new isotope
// file is read they are stale until AssignCurrCalsIsotopes runs again.
#include <cstdint>
#include <span>

#include "foundation/arrays.h"

namespace qm {

enum class TAtomsMassesBaseType {
    ambTypeIsotopes,   // one chosen isotope per element type
    ambAtomsIsotopes,  // one chosen isotope per atom
    ambExplicVals,     // an explicit mass per atom
};

class TAtomsIsotopesData {
public:
    // Copies the atom types and chooses the main isotope of every element.
    explicit TAtomsIsotopesData(std::span<const std::int32_t> atoms);
    explicit TAtomsIsotopesData(const TIntArray& atoms) : TAtomsIsotopesData(atoms.Items()) {}

    TAtomsMassesBaseType AtomMassesBaseType() const { return fAtomMassesBaseType; }
    std::int32_t AtomsCount() const { return FAtoms.Count(); }

    // Sets the mode and sizes the arrays it uses: ambTypeIsotopes 106 chosen entries,
    // ambAtomsIsotopes one per atom (both then get the main isotopes), ambExplicVals one
    // explicit mass per atom (new entries hold what the array gives new items).
    void SetAtomMassesBaseType(TAtomsMassesBaseType newtype);
    // Chooses the main isotope: in ambTypeIsotopes mode for the types 1..105 (type 0
    // keeps its entry), otherwise for every atom.
    void AssignCurrCalsIsotopes();

    // The mass of one atom: the explicit mass, or the chosen isotope's mass (index -1:
    // the element's average mass). Raises for an atom outside the list, an atom type
    // outside 0..105 or a chosen index outside -1..20.
    double GetFinAtMass(std::int32_t atom) const;
    // The mass chosen for an element in ambTypeIsotopes mode; 0 in the other modes.
    double GetFinMassOfAtomType(std::int32_t type) const;
    // GetFinAtMass of every atom in order.
    TDoubleArray GetFinMassesOfAtomsAsArray() const;

    // Copies the mode and the three arrays.
    void Assign(const TAtomsIsotopesData& other);

    TAtomsMassesBaseType fAtomMassesBaseType = TAtomsMassesBaseType::ambTypeIsotopes;
    TIntArray FAtoms;               // the atom type of each atom
    TDoubleArray FExplicMasses;     // amu per atom (ambExplicVals)
    // The chosen isotope index, -1 for the average mass: per atom type (106 entries) in
    // ambTypeIsotopes mode, per atom in ambAtomsIsotopes mode.
    TIntArray FChosenIsotopesArr;

private:
    double MassOfChoice(std::int32_t type, std::int32_t index) const;
};

}  // namespace qm
