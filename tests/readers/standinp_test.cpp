// Input files of computation programs as structure jobs: job separators, the coordinate
// blocks of each program, units, cells and EFP fragments; the input samples of every
// program; inputs written by Open Babel; cut inputs.
#include <gtest/gtest.h>

#include <QStandardPaths>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "molecule/chemdata_u.h"
#include "molecule/obabel_support.h"
#include "otherreaders/other_readers_testing.h"
#include "molecule/chemdata_possiblebonds.h"
#include "platform/recording_ui_services.h"
#include "readers/register_readers.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"
#include "support/column_text.h"
#include "support/test_env.h"

namespace qm {
namespace {

// Feeds input text to the loader as jftStandInp and checks the jobs that end up in a TResultData.
// Inline lines go through Text into AddFromList with the type given. Most sample files go through
// LoadFileIntoStore with jftUnknown, so the type has to be found as well. The fixture registers
// the readers and loads the bond data before each test. Tests that loop over several inputs use a
// new store for each one, so job counts and indices belong to that input alone. Positions are
// compared after unit conversion, with this constant as the factor from bohr to angstrom.
constexpr double cBohr = 0.529177249;

TParserList Text(const std::vector<std::string>& lines) { return test::TextLines(lines); }

class StandInp : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAllReaders();
        SetDoNotShowSpecHints(true);
        LoadAndPrepareBondsData();
    }
    // The jobs of an input text.
    TResultData& Read(const std::vector<std::string>& lines) {
        // The last argument of AddFromList is the index of the final line, not a count, hence
        // Count() - 1. The returned reference is the fixture's own store, so it outlives this
        // local list.
        const TParserList list = Text(lines);
        // EXPECT and not ASSERT, because the fatal macros of GoogleTest only compile in functions
        // that return void. A failed read therefore goes on into the test, which checks JobsCount
        // before it indexes a job.
        EXPECT_EQ(AddFromList(store, list, jftStandInp, 0, list.Count() - 1), TLoadOutcome::Read);
        return store;
    }
    TResultData store;
    // As a member this is in place before SetUp runs and stays until the fixture is destroyed, so
    // it covers the loading of the tables as well as the test body.
    ScopedUiServices scoped{std::make_unique<RecordingUiServices>()};
};

// The default tolerance suits numbers that are only parsed or multiplied once by cBohr. A failure
// is reported at these lines, not at the caller's.
void ExpectPos(const TVect& v, double x, double y, double z, double tolerance = 1e-9) {
    EXPECT_NEAR(v.x, x, tolerance);
    EXPECT_NEAR(v.y, y, tolerance);
    EXPECT_NEAR(v.z, z, tolerance);
}

// The empty strings are part of the input: they end the route, the title and the atom block. Three
// tests copy this section whole, so a change here changes the atom counts they expect.
const std::vector<std::string> GaussianStep1{"%chk=water.chk", "#p hf/sto-3g opt", "", "water", "", "0 1",
                                              "O   0.000000   0.000000   0.117300",
                                              "H   0.000000   0.757200  -0.469200",
                                              "H   0.000000  -0.757200  -0.469200", ""};

TEST_F(StandInp, GaussianStepsAreJobsAndAStepFromTheCheckpointIsAHiddenInputJob) {
    std::vector<std::string> lines = GaussianStep1;
    // The second section has a route, a title and the charge line but no atom lines.
    for (const char* l : {"--Link1--", "%chk=water.chk", "#p hf/sto-3g freq geom=check guess=read", "", "water freq",
                          "", "0 1", ""})
        lines.emplace_back(l);
    Read(lines);
    ASSERT_EQ(store.JobsCount(), 2);
    const TJobData& first = store.Job(0);
    EXPECT_EQ(first.fname, "Job 1");
    ASSERT_EQ(first.fatoms.Count(), 3);
    EXPECT_EQ(first.fatoms[0], 8);
    ExpectPos(first.MainGeometry()[2], 0.0, -0.7572, -0.4692);
    // The hide flag is set on both jobs, so it does not tell them apart; fname and fCorrect do.
    EXPECT_TRUE(first.FHideJobNode);
    const TJobData& second = store.Job(1);
    EXPECT_EQ(second.fname, "Input");
    EXPECT_TRUE(second.FHideJobNode);
    EXPECT_FALSE(second.fCorrect);
    // The placeholder geometry still counts as existing. Its name carries the number of the
    // section, 2, while the job itself is just called "Input".
    EXPECT_TRUE(second.MainGeometry().existing);
    EXPECT_EQ(second.MainGeometry().Name, "Job 2 (no Cartesian coordinates printed)");
}

TEST_F(StandInp, TwoStepsWithCoordinatesAreTwoNumberedJobs) {
    std::vector<std::string> lines = GaussianStep1;
    // Lower case and surrounding blanks must not keep the line from being seen as a separator.
    lines.emplace_back(" --link1-- ");
    lines.insert(lines.end(), GaussianStep1.begin(), GaussianStep1.end());
    Read(lines);
    ASSERT_EQ(store.JobsCount(), 2);
    EXPECT_EQ(store.Job(0).fname, "Job 1");
    EXPECT_EQ(store.Job(1).fname, "Job 2");
    EXPECT_EQ(store.Job(1).fatoms.Count(), 3);
}

TEST_F(StandInp, SeparatorOnTheFirstLineGivesAnEmptyFirstSection) {
    std::vector<std::string> lines{"$new_job"};
    lines.insert(lines.end(), GaussianStep1.begin(), GaussianStep1.end());
    Read(lines);
    ASSERT_EQ(store.JobsCount(), 2);
    // The section before the separator holds no lines, yet it takes number 1, so the real input
    // after it becomes "Job 2".
    EXPECT_EQ(store.Job(0).fname, "Input");
    EXPECT_EQ(store.Job(0).MainGeometry().Name, "Job 1 (no Cartesian coordinates printed)");
    EXPECT_EQ(store.Job(1).fname, "Job 2");
    EXPECT_EQ(store.Job(1).fatoms.Count(), 3);
}

TEST_F(StandInp, ThreeTranslationVectorsGiveTheCell) {
    // The vector lines have the shape of atom lines and mix the case of their label. They must go
    // to the cell and not to the atoms: five such lines give two atoms and three vectors.
    Read({"#p pbe/sto-3g", "", "chain", "", "0 1", "C 0.0 0.0 0.0", "H 0.0 1.09 0.0", "tV 2.5 0.0 0.0",
          "Tv 0.0 10.0 0.0", "TV 0.0 0.0 10.0", ""});
    ASSERT_EQ(store.JobsCount(), 1);
    const TStepGeometry& main = store.Job(0).MainGeometry();
    EXPECT_EQ(store.Job(0).fatoms.Count(), 2);
    ASSERT_TRUE(main.FHasCrystalData);
    const TCrystalData& cell = main.CrystalData();
    EXPECT_EQ(cell.flatticevectscount, 3);
    ExpectPos(cell.flatticevects.vects[0], 2.5, 0, 0);
    ExpectPos(cell.flatticevects.vects[2], 0, 0, 10.0);
    EXPECT_TRUE(cell.fhasabc);
    // The length a is derived from the first vector: the root of 2.5² + 0 + 0 is 2.5.
    EXPECT_NEAR(cell.fcellabc.a, 2.5, 1e-9);

    // Two vectors, or one that does not convert, give no cell.
    for (const std::vector<std::string>& tv : {std::vector<std::string>{"tv 2.5 0.0 0.0", "tv 0.0 10.0 0.0"},
                                               std::vector<std::string>{"tv 2.5 0.0 0.0", "tv 0.0 10.0 0.0",
                                                                        "tv 0.0 1O.0 10.0"}}) {
        TResultData other;
        // The "1O.0" in the second set holds the letter O, not a zero. With a zero there the set
        // would be three valid vectors and would give a cell.
        std::vector<std::string> lines{"C 0.0 0.0 0.0", "H 0.0 1.09 0.0"};
        lines.insert(lines.end(), tv.begin(), tv.end());
        const TParserList list = Text(lines);
        AddFromList(other, list, jftStandInp, 0, list.Count() - 1);
        ASSERT_EQ(other.JobsCount(), 1);
        EXPECT_FALSE(other.Job(0).MainGeometry().FHasCrystalData);
    }
}

TEST_F(StandInp, GamessDataAndEfragGroupsInBohrGiveTwoJobs) {
    // The unit is set once, in upper case, in the first group and applies to both coordinate
    // groups. Atoms of the $DATA group have a nuclear charge between the element and x; the $EFRAG
    // lines go straight from label to x.
    Read({" $contrl runtyp=energy UNITS=BOHR $end", " $DATA", "water with fragments", "C1",
          "O 8.0 0.0 0.0 0.221664", "H 1.0 0.0 1.430901 -0.886655", "H 1.0 0.0 -1.430901 -0.886655", " $END",
          " $EFRAG", "COORD=CART", "FRAGNAME=H2ORHF", "O1 5.0 0.0 0.0", "H2 6.0 0.0 0.0", "H3 5.0 1.0 0.0",
          " $end"});
    ASSERT_EQ(store.JobsCount(), 2);
    EXPECT_EQ(store.Job(0).fname, "Job 1");
    ASSERT_EQ(store.Job(0).fatoms.Count(), 3);
    // 0.221664 bohr * 0.529177249 is about 0.1173 angstrom. Taking the charge column for x would
    // give 8.0 * cBohr instead of 0.
    ExpectPos(store.Job(0).MainGeometry()[0], 0, 0, 0.221664 * cBohr);
    EXPECT_EQ(store.Job(1).fname, "EFP atoms");
    ASSERT_EQ(store.Job(1).fatoms.Count(), 3);
    // The label "H2" gives element 1, so its digit is not part of the element.
    EXPECT_EQ(store.Job(1).fatoms[1], 1);
    ExpectPos(store.Job(1).MainGeometry()[2], 5.0 * cBohr, 1.0 * cBohr, 0);
}

TEST_F(StandInp, CoordBlockIsTakenWithoutAGamessGroup) {
    // The block's lines are x, y, z and the element, as in a "$coord" group.
    Read({"title", "%coord", "  0.0 0.0 0.1173 o", "  0.0 0.7572 -0.4692 h", "  0.0 -0.7572 -0.4692 h", "%end",
          "more keywords"});
    ASSERT_EQ(store.JobsCount(), 1);
    ASSERT_EQ(store.Job(0).fatoms.Count(), 3);
    // The numbers come back unscaled, 0.7572 as written, and the lower-case element at the end of
    // the line is accepted.
    ExpectPos(store.Job(0).MainGeometry()[1], 0, 0.7572, -0.4692);
}

TEST_F(StandInp, PlainCoordinateLines) {
    struct Case {
        std::vector<std::string> lines;
        // Zero means that no line is taken as an atom. The input then still gives one job, with
        // the name "Input".
        int atoms;
    };
    const Case cases[] = {
        // A decimal comma still makes a coordinate line.
        {{"title", "O 0,0 0,0 0,1173", "H 0,0 0,7572 -0,4692", "H 0,0 -0,7572 -0,4692"}, 3},
        // Five words (a nuclear charge column) do not.
        {{"title", "O 8.0 0.0 0.0 0.1173", "H 1.0 0.0 0.7572 -0.4692"}, 0},
        // Integers without a decimal mark do not.
        {{"title", "O 0 0 0", "H 0 1 0"}, 0},
        // Atomic numbers and labels with digits are elements; the block ends at the first
        // other line.
        {{"8 0.0 0.0 0.1173", "H12 0.0 0.7572 -0.4692", "end", "C 1.0 1.0 1.0"}, 2},
    };
    for (const Case& c : cases) {
        TResultData one;
        const TParserList list = Text(c.lines);
        AddFromList(one, list, jftStandInp, 0, list.Count() - 1);
        // The second line of a case labels its failures, so each case needs at least two lines.
        ASSERT_EQ(one.JobsCount(), 1) << c.lines[1];
        EXPECT_EQ(one.Job(0).fatoms.Count(), c.atoms) << c.lines[1];
        EXPECT_EQ(one.Job(0).fname, c.atoms > 0 ? "Job 1" : "Input") << c.lines[1];
    }
}

TEST_F(StandInp, NWChemUnitsBohrConvertsThePlainBlock) {
    Read({"geometry units bohr", "  O 0.0 0.0 0.221664", "  H 0.0 1.430901 -0.886655", "end", "task scf"});
    ASSERT_EQ(store.JobsCount(), 1);
    // The unit word stands on the header line of the block: 1.430901 * 0.529177249 is about 0.7572
    // and -0.886655 becomes about -0.4692.
    ExpectPos(store.Job(0).MainGeometry()[1], 0, 1.430901 * cBohr, -0.886655 * cBohr);
}

TEST_F(StandInp, QuantumEspressoAtomicPositions) {
    Read({"&system", "  ibrav = 0, nat = 3, ntyp = 2", "/", "ATOMIC_SPECIES", "O 15.999 O.pbe.UPF",
          "ATOMIC_POSITIONS {angstrom}", "O 5.000 5.000 5.117", "H 5.000 5.757 4.531", "H 5.000 4.243 4.531",
          "K_POINTS gamma"});
    ASSERT_EQ(store.JobsCount(), 1);
    // The species line also starts with "O" but must not be counted, which would make four atoms.
    ASSERT_EQ(store.Job(0).fatoms.Count(), 3);
    ExpectPos(store.Job(0).MainGeometry()[2], 5.0, 4.243, 4.531);
}

// ---- Samples of the programs.

struct SampleCase {
    const char* file;  // under tests/data/standinp
    int atoms;
    int firsttype;
    // Compared with the stored geometry, so it is the value after any unit conversion.
    double firstx;
};

TEST_F(StandInp, InputSamplesGiveTheAtomsTheyList) {
    const SampleCase cases[] = {
        {"orca_dvb_gopt.inp", 20, 6, -1.4152533224},  {"nwchem_dvb_ir.in", 20, 6, -1.4152533224},
        {"psi4_dvb_sp_rhf.in", 20, 6, -1.4152533224}, {"molcas_dvb_sp.in", 20, 6, 0.27867948},
        {"gamess_dvb_sp.inp", 20, 6, -1.4152533224},  {"qe_h2o_relax.pw.in", 3, 8, 3.7},
    };
    for (const SampleCase& c : cases) {
        TResultData one;
        std::string error;
        // With jftUnknown the type must come from detection; the check of fType below depends on
        // that.
        ASSERT_TRUE(LoadFileIntoStore(one, test::TestData(std::string("standinp/") + c.file), jftUnknown, error))
            << c.file << ": " << error;
        EXPECT_EQ(one.fType, jftStandInp) << c.file;
        ASSERT_EQ(one.JobsCount(), 1) << c.file;
        const TJobData& job = one.Job(0);
        ASSERT_EQ(job.fatoms.Count(), c.atoms) << c.file;
        EXPECT_EQ(job.fatoms[0], c.firsttype) << c.file;
        EXPECT_NEAR(job.MainGeometry()[0].x, c.firstx, 1e-6) << c.file;
        // Positions and atom types are separate lists and must keep the same length.
        EXPECT_EQ(job.MainGeometry().Count(), c.atoms) << c.file;
    }
}

TEST_F(StandInp, ZMatrixInputIsTheHiddenInputJob) {
    std::string error;
    // Loading succeeds although no Cartesian atoms are found; only fCorrect and the empty atom
    // list show it.
    ASSERT_TRUE(LoadFileIntoStore(store, test::TestData("standinp/molpro_dvb_sphf.com"), jftUnknown, error)) << error;
    ASSERT_EQ(store.JobsCount(), 1);
    EXPECT_EQ(store.Job(0).fname, "Input");
    EXPECT_EQ(store.Job(0).fatoms.Count(), 0);
    EXPECT_FALSE(store.Job(0).fCorrect);
}

// Every input of the shared samples that detection calls a standard input loads.
TEST_F(StandInp, EverySharedInputSampleLoads) {
    const std::filesystem::path root = test::SharedSample("");
    if (root.empty()) GTEST_SKIP() << "the shared samples are not at hand";
    int inputs = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        // The order matters: file_size is asked only for regular files, as it can throw for a
        // directory.
        if (!entry.is_regular_file() || entry.file_size() > 1000000) continue;
        if (WatchFileType(entry.path()) != jftStandInp) continue;
        ++inputs;
        TResultData one;
        std::string error;
        EXPECT_TRUE(LoadFileIntoStore(one, entry.path(), jftUnknown, error)) << entry.path() << ": " << error;
        EXPECT_GE(one.JobsCount(), 1) << entry.path();
    }
    // Without this the test would pass with nothing checked if detection stopped recognising these
    // inputs.
    EXPECT_GT(inputs, 100);
}

// ---- Inputs written by Open Babel from an XYZ file.

TEST_F(StandInp, OpenBabelInputsGiveTheAtomsOfTheirXyzFile) {
    const QString obabel = QStandardPaths::findExecutable("obabel");
    if (obabel.isEmpty()) GTEST_SKIP() << "obabel is not installed";
    const std::filesystem::path xyz = test::TestData("caffeine.xyz");
    // The expected atoms come from loading the XYZ file itself, so no coordinates are typed in
    // here.
    TResultData reference;
    std::string error;
    ASSERT_TRUE(LoadFileIntoStore(reference, xyz, jftUnknown, error)) << error;
    ASSERT_EQ(reference.JobsCount(), 1);
    const TJobData& ref = reference.Job(0);
    test::TempDir dir;
    struct Format {
        const char* format;
        const char* file;
        double tolerance;  // the decimals Open Babel writes
    };
    for (const Format& f : {Format{"gamin", "caffeine.inp", 1e-9}, Format{"com", "caffeine.com", 1e-5},
                            Format{"orcainp", "caffeine_orca.inp", 1e-5}}) {
        std::string text;
        ASSERT_TRUE(test::RunObabel(obabel, {"-ixyz", QString::fromStdString(xyz.string()), QString("-o") + f.format},
                                    text));
        // The converted text is caught in a string and written under a name with the extension of
        // its format, which the loader then gets to see.
        test::WriteFile(dir / f.file, text);
        TResultData one;
        ASSERT_TRUE(LoadFileIntoStore(one, dir / f.file, jftUnknown, error)) << f.format << ": " << error;
        EXPECT_EQ(one.fType, jftStandInp) << f.format;
        ASSERT_EQ(one.JobsCount(), 1) << f.format;
        const TJobData& job = one.Job(0);
        // Fatal, because the loop below indexes both atom lists with the same i.
        ASSERT_EQ(job.fatoms.Count(), ref.fatoms.Count()) << f.format;
        for (std::int32_t i = 0; i < job.fatoms.Count(); ++i) {
            EXPECT_EQ(job.fatoms[i], ref.fatoms[i]) << f.format << " atom " << i;
            const TVect& a = job.MainGeometry()[i];
            const TVect& b = ref.MainGeometry()[i];
            EXPECT_NEAR(a.x, b.x, f.tolerance) << f.format << " atom " << i;
            EXPECT_NEAR(a.y, b.y, f.tolerance) << f.format << " atom " << i;
            EXPECT_NEAR(a.z, b.z, f.tolerance) << f.format << " atom " << i;
        }
    }
}

// ---- Cut inputs never crash.

TEST_F(StandInp, EveryInputCutAtTenPlacesLoads) {
    test::TempDir dir;
    for (const auto& entry : std::filesystem::directory_iterator(test::TestData("standinp"))) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("LICENSE") || name.starts_with("README")) continue;
        const std::string whole = test::ReadFile(entry.path());
        for (int k = 1; k <= 10; ++k) {
            const std::filesystem::path cut = dir / ("cut_" + std::to_string(k) + entry.path().extension().string());
            // Multiplying before dividing spreads the cuts evenly: 1100 bytes give 100, 200 and so
            // on up to 1000. As k stops at 10 of 11, the whole file is never written.
            test::WriteFile(cut, whole.substr(0, whole.size() * k / 11));
            TResultData one;
            std::string error;
            // The result is ignored on purpose of the check: a cut input may load or fail, but
            // whatever jobs it leaves must have one position per atom.
            LoadFileIntoStore(one, cut, jftStandInp, error);
            for (std::int32_t j = 0; j < one.JobsCount(); ++j)
                EXPECT_EQ(one.Job(j).MainGeometry().Count(), one.Job(j).fatoms.Count()) << entry.path() << " " << k;
        }
    }
}

}  // namespace
}  // namespace qm
