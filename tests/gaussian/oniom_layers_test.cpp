// ONIOM layers of Gaussian jobs: the layer letters of the molecule echo, the fallback to
// the groups of the coordinate table, and where the values are stored.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gaussian/gauss_test_helpers.h"
#include "readers/gaussian_gamess/gaussian_oniom.h"
#include "results/resultdata_job.h"
#include "support/test_env.h"

namespace qm {
namespace {

constexpr std::string_view kInputTitle = "Input orientation:";
constexpr std::string_view kStandardTitle = "Standard orientation:";

struct EchoAtom {
    const char* element;
    const char* layer;  // the sixth word and what follows; "" for none
};

std::string Format(const char* format, auto... args) {
    char buf[256];
    std::snprintf(buf, sizeof buf, format, args...);
    return buf;
}

// The echo of an ONIOM molecule specification as Gaussian 16 prints it.
void AddEcho(std::vector<std::string>& lines, const std::vector<EchoAtom>& atoms, bool threelayers = false) {
    lines.push_back(" Symbolic Z-matrix:");
    lines.push_back(" Charge =  0 Multiplicity = 1 for low   level calculation on real  system.");
    if (threelayers) {
        lines.push_back(" Charge =  0 Multiplicity = 1 for med   level calculation on mid   system.");
        lines.push_back(" Charge =  0 Multiplicity = 1 for low   level calculation on mid   system.");
    }
    lines.push_back(" Charge =  0 Multiplicity = 1 for high  level calculation on model system.");
    lines.push_back(threelayers ? " Charge =  0 Multiplicity = 1 for med   level calculation on model system."
                                : " Charge =  0 Multiplicity = 1 for low   level calculation on model system.");
    for (std::size_t i = 0; i < atoms.size(); ++i)
        lines.push_back(Format(" %-18s0%11.5f%10.5f%10.5f %s", atoms[i].element, 0.5 * static_cast<double>(i), -1.25,
                               0.0, atoms[i].layer));
    lines.push_back(" ");
}

// A coordinate table as Gaussian 16 prints it, with the given "atomic type" column.
void AddTable(std::vector<std::string>& lines, std::string_view title, const std::vector<std::string>& types) {
    lines.push_back("                         " + std::string(title));
    lines.push_back(" ---------------------------------------------------------------------");
    lines.push_back(" Center     Atomic      Atomic             Coordinates (Angstroms)");
    lines.push_back(" Number     Number       Type             X           Y           Z");
    lines.push_back(" ---------------------------------------------------------------------");
    for (std::size_t i = 0; i < types.size(); ++i)
        lines.push_back(Format("%7d%11d%12s    %12.6f%12.6f%12.6f", static_cast<int>(i + 1), 6, types[i].c_str(),
                               0.5 * static_cast<double>(i), -1.25, 0.0));
    lines.push_back(" ---------------------------------------------------------------------");
}

// A job with `atomscount` carbons in slot 0 (and optionally slot 1), a start and a final
// geometry and `steps` step geometries, each with one position per atom.
struct OniomJob {
    test::FakeStore store;
    TJobData job{&store};

    OniomJob(std::int32_t atomscount, std::int32_t steps, std::string_view title = kInputTitle,
             TOrient slot = cStandardOrient) {
        TOrientSlot& s = job.SourceAtoms(slot);
        s.existing = true;
        s.orientstring = std::string(title);
        for (std::int32_t i = 0; i < atomscount; ++i) s.atoms.Add(6);
        for (std::int32_t i = 0; i < atomscount; ++i) job.fatoms.Add(6);
        Fill(job.StartGeometry(), atomscount);
        Fill(job.MainGeometry(), atomscount);
        for (std::int32_t k = 0; k < steps; ++k) Fill(job.GrowGeometries(), atomscount);
    }

    static void Fill(TStepGeometry& g, std::int32_t n) {
        for (std::int32_t i = 0; i < n; ++i) g.Add(TVect{static_cast<double>(i), 0, 0});
    }
};

// The "Oniom atom numbers" column of a geometry: its values and layer flag.
struct OniomProp {
    std::vector<std::int32_t> values;
    bool isoniom = false;
    bool isinteger = false;
};

std::optional<OniomProp> PropOf(const TStepGeometry& g) {
    for (std::int32_t i = 0; i < g.PropsCount(); ++i) {
        const TAtomPropRec& p = g.Prop(i);
        if (p.name != cOniomPropName) continue;
        OniomProp out;
        for (const double v : p.values) out.values.push_back(static_cast<std::int32_t>(v));
        out.isoniom = p.IsOniom;
        out.isinteger = p.IsInteger;
        return out;
    }
    return std::nullopt;
}

// Every geometry of the job carries the same column.
void ExpectEverywhere(const TJobData& job, const std::vector<std::int32_t>& values, bool isoniom) {
    std::vector<const TStepGeometry*> geoms{&job.StartGeometry(), &job.MainGeometry()};
    for (std::int32_t i = 0; i < job.GeometriesCount(); ++i) geoms.push_back(&job.Geometry(i));
    for (std::size_t g = 0; g < geoms.size(); ++g) {
        SCOPED_TRACE(g);
        const std::optional<OniomProp> prop = PropOf(*geoms[g]);
        ASSERT_TRUE(prop.has_value());
        EXPECT_EQ(prop->values, values);
        EXPECT_EQ(prop->isoniom, isoniom);
        EXPECT_TRUE(prop->isinteger);
        EXPECT_EQ(geoms[g]->PropsCount(), 1);
    }
}

void ExpectNowhere(const TJobData& job) {
    EXPECT_FALSE(PropOf(job.StartGeometry()).has_value());
    EXPECT_FALSE(PropOf(job.MainGeometry()).has_value());
    for (std::int32_t i = 0; i < job.GeometriesCount(); ++i) EXPECT_FALSE(PropOf(job.Geometry(i)).has_value());
}

TEST(GaussOniomLayers, LayerWordGivesItsLayer) {
    struct Case {
        std::string_view word;
        std::int32_t layer;
    };
    for (const Case& c : std::vector<Case>{{"H", 3},
                                           {"M", 2},
                                           {"L", 1},
                                           {"h", 3},
                                           {"m", 2},
                                           {"l", 1},
                                           {"High", 3},
                                           {"Low", 1},
                                           {"medium", 2},
                                           {"X", 3},
                                           {"1", 3},
                                           {"-", 3},
                                           {"", 3}}) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(OniomLayerFromWord(c.word), c.layer);
    }
}

struct EchoCase {
    const char* name;
    std::vector<EchoAtom> atoms;
    std::vector<std::int32_t> expected;
};

TEST(GaussOniomLayers, EchoLayersGoToEveryGeometry) {
    const std::vector<EchoCase> cases{
        {"upper case", {{"C", "H"}, {"C", "M"}, {"H", "L"}, {"O", "H"}}, {3, 2, 1, 3}},
        {"lower case", {{"C", "h"}, {"C", "m"}, {"H", "l"}, {"O", "l"}}, {3, 2, 1, 1}},
        {"link atoms", {{"C", "H"}, {"C", "L H 1"}, {"H", "L"}}, {3, 1, 1}},
        {"force-field labels", {{"C-CT-0.18", "H"}, {"H-HC-0.06", "L H-HC 1"}, {"N-N3--0.3", "M"}}, {3, 1, 2}},
        {"other first characters", {{"C", "X"}, {"C", "1"}, {"C", "Q"}, {"C", "L"}}, {3, 3, 3, 1}},
        {"no layer word", {{"C", ""}, {"C", "L"}}, {3, 1}},
    };
    for (const EchoCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto n = static_cast<std::int32_t>(c.atoms.size());
        OniomJob oj(n, 3);
        std::vector<std::string> lines{" #p oniom(b3lyp/6-31g(d):uff) opt", " "};
        AddEcho(lines, c.atoms);
        AddTable(lines, kInputTitle, std::vector<std::string>(c.atoms.size(), "0"));
        const TParserList list = test::Lines(lines);
        ReadOniomNumbersFromGaussList(oj.job, list, 0, list.Count() - 1);
        ExpectEverywhere(oj.job, c.expected, true);
        // The atom lines, each recorded whole as a source line of the job.
        const std::vector<TSourceLineRec> recs = test::SourceRecords(oj.job);
        ASSERT_EQ(recs.size(), c.atoms.size());
        for (std::size_t i = 0; i < recs.size(); ++i) {
            const std::int32_t line = 6 + static_cast<std::int32_t>(i);
            EXPECT_EQ(recs[i].line, line);
            EXPECT_EQ(recs[i].first, 1);
            EXPECT_EQ(recs[i].last, list.AnsiLine(line).size());
        }
    }
}

TEST(GaussOniomLayers, ThreeLayerEcho) {
    OniomJob oj(5, 0);
    std::vector<std::string> lines;
    AddEcho(lines, {{"C", "H"}, {"C", "M"}, {"C", "M"}, {"C", "L"}, {"H", "L"}}, true);
    const TParserList list = test::Lines(lines);
    ReadOniomNumbersFromGaussList(oj.job, list, 0, list.Count() - 1);
    ExpectEverywhere(oj.job, {3, 2, 2, 1, 1}, true);
}

TEST(GaussOniomLayers, EchoEndingAtTheWindowOrTheText) {
    // No blank line after the atom lines: they run to the end of the window.
    OniomJob oj(3, 1);
    std::vector<std::string> lines;
    AddEcho(lines, {{"C", "H"}, {"C", "L"}, {"C", "L"}});
    lines.pop_back();  // the blank line
    const TParserList list = test::Lines(lines);
    ReadOniomNumbersFromGaussList(oj.job, list, 0, list.Count() - 1);
    ExpectEverywhere(oj.job, {3, 1, 1}, true);

    OniomJob past(3, 1);
    ReadOniomNumbersFromGaussList(past.job, list, 0, list.Count() + 10);
    ExpectEverywhere(past.job, {3, 1, 1}, true);
}

struct MismatchCase {
    const char* name;
    std::int32_t echoatoms;  // atom lines in the echo; -1: no echo
    std::vector<std::string> types;
    std::vector<std::int32_t> expected;
};

TEST(GaussOniomLayers, EchoThatDoesNotMatchFallsBackToTableGroups) {
    const std::vector<MismatchCase> cases{
        {"one line more", 5, {"0", "0", "0", "0"}, {1, 1, 1, 1}},
        {"one line less", 3, {"5", "5", "7", "0"}, {1, 1, 2, 3}},
        {"no echo", -1, {"7", "0", "7", "3", "0"}, {1, 2, 1, 3, 2}},
        {"negative and unreadable types", -1, {"-1", "x", "-1", "2"}, {1, 2, 1, 3}},
    };
    for (const MismatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        OniomJob oj(static_cast<std::int32_t>(c.types.size()), 2);
        std::vector<std::string> lines{" #p oniom(b3lyp/6-31g(d):uff)", " "};
        if (c.echoatoms >= 0) AddEcho(lines, std::vector<EchoAtom>(static_cast<std::size_t>(c.echoatoms), {"C", "L"}));
        AddTable(lines, kInputTitle, c.types);
        const TParserList list = test::Lines(lines);
        ReadOniomNumbersFromGaussList(oj.job, list, 0, list.Count() - 1);
        ExpectEverywhere(oj.job, c.expected, false);
        EXPECT_EQ(oj.job.StartGeometry().Prop(0).digitscount, 0);
        EXPECT_TRUE(test::SourceRecords(oj.job).empty());
    }
}

TEST(GaussOniomLayers, TableOfTheFirstSlotIsUsed) {
    // Slot 0 holds the standard orientation: its table, not the input one, gives groups.
    OniomJob oj(3, 1, kStandardTitle, cStandardOrient);
    std::vector<std::string> lines;
    AddTable(lines, kInputTitle, {"4", "4", "4"});
    AddTable(lines, kStandardTitle, {"1", "2", "1"});
    const TParserList list = test::Lines(lines);
    ReadOniomNumbersFromGaussList(oj.job, list, 0, list.Count() - 1);
    ExpectEverywhere(oj.job, {1, 2, 1}, false);

    // Without slot 0 the job's first slot is slot 1.
    OniomJob inputonly(3, 1, kInputTitle, cInputOrient);
    ASSERT_EQ(inputonly.job.GetFirstOrient(), cInputOrient);
    ReadOniomNumbersFromGaussList(inputonly.job, list, 0, list.Count() - 1);
    ExpectEverywhere(inputonly.job, {1, 1, 1}, false);
}

TEST(GaussOniomLayers, OlderTableWithItsFirstRowFurtherDown) {
    // Gaussian 98 prints a longer heading; the first row has its "1" at column 5.
    OniomJob oj(3, 0);
    const TParserList list = test::Lines({
        "                         Input orientation:",
        " ---------------------------------------------------------------------",
        " Center     Atomic     Atomic              Coordinates (Angstroms)",
        " Number     Number      Type              X           Y           Z",
        " ---------------------------------------------------------------------",
        " (extra heading line)",
        "    1          6             9        0.000000    0.000000    0.000000",
        "    2          6             9        1.000000    0.000000    0.000000",
        "    3          1             4        2.000000    0.000000    0.000000",
        " ---------------------------------------------------------------------",
    });
    ReadOniomNumbersFromGaussList(oj.job, list, 0, list.Count() - 1);
    ExpectEverywhere(oj.job, {1, 1, 2}, false);
}

TEST(GaussOniomLayers, NothingIsStoredWithoutEchoOrTable) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
    };
    std::vector<Case> cases;
    cases.push_back({"empty text", {}});
    cases.push_back({"no table", {" #p oniom(b3lyp/6-31g(d):uff)", " Symbolic Z-matrix:", " C 0 0. 0. 0. H"}});
    cases.push_back({"title at the end of the text", {" x", "                         Input orientation:", " ----", " a", " b"}});
    cases.push_back({"no first row", {"                         Input orientation:", " ----", " a", " b", " c", " d", " e"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OniomJob oj(3, 2);
        const TParserList list = test::Lines(c.lines);
        ReadOniomNumbersFromGaussList(oj.job, list, 0, list.Count() - 1);
        ExpectNowhere(oj.job);
    }
}

TEST(GaussOniomLayers, OnlyTheWindowIsSearched) {
    std::vector<std::string> lines;
    AddEcho(lines, {{"C", "L"}, {"C", "L"}});
    const auto echoend = static_cast<std::int32_t>(lines.size());
    AddTable(lines, kInputTitle, {"3", "8"});
    const TParserList list = test::Lines(lines);

    OniomJob oj(2, 0);
    ReadOniomNumbersFromGaussList(oj.job, list, echoend, list.Count() - 1);
    ExpectEverywhere(oj.job, {1, 2}, false);

    OniomJob none(2, 0);
    ReadOniomNumbersFromGaussList(none.job, list, echoend + 1, list.Count() - 1);
    ExpectNowhere(none.job);
}

TEST(GaussOniomLayers, GeometriesWithOtherAtomCountsAreLeftAlone) {
    OniomJob oj(3, 2);
    oj.job.StartGeometry().Clear();  // no positions: the column does not fit
    std::vector<std::string> lines;
    AddEcho(lines, {{"C", "H"}, {"C", "L"}, {"C", "L"}});
    const TParserList list = test::Lines(lines);
    ReadOniomNumbersFromGaussList(oj.job, list, 0, list.Count() - 1);
    EXPECT_FALSE(PropOf(oj.job.StartGeometry()).has_value());
    ASSERT_TRUE(PropOf(oj.job.MainGeometry()).has_value());
    EXPECT_EQ(PropOf(oj.job.Geometry(1))->values, (std::vector<std::int32_t>{3, 1, 1}));
}

TEST(GaussOniomLayers, RealOutputWithoutLayerEchoGivesOneGroup) {
    // A Gaussian 16 job without ONIOM: its echo has no per-level lines, so the "Type"
    // column of the standard orientation table (all 0) gives one group.
    TParserList list;
    list.LoadFromFile(test::TestData("gaussian/freq_dvb_raman.out"));
    ASSERT_GT(list.Count(), 0);
    OniomJob oj(20, 1, kStandardTitle, cStandardOrient);
    ReadOniomNumbersFromGaussList(oj.job, list, 0, list.Count() - 1);
    ExpectEverywhere(oj.job, std::vector<std::int32_t>(20, 1), false);

    // With a wrong atom count the table rows run on into the lines after the table.
    OniomJob longer(23, 0, kStandardTitle, cStandardOrient);
    ReadOniomNumbersFromGaussList(longer.job, list, 0, list.Count() - 1);
    // The closing dash line and the constants line have no number as third word (0,
    // the group of the printed zeros); "Leave Link  202 at ..." gives a new group.
    std::vector<std::int32_t> expected(22, 1);
    expected.push_back(2);
    ExpectEverywhere(longer.job, expected, false);
}

TEST(GaussOniomLayers, JobWithoutAtomsIsLeftAlone) {
    test::FakeStore store;
    TJobData job(&store);
    std::vector<std::string> lines;
    AddEcho(lines, {});
    AddTable(lines, kInputTitle, {});
    const TParserList list = test::Lines(lines);
    ReadOniomNumbersFromGaussList(job, list, 0, list.Count() - 1);
    ExpectNowhere(job);
}

}  // namespace
}  // namespace qm
