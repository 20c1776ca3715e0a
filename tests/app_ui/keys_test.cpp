// The keys of the picture: camera slots, dragging types and held motion keys.
#include <filesystem>

#include "mainform_fixture.h"
#include "platform/tick_source.h"

namespace qm::test {
namespace {

// Sends key events to the main window and checks what they do to the global camera, the dragging
// type, the motion buttons and the recorded UI calls. Most tests call EnableShortCuts first and
// compare the camera with a copy taken at the start. A motion key only marks its button as held
// and installs the idle handler; the turn itself is made by DoExecute from the time that has
// passed, which is why one test replaces the clock.
TEST_F(MainWindowTest, CtrlDigitRemembersTheCameraAndTheDigitRestoresIt) {
    form->EnableShortCuts();
    QTest::keyClick(form.get(), Qt::Key_5, Qt::ControlModifier);
    EXPECT_EQ(form->StatusText(), "Camera position remembered");
    const TPosition stored = Kamera;
    form->DoRotate(1, 0.7);
    MoveKamera(1, 2, 3);
    ASSERT_GT(CameraDifference(Kamera, stored), 0.1);
    QTest::keyClick(form.get(), Qt::Key_5);
    EXPECT_EQ(CameraDifference(Kamera, stored), 0.0);
    EXPECT_EQ(form->StatusText(), "Camera position restored");
}

// F1 opens the local page of the menu opened last (the basic-information page when none
// was), as a file: no address on the internet is asked for.
TEST_F(MainWindowTest, F1OpensTheLocalPageOfTheMenuOpenedLast) {
    // popup is the value put into FPopupMenuActivated before F1 is pressed, with -1 for no menu
    // opened.
    struct Case {
        int popup;
        const char* page;
    };
    const Case cases[] = {{-1, "qlbasicinfo.html"}, {0, "filemenu.html"}, {2, "viewmenu.html"},
                          {3, "dispmenu.html"},     {4, "toolsmenu.html"}, {5, "helpmenu.html"}};
    form->EnableShortCuts();
    for (const Case& c : cases) {
        // Emptied for each case, so that the single entry expected below comes from this key
        // press.
        ui->entries.clear();
        form->FPopupMenuActivated = c.popup;
        QTest::keyClick(form.get(), Qt::Key_F1);
        ASSERT_EQ(ui->entries.size(), 1u) << c.page;
        EXPECT_EQ(ui->entries[0].kind, "open-document") << c.page;
        const std::filesystem::path opened = ui->entries[0].text;
        EXPECT_EQ(opened.filename(), c.page);
        EXPECT_EQ(opened.parent_path().filename(), "help");
        EXPECT_TRUE(std::filesystem::is_regular_file(opened)) << opened;
        // F1 uses the remembered menu up: a second F1 with no menu opened in between would get the
        // basic-information page.
        EXPECT_EQ(form->FPopupMenuActivated, -1);
    }
}

TEST_F(MainWindowTest, EmptySlotsAndPlainDigitsChangeNothing) {
    form->EnableShortCuts();
    const TPosition start = Kamera;
    QTest::keyClick(form.get(), Qt::Key_6);  // slot 6 is empty
    QTest::keyClick(form.get(), Qt::Key_1);  // 1 has no slot and needs Ctrl for a dragging type
    EXPECT_EQ(CameraDifference(Kamera, start), 0.0);
    EXPECT_EQ(form->GetCurDraggingType(), 0);
    // The type is one less than the digit: Ctrl+3 gives 2, while the start value 0 belongs to 1.
    QTest::keyClick(form.get(), Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(form->GetCurDraggingType(), 2);
}

TEST_F(MainWindowTest, KeysHoldTheirMotionButtonsUntilReleased) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        TMotionButton button;
    };
    // The last two rows are number-pad digits: with KeypadModifier 7 acts as Home and 2 as Down,
    // and neither is taken as a camera slot.
    const Case cases[] = {
        {Qt::Key_Home, {}, mbRotZMin},      {Qt::Key_PageUp, {}, mbRotZPlus},
        {Qt::Key_PageDown, {}, mbMoveForward}, {Qt::Key_End, {}, mbMoveBack},
        {Qt::Key_Left, {}, mbRotYMin},      {Qt::Key_Right, {}, mbRotYPlus},
        {Qt::Key_Down, {}, mbRotXPlus},     {Qt::Key_Up, {}, mbRotXMin},
        {Qt::Key_7, Qt::KeypadModifier, mbRotZMin}, {Qt::Key_2, Qt::KeypadModifier, mbRotXPlus},
    };
    form->EnableShortCuts();
    for (const Case& c : cases) {
        QTest::keyPress(form.get(), c.key, c.modifiers);
        EXPECT_TRUE(form->MotionButtonHeld(c.button)) << c.key;
        EXPECT_TRUE(form->IdleHandlerInstalled());
        QTest::keyRelease(form.get(), c.key, c.modifiers);
        EXPECT_FALSE(form->MotionButtonHeld(c.button)) << c.key;
        // The handler goes with the last held button, so the next case starts with nothing held.
        EXPECT_FALSE(form->IdleHandlerInstalled());
    }
}

TEST_F(MainWindowTest, HeldArrowKeyTurnsByElapsedTime) {
    // Time stands still except for Advance, so the turn is for exactly 400 ticks however slowly
    // the test runs.
    ManualTicks ticks(50000);
    form->EnableShortCuts();
    const TPosition start = Kamera;
    QTest::keyPress(form.get(), Qt::Key_Right);
    ticks.Advance(400);
    form->DoExecute();
    QTest::keyRelease(form.get(), Qt::Key_Right);
    const TPosition turned = Kamera;
    // The expected camera is made by turning the start position directly; the tolerance allows
    // only for rounding.
    Kamera = start;
    RotateSceneByy(400 * Options.mssceneradsadd);
    EXPECT_LT(CameraDifference(turned, Kamera), 1e-12);
}

TEST_F(MainWindowTest, KeysDoNothingOutsideTheImageView) {
    form->EnableShortCuts();
    form->FViewMode = 2;
    const TPosition start = Kamera;
    // The handler is called directly, so no event delivery stands between the key and the check of
    // the view mode.
    form->FormKeyDown(Qt::Key_5, Qt::ControlModifier);
    form->FormKeyDown(Qt::Key_Left, {});
    EXPECT_FALSE(form->MotionButtonHeld(mbRotYMin));
    form->FViewMode = 0;
    form->FormKeyDown(Qt::Key_5, {});
    EXPECT_EQ(CameraDifference(Kamera, start), 0.0);
}

}  // namespace
}  // namespace qm::test

