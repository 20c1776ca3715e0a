// The archive entry of a Gaussian job: finding it, cutting it into fragments, and the
// source ranges of the fragments that are used.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gaussian/gauss_test_helpers.h"
#include "readers/gaussian_gamess/resultdata_gaussarc.h"

namespace qm {
namespace {

using test::EntryFields;
using test::Fragments;
using test::Lines;
using test::SourceRecords;
using test::TextOfRecords;
using test::WithSeparator;
using test::WrapEntry;

// A water single point; written with "|", turned into "\" where a test needs it.
const std::string kWaterEntry =
    "1|1|GINC-HOST|SP|RB3LYP|6-31G(d)|H2O1|USER|01-Jan-2024|0||#p B3LYP/6-31G* opt||Water||0,1|O,0,0.,0.,0.11"
    "9|H,0,0.,0.757,-0.477|H,0,0.,-0.757,-0.477||Version=ES64L-G16RevA.03|State=1-A1|HF=-76.0107465|RMSD=3.0e-0"
    "9|Dipole=0.,0.,0.8|PG=C02V [C2(O1),SGV(H2)]||@";

// An output around an entry: the route section, some links, the entry, the end lines.
struct Output {
    std::vector<std::string> lines;
    std::int32_t entrybeg = 0;
};

Output MakeOutput(const std::vector<std::string>& entry) {
    Output out;
    out.lines = {" #p B3LYP/6-31G* opt", " -------------------", " Leave Link  601 at Mon Jan  1 00:00:00 2024",
                 " (Enter /g16/l9999.exe)", " Test job not archived."};
    out.entrybeg = static_cast<std::int32_t>(out.lines.size());
    out.lines.insert(out.lines.end(), entry.begin(), entry.end());
    out.lines.insert(out.lines.end(), {"", "", " Job cpu time:       0 days  0 hours  0 minutes  1.0 seconds.",
                                       " Normal termination of Gaussian 16 at Mon Jan  1 00:00:01 2024."});
    return out;
}

class GaussArcSeparators : public ::testing::TestWithParam<char> {};

TEST_P(GaussArcSeparators, CutsAWrappedEntryIntoItsFields) {
    const std::string flat = WithSeparator(kWaterEntry, GetParam());
    const Output out = MakeOutput(WrapEntry(flat));
    const TParserList list = Lines(out.lines);
    TJobData job;
    WatchArc(job, list, 0, list.Count() - 1);

    EXPECT_EQ(Fragments(job), EntryFields(flat, GetParam()));
    EXPECT_EQ(job.FArcBegLine, out.entrybeg);
    ASSERT_EQ(job.FArcLines.Count(), 27);
    EXPECT_EQ(job.FArcLines.GetAnsiString(3), "SP");
    EXPECT_EQ(job.FArcLines.GetAnsiString(4), "RB3LYP");
    EXPECT_EQ(job.FArcLines.GetAnsiString(5), "6-31G(d)");
    EXPECT_EQ(job.FArcLines.GetAnsiString(11), "#p B3LYP/6-31G* opt");
    // The first fragment starts at column 2, after the blank of the line.
    EXPECT_EQ(job.FArcLines.GetLine(0), (TSourceLineRec{out.entrybeg, 2, 2}));
    EXPECT_EQ(job.FArcLines.GetLine(4), (TSourceLineRec{out.entrybeg, 19, 24}));
    double energy = 0;
    EXPECT_TRUE(job.GetEnergy(energy));
    EXPECT_DOUBLE_EQ(energy, -76.0107465);
}

TEST_P(GaussArcSeparators, SourceRangesCoverExactlyEachFragment) {
    const std::string flat = WithSeparator(kWaterEntry, GetParam());
    const TParserList list = Lines(MakeOutput(WrapEntry(flat)).lines);
    TJobData job;
    WatchArc(job, list, 0, list.Count() - 1);
    ASSERT_GT(job.FArcLines.Count(), 0);
    for (std::int32_t i = 0; i < job.FArcLines.Count(); ++i) {
        job.fSourceLines.Clear();
        ArcLineUsed(job, list, i);
        EXPECT_EQ(TextOfRecords(list, SourceRecords(job)), job.FArcLines.GetAnsiString(i)) << "fragment " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(WindowsAndUnix, GaussArcSeparators, ::testing::Values('|', '\\'),
                         [](const auto& info) { return info.param == '|' ? "Bar" : "Backslash"; });

TEST(GaussArcEntry, WrappedFragmentRecordsTheEndOfOneLineAndTheStartOfTheNext) {
    const TParserList list = Lines({" 1|1|GINC|SP|RHF|STO-3G|H2O1|U|D|0||#p hf/sto-3g||T||0,1|O|HF=-74.96",
                                    " 43288|RMSD=1.e-9||@"});
    TJobData job;
    WatchArc(job, list, 0, 1);
    ASSERT_EQ(job.FArcLines.Count(), 20);
    EXPECT_EQ(job.FArcLines.GetAnsiString(17), "HF=-74.9643288");
    EXPECT_EQ(UseArcLine(job, list, 17), "HF=-74.9643288");
    const std::int32_t len0 = static_cast<std::int32_t>(list.AnsiLine(0).size());
    const std::vector<TSourceLineRec> want{TSourceLineRec::Make(0, len0 - 8, len0), TSourceLineRec::Make(1, 1, 6)};
    EXPECT_EQ(SourceRecords(job), want);
}

TEST(GaussArcEntry, RouteKeywordsOnContinuationLinesAreNoRouteLine) {
    // An old Gaussian route writes "#HF/6-31G*" and "#SP" inside the route; the line
    // nearest the "@" that holds a "#" is then not the route line.
    const TParserList list = Lines({
        " Test job not archived.",
        " 1\\1\\GINC-KOH01\\SP\\RHF\\6-31G(d)\\C1H3B1O1\\ADAM\\26-Jan-2006\\0\\\\#P GFINPUT",
        "  IOP(6/7=3) IOP(3/33=1) IOP(3/36=-1) #HF/6-31G* POP=FULL DENSITY NOSYM",
        "  #SP\\\\BH3CO sp\\\\0,1\\B,0,0.064567,-0.027896,0.013639\\H,0,0.031167,-0.02",
        " 3173,1.216042\\H,0,1.163475,0.052509,-0.468179\\H,0,-0.667785,-0.824243,",
        " -0.512249\\C,0,-0.61187,1.401829,-0.375526\\O,0,-1.072579,2.374082,-0.64",
        " 0747\\\\Version=IA32L-G03RevC.01\\HF=-139.142411\\RMSD=2.588e-05\\PG=C01 [X",
        " (C1H3B1O1)]\\\\@",
    });
    TJobData job;
    WatchArc(job, list, 0, list.Count() - 1);
    EXPECT_EQ(job.FArcBegLine, 1);
    ASSERT_GE(job.FArcLines.Count(), 12);
    EXPECT_EQ(job.FArcLines.GetAnsiString(3), "SP");
    EXPECT_EQ(job.FArcLines.GetAnsiString(4), "RHF");
    EXPECT_EQ(job.FArcLines.GetAnsiString(5), "6-31G(d)");
    EXPECT_EQ(job.FArcLines.GetAnsiString(11),
              "#P GFINPUT IOP(6/7=3) IOP(3/33=1) IOP(3/36=-1) #HF/6-31G* POP=FULL DENSITY NOSYM #SP");
    double energy = 0;
    EXPECT_TRUE(job.GetEnergy(energy));
    EXPECT_DOUBLE_EQ(energy, -139.142411);
}

TEST(GaussArcEntry, RouteMarkFollowedByQIsPassedOver) {
    // A field that begins with "#Q" below the route is no route line, nor is a "#"
    // behind a blank.
    const std::string flat =
        "1|1|GINC-HOST|SP|RHF|STO-3G|H2O1|USER|01-Jan-2024|0||#p hf/sto-3g scf=(tight,maxcycle=500) pop=(full"
        ",nbo) || #Quick look at water #1||0,1|O|H,1,0.96|H,1,0.96,2,104.5||Version=x|HF=-74.96||@";
    const std::vector<std::string> entry = WrapEntry(flat);
    ASSERT_EQ(entry.size(), 3u);
    ASSERT_NE(entry[1].find("#Q"), std::string::npos);  // the "#Q" lies on a line of its own
    const TParserList list = Lines(MakeOutput(entry).lines);
    TJobData job;
    WatchArc(job, list, 0, list.Count() - 1);
    EXPECT_EQ(Fragments(job), EntryFields(flat, '|'));
}

TEST(GaussArcEntry, QMarkLineAloneGivesNoEntry) {
    const TParserList list = Lines({" 1|1|GINC|SP|RHF|STO-3G|H2|U|D|0||#Quick||T||0,1|H|H,1,0.7||HF=-1.1||@"});
    TJobData job;
    WatchArc(job, list, 0, 0);
    EXPECT_FALSE(job.HasArc());
}

TEST(GaussArcEntry, TitleBeginningWithHashStillGivesTheWholeEntry) {
    const std::string flat =
        "1|1|GINC-HOST|SP|RHF|STO-3G|H2O1|USER|01-Jan-2024|0||#p hf/sto-3g scf=(tight,maxcycle=500) pop=(full"
        ",nbo) ||#2 water, a title beginning with a hash||0,1|O|H,1,0.96|H,1,0.96,2,104.5||HF=-74.96||@";
    const TParserList list = Lines(MakeOutput(WrapEntry(flat)).lines);
    TJobData job;
    WatchArc(job, list, 0, list.Count() - 1);
    EXPECT_EQ(Fragments(job), EntryFields(flat, '|'));
}

TEST(GaussArcEntry, RouteOnTheThirdLineOfTheEntry) {
    const std::string flat =
        "1|1|GINC-COMPUTE-NODE-0042.CLUSTER.CHEMISTRY.EXAMPLE-UNIVERSITY.EDU|FOpt|RCCSD(T)-FC|Aug-CC-pVTZ|C6"
        "H12N2O4(1+,2)|SOMEBODY-ELSE|01-Jan-2024|0||#p ccsd(t)/aug-cc-pvtz opt||Title||1,2|C|H,1,1.09||HF=-1.5||@";
    const std::vector<std::string> entry = WrapEntry(flat);
    ASSERT_NE(entry[2].find("#p"), std::string::npos);
    const Output out = MakeOutput(entry);
    const TParserList list = Lines(out.lines);
    TJobData job;
    WatchArc(job, list, 0, list.Count() - 1);
    EXPECT_EQ(job.FArcBegLine, out.entrybeg);
    EXPECT_EQ(Fragments(job), EntryFields(flat, '|'));
}

TEST(GaussArcEntry, RouteAtTheStartOfAContinuationLine) {
    // "\\" ends one line and "#p" begins the next.
    const TParserList list = Lines({" 1\\1\\GINC-HOST\\SP\\RHF\\STO-3G\\H2\\USER\\01-Jan-2024\\0\\\\",
                                    " #p hf/sto-3g\\\\T\\\\0,1\\H\\H,1,0.7\\\\HF=-1.1\\\\@"});
    TJobData job;
    WatchArc(job, list, 0, 1);
    EXPECT_EQ(job.FArcBegLine, 0);
    ASSERT_EQ(job.FArcLines.Count(), 21);
    EXPECT_EQ(job.FArcLines.GetAnsiString(11), "#p hf/sto-3g");
    // The fragment starts on the line of its separator, just after it (past that line's
    // end); its source ranges still cover exactly its text.
    EXPECT_EQ(job.FArcLines.GetLine(11), (TSourceLineRec{0, 53, 64}));
    UseArcLine(job, list, 11);
    EXPECT_EQ(TextOfRecords(list, SourceRecords(job)), "#p hf/sto-3g");
    EXPECT_EQ(job.fSourceLines.GetItem(job.fSourceLines.Count() - 1), (TSourceLineRec{1, 1, 13}));
}

TEST(GaussArcEntry, WindowsWithoutAnEntry) {
    const std::string flat = kWaterEntry;
    const Output out = MakeOutput(WrapEntry(flat));
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::int32_t beg, last;
    };
    std::vector<std::string> noat = out.lines;
    for (std::string& l : noat)
        if (!l.empty() && l.back() == '@') l.pop_back();
    std::vector<std::string> noroute = out.lines;
    for (std::string& l : noroute)
        for (char& c : l)
            if (c == '#') c = '*';
    std::vector<std::string> atinside = {" done @ noon", " 1|1|GINC|SP|RHF", " |STO-3G||#p hf||T||@ x"};
    const std::int32_t n = static_cast<std::int32_t>(out.lines.size());
    const std::vector<Case> cases{
        {"no line ends with @", noat, 0, n - 1},
        {"no route mark", noroute, 0, n - 1},
        {"@ only inside a line", atinside, 0, 2},
        {"window ends before the entry", out.lines, 0, out.entrybeg - 1},
        {"window starts below the route line", out.lines, out.entrybeg + 1, n - 1},
        {"reversed window", out.lines, n - 1, 0},
        {"empty text", {}, 0, 10},
    };
    for (const Case& c : cases) {
        const TParserList list = Lines(c.lines);
        TJobData job;
        job.FArcLines.AddWithPos("stale", 0, 1);
        WatchArc(job, list, c.beg, c.last);
        EXPECT_FALSE(job.HasArc()) << c.name;
    }
}

TEST(GaussArcEntry, EntryOfTheJobWindowOnly) {
    // Two jobs' entries: each window finds its own; an entry whose "@" lies beyond the
    // window's last line is not found.
    const TParserList list = Lines({" 1|1|GINC|SP|RHF|STO-3G|H2|U|D|0||#p hf||T||0,1|H|H,1,0.7||@",
                                    " 1|1|GINC|SP|RHF|STO-3G|H2|U|D|0||#p hf||T||0,1|H|H,1,0.7||",
                                    " HF=-1.1|RMSD=0||@"});
    TJobData job;
    WatchArc(job, list, 1, 1);
    EXPECT_FALSE(job.HasArc());
    WatchArc(job, list, 0, 0);
    EXPECT_EQ(job.FArcLines.Count(), 19);
    WatchArc(job, list, 1, 2);
    EXPECT_EQ(job.FArcBegLine, 1);
    ASSERT_EQ(job.FArcLines.Count(), 22);
    EXPECT_EQ(job.FArcLines.GetAnsiString(19), "HF=-1.1");
}

TEST(GaussArcEntry, OverlongFragmentIsDroppedAndTheNextTakesItsIndex) {
    const std::string big(1200, 'x');
    const std::string flat = "1|1|GINC|Freq|RHF|STO-3G|H2O1|U|D|0||#p hf freq||T||0,1|O|H,1,1.|H,1,1.,2,105.||NImag=0||" +
                             big + "||HF=-74.9||@";
    const TParserList list = Lines(WrapEntry(flat));
    TJobData job;
    WatchArc(job, list, 0, list.Count() - 1);
    std::vector<std::string> want = EntryFields(flat, '|');
    want.erase(std::find(want.begin(), want.end(), big));
    EXPECT_EQ(Fragments(job), want);
    const std::string exact(1000, 'y');
    const std::string flat2 = "1|1|G|SP|RHF|STO-3G|H2|U|D|0||#p hf||" + exact + "||@";
    const TParserList list2 = Lines(WrapEntry(flat2));
    WatchArc(job, list2, 0, list2.Count() - 1);
    EXPECT_EQ(Fragments(job), EntryFields(flat2, '|'));
}

TEST(GaussArcEntry, ASecondWatchReplacesTheFragments) {
    const TParserList list = Lines(MakeOutput(WrapEntry(kWaterEntry)).lines);
    TJobData job;
    WatchArc(job, list, 0, list.Count() - 1);
    const std::int32_t count = job.FArcLines.Count();
    WatchArc(job, list, 0, list.Count() - 1);
    EXPECT_EQ(job.FArcLines.Count(), count);
}

TEST(GaussArcEntry, UseArcLineOutsideTheListGivesNothing) {
    const TParserList list = Lines(MakeOutput(WrapEntry(kWaterEntry)).lines);
    TJobData job;
    WatchArc(job, list, 0, list.Count() - 1);
    const std::int32_t count = job.FArcLines.Count();
    EXPECT_EQ(UseArcLine(job, list, -1), "");
    EXPECT_EQ(UseArcLine(job, list, count), "");
    EXPECT_EQ(job.fSourceLines.Count(), 0);
    EXPECT_EQ(UseArcLine(job, list, 4), "RB3LYP");
    EXPECT_EQ(SourceRecords(job), (std::vector<TSourceLineRec>{job.FArcLines.GetLine(4)}));
}

TEST(GaussArcEntry, RecordsStopAtTheEndOfTheText) {
    const TParserList list = Lines({" first", " ab"});
    TJobData job;
    job.FArcLines.AddWithPos("0123456789", 1, 2);  // runs past the last line
    job.FArcLines.AddWithPos("x", 7, 1);           // beyond the text
    job.FArcLines.Add(std::string_view("no position"));
    ArcLineUsed(job, list, 0);
    EXPECT_EQ(SourceRecords(job), (std::vector<TSourceLineRec>{{1, 2, 3}}));
    job.fSourceLines.Clear();
    ArcLineUsed(job, list, 1);
    ArcLineUsed(job, list, 2);
    EXPECT_EQ(job.fSourceLines.Count(), 0);
    EXPECT_EQ(UseArcLine(job, list, 2), "no position");
}

TEST(GaussArcEntry, StoreWithoutSourceRecordsNothing) {
    test::FakeStore store;
    store.nosource = true;
    const TParserList list = Lines(MakeOutput(WrapEntry(kWaterEntry)).lines);
    TJobData job(&store);
    WatchArc(job, list, 0, list.Count() - 1);
    EXPECT_EQ(UseArcLine(job, list, 5), "6-31G(d)");
    EXPECT_EQ(job.fSourceLines.Count(), 0);
}

TEST(GaussArcEntry, ResultValuesGoIntoTheAbstract) {
    const std::string flat =
        "1|1|GINC|SP|RMP2-FC|STO-3G|H2O1|U|D|0||#P MP2/STO-3G||HF title||0,1|O|H,1,0.99|H,1,0.99,2,106.||"
        "Version=x|State=1-A1|HF=-74.9643288|MP2=-75.0022821|RMSD=2.787e-10|Dipole=0.50,0.,0.37|PG=C02V||@";
    const TParserList list = Lines(WrapEntry(flat));
    TJobData job;
    job.fdescription.Add(std::string_view(" #P MP2/STO-3G"));
    WatchArc(job, list, 0, list.Count() - 1);
    AddArcValuesToDescription(job, list);
    // The title "HF title" is fragment 13, before the results: not listed.
    EXPECT_EQ(test::Abstract(job), (std::vector<std::string>{" #P MP2/STO-3G", "", " |HF=-74.9643288|",
                                                             " |MP2=-75.0022821|", " |Dipole=0.50,0.,0.37|"}));
    ASSERT_EQ(job.fSourceLines.Count(), 4);  // the dipole fragment runs over two lines
    EXPECT_EQ(TextOfRecords(list, {job.fSourceLines.GetItem(0)}), "HF=-74.9643288");
}

TEST(GaussArcEntry, NoAbstractLinesWithoutAnEntry) {
    const TParserList list = Lines({" nothing here"});
    TJobData job;
    AddArcValuesToDescription(job, list);
    EXPECT_EQ(job.fdescription.Count(), 0);
}

TEST(GaussArcEntry, SinglePointKind) {
    struct Case {
        std::vector<std::string> fragments;
        bool sp;
    };
    const std::vector<Case> cases{
        {{"1", "1", "GINC", "SP", "RHF"}, true},
        {{"1", "1", "GINC", "FOpt", "RHF", "STO-3G", "H2", "U", "SP"}, false},  // index 8: too late
        {{"1", "1", "GINC", "sp", "RHF"}, false},
        {{"1", "1", "GINC", " SP", "RHF"}, false},
        {{"SP"}, true},
        {{}, false},
    };
    for (const Case& c : cases) {
        TJobData job;
        for (const std::string& f : c.fragments) job.FArcLines.AddWithPos(f, 0, 1);
        EXPECT_EQ(ArcMarksSinglePoint(job), c.sp) << ::testing::PrintToString(c.fragments);
    }
}

}  // namespace
}  // namespace qm
