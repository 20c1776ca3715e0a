#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/arrays.h"
#include "foundation/qm_exception.h"

namespace qm {
namespace {

using ::testing::ElementsAre;

std::vector<double> Values(const TDoubleArray& a) { return {a.begin(), a.end()}; }
std::vector<bool> Values(const TBoolArray& a) { return std::vector<bool>(a.begin(), a.end()); }

TEST(BoolArray, GrowthZeroFillAndCounts) {
    TBoolArray a;
    a.Add(true);
    EXPECT_EQ(a.Capacity(), 1000);
    for (int i = 1; i < 1001; ++i) a.Add(i % 3 == 0);
    EXPECT_EQ(a.Capacity(), 2000);
    EXPECT_EQ(a.GetTruesCount(), 1 + 333);
    EXPECT_EQ(a.GetFalsesCount(), 1001 - 334);

    TBoolArray b{true, true, true};
    b.SetCount(1);
    b.SetCount(3);
    EXPECT_THAT(Values(b), ElementsAre(true, false, false));
    EXPECT_EQ(TBoolArray{}.GetTruesCount(), 0);
    EXPECT_EQ(TBoolArray{}.GetFalsesCount(), 0);
}

TEST(BoolArray, AssignCopiesCountAndCapacity) {
    TBoolArray a;
    for (int i = 0; i < 5; ++i) a.Add(false);
    a.Assign(TBoolArray{true, false});
    EXPECT_THAT(Values(a), ElementsAre(true, false));
    EXPECT_EQ(a.Capacity(), 2);
}

TEST(DoubleArrayStorage, AddGrowsTo100ThenDoubles) {
    TDoubleArray a;
    a.Add(0.5);
    EXPECT_EQ(a.Capacity(), 100);
    for (int i = 1; i < 100; ++i) a.Add(i);
    EXPECT_EQ(a.Capacity(), 100);
    a.Add(-1);
    EXPECT_EQ(a.Capacity(), 200);
    EXPECT_EQ(a.Count(), 101);
    EXPECT_EQ(a[0], 0.5);
    EXPECT_EQ(a[100], -1.0);
}

TEST(DoubleArrayStorage, SetCapacityBelowCountRaisesAndKeepsTheArray) {
    TDoubleArray a{1.0, 2.0, 3.0};
    const auto capacity = a.Capacity();
    try {
        a.SetCapacity(2);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "NewCapacity=2");
    }
    EXPECT_THAT(Values(a), ElementsAre(1.0, 2.0, 3.0));
    EXPECT_EQ(a.Capacity(), capacity);
}

TEST(DoubleArrayStorage, SetCountKeepsWhatTheBlockHolds) {
    TDoubleArray a{1.0, 2.0, 3.0};
    a.SetCount(1);
    a.SetCount(3);
    EXPECT_THAT(Values(a), ElementsAre(1.0, 2.0, 3.0));
    a.SetCount(5);
    EXPECT_EQ(a.Capacity(), 5);
}

TEST(DoubleArrayStorage, ZeroAndBlankValues) {
    TDoubleArray a;
    a.SetZeroValues(3);
    EXPECT_THAT(Values(a), ElementsAre(0.0, 0.0, 0.0));
    EXPECT_EQ(a.Capacity(), 3);

    TDoubleArray b;
    b.SetBlankValues(2, 4.5);
    EXPECT_THAT(Values(b), ElementsAre(4.5, 4.5));

    // An array holding more values than asked for cannot shrink its capacity.
    TDoubleArray c{1, 2, 3};
    EXPECT_THROW(c.SetZeroValues(2), Exception);
    EXPECT_THAT(Values(c), ElementsAre(1.0, 2.0, 3.0));
    EXPECT_THROW(TDoubleArray{}.SetZeroValues(-1), Exception);
}

TEST(DoubleArrayOperations, AssignAndAddArray) {
    TDoubleArray a{9, 9, 9};
    a.Assign(TDoubleArray{1.5, 2.5});
    EXPECT_THAT(Values(a), ElementsAre(1.5, 2.5));
    EXPECT_EQ(a.Capacity(), 2);
    a.AddArray(a);
    EXPECT_THAT(Values(a), ElementsAre(1.5, 2.5, 1.5, 2.5));
    EXPECT_EQ(a.Capacity(), 4);
    // A larger capacity is kept.
    TDoubleArray b;
    b.Add(1);
    b.AddArray(TDoubleArray{2, 3});
    EXPECT_EQ(b.Capacity(), 100);
}

TEST(DoubleArrayOperations, FindAndAddNewUseTheTolerance) {
    TDoubleArray a{1.0, 2.0};
    EXPECT_EQ(a.Find(2.0 + 5e-11), 1);
    EXPECT_EQ(a.Find(2.0 + 1e-9), -1);
    EXPECT_FALSE(a.AddNew(1.0 - 5e-11));
    EXPECT_TRUE(a.AddNew(3.0));
    EXPECT_THAT(Values(a), ElementsAre(1.0, 2.0, 3.0));
}

TEST(DoubleArrayOperations, CheckedReads) {
    const TDoubleArray a{10.0, 20.0};
    struct Case {
        std::int32_t ind;
        bool ok;
        double value;
    };
    for (const Case c : {Case{-1, false, -7}, Case{0, true, 10}, Case{1, true, 20},
                         Case{2, false, -7}, Case{1000000, false, -7}}) {
        EXPECT_EQ(a.SafeGetItem(c.ind, -7), c.value) << c.ind;
        double res = -7;
        EXPECT_EQ(a.TryGetItem(c.ind, res), c.ok) << c.ind;
        EXPECT_EQ(res, c.value) << c.ind;
    }
}

TEST(DoubleArrayOperations, Arithmetic) {
    TDoubleArray a{1, -2, 4};
    a.AddValues(1);
    EXPECT_THAT(Values(a), ElementsAre(2, -1, 5));
    a.MultValues(2);
    EXPECT_THAT(Values(a), ElementsAre(4, -2, 10));
    EXPECT_EQ(a.SumValues(), 12);
    EXPECT_EQ(a.MaxValue(), 10);
    EXPECT_EQ((TDoubleArray{-3, -1, -2}).MaxValue(), -1);
    EXPECT_EQ(TDoubleArray{}.MaxValue(), 0);
    EXPECT_EQ(TDoubleArray{}.SumValues(), 0);
    a.SwapPoints(0, 2);
    EXPECT_THAT(Values(a), ElementsAre(10, -2, 4));
    EXPECT_THROW(a.SwapPoints(0, 3), Exception);
}

TEST(DoubleArrayOperations, HasNonZeroValues) {
    EXPECT_FALSE(TDoubleArray{}.HasNonZeroValues());
    EXPECT_FALSE((TDoubleArray{0.0, 5e-11, -1e-10}).HasNonZeroValues());
    EXPECT_TRUE((TDoubleArray{0.0, 2e-10}).HasNonZeroValues());
}

TEST(DoubleArrayOperations, ValuesEqualToIntegers) {
    EXPECT_TRUE(TDoubleArray{}.ValuesEqual(TIntArray{}));
    EXPECT_TRUE((TDoubleArray{1.0, -2.0}).ValuesEqual(TIntArray{1, -2}));
    EXPECT_FALSE((TDoubleArray{1.0, -2.0 + 1e-12}).ValuesEqual(TIntArray{1, -2}));
    EXPECT_FALSE((TDoubleArray{1.0}).ValuesEqual(TIntArray{1, 2}));
}

TEST(DoubleArrayOperations, CopyToSimpleArrayChecksTheTarget) {
    const TDoubleArray a{1, 2, 3};
    std::array<double, 4> target{};
    a.CopyToSimpleArray(target);
    EXPECT_THAT(target, ElementsAre(1, 2, 3, 0));
    std::array<double, 2> tooShort{};
    EXPECT_THROW(a.CopyToSimpleArray(tooShort), Exception);
    EXPECT_EQ(a.FirstPointer()[2], 3.0);
}

}  // namespace
}  // namespace qm
