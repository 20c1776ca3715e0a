#include "foundation/ui/FirstSimpleFuncs_u.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QMetaObject>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <limits>

#include "platform/message_pump.h"
#include "platform/recording_ui_services.h"

namespace qm {
namespace {

const QSize kScreen(1920, 1080);

TEST(WindowPlacement, AlignFormCentresWithIntegerHalvingAndTopLimit) {
    struct Case {
        QSize form;
        QPoint pos;
    };
    for (const Case& c : {Case{{400, 300}, {760, 390}}, Case{{401, 301}, {759, 389}}, Case{{1920, 1080}, {0, 0}},
                          Case{{1921, 1081}, {0, 0}}, Case{{2000, 1090}, {-40, -3}}, Case{{2000, 1200}, {-40, -3}},
                          Case{{0, 0}, {960, 540}}}) {
        EXPECT_EQ(AlignFormPos(kScreen, c.form), c.pos) << c.form.width() << "x" << c.form.height();
    }
}

TEST(WindowPlacement, AlignFormByFactorsRoundsHalfToEven) {
    struct Case {
        QSize form;
        double kx, ky;
        QPoint pos;
    };
    const QSize f(400, 300);
    for (const Case& c : {Case{f, 0, 0, {760, 390}}, Case{f, -1, -1, {0, 0}}, Case{f, 1, 1, {1520, 780}},
                          Case{f, 0, -0.8, {760, 78}}, Case{f, 0, -0.5, {760, 195}}, Case{f, 0.5, 0, {1140, 390}},
                          Case{{401, 301}, 0, 0, {760, 390}},  // 759.5 and 389.5: to even
                          Case{{403, 303}, 0, 0, {758, 388}},  // 758.5 and 388.5: to even
                          Case{f, -2, -2, {-760, -5}},         // beyond the edges; the top stops at -5
                          Case{{2000, 1090}, 0, 0, {-40, -5}}}) {
        EXPECT_EQ(AlignFormPos(kScreen, c.form, c.kx, c.ky), c.pos) << c.kx << " " << c.ky;
    }
    // Silly factors do not overflow.
    const QPoint far = AlignFormPos(kScreen, f, 1e300, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(far.x(), std::numeric_limits<int>::max());
    EXPECT_EQ(far.y(), 0);
}

TEST(WindowPlacement, AlignResizeFormKeepsProportions) {
    struct Case {
        QSize form;
        double ksize;
        int minwidth;
        QSize size;
    };
    for (const Case& c : {Case{{400, 300}, 0.5, 0, {720, 540}}, Case{{400, 300}, 0.5, 800, {800, 600}},
                          Case{{1000, 100}, 0.5, 600, {960, 96}},  // wider than the screen in proportion
                          Case{{300, 600}, 0.9, 600, {600, 1200}}, Case{{300, 600}, 0.9, 0, {486, 972}},
                          Case{{0, 300}, 0.5, 600, {0, 300}},  // no area: unchanged
                          Case{{400, 300}, std::numeric_limits<double>::quiet_NaN(), 600, {400, 300}}}) {
        EXPECT_EQ(AlignResizeFormSize(kScreen, c.form, c.ksize, c.minwidth), c.size)
            << c.form.width() << "x" << c.form.height() << " " << c.ksize;
    }
}

TEST(WindowPlacement, WindowsArePlacedOnThePrimaryScreen) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect area = screen->geometry();
    QWidget w;
    w.resize(200, 100);
    AlignForm(w);
    EXPECT_EQ(w.pos(), area.topLeft() + AlignFormPos(area.size(), QSize(200, 100)));
    AlignForm(w, -1, -1);
    EXPECT_EQ(w.pos(), area.topLeft());
    AlignForm(w, 1, 0);
    EXPECT_EQ(w.pos().x(), area.left() + area.width() - 200);

    AlignResizeForm(w, 0.5, 0);
    const QSize expected = AlignResizeFormSize(area.size(), QSize(200, 100), 0.5, 0);
    EXPECT_EQ(w.size(), expected);
    EXPECT_EQ(w.pos(), area.topLeft() + AlignFormPos(area.size(), expected));
}

TEST(WindowHelpers, EnableWinControlReachesEveryInnerControl) {
    QWidget top;
    auto* panel = new QWidget(&top);      // owned by top
    auto* box = new QCheckBox(panel);     // owned by panel
    auto* other = new QCheckBox(&top);    // owned by top
    box->setEnabled(false);
    EnableWinControl(top, false);
    for (QWidget* w : {&top, panel, static_cast<QWidget*>(box), static_cast<QWidget*>(other)})
        EXPECT_FALSE(w->isEnabled());
    EnableWinControl(top, true);
    for (QWidget* w : {&top, panel, static_cast<QWidget*>(box), static_cast<QWidget*>(other)})
        EXPECT_TRUE(w->isEnabled());
    EnableWinControl(*panel, false);
    EXPECT_TRUE(other->isEnabled());
    EXPECT_FALSE(box->isEnabled());
}

TEST(WindowHelpers, QuasiModalShowReturnsWhenHidden) {
    QWidget w;
    bool otherEventRan = false;
    QTimer::singleShot(0, [&] { otherEventRan = true; });
    QTimer::singleShot(20, &w, [&w] { w.hide(); });
    ShowFormModalWithProcessMess(w);
    EXPECT_TRUE(otherEventRan);
    EXPECT_FALSE(w.isVisible());
}

TEST(WindowHelpers, QuasiModalShowReturnsWhenDisabled) {
    QWidget w;
    QTimer::singleShot(20, &w, [&w] { w.setEnabled(false); });
    ShowFormModalWithProcessMess(w);
    EXPECT_FALSE(w.isEnabled());
    EXPECT_TRUE(w.isVisible());
}

TEST(WindowHelpers, QuasiModalShowReturnsWhenDestroyed) {
    auto w = std::make_unique<QWidget>();
    QWidget& ref = *w;
    QTimer::singleShot(20, [&w] { w.reset(); });
    ShowFormModalWithProcessMess(ref);
    EXPECT_EQ(w, nullptr);
}

TEST(WindowHelpers, QuasiModalShowEndsWithTheApplication) {
    QWidget w;
    QTimer::singleShot(20, [] { SetApplicationTerminating(true); });
    // Should the loop not notice, this ends it anyway and the check below fails.
    bool rescued = false;
    QTimer::singleShot(5000, &w, [&] {
        rescued = true;
        w.hide();
    });
    ShowFormModalWithProcessMess(w);
    SetApplicationTerminating(false);
    EXPECT_FALSE(rescued);
    EXPECT_TRUE(w.isVisible());
    w.hide();
}

TEST(WindowHelpers, SafeSleepPumpsMessages) {
    bool ran = false;
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&ran] { ran = true; }, Qt::QueuedConnection);
    SafeSleep(10);
    EXPECT_TRUE(ran);
}

TEST(WindowHelpers, SaveNotifyEventKeepsHandlersOutWhileHeld) {
    QCheckBox box;
    int calls = 0;
    QObject::connect(&box, &QCheckBox::toggled, [&calls] { ++calls; });
    {
        const QSignalBlocker saved = SaveNotifyEvent(box);
        box.setChecked(true);
    }
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(box.isChecked());
    box.setChecked(false);
    EXPECT_EQ(calls, 1);
}

TEST(WindowHelpers, SharedFontsAreMadeOnce) {
    const QFont& standard = StandardFont();
    EXPECT_EQ(&standard, &StandardFont());
    const QFont& bold = StandardBoldFont();
    EXPECT_EQ(&bold, &StandardBoldFont());
    EXPECT_TRUE(bold.bold());
    EXPECT_EQ(bold.family(), "Courier new");
    EXPECT_EQ(bold.styleHint(), QFont::TypeWriter);
}

TEST(WindowHelpers, ClipboardAndBeepGoThroughUiServices) {
    auto services = std::make_unique<RecordingUiServices>();
    auto* recording = services.get();
    ScopedUiServices scope(std::move(services));
    CopyStringToClipboard("C 0.0 0.0 0.0");
    EXPECT_EQ(recording->clipboard, "C 0.0 0.0 0.0");
    STBeep();
    EXPECT_EQ(recording->Count("beep"), 1u);
}

}  // namespace
}  // namespace qm
