// Normal-mode blocks written as Gaussian writes them, with the cases real outputs rarely
// show: short last blocks, both table layouts, dummy and frozen atoms, damaged values.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "gaussian/gauss_test_helpers.h"
#include "readers/gaussian_gamess/gaussian_freqblock.h"
#include "results/resultdata_job.h"

namespace qm {
namespace {

std::string Format(const char* format, auto... args) {
    char buf[512];
    std::snprintf(buf, sizeof buf, format, args...);
    return buf;
}

struct Row {
    int atom;
    int an;
    std::vector<TVect> d;  // one per mode of the block
};

struct ValueLine {
    std::string label;  // the first 15 characters, e.g. " Frequencies --"
    std::vector<std::string> values;
};

struct Block {
    int firstmode = 1;
    std::vector<std::string> syms;
    std::vector<ValueLine> values;
    std::vector<Row> rows;
    bool older = false;         // Gaussian 98 layout
    bool heading = true;        // print the table heading
};

// The lines of a block; the line of mode numbers comes first.
std::vector<std::string> BlockLines(const Block& b) {
    const std::size_t n = b.syms.size();
    std::vector<std::string> lines;
    std::string nums;
    std::string syms;
    for (std::size_t c = 0; c < n; ++c) {
        nums += Format("%23d", b.firstmode + static_cast<int>(c));
        syms += Format("%23s", b.syms[c].c_str());
    }
    lines.push_back(nums);
    lines.push_back(syms);
    for (const ValueLine& v : b.values) {
        std::string line = v.label;
        for (std::size_t c = 0; c < v.values.size(); ++c) line += Format(c == 0 ? "%12s" : "%23s", v.values[c].c_str());
        lines.push_back(line);
    }
    if (b.heading) {
        std::string head = b.older ? " Atom AN" : "  Atom  AN";
        for (std::size_t c = 0; c < n; ++c) head += c == 0 ? "      X      Y      Z" : "        X      Y      Z";
        lines.push_back(head);
    } else {
        lines.push_back(" (no heading)");
    }
    for (const Row& r : b.rows) {
        std::string line = b.older ? Format("%4d%4d", r.atom, r.an) : Format("%6d%4d", r.atom, r.an);
        for (const TVect& d : r.d) line += Format("  %7.2f%7.2f%7.2f", d.x, d.y, d.z);
        lines.push_back(line);
    }
    return lines;
}

std::vector<ValueLine> StandardValues(const std::vector<std::string>& freqs) {
    std::vector<std::string> masses(freqs.size(), "1.0000");
    std::vector<std::string> intens(freqs.size(), "2.5000");
    return {{" Frequencies --", freqs}, {" Red. masses --", masses}, {" Frc consts  --", masses},
            {" IR Inten    --", intens}};
}

TIntArray Atoms(std::initializer_list<std::int32_t> values) { return TIntArray(values); }

struct ReadResult {
    test::FakeStore store;
    TJobData job{&store};
    std::int32_t rows = -1;
    TFreqGeometry& mode() { return job.Frequency(job.FrequenciesCount() - 1); }
};

void Read(ReadResult& r, const TParserList& list, std::int32_t begline, const TIntArray& atoms, std::int32_t col) {
    TFreqGeometry& mode = r.job.GrowFrequencies();
    ReadFreqsFromGaussList(mode, list, begline, begline + atoms.Count() + 4, atoms, col, r.rows);
}

std::vector<TVect> Vectors(const TFreqGeometry& mode) {
    std::vector<TVect> out;
    for (std::int32_t i = 0; i < mode.Count(); ++i) out.push_back(mode.GetVect(i));
    return out;
}

void ExpectVectors(const TFreqGeometry& mode, const std::vector<TVect>& expected) {
    ASSERT_EQ(mode.Count(), static_cast<std::int32_t>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const TVect v = mode.GetVect(static_cast<std::int32_t>(i));
        EXPECT_DOUBLE_EQ(v.x, expected[i].x);
        EXPECT_DOUBLE_EQ(v.y, expected[i].y);
        EXPECT_DOUBLE_EQ(v.z, expected[i].z);
    }
}

const TVect kZero{0, 0, 0};

// Four atoms, n modes: displacement of atom a in mode c is (a + c/10, -a, c + 0.5)/10.
std::vector<Row> FourAtomRows(std::size_t n) {
    std::vector<Row> rows;
    const int ans[4] = {8, 6, 1, 1};
    for (int a = 1; a <= 4; ++a) {
        Row r{a, ans[a - 1], {}};
        for (std::size_t c = 0; c < n; ++c)
            r.d.push_back({(a + static_cast<double>(c) / 10) / 10, -a / 10.0, (static_cast<double>(c) + 0.5) / 10});
        rows.push_back(r);
    }
    return rows;
}

TVect Disp(int atom, std::size_t c) {
    // As printed with two decimals.
    const TVect d{(atom + static_cast<double>(c) / 10) / 10, -atom / 10.0, (static_cast<double>(c) + 0.5) / 10};
    auto two = [](double x) { return std::stod(Format("%.2f", x)); };
    return {two(d.x), two(d.y), two(d.z)};
}

TEST(GaussFreqBlockLayout, ShortLastBlockReadsItsColumns) {
    for (std::size_t n : {1u, 2u, 3u}) {
        SCOPED_TRACE(n);
        std::vector<std::string> freqs{"1510.2345", "1620.0001", "3700.5000"};
        freqs.resize(n);
        Block b{7, std::vector<std::string>{"A1", "B2", "A1"}, StandardValues(freqs), FourAtomRows(n)};
        b.syms.resize(n);
        std::vector<std::string> lines = BlockLines(b);
        lines.push_back("");
        lines.push_back(" - Thermochemistry -");
        const TParserList list = test::Lines(lines);
        for (std::size_t c = 0; c < n; ++c) {
            SCOPED_TRACE(c);
            ReadResult r;
            Read(r, list, 0, Atoms({8, 6, 1, 1}), static_cast<std::int32_t>(c));
            EXPECT_EQ(r.rows, 4);
            EXPECT_FALSE(r.job.FSignificantReadError);
            EXPECT_FALSE(r.job.FNonSignificantReadError);
            EXPECT_DOUBLE_EQ(r.mode().FFreq, std::stod(freqs[c]));
            EXPECT_EQ(r.mode().FSym, b.syms[c]);
            EXPECT_TRUE(r.mode().FHasIRInten);
            EXPECT_DOUBLE_EQ(r.mode().FIRInten, 2.5);
            EXPECT_FALSE(r.mode().FHasRamAct);
            ExpectVectors(r.mode(), {Disp(1, c), Disp(2, c), Disp(3, c), Disp(4, c)});
        }
    }
}

TEST(GaussFreqBlockLayout, BothLayoutsGiveTheSameVectorsAndTheirOwnRanges) {
    for (std::int32_t c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        Block b{1, {"A'", "A\"", "A'"}, StandardValues({"100.0", "200.0", "300.0"}), FourAtomRows(3)};
        const TParserList newer = test::Lines(BlockLines(b));
        b.older = true;
        const TParserList older = test::Lines(BlockLines(b));
        ReadResult rn;
        ReadResult ro;
        Read(rn, newer, 0, Atoms({8, 6, 1, 1}), c);
        Read(ro, older, 0, Atoms({8, 6, 1, 1}), c);
        EXPECT_EQ(rn.rows, 4);
        EXPECT_EQ(ro.rows, 4);
        const std::vector<TVect> vn = Vectors(rn.mode());
        const std::vector<TVect> vo = Vectors(ro.mode());
        ASSERT_EQ(vn.size(), 4u);
        ASSERT_EQ(vo.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(vn[i].x, vo[i].x);
            EXPECT_EQ(vn[i].y, vo[i].y);
            EXPECT_EQ(vn[i].z, vo[i].z);
        }
        EXPECT_EQ(rn.mode().Name, ro.mode().Name);
        const std::int32_t b23 = 23 * c;
        // Rows: lines 7..10; heading: line 6.
        const TSourceLineRec rown = rn.mode().sourcelines.GetItem(0);
        const TSourceLineRec rowo = ro.mode().sourcelines.GetItem(0);
        EXPECT_EQ(rown, TSourceLineRec::Make(7, b23 + 11, b23 + 33));
        EXPECT_EQ(rowo, TSourceLineRec::Make(7, b23 + 9, b23 + 31));
        const std::int32_t lastn = rn.mode().sourcelines.Count() - 1;
        const std::int32_t lasto = ro.mode().sourcelines.Count() - 1;
        EXPECT_EQ(rn.mode().sourcelines.GetItem(lastn), TSourceLineRec::Make(6, b23 + 17, b23 + 32));
        EXPECT_EQ(ro.mode().sourcelines.GetItem(lasto), TSourceLineRec::Make(6, b23 + 15, b23 + 30));
        // Value lines: symmetry (cut at the line's length), then the four value lines.
        const std::int32_t symlen = static_cast<std::int32_t>(newer.AnsiLine(1).size());
        EXPECT_EQ(rn.mode().sourcelines.GetItem(4), TSourceLineRec::Make(1, b23 + 16, std::min(b23 + 28, symlen)));
        for (std::int32_t k = 0; k < 4; ++k)
            EXPECT_EQ(rn.mode().sourcelines.GetItem(5 + k), TSourceLineRec::Make(2 + k, b23 + 16, b23 + 28));
    }
}

TEST(GaussFreqBlockLayout, DummyAndGhostCentres) {
    struct Case {
        const char* name;
        std::vector<Row> rows;
        std::vector<TVect> expected;
        std::int32_t rowcount;
    };
    const TVect d1{0.11, -0.12, 0.13};
    const TVect d2{0.21, -0.22, 0.23};
    const TVect d3{0.31, -0.32, 0.33};
    const TVect d4{0.41, -0.42, 0.43};
    const std::vector<Case> cases{
        // Entries: 8, 0 (dummy), 1, -1 (ghost), 1.
        {"no rows for dummy and ghost", {{1, 8, {d1}}, {2, 1, {d3}}, {3, 1, {d4}}}, {d1, kZero, d3, kZero, d4}, 3},
        {"dummy printed with atomic number 0",
         {{1, 8, {d1}}, {2, 0, {d2}}, {3, 1, {d3}}, {4, 1, {d4}}},
         {d1, d2, d3, kZero, d4},
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Block b{1, {"A"}, StandardValues({"500.0"}), c.rows};
        std::vector<std::string> lines = BlockLines(b);
        lines.push_back("");
        const TParserList list = test::Lines(lines);
        ReadResult r;
        Read(r, list, 0, Atoms({8, 0, 1, -1, 1}), 0);
        EXPECT_EQ(r.rows, c.rowcount);
        EXPECT_FALSE(r.job.FSignificantReadError);
        ExpectVectors(r.mode(), c.expected);
        EXPECT_EQ(r.mode().Name, "Frequency 500.00 (A)");
    }
}

TEST(GaussFreqBlockLayout, FrozenAtomsLeftOutOfTheTable) {
    const TVect d1{0.11, -0.12, 0.13};
    const TVect d3{0.31, -0.32, 0.33};
    const TVect d4{0.41, -0.42, 0.43};
    struct Case {
        const char* name;
        std::vector<Row> rows;
        std::vector<std::string> after;  // lines after the table
        std::vector<TVect> expected;
    };
    const std::vector<Case> cases{
        {"inner atom, next block follows", {{1, 6, {d1}}, {3, 6, {d3}}, {4, 1, {d4}}},
         {"                      4", "                      A"}, {d1, kZero, d3, d4, kZero}},
        {"first and last atoms, blank line follows", {{2, 6, {d1}}, {3, 6, {d3}}, {4, 1, {d4}}}, {"", " - x -"},
         {kZero, d1, d3, d4, kZero}},
        {"table at the end of the text", {{1, 6, {d1}}, {4, 1, {d4}}}, {}, {d1, kZero, kZero, d4, kZero}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Block b{1, {"A"}, StandardValues({"42.0"}), c.rows};
        std::vector<std::string> lines = BlockLines(b);
        lines.insert(lines.end(), c.after.begin(), c.after.end());
        const TParserList list = test::Lines(lines);
        ReadResult r;
        Read(r, list, 0, Atoms({6, 6, 6, 1, 1}), 0);
        EXPECT_EQ(r.rows, static_cast<std::int32_t>(c.rows.size()));
        EXPECT_FALSE(r.job.FSignificantReadError);
        EXPECT_FALSE(r.job.FNonSignificantReadError);
        ExpectVectors(r.mode(), c.expected);
        // Only the rows present are source ranges.
        std::int32_t rowranges = 0;
        for (std::int32_t k = 0; k < r.mode().sourcelines.Count(); ++k)
            if (r.mode().sourcelines.GetItem(k).line >= 7) ++rowranges;
        EXPECT_EQ(rowranges, static_cast<std::int32_t>(c.rows.size()));
        EXPECT_EQ(r.mode().Name, "Frequency 42.00 (A)");
    }
}

TEST(GaussFreqBlockLayout, DamagedRowInATableWithoutGapsReadsAsZero) {
    Block b{1, {"A"}, StandardValues({"42.0"}), FourAtomRows(1)};
    std::vector<std::string> lines = BlockLines(b);
    lines[8] = "     2   6     *****  0.10  -0.20";
    const TParserList list = test::Lines(lines);
    ReadResult r;
    Read(r, list, 0, Atoms({8, 6, 1, 1}), 0);
    EXPECT_EQ(r.rows, 4);
    EXPECT_FALSE(r.job.FSignificantReadError);
    EXPECT_TRUE(r.job.FNonSignificantReadError);
    ExpectVectors(r.mode(), {Disp(1, 0), {0, 0.10, -0.20}, Disp(3, 0), Disp(4, 0)});
    EXPECT_EQ(r.mode().Name, "Frequency 42.00 (A)");
}

TEST(GaussFreqBlockLayout, UnreadableAtomNumberInATableWithGapsStopsTheJob) {
    Block b{1, {"A"}, StandardValues({"42.0"}), FourAtomRows(1)};
    std::vector<std::string> lines = BlockLines(b);
    lines.erase(lines.begin() + 10);  // atom 4 frozen out
    lines[8] = "    #2   6     0.20  -0.20   0.05";
    const TParserList list = test::Lines(lines);
    ReadResult r;
    Read(r, list, 0, Atoms({8, 6, 1, 1}), 0);
    EXPECT_TRUE(r.job.FSignificantReadError);
    EXPECT_EQ(r.rows, 1);
    ExpectVectors(r.mode(), {Disp(1, 0)});
    EXPECT_EQ(r.mode().Name, "");
    EXPECT_EQ(r.mode().Description.Count(), 0);
    EXPECT_DOUBLE_EQ(r.mode().FFreq, 0);
}

TEST(GaussFreqBlockLayout, NamesTheModeByFrequencyAndSymmetry) {
    struct Case {
        const char* freq;
        const char* sym;
        const char* name;
    };
    for (const Case& c : std::vector<Case>{{"1234.5678", "A1", "Frequency 1234.57 (A1)"},
                                           {"-153.2071", "B2U", "Frequency -153.21 (B2U)"},
                                           {"0.0000", "?A", "Frequency 0.00 (?A)"},
                                           {"12.3D+02", "E", "Frequency 1230.00 (E)"}}) {
        SCOPED_TRACE(c.freq);
        Block b{1, {c.sym}, StandardValues({c.freq}), FourAtomRows(1)};
        const TParserList list = test::Lines(BlockLines(b));
        ReadResult r;
        Read(r, list, 0, Atoms({8, 6, 1, 1}), 0);
        EXPECT_EQ(r.mode().Name, c.name);
        EXPECT_FALSE(r.job.FNonSignificantReadError);
    }
}

TEST(GaussFreqBlockLayout, ValuesThatDoNotConvert) {
    struct Case {
        const char* name;
        ValueLine line;  // added after the standard lines, or replacing the same label
        bool hasram, hasdip, hasrot;
        double freq, ir, ram, dip, rot;
        bool flagged;
    };
    const std::vector<Case> cases{
        {"Raman activity", {" Raman Activ --", {"12.5000"}}, true, false, false, 42, 2.5, 12.5, 0, 0, false},
        {"Raman overflow", {" Raman Activ --", {"*********"}}, false, false, false, 42, 2.5, 0, 0, 0, true},
        {"dipole strength", {" Dip. str.   --", {"3.2100"}}, false, true, false, 42, 2.5, 0, 3.21, 0, false},
        {"rotatory strength", {" Rot. str.   --", {"-0.7500"}}, false, false, true, 42, 2.5, 0, 0, -0.75, false},
        {"rotatory overflow", {" Rot. str.   --", {"*******"}}, false, false, false, 42, 2.5, 0, 0, 0, true},
        {"frequency overflow", {" Frequencies --", {"*********"}}, false, false, false, 0, 2.5, 0, 0, 0, true},
        {"IR overflow", {" IR Inten    --", {"*********"}}, false, false, false, 42, 0, 0, 0, 0, true},
        {"value missing", {" IR Inten    --", {}}, false, false, false, 42, 0, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ValueLine> values = StandardValues({"42.0"});
        bool replaced = false;
        for (ValueLine& v : values)
            if (v.label == c.line.label) {
                v = c.line;
                replaced = true;
            }
        if (!replaced) values.push_back(c.line);
        Block b{1, {"A"}, values, FourAtomRows(1)};
        const TParserList list = test::Lines(BlockLines(b));
        ReadResult r;
        Read(r, list, 0, Atoms({8, 6, 1, 1}), 0);
        const TFreqGeometry& m = r.mode();
        EXPECT_EQ(m.FHasRamAct, c.hasram);
        EXPECT_EQ(m.FHasDipStr, c.hasdip);
        EXPECT_EQ(m.FHasRotStr, c.hasrot);
        EXPECT_TRUE(m.FHasIRInten);
        EXPECT_DOUBLE_EQ(m.FFreq, c.freq);
        EXPECT_DOUBLE_EQ(m.FIRInten, c.ir);
        EXPECT_DOUBLE_EQ(m.FRamAct, c.ram);
        EXPECT_DOUBLE_EQ(m.FDipStr, c.dip);
        EXPECT_DOUBLE_EQ(m.FRotStr, c.rot);
        EXPECT_EQ(r.job.FNonSignificantReadError, c.flagged);
        EXPECT_FALSE(r.job.FSignificantReadError);
        EXPECT_EQ(m.Count(), 4);
    }
}

TEST(GaussFreqBlockLayout, AbstractRenamesOnlyTheKnownLabels) {
    std::vector<ValueLine> values = StandardValues({"42.0"});
    values.push_back({" Raman Activ --", {"1.0000"}});
    values.push_back({" Dip. str.   --", {"3.2100"}});
    values.push_back({" Rot. str.   --", {"-0.7500"}});
    values.push_back({" E-M angle   --", {"91.0000"}});
    Block b{1, {"A"}, values, FourAtomRows(1)};
    const TParserList list = test::Lines(BlockLines(b));
    ReadResult r;
    Read(r, list, 0, Atoms({8, 6, 1, 1}), 0);
    std::vector<std::string> text;
    for (std::int32_t i = 0; i < r.mode().Description.Count(); ++i)
        text.emplace_back(r.mode().Description.AnsiLine(i));
    EXPECT_EQ(text, (std::vector<std::string>{"Symmetry    A", "Frequency   42.0", "Red. masses 1.0000",
                                              "Frc consts  1.0000", "IR Inten    2.5000", "Raman Activ 1.0000",
                                              "Dip. str.   3.2100", "Rot. str.   -0.7500",
                                              "E-M angle   91.0000"}));
}

TEST(GaussFreqBlockLayout, WithoutHeadingTheRowsStartNineLinesDown) {
    // Seven value lines (symmetry and six values): the rows begin nine lines below the
    // line of mode numbers.
    std::vector<ValueLine> values = StandardValues({"42.0"});
    values.push_back({" Raman Activ --", {"1.0000"}});
    values.push_back({" Depolar     --", {"0.7500"}});
    Block b{1, {"A"}, values, FourAtomRows(1)};
    b.heading = false;
    const TParserList list = test::Lines(BlockLines(b));
    ASSERT_EQ(list.AnsiLine(8), " (no heading)");
    ReadResult r;
    Read(r, list, 0, Atoms({8, 6, 1, 1}), 0);
    EXPECT_EQ(r.rows, 4);
    ExpectVectors(r.mode(), {Disp(1, 0), Disp(2, 0), Disp(3, 0), Disp(4, 0)});
    EXPECT_TRUE(r.mode().FHasRamAct);
}

TEST(GaussFreqBlockLayout, ColumnOutsideTheBlockLeavesTheModeEmpty) {
    Block b{1, {"A"}, StandardValues({"42.0"}), FourAtomRows(1)};
    const TParserList list = test::Lines(BlockLines(b));
    for (const std::int32_t col : {-1, 3, 100}) {
        SCOPED_TRACE(col);
        ReadResult r;
        Read(r, list, 0, Atoms({8, 6, 1, 1}), col);
        EXPECT_EQ(r.rows, 0);
        EXPECT_EQ(r.mode().Count(), 0);
        EXPECT_EQ(r.mode().sourcebeg, 0);
        EXPECT_EQ(r.mode().sourcelast, 8);
        EXPECT_EQ(r.mode().Name, "");
        EXPECT_FALSE(r.job.FSignificantReadError);
        EXPECT_TRUE(r.job.FNonSignificantReadError);
    }
}

TEST(GaussFreqBlockLayout, ReadingAgainEmptiesTheMode) {
    std::vector<ValueLine> withraman = StandardValues({"42.0"});
    withraman.push_back({" Raman Activ --", {"1.0000"}});
    withraman.push_back({" Dip. str.   --", {"3.2100"}});
    const TParserList first = test::Lines(BlockLines(Block{1, {"A"}, withraman, FourAtomRows(1)}));
    Block plain{1, {"B"}, {{" Frequencies --", {"77.0"}}}, FourAtomRows(1)};
    const TParserList second = test::Lines(BlockLines(plain));
    test::FakeStore store;
    TJobData job(&store);
    TFreqGeometry mode(&job);
    std::int32_t rows = 0;
    ReadFreqsFromGaussList(mode, first, 0, 10, Atoms({8, 6, 1, 1}), 0, rows);
    ASSERT_TRUE(mode.FHasRamAct);
    ReadFreqsFromGaussList(mode, second, 0, 10, Atoms({8, 6, 1, 1}), 0, rows);
    EXPECT_EQ(mode.Count(), 4);
    EXPECT_FALSE(mode.FHasRamAct);
    EXPECT_FALSE(mode.FHasIRInten);
    EXPECT_FALSE(mode.FHasDipStr);
    EXPECT_EQ(mode.FSym, "B");
    EXPECT_EQ(mode.Name, "Frequency 77.00 (B)");
    EXPECT_EQ(mode.Description.Count(), 2);
}

TEST(GaussFreqBlockLayout, ModeWithoutJobAndEmptyInput) {
    TFreqGeometry mode;
    std::int32_t rows = -1;
    const TParserList empty;
    ReadFreqsFromGaussList(mode, empty, 0, 10, Atoms({6, 6}), 1, rows);
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(mode.Count(), 2);  // a table that is not there: every atom without a row
    ExpectVectors(mode, {kZero, kZero});

    Block b{1, {"A"}, StandardValues({"*****"}), FourAtomRows(1)};
    const TParserList list = test::Lines(BlockLines(b));
    ReadFreqsFromGaussList(mode, list, 0, 10, Atoms({8, 6, 1, 1}), 0, rows);
    EXPECT_EQ(rows, 4);
    EXPECT_DOUBLE_EQ(mode.FFreq, 0);
    ReadFreqsFromGaussList(mode, list, -5, 10, Atoms({8, 6, 1, 1}), 0, rows);
    ReadFreqsFromGaussList(mode, list, list.Count() + 3, 10, Atoms({8, 6, 1, 1}), 2, rows);
    EXPECT_EQ(rows, 0);
}

}  // namespace
}  // namespace qm
