#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "foundation/MyAlgorTools_u.h"
#include "foundation/mymathfuncs_u.h"
#include "foundation/qm_exception.h"

namespace qm {
namespace {

using Variant = std::vector<int>;

Variant ToVector(const TIntArray& a) { return Variant(a.begin(), a.end()); }

template <class Next>
std::vector<Variant> Collect(Next next) {
    std::vector<Variant> out;
    while (auto v = next()) {
        out.push_back(ToVector(*v));
        if (out.size() > 100000) break;  // guards the test against an endless enumeration
    }
    return out;
}

TEST(NumericsEnumerator, MixedRadix) {
    TCustomEnumerator en;
    std::int64_t total = 0;
    en.InitSimpleAndStartEnumerating(TIntArray{2, 3}, total);
    EXPECT_EQ(total, 6);
    const auto all = Collect([&] { return en.NextVar(); });
    EXPECT_EQ(all, (std::vector<Variant>{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}));
    EXPECT_EQ(ToVector(en.GetCurVar()), (Variant{0, 0}));  // all zeros after the end
}

TEST(NumericsEnumerator, OnOffPatternsSkippingAllZeros) {
    TCustomEnumerator en;
    for (int i = 0; i < 3; ++i) en.AddItemWithEnumCount(2);
    std::int64_t total = 0;
    en.StartEnumerating(false, total);
    EXPECT_EQ(total, 8);
    const auto all = Collect([&] { return en.NextVar(); });
    ASSERT_EQ(all.size(), 7u);
    EXPECT_EQ(all.front(), (Variant{0, 0, 1}));
    EXPECT_EQ(all.back(), (Variant{1, 1, 1}));

    en.StartEnumerating(true, total);
    EXPECT_EQ(Collect([&] { return en.NextVar(); }).size(), 8u);
}

TEST(NumericsEnumerator, EdgeShapes) {
    TCustomEnumerator empty;
    std::int64_t total = -1;
    empty.StartEnumerating(true, total);
    EXPECT_EQ(total, 1);
    EXPECT_FALSE(empty.NextVar());
    EXPECT_FALSE(empty.NextVarWithNSetWithBlanks());
    EXPECT_EQ(empty.GetCurVar().Count(), 0);

    TCustomEnumerator single;
    single.InitSimpleAndStartEnumerating(TIntArray{1}, total);
    EXPECT_EQ(total, 1);
    EXPECT_EQ(Collect([&] { return single.NextVar(); }), (std::vector<Variant>{{0}}));

    TCustomEnumerator zero;  // a position without values gives no variant
    zero.InitSimpleAndStartEnumerating(TIntArray{3, 0}, total);
    EXPECT_EQ(total, 0);

    TCustomEnumerator many;
    for (int i = 0; i < 70; ++i) many.AddItemWithEnumCount(2);
    many.StartEnumerating(true, total);
    EXPECT_EQ(total, std::numeric_limits<std::int64_t>::max());
}

TEST(NumericsEnumerator, ChoicesWithoutBlanks) {
    TCustomEnumerator en;
    std::int64_t total = 0;
    en.InitByNSetAndStartEnumerating(4, 2, false, total);
    EXPECT_EQ(total, 10);
    EXPECT_EQ(Collect([&] { return en.NextVarWithNSetWithBlanks(); }),
              (std::vector<Variant>{{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}}));
}

TEST(NumericsEnumerator, ChoicesWithBlanks) {
    TCustomEnumerator en;
    std::int64_t total = 0;
    en.InitByNSetAndStartEnumerating(4, 2, true, total);
    const auto all = Collect([&] { return en.NextVarWithNSetWithBlanks(); });
    ASSERT_EQ(all.size(), 11u);
    EXPECT_EQ(all[0], (Variant{-1, -1}));
    EXPECT_EQ(all[1], (Variant{-1, 0}));
    EXPECT_EQ(all[4], (Variant{-1, 3}));
    EXPECT_EQ(all[5], (Variant{0, 1}));
    EXPECT_EQ(all.back(), (Variant{2, 3}));
}

TEST(NumericsEnumerator, ChoiceCountsMatchBinomials) {
    struct Case { int n, k; bool blanks; };
    for (const Case c : {Case{6, 3, false}, Case{7, 1, false}, Case{5, 5, false}, Case{6, 3, true}, Case{5, 4, true},
                         Case{3, 5, false}}) {
        TCustomEnumerator en;
        std::int64_t total = 0;
        en.InitByNSetAndStartEnumerating(c.n, c.k, c.blanks, total);
        double expected = 0;
        for (int m = c.blanks ? 0 : c.k; m <= c.k; ++m)
            if (m <= c.n) expected += BinominalCoefficient(c.n, m);
        const auto all = Collect([&] { return en.NextVarWithNSetWithBlanks(); });
        EXPECT_EQ(static_cast<double>(all.size()), expected) << c.n << " " << c.k << " " << c.blanks;
        for (const Variant& v : all) {
            // Increasing, after any leading blanks.
            for (std::size_t i = 1; i < v.size(); ++i)
                if (v[i - 1] >= 0) {
                    EXPECT_LT(v[i - 1], v[i]);
                }
            EXPECT_LT(v.back(), c.n);
        }
    }
}

TEST(NumericsEnumerator, ChoiceEstimateDoesNotOverflow) {
    TCustomEnumerator en;
    std::int64_t total = 0;
    en.InitByNSetAndStartEnumerating(100, 10, true, total);  // C(101, 10)
    EXPECT_EQ(total, 19212541264840LL);
    TCustomEnumerator most;
    most.InitByNSetAndStartEnumerating(99, 90, false, total);  // C(100, 90) = C(100, 10)
    EXPECT_EQ(total, 17310309456440LL);
    TCustomEnumerator tooMany;
    tooMany.InitByNSetAndStartEnumerating(3, 6, false, total);  // C(4, 6) = 0
    EXPECT_EQ(total, 0);
    TCustomEnumerator huge;
    huge.InitByNSetAndStartEnumerating(1000, 400, false, total);
    EXPECT_EQ(total, std::numeric_limits<std::int64_t>::max());
}

std::vector<std::pair<double, double>> Points(const TXYPointsArray& a) {
    std::vector<std::pair<double, double>> v;
    for (const TXYPoint& p : a) v.emplace_back(p.x, p.y);
    return v;
}

TCustomMassSpectrumCalculator Calc(const std::vector<std::vector<std::pair<double, double>>>& atoms) {
    TCustomMassSpectrumCalculator c;
    for (const auto& atom : atoms) {
        TMassSpecCalculatorItem& item = c.AddAtom(static_cast<std::int32_t>(atom.size()));
        for (std::size_t i = 0; i < atom.size(); ++i) item.AtomVars[i] = {atom[i].first, atom[i].second};
    }
    return c;
}

TEST(NumericsMassSpectrum, TwoAtomPattern) {
    const auto c = Calc({{{10, 0.5}, {11, 0.5}}, {{10, 0.5}, {11, 0.5}}});
    const std::vector<std::pair<double, double>> expected{{20, 0.25}, {21, 0.5}, {22, 0.25}};
    EXPECT_EQ(Points(*c.DoEnumerateGetProd(nullptr)), expected);
    EXPECT_EQ(Points(*c.OldDoEnumerateGetProd(nullptr)), expected);
}

TEST(NumericsMassSpectrum, ProbabilityThreshold) {
    const auto one = Calc({{{1, 1e-11}, {2, 1e-10}, {3, 0.5}, {2, 0.25}}});
    EXPECT_EQ(Points(*one.DoEnumerateGetProd(nullptr)),
              (std::vector<std::pair<double, double>>{{2, 1e-10 + 0.25}, {3, 0.5}}));
    // Products below the threshold are dropped as well.
    const auto two = Calc({{{1, 1e-5}, {2, 1}}, {{1, 1e-6}, {2, 1}}});
    const auto p = Points(*two.DoEnumerateGetProd(nullptr));
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].first, 3);
    EXPECT_EQ(p[1].first, 4);
}

TEST(NumericsMassSpectrum, EqualMassesMergeWithinTolerance) {
    const auto c = Calc({{{10, 0.5}, {10 + 5e-11, 0.25}, {10 + 3e-10, 0.25}}});
    const auto p = Points(*c.DoEnumerateGetProd(nullptr));
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].first, 10);
    EXPECT_EQ(p[0].second, 0.75);
}

TEST(NumericsMassSpectrum, ThreeAtomsCombineFirstTwoThenThird) {
    const auto c = Calc({{{1, 0.5}, {2, 0.5}}, {{10, 0.9}, {20, 0.1}}, {{100, 0.6}, {200, 0.4}}});
    const auto fast = Points(*c.DoEnumerateGetProd(nullptr));
    // Pattern of atoms 0 and 1: 11, 21, 12, 22; then each combined with 100 and 200.
    const std::vector<double> masses{111, 211, 121, 221, 112, 212, 122, 222};
    ASSERT_EQ(fast.size(), masses.size());
    for (std::size_t i = 0; i < masses.size(); ++i) EXPECT_EQ(fast[i].first, masses[i]);
    EXPECT_NEAR(fast[0].second, 0.5 * 0.9 * 0.6, 1e-15);
}

TEST(NumericsMassSpectrum, BothMethodsGiveTheSamePattern) {
    // Carbon- and chlorine-like atoms whose every combination stays above the
    // probability threshold (the two methods drop different partial products below it).
    std::vector<std::vector<std::pair<double, double>>> atoms;
    for (int i = 0; i < 4; ++i) atoms.push_back({{12, 0.989}, {13, 0.011}});
    for (int i = 0; i < 3; ++i) atoms.push_back({{35, 0.758}, {37, 0.242}});
    atoms.push_back({{16, 0.5}, {17, 0.3}, {18, 0.2}});
    const auto c = Calc(atoms);
    auto fast = Points(*c.DoEnumerateGetProd(nullptr));
    auto slow = Points(*c.OldDoEnumerateGetProd(nullptr));
    std::sort(fast.begin(), fast.end());
    std::sort(slow.begin(), slow.end());
    ASSERT_EQ(fast.size(), slow.size());
    double sum = 0;
    for (std::size_t i = 0; i < fast.size(); ++i) {
        EXPECT_NEAR(fast[i].first, slow[i].first, 1e-9);
        EXPECT_NEAR(fast[i].second, slow[i].second, 1e-12);
        sum += fast[i].second;
    }
    EXPECT_NEAR(sum, 1, 1e-6);
}

TEST(NumericsMassSpectrum, StopRequestsGiveNoPattern) {
    const auto c = Calc({{{1, 0.5}, {2, 0.5}}, {{1, 0.5}, {2, 0.5}}, {{1, 0.5}, {2, 0.5}}});
    int calls = 0;
    EXPECT_FALSE(c.DoEnumerateGetProd([&] { return ++calls == 1; }));
    for (int stopAt = 2; stopAt <= 4; ++stopAt) {
        calls = 0;
        EXPECT_FALSE(c.DoEnumerateGetProd([&] { return ++calls == stopAt; })) << stopAt;
    }
    calls = 0;
    EXPECT_TRUE(c.DoEnumerateGetProd([&] { return ++calls > 100; }));
    EXPECT_EQ(calls, 4);  // the whole, the two halves and the combination

    // The brute force asks every 1000 combinations, counting the attempt that ends.
    std::vector<std::vector<std::pair<double, double>>> atoms(10, {{1, 0.5}, {2, 0.5}});
    const auto big = Calc(atoms);  // 1024 combinations, 1025 attempts
    calls = 0;
    ASSERT_TRUE(big.OldDoEnumerateGetProd([&] { return ++calls > 5; }));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(big.OldDoEnumerateGetProd([] { return true; }));
    std::vector<std::vector<std::pair<double, double>>> atoms999(1, std::vector<std::pair<double, double>>(999, {1, 0.001}));
    calls = 0;
    ASSERT_TRUE(Calc(atoms999).OldDoEnumerateGetProd([&] { return ++calls > 5; }));
    EXPECT_EQ(calls, 1);  // the 1000th attempt is the one that finds the end
}

TEST(NumericsMassSpectrum, EmptyCalculatorAndEmptyAtoms) {
    TCustomMassSpectrumCalculator none;
    for (int method = 0; method < 2; ++method) {
        try {
            method ? none.OldDoEnumerateGetProd(nullptr) : none.DoEnumerateGetProd(nullptr);
            ADD_FAILURE();
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), "Mass spectrum enumerator error - 0 atoms.");
        }
    }
    const auto withEmpty = Calc({{{1, 1}}, {}, {{2, 1}}});
    EXPECT_EQ(withEmpty.DoEnumerateGetProd(nullptr)->Count(), 0);
    EXPECT_EQ(withEmpty.OldDoEnumerateGetProd(nullptr)->Count(), 0);
}

TEST(NumericsMassSpectrum, XYArrayAsAtom) {
    TXYPointsArray pts;
    pts.Add({5, 0.4});
    pts.Add({6, 0.6});
    TCustomMassSpectrumCalculator c;
    c.AddXYArrayAsAtom(pts);
    c.AddXYArrayAsAtom(pts);
    EXPECT_EQ(c[0].AtomVarsCount, 2);
    const auto p = Points(*c.DoEnumerateGetProd(nullptr));
    ASSERT_EQ(p.size(), 3u);
    EXPECT_NEAR(p[1].second, 0.48, 1e-15);
}

}  // namespace
}  // namespace qm
