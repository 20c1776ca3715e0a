// Reading geometric parameters from texts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/qm_exception.h"
#include "molecule/varigeometry.h"
#include "platform/recording_ui_services.h"

namespace qm {
namespace {

using ::testing::ElementsAre;
using ::testing::ThrowsMessage;

std::vector<std::int32_t> Values(const TIntArray& a) { return {a.begin(), a.end()}; }

struct ParseCase {
    std::string text;
    TVariInfo expected;
};

TEST(VariGeometryParse, VariInfoFromString) {
    const std::vector<ParseCase> cases = {
        {" r(3,4) ", RangeVari(2, 3)},
        {"R(1-2)", RangeVari(0, 1)},
        {"A(1-2-3)", AngleVari(0, 1, 2)},
        {"a(10,2,3)", AngleVari(9, 1, 2)},
        {"\td(1,2-3,4)\r", Angle2Vari(0, 1, 2, 3)},
        {"D(4-3-2-1-7-8)", Angle2Vari(3, 2, 1, 0)},
        {"r( 5 - 6 )", RangeVari(4, 5)},
    };
    for (const ParseCase& c : cases) {
        const TVariInfo v = VariInfoFromString(c.text);
        EXPECT_TRUE(v.Equal(c.expected)) << c.text << " gave " << v.GetName();
    }
}

TEST(VariGeometryParse, MalformedTextsRaise) {
    for (const std::string text : {"", "r(", "x(1-2)", "r1-2", "r(1-2", "r 1-2)", "   r   ", "r()", "r(1)",
                                   "a(1-2)", "d(1-2-3)", "r(0-1)", "r(1-0)"}) {
        EXPECT_THAT([&] { (void)VariInfoFromString(text); }, ThrowsMessage<Exception>("Incorrect parameters string!"))
            << text;
        TVariInfo untouched = Angle2Vari(5, 6, 7, 8);
        EXPECT_FALSE(TryGetVariFromString(text, untouched)) << text;
        EXPECT_TRUE(untouched.Equal(Angle2Vari(5, 6, 7, 8)));
    }
    // Pieces that are not integers raise the conversion error.
    for (const std::string text : {"r(1-x)", "r(1--2)", "r(1.5-2)", "a(1,2,)", "a(1,-2,3)"}) {
        EXPECT_THROW((void)VariInfoFromString(text), EConvertError) << text;
        TVariInfo v;
        EXPECT_FALSE(TryGetVariFromString(text, v)) << text;
    }
    TVariInfo v;
    ASSERT_TRUE(TryGetVariFromString("a(3-2-1)", v));
    EXPECT_TRUE(v.Equal(AngleVari(2, 1, 0)));
}

TEST(VariGeometryParse, ElementSymbolsInFrontOfAtomNumbers) {
    EXPECT_TRUE(VariInfoFromStringSkipAtNames("R(C1-H2)").Equal(RangeVari(0, 1)));
    EXPECT_TRUE(VariInfoFromStringSkipAtNames("a(Cl10-C2-H3)").Equal(AngleVari(9, 1, 2)));
    EXPECT_TRUE(VariInfoFromStringSkipAtNames("D(1-2-3-4)").Equal(Angle2Vari(0, 1, 2, 3)));
    EXPECT_THROW((void)VariInfoFromStringSkipAtNames("R(C-H)"), Exception);
}

TEST(VariGeometryParse, FullParameterTexts) {
    const TFullVari a = ReadFullVari("a((5,6)-1-2-3-(4))");
    EXPECT_EQ(a.typ, vtAngle);
    EXPECT_TRUE(VariInfo(a).Equal(AngleVari(0, 1, 2)));
    EXPECT_THAT(Values(a.branch1), ElementsAre(4, 5));
    EXPECT_THAT(Values(a.branch2), ElementsAre(3));

    const TFullVari plain = ReadFullVari("R(1-2)");
    EXPECT_TRUE(VariInfo(plain).Equal(RangeVari(0, 1)));
    EXPECT_TRUE(plain.branch1.IsEmpty());
    EXPECT_TRUE(plain.branch2.IsEmpty());

    // Only a trailing branch group, as written for an empty first branch.
    const TFullVari trailing = ReadFullVari("r(1-2-(3,4))");
    EXPECT_TRUE(VariInfo(trailing).Equal(RangeVari(0, 1)));
    EXPECT_TRUE(trailing.branch1.IsEmpty());
    EXPECT_THAT(Values(trailing.branch2), ElementsAre(2, 3));

    const TFullVari leading = ReadFullVari("d((7)-1-2-3-4)");
    EXPECT_TRUE(VariInfo(leading).Equal(Angle2Vari(0, 1, 2, 3)));
    EXPECT_THAT(Values(leading.branch1), ElementsAre(6));
    EXPECT_TRUE(leading.branch2.IsEmpty());

    for (const std::string text : {"r((1)2-3)", "r(1-2(3))", "r((1)-2)", "a((5,6)-1-2-(4))", "r((0)-1-2)",
                                   "r(1-2-(0))", "q(1-2)", "r(1-2)x"})
        EXPECT_THROW((void)ReadFullVari(text), Exception) << text;
}

TEST(VariGeometryParse, FullNamesReadBackAsWritten) {
    TFullVari v = NewVari();
    v.typ = vtAngle2;
    v.num1 = 3;
    v.num2 = 0;
    v.num3 = 10;
    v.num4 = 2;
    const std::vector<std::pair<TIntArray, TIntArray>> branches = {
        {TIntArray{}, TIntArray{}}, {TIntArray{5, 6}, TIntArray{}}, {TIntArray{}, TIntArray{7}},
        {TIntArray{11, 4}, TIntArray{8, 9, 12}}};
    for (const auto& [b1, b2] : branches) {
        v.branch1 = b1;
        v.branch2 = b2;
        const std::string name = VariName(v, true);
        const TFullVari back = ReadFullVari(name);
        EXPECT_TRUE(VariInfo(back).Equal(VariInfo(v))) << name;
        EXPECT_TRUE(back.branch1.ValuesEqual(b1)) << name;
        EXPECT_TRUE(back.branch2.ValuesEqual(b2)) << name;
    }
}

TEST(VariGeometryParse, ValuedParameters) {
    const TValuedVari angle = VariFromString("a(1-2-3) = 120");
    EXPECT_TRUE(VariInfo(angle).Equal(AngleVari(0, 1, 2)));
    EXPECT_FALSE(angle.othervalue);
    EXPECT_DOUBLE_EQ(angle.value, 2.0943951023931953);

    const TValuedVari dist = VariFromString("R(1-2)=1.5");
    EXPECT_TRUE(VariInfo(dist).Equal(RangeVari(0, 1)));
    EXPECT_DOUBLE_EQ(dist.value, 1.5);

    const TValuedVari dihedral = VariFromString("D(1-2-3-4)=-60");
    EXPECT_DOUBLE_EQ(dihedral.value, -60 / 57.29577951308232);

    const TValuedVari tied = VariFromString("r(1-2)=r(3-4)");
    EXPECT_TRUE(tied.othervalue);
    EXPECT_TRUE(VariInfo(tied.othervari).Equal(RangeVari(2, 3)));
    EXPECT_TRUE(VariInfo(tied).Equal(RangeVari(0, 1)));

    const TValuedVari branched = VariFromString("a((5)-1-2-3-(4)) = a(2-3-4)");
    EXPECT_THAT(Values(branched.vari.branch1), ElementsAre(4));
    EXPECT_THAT(Values(branched.vari.branch2), ElementsAre(3));
    EXPECT_TRUE(VariInfo(branched.othervari).Equal(AngleVari(1, 2, 3)));

    for (const std::string text : {"r(1-2)", "r=1", "r(1-2)1.5", "r(1)=1.5", "r(1-2)=", "r(1-2)=abc", "x(1-2)=1"})
        EXPECT_THAT([&] { (void)VariFromString(text); }, ThrowsMessage<Exception>("Incorrect parameters string!"))
            << text;
}

// ---------------------------------------------------------------------------------------

struct FreeFormatCase {
    std::string text;
    bool result;
    bool message;
    TVariInfo expected;  // when result is true
    int begpos;
    int lastpos;
};

TEST(VariGeometryParse, ParameterInFreeText) {
    const std::vector<FreeFormatCase> cases = {
        {"scan R(1-2) 10 steps", true, false, RangeVari(0, 1), 6, 11},
        {"A(C1, C2, H3)", true, false, AngleVari(0, 1, 2), 1, 13},
        {"xd(4 3 2 1) and more (5)", true, false, Angle2Vari(3, 2, 1, 0), 2, 11},
        {"(1-2)", false, false, {}, 0, 0},
        {"x(1-2)", false, false, {}, 0, 0},
        {"no parameter here", false, true, {}, 0, 0},
        {"R(1-2-3)", false, true, {}, 0, 0},
        {"R(1-2", false, true, {}, 0, 0},
        {"R(1)", false, true, {}, 0, 0},
        {"R(0-2)", false, true, {}, 0, 0},
        {"R(1-99999999999)", false, true, {}, 0, 0},
    };
    for (const FreeFormatCase& c : cases) {
        auto recorder = std::make_unique<RecordingUiServices>();
        RecordingUiServices* ui = recorder.get();
        ScopedUiServices scope(std::move(recorder));
        TVariInfo v = Angle2Vari(7, 7, 7, 7);
        std::int32_t beg = -5;
        std::int32_t last = -5;
        EXPECT_EQ(v.UpdateFromStringFreeFormat(c.text, true, beg, last), c.result) << c.text;
        EXPECT_EQ(ui->Count("message"), c.message ? 1u : 0u) << c.text;
        if (c.message) {
            EXPECT_EQ(ui->entries[0].text, "Problems with reading descriptions of a geometrical parameter.");
        }
        if (c.result) {
            EXPECT_TRUE(v.Equal(c.expected)) << c.text << " gave " << v.GetName();
            EXPECT_EQ(beg, c.begpos) << c.text;
            EXPECT_EQ(last, c.lastpos) << c.text;
        } else {
            EXPECT_EQ(beg, -5);
            EXPECT_EQ(v.num1, 7);
        }
    }
}

TEST(VariGeometryParse, FreeTextKeepsTheTypeLetterOfAFailedRead) {
    auto recorder = std::make_unique<RecordingUiServices>();
    RecordingUiServices* ui = recorder.get();
    ScopedUiServices scope(std::move(recorder));
    TVariInfo v = Angle2Vari(1, 2, 3, 4);
    std::int32_t beg = 0;
    std::int32_t last = 0;
    EXPECT_FALSE(v.UpdateFromStringFreeFormat("R(1-2-3)", false, beg, last));
    EXPECT_EQ(v.typ, vtRange);
    EXPECT_EQ(v.num3, 3);
    EXPECT_TRUE(ui->entries.empty());
}

}  // namespace
}  // namespace qm
