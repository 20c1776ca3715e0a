/*
 * Builds the menu entries and the shortcut action that reopen files from a TRecentFiles list.
 */
#include "app/ui/RecentFilesMenu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include "app/RecentFiles.h"

namespace qm {

void FillReopenMenu(QMenu& reopen, TRecentFiles& files) {
    reopen.clear();
    for (const TRecentFiles::TMenuItem& item : files.MenuItems()) {
        // A "&" in a path is shown as itself, not as a mnemonic.
        QAction* action = reopen.addAction(QString::fromStdString(item.caption).replace(u'&', QStringLiteral("&&")));
        action->setData(item.index);
        // Copied because `item` ends with the loop, while the handler runs later. `files` is
        // captured by reference and must outlive the menu.
        const int index = item.index;
        QObject::connect(action, &QAction::triggered, &reopen, [&files, index] { files.ReOpenLastOpenedFile(index); });
    }
}

QAction* CreateReOpenAction(QObject* parent, TRecentFiles& files) {
    auto* action = new QAction(QStringLiteral("Re-open"), parent);
    action->setObjectName(QStringLiteral("ReOpenAction"));
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    // Called without an index, unlike the menu entries; `files` must outlive the action.
    QObject::connect(action, &QAction::triggered, action, [&files] { files.ReOpenLastOpenedFile(); });
    return action;
}

}  // namespace qm
