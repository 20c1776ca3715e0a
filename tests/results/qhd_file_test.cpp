// The program's own data file: its layout, the round trip of everything it keeps, the
// escaping of text lines that read like tags, geometry blocks that keep their own
// energies and dipoles, and the reading of damaged files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/qm_exception.h"
#include "results/resultdata_qhd.h"
#include "results/resultdata_store.h"
#include "support/qhd_compare.h"
#include "support/test_env.h"

namespace qm::test {
namespace {

TParserList ListOf(const std::vector<std::string>& lines) {
    TParserList list;
    for (const std::string& line : lines) list.Add(line);
    return list;
}

// The store read back from the lines the writer gives.
TResultData ReadBack(const TResultData& store) {
    TResultData read;
    read.AddQHDFile(ListOf(store.QhdFileLines(818)));
    return read;
}

void ExpectSame(const TResultData& saved, const TResultData& read) {
    TQhdComparison comparison;
    comparison.Compare(saved, read);
    for (const std::string& d : comparison.differences) ADD_FAILURE() << d;
}

void SetAtoms(TJobData& job, std::initializer_list<std::int32_t> types) {
    for (const std::int32_t t : types) job.fatoms.Add(t);
}

void SetPositions(TVectsArray& g, std::initializer_list<TVect> positions) {
    for (const TVect& p : positions) g.Add(p);
}

// Water with a start geometry, two steps and a final geometry, energies, a dipole,
// abstracts and two modes.
TJobData& AddWaterJob(TResultData& store) {
    TJobData& job = store.AddNewJob();
    job.fname = "Water opt+freq";
    job.fdescription.Add(" #p b3lyp/sto-3g opt freq");
    job.fdescription.Add("");
    job.fHasChargeMult = true;
    job.fCharge = -1;
    job.fMultiplicity = 2;
    job.ftype = jtoptfreq;
    SetAtoms(job, {8, 1, 1});
    SetPositions(job.StartGeometry(), {{0, 0, 0.119}, {0, 0.763, -0.477}, {0, -0.763, -0.477}});
    job.StartGeometry().Name = "Input orientation";
    job.StartGeometry().existing = true;
    for (std::int32_t s = 0; s < 2; ++s) {
        TStepGeometry& step = job.GrowGeometries();
        SetPositions(step, {{0, 0, 0.12 + s * 1e-3}, {0, 0.7612345678901234, -0.4712345678901234}, {0, -0.76, -0.47}});
        step.Name = std::to_string(s + 1) + ": E=-75.3" + std::to_string(s);
        step.FHasEnergy = true;
        step.FEnergy = -75.312345678901234 - s * 1e-3;
    }
    TMainGeometry& main = job.MainGeometry();
    SetPositions(main, {{0, 0, 1.5e-7}, {0, 7.61e12, -0.47}, {0, -0.76, -0.47}});
    main.Name = "Final geometry";
    main.existing = true;
    main.FHasEnergy = true;
    main.FEnergy = -75.3;
    main.FHasDipole = true;
    main.FDipole = {0, 2.5e-7, -1.93};
    main.Description.Add(" Dipole moment (field-independent basis, Debye):");
    for (const double f : {1600.5, 3800.25}) {
        TFreqGeometry& mode = job.GrowFrequencies();
        SetPositions(mode, {{0, 0, 0.07}, {0, -0.43, -0.56}, {0, 0.43, -0.56}});
        mode.Name = "Frequency " + std::to_string(f);
        mode.FFreq = f;
        mode.FHasIRInten = true;
        mode.FIRInten = 56.7;
        mode.Description.Add("IR Inten    56.7");
    }
    return job;
}

TEST(QhdFile, JobWithOnlyAFinalGeometryWritesTheMinimalLayout) {
    TResultData store;
    TJobData& job = store.AddNewJob();
    job.fname = "H2";
    SetAtoms(job, {1, 1});
    SetPositions(job.MainGeometry(), {{0, 0, 0}, {0, 0, 0.74}});
    job.MainGeometry().existing = true;
    job.MainGeometry().Name = "Geometry";
    const std::vector<std::string> expected{
        "Computational data saved by Quillomar build 818",
        "[Job 1]", "H2", "[Text]", "[Job abstract]", "0", "[/Text]", "[Charge: 0]", "[Multiplicity: 0]",
        "[Geometry]", "[Final geometry]", "Geometry", "2", "1 0 0 0", "1 0 0 0.74", "[Text]",
        "[Geometry abstract]", "0", "[/Text]", "[/geometry]", "[/Job]"};
    EXPECT_EQ(store.QhdFileLines(818), expected);
}

TEST(QhdFile, SavedStoreReadsBackWithEverythingTheFileKeeps) {
    TResultData store;
    AddWaterJob(store);
    TJobData& second = store.AddNewJob();
    second.fname = "Single point";
    SetAtoms(second, {6, 8});
    SetPositions(second.MainGeometry(), {{0, 0, 0}, {0, 0, 1.128}});
    second.MainGeometry().existing = true;

    TempDir dir;
    store.SaveAllToQhdFile(dir / "data.qhd", 818);
    TParserList list;
    list.LoadFromFile(dir / "data.qhd");
    TResultData read;
    read.AddQHDFile(list);
    ExpectSame(store, read);

    ASSERT_EQ(read.JobsCount(), 2);
    const TJobData& water = read.Job(0);
    EXPECT_EQ(water.ftype, jtfreq);
    EXPECT_TRUE(water.fHasChargeMult);
    EXPECT_EQ(water.fCharge, -1);
    EXPECT_EQ(water.fMultiplicity, 2);
    ASSERT_EQ(water.ScanCount(), 1);
    EXPECT_EQ(water.ScanBorder(0).lastgeometry, 1);
    EXPECT_TRUE(water.fCorrect);
    // The displacements and values of a mode that had no Raman activity.
    EXPECT_FALSE(water.Frequency(0).FHasRamAct);
    EXPECT_DOUBLE_EQ(water.Frequency(1).FFreq, 3800.25);
    // A job without charge and multiplicity comes back without them, as a single point.
    const TJobData& sp = read.Job(1);
    EXPECT_FALSE(sp.fHasChargeMult);
    EXPECT_EQ(sp.ftype, jtsingle);
    EXPECT_EQ(sp.ScanCount(), 1);
}

TEST(QhdFile, TextLinesThatReadLikeTagsSurviveTheRoundTrip) {
    TResultData store;
    TJobData& job = AddWaterJob(store);
    job.fname = "[/Job]";
    job.fdescription.Add("[/Job]");
    job.fdescription.Add("[Geometry]");
    job.fdescription.Add("\\[Energy: 1]");
    job.fdescription.Add("\\\\[Frequencies]");
    job.fdescription.Add("\\not a tag");
    job.Geometry(0).Name = "[Geometry abstract]";
    job.Geometry(1).Description.Add("[Energy: -1.0]");
    job.Geometry(1).Description.Add("[Dipole: 1.0     2.0     3.0]");
    job.Frequency(0).Name = "[Mode]";
    job.Frequency(1).Description.Add("[/Mode]");
    job.Frequency(1).Description.Add("[Cartesian displacememts]");
    AddWaterJob(store);
    const TResultData read = ReadBack(store);
    ExpectSame(store, read);
}

TEST(QhdFile, EscapingAddsOneBackslashOnlyBeforeABracket) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"[/Job]", "\\[/Job]"},     {"\\[x", "\\\\[x"}, {"\\\\[", "\\\\\\["},
        {"plain", "plain"},         {"\\n", "\\n"},     {" [indented", " [indented"},
        {"", ""},                   {"\\", "\\"},
    };
    for (const auto& [line, escaped] : cases) {
        EXPECT_EQ(QhdEscapeLine(line), escaped) << line;
        EXPECT_EQ(QhdUnescapeLine(escaped), line) << line;
    }
}

// A data file of one job of one atom with the given geometry blocks.
TParserList OneAtomFile(const std::vector<std::string>& geometries) {
    std::vector<std::string> lines{"Computational data saved by Quillomar build 818", "[Job 1]", "job", "[Text]",
                                   "[Job abstract]", "0", "[/Text]", "[Charge: 0]", "[Multiplicity: 1]"};
    lines.insert(lines.end(), geometries.begin(), geometries.end());
    lines.push_back("[/Job]");
    return ListOf(lines);
}

std::vector<std::string> Geometry(const std::string& title, const std::string& type,
                                  const std::vector<std::string>& extra) {
    std::vector<std::string> lines{"[Geometry]", title, "name", "1", type + " 0 0 0"};
    lines.insert(lines.end(), extra.begin(), extra.end());
    lines.insert(lines.end(), {"[Text]", "[Geometry abstract]", "0", "[/Text]", "[/geometry]"});
    return lines;
}

TEST(QhdFile, EnergyAndDipoleOfALaterGeometryDoNotLeakIntoAnEarlierOne) {
    std::vector<std::string> blocks = Geometry("[Geometry N 1]", "6", {});
    const std::vector<std::string> second =
        Geometry("[Geometry N 2]", "6", {"[Energy: -37.5]", "[Dipole: 0     1.5E-05     -2]"});
    blocks.insert(blocks.end(), second.begin(), second.end());
    TResultData store;
    store.AddQHDFile(OneAtomFile(blocks));
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    ASSERT_EQ(job.GeometriesCount(), 2);
    EXPECT_FALSE(job.Geometry(0).FHasEnergy);
    EXPECT_FALSE(job.Geometry(0).FHasDipole);
    EXPECT_TRUE(job.Geometry(1).FHasEnergy);
    EXPECT_DOUBLE_EQ(job.Geometry(1).FEnergy, -37.5);
    // Components without a decimal point and with an exponent keep their values.
    ASSERT_TRUE(job.Geometry(1).FHasDipole);
    EXPECT_DOUBLE_EQ(job.Geometry(1).FDipole.x, 0);
    EXPECT_DOUBLE_EQ(job.Geometry(1).FDipole.y, 1.5e-5);
    EXPECT_DOUBLE_EQ(job.Geometry(1).FDipole.z, -2);
}

TEST(QhdFile, FirstGeometrySetsTheAtomsAndSinglePointTitleIsTheFinalGeometry) {
    std::vector<std::string> blocks = Geometry("[Initial geometry]", "7", {});
    const std::vector<std::string> last = Geometry("[Single point geometry]", "6", {"[Energy: -1]"});
    blocks.insert(blocks.end(), last.begin(), last.end());
    const std::vector<std::string> unknown = Geometry("[Something else]", "6", {});
    blocks.insert(blocks.end(), unknown.begin(), unknown.end());
    TResultData store;
    store.AddQHDFile(OneAtomFile(blocks));
    const TJobData& job = store.Job(0);
    ASSERT_EQ(job.fatoms.Count(), 1);
    EXPECT_EQ(job.fatoms[0], 7);
    EXPECT_TRUE(job.StartGeometry().existing);
    EXPECT_TRUE(job.MainGeometry().existing);
    EXPECT_TRUE(job.MainGeometry().FHasEnergy);
    EXPECT_EQ(job.GeometriesCount(), 0);
}

TEST(QhdFile, TwoFilesAddToOneStore) {
    TResultData first;
    AddWaterJob(first);
    TResultData store;
    store.AddQHDFile(ListOf(first.QhdFileLines(818)));
    store.AddQHDFile(ListOf(first.QhdFileLines(1)));
    EXPECT_EQ(store.JobsCount(), 2);
    EXPECT_EQ(store.Job(1).fname, "Water opt+freq");
}

TEST(QhdFile, MissingJobAbstractStopsTheReadingAfterTheJobName) {
    TResultData two;
    AddWaterJob(two);
    AddWaterJob(two).fname = "second";
    std::vector<std::string> lines = two.QhdFileLines(818);
    std::erase(lines, std::string("[Job abstract]"));
    TResultData store;
    store.AddQHDFile(ListOf(lines));
    ASSERT_EQ(store.JobsCount(), 1);
    EXPECT_EQ(store.Job(0).fname, "Water opt+freq");
    EXPECT_FALSE(store.Job(0).fCorrect);
}

TEST(QhdFile, ModeWithoutDisplacementsMarksTheJobAndTheNextModeIsRead) {
    TResultData saved;
    AddWaterJob(saved);
    std::vector<std::string> lines = saved.QhdFileLines(818);
    const auto marker = std::find(lines.begin(), lines.end(), std::string(cQhdDisplacements));
    ASSERT_NE(marker, lines.end());
    *marker = "[Lost marker]";
    TResultData store;
    store.AddQHDFile(ListOf(lines));
    const TJobData& job = store.Job(0);
    ASSERT_EQ(job.FrequenciesCount(), 2);
    EXPECT_EQ(job.Frequency(0).Count(), 0);
    EXPECT_EQ(job.Frequency(1).Count(), 3);
    EXPECT_TRUE(job.FSignificantReadError);
    EXPECT_FALSE(job.fCorrect);
}

TEST(QhdFile, BadCountRaisesAndKeepsTheJobsBefore) {
    TResultData saved;
    AddWaterJob(saved);
    AddWaterJob(saved);
    std::vector<std::string> lines = saved.QhdFileLines(818);
    // The atom count of the second job's first geometry.
    std::size_t found = 0;
    std::size_t geometries = 0;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == "[Geometry]" && ++geometries == 5) found = i + 3;
    ASSERT_GT(found, 0u);
    for (const std::string bad : {"three", "-1", "1000"}) {
        lines[found] = bad;
        TResultData store;
        EXPECT_THROW(store.AddQHDFile(ListOf(lines)), Exception) << bad;
        EXPECT_EQ(store.JobsCount(), 2) << bad;
        EXPECT_TRUE(store.Job(0).fCorrect) << bad;
        EXPECT_FALSE(store.Job(1).fCorrect) << bad;
    }
}

TEST(QhdFile, FileWithoutHeaderAddsNothing) {
    TResultData saved;
    AddWaterJob(saved);
    std::vector<std::string> lines = saved.QhdFileLines(818);
    lines.erase(lines.begin());
    TResultData store;
    store.AddQHDFile(ListOf(lines));
    EXPECT_EQ(store.JobsCount(), 0);
}

TEST(QhdFile, TruncatedFilesNeverCrash) {
    TResultData saved;
    AddWaterJob(saved);
    AddWaterJob(saved);
    const std::vector<std::string> lines = saved.QhdFileLines(818);
    for (std::size_t cut = 0; cut <= lines.size(); ++cut) {
        const std::vector<std::string> part(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(cut));
        TResultData store;
        try {
            store.AddQHDFile(ListOf(part));
        } catch (const Exception&) {
        }
        EXPECT_LE(store.JobsCount(), 2) << cut;
    }
}

}  // namespace
}  // namespace qm::test
