// Excited states of a step: bands, spectra, transitions and de-excitation checks.
#include <gtest/gtest.h>

#include <vector>

#include "results/resultdata_steprecords.h"

namespace qm {
namespace {

TTdTransitionRec Trans(double coef, bool deex) {
    TTdTransitionRec t;
    t.begorb = 5;
    t.finorb = 7;
    t.transcoef = coef;
    t.IsDeExcitation = deex;
    return t;
}

TTransDataRec BandWith(std::initializer_list<TTdTransitionRec> transitions) {
    TTransDataRec band;
    for (const auto& t : transitions) band.EditTransitions().Add(t);
    return band;
}

TEST(StepRecordsSpectrum, SortedTransitionsSkipDeexcitationsAndOrderByAbsoluteCoefficient) {
    const TTransDataRec band = BandWith({Trans(0.1, false), Trans(-0.7, true), Trans(0.5, false), Trans(-0.6, false)});
    const TIntArray sorted = band.GetSortedListOfTransitions();
    ASSERT_EQ(sorted.Count(), 3);
    EXPECT_EQ(sorted[0], 3);
    EXPECT_EQ(sorted[1], 2);
    EXPECT_EQ(sorted[2], 0);
}

TEST(StepRecordsSpectrum, BandWithoutListAnswersEmpty) {
    const TTransDataRec band;
    EXPECT_EQ(band.GetTransitionsCount(), 0);
    EXPECT_EQ(band.GetSortedListOfTransitions().Count(), 0);
    double value = 42;
    EXPECT_FALSE(band.GetMaxDeexValue(value));
    EXPECT_EQ(value, 42);
    std::string text = "old";
    EXPECT_FALSE(band.GetDeexWarning("x", text));
    EXPECT_TRUE(text.empty());
}

TEST(StepRecordsSpectrum, MaxDeexcitationValueAndWarning) {
    const TTransDataRec band = BandWith({Trans(0.9, false), Trans(-0.2, true), Trans(0.15, true)});
    double value = 0;
    ASSERT_TRUE(band.GetMaxDeexValue(value));
    EXPECT_DOUBLE_EQ(value, 0.2);
    std::string text = "x";
    EXPECT_TRUE(band.GetDeexWarning("", text));
    EXPECT_TRUE(text.empty());

    const TTransDataRec plain = BandWith({Trans(0.9, false)});
    EXPECT_FALSE(plain.GetMaxDeexValue(value));
    EXPECT_FALSE(plain.GetDeexWarning("", text));
}

TEST(StepRecordsSpectrum, CopiesOfABandOwnTheirTransitions) {
    TTransDataRec band = BandWith({Trans(0.3, false)});
    TTransDataRec copy = band;
    copy.EditTransitions().Add(Trans(0.2, false));
    EXPECT_EQ(band.GetTransitionsCount(), 1);
    EXPECT_EQ(copy.GetTransitionsCount(), 2);
    band = copy;
    EXPECT_EQ(band.GetTransitionsCount(), 2);
    EXPECT_NE(band.Transitions.get(), copy.Transitions.get());
}

TEST(StepRecordsSpectrum, BandsCountFollowsBothOrders) {
    TSpectrumData s;
    ASSERT_TRUE(s.AddSpectrum("Oscillator strength"));
    ASSERT_TRUE(s.AddSpectrum("Rotatory strength"));
    s.SetBandsCount(5);
    EXPECT_EQ(s.FSpectrums[0].Bands.size(), 5u);
    EXPECT_EQ(s.FSpectrums[1].Bands.size(), 5u);
    EXPECT_EQ(s.Energies.size(), 5u);
    ASSERT_TRUE(s.AddSpectrum("Third"));
    EXPECT_EQ(s.FSpectrums[2].Bands.size(), 5u);
    EXPECT_EQ(s.FSpectrums[2].Name, "Third");
    EXPECT_TRUE(s.FSpectrums[2].HasFVals);
    EXPECT_FALSE(s.FSpectrums[2].HasVects);
    EXPECT_TRUE(s.HasSpectrum());
}

TEST(StepRecordsSpectrum, EighthSpectrumIsRefused) {
    TSpectrumData s;
    s.SetBandsCount(2);
    for (int i = 0; i < MaxSpectrumsCount; ++i) ASSERT_TRUE(s.AddSpectrum("s" + std::to_string(i)));
    EXPECT_FALSE(s.AddSpectrum("eighth"));
    EXPECT_EQ(s.FSpectrumsCount, MaxSpectrumsCount);
    EXPECT_EQ(s.FSpectrums[6].Name, "s6");
}

TEST(StepRecordsSpectrum, ClearKeepsNamesAndFlagsButDropsBands) {
    TSpectrumData s;
    s.AddSpectrum("A");
    s.FSpectrums[0].HasVects = true;
    s.SetBandsCount(3);
    s.FSpectrums[0].Bands[1].EditTransitions().Add(Trans(0.5, false));
    s.Clear();
    EXPECT_EQ(s.FSpectrumsCount, 0);
    EXPECT_EQ(s.FBandsCount, 0);
    EXPECT_TRUE(s.Energies.empty());
    EXPECT_TRUE(s.FSpectrums[0].Bands.empty());
    EXPECT_EQ(s.FSpectrums[0].Name, "A");
    EXPECT_TRUE(s.FSpectrums[0].HasVects);
    EXPECT_FALSE(s.HasSpectrum());
    EXPECT_THROW(s.SetBandsCount(-1), Exception);
}

TEST(StepRecordsSpectrum, HasTransitionsLooksAtTheFirstBandOfTheChosenSpectrum) {
    TSpectrumData s;
    EXPECT_FALSE(s.HasTransitions());
    s.AddSpectrum("A");
    s.AddSpectrum("B");
    s.SetBandsCount(2);
    s.FSpectrums[1].Bands[0].EditTransitions().Add(Trans(0.5, false));
    EXPECT_FALSE(s.HasTransitions());
    s.NumOfSpectrumWithTransitions = 1;
    EXPECT_TRUE(s.HasTransitions());
    s.NumOfSpectrumWithTransitions = 2;  // names no spectrum in use
    EXPECT_FALSE(s.HasTransitions());
    s.NumOfSpectrumWithTransitions = -1;
    EXPECT_FALSE(s.HasTransitions());
}

struct TDeexCase {
    double coef;
    bool expected;
    double expectedvalue;
};

void PrintTo(const TDeexCase& c, std::ostream* os) { *os << "coef " << c.coef; }

class StepRecordsSpectrumDeex : public ::testing::TestWithParam<TDeexCase> {};

TEST_P(StepRecordsSpectrumDeex, OnlyCoefficientsAboveTheLimitAreBad) {
    const TDeexCase c = GetParam();
    TSpectrumData s;
    s.AddSpectrum("A");
    s.SetBandsCount(2);
    s.FSpectrums[0].Bands[0].EditTransitions().Add(Trans(0.9, false));
    s.FSpectrums[0].Bands[1].EditTransitions().Add(Trans(c.coef, true));
    double value = 123;
    EXPECT_EQ(s.CheckIfHasBadDeescitations(value), c.expected);
    EXPECT_DOUBLE_EQ(value, c.expectedvalue);
}

INSTANTIATE_TEST_SUITE_P(Table, StepRecordsSpectrumDeex,
                         ::testing::Values(TDeexCase{0.07, false, 123}, TDeexCase{-0.08, true, -0.08},
                                           TDeexCase{0.08, true, -0.08}, TDeexCase{0.0, false, 123},
                                           TDeexCase{-0.5, true, -0.5}));

TEST(StepRecordsSpectrum, NoSpectrumHasNoBadDeexcitations) {
    TSpectrumData s;
    double value = 1;
    EXPECT_FALSE(s.CheckIfHasBadDeescitations(value));
    EXPECT_EQ(value, 1);
}

}  // namespace
}  // namespace qm
