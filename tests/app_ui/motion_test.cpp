// Continuous motion: held buttons scale by the elapsed time whatever the frame rate,
// the idle pass runs only while something moves, OrderDrawing draws at once only
// without it, and the anti-aliased redraw waits for the motion to stop.
#include <QTimer>

#include <cmath>

#include "mainform_fixture.h"
#include "platform/tick_source.h"

namespace qm::test {
namespace {

// Holds the main window's motion buttons, steps the idle pass and checks what it did to the camera
// globals. A press or ButtonClicked starts a motion, DoExecute advances it by the time since the
// last pass, and a release or ButtonUnpressed ends it. Tests that need exact times create
// ManualTicks before the motion starts, so that the start time and the passes read the same clock.
void PressButton(TLightButton& b) {
    SendMouse(b, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {}, QPoint(3, 3));
}
void ReleaseButton(TLightButton& b, QPoint where = QPoint(3, 3)) {
    SendMouse(b, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {}, where);
}

TEST_F(MainWindowTest, ZoomButtonHeldForOneSecondScalesByTheOptionFactor) {
    ManualTicks ticks(10000);
    const double before = kamzx;
    TLightButton& zoom = form->MotionButton(mbZoomIn);
    PressButton(zoom);
    EXPECT_TRUE(form->IdleHandlerInstalled());
    ticks.Advance(1000);
    form->DoExecute();
    ReleaseButton(zoom, QPoint(-50, 300));  // released away from the button
    EXPECT_FALSE(form->IdleHandlerInstalled());
    // Zooming is exponential in time: t milliseconds multiply the scale by exp(t * mskamzmult), so
    // the ratio is compared and not a difference.
    EXPECT_NEAR(kamzx / before, std::exp(1000 * Options.mskamzmult), 1e-12);
    EXPECT_DOUBLE_EQ(kamzy, kamzx * static_cast<double>(Options.VyKoef));
}

TEST_F(MainWindowTest, MotionDoesNotDependOnTheFrameRate) {
    ManualTicks ticks(20000);
    const double before = kamzx;
    TLightButton& zoom = form->MotionButton(mbZoomOut);
    PressButton(zoom);
    // Four passes of 250 ms multiply to exp(250k)^4 = exp(1000k), the factor of a single 1000 ms
    // pass.
    for (int i = 0; i < 4; ++i) {
        ticks.Advance(250);
        form->DoExecute();
    }
    ReleaseButton(zoom);
    // Zooming out shrinks kamzx, so the ratio is turned over to give the same factor as zooming
    // in.
    EXPECT_NEAR(before / kamzx, std::exp(1000 * Options.mskamzmult), 1e-12);
}

TEST_F(MainWindowTest, ZoomHeldInRealTimeFollowsTheClockWithinTimerJitter) {
    const double before = kamzx;
    TLightButton& zoom = form->MotionButton(mbZoomIn);
    PressButton(zoom);
    const std::uint32_t start = form->FLastTime;
    QTest::qWait(1000);
    ReleaseButton(zoom);
    // The unsigned difference stays right when the tick counter wraps: from 4294967290 to 10 it
    // gives 16.
    const double elapsed = static_cast<std::uint32_t>(form->FLastTime - start);
    EXPECT_NEAR(elapsed, 1000.0, 250.0);  // the last pass before the release
    // The tolerance can be tight here because the exponent uses the time the passes really
    // counted, not the nominal second.
    EXPECT_NEAR(std::log(kamzx / before), elapsed * Options.mskamzmult, 1e-9);
}

TEST_F(MainWindowTest, ShiftSlowsRotationToTwoPercent) {
    ManualTicks ticks(30000);
    const TPosition start = Kamera;
    form->FShiftPressed = true;
    form->ButtonClicked(form->MotionButton(mbRotYPlus));
    ticks.Advance(500);
    form->DoExecute();
    form->ButtonUnpressed(form->MotionButton(mbRotYPlus));
    form->FShiftPressed = false;
    const TPosition turned = Kamera;
    Kamera = start;
    // The expected camera is built from the same start by one direct turn: 500 ms at 2% equal 10
    // ms at full speed.
    RotateSceneByy(500 * Options.mssceneradsadd * 0.02);
    EXPECT_LT(CameraDifference(turned, Kamera), 1e-12);
}

TEST_F(MainWindowTest, OrderDrawingDrawsAtOnceOnlyWithoutTheIdlePass) {
    // The flag is raised by hand, so finding it cleared shows that OrderDrawing drew before it
    // returned.
    form->FNeedImageRepaint = true;
    form->OrderDrawing(true);
    EXPECT_FALSE(form->FNeedImageRepaint);

    form->EnableMoving();
    form->FNeedImageRepaint = true;
    form->OrderDrawing(true);
    EXPECT_TRUE(form->FNeedImageRepaint);  // the idle pass draws
    // No button is held and no animation runs, so this check takes the idle pass away again.
    form->WatchMovingEnabled();
    EXPECT_FALSE(form->IdleHandlerInstalled());
}

TEST_F(MainWindowTest, AntiAliasedRedrawWaitsThreeSecondsAfterMotion) {
    ASSERT_TRUE(Options.AutoDrawFine);
    form->OrderDrawing(true);
    EXPECT_TRUE(form->drawfinetimer().isActive());
    EXPECT_EQ(form->drawfinetimer().interval(), DrawFineDelayMs);
    form->ButtonClicked(form->MotionButton(mbRotXPlus));
    EXPECT_FALSE(form->drawfinetimer().isActive());
    // A pass during the motion must not start the wait either.
    form->DoExecute();
    EXPECT_FALSE(form->drawfinetimer().isActive());
    form->ButtonUnpressed(form->MotionButton(mbRotXPlus));
    EXPECT_TRUE(form->drawfinetimer().isActive());

    Options.AutoDrawFine = false;
    // Stops the wait that the release above began; otherwise the last check would see that old
    // timer still active.
    form->CancelDrawFine();
    form->OrderDrawing(true);
    EXPECT_FALSE(form->drawfinetimer().isActive());
}

TEST_F(MainWindowTest, ReleasingAButtonKeepsTheIdlePassWhileAnAnimationRuns) {
    int frames = 0;
    // A set fSpecProc counts as a running animation, so the idle pass now has two reasons to stay
    // and the release removes just one.
    form->fSpecProc = [&] { ++frames; };
    form->ButtonClicked(form->MotionButton(mbMoveLeft));
    form->ButtonUnpressed(form->MotionButton(mbMoveLeft));
    EXPECT_TRUE(form->IdleHandlerInstalled());
    form->DoExecute();
    EXPECT_EQ(frames, 1);
    form->CancelAnyAnimation();
    EXPECT_FALSE(form->IdleHandlerInstalled());
}

TEST_F(MainWindowTest, IsometryAndPerspectiveSwitchOnlyOnce) {
    const double perspective = kamzx;
    form->isombuttonClick();
    EXPECT_TRUE(Isometry);
    EXPECT_TRUE(form->IsomItem()->isChecked());
    EXPECT_FALSE(form->PerspItem()->isChecked());
    EXPECT_FALSE(form->MotionButton(mbMoveForward).isEnabled());
    const double iso = kamzx;
    const TPosition isocamera = Kamera;
    form->isombuttonClick();  // already isometric: nothing changes
    EXPECT_EQ(kamzx, iso);
    EXPECT_EQ(CameraDifference(Kamera, isocamera), 0.0);
    form->perspbuttonClick();
    EXPECT_FALSE(Isometry);
    // Compared exactly: going to isometry and back must restore the scale without rounding drift.
    EXPECT_EQ(kamzx, perspective);
    EXPECT_TRUE(form->MotionButton(mbMoveBack).isEnabled());
}

TEST_F(MainWindowTest, CenterWithAFittedCameraChangesNothing) {
    const TPosition start = Kamera;
    form->scaletofitactionExecute();
    EXPECT_LT(CameraDifference(Kamera, start), 1e-6);
    // After a shift Center brings the molecule back.
    MoveKamera(3, -2, 4);
    form->scaletofitactionExecute();
    EXPECT_LT(CameraDifference(Kamera, start), 1e-6);
    // The camera is already in place when the call returns, with no animation left to finish.
    EXPECT_FALSE(form->FMoveRotAnimating);
}

}  // namespace
}  // namespace qm::test
