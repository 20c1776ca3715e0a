// Candidate point groups of a molecule: the list, pruning of duplicates, the treatment of
// candidates that make atoms collide, the searches with their cancellation, and the
// quick identification, with molecules optimised by xtb as the reference.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/qm_exception.h"
#include "molecule/MolData_axes.h"
#include "molecule/PointGroupSupplyInfo_u.h"
#include "molecule/PointGroup_U.h"
#include "molecule/chemdata_isotopes.h"
#include "molecule/moldata_test_helpers.h"
#include "molecule/perception_support.h"
#include "platform/random_source.h"
#include "platform/tick_source.h"
#include "support/test_env.h"

namespace qm {
namespace {

constexpr double pi = std::numbers::pi;

// The compiled-in isotope table (principal axes weigh atoms by it), the default matching
// tolerances and a fixed random sequence; everything is put back afterwards.
class PointGroupCandidates : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = std::make_unique<TIsotopesTable>(IsotopesData);
        auto table = std::make_unique<TIsotopesTable>();
        std::vector<std::string> lines(1);
        for (const char c : BuiltInIsotopesDataText()) {
            if (c == '\n')
                lines.emplace_back();
            else
                lines.back() += c;
        }
        ParseNistIsotopesData(lines, *table);
        IsotopesData = *table;
        savedmax_ = MaxPossibleDist;
        savedbase_ = BaseMaxPossibleDist;
        SetMaxPossibleDistances(1.0, 2.0);
        SetRandomSeed(20240611);
    }
    void TearDown() override {
        IsotopesData = *saved_;
        SetMaxPossibleDistances(savedmax_, savedbase_);
    }

private:
    std::unique_ptr<TIsotopesTable> saved_;
    double savedmax_ = 1.0;
    double savedbase_ = 2.0;
};

TMoldataWithA MakeA(std::initializer_list<test::AtomSpec> atoms) {
    TMoldataWithA mol;
    for (const test::AtomSpec& a : atoms) mol.AddAtom(static_cast<TAtomType>(a.type), a.pos);
    return mol;
}

TMoldataWithA Water() { return MakeA({{8, {0, 0, 0.1173}}, {1, {0.7572, 0, -0.4692}}, {1, {-0.7572, 0, -0.4692}}}); }

TMoldataWithA Ethylene() {
    return MakeA({{6, {0, 0, 0.667}},
                  {6, {0, 0, -0.667}},
                  {1, {0, 0.923, -1.238}},
                  {1, {0, -0.923, -1.238}},
                  {1, {0, 0.923, 1.238}},
                  {1, {0, -0.923, 1.238}}});
}

TMoldataWithA Methane() {
    const double a = 0.629;
    return MakeA({{6, {0, 0, 0}}, {1, {a, a, a}}, {1, {-a, -a, a}}, {1, {-a, a, -a}}, {1, {a, -a, -a}}});
}

// 24 carbon atoms: the orbit of one general point under the rotations of a cube, so the
// molecule has the chiral octahedral group O and no mirror plane.
TMoldataWithA ChiralCube() {
    TMoldataWithA mol;
    const double p[3] = {2.0, 0.7, 0.3};
    const int perms[6][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}, {1, 0, 2}, {0, 2, 1}, {2, 1, 0}};
    for (int k = 0; k < 6; ++k) {
        const bool odd = k >= 3;
        for (int s = 0; s < 8; ++s) {
            const double sx = (s & 1) ? -1 : 1;
            const double sy = (s & 2) ? -1 : 1;
            const double sz = (s & 4) ? -1 : 1;
            // Proper rotations only: the sign product must match the permutation's parity.
            if ((sx * sy * sz < 0) != odd) continue;
            mol.AddAtom(6, {sx * p[perms[k][0]], sy * p[perms[k][1]], sz * p[perms[k][2]]});
        }
    }
    return mol;
}

// The molecule turned by an arbitrary rotation, distorted slightly and moved into its
// principal-axes frame, as the symmetry tools hand it over.
TMoldataWithA Prepared(TMoldataWithA mol, double distortion, TVect& moments) {
    mol.RotateCoords(AxisRotationMatrix({0.3, -0.8, 0.5}, 1.1));
    mol.MoveCoords({1.0, -2.0, 0.5});
    for (std::int32_t i = 0; i < mol.AtomsCount(); ++i) {
        mol.Atom(i).Pos.x += distortion * std::sin(3.0 * i + 1);
        mol.Atom(i).Pos.y += distortion * std::cos(5.0 * i + 2);
    }
    moments = mol.SetPrincipalAxes();
    return mol;
}

TPointGroupSupplDescr Candidate(const char* group, double displ, std::vector<std::int32_t> nums, bool badbonds = false) {
    TPointGroupSupplDescr d;
    d.Init();
    d.group = GetPointGroupFromName(group);
    d.DisplVal = displ;
    d.Nums.SetCount(1, static_cast<std::int32_t>(nums.size()));
    for (std::size_t i = 0; i < nums.size(); ++i) d.Nums.Nums(0)[static_cast<std::int32_t>(i)] = nums[i];
    d.BadBonds = badbonds;
    return d;
}

std::int32_t BestItem(const TPointGroupApplInformation& info) {
    std::int32_t best = -1;
    for (std::int32_t i = 0; i < info.Count(); ++i)
        if (!info.Item(i).BadBonds && (best < 0 || info.Item(i).DisplVal < info.Item(best).DisplVal)) best = i;
    return best;
}

TEST_F(PointGroupCandidates, ListHandling) {
    const TMoldataWithA water = Water();
    TPointGroupApplInformation info(water);
    EXPECT_EQ(info.GetCapacity(), 0);
    TPointGroupSupplDescr marked = Candidate("C2v", 0.5, {0, 2, 1});
    marked.Deleted = true;
    info.AddItem(marked);
    EXPECT_EQ(info.GetCapacity(), 10000);  // 3 x 0 + 10000
    EXPECT_FALSE(info.Item(0).Deleted);     // the mark is not copied
    info.AddItem(Candidate("Cs", 0.2, {0, 1, 2}, true));
    info.AddItem(Candidate("C2", 0.1, {0, 2, 1}));
    EXPECT_EQ(info.Count(), 3);
    EXPECT_EQ(info.ItemsWithBadBondsCount(), 1);
    EXPECT_EQ(info.ItemsWithNotBadBondsCount(), 2);
    EXPECT_DOUBLE_EQ(info.GetMinGroupDispl(), 0.1);
    EXPECT_TRUE(info.HasItem(2, 0.2));
    EXPECT_FALSE(info.HasItem(2, 0.1));
    EXPECT_FALSE(info.HasItem(3, 1.0));
    EXPECT_FALSE(info.HasItem(-1, 1.0));

    info.Grow();
    EXPECT_EQ(info.GetCapacity(), 40000);

    info.Item(1).Deleted = true;
    EXPECT_EQ(info.GetNotDeletedItemsCount(), 2);
    TPointGroupApplInformation copy(water);
    copy.AssignWithoutDeleted(info);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.Item(1).group.Name(), "C2");
    copy.Assign(info);
    EXPECT_EQ(copy.Count(), 3);
    copy.AddList(info);
    EXPECT_EQ(copy.Count(), 6);
    info.RemoveDeletedItems();
    ASSERT_EQ(info.Count(), 2);
    EXPECT_EQ(info.Item(0).group.Name(), "C2v");
    EXPECT_EQ(info.Item(1).group.Name(), "C2");

    info.DeleteItemsWithBadBonds();
    EXPECT_EQ(info.Count(), 2);
    info.SetCount(4);
    EXPECT_EQ(info.Count(), 4);
    EXPECT_EQ(info.Item(3).Nums.GeneratorsCount(), 0);
    EXPECT_FALSE(info.HasItem(3, 1e9));  // no lists
    info.Clear();
    EXPECT_EQ(info.Count(), 0);
    EXPECT_EQ(info.GetCapacity(), 0);
    EXPECT_DOUBLE_EQ(info.GetMinGroupDispl(), 999999999999.0);
    EXPECT_THROW(info.SetCapacity(-1), Exception);
}

TEST_F(PointGroupCandidates, EqualListsKeepTheSmallerDisplacement) {
    const TMoldataWithA water = Water();
    for (const bool bydescr : {false, true}) {
        SCOPED_TRACE(bydescr ? "by fingerprint" : "by lists");
        TPointGroupApplInformation info(water);
        info.AddItem(Candidate("C2", 0.3, {0, 2, 1}));        // 0: loses to 2
        info.AddItem(Candidate("C2", 0.1, {0, 1, 2}));        // 1: kept, first of two equal
        info.AddItem(Candidate("C2", 0.2, {0, 2, 1}));        // 2: kept
        info.AddItem(Candidate("C2", 0.1, {0, 1, 2}));        // 3: equal value, second: removed
        info.AddItem(Candidate("C2", 0.05, {0, 2, 1}, true)); // 4: bad bonds, not treated
        const bool ok = bydescr ? info.IdentifyAndDeleteEqualByDescr(true, false, {}, 0, 1)
                                : info.IdentifyAndDeleteEqualByNums(true, false, {}, 0, 1);
        ASSERT_TRUE(ok);
        std::vector<bool> deleted;
        for (std::int32_t i = 0; i < info.Count(); ++i) deleted.push_back(info.Item(i).Deleted);
        EXPECT_EQ(deleted, (std::vector<bool>{true, false, false, true, false}));
    }
    // Treating only the items with bad bonds.
    TPointGroupApplInformation info(water);
    info.AddItem(Candidate("C2", 0.3, {0, 2, 1}, true));
    info.AddItem(Candidate("C2", 0.2, {0, 2, 1}, true));
    info.AddItem(Candidate("C2", 0.1, {0, 2, 1}));
    ASSERT_TRUE(info.FindAndDeleteEqualGroups(false, true, {}, 0, 1));
    ASSERT_EQ(info.Count(), 2);
    EXPECT_DOUBLE_EQ(info.Item(0).DisplVal, 0.2);
    EXPECT_DOUBLE_EQ(info.Item(1).DisplVal, 0.1);
}

TEST_F(PointGroupCandidates, CancelledPruningClearsTheList) {
    const TMoldataWithA water = Water();
    TPointGroupApplInformation info(water);
    for (int k = 0; k < 30; ++k) info.AddItem(Candidate("C2", 0.1 * k, {0, k % 2 ? 2 : 1, k % 2 ? 1 : 2}));
    EXPECT_FALSE(info.FindAndDeleteEqualGroups(true, true, [](double) { return true; }, 0, 1));
    EXPECT_EQ(info.Count(), 0);
    for (int k = 0; k < 3; ++k) info.AddItem(Candidate("C2", 0.1 * k, {0, 2, 1}));
    EXPECT_FALSE(info.FineTuneGroups(true, true, [](double) { return true; }, 0, 1));
    EXPECT_EQ(info.Count(), 0);
}

TEST_F(PointGroupCandidates, NamedSearchFindsTheGroupOfADistortedMolecule) {
    TVect moments;
    const TMoldataWithA water = Prepared(Water(), 0.01, moments);
    TPointGroupApplInformation info(water);
    ASSERT_TRUE(info.GetGroupsListFromNameAndTest("C2v", moments, true, true, smquick, {}));
    ASSERT_GT(info.Count(), 0);
    // No two candidates share their correspondences.
    for (std::int32_t i = 0; i < info.Count(); ++i)
        for (std::int32_t j = i + 1; j < info.Count(); ++j) EXPECT_FALSE(info.Item(i).Nums.Equal(info.Item(j).Nums));
    const std::int32_t best = BestItem(info);
    ASSERT_GE(best, 0);
    EXPECT_LT(info.Item(best).DisplVal, 0.02);
    EXPECT_FALSE(info.Item(best).BadBonds);

    TMoldataWithA imposed(water);
    TPointGroupSupplDescr& item = info.Item(best);
    ASSERT_TRUE(imposed.ApplyPointGroup(item.group, item.Nums));
    EXPECT_TRUE(imposed.IsPointGroup("C2v"));
    EXPECT_DOUBLE_EQ(MaxPossibleDist, 1.0);
    EXPECT_DOUBLE_EQ(BaseMaxPossibleDist, 2.0);

    EXPECT_THROW(info.GetGroupsListFromNameAndTest("X2", moments, true, true, smquick, {}), Exception);
}

TEST_F(PointGroupCandidates, PerturbedTrialsAreMeasuredOnTheMolecule) {
    TVect moments;
    const TMoldataWithA water = Prepared(Water(), 0.0, moments);
    TPointGroupApplInformation info(water);
    ASSERT_TRUE(
        info.GetGroupsListFromNameAndTest_NoAuto("C2v", moments, true, smquick, true, true, {}, 0, 1));
    const std::int32_t best = BestItem(info);
    ASSERT_GE(best, 0);
    EXPECT_LT(info.Item(best).DisplVal, 1e-4);
    EXPECT_DOUBLE_EQ(MaxPossibleDist, 2.0);  // the loose tolerances of the last trial stay
    EXPECT_DOUBLE_EQ(BaseMaxPossibleDist, 4.0);
}

TEST_F(PointGroupCandidates, CancellationDuringTheRandomTrials) {
    TVect moments;
    const TMoldataWithA water = Prepared(Water(), 0.01, moments);
    TPointGroupApplInformation info(water);
    std::vector<double> fractions;
    const auto stopat = [&](double f) {
        fractions.push_back(f);
        return fractions.size() == 50;
    };
    EXPECT_FALSE(info.GetGroupsListFromNameAndTest("C2v", moments, true, true, smironman, stopat));
    EXPECT_EQ(info.Count(), 0);
    // Reported every 10 random trials as a part of the 60 % given to them.
    ASSERT_EQ(fractions.size(), 50u);
    EXPECT_DOUBLE_EQ(fractions[0], 0.0);
    EXPECT_NEAR(fractions[1], 10.0 / 199999.0 * 0.6, 1e-15);
    EXPECT_DOUBLE_EQ(MaxPossibleDist, 2.0);
}

TEST_F(PointGroupCandidates, AutoSearchRunsEveryGroupQuickly) {
    TVect moments;
    const TMoldataWithA ethylene = Prepared(Ethylene(), 0.0, moments);
    TPointGroupApplInformation info(ethylene);
    int firstgrouptrialreports = 0;
    const auto progress = [&](double f) {
        if (f < 0.61 / 99) ++firstgrouptrialreports;
        return f >= 1.5 / 99;  // stop within the random trials of the second group ("Cs")
    };
    EXPECT_FALSE(info.GetGroupsListFromNameAndTest("Auto", moments, true, true, smstan, progress));
    // 2000 random orientations, not the 4000 of the standard mode, reported every 10.
    EXPECT_EQ(firstgrouptrialreports, 200);
    // The candidates of the first group ("Ci") stay.
    ASSERT_GT(info.Count(), 0);
    for (std::int32_t i = 0; i < info.Count(); ++i) EXPECT_EQ(info.Item(i).group.Name(), "Ci");
}

TEST_F(PointGroupCandidates, CollidingCandidatesAreDroppedUnlessNothingElseIsLeft) {
    TVect moments;
    const TMoldataWithA water = Prepared(Water(), 0.01, moments);
    TPointGroupApplInformation all(water);
    ASSERT_TRUE(all.GetGroupsListFromNameAndTest("C2v", moments, false, true, smquick, {}));
    EXPECT_GT(all.ItemsWithBadBondsCount(), 0);
    EXPECT_GT(all.ItemsWithNotBadBondsCount(), 0);
    TPointGroupApplInformation kept(water);
    ASSERT_TRUE(kept.GetGroupsListFromNameAndTest("C2v", moments, true, true, smquick, {}));
    EXPECT_EQ(kept.ItemsWithBadBondsCount(), 0);
    EXPECT_GT(kept.ItemsWithNotBadBondsCount(), 0);

    // Inversion through the middle of a C-H pair always puts both atoms on one point.
    const TMoldataWithA ch = Prepared(MakeA({{6, {0, 0, 0.4}}, {1, {0, 0, -0.6}}}), 0.0, moments);
    TPointGroupApplInformation onlybad(ch);
    ASSERT_TRUE(onlybad.GetGroupsListFromNameAndTest("Ci", moments, true, true, smquick, {}));
    ASSERT_GT(onlybad.Count(), 0);
    EXPECT_EQ(onlybad.ItemsWithBadBondsCount(), onlybad.Count());
}

TEST_F(PointGroupCandidates, ProblematicBondsAfterImposing) {
    const test::ShippedBondsTable bonds;
    TVect moments;
    const TMoldataWithA water = Prepared(Water(), 0.01, moments);
    TPointGroupApplInformation info(water);
    ASSERT_TRUE(info.GetGroupsListFromNameAndTest("C2v", moments, true, true, smquick, {}));
    const std::int32_t best = BestItem(info);
    ASSERT_GE(best, 0);
    EXPECT_FALSE(info.CheckItemHasPossiblyProblematicBonds(best));
    // Inversion with every atom its own image puts the whole molecule on one point.
    info.AddItem(Candidate("Ci", 0.5, {0, 1, 2}, true));
    EXPECT_TRUE(info.CheckItemHasPossiblyProblematicBonds(info.Count() - 1));
    EXPECT_FALSE(info.CheckItemHasPossiblyProblematicBonds(info.Count()));
}

// The trials made at once on several threads give the very list the trials made one by
// one give: the same candidates in the same order, orientations and lists included.
// The clock stands still: the search's soft time limits (the imposing of a group in the
// bond check, the orientation fit) would otherwise end one of the two searches earlier
// than the other on a busy machine.
TEST_F(PointGroupCandidates, TrialsOnThreadsGiveTheListOfTrialsOneByOne) {
    const ManualTicks clock;
    TVect moments;
    const TMoldataWithA cube = Prepared(ChiralCube(), 0.004, moments);
    for (const char* name : {"O", "C3", "D2", "Cs"}) {
        SCOPED_TRACE(name);
        const auto search = [&](unsigned threads) {
            TPointGroupApplInformation::SetSearchThreads(threads);
            SetRandomSeed(77);
            auto info = std::make_unique<TPointGroupApplInformation>(cube);
            EXPECT_TRUE(info->GetGroupsListFromNameAndTest(name, moments, false, true, smquick, {}));
            TPointGroupApplInformation::SetSearchThreads(0);
            return info;
        };
        const auto serial = search(1);
        const auto threaded = search(4);
        ASSERT_GT(serial->Count(), 0);
        ASSERT_EQ(threaded->Count(), serial->Count());
        for (std::int32_t i = 0; i < serial->Count(); ++i) {
            const TPointGroupSupplDescr& a = serial->Item(i);
            const TPointGroupSupplDescr& b = threaded->Item(i);
            EXPECT_EQ(b.group.Name(), a.group.Name()) << i;
            EXPECT_EQ(b.DisplVal, a.DisplVal) << i;
            EXPECT_EQ(b.BadBonds, a.BadBonds) << i;
            EXPECT_TRUE(b.Nums.Equal(a.Nums)) << i;
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c)
                    EXPECT_EQ(MatToMatAsArr(b.group.SpecMatrix())[r][c], MatToMatAsArr(a.group.SpecMatrix())[r][c]) << i;
        }
    }
}

TEST_F(PointGroupCandidates, QuickIdentification) {
    const auto quick = [](TMoldataWithA mol) {
        TPointGroupApplInformation info(mol);
        return info.GetGroupsListQuick();
    };
    EXPECT_EQ(quick(MakeA({{18, {1, 2, 3}}})), PointGroupNumSpher);
    EXPECT_EQ(quick(TMoldataWithA()), PointGroupNumC1);
    EXPECT_EQ(quick(MakeA({{8, {0, 0, 1.16}}, {6, {0, 0, 0}}, {8, {0, 0, -1.16}}})), PointGroupNumDinfh);
    EXPECT_EQ(quick(MakeA({{1, {0, 0, 1.6}}, {6, {0, 0, 0.53}}, {7, {0, 0, -0.62}}})), PointGroupNumCinfv);
    EXPECT_EQ(quick(Water()), 25);    // C2v
    EXPECT_EQ(quick(Ethylene()), 77); // D2h
    EXPECT_EQ(quick(Methane()), 93);  // Td
    // The chiral octahedral group is reported as found (symmetry number 24).
    EXPECT_EQ(quick(ChiralCube()), 95);
    // Methane symmetrised to 1e-9 A: its equal moments leave the principal axes to
    // rounding, but it lies in its group's frame and is recognised there.
    TMoldataWithA nearlyexact = Methane();
    nearlyexact.Atom(2).Pos.x += 2e-9;
    EXPECT_EQ(quick(nearlyexact), 93);
    // A slightly distorted molecule has no group by the quick test.
    TMoldataWithA distorted = Water();
    distorted.Atom(1).Pos.x += 1e-3;
    EXPECT_EQ(quick(distorted), 1);  // the molecular plane still holds: Cs
}

// ---------------------------------------------------------------------------------------
// Molecules optimised with xtb (GFN2, tight): the group the symmetry tools find within
// 0.01 A, searching the table from its end.

TMoldataWithA ReadTestMolecule(const std::string& name) {
    TMoldataWithA mol;
    EXPECT_TRUE(test::ParseXyz(test::ReadFile(test::TestData("symmetry/" + name)), mol)) << name;
    return mol;
}

std::int32_t FoundGroup(TMoldataWithA mol, double tolerance) {
    if (mol.AtomsCount() == 1) return PointGroupNumSpher;
    const TVect moments = mol.SetPrincipalAxes();
    TPointGroupApplInformation info(mol);
    for (std::int32_t k = PointGroupsCount - 1; k >= 0; --k) {
        info.GetGroupsListFromNameAndTest_NoAuto(AllPointGroups[static_cast<std::size_t>(k)], moments, true, smquick,
                                                 false, false, {}, 0, 1);
        const std::int32_t best = BestItem(info);
        if (best < 0 || info.Item(best).DisplVal > tolerance) continue;
        TMoldataWithA imposed(mol);
        TPointGroupSupplDescr& item = info.Item(best);
        EXPECT_TRUE(imposed.ApplyPointGroup(item.group, item.Nums));
        if (imposed.IsLinear()) return k <= 90 ? PointGroupNumCinfv : PointGroupNumDinfh;
        // The symmetrised molecule has the group exactly, and the quick test agrees.
        EXPECT_TRUE(imposed.IsPointGroup(AllPointGroups[static_cast<std::size_t>(k)])) << AllPointGroups[static_cast<std::size_t>(k)];
        TPointGroupApplInformation quick(imposed);
        EXPECT_EQ(quick.GetGroupsListQuick(), k);
        return k;
    }
    return PointGroupNumC1;
}

TEST_F(PointGroupCandidates, GroupsOfOptimisedMolecules) {
    const struct {
        const char* file;
        const char* group;
        int sigma;
    } cases[] = {{"h2o.xyz", "C2v", 2},  {"nh3.xyz", "C3v", 3},  {"ch4.xyz", "Td", 12},
                 {"c2h4.xyz", "D2h", 4}, {"c6h6.xyz", "D6h", 12}, {"sf6.xyz", "Oh", 24},
                 {"co2.xyz", "Dinfh", 2}, {"hcn.xyz", "Cinfv", 1}, {"c60.xyz", "Ih", 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::int32_t groupnum = FoundGroup(ReadTestMolecule(c.file), 0.01);
        EXPECT_EQ(GetAnyPointGroupName(groupnum), c.group);
        EXPECT_EQ(GetPointGroupSigma(groupnum), c.sigma);
    }
}

TEST_F(PointGroupCandidates, TighterToleranceLowersTheGroup) {
    // xtb leaves benzene about 2e-5 A from D6h; below that nothing but lower groups fit.
    const std::int32_t loose = FoundGroup(ReadTestMolecule("c6h6.xyz"), 0.01);
    const std::int32_t tight = FoundGroup(ReadTestMolecule("c6h6.xyz"), 1e-9);
    EXPECT_EQ(loose, 81);
    EXPECT_NE(tight, 81);
}

}  // namespace
}  // namespace qm
