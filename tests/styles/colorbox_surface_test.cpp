// The arithmetic of the surface colour box: what it shows of a surface and the surface
// its controls give back.
#include <gtest/gtest.h>

#include <cmath>

#include "styles/ColorGroupBox_surface.h"
#include "styles/colorbox_sample.h"

namespace qm {
namespace {

using test::Rgb;

// Checks the two conversions behind the surface colour box as plain functions, without a window.
// One test turns a sample surface into button colours and track positions, the others mostly feed
// such controls back, in simple or complex mode, and compare the resulting surface. Byte colours
// and whole track positions lose precision, so some comparisons allow a tolerance.
tSurface Sample() { return test::ColorBoxSample(30.12); }

TEST(ColorBoxSurface, ShowsTheMixTheHueAndTheTrackPositions) {
    const TColorBoxControls c = SurfaceToColorBoxControls(Sample());
    // The single colour is the mean of ambient and diffuse: red (0.2 + 0.6) / 2 = 0.4, which is
    // 102 of 255.
    EXPECT_EQ(c.single, Rgb(102, 102, 102));  // (0.4, 0.4, 0.4)
    EXPECT_EQ(c.ambient, Rgb(51, 102, 153));
    EXPECT_EQ(c.diffuse, Rgb(153, 102, 51));
    EXPECT_EQ(c.specularhue, Rgb(255, 255, 128));  // (1, 1, 0.5)
    EXPECT_EQ(c.lightness, 3);                     // 15 x 0.6 / 3
    EXPECT_EQ(c.shininess, 3);
}

struct ShininessCase {
    double shininess;
    int position;
};

class ColorBoxShininess : public ::testing::TestWithParam<ShininessCase> {};

TEST_P(ColorBoxShininess, TrackPosition) {
    tSurface s = Sample();
    s.shininess = GetParam().shininess;
    EXPECT_EQ(SurfaceToColorBoxControls(s).shininess, GetParam().position);
}

// Positions follow 2.5 x ln(100 / shininess), rounded: 5 gives 7.49, so 7. Values above 100 stop
// at 0; zero and negatives, which have no logarithm, go to 15.
INSTANTIATE_TEST_SUITE_P(Values, ColorBoxShininess,
                         ::testing::Values(ShininessCase{100, 0}, ShininessCase{0.25, 15}, ShininessCase{0, 15},
                                           ShininessCase{-3, 15}, ShininessCase{500, 0}, ShininessCase{5, 7}));

TEST(ColorBoxSurface, ShininessOfEveryPosition) {
    const double expected[16] = {100, 67.03, 44.93, 30.12, 20.19, 13.53, 9.07, 6.08,
                                 4.08, 2.73, 1.83, 1.23, 0.82, 0.55, 0.37, 0.25};
    TColorBoxControls c;
    for (int pos = 0; pos <= 15; ++pos) {
        c.shininess = pos;
        // The table is 100 x exp(-0.4 x pos) rounded to two decimals, hence the tolerance just
        // above 0.005.
        EXPECT_NEAR(ColorBoxControlsToSurface(c, false, Sample()).shininess, expected[pos], 0.006) << pos;
    }
}

TEST(ColorBoxSurface, SimpleModeGivesOneColourAndAGreySpecular) {
    TColorBoxControls c = SurfaceToColorBoxControls(Sample());
    c.lightness = 15;
    const tSurface s = ColorBoxControlsToSurface(c, false, Sample());
    // Each lightness step adds 0.2, so position 15 gives 3.0.
    EXPECT_EQ(s.specular, GrayColor(3.0));
    EXPECT_EQ(s.ambient, TColorToF(Rgb(102, 102, 102)));
    EXPECT_EQ(s.diffuse, s.ambient);
    EXPECT_TRUE(s.transparent);
    EXPECT_EQ(s.transp, Sample().transp);
}

TEST(ColorBoxSurface, ComplexModeScalesTheHueByTheLightness) {
    TColorBoxControls c = SurfaceToColorBoxControls(Sample());
    const tSurface s = ColorBoxControlsToSurface(c, true, Sample());
    EXPECT_EQ(s.ambient, TColorToF(c.ambient));
    EXPECT_EQ(s.diffuse, TColorToF(c.diffuse));
    // Hue (1, 1, 128 / 255) times 0.6.
    EXPECT_DOUBLE_EQ(s.specular.red, 0.6);
    // Not the sample's 0.3: the hue's 0.5 was rounded to byte 128 on the way.
    EXPECT_DOUBLE_EQ(s.specular.blue, 128.0 / 255 * 0.6);
    EXPECT_NEAR(s.shininess, 30.12, 0.01);
}

}  // namespace
}  // namespace qm
