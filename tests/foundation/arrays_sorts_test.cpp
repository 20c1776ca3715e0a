#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "foundation/arrays.h"

namespace qm {
namespace {

using ::testing::ElementsAre;

std::vector<double> Values(const TDoubleArray& a) { return {a.begin(), a.end()}; }
std::vector<std::int32_t> Values(const TIntArray& a) { return {a.begin(), a.end()}; }

TDoubleArray FromVector(const std::vector<double>& v) {
    TDoubleArray a;
    for (const double x : v) a.Add(x);
    return a;
}

// ---------------------------------------------------------------------------------------
// Inputs every sort must order.

struct Input {
    std::string name;
    std::vector<double> values;
};

std::vector<Input> SortInputs() {
    std::mt19937_64 gen(42);
    std::uniform_real_distribution<double> uni(-1000.0, 1000.0);
    std::uniform_int_distribution<int> small(0, 9);
    std::vector<Input> inputs;
    inputs.push_back({"empty", {}});
    inputs.push_back({"one", {3.5}});
    inputs.push_back({"two ordered", {1, 2}});
    inputs.push_back({"two reversed", {2, 1}});
    inputs.push_back({"three", {3, 1, 2}});
    inputs.push_back({"small with ties", {5, 1, 3, 1, 5, 0, -2, 3}});
    auto rnd = [&](int n) {
        std::vector<double> v(n);
        for (auto& x : v) x = uni(gen);
        return v;
    };
    inputs.push_back({"random 299", rnd(299)});
    inputs.push_back({"random 300", rnd(300)});
    inputs.push_back({"random 1000", rnd(1000)});
    inputs.push_back({"random 20000", rnd(20000)});
    {
        std::vector<double> v(5000);
        for (auto& x : v) x = small(gen);
        inputs.push_back({"5000 values of ten kinds", v});
    }
    inputs.push_back({"500 equal", std::vector<double>(500, 2.5)});
    {
        std::vector<double> v;
        for (int i = 0; i < 400; ++i) v.push_back(i);
        inputs.push_back({"ascending 400", v});
        std::reverse(v.begin(), v.end());
        inputs.push_back({"descending 400", v});
    }
    {
        // Values that differ only in their last bits: the mean cannot separate them.
        std::vector<double> v;
        double x = 1.0;
        for (int i = 0; i < 50; ++i) {
            v.push_back(x);
            x = std::nextafter(x, 2.0);
        }
        std::shuffle(v.begin(), v.end(), gen);
        inputs.push_back({"neighbouring doubles", v});
        std::vector<double> many;
        for (int k = 0; k < 10; ++k) many.insert(many.end(), v.begin(), v.end());
        inputs.push_back({"500 neighbouring doubles", many});
    }
    {
        // Sums overflow to infinity.
        std::vector<double> v;
        for (int i = 0; i < 400; ++i) v.push_back((i % 7 + 1) * 1e307 * ((i % 2) ? 1 : 1.5));
        std::shuffle(v.begin(), v.end(), gen);
        inputs.push_back({"huge values", v});
    }
    {
        std::vector<double> v;
        for (int i = 0; i < 400; ++i) v.push_back(-1e60 - i * 1e45);
        std::shuffle(v.begin(), v.end(), gen);
        inputs.push_back({"beyond 1e50", v});
    }
    {
        // One far outlier and a tight cluster: sections nest deeply.
        std::vector<double> v = rnd(600);
        for (auto& x : v) x *= 1e-12;
        v.push_back(1e9);
        v.push_back(-1e9);
        inputs.push_back({"cluster with outliers", v});
    }
    {
        std::vector<double> v;
        for (int i = 0; i < 600; ++i) v.push_back(std::ldexp(1.0, (i * 37) % 900 - 450));
        inputs.push_back({"powers of two", v});
    }
    inputs.push_back({"signed zeros and infinities",
                      {0.0, -0.0, INFINITY, -INFINITY, 1, -1, 0.0, INFINITY}});
    return inputs;
}

struct SortVariant {
    std::string name;
    std::function<void(TDoubleArray&)> sort;
    bool ascending;
};

std::vector<SortVariant> SortVariants() {
    return {
        {"SortByGrowing", [](TDoubleArray& a) { a.SortByGrowing(); }, true},
        {"QSort(true)", [](TDoubleArray& a) { a.QSort(true); }, true},
        {"QSort(false)", [](TDoubleArray& a) { a.QSort(false); }, false},
        {"QSort1Old(true)", [](TDoubleArray& a) { a.QSort1Old(true); }, true},
        {"QSort1Old(false)", [](TDoubleArray& a) { a.QSort1Old(false); }, false},
        {"QSort2GPT", [](TDoubleArray& a) { a.QSort2GPT(); }, true},
        {"QSort3My", [](TDoubleArray& a) { a.QSort3My(); }, true},
        {"QSort4MyNoFloatSum", [](TDoubleArray& a) { a.QSort4MyNoFloatSum(); }, true},
        {"QSort5GPTNoExtraArr", [](TDoubleArray& a) { a.QSort5GPTNoExtraArr(); }, true},
        {"QSort6MyNoFloatSumBest", [](TDoubleArray& a) { a.QSort6MyNoFloatSumBest(); }, true},
        {"QSort7FloatGetMem", [](TDoubleArray& a) { a.QSort7FloatGetMem(); }, true},
        {"QSort8StBest", [](TDoubleArray& a) { a.QSort8StBest(); }, true},
        {"QSort9MyOpt(true)", [](TDoubleArray& a) { a.QSort9MyOpt(true); }, true},
        {"QSort9MyOpt(false)", [](TDoubleArray& a) { a.QSort9MyOpt(false); }, false},
        {"QSort10Sections", [](TDoubleArray& a) { a.QSort10Sections(); }, true},
    };
}

TEST(DoubleArraySorts, EveryVariantOrdersEveryInput) {
    for (const auto& input : SortInputs()) {
        for (const auto& variant : SortVariants()) {
            if (variant.name == "SortByGrowing" && input.values.size() > 5000) continue;
            TDoubleArray a = FromVector(input.values);
            variant.sort(a);
            std::vector<double> expected = input.values;
            if (variant.ascending)
                std::sort(expected.begin(), expected.end());
            else
                std::sort(expected.begin(), expected.end(), std::greater<>());
            ASSERT_EQ(a.Count(), static_cast<std::int32_t>(expected.size()))
                << variant.name << " / " << input.name;
            // Equal values are indistinguishable (0.0 and -0.0 compare equal).
            EXPECT_EQ(Values(a), expected) << variant.name << " / " << input.name;
        }
    }
}

TEST(DoubleArraySorts, NaNNeverHangsOrLosesValues) {
    std::vector<double> v;
    for (int i = 0; i < 700; ++i) v.push_back(i % 5 == 0 ? std::nan("") : (i * 7919) % 1000);
    for (const auto& variant : SortVariants()) {
        for (const std::size_t n : {std::size_t{3}, std::size_t{50}, v.size()}) {
            std::vector<double> in(v.begin(), v.begin() + n);
            TDoubleArray a = FromVector(in);
            variant.sort(a);
            ASSERT_EQ(a.Count(), static_cast<std::int32_t>(n)) << variant.name;
            std::vector<double> numbers;
            int nans = 0;
            for (const double x : a) {
                if (std::isnan(x))
                    ++nans;
                else
                    numbers.push_back(x);
            }
            std::vector<double> expected;
            for (const double x : in)
                if (!std::isnan(x)) expected.push_back(x);
            std::sort(numbers.begin(), numbers.end());
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(numbers, expected) << variant.name << " n=" << n;
            EXPECT_EQ(nans, static_cast<int>(n - expected.size())) << variant.name;
        }
    }
}

TEST(DoubleArraySorts, AllNaNSectionsTerminate) {
    TDoubleArray a = FromVector(std::vector<double>(400, std::nan("")));
    a.QSort10Sections();
    EXPECT_EQ(a.Count(), 400);
}

// The selection sort of the indices, literally.
std::vector<std::int32_t> NaiveSortedNums(std::vector<double> v, bool ascending) {
    const auto n = static_cast<std::int32_t>(v.size());
    std::vector<std::int32_t> idx(n);
    for (std::int32_t i = 0; i < n; ++i) idx[i] = i;
    for (std::int32_t p = 0; p + 1 < n; ++p) {
        std::int32_t q = p;
        for (std::int32_t j = p + 1; j < n; ++j)
            if (ascending ? v[j] < v[q] : v[j] > v[q]) q = j;
        std::swap(v[p], v[q]);
        std::swap(idx[p], idx[q]);
    }
    return idx;
}

TEST(DoubleArraySortedNums, SmallCases) {
    const TDoubleArray a{3.0, 1.0, 2.0};
    EXPECT_THAT(Values(a.GetSortedNums(true)), ElementsAre(1, 2, 0));
    EXPECT_THAT(Values(a.GetSortedNums(false)), ElementsAre(0, 2, 1));
    EXPECT_THAT(Values(a), ElementsAre(3.0, 1.0, 2.0));
    // Ties follow the exchanges of the selection sort, not a stable order.
    EXPECT_THAT(Values((TDoubleArray{1, 1, 0}).GetSortedNums(true)), ElementsAre(2, 1, 0));
    EXPECT_EQ(TDoubleArray{}.GetSortedNums(true).Count(), 0);
    EXPECT_THAT(Values((TDoubleArray{4}).GetSortedNums(false)), ElementsAre(0));
}

TEST(DoubleArraySortedNums, MatchesTheSelectionSortWithTiesAndNaN) {
    std::mt19937 gen(3);
    std::uniform_int_distribution<int> kind(0, 6);
    for (int round = 0; round < 200; ++round) {
        const int n = 1 + round % 40;
        std::vector<double> v(n);
        for (auto& x : v) {
            const int k = kind(gen);
            x = k == 6 ? std::nan("") : (k == 5 ? -0.0 : k);
        }
        const TDoubleArray a = FromVector(v);
        for (const bool ascending : {true, false}) {
            EXPECT_EQ(Values(a.GetSortedNums(ascending)), NaiveSortedNums(v, ascending))
                << "round " << round << " ascending " << ascending;
        }
        // SortByGrowing makes the same exchanges on the values.
        TDoubleArray sorted = a;
        sorted.SortByGrowing();
        const auto order = NaiveSortedNums(v, true);
        for (int i = 0; i < n; ++i) {
            const double want = v[order[i]];
            const double got = sorted[i];
            EXPECT_TRUE((std::isnan(want) && std::isnan(got)) ||
                        (want == got && std::signbit(want) == std::signbit(got)))
                << "round " << round << " index " << i;
        }
    }
}

TEST(DoubleArraySortedNums, LargeArrayOrdersTheValues) {
    std::mt19937 gen(5);
    std::uniform_int_distribution<int> dist(0, 1000);
    TDoubleArray a;
    for (int i = 0; i < 100000; ++i) a.Add(dist(gen));
    const TIntArray order = a.GetSortedNums(true);
    ASSERT_EQ(order.Count(), a.Count());
    for (int i = 1; i < order.Count(); ++i) ASSERT_LE(a[order[i - 1]], a[order[i]]) << i;
    std::vector<std::int32_t> check = Values(order);
    std::sort(check.begin(), check.end());
    for (int i = 0; i < order.Count(); ++i) ASSERT_EQ(check[i], i);
}

}  // namespace
}  // namespace qm
