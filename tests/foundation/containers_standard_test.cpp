// The count-and-capacity arrays: growth, explicit sizing, removal, copies.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/UniversalArrays_u.h"

namespace qm {
namespace {

template <class A>
std::vector<int> ItemsOf(const A& a) {
    return std::vector<int>(a.begin(), a.end());
}

template <class A>
A MakeInts(std::initializer_list<int> values) {
    A a;
    for (int v : values) a.Add(v);
    return a;
}

// Both families share the count-and-capacity rules.
template <class A>
class ContainersStandardArray : public ::testing::Test {};
using StandardFamilies = ::testing::Types<TAnyStandardArray<int>, TRiAnyStandardArray<int>>;
TYPED_TEST_SUITE(ContainersStandardArray, StandardFamilies);

TYPED_TEST(ContainersStandardArray, AppendsGrowFourTimesPlusThousand) {
    struct Case {
        int adds;
        int capacity;
    };
    const Case cases[] = {{0, 0}, {1, 1000}, {1000, 1000}, {1001, 5000}, {5000, 5000}, {5001, 21000}, {21001, 85000}};
    for (const Case& c : cases) {
        TypeParam a;
        for (int i = 0; i < c.adds; ++i) a.Add(i);
        EXPECT_EQ(a.Count(), c.adds) << c.adds;
        EXPECT_EQ(a.Capacity(), c.capacity) << c.adds;
        if (c.adds > 0) {
            EXPECT_EQ(a[0], 0);
            EXPECT_EQ(a[c.adds - 1], c.adds - 1);
        }
    }
}

TYPED_TEST(ContainersStandardArray, SetCountIsExactThenAppendTakesStandardStep) {
    TypeParam a;
    a.SetCount(10);
    EXPECT_EQ(a.Count(), 10);
    EXPECT_EQ(a.Capacity(), 10);
    EXPECT_EQ(ItemsOf(a), std::vector<int>(10, 0));
    a.Add(7);
    EXPECT_EQ(a.Count(), 11);
    EXPECT_EQ(a.Capacity(), 1040);
    EXPECT_EQ(a[10], 7);
}

TYPED_TEST(ContainersStandardArray, AssignTrimsCapacityToCount) {
    TypeParam src = MakeInts<TypeParam>({1, 2, 3});
    ASSERT_EQ(src.Capacity(), 1000);
    TypeParam dst;
    for (int i = 0; i < 20; ++i) dst.Add(-1);
    dst.Assign(src);
    EXPECT_EQ(dst.Count(), 3);
    EXPECT_EQ(dst.Capacity(), 3);
    EXPECT_EQ(ItemsOf(dst), (std::vector<int>{1, 2, 3}));
    src[0] = 99;
    EXPECT_EQ(dst[0], 1);
    dst.Assign(dst);
    EXPECT_EQ(ItemsOf(dst), (std::vector<int>{1, 2, 3}));
}

TYPED_TEST(ContainersStandardArray, LoweredCountKeepsValuesBeyondIt) {
    TypeParam a = MakeInts<TypeParam>({1, 2, 3, 4, 5});
    a.SetCount(2);
    EXPECT_EQ(ItemsOf(a), (std::vector<int>{1, 2}));
    a.SetCount(5);
    EXPECT_EQ(ItemsOf(a), (std::vector<int>{1, 2, 3, 4, 5}));
    a.SetCount(4);
    int& slot = a.AddElement();
    EXPECT_EQ(slot, 5);  // an appended slot is the caller's to fill
    // Storage that was never used reads as zero.
    a.SetCount(8);
    EXPECT_EQ(a[5], 0);
    EXPECT_EQ(a[7], 0);
}

TYPED_TEST(ContainersStandardArray, DeleteItemClosesTheGap) {
    struct Case {
        std::vector<int> items;
        int deleted;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {{7, 8, 9}, 0, {8, 9}},
        {{7, 8, 9}, 1, {7, 9}},
        {{7, 8, 9}, 2, {7, 8}},
        {{7}, 0, {}},
    };
    for (const Case& c : cases) {
        TypeParam a;
        for (int v : c.items) a.Add(v);
        a.DeleteItem(c.deleted);
        EXPECT_EQ(ItemsOf(a), c.expected);
        EXPECT_EQ(a.Capacity(), 1000);
        // The slot that fell out holds the former last item.
        a.SetCount(a.Count() + 1);
        EXPECT_EQ(a[a.Count() - 1], c.items.back());
    }
}

TYPED_TEST(ContainersStandardArray, ClearReleasesEverything) {
    TypeParam a = MakeInts<TypeParam>({1, 2});
    a.Clear();
    EXPECT_EQ(a.Count(), 0);
    EXPECT_EQ(a.Capacity(), 0);
    EXPECT_EQ(a.Items(), nullptr);
    a.Add(3);
    EXPECT_EQ(ItemsOf(a), std::vector<int>{3});
    EXPECT_EQ(a.Capacity(), 1000);
    a.SetCount(5);
    EXPECT_EQ(a[1], 0);  // nothing of the old storage comes back
}

TYPED_TEST(ContainersStandardArray, CheckElementGrowMakesTheSlotExist) {
    TypeParam a;
    a.CheckElementGrow(1500);
    EXPECT_EQ(a.Capacity(), 5000);
    EXPECT_EQ(a.Count(), 1501);
    a[1500] = 4;
    a.CheckElementGrow(3);  // already inside the count
    EXPECT_EQ(a.Count(), 1501);
    EXPECT_EQ(a[1500], 4);
}

TYPED_TEST(ContainersStandardArray, CustomGrowth) {
    TypeParam a;
    a.GrowCustom(1000, 2);
    EXPECT_EQ(a.Capacity(), 1000);
    a.GrowCustom(1000, 2);
    EXPECT_EQ(a.Capacity(), 3000);

    TypeParam b;
    for (int i = 0; i < 11; ++i) b.sfAddCustomGrow(i, 10, 1);
    EXPECT_EQ(b.Count(), 11);
    EXPECT_EQ(b.Capacity(), 20);
    b.sfAddElementCustomGrow(10, 3) = 42;
    EXPECT_EQ(b[11], 42);
    EXPECT_EQ(b.Capacity(), 20);

    // A step that would not enlarge the array takes the standard step, never hangs.
    TypeParam c;
    c.sfAddCustomGrow(1, 0, 1);
    EXPECT_EQ(c.Capacity(), 1000);
    c.GrowCustom(-5, 0);
    EXPECT_EQ(c.Capacity(), 5000);
}

TYPED_TEST(ContainersStandardArray, NegativeSizesRaise) {
    TypeParam a = MakeInts<TypeParam>({1, 2, 3});
    EXPECT_THROW(a.SetCount(-1), Exception);
    EXPECT_THROW(a.SetCapacity(-1), Exception);
    EXPECT_THROW(a.CheckElementGrow(-1), Exception);
    EXPECT_EQ(ItemsOf(a), (std::vector<int>{1, 2, 3}));
    try {
        a.SetCapacity(-7);
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "NewCapacity=-7");
    }
}

TYPED_TEST(ContainersStandardArray, CapacityBelowCountLowersTheCount) {
    TypeParam a = MakeInts<TypeParam>({1, 2, 3, 4});
    a.SetCapacity(2);
    EXPECT_EQ(a.Capacity(), 2);
    EXPECT_EQ(ItemsOf(a), (std::vector<int>{1, 2}));
    a.Add(9);
    EXPECT_EQ(a.Capacity(), 1008);
    EXPECT_EQ(ItemsOf(a), (std::vector<int>{1, 2, 9}));
}

TYPED_TEST(ContainersStandardArray, CopiesAreIndependent) {
    TypeParam a = MakeInts<TypeParam>({1, 2, 3});
    TypeParam b = a;
    b[0] = 10;
    b.Add(4);
    EXPECT_EQ(ItemsOf(a), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ItemsOf(b), (std::vector<int>{10, 2, 3, 4}));
    EXPECT_EQ(b.Capacity(), a.Capacity());
}

TYPED_TEST(ContainersStandardArray, MovedFromArrayIsEmpty) {
    TypeParam a = MakeInts<TypeParam>({1, 2, 3});
    TypeParam b = std::move(a);
    EXPECT_EQ(ItemsOf(b), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(a.Count(), 0);     // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(a.Capacity(), 0);  // NOLINT(bugprone-use-after-move)
    a.Add(4);
    TypeParam c;
    c = std::move(a);
    EXPECT_EQ(ItemsOf(c), std::vector<int>{4});
    EXPECT_EQ(a.Count(), 0);  // NOLINT(bugprone-use-after-move)
}

struct Record {
    double value = 0;
    std::string name;
    bool operator==(const Record&) const = default;
};

TEST(ContainersStandardArrayRecords, NewSlotsAreZeroFilled) {
    TAnyStandardArray<Record> a;
    a.SetCount(3);
    for (const Record& r : a) EXPECT_EQ(r, Record{});
    TRiAnyStandardArray<bool> flags;
    flags.SetCount(4);
    for (bool f : flags) EXPECT_FALSE(f);
    flags[2] = true;
    bool* p = &flags[0];
    EXPECT_TRUE(p[2]);
}

TEST(ContainersStandardArrayRecords, AppendingAnItemOfTheSameFullArrayStoresIt) {
    TAnyStandardArray<Record> a;
    for (int i = 0; i < 1000; ++i) a.Add({i * 0.5, "item number " + std::to_string(i) + " with a long enough name"});
    ASSERT_EQ(a.Count(), a.Capacity());
    a.Add(a[0]);
    a.Add(a.GetItem(999));
    EXPECT_EQ(a.Capacity(), 5000);
    EXPECT_EQ(a[1000], (Record{0.0, "item number 0 with a long enough name"}));
    EXPECT_EQ(a[1001], (Record{499.5, "item number 999 with a long enough name"}));

    TRiAnyStandardArray<Record> v;
    v.InitAndSetCount(3);
    v[2] = {1.5, "last one, long enough to live on the heap"};
    v.SetItem(0, v[2]);
    v.Add(v[2]);
    EXPECT_EQ(v[0], v[2]);
    EXPECT_EQ(v[3], v[2]);
}

TEST(ContainersRiStandardArray, InitialisationForms) {
    TRiAnyStandardArray<int> a;
    a.InitAndSetCount(4);
    EXPECT_EQ(a.Count(), 4);
    EXPECT_EQ(a.Capacity(), 4);
    EXPECT_EQ(ItemsOf(a), std::vector<int>(4, 0));
    a[3] = 8;
    a.InitAndSetCapacity(50, "scratch");
    EXPECT_EQ(a.Count(), 0);
    EXPECT_EQ(a.Capacity(), 50);
    a.Initialize();
    EXPECT_EQ(a.Count(), 0);
    EXPECT_EQ(a.Capacity(), 0);
    a.InitAndSetCount(6, "again");
    EXPECT_EQ(ItemsOf(a), std::vector<int>(6, 0));
}

TEST(ContainersRiStandardArray, RemoveAtFullCapacityLowersOnlyTheCount) {
    TRiAnyStandardArray<int> a;
    a.InitAndSetCount(3);
    a[0] = 1;
    a[1] = 2;
    a[2] = 3;
    a.Remove(2);
    EXPECT_EQ(ItemsOf(a), (std::vector<int>{1, 2}));
    EXPECT_EQ(a.Capacity(), 3);
    a.Remove(0);
    EXPECT_EQ(ItemsOf(a), std::vector<int>{2});
    EXPECT_EQ(a.Capacity(), 3);
}

TEST(ContainersRiStandardArray, AssignVarrecKeepsCapacity) {
    TRiAnyStandardArray<int> src;
    src.Add(5);
    src.Add(6);
    TRiAnyStandardArray<int> dst;
    dst.InitAndSetCapacity(100);
    dst.Assign_varrec(src);
    EXPECT_EQ(ItemsOf(dst), (std::vector<int>{5, 6}));
    EXPECT_EQ(dst.Capacity(), 100);
    dst.Finalize();
    EXPECT_EQ(dst.Count(), 0);
    EXPECT_EQ(dst.Capacity(), 0);
    dst.Add(1);  // usable after Finalize without another initialisation
    EXPECT_EQ(ItemsOf(dst), std::vector<int>{1});
}

TEST(ContainersRiStandardArray, ArraysOfValueArraysNeedNoInitialisation) {
    TRiAnyStandardArray<TRiAnySimpleArray<int>> rings;
    rings.SetCount(3);
    rings[1].SetCount(2);
    rings[1][1] = 7;
    TRiAnySimpleArray<TRiAnyStandardArray<int>> lists;
    lists.SetCount(2);
    lists[0].Add(4);
    lists[1].InitAndSetCapacity(10);
    EXPECT_EQ(rings[0].Count(), 0);
    EXPECT_EQ(rings[1][1], 7);
    EXPECT_EQ(lists[0][0], 4);
    EXPECT_EQ(lists[1].Capacity(), 10);
    // Growing the outer array keeps the inner ones.
    for (int i = 0; i < 2000; ++i) rings.AddElement();
    EXPECT_EQ(rings[1][1], 7);
}

struct Counted {
    explicit Counted(int* counter) : counter_(counter) {}
    ~Counted() { ++*counter_; }
    int* counter_;
};

TEST(ContainersStandardArrayObjects, FreeAllObjectsFreesEveryReferencedObject) {
    int freed = 0;
    {
        TAnyStandardArray<std::unique_ptr<Counted>> owned;
        for (int i = 0; i < 3; ++i) owned.Add(std::make_unique<Counted>(&freed));
        owned.FreeAllObjects();
        EXPECT_EQ(freed, 3);
        EXPECT_EQ(owned.Count(), 3);
        EXPECT_EQ(owned[0], nullptr);
    }
    EXPECT_EQ(freed, 3);

    freed = 0;
    std::vector<std::unique_ptr<Counted>> keeper;
    TRiAnyStandardArray<Counted*> refs;
    for (int i = 0; i < 2; ++i) {
        keeper.push_back(std::make_unique<Counted>(&freed));
        refs.Add(keeper.back().get());
    }
    refs.Clear();  // clearing never frees what the items refer to
    EXPECT_EQ(freed, 0);
    for (auto& k : keeper) refs.Add(k.release());
    refs.FreeAllObjects();
    EXPECT_EQ(freed, 2);
    EXPECT_EQ(refs[1], nullptr);
}

}  // namespace
}  // namespace qm
