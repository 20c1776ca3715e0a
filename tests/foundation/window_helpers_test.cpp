// The window helpers of every secondary window: the check-and-restore, the quasi-modal
// show and the pop-up point beside a button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QWidget>

#include "foundation/ui/BasicHelpers_u_windows.h"
#include "platform/message_pump.h"

namespace qm {
namespace {

TEST(FormHelpers, AHiddenWindowIsShownAVisibleOneOnlyRestored) {
    QWidget w;
    EXPECT_TRUE(hfCheckNotShownYetAndExpand(w));
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(hfSafeCheckShowMaybeExpand(w));
    EXPECT_TRUE(w.isVisible());
    w.setWindowState(Qt::WindowMinimized | Qt::WindowMaximized);
    EXPECT_FALSE(hfSafeCheckShowMaybeExpand(w));
    EXPECT_EQ(w.windowState(), Qt::WindowNoState);
}

TEST(FormHelpers, QuasiModalShowWaitsUntilTheWindowHides) {
    QWidget w;
    bool otherran = false;
    QTimer::singleShot(0, [&otherran] { otherran = true; });
    QTimer::singleShot(20, &w, [&w] { w.hide(); });
    EXPECT_TRUE(hfSafeCheckShowModalMaybeExpand(w));
    EXPECT_TRUE(otherran);
    EXPECT_FALSE(w.isVisible());
}

TEST(FormHelpers, QuasiModalShowOfAVisibleWindowReturnsAtOnce) {
    QWidget w;
    w.show();
    w.setWindowState(Qt::WindowMinimized);
    bool rescued = false;
    QTimer::singleShot(3000, &w, [&] {
        rescued = true;
        w.hide();
    });
    hfShowModalGoodAndSafe(w);
    EXPECT_FALSE(rescued);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.isMinimized());
    EXPECT_FALSE(hfSafeCheckShowModalMaybeExpand(w));
}

TEST(FormHelpers, QuasiModalShowIgnoresDisablingAndEndsWithTheProgram) {
    QWidget w;
    QTimer::singleShot(10, &w, [&w] { w.setEnabled(false); });
    QTimer::singleShot(40, [] { SetApplicationTerminating(true); });
    bool rescued = false;
    QTimer::singleShot(5000, &w, [&] {
        rescued = true;
        w.hide();
    });
    hfShowModalGoodAndSafe(w);
    SetApplicationTerminating(false);
    EXPECT_FALSE(rescued);
    EXPECT_FALSE(w.isEnabled());
    EXPECT_TRUE(w.isVisible());
}

TEST(PopupHelpers, TheMenuOpensRightOfTheButtonLevelWithItsTop) {
    QWidget top;
    top.resize(300, 200);
    top.move(100, 50);
    QWidget panel(&top);
    panel.setGeometry(20, 30, 200, 100);
    QWidget button(&panel);
    button.setGeometry(10, 15, 40, 25);
    top.show();
    EXPECT_EQ(hfExecPopupPoint(button), panel.mapToGlobal(QPoint(51, 15)));
    QMenu menu;
    menu.addAction("x");
    hfExecPopup(menu, button);
    EXPECT_TRUE(menu.isVisible());
    menu.hide();
}

}  // namespace
}  // namespace qm
