// The "Reopen" submenu and the "Re-open" action over the recent-files list.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include <string>
#include <vector>

#include "app/RecentFiles.h"
#include "app/ui/RecentFilesMenu.h"

namespace qm {
namespace {

// Fills a menu from a TRecentFiles list and triggers the resulting actions; the lambda given to
// the list records or counts every opening, so the entries and the shortcut action are judged by
// what reaches it.
TEST(RecentFilesMenu, ItemsNewestFirstReopenTheirEntry) {
    std::vector<std::string> opened;
    TRecentFiles files([&opened](const std::string& path) { opened.push_back(path); });
    files.AddLastOpenedFile("/data/a&b.log", "C6H6");
    files.AddLastOpenedFile("/data/c.log", "H2O");
    QMenu reopen;
    // A leftover entry proves that filling empties the menu first: two actions remain, not three.
    reopen.addAction("stale");
    FillReopenMenu(reopen, files);
    const QList<QAction*> actions = reopen.actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), "/data/c.log\t[H2O]   Ctrl+R");
    // Qt takes a single & in an action's text as a mnemonic mark, so the path's & is doubled for
    // display only.
    EXPECT_EQ(actions[1]->text(), "/data/a&&b.log\t[C6H6]");
    // The data is the position in order of adding, so the older file, shown second, carries 0.
    EXPECT_EQ(actions[1]->data().toInt(), 0);
    actions[1]->trigger();
    EXPECT_EQ(opened, (std::vector<std::string>{"/data/a&b.log"}));

    QObject owner;
    QAction* reOpenAction = CreateReOpenAction(&owner, files);
    EXPECT_EQ(reOpenAction->text(), "Re-open");
    EXPECT_EQ(reOpenAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    reOpenAction->trigger();
    EXPECT_EQ(opened.back(), "/data/c.log");
}

TEST(RecentFilesMenu, EmptyListGivesAnEmptyMenuAndCtrlRDoesNothing) {
    int opened = 0;
    TRecentFiles files([&opened](const std::string&) { ++opened; });
    QMenu reopen;
    FillReopenMenu(reopen, files);
    EXPECT_TRUE(reopen.actions().isEmpty());
    QObject owner;
    CreateReOpenAction(&owner, files)->trigger();
    EXPECT_EQ(opened, 0);
}

}  // namespace
}  // namespace qm
