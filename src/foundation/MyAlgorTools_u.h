#pragma once
// Two small combinatorial engines: an enumerator that walks through variants one at a
// time (mixed-radix digits, on/off patterns, choices of k items out of n), and the
// isotope-pattern calculator that combines per-atom isotope lists into the pattern of a
// whole formula.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "foundation/UniversalArrays_u.h"
#include "foundation/arrays.h"

namespace qm {

// A callback without arguments that returns true to stop.
using TNoArgOutProc = std::function<bool()>;

// One digit position: its largest value and its current value.
struct TEnumeratorItem {
    std::int32_t MaxValue = 0;
    std::int32_t tmpcurvalue = 0;
};

// The last position changes fastest. A fresh enumerator has all current values 0;
// InitSimpleAndStartEnumerating and InitByNSetAndStartEnumerating are applied to fresh
// enumerators.
class TCustomEnumerator : public TAnyStandardArray<TEnumeratorItem> {
public:
    // Appends a position with MaxValue = newenumcount - 1.
    void AddItemWithEnumCount(std::int32_t newenumcount);
    // The current values, first position first.
    TIntArray GetCurVar() const;
    // Every position but the last 0, the last -1 (startfromzeros: the first variant is
    // all zeros) or 0 (the all-zero variant is skipped); allvariantscount := 2 to the
    // power of the number of positions (for on/off positions).
    void StartEnumerating(bool startfromzeros, std::int64_t& allvariantscount);
    // One position per entry of varscounts (entry c: values 0 .. c - 1), positioned just
    // before the all-zero variant; allvariantscount := the product of the entries.
    void InitSimpleAndStartEnumerating(const TIntArray& varscounts, std::int64_t& allvariantscount);
    // The next mixed-radix variant; none after the last (all values are 0 again).
    std::optional<TIntArray> NextVar();
    // Prepares choosing K = NumberOfBondsToRemove items out of N = NumberOfAllBonds, with
    // withblanks also fewer (missing places as leading -1). allvariantscount :=
    // C(N + 1, K), an estimate of the number of variants for progress display (the
    // largest 64-bit value when it does not fit).
    void InitByNSetAndStartEnumerating(std::int32_t NumberOfAllBonds, std::int32_t NumberOfBondsToRemove,
                                       bool withblanks, std::int64_t& allvariantscount);
    // The next choice in lexicographic order; none after the last.
    std::optional<TIntArray> NextVarWithNSetWithBlanks();

private:
    friend class TCustomMassSpectrumCalculator;
    // Advances to the next mixed-radix variant in place; false after the last.
    bool Advance();
};

// One isotope (or one peak of a partial pattern).
struct TMassSpecVariant {
    double Mass = 0;
    double Probability = 0;
};

// One atom with its variants.
struct TMassSpecCalculatorItem {
    std::int32_t AtomVarsCount = 0;
    std::vector<TMassSpecVariant> AtomVars;
};

// Isotope patterns: points x = mass, y = probability, in the order of their first
// appearance. Combinations with a probability below 1e-10 are dropped; masses within
// 1e-10 of an earlier point are merged into it.
class TCustomMassSpectrumCalculator : public TAnyStandardArray<TMassSpecCalculatorItem> {
public:
    // Appends an atom with varscount zero variants, for the caller to fill.
    TMassSpecCalculatorItem& AddAtom(std::int32_t varscount);
    // Appends an atom whose variants are the points (x mass, y probability).
    void AddXYArrayAsAtom(const TXYPointsArray& xyarray);
    // The pattern of all atoms, by halving the atom list; none when outproc asks to stop.
    // Raises Exception "Mass spectrum enumerator error - 0 atoms." without atoms.
    std::optional<TXYPointsArray> DoEnumerateGetProd(const TNoArgOutProc& outproc) const;
    // The same pattern by trying every combination.
    std::optional<TXYPointsArray> OldDoEnumerateGetProd(const TNoArgOutProc& outproc) const;
};

}  // namespace qm
