// Reading multi-job texts into the store: one reader call per window, the removal of
// empty jobs, the names of Gaussian jobs and of SDF stores, punch grid blocks.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/qm_exception.h"
#include "results/resultdata_cutjobs.h"
#include "results/resultdata_store.h"
#include "support/test_env.h"

namespace qm {

inline void PrintTo(const TJobWindow& w, std::ostream* os) { *os << "(" << w.first << ", " << w.last << ")"; }

namespace {

using Lines = std::vector<std::string>;

TParserList MakeList(const Lines& lines) {
    TParserList list;
    for (const std::string& line : lines) list.Add(line);
    return list;
}

std::string At(std::int32_t column, const std::string& text) {
    return std::string(static_cast<std::size_t>(column - 1), ' ') + text;
}

const std::string kDashes = " ----------------------------------";

// A job reader that records its windows, names each job after its first line, and
// gives the job a step geometry unless the window's first line contains "empty".
class RecordingReader {
public:
    TJobWindows windows;
    std::vector<TJobData*> jobs;

    TJobWindowReader Reader() {
        return [this](TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
            windows.push_back({begline, lastline});
            jobs.push_back(&job);
            const std::string first = list.GetAnsiString(begline);
            job.fname = first;
            if (first.find("empty") == std::string::npos) job.GrowGeometries();
        };
    }
};

std::vector<std::string> JobNames(const TResultData& store) {
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < store.JobsCount(); ++i) names.push_back(store.Job(i).fname);
    return names;
}

// ---------------------------------------------------------------------------------------
// The job protocol

TEST(CutJobsStore, ReaderRunsOnANewJobAlreadyInTheStore) {
    TResultData store;
    const TParserList list = MakeList({"a", "b"});
    store.AddNewJob();
    std::int32_t countseen = -1;
    const TResultDataBase* parentseen = nullptr;
    std::int32_t jobnumseen = -1;
    TJobWindow windowseen;
    TJobData& job = store.ReadJobFromWindow(
        list, 0, 1, [&](TJobData& j, const TParserList&, std::int32_t begline, std::int32_t lastline) {
            countseen = store.JobsCount();
            parentseen = j.FParentData;
            jobnumseen = j.fjobnum;
            windowseen = {begline, lastline};
        });
    EXPECT_EQ(countseen, 2);
    EXPECT_EQ(parentseen, &store);
    EXPECT_EQ(jobnumseen, 1);
    EXPECT_EQ(windowseen, (TJobWindow{0, 1}));
    EXPECT_EQ(&store.Job(1), &job);
}

TEST(CutJobsStore, ReaderExceptionReachesTheCallerAndJobsStay) {
    TResultData store;
    const TParserList list =
        MakeList({kDashes, " #P first", " a", kDashes, " #P second fails", " b", kDashes, " #P third", " c"});
    std::int32_t calls = 0;
    const TJobWindowReader reader = [&](TJobData& job, const TParserList&, std::int32_t, std::int32_t) {
        ++calls;
        job.fname = "read " + std::to_string(calls);
        if (calls == 2) throw EConvertError("'x' is not a valid floating point value");
        job.GrowGeometries();
    };
    EXPECT_THROW(store.AddGaussJobsFromList(list, 0, list.Count() - 1, reader), EConvertError);
    // The jobs before it and the partly read one stay; the third is never read and no
    // name is prefixed.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(JobNames(store), (std::vector<std::string>{"read 1", "read 2"}));
}

TEST(CutJobsStore, EmptyReaderLeavesAnEmptyJob) {
    TResultData store;
    const TParserList list = MakeList({"x"});
    store.AddOrcaJobsFromList(list, TJobWindowReader());
    EXPECT_EQ(store.JobsCount(), 1);
    store.AddGamessJobsFromList(list, 0, 0, TJobWindowReader());
    EXPECT_EQ(store.JobsCount(), 1);  // the one empty GAMESS job was removed
}

TEST(CutJobsStore, RemoveOneEmptyJobOnlyForExactlyOneEmptyAddedJob) {
    TResultData store;
    store.AddNewJob().GrowGeometries();
    const std::int32_t firstnew = store.JobsCount();
    EXPECT_FALSE(store.RemoveOneEmptyJob(firstnew));  // nothing added
    store.AddNewJob();
    store.AddNewJob();
    EXPECT_FALSE(store.RemoveOneEmptyJob(firstnew));  // two added: empty ones stay
    EXPECT_EQ(store.JobsCount(), 3);
    store.DeleteJob(2);
    EXPECT_TRUE(store.RemoveOneEmptyJob(firstnew));
    EXPECT_EQ(store.JobsCount(), 1);
    store.AddNewJob().GrowGeometries();
    EXPECT_FALSE(store.RemoveOneEmptyJob(firstnew));  // it has a step
    EXPECT_EQ(store.JobsCount(), 2);
}

// ---------------------------------------------------------------------------------------
// Gaussian

TEST(CutJobsStore, GaussianThreeRouteSectionsGiveThreeNumberedJobs) {
    TResultData store;
    RecordingReader rec;
    const TParserList list =
        MakeList({" Entering Gaussian System", " %chk=a", kDashes, " #P HF/STO-3G", kDashes, " body", kDashes,
                  " #P MP2/STO-3G", kDashes, " body", kDashes, " #P CCSD/STO-3G", kDashes, " Normal termination"});
    store.AddGaussJobsFromList(list, 0, list.Count() - 1, rec.Reader());
    EXPECT_EQ(rec.windows, (TJobWindows{{3, 6}, {7, 10}, {11, 13}}));
    EXPECT_EQ(JobNames(store), (std::vector<std::string>{"Job 1 :  #P HF/STO-3G", "Job 2 :  #P MP2/STO-3G",
                                                         "Job 3 :  #P CCSD/STO-3G"}));
}

TEST(CutJobsStore, GaussianOneRouteSectionKeepsItsNameAndItsEmptyJob) {
    TResultData store;
    RecordingReader rec;
    const TParserList list = MakeList({" banner", kDashes, " #P empty job", kDashes, " text"});
    store.AddGaussJobsFromList(list, 0, list.Count() - 1, rec.Reader());
    EXPECT_EQ(rec.windows, (TJobWindows{{2, 4}}));
    ASSERT_EQ(store.JobsCount(), 1);
    EXPECT_EQ(store.Job(0).fname, " #P empty job");
    EXPECT_FALSE(store.Job(0).JobHasAnything());
}

TEST(CutJobsStore, GaussianWithoutRouteLineReadsOneJobRemovedWhenEmpty) {
    TResultData store;
    RecordingReader rec;
    const TParserList empty = MakeList({" empty", " #P no frame", " x"});
    store.AddGaussJobsFromList(empty, 0, 2, rec.Reader());
    EXPECT_EQ(rec.windows, (TJobWindows{{0, 2}}));
    EXPECT_EQ(store.JobsCount(), 0);

    const TParserList full = MakeList({" archive only", " x", " y"});
    store.AddGaussJobsFromList(full, 1, 2, rec.Reader());
    EXPECT_EQ(rec.windows.back(), (TJobWindow{1, 2}));
    ASSERT_EQ(store.JobsCount(), 1);
    EXPECT_EQ(store.Job(0).fname, " x");  // no prefix
}

TEST(CutJobsStore, GaussianNumbersCountOnlyTheJobsOfTheCall) {
    TResultData store;
    store.AddNewJob().fname = "earlier";
    RecordingReader rec;
    const TParserList list = MakeList({kDashes, " #P empty a", kDashes, " #P b", " x"});
    store.AddGaussJobsFromList(list, 0, list.Count() - 1, rec.Reader());
    // Empty jobs of a cut Gaussian text stay.
    EXPECT_EQ(JobNames(store), (std::vector<std::string>{"earlier", "Job 1 :  #P empty a", "Job 2 :  #P b"}));
    EXPECT_EQ(store.Job(1).fjobnum, 1);
    EXPECT_EQ(store.Job(2).fjobnum, 2);
}

TEST(CutJobsStore, GaussianMultiJobOutputFromFile) {
    TParserList list;
    list.LoadFromFile(test::TestData("gaussian_multi/water_three_jobs.log"));
    ASSERT_EQ(list.Count(), 1519);
    TResultData store;
    RecordingReader rec;
    store.AddGaussJobsFromList(list, 0, list.Count() - 1, rec.Reader());
    // The banner and link-0 lines above the first route section are in no window.
    EXPECT_EQ(rec.windows, (TJobWindows{{81, 589}, {590, 1090}, {1091, 1518}}));
    ASSERT_EQ(store.JobsCount(), 3);
    EXPECT_EQ(store.Job(0).fname, "Job 1 :  #P MP2/STO-3G Density Pop=(Full,NaturalOrbitals)");
    EXPECT_EQ(store.Job(1).fname, "Job 2 :  #P CCD/STO-3G");
    EXPECT_EQ(store.Job(2).fname, "Job 3 :  #P MP4/STO-3G Pop=Full");
}

TEST(CutJobsStore, XtbThroughGaussianIsNeverCutNorRemoved) {
    TResultData store;
    RecordingReader rec;
    const TParserList list = MakeList({" empty", kDashes, " #P external", kDashes, " #P second"});
    store.AddxtbGaussJobFromList(list, 0, list.Count() - 1, rec.Reader());
    EXPECT_EQ(rec.windows, (TJobWindows{{0, 4}}));
    ASSERT_EQ(store.JobsCount(), 1);
    EXPECT_EQ(store.Job(0).fname, " empty");
}

// ---------------------------------------------------------------------------------------
// The other programs

TEST(CutJobsStore, GamessWithoutBeginLineIsOneJobFromLineZeroRemovedWhenEmpty) {
    const TParserList list = MakeList({"empty", "b"});
    TResultData store;
    RecordingReader rec;
    store.AddGamessJobsFromList(list, 0, 1, rec.Reader());
    EXPECT_EQ(rec.windows, (TJobWindows{{0, 1}}));
    EXPECT_EQ(store.JobsCount(), 0);

    const TParserList full = MakeList({"data", "b"});
    store.AddGamessJobsFromList(full, 0, 1, rec.Reader());
    EXPECT_EQ(store.JobsCount(), 1);
}

TEST(CutJobsStore, SeveralGamessRunsKeepTheirEmptyJobs) {
    const std::string begun = At(2, "EXECUTION OF GAMESS BEGUN");
    const TParserList list = MakeList({"head", begun + " empty", "a", begun + " empty", "b"});
    TResultData store;
    RecordingReader rec;
    store.AddGamessJobsFromList(list, 0, list.Count() - 1, rec.Reader());
    EXPECT_EQ(rec.windows, (TJobWindows{{1, 2}, {3, 4}}));
    EXPECT_EQ(store.JobsCount(), 2);
}

TEST(CutJobsStore, GamessUKWithoutBannerGivesNoJob) {
    const TParserList list = MakeList({"GAMESS-UK output", At(51, "===  G A M E S S - U K    ===")});
    TResultData store;
    RecordingReader rec;
    store.AddGamessUKJobsFromList(list, 0, list.Count() - 1, rec.Reader());
    EXPECT_TRUE(rec.windows.empty());
    EXPECT_EQ(store.JobsCount(), 0);
}

TEST(CutJobsStore, OrcaQChemNWChemMolproKeepEmptyJobs) {
    TResultData store;
    RecordingReader rec;
    const TParserList orca = MakeList({"empty orca"});
    store.AddOrcaJobsFromList(orca, rec.Reader());
    const TParserList qchem = MakeList({"empty qchem"});
    store.AddQChemJobsFromList(qchem, rec.Reader());
    const TParserList nwchem = MakeList({"empty nwchem", At(2, "Task  times  cpu: 1s")});
    store.AddNWChemJobsFromList(nwchem, 0, 1, rec.Reader());
    const TParserList molpro = MakeList({"empty", " ATOMIC COORDINATES"});
    store.AddMolproJobsFromList(molpro, rec.Reader());
    EXPECT_EQ(store.JobsCount(), 4);
    EXPECT_EQ(rec.windows, (TJobWindows{{0, 0}, {0, 0}, {0, 1}, {0, 1}}));
}

TEST(CutJobsStore, OrcaCompoundJobWithoutStepNumberMakesNoJob) {
    const TParserList list = MakeList({"h", At(33, "COMPOUND JOB  3"), "a", At(33, "COMPOUND JOB abc"), "b",
                                       At(36, "JOB NUMBER  2"), "c"});
    TResultData store;
    RecordingReader rec;
    store.AddOrcaJobsFromList(list, rec.Reader());
    EXPECT_EQ(rec.windows, (TJobWindows{{1, 3}, {5, 6}}));
}

TEST(CutJobsStore, SDFThreeRecordsMakeAnSDFStore) {
    const TParserList list = MakeList({"m1", "x", "$$$$", "m2", "y", "$$$$", "m3", "z", "$$$$"});
    TResultData store;
    RecordingReader rec;
    store.fName = "set.sdf";
    store.AddSDFJobsFromList(list, 0, list.Count() - 1, rec.Reader());
    EXPECT_EQ(store.JobsCount(), 3);
    EXPECT_EQ(store.fName, "SDF structures");
    EXPECT_TRUE(store.FShowAsUpNode);
}

TEST(CutJobsStore, SDFOneRecordKeepsTheStoreName) {
    const TParserList list = MakeList({"m1", "x", "$$$$"});
    TResultData store;
    RecordingReader rec;
    store.fName = "one.sdf";
    store.AddSDFJobsFromList(list, 0, list.Count() - 1, rec.Reader());
    EXPECT_EQ(store.JobsCount(), 1);
    EXPECT_EQ(store.fName, "one.sdf");
    EXPECT_FALSE(store.FShowAsUpNode);
}

TEST(CutJobsStore, SDFEmptyRecordsAreRemovedAtOnce) {
    const TParserList list =
        MakeList({"m1", "$$$$", "empty m2", "$$$$", "m3", "$$$$", "empty m4", "$$$$", "empty m5", "$$$$"});
    TResultData store;
    RecordingReader rec;
    store.AddSDFJobsFromList(list, 0, list.Count() - 1, rec.Reader());
    EXPECT_EQ(rec.windows.size(), 5U);
    EXPECT_EQ(JobNames(store), (std::vector<std::string>{"m1", "m3"}));
    EXPECT_EQ(store.Job(1).fjobnum, 1);  // the index it was created with after the removal
    EXPECT_EQ(store.fName, "SDF structures");
}

TEST(CutJobsStore, PunchJobThenEveryCubeBlockInFileOrder) {
    const TParserList list = MakeList({" $DATA", " $END", " $CUBE", " g1", " $END", " $CUBE", " g2", " $END"});
    TResultData store;
    RecordingReader rec;
    TJobWindows blocks;
    std::int32_t jobsbeforeblocks = -1;
    const TCubeBlockReader cubes = [&](TResultData& s, const TParserList&, std::int32_t b, std::int32_t l) {
        if (blocks.empty()) jobsbeforeblocks = s.JobsCount();
        blocks.push_back({b, l});
        s.AddNewJob().fname = "grid";
    };
    store.AddGamPunchJobsFromList(list, 0, list.Count() - 1, rec.Reader(), cubes);
    EXPECT_EQ(rec.windows, (TJobWindows{{0, 7}}));
    EXPECT_EQ(blocks, (TJobWindows{{3, 4}, {6, 7}}));
    EXPECT_EQ(jobsbeforeblocks, 1);
    EXPECT_EQ(JobNames(store), (std::vector<std::string>{" $DATA", "grid", "grid"}));
}

TEST(CutJobsStore, EmptyPunchJobIsRemovedButItsBlocksAreRead) {
    const TParserList list = MakeList({" empty", " $CUBE", " g1"});
    TResultData store;
    RecordingReader rec;
    TJobWindows blocks;
    store.AddGamPunchJobsFromList(list, 0, list.Count() - 1, rec.Reader(),
                                  [&](TResultData&, const TParserList&, std::int32_t b, std::int32_t l) {
                                      blocks.push_back({b, l});
                                  });
    EXPECT_EQ(store.JobsCount(), 0);
    EXPECT_EQ(blocks, (TJobWindows{{2, -1}}));
}

// ---------------------------------------------------------------------------------------
// By kind

struct KindCase {
    TJobFileType kind;
    bool cut;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << JobFileTypeName(c.kind); }

class CutJobsByKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(CutJobsByKind, CutKindsAreHandledAndOthersLeftAlone) {
    const KindCase& c = GetParam();
    const TParserList list = MakeList({"some text", "more"});
    TResultData store;
    RecordingReader rec;
    EXPECT_EQ(store.AddCutJobsFromList(list, c.kind, 0, list.Count() - 1, rec.Reader()), c.cut)
        << JobFileTypeName(c.kind);
    if (!c.cut) {
        EXPECT_TRUE(rec.windows.empty());
        EXPECT_EQ(store.JobsCount(), 0);
    }
}

TEST_P(CutJobsByKind, EmptyListAddsNoJob) {
    const TParserList list;
    TResultData store;
    RecordingReader rec;
    store.AddCutJobsFromList(list, GetParam().kind, 0, -1, rec.Reader());
    EXPECT_TRUE(rec.windows.empty()) << JobFileTypeName(GetParam().kind);
    EXPECT_EQ(store.JobsCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CutJobsByKind,
    ::testing::Values(KindCase{jftGauss, true}, KindCase{jftxtbGauss, true}, KindCase{jftGamess, true},
                      KindCase{jftGamessUK, true}, KindCase{jftADF, true}, KindCase{jftCIF, true},
                      KindCase{jftOrca, true}, KindCase{jftQChem, true}, KindCase{jftNWChem, true},
                      KindCase{jftMolpro, true}, KindCase{jftSDF, true}, KindCase{jftGamPunch, true},
                      KindCase{jftGaussOrGamess, false}, KindCase{jftMoldraw, false}, KindCase{jftPDB, false},
                      KindCase{jftJaguar, false}, KindCase{jftUnknown, false}));

struct KindWindowsCase {
    TJobFileType kind;
    Lines lines;
    TJobWindows windows;
    std::int32_t jobs;
};

void PrintTo(const KindWindowsCase& c, std::ostream* os) { *os << JobFileTypeName(c.kind); }

class CutJobsByKindWindows : public ::testing::TestWithParam<KindWindowsCase> {};

TEST_P(CutJobsByKindWindows, EachKindUsesItsOwnCutting) {
    const KindWindowsCase& c = GetParam();
    const TParserList list = MakeList(c.lines);
    TResultData store;
    RecordingReader rec;
    ASSERT_TRUE(store.AddCutJobsFromList(list, c.kind, 0, list.Count() - 1, rec.Reader()));
    EXPECT_EQ(rec.windows, c.windows) << JobFileTypeName(c.kind);
    EXPECT_EQ(store.JobsCount(), c.jobs) << JobFileTypeName(c.kind);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CutJobsByKindWindows,
    ::testing::Values(
        KindWindowsCase{jftGauss, {"h", kDashes, " #a", kDashes, " #b", "x"}, {{2, 3}, {4, 5}}, 2},
        KindWindowsCase{jftxtbGauss, {"h", kDashes, " #a", kDashes, " #b"}, {{0, 4}}, 1},
        KindWindowsCase{jftGamess, {"h", At(2, "EXECUTION OF GAMESS BEGUN"), "a"}, {{1, 2}}, 1},
        KindWindowsCase{jftGamessUK, {"h", At(52, "===  G A M E S S - U K    ==="), "a"}, {{1, 2}}, 1},
        KindWindowsCase{jftADF, {"h", At(44, "R U N   T Y P E"), "a"}, {{1, 2}}, 1},
        KindWindowsCase{jftCIF, {"h", "data_x", "a", "data_y"}, {{1, 2}, {3, 3}}, 2},
        KindWindowsCase{jftOrca, {"h", At(36, "JOB NUMBER  1"), "a", At(36, "JOB NUMBER  2")}, {{1, 3}, {3, 3}}, 2},
        KindWindowsCase{jftQChem, {"h", At(2, "Q-chem begins on Mon"), "a"}, {{1, 2}}, 1},
        KindWindowsCase{jftNWChem, {"h", At(2, "Task  times  cpu:"), "a"}, {{0, 1}}, 1},
        KindWindowsCase{jftMolpro, {" ATOMIC COORDINATES", "a"}, {{0, 1}}, 1},
        KindWindowsCase{jftSDF, {"m", "$$$$", "n", "$$$$"}, {{0, 2}, {2, 3}}, 2},
        KindWindowsCase{jftGamPunch, {" $DATA", " $CUBE", " g"}, {{0, 2}}, 1}));

}  // namespace
}  // namespace qm
