// The molecular properties table: names, values, frequencies and element-pair means.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "molecule/MolData_u.h"
#include "resulttree/MolProps.h"
#include "results/resultdata_maingeom.h"
#include "results/resultdata_store.h"

namespace qm::test {
namespace {

// Checks the rows MolPropsTable makes from a molecule: bond lengths, then angles, then
// frequencies, then the mean length per element pair. Water() and Identity() supply input where
// atom numbers equal positions, while the sub-unit test passes the number arrays that come with
// the extracted part. The job pointer may be null, and the digits arrive as strings that have to
// be whole numbers. MolPropsFreqJobNum, which finds the frequency job for a given job, is tested
// separately on small stores.
TMolData Water() {
    TMolData mol;
    mol.AddAtom(8, {0, 0, 0});
    mol.AddAtom(1, {0.96, 0, 0});
    mol.AddAtom(1, {-0.24, 0.93, 0});
    mol.AddBond(btSingle, 0, 1);
    mol.AddBond(btSingle, 0, 2);
    return mol;
}

TIntArray Identity(std::int32_t n) {
    TIntArray a;
    for (std::int32_t i = 0; i < n; ++i) a.Add(i);
    return a;
}

TEST(MolProps, WaterRowsAngleAndOxygenHydrogenMean) {
    const TMolData mol = Water();
    const TMolPropsTable t = MolPropsTable(mol, Identity(3), Identity(3), nullptr, true, {});
    // O is at the origin and H2 on the x axis, so the cosine of the angle is x of H3 over its
    // distance: -0.24 / 0.96047 gives 104.5 degrees. The mean is (0.96 + 0.96047) / 2 = 0.960234,
    // printed with six digits although single bonds get three.
    const double r2 = std::hypot(-0.24, 0.93);
    const double angle = std::acos(-0.24 / r2) * 180 / 3.141592653589793;
    char mean[32], ang[32];
    std::snprintf(mean, sizeof mean, "%.6f", (0.96 + r2) / 2);
    std::snprintf(ang, sizeof ang, "%.1f", angle);
    const std::vector<TMolPropsRow> want = {
        {"R(O1-H2)", "0.960"}, {"R(O1-H3)", "0.960"}, {"A(H2-O1-H3)", ang}, {"R(O-H) average", mean}};
    EXPECT_EQ(t.rows, want);
    EXPECT_TRUE(t.error.empty());
}

TEST(MolProps, SelectedBondedPairKeepsWholeMoleculeNumbers) {
    const TMolData whole = Water();
    TIntArray oldnums, newnums;
    // The second hydrogen is at position 1 in the part but has to be shown as H3, its number in
    // the whole molecule.
    const TMolData sub = whole.GetSubUnitByAtomsArrayWithBondsAndNums(TIntArray{0, 2}, oldnums, newnums);
    TResultData store;
    TJobData& job = store.AddNewJob();
    job.GrowFrequencies().FFreq = 1600;
    const TMolPropsTable t = MolPropsTable(sub, oldnums, newnums, &job, false, {});
    // One bond and its mean. The job has a frequency, but with the flag false it gives no row.
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[0].name, "R(O1-H3)");
    EXPECT_EQ(t.rows[1].name, "R(O-H) average");
}

TEST(MolProps, FrequencyRowsCheckTheirLabel) {
    TResultData store;
    TJobData& job = store.AddNewJob();
    for (const auto& [freq, sym] : {std::pair{1595.25, "A1"}, std::pair{3657.0, "A1"}, std::pair{3756.04, "B2"}}) {
        TFreqGeometry& f = job.GrowFrequencies();
        f.FFreq = freq;
        f.FSym = sym;
    }
    const TMolData mol = Water();
    const TMolPropsTable t = MolPropsTable(mol, Identity(3), Identity(3), &job, true, {"3", "1", "2"});
    // Two bonds, one angle, three frequencies and one mean make 7, so W1 is at index 3. The three
    // strings set the digits of lengths, angles and frequencies, in this order.
    ASSERT_EQ(t.rows.size(), 7u);
    EXPECT_EQ(t.rows[3], (TMolPropsRow{"W1(A1)", "1595.25"}));
    EXPECT_EQ(t.rows[5], (TMolPropsRow{"W3(B2)", "3756.04"}));
}

TEST(MolProps, DigitsThatAreNoIntegerEmptyEveryValueAndSaySo) {
    // Each set spoils one of the three strings, and a single bad one has to empty the values of
    // all rows.
    for (const TMolPropsDigits& d : {TMolPropsDigits{"x", "1", "1"}, TMolPropsDigits{"3", "1.5", "1"},
                                     TMolPropsDigits{"3", "1", ""}}) {
        const TMolPropsTable t = MolPropsTable(Water(), Identity(3), Identity(3), nullptr, true, d);
        EXPECT_FALSE(t.error.empty());
        ASSERT_EQ(t.rows.size(), 3u);  // the names, no averages
        for (const TMolPropsRow& r : t.rows) EXPECT_TRUE(r.value.empty()) << r.name;
    }
}

TJobData& FreqJob(TResultData& store) {
    TJobData& job = store.AddNewJob();
    job.ftype = jtfreq;
    job.GrowFrequencies().FFreq = 100;
    return job;
}

TEST(MolProps, FrequencyJobOfOneOrSeveralJobs) {
    TResultData two;
    two.AddNewJob();
    FreqJob(two);
    // Job 0 has no frequencies itself, but the store has just one frequency job, so that one is
    // taken.
    EXPECT_EQ(MolPropsFreqJobNum(two, 0), 1);
    TResultData three;
    FreqJob(three);
    three.AddNewJob();
    FreqJob(three);
    EXPECT_EQ(MolPropsFreqJobNum(three, 2), 2);
    // With two frequency jobs, a job that is neither of them has no clear partner and gets -1.
    EXPECT_EQ(MolPropsFreqJobNum(three, 1), -1);
    TResultData none;
    none.AddNewJob();
    EXPECT_EQ(MolPropsFreqJobNum(none, 0), -1);
}

// Angles come from the bonds of each atom, not from every pair of bonds: a 10,000-atom
// chain gives its rows in bond order quickly.
TEST(MolProps, LongChainAnglesInBondOrder) {
    TMolData mol;
    const std::int32_t n = 10000;
    // The y value alternates between 0 and 0.9, so the chain is a zigzag and no angle is 180
    // degrees.
    for (std::int32_t i = 0; i < n; ++i) mol.AddAtom(6, {1.5 * i, (i % 2) * 0.9, 0});
    for (std::int32_t i = 0; i + 1 < n; ++i) mol.AddBond(btSingle, i, i + 1);
    const auto t0 = std::chrono::steady_clock::now();
    const TMolPropsTable t = MolPropsTable(mol, Identity(n), Identity(n), nullptr, true, {});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // 9999 bonds, 9998 angles and one C-C mean. The angles fill indices 9999 to 19996, which is n
    // - 1 to 2n - 4.
    ASSERT_EQ(t.rows.size(), static_cast<std::size_t>((n - 1) + (n - 2) + 1));
    EXPECT_EQ(t.rows[n - 1].name, "A(C1-C2-C3)");
    EXPECT_EQ(t.rows[2 * n - 4].name, "A(C9998-C9999-C10000)");
    // Testing every pair of the 9999 bonds would take about 50 million comparisons, and the limit
    // is there to notice such a change.
    EXPECT_LT(seconds, 2.0);
}

}  // namespace
}  // namespace qm::test
