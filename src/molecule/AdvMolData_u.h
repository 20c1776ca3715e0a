#pragma once
// Two molecules with more than atoms and bonds.
//
// TAdvMolData adds an ordered selection of atoms (the order in which they were chosen:
// the first two and the last matter), one record per atom (a number the atom had
// elsewhere, a caption such as a crystal-file atom label, and a value for colouring by
// value), the two fragment enumerations of the mass-spectrum analyser, and the editing
// operations that work on the selection. Every change of the atom count keeps one record
// per atom: records of existing atoms stay, new atoms get fresh ones, a deleted atom
// takes its record with it.
//
// TMolDataWithRads adds a radius per atom for the sphere-intersection test of the scene,
// the collision diameter and the effective length of a molecule. Its radii follow the
// atom count only through UpdateRadsCount and AssignMolData.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/MyAlgorTools_u.h"
#include "foundation/UniversalArrays_u.h"
#include "foundation/arrays.h"
#include "foundation/geometry.h"
#include "molecule/MolData_axes.h"
#include "molecule/MolData_fragments.h"
#include "molecule/MolData_u.h"

namespace qm {

// One record per atom of a TAdvMolData.
struct TAtomsAddDataRec {
    std::int32_t OldNum = -1;  // the atom's number elsewhere (the asymmetric unit), -1
    std::string caption;       // the atom's label, empty when none
    double value = 0;          // a per-atom value, 0 when none

    void SetCaption(std::string newcaption) { caption = std::move(newcaption); }
    void SetValue(double newvalue) noexcept { value = newvalue; }
};

// The selection as a value array of atom numbers.
using TSelectedAtoms = TRiAnySimpleArray<std::int32_t>;

// Sets the array's length to the list's count and copies the numbers.
void hfAssignIntArray(TSelectedAtoms& array, const TIntArray& values);

// Reports the fraction done (0..1) of a long computation; true means stop.
using TProgressOutProc = std::function<bool(double fraction)>;

class TAdvMolData : public TMoldataWithA {
public:
    TAdvMolData() = default;
    // Copies atoms, bonds, records and selection; enumerations are not copied.
    TAdvMolData(const TAdvMolData& other);
    TAdvMolData& operator=(const TAdvMolData& other);
    TAdvMolData(TAdvMolData&&) noexcept = default;
    TAdvMolData& operator=(TAdvMolData&&) noexcept = default;
    ~TAdvMolData() override = default;

    // ---- Storage: the records follow the atom count.
    void SetAtomsCount(std::int32_t n) override;
    void SetAtomsCapacity(std::int32_t n) override;
    // No atoms, bonds, records or selection.
    void Clear() override;
    // Copies atoms, bonds and every record; the selection stays as it is.
    void Assign(const TAdvMolData& other);
    using TMolDataSource::Assign;
    // Copies atoms and bonds; records of existing atom numbers stay, new ones are fresh.
    void AssignMolData(const TMolDataSource& other);

    // ---- Records.
    std::int32_t AddDataCount() const noexcept { return FAtomsAddData.Count(); }
    TAtomsAddDataRec& AddData(std::int32_t atomnum) noexcept { return FAtomsAddData[atomnum]; }
    const TAtomsAddDataRec& AddData(std::int32_t atomnum) const noexcept { return FAtomsAddData[atomnum]; }
    // The first atom whose caption equals the text exactly (case-sensitive); -1.
    std::int32_t FindAtomByCaption(const std::string& text) const;

    // ---- Selection.
    const TSelectedAtoms& Selected() const noexcept { return fselected; }
    void ClearSelection() { fselected.SetCount(0); }
    // Sets the selection's length; new entries are atom 0.
    void SetSelectedCount(std::int32_t count) { fselected.SetCount(count); }
    void SetSelectedAtoms(const TIntArray& atoms) { hfAssignIntArray(fselected, atoms); }
    TIntArray GetSelectedAtoms() const;
    // The mean position of the selected atoms; (0, 0, 0) without a selection.
    TVect GetMassCenterOfSelectedWithEqualWeights() const;

    // ---- Editing with the selection. Selected numbers outside the molecule are
    // skipped by every operation.

    // Deletes the atom (its bonds too) and its record, removes it from the selection and
    // lowers the selected numbers above it by one; nothing for a number outside the
    // molecule.
    void DeleteAtom(std::int32_t atomnum) override;
    // Deletes the selected atoms, from the last selected to the first.
    void DeleteSelectedAtoms();
    // Attaches the fragment at the last selected atom (TMolData::AddConnectedFragment);
    // nothing without a selection.
    void AddFragmentToSelected(const TFragment& fragment);
    // Attaches one atom of the type by a single bond at the last selected atom.
    void AddAtomToSelected(std::int32_t atomtype);
    // A molecule of the selected atoms in selection order (types and positions; no bonds
    // and no selection).
    TAdvMolData ExtractGeomOfSelectedAtoms() const;
    // The selection as a library fragment: the selected atoms, then the atoms bonded to
    // them (as dummy atoms, the attachment points), the first outside neighbour of the
    // first selected atom leading. The first selected atom sits at the origin and the
    // direction from its outside neighbour (or, without one, towards the other selected
    // atoms) points along +z. Empty without a selection.
    TFragment GetFragmentFromSelected() const;
    // Joins two molecules at two terminal atoms: with exactly two atoms s1, s2 selected,
    // each with a neighbour a1, a2, the group of s2 is turned and moved so that a2 lies
    // along a1 -> s1 at the standard single-bond length from a1, a1-a2 is bonded and
    // s1 and s2 are deleted. Nothing otherwise.
    void UniteTwoGroups();

    // ---- Effective length: the mean extent along x of the molecule with van der Waals
    // spheres (the element radii) over `rounds` random orientations. `progress` gets the
    // fraction done every 100 rounds and may stop the computation. False, length not
    // set, without atoms or when stopped.
    static constexpr std::int64_t EffMolLenRounds = 10000000;
    bool CalculateEffMolLen(const TProgressOutProc& progress, double& length,
                            std::int64_t rounds = EffMolLenRounds) const;

    // ---- Fragment enumerations of the mass-spectrum analyser.

    // Every non-empty subset of the atoms, from the last atom alone to the whole
    // molecule (the last atom changes fastest); `variantscount` := 2 to the power of the
    // atom count. A new start replaces the enumeration before it.
    void StartEnumeratingFragmentsBoolAt(std::int64_t& variantscount);
    // The next subset with the bonds inside it (types kept); an empty molecule at the
    // end (or before any start).
    TMolData NextEnumFragmentBoolAt();
    // The same, none at the end; with `excludeifmanymolecules` a subset whose atoms are
    // not all connected (hydrogen bonds count) comes back empty, to be skipped.
    std::optional<TMolData> NextEnumFragmentBoolAtSafe(bool excludeifmanymolecules);
    // Every set of up to MassSpecFragsEnumeratorOptions.MaxNumbefOfSingleBondsToRem bonds
    // to remove; `variantscount` := the estimate of the enumerator.
    void StartEnumeratingFragmentsRemBonds(std::int64_t& variantscount);
    // The pieces the molecule falls into without the next set of bonds (hydrogen bonds do
    // not hold pieces together); an empty list when more non-single bonds would go than
    // the options allow; with RecombineFragments and more than two pieces, one molecule
    // (atoms only) for every non-empty combination of pieces. None at the end.
    std::optional<TMolDatasList> NextEnumFragmentsRemBonds();

private:
    void ResetNewRecords(std::int32_t from);

    std::unique_ptr<TCustomEnumerator> FEnumeratorBoolAt;
    std::unique_ptr<TCustomEnumerator> FEnumeratorIntRemBonds;
    TRiAnyStandardArray<TAtomsAddDataRec> FAtomsAddData;
    TSelectedAtoms fselected;
};

class TMolDataWithRads : public TMoldataWithA {
public:
    // Copies atoms and bonds, then UpdateRadsCount.
    void AssignMolData(const TMolDataSource& other);
    // The radii array gets the atom count (new radii 0, the others kept).
    void UpdateRadsCount();
    // Every radius from the current van der Waals set (VanRadiiTables_u.h); the array is
    // first given the atom count. Elements without a radius in the set (or no set at all)
    // get 0, and one message then says so.
    void SetStandRadiiAsVanRadii1();
    // The largest radius; 0 without atoms.
    double GetMaxRad() const;
    // Removes the atom and its radius, later atoms and radii moving down; the bonds are
    // not touched (for molecules without bonds). Nothing for a number outside.
    void RemoveAtom(std::int32_t atomnum);
    // One flag per atom: its sphere cuts into another one (|dx|, |dy|, |dz| and the
    // distance at most the sum of the radii). `optimizer` is a cell grid built for this
    // molecule. With `fastmode` and more than 500 atoms only the first 500 are tested
    // and every flag is the same answer: more than 0.3 of them were hit.
    TBoolArray CheckAtomsIntersect(const TMolSectionsOptimizer& optimizer, bool fastmode) const;
    // The smallest box around the atom spheres over a search of Euler angles (one level
    // of 100 values per angle, nine finer levels of 10, 1,009,000 orientations), shown
    // in the progress window "Computing collisional diameter". a, b and c are the box's
    // extents along rot (0, 0, 1), rot (0, 1, 0) and rot (1, 0, 0) from `corner`. False,
    // with nothing set, when the progress window's Cancel (or the program closing)
    // stopped it.
    bool ComputeCollDiam(TVect& corner, TRotMatrix& rot, double& a, double& b, double& c) const;

    std::vector<double> FAtomRads;  // angstrom, index = atom number
};

}  // namespace qm
