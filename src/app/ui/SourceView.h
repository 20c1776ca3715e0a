#pragma once
// TSourceView: the source view of the main window (view mode 2). It shows the loaded
// text of the open file with the characters the focused result-tree node was read from
// highlighted, searches it, walks its blocks of marked lines, keeps the predefined
// search strings, takes pasted text, and copies sections of GAMESS punch texts.
//
// What the main window does with it:
// - Owns one TSourceView in its source panel and gives it the source list (the
//   TParserList of the loaded text, FTempSourceList; not owned, may be null, and the
//   main window calls SetSourceList again whenever it replaces that object) and the
//   context below once.
// - Calls AssignSourceLines when a tree node gets the focus, UpdateSourceMemo when the
//   source view is shown (TViewModes hook) and after loading a new text.
// - Hands it its list of predefined search strings (FSearchStringsList, loaded at
//   start-up) with SetSearchStringsList; until then the view uses a list of its own,
//   loaded when the view is made.
//
// The highlighted stretches, the line flags, the first marked line and the file shown
// are readable for the commands that use them (table extraction and others).
#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <vector>

#include "app/searchstrings.h"
#include "foundation/RichTextFuncs_u.h"
#include "foundation/arrays.h"
#include "results/parserlist_u.h"

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

namespace qm {

class TLineTextView;
class TSourceLinesArray;

class TSourceView : public QWidget {
    Q_OBJECT

public:
    // What the view asks of the main window. Empty functions answer false, an empty path
    // or do nothing.
    struct TContext {
        // The store keeps no source (ResultData.FDoNotShowSource).
        std::function<bool()> DoNotShowSource;
        // The jobs come from several files (ResultData.FMultipleFiles).
        std::function<bool()> MultipleFiles;
        // Reloads the text of the current file into the source list (UpdateTempFile).
        std::function<void()> ReloadCurrentFile;
        // The file the source list holds (FTempSourceFile).
        std::function<std::filesystem::path()> TempSourceFile;
        // The source view is the current view.
        std::function<bool()> IsCurrentView;
    };

    explicit TSourceView(QWidget* parent = nullptr);
    ~TSourceView() override;

    void SetContext(TContext context) { FContext = std::move(context); }
    // The loaded text (not owned; null for none). The view shows it from the next
    // UpdateSourceMemo on.
    void SetSourceList(TParserList* list);
    TParserList* SourceList() const noexcept { return FSourceList; }

    // A node's source range and marked-line records (copied). Ignored when the store
    // keeps no source; otherwise the marks count as changed and the text is rebuilt at
    // once when the source view is the current view.
    void AssignSourceLines(std::int32_t sourcebeg, std::int32_t sourcelast, const TSourceLinesArray* sourcelines);
    // The same with the packed records themselves.
    void AssignSourceLines(std::int32_t sourcebeg, std::int32_t sourcelast, std::span<const std::uint64_t> records);
    std::int32_t SourceBeg() const noexcept { return FSourceBeg; }
    std::int32_t SourceLast() const noexcept { return FSourceLast; }
    bool SourceLinesChanged() const noexcept { return FSourceLinesChanged; }

    // Rebuilds the view: "No source file available" when the store keeps no source;
    // otherwise (reloading the current file first when several files are open) when the
    // file, the marks or the files changed, the text is shown again with its marks, an
    // empty source list being loaded from the source file first (a failure leaves it
    // empty), and scrolled so that the first marked line stands 5 lines below the top.
    // The label above the text names the file shown.
    void UpdateSourceMemo();
    // The file whose text the view shows (FMemoSourceFile).
    const std::filesystem::path& MemoSourceFile() const noexcept { return FMemoSourceFile; }
    // One flag per line of the shown text: the line carries a mark.
    const TBoolArray& SelLines() const noexcept { return FSelLines; }
    const std::vector<THighlightSpan>& Highlights() const;
    std::int32_t FirstMarkedLine() const noexcept { return FSelBeg; }

    // Searching with the text of the search box, without regard to case.
    void SearchDown();
    void SearchDownFromBeginning();
    void SearchUp();
    // The next and the previous block of marked lines.
    void NextMarkedBlock();
    void PrevMarkedBlock();
    // "(" column ";" line ")" of the caret, both 1-based.
    void ShowCaretPosition();

    // The search-strings menu, rebuilt each time it opens.
    void RebuildSearchStringsMenu();
    void AddCurrentStringToList();
    void RemoveCurrentStringFromList();
    void SaveSearchStringsList();
    // The clipboard's text replaces the shown text and the source list (or, without a
    // source list, a list of the view's own).
    void PasteTextFromClipboard();
    // The punch-text sections menu, and copying one section.
    void RebuildPunchSectionsMenu();
    void CopyPunchSection(std::int32_t first, std::int32_t last);
    // The table extraction of the search-strings menu (a later part of the program installs
    // it; without it the entry is not offered).
    void SetExtractTableHandler(std::function<void()> handler) { FExtractTable = std::move(handler); }

    TLineTextView& Text() const noexcept { return *FText; }
    QLineEdit& SearchEdit() const noexcept { return *FSearchEdit; }
    QLabel& FileLabel() const noexcept { return *FFileLabel; }
    QLabel& CaretLabel() const noexcept { return *FCaretLabel; }
    QMenu& SearchStringsMenu() const noexcept { return *FSearchStringsMenu; }
    QMenu& PunchSectionsMenu() const noexcept { return *FPunchMenu; }
    // The predefined search strings the menu offers (not owned; null: the view's own).
    void SetSearchStringsList(TSearchStringsList* list) { FSearchStrings = list ? list : &FOwnSearchStrings; }
    TSearchStringsList& SearchStrings() noexcept { return *FSearchStrings; }

    static constexpr const char* NoSourceText = "No source file available";

private:
    void SelectMatch(TTextPos beg, TTextPos end);
    void GoToLine(std::int32_t line);
    const TEAnsiStringList& ShownList() const;

    TContext FContext;
    TParserList* FSourceList = nullptr;
    TParserList FOwnList;  // pasted text when there is no source list
    std::vector<std::uint64_t> FSourceLines;
    std::int32_t FSourceBeg = 0;
    std::int32_t FSourceLast = -1;
    bool FSourceLinesChanged = false;
    bool FListReplaced = false;
    std::filesystem::path FMemoSourceFile;
    TBoolArray FSelLines;
    std::int32_t FSelBeg = 0;
    TSearchStringsList FOwnSearchStrings;
    TSearchStringsList* FSearchStrings = &FOwnSearchStrings;
    std::function<void()> FExtractTable;

    QLabel* FFileLabel = nullptr;
    QLabel* FCaretLabel = nullptr;
    QLineEdit* FSearchEdit = nullptr;
    QToolButton* FSearchStringsButton = nullptr;
    QPushButton* FPunchButton = nullptr;
    QMenu* FSearchStringsMenu = nullptr;
    QMenu* FPunchMenu = nullptr;
    TLineTextView* FText = nullptr;
};

}  // namespace qm
