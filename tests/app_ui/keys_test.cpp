// The keys of the picture: camera slots, dragging types and held motion keys.
#include <QDesktopServices>
#include <QPlainTextEdit>
#include <QUrl>

#include "app/ui/Help_u.h"
#include "mainform_fixture.h"
#include "platform/tick_source.h"

namespace qm::test {
namespace {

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

// Records every address the program asks the system to open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    std::vector<QUrl> urls;
public slots:
    void Open(const QUrl& url) { urls.push_back(url); }
};

TEST_F(MainWindowTest, F1ShowsTheMouseAndKeySummaryAndOpensNoAddress) {
    UrlRecorder recorder;
    for (const char* scheme : {"http", "https", "file"}) QDesktopServices::setUrlHandler(scheme, &recorder, "Open");
    form->EnableShortCuts();
    form->FPopupMenuActivated = 0;  // the File menu was opened last
    QTest::keyClick(form.get(), Qt::Key_F1);
    QApplication::processEvents();
    for (const char* scheme : {"http", "https", "file"}) QDesktopServices::unsetUrlHandler(scheme);
    EXPECT_TRUE(recorder.urls.empty());
    QWidget* window = MouseAndKeysWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Mouse and keys");
    const auto* text = window->findChild<QPlainTextEdit*>("MouseAndKeysText");
    ASSERT_NE(text, nullptr);
    for (const char* line : {"Right drag", "Wheel", "Ctrl+0, Ctrl+5 .. Ctrl+9", "Space", "Enter", "Ctrl+R"})
        EXPECT_TRUE(text->toPlainText().contains(line)) << line;
    EXPECT_EQ(form->FPopupMenuActivated, -1);
    // A second F1 brings the same window back.
    window->close();
    QTest::keyClick(form.get(), Qt::Key_F1);
    EXPECT_EQ(MouseAndKeysWindow(), window);
    EXPECT_TRUE(window->isVisible());
    window->close();
}

TEST_F(MainWindowTest, EmptySlotsAndPlainDigitsChangeNothing) {
    form->EnableShortCuts();
    const TPosition start = Kamera;
    QTest::keyClick(form.get(), Qt::Key_6);  // slot 6 is empty
    QTest::keyClick(form.get(), Qt::Key_1);  // 1 has no slot and needs Ctrl for a dragging type
    EXPECT_EQ(CameraDifference(Kamera, start), 0.0);
    EXPECT_EQ(form->GetCurDraggingType(), 0);
    QTest::keyClick(form.get(), Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(form->GetCurDraggingType(), 2);
}

TEST_F(MainWindowTest, KeysHoldTheirMotionButtonsUntilReleased) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        TMotionButton button;
    };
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
        EXPECT_TRUE(form->MotionButton(c.button).Held()) << c.key;
        EXPECT_TRUE(form->IdleHandlerInstalled());
        QTest::keyRelease(form.get(), c.key, c.modifiers);
        EXPECT_FALSE(form->MotionButton(c.button).Held()) << c.key;
        EXPECT_FALSE(form->IdleHandlerInstalled());
    }
}

TEST_F(MainWindowTest, HeldArrowKeyTurnsByElapsedTime) {
    ManualTicks ticks(50000);
    form->EnableShortCuts();
    const TPosition start = Kamera;
    QTest::keyPress(form.get(), Qt::Key_Right);
    ticks.Advance(400);
    form->DoExecute();
    QTest::keyRelease(form.get(), Qt::Key_Right);
    const TPosition turned = Kamera;
    Kamera = start;
    RotateSceneByy(400 * Options.mssceneradsadd);
    EXPECT_LT(CameraDifference(turned, Kamera), 1e-12);
}

TEST_F(MainWindowTest, KeysDoNothingOutsideTheImageView) {
    form->EnableShortCuts();
    form->FViewMode = 2;
    const TPosition start = Kamera;
    form->FormKeyDown(Qt::Key_5, Qt::ControlModifier);
    form->FormKeyDown(Qt::Key_Left, {});
    EXPECT_FALSE(form->MotionButton(mbRotYMin).Held());
    form->FViewMode = 0;
    form->FormKeyDown(Qt::Key_5, {});
    EXPECT_EQ(CameraDifference(Kamera, start), 0.0);
}

}  // namespace
}  // namespace qm::test

#include "keys_test.moc"
