// Orientation bookkeeping of a job: switching and promoting slots, superposition,
// centroid pseudo-atoms and element numbers taken from the previous job.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "results/resultdata_finish.h"
#include "results/resultdata_maingeom.h"
#include "results/resultdata_store.h"

namespace qm {
namespace {

std::vector<std::int32_t> Ints(const TIntArray& a) { return {a.begin(), a.end()}; }

void ExpectVect(const TVect& v, double x, double y, double z, double tol = 1e-9) {
    EXPECT_NEAR(v.x, x, tol);
    EXPECT_NEAR(v.y, y, tol);
    EXPECT_NEAR(v.z, z, tol);
}

// A job whose slot 0 holds water and slot 1 the same atoms shifted by 10 on z.
void MakeTwoSlotJob(TJobData& job, std::int32_t steps) {
    job.ftype = jtopt;
    job.SourceAtoms(0).existing = true;
    job.SourceAtoms(0).atoms = TIntArray{8, 1, 1};
    job.SourceAtoms(0).orientname = "Standard orientation";
    job.SourceAtoms(1).existing = true;
    job.SourceAtoms(1).atoms = TIntArray{1, 8, 1};
    job.SourceAtoms(1).orientname = "Input orientation";
    for (std::int32_t i = 0; i < steps; ++i) {
        TStepGeometry& step = job.GrowGeometries();
        step.SetSourceCoords(0, TVectsArray{{0, 0, i * 1.0}, {0.96, 0, 0}, {0, 0.96, 0}});
        step.SetSourceCoords(1, TVectsArray{{0.96, 0, 10}, {0, 0, 10 + i * 1.0}, {0, 0.96, 10}});
    }
    ApplyOrient(job, 0);
}

TEST(FinishOrient, ApplyOrientSwitchesAtomsAndPositions) {
    TJobData job;
    MakeTwoSlotJob(job, 2);
    EXPECT_EQ(job.FCurOrient, 0);
    EXPECT_EQ(job.Geometry(1).Count(), 3);
    ExpectVect(job.Geometry(1)[0], 0, 0, 1);
    ASSERT_TRUE(ApplyOrient(job, 1));
    EXPECT_EQ(job.FCurOrient, 1);
    EXPECT_EQ(Ints(job.fatoms), (std::vector<std::int32_t>{1, 8, 1}));
    ExpectVect(job.Geometry(1)[1], 0, 0, 11);
}

TEST(FinishOrient, ApplyOrientRefusesAMissingSlot) {
    for (const TOrient o : {2, 3, -1, 4, 99, -7}) {
        SCOPED_TRACE(o);
        TJobData job;
        MakeTwoSlotJob(job, 1);
        ASSERT_TRUE(ApplyOrient(job, 1));
        EXPECT_FALSE(ApplyOrient(job, o));
        EXPECT_EQ(job.FCurOrient, 1);
        EXPECT_EQ(Ints(job.fatoms), (std::vector<std::int32_t>{1, 8, 1}));
    }
    TJobData job;
    job.SourceAtoms(0).existing = true;
    EXPECT_FALSE(ApplyOrient(job, 1));
    EXPECT_EQ(job.FCurOrient, 0);
}

TEST(FinishOrient, AssignSourceAtomsCopiesTheWholeSlot) {
    TJobData job;
    MakeTwoSlotJob(job, 1);
    job.SourceAtoms(1).orientstring = "Input orientation:";
    AssignSourceAtoms(job, 1, 3);
    EXPECT_TRUE(job.SourceAtoms(3).existing);
    EXPECT_EQ(job.SourceAtoms(3).orientname, "Input orientation");
    EXPECT_EQ(job.SourceAtoms(3).orientstring, "Input orientation:");
    EXPECT_EQ(Ints(job.SourceAtoms(3).atoms), (std::vector<std::int32_t>{1, 8, 1}));
    AssignSourceAtoms(job, 1, 9);  // ignored
    AssignSourceAtoms(job, -3, 2);
    EXPECT_FALSE(job.SourceAtoms(2).existing);
}

TEST(FinishOrient, SetOrientAsStandardPromotesTheSlot) {
    TJobData job;
    MakeTwoSlotJob(job, 2);
    job.Geometry(0).EditSourceCoords(1).AutoCalculateBonds = true;
    SetOrientAsStandard(job, 1);
    EXPECT_EQ(job.FCurOrient, 0);
    EXPECT_EQ(Ints(job.SourceAtoms(0).atoms), (std::vector<std::int32_t>{1, 8, 1}));
    EXPECT_EQ(Ints(job.fatoms), (std::vector<std::int32_t>{1, 8, 1}));
    EXPECT_EQ(job.SourceAtoms(0).orientname, "Input orientation");
    ExpectVect(job.Geometry(1)[1], 0, 0, 11);
    ExpectVect(job.Geometry(1).SourceCoords(0).Coords[1], 0, 0, 11);
    EXPECT_TRUE(job.Geometry(0).SourceCoords(0).AutoCalculateBonds);
}

TEST(FinishOrient, SetOrientAsStandardIgnoresSlotZeroAndMissingSlots) {
    TJobData job;
    MakeTwoSlotJob(job, 1);
    SetOrientAsStandard(job, 0);
    SetOrientAsStandard(job, 2);  // does not exist: slot 0 must survive
    SetOrientAsStandard(job, 7);
    EXPECT_TRUE(job.SourceAtoms(0).existing);
    EXPECT_EQ(Ints(job.SourceAtoms(0).atoms), (std::vector<std::int32_t>{8, 1, 1}));
    ExpectVect(job.Geometry(0).SourceCoords(0).Coords[1], 0.96, 0, 0);
}

// A rigid motion of a point set.
TVect Turn(const TVect& p, double angle, const TVect& shift) {
    return {std::cos(angle) * p.x - std::sin(angle) * p.y + shift.x, std::sin(angle) * p.x + std::cos(angle) * p.y + shift.y,
            p.z + shift.z};
}

TEST(FinishOrient, SetCommonOrientsSuperposesEveryGeometry) {
    const std::vector<TVect> base{{0, 0, 0}, {1.2, 0, 0}, {0, 0.9, 0.3}, {-0.5, -0.4, 0.8}};
    TJobData job;
    job.ftype = jtopt;
    job.SourceAtoms(0).existing = true;
    job.SourceAtoms(0).atoms = TIntArray{6, 8, 1, 1};
    job.SourceAtoms(1).existing = true;
    job.SourceAtoms(1).atoms = TIntArray{6, 8, 1, 1};
    const double angles[] = {0, 0.7, 2.0};
    const TVect shifts[] = {{0, 0, 0}, {3, -1, 2}, {-4, 5, 1}};
    for (std::int32_t i = 0; i < 3; ++i) {
        TVectsArray coords;
        for (const TVect& p : base) coords.Add(Turn(p, angles[i], shifts[i]));
        TStepGeometry& step = job.GrowGeometries();
        step.SetSourceCoords(0, coords);
        step.SetSourceCoords(1, coords);
    }
    ApplyOrient(job, 1);
    SetCommonOrients(job);
    EXPECT_EQ(job.FCurOrient, 1);
    EXPECT_TRUE(job.FCustomOrientSet);
    EXPECT_EQ(job.SourceAtoms(0).orientname, "Orientation set by Quillomar");
    // Every slot 0 now holds the same coordinates; slot 1 is untouched.
    const TSourceCoordsRec& ref = job.Geometry(0).SourceCoords(0);
    for (std::int32_t i = 1; i < 3; ++i) {
        const TSourceCoordsRec& rec = job.Geometry(i).SourceCoords(0);
        ASSERT_EQ(rec.Coords.Count(), 4);
        for (std::int32_t a = 0; a < 4; ++a) ExpectVect(rec.Coords[a], ref.Coords[a].x, ref.Coords[a].y, ref.Coords[a].z, 1e-6);
    }
    ExpectVect(job.Geometry(2).SourceCoords(1).Coords[1], Turn(base[1], 2.0, shifts[2]).x, Turn(base[1], 2.0, shifts[2]).y,
               Turn(base[1], 2.0, shifts[2]).z);
}

TEST(FinishOrient, SetCommonOrientsOnAnEmptyJobOnlyNamesTheSlot) {
    TJobData job;
    SetCommonOrients(job);
    EXPECT_EQ(job.GeometriesCount(), 0);
    EXPECT_TRUE(job.FCustomOrientSet);
}

TEST(FinishOrient, FindCommonOrientsByLastGeomLeavesTheJobAlone) {
    TJobData empty;
    EXPECT_EQ(FindCommonOrientsByLastGeom(empty).Count(), 0);

    // Three rigid motions of one shape.
    const std::vector<TVect> base{{0, 0, 0}, {1.2, 0, 0}, {0, 0.9, 0.3}, {-0.5, -0.4, 0.8}};
    const double angles[] = {0.3, 1.1, 2.5};
    const TVect shifts[] = {{1, 2, 3}, {-3, 1, 0}, {7, -2, 4}};
    TJobData job;
    job.ftype = jtopt;
    job.fatoms = TIntArray{6, 8, 1, 1};
    for (std::int32_t i = 0; i < 3; ++i) {
        TVectsArray coords;
        for (const TVect& p : base) coords.Add(Turn(p, angles[i], shifts[i]));
        job.GrowGeometries().Assign(coords);
    }
    const TVect before = job.Geometry(2)[0];
    const TMolDatasList list = FindCommonOrientsByLastGeom(job);
    ASSERT_EQ(list.Count(), 3);
    ExpectVect(job.Geometry(2)[0], before.x, before.y, before.z, 0);
    for (std::int32_t i = 0; i < 3; ++i) {
        ASSERT_EQ(list.Mol(i).AtomsCount(), 4);
        EXPECT_EQ(list.Mol(i).Atom(1).AtomType, 8);
        ExpectVect(list.Mol(i).CoordCenter(), 0, 0, 0, 1e-6);
        for (std::int32_t a = 0; a < 4; ++a) {
            const TVect& p = list.Mol(i).Atom(a).Pos;
            const TVect& q = list.Mol(2).Atom(a).Pos;
            ExpectVect(p, q.x, q.y, q.z, 1e-6);
        }
    }
}

TEST(FinishOrient, SetCentroidsAddsDummyAtomsAtGroupCentres) {
    TJobData job;
    MakeTwoSlotJob(job, 2);
    SetCorrespondingStandOrientNums(job);
    ApplyOrient(job, 1);
    const TIntArray groups[] = {TIntArray{0, 1}, TIntArray{2}, TIntArray{}, TIntArray{1, 77}};
    SetCentroidsForAllGeoms(job, groups);
    EXPECT_EQ(job.FCurOrient, 0);
    EXPECT_EQ(Ints(job.SourceAtoms(0).atoms), (std::vector<std::int32_t>{8, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(Ints(job.fatoms), (std::vector<std::int32_t>{8, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(job.SourceAtoms(0).orientname, "Orientation modified by Quillomar");
    EXPECT_TRUE(job.FCustomOrientSet);
    const TStepGeometry& step = job.Geometry(1);
    ASSERT_EQ(step.Count(), 7);
    ExpectVect(step[3], 0.48, 0, 0.5);
    ExpectVect(step[4], 0, 0.96, 0);
    ExpectVect(step[5], 0, 0, 0);
    ExpectVect(step[6], 0.96, 0, 0);
    EXPECT_EQ(Ints(job.StandOrientAtomNums(1)), (std::vector<std::int32_t>{0, 1, 2, -1, -1, -1, -1}));
}

TEST(FinishOrient, SetCentroidsOnAThreeAtomJob) {
    TJobData job;
    job.fatoms = TIntArray{8, 1, 1};
    job.MainGeometry().Assign(TVectsArray{{0, 0, 0}, {2, 0, 0}, {0, 3, 0}});
    job.MainGeometry().WatchExisting();
    job.SourceAtoms(0).existing = true;
    job.SourceAtoms(0).atoms = job.fatoms;
    job.MainGeometry().SetSourceCoords(0, job.MainGeometry());
    const TIntArray groups[] = {TIntArray{0, 1}, TIntArray{2}};
    SetCentroidsForAllGeoms(job, groups);
    EXPECT_EQ(job.SourceAtoms(0).atoms.Count(), 5);
    ASSERT_EQ(job.MainGeometry().Count(), 5);
    ExpectVect(job.MainGeometry()[3], 1, 0, 0);
    ExpectVect(job.MainGeometry()[4], 0, 3, 0);
}

// ---- Element numbers from the previous job

void AddPositionedJob(TResultData& store, const TIntArray& atoms, const TVectsArray& coords, bool asstep) {
    TJobData& job = store.AddNewJob();
    job.fatoms = atoms;
    if (asstep) {
        job.ftype = jtopt;
        job.GrowGeometries().Assign(coords);
    } else {
        job.MainGeometry().Assign(coords);
        job.MainGeometry().WatchExisting();
    }
}

TEST(FinishOrient, IdentifyAtomsByPreviousJob) {
    const TVectsArray prevcoords{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    struct Case {
        const char* name;
        TVectsArray coords;
        std::vector<std::int32_t> expected;
    };
    const Case cases[] = {
        {"same order", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {8, 1, 6}},
        {"permuted", {{0, 1, 0}, {0, 0, 0}, {1, 1e-8, 0}}, {6, 8, 1}},
        {"two atoms on the same previous atom", {{0, 0, 0}, {0, 0, 0}, {0, 1, 0}}, {0, 0, 0}},
        {"one atom without a match", {{0, 0, 0}, {1, 0, 0}, {0, 1.001, 0}}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TResultData store;
        AddPositionedJob(store, TIntArray{8, 1, 6}, prevcoords, false);
        AddPositionedJob(store, TIntArray{0, 0, 0}, c.coords, true);
        TryToIdentifyAtomsByPrevJob(store.Job(1));
        EXPECT_EQ(Ints(store.Job(1).fatoms), c.expected);
    }
}

TEST(FinishOrient, IdentifyAtomsNeedsAComparablePreviousJob) {
    {
        SCOPED_TRACE("first job of the store");
        TResultData store;
        AddPositionedJob(store, TIntArray{0, 0}, TVectsArray{{0, 0, 0}, {1, 0, 0}}, true);
        TryToIdentifyAtomsByPrevJob(store.Job(0));
        EXPECT_EQ(Ints(store.Job(0).fatoms), (std::vector<std::int32_t>{0, 0}));
    }
    {
        SCOPED_TRACE("different atom counts");
        TResultData store;
        AddPositionedJob(store, TIntArray{8, 1, 1}, TVectsArray{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, false);
        AddPositionedJob(store, TIntArray{0, 0}, TVectsArray{{0, 0, 0}, {1, 0, 0}}, true);
        TryToIdentifyAtomsByPrevJob(store.Job(1));
        EXPECT_EQ(Ints(store.Job(1).fatoms), (std::vector<std::int32_t>{0, 0}));
    }
    {
        SCOPED_TRACE("no step in this job");
        TResultData store;
        AddPositionedJob(store, TIntArray{8}, TVectsArray{{0, 0, 0}}, false);
        AddPositionedJob(store, TIntArray{0}, TVectsArray{{0, 0, 0}}, false);
        TryToIdentifyAtomsByPrevJob(store.Job(1));
        EXPECT_EQ(Ints(store.Job(1).fatoms), (std::vector<std::int32_t>{0}));
    }
    {
        SCOPED_TRACE("previous job without a geometry");
        TResultData store;
        store.AddNewJob().fatoms = TIntArray{8};
        AddPositionedJob(store, TIntArray{0}, TVectsArray{{0, 0, 0}}, true);
        TryToIdentifyAtomsByPrevJob(store.Job(1));
        EXPECT_EQ(Ints(store.Job(1).fatoms), (std::vector<std::int32_t>{0}));
    }
    TJobData lonely;
    TryToIdentifyAtomsByPrevJob(lonely);
    TryToIdentifyAtomsByPrevJob(lonely, nullptr);
}

}  // namespace
}  // namespace qm
