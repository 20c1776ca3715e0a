// Cube files: the header of real cubes (psi4; the shared samples of NWChem and Quantum
// ESPRESSO are opened with their values by the grid tests) and of a
// multi-grid cube written from the layout, the values handed to the grid library's
// reader, the refusals of damaged texts, and the multi-grid file written from the
// store's cube jobs, checked against Open Babel's reading of it.
#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "molecule/obabel_support.h"
#include "platform/recording_ui_services.h"
#include "results/resultdata_cubes.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"
#include "support/reader_cuts.h"
#include "support/reader_fixtures.h"
#include "support/test_env.h"

namespace qm {
namespace {

constexpr double kBohr = 0.529177249;

// The values of the fixtures of tests/data/gridfiles (make_layout_fixtures.py).
double FixtureValue(int grid, int i, int j, int k) {
    return (grid + 1) * (0.01 * (i + 1) - 0.001 * (j + 1) + 0.0001 * (k + 1)) * ((i + j + k) % 2 == 0 ? 1 : -1);
}

// A stand-in for the grid library's reader: one grid read as a run of words (whatever its
// line breaks), several as the interleaved records of the cube layout, each record
// starting on a new line. It records where it was asked to read.
struct ReaderCall {
    std::int32_t begline;
    std::int32_t curorb;
    std::int32_t orbcount;
};

class CubeFiles : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGridFileReaders();
        previous = SetCubePointsReader([this](TSurfGeometry& grid, const TParserList& list, std::int32_t begline,
                                              std::int32_t curorb, std::int32_t orbcount) {
            calls.push_back({begline, curorb, orbcount});
            if (orbcount == 1) {
                std::size_t next = 0;
                std::vector<std::string> words;
                for (std::int32_t l = begline; l < list.Count(); ++l)
                    for (std::string& w : test::WordsOf(list.AnsiLine(l))) words.push_back(std::move(w));
                for (double& v : grid.fValues) v = std::stod(words.at(next++));
                return;
            }
            const std::int32_t perrecord = orbcount * grid.fcountz;
            const std::int32_t lines = (perrecord - 1) / 6 + 1;
            for (std::int32_t i = 0; i < grid.fcountx; ++i)
                for (std::int32_t j = 0; j < grid.fcounty; ++j) {
                    std::vector<double> record;
                    const std::int32_t first = begline + lines * (i * grid.fcounty + j);
                    for (std::int32_t l = first; l < first + lines; ++l)
                        for (const std::string& w : test::WordsOf(list.AnsiLine(l))) record.push_back(std::stod(w));
                    for (std::int32_t k = 0; k < grid.fcountz; ++k)
                        grid.Value(i, j, k) = record.at(static_cast<std::size_t>(orbcount * k + curorb));
                }
        });
    }
    void TearDown() override { SetCubePointsReader(previous); }

    static const TSurfGeometry& Grid(const TJobData& job) {
        return dynamic_cast<const TSurfGeometry&>(job.MainGeometry());
    }

    std::vector<ReaderCall> calls;
    TCubePointsReader previous;
};

TEST_F(CubeFiles, Psi4CubeGivesItsGridAndAtoms) {
    const TParserList list = test::LoadFixture("cubes/psi4_water_homo.cube");
    const TResultData store = test::ReadAs(list, jftCube);
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.ftype, jtcube);
    // The second title line, cut to 26 characters and "..".
    EXPECT_EQ(job.fname, "Property: Psi_a_5_5-A. Iso..");
    EXPECT_TRUE(job.fCorrect);
    const TSurfGeometry& g = Grid(job);
    EXPECT_EQ(g.Name, job.fname);
    // Header numbers as the file prints them (bohr).
    const std::vector<std::string> origin = test::WordsOf(list.AnsiLine(2));
    EXPECT_DOUBLE_EQ(g.fxbeg, std::stod(origin[1]) * kBohr);
    EXPECT_DOUBLE_EQ(g.fybeg, std::stod(origin[2]) * kBohr);
    EXPECT_DOUBLE_EQ(g.fzbeg, std::stod(origin[3]) * kBohr);
    const std::int32_t counts[3] = {g.fcountx, g.fcounty, g.fcountz};
    const double steps[3] = {g.fxstep, g.fystep, g.fzstep};
    for (int axis = 0; axis < 3; ++axis) {
        const std::vector<std::string> w = test::WordsOf(list.AnsiLine(3 + axis));
        EXPECT_EQ(counts[axis], std::stoi(w[0]));
        EXPECT_DOUBLE_EQ(steps[axis], std::stod(w[static_cast<std::size_t>(axis) + 1]) * kBohr);
    }
    ASSERT_EQ(job.fatoms.Count(), 3);
    EXPECT_EQ(job.fatoms[0], 8);
    EXPECT_DOUBLE_EQ(g[1].y, 1.427599 * kBohr);
    EXPECT_EQ(g.FAtomsPointers, &job.fatoms);
    EXPECT_FALSE(g.FHasMONum);
    EXPECT_EQ(g.sourcelast, list.Count() - 1);
    // The values start after the three atoms; one grid.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].begline, 9);
    EXPECT_EQ(calls[0].curorb, 0);
    EXPECT_EQ(calls[0].orbcount, 1);
    EXPECT_DOUBLE_EQ(g.Value(0, 0, 0), std::stod(test::WordsOf(list.AnsiLine(9))[0]));
}

TEST_F(CubeFiles, MultiGridCubeGivesAJobPerOrbital) {
    const TResultData store = test::ReadAs(test::LoadFixture("gridfiles/multi_orbitals.cube"), jftCube);
    ASSERT_EQ(store.JobsCount(), 2);
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const TJobData& job = store.Job(k);
        EXPECT_EQ(job.fname, "Water orbitals 10 and 11 (" + std::to_string(10 + k) + ")");
        const TSurfGeometry& g = Grid(job);
        EXPECT_EQ(g.Tag, k);
        EXPECT_TRUE(g.FHasMONum);
        EXPECT_EQ(g.FMONum + 1, 10 + k);
        // The values-per-point field of the origin line did not hide it.
        EXPECT_DOUBLE_EQ(g.fxbeg, -2.0 * kBohr);
        EXPECT_EQ(g.fcountx * g.fcounty * g.fcountz, 60);
        for (int i = 0; i < g.fcountx; ++i)
            for (int j = 0; j < g.fcounty; ++j)
                for (int kk = 0; kk < g.fcountz; ++kk)
                    EXPECT_NEAR(g.Value(i, j, kk), FixtureValue(k, i, j, kk), 1e-12);
        // The abstract is the title lines.
        EXPECT_EQ(job.fdescription.Count(), 2);
    }
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].begline, 10);
    EXPECT_EQ(calls[1].curorb, 1);
    EXPECT_EQ(calls[1].orbcount, 2);
}

TEST(CubeText, OriginAndDataLines) {
    struct Case {
        std::string line;
        bool origin;
        bool data;
    };
    const Case cases[] = {
        {"     3  -3.000000  -4.500000  -4.056922", true, false},
        {"   -3   -2.000000   -2.500000   -3.000000    1", true, false},
        {"   -3   -2.000000   -2.500000   -3.000000    2", false, false},
        {"  3.5  -3.000000  -4.500000  -4.056922", false, false},
        {"    8    8.000000    0.000000    0.000000    0.222591", false, false},
        {" 4.54784E-07  6.53452E-07  9.11828E-07  1.23598E-06  1.62780E-06  2.08315E-06", false, true},
        {"  0.77973E-13  0.18206E-12  0.40361E-12  0.84959E-12  0.16980E-11  0.32224E-11", false, true},
        // A point only after column 5, or a word that is no number.
        {"      0.77973E-13  0.18206E-12  0.40361E-12  0.84959E-12  0.16980E-11", false, false},
        {" 1.0 2.0 3.0 4.0 5.0 abc", false, false},
        {"    2   10   11", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringHasFourDigits(c.line), c.origin) << c.line;
        EXPECT_EQ(LineIsDataSection(c.line), c.data) << c.line;
    }
}

TEST(CubeText, ValuesAsWritten) {
    const std::pair<double, const char*> cases[] = {
        {0.0123457, "1.23457E-02"}, {-4, "-4.00000E+00"}, {0, "0.00000E+00"}, {1e-120, "0.00000E+00"},
        {-3e-100, "0.00000E+00"},   {2.5e100, "2.50000E+100"}, {1e99, "1.00000E+99"}, {std::nan(""), "0.00000E+00"},
    };
    for (const auto& [v, text] : cases) EXPECT_EQ(CubeValueText(v), text) << v;
}

TParserList Lines(const std::vector<std::string>& lines) { return test::LinesOf(lines); }

// A small cube text: `counts` are the axis-line counts as printed.
std::vector<std::string> SmallCube(const std::string& title, const std::string& counts0, int natoms = 1,
                                   const std::string& yline = "    2    0.000000    1.000000    0.000000") {
    std::vector<std::string> lines{"Cube", title, "    " + std::to_string(natoms) + "    1.000000    2.000000    3.000000",
                                   counts0 + "    2.000000    0.000000    0.000000", yline,
                                   "    2    0.000000    0.000000    1.000000"};
    for (int a = 0; a < natoms; ++a) lines.push_back("    1    1.000000    1.000000    0.000000    0.000000");
    for (int r = 0; r < 4; ++r) lines.push_back("  1.00000E-01  2.00000E-01");
    return lines;
}

TEST_F(CubeFiles, HeaderRules) {
    // A title of 30 characters is cut to 26 and "..".
    {
        const TResultData store = test::ReadAs(Lines(SmallCube("123456789012345678901234567890", "    2")), jftCube);
        ASSERT_EQ(store.JobsCount(), 1);
        EXPECT_EQ(store.Job(0).fname, "12345678901234567890123456..");
    }
    // Negative counts: angstrom lengths and the counts' magnitudes.
    {
        const TResultData store = test::ReadAs(
            Lines(SmallCube("Angstrom", "   -2", 1, "   -2    0.000000    1.000000    0.000000")), jftCube);
        ASSERT_EQ(store.JobsCount(), 1);
        const TSurfGeometry& g = Grid(store.Job(0));
        EXPECT_EQ(g.fcountx, 2);
        EXPECT_EQ(g.fcounty, 2);
        EXPECT_DOUBLE_EQ(g.fxbeg, 1.0);
        EXPECT_DOUBLE_EQ(g.fxstep, 2.0);
        EXPECT_DOUBLE_EQ(g[0].x, 1.0);
        EXPECT_EQ(store.Job(0).fname, "Angstrom");
    }
    // Skewed axes: diagonal steps, and the job says it is not read properly.
    {
        const TResultData store = test::ReadAs(
            Lines(SmallCube("Skewed", "    2", 1, "    2    0.500000    1.000000    0.000000")), jftCube);
        ASSERT_EQ(store.JobsCount(), 1);
        EXPECT_EQ(store.Job(0).fname, "Skewed (can't read properly)");
        EXPECT_TRUE(store.Job(0).FSignificantReadError);
        EXPECT_DOUBLE_EQ(Grid(store.Job(0)).fystep, kBohr);
    }
    // Seven lines or fewer: nothing.
    {
        std::vector<std::string> lines = SmallCube("Short", "    2");
        lines.resize(7);
        EXPECT_EQ(test::ReadAs(Lines(lines), jftCube).JobsCount(), 0);
    }
}

TEST_F(CubeFiles, DamagedCubesKeepWhatWasRead) {
    // An axis line of three words: no job, the store as it was.
    {
        std::vector<std::string> lines = SmallCube("Broken axis", "    2");
        lines[4] = "    2    0.000000    1.000000";
        TResultData store;
        store.AddNewJob();
        const TParserList list = Lines(lines);
        store.AddCubesFromList(list);
        EXPECT_EQ(store.JobsCount(), 1);
    }
    // Counts whose product overflows any integer, or the most negative integer.
    for (const char* count : {"2000000000", "-2147483648"}) {
        std::vector<std::string> lines = SmallCube("Overflow", "    2");
        for (int axis = 0; axis < 3; ++axis) lines[3 + axis].replace(0, 5, std::string(count) + " ");
        const TResultData store = test::ReadAs(Lines(lines), jftCube);
        for (std::int32_t j = 0; j < store.JobsCount(); ++j) EXPECT_TRUE(Grid(store.Job(j)).fValues.empty());
    }
    // A grid larger than the values present is not allocated.
    {
        const TResultData store = test::ReadAs(Lines(SmallCube("Huge", " 2000")), jftCube);
        ASSERT_EQ(store.JobsCount(), 1);
        EXPECT_EQ(store.Job(0).fname, "Huge (can't read properly)");
        EXPECT_TRUE(Grid(store.Job(0)).fValues.empty());
        EXPECT_TRUE(calls.empty());
    }
    // An atom line that does not read: the atoms before it stay, no values.
    {
        std::vector<std::string> lines = SmallCube("Bad atom", "    2", 2);
        lines[7] = "    1    1.000000    x    0.000000    0.000000";
        const TResultData store = test::ReadAs(Lines(lines), jftCube);
        ASSERT_EQ(store.JobsCount(), 1);
        EXPECT_EQ(store.Job(0).fname, "Bad atom (can't read properly)");
        EXPECT_EQ(store.Job(0).fatoms.Count(), 1);
        EXPECT_TRUE(Grid(store.Job(0)).fValues.empty());
    }
}

TEST_F(CubeFiles, CutFilesLoadWithoutCrash) {
    for (const char* name : {"cubes/psi4_water_homo.cube", "cubes/psi4_water_Dt.cube", "gridfiles/multi_orbitals.cube"})
        test::LoadCutCopies(test::TestData(name), jftCube, 10);
}

// ---------------------------------------------------------------------------------------
// Writing.

// A cube job of the store with a 3 x 4 x 7 grid of values v(i, j, k) * scale.
TJobData& AddGridJob(TResultData& store, std::int32_t tag, double scale, double xbeg = -1.0) {
    TJobData& job = store.AddNewJob();
    job.ftype = jtcube;
    auto owned = std::make_unique<TSurfGeometry>(&job);
    TSurfGeometry& g = *owned;
    job.SetMainGeometry(std::move(owned));
    job.fatoms.Add(8);
    job.fatoms.Add(1);
    g.Add(TVect{0.1, -0.2, 0.3});
    g.Add(TVect{0.9, 0.4, -0.25});
    g.existing = true;
    g.SetCubeCoords(xbeg, -1.5, -2.0, 0.25, 0.3, 0.35, 3, 4, 7);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 7; ++k) g.Value(i, j, k) = FixtureValue(0, i, j, k) * scale;
    g.Tag = tag;
    job.fname = "grid " + std::to_string(tag);
    return job;
}

TEST_F(CubeFiles, WrittenFileLayoutAndRoundTrip) {
    test::TempDir dir;
    TResultData store;
    store.fName = "two grids";
    AddGridJob(store, 0, 1.0);
    store.AddNewJob();  // a job that is no cube is not written
    AddGridJob(store, 4, -1e-3);
    const std::filesystem::path file = dir / "two.cube";
    EXPECT_EQ(store.SaveAllCubesToFile(file), 2);

    TParserList text;
    text.LoadFromFile(file);
    EXPECT_EQ(text.AnsiLine(0), " two grids");
    EXPECT_EQ(text.AnsiLine(1), " SCF molecular orbitals");
    EXPECT_EQ(text.AnsiLine(2).substr(0, 5), "   -2");
    EXPECT_EQ(text.AnsiLine(2).find('.'), 10u);  // the origin's point in column 11
    EXPECT_EQ(text.AnsiLine(5).substr(0, 5), "    7");
    EXPECT_EQ(text.AnsiLine(6).substr(0, 5), "    8");
    EXPECT_EQ(text.AnsiLine(8), "    2    1    5");
    // 3 x 4 columns of 14 values (7 per grid): three lines of six, six and two.
    EXPECT_EQ(text.Count(), 9 + 12 * 3);
    EXPECT_EQ(text.AnsiLine(11).size(), 26u);
    EXPECT_EQ(text.AnsiLine(9).substr(0, 13), std::string(13 - CubeValueText(FixtureValue(0, 0, 0, 0)).size(), ' ') +
                                                  CubeValueText(FixtureValue(0, 0, 0, 0)));

    TResultData back;
    back.AddCubesFromList(text);
    ASSERT_EQ(back.JobsCount(), 2);
    EXPECT_EQ(back.Job(0).fname, "SCF molecular orbitals (1)");
    EXPECT_EQ(back.Job(1).fname, "SCF molecular orbitals (5)");
    const TSurfGeometry& a = Grid(store.Job(0));
    for (int k = 0; k < 2; ++k) {
        const TSurfGeometry& g = Grid(back.Job(k));
        const TSurfGeometry& orig = Grid(store.Job(k == 0 ? 0 : 2));
        EXPECT_NEAR(g.fxbeg, a.fxbeg, 1e-6);
        EXPECT_NEAR(g.fzstep, a.fzstep, 1e-6);
        EXPECT_EQ(g.fcountz, 7);
        EXPECT_NEAR(g[1].z, a[1].z, 1e-6);
        for (std::size_t v = 0; v < g.fValues.size(); ++v)
            EXPECT_NEAR(g.fValues[v], orig.fValues[v], std::fabs(orig.fValues[v]) * 5e-6) << v;
    }
}

TEST_F(CubeFiles, GridsOfAnotherBoxAreLeftOutWithOneWarning) {
    test::TempDir dir;
    auto recording = std::make_unique<RecordingUiServices>();
    RecordingUiServices* ui = recording.get();
    const ScopedUiServices scope(std::move(recording));
    TResultData store;
    AddGridJob(store, 0, 1.0);
    AddGridJob(store, 1, 2.0, -0.5);
    AddGridJob(store, 2, 3.0, -0.5);
    AddGridJob(store, 3, 4.0);
    const std::filesystem::path file = dir / "mixed.cube";
    test::WriteFile(file, "an older file");
    EXPECT_EQ(store.SaveAllCubesToFile(file), 2);
    ASSERT_EQ(ui->entries.size(), 1u);
    EXPECT_EQ(ui->entries[0].kind, "warning");
    EXPECT_NE(ui->entries[0].text.find("2 of 4 grids"), std::string::npos) << ui->entries[0].text;
    TParserList text;
    text.LoadFromFile(file);
    EXPECT_EQ(text.AnsiLine(8), "    2    1    4");
    // A file that cannot be written raises.
    EXPECT_THROW(store.SaveAllCubesToFile(file / "x.cube"), EFCreateError);
}

TEST_F(CubeFiles, OpenBabelReadsTheWrittenFile) {
    test::TempDir dir;
    TResultData store;
    AddGridJob(store, 0, 1.0);
    const std::filesystem::path file = dir / "one.cube";
    ASSERT_EQ(store.SaveAllCubesToFile(file), 1);
    const std::filesystem::path out = dir / "obabel.cube";
    std::string xyz;
    ASSERT_TRUE(test::RunObabel("obabel", {"-icube", QString::fromStdString(file.string()), "-oxyz"}, xyz));
    std::string ignored;
    ASSERT_TRUE(test::RunObabel("obabel", {"-icube", QString::fromStdString(file.string()), "-ocube", "-O",
                                           QString::fromStdString(out.string())},
                                ignored));
    // The atoms as Open Babel reads them.
    const TSurfGeometry& g = Grid(store.Job(0));
    test::ExpectObabelXyzAtoms(xyz, {"O", "H"}, g, 1e-5);
    // Open Babel's own cube of what it read: the same box and the values to the digits
    // written.
    TParserList ob;
    ob.LoadFromFile(out);
    TResultData back;
    back.AddCubesFromList(ob);
    ASSERT_EQ(back.JobsCount(), 1);
    const TSurfGeometry& b = Grid(back.Job(0));
    EXPECT_EQ(b.fcountx, 3);
    EXPECT_EQ(b.fcounty, 4);
    EXPECT_EQ(b.fcountz, 7);
    EXPECT_NEAR(b.fxbeg, g.fxbeg, 1e-5);
    EXPECT_NEAR(b.fybeg, g.fybeg, 1e-5);
    EXPECT_NEAR(b.fzbeg, g.fzbeg, 1e-5);
    EXPECT_NEAR(b.fxstep, g.fxstep, 1e-5);
    EXPECT_NEAR(b.fystep, g.fystep, 1e-5);
    EXPECT_NEAR(b.fzstep, g.fzstep, 1e-5);
    ASSERT_EQ(b.fValues.size(), g.fValues.size());
    for (std::size_t v = 0; v < g.fValues.size(); ++v)
        EXPECT_NEAR(b.fValues[v], g.fValues[v], std::fabs(g.fValues[v]) * 5e-6 + 1e-12) << v;
}

}  // namespace
}  // namespace qm
