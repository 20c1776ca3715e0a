// The GAMESS-UK reader: real outputs against the numbers they print, and windows written
// here in the layouts GAMESS-UK prints for the run types the samples do not hold.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gamess/gamess_testing.h"
#include "readers/gaussian_gamess/gamessuk_job.h"
#include "readers/gaussian_gamess/register_gamess.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"

namespace qm {
namespace {

using test::LineBuilder;

// The count is checked with EXPECT because ASSERT cannot be used in a function that returns a
// value; after a failure the empty list is still handed to the caller.
TParserList LoadUK(const std::string& name) {
    TParserList list;
    list.LoadFromFile(test::TestData("gamessuk/" + name));
    EXPECT_GT(list.Count(), 0) << name;
    return list;
}

class GamessUKSamples : public ::testing::Test {
protected:
    // AddFromList is asked for the kind jftGamessUK, so the readers are registered before the test
    // body runs.
    void SetUp() override { RegisterGamessReaders(); }
    // Reads a sample into the fixture's store and returns a reference into it, so the job must not
    // be used after the fixture is gone. It suits one call per test: the store is not cleared
    // here, and the count is expected to be 1.
    const TJobData& Load(const std::string& name) {
        list = LoadUK(name);
        AddFromList(store, list, jftGamessUK, 0, list.Count() - 1);
        EXPECT_EQ(store.JobsCount(), 1);
        return store.Job(0);
    }
    TResultData store;
    TParserList list;
};

TEST_F(GamessUKSamples, SinglePointWithDipoleAndPopulations) {
    const TJobData& job = Load("water_mp2.out");
    EXPECT_EQ(job.fname, "Single point");
    EXPECT_TRUE(job.fCorrect);
    ASSERT_EQ(job.fatoms.Count(), 3);
    EXPECT_EQ(job.fatoms[0], 8);
    // Slot 0 holds the molecular geometry and slot 1 the coordinates printed before orientation;
    // the quotes are part of the stored names.
    EXPECT_EQ(job.SourceAtoms(0).orientname, "\"Molecular geometry\"");
    EXPECT_EQ(job.SourceAtoms(1).orientname, "\"Non-oriented coordinates\"");
    EXPECT_TRUE(job.FHasOrients);
    const TMainGeometry& g = job.MainGeometry();
    EXPECT_EQ(g.Name, "Single point geometry");
    ASSERT_TRUE(g.FHasEnergy);
    EXPECT_DOUBLE_EQ(g.FEnergy, -74.9643287912);
    ASSERT_TRUE(g.FHasDipole);
    EXPECT_DOUBLE_EQ(g.FDipole.z, 0.6584044);
    const std::int32_t mull = test::PropIndex(g, "Mull. gross population");
    const std::int32_t low = test::PropIndex(g, "Low. gross population");
    // PropIndex gives -1 for an absent column, so both indices are checked before they are used.
    ASSERT_GE(mull, 0);
    ASSERT_GE(low, 0);
    EXPECT_DOUBLE_EQ(g.Prop(mull).values[0], 8.33921);
    EXPECT_DOUBLE_EQ(g.Prop(low).values[2], 0.88107);
    // The non-oriented coordinates: "1  o  0.000000  -0.126004  0.000000" in bohr.
    EXPECT_DOUBLE_EQ(g.SourceCoords(1).Coords[0].y, -0.126004 * 0.529177249);
    // Coordinates are stored in angstrom: 1.494110 bohr * 0.529177249 is 0.790649.
    EXPECT_DOUBLE_EQ(g.SourceCoords(1).Coords[1].x, 1.494110 * 0.529177249);
}

TEST_F(GamessUKSamples, HessianModesAreTheFrequenciesPrinted) {
    const TJobData& job = Load("dvb_ir.out");
    EXPECT_EQ(job.fname, "Frequencies");
    EXPECT_TRUE(job.fCorrect);
    std::vector<double> printed;
    // The label is 17 characters long with its leading blank, so substr(17) leaves the numbers.
    // The lines are taken in text order, which is also the order expected of the modes.
    for (const std::int32_t l : test::LinesStartingWith(list, " frequencies ----"))
        for (const double v : test::NumbersOf(list.AnsiLine(l).substr(17))) printed.push_back(v);
    // A non-linear molecule of 20 atoms has 3 * 20 - 6 = 54 vibrations. The check also guards the
    // indexing of `printed` below.
    ASSERT_EQ(printed.size(), 54u);
    ASSERT_EQ(job.FrequenciesCount(), 54);
    for (std::int32_t i = 0; i < 54; ++i) EXPECT_DOUBLE_EQ(job.Frequency(i).FFreq, printed[static_cast<std::size_t>(i)]);
    EXPECT_EQ(job.Frequency(0).Name, "Frequency 55.6026");
    ASSERT_EQ(job.Frequency(0).Count(), 20);
    EXPECT_DOUBLE_EQ(job.Frequency(3)[0].x, 0.10354);  // mode 4, atom 1 x
}

TEST_F(GamessUKSamples, CutAtManyPlacesNeverThrows) {
    for (const char* name : {"dvb_ir.out", "MoOCl4-sp.out"}) {
        const TParserList full = LoadUK(name);
        // Cuts the text after about k elevenths of its lines plus k: 1100 lines would be cut after
        // 101, 202 and so on up to 1010. The text needs at least 100 lines, or the last cut would
        // run past its end.
        for (std::int32_t k = 1; k <= 10; ++k) {
            TParserList part;
            for (std::int32_t i = 0; i < full.Count() * k / 11 + k; ++i) part.Add(full.AnsiLine(i));
            TResultData cut;
            ASSERT_NO_THROW(AddFromList(cut, part, jftGamessUK, 0, part.Count() - 1)) << name << " " << k;
            if (cut.JobsCount() == 0) continue;
            const TJobData& job = cut.Job(0);
            // Wherever the cut falls, even inside a group of modes, a mode that was kept must hold
            // one vector per atom. A cut that gives no job at all is accepted above.
            for (std::int32_t m = 0; m < job.FrequenciesCount(); ++m)
                EXPECT_EQ(job.Frequency(m).Count(), job.fatoms.Count());
        }
    }
}

TEST_F(GamessUKSamples, CartesianOptimisationOfTheCollection) {
    const std::filesystem::path path = "/work/shared/samples/GAMESS-UK/basicGAMESS-UK8.0/dvb_gopt_hf.out";
    // This sample is not read from the test data directory, so its absence skips the test instead
    // of failing it.
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "sample collection not present";
    TResultData loaded;
    std::string error;
    ASSERT_TRUE(LoadFileIntoStore(loaded, path, jftUnknown, error)) << error;
    const TJobData& job = loaded.Job(0);
    EXPECT_EQ(job.fname, "Cartesian optimization");
    ASSERT_EQ(job.GeometriesCount(), 20);  // "search  0" .. "search 19"
    // The 20 geometries form a single scan step. The main geometry is checked beside them, with an
    // energy about 0.0185 hartree below that of geometry 0.
    ASSERT_EQ(job.ScanCount(), 1);
    EXPECT_EQ(job.ScanBorder(0).name, "Optimization steps");
    EXPECT_DOUBLE_EQ(job.Geometry(0).FEnergy, -379.7594654374);
    EXPECT_EQ(job.StartGeometry().Name, "Starting geometry");
    EXPECT_TRUE(job.MainGeometry().existing);
    EXPECT_DOUBLE_EQ(job.MainGeometry().FEnergy, -379.777925974120);
    EXPECT_DOUBLE_EQ(job.MainGeometry().SourceCoords(0).Coords[0].x, 0.1245556 * 0.529177249);
}

// ---------------------------------------------------------------------------------------
// Windows written in GAMESS-UK's layouts.

// The banner, the molecular geometry of water (with an optional line that is no atom) and
// the job options with `runtype`.
std::vector<std::string> UKHead(const std::string& runtype, bool prior) {
    // The banner has to stay the first line and a single one: the last test erases the first line
    // to get a text without it.
    std::vector<std::string> lines{LineBuilder().At(52, "===  G A M E S S - U K    ===")};
    if (prior) {
        lines.push_back(LineBuilder().At(31, "coordinates (a.u.) - prior to orientation"));
        lines.push_back(" ------------------------------------------------------------------------");
        lines.push_back("                 atom                x              y              z");
        lines.push_back("");
        const double c[3][3] = {{0, -0.126004, 0}, {1.494110, 0.999889, 0}, {-1.494110, 0.999889, 0}};
        for (int a = 0; a < 3; ++a)
            lines.push_back(LineBuilder().Right(15, "%.0f", a + 1).At(18, a == 0 ? "o" : "h").Right(42, "%.6f", c[a][0])
                                .Right(57, "%.6f", c[a][1]).Right(72, "%.6f", c[a][2]));
    }
    lines.push_back(LineBuilder().At(41, "molecular geometry"));
    lines.push_back("         *******************************************************************************");
    lines.push_back("         *    atom   atomic                coordinates                 number of      *");
    const double g[3][3] = {{0, 0, -0.2381}, {1.4941, 0, 0.8873}, {-1.4941, 0, 0.8873}};
    // Each atom line is followed by one with shell text in the same starred box, which must not be
    // counted as an atom.
    for (int a = 0; a < 3; ++a) {
        lines.push_back(LineBuilder().At(10, "*").At(15, a == 0 ? "o" : "h").Right(27, "%.1f", a == 0 ? 8.0 : 1.0)
                            .Right(39, "%.7f", g[a][0]).Right(54, "%.7f", g[a][1]).Right(69, "%.7f", g[a][2])
                            .At(89, "*"));
        lines.push_back("         *                                                                1s  2sp      *");
    }
    lines.push_back("         *******************************************************************************");
    lines.push_back("");
    lines.push_back(" **************************************************** ");
    lines.push_back(" *            JOB OPTIONS in EFFECT                 * ");
    lines.push_back(" **************************************************** ");
    // The run type starts at column 44 and the closing star is written over column 53, so
    // `runtype` can have at most nine characters.
    lines.push_back(LineBuilder().At(2, "* RUN TYPE").At(44, runtype).At(53, "*"));
    lines.push_back(" * SCF TYPE                                rhf      *");
    lines.push_back(" **************************************************** ");
    lines.push_back("");
    return lines;
}

// Electronic plus nuclear energy equals the total, and the three differ, so taking the wrong line
// shows: -76.0 gives -85.0, 9.0 and -76.0.
std::vector<std::string> EnergyBlock(double energy) {
    return {LineBuilder().At(11, "electronic energy").Right(57, "%.10f", energy - 9.0),
            LineBuilder().At(11, "nuclear energy").Right(57, "%.10f", 9.0),
            LineBuilder().At(11, "total energy").Right(57, "%.10f", energy), ""};
}

// A "nuclear coordinates" table of water in bohr.
std::vector<std::string> NuclearTable(const char* header, double shift) {
    std::vector<std::string> lines{LineBuilder().At(1, header).At(41, "nuclear coordinates"), "",
                                   "         x              y              z            chg  tag",
                                   "  ============================================================"};
    // `shift` moves x alone. Oxygen has x = 0 without it, so its x in the result is just the shift
    // in angstrom and tells which table was read.
    const double g[3][3] = {{0, 0, -0.2381}, {1.4941, 0, 0.8873}, {-1.4941, 0, 0.8873}};
    for (int a = 0; a < 3; ++a)
        lines.push_back(LineBuilder().Right(17, "%.7f", g[a][0] + shift).Right(32, "%.7f", g[a][1])
                            .Right(47, "%.7f", g[a][2]).At(52, a == 0 ? "8.00  o" : "1.00  h"));
    lines.push_back("  ============================================================");
    return lines;
}

// Runs the reader directly on a window, without registration or a TResultData. The list, the store
// and the job are built in that order before the constructor body reads, and `job` takes the
// address of `store`.
struct ReadUK {
    explicit ReadUK(const std::vector<std::string>& lines) : list(test::Lines(lines)) {
        ReadFromGamessUKList(job, list, 0, list.Count() - 1);
    }
    TParserList list;
    test::FakeStore store;
    TJobData job{&store};
};

TEST(GamessUK, WithoutPriorOrientationOnlyTheMolecularGeometry) {
    std::vector<std::string> lines = UKHead("scf", false);
    for (const std::string& l : EnergyBlock(-76.0)) lines.push_back(l);
    ReadUK r(lines);
    EXPECT_EQ(r.job.fname, "Single point");
    EXPECT_TRUE(r.job.SourceAtoms(0).existing);
    EXPECT_FALSE(r.job.SourceAtoms(1).existing);
    EXPECT_EQ(r.job.fatoms.Count(), 3);  // the shell lines are no atoms
    EXPECT_DOUBLE_EQ(r.job.MainGeometry().SourceCoords(0).Coords[1].x, 1.4941 * 0.529177249);
    // Energy blocks without a dipole block: the energy, but no populations.
    EXPECT_TRUE(r.job.MainGeometry().FHasEnergy);
    EXPECT_DOUBLE_EQ(r.job.MainGeometry().FEnergy, -76.0);
    EXPECT_FALSE(r.job.MainGeometry().FHasDipole);
    EXPECT_EQ(r.job.MainGeometry().PropsCount(), 0);
}

// `name` is the start of the expected job name; whatever follows it is left open by the test.
struct UKRunCase {
    const char* runtype;
    tjobtype type;
    const char* name;
};

class GamessUKRunType : public ::testing::TestWithParam<UKRunCase> {};

TEST_P(GamessUKRunType, NamesTheJob) {
    // The head holds no energies or result tables, so the type and the name must come from the job
    // options.
    ReadUK r(UKHead(GetParam().runtype, false));
    EXPECT_EQ(r.job.ftype, GetParam().type);
    EXPECT_EQ(r.job.fname.substr(0, std::string(GetParam().name).size()), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Table, GamessUKRunType,
                         ::testing::Values(UKRunCase{"ci", jtsingle, "Single point (CI)"},
                                           UKRunCase{"response", jtsingle, "Single point (response)"},
                                           UKRunCase{"saddle", jtopt, "Saddle point optimization"},
                                           UKRunCase{"infrared", jtfreq, "Frequencies"},
                                           UKRunCase{"polariza", jtsingle, "Polarizability"},
                                           UKRunCase{"unknown", jtelse, "Unknown type of computation"}));

TEST(GamessUK, OptimizeReadsTheFinalNuclearCoordinatesAfterTheSummary) {
    std::vector<std::string> lines = UKHead("optimize", true);
    for (const std::string& l : EnergyBlock(-76.0)) lines.push_back(l);
    // What follows this heading belongs to the final geometry: its energy of -76.02 must win over
    // the earlier -76.0, and its table over the coordinates in the head.
    lines.push_back(LineBuilder().At(26, "s u m m a r y   o f   s e a r c h     i n f o r m a t i o n"));
    for (const std::string& l : NuclearTable(" point   4", 0.01)) lines.push_back(l);
    for (const std::string& l : EnergyBlock(-76.02)) lines.push_back(l);
    ReadUK r(lines);
    EXPECT_EQ(r.job.fname, "Optimization");
    EXPECT_EQ(r.job.GeometriesCount(), 0);
    EXPECT_EQ(r.job.ScanCount(), 0);
    EXPECT_EQ(r.job.StartGeometry().Name, "Starting geometry");
    ASSERT_TRUE(r.job.MainGeometry().existing);
    EXPECT_DOUBLE_EQ(r.job.MainGeometry().SourceCoords(0).Coords[0].x, 0.01 * 0.529177249);
    EXPECT_DOUBLE_EQ(r.job.MainGeometry().FEnergy, -76.02);
    EXPECT_TRUE(r.job.fCorrect);
}

TEST(GamessUK, OptxyzStepsFormOneScanStep) {
    std::vector<std::string> lines = UKHead("optxyz", true);
    // Search s shifts x by 0.01 * s bohr and lowers the energy by 0.01 * s, so geometry 2 must
    // show 0.02 bohr and -76.02.
    for (int s = 0; s < 3; ++s) {
        lines.push_back(" search  " + std::to_string(s));
        // The temporary header string lasts until NuclearTable has returned, which is long enough
        // because its text is copied into the lines.
        for (const std::string& l : NuclearTable((" point   " + std::to_string(s)).c_str(), 0.01 * s)) lines.push_back(l);
        for (const std::string& l : EnergyBlock(-76.0 - 0.01 * s)) lines.push_back(l);
    }
    ReadUK r(lines);
    EXPECT_EQ(r.job.fname, "Cartesian optimization");
    ASSERT_EQ(r.job.GeometriesCount(), 3);
    ASSERT_EQ(r.job.ScanCount(), 1);
    EXPECT_EQ(r.job.ScanBorder(0).name, "Optimization steps");
    EXPECT_DOUBLE_EQ(r.job.Geometry(2).FEnergy, -76.02);
    EXPECT_DOUBLE_EQ(r.job.Geometry(2).SourceCoords(0).Coords[0].x, 0.02 * 0.529177249);

    // Without a "nuclear coordinates" table in its searches the job keeps no scan step.
    std::vector<std::string> empty = UKHead("optxyz", true);
    empty.push_back(" search  0");
    empty.push_back(" nothing");
    ReadUK e(empty);
    EXPECT_EQ(e.job.ScanCount(), 0);
}

TEST(GamessUK, HessianGroupsOfModes) {
    std::vector<std::string> lines = UKHead("hessian", false);
    lines.push_back(LineBuilder().At(11, "harmonic frequencies (cm**-1) and normalised normal coordinates"));
    lines.push_back("");
    // Writes one group of modes side by side, a column per frequency ending at 33 + 10 * j, and a
    // row for each of the nine coordinates of three atoms.
    const auto group = [&lines](const std::vector<double>& freqs) {
        LineBuilder f;
        f.At(2, "frequencies ----");
        for (std::size_t j = 0; j < freqs.size(); ++j) f.Right(static_cast<std::int32_t>(33 + 10 * j), "%.4f", freqs[j]);
        lines.push_back(" ===========");
        lines.push_back(f);
        lines.push_back(" ===========");
        lines.push_back("");
        lines.push_back(" coord atom element ");
        for (int a = 0; a < 3; ++a)
            for (int c = 0; c < 3; ++c) {
                // A displacement encodes its place: 0.1 per atom, 0.01 per axis and 1 per column
                // of the group, so a value stored in the wrong place can be recognised.
                LineBuilder row;
                row.Right(4, "%.0f", 3 * a + c + 1);
                for (std::size_t j = 0; j < freqs.size(); ++j)
                    row.Right(static_cast<std::int32_t>(33 + 10 * j), "%.5f", 0.1 * (a + 1) + 0.01 * c + j);
                lines.push_back(row);
            }
        lines.push_back("");
    };
    // Seven modes and then two: the numbering has to run on across groups, so mode 8, counted from
    // 0, is the second column of the second group.
    group({100, 200, 300, 400, 500, 600, 700});
    group({1600.5, 3700.25});
    ReadUK r(lines);
    ASSERT_EQ(r.job.FrequenciesCount(), 9);
    EXPECT_DOUBLE_EQ(r.job.Frequency(6).FFreq, 700.0);
    EXPECT_DOUBLE_EQ(r.job.Frequency(8).FFreq, 3700.25);
    // The name drops the trailing zeros of the printed 3700.2500.
    EXPECT_EQ(r.job.Frequency(8).Name, "Frequency 3700.25");
    // Third atom, y, second column of its group: 0.1 * 3 + 0.01 * 1 + 1 = 1.31.
    EXPECT_DOUBLE_EQ(r.job.Frequency(8)[2].y, 0.3 + 0.01 + 1);
}

TEST(GamessUK, TextWithoutTheBannerGivesNoJob) {
    // A plain TEST has no SetUp to register the readers. Registering here makes sure the empty
    // store is due to the absent banner and not to an unknown kind.
    RegisterGamessReaders();
    std::vector<std::string> lines = UKHead("scf", false);
    lines.erase(lines.begin());
    TResultData store;
    AddFromList(store, test::Lines(lines), jftGamessUK, 0, static_cast<std::int32_t>(lines.size()) - 1);
    EXPECT_EQ(store.JobsCount(), 0);
}

}  // namespace
}  // namespace qm
