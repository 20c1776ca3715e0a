#include "foundation/simplefuncs.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "foundation/qm_exception.h"
#include "platform/random_source.h"
#include "platform/recording_ui_services.h"

namespace qm {
namespace {

constexpr double kPi = std::numbers::pi;

TEST(SimpleFuncsNumbers, EqualUsesInclusiveTolerance) {
    EXPECT_TRUE(Equal(0.0, 1e-10));
    EXPECT_FALSE(Equal(0.0, 2e-10));
    EXPECT_TRUE(Equal(5.0L, 5.0L + 1e-11L));
}

TEST(SimpleFuncsNumbers, SafeReplacesTinyDivisors) {
    struct Case { double in, out; };
    for (const Case c : {Case{0, 1e-10}, Case{-1e-12, -1e-10}, Case{1e-12, 1e-10}, Case{-0.5, -0.5},
                         Case{1e-10, 1e-10}, Case{3, 3}}) {
        EXPECT_EQ(Safe(c.in), c.out) << c.in;
    }
    EXPECT_EQ(Safe(-0.0), 1e-10);  // a negative zero is not below zero
}

TEST(SimpleFuncsNumbers, RoundingHelpers) {
    struct Case { double x; int down, up; };
    for (const Case c : {Case{2.5, 2, 3}, Case{2.0, 2, 3}, Case{-2.5, -3, -2}, Case{-2.0, -2, -1}, Case{0, 0, 1}}) {
        EXPECT_EQ(truncdown(c.x), c.down) << c.x;
        EXPECT_EQ(truncup(c.x), c.up) << c.x;
    }
    EXPECT_DOUBLE_EQ(SafeFrac(-0.25), 0.75);
    EXPECT_DOUBLE_EQ(SafeFrac(3.5), 0.5);
    EXPECT_EQ(Sgn(0), 1);
    EXPECT_EQ(Sgn(-1e-300), -1);
    EXPECT_EQ(SafeSqrt(-4), 0);
    EXPECT_EQ(SafeSqrt(9), 3);
}

TEST(SimpleFuncsNumbers, GetIntervalClampsToUnitRange) {
    double mn = 0, mx = 0;
    GetInterval(nullptr, 0, 0, mn, mx);
    EXPECT_EQ(mn, 1e9);
    EXPECT_EQ(mx, -1e9);
    const std::vector<double> v{0.5, -3, 0.25, 7};
    GetInterval(v, 0, mn, mx);
    EXPECT_EQ(mn, -1);
    EXPECT_EQ(mx, 1);
    GetInterval(v.data(), 1, 0, mn, mx);  // only the first value counts
    EXPECT_EQ(mn, 0.5);
    EXPECT_EQ(mx, 0.5);
}

TEST(SimpleFuncsNumbers, SwapsAndSort2intUp) {
    std::int32_t a = 5, b = 2;
    Sort2intUp(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 5);
    Sort2intUp(a, b);
    EXPECT_EQ(a, 2);
    TPoint p{1, 2}, q{3, 4};
    SwapPoints(p, q);
    EXPECT_EQ(p, (TPoint{3, 4}));
    std::string s = "a", t = "b";
    SwapStrings(s, t);
    EXPECT_EQ(s, "b");
    auto obj = std::make_unique<int>(3);
    FreeObject(obj);
    EXPECT_EQ(obj, nullptr);
}

TEST(SimpleFuncsNumbers, RandomIntegersStayInRangeAndCoverIt) {
    SetRandomSeed(7);
    std::vector<int> hits(5, 0);
    for (int i = 0; i < 5000; ++i) {
        const int r = GetIntRandom(5);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 5);
        ++hits[r];
    }
    for (int h : hits) EXPECT_GT(h, 800);
    EXPECT_EQ(RandomInteger(1), 0);
    EXPECT_EQ(GetIntRandom(0), 0);
    EXPECT_EQ(GetIntRandom(-3), 0);
}

TEST(SimpleFuncsNumbers, FloatRegistryRoundTripIsBitExact) {
    const double values[] = {0.0, -0.0, 1.5, -123.456e-200, std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::denorm_min()};
    for (double x : values) {
        const double back = IntToFloatWithRegistry(FloatToIntWithRegistry(x, false), FloatToIntWithRegistry(x, true));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(x)) << x;
    }
    // 1.0 is 0x3FF00000 00000000.
    EXPECT_EQ(FloatToIntWithRegistry(1.0, true), 0x3FF00000);
    EXPECT_EQ(FloatToIntWithRegistry(1.0, false), 0);
    // -2.0 is 0xC0000000 00000000: the high half is a negative 32-bit integer.
    EXPECT_EQ(FloatToIntWithRegistry(-2.0, true), std::bit_cast<std::int32_t>(0xC0000000u));
}

TEST(SimpleFuncsConstants, SquareRootsFollowTheirFormulas) {
    EXPECT_EQ(csqrt9, 3.0);
    EXPECT_EQ(csqrt3_5, std::sqrt(3.0) * std::sqrt(5.0));
    EXPECT_EQ(csqrt5_7_9d3, std::sqrt(5.0) * std::sqrt(7.0) * std::sqrt(9.0) / std::sqrt(3.0));
    EXPECT_EQ(csqrt5_7d8, std::sqrt(5.0) * std::sqrt(7.0) / std::sqrt(8.0));
    EXPECT_EQ(cr6, 1.0 / std::sqrt(5.0));
    EXPECT_EQ(cr5, 4.0 * cr6);
    EXPECT_EQ(cr7, 3.0 * cr6);
    EXPECT_EQ(cr2, 1.5 * cr6);
    struct Case { double value, expected; const char* name; };
    for (const Case c : {Case{csqrt2, std::sqrt(2.0), "csqrt2"}, Case{csqrt15, std::sqrt(15.0), "csqrt15"},
                         Case{csqrt3_5d4, std::sqrt(15.0) / 2, "csqrt3_5d4"},
                         Case{csqrt5_7d4, std::sqrt(35.0) / 2, "csqrt5_7d4"},
                         Case{csqrt5_7d3, std::sqrt(35.0 / 3), "csqrt5_7d3"},
                         Case{csqrt7_9d3, std::sqrt(21.0), "csqrt7_9d3"}, Case{csqrt17a5, 4.183300132670378, "csqrt17a5"},
                         Case{csqrt31a5, 5.612486080160912, "csqrt31a5"}, Case{chsqrt3, 0.8660254037844386, "chsqrt3"},
                         Case{chsqrt5, 1.118033988749895, "chsqrt5"}, Case{csqrt5d8, std::sqrt(0.625), "csqrt5d8"},
                         Case{csqrt3d8, std::sqrt(0.375), "csqrt3d8"}, Case{cr3, 0.8660254037844386, "cr3"},
                         Case{csqrt7_9, std::sqrt(63.0), "csqrt7_9"}, Case{csqrt10, std::sqrt(10.0), "csqrt10"}}) {
        EXPECT_NEAR(c.value, c.expected, 1e-15 * c.expected) << c.name;
    }
    EXPECT_NEAR(CRadToDegCoef * CDegToRadCoef, 1.0, 1e-16);
}

TEST(SimpleFuncsAngles, StandardAngleRange) {
    struct Case { double in, out; };
    for (const Case c : {Case{-kPi, kPi}, Case{kPi, kPi}, Case{3 * kPi, kPi}, Case{-3 * kPi, kPi},
                         Case{0.5, 0.5}, Case{-0.5, -0.5}, Case{2 * kPi + 0.5, 0.5}}) {
        EXPECT_NEAR(StandardAngleFromMinPiToPi(c.in), c.out, 1e-12) << c.in;
    }
    double a = -kPi;
    SetAngleStandardFromMinPiToPi(a);
    EXPECT_EQ(a, kPi);
}

TEST(SimpleFuncsAngles, HugeAndNonFiniteAnglesDoNotHang) {
    const double big = StandardAngleFromMinPiToPi(1e300);
    EXPECT_GT(big, -kPi);
    EXPECT_LE(big, kPi);
    EXPECT_NEAR(StandardAngleFromMinPiToPi(1000 * kPi + 1), 1, 1e-9);
    EXPECT_TRUE(std::isnan(StandardAngleFromMinPiToPi(std::numeric_limits<double>::infinity())));
    EXPECT_TRUE(std::isnan(StandardAngleFromMinPiToPi(std::nan(""))));
    EXPECT_FALSE(AngleInRange(0, 1, std::numeric_limits<double>::infinity()));
    EXPECT_TRUE(AngleInRange(0, 1, 0.5 - 2e6 * kPi));
    EXPECT_FALSE(AngleInRange(0, 1, 1.5 - 4e6 * kPi));
}

TEST(SimpleFuncsAngles, DiffMidAndArctan) {
    EXPECT_NEAR(AngleDiff(3, -3), 2 * kPi - 6, 1e-12);
    EXPECT_NEAR(AngleDiff(-3, 3), 6 - 2 * kPi, 1e-12);
    EXPECT_NEAR(MidAngle(3, -3), 3 + (kPi - 3), 1e-12);  // through pi, not through 0
    EXPECT_EQ(MyArctan(-0.0, -1), kPi);
    EXPECT_EQ(MyArctan(0.0, -1), kPi);
    EXPECT_NEAR(MyArctan(-1, 0), -kPi / 2, 1e-15);
}

TEST(SimpleFuncsAngles, AngleInRangeTable) {
    struct Case { double a1, a2, ang; bool in; };
    const Case cases[] = {
        {0.1, -0.1, 0, true},            // the arc from -0.1 to 0.1
        {0, 1, 0, false},                // ends excluded
        {0, 1, 1, false},
        {0, 1, 0.5, true},
        {0, 1, 0.5 - 2 * kPi, true},
        {3, -3, kPi, true},              // the short arc through pi
        {3, -3, 0, false},
        {-3, 3, -kPi + 0.01, true},
        {1, 0, 0.5, true},               // order of the ends does not matter
    };
    for (const Case& c : cases) EXPECT_EQ(AngleInRange(c.a1, c.a2, c.ang), c.in) << c.a1 << " " << c.a2 << " " << c.ang;
}

TEST(SimpleFuncsAssert, FailedAssertionReportsAndAbandonsTheOperation) {
    auto rec = std::make_unique<RecordingUiServices>();
    RecordingUiServices* ui = rec.get();
    ScopedUiServices scope(std::move(rec));
    int reached = 0;
    auto operation = [&] {
        MyAssert(1 + 1 == 2, "never shown");
        ++reached;
        QM_ASSERT(reached == 5, "count mismatch");
        ++reached;  // must not run
    };
    try {
        operation();
        FAIL() << "no exception";
    } catch (const EAssertionFailed& e) {
        const std::string text = e.what();
        EXPECT_EQ(text.rfind("Algorithm assert error: count mismatch simplefuncs_test.cpp, line ", 0), 0u) << text;
    }
    EXPECT_EQ(reached, 1);
    ASSERT_EQ(ui->Count("error"), 1u);
    EXPECT_EQ(ui->entries[0].text.rfind("Algorithm assert error: count mismatch ", 0), 0u);
}

TEST(SimpleFuncsAssert, ProcFormatsFileAndLine) {
    ScopedUiServices scope(std::make_unique<RecordingUiServices>());
    try {
        MyAssertProc("bad state", "/src/foundation/MolData_u.cpp", 42);
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Algorithm assert error: bad state MolData_u.cpp, line 42");
        return;
    }
    FAIL();
}

}  // namespace
}  // namespace qm
