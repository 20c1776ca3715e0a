// The arithmetic of the xtb settings dialogs: cleaning scan angles, checking charge and
// multiplicity, the "+" and "-" steps.
#include <gtest/gtest.h>

#include <limits>

#include "compute/xtbsettings.h"
#include "platform/recording_ui_services.h"

namespace qm {
namespace {

TEST(XtbSettings, CleanBringsAnglesIntoRangeAndOntoNearbyMarks) {
    const struct {
        double in;
        double out;
    } cases[] = {
        {243.3, -116.7}, {238.9, -120}, {59.0, 60}, {178.6, 180}, {-179.0, -180}, {0.9, 0},
        {46.4, 45}, {-134.0, -135}, {541.0, -180}, {-200.0, 160}, {61.5, 61.5}, {100.0, 100},
    };
    for (const auto& c : cases) EXPECT_NEAR(CleanAngleValue(c.in), c.out, 1e-9) << c.in;
}

TEST(XtbSettings, CleanRewritesAngleAndDihedralScansOnly) {
    // Rewritten lines get two spaces between words and newly printed numbers, so 5.0 becomes 5.
    // The distance scan, the empty line and the "f" line come back unchanged.
    const std::optional<std::vector<std::string>> cleaned =
        CleanScanAnglesText({"1 2 3 4 s 243.3 72 5.0", "", "1 2 s 1.53 20 0.1", "2 1 3 s 59 20 2.5", "1 2 3 f"});
    ASSERT_TRUE(cleaned.has_value());
    EXPECT_EQ(*cleaned, (std::vector<std::string>{"1  2  3  4  s  -116.7  72  5", "", "1 2 s 1.53 20 0.1",
                                                  "2  1  3  s  60  20  2.5", "1 2 3 f"}));
}

TEST(XtbSettings, CleanLeavesAnUnreadableTextAfterTheParsersMessage) {
    auto* ui = new RecordingUiServices;
    const ScopedUiServices scoped{std::unique_ptr<UiServices>(ui)};
    // One bad line refuses the whole text, although the first line alone could be cleaned.
    EXPECT_FALSE(CleanScanAnglesText({"1 2 3 4 s 243.3 72 5.0", "1 x"}).has_value());
    ASSERT_FALSE(ui->entries.empty());
    EXPECT_EQ(ui->entries.back().text, "Incorrect scan parameters text");
}

TEST(XtbSettings, ChargeAndMultiplicityAreTakenOnlyWhenBothAreRight) {
    // Values that no call below passes in, so any write by a refused call would show.
    std::int32_t charge = 5;
    std::int32_t mult = 7;
    std::string message;
    // The charge is good here and only the multiplicity is wrong, yet the charge must not be
    // stored either.
    EXPECT_FALSE(CheckChargeMult(" -1 ", "0", charge, mult, message));
    EXPECT_EQ(message, "The multiplicity must be a whole number of at least 1.");
    EXPECT_FALSE(CheckChargeMult("1.5", "2", charge, mult, message));
    EXPECT_EQ(message, "The charge must be a whole number.");
    EXPECT_FALSE(CheckChargeMult("1", "two", charge, mult, message));
    EXPECT_EQ(charge, 5);
    EXPECT_EQ(mult, 7);
    EXPECT_TRUE(CheckChargeMult(" -1 ", " 2", charge, mult, message));
    EXPECT_EQ(charge, -1);
    EXPECT_EQ(mult, 2);
}

TEST(XtbSettings, PlusAndMinusStepTheEditsInteger) {
    // The result is held at the lower limit: 1 - 1 = 0 would fall below 1.
    EXPECT_EQ(StepEditInteger("1", -1, 1), "1");
    EXPECT_EQ(StepEditInteger("1", 1, 1), "2");
    constexpr std::int32_t nolimit = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(StepEditInteger("0", -1, nolimit), "-1");
    EXPECT_EQ(StepEditInteger(" 3 ", -1, nolimit), "2");
    // The largest 32-bit integer stays as it is instead of overflowing.
    EXPECT_EQ(StepEditInteger("2147483647", 1, nolimit), "2147483647");
    // Text that is no number gives no value at all, rather than a step from zero.
    EXPECT_FALSE(StepEditInteger("x", 1, nolimit).has_value());
    EXPECT_FALSE(StepEditInteger("", -1, 1).has_value());
}

}  // namespace
}  // namespace qm
