// Step geometry to molecule and back, crystal expansion and the de-excitation warning.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "molecule/chemdata_possiblebonds.h"
#include "platform/recording_ui_services.h"
#include "results/resultdata_job.h"
#include "results/resultdata_stepconv.h"

namespace qm {
namespace {

void ExpectVect(const TVect& v, double x, double y, double z, double tol = 1e-12) {
    EXPECT_NEAR(v.x, x, tol);
    EXPECT_NEAR(v.y, y, tol);
    EXPECT_NEAR(v.z, z, tol);
}

// Slot 0: C, H, N; slot 1: the same atoms in another frame and order N, C, H.
TStepGeometry& MakeStep(TJobData& job) {
    job.SourceAtoms(0).existing = true;
    job.SourceAtoms(0).atoms = TIntArray{6, 1, 7};
    job.SourceAtoms(1).existing = true;
    job.SourceAtoms(1).atoms = TIntArray{7, 6, 1};
    job.fatoms = job.SourceAtoms(0).atoms;
    TStepGeometry& step = job.GrowGeometries();
    step.SetSourceCoords(0, TVectsArray{{0, 0, 0}, {1.1, 0, 0}, {0, 1.5, 0}});
    step.SetSourceCoords(1, TVectsArray{{5, 6.5, 5}, {5, 5, 5}, {6.1, 5, 5}});
    step.AddBond(0, 1, btSingle);
    step.AddBond(0, 2, btTriple);
    step.AddBond(0, 9, btSingle);  // names no atom of the molecule
    step.DublicateBriefBonds();
    step.ApplyOrient(0);
    return step;
}

TEST(StepConvMolecule, MoleculeOfAnOrientation) {
    TJobData job;
    TStepGeometry& step = MakeStep(job);
    const TMolData m1 = GetMolData_WithoutBonds(step, 1);
    ASSERT_EQ(m1.AtomsCount(), 3);
    EXPECT_EQ(m1.BondsCount(), 0);
    EXPECT_EQ(m1.Atom(0).AtomType, 7);
    ExpectVect(m1.Atom(0).Pos, 5, 6.5, 5);
    for (const std::int32_t o : {-1, 2, 3, 4, -9}) EXPECT_EQ(GetMolData_WithoutBonds(step, o).AtomsCount(), 0) << o;

    const TMolData m0 = GetMolData(step);
    ASSERT_EQ(m0.AtomsCount(), 3);
    ASSERT_EQ(m0.BondsCount(), 2);
    EXPECT_EQ(m0.Bond(1).atom2, 2);
    EXPECT_EQ(m0.Bond(1).bondtype, btTriple);

    TStepGeometry orphan(nullptr);
    EXPECT_EQ(GetMolData(orphan).AtomsCount(), 0);
    EXPECT_EQ(GetAdvMolData(orphan).AtomsCount(), 0);
}

TEST(StepConvMolecule, AdvMoleculeAppliesTheFirstOrientationWhenPositionsDoNotFit) {
    TJobData job;
    TStepGeometry& step = MakeStep(job);
    step.SetCount(1);
    const TMoldataWithA mol = GetAdvMolData(step);
    EXPECT_EQ(step.Count(), 3);
    ASSERT_EQ(mol.AtomsCount(), 3);
    EXPECT_EQ(mol.BondsCount(), 2);
    ExpectVect(mol.Atom(2).Pos, 0, 1.5, 0);
    // Dummy and out-of-table element numbers become dummy atoms.
    job.fatoms = TIntArray{-2, 200, 1};
    EXPECT_EQ(GetAdvMolData_WithoutBonds(step).Atom(0).AtomType, 0);
    EXPECT_EQ(GetAdvMolDataConst_WithoutBonds(step).Atom(1).AtomType, 0);
}

TEST(StepConvMolecule, SetMolDataRefusesOtherAtoms) {
    const ScopedUiServices scoped(std::make_unique<RecordingUiServices>());
    TJobData job;
    TStepGeometry& step = MakeStep(job);
    TMolData mol = GetMolData(step);
    mol.Atom(0).Pos = {9, 9, 9};
    mol.Atom(2).AtomType = 8;  // O where the job has N
    EXPECT_FALSE(SetMolData(step, mol, 0, true));
    ExpectVect(step.SourceCoords(0).Coords[0], 0, 0, 0);
    ExpectVect(step[0], 0, 0, 0);
    EXPECT_EQ(step.BondsCount(), 3);

    mol.Atom(2).AtomType = 7;
    mol.SetAtomsCount(2);
    EXPECT_FALSE(SetMolData(step, mol, 0, true));
    EXPECT_FALSE(SetMolData(step, mol, 7, true));
}

TEST(StepConvMolecule, SetMolDataMessage) {
    auto recording = std::make_unique<RecordingUiServices>();
    RecordingUiServices* ui = recording.get();
    const ScopedUiServices scoped(std::move(recording));
    TJobData job;
    TStepGeometry& step = MakeStep(job);
    TMolData mol = GetMolData(step);
    mol.Atom(2).AtomType = 8;
    EXPECT_FALSE(SetMolData(step, mol, 0, false));
    ASSERT_EQ(ui->entries.size(), 1u);
    EXPECT_EQ(ui->entries[0].text,
              "The types of atoms in stored geometry and current structure on the image are different.");
}

TEST(StepConvMolecule, SetMolDataWritesCoordinatesAndBonds) {
    TJobData job;
    TStepGeometry& step = MakeStep(job);
    TMolData mol = GetMolData_WithoutBonds(step, 1);
    mol.Atom(1).Pos = {4, 4, 4};
    mol.AddBond(btDouble, 1, 2);
    ASSERT_TRUE(SetMolData(step, mol, 1, true));
    EXPECT_EQ(step.FCurOrient, 1);
    ExpectVect(step.SourceCoords(1).Coords[1], 4, 4, 4);
    ExpectVect(step[1], 4, 4, 4);
    ASSERT_EQ(step.BondsCount(), 1);
    EXPECT_EQ(step.Bond(0), (TStepBondRec{1, 2, btDouble, false}));
    EXPECT_EQ(step.BriefBondsCount(), 1);

    // Without bonds the bond list stays; SetMoldata uses the job's current slot.
    job.FCurOrient = 0;
    TMolData mol0 = GetMolData_WithoutBonds(step, 0);
    mol0.Atom(0).Pos = {0, 0, -1};
    ASSERT_TRUE(SetMolData(step, mol0, 0, false));
    EXPECT_EQ(step.BondsCount(), 1);
    mol0.Atom(0).Pos = {0, 0, -2};
    ASSERT_TRUE(SetMoldata(step, mol0));
    EXPECT_EQ(step.BondsCount(), 0);
    ExpectVect(step[0], 0, 0, -2);
}

TEST(StepConvMolecule, CoordinatesFromAMolecule) {
    TJobData job;
    TStepGeometry& step = MakeStep(job);
    TMolData mol;
    mol.AddAtom(1, {1, 2, 3});
    ApplyMolDataCoords(step, mol);  // other count: nothing
    ExpectVect(step[0], 0, 0, 0);
    AssignCoordsFromMolData(step, mol);
    ASSERT_EQ(step.Count(), 1);
    ExpectVect(step[0], 1, 2, 3);
    mol.Atom(0).Pos = {7, 8, 9};
    ApplyMolDataCoords(step, mol);
    ExpectVect(step[0], 7, 8, 9);
}

TEST(StepConvMolecule, MoleculeDisplacedAlongAGradient) {
    auto saved = std::make_unique<TPossibleBondsDataList>(PossibleBondsData);
    TJobData job;
    TStepGeometry& step = MakeStep(job);
    job.FGradOrient = 1;
    TGradientsData& grads = step.EditGradients();
    grads.GradsCount = 1;
    grads.Grads[0] = TVectsArray{{1, 0, 0}, {0, 2, 0}};  // the third atom has no vector
    const TMolData mol = GetMolData_AddingGradient(step, 0.5, 0);
    ASSERT_EQ(mol.AtomsCount(), 3);
    ExpectVect(mol.Atom(0).Pos, 5.5, 6.5, 5);
    ExpectVect(mol.Atom(1).Pos, 5, 6, 5);
    ExpectVect(mol.Atom(2).Pos, 6.1, 5, 5);
    const TMolData same = GetMolData_AddingGradient(step, 0.5, 3);  // no such set
    ExpectVect(same.Atom(0).Pos, 5, 6.5, 5);
    PossibleBondsData = *saved;
}

TEST(StepConvMolecule, LatticeVectorsAsMatrixColumns) {
    TStepGeometry step(nullptr);
    TCrystalData& cell = step.EditCrystalData();
    cell.flatticevectscount = 3;
    cell.flatticevects.vects = {TVect{1, 2, 3}, TVect{4, 5, 6}, TVect{7, 8, 9}};
    const TRotMatrix m = GetRotMatrixFromLatticeVects(step);
    EXPECT_EQ(m.ax, 1);
    EXPECT_EQ(m.ay, 2);
    EXPECT_EQ(m.az, 3);
    EXPECT_EQ(m.bx, 4);
    EXPECT_EQ(m.by, 5);
    EXPECT_EQ(m.bz, 6);
    EXPECT_EQ(m.cx, 7);
    EXPECT_EQ(m.cy, 8);
    EXPECT_EQ(m.cz, 9);
}

TEST(StepConvMolecule, CrystalAtomsExpandedOperationByOperation) {
    TStepGeometry step(nullptr);
    EXPECT_EQ(DuplicateCrystAtoms(step).atoms.AtomsCount(), 0);
    TAddCrystalData& data = step.EditAddCrystalData();
    data.CIFUniqueatoms = std::make_unique<TMolData>();
    data.CIFUniqueatoms->AddAtom(6, {0.1, 0.2, 0.3});
    data.CIFUniqueatoms->AddAtom(8, {0.4, 0.5, 0.6});
    EXPECT_EQ(DuplicateCrystAtoms(step).atoms.AtomsCount(), 0);  // no operations
    const TVect ex{1, 0, 0}, ey{0, 1, 0}, ez{0, 0, 1};
    data.AddSymop({ex, ey, ez, 0, 0, 0});                          // identity
    data.AddSymop({MultVect(ex, -1), MultVect(ey, -1), MultVect(ez, -1), 0, 0, 0});  // inversion
    data.AddSymop({ey, ex, ez, 0.5, 0, 0});                        // x,y swapped, shift
    data.AddSymop({ex, ey, ez, 0, 0, 0.5});
    const TDuplicatedCrystAtoms res = DuplicateCrystAtoms(step);
    ASSERT_EQ(res.atoms.AtomsCount(), 8);
    ASSERT_EQ(res.sourceindexes.Count(), 8);
    for (std::int32_t k = 0; k < 8; ++k) {
        EXPECT_EQ(res.sourceindexes[k], k % 2);
        EXPECT_EQ(res.atoms.Atom(k).AtomType, k % 2 == 0 ? 6 : 8);
    }
    ExpectVect(res.atoms.Atom(0).Pos, 0.1, 0.2, 0.3);
    ExpectVect(res.atoms.Atom(3).Pos, -0.4, -0.5, -0.6);
    ExpectVect(res.atoms.Atom(4).Pos, 0.7, 0.1, 0.3);
    ExpectVect(res.atoms.Atom(7).Pos, 0.4, 0.5, 1.1);
}

// A step whose one band has one de-excitation of coefficient `coef`.
void AddDeexBand(TStepGeometry& step, double coef) {
    TSpectrumData& spectrum = step.EditSpectrum();
    spectrum.AddSpectrum("Oscillator strengths");
    spectrum.SetBandsCount(1);
    TTdTransitionsArray& t = spectrum.FSpectrums[0].Bands[0].EditTransitions();
    t.Add({10, false, 11, false, 0.6, false});
    t.Add({10, false, 11, false, coef, true});
}

TEST(StepConvMolecule, DeexcitationWarning) {
    struct Case {
        double coef;
        bool warns;
        const char* value;
    };
    const Case cases[] = {{0.07, false, ""}, {0.12, true, "-0.12"}, {-0.25, true, "-0.25"}, {0.0700001, true, "-0.0700001"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coef);
        auto recording = std::make_unique<RecordingUiServices>();
        RecordingUiServices* ui = recording.get();
        const ScopedUiServices scoped(std::move(recording));
        TStepGeometry step(nullptr);
        AddDeexBand(step, c.coef);
        EXPECT_EQ(CheckBadExcitationsWithDeexShowWarning(step, true), c.warns);
        if (!c.warns) {
            EXPECT_EQ(step.Description.Count(), 0);
            EXPECT_TRUE(ui->entries.empty());
            continue;
        }
        const std::string head = std::string("Warning: the spectrum has big de-excitations (") + c.value + "). This can mean";
        ASSERT_EQ(step.Description.Count(), 2);
        EXPECT_EQ(step.Description.GetAnsiString(0), "[" + head);
        EXPECT_EQ(step.Description.GetAnsiString(1), "that your TDDFT calculation is improper]");
        ASSERT_EQ(ui->entries.size(), 1u);
        EXPECT_EQ(ui->entries[0].text, head + " that your TDDFT calculation is improper.");
    }
    TStepGeometry quiet(nullptr);
    AddDeexBand(quiet, 0.5);
    const ScopedUiServices scoped(std::make_unique<RecordingUiServices>());
    EXPECT_TRUE(CheckBadExcitationsWithDeexShowWarning(quiet));
    TStepGeometry none(nullptr);
    EXPECT_FALSE(CheckBadExcitationsWithDeexShowWarning(none));
}

}  // namespace
}  // namespace qm
