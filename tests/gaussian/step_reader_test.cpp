// The Gaussian step reader on real outputs and on small windows written as Gaussian
// writes them: coordinates of each orientation, energies, forces, convergence values,
// dipole and the summary values of the abstract.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "gaussian/step_testing.h"
#include "readers/gaussian_gamess/gaussian_orient.h"
#include "readers/gaussian_gamess/gaussian_step.h"

namespace qm {
namespace {

using test::DescriptionHas;

struct GoptFixture {
    TParserList list = test::LoadGaussSample("steps_dvb_gopt.out");
    test::FakeStore store;
    TJobData job{&store};
    std::vector<std::int32_t> headers;

    GoptFixture() {
        job.ftype = jtopt;
        TGaussOrientState state;
        EXPECT_TRUE(WatchAtoms_orient(job, list, 0, list.Count() - 1, state));
        headers = test::LinesEqual(list, state.StepHeader());
    }
    // The window of step i as the job reader cuts it: from its header to the line
    // before the next one.
    std::int32_t Last(std::size_t i) const {
        return i + 1 < headers.size() ? headers[i + 1] - 1 : list.Count() - 1;
    }
};

TEST(GaussStepSamples, OptimisationStepsGetEnergiesInOrder) {
    GoptFixture f;
    ASSERT_EQ(f.headers.size(), 6u);
    // The five SCF energies of the optimisation; the sixth table is the final geometry
    // printed after convergence, with no energy of its own.
    const std::vector<double> energies{-382.294279146, -382.307286501, -382.308239279, -382.308265702,
                                       -382.308266602};
    for (std::size_t i = 0; i < f.headers.size(); ++i) {
        TStepGeometry& step = f.job.GrowGeometries();
        FindReadFromGaussList(step, f.list, f.headers[i], f.Last(i), false);
        SCOPED_TRACE(i);
        EXPECT_TRUE(step.HasOrient(0));
        EXPECT_TRUE(step.HasOrient(1));
        EXPECT_EQ(step.sourcebeg, f.headers[i]);
        EXPECT_EQ(step.sourcelast, f.Last(i));
        if (i < energies.size()) {
            EXPECT_TRUE(step.FHasEnergy);
            EXPECT_DOUBLE_EQ(step.FEnergy, energies[i]);
            EXPECT_TRUE(step.FHasMaxRMSGradient);
            EXPECT_TRUE(step.HasGrad());
        } else {
            EXPECT_FALSE(step.FHasEnergy);
        }
    }
    EXPECT_FALSE(f.job.FNonSignificantReadError);
    EXPECT_FALSE(f.job.FSignificantReadError);
}

TEST(GaussStepSamples, FirstOptimisationStepInDetail) {
    GoptFixture f;
    TStepGeometry& step = f.job.GrowGeometries();
    FindReadFromGaussList(step, f.list, f.headers[0], f.Last(0), false);

    // Coordinates as printed, each orientation in its own slot.
    const TSourceCoordsRec& input = step.SourceCoords(1);
    const TSourceCoordsRec& standard = step.SourceCoords(0);
    ASSERT_EQ(input.Coords.Count(), 20);
    ASSERT_EQ(standard.Coords.Count(), 20);
    EXPECT_DOUBLE_EQ(input.Coords[1].z, 1.391558);
    EXPECT_DOUBLE_EQ(input.Coords[2].x, 1.199912);
    EXPECT_DOUBLE_EQ(standard.Coords[0].x, 1.205666);
    EXPECT_DOUBLE_EQ(standard.Coords[0].y, 0.676891);
    EXPECT_DOUBLE_EQ(standard.Coords[5].y, 2.470443);

    // The SCF iterations: twelve cycles, the first at its printed value.
    EXPECT_TRUE(step.FHasSCFCycles);
    ASSERT_EQ(step.FSCFCycles.CyclesCount, 12);
    EXPECT_TRUE(step.FSCFCycles.Cycles[0].hasval);
    EXPECT_DOUBLE_EQ(step.FSCFCycles.Cycles[0].val, -382.238710471769);
    EXPECT_FALSE(step.FEnergyNotConverged);

    // Forces in the input orientation (the job's gradient orientation), as printed.
    ASSERT_EQ(step.Gradients().GradsCount, 1);
    EXPECT_EQ(step.Gradients().GradNames[0], "Energy gradient");
    EXPECT_EQ(step.Gradients().CurGrad, 0);
    const TVectsArray& forces = step.Gradients().Grads[0];
    ASSERT_EQ(forces.Count(), 20);
    EXPECT_DOUBLE_EQ(forces.GetVect(0).x, -0.050454775);
    EXPECT_DOUBLE_EQ(forces.GetVect(0).z, 0.000584594);
    EXPECT_DOUBLE_EQ(forces.GetVect(1).z, 0.023882303);

    // Convergence table and the values taken from it.
    EXPECT_TRUE(DescriptionHas(step, " Maximum Force            0.060680     0.000450     NO"));
    EXPECT_TRUE(DescriptionHas(step, " Predicted change in Energy=-1.893648D-02"));
    EXPECT_DOUBLE_EQ(step.FMaxGradient, 0.060680);
    EXPECT_DOUBLE_EQ(step.FRMSGradient, 0.012894);
    EXPECT_TRUE(DescriptionHas(step, " SCF Done:  E(RB3LYP) =  -382.294279146"));

    // Every source record lies in the step's window.
    for (std::int32_t i = 0; i < step.sourcelines.Count(); ++i) {
        EXPECT_GE(step.sourcelines.GetItem(i).line, f.headers[0]);
        EXPECT_LE(step.sourcelines.GetItem(i).line, f.Last(0));
    }
}

TEST(GaussStepSamples, ReusedStepForgetsTheEarlierWindow) {
    GoptFixture f;
    TStepGeometry& step = f.job.GrowGeometries();
    FindReadFromGaussList(step, f.list, f.headers[0], f.Last(0), false);
    ASSERT_TRUE(step.FHasMaxRMSGradient);
    // The final-geometry window has no energy, no forces and no convergence table.
    FindReadFromGaussList(step, f.list, f.headers[5], f.Last(5), false);
    EXPECT_FALSE(step.FHasEnergy);
    EXPECT_FALSE(step.FHasMaxRMSGradient);
    EXPECT_FALSE(step.HasGrad());
    EXPECT_FALSE(step.FHasSCFCycles);
    EXPECT_TRUE(step.HasOrient(0));
}

TEST(GaussStepSamples, InputOnlyJobReadsIntoTheMainSlot) {
    const TParserList list = test::LoadGaussSample("steps_Trp_polar.log");
    test::FakeStore store;
    TJobData job(&store);
    TGaussOrientState state;
    ASSERT_TRUE(WatchAtoms_orient(job, list, 0, list.Count() - 1, state));
    TMainGeometry& main = job.MainGeometry();
    FindReadFromGaussList(main, list, 0, list.Count() - 1, false);
    EXPECT_TRUE(main.existing);
    ASSERT_TRUE(main.HasOrient(0));
    EXPECT_FALSE(main.HasOrient(1));
    EXPECT_EQ(main.SourceCoords(0).Coords.Count(), job.SourceAtoms(0).atoms.Count());
    EXPECT_DOUBLE_EQ(main.SourceCoords(0).Coords[0].x, -0.069983);
    EXPECT_DOUBLE_EQ(main.SourceCoords(0).Coords[0].z, 0.282128);
    EXPECT_TRUE(main.FHasDipole);
    EXPECT_DOUBLE_EQ(main.FDipole.x, -1.2075);
    EXPECT_DOUBLE_EQ(main.FDipole.y, 0.9547);
    EXPECT_DOUBLE_EQ(main.FDipole.z, -2.2316);
    EXPECT_DOUBLE_EQ(main.FDipoleVal, 2.7110);
}

// Whole single-point outputs: the energy the step reader settles on.
struct EnergySample {
    const char* file;
    double energy;
    const char* described;  // a line of the abstract
};

void PrintTo(const EnergySample& s, std::ostream* os) { *os << s.file; }

class GaussStepEnergySamples : public ::testing::TestWithParam<EnergySample> {};

TEST_P(GaussStepEnergySamples, EnergyByPrecedence) {
    const EnergySample& s = GetParam();
    const TParserList list = test::LoadGaussSample(s.file);
    test::FakeStore store;
    TJobData job(&store);
    TGaussOrientState state;
    ASSERT_TRUE(WatchAtoms_orient(job, list, 0, list.Count() - 1, state));
    TMainGeometry& main = job.MainGeometry();
    FindReadFromGaussList(main, list, 0, list.Count() - 1, false);
    EXPECT_TRUE(main.existing);
    EXPECT_TRUE(main.HasOrient(0));
    EXPECT_TRUE(main.HasOrient(1));
    EXPECT_TRUE(main.FHasEnergy);
    EXPECT_DOUBLE_EQ(main.FEnergy, s.energy);
    EXPECT_TRUE(DescriptionHas(main, s.described)) << s.described;
    EXPECT_FALSE(job.FNonSignificantReadError);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, GaussStepEnergySamples,
    ::testing::Values(
        // MP2: the total at the end of the "E2 =" line, D exponent read; SCF line kept.
        EnergySample{"steps_water_mp2.log", -75.002282127454, " SCF Done:  E(RHF) =  -74.9643287914"},
        // CCSD: the converged correlation energy line.
        EnergySample{"steps_water_ccsd.log", -75.017683639, " Wavefunction amplitudes converged. E(Corr)="},
        // CIS: the total energy of the excited state wins over the SCF energy.
        EnergySample{"steps_water_cis.log", -74.5903204949, " Total Energy, E(CIS/TDA) =  -74.5903204949"}),
    [](const ::testing::TestParamInfo<EnergySample>& info) {
        std::string name = info.param.file;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// Windows cut anywhere in a real output, and texts cut short inside every table, must
// neither throw nor crash.
TEST(GaussStepSamples, CutWindowsAndTruncatedTextsAreSafe) {
    GoptFixture f;
    const std::int32_t scfline = f.list.FindCopyFromTo("SCF Done:", 2, f.headers[0], f.Last(0));
    ASSERT_GT(scfline, f.headers[0]);
    for (std::int32_t len = 0; len < 700; len += 23) {
        TStepGeometry& step = f.job.GrowGeometries();
        ASSERT_NO_THROW(FindReadFromGaussList(step, f.list, f.headers[0], f.headers[0] + len, false));
        // An orientation table is read whole once its heading lies in the window.
        EXPECT_EQ(step.HasOrient(1), len >= 0);
        EXPECT_EQ(step.FHasEnergy, f.headers[0] + len >= scfline);
    }
    for (std::int32_t cut = f.headers[0]; cut < f.headers[1]; cut += 17) {
        TParserList shortlist;
        for (std::int32_t i = 0; i <= cut; ++i) shortlist.Add(f.list.AnsiLine(i));
        TStepGeometry& step = f.job.GrowGeometries();
        ASSERT_NO_THROW(FindReadFromGaussList(step, shortlist, f.headers[0], f.Last(0), true));
    }
    TStepGeometry& step = f.job.GrowGeometries();
    EXPECT_NO_THROW(FindReadFromGaussList(step, f.list, -5, f.list.Count() + 100, true));
    EXPECT_NO_THROW(FindReadFromGaussList(step, f.list, f.list.Count() + 3, 2, false));
}

// ---------------------------------------------------------------------------------------
// Small windows.

struct SmallJob {
    test::FakeStore store;
    TJobData job{&store};
};

TEST(GaussStepCoords, ExtraHeaderLineAndShortRows) {
    SmallJob s;
    test::SetSlot(s.job, 0, "Standard orientation:", "Standard orientation", {8, 1, 1});
    std::vector<std::string> lines;
    test::AddOrientTable(lines, "Standard orientation:", {{8, {0, 0, 0.1}}, {1, {0, 0.7, -0.4}}, {1, {0, -0.7, -0.4}}});
    lines.insert(lines.begin() + 4, "          (extra header line)");
    {
        const TParserList list = test::Lines(lines);
        TStepGeometry& step = s.job.GrowGeometries();
        ReadCoordsFromGaussList(step, list, 0, 0);
        ASSERT_TRUE(step.HasOrient(0));
        EXPECT_DOUBLE_EQ(step.SourceCoords(0).Coords[2].y, -0.7);
        EXPECT_EQ(step.sourcelines.Count(), 3);
    }
    {
        // A row of three words: the slot is absent again.
        std::vector<std::string> broken = lines;
        broken[7] = "      2          1    0.700000";
        const TParserList list = test::Lines(broken);
        TStepGeometry& step = s.job.GrowGeometries();
        ReadCoordsFromGaussList(step, list, 0, 0);
        EXPECT_FALSE(step.HasOrient(0));
    }
    {
        // The rows would run past the end of the text.
        std::vector<std::string> cut(lines.begin(), lines.end() - 2);
        const TParserList list = test::Lines(cut);
        TStepGeometry& step = s.job.GrowGeometries();
        ReadCoordsFromGaussList(step, list, 0, 0);
        EXPECT_FALSE(step.HasOrient(0));
    }
    {
        // A coordinate that is not a number reads as 0 and marks the job.
        std::vector<std::string> bad = lines;
        bad[6] = "      1          8           0        0.000000    0.000000    0.1x0000";
        const TParserList list = test::Lines(bad);
        TStepGeometry& step = s.job.GrowGeometries();
        ReadCoordsFromGaussList(step, list, 0, 0);
        ASSERT_TRUE(step.HasOrient(0));
        EXPECT_DOUBLE_EQ(step.SourceCoords(0).Coords[0].z, 0.0);
        EXPECT_TRUE(s.job.FNonSignificantReadError);
    }
}

TEST(GaussStepCoords, RigidScanVariablesNameTheScanParametersOnce) {
    SmallJob s;
    test::SetSlot(s.job, 0, "Standard orientation:", "Standard orientation", {8, 1, 1});
    std::vector<std::string> lines{
        " Variable   Value     No. Steps Step-Size",
        " -------- ----------- --------- ---------",
        "   R1        0.9600        3      0.0500",
        "   R2        0.9600        3      0.0500",
        "   A1      104.5000        3      2.0000",
        "",
    };
    test::AddOrientTable(lines, "Standard orientation:", {{8, {}}, {1, {0, 0.76, 0.5}}, {1, {0, -0.76, 0.5}}});
    const std::int32_t header = 6;
    const TParserList list = test::Lines(lines);
    for (int round = 0; round < 2; ++round) {
        TStepGeometry& step = s.job.GrowGeometries();
        FindReadFromGaussList(step, list, 0, list.Count() - 1, false);
        ASSERT_TRUE(step.HasOrient(0));
        EXPECT_EQ(test::DescriptionOf(step),
                  (std::vector<std::string>{lines[0], lines[1], lines[2], lines[3], lines[4], ""}));
    }
    ASSERT_EQ(s.job.FScanParams.FParamsCount, 3);
    EXPECT_EQ(s.job.FScanParams.FParams[0].ParamName, "V1");
    EXPECT_EQ(s.job.FScanParams.FParams[2].ParamName, "V3");
    (void)header;
}

TEST(GaussStepCoords, PeriodicJobReadsVectorsAndOrigin) {
    SmallJob s;
    test::SetSlot(s.job, 0, "Standard orientation:", "Standard orientation", {6, 6});
    s.job.FHasSupplCrystalData = true;
    s.job.FSupplCrystalData.LatticeVectsCount = 3;
    std::vector<std::string> lines;
    test::AddOrientTable(lines, "Before rotation:", {{6, {1.0, 1.0, 1.0}}, {6, {1.5, 1.0, 1.0}}});
    lines[0] = "                           Before rotation:";
    test::AddOrientTable(lines, "Standard orientation:",
                         {{6, {0.25, 0, 0}}, {6, {0.75, 0, 0}}, {-2, {2.5, 0, 0}}, {-2, {0, 2.5, 0}}, {-2, {0, 0, 3}}});
    const TParserList list = test::Lines(lines);
    TStepGeometry& step = s.job.GrowGeometries();
    FindReadFromGaussList(step, list, 0, list.Count() - 1, false);
    ASSERT_TRUE(step.HasOrient(0));
    EXPECT_EQ(step.SourceCoords(0).Coords.Count(), 2);
    ASSERT_TRUE(step.FHasCrystalData);
    const TCrystalData& cell = step.CrystalData();
    EXPECT_EQ(cell.flatticevectscount, 3);
    EXPECT_DOUBLE_EQ(cell.flatticevects.vects[0].x, 2.5);
    EXPECT_DOUBLE_EQ(cell.flatticevects.vects[1].y, 2.5);
    EXPECT_DOUBLE_EQ(cell.flatticevects.vects[2].z, 3.0);
    // Origin: the first atom now minus the first atom before the rotation.
    EXPECT_DOUBLE_EQ(cell.fLatticeOrigin.x, -0.75);
    EXPECT_DOUBLE_EQ(cell.fLatticeOrigin.y, -1.0);
    EXPECT_DOUBLE_EQ(cell.fLatticeOrigin.z, -1.0);
}

TEST(GaussStepCoords, DamagedTranslationVectorIsNotThrown) {
    SmallJob s;
    test::SetSlot(s.job, 0, "Standard orientation:", "Standard orientation", {6});
    s.job.FHasSupplCrystalData = true;
    s.job.FSupplCrystalData.LatticeVectsCount = 2;
    std::vector<std::string> lines;
    test::AddOrientTable(lines, "Standard orientation:", {{6, {}}, {-2, {2.5, 0, 0}}, {-2, {0, 2.5, 0}}});
    lines[7] = "      2         -2           0        2.500000    0.000000    0.00x000";
    const TParserList list = test::Lines(lines);
    TStepGeometry& step = s.job.GrowGeometries();
    EXPECT_NO_THROW(FindReadFromGaussList(step, list, 0, list.Count() - 1, false));
    EXPECT_TRUE(step.HasOrient(0));
    // The vector before the damaged row is kept.
    EXPECT_EQ(step.CrystalData().flatticevectscount, 1);
    EXPECT_DOUBLE_EQ(step.CrystalData().flatticevects.vects[0].x, 2.5);
    EXPECT_TRUE(s.job.FNonSignificantReadError);
}

TEST(GaussStepCoords, WindowWithoutHeadingStillGetsEnergy) {
    SmallJob s;
    test::SetSlot(s.job, 0, "Standard orientation:", "Standard orientation", {8, 1, 1});
    const TParserList list = test::Lines({" SCF Done:  E(RHF) =  -74.9643287914     A.U. after    7 cycles",
                                          "         Item               Value     Threshold  Converged?",
                                          " Maximum Force            0.000020     0.000450     YES",
                                          " RMS     Force            0.000010     0.000300     YES"});
    TStepGeometry& step = s.job.GrowGeometries();
    FindReadFromGaussList(step, list, 0, list.Count() - 1, false);
    EXPECT_FALSE(step.HasOrient(0));
    EXPECT_TRUE(step.FHasEnergy);
    EXPECT_DOUBLE_EQ(step.FEnergy, -74.9643287914);
    EXPECT_TRUE(step.FHasMaxRMSGradient);
    EXPECT_DOUBLE_EQ(step.FMaxGradient, 0.00002);
}

TEST(GaussStepCoords, NewerIrcPrintUsesCartesianTableAndEndPointEnergy) {
    SmallJob s;
    test::SetSlot(s.job, 0, "Standard orientation:", "Standard orientation", {8, 1, 1});
    std::vector<std::string> lines{
        "   Corrected End Point Energy  -76.123456789",
        " Path Number:   1",
        "                Cartesian Coordinates (Ang):",
        " ---------------------------------------------------------------------",
        " Center     Atomic                    Coordinates (Angstroms)",
        " Number     Number                   X              Y              Z",
        " ---------------------------------------------------------------------",
        "      1          8               0.000000       0.000000       0.120000",
        "      2          1               0.000000       0.760000      -0.470000",
        "      3          1               0.000000      -0.760000      -0.470000",
    };
    const TParserList list = test::Lines(lines);
    {
        TStepGeometry& step = s.job.GrowGeometries();
        FindReadFromGaussList(step, list, 0, list.Count() - 1, true);
        ASSERT_TRUE(step.HasOrient(0));
        EXPECT_DOUBLE_EQ(step.SourceCoords(0).Coords[1].y, 0.76);
        EXPECT_TRUE(step.FHasEnergy);
        EXPECT_DOUBLE_EQ(step.FEnergy, -76.123456789);
    }
    {
        TStepGeometry& step = s.job.GrowGeometries();
        FindReadFromGaussList(step, list, 0, list.Count() - 1, false);
        EXPECT_FALSE(step.HasOrient(0));
        EXPECT_FALSE(step.FHasEnergy);
    }
}

TEST(GaussStepCoords, InstalledDeexCheckRunsOncePerStep) {
    SmallJob s;
    test::SetSlot(s.job, 0, "Standard orientation:", "Standard orientation", {8, 1, 1});
    const TParserList list = test::Lines({" SCF Done:  E(RHF) =  -74.9643287914     A.U. after    7 cycles"});
    int calls = 0;
    SetGaussStepDeexCheck([&calls](TStepGeometry& step) {
        ++calls;
        step.Description.Add("[checked]");
    });
    TStepGeometry& step = s.job.GrowGeometries();
    FindReadFromGaussList(step, list, 0, list.Count() - 1, false);
    SetGaussStepDeexCheck({});
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(DescriptionHas(step, "[checked]"));
    FindReadFromGaussList(step, list, 0, list.Count() - 1, false);
    EXPECT_EQ(calls, 1);
}

// ---------------------------------------------------------------------------------------
// Values taken from the abstract.

TEST(GaussStepConspect, DipoleLayoutsGiveTheSameVector) {
    const std::vector<std::string> layouts{
        test::Printf("    X=%20.4f    Y=%20.4f    Z=%20.4f  Tot=%20.4f", -0.1234, 0.5678, -1.5994, 1.6030),
        test::Printf("    X=%11.4f    Y=%11.4f    Z=%11.4f  Tot=%11.4f", -0.1234, 0.5678, -1.5994, 1.6030),
    };
    for (const std::string& row : layouts) {
        TStepGeometry step;
        step.Description.Add(" Dipole moment (field-independent basis, Debye):");
        step.Description.Add(row);
        UpdateDataFromConspectGauss(step);
        SCOPED_TRACE(row);
        EXPECT_TRUE(step.FHasDipole);
        EXPECT_DOUBLE_EQ(step.FDipole.x, -0.1234);
        EXPECT_DOUBLE_EQ(step.FDipole.y, 0.5678);
        EXPECT_DOUBLE_EQ(step.FDipole.z, -1.5994);
        EXPECT_DOUBLE_EQ(step.FDipoleVal, 1.6030);
    }
}

TEST(GaussStepConspect, AtomicUnitDipoleLines) {
    {
        TStepGeometry step;
        step.FDipoleVal = 7;
        step.Description.Add(" Dipole        = 1.00000000D-01 0.00000000D+00-2.00000000D-01");
        UpdateDataFromConspectGauss(step);
        EXPECT_TRUE(step.FHasDipole);
        EXPECT_DOUBLE_EQ(step.FDipole.x, 0.1 * 2.54179);
        EXPECT_DOUBLE_EQ(step.FDipole.z, -0.2 * 2.54179);
        EXPECT_DOUBLE_EQ(step.FDipoleVal, 7);  // no value from this line
    }
    {
        TStepGeometry step;
        step.Description.Add(" Dipole moment=  0.3000  0.0000  0.4000");
        UpdateDataFromConspectGauss(step);
        EXPECT_TRUE(step.FHasDipole);
        EXPECT_DOUBLE_EQ(step.FDipole.x, 0.3);
        EXPECT_DOUBLE_EQ(step.FDipoleVal, 0.5 * 2.541765);
        EXPECT_EQ(step.Description.AnsiLine(0), " Dipole moment=  0.3000  0.0000  0.4000     {1.2709 D}");
    }
    {
        // A damaged table row leaves no dipole; the atomic-unit line is tried then.
        TStepGeometry step;
        step.Description.Add(" Dipole moment (field-independent basis, Debye):");
        step.Description.Add("    X=    -0.1234    Y=    *******    Z=    -1.5994  Tot=     1.6030");
        step.Description.Add(" Dipole        = 1.00000000D-01 0.00000000D+00-2.00000000D-01");
        UpdateDataFromConspectGauss(step);
        EXPECT_TRUE(step.FHasDipole);
        EXPECT_DOUBLE_EQ(step.FDipole.x, 0.1 * 2.54179);
    }
}

TEST(GaussStepConspect, ForcesAndDynamicsValues) {
    TStepGeometry step;
    step.Description.Add(" Maximum Force            0.012462     0.000450     NO ");
    step.Description.Add(" RMS     Force            0.002861     0.000300     NO ");
    step.Description.Add(" Time (fs)      12.5000");
    // Fields at columns 8-23, 32-47 and 56-71.
    step.Description.Add(" EKin =" + test::Printf("%16.7f", 0.0123456) + " au EP= " + test::Printf("%16.7f", -76.1234567) +
                         " au ET= " + test::Printf("%16.7f", -76.1111111) + " au");
    UpdateDataFromConspectGauss(step);
    EXPECT_TRUE(step.FHasMaxRMSGradient);
    EXPECT_DOUBLE_EQ(step.FMaxGradient, 0.012462);
    EXPECT_DOUBLE_EQ(step.FRMSGradient, 0.002861);
    EXPECT_TRUE(step.FHasBOMDTimeFS);
    EXPECT_DOUBLE_EQ(step.FBOMDTimeFS, 12.5);
    EXPECT_TRUE(step.FHasBOMDKinPotEnergy);
    EXPECT_DOUBLE_EQ(step.FBOMDKinEnergy, 0.0123456);
    EXPECT_DOUBLE_EQ(step.FBOMDPotEnergy, -76.1234567);
    EXPECT_DOUBLE_EQ(step.FBOMDTotEnergy, -76.1111111);

    // "Maximum Force" on the last line has no RMS line after it.
    TStepGeometry last;
    last.Description.Add(" Maximum Force            0.012462     0.000450     NO ");
    UpdateDataFromConspectGauss(last);
    EXPECT_FALSE(last.FHasMaxRMSGradient);
}

}  // namespace
}  // namespace qm
