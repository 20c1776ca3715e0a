// Finishing a read job: correctness, slot 0 coordinates, bonds, best step, standard
// orientation maps and read-error suffixes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/CurrentProjectOptions_u.h"
#include "molecule/chemdata_possiblebonds.h"
#include "platform/recording_ui_services.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_maingeom.h"

namespace qm {
namespace {

// Water: O at the origin, H at 0.96 A on x and on y.
TVectsArray Water(double shift = 0) { return TVectsArray{{shift, 0, 0}, {shift + 0.96, 0, 0}, {shift, 0.96, 0}}; }

// The possible-bonds table of these tests: only O-H bonds up to 1.2 A.
class FinishJob : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = std::make_unique<TPossibleBondsDataList>(PossibleBondsData);
        PossibleBondsData = TPossibleBondsDataList{};
        PossibleBondsData.CalculateBonds = true;
        TPossibleBondData entry;
        TPossibleBondTypeData& rec = entry.types[static_cast<std::size_t>(entry.typescount++)];
        rec.typ = btSingle;
        rec.standardvalue = 0.96;
        rec.maxvalue2 = 1.2 * 1.2;
        FinalizeBondsData(entry);
        PossibleBondsData.Bonds[8][1] = entry;
        PossibleBondsData.Bonds[1][8] = entry;
    }
    void TearDown() override {
        PossibleBondsData = *saved_;
        FProgramStopped = false;
    }

    // A water job with `steps` steps whose positions are read (not yet in slot 0).
    static void MakeOpt(TJobData& job, std::int32_t steps, tjobtype type = jtopt) {
        job.ftype = type;
        job.fatoms = TIntArray{8, 1, 1};
        for (std::int32_t i = 0; i < steps; ++i) {
            TStepGeometry& step = job.GrowGeometries();
            step.Assign(Water(0.01 * i));
        }
    }

private:
    std::unique_ptr<TPossibleBondsDataList> saved_;
};

std::vector<std::int32_t> Ints(const TIntArray& a) { return {a.begin(), a.end()}; }

std::vector<std::pair<int, int>> BondPairs(const TStepGeometry& step) {
    std::vector<std::pair<int, int>> pairs;
    for (const TStepBondRec& b : step.Bonds()) pairs.emplace_back(std::min(b.atom1, b.atom2), std::max(b.atom1, b.atom2));
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

// ---- WatchCorrect

struct EnergiesCase {
    const char* name;
    std::vector<bool> energies;
    bool correct;
};

TEST_F(FinishJob, WatchCorrectComparesStepEnergiesExceptTheLast) {
    const EnergiesCase cases[] = {
        {"present, present, absent", {true, true, false}, true},
        {"present, absent, present", {true, false, true}, false},
        {"present, absent", {true, false}, true},
        {"absent, absent, absent, present", {false, false, false, true}, true},
        {"absent, present, absent, absent", {false, true, false, false}, false},
    };
    for (const EnergiesCase& c : cases) {
        SCOPED_TRACE(c.name);
        TJobData job;
        MakeOpt(job, static_cast<std::int32_t>(c.energies.size()));
        for (std::size_t i = 0; i < c.energies.size(); ++i) job.Geometry(static_cast<std::int32_t>(i)).FHasEnergy = c.energies[i];
        WatchCorrect(job);
        EXPECT_EQ(job.fCorrect, c.correct);
    }
}

TEST_F(FinishJob, WatchCorrectJudgesTheMainGeometry) {
    {
        SCOPED_TRACE("single point with a position missing");
        TJobData job;
        job.fatoms = TIntArray{8, 1, 1};
        job.MainGeometry().Assign(TVectsArray{{0, 0, 0}, {1, 0, 0}});
        job.MainGeometry().WatchExisting();
        WatchCorrect(job);
        EXPECT_FALSE(job.fCorrect);
    }
    {
        SCOPED_TRACE("single point complete");
        TJobData job;
        job.fatoms = TIntArray{8, 1, 1};
        job.MainGeometry().Assign(Water());
        job.MainGeometry().WatchExisting();
        WatchCorrect(job);
        EXPECT_TRUE(job.fCorrect);
    }
    {
        SCOPED_TRACE("single point without a geometry");
        TJobData job;
        job.fatoms = TIntArray{8, 1, 1};
        WatchCorrect(job);
        EXPECT_FALSE(job.fCorrect);
    }
    {
        SCOPED_TRACE("optimisation without steps and without a start geometry");
        TJobData job;
        job.ftype = jtopt;
        WatchCorrect(job);
        EXPECT_FALSE(job.fCorrect);
    }
    {
        SCOPED_TRACE("optimisation without steps but with a start geometry");
        TJobData job;
        job.ftype = jtopt;
        job.fatoms = TIntArray{8, 1, 1};
        job.StartGeometry().Assign(Water());
        job.StartGeometry().WatchExisting();
        WatchCorrect(job);
        EXPECT_TRUE(job.fCorrect);
    }
    {
        SCOPED_TRACE("a significant read error decides alone");
        TJobData job;
        MakeOpt(job, 2);
        job.fCorrect = true;
        job.FSignificantReadError = true;
        WatchCorrect(job);
        EXPECT_FALSE(job.fCorrect);
    }
}

// ---- UnderAssignCoords and the number maps

TEST_F(FinishJob, UnderAssignCoordsFillsSlotZero) {
    TJobData job;
    MakeOpt(job, 2);
    job.MainGeometry().Assign(Water(5));
    job.MainGeometry().WatchExisting();
    UnderAssignCoords(job);
    EXPECT_TRUE(job.SourceAtoms(0).existing);
    EXPECT_EQ(Ints(job.SourceAtoms(0).atoms), (std::vector<std::int32_t>{8, 1, 1}));
    EXPECT_EQ(job.Geometry(1).SourceCoords(0).Coords.Count(), 3);
    EXPECT_DOUBLE_EQ(job.Geometry(1).SourceCoords(0).Coords[1].x, 0.97);
    EXPECT_DOUBLE_EQ(job.MainGeometry().SourceCoords(0).Coords[0].x, 5);
    EXPECT_FALSE(job.StartGeometry().HasOrient(0));
}

TEST_F(FinishJob, StandOrientNumbersFollowSlotZero) {
    TJobData job;
    job.SourceAtoms(0).atoms = TIntArray{6, 1, 1, 1};
    SetCorrespondingStandOrientNums(job);
    for (TOrient s = 1; s <= 3; ++s) EXPECT_EQ(Ints(job.StandOrientAtomNums(s)), (std::vector<std::int32_t>{0, 1, 2, 3}));
    UpdateStandOrientNumsCount(job);
    for (TOrient s = 1; s <= 3; ++s) EXPECT_EQ(Ints(job.StandOrientAtomNums(s)), (std::vector<std::int32_t>{0, 0, 0, 0}));
}

// ---- SupplyBonds

TEST_F(FinishJob, SupplyBondsCopiesTheMainGeometryBondsWithoutPerceiving) {
    TJobData job;
    MakeOpt(job, 3);
    // Far-apart atoms: perception would find no bond.
    for (std::int32_t i = 0; i < 3; ++i) job.Geometry(i).Assign(TVectsArray{{0, 0, 0}, {5, 0, 0}, {0, 5, 0}});
    job.MainGeometry().Assign(Water());
    job.MainGeometry().WatchExisting();
    UnderAssignCoords(job);
    job.MainGeometry().AddBond(0, 2, btDouble);
    SupplyBonds(job);
    for (std::int32_t i = 0; i < 3; ++i) {
        ASSERT_EQ(job.Geometry(i).BondsCount(), 1) << i;
        EXPECT_EQ(job.Geometry(i).Bond(0), (TStepBondRec{0, 2, btDouble, false}));
    }
}

TEST_F(FinishJob, SupplyBondsPerceivesEachStepAndGivesTheFirstStepsBondsToTheStart) {
    TJobData job;
    MakeOpt(job, 2);
    job.Geometry(1).Assign(TVectsArray{{0, 0, 0}, {0.96, 0, 0}, {0, 5, 0}});
    job.StartGeometry().Assign(TVectsArray{{0, 0, 0}, {5, 0, 0}, {0, 5, 0}});
    job.StartGeometry().WatchExisting();
    UnderAssignCoords(job);
    SupplyBonds(job);
    EXPECT_EQ(BondPairs(job.Geometry(0)), (std::vector<std::pair<int, int>>{{0, 1}, {0, 2}}));
    EXPECT_EQ(BondPairs(job.Geometry(1)), (std::vector<std::pair<int, int>>{{0, 1}}));
    // The first step had no bonds before: the start geometry perceives its own (none).
    EXPECT_EQ(job.StartGeometry().BondsCount(), 0);
}

TEST_F(FinishJob, SupplyBondsCopiesTheFirstStepWhenItHadBonds) {
    TJobData job;
    MakeOpt(job, 3);
    UnderAssignCoords(job);
    job.Geometry(0).AddBond(1, 2, btTriple);
    job.StartGeometry().Assign(Water());
    job.StartGeometry().WatchExisting();
    job.StartGeometry().SetSourceCoords(0, Water());
    SupplyBonds(job);
    for (std::int32_t i = 1; i < 3; ++i) EXPECT_EQ(BondPairs(job.Geometry(i)), (std::vector<std::pair<int, int>>{{1, 2}}));
    EXPECT_EQ(BondPairs(job.StartGeometry()), (std::vector<std::pair<int, int>>{{1, 2}}));
}

TEST_F(FinishJob, SupplyBondsStopButtonEndsPerception) {
    const ScopedUiServices scoped(std::make_unique<RecordingUiServices>());
    TJobData job;
    MakeOpt(job, 3);
    UnderAssignCoords(job);
    FProgramStopped = true;
    SupplyBonds(job, true);
    EXPECT_EQ(job.Geometry(0).BondsCount(), 2);
    EXPECT_EQ(job.Geometry(1).BondsCount(), 0);
    EXPECT_EQ(job.Geometry(2).BondsCount(), 0);
}

TEST_F(FinishJob, SupplyBondsGivesPredecessorBondsToStepsWithoutStandardCoordinates) {
    const ScopedUiServices scoped(std::make_unique<RecordingUiServices>());
    TJobData job;
    MakeOpt(job, 3);
    UnderAssignCoords(job);
    job.Geometry(1).SetSourceCoordsCount(0, 0);
    job.Geometry(2).SetSourceCoordsCount(0, 0);
    FProgramStopped = true;
    SupplyBonds(job, true);
    EXPECT_EQ(job.Geometry(0).BondsCount(), 2);
    EXPECT_EQ(BondPairs(job.Geometry(2)), BondPairs(job.Geometry(0)));
}

TEST_F(FinishJob, SupplyBondsOnAnEmptyJobDoesNothing) {
    TJobData job;
    job.ftype = jtopt;
    SupplyBonds(job);
    EXPECT_EQ(job.MainGeometry().BondsCount(), 0);
}

// ---- UpdateBestGeometry

TEST_F(FinishJob, UpdateBestGeometryTakesTheLastOfEqualMinima) {
    struct Case {
        const char* name;
        tjobtype type;
        std::vector<double> energies;  // 1 means "no energy"
        std::int32_t best;
    };
    const Case cases[] = {
        {"scan with equal minima at 2 and 5", jtscan, {-1, -2, -3, -2, -1, -3, -1}, 5},
        {"optimisation, lowest first", jtopt, {-5, -4, -3}, 0},
        {"optimisation without energies", jtopt, {1, 1, 1}, 2},
        {"optimisation, last step without energy", jtopt, {-1, -2, 1}, 1},
        {"frequency job", jtfreq, {-1, -2}, -1},
        {"IRC", jtirc, {-1, -2}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TJobData job;
        MakeOpt(job, static_cast<std::int32_t>(c.energies.size()), c.type);
        for (std::size_t i = 0; i < c.energies.size(); ++i) {
            TStepGeometry& step = job.Geometry(static_cast<std::int32_t>(i));
            step.FHasEnergy = c.energies[i] < 0;
            step.FEnergy = c.energies[i];
        }
        UpdateBestGeometry(job);
        EXPECT_EQ(job.FBestGeometry, c.best);
    }
}

// ---- Read-error suffixes

TEST_F(FinishJob, ReadErrorSuffixes) {
    struct Case {
        bool correct;
        bool nonsignificant;
        const char* name;
    };
    const Case cases[] = {
        {false, true, "job (can't read properly)"},
        {false, false, "job (can't read properly)"},
        {true, true, "job (possible reading problems)"},
        {true, false, "job"},
    };
    for (const Case& c : cases) {
        TJobData job;
        job.fname = "job";
        job.MainGeometry().Name = "job";
        job.fCorrect = c.correct;
        job.FNonSignificantReadError = c.nonsignificant;
        AddReadErrorStringToName(job);
        AddReadErrorStringToMainGeometryName(job);
        EXPECT_EQ(job.fname, c.name);
        EXPECT_EQ(job.MainGeometry().Name, c.name);
    }
}

// ---- A partial job goes through every finishing step without harm.

TEST_F(FinishJob, PartialJobIsFinishedWithoutHarm) {
    const ScopedUiServices scoped(std::make_unique<RecordingUiServices>());
    TJobData job;
    job.ftype = jtscan;
    job.fatoms = TIntArray{8, 1, 1};
    job.GrowGeometries().Assign(TVectsArray{{0, 0, 0}, {0.96, 0, 0}});  // an atom short
    job.GrowGeometries();                                               // nothing read
    TStepGeometry& third = job.GrowGeometries();
    third.Assign(Water());
    third.AddBond(0, 57, btSingle);  // an atom that does not exist
    job.MainGeometry().Assign(TVectsArray{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 1}, {2, 2, 2}});
    job.MainGeometry().WatchExisting();
    job.Geometry(0).FHasEnergy = true;
    job.Geometry(0).FEnergy = -76.0;

    WatchCorrect(job);
    EXPECT_FALSE(job.fCorrect);
    UnderAssignCoords(job);
    SetCorrespondingStandOrientNums(job);
    SupplyBonds(job, true);
    SetOrient(job, 0);
    UpdateBestGeometry(job);
    EXPECT_EQ(job.FBestGeometry, 0);
    SetCommonOrients(job);
    EXPECT_EQ(FindCommonOrientsByLastGeom(job).Count(), 3);
    const TIntArray groups[] = {TIntArray{-1, 0, 99}, TIntArray{}};
    SetCentroidsForAllGeoms(job, groups);
    SetOrientAsStandard(job, 1);
    TryToIdentifyAtomsByPrevJob(job);
    job.fname = "Scan";
    AddReadErrorStringToName(job);
    EXPECT_EQ(job.fname, "Scan (can't read properly)");
    EXPECT_EQ(job.SourceAtoms(0).atoms.Count(), 5);
    EXPECT_EQ(job.Geometry(2).Count(), 5);
}

}  // namespace
}  // namespace qm
