// The texts of the orbital analysis windows: the composition of chosen MOs by selection
// code, and the MOs involving selected atoms with their weights, filters and order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orbital_sets.h"
#include "orbitals/orbital_analysis.h"
#include "orbitals/orbital_selection.h"

namespace qm {
namespace {

// Two atoms with one s AO each (AO 0 on atom 0, AO 1 on atom 1); `sets` ordinary sets
// of the MOs given as coefficient pairs, the first `occupied` of each set occupied.
struct TwoAtoms {
    TBasisData basis;
    TOrbitalsMatrixList list;
    // Every set gets as many MOs as sets[0], so at least one set must be given and none may be
    // longer than the first. The list and its sets keep pointers to `basis`, which is why both
    // live in one object and `basis` is declared first: it is destroyed after the list.
    TwoAtoms(const std::vector<std::vector<std::pair<double, double>>>& sets, std::int32_t occupied) {
        test::AddShell(basis, 0, false, 0);
        test::AddShell(basis, 0, false, 1);
        basis.Existing = true;
        // The shells must be in the basis by now, because each set takes its number of AO rows
        // from it: two s shells give two rows.
        test::MakeBoundList(list, basis, static_cast<std::int32_t>(sets.size()),
                            static_cast<std::int32_t>(sets[0].size()), {1, 1});
        for (std::size_t s = 0; s < sets.size(); ++s) {
            TOrbitalsMatrix& m = list.GetMatrix(static_cast<std::int32_t>(s));
            // Copies the atom of each AO's shell into the AO records; it acts only on a set with
            // MatExisting on, which MakeBoundList has seen to.
            m.AssignAtomNumsFromBasisData();
            m.FIsNormal = true;
            m.FIsBeta = s == 1;
            m.FSecName = s == 1 ? "Beta" : "Alpha";
            m.SetOccupied(occupied);
            for (std::size_t mo = 0; mo < sets[s].size(); ++mo) {
                // With one AO per atom the row is also the atom, so a pair reads as (coefficient
                // on atom 0, coefficient on atom 1).
                m.Coef(0, static_cast<std::int32_t>(mo)) = sets[s][mo].first;
                m.Coef(1, static_cast<std::int32_t>(mo)) = sets[s][mo].second;
                // Names count from 1, so MO index 3 of the first set is the "Alpha 4" of the
                // expected listings.
                m.FMolOrbitalsData[mo].name = m.FSecName + " " + std::to_string(mo + 1);
            }
        }
        list.UpdateExisting();
    }
};

TEST(OrbitalComposition, CodesSplitBySetInTheirOrder) {
    TwoAtoms t({{{1, 0}, {0, 1}, {0.6, 0.8}, {0.8, -0.6}}, {{1, 0}, {0, 1}, {0.6, 0.8}, {0.8, -0.6}}}, 1);
    std::vector<std::string> expected;
    // The expected text comes from the sets themselves: Analyze appends to the vector, so the
    // second call continues after the lines of set 0.
    t.list.GetMatrix(0).Analyze({3, 1}, expected);
    t.list.GetMatrix(1).Analyze({2}, expected);
    ASSERT_FALSE(expected.empty());
    // MOs 3 and 1 of set 0 must reach it in that order, not sorted. The density code and the code
    // of set 7, which this list of two sets does not have, must add no lines.
    const std::vector<std::int32_t> codes{OrbitalSelectionCode(0, 3), OrbitalSelectionCode(0, 1),
                                          OrbitalSelectionCode(1, 2), DensitySelectionCode(DensityTotalSCF),
                                          OrbitalSelectionCode(7, 0)};
    EXPECT_EQ(OrbitalsCompositionText(t.list, codes), expected);
    EXPECT_TRUE(OrbitalsCompositionText(t.list, {}).empty());
}

TEST(SelectedAtomsListing, AtomsOnlyInTheVirtualSpace) {
    // Atom 1 (0-based) only in the virtual MOs 3 and 4.
    TwoAtoms t({{{1, 0}, {1, 0}, {0, 0.3}, {0.6, 0.8}}}, 2);
    // `sel` holds the 0-based atom that is weighed, while the {2} passed below is only the number
    // printed in the heading.
    const TIntArray sel{1};
    TSelAtomsListingOptions options;  // occupied MOs only
    // Both occupied MOs have no weight on atom 1, so the occupied total is 0 and cannot serve as a
    // divisor: the note appears and, with the virtual MOs filtered out, no MO line follows.
    EXPECT_EQ(SelectedAtomsListing(t.list, sel, {2}, options),
              (std::vector<std::string>{"Molecular orbitals involving selected atoms (2):", cUndividedWeightsNote}));
    // With the virtual MOs let in, the weights are the plain coefficients 0.3 and 0.8, heaviest
    // first; the two MOs of weight 0 stay out.
    options.occ = TEnumOccFilter::All;
    EXPECT_EQ(SelectedAtomsListing(t.list, sel, {2}, options),
              (std::vector<std::string>{"Molecular orbitals involving selected atoms (2):", cUndividedWeightsNote,
                                        "Alpha 4 (0.8000)", "Alpha 3 (0.3000)"}));
    // The full list also keeps the MOs of weight 0 and follows the order of the set instead of the
    // weights.
    options.fulllist = true;
    EXPECT_EQ(SelectedAtomsListing(t.list, sel, {2}, options),
              (std::vector<std::string>{"Molecular orbitals involving selected atoms (2):", cUndividedWeightsNote,
                                        "Alpha 1 (0.0000)", "Alpha 2 (0.0000)", "Alpha 3 (0.3000)",
                                        "Alpha 4 (0.8000)"}));
}

TEST(SelectedAtomsListing, WeightsRelativeToTheOccupiedTotal) {
    // Occupied weights on atom 0: 0.6 and 1 (total 1.6); the virtual ones 0.016 (divided
    // 0.01, left out) and 0.8; heaviest first.
    TwoAtoms t({{{0.6, 0.8}, {1, 0}, {0.016, 0.9998}, {0.8, 0.6}}}, 2);
    TSelAtomsListingOptions options;
    options.occ = TEnumOccFilter::All;
    // Divided by 1.6, the weights 1, 0.8 and 0.6 become 0.6250, 0.5000 and 0.3750.
    EXPECT_EQ(SelectedAtomsListing(t.list, TIntArray{0}, {1, 5}, options),
              (std::vector<std::string>{"Molecular orbitals involving selected atoms (1, 5):", "Alpha 2 (0.6250)",
                                        "Alpha 4 (0.5000)", "Alpha 1 (0.3750)"}));
    // The heading and Alpha 4 make the two lines. The divisor is still the occupied total: over
    // the virtual total of 0.816 the weight 0.016 would give 0.0196 and add a third line.
    options.occ = TEnumOccFilter::Unoccupied;
    EXPECT_EQ(SelectedAtomsListing(t.list, TIntArray{0}, {1}, options).size(), 2u);
}

TEST(SelectedAtomsListing, AWeightOfExactlyOneHundredthIsLeftOut) {
    TwoAtoms t({{{1, 0}, {0.01, 1}, {0.0101, 1}}}, 1);
    TSelAtomsListingOptions options;
    options.occ = TEnumOccFilter::All;
    const auto weights = MoWeightsOnAtoms(t.list, TIntArray{0}, options);
    // The only occupied MO weighs 1, so the division leaves 0.01 as it is. The exact comparison
    // makes sure that the listing below is tested right at its limit, not a rounding error beside
    // it.
    ASSERT_EQ(weights[1].weight, 0.01);
    EXPECT_EQ(SelectedAtomsListing(t.list, TIntArray{0}, {1}, options),
              (std::vector<std::string>{"Molecular orbitals involving selected atoms (1):", "Alpha 1 (1.0000)",
                                        "Alpha 3 (0.0101)"}));
}

TEST(SelectedAtomsListing, SpinFilterOfAnUnrestrictedList) {
    TwoAtoms t({{{1, 0}, {0, 1}}, {{0.8, 0.6}, {0.6, -0.8}}}, 1);
    EXPECT_TRUE(SpinFilterApplies(t.list));
    TSelAtomsListingOptions options;
    options.occ = TEnumOccFilter::All;
    options.spinenabled = true;
    options.spin = TEnumSpinFilter::Beta;
    // The spin filter picks the lines but not the divisor, which stays 1 + 0.8 = 1.8: 0.8 / 1.8 =
    // 0.4444 and 0.6 / 1.8 = 0.3333.
    const auto lines = SelectedAtomsListing(t.list, TIntArray{0}, {1}, options);
    // Divisor: the occupied Alpha 1 (1) and Beta 1 (0.8).
    EXPECT_EQ(lines, (std::vector<std::string>{"Molecular orbitals involving selected atoms (1):", "Beta 1 (0.4444)",
                                               "Beta 2 (0.3333)"}));
    options.spin = TEnumSpinFilter::Alpha;
    EXPECT_EQ(SelectedAtomsListing(t.list, TIntArray{0}, {1}, options)[1], "Alpha 1 (0.5556)");
    // The filter does not apply while the list is offered disabled.
    options.spinenabled = false;
    // The heading, Alpha 1, Beta 1 and Beta 2; Alpha 2 has no weight on atom 0.
    EXPECT_EQ(SelectedAtomsListing(t.list, TIntArray{0}, {1}, options).size(), 4u);
}

}  // namespace
}  // namespace qm
