// The geometry base: clearing, reading an orientation table, recording source lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/qm_exception.h"
#include "results/bigfilesparser_u.h"
#include "results/geometrybase.h"

namespace qm {
namespace {

// A Gaussian-like orientation block: header on line 1, data rows from line 6.
TParserList Orientation(const std::vector<std::string>& rows) {
    TParserList list;
    list.Add(" before");
    list.Add("                         Standard orientation:");
    list.Add(" ---------------------------------------------------------------------");
    list.Add(" Center     Atomic      Atomic             Coordinates (Angstroms)");
    list.Add(" Number     Number       Type             X           Y           Z");
    list.Add(" ---------------------------------------------------------------------");
    for (const std::string& r : rows) list.Add(r);
    list.Add(" ---------------------------------------------------------------------");
    return list;
}

TIntArray Atoms(std::int32_t n) {
    TIntArray atoms;
    for (std::int32_t i = 0; i < n; ++i) atoms.Add(i);
    return atoms;
}

TEST(GeometryBase, ReadFromListTakesTheLastThreeWords) {
    const TParserList list = Orientation({
        "      1          8           0        0.000000    0.000000    0.119262",
        "      2          1           0        0.000000    0.763239   -0.477047",
        "      3          1           0        0.000000   -0.763239   -4.77047D-01",
    });
    TGeometry geom;
    geom.Name = "old";
    geom.Tag = 7;
    geom.Description.Add("old abstract");
    geom.AddSourceLine(99, 1, 2);
    geom.ReadFromList(list, 1, 0, Atoms(3));
    EXPECT_EQ(geom.Name, "");
    EXPECT_EQ(geom.Tag, 0);
    EXPECT_EQ(geom.Description.Count(), 0);
    EXPECT_EQ(geom.sourcebeg, 6);
    EXPECT_EQ(geom.sourcelast, 8);
    ASSERT_EQ(geom.Count(), 3);
    EXPECT_DOUBLE_EQ(geom[0].z, 0.119262);  // taken as printed: no unit conversion
    EXPECT_DOUBLE_EQ(geom[1].y, 0.763239);
    EXPECT_DOUBLE_EQ(geom[2].y, -0.763239);
    EXPECT_DOUBLE_EQ(geom[2].z, -0.477047);
    ASSERT_EQ(geom.sourcelines.Count(), 3);
    for (std::int32_t i = 0; i < 3; ++i) {
        const TSourceLineRec rec = geom.sourcelines.GetItem(i);
        EXPECT_EQ(rec.line, 6 + i);
        EXPECT_EQ(rec.first, 1);
        EXPECT_EQ(static_cast<std::size_t>(rec.last), list.AnsiLine(6 + i).size());
    }
}

TEST(GeometryBase, ReadFromListStopsAtABadRowKeepingTheRowsBefore) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::int32_t atoms;
        std::int32_t keptrows;
    };
    const std::vector<Case> cases = {
        {"word that is not a number", {" 1 8 0 0.0 0.0 0.1", " 2 1 0 0.0 x.7 0.2"}, 2, 1},
        {"comma as decimal separator", {" 1 8 0 0,0 0.0 0.1"}, 1, 0},
        {"row with two words", {" 1 8 0 0.0 0.0 0.1", " 0.5 0.5"}, 2, 1},
        {"rows running into the closing dashes", {" 1 8 0 0.0 0.0 0.1"}, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TParserList list = Orientation(c.rows);
        TGeometry geom;
        EXPECT_THROW(geom.ReadFromList(list, 1, 100, Atoms(c.atoms)), EConvertError);
        EXPECT_EQ(geom.sourcebeg, 6);
        EXPECT_EQ(geom.sourcelast, 5 + c.atoms);
        EXPECT_EQ(geom.Count(), c.keptrows);
        EXPECT_EQ(geom.sourcelines.Count(), c.keptrows);
    }
    // Rows past the end of the text read as empty lines, which hold no coordinates.
    TGeometry geom;
    EXPECT_THROW(geom.ReadFromList(Orientation({}), 20, 0, Atoms(2)), EConvertError);
    EXPECT_EQ(geom.Count(), 0);
    EXPECT_EQ(geom.sourcebeg, 25);
    // No atoms: nothing to read.
    geom.ReadFromList(Orientation({}), 1, 0, TIntArray());
    EXPECT_EQ(geom.Count(), 0);
    EXPECT_EQ(geom.sourcebeg, 6);
    EXPECT_EQ(geom.sourcelast, 5);
}

TEST(GeometryBase, ClearKeepsTheTableBoundsAndTempVal) {
    TGeometry geom;
    geom.Add(TVect{1, 2, 3});
    geom.Name = "Step 1";
    geom.Description.Add("SCF Done");
    geom.AddSourceLine(4, 1, 10);
    geom.sourcebeg = 10;
    geom.sourcelast = 20;
    geom.Tag = 3;
    geom.TempVal = 2.5;
    geom.Clear();
    EXPECT_EQ(geom.Count(), 0);
    EXPECT_EQ(geom.Name, "");
    EXPECT_EQ(geom.Description.Count(), 0);
    EXPECT_EQ(geom.sourcelines.Count(), 0);
    EXPECT_EQ(geom.Tag, 0);
    EXPECT_EQ(geom.sourcebeg, 10);
    EXPECT_EQ(geom.sourcelast, 20);
    EXPECT_EQ(geom.TempVal, 2.5);
}

TEST(GeometryBase, ParentJobIsKeptNotOwned) {
    auto* job = reinterpret_cast<TJobData*>(static_cast<std::uintptr_t>(0x1000));
    const TGeometry geom(job);
    EXPECT_EQ(geom.ParentJob(), job);
    EXPECT_EQ(TGeometry().ParentJob(), nullptr);
}

// Descendants replace the table reader; callers reach it through the base.
class TFixedGeometry : public TGeometry {
public:
    using TGeometry::TGeometry;
    void ReadFromList(const TParserList&, std::int32_t begline, std::int32_t, const TIntArray&) override {
        Clear();
        Add(TVect{1, 1, 1});
        sourcebeg = begline;
    }
};

TEST(GeometryBase, ReadFromListIsVirtual) {
    TFixedGeometry fixed;
    TGeometry& base = fixed;
    base.ReadFromList(TParserList(), 42, 0, TIntArray());
    EXPECT_EQ(base.Count(), 1);
    EXPECT_EQ(base.sourcebeg, 42);
}

TEST(GeometryBase, SourceRecordingAndConspects) {
    TParserList list;
    list.Add(" Energy=   -1.25  Count= 12");
    list.Add(" Rotational constants (GHZ):  1.0  2.0  3.0");
    list.Add(" other");
    list.Add(" Rotational constants (GHZ):  4.0  5.0  6.0");
    TGeometry geom;
    EXPECT_DOUBLE_EQ(geom.SafeReadDoubleSource(list, 0, 9, 16, 0.0), -1.25);
    double v = 0;
    EXPECT_TRUE(geom.SafeReadDoubleSource(list, 0, 9, 16, true, v));
    EXPECT_EQ(geom.SafeReadIntegerSource(list, 0, 25, 27, -1), 12);
    EXPECT_EQ(geom.SafeReadIntegerSource(list, 0, 1, 7, -1), -1);
    geom.AddSourceLineStrip(list, 2, 10);
    geom.AddSourceSection(list, 1, 2, 30, 33);
    ASSERT_EQ(geom.sourcelines.Count(), 7);
    EXPECT_EQ(geom.sourcelines.GetItem(0), (TSourceLineRec{0, 9, 16}));
    EXPECT_EQ(geom.sourcelines.GetItem(1), (TSourceLineRec{0, 1, 27}));
    EXPECT_EQ(geom.sourcelines.GetItem(2), (TSourceLineRec{0, 25, 27}));
    EXPECT_EQ(geom.sourcelines.GetItem(3), (TSourceLineRec{2, 1, 6}));
    EXPECT_EQ(geom.sourcelines.GetItem(4), (TSourceLineRec{3, 1, 43}));
    EXPECT_EQ(geom.sourcelines.GetItem(6), (TSourceLineRec{2, 30, 33}));

    geom.sourcelines.Clear();
    // SearchConspect leaves the caller's bounds alone; SearchConspectE moves them.
    const std::int32_t beg = 0;
    const std::int32_t last = 3;
    EXPECT_TRUE(geom.SearchConspect(list, {"Rotational constants"}, {2}, {0}, 1, beg, last));
    EXPECT_EQ(geom.Description.Count(), 2);
    std::int32_t b = 0;
    std::int32_t l = 3;
    EXPECT_TRUE(geom.SearchConspectE(list, {"Rotational constants"}, {2}, {0}, 1, b, l));
    EXPECT_EQ(b, 1);
    EXPECT_EQ(l, 3);
    EXPECT_EQ(geom.Description.Count(), 4);
    EXPECT_EQ(geom.sourcelines.Count(), 4);

    std::int32_t fb = 0;
    std::int32_t fl = 3;
    TGeometry other;
    EXPECT_TRUE(other.SearchConspectFromToE(list, {"Rotational constants"}, {"other"}, {2}, {2}, {5}, {0}, {3},
                                            {1}, 1, 1, true, fb, fl));
    EXPECT_EQ(fb, 1);
    EXPECT_EQ(fl, 1);
    ASSERT_EQ(other.Description.Count(), 2);
    EXPECT_EQ(other.Description.AnsiLine(0), "");
    EXPECT_EQ(other.Description.AnsiLine(1), list.AnsiLine(1));

    auto parser = TBigFilesParser::CreateFromStringsAsSimpleParserList(static_cast<const TEAnsiStringList&>(list));
    TGeometry big;
    std::int64_t bb = 0;
    std::int64_t bl = 3;
    EXPECT_TRUE(big.SearchConspectE(*parser, {"Energy="}, {2}, {0}, 1, bb, bl));
    EXPECT_EQ(bb, 0);
    EXPECT_EQ(bl, 0);
    EXPECT_TRUE(big.SearchConspect(*parser, {"Energy="}, {2}, {0}, 1, std::int64_t{0}, std::int64_t{3}));
    EXPECT_EQ(big.Description.Count(), 2);
    EXPECT_EQ(big.sourcelines.Count(), 2);
}

}  // namespace
}  // namespace qm
