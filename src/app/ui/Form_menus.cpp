// The main window's Display, Tools and Help menus, the tool-bar list of the View menu and
// the menu handlers that open another window.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>

#include <algorithm>

#include "app/SchemesMenu.h"
#include "app/ui/Form.h"
#include "app/ui/Form_links.h"
#include "app/ui/Help_u.h"
#include "app/ui/options_u.h"
#include "current/Molecules.h"
#include "current/SceneGeneration.h"
#include "current/SchemeApplying.h"
#include "current/Selection.h"
#include "platform/ui_services.h"
#include "render/SchemeProps_u.h"

namespace qm {

namespace {

// A menu caption showing "&" as itself.
QString MenuText(const std::string& text) { return QString::fromStdString(text).replace('&', "&&"); }

}  // namespace

// Needs FViewMenu, the two bars and FToolbarsMenu in place first: AddToolBarToggle dereferences
// its bar and adds the toggle to FToolbarsMenu, so the submenu is created before both calls.
void TMainForm::BuildMenus() {
    // View > "Toolbars": the bars of this window; other windows add theirs.
    FViewMenu->addSeparator();
    FToolbarsMenu = FViewMenu->addMenu("Toolbars");
    FToolbarsMenu->setObjectName("ToolbarsMenu");
    AddToolBarToggle("Scroll buttons", *FMotionPanel)->setObjectName("Scrollbuttonstoolaction");
    AddToolBarToggle("Image tools", *FImageToolsBar)->setObjectName("ImageToolsToolAction");
    // The ticks are read again at each opening, because a bar can be shown or hidden by other
    // means than its toggle.
    connect(FToolbarsMenu, &QMenu::aboutToShow, this, [this] { Toolbars1Click(); });
    BuildEditMenu();
    BuildGeometryEditorBar();

    FDisplayMenu = menuBar()->addMenu("Display");
    FDisplayMenu->setObjectName("displaypopup");
    // The Display menu has no fixed entries: displaypopupPopup builds them anew each time it is
    // about to open, so the ticks and the optional dialog entries match the state of that moment.
    connect(FDisplayMenu, &QMenu::aboutToShow, this, [this] {
        displaypopupPopup();
        CancelDrawFine();
    });

    FToolsMenu = menuBar()->addMenu("Tools");
    FToolsMenu->setObjectName("toolspopup");
    FPreferencesAction = FToolsMenu->addAction("Preferences", this, [this] { PreferencesClick(); });
    FPreferencesAction->setObjectName("PreferencesAction");
    connect(FToolsMenu, &QMenu::aboutToShow, this, [this] {
        // Each of these three menus leaves its own number in FPopupMenuActivated when it opens: 3
        // for Display, 4 for Tools, 5 for Help.
        FPopupMenuActivated = 4;
        CancelDrawFine();
    });

    FHelpMenu = menuBar()->addMenu("Help");
    FHelpMenu->setObjectName("helppopup");
    FHelpMenu->addAction("Help contents", this, [] { ShowHelpPage(HelpContentsPage); })
        ->setObjectName("HelpContentsAction");
    FHelpMenu->addAction("What's new in the latest versions", this, [] { ShowHelpPage(NewsPage); })
        ->setObjectName("NewsAction");
    connect(FHelpMenu, &QMenu::aboutToShow, this, [this] {
        FPopupMenuActivated = 5;
        CancelDrawFine();
    });
}

// ---------------------------------------------------------------------------------
// Display menu

void TMainForm::displaypopupPopup() {
    // clear() also deletes the actions that the menu created itself, so no pointer to an entry may
    // be kept from one opening to the next.
    FDisplayMenu->clear();
    const std::vector<TSchemeMenuItem> items = SchemeMenuItems();
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The position in the list is the scheme number. It is captured by value, so the third
        // entry calls Schemeselected(2) however long the loop has been over.
        const int schemenum = static_cast<int>(i);
        QAction* item = FDisplayMenu->addAction(MenuText(items[i].name), this,
                                                [this, schemenum] { Schemeselected(schemenum); });
        item->setData(schemenum);
        item->setCheckable(true);
        item->setChecked(items[i].applied);
    }
    // The links are tested at every opening, so a dialog created after the main window gets its
    // entry the next time the menu is shown.
    if (MainFormLinks.ShowMixedSchemes) {
        FDisplayMenu->addSeparator();
        QAction* mixed = FDisplayMenu->addAction("Mixed", this, [this] { MixedSchemesClick(); });
        mixed->setObjectName("MixedSchemesAction");
        mixed->setCheckable(true);
        mixed->setChecked(SchemesData.MixedSchemesMode);
    }
    if (MainFormLinks.ShowSchemesList) {
        FDisplayMenu->addSeparator();
        FDisplayMenu->addAction("Customize schemes or set the default scheme", this, [this] { Schemes1Click(); })
            ->setObjectName("Schemes1");
    }
    FPopupMenuActivated = 3;
}

void TMainForm::Schemeselected(int schemenum) {
    // The atomic properties go first, while the old scheme is still current; only then is the new
    // number stored.
    if (MainFormLinks.HideAtomicPropsOnPicture) MainFormLinks.HideAtomicPropsOnPicture();
    // ApplyCurScheme takes no argument, so curscheme must be set before it. The scene is generated
    // from the applied scheme and drawn last; another order would show the old look.
    SchemesData.curscheme = schemenum;
    ApplyCurScheme();
    GenerateScene();
    OrderDrawing(true);
}

void TMainForm::Schemes1Click() {
    if (MainFormLinks.ShowSchemesList) MainFormLinks.ShowSchemesList();
}

// Splits the atoms into two groups without duplicates or stale numbers and hands both to the
// dialog. With 5 atoms and the selection 3, 1, 3 the chosen list is {3, 1}, in order of selection,
// and the other list is {0, 2, 4}, in ascending order.
void TMainForm::MixedSchemesClick() {
    if (!MainFormLinks.ShowMixedSchemes) return;
    if (selected.selnum == 0) {
        Ui().ShowMessage("At least one atom must be selected.");
        return;
    }
    // A negative AtomsCount would turn into a huge size in the cast, hence the lower limit of 0.
    std::vector<bool> isselected(static_cast<std::size_t>(std::max(AtomsCount, 0)), false);
    std::vector<std::int32_t> chosen;
    // Entries of selatoms are used from index 1 up to and including selnum, while the atom numbers
    // stored in them start at 0.
    for (std::int32_t i = 1; i <= selected.selnum; ++i) {
        const std::int32_t atom = selected.selatoms[static_cast<std::size_t>(i)].atomnum;
        // Numbers outside the molecule would index past isselected, so the range is checked before
        // the flag is read.
        if (atom < 0 || atom >= AtomsCount || isselected[static_cast<std::size_t>(atom)]) continue;
        isselected[static_cast<std::size_t>(atom)] = true;
        chosen.push_back(atom);
    }
    std::vector<std::int32_t> nonselected;
    for (std::int32_t i = 0; i < AtomsCount; ++i)
        if (!isselected[static_cast<std::size_t>(i)]) nonselected.push_back(i);
    MainFormLinks.ShowMixedSchemes(nonselected, chosen);
}

// ---------------------------------------------------------------------------------
// Tool bars

QAction* TMainForm::AddToolBarToggle(const QString& caption, QWidget& bar) {
    QAction* toggle = FToolbarsMenu->addAction(caption);
    toggle->setCheckable(true);
    // isHidden() tells whether the bar itself was hidden. isVisible() would also be false while
    // the main window is not yet shown, and the toggle would start unticked.
    toggle->setChecked(!bar.isHidden());
    QWidget* target = &bar;
    // triggered comes from the user's choice and not from setChecked(), so refreshing the ticks in
    // Toolbars1Click does not show or hide a bar.
    connect(toggle, &QAction::triggered, this, [target](bool checked) { target->setVisible(checked); });
    // The list does not own the pair. When the bar is destroyed its entry stays behind with null
    // pointers until Toolbars1Click removes it.
    FToolBarToggles.emplace_back(toggle, target);
    // A bar that goes takes its toggle with it.
    connect(&bar, &QObject::destroyed, toggle, [toggle] { delete toggle; });
    return toggle;
}

void TMainForm::Toolbars1Click() {
    // Dead entries must go before the loop below, which dereferences both pointers without a test.
    std::erase_if(FToolBarToggles, [](const auto& entry) { return entry.first.isNull() || entry.second.isNull(); });
    for (const auto& [toggle, bar] : FToolBarToggles) toggle->setChecked(!bar->isHidden());
}

// ---------------------------------------------------------------------------------
// Other windows

void TMainForm::PreferencesClick() { OptionsForm().EditOptions(); }

// Shows each button only while its link is installed. The links are read just once per call, so
// this has to run again after they change.
void TMainForm::WatchDeveloperButtons() {
    FLoadFragmentsButton->setVisible(static_cast<bool>(MainFormLinks.LoadFragments));
    FSaveFragmentsButton->setVisible(static_cast<bool>(MainFormLinks.SaveFragments));
}

}  // namespace qm
