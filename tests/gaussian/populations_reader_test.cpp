// Populations and atomic properties of a Gaussian step: spheres, shieldings, charges and
// spin densities in their layouts, couplings, fitted charges and the dipole abstract.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gaussian/step_testing.h"
#include "readers/gaussian_gamess/gaussian_excited.h"
#include "readers/gaussian_gamess/gaussian_nbo.h"
#include "readers/gaussian_gamess/gaussian_populations.h"
#include "results/resultdata_step.h"

namespace qm {
namespace {

const std::vector<std::int32_t> kDvbAtoms{6, 6, 6, 6, 6, 1, 1, 1, 6, 6, 1, 1, 1, 6, 1, 6, 1, 1, 6, 1};

// A job with a standard orientation of the given atoms, and a step of it.
struct StepFixture {
    explicit StepFixture(const std::vector<std::int32_t>& atoms) : job(&store), step(&job) {
        test::SetSlot(job, cStandardOrient, "Standard orientation:", "Standard orientation", atoms);
    }
    test::FakeStore store;
    TJobData job;
    TStepGeometry step;
};

const TAtomPropRec* FindProp(const TStepGeometry& step, std::string_view name) {
    for (std::int32_t i = 0; i < step.PropsCount(); ++i)
        if (step.Prop(i).name == name) return &step.Prop(i);
    return nullptr;
}

std::vector<std::string> PropNames(const TStepGeometry& step) {
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < step.PropsCount(); ++i) names.push_back(step.Prop(i).name);
    return names;
}

TEST(GaussPopulations, SolvatedWaterSpheresChargesAndDipole) {
    const TParserList list = test::LoadGaussSample("props_water_pcm.log");
    StepFixture f({8, 1, 1});
    EXPECT_FALSE(FindReadPopFromGaussList(f.step, list, 0, list.Count() - 1));

    ASSERT_TRUE(f.step.FHasSpheresData);
    const TSpheresData& spheres = f.step.SpheresData();
    EXPECT_EQ(spheres.SpheresCount, 3);
    ASSERT_EQ(spheres.SphereCoords.Count(), 3);
    EXPECT_DOUBLE_EQ(spheres.SphereCoords[1].y, 0.790650);
    EXPECT_DOUBLE_EQ(spheres.SphereCoords[2].z, -0.476640);
    ASSERT_EQ(spheres.SphereRads.Count(), 3);
    EXPECT_NEAR(spheres.SphereRads[0], 1.75 * 1.1, 1e-12);
    EXPECT_NEAR(spheres.SphereRads[1], 1.443 * 1.1, 1e-12);

    EXPECT_EQ(PropNames(f.step), (std::vector<std::string>{"Total atomic charges", "Charges with summed hydrogens"}));
    const TAtomPropRec* charges = FindProp(f.step, "Total atomic charges");
    ASSERT_NE(charges, nullptr);
    EXPECT_EQ(charges->values, (std::vector<double>{-0.349733, 0.174867, 0.174867}));
    // Only the oxygen is listed: the hydrogens have no value.
    const TAtomPropRec* summed = FindProp(f.step, "Charges with summed hydrogens");
    ASSERT_NE(summed, nullptr);
    EXPECT_EQ(summed->values, (std::vector<double>{0.0, cNoAtomPropValue, cNoAtomPropValue}));

    EXPECT_TRUE(test::DescriptionHas(f.step, "Electronic spatial extent (au):"));
    EXPECT_TRUE(test::DescriptionHas(f.step, "Dipole moment (field-independent basis, Debye):"));
    EXPECT_TRUE(test::DescriptionHas(f.step, "Tot=              1.7068"));
    EXPECT_FALSE(f.job.FSignificantReadError);
    EXPECT_FALSE(f.job.FNonSignificantReadError);
}

TEST(GaussPopulations, CombinedChargesAndSpinDensitiesWithCouplings) {
    const TParserList list = test::LoadGaussSample("props_dvb_un_sp_b.log");
    StepFixture f(kDvbAtoms);
    FindReadPopFromGaussList(f.step, list, 0, list.Count() - 1);

    const TAtomPropRec* charges = FindProp(f.step, "Atomic charges");
    const TAtomPropRec* spins = FindProp(f.step, "Spin densities");
    ASSERT_NE(charges, nullptr);
    ASSERT_NE(spins, nullptr);
    ASSERT_EQ(charges->values.size(), 20u);
    EXPECT_DOUBLE_EQ(charges->values[0], 0.055742);
    EXPECT_DOUBLE_EQ(spins->values[9], 0.327896);
    EXPECT_DOUBLE_EQ(spins->values[19], -0.001291);
    // The separate spin-density search is skipped in this layout.
    EXPECT_EQ(FindProp(f.step, "Total atomic spin densities"), nullptr);

    const TAtomPropRec* summedspins = FindProp(f.step, "Spin densities with summed hydrogens");
    ASSERT_NE(summedspins, nullptr);
    EXPECT_DOUBLE_EQ(summedspins->values[1], 0.023902);
    EXPECT_EQ(summedspins->values[5], cNoAtomPropValue);  // atom 6 is a hydrogen

    const TAtomPropRec* fermi = FindProp(f.step, "Isotr. Fermi contact couplings (a.u.)");
    ASSERT_NE(fermi, nullptr);
    EXPECT_DOUBLE_EQ(fermi->values[0], 0.02543);
    EXPECT_DOUBLE_EQ(fermi->values[10], -0.00509);

    const TAtomPropRec* baa = FindProp(f.step, "Spin Dipole Couplings (Baa)");
    const TAtomPropRec* bcc = FindProp(f.step, "Spin Dipole Couplings (Bcc)");
    ASSERT_NE(baa, nullptr);
    ASSERT_NE(bcc, nullptr);
    ASSERT_NE(FindProp(f.step, "Spin Dipole Couplings (Bbb)"), nullptr);
    EXPECT_DOUBLE_EQ(baa->values[0], -15.399);
    EXPECT_DOUBLE_EQ(bcc->values[0], 29.948);
    EXPECT_FALSE(f.job.FSignificantReadError);
}

TEST(GaussPopulations, NmrShieldingsThenThePopulationAnalysis) {
    const TParserList list = test::LoadGaussSample("props_dvb_nmr.log");
    StepFixture f(kDvbAtoms);
    FindReadPopFromGaussList(f.step, list, 0, list.Count() - 1);

    const TAtomPropRec* nmr = FindProp(f.step, "GIAO NMR isotropic shielding");
    ASSERT_NE(nmr, nullptr);
    EXPECT_TRUE(nmr->isNMR);
    EXPECT_DOUBLE_EQ(nmr->values[0], 114.0880);
    EXPECT_DOUBLE_EQ(nmr->values[2], 117.7630);
    std::int32_t propnum = -1;
    EXPECT_TRUE(f.step.PropsIncludeNMR(propnum));
    EXPECT_NE(FindProp(f.step, "Total atomic charges"), nullptr);
    EXPECT_TRUE(test::DescriptionHas(f.step, "Electronic spatial extent (au):"));
}

TEST(GaussPopulations, TooFewShieldingsAddNoColumn) {
    const TParserList list = test::LoadGaussSample("props_dvb_nmr.log");
    StepFixture f({6, 6, 6});  // three atoms read, then the list would go on
    std::vector<std::int32_t> many(25, 6);
    StepFixture g(many);       // 25 atoms: the printout has only 20
    FindReadPopFromGaussList(g.step, list, 0, list.Count() - 1);
    EXPECT_EQ(FindProp(g.step, "GIAO NMR isotropic shielding"), nullptr);
    FindReadPopFromGaussList(f.step, list, 0, list.Count() - 1);
    ASSERT_NE(FindProp(f.step, "GIAO NMR isotropic shielding"), nullptr);
}

TEST(GaussPopulations, NoStandardOrientationReadsNothing) {
    const TParserList list = test::LoadGaussSample("props_water_pcm.log");
    test::FakeStore store;
    TJobData job(&store);
    TStepGeometry step(&job);
    FindReadPopFromGaussList(step, list, 0, list.Count() - 1);
    EXPECT_EQ(step.PropsCount(), 0);
    EXPECT_FALSE(step.FHasSpheresData);
    EXPECT_FALSE(step.FHasMOEnergies);
    EXPECT_EQ(step.Description.Count(), 0);
}

TEST(GaussPopulations, DipoleLineWithoutPopulationAnalysis) {
    const TParserList list = test::Lines({
        " SCF Done:  E(RHF) =  -74.9659011923     A.U. after    5 cycles",
        " Dipole        = 0.00000000D+00 0.00000000D+00-6.71530800D-01",
        " other",
    });
    StepFixture f({8, 1, 1});
    FindReadPopFromGaussList(f.step, list, 0, list.Count() - 1);
    EXPECT_EQ(test::DescriptionOf(f.step),
              (std::vector<std::string>{" Dipole        = 0.00000000D+00 0.00000000D+00-6.71530800D-01", ""}));
}

std::vector<std::string> PopulationHead() {
    return {"            Population analysis using the SCF Density.", ""};
}

TEST(GaussPopulations, SummedHydrogensOnlyCloseAfterTheCharges) {
    std::vector<std::string> lines = PopulationHead();
    for (const char* l : {" Mulliken charges:", "               1", "     1  O   -0.349733", "     2  H    0.174867",
                          "     3  H    0.174867", " Sum of Mulliken charges =  -0.00000"})
        lines.push_back(l);
    for (int i = 0; i < 12; ++i) lines.push_back(" filler");
    lines.push_back(" Mulliken charges with hydrogens summed into heavy atoms:");
    lines.push_back("               1");
    lines.push_back("     1  O   -0.000000");
    const TParserList list = test::Lines(lines);
    StepFixture f({8, 1, 1});
    FindReadPopFromGaussList(f.step, list, 0, list.Count() - 1);
    EXPECT_NE(FindProp(f.step, "Total atomic charges"), nullptr);
    EXPECT_EQ(FindProp(f.step, "Charges with summed hydrogens"), nullptr);
}

TEST(GaussPopulations, TableLongerThanTheMoleculeMarksTheJob) {
    std::vector<std::string> lines = PopulationHead();
    for (const char* l : {" Mulliken charges:", "               1", "     1  O   -0.349733",
                                 "     2  H    0.174867", "     3  H    0.174867", "     4  H    0.1",
                                 " Sum of Mulliken charges =  -0.00000"})
        lines.push_back(l);
    const TParserList list = test::Lines(lines);
    StepFixture f({8, 1, 1});
    FindReadPopFromGaussList(f.step, list, 0, list.Count() - 1);
    const TAtomPropRec* charges = FindProp(f.step, "Total atomic charges");
    ASSERT_NE(charges, nullptr);
    EXPECT_EQ(charges->values, (std::vector<double>{0, 0, 0}));
    EXPECT_TRUE(f.job.FSignificantReadError);
}

TEST(GaussPopulations, BadRowsGiveZeroAndOutOfRangeAtomsAreSkipped) {
    const TParserList list = test::Lines({
        "     1  O   -0.3x9733",
        "     2  H    0.174867",
        "     3  H    0.174867",
        " end",
        "     9  O    1.5",
        "     2  H    0.25",
        " end",
    });
    StepFixture f({8, 1, 1});
    EXPECT_EQ(ReadAtProp(f.step, list, "full", 0, list.Count() - 1), 3);
    EXPECT_EQ(f.step.Prop(0).values, (std::vector<double>{0, 0.174867, 0.174867}));
    EXPECT_TRUE(f.job.FNonSignificantReadError);
    // A sparse table: atom 9 does not exist, atom 2 is placed by its number.
    EXPECT_EQ(ReadAtProp(f.step, list, "sparse", 4, list.Count() - 1), 6);
    EXPECT_EQ(f.step.Prop(1).values, (std::vector<double>{cNoAtomPropValue, 0.25, cNoAtomPropValue}));
    EXPECT_FALSE(f.job.FSignificantReadError);
}

TEST(GaussPopulations, TableWithoutPointOrEndReadsNothing) {
    const TParserList list = test::Lines({"     1  O   none", "     1  O   -0.3", "     2  H    0.1"});
    StepFixture f({8, 1, 1});
    EXPECT_EQ(ReadAtProp(f.step, list, "a", 0, 2), 0);
    // Rows run to the end of the window: no end line, nothing read.
    EXPECT_EQ(ReadAtProp(f.step, list, "b", 1, 2), 1);
    EXPECT_EQ(f.step.PropsCount(), 2);
    EXPECT_EQ(f.step.Prop(1).values, (std::vector<double>{0, 0, 0}));
}

TEST(GaussPopulations, BadSphereCentreLeavesTheSpheresOut) {
    const TParserList list = test::Lines({
        " Spheres list:",
        " ISph  on   Nord     Re0    Alpha      Xe            Ye            Ze",
        "    1   O      1    1.7500  1.100      0.000000      0.000000      0.119160",
        "    2   H      2    1.4430  1.100     -0.000000      0.79x650     -0.476640",
        " ------------------------------------------------------------------------------",
    });
    StepFixture f({8, 1, 1});
    EXPECT_NO_THROW(FindReadPopFromGaussList(f.step, list, 0, list.Count() - 1));
    EXPECT_FALSE(f.step.FHasSpheresData);
    EXPECT_TRUE(f.job.FNonSignificantReadError);
}

TEST(GaussPopulations, BadSphereRadiusKeepsCentresWithoutRadii) {
    const TParserList list = test::Lines({
        " Spheres list:",
        " ISph  on   Nord     Re0    Alpha      Xe            Ye            Ze",
        "    1   O      1    1.7500  1.100      0.000000      0.000000      0.119160",
        "    2   H      2    1.4430  1.1x0     -0.000000      0.790650     -0.476640",
        " ------------------------------------------------------------------------------",
    });
    StepFixture f({8, 1, 1});
    FindReadPopFromGaussList(f.step, list, 0, list.Count() - 1);
    ASSERT_TRUE(f.step.FHasSpheresData);
    EXPECT_EQ(f.step.SpheresData().SpheresCount, 2);
    EXPECT_EQ(f.step.SpheresData().SphereRads.Count(), 0);
}

TEST(GaussPopulations, ElectrostaticFitChargesAndPotentials) {
    std::vector<std::string> lines = PopulationHead();
    for (const char* l : {
             "            Electrostatic Properties Using The SCF Density",
             " **********************************************************************",
             " Charges from ESP fit, RMS=   0.00173 RRMS=   0.03766:",
             " Charge=   0.00000 Dipole=     0.0000     0.0000    -2.0468 Tot=     2.0468",
             "              1",
             "     1  O   -0.757389",
             "     2  H    0.378694",
             "     3  H    0.378694",
             " -----------------------------------------------------------------",
             "              Electrostatic Properties (Atomic Units)",
             "",
             " -----------------------------------------------------------------",
             "    Center     Electric         -------- Electric Field --------",
             "               Potential          X             Y             Z",
             " -----------------------------------------------------------------",
             "    1 Atom    -22.311290",
             "    2 Atom     -1.077052",
             "    3 Atom     -1.077052",
             " -----------------------------------------------------------------",
             " Leave Link  602"})
        lines.push_back(l);
    const TParserList list = test::Lines(lines);
    StepFixture f({8, 1, 1});
    FindReadPopFromGaussList(f.step, list, 0, list.Count() - 1);
    const TAtomPropRec* mk = FindProp(f.step, "Merz-Kollman atomic charges");
    const TAtomPropRec* pot = FindProp(f.step, "Merz-Kollman electric potential");
    ASSERT_NE(mk, nullptr);
    ASSERT_NE(pot, nullptr);
    EXPECT_EQ(mk->values, (std::vector<double>{-0.757389, 0.378694, 0.378694}));
    EXPECT_EQ(pot->values, (std::vector<double>{-22.311290, -1.077052, -1.077052}));
}

TEST(GaussPopulations, OrbitalCoefficientHandOffOnlyWithABasis) {
    const TParserList list = test::LoadGaussSample("props_water_pcm.log");
    std::vector<std::pair<std::int32_t, std::int32_t>> calls;
    SetGaussOrbitalCoefficientsReader(
        [&](TStepGeometry&, const TParserList&, std::int32_t b, std::int32_t l) { calls.emplace_back(b, l); });
    {
        StepFixture f({8, 1, 1});
        FindReadPopFromGaussList(f.step, list, 0, list.Count() - 1);
        EXPECT_TRUE(calls.empty());
    }
    {
        StepFixture f({8, 1, 1});
        f.job.FBasisData.Existing = true;
        FindReadPopFromGaussList(f.step, list, 0, list.Count() - 1);
        ASSERT_EQ(calls.size(), 1u);
        // From the last eigenvalue line to the end of the analysis.
        EXPECT_EQ(calls[0].first, list.FindCopyFromTo("Alpha virt. eigenvalues", 2, 0, list.Count() - 1));
        EXPECT_EQ(calls[0].second, list.FindCopyFromTo("Leave Link  601", 2, 0, list.Count() - 1));
    }
    SetGaussOrbitalCoefficientsReader({});
}

TEST(GaussPopulations, CsgtShieldingsInTheOlderLayout) {
    // The value stands in characters 24-32 when the first point is not at 32.
    const TParserList list = test::Lines({
        " Magnetic shielding (ppm):",
        "   1  O    Isotropic =  328.1234   Anisotropy =   50.1",
        "   XX=  1   YX=  2",
        "   XY=  1   YY=  2",
        "   XZ=  1   YZ=  2",
        "   Eigenvalues:  1  2  3",
        "   2  H    Isotropic =   31.5000   Anisotropy =   20.2",
        "   XX=  1   YX=  2",
        "   XY=  1   YY=  2",
        "   XZ=  1   YZ=  2",
        "   Eigenvalues:  1  2  3",
    });
    StepFixture f({8, 1});
    FindReadPopFromGaussList(f.step, list, 0, list.Count() - 1);
    const TAtomPropRec* nmr = FindProp(f.step, "CSGT NMR isotropic shielding");
    ASSERT_NE(nmr, nullptr);
    EXPECT_TRUE(nmr->isNMR);
    EXPECT_EQ(nmr->values, (std::vector<double>{328.1234, 31.5}));
}

TEST(GaussPopulations, AptChargesAndPartialSpinDipoleTable) {
    std::vector<std::string> lines = PopulationHead();
    for (const char* l : {" APT atomic charges:", "               1", "     1  O   -0.500000", "     2  H    0.250000",
                          "     3  H    0.250000", " Sum of APT charges =   0.00000",
                          " APT Atomic charges with hydrogens summed into heavy atoms:", "               1",
                          "     1  O    0.000000", " end",
                          "              Anisotropic Spin Dipole Couplings in Principal Axis System",
                          "              Baa    -0.1148   -15.399    -5.495    -5.136  0.1711 -0.0000  0.9853",
                          "     1 O(17)  Bbb    -0.1084   -14.549    -5.191    -4.853  0.9853  0.0000 -0.1711",
                          "              Bcc     0.2232    29.948    10.686     9.989 -0.0000  1.0000  0.0000",
                          " ---------------------------------------------------------------------------------"})
        lines.push_back(l);
    const TParserList list = test::Lines(lines);
    StepFixture f({8, 1, 1});
    FindReadPopFromGaussList(f.step, list, 0, list.Count() - 1);
    ASSERT_NE(FindProp(f.step, "APT atomic charges"), nullptr);
    EXPECT_EQ(FindProp(f.step, "APT atomic charges")->values, (std::vector<double>{-0.5, 0.25, 0.25}));
    ASSERT_NE(FindProp(f.step, "APT charges with summed hydrogens"), nullptr);
    EXPECT_EQ(FindProp(f.step, "APT charges with summed hydrogens")->values,
              (std::vector<double>{0, cNoAtomPropValue, cNoAtomPropValue}));
    // One atom row for three atoms: no coupling columns at all.
    EXPECT_EQ(FindProp(f.step, "Spin Dipole Couplings (Baa)"), nullptr);
}

struct SectionCase {
    std::int32_t kind;
    const char* line;
    std::int32_t variant;  // -1: no match
};

TEST(GaussPopulations, SectionHeadingsByKindAndLayout) {
    const std::vector<SectionCase> cases{
        {0, " Total atomic charges:", 0},
        {0, " Mulliken atomic charges:", 1},
        {0, " Mulliken charges:", 3},
        {0, " Mulliken charges and spin densities:", 4},
        {0, "  Mulliken charges:", -1},
        {1, " Mulliken charges with hydrogens summed into heavy atoms:", 2},
        {1, " Mulliken charges and spin densities with hydrogens summed into heavy atoms:", 4},
        {2, " Mulliken atomic spin densities:", 1},
        {2, " Total atomic spin densities:", 0},
        {2, " Mulliken charges and spin densities:", -1},
    };
    for (const SectionCase& c : cases) {
        const TParserList list = test::Lines({" x", c.line});
        bool g09 = true;
        bool combined = true;
        const std::int32_t line = FindReadPopSection(list, c.kind, 0, 1, g09, combined);
        SCOPED_TRACE(c.line);
        EXPECT_EQ(line, c.variant >= 0 ? 1 : -1);
        EXPECT_EQ(g09, c.variant == 3 || c.variant == 4);
        EXPECT_EQ(combined, c.variant == 4);
    }
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// Every reader over every fixture, with molecules that do not fit the file: nothing
// throws, and tables that do not fit leave their marks instead.
TEST(GaussPopulations, MismatchedMoleculesNeverThrow) {
    const std::vector<std::string> files{"props_water_pcm.log",     "props_dvb_un_sp_b.log", "props_dvb_nmr.log",
                                         "props_dvb_td.out",        "props_water_cis.log",   "props_water_mp2.nbo.out",
                                         "props_dvb_sp_un.nbo.out"};
    for (const std::string& file : files) {
        const TParserList list = test::LoadGaussSample(file);
        for (const std::size_t atoms : {std::size_t{1}, std::size_t{2}, std::size_t{50}}) {
            StepFixture f(std::vector<std::int32_t>(atoms, 6));
            f.job.FHasRouteSection = true;
            f.job.fRouteSection = "#p td cis";
            std::int32_t beg = 0;
            std::int32_t last = list.Count() - 1;
            EXPECT_NO_THROW(FindReadPopFromGaussList(f.step, list, 0, list.Count() - 1)) << file << " " << atoms;
            EXPECT_NO_THROW(FindReadTDDFTFromGaussList(f.step, list, beg, last)) << file << " " << atoms;
            beg = 0;
            last = list.Count() - 1;
            EXPECT_NO_THROW(FindReadNBO(f.step, list, beg, last)) << file << " " << atoms;
            for (std::int32_t i = 0; i < f.step.PropsCount(); ++i)
                EXPECT_EQ(f.step.Prop(i).values.size(), atoms) << file;
            for (std::int32_t b = 0; b < f.step.BondsCount(); ++b) {
                EXPECT_LT(f.step.Bond(b).atom1, static_cast<std::int32_t>(atoms)) << file;
                EXPECT_LT(f.step.Bond(b).atom2, static_cast<std::int32_t>(atoms)) << file;
            }
        }
    }
}

}  // namespace
}  // namespace qm
