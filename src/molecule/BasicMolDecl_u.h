#pragma once
// Gross formulas and the small records other parts of the program store with molecules.
//
// A gross formula has two forms: TBruttoArrayBig, one count per atom type (cheap to fill
// and compare), and TBruttoArrayCompact, the list of the elements present with their
// counts in the order they were added, which writes the formula text, sums masses and
// electrons, computes isotope patterns for mass spectra and enumerates sub-formulas.
// The readers of typed formula texts are in molecule/chemdata_brutto.h; the display
// styles of atom and bond types in molecule/BasicMolDecl_u_styles.h.
//
// Masses come from the isotope table (molecule/chemdata_isotopes.h), which must have
// been read; an atom type outside 0..105 counts as an element without isotopes.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "foundation/MyAlgorTools_u.h"
#include "foundation/UniversalArrays_u.h"
#include "foundation/arrays.h"
#include "molecule/chemdata_u.h"

namespace qm {

class TMolDataSource;
class TBruttoArrayCompact;

// ---------------------------------------------------------------------------------------
// One count per atom type 0..105.

class TBruttoArrayBig {
public:
    std::array<std::int32_t, AtomTypesCount> farr{};

    // Every count is 0.
    bool IsZero() const noexcept;
    // All 106 counts are equal.
    bool IsEqual(const TBruttoArrayBig& other) const noexcept;
    // The types whose count is above 0, from type 105 down to 0.
    TIntArray EnumAllNonzeroAtoms() const;
    // The types whose count is above 0, ascending, with their counts.
    TBruttoArrayCompact GetAsCompactArray() const;
};

// ---------------------------------------------------------------------------------------
// The elements of a formula with their counts.

struct TBruttoElem {
    TAtomType atomtype = 0;
    std::int32_t atcount = 0;
};

// A progress callback that is given the percent to show and returns true to stop.
using TProgressShowProcCancel = std::function<bool(std::int32_t curpercent)>;

class TBruttoArrayCompact {
public:
    TBruttoArrayCompact() = default;

    // From exactly 106 counts indexed by atom type (any other length gives an empty
    // formula): the types from 0 (withx) or 1 to 105 whose count is above 0, ascending.
    static TBruttoArrayCompact CreateFromAtomsArray(const TIntArray& counts, bool withx);

    std::int32_t Count() const noexcept { return FCount; }
    const TBruttoElem& Elem(std::int32_t index) const noexcept { return fAtoms[static_cast<std::size_t>(index)]; }
    TBruttoElem& Elem(std::int32_t index) noexcept { return fAtoms[static_cast<std::size_t>(index)]; }
    std::span<const TBruttoElem> Elems() const noexcept {
        return {fAtoms.data(), static_cast<std::size_t>(FCount)};
    }

    // Appends one element (an element already present gets a second entry); the
    // capacity grows by 15 when full.
    void AddElem(TAtomType atomtype, std::int32_t atcount);
    std::int32_t GetCapacity() const noexcept { return static_cast<std::int32_t>(fAtoms.size()); }
    // A capacity below the count lowers the count with it; a negative one raises
    // "NewCapacity=".
    void SetCapacity(std::int32_t newcapacity);

    // The sum of the counts.
    std::int64_t GetSumAtCount() const noexcept;
    // The sum of count x atom type: the electrons of the neutral formula.
    std::int64_t GetFullElectronsCount() const noexcept;
    // The sum of count x the element's average atomic mass.
    double GetStandMass() const;
    // No element has a count above 0 (true for an empty list).
    bool IsNil() const noexcept;
    // Some element of the list has no isotope data.
    bool HasNonExistingAtoms() const;

    // The formula text in the program's element order, each element with its total count
    // (written when above 1): "C2H6O", "NaCl", "FeC5O5". Counts of 0 and below are left
    // out; an empty or all-zero list gives "".
    std::string GetAsStr() const;

    // Isotope patterns: points x = mass (amu), y = probability, sorted by mass; none when
    // `outproc` (polled during the combination) asks to stop. An element with a count
    // of 0 contributes nothing. Raise "Algorythm error - no isotopes data." for an
    // element without isotopes (check HasNonExistingAtoms first) and "Mass spectrum
    // enumerator error - 0 atoms." for an empty list.
    std::optional<TXYPointsArray> GetMassSpectrum(const TNoArgOutProc& outproc = {}) const;
    std::optional<TXYPointsArray> GetMassSpectrumQuick(const TNoArgOutProc& outproc = {}) const;
    // The pattern of a one-element list in closed form for one or two isotopes (for two,
    // the n + 1 binomial points k = 0..n in this order, unsorted), else by
    // GetMassSpectrumOld. Raises "Algorythm error." for any other list.
    std::optional<TXYPointsArray> GetMassSpectrumForOneAtomInBrutto(const TNoArgOutProc& outproc = {}) const;
    // Every atom combined with every other, isotope by isotope; sorted by mass only with
    // `sortbyx`.
    std::optional<TXYPointsArray> GetMassSpectrumOld(bool sortbyx, const TNoArgOutProc& outproc = {}) const;

    // Sub-formulas from the largest downwards, neither the full formula nor the empty
    // one: StartEnumeratingFragments gives the product of (count + 1) over the elements,
    // then each NextEnumFragment gives the next one (all elements in list order, zero
    // counts included) until none comes; after that none comes until the next start.
    void StartEnumeratingFragments(std::int64_t& variantscount);
    std::optional<TBruttoArrayCompact> NextEnumFragment();

    // Whether the atoms can be joined by single bonds into one connected molecule in
    // which every atom's bond count lies in its element's allowed valence range
    // (PossibleAtomValencesData). `progressshowproccancel` (may be empty) is called with
    // `curpercent` every 10000 steps; when it returns true, `stopped` is set and the
    // result is false.
    bool CheckCanBeCreatedWithPossibleValences(const TProgressShowProcCancel& progressshowproccancel,
                                               std::int32_t curpercent, bool& stopped) const;

private:
    std::int32_t FCount = 0;
    std::vector<TBruttoElem> fAtoms;  // its size is the capacity
    std::vector<std::int32_t> FTmpEnumNums;
    bool FEnumOver = true;
};

// The gross-formula operations of a molecule: the count of every atom type (dummy atoms
// included), its compact form, and the comparison of two molecules by it.
TBruttoArrayBig GetBruttoArray(const TMolDataSource& mol);
TBruttoArrayCompact GetBruttoArrayCompact(const TMolDataSource& mol);
bool BruttosEqual(const TMolDataSource& mol, const TMolDataSource& other);

// ---------------------------------------------------------------------------------------
// Small records.

// One structure read from a job-list file.
class TFileReadDataForQJL {
public:
    std::string filename;
    bool IsComplete = false;

    void Assign(const TFileReadDataForQJL& other) {
        filename = other.filename;
        IsComplete = other.IsComplete;
    }
};

// Passed where a caller ignores an atom-type out-argument.
extern TAtomType unusedatomtype;

}  // namespace qm
