// The view modes of the main window: the steps of switching in their order, which views
// show the picture or the abstract, and the views a file allows.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/ViewModes.h"

namespace qm {
namespace {

// Each hook that stands for a step adds a word to one shared list, so a test can compare both
// which steps ran and their order. Tests clear the list between switches to see one switch at a
// time.
class ViewModesTest : public ::testing::Test {
protected:
    void SetUp() override {
        TViewModes::THooks hooks;
        hooks.UpdateCoordMol = [this] { steps.push_back("coordmol"); };
        hooks.ShowView = [this](int mode) { steps.push_back("show" + std::to_string(mode)); };
        hooks.RedrawImageIfNeeded = [this] { steps.push_back("redraw"); };
        hooks.UpdateSourceMemo = [this] { steps.push_back("source"); };
        hooks.UpdateCoordMemo = [this] { steps.push_back("coordmemo"); };
        hooks.EnableImageCommands = [this](bool on) { steps.push_back(on ? "image-on" : "image-off"); };
        hooks.WatchShortCutsEnabled = [this] { steps.push_back("shortcuts"); };
        // The flag is read when the hook is called, so a test may set it after SetUp.
        hooks.DoNotShowSource = [this] { return doNotShowSource; };
        // The button states are kept apart from the steps, so they do not appear in the expected
        // step lists.
        hooks.EnableViewButtons = [this](const std::array<bool, 5>& b) { buttons = b; };
        modes.SetHooks(std::move(hooks));
    }

    TViewModes modes;
    std::vector<std::string> steps;
    bool doNotShowSource = false;
    std::array<bool, 5> buttons{};
};

TEST_F(ViewModesTest, SwitchingRunsItsStepsInOrder) {
    modes.SetViewMode(TViewModes::Coordinates);
    EXPECT_EQ(steps, (std::vector<std::string>{"show3", "coordmemo", "image-off", "shortcuts"}));
    steps.clear();
    modes.SetViewMode(TViewModes::Source);
    // Leaving the coordinates view puts "coordmol" first, before the new view is shown; the other
    // switches in this test, which start elsewhere, do not have it.
    EXPECT_EQ(steps, (std::vector<std::string>{"coordmol", "show2", "source", "image-off", "shortcuts"}));
    steps.clear();
    modes.SetViewMode(TViewModes::ImageAbstract);
    // A view with the picture redraws it after being shown and turns the image commands on; the
    // views without it turn them off.
    EXPECT_EQ(steps, (std::vector<std::string>{"show4", "redraw", "image-on", "shortcuts"}));
    steps.clear();
    modes.SetViewMode(TViewModes::Abstract);
    EXPECT_EQ(steps, (std::vector<std::string>{"show1", "image-off", "shortcuts"}));
    steps.clear();
    // A number outside the five modes is ignored: no hook runs and the mode stays.
    modes.SetViewMode(7);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(modes.GetViewMode(), TViewModes::Abstract);
}

TEST_F(ViewModesTest, BasicModeEnabledTellsWhatIsOnScreen) {
    // Rows are the current mode and columns the mode asked about. The combined mode 4 answers for
    // its two parts, 0 and 1, but not for itself.
    const std::array<std::array<bool, 5>, 5> expected{{
        {true, false, false, false, false},   // in mode 0
        {false, true, false, false, false},   // in mode 1
        {false, false, true, false, false},   // in mode 2
        {false, false, false, true, false},   // in mode 3
        {true, true, false, false, false},    // in mode 4
    }};
    for (int mode = 0; mode < 5; ++mode) {
        modes.SetViewMode(mode);
        for (int asked = 0; asked < 5; ++asked)
            EXPECT_EQ(modes.BasicModeEnabled(asked), expected[mode][asked]) << "mode " << mode << " asked " << asked;
    }
}

TEST_F(ViewModesTest, PossibleModesEnableButtonsAndFallBackToTheImage) {
    modes.SetViewMode(TViewModes::Abstract);
    // Clearing here makes the front of the list the first step of the fallback, not of the switch
    // above.
    steps.clear();
    modes.SetPossibleModes({true, false, true, true});  // an XYZ file: no abstract
    // Four flags go in and five buttons come out. The fifth, for picture with abstract, is off
    // here because the abstract is missing, and on below where both parts are possible.
    EXPECT_EQ(buttons, (std::array<bool, 5>{true, false, true, true, false}));
    EXPECT_EQ(modes.GetViewMode(), TViewModes::Image);
    EXPECT_EQ(steps.front(), "show0");

    // The actions do not ask the buttons: the abstract view can still be shown.
    modes.SetViewMode(TViewModes::Abstract);
    EXPECT_EQ(modes.GetViewMode(), TViewModes::Abstract);

    // The combined view needs the abstract as well, so losing it leads back to the plain picture.
    modes.SetViewMode(TViewModes::ImageAbstract);
    modes.SetPossibleModes({true, false, true, true});
    EXPECT_EQ(modes.GetViewMode(), TViewModes::Image);

    // A view that stays possible is kept; the fallback is only for one that is not.
    modes.SetViewMode(TViewModes::Source);
    modes.SetPossibleModes({true, true, true, true});
    EXPECT_EQ(modes.GetViewMode(), TViewModes::Source);
    EXPECT_EQ(buttons, (std::array<bool, 5>{true, true, true, true, true}));
}

TEST_F(ViewModesTest, NoSourceWhenTheStoreKeepsNone) {
    doNotShowSource = true;
    modes.SetViewMode(TViewModes::Source);
    // The flag for the source is passed as true, yet the hook's answer overrides it in the stored
    // modes, in the buttons and in the view shown.
    modes.SetPossibleModes({true, true, true, true});
    EXPECT_FALSE(modes.PossibleModes()[TViewModes::Source]);
    EXPECT_FALSE(buttons[TViewModes::Source]);
    EXPECT_EQ(modes.GetViewMode(), TViewModes::Image);
}

}  // namespace
}  // namespace qm
