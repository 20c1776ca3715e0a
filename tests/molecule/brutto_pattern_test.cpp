// Masses and isotope patterns of gross formulas, with the shipped isotope table.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "foundation/qm_exception.h"
#include "molecule/BasicMolDecl_u.h"
#include "molecule/chemdata_brutto.h"
#include "molecule/chemdata_isotopes.h"

namespace qm {
namespace {

using ::testing::ThrowsMessage;

class BruttoPattern : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(ReadNistIsotopesData()); }

    static TBruttoArrayCompact Formula(const char* text) { return GetBruttoArrayCompFromString(text, false); }
    static const TIsotopeRec& Iso(int type, int index) {
        return IsotopesData[static_cast<std::size_t>(type)].Isotopes[static_cast<std::size_t>(index)];
    }
};

double SumY(const TXYPointsArray& pts) {
    double s = 0;
    for (const TXYPoint& p : pts) s += p.y;
    return s;
}

// Every combination of one isotope per atom, equal masses (within 1e-9) merged.
std::map<double, double> BruteForce(const TBruttoArrayCompact& formula) {
    std::vector<int> atoms;
    for (const TBruttoElem& e : formula.Elems())
        for (int i = 0; i < e.atcount; ++i) atoms.push_back(e.atomtype);
    std::map<double, double> res;
    std::function<void(std::size_t, double, double)> walk = [&](std::size_t i, double mass, double prob) {
        if (i == atoms.size()) {
            auto it = res.lower_bound(mass - 1e-9);
            if (it != res.end() && std::fabs(it->first - mass) <= 1e-9)
                it->second += prob;
            else
                res.emplace(mass, prob);
            return;
        }
        const TIsotopeData& iso = IsotopesData[static_cast<std::size_t>(atoms[i])];
        for (int k = 0; k < iso.IsotopesCount; ++k)
            walk(i + 1, mass + iso.Isotopes[static_cast<std::size_t>(k)].mass,
                 prob * iso.Isotopes[static_cast<std::size_t>(k)].percent);
    };
    walk(0, 0, 1);
    return res;
}

void ExpectSamePattern(const TXYPointsArray& pattern, const std::map<double, double>& expected) {
    std::map<double, double> kept;
    for (const auto& [m, p] : expected)
        if (p >= 1e-10) kept.emplace(m, p);
    ASSERT_EQ(pattern.Count(), static_cast<std::int32_t>(kept.size()));
    std::int32_t i = 0;
    for (const auto& [m, p] : kept) {
        EXPECT_NEAR(pattern[i].x, m, 1e-9);
        EXPECT_NEAR(pattern[i].y, p, 1e-12 + 1e-9 * p);
        ++i;
    }
}

TEST_F(BruttoPattern, ChlorineTwoIsotopesClosedForm) {
    const TBruttoArrayCompact cl2 = Formula("Cl2");
    const double p = Iso(17, 1).percent;
    const auto one = cl2.GetMassSpectrumForOneAtomInBrutto();
    ASSERT_TRUE(one.has_value());
    ASSERT_EQ(one->Count(), 3);
    const double masses[] = {69.93771, 71.93476, 73.93181};
    const double probs[] = {(1 - p) * (1 - p), 2 * p * (1 - p), p * p};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR((*one)[k].x, masses[k], 5e-6);
        EXPECT_NEAR((*one)[k].y, probs[k], 1e-12);
    }
    EXPECT_NEAR(SumY(*one), 1.0, 1e-12);
    // The shipped table's (current NIST) abundance of 37Cl, 0.2424.
    EXPECT_NEAR((*one)[0].y, 0.573958, 1e-6);
    EXPECT_NEAR((*one)[1].y, 0.367284, 1e-6);
    EXPECT_NEAR((*one)[2].y, 0.058758, 1e-6);

    const auto quick = cl2.GetMassSpectrum();
    ASSERT_TRUE(quick.has_value());
    ASSERT_EQ(quick->Count(), 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_DOUBLE_EQ((*quick)[k].x, (*one)[k].x);
        EXPECT_DOUBLE_EQ((*quick)[k].y, (*one)[k].y);
    }
}

TEST_F(BruttoPattern, OneIsotopeAndNoAtoms) {
    const auto f = Formula("F3").GetMassSpectrumForOneAtomInBrutto();
    ASSERT_TRUE(f.has_value());
    ASSERT_EQ(f->Count(), 1);
    EXPECT_NEAR((*f)[0].x, 3 * Iso(9, 0).mass, 1e-12);
    EXPECT_EQ((*f)[0].y, 1.0);

    TBruttoArrayCompact none;
    none.AddElem(8, 0);  // oxygen has three isotopes
    const auto zero = none.GetMassSpectrumForOneAtomInBrutto();
    ASSERT_TRUE(zero.has_value());
    ASSERT_EQ(zero->Count(), 1);
    EXPECT_EQ((*zero)[0].x, 0.0);
    EXPECT_EQ((*zero)[0].y, 1.0);
}

TEST_F(BruttoPattern, MatchesEveryCombination) {
    for (const char* text : {"H2O", "SO2", "C2H5Cl", "S2Cl2", "CH2Br2", "SnCl2", "Fe2O3"}) {
        SCOPED_TRACE(text);
        const TBruttoArrayCompact f = Formula(text);
        const auto quick = f.GetMassSpectrumQuick();
        ASSERT_TRUE(quick.has_value());
        ExpectSamePattern(*quick, BruteForce(f));
        const auto old = f.GetMassSpectrumOld(true);
        ASSERT_TRUE(old.has_value());
        ExpectSamePattern(*old, BruteForce(f));
    }
}

TEST_F(BruttoPattern, OldWithoutSortKeepsFirstAppearance) {
    const auto old = Formula("O2").GetMassSpectrumOld(false);
    ASSERT_TRUE(old.has_value());
    // 16+16, 16+17, 16+18, 17+17, 17+18, 18+18: 16+18 and 17+17 differ by 3e-3.
    ASSERT_EQ(old->Count(), 6);
    EXPECT_NEAR((*old)[0].x, 2 * Iso(8, 0).mass, 1e-9);
    EXPECT_NEAR((*old)[1].x, Iso(8, 0).mass + Iso(8, 1).mass, 1e-9);
    EXPECT_NEAR((*old)[2].x, Iso(8, 0).mass + Iso(8, 2).mass, 1e-9);
}

TEST_F(BruttoPattern, CaffeineMasses) {
    const TBruttoArrayCompact caffeine = Formula("C8H10N4O2");
    EXPECT_NEAR(caffeine.GetStandMass(), 194.19, 0.005);
    EXPECT_FALSE(caffeine.HasNonExistingAtoms());
    const auto pattern = caffeine.GetMassSpectrum();
    ASSERT_TRUE(pattern.has_value());
    ASSERT_GT(pattern->Count(), 10);
    EXPECT_NEAR((*pattern)[0].x, 194.0804, 5e-5);  // the monoisotopic peak comes first
    for (std::int32_t i = 1; i < pattern->Count(); ++i) EXPECT_GT((*pattern)[i].x, (*pattern)[i - 1].x);
    EXPECT_NEAR(SumY(*pattern), 1.0, 1e-6);
}

TEST_F(BruttoPattern, LargeCountsStayFiniteAndNormalised) {
    // 2000 hydrogens: binomial coefficients beyond the double range.
    const auto h = Formula("H2000").GetMassSpectrumForOneAtomInBrutto();
    ASSERT_TRUE(h.has_value());
    EXPECT_EQ(h->Count(), 2001);
    for (const TXYPoint& p : *h) ASSERT_TRUE(std::isfinite(p.y)) << p.x;
    EXPECT_NEAR(SumY(*h), 1.0, 1e-9);

    // A million carbons: only the points that count are listed, around 10700 13C atoms.
    const auto c = Formula("C1000000").GetMassSpectrumForOneAtomInBrutto();
    ASSERT_TRUE(c.has_value());
    EXPECT_LT(c->Count(), 5000);
    EXPECT_NEAR(SumY(*c), 1.0, 1e-6);
    const double mean = 1000000 * (Iso(6, 0).mass * (1 - Iso(6, 1).percent) + Iso(6, 1).mass * Iso(6, 1).percent);
    double weighted = 0;
    for (const TXYPoint& p : *c) weighted += p.x * p.y;
    EXPECT_NEAR(weighted / SumY(*c), mean, 1e-2);

    // Oxygen has three isotopes: combined atom by atom.
    const auto o = Formula("O3000").GetMassSpectrum();
    ASSERT_TRUE(o.has_value());
    EXPECT_NEAR(SumY(*o), 1.0, 1e-6);
    EXPECT_NEAR((*o)[0].x, 3000 * Iso(8, 0).mass, 1e-6);
    EXPECT_NEAR((*o)[0].y, std::pow(Iso(8, 0).percent, 3000), 1e-12);
}

TEST_F(BruttoPattern, ZeroCountsContributeNothing) {
    TBruttoArrayCompact f;
    f.AddElem(6, 0);
    f.AddElem(1, 2);
    f.AddElem(8, 0);
    const auto with = f.GetMassSpectrum();
    const auto without = Formula("H2").GetMassSpectrum();
    ASSERT_TRUE(with.has_value());
    ASSERT_TRUE(without.has_value());
    ASSERT_EQ(with->Count(), without->Count());
    for (std::int32_t i = 0; i < with->Count(); ++i) {
        EXPECT_DOUBLE_EQ((*with)[i].x, (*without)[i].x);
        EXPECT_DOUBLE_EQ((*with)[i].y, (*without)[i].y);
    }
}

TEST_F(BruttoPattern, StopGivesNone) {
    int calls = 0;
    const TNoArgOutProc stop = [&calls] {
        ++calls;
        return true;
    };
    EXPECT_FALSE(Formula("C6H6").GetMassSpectrum(stop).has_value());
    EXPECT_FALSE(Formula("O4").GetMassSpectrumOld(true, stop).has_value());
    EXPECT_FALSE(Formula("S2").GetMassSpectrumForOneAtomInBrutto(stop).has_value());
    EXPECT_GT(calls, 0);
    int later = 0;
    const TNoArgOutProc stoplate = [&later] { return ++later > 3; };
    EXPECT_FALSE(Formula("S40").GetMassSpectrum(stoplate).has_value());
}

TEST_F(BruttoPattern, Failures) {
    EXPECT_THAT([] { Formula("CH4").GetMassSpectrumForOneAtomInBrutto(); },
                ThrowsMessage<Exception>("Algorythm error."));
    EXPECT_THAT([] { TBruttoArrayCompact{}.GetMassSpectrumForOneAtomInBrutto(); },
                ThrowsMessage<Exception>("Algorythm error."));
    TBruttoArrayCompact dummy;
    dummy.AddElem(6, 1);
    dummy.AddElem(0, 1);
    EXPECT_TRUE(dummy.HasNonExistingAtoms());
    EXPECT_THAT([&] { dummy.GetMassSpectrum(); }, ThrowsMessage<Exception>("Algorythm error - no isotopes data."));
    EXPECT_THAT([&] { dummy.GetMassSpectrumOld(true); },
                ThrowsMessage<Exception>("Algorythm error - no isotopes data."));
    TBruttoArrayCompact beyond;
    beyond.AddElem(200, 1);
    EXPECT_TRUE(beyond.HasNonExistingAtoms());
    EXPECT_EQ(beyond.GetStandMass(), 0.0);
    EXPECT_EQ(beyond.GetAsStr(), "");
    EXPECT_THAT([] { TBruttoArrayCompact{}.GetMassSpectrum(); },
                ThrowsMessage<Exception>("Mass spectrum enumerator error - 0 atoms."));
}

TEST_F(BruttoPattern, AverageMasses) {
    EXPECT_NEAR(Formula("H2O").GetStandMass(), 18.0153, 1e-3);
    EXPECT_NEAR(Formula("NaCl").GetStandMass(), 58.443, 1e-2);
    EXPECT_EQ(TBruttoArrayCompact{}.GetStandMass(), 0.0);
}

}  // namespace
}  // namespace qm
