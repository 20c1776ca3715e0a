// Geometric parameters as values: constructors, comparisons and text forms.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "molecule/varigeometry.h"

namespace qm {
namespace {

TVariInfo OneAtom() {
    TVariInfo v;
    v.typ = vtOneAtom;
    return v;
}

TEST(VariGeometryNames, TypeTables) {
    EXPECT_EQ(VariTypeDigsCount(vtRange), 2);
    EXPECT_EQ(VariTypeDigsCount(vtAngle), 3);
    EXPECT_EQ(VariTypeDigsCount(vtAngle2), 4);
    EXPECT_EQ(VariTypeDigsCount(vtOneAtom), 0);
    EXPECT_EQ(VariTypeDigsCount(vtUnknown), 0);
    EXPECT_EQ(VariPrintoutRecountCoef(vtRange), 1.0);
    EXPECT_EQ(VariPrintoutRecountCoef(vtAngle2), 57.29577951308232);
    EXPECT_EQ(VariPrintoutRecountCoef(vtUnknown), 57.29577951308232);
    EXPECT_EQ(VariTypeUnitsStGradsStr[vtRange], "Angs");
    EXPECT_EQ(VariTypeUnitsStGradsStr[vtAngle2], "Degrees");
    EXPECT_EQ(VariTypeUnitsStGradsStr[vtUnknown], "?");

    EXPECT_EQ(RangeVari(0, 1).sfNumsCount(), 2);
    EXPECT_EQ(Angle2Vari(0, 1, 2, 3).sfNumsCount(), 4);
    EXPECT_FALSE(RangeVari(0, 1).IsAngle());
    EXPECT_TRUE(AngleVari(0, 1, 2).IsAngle());
    EXPECT_EQ(RangeVari(0, 1).GetRadToGradCoefIfNeeded(), 1.0);
    EXPECT_EQ(AngleVari(0, 1, 2).GetRadToGradCoefIfNeeded(), 57.29577951308232);
}

TEST(VariGeometryNames, Constructors) {
    const TVariInfo nil = NilVari();
    EXPECT_EQ(nil.typ, vtRange);
    EXPECT_EQ(nil.num1, 0);
    EXPECT_EQ(nil.num2, 0);
    const TVariInfo d = Angle2Vari(4, 3, 2, 1);
    EXPECT_EQ(d.typ, vtAngle2);
    EXPECT_EQ(d.num1, 4);
    EXPECT_EQ(d.num4, 1);

    TFullVari full = NewVari();
    EXPECT_EQ(full.typ, vtRange);
    EXPECT_TRUE(full.branch1.IsEmpty());
    EXPECT_TRUE(full.branch2.IsEmpty());
    full.typ = vtAngle;
    full.num1 = 7;
    full.num2 = 8;
    full.num3 = 9;
    EXPECT_TRUE(VariInfo(full).Equal(AngleVari(7, 8, 9)));
    TValuedVari valued;
    valued.vari = full;
    EXPECT_TRUE(GetVariInfo(valued).Equal(AngleVari(7, 8, 9)));

    valued.vari.branch1.Add(3);
    valued.othervari.branch2.Add(4);
    valued.othervalue = false;
    FreeVari(valued);
    EXPECT_TRUE(valued.vari.branch1.IsEmpty());
    EXPECT_EQ(valued.othervari.branch2.Count(), 1);  // not tied: the other parameter is no concern
    valued.othervalue = true;
    FreeVari(valued);
    EXPECT_TRUE(valued.othervari.branch2.IsEmpty());

    const TCFullVari object;
    EXPECT_TRUE(object.branch1.IsEmpty());
    EXPECT_TRUE(object.branch2.IsEmpty());
}

struct CompareCase {
    TVariInfo a;
    TVariInfo b;
    bool equal;
    bool same;
};

TEST(VariGeometryNames, EqualAndVariesEqual) {
    const std::vector<CompareCase> cases = {
        {AngleVari(0, 1, 2), AngleVari(0, 1, 2), true, true},
        {AngleVari(0, 1, 2), AngleVari(2, 1, 0), false, true},
        {AngleVari(0, 1, 2), AngleVari(1, 0, 2), false, false},
        {RangeVari(3, 4), RangeVari(4, 3), false, true},
        {RangeVari(3, 4), RangeVari(3, 5), false, false},
        {Angle2Vari(0, 1, 2, 3), Angle2Vari(3, 2, 1, 0), false, true},
        {Angle2Vari(0, 1, 2, 3), Angle2Vari(0, 2, 1, 3), false, false},
        {Angle2Vari(0, 1, 2, 3), Angle2Vari(0, 1, 2, 4), false, false},
        {RangeVari(0, 1), AngleVari(0, 1, 2), false, false},
        // The numbers a type does not use do not count for Equal.
        {RangeVari(0, 1), Angle2Vari(0, 1, 5, 6), false, false},
        {OneAtom(), OneAtom(), true, false},
    };
    for (const CompareCase& c : cases) {
        EXPECT_EQ(c.a.Equal(c.b), c.equal) << c.a.GetName() << " " << c.b.GetName();
        EXPECT_EQ(VariesEqual(c.a, c.b), c.same) << c.a.GetName() << " " << c.b.GetName();
    }
    TVariInfo r1 = RangeVari(0, 1);
    TVariInfo r2 = RangeVari(0, 1);
    r1.num3 = 7;
    r2.num3 = 8;
    EXPECT_TRUE(r1.Equal(r2));
}

TEST(VariGeometryNames, Names) {
    EXPECT_EQ(RangeVari(0, 1).GetName(), "R(1-2)");
    EXPECT_EQ(AngleVari(0, 1, 2).GetName(), "A(1-2-3)");
    EXPECT_EQ(Angle2Vari(0, 1, 2, 3).GetName(), "D(1-2-3-4)");
    EXPECT_EQ(VariName(Angle2Vari(11, 0, 9, 99)), "D(12-1-10-100)");
    EXPECT_EQ(OneAtom().GetName(), "");
    EXPECT_EQ(RangeVari(0, 1).GetNameWithValue(1.0891), "R(1-2)=1.089");
    EXPECT_EQ(AngleVari(0, 1, 2).GetNameWithValue(109.47 / 57.29577951308232), "A(1-2-3)=109.5");
    EXPECT_EQ(Angle2Vari(0, 1, 2, 3).GetNameWithValue(1.5), "D(1-2-3-4)=85.9");
    EXPECT_EQ(Angle2Vari(0, 1, 2, 3).GetNameWithValue(-1.5), "D(1-2-3-4)=-85.9");
}

TEST(VariGeometryNames, FullNamesWithBranches) {
    TFullVari v = NewVari();
    v.typ = vtAngle;
    v.num1 = 0;
    v.num2 = 1;
    v.num3 = 2;
    v.branch1 = TIntArray{4, 5};
    v.branch2 = TIntArray{3};
    EXPECT_EQ(VariName(v, true), "a((5,6)-1-2-3-(4))");
    EXPECT_EQ(VariName(v, false), "a(1-2-3)");
    v.branch1.Clear();
    EXPECT_EQ(VariName(v, true), "a(1-2-3-(4))");
    v.branch2.Clear();
    v.branch1 = TIntArray{9};
    EXPECT_EQ(VariName(v, true), "a((10)-1-2-3)");
    TFullVari r = NewVari();
    r.num2 = 1;
    EXPECT_EQ(VariName(r, true), "r(1-2)");
}

struct BriefCase {
    TVariInfo vari;
    std::string expected;
};

TEST(VariGeometryNames, BriefNames) {
    const std::vector<BriefCase> cases = {
        {RangeVari(0, 1), "R12"},
        {RangeVari(1, 0), "R12"},
        {RangeVari(9, 0), "R1_10"},
        {RangeVari(7, 8), "R89"},
        {RangeVari(8, 9), "R9_10"},
        {AngleVari(0, 1, 2), "A123"},
        {AngleVari(4, 1, 0), "A125"},
        {AngleVari(10, 1, 0), "A12_11"},
        {AngleVari(0, 12, 1), "A1_13_2"},
        {Angle2Vari(0, 9, 10, 11), "D1_10_11_12"},
        {Angle2Vari(11, 10, 9, 2), "D3_10_11_12"},
        {Angle2Vari(3, 2, 1, 0), "D1234"},
        {OneAtom(), ""},
    };
    for (const BriefCase& c : cases) EXPECT_EQ(GetBriefVariName(c.vari), c.expected) << c.expected;
}

}  // namespace
}  // namespace qm
