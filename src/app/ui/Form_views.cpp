// The views of an opened file (the image, the abstract, the source text, the coordinates
// and the image with the abstract below it), their buttons and actions, what the result
// tree's nodes show in them when they get the focus, and the recent-files menu.
#include <QAction>
#include <QFontDatabase>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/ui/CoordView.h"
#include "app/ui/Form.h"
#include "app/ui/Form_links.h"
#include "app/ui/RecentFilesMenu.h"
#include "app/ui/SourceView.h"
#include "foundation/ui/LineTextView.h"
#include "results/parserlist_u.h"
#include "results/resultdata_store.h"
#include "results/sourcelines.h"

namespace qm {

namespace {

// One view's button and action. The position of a row in ViewButtonInfos is the mode number passed
// to SetViewMode and the index into FViewButtons and FViewModeActions, so rows can't be reordered
// on their own.
struct TViewButtonInfo {
    const char* name;
    const char* caption;
    const char* hint;
    const char* actionname;
    Qt::Key key;
};

// By view mode.
constexpr std::array<TViewButtonInfo, 5> ViewButtonInfos = {{
    {"ViewMolButton", "Image", "Image of the molecule (Alt+1)", "ImageModeAction", Qt::Key_1},
    {"ViewConspectButton", "Abstract", "Brief abstract from source file (Alt+2)", "AbstractModeAction", Qt::Key_2},
    {"ViewSourceButton", "Source", "Source file (Alt+3)", "SourceModeAction", Qt::Key_3},
    {"ViewCoordButton", "Coord", "Cartesian coordinates (Alt+4)", "CoordModeAction", Qt::Key_4},
    {"ViewMol_ConspectButton", "Image/Abs.", "Image with the abstract below it (Alt+5)", "ImAbsModeAction",
     Qt::Key_5},
}};

}  // namespace

// Creates the text pages, connects them and FViewModes to the window through callbacks, then adds
// the view buttons and the recent-files entries. FViewStack, FFileMenu and the image splitter used
// by ShowView belong to the window and must be there before they are needed.
void TMainForm::BuildViews() {
    // The abstract: its own page in view 1, below the image in view 4.
    FConspectPage = new QWidget(FViewStack);
    FConspectPage->setObjectName("ViewConspectPanel");
    auto* conspectlayout = new QVBoxLayout(FConspectPage);
    conspectlayout->setContentsMargins(0, 0, 0, 0);
    FConspectMemo = new QPlainTextEdit(FConspectPage);
    FConspectMemo->setObjectName("ConspectMemo");
    // Without wrapping and with a fixed-width font, the columns of the abstract stay aligned.
    FConspectMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    FConspectMemo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    conspectlayout->addWidget(FConspectMemo);
    FViewStack->addWidget(FConspectPage);

    FSourceView = new TSourceView(FViewStack);
    FSourceView->setObjectName("ViewSourcePanel");
    FSourceView->SetSearchStringsList(&FSearchStringsList);
    TSourceView::TContext source;
    // The callbacks read the state when they are called, so the source view follows later changes
    // of ResultData and of the view mode without being told.
    source.DoNotShowSource = [] { return ResultData.FDoNotShowSource; };
    source.MultipleFiles = [] { return ResultData.FMultipleFiles; };
    source.ReloadCurrentFile = [this] { UpdateTempFile(); };
    source.TempSourceFile = [this] { return std::filesystem::path(FTempSourceFile); };
    source.IsCurrentView = [this] { return FViewMode == TViewModes::Source; };
    FSourceView->SetContext(std::move(source));
    FViewStack->addWidget(FSourceView);

    FCoordView = new TCoordView(FViewStack);
    FCoordView->setObjectName("ViewCoordPanel");
    TCoordView::TContext coord;
    coord.SetStatus = [this](const std::string& text) { SetStatusText(text); };
    coord.UpdateBruttoLabel = [this] { UpdateBruttoLabel(); };
    coord.ShowImageView = [this] { SetViewMode(TViewModes::Image); };
    coord.Redraw = [this] { OrderDrawing(true); };
    FCoordView->SetContext(std::move(coord));
    FViewStack->addWidget(FCoordView);
    // The pages of the text views do not widen the window: their rows of buttons may be
    // cut in a narrow window instead of squeezing the Data Explorer and the picture.
    for (QWidget* page : {static_cast<QWidget*>(FSourceView), static_cast<QWidget*>(FCoordView)})
        page->setMinimumSize(200, 100);

    // Control goes round: a button calls SetViewMode, and FViewModes works through these hooks, of
    // which ShowView does the actual page switch.
    TViewModes::THooks hooks;
    hooks.UpdateCoordMol = [this] { UpdateCoordMol(); };
    hooks.ShowView = [this](int mode) { ShowView(mode); };
    hooks.RedrawImageIfNeeded = [this] {
        // Drawing can be put off while another page covers the picture; the flag makes up for it
        // only when needed.
        if (FNeedImageRepaint) OrderDrawing(true);
    };
    hooks.UpdateSourceMemo = [this] { UpdateSourceMemo(); };
    hooks.UpdateCoordMemo = [this] { UpdateCoordMemo(); };
    hooks.EnableImageCommands = [this](bool enabled) {
        FViewMenu->setEnabled(enabled);
        FImageToolsBar->setEnabled(enabled);
        // The edit menu and the geometry bar are optional here, hence the null tests.
        if (FEditMenu != nullptr) FEditMenu->setEnabled(enabled);
        if (FEditVariBar != nullptr) FEditVariBar->setEnabled(enabled);
        // Enabling the bar as a whole says nothing about what the current selection allows, so its
        // state is refreshed afterwards.
        if (enabled && FEditVariBar != nullptr) watchselected();
    };
    hooks.WatchShortCutsEnabled = [this] { WatchShortCutsEnabled(); };
    hooks.DoNotShowSource = [] { return ResultData.FDoNotShowSource; };
    hooks.EnableViewButtons = [this](const std::array<bool, 5>& enabled) {
        for (std::size_t i = 0; i < enabled.size(); ++i) FViewButtons[i]->setEnabled(enabled[i]);
    };
    FViewModes.SetHooks(std::move(hooks));

    // The view buttons, and the actions, which switch whether or not the button is
    // enabled.
    QToolBar* views = addToolBar("Views");
    views->setObjectName("ViewsBar");
    views->setMovable(false);
    for (std::size_t mode = 0; mode < ViewButtonInfos.size(); ++mode) {
        const TViewButtonInfo& info = ViewButtonInfos[mode];
        auto* button = new QToolButton(views);
        button->setObjectName(info.name);
        button->setText(QString::fromLatin1(info.caption));
        button->setToolTip(QString::fromLatin1(info.hint));
        button->setCheckable(true);
        // Buttons with the same parent form one exclusive group, so checking one in ShowView
        // unchecks the others. setChecked() does not emit clicked, so this does not switch the
        // view again.
        button->setAutoExclusive(true);
        // A click must not take the keyboard focus, which ShowView gives to the text of the new
        // page.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QToolButton::clicked, this, [this, mode] { SetViewMode(static_cast<int>(mode)); });
        views->addWidget(button);
        FViewButtons[mode] = button;
        auto* action = new QAction(QString::fromLatin1(info.caption), this);
        action->setObjectName(info.actionname);
        action->setShortcut(QKeySequence(Qt::ALT | info.key));
        connect(action, &QAction::triggered, this, [this, mode] { SetViewMode(static_cast<int>(mode)); });
        // The actions are in no menu or bar; adding them to the window is what makes their Alt
        // shortcuts work.
        addAction(action);
        FViewModeActions[mode] = action;
    }

    // Recent files: "Reopen" and "Re-open" (Ctrl+R) in the File menu.
    FLastOpenedFilesList.SetOpenFile([this](const std::string& path) { OpenFile(path, jftUnknown); });
    FReopenMenu = new QMenu("Reopen", this);
    FReopenMenu->setObjectName("Reopen");
    FReOpenAction = CreateReOpenAction(this, FLastOpenedFilesList);
    addAction(FReOpenAction);
    // Both entries go in front of the present third one, so "Reopen" is followed by "Re-open".
    // With two entries or fewer the null pointer makes them go to the end.
    QAction* before = FFileMenu->actions().size() > 2 ? FFileMenu->actions().at(2) : nullptr;
    FFileMenu->insertMenu(before, FReopenMenu);
    FFileMenu->insertAction(before, FReOpenAction);
    connect(FFileMenu, &QMenu::aboutToShow, this, [this] { filepopupPopup(); });
}

// The abstract exists once and moves between its own page and the image splitter, so each view
// that shows it first fetches it from the other place.
void TMainForm::ShowView(int mode) {
    FViewMode = mode;
    // A mode outside the buttons checks none of them and falls to the default case, the image.
    if (mode >= 0 && mode < static_cast<int>(FViewButtons.size())) FViewButtons[static_cast<std::size_t>(mode)]->setChecked(true);
    switch (mode) {
        case TViewModes::Abstract:
            if (FConspectMemo->parentWidget() != FConspectPage) FConspectPage->layout()->addWidget(FConspectMemo);
            // Needed after a move, as a widget given a new parent is hidden, and after the plain
            // image view, which hides the abstract.
            FConspectMemo->show();
            FViewStack->setCurrentWidget(FConspectPage);
            FConspectMemo->setFocus();
            break;
        case TViewModes::Source:
            FViewStack->setCurrentWidget(FSourceView);
            FSourceView->Text().setFocus();
            break;
        case TViewModes::Coordinates:
            FViewStack->setCurrentWidget(FCoordView);
            FCoordView->CoordMemo().setFocus();
            break;
        case TViewModes::ImageAbstract: {
            if (FConspectMemo->parentWidget() != FImageSplitter) FImageSplitter->addWidget(FConspectMemo);
            FConspectMemo->show();
            FViewStack->setCurrentWidget(FImageSplitter);
            // The total is at least twice the abstract's height, so the image gets at least half.
            // With an abstract of 120, a splitter of 500 is split 380 to 120, and one of 100 is
            // treated as 240 and split evenly.
            const int total = std::max(FImageSplitter->height(), lastconspheight * 2);
            FImageSplitter->setSizes({total - lastconspheight, lastconspheight});
            break;
        }
        default:
            // Hidden only if it sits below the image; on its own page the abstract is already
            // covered by the page switch.
            if (FConspectMemo->parentWidget() == FImageSplitter) FConspectMemo->hide();
            FViewStack->setCurrentWidget(FImageSplitter);
            break;
    }
}

void TMainForm::UpdateSourceMemo() { FSourceView->UpdateSourceMemo(); }

void TMainForm::UpdateCoordMemo() { FCoordView->UpdateCoordMemo(); }

void TMainForm::UpdateCoordMol() { FCoordView->UpdateCoordMol(); }

void TMainForm::filepopupPopup() {
    FillReopenMenu(*FReopenMenu, FLastOpenedFilesList);
    FReopenMenu->setEnabled(!FReopenMenu->isEmpty());
}

// ---------------------------------------------------------------------------------
// What the result tree's nodes show

void TMainForm::AssignConspect(const TParserList& newconspect) {
    // Replaces the whole text, so an empty list leaves an empty abstract and nothing of the
    // previous node remains.
    FConspectMemo->setPlainText(newconspect.GetStringList().join(QLatin1Char('\n')));
}

void TMainForm::AssignSourceLines(std::int32_t sourcebeg, std::int32_t sourcelast,
                                  const TSourceLinesArray* sourcelines) {
    // When the source is not to be shown, the earlier range and lines stay as they are.
    if (ResultData.FDoNotShowSource) return;
    FSourceBeg = sourcebeg;
    FSourceLast = sourcelast;
    // Only the pointer is kept, so the array must outlive its use here, until another one is
    // assigned.
    FSourceLines = sourcelines;
    FSourceLinesChanged = true;
    FSourceView->AssignSourceLines(sourcebeg, sourcelast, sourcelines);
}

// The coordinates text is rewritten only while its page is shown; for the other views FViewModes
// has the UpdateCoordMemo hook.
void TMainForm::GeometryChanged() {
    WatchVari();
    if (FViewMode == TViewModes::Coordinates) FCoordView->UpdateCoordMemo();
}

void TMainForm::SourceListReloaded() {
    // The same list object may hold a new text: the view is told it is another one.
    FSourceView->SetSourceList(nullptr);
    // FTempSourceList keeps the ownership and the view gets a plain pointer, so this must be
    // called again whenever the list is replaced.
    FSourceView->SetSourceList(FTempSourceList.get());
}

}  // namespace qm
