// NBO files read on top of a job of the store: an NBO output (natural charges as the file
// prints them) on a Gaussian output, and an open-shell FILE37 written from the file layout
// on a formatted checkpoint of water (7 basis functions).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "readers/register_readers.h"
#include "results/resultdata_load.h"
#include "results/resultdata_nbofiles.h"
#include "results/resultdata_store.h"
#include "support/reader_cuts.h"
#include "support/reader_fixtures.h"

namespace qm {
namespace {

class NBOFiles : public test::ReaderTest<RegisterAllReaders> {
protected:
    // The store after loading a fixture as the program does.
    static TResultData Load(const std::string& name) {
        TResultData store;
        const std::filesystem::path path = test::TestData(name);
        AddFromFile(store, path, WatchFileType(path));
        return store;
    }
};

// The coefficient and occupancy formulas of make_layout_fixtures.py (nbo37).
double Coef(int spin, int q, int w) { return ((q + w) % 2 == 0 ? 1 : -1) * (0.1 * (q + 1) + 0.01 * (w + 1) + spin * 0.001); }
double Occ(int spin, int q) { return 1.0 - 0.05 * q - spin * 0.01; }

TEST_F(NBOFiles, KindsFromTheExtension) {
    const std::pair<const char*, std::int32_t> cases[] = {{"a.NBO", -1}, {"a.32", 1},  {"a.37", 6},  {"a.41", 10},
                                                          {"a.42", 0},   {"a.43", 12}, {"a.44", 13}, {"a.31", 0}};
    for (const auto& [name, kind] : cases) EXPECT_EQ(NBOFileKindOfExtension(name), kind) << name;
    EXPECT_EQ(StandardNBOFileName(6), "FILE37 (NBOs)");
    EXPECT_EQ(StandardNBOOrbName(12), "RNBO");
    EXPECT_TRUE(StandardNBOFileName(14).empty());
}

TEST_F(NBOFiles, NBOOutputGivesThePrintedNaturalCharges) {
    TResultData store = Load("gaussian/dvb_sp.out");
    ASSERT_EQ(store.JobsCount(), 1);
    std::int32_t kind = 0;
    EXPECT_TRUE(store.AddNBOCubeFromFile(test::TestData("nbo/dvb_sp.nbo"), 0, kind));
    EXPECT_EQ(kind, -1);
    ASSERT_EQ(store.JobsCount(), 2);
    const TJobData& job = store.Job(1);
    EXPECT_TRUE(job.FHideJobNode);
    EXPECT_EQ(job.MainGeometry().Name, "Output file (NBO bonds)");
    EXPECT_EQ(job.fatoms.Count(), 20);
    const TAtomPropRec* charges = test::PropNamed(job.MainGeometry(), "Natural charge");
    ASSERT_NE(charges, nullptr);
    // The charge column of the summary as the file prints it.
    const TParserList nbo = test::LoadFixture("nbo/dvb_sp.nbo");
    const std::int32_t header = test::LinesWith(nbo, "Summary of Natural Population Analysis").front();
    ASSERT_EQ(charges->values.size(), 20u);
    for (std::int32_t a = 0; a < 20; ++a)
        EXPECT_DOUBLE_EQ(charges->values[static_cast<std::size_t>(a)],
                         test::NumberWord(nbo.AnsiLine(header + 6 + a), 2))
            << a;
    // Lines 1 to 4 of the file in the geometry's abstract.
    EXPECT_EQ(job.MainGeometry().Description.Count(), 4);
}

TEST_F(NBOFiles, OpenShellNBOFileGivesAlphaAndBetaSets) {
    TResultData store = Load("fchk/water_mp2.fchk");
    ASSERT_EQ(store.JobsCount(), 1);
    ASSERT_EQ(store.Job(0).FBasisData.GetAOsCount(), 7);
    std::int32_t kind = 0;
    EXPECT_TRUE(store.AddNBOCubeFromFile(test::TestData("gridfiles/water_open.37"), 0, kind));
    EXPECT_EQ(kind, 6);
    ASSERT_EQ(store.JobsCount(), 2);
    const TJobData& job = store.Job(1);
    EXPECT_TRUE(job.FHideJobNode);
    EXPECT_EQ(job.MainGeometry().Name, "FILE37 (NBOs)");
    const TOrbitalsMatrixList& orbitals = job.MainGeometry().Orbitals();
    EXPECT_EQ(orbitals.FName, "NBOs");
    ASSERT_EQ(orbitals.Count(), 2);
    for (int spin = 0; spin < 2; ++spin) {
        SCOPED_TRACE(spin);
        const TOrbitalsMatrix& m = orbitals.GetMatrix(spin);
        EXPECT_EQ(m.FSecName, spin == 0 ? "Alpha NBOs" : "Beta NBOs");
        ASSERT_EQ(m.FXCount, 7);
        ASSERT_EQ(m.FYCount, 7);
        for (int q = 0; q < 7; ++q) {
            const TMolOrbitalData& mo = m.FMolOrbitalsData[static_cast<std::size_t>(q)];
            EXPECT_TRUE(mo.HasOccupiedVal);
            EXPECT_NEAR(mo.OccupiedVal, Occ(spin, q), 1e-12);
            for (int w = 0; w < 7; ++w) EXPECT_NEAR(m.Coef(w, q), Coef(spin, q, w), 1e-12);
        }
    }
    EXPECT_EQ(orbitals.GetMatrix(0).FMolOrbitalsData[0].name, "Alpha NBO 1 (occ.=1.00000)");
    EXPECT_EQ(orbitals.GetMatrix(1).FMolOrbitalsData[6].name, "Beta NBO 7 (occ.=0.69000)");
    // The file's title and second line in the abstract.
    EXPECT_EQ(job.MainGeometry().Description.Count(), 2);
}

// A closed-shell orbital file of `orbitals` complete orbitals of 7 coefficients, then
// `extra` further lines.
TParserList ClosedShellFile(int orbitals, const std::vector<std::string>& extra = {}, bool header = true) {
    std::vector<std::string> lines;
    if (header) lines = {"Closed-shell orbitals written from the file layout", " NAOs in the AO basis:", " " + std::string(60, '-')};
    for (int q = 0; q < orbitals; ++q) {
        std::string a = " ";
        std::string b = " ";
        for (int w = 0; w < 7; ++w) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%15.7E", Coef(0, q, w));
            (w < 5 ? a : b) += buf;
        }
        lines.push_back(a);
        lines.push_back(b);
    }
    lines.insert(lines.end(), extra.begin(), extra.end());
    return test::LinesOf(lines);
}

TEST_F(NBOFiles, OrbitalFileRules) {
    TResultData store = Load("fchk/water_mp2.fchk");
    ASSERT_EQ(store.JobsCount(), 1);
    const auto last = [&store]() -> const TJobData& { return store.Job(store.JobsCount() - 1); };
    // A file that ends in orbital 7 keeps orbitals 1 to 6.
    {
        const TParserList list = ClosedShellFile(6, {"   1.0000000E-01  2.0000000E-01"});
        EXPECT_TRUE(store.AddNBOCubeFromList(list, 0, 2));
        const TOrbitalsMatrix& m = last().MainGeometry().Orbitals().GetMatrix(0);
        EXPECT_EQ(m.FXCount, 6);
        EXPECT_EQ(m.FMolOrbitalsData[5].name, "NAO 6");
        EXPECT_NEAR(m.Coef(6, 5), Coef(0, 5, 6), 1e-12);
        EXPECT_EQ(last().MainGeometry().Name, "FILE33 (NAOs)");
    }
    // An occupancy that does not convert: that orbital has none, the rest neither.
    {
        const TParserList list = ClosedShellFile(7, {" 9.9000000E-01  9.8000000E-01  bad", " 0.5"});
        EXPECT_TRUE(store.AddNBOCubeFromList(list, 0, 8));
        const TOrbitalsMatrix& m = last().MainGeometry().Orbitals().GetMatrix(0);
        ASSERT_EQ(m.FXCount, 7);
        EXPECT_EQ(m.FMolOrbitalsData[1].name, "NLMO 2 (occ.=0.98000)");
        EXPECT_FALSE(m.FMolOrbitalsData[2].HasOccupiedVal);
        EXPECT_FALSE(m.FMolOrbitalsData[3].HasOccupiedVal);
        EXPECT_EQ(last().MainGeometry().Name, "FILE39 (NLMOs) (possible reading problems)");
    }
    // Without the dashed header line the orbitals start at the first line.
    {
        const TParserList list = ClosedShellFile(7, {}, false);
        EXPECT_TRUE(store.AddNBOCubeFromList(list, 0, 9));
        EXPECT_EQ(last().MainGeometry().Orbitals().GetMatrix(0).FXCount, 7);
        // An empty third line is no header either.
        const TParserList empty = test::LinesOf({"title", "", "", "x", "y"});
        EXPECT_TRUE(store.AddNBOCubeFromList(empty, 0, 9));
        EXPECT_EQ(last().MainGeometry().Orbitals().GetMatrix(0).FXCount, 0);
    }
    // Refusals: a text of four lines, a job number outside the store.
    const std::int32_t jobs = store.JobsCount();
    EXPECT_FALSE(store.AddNBOCubeFromList(test::LinesOf({"a", "b", "c", "d"}), 0, 6));
    EXPECT_FALSE(store.AddNBOCubeFromList(ClosedShellFile(7), 99, 6));
    EXPECT_EQ(store.JobsCount(), jobs);
}

TEST_F(NBOFiles, CutFilesReadWithoutCrash) {
    TResultData store = Load("fchk/water_mp2.fchk");
    for (const auto& [name, kind] : {std::pair<const char*, std::int32_t>{"gridfiles/water_open.37", 6},
                                     {"nbo/dvb_sp.nbo", -1}}) {
        TParserList full;
        full.LoadFromFile(test::TestData(name));
        for (std::int32_t k = 1; k <= 10; ++k) {
            const TParserList cut = test::CutText(full, full.Count() * k / 11 + 1);
            EXPECT_NO_THROW(store.AddNBOCubeFromList(cut, 0, kind)) << name << " " << k;
        }
    }
    test::ExpectConsistentJobs(store, "cut NBO files");
}

}  // namespace
}  // namespace qm
