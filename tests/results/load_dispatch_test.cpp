// The loading dispatch: readers installed per kind, removals after reading, the file
// roads and the swap-on-success opening road.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "foundation/qm_exception.h"
#include "platform/recording_ui_services.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"
#include "support/test_env.h"

namespace qm {
namespace {

TParserList Text(std::initializer_list<std::string_view> lines) {
    TParserList list;
    for (std::string_view l : lines) list.Add(l);
    return list;
}

// A reader that gives the job a start geometry (so it "has something") when the window's
// first line says "atoms", names the job after that line and marks it correct unless the
// line says "bad"; "raise" raises a conversion error.
void FakeReader(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    const std::string first(list.AnsiLine(begline));
    job.fname = first + " " + std::to_string(begline) + "-" + std::to_string(lastline);
    if (first.find("raise") != std::string::npos) throw EConvertError("'x' is not a valid floating point value");
    if (first.find("atoms") != std::string::npos) {
        job.StartGeometry().Add(TVect{0, 0, 0});
        job.StartGeometry().existing = true;
    }
    job.fCorrect = first.find("bad") == std::string::npos;
}

class LoadDispatch : public ::testing::Test {
protected:
    void SetUp() override { ClearLoadReaders(); }
    void TearDown() override { ClearLoadReaders(); }
    std::unique_ptr<RecordingUiServices> owned = std::make_unique<RecordingUiServices>();
    RecordingUiServices& ui = *owned;
    ScopedUiServices scoped{std::move(owned)};
};

TEST_F(LoadDispatch, EmptyListAddsNothingButClearsNameAndSourceFlag) {
    SetJobReader(jftMoldraw, FakeReader);
    TResultData store;
    store.fType = jftPDB;
    store.fName = "old";
    store.FDoNotShowSource = true;
    EXPECT_EQ(AddFromList(store, TParserList{}, jftMoldraw, 0, -1), TLoadOutcome::Empty);
    EXPECT_EQ(store.JobsCount(), 0);
    EXPECT_EQ(store.fType, jftPDB);
    EXPECT_TRUE(store.fName.empty());
    EXPECT_FALSE(store.FDoNotShowSource);
}

struct RemovalCase {
    TJobFileType kind;
    const char* firstline;
    int jobsafter;
};

class LoadDispatchRemoval : public LoadDispatch, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(LoadDispatchRemoval, AppliesTheKindsRemovalRule) {
    const RemovalCase c = GetParam();
    SetJobReader(c.kind, FakeReader);
    TResultData store;
    AddFromList(store, Text({c.firstline, "second line"}), c.kind, 0, 1);
    EXPECT_EQ(store.JobsCount(), c.jobsafter);
    EXPECT_EQ(store.fType, c.kind);
    EXPECT_TRUE(ui.entries.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LoadDispatchRemoval,
    ::testing::Values(
        // One-empty removal: an empty job goes, a job with atoms stays.
        RemovalCase{jftMoldraw, "nothing", 0}, RemovalCase{jftMoldraw, "atoms", 1},
        RemovalCase{jftMolden, "nothing", 0}, RemovalCase{jftFCH, "nothing", 0},
        // Not-correct removal: Jaguar, Dalton, Turbomole drop an incorrect job even with atoms.
        RemovalCase{jftJaguar, "atoms bad", 0}, RemovalCase{jftJaguar, "atoms", 1},
        RemovalCase{jftDalton, "bad", 0}, RemovalCase{jftTurbomole, "atoms bad", 0},
        // No removal: the job stays whatever it holds.
        RemovalCase{jftPDB, "nothing", 1}, RemovalCase{jftxtbout, "nothing", 1},
        RemovalCase{jftQChem, "bad", 1}, RemovalCase{jftOrca, "bad", 1}));

TEST_F(LoadDispatch, KindWithoutInstalledReaderAddsNothingAndSaysWhyByItsReadableName) {
    TResultData store;
    EXPECT_EQ(AddFromList(store, Text({"anything"}), jftMolcas, 0, 0), TLoadOutcome::NoReader);
    EXPECT_EQ(store.JobsCount(), 0);
    EXPECT_EQ(store.fType, jftMolcas);
    // The dispatch reports through its outcome; the roads show the message.
    EXPECT_TRUE(ui.entries.empty());
    EXPECT_EQ(NoReaderMessage(jftMolcas), "There is no reader for Molcas outputs yet.");
    EXPECT_EQ(LoadOutcomeMessage(TLoadOutcome::NoReader, jftGamess, "dvb.out"),
              "dvb.out is a GAMESS output. There is no reader for GAMESS outputs yet.");
    EXPECT_EQ(LoadOutcomeMessage(TLoadOutcome::NoReader, jftOrcaHess, "a.hess"),
              "a.hess is an ORCA Hessian file. There is no reader for ORCA Hessian files yet.");
}

TEST_F(LoadDispatch, EveryKindHasAReadableNameWithoutTheEnumerator) {
    for (int k = 0; k < JobFileTypesCount; ++k) {
        const auto kind = static_cast<TJobFileType>(k);
        const std::string message = LoadOutcomeMessage(TLoadOutcome::NoReader, kind, "f");
        EXPECT_FALSE(JobFileTypeReadableName(kind).empty()) << JobFileTypeName(kind);
        EXPECT_EQ(message.find("jft"), std::string::npos) << message;
    }
    EXPECT_EQ(LoadOutcomeMessage(TLoadOutcome::Empty, jftGauss, "a.log"), "The file a.log is empty.");
    EXPECT_NE(LoadOutcomeMessage(TLoadOutcome::UnknownKind, jftUnknown, "t.txt").find("t.txt is no file of a kind"),
              std::string::npos);
}

TEST_F(LoadDispatch, KindsReadByNothingHereAddNothing) {
    for (TJobFileType kind : {jftchk, jftSpartanOut, jftMultXYZEmpire, jftGromacsxtc, jftGromacstrr,
                              jftGamessBomdIRC, jftGamessTRJ, jftUnknown}) {
        TResultData store;
        store.fName = "x";
        EXPECT_EQ(AddFromList(store, Text({"line"}), kind, 0, 0),
                  kind == jftUnknown ? TLoadOutcome::UnknownKind : TLoadOutcome::NoReader);
        EXPECT_EQ(store.JobsCount(), 0);
        EXPECT_EQ(store.fType, kind);
        EXPECT_TRUE(store.fName.empty());
        EXPECT_TRUE(KindHasNoReader(kind));
    }
    EXPECT_TRUE(ui.entries.empty());
}

TEST_F(LoadDispatch, GaussOrGamessIsResolvedByContent) {
    SetJobReader(jftGauss, FakeReader);
    SetJobReader(jftGamess, FakeReader);
    TResultData store;
    AddFromList(store, Text({" Entering Gaussian System, Link 0=g16", "atoms"}), jftGaussOrGamess, 0, 1);
    EXPECT_EQ(store.fType, jftGauss);
    TResultData other;
    AddFromList(other, Text({" GAMESS VERSION", "atoms"}), jftGaussOrGamess, 0, 1);
    EXPECT_EQ(other.fType, jftGamess);
}

TEST_F(LoadDispatch, GaussianTextIsCutAtRouteLines) {
    SetJobReader(jftGauss, FakeReader);
    TResultData store;
    const TParserList list = Text({" -----", " #p opt atoms", " -----", "x", " -----", " #p freq atoms", " -----", "y"});
    AddFromList(store, list, jftGauss, 0, list.Count() - 1);
    ASSERT_EQ(store.JobsCount(), 2);
    EXPECT_EQ(store.Job(0).fname, "Job 1 :  #p opt atoms 1-4");
    EXPECT_EQ(store.Job(1).fname, "Job 2 :  #p freq atoms 5-7");
}

TEST_F(LoadDispatch, ReaderExceptionReachesCallerAndKeepsEarlierJobs) {
    SetJobReader(jftGauss, FakeReader);
    TResultData store;
    const TParserList list = Text({" #p atoms", " -----", " #p raise", " -----"});
    EXPECT_THROW(AddFromList(store, list, jftGauss, 0, list.Count() - 1), EConvertError);
    EXPECT_EQ(store.JobsCount(), 2);  // the first job and the partly read one
}

TEST_F(LoadDispatch, StoreReaderAddsItsOwnJobs) {
    SetLoadReaders(jftMultyStructXYZ, {{}, [](TResultData& s, const TParserList& l) {
                                           for (int i = 0; i < l.Count(); ++i) s.AddNewJob().fname = l.AnsiLine(i);
                                       }, {}});
    TResultData store;
    AddFromList(store, Text({"a", "b", "c"}), jftMultyStructXYZ, 0, 2);
    EXPECT_EQ(store.JobsCount(), 3);
}

TEST_F(LoadDispatch, AddFromFileMarksEveryAddedJobWithItsFile) {
    SetJobReader(jftMoldraw, FakeReader);
    test::TempDir dir;
    test::WriteFile(dir / "one.mol", "atoms one\r\nmore\r\n");
    test::WriteFile(dir / "two.mol", "atoms two\nmore\n");
    TResultData store;
    AddFromFile(store, dir / "one.mol", jftMoldraw);
    AddFromFile(store, dir / "two.mol", jftMoldraw);
    ASSERT_EQ(store.JobsCount(), 2);
    EXPECT_EQ(store.Job(0).fname, "atoms one 0-1");  // CR before LF dropped
    EXPECT_EQ(store.Job(0).ffulldescr.AnsiLine(0), "Source file: " + (dir / "one.mol").string());
    EXPECT_EQ(store.Job(1).ffulldescr.AnsiLine(0), "Source file: " + (dir / "two.mol").string());
    EXPECT_EQ(store.Job(0).ffulldescr.Count(), 1);
    EXPECT_TRUE(store.Job(1).FHasFileName);
    EXPECT_EQ(store.Job(1).FFileName, (dir / "two.mol").string());
    EXPECT_EQ(store.fFileName, (dir / "two.mol").string());
}

TEST_F(LoadDispatch, AddFromFileWithoutJobsStillNamesTheStore) {
    SetJobReader(jftMoldraw, FakeReader);
    test::TempDir dir;
    test::WriteFile(dir / "empty.mol", "nothing here\n");
    TResultData store;
    AddFromFile(store, dir / "empty.mol", jftMoldraw);
    EXPECT_EQ(store.JobsCount(), 0);
    EXPECT_EQ(store.fName, "empty.mol");
    EXPECT_EQ(store.fFileName, (dir / "empty.mol").string());
    EXPECT_GT(store.fDateTime, 40000.0);  // days since 1899: any date after 2009
}

TEST_F(LoadDispatch, FailedLoadLeavesThePreviousStore) {
    SetJobReader(jftMoldraw, FakeReader);
    test::TempDir dir;
    test::WriteFile(dir / "good.mol", "atoms\n");
    test::WriteFile(dir / "bad.mol", "raise\n");
    TResultData store;
    std::string error;
    ASSERT_TRUE(LoadFileIntoStore(store, dir / "good.mol", jftMoldraw, error)) << error;
    ASSERT_EQ(store.JobsCount(), 1);
    EXPECT_FALSE(LoadFileIntoStore(store, dir / "bad.mol", jftMoldraw, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(store.JobsCount(), 1);
    EXPECT_EQ(store.fFileName, (dir / "good.mol").string());
    EXPECT_FALSE(LoadFileIntoStore(store, dir / "missing.mol", jftMoldraw, error));
    EXPECT_EQ(store.JobsCount(), 1);
}

TEST_F(LoadDispatch, LoadFileIntoStoreRefusesWhatGivesNoJobsWithItsReason) {
    SetJobReader(jftMoldraw, FakeReader);
    test::TempDir dir;
    test::WriteFile(dir / "good.mol", "atoms\n");
    test::WriteFile(dir / "empty.log", "");
    test::WriteFile(dir / "notes.txt", "a shopping list\nbread\n");
    test::WriteFile(dir / "water.out", " GAMESS VERSION = 30 SEP 2018 (R3)\n");
    std::filesystem::create_directory(dir / "folder.log");
    ASSERT_EQ(::mkfifo((dir / "pipe.log").c_str(), 0600), 0);
    TResultData store;
    std::string error;
    ASSERT_TRUE(LoadFileIntoStore(store, dir / "good.mol", jftMoldraw, error)) << error;
    struct Case {
        std::string file;
        std::string reason;
    };
    const Case cases[] = {
        {"empty.log", "is empty"},
        {"notes.txt", "is no file of a kind the program reads"},
        {"water.out", "There is no reader for GAMESS outputs yet"},
        {"folder.log", "is a folder"},
        {"pipe.log", "is not a regular file"},  // refused at once, not waited on
        {"missing.log", "does not exist"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(LoadFileIntoStore(store, dir / c.file, jftUnknown, error)) << c.file;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(error.find("jft"), std::string::npos) << error;
        EXPECT_EQ(store.JobsCount(), 1);
        EXPECT_EQ(store.fFileName, (dir / "good.mol").string());
    }
    EXPECT_TRUE(ui.entries.empty());
}

TEST_F(LoadDispatch, AutoProcessingWithUndetectableKindAddsNothingAndRestoresHints) {
    test::TempDir dir;
    test::WriteFile(dir / "noise.zzz", "\x01\x02 nothing known\n");
    SetDoNotShowSpecHints(false);
    TResultData store;
    ReadFromFileForAutoProcessing(store, dir / "noise.zzz", jftUnknown);
    EXPECT_EQ(store.JobsCount(), 0);
    EXPECT_FALSE(DoNotShowSpecHints());
}

TEST_F(LoadDispatch, ReadFromListReplacesTheJobs) {
    SetJobReader(jftPDB, FakeReader);
    TResultData store;
    AddFromList(store, Text({"atoms"}), jftPDB, 0, 0);
    ReadFromList(store, Text({"atoms again"}), jftPDB, 0, 0);
    ASSERT_EQ(store.JobsCount(), 1);
    EXPECT_EQ(store.Job(0).fname, "atoms again 0-0");
}

}  // namespace
}  // namespace qm
