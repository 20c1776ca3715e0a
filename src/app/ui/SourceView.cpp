/*
 * Shows the source text of a result with its marked lines, and offers text search, jumps between
 * marked blocks and copying of sections. The text comes from FSourceList when one is set,
 * otherwise from FOwnList; ShownList() makes that choice for display, search and copying.
 * AssignSourceLines stores which lines to mark, and UpdateSourceMemo brings text and marks into
 * the view when something has changed. The optional callbacks in FContext supply the file and the
 * display state, so each is tested before it is called.
 */
#include "app/ui/SourceView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

#include "app/SourceSearch.h"
#include "foundation/ui/LineTextView.h"
#include "foundation/ui/RichTextFuncs_u.h"
#include "platform/program_files.h"
#include "platform/ui_services.h"
#include "results/sourcelines.h"

namespace qm {

namespace {

QPushButton* AddButton(QHBoxLayout* row, QWidget* parent, const char* caption, const char* name) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromUtf8(name));
    button->setToolTip(QString::fromUtf8(caption));
    // Without focus of its own, a clicked button leaves the keyboard focus in the search edit or
    // the text.
    button->setFocusPolicy(Qt::NoFocus);
    row->addWidget(button);
    return button;
}

QString PathText(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

}  // namespace

TSourceView::TSourceView(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    auto* top = new QHBoxLayout;
    FFileLabel = new QLabel(this);
    FFileLabel->setObjectName("SourceFileLabel");
    FFileLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FCaretLabel = new QLabel(this);
    FCaretLabel->setObjectName("SourceCaretLabel");
    top->addWidget(FFileLabel, 1);
    top->addWidget(FCaretLabel);
    layout->addLayout(top);

    auto* tools = new QHBoxLayout;
    FSearchEdit = new QLineEdit(this);
    FSearchEdit->setObjectName("SearchEdit");
    FSearchEdit->setMinimumWidth(160);
    tools->addWidget(FSearchEdit, 1);
    FSearchStringsButton = new QToolButton(this);
    FSearchStringsButton->setObjectName("SearchStringsSelButton");
    FSearchStringsButton->setText("...");
    FSearchStringsButton->setToolTip("Choose predefined string");
    tools->addWidget(FSearchStringsButton);
    QPushButton* down = AddButton(tools, this, "Search down", "SearchDownButton");
    QPushButton* fromStart = AddButton(tools, this, "Search down from the begining", "SearchUpDownButton");
    QPushButton* up = AddButton(tools, this, "Search up", "SearchUpButton");
    layout->addLayout(tools);
    auto* moves = new QHBoxLayout;
    QPushButton* nextBlock = AddButton(moves, this, "Scroll down until next blue line", "SearchNextBlueLineButton");
    QPushButton* prevBlock = AddButton(moves, this, "Scroll up until next blue line", "SearchPrevBlueLineButton");
    FPunchButton = AddButton(moves, this, "Copy section into Clipboard", "CopySourceSectionButton");
    moves->addStretch(1);
    layout->addLayout(moves);

    FText = new TLineTextView(this);
    FText->setObjectName("SourceMemo");
    // The view works on the address of a list, so SetLines has to be called again whenever
    // ShownList() starts to give another one.
    FText->SetLines(&ShownList());
    layout->addWidget(FText, 1);

    FSearchStringsMenu = new QMenu(this);
    FSearchStringsMenu->setObjectName("SearchStringsPopup");
    FPunchMenu = new QMenu(this);
    FPunchMenu->setObjectName("PunchExtractMenu");

    connect(down, &QPushButton::clicked, this, &TSourceView::SearchDown);
    connect(fromStart, &QPushButton::clicked, this, &TSourceView::SearchDownFromBeginning);
    connect(up, &QPushButton::clicked, this, &TSourceView::SearchUp);
    connect(nextBlock, &QPushButton::clicked, this, &TSourceView::NextMarkedBlock);
    connect(prevBlock, &QPushButton::clicked, this, &TSourceView::PrevMarkedBlock);
    connect(FText, &TLineTextView::CaretActivity, this, &TSourceView::ShowCaretPosition);
    // Rebuilding on aboutToShow picks up strings added or removed since the menu was last open.
    connect(FSearchStringsMenu, &QMenu::aboutToShow, this, &TSourceView::RebuildSearchStringsMenu);
    connect(FSearchStringsButton, &QToolButton::clicked, this, [this] {
        FSearchStringsMenu->popup(
            FSearchStringsButton->mapToGlobal(QPoint(FSearchStringsButton->width() + 1, 0)));
    });
    connect(FPunchButton, &QPushButton::clicked, this, [this] {
        // Built before popup(), so the sections match the text now shown.
        RebuildPunchSectionsMenu();
        FPunchMenu->popup(FPunchButton->mapToGlobal(QPoint(FPunchButton->width() + 5, 0)));
    });

    FOwnSearchStrings.Load();
    ShowCaretPosition();
}

TSourceView::~TSourceView() = default;

const TEAnsiStringList& TSourceView::ShownList() const { return FSourceList ? *FSourceList : FOwnList; }

// Switches the view to another list; null goes back to FOwnList. The old marks are dropped because
// they belong to the lines of the former list. The pointer is kept, so the list must stay alive
// while it is set here.
void TSourceView::SetSourceList(TParserList* list) {
    if (list == FSourceList) return;
    FSourceList = list;
    FListReplaced = true;  // the next UpdateSourceMemo shows the new list
    FSelLines.Clear();
    FText->SetLines(&ShownList());
}

const std::vector<THighlightSpan>& TSourceView::Highlights() const { return FText->Highlights(); }

// A null array counts as no records, which leaves an empty span for the overload below.
void TSourceView::AssignSourceLines(std::int32_t sourcebeg, std::int32_t sourcelast,
                                    const TSourceLinesArray* sourcelines) {
    AssignSourceLines(sourcebeg, sourcelast,
                      sourcelines ? sourcelines->Items() : std::span<const std::uint64_t>());
}

void TSourceView::AssignSourceLines(std::int32_t sourcebeg, std::int32_t sourcelast,
                                    std::span<const std::uint64_t> records) {
    // When the source is not to be shown, the call ends before anything is stored, so the previous
    // range and records remain.
    if (FContext.DoNotShowSource && FContext.DoNotShowSource()) return;
    FSourceBeg = sourcebeg;
    FSourceLast = sourcelast;
    // A copy, so the caller's records need not outlive the call.
    FSourceLines.assign(records.begin(), records.end());
    FSourceLinesChanged = true;
    // A view that is not current just keeps the changed flag; the work is done by the next
    // UpdateSourceMemo. Without an IsCurrentView callback the update is deferred in the same way.
    if (FContext.IsCurrentView && FContext.IsCurrentView()) UpdateSourceMemo();
}

// Rebuilds the text and marks when the file, the list or the records changed. Otherwise it leaves
// the view alone, which also keeps the scroll position.
void TSourceView::UpdateSourceMemo() {
    if (FContext.DoNotShowSource && FContext.DoNotShowSource()) {
        FFileLabel->setText(NoSourceText);
        return;
    }
    const bool multiple = FContext.MultipleFiles && FContext.MultipleFiles();
    // With several files the current one is reloaded on each update, and `multiple` also forces
    // the rebuild below, since an unchanged path does not prove unchanged text.
    if (multiple && FContext.ReloadCurrentFile) FContext.ReloadCurrentFile();
    const std::filesystem::path tempSourceFile = FContext.TempSourceFile ? FContext.TempSourceFile() : std::filesystem::path();
    if (FMemoSourceFile != tempSourceFile || FListReplaced || FSourceLinesChanged || multiple) {
        // The file is read when the list is still empty; a list that already holds lines is shown
        // as it is.
        if (FSourceList && FSourceList->Count() == 0 && !tempSourceFile.empty()) {
            try {
                FSourceList->LoadFromFile(tempSourceFile);
            } catch (const std::exception&) {
                // The view then shows whatever the list holds.
            }
        }
        const TEAnsiStringList& list = ShownList();
        std::int32_t sellast = -1;
        AssignRichEditWithSelection(list, *FText, FSourceLines, FSelBeg, sellast, true, FSelLines);
        FText->SetTopLine(std::max(0, FSelBeg - 5));
        // Remembering the file and clearing both flags comes last, so that the next call can tell
        // that nothing has changed.
        FMemoSourceFile = tempSourceFile;
        FSourceLinesChanged = false;
        FListReplaced = false;
    }
    // Also set when nothing was rebuilt, because the label may still hold NoSourceText from an
    // earlier call.
    FFileLabel->setText(PathText(FMemoSourceFile));
}

// The common end of the three searches: selects the match, gives the text the focus and refreshes
// the caret label. When nothing is found it is not called, and the selection stays.
void TSourceView::SelectMatch(TTextPos beg, TTextPos end) {
    FText->setFocus();
    FText->SetSelection(beg, end);
    ShowCaretPosition();
}

// Starts at the end of the selection, so pressing the button again moves on to the next match.
void TSourceView::SearchDown() {
    if (const auto m = FindTextDown(ShownList(), FSearchEdit->text(), FText->SelectionEnd())) SelectMatch(m->beg, m->end);
}

void TSourceView::SearchDownFromBeginning() {
    if (const auto m = FindTextDown(ShownList(), FSearchEdit->text(), {0, 0})) SelectMatch(m->beg, m->end);
}

// Searches backwards from the start of the selection, so the current match is not found again, or
// from the caret when nothing is selected. With the caret at the very beginning the search starts
// at the end of the text: for 200 lines whose last has size 12, that is {199, 12}.
void TSourceView::SearchUp() {
    const TEAnsiStringList& list = ShownList();
    TTextPos end;
    if (FText->HasSelection())
        end = FText->SelectionStart();
    else if (FText->CaretPos() != TTextPos{0, 0})
        end = FText->CaretPos();
    else if (list.Count() > 0)
        end = {list.Count() - 1, static_cast<std::int32_t>(list[list.Count() - 1].size())};
    if (const auto m = FindTextUp(list, FSearchEdit->text(), end)) SelectMatch(m->beg, m->end);
}

// Takes a line number counted from 0 and puts the caret at its start.
void TSourceView::GoToLine(std::int32_t line) {
    FText->setFocus();
    FText->SetCaret({line, 0});
    ShowCaretPosition();
}

void TSourceView::NextMarkedBlock() {
    // The qm:: is needed: inside the class the plain name finds this method, which hides the free
    // function.
    if (const auto line = qm::NextMarkedBlock(FSelLines, FText->LineCount(), FText->CaretPos().line)) GoToLine(*line);
}

void TSourceView::PrevMarkedBlock() {
    if (const auto line = qm::PrevMarkedBlock(FSelLines, FText->LineCount(), FText->CaretPos().line)) GoToLine(*line);
}

void TSourceView::ShowCaretPosition() {
    FCaretLabel->setText(QStringLiteral("(%1;%2)").arg(FText->CaretCharColumn()).arg(FText->CaretPos().line + 1));
}

// Fills the menu anew from the sorted strings, followed by the commands that edit the list.
// clear() deletes the menu's old actions and their connections with them, so repeated openings do
// not pile up handlers.
void TSourceView::RebuildSearchStringsMenu() {
    QMenu& menu = *FSearchStringsMenu;
    menu.clear();
    FSearchStrings->Sort();
    const std::vector<std::string>& strings = FSearchStrings->Strings();
    for (std::size_t i = 0; i < strings.size(); ++i) {
        const QString text = QString::fromStdString(strings[i]);
        QAction* item = menu.addAction(QString(text).replace(u'&', QStringLiteral("&&")));
        item->setData(static_cast<int>(i));
        // `text` is captured by value and without the doubled "&": a string "A&B" has the caption
        // "A&&B", but "A&B" goes into the search edit.
        connect(item, &QAction::triggered, this, [this, text] { FSearchEdit->setText(text); });
    }
    menu.addSeparator();
    connect(menu.addAction("Add current string to the list"), &QAction::triggered, this,
            &TSourceView::AddCurrentStringToList);
    connect(menu.addAction("Remove current string from the list"), &QAction::triggered, this,
            &TSourceView::RemoveCurrentStringFromList);
    connect(menu.addAction("Save the list"), &QAction::triggered, this, &TSourceView::SaveSearchStringsList);
    menu.addSeparator();
    // The entry is offered when a handler is set at the time the menu opens.
    if (FExtractTable)
        connect(menu.addAction("Extract table by current caret position (up and down)"), &QAction::triggered, this,
                [this] { FExtractTable(); });
    connect(menu.addAction("Paste a text from clipboard into this textbox (e.g. for extracting tables)"),
            &QAction::triggered, this, &TSourceView::PasteTextFromClipboard);
}

void TSourceView::AddCurrentStringToList() { FSearchStrings->AddString(FSearchEdit->text().toStdString()); }

void TSourceView::RemoveCurrentStringFromList() { FSearchStrings->RemoveString(FSearchEdit->text().toStdString()); }

void TSourceView::SaveSearchStringsList() {
    std::string error;
    if (!FSearchStrings->Save(&error))
        Ui().ShowError("Cannot create file \"" + UserFile(SearchStringsFileName).string() + "\". " + error);
}

// Overwrites the lines of the list in use, which is FSourceList itself when one is set, not a
// private copy.
void TSourceView::PasteTextFromClipboard() {
    TParserList& list = FSourceList ? *FSourceList : FOwnList;
    list.SetText(Ui().ClipboardText());
    FSelLines.Clear();
    // The marks are sized to the new text, because the block jumps look them up by line number.
    FSelLines.SetCount(list.Count());
    FSelBeg = 0;
    FText->SetLines(&list);
}

void TSourceView::RebuildPunchSectionsMenu() {
    FPunchMenu->clear();
    for (const TPunchSection& section : FindPunchSections(ShownList())) {
        QAction* item = FPunchMenu->addAction(QString::fromStdString(section.Caption()));
        item->setData(QVariantList{section.first, section.last});
        // Plain copies, since `section` does not live past the loop while the handler runs on a
        // later click.
        const std::int32_t first = section.first;
        const std::int32_t last = section.last;
        connect(item, &QAction::triggered, this, [this, first, last] { CopyPunchSection(first, last); });
    }
}

void TSourceView::CopyPunchSection(std::int32_t first, std::int32_t last) {
    // The text is cut from the list at the time of the click; `first` and `last` are the line
    // numbers found when the menu was built.
    Ui().SetClipboardText(SectionText(ShownList(), first, last));
}

}  // namespace qm
