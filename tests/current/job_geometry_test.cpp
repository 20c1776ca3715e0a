// A job's geometries written into the current molecule.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "current/JobGeometry.h"
#include "current_fixture.h"
#include "molecule/chemdata_possiblebonds.h"
#include "orbitals/resultdata_surfgeometry.h"
#include "readers/gaussian_gamess/register_gaussian.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"
#include "support/test_env.h"

namespace qm::test {
namespace {

// A minimal parent for the jobs. Its one variable answer is IsGaussianStore, which decides whether
// a change of orientation slot refits the camera.
class TestStore final : public TResultDataBase {
public:
    explicit TestStore(bool gaussian) : gaussian_(gaussian) {}
    std::int32_t GetJobsCount() const override { return 1; }
    bool DoNotShowSource() const override { return false; }
    bool IsGaussianStore() const override { return gaussian_; }

private:
    bool gaussian_;
};

using Positions = std::vector<TVect>;

TVectsArray ToArray(const Positions& p) {
    TVectsArray a;
    for (const TVect& v : p) a.Add(v);
    return a;
}

// Water-like positions moved along x by `shift`.
Positions Water(double shift) {
    // The shift touches x alone, so x tells which step or geometry the atoms came from, while y
    // and z stay the same in all of them.
    return {{shift, 0.0, 0.117}, {shift, 0.757, -0.469}, {shift, -0.757, -0.469}};
}

// What the shown-vectors hooks were asked to do.
struct HookLog {
    int clears = 0;
    int assigns = 0;
    // Starts at -1 so that "never assigned" differs from an assignment of an empty vector list.
    std::int32_t assignedvectors = -1;
};
// Kept at namespace scope so that the hook lambdas, which capture nothing, can reach it; SetUp
// resets it before each test.
HookLog hooklog;

// Tests build a job with MakeJob, sometimes add a reordered second slot with AddInputSlot, call
// one of the Apply functions and then read the result from the global molecule, the undo log, the
// camera flags and the hook counters.
class JobGeometry : public CurrentMoleculeTest {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(LoadAndPrepareBondsData()); }

    void SetUp() override {
        CurrentMoleculeTest::SetUp();
        hooklog = HookLog{};
        // The copy has to be taken before the next assignments, since TearDown puts it back. The
        // hooks not replaced here keep working as installed.
        savedhooks = CurrentHooks;
        CurrentHooks.ClearShownVectors = [] { ++hooklog.clears; };
        CurrentHooks.AssignShownVectors = [](const TShownVectors& source) {
            ++hooklog.assigns;
            hooklog.assignedvectors = source.VectorsCount();
        };
        // With these two values an ordinary apply leaves the camera flag alone, so a test that
        // watches for a fit first sets KameraUpdatedForMol to false.
        KameraInitiated = false;
        KameraUpdatedForMol = true;
        FLastAppliedPointGroup = false;
        FLastPointGroupName.clear();
    }
    void TearDown() override {
        // The installed hooks come back for the suites that run after this one.
        CurrentHooks = savedhooks;
        CurrentMoleculeTest::TearDown();
    }

    TCurrentMoleculeHooks savedhooks;

    // An optimisation job of the given elements with one step per position list, held in
    // slot 0; each step gets the bonds 0-1 and 0-2 (standard numbering).
    std::unique_ptr<TJobData> MakeJob(const std::vector<int>& elements, const std::vector<Positions>& steps) {
        // The job gets a pointer to the store. The store is a member of the fixture and so
        // outlives the jobs that are local to a test.
        auto job = std::make_unique<TJobData>(&store);
        job->ftype = jtopt;
        for (const int e : elements) job->fatoms.Add(e);
        TOrientSlot& slot = job->SourceAtoms(0);
        slot.existing = true;
        slot.atoms = job->fatoms;
        for (const Positions& p : steps) {
            TStepGeometry& g = job->GrowGeometries();
            g.SetSourceCoords(0, ToArray(p));
            // Lists shorter than three positions get no bonds, which would name atoms they don't
            // have. The two bonds differ in type so that each can be recognised after renumbering
            // or filtering.
            if (p.size() >= 3) {
                g.AddBond(0, 1, btSingle);
                g.AddBond(0, 2, btDouble);
                g.DublicateBriefBonds();
            }
        }
        ApplyOrient(*job, 0);
        return job;
    }

    // Slot 1 holds the atoms in another order (the atoms 2, 0 of slot 0; atom 1 has no
    // counterpart) for every step.
    static void AddInputSlot(TJobData& job) {
        TOrientSlot& slot = job.SourceAtoms(1);
        slot.existing = true;
        slot.atoms.Clear();
        slot.atoms.Add(job.SourceAtoms(0).atoms[2]);
        slot.atoms.Add(job.SourceAtoms(0).atoms[0]);
        // Indexed by the atom number in slot 0, with the number in slot 1 as value: atom 0 becomes
        // 1, atom 2 becomes 0, and -1 marks atom 1 as having no counterpart.
        TIntArray& nums = job.StandOrientAtomNums(1);
        nums.Clear();
        nums.Add(1);
        nums.Add(-1);
        nums.Add(0);
        for (std::int32_t i = 0; i < job.GeometriesCount(); ++i) {
            TStepGeometry& g = job.Geometry(i);
            const TSourceCoordsRec& s0 = g.SourceCoords(0);
            // Coordinates follow the slot's atom order (2, then 0) and are doubled, so a position
            // shows which slot it was read from: z = 0.117 of atom 0 becomes 0.234.
            g.SetSourceCoords(1, ToArray({MultVect(s0.Coords[2], 2.0), MultVect(s0.Coords[0], 2.0)}));
        }
    }

    static void ExpectAtomsAt(const TStepGeometry& g) {
        // The assertion keeps the loop from reading past the geometry when the counts differ. It
        // leaves this helper but not the calling test, which goes on.
        ASSERT_EQ(AtomsCount, g.Count());
        for (std::int32_t i = 0; i < AtomsCount; ++i) {
            EXPECT_NEAR(Atom(i).pos.x, g[i].x, 1e-12) << i;
            EXPECT_NEAR(Atom(i).pos.y, g[i].y, 1e-12) << i;
            EXPECT_NEAR(Atom(i).pos.z, g[i].z, 1e-12) << i;
        }
    }

    TestStore store{false};
};

// ---------------------------------------------------------------------------------------
// Atoms

TEST_F(JobGeometry, AtomsAlreadySetComparesCountAndElements) {
    auto job = MakeJob({8, 1, -2}, {Water(0)});
    EXPECT_FALSE(AtomsAlreadySet(*job));
    Build({{8, {}}, {1, {}}, {0, {}}});
    EXPECT_TRUE(AtomsAlreadySet(*job));  // a negative element matches a dummy
    Atom(1).typ = 6;
    EXPECT_FALSE(AtomsAlreadySet(*job));
    AddAtom(0, 0, 0, 1);
    // Atom 1 gets its right element back, so the count, four atoms against three, is the one
    // remaining difference.
    Atom(1).typ = 1;
    EXPECT_FALSE(AtomsAlreadySet(*job));
}

TEST_F(JobGeometry, SetNewAtomsPutsTheJobAtomsAtTheOriginWithoutASnapshot) {
    BuildWater();
    // Puts one snapshot into the log, so the count of 1 at the end shows that SetNewAtoms added
    // none.
    AtomsChanged(true, "Open file");
    auto job = MakeJob({6, -1, 17}, {Water(0)});
    SetNewAtoms(*job);
    ASSERT_EQ(AtomsCount, 3);
    EXPECT_EQ(Atom(0).typ, 6);
    EXPECT_EQ(Atom(1).typ, 0);
    EXPECT_EQ(Atom(2).typ, 17);
    EXPECT_EQ(Atom(2).Name, "Cl1");
    EXPECT_EQ(Atom(2).pos.x, 0.0);
    EXPECT_EQ(BondsCount, 0);
    EXPECT_EQ(MolLog.FCoordsCount, 1);
}

TEST_F(JobGeometry, NextStepKeepsTheAtomsOtherElementsReplaceThem) {
    auto job = MakeJob({8, 1, 1}, {Water(0), Water(1), Water(2), Water(3), Water(4)});
    ApplyGeometry(*job, 3, 0);
    ExpectAtomsAt(job->Geometry(3));
    // The address is taken after the first apply, which had to create the atoms. Step 4 has the
    // same elements, so it may move these objects but must not replace them, and the selection
    // lives on with them.
    const TAtom* first = atoms[0].get();
    AddSelected(1, true, false);
    ApplyGeometry(*job, 4, 0);
    ExpectAtomsAt(job->Geometry(4));
    EXPECT_EQ(atoms[0].get(), first);  // the same atom objects
    EXPECT_EQ(selected.selnum, 1);

    // One differing element, 7 for 8, is enough to have all atoms replaced and the selection
    // emptied.
    auto other = MakeJob({7, 1, 1}, {Water(5)});
    ApplyGeometry(*other, 0, 0);
    ExpectAtomsAt(other->Geometry(0));
    EXPECT_EQ(Atom(0).typ, 7);
    EXPECT_EQ(selected.selnum, 0);
}

TEST_F(JobGeometry, StepNumberOutsideTheStepsChangesNothing) {
    auto job = MakeJob({8, 1, 1}, {Water(0)});
    BuildWater();
    // The job has the single step 0, so 1 and -1 lie just past either end. Zero clears show that
    // the number is checked before the shown vectors are emptied.
    ApplyGeometry(*job, 1, 0);
    ApplyGeometry(*job, -1, 0);
    EXPECT_NEAR(Atom(0).pos.z, 0.117, 1e-12);
    EXPECT_EQ(hooklog.clears, 0);
}

// ---------------------------------------------------------------------------------------
// Bonds, orientations, undo name, point group, vectors

TEST_F(JobGeometry, StoredVisibleBondsOrPerceivedOnes) {
    auto job = MakeJob({8, 1, 1}, {Water(0), Water(1)});
    job->Geometry(0).Bond(1).hide = true;
    ApplyGeometry(*job, 0, 0);
    ASSERT_EQ(BondsCount, 1);  // the hidden stored bond is left out
    EXPECT_EQ(Bond(0).Atom2, 1);
    EXPECT_EQ(Bond(0).Typ, btSingle);

    job->Geometry(1).EditSourceCoords(0).AutoCalculateBonds = true;
    // The stored bonds are dropped because there were two of them as well; otherwise a count of 2
    // would not prove that the bonds were perceived.
    job->Geometry(1).SetBondsCount(0);
    ApplyGeometry(*job, 1, 0);
    EXPECT_EQ(BondsCount, 2);  // O-H, O-H perceived
}

TEST_F(JobGeometry, OtherSlotMapsTheBondsAndLeavesOutAtomsWithoutCounterpart) {
    auto job = MakeJob({8, 1, 1}, {Water(0)});
    AddInputSlot(*job);
    ApplyGeometry(*job, 0, 1);
    EXPECT_EQ(job->FCurOrient, 1);
    EXPECT_EQ(job->Geometry(0).FCurOrient, 1);
    ASSERT_EQ(AtomsCount, 2);
    EXPECT_EQ(Atom(0).typ, 1);
    EXPECT_NEAR(Atom(1).pos.z, 0.234, 1e-12);
    // Bond 0-1 loses atom 1 (no counterpart); bond 0-2 becomes 1-0.
    ASSERT_EQ(BondsCount, 1);
    // The mapping turns 0-2 into 1-0, but the molecule's bond has the smaller atom number first,
    // hence 0 and 1. The type btDouble confirms which stored bond it was.
    EXPECT_EQ(Bond(0).Atom1, 0);
    EXPECT_EQ(Bond(0).Atom2, 1);
    EXPECT_EQ(Bond(0).Typ, btDouble);
    // Renewing the atoms empties the molecule with its vectors, then the geometry's turn.
    EXPECT_EQ(hooklog.clears, 2);
    EXPECT_EQ(hooklog.assigns, 0);  // vectors only for the standard orientation
}

TEST_F(JobGeometry, MissingSlotFallsBackToTheFirstAndNoCoordinatesEmptyTheMolecule) {
    auto job = MakeJob({8, 1, 1}, {Water(0)});
    ApplyGeometry(*job, 0, 3);  // slot 3 has no data: slot 0
    EXPECT_EQ(AtomsCount, 3);
    EXPECT_EQ(job->FCurOrient, 0);

    TStepGeometry& g = job->GrowGeometries();  // a step with no coordinates at all
    // This overload takes the geometry itself instead of a step number. Unlike a step number out
    // of range, a geometry without coordinates does change the molecule: it empties it.
    ApplyGeometry(*job, g, 0);
    EXPECT_EQ(AtomsCount, 0);
    EXPECT_EQ(hooklog.clears, 3);  // new atoms and the geometry's turn, then the emptying
}

TEST_F(JobGeometry, RenamesTheNewestSnapshotButTakesNone) {
    auto job = MakeJob({8, 1, 1}, {Water(0), Water(1)});
    ApplyGeometry(*job, 0, 0);
    EXPECT_EQ(MolLog.FCoordsCount, 0);  // an empty log stays empty
    AtomsChanged(true, "Open file");
    // The single snapshot loses its name "Open file" to the new one while the count stays at 1.
    // Recording the step as a new undo entry is left to the caller, through AtomsChanged.
    ApplyGeometry(*job, 1, 0);
    EXPECT_EQ(MolLog.FCoordsCount, 1);
    EXPECT_EQ(MolLog.ModificationName(0), "Apply geometry from file");
}

TEST_F(JobGeometry, PointGroupOfTheJobBecomesTheLastApplied) {
    auto job = MakeJob({8, 1, 1}, {Water(0)});
    job->FHasPointGroup = true;
    job->FPointGroupName = "C2v";
    ApplyGeometry(*job, 0, 0);
    EXPECT_TRUE(FLastAppliedPointGroup);
    EXPECT_EQ(FLastPointGroupName, "C2v");
    job->FHasPointGroup = false;
    ApplyGeometry(*job, 0, 0);
    EXPECT_FALSE(FLastAppliedPointGroup);
    // The name is left over from the earlier job state; the flag alone says whether it applies.
    EXPECT_EQ(FLastPointGroupName, "C2v");
}

TEST_F(JobGeometry, StandardSlotTakesTheGeometrysVectors) {
    auto job = MakeJob({8, 1, 1}, {Water(0)});
    job->Geometry(0).EditShownVectors().AddVector({0, 0, 0}, {0, 0, 1}, vtDipole);
    job->Geometry(0).EditShownVectors().AddVector({0, 0, 0}, {1, 0, 0}, vtForce);
    BuildWater();  // the atoms are set: only the geometry's turn empties the vectors
    ApplyGeometry(*job, 0, 0);
    EXPECT_EQ(hooklog.clears, 1);
    EXPECT_EQ(hooklog.assigns, 1);
    EXPECT_EQ(hooklog.assignedvectors, 2);
}

TEST_F(JobGeometry, CameraIsFittedWhenAGaussianJobChangesSlotOrWhenNeverFitted) {
    for (const bool gaussian : {false, true}) {
        // Declared before the job that points to it, so it is destroyed after that job.
        TestStore local(gaussian);
        auto job = MakeJob({8, 1, 1}, {Water(0)});
        job->FParentData = &local;
        AddInputSlot(*job);
        KameraUpdatedForMol = false;
        // MakeJob left the job in slot 0, so this is a change of slot. It refits the camera for
        // the Gaussian store and leaves it alone for the other one.
        ApplyGeometry(*job, 0, 1);
        EXPECT_EQ(KameraUpdatedForMol, gaussian);
        KameraUpdatedForMol = false;
        ApplyGeometry(*job, 0, 1);  // no change of slot
        EXPECT_FALSE(KameraUpdatedForMol);
    }
    auto job = MakeJob({8, 1, 1}, {Water(0)});
    // Here neither the store nor the slot gives a reason to fit. An initiated camera that has not
    // yet been fitted to a molecule is enough.
    KameraInitiated = true;
    KameraUpdatedForMol = false;
    ApplyGeometry(*job, 0, 0);
    EXPECT_TRUE(KameraUpdatedForMol);
}

TEST_F(JobGeometry, CubeJobWithoutAtomsCentresTheCameraOnTheGrid) {
    TJobData job(&store);
    job.ftype = jtcube;
    job.SourceAtoms(0).existing = true;
    auto grid = std::make_unique<TSurfGeometry>(&job);
    // Origin, step lengths and step counts per axis. The expected centre is origin + step * count
    // / 2: -1 + 0.5 * 10 / 2 = 1.5, 0 + 0.25 * 20 / 2 = 2.5 and 2 + 0.1 * 30 / 2 = 3.5.
    grid->SetCubeCoords(-1.0, 0.0, 2.0, 0.5, 0.25, 0.1, 10, 20, 30);
    grid->existing = true;
    grid->SetSourceCoords(0, TVectsArray{});
    // The job takes ownership here, so grid is null from this line on and must be filled in
    // completely before it.
    job.SetMainGeometry(std::move(grid));
    BuildWater();
    // The turned camera makes the check below sensitive to the rotation; with a blank matrix an
    // offset left unrotated would pass too.
    Kamera.rotmatrix = RotateMatrixByy(BlankMatrix(), 0.3);
    ApplyMainGeometry(job, 0);
    EXPECT_EQ(AtomsCount, 0);
    EXPECT_NEAR(RotationPoint.x, 1.5, 1e-12);
    EXPECT_NEAR(RotationPoint.y, 2.5, 1e-12);
    EXPECT_NEAR(RotationPoint.z, 3.5, 1e-12);
    // The offset of ten units is given in the camera's axes and turned into the molecule's, so the
    // camera keeps its orientation and is placed on the line through the grid centre.
    const TVect back = UnderRotateVect({0, 0, -10}, Kamera.rotmatrix);
    EXPECT_NEAR(Kamera.pos.x, 1.5 + back.x, 1e-12);
    EXPECT_NEAR(Kamera.pos.y, 2.5 + back.y, 1e-12);
    EXPECT_NEAR(Kamera.pos.z, 3.5 + back.z, 1e-12);
}

// ---------------------------------------------------------------------------------------
// Between steps, modes, atom intervals, hidden bonds

TEST_F(JobGeometry, MiddleGeometryInterpolatesAndTakesTheSecondsBonds) {
    auto job = MakeJob({8, 1, 1}, {Water(0), Water(2)});
    TStepGeometry& second = job->Geometry(1);
    second.Bond(0).hide = true;  // hidden bonds come too
    second.AddBond(1, 2, btHBond);
    second.AddBond(2, 1, btSingle);  // the same pair: added once
    second.DublicateBriefBonds();
    AtomsChanged(true, "Open file");

    // At fraction 0 the positions are exactly those of the first step, while the bonds already
    // come from the second.
    ApplyMiddleGeometry(*job, 0, 1, 0, 0.0);
    ExpectAtomsAt(job->Geometry(0));
    ASSERT_EQ(BondsCount, 3);
    // This bond is hidden in the second step but arrives visible, so the bond is taken over and
    // its hidden flag is not. ApplyBondsDataWithHiddenBonds, by contrast, keeps the flag.
    EXPECT_FALSE(Bond(0).FHide);
    EXPECT_EQ(Bond(2).Typ, btHBond);
    EXPECT_EQ(MolLog.ModificationName(0), "Open file");  // no undo name

    ApplyMiddleGeometry(*job, 0, 1, 0, 0.25);
    // 0 + 0.25 * (2 - 0) = 0.5. The two steps differ in x alone, so y must stay as it was.
    EXPECT_NEAR(Atom(1).pos.x, 0.5, 1e-12);
    EXPECT_NEAR(Atom(1).pos.y, 0.757, 1e-12);
    ApplyMiddleGeometry(*job, 0, 7, 0, 0.5);  // no such step
    EXPECT_NEAR(Atom(1).pos.x, 0.5, 1e-12);
}

// A frequency job on water with two modes.
std::unique_ptr<TJobData> FreqJob(TResultDataBase* store) {
    auto job = std::make_unique<TJobData>(store);
    job->ftype = jtfreq;
    for (const int e : {8, 1, 1}) job->fatoms.Add(e);
    job->SourceAtoms(0).existing = true;
    job->SourceAtoms(0).atoms = job->fatoms;
    TMainGeometry& main = job->MainGeometry();
    main.SetSourceCoords(0, ToArray(Water(0)));
    main.WatchExisting();
    ApplyOrient(*job, 0);
    for (int m = 0; m < 2; ++m) {
        // Atom 0 moves by 0.01 along z in mode 0 and by 0.02 in mode 1, so its z shows which mode
        // was used. No entry has an x part, which leaves x to identify the underlying geometry.
        TFreqGeometry& mode = job->GrowFrequencies();
        mode.Add({0.0, 0.0, 0.01 * (m + 1)});
        mode.Add({0.0, 0.02, -0.03});
        mode.Add({0.0, -0.02, -0.03});
    }
    return job;
}

TEST_F(JobGeometry, FrequencyPhasesMoveAlongTheMode) {
    auto job = FreqJob(&store);
    // The displacement follows a sine over one period: phase 0.25 adds the mode times the
    // amplitude, 0.5 adds nothing and 0.75 subtracts it. Mode 0 at 0.75 with amplitude 2 gives
    // 0.117 - 2 * 0.01. Each call starts from the reference geometry, so displacements do not add
    // up.
    ApplyFrequency(*job, 1, 0.25, 1.0);
    ASSERT_EQ(AtomsCount, 3);
    EXPECT_EQ(BondsCount, 2);  // new atoms: bonds perceived
    EXPECT_DOUBLE_EQ(Atom(0).pos.z, 0.117 + 0.02);
    EXPECT_DOUBLE_EQ(Atom(1).pos.y, 0.757 + 0.02);
    ApplyFrequency(*job, 1, 0.5, 1.0);
    EXPECT_NEAR(Atom(0).pos.z, 0.117, 1e-15);
    EXPECT_NEAR(Atom(2).pos.y, -0.757, 1e-15);
    ApplyFrequency(*job, 0, 0.75, 2.0);
    EXPECT_NEAR(Atom(0).pos.z, 0.117 - 0.02, 1e-15);
    EXPECT_NEAR(Atom(2).pos.z, -0.469 + 0.06, 1e-15);
    EXPECT_EQ(MolLog.FCoordsCount, 0);
    ApplyFrequency(*job, 2, 0.25, 1.0);  // no such mode
    EXPECT_NEAR(Atom(0).pos.z, 0.117 - 0.02, 1e-15);
}

TEST_F(JobGeometry, FrequencyOfAModeSectionUsesItsParentGeometry) {
    auto job = FreqJob(&store);
    TStepGeometry& start = job->StartGeometry();
    start.SetSourceCoords(0, ToArray(Water(5)));
    job->StartGeometry().WatchExisting();
    ApplyOrient(*job, 0);
    // The parent geometry is set while FHasFreqSections is still off. The first apply must ignore
    // it and give x = 0 from the main geometry; with the flag on, x = 5 comes from the start
    // geometry.
    job->Frequency(0).FParentGeometry = &start;
    ApplyFrequency(*job, 0, 0.25, 1.0);
    EXPECT_DOUBLE_EQ(Atom(0).pos.x, 0.0);  // sections off: the main geometry
    job->FHasFreqSections = true;
    ApplyFrequency(*job, 0, 0.25, 1.0);
    EXPECT_DOUBLE_EQ(Atom(0).pos.x, 5.0);
    EXPECT_DOUBLE_EQ(Atom(0).pos.z, 0.117 + 0.01);
}

TEST_F(JobGeometry, FrequencyInTheInputSlotOfAJobWithModesForBothSlots) {
    auto job = FreqJob(&store);
    TOrientSlot& slot1 = job->SourceAtoms(1);
    slot1.existing = true;
    slot1.atoms = job->fatoms;
    job->MainGeometry().SetSourceCoords(1, ToArray(Water(10)));
    ApplyOrient(*job, 1);
    TFreqGeometry& mode = job->Frequency(0);
    // These three entries follow the three already there: the list holds the displacements for
    // slot 0 first and those for slot 1 after them. In slot 1 atom 0 therefore reads entry 3 and
    // lands at 10 + 1 = 11, and atom 2 reads entry 5 and lands at 10 + 3 = 13.
    mode.Add({1, 0, 0});
    mode.Add({2, 0, 0});
    mode.Add({3, 0, 0});
    job->FSeveralOrientsForFrequencies = true;
    ApplyFrequency(*job, 0, 0.25, 1.0);
    EXPECT_EQ(job->FCurOrient, 1);  // not switched to the standard slot
    EXPECT_DOUBLE_EQ(Atom(0).pos.x, 11.0);
    EXPECT_DOUBLE_EQ(Atom(2).pos.x, 13.0);
    EXPECT_DOUBLE_EQ(Atom(2).pos.y, -0.757);
}

TEST_F(JobGeometry, FrequencyDoesNothingWhenTheStandardSlotIsMissing) {
    auto job = FreqJob(&store);
    TOrientSlot& slot1 = job->SourceAtoms(1);
    slot1.existing = true;
    slot1.atoms = job->fatoms;
    job->MainGeometry().SetSourceCoords(1, ToArray(Water(10)));
    ApplyOrient(*job, 1);
    // The job stands in slot 1 and its modes belong to slot 0 alone, so applying one needs slot 0.
    // Without it the call ends before it switches the slot or creates an atom.
    job->SourceAtoms(0).existing = false;
    ApplyFrequency(*job, 0, 0.25, 1.0);
    EXPECT_EQ(AtomsCount, 0);
    EXPECT_EQ(job->FCurOrient, 1);
}

TEST_F(JobGeometry, AtomIntervalAsANewMolecule) {
    auto job = MakeJob({6, 8, 1, 1}, {{{0, 0, 0}, {1.2, 0, 0}, {-0.6, 0.9, 0}, {-0.6, -0.9, 0}}});
    BuildWater();
    // Both ends of the interval count, so 0 to 2 gives three atoms. The end 99 is cut to the last
    // atom, leaving 2 and 3, and an interval entirely below 0 empties the molecule.
    ApplyGeometryWithAtomsInterval(*job, job->Geometry(0), 0, 2);
    ASSERT_EQ(AtomsCount, 3);
    EXPECT_EQ(Atom(1).typ, 8);
    EXPECT_NEAR(Atom(2).pos.y, 0.9, 1e-12);
    EXPECT_EQ(BondsCount, 2);  // C=O and C-H perceived
    EXPECT_EQ(Atom(1).Name, "O1");
    ApplyGeometryWithAtomsInterval(*job, job->Geometry(0), 2, 99);
    EXPECT_EQ(AtomsCount, 2);
    ApplyGeometryWithAtomsInterval(*job, job->Geometry(0), -5, -1);
    EXPECT_EQ(AtomsCount, 0);
}

TEST_F(JobGeometry, HiddenStoredBondComesWithItsFlag) {
    auto job = MakeJob({8, 1, 1}, {Water(0)});
    TStepGeometry& g = job->Geometry(0);
    g.Bond(1).hide = true;
    ApplyGeometry(*job, 0, 0);
    ASSERT_EQ(BondsCount, 1);
    // The bonds are replaced, not appended: one visible bond becomes two, not three.
    ApplyBondsDataWithHiddenBonds(*job, g);
    ASSERT_EQ(BondsCount, 2);
    EXPECT_FALSE(Bond(0).FHide);
    EXPECT_TRUE(Bond(1).FHide);
    EXPECT_EQ(Bond(1).Typ, btDouble);

    AddInputSlot(*job);
    ApplyGeometry(*job, 0, 1);
    ApplyBondsDataWithHiddenBonds(*job, g);
    ASSERT_EQ(BondsCount, 1);  // bond 0-2 as 1-0 in slot 1, still hidden
    EXPECT_TRUE(Bond(0).FHide);
}

// ---------------------------------------------------------------------------------------
// Real outputs

class JobGeometrySamples : public JobGeometry {
protected:
    // This static function hides the one of the base class, so the bond data get loaded here only
    // through the explicit call.
    static void SetUpTestSuite() {
        JobGeometry::SetUpTestSuite();
        RegisterGaussianReaders();
        SetDoNotShowSpecHints(true);
    }
    static void TearDownTestSuite() { SetDoNotShowSpecHints(false); }

    // Fills a store owned by the caller, since the tests keep references to its job. A failed
    // assertion ends this helper but not the test that called it.
    static void Load(TResultData& data, const std::string& name) {
        std::string error;
        ASSERT_TRUE(LoadFileIntoStore(data, TestData(name), jftUnknown, error)) << error;
        ASSERT_EQ(data.JobsCount(), 1);
    }
};

TEST_F(JobGeometrySamples, EveryStepOfAGaussianOptimisation) {
    TResultData data;
    Load(data, "gaussian/steps_dvb_gopt.out");
    TJobData& job = data.Job(0);
    ASSERT_EQ(job.ftype, jtopt);
    ASSERT_EQ(job.GeometriesCount(), 5);
    // The log needs a first snapshot, because applying a step renames the newest one and index
    // snapshots - 1 would otherwise be -1 on the first pass.
    MolLog.RememberCurMolecule("Open file");
    const TAtom* first = nullptr;
    for (std::int32_t i = 0; i < job.GeometriesCount(); ++i) {
        const std::int32_t snapshots = MolLog.FCoordsCount;
        ApplyGeometry(job, i, 0);
        ASSERT_EQ(MolLog.FCoordsCount, snapshots) << i;
        EXPECT_EQ(MolLog.ModificationName(snapshots - 1), "Apply geometry from file");
        ExpectAtomsAt(job.Geometry(i));
        EXPECT_EQ(GetCurMolName(), "C10H10");
        EXPECT_EQ(BondsCount, 20) << i;
        if (i == 0) first = atoms[0].get();
        EXPECT_EQ(atoms[0].get(), first) << i;  // the atoms stay from step to step

        // The result tree records each applied step as an undo step.
        AtomsChanged(true, "Apply geometry from file");
        // This new snapshot is the one the next pass renames, so the count grows by one per step,
        // and its coordinates must be those of the step just applied.
        EXPECT_EQ(MolLog.FCoordsCount, snapshots + 1);
        EXPECT_EQ(MolLog.ModificationName(MolLog.FCoordsCount - 1), "Apply geometry from file");
        EXPECT_NEAR(MolLog.Coord(MolLog.FCoordsCount - 1).atoms[5].pos.x, job.Geometry(i)[5].x, 1e-12);
    }
    // Steps move the atoms: the first and the last differ.
    EXPECT_GT(CoordsDist(job.Geometry(0)[10], job.Geometry(4)[10]), 1e-4);

    ApplyMainGeometry(job, 0);
    ExpectAtomsAt(job.GetMainGeometry());
    ApplyMiddleGeometry(job, 0, 4, 0, 0.5);
    EXPECT_NEAR(Atom(10).pos.x, (job.Geometry(0)[10].x + job.Geometry(4)[10].x) / 2, 1e-12);
}

TEST_F(JobGeometrySamples, ModesOfAGaussianFrequencyJob) {
    TResultData data;
    Load(data, "gaussian/freq_dvb_raman.out");
    TJobData& job = data.Job(0);
    ASSERT_EQ(job.FrequenciesCount(), 54);
    const TStepGeometry& ref = job.GetMainGeometry();
    // The first, an inner and the last of the 54 modes.
    for (const std::int32_t m : {0, 20, 53}) {
        const TFreqGeometry& mode = job.Frequency(m);
        ASSERT_EQ(mode.Count(), 20);
        // At a quarter of the period with amplitude 1 the full mode vector is added, so each atom
        // must stand at reference + mode; at half the period it is back at the reference.
        ApplyFrequency(job, m, 0.25, 1.0);
        ASSERT_EQ(AtomsCount, 20);
        for (std::int32_t i = 0; i < AtomsCount; ++i) {
            EXPECT_NEAR(Atom(i).pos.x, ref[i].x + mode[i].x, 1e-12);
            EXPECT_NEAR(Atom(i).pos.z, ref[i].z + mode[i].z, 1e-12);
        }
        ApplyFrequency(job, m, 0.5, 1.0);
        for (std::int32_t i = 0; i < AtomsCount; ++i) EXPECT_NEAR(Atom(i).pos.y, ref[i].y, 1e-12);
    }
    EXPECT_EQ(BondsCount, 20);
}

}  // namespace
}  // namespace qm::test
