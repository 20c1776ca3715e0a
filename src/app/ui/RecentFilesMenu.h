#pragma once
// The "Reopen" submenu and the "Re-open" action (Ctrl+R) over the recent-files list
// (app/RecentFiles.h). The main window calls FillReopenMenu each time its File menu
// opens and adds the action made by CreateReOpenAction to its menus or tool bars.
class QAction;
class QMenu;
class QObject;

namespace qm {

class TRecentFiles;

// Removes every item of `reopen` and adds one per entry, newest first; the text after
// the caption's tab (the bracketed formula, and "Ctrl+R" on the newest) stands in the
// menu's shortcut column. Choosing an item reopens its entry.
void FillReopenMenu(QMenu& reopen, TRecentFiles& files);

// The action "Re-open" with the shortcut Ctrl+R: reopens the newest entry.
QAction* CreateReOpenAction(QObject* parent, TRecentFiles& files);

}  // namespace qm
