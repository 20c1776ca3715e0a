#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/arrays.h"
#include "foundation/qm_exception.h"
#include "platform/random_source.h"

namespace qm {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

std::vector<std::int32_t> Values(const TIntArray& a) { return {a.begin(), a.end()}; }

TEST(IntArrayStorage, NewArrayIsEmptyWithoutBlock) {
    const TIntArray a;
    EXPECT_EQ(a.Count(), 0);
    EXPECT_EQ(a.Capacity(), 0);
    EXPECT_EQ(a.data(), nullptr);
}

TEST(IntArrayStorage, AddGrowsTo1000ThenDoubles) {
    TIntArray a;
    a.Add(1);
    EXPECT_EQ(a.Capacity(), 1000);
    for (int i = 1; i < 1000; ++i) a.Add(i);
    EXPECT_EQ(a.Capacity(), 1000);
    a.Add(7);
    EXPECT_EQ(a.Count(), 1001);
    EXPECT_EQ(a.Capacity(), 2000);
    EXPECT_EQ(a[0], 1);
    EXPECT_EQ(a[999], 999);
    EXPECT_EQ(a[1000], 7);
}

TEST(IntArrayStorage, SetCountZeroFillsAndGrowsExactly) {
    TIntArray a;
    a.SetCount(5);
    EXPECT_THAT(Values(a), ElementsAre(0, 0, 0, 0, 0));
    EXPECT_EQ(a.Capacity(), 5);
    a.FillWithValues(9);
    a.SetCount(2);
    EXPECT_EQ(a.Capacity(), 5);
    EXPECT_THAT(Values(a), ElementsAre(9, 9));
    // Elements that come back into use are zeroed again.
    a.SetCount(4);
    EXPECT_THAT(Values(a), ElementsAre(9, 9, 0, 0));
    EXPECT_EQ(a.Capacity(), 5);
}

TEST(IntArrayStorage, ClearReleasesTheBlock) {
    TIntArray a{1, 2, 3};
    a.Clear();
    EXPECT_EQ(a.Count(), 0);
    EXPECT_EQ(a.Capacity(), 0);
    EXPECT_EQ(a.data(), nullptr);
}

TEST(IntArrayStorage, CreateAndSetCapacity) {
    const TIntArray a = TIntArray::CreateAndSetCapacity(17);
    EXPECT_EQ(a.Count(), 0);
    EXPECT_EQ(a.Capacity(), 17);
}

TEST(IntArrayStorage, SetCapacityBelowCountCutsTheCount) {
    TIntArray a{1, 2, 3, 4};
    a.SetCapacity(2);
    EXPECT_THAT(Values(a), ElementsAre(1, 2));
    EXPECT_EQ(a.Capacity(), 2);
}

TEST(IntArrayStorage, NegativeSizesRaise) {
    TIntArray a{1, 2};
    EXPECT_THROW(a.SetCount(-1), Exception);
    EXPECT_THROW(a.SetCapacity(-3), Exception);
    EXPECT_THAT(Values(a), ElementsAre(1, 2));
}

TEST(IntArrayStorage, CopyIsDeepAndMoveEmptiesTheSource) {
    TIntArray a{1, 2, 3};
    TIntArray b = a;
    b[0] = 10;
    EXPECT_EQ(a[0], 1);
    TIntArray c = std::move(a);
    EXPECT_THAT(Values(c), ElementsAre(1, 2, 3));
    EXPECT_EQ(a.Count(), 0);  // NOLINT(bugprone-use-after-move): the moved-from state is defined
    EXPECT_EQ(a.Capacity(), 0);
    a.Add(4);
    EXPECT_THAT(Values(a), ElementsAre(4));
}

TEST(IntArrayOperations, AssignTakesTheOtherCountAsCapacity) {
    TIntArray a;
    for (int i = 0; i < 10; ++i) a.Add(i);
    TIntArray b{7, 8};
    a.Assign(b);
    EXPECT_THAT(Values(a), ElementsAre(7, 8));
    EXPECT_EQ(a.Capacity(), 2);
    a.Assign(a);
    EXPECT_THAT(Values(a), ElementsAre(7, 8));
}

TEST(IntArrayOperations, RoundAssignRoundsHalvesToEven) {
    const TDoubleArray d{0.5, 1.5, 2.5, -0.5, -1.5, 2.4999, -2.6};
    TIntArray a{99};
    a.RoundAssign(d);
    EXPECT_THAT(Values(a), ElementsAre(0, 2, 2, 0, -2, 2, -3));
    EXPECT_EQ(a.Capacity(), 7);
}

TEST(IntArrayOperations, RoundAssignClampsValuesOutsideTheIntegerRange) {
    const TDoubleArray d{1e20, -1e20, std::nan("")};
    TIntArray a;
    a.RoundAssign(d);
    EXPECT_THAT(Values(a), ElementsAre(2147483647, -2147483647 - 1, 0));
}

TEST(IntArrayOperations, AddArrayGrowsExactlyAndCopiesItself) {
    TIntArray a{1, 2};
    a.AddArray(TIntArray{3});
    EXPECT_THAT(Values(a), ElementsAre(1, 2, 3));
    EXPECT_EQ(a.Capacity(), 3);
    a.AddArray(a);
    EXPECT_THAT(Values(a), ElementsAre(1, 2, 3, 1, 2, 3));
    EXPECT_EQ(a.Capacity(), 6);
}

TEST(IntArrayOperations, AddNewAndAddNewValuesFromArray) {
    TIntArray a{1, 2};
    a.AddNew(2);
    a.AddNew(5);
    EXPECT_THAT(Values(a), ElementsAre(1, 2, 5));

    TIntArray b{1, 2};
    b.AddNewValuesFromArray(TIntArray{2, 3, 3});
    EXPECT_THAT(Values(b), ElementsAre(1, 2, 3));
    EXPECT_EQ(b.Capacity(), 5);
    b.AddNewValuesFromArray(b);
    EXPECT_THAT(Values(b), ElementsAre(1, 2, 3));
}

TEST(IntArrayOperations, FindAndCount) {
    const TIntArray a{4, 7, 4, 9};
    EXPECT_EQ(a.Find(4), 0);
    EXPECT_EQ(a.Find(9), 3);
    EXPECT_EQ(a.Find(5), -1);
    EXPECT_EQ(TIntArray{}.Find(0), -1);
    EXPECT_EQ(a.CalculateNumberOfSpecifiedValues(4), 2);
    EXPECT_EQ(a.CalculateNumberOfSpecifiedValues(5), 0);
}

struct EditCase {
    std::string name;
    std::function<void(TIntArray&)> edit;
    std::vector<std::int32_t> expected;
};

TEST(IntArrayOperations, EditsOnFiveSixSeven) {
    const std::vector<EditCase> cases = {
        {"Delete(0)", [](TIntArray& a) { a.Delete(0); }, {6, 7}},
        {"Delete(2)", [](TIntArray& a) { a.Delete(2); }, {5, 6}},
        {"Insert(0, 9)", [](TIntArray& a) { a.Insert(0, 9); }, {9, 5, 6, 7}},
        {"Insert(1, 9)", [](TIntArray& a) { a.Insert(1, 9); }, {5, 9, 6, 7}},
        {"Insert(3, 9)", [](TIntArray& a) { a.Insert(3, 9); }, {5, 6, 7, 9}},
        {"MoveItemToTheFirst(2)", [](TIntArray& a) { a.MoveItemToTheFirst(2); }, {7, 5, 6}},
        {"MoveItemToTheFirst(0)", [](TIntArray& a) { a.MoveItemToTheFirst(0); }, {5, 6, 7}},
        {"SwapPoints(0, 2)", [](TIntArray& a) { a.SwapPoints(0, 2); }, {7, 6, 5}},
        {"SumWith(-5)", [](TIntArray& a) { a.SumWith(-5); }, {0, 1, 2}},
        {"FillWithValues(3)", [](TIntArray& a) { a.FillWithValues(3); }, {3, 3, 3}},
        {"TryFindDelete(6)", [](TIntArray& a) { EXPECT_TRUE(a.TryFindDelete(6)); }, {5, 7}},
        {"TryFindDelete(8)", [](TIntArray& a) { EXPECT_FALSE(a.TryFindDelete(8)); }, {5, 6, 7}},
    };
    for (const auto& c : cases) {
        TIntArray a{5, 6, 7};
        c.edit(a);
        EXPECT_EQ(Values(a), c.expected) << c.name;
    }
}

TEST(IntArrayOperations, InsertGrowsToExactlyTheCount) {
    TIntArray a{5, 6, 7};
    a.Insert(1, 0);
    EXPECT_EQ(a.Capacity(), 4);
}

TEST(IntArrayOperations, IndexOutsideTheArrayRaisesAndChangesNothing) {
    const std::vector<std::pair<std::string, std::function<void(TIntArray&)>>> cases = {
        {"Delete(-1)", [](TIntArray& a) { a.Delete(-1); }},
        {"Delete(3)", [](TIntArray& a) { a.Delete(3); }},
        {"Insert(-1)", [](TIntArray& a) { a.Insert(-1, 0); }},
        {"Insert(4)", [](TIntArray& a) { a.Insert(4, 0); }},
        {"SwapPoints(0, 3)", [](TIntArray& a) { a.SwapPoints(0, 3); }},
        {"MoveItemToTheFirst(3)", [](TIntArray& a) { a.MoveItemToTheFirst(3); }},
        {"sfAddIncrIndex(-1)", [](TIntArray& a) { a.sfAddIncrIndex(-1); }},
    };
    for (const auto& [name, edit] : cases) {
        TIntArray a{5, 6, 7};
        EXPECT_THROW(edit(a), Exception) << name;
        EXPECT_THAT(Values(a), ElementsAre(5, 6, 7)) << name;
    }
}

TEST(IntArrayOperations, DeleteNonUniqueKeepsFirstOccurrences) {
    TIntArray a{3, 1, 3, 2, 1, 3};
    a.DeleteNonUnique();
    EXPECT_THAT(Values(a), ElementsAre(3, 1, 2));
}

TEST(IntArrayOperations, ExcludeAndKeepOtherArray) {
    TIntArray ex{1, 2, 3, 2};
    ex.ExcludeOtherArray(TIntArray{2});
    EXPECT_THAT(Values(ex), ElementsAre(1, 3));

    TIntArray keep{1, 2, 3, 2};
    keep.KeepOtherArray(TIntArray{2});
    EXPECT_THAT(Values(keep), ElementsAre(2, 2));

    TIntArray self{1, 2};
    self.ExcludeOtherArray(self);
    EXPECT_EQ(self.Count(), 0);
    TIntArray none{1, 2};
    none.KeepOtherArray(TIntArray{});
    EXPECT_EQ(none.Count(), 0);
}

TEST(IntArrayOperations, InitAndFillWithIncrValues) {
    TIntArray a{9, 9, 9, 9, 9, 9};
    a.InitAndFillWithIncrValues(3, 6);
    EXPECT_THAT(Values(a), ElementsAre(3, 4, 5, 6));
    EXPECT_EQ(a.Capacity(), 4);
    a.InitAndFillWithIncrValues(-1, -1);
    EXPECT_THAT(Values(a), ElementsAre(-1));
    a.InitAndFillWithIncrValues(5, 3);
    EXPECT_EQ(a.Count(), 0);
    EXPECT_EQ(a.Capacity(), 0);
}

TEST(IntArrayOperations, HistogramCounterGrowsOnDemand) {
    TIntArray a;
    a.sfAddIncrIndex(3);
    EXPECT_THAT(Values(a), ElementsAre(0, 0, 0, 1));
    EXPECT_EQ(a.Capacity(), 1000);
    a.sfAddIncrIndex(1);
    a.sfAddIncrIndex(3);
    EXPECT_THAT(Values(a), ElementsAre(0, 1, 0, 2));
}

TEST(IntArrayOperations, SetBackPointersInvertsANumbering) {
    TIntArray a;
    a.SetCount(4);
    a.SetBackPointers(TIntArray{2, 0});
    EXPECT_THAT(Values(a), ElementsAre(1, -1, 0, -1));
    // Names outside this array are skipped.
    a.SetBackPointers(TIntArray{3, 7, -2, 1});
    EXPECT_THAT(Values(a), ElementsAre(-1, 3, -1, 0));
}

TEST(IntArrayOperations, UniqueValuesAndTheirNumbers) {
    const TIntArray a{7, 3, 7, 5, 3};
    const TIntArray unique = a.GetUniqueValsArray();
    EXPECT_THAT(Values(unique), ElementsAre(7, 3, 5));
    EXPECT_EQ(unique.Capacity(), 5);
    EXPECT_THAT(Values(a.GetUniqueValsNumbers()), ElementsAre(0, 1, 0, 2, 1));
    EXPECT_EQ(TIntArray{}.GetUniqueValsArray().Count(), 0);
    EXPECT_EQ(TIntArray{}.GetUniqueValsNumbers().Count(), 0);
}

TEST(IntArrayOperations, ValuesEqual) {
    EXPECT_TRUE(TIntArray{}.ValuesEqual(TIntArray{}));
    EXPECT_TRUE((TIntArray{1, 2}).ValuesEqual(TIntArray{1, 2}));
    EXPECT_FALSE((TIntArray{1, 2}).ValuesEqual(TIntArray{2, 1}));
    EXPECT_FALSE((TIntArray{1, 2}).ValuesEqual(TIntArray{1, 2, 3}));
    // Only the used elements count, not what the block holds beyond them.
    TIntArray a{1, 2, 3};
    a.SetCount(2);
    EXPECT_TRUE(a.ValuesEqual(TIntArray{1, 2}));
}

TEST(IntArraySort, AscendingAndDescending) {
    TIntArray a{5, -1, 3, 3, 9, 0};
    a.Sort(true);
    EXPECT_THAT(Values(a), ElementsAre(-1, 0, 3, 3, 5, 9));
    a.Sort(false);
    EXPECT_THAT(Values(a), ElementsAre(9, 5, 3, 3, 0, -1));
    TIntArray b{4, 1, 3};
    b.QSort(true);
    EXPECT_THAT(Values(b), ElementsAre(1, 3, 4));
    TIntArray empty;
    empty.Sort(true);
    EXPECT_EQ(empty.Count(), 0);
}

TEST(IntArrayRandom, FillWithRandomValuesStaysInRange) {
    SetRandomSeed(7);
    TIntArray a;
    a.FillWithRandomValues(2000, -3, 4);
    EXPECT_EQ(a.Count(), 2000);
    std::set<std::int32_t> seen(a.begin(), a.end());
    EXPECT_EQ(seen, (std::set<std::int32_t>{-3, -2, -1, 0, 1, 2, 3, 4}));
    a.FillWithRandomValues(3, 5, 5);
    EXPECT_THAT(Values(a), ElementsAre(5, 5, 5));
}

TEST(IntArrayRandom, UniqueValuesAreDistinctAndInRange) {
    SetRandomSeed(11);
    TIntArray a;
    a.FillWithRandomUniqueValues(10, 100, 109);
    std::vector<std::int32_t> v = Values(a);
    std::sort(v.begin(), v.end());
    EXPECT_THAT(v, ElementsAre(100, 101, 102, 103, 104, 105, 106, 107, 108, 109));

    a.FillWithRandomUniqueValues(1000, -2000000000, 2000000000);
    EXPECT_EQ(a.Count(), 1000);
    EXPECT_EQ(std::set<std::int32_t>(a.begin(), a.end()).size(), 1000u);

    a.FillWithRandomUniqueValues(0, 1, 0);
    EXPECT_EQ(a.Count(), 0);
}

TEST(IntArrayRandom, UniqueValuesCoverEveryOrderEvenly) {
    SetRandomSeed(12345);
    std::map<std::pair<std::int32_t, std::int32_t>, int> counts;
    const int trials = 12000;
    TIntArray a;
    for (int t = 0; t < trials; ++t) {
        a.FillWithRandomUniqueValues(2, 0, 3);
        ++counts[{a[0], a[1]}];
    }
    ASSERT_EQ(counts.size(), 12u);  // 4 * 3 ordered pairs of distinct values
    for (const auto& [pair, n] : counts) {
        EXPECT_NE(pair.first, pair.second);
        EXPECT_NEAR(n, trials / 12, 150) << pair.first << "," << pair.second;
    }
}

TEST(IntArrayRandom, TooManyUniqueValuesRaise) {
    TIntArray a{1};
    EXPECT_THROW(a.FillWithRandomUniqueValues(4, 0, 2), Exception);
    EXPECT_THROW(a.FillWithRandomUniqueValues(-1, 0, 2), Exception);
}

}  // namespace
}  // namespace qm
