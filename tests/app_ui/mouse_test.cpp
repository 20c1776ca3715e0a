// The mouse on the picture: turning by a right drag, clicks and their timing, pick
// modes and the right click that deselects.
#include <QSpontaneKeyEvent>
#include <QWheelEvent>

#include <cmath>

#include "mainform_fixture.h"
#include "platform/tick_source.h"

namespace qm::test {
namespace {

// The camera after the turn a right drag of (dx, dy) picture pixels (y downward) makes
// from `start`: about the view's y axis by k atan(dx / h), then about x by
// k atan(-dyup vy / h), dyup the upward move and h the picture's height.
TPosition TurnedByDrag(const TPosition& start, int dx, int dymouse) {
    const TPosition saved = Kamera;
    Kamera = start;
    const double k = Options.HeightRotAngle;
    const double h = ImageHeight;
    const double dyup = -dymouse;
    RotateSceneByy(k * std::atan(dx / h));
    RotateSceneByx(k * std::atan(-dyup * static_cast<double>(Options.VyKoef) / h));
    const TPosition turned = Kamera;
    Kamera = saved;
    return turned;
}

TEST_F(MainWindowTest, RightDragTurnsTheSceneByTheMouseFormulaAndKeepsTheSelection) {
    QPoint atompixel;
    const std::int32_t atom = PickableAtom(atompixel);
    ASSERT_GE(atom, 0);
    AddSelected(atom, true, true);
    const TPosition start = Kamera;
    const QPoint p0(120, 140);
    const int dx = 37, dy = -12;
    Press(Qt::RightButton, p0);
    Move(Qt::RightButton, p0 + QPoint(dx, dy));
    Release(Qt::RightButton, p0 + QPoint(dx, dy));
    EXPECT_LT(CameraDifference(Kamera, TurnedByDrag(start, dx, dy)), 1e-9);
    EXPECT_GT(CameraDifference(Kamera, start), 1e-3);
    EXPECT_EQ(selected.selnum, 1);  // a drag deselects nothing
}

TEST_F(MainWindowTest, RightDragInTwoStepsAddsUpStepByStep) {
    const TPosition start = Kamera;
    const QPoint p0(200, 100);
    Press(Qt::RightButton, p0);
    Move(Qt::RightButton, p0 + QPoint(10, 5));
    Move(Qt::RightButton, p0 + QPoint(-4, 25));
    Release(Qt::RightButton, p0 + QPoint(-4, 25));
    EXPECT_LT(CameraDifference(Kamera, TurnedByDrag(TurnedByDrag(start, 10, 5), -14, 20)), 1e-9);
}

TEST_F(MainWindowTest, MovesWithoutTheRightButtonTurnNothing) {
    const TPosition start = Kamera;
    const QPoint p0(200, 100);
    Press(Qt::RightButton, p0);
    Move(Qt::NoButton, p0 + QPoint(30, 30));
    EXPECT_EQ(CameraDifference(Kamera, start), 0.0);
    Release(Qt::RightButton, p0 + QPoint(30, 30));
}

TEST_F(MainWindowTest, ShiftDragPansAndShiftCtrlDragMovesTheCameraUnlessIsometric) {
    const double a = Options.HeightMoveRange;
    const double H = ImageHeight;
    const QPoint p0(200, 100);
    TPosition start = Kamera;
    Press(Qt::RightButton, p0, Qt::ShiftModifier);
    Move(Qt::RightButton, p0 + QPoint(20, -10), Qt::ShiftModifier);
    Release(Qt::RightButton, p0 + QPoint(20, -10), Qt::ShiftModifier);
    TPosition expected = start;
    {
        const TPosition saved = Kamera;
        Kamera = start;
        MoveKamera(-20 * a / H, -10 * a / H, 0);
        expected = Kamera;
        Kamera = saved;
    }
    EXPECT_LT(CameraDifference(Kamera, expected), 1e-9);

    form->isombuttonClick();
    start = Kamera;
    const auto both = Qt::ShiftModifier | Qt::ControlModifier;
    Press(Qt::RightButton, p0, both);
    Move(Qt::RightButton, p0 + QPoint(0, -30), both);
    Release(Qt::RightButton, p0 + QPoint(0, -30), both);
    EXPECT_EQ(CameraDifference(Kamera, start), 0.0);
    form->perspbuttonClick();
}

TEST_F(MainWindowTest, LeftPressHeldOverTheClickIntervalSelectsNothing) {
    QPoint p;
    const std::int32_t atom = PickableAtom(p);
    ASSERT_GE(atom, 0);
    ManualTicks ticks(100000);
    Press(Qt::LeftButton, p);
    ticks.Advance(maxclickinterval + 50);
    Release(Qt::LeftButton, p);
    EXPECT_EQ(selected.selnum, 0);
    // The same press released in time selects.
    ticks.Advance(1000);
    Press(Qt::LeftButton, p);
    ticks.Advance(maxclickinterval - 50);
    Release(Qt::LeftButton, p);
    EXPECT_EQ(selected.selnum, 1);
    EXPECT_EQ(selected.FindAtomInSelected(atom), 1);
}

TEST_F(MainWindowTest, ClickSelectsSecondClickDeselectsDoubleClickKeepsAndOpensProperties) {
    QPoint p;
    const std::int32_t atom = PickableAtom(p);
    ASSERT_GE(atom, 0);
    std::vector<std::int32_t> opened;
    MainFormLinks.EditAtomProperties = [&](std::int32_t a) { opened.push_back(a); };
    ManualTicks ticks(200000);
    const auto click = [&](std::uint32_t hold) {
        Press(Qt::LeftButton, p);
        ticks.Advance(hold);
        Release(Qt::LeftButton, p);
    };
    click(50);
    EXPECT_EQ(selected.FindAtomInSelected(atom), 1);
    ticks.Advance(500);
    click(50);  // a single click on a selected atom deselects it
    EXPECT_EQ(selected.FindAtomInSelected(atom), -1);
    ticks.Advance(500);
    click(50);
    ticks.Advance(60);
    click(50);  // within 200 ms of the last click: a double click
    EXPECT_EQ(selected.FindAtomInSelected(atom), 1);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], atom);
}

TEST_F(MainWindowTest, ImageClickGetsEmptySpaceOnceAndNothingForBonds) {
    std::vector<std::int32_t> calls;
    form->FOnImageClick = [&](std::int32_t atom, int, int) { calls.push_back(atom); };
    ManualTicks ticks(300000);
    const QPoint empty(2, 2);
    bool isbond = false;
    ASSERT_EQ(FigureAt(empty, isbond), -1);
    Press(Qt::LeftButton, empty);
    ticks.Advance(50);
    Release(Qt::LeftButton, empty);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], -1);

    // A pixel on a bond: the middle of a bond whose middle shows the bond.
    QPoint bondpixel(-1, -1);
    for (std::int32_t b = 0; b < BondsCount && bondpixel.x() < 0; ++b) {
        const QPoint q = (AtomPixel(bonds[static_cast<std::size_t>(b)]->Atom1) +
                          AtomPixel(bonds[static_cast<std::size_t>(b)]->Atom2)) / 2;
        if (FigureAt(q, isbond) >= 0 && isbond) bondpixel = q;
    }
    ASSERT_GE(bondpixel.x(), 0);
    calls.clear();
    ticks.Advance(1000);
    Press(Qt::LeftButton, bondpixel);
    ticks.Advance(50);
    Release(Qt::LeftButton, bondpixel);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(selected.selnum, 0);
}

TEST_F(MainWindowTest, AtomClickGoesToThePickModeInsteadOfSelecting) {
    QPoint p;
    const std::int32_t atom = PickableAtom(p);
    ASSERT_GE(atom, 0);
    std::vector<std::int32_t> calls;
    form->FOnAtomClick = [&](std::int32_t a) { calls.push_back(a); };
    ManualTicks ticks(400000);
    Press(Qt::LeftButton, p);
    ticks.Advance(50);
    Release(Qt::LeftButton, p);
    EXPECT_EQ(calls, std::vector<std::int32_t>{atom});
    EXPECT_EQ(selected.selnum, 0);
}

TEST_F(MainWindowTest, RightClickOnEmptySpaceDeselectsAll) {
    AddSelected(0, true, true);
    AddSelected(1, true, true);
    ManualTicks ticks(500000);
    const QPoint empty(3, 3);
    Press(Qt::RightButton, empty);
    ticks.Advance(80);
    Release(Qt::RightButton, empty + QPoint(1, 1));
    EXPECT_EQ(selected.selnum, 0);
}

TEST_F(MainWindowTest, SequenceNumberingLabelsAtomsUntilADoubleClickOnEmptySpace) {
    QPoint p;
    const std::int32_t atom = PickableAtom(p);
    ASSERT_GE(atom, 0);
    form->FAtomSeqNumberClickMode = true;
    form->FAtomLastSeqNumber = 0;
    ManualTicks ticks(600000);
    Press(Qt::LeftButton, p);
    ticks.Advance(50);
    Release(Qt::LeftButton, p);
    EXPECT_EQ(atoms[static_cast<std::size_t>(atom)]->caption.ftext, "1");
    const QPoint empty(2, 2);
    const auto emptyclick = [&] {
        Press(Qt::LeftButton, empty);
        ticks.Advance(50);
        Release(Qt::LeftButton, empty);
    };
    ticks.Advance(700);
    emptyclick();
    EXPECT_TRUE(form->FAtomSeqNumberClickMode);
    ticks.Advance(300);
    emptyclick();  // the second within 600 ms of the first
    EXPECT_FALSE(form->FAtomSeqNumberClickMode);
}

// A wheel notch over a widget, as the window system delivers it (a spontaneous event
// travels up the parents until one accepts it).
void TurnWheel(QWidget& widget, int delta, Qt::KeyboardModifiers modifiers = {}) {
    const QPointF p(widget.width() / 2.0, widget.height() / 2.0);
    QWheelEvent event(p, widget.mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::sendEvent(&widget, &event);
}

// The camera after moving `start` along its axis by the wheel formula.
TPosition WheelMoved(const TPosition& start, double c, int delta) {
    const TPosition saved = Kamera;
    Kamera = start;
    MoveKamera(0, 0, c * 0.5 * delta * Options.HeightMoveRange / ImageHeight);
    const TPosition expected = Kamera;
    Kamera = saved;
    return expected;
}

TEST_F(MainWindowTest, WheelMovesTheCameraInPerspectiveOnly) {
    form->EnableShortCuts();
    const TPosition start = Kamera;
    TurnWheel(Picture(), 120);
    EXPECT_LT(CameraDifference(Kamera, WheelMoved(start, 1, 120)), 1e-9);
    const TPosition second = Kamera;
    TurnWheel(Picture(), -120, Qt::ControlModifier);
    EXPECT_LT(CameraDifference(Kamera, WheelMoved(second, 20, -120)), 1e-9);

    form->isombuttonClick();
    const TPosition iso = Kamera;
    TurnWheel(Picture(), -240, Qt::ControlModifier);
    EXPECT_EQ(CameraDifference(Kamera, iso), 0.0);
}

TEST_F(MainWindowTest, WheelOverThePictureZoomsWhateverIsSelectedAndWhicheverWindowIsActive) {
    QPoint pixel;
    const std::int32_t atom = PickableAtom(pixel);
    ASSERT_GE(atom, 0);
    Press(Qt::LeftButton, pixel);
    Release(Qt::LeftButton, pixel);
    ASSERT_EQ(selected.selnum, 1);
    TPosition start = Kamera;
    TurnWheel(Picture(), 120);
    EXPECT_LT(CameraDifference(Kamera, WheelMoved(start, 1, 120)), 1e-9);
    // Another window active (the Data Explorer floating, a dialog): the picture's
    // shortcuts are off, the wheel over the picture still zooms.
    form->DisableShortCuts();
    start = Kamera;
    TurnWheel(Picture(), 120);
    EXPECT_LT(CameraDifference(Kamera, WheelMoved(start, 1, 120)), 1e-9);
    EXPECT_GT(CameraDifference(Kamera, start), 0.0);
}

}  // namespace
}  // namespace qm::test
