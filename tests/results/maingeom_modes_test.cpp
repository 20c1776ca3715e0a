// The job's main geometry and the vibrational mode: existence, bond stretches and band
// colours.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/qm_exception.h"
#include "molecule/chemdata_isotopes.h"
#include "results/resultdata_job.h"

namespace qm {
namespace {

// Installs fixed element colours and restores the default afterwards.
class ModeColors : public ::testing::Test {
protected:
    void SetUp() override {
        SetModeAtomColorSource([](std::int32_t type) -> TModeColor {
            switch (type) {
                case 1: return {1.0, 1.0, 1.0};  // H white
                case 6: return {0.2, 0.2, 0.2};  // C grey
                case 8: return {1.0, 0.0, 0.0};  // O red
                default: return {0.0, 0.0, 1.0};
            }
        });
    }
    void TearDown() override { SetModeAtomColorSource({}); }
};

// A job of atoms on the x axis, 1 A apart, with a single mode of the given displacements.
TFreqGeometry& MakeMode(TJobData& job, const std::vector<std::int32_t>& types,
                        const std::vector<TVect>& displacements) {
    job.MainGeometry().existing = true;
    for (std::size_t i = 0; i < types.size(); ++i) {
        job.fatoms.Add(types[i]);
        job.MainGeometry().Add(TVect{static_cast<double>(i), 0, 0});
    }
    TFreqGeometry& mode = job.GrowFrequencies();
    for (const TVect& d : displacements) mode.Add(d);
    return mode;
}

TEST(MainGeometry, WatchExistingLooksAtOrientationsThenPositions) {
    TJobData job;
    TMainGeometry& g = job.MainGeometry();
    g.existing = true;
    g.WatchExisting();
    EXPECT_FALSE(g.existing);
    g.SetSourceCoords(1, TVectsArray{TVect{1, 2, 3}});
    g.WatchExisting();
    EXPECT_TRUE(g.existing);
    g.SetSourceCoordsCount(1, 0);
    g.WatchExisting();
    EXPECT_FALSE(g.existing);
    g.SetSourceCoordsCount(0, 2);
    g.WatchExisting();
    EXPECT_TRUE(g.existing);
    g.SetSourceCoordsCount(0, 0);
    g.Add(TVect{0, 0, 0});
    g.WatchExisting();
    EXPECT_TRUE(g.existing);
}

TEST(MainGeometry, ClearResetsTheFlags) {
    TJobData job;
    TMainGeometry& g = job.MainGeometry();
    g.existing = true;
    g.fhide = true;
    g.Name = "final";
    g.SetSourceCoords(0, TVectsArray{TVect{1, 2, 3}});
    g.Add(TVect{1, 2, 3});
    g.Clear();
    EXPECT_FALSE(g.existing);
    EXPECT_FALSE(g.fhide);
    EXPECT_FALSE(g.HasOrient(0));
    EXPECT_EQ(g.Count(), 0);
    EXPECT_EQ(g.Name, "");
}

TEST(MainGeometry, ReadFromListMarksTheGeometryExisting) {
    TParserList list;
    list.Add("  Standard orientation:");
    for (int i = 0; i < 4; ++i) list.Add(" ----");
    list.Add("  1  8  0   0.0  0.0  0.1");
    list.Add("  2  1  0   0.0  0.7 -0.4");
    TJobData job;
    const TIntArray atoms{8, 1};
    job.MainGeometry().ReadFromList(list, 0, 6, atoms);
    EXPECT_TRUE(job.MainGeometry().existing);
    EXPECT_EQ(job.MainGeometry().Count(), 2);

    // A table that breaks off: the error reaches the caller and the flag tells the truth.
    TParserList broken;
    broken.Add("  Standard orientation:");
    for (int i = 0; i < 4; ++i) broken.Add(" ----");
    broken.Add("  1  8  0   x  y  z");
    job.StartGeometry().existing = true;
    EXPECT_THROW(job.StartGeometry().ReadFromList(broken, 0, 5, atoms), EConvertError);
    EXPECT_FALSE(job.StartGeometry().existing);
}

TEST(FreqGeometry, IntensityAndDefaults) {
    TFreqGeometry mode;
    EXPECT_TRUE(mode.FHasFreq);
    EXPECT_FALSE(mode.FHasIRInten);
    EXPECT_FALSE(mode.FHasRamAct);
    mode.FIRInten = 12.5;
    mode.FRamAct = 3.25;
    EXPECT_DOUBLE_EQ(mode.Intensity(true), 12.5);
    EXPECT_DOUBLE_EQ(mode.Intensity(false), 3.25);
    EXPECT_EQ(mode.GetParentGeometry(), nullptr);  // no job
    EXPECT_EQ(mode.GetColor(0), 0u);               // no displacements
}

TEST(FreqGeometry, ParentGeometryFollowsTheJob) {
    TJobData job;
    job.ftype = jtopt;
    TStepGeometry& last = job.GrowGeometries();
    TFreqGeometry& mode = job.GrowFrequencies();
    EXPECT_EQ(mode.GetParentGeometry(), &last);
    job.MainGeometry().existing = true;
    EXPECT_EQ(mode.GetParentGeometry(), &job.MainGeometry());
    TStepGeometry own;
    mode.FParentGeometry = &own;
    EXPECT_EQ(mode.GetParentGeometry(), &own);
}

TEST(FreqGeometry, BondDisplacementTable) {
    struct Case {
        TVect d1, d2;
        double expected;
    };
    const Case cases[] = {
        {{-0.1, 0, 0}, {0.1, 0, 0}, 0.04},  // stretch
        {{0.1, 0, 0}, {0.1, 0, 0}, 0.0},    // both move the same way
        {{0, 0.3, 0}, {0, -0.3, 0}, 0.0},   // perpendicular to the bond
        {{0, 0, 0}, {-0.2, 0.5, 0}, 0.04},  // only the projection counts
    };
    for (const Case& c : cases) {
        TJobData job;
        TFreqGeometry& mode = MakeMode(job, {8, 1}, {c.d1, c.d2});
        EXPECT_NEAR(mode.GetBondDisplacement2(0, 1), c.expected, 1e-12);
        EXPECT_NEAR(mode.GetBondDisplacement2(1, 0), c.expected, 1e-12);
    }
}

TEST(FreqGeometry, BondDisplacementOfBadInput) {
    TJobData job;
    TFreqGeometry& mode = MakeMode(job, {8, 1}, {{0, 0, 0}, {0.1, 0, 0}});
    EXPECT_EQ(mode.GetBondDisplacement2(0, 5), 0.0);
    EXPECT_EQ(mode.GetBondDisplacement2(-1, 1), 0.0);
    // Two atoms at one place: the length counts as 1e-10 and the result stays finite.
    job.MainGeometry()[1] = job.MainGeometry()[0];
    EXPECT_TRUE(std::isfinite(mode.GetBondDisplacement2(0, 1)));
}

TEST(FreqGeometry, SumOverTheParentBondsAndTheJobMaximum) {
    TJobData job;
    TFreqGeometry& mode = MakeMode(job, {1, 8, 1}, {{-0.1, 0, 0}, {0, 0, 0}, {0.2, 0, 0}});
    EXPECT_DOUBLE_EQ(mode.GetSumBondsDisplacement2(), 0.0);  // no bonds
    job.MainGeometry().AddBond(0, 1, btSingle);
    job.MainGeometry().AddBond(1, 2, btSingle);
    EXPECT_NEAR(mode.GetSumBondsDisplacement2(), 0.01 + 0.04, 1e-12);

    TFreqGeometry& second = job.GrowFrequencies();
    for (const TVect& d : {TVect{0.3, 0, 0}, TVect{0, 0, 0}, TVect{0, 0, 0}}) second.Add(d);
    EXPECT_NEAR(job.GetMaxFreqDisp2(), 0.09, 1e-12);
    // Cached: a later change of the displacements is not seen.
    second[0] = TVect{0, 0, 0};
    EXPECT_NEAR(job.GetMaxFreqDisp2(), 0.09, 1e-12);
    // A new mode makes the job measure again.
    job.GrowFrequencies();
    EXPECT_NEAR(job.GetMaxFreqDisp2(), 0.05, 1e-12);

    TJobData nomodes;
    EXPECT_EQ(nomodes.GetMaxFreqDisp2(), 0.0);
}

TEST_F(ModeColors, OneMovingAtomGivesItsColour) {
    TJobData job;
    TFreqGeometry& mode = MakeMode(job, {6, 8, 1}, {{0, 0, 0}, {0, 0.2, 0}, {0, 0, 0}});
    EXPECT_EQ(mode.GetColor(0), 0xFF0000u);  // oxygen red
    TFreqGeometry& hmode = MakeMode(job, {}, {{0, 0, 0}, {0, 0, 0}, {0.5, 0, 0}});
    EXPECT_EQ(hmode.GetColor(0), 0xFFFFFFu);  // hydrogen white
}

TEST_F(ModeColors, AtomColoursAreWeightedBySquaredDisplacement) {
    TJobData job;
    // C moves 1, H moves 1: equal weights give the mean of grey 0.2 and white 1.0.
    TFreqGeometry& mode = MakeMode(job, {6, 1}, {{1, 0, 0}, {0, 1, 0}});
    const std::uint32_t ch = static_cast<std::uint32_t>(std::nearbyint(0.6 * 255));
    EXPECT_EQ(mode.GetColor(0), (ch << 16) | (ch << 8) | ch);
    // H moves twice as far: weights 1 and 4.
    mode[1] = TVect{0, 2, 0};
    const std::uint32_t c4 = static_cast<std::uint32_t>(std::nearbyint((0.2 + 4.0) / 5.0 * 255));
    EXPECT_EQ(mode.GetColor(0), (c4 << 16) | (c4 << 8) | c4);
}

TEST_F(ModeColors, NoMotionGivesRed) {
    TJobData job;
    TFreqGeometry& mode = MakeMode(job, {6, 1}, {{0, 0, 0}, {0, 0, 0}});
    EXPECT_EQ(mode.GetColor(0), 0xFF0000u);
    EXPECT_EQ(mode.GetColor(1), 0xFF0000u);
    EXPECT_EQ(mode.GetColor(7), 0u);  // an unknown colouring
}

TEST_F(ModeColors, MassWeightsUseAverageMasses) {
    const TIsotopesTable saved = IsotopesData;
    IsotopesData[1].IsotopesCount = 1;
    IsotopesData[1].Isotopes[0] = {1, 1.0, 1.0};
    IsotopesData[6].IsotopesCount = 1;
    IsotopesData[6].Isotopes[0] = {12, 16.0, 1.0};
    TJobData job;
    TFreqGeometry& mode = MakeMode(job, {6, 1}, {{1, 0, 0}, {0, 1, 0}});
    // Mode 1: weights sqrt(16) = 4 and 1; mode 2: 16 and 1.
    const auto gray = [](double v) {
        const auto c = static_cast<std::uint32_t>(std::nearbyint(v * 255));
        return (c << 16) | (c << 8) | c;
    };
    EXPECT_EQ(mode.GetColor(1), gray((4 * 0.2 + 1.0) / 5.0));
    EXPECT_EQ(mode.GetColor(2), gray((16 * 0.2 + 1.0) / 17.0));
    IsotopesData = saved;
}

TEST_F(ModeColors, BondColouring) {
    TJobData job;
    TFreqGeometry& mode = MakeMode(job, {8, 1, 6}, {{-0.1, 0, 0}, {0.1, 0, 0}, {0.1, 0, 0}});
    EXPECT_EQ(mode.GetColor(3), 0u);  // no bonds
    job.MainGeometry().AddBond(1, 2, btSingle);  // its length does not change
    EXPECT_EQ(mode.GetColor(3), 0xFF0000u);
    job.MainGeometry().AddBond(0, 1, btSingle);  // O-H stretches: the mean of red and white
    const std::uint32_t half = static_cast<std::uint32_t>(std::nearbyint(0.5 * 255));
    EXPECT_EQ(mode.GetColor(3), 0xFF0000u | (half << 8) | half);
}

TEST_F(ModeColors, MotionBrightnessScalesWithTheJobMaximum) {
    TJobData job;
    TFreqGeometry& strong = MakeMode(job, {8, 8}, {{-0.2, 0, 0}, {0.2, 0, 0}});
    job.MainGeometry().AddBond(0, 1, btDouble);
    TFreqGeometry& weak = job.GrowFrequencies();
    weak.Add(TVect{-0.1, 0, 0});
    weak.Add(TVect{0.1, 0, 0});
    EXPECT_EQ(strong.GetColor(4), 0xFF0000u);  // the brightest mode of the job
    const std::uint32_t quarter = static_cast<std::uint32_t>(std::nearbyint(0.25 * 255));
    EXPECT_EQ(weak.GetColor(4), quarter << 16);  // 0.04 / 0.16 of full red
}

TEST(ModeColorPacking, ChannelsAreClampedAndRoundedToEven) {
    EXPECT_EQ(ModeColorToInt({1.0, 0.0, 0.0}), 0xFF0000u);
    EXPECT_EQ(ModeColorToInt({2.0, -1.0, 0.5}), 0xFF0080u);  // 127.5 rounds to 128
    EXPECT_EQ(ModeColorToInt({0.0, std::nan(""), 1.0}), 0x0000FFu);
}

TEST(ModeColorPacking, DefaultSourceIsGrey) {
    SetModeAtomColorSource({});
    TJobData job;
    TFreqGeometry& mode = MakeMode(job, {6}, {{1, 0, 0}});
    EXPECT_EQ(mode.GetColor(0), 0x808080u);
}

}  // namespace
}  // namespace qm
