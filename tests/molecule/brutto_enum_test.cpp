// Sub-formula enumeration and the valence feasibility of gross formulas.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "molecule/BasicMolDecl_u.h"
#include "molecule/chemdata_brutto.h"

namespace qm {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

std::vector<std::pair<int, int>> Elems(const TBruttoArrayCompact& c) {
    std::vector<std::pair<int, int>> v;
    for (const TBruttoElem& e : c.Elems()) v.emplace_back(e.atomtype, e.atcount);
    return v;
}

TBruttoArrayCompact Compact(std::initializer_list<std::pair<int, int>> elems) {
    TBruttoArrayCompact c;
    for (const auto& [type, count] : elems) c.AddElem(static_cast<TAtomType>(type), count);
    return c;
}

std::vector<std::vector<std::pair<int, int>>> AllFragments(TBruttoArrayCompact& f, std::int64_t& variants) {
    std::vector<std::vector<std::pair<int, int>>> res;
    f.StartEnumeratingFragments(variants);
    while (auto next = f.NextEnumFragment()) {
        res.push_back(Elems(*next));
        if (res.size() > 1000) break;
    }
    return res;
}

TEST(BruttoFragments, CountsDownFromTheFullFormula) {
    TBruttoArrayCompact ch2 = Compact({{6, 1}, {1, 2}});
    std::int64_t variants = 0;
    const auto frags = AllFragments(ch2, variants);
    EXPECT_EQ(variants, 6);
    EXPECT_THAT(frags, ElementsAre(ElementsAre(Pair(6, 1), Pair(1, 1)), ElementsAre(Pair(6, 1), Pair(1, 0)),
                                   ElementsAre(Pair(6, 0), Pair(1, 2)), ElementsAre(Pair(6, 0), Pair(1, 1))));
    // Over means over until the next start.
    EXPECT_FALSE(ch2.NextEnumFragment().has_value());
    std::int64_t again = 0;
    EXPECT_EQ(AllFragments(ch2, again).size(), 4u);
}

TEST(BruttoFragments, SizesAndEdges) {
    struct Case {
        TBruttoArrayCompact formula;
        std::int64_t variants;
        std::size_t fragments;
    };
    std::vector<Case> cases;
    cases.push_back({Compact({{6, 2}, {1, 6}, {8, 1}}), 42, 40});
    cases.push_back({Compact({{1, 1}}), 2, 0});
    cases.push_back({Compact({{1, 3}}), 4, 2});
    cases.push_back({Compact({}), 1, 0});
    cases.push_back({Compact({{6, 0}, {1, 1}}), 2, 0});
    cases.push_back({Compact({{6, 2}, {1, 0}}), 3, 1});
    for (Case& c : cases) {
        std::int64_t variants = 0;
        const auto frags = AllFragments(c.formula, variants);
        EXPECT_EQ(variants, c.variants) << c.formula.GetAsStr();
        EXPECT_EQ(frags.size(), c.fragments) << c.formula.GetAsStr();
    }
    TBruttoArrayCompact never = Compact({{6, 2}});
    EXPECT_FALSE(never.NextEnumFragment().has_value());  // not started
}

// ---------------------------------------------------------------------------------------
// Valence feasibility.

// Restores the valence ranges after each test.
class BruttoValences : public ::testing::Test {
protected:
    void SetUp() override { saved_ = PossibleAtomValencesData; }
    void TearDown() override { PossibleAtomValencesData = saved_; }

    static bool Check(const char* formula) {
        bool stopped = true;
        const bool res =
            GetBruttoArrayCompFromString(formula, false).CheckCanBeCreatedWithPossibleValences({}, 0, stopped);
        EXPECT_FALSE(stopped) << formula;
        return res;
    }

private:
    TPossibleAtomValencesData saved_;
};

// Every set of atom pairs: some set gives every atom a bond count in its range and joins
// all atoms into one piece.
bool BruteForce(const TBruttoArrayCompact& f) {
    std::vector<TAtomValenceRange> atoms;
    for (const TBruttoElem& e : f.Elems())
        for (int i = 0; i < e.atcount; ++i) atoms.push_back(PossibleAtomValencesData.FAtoms[e.atomtype]);
    const int n = static_cast<int>(atoms.size());
    if (n == 1) return atoms[0].MinValence <= 0;
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) pairs.emplace_back(i, j);
    for (std::uint32_t mask = 0; mask < (1u << pairs.size()); ++mask) {
        std::vector<int> degree(static_cast<std::size_t>(n), 0);
        std::vector<int> root(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) root[static_cast<std::size_t>(i)] = i;
        const auto find = [&root](int a) {
            while (root[static_cast<std::size_t>(a)] != a) a = root[static_cast<std::size_t>(a)];
            return a;
        };
        for (std::size_t p = 0; p < pairs.size(); ++p)
            if (mask & (1u << p)) {
                ++degree[static_cast<std::size_t>(pairs[p].first)];
                ++degree[static_cast<std::size_t>(pairs[p].second)];
                root[static_cast<std::size_t>(find(pairs[p].first))] = find(pairs[p].second);
            }
        bool ok = true;
        for (int i = 0; i < n && ok; ++i)
            ok = degree[static_cast<std::size_t>(i)] >= atoms[static_cast<std::size_t>(i)].SafeMinValence &&
                 degree[static_cast<std::size_t>(i)] <= atoms[static_cast<std::size_t>(i)].MaxValence &&
                 find(i) == find(0);
        if (ok) return true;
    }
    return false;
}

TEST_F(BruttoValences, StandardRanges) {
    EXPECT_TRUE(Check("CH4"));
    EXPECT_TRUE(Check("C2H6"));
    EXPECT_FALSE(Check("CH5"));
    EXPECT_TRUE(Check("H2"));
    EXPECT_FALSE(Check("H3"));
    EXPECT_TRUE(Check("H"));  // one atom: its smallest valence is 0
    EXPECT_TRUE(Check("C"));
    EXPECT_TRUE(Check("C6H6"));  // single bonds only: a ring with one H per carbon
    EXPECT_TRUE(Check("C6H14"));
    EXPECT_FALSE(Check("C6H15"));
    EXPECT_TRUE(Check("C60H122"));
    EXPECT_TRUE(Check("C8H10N4O2"));
    EXPECT_FALSE(Check("O2H6"));
    EXPECT_TRUE(Check("C1000H2002"));
    EXPECT_FALSE(Check("C1000H2003"));
    EXPECT_TRUE(Check(""));  // nothing to join
}

TEST_F(BruttoValences, OneAtomUsesTheSmallestValence) {
    PossibleAtomValencesData.FAtoms[6].MinValence = 1;
    EXPECT_FALSE(Check("C"));
    EXPECT_TRUE(Check("C2"));
}

TEST_F(BruttoValences, AgreesWithEverySetOfPairs) {
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> pick(0, 4);
    int feasible = 0;
    int infeasible = 0;
    for (int round = 0; round < 400; ++round) {
        TBruttoArrayCompact f;
        int atoms = 0;
        for (int type = 1; type <= 4 && atoms < 6; ++type) {
            const int count = std::min(pick(rng) % 3, 6 - atoms);
            if (count > 0) f.AddElem(static_cast<TAtomType>(type), count);
            atoms += count;
            TAtomValenceRange& r = PossibleAtomValencesData.FAtoms[static_cast<std::size_t>(type)];
            r.MinValence = pick(rng) % 2;
            r.SafeMinValence = pick(rng) % 3;
            r.MaxValence = pick(rng);
        }
        if (atoms == 0) continue;
        bool stopped = true;
        const bool expected = BruteForce(f);
        EXPECT_EQ(f.CheckCanBeCreatedWithPossibleValences({}, 0, stopped), expected) << f.GetAsStr();
        EXPECT_FALSE(stopped);
        ++(expected ? feasible : infeasible);
    }
    EXPECT_GT(feasible, 40);
    EXPECT_GT(infeasible, 40);
}

TEST_F(BruttoValences, ProgressAndStop) {
    // Three carbons bonded to every other atom would need hydrogens of three bonds: no
    // candidate passes, and there are 40001 of them.
    const int hydrogens = 40000;
    PossibleAtomValencesData.FAtoms[6] = {0, 1000000, hydrogens + 2};
    PossibleAtomValencesData.FAtoms[1] = {0, 2, 1};
    TBruttoArrayCompact f;
    f.AddElem(6, 3);
    f.AddElem(1, hydrogens);
    bool unstopped = true;
    EXPECT_FALSE(f.CheckCanBeCreatedWithPossibleValences({}, 0, unstopped));
    EXPECT_FALSE(unstopped);
    std::vector<std::int32_t> percents;
    bool stopped = false;
    const bool res = f.CheckCanBeCreatedWithPossibleValences(
        [&percents](std::int32_t curpercent) {
            percents.push_back(curpercent);
            return percents.size() >= 2;
        },
        37, stopped);
    EXPECT_FALSE(res);
    EXPECT_TRUE(stopped);
    EXPECT_THAT(percents, ElementsAre(37, 37));
}

}  // namespace
}  // namespace qm
