// The colour swatches, the surface colour box and the pen dialog, driven on the offscreen
// platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

#include "platform/recording_ui_services.h"
#include "styles/colorbox_sample.h"
#include "styles/ui/ColorButton.h"
#include "styles/ui/ColorGroupBox.h"
#include "styles/ui/pendialog_u.h"
#include "ui_helpers.h"

namespace qm::test {
namespace {

// Exercises the colour controls as a user would, with synthetic mouse, key and hover events, and
// reads back pixels, widget state and results. The swatch tests cover painting and press
// behaviour; the colour box tests check that its surface changes, and is announced through
// OnUserChange, when a control is used but not when code sets it. The pen dialog tests check that
// edits reach the pen on acceptance only. Modal dialogs block their caller, so the steps inside
// them are scheduled or passed in beforehand.
tSurface Sample() { return ColorBoxSample(100); }

// ---- The swatch -----------------------------------------------------------------------

TEST(ColorSwatch, PaintsItsColourWithABevelThatSinksWhenDown) {
    TGrColorButton swatch;
    // The edge pixels read below follow from this size: x runs from 0 to 19 and y from 0 to 9.
    swatch.resize(20, 10);
    swatch.setColor(Rgb(0, 128, 0));
    QImage up = swatch.grab().toImage();
    // The mask drops the alpha byte. QRgb keeps red in the high colour byte, whereas Rgb() puts it
    // in the lowest.
    EXPECT_EQ(up.pixel(10, 5) & 0xFFFFFF, 0x008000u);
    EXPECT_EQ(up.pixel(0, 5) & 0xFFFFFF, 0xFFFFFFu);   // left edge light
    EXPECT_EQ(up.pixel(10, 0) & 0xFFFFFF, 0xFFFFFFu);  // top edge light
    EXPECT_EQ(up.pixel(19, 5) & 0xFFFFFF, 0x000000u);  // right edge dark
    EXPECT_EQ(up.pixel(10, 9) & 0xFFFFFF, 0x000000u);  // bottom edge dark
    // The pressed look swaps the light and dark edges.
    swatch.SetDown(true);
    QImage down = swatch.grab().toImage();
    EXPECT_EQ(down.pixel(0, 5) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(down.pixel(19, 5) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(ColorSwatch, PressingSinksReleasingClicksWithoutChangingTheColour) {
    TColorButton swatch;
    swatch.resize(53, 21);
    swatch.setColor(Rgb(10, 20, 30));
    swatch.show();
    int clicks = 0;
    // The click is counted through the signal; the swatch itself opens no colour dialog and keeps
    // its colour.
    QObject::connect(&swatch, &TColorButton::clicked, [&clicks] { ++clicks; });
    QTest::mousePress(&swatch, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(swatch.Down());
    QTest::mouseRelease(&swatch, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(swatch.Down());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(swatch.color(), Rgb(10, 20, 30));
    // A disabled swatch does not sink.
    swatch.setEnabled(false);
    QTest::mousePress(&swatch, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(swatch.Down());
}

TEST(ColorSwatch, HoverLightensAndLeavingClearsThePressedLook) {
    TGrColorButton swatch;
    swatch.resize(20, 10);
    // Bytes on both sides of the hover limit: 250 drops to 200 while 10 and 100 rise to 60 and
    // 150, which is C8, 3C, 96 in hexadecimal.
    swatch.setColor(Rgb(250, 10, 100));
    int entered = 0;
    QObject::connect(&swatch, &TGrColorButton::mouseEntered, [&entered] { ++entered; });
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    // sendEvent delivers at once and does not take ownership, so an event on the stack will do and
    // the same one can be sent to a second widget below.
    QApplication::sendEvent(&swatch, &enter);
    EXPECT_TRUE(swatch.MouseIn());
    EXPECT_EQ(entered, 1);
    // Each byte above 205 loses 50, any other gains 50.
    EXPECT_EQ(swatch.grab().toImage().pixel(10, 5) & 0xFFFFFF, 0xC83C96u);
    // Pressed first, so that the leave event has something to clear.
    swatch.SetDown(true);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&swatch, &leave);
    EXPECT_FALSE(swatch.MouseIn());
    EXPECT_FALSE(swatch.Down());
    // The box's swatch does not announce the mouse.
    TColorButton inner;
    int innerentered = 0;
    QObject::connect(&inner, &TColorButton::mouseEntered, [&innerentered] { ++innerentered; });
    QApplication::sendEvent(&inner, &enter);
    EXPECT_EQ(innerentered, 0);
}

// ---- The surface colour box -------------------------------------------------------------

class ColorBox : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so every test starts with an untouched box
    // and a zero count.
    TColorGroupBox box;
    int changes = 0;
    void SetUp() override {
        // The handler receives the box itself as sender, not the inner button or track that was
        // moved.
        box.OnUserChange = [this](QObject* sender) {
            EXPECT_EQ(sender, &box);
            ++changes;
        };
    }
};

TEST_F(ColorBox, StartsRedWithTheShininessRowAndKeepsItsSize) {
    EXPECT_EQ(box.Surface(), RedSurface());
    EXPECT_EQ(box.title(), "Color selection");
    EXPECT_TRUE(box.EditShininess());
    EXPECT_FALSE(box.fcheck->isChecked());
    EXPECT_EQ(box.fcheck->text(), "Define complex color");
    EXPECT_EQ(box.size(), QSize(170, 168));
    EXPECT_EQ(box.fspowertrack->maximum(), 15);
    EXPECT_EQ(box.fCButton->geometry(), QRect(12, 45, 137, 40));
    EXPECT_EQ(box.fSButton->geometry(), QRect(98, 82, 53, 21));
    // A resize from outside has no effect; the size depends on whether the shininess row is
    // present, which accounts for 28 pixels of height.
    box.resize(300, 300);
    EXPECT_EQ(box.size(), QSize(170, 168));
    box.setshinedit(false);
    EXPECT_EQ(box.size(), QSize(170, 140));
    // isHidden rather than isVisible: the box has not been shown, so isVisible would be false for
    // every child and prove nothing.
    EXPECT_TRUE(box.fshintrack->isHidden());
}

TEST_F(ColorBox, SettingASurfaceShowsItWithoutAnnouncingIt) {
    // This moves the tracks and recolours the buttons, yet must not count as a user change.
    box.setsurface(Sample());
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(box.fCButton->color(), Rgb(102, 102, 102));
    EXPECT_EQ(box.fspowertrack->value(), 3);
    EXPECT_EQ(box.fshintrack->value(), 0);
    // The box hands back the surface it was given, not one rebuilt from its controls. Rebuilding
    // would lose detail: simple mode has one colour for ambient and diffuse, and a grey specular.
    EXPECT_EQ(box.Surface(), Sample());
    box.show();
    Screenshot(box, "colour_box_simple.png");
    // Switching the mode by code swaps the single colour button for the separate ones and is not
    // announced either.
    box.setcomplcol(true);
    Screenshot(box, "colour_box_complex.png");
    EXPECT_EQ(box.fSButton->color(), Rgb(255, 255, 128));
    EXPECT_FALSE(box.fAButton->isHidden());
    EXPECT_TRUE(box.fCButton->isHidden());
    EXPECT_EQ(changes, 0);
}

TEST_F(ColorBox, TogglingComplexColourAloneLeavesTheSurface) {
    box.setsurface(Sample());
    box.show();
    // Showing the other set of controls must not rebuild the surface, or a look at simple mode
    // would already flatten its colours.
    ClickBox(box.fcheck);
    EXPECT_TRUE(box.EditComplexColor());
    ClickBox(box.fcheck);
    EXPECT_FALSE(box.EditComplexColor());
    EXPECT_EQ(box.Surface(), Sample());
    EXPECT_EQ(changes, 0);
}

TEST_F(ColorBox, TheLightnessTrackGivesAGreySpecularAndKeepsTransparency) {
    box.setsurface(Sample());
    // Setting the value of a QSlider emits the same valueChanged signal as dragging it, so this
    // stands for a user's move. The whole surface is then rebuilt from the simple controls:
    // specular becomes 15 / 5 = 3.0, and ambient and diffuse both take the mixed colour although
    // just the lightness moved.
    box.fspowertrack->setValue(15);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(box.Surface().specular, GrayColor(3.0));
    EXPECT_EQ(box.Surface().ambient, TColorToF(Rgb(102, 102, 102)));
    EXPECT_EQ(box.Surface().diffuse, box.Surface().ambient);
    EXPECT_TRUE(box.Surface().transparent);
    EXPECT_EQ(box.Surface().transp, Sample().transp);
    box.fshintrack->setValue(15);
    EXPECT_EQ(changes, 2);
    // 100 x exp(-0.4 x 15) is about 0.248.
    EXPECT_NEAR(box.Surface().shininess, 0.248, 0.001);
}

TEST_F(ColorBox, AnAcceptedColourOfTheDialogChangesTheSurface) {
    box.setsurface(Sample());
    box.show();
    // Scheduled before the click, which does not return until the dialog closes; the timer fires
    // inside the dialog's own event loop.
    QTimer::singleShot(0, [this] {
        ASSERT_TRUE(box.fcolordialog->isVisible());
        // The dialog opens with the colour of the button that was clicked.
        EXPECT_EQ(FromQColor(box.fcolordialog->currentColor()), Rgb(102, 102, 102));
        box.fcolordialog->setCurrentColor(QColor(0, 0, 255));
        box.fcolordialog->accept();
    });
    QTest::mouseClick(box.fCButton, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(box.fCButton->color(), Rgb(0, 0, 255));
    EXPECT_EQ(box.Surface().ambient, (fColor{0, 0, 1}));
    // A cancelled dialog changes nothing.
    QTimer::singleShot(0, [this] { box.fcolordialog->reject(); });
    QTest::mouseClick(box.fCButton, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(changes, 1);
}

TEST_F(ColorBox, DisablingTheBoxDisablesItsChildren) {
    box.setEnabled(false);
    EXPECT_FALSE(box.fspowertrack->isEnabled());
    EXPECT_FALSE(box.fCButton->isEnabled());
    EXPECT_FALSE(box.fcheck->isEnabled());
}

// ---- The pen dialog -----------------------------------------------------------------------

class PenDialog : public ::testing::Test {
protected:
    void SetUp() override {
        auto rec = std::make_unique<RecordingUiServices>();
        // Keep the plain pointer before the recorder is moved into the scope, which holds it for
        // the rest of the test.
        ui = rec.get();
        scope = std::make_unique<ScopedUiServices>(std::move(rec));
        pen.Color = Rgb(1, 2, 3);
        pen.Width = 3;
        pen.Style = TPenStyle::psDot;
    }
    RecordingUiServices* ui = nullptr;
    // Declared before the dialog, so it is destroyed after it and the recorder is still in place
    // while the dialog goes away.
    std::unique_ptr<ScopedUiServices> scope;
    Tpendialogform dialog;
    TPen pen;
};

TEST_F(PenDialog, ShowsThePenAndWritesBackWhatTheUserAccepted) {
    EXPECT_EQ(dialog.windowTitle(), "Pen");
    dialog.setpen(pen);
    // The steps run while the dialog is open; the result tells whether it was accepted.
    const bool accepted = RunWhileModal(dialog, [this] {
        Screenshot(dialog, "pen_dialog.png");
        EXPECT_EQ(dialog.WidthEdit->text(), "3");
        EXPECT_EQ(dialog.stylecombo->currentText(), "Dot");
        EXPECT_EQ(dialog.ColorButton1->color(), Rgb(1, 2, 3));
        QTest::mouseClick(dialog.IncWidthButton, Qt::LeftButton);
        // Index 3 is the dash-dot style, as the check on fpen below shows.
        dialog.stylecombo->setCurrentIndex(3);
        dialog.ColorButton1->setColor(Rgb(200, 0, 0));
        QTest::mouseClick(dialog.okbutton, Qt::LeftButton);
    });
    EXPECT_TRUE(accepted);
    EXPECT_EQ(dialog.fpen.Width, 4);
    EXPECT_EQ(dialog.fpen.Style, TPenStyle::psDashDot);
    EXPECT_EQ(dialog.fpen.Color, Rgb(200, 0, 0));
}

TEST_F(PenDialog, CancelLeavesThePenAsGiven) {
    dialog.setpen(pen);
    const bool accepted = RunWhileModal(dialog, [this] {
        // The typed width stays in the edit field: fpen is not touched unless the dialog is
        // accepted.
        dialog.WidthEdit->setText("9");
        QTest::mouseClick(dialog.cancelbutton, Qt::LeftButton);
    });
    EXPECT_FALSE(accepted);
    EXPECT_EQ(dialog.fpen, pen);
}

TEST_F(PenDialog, WidthStepsStopAtOneAndATextThatIsNoNumberKeepsTheDialogOpen) {
    // The stepped width never falls below 1: 1 - 1 = 0 and -7 + 1 = -6 both give "1". Text that is
    // no number comes back unchanged.
    EXPECT_EQ(Tpendialogform::StepWidthText("1", -1), "1");
    EXPECT_EQ(Tpendialogform::StepWidthText("5", 1), "6");
    EXPECT_EQ(Tpendialogform::StepWidthText("-7", 1), "1");
    EXPECT_EQ(Tpendialogform::StepWidthText("abc", 1), "abc");
    pen.Width = 1;
    dialog.setpen(pen);
    RunWhileModal(dialog, [this] {
        QTest::mouseClick(dialog.DecWidthButton, Qt::LeftButton);
        EXPECT_EQ(dialog.WidthEdit->text(), "1");
        dialog.WidthEdit->setText("abc");
        // A width that cannot be read is reported as an error and the dialog stays open, so the
        // steps must end with a valid number or the modal run would not finish.
        QTest::mouseClick(dialog.okbutton, Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        ASSERT_EQ(ui->Count("error"), 1u);
        EXPECT_EQ(ui->entries.back().text, "'abc' is not a valid integer value");
        // Enter goes the same way.
        QTest::keyClick(&dialog, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(ui->Count("error"), 2u);
        dialog.WidthEdit->setText("2");
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    EXPECT_TRUE(dialog.fapplied);
    EXPECT_EQ(dialog.fpen.Width, 2);
}

TEST_F(PenDialog, AStyleOutsideTheListIsKept) {
    pen.Style = TPenStyle::psClear;
    dialog.setpen(pen);
    RunWhileModal(dialog, [this] {
        // The combo has no entry for this style and shows no selection; accepting with index -1
        // must leave the pen's style alone.
        EXPECT_EQ(dialog.stylecombo->currentIndex(), -1);
        QTest::mouseClick(dialog.okbutton, Qt::LeftButton);
    });
    EXPECT_EQ(dialog.fpen.Style, TPenStyle::psClear);
}

}  // namespace
}  // namespace qm::test
