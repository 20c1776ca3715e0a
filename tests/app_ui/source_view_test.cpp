// The source view: rebuilding with the marked lines of a node, the label and the caret
// label, searching, walking blocks of marked lines, the search-strings menu, pasting,
// and copying punch-text sections.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/searchstrings.h"
#include "app/ui/SourceView.h"
#include "foundation/ui/LineTextView.h"
#include "platform/program_files.h"
#include "platform/recording_ui_services.h"
#include "results/sourcelines.h"
#include "support/test_env.h"

namespace qm::test {
namespace {

// Drives a TSourceView over a generated file of 40 lines. The fixture hands the view its
// surroundings as lambdas over plain fields, so a test sets a field and then calls the view.
// Assigned marks wait until UpdateSourceMemo rebuilds the text, the highlights and the flag per
// line, unless the view is the current one, which rebuilds at once. The line list is shared by
// fixture and view, so its count tells whether a load took place. Menus are rebuilt first, then
// their entries are triggered by position or by text.
std::vector<std::string> ActionTexts(const QMenu& menu) {
    std::vector<std::string> texts;
    for (const QAction* a : menu.actions()) texts.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    return texts;
}

// Matches the whole text exactly and gives null when no entry has it; callers that trigger the
// result at once rely on the entry being there.
QAction* ActionNamed(const QMenu& menu, const QString& text) {
    for (QAction* a : menu.actions())
        if (a->text() == text) return a;
    return nullptr;
}

class SourceViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A list saved by an earlier test would take the place of the built-in strings the menu
        // test expects, so the file goes before the view is made and again in TearDown.
        std::filesystem::remove(UserFile(SearchStringsFileName));
        // The scope takes ownership on the next line; this plain pointer is kept to read the
        // recorded entries and is valid only until the scope is reset.
        ui = new RecordingUiServices;
        scope = std::make_unique<ScopedUiServices>(std::unique_ptr<UiServices>(ui));
        std::string text;
        for (int i = 0; i < 40; ++i) text += "line " + std::to_string(i) + (i == 12 ? " SCF Done" : "") + "\n";
        WriteFile(dir / "job.log", text);
        tempSourceFile = dir / "job.log";
        view = std::make_unique<TSourceView>();
        TSourceView::TContext context;
        // The lambdas read the fields at each call, so a test can change a flag or the file path
        // after SetUp and the view still sees it.
        context.DoNotShowSource = [this] { return doNotShowSource; };
        context.MultipleFiles = [this] { return multipleFiles; };
        context.ReloadCurrentFile = [this] { ++reloads; };
        context.TempSourceFile = [this] { return tempSourceFile; };
        context.IsCurrentView = [this] { return currentView; };
        view->SetContext(context);
        view->SetSourceList(&list);
        view->resize(900, 400);
        view->show();
    }
    void TearDown() override {
        // The view goes first, while the recording services are still installed.
        view.reset();
        scope.reset();
        std::filesystem::remove(UserFile(SearchStringsFileName));
    }

    // Each record is a line counted from zero, then a first and a last column counted from one:
    // {30, 3, 4} is highlighted from {30, 2} to {30, 4}.
    TSourceLinesArray Marks(const std::vector<std::array<int, 3>>& recs) {
        TSourceLinesArray marks;
        for (const auto& r : recs) marks.AddSourceLine(r[0], r[1], r[2]);
        return marks;
    }

    RecordingUiServices* ui = nullptr;
    std::unique_ptr<ScopedUiServices> scope;
    TempDir dir;
    std::filesystem::path tempSourceFile;
    TParserList list;
    std::unique_ptr<TSourceView> view;
    bool doNotShowSource = false;
    bool multipleFiles = false;
    bool currentView = false;
    int reloads = 0;
};

TEST_F(SourceViewTest, RebuildLoadsTheFileMarksTheLinesAndScrollsToTheFirst) {
    const TSourceLinesArray marks = Marks({{14, 1, 7}, {12, 1, 16}, {13, 1, 7}, {30, 3, 4}});
    view->AssignSourceLines(12, 30, &marks);
    EXPECT_TRUE(view->SourceLinesChanged());
    EXPECT_EQ(view->Text().LineCount(), 0) << "not the current view: nothing built yet";
    view->UpdateSourceMemo();
    EXPECT_EQ(list.Count(), 40);
    EXPECT_FALSE(view->SourceLinesChanged());
    EXPECT_EQ(view->MemoSourceFile(), tempSourceFile);
    EXPECT_EQ(view->FileLabel().text().toStdString(), tempSourceFile.string());
    EXPECT_EQ(view->FirstMarkedLine(), 12);
    EXPECT_EQ(view->Text().TopLine(), 7);
    EXPECT_EQ(view->Highlights(), (std::vector<THighlightSpan>{{{12, 0}, {14, 7}}, {{30, 2}, {30, 4}}}));
    EXPECT_EQ(view->SourceBeg(), 12);
    EXPECT_EQ(view->SourceLast(), 30);
    const TBoolArray& flags = view->SelLines();
    ASSERT_EQ(flags.Count(), 40);
    EXPECT_TRUE(flags[12] && flags[13] && flags[14] && flags[30]);
    EXPECT_EQ(flags.GetTruesCount(), 4);
}

TEST_F(SourceViewTest, RebuildsOnlyWhenSomethingChanged) {
    view->UpdateSourceMemo();
    EXPECT_TRUE(view->Highlights().empty());
    list.Clear();  // the same file and no new marks: the view is not rebuilt
    // Emptying the list directly is the probe: a rebuild would bring the 40 lines back.
    view->UpdateSourceMemo();
    EXPECT_EQ(list.Count(), 0);
    const TSourceLinesArray marks = Marks({{3, 1, 6}});
    currentView = true;
    view->AssignSourceLines(3, 3, &marks);  // rebuilt at once in the source view
    EXPECT_EQ(list.Count(), 40);
    EXPECT_EQ(view->Highlights(), (std::vector<THighlightSpan>{{{3, 0}, {3, 6}}}));
    EXPECT_EQ(view->Text().TopLine(), 0);
}

TEST_F(SourceViewTest, SeveralFilesReloadTheCurrentFileEveryTime) {
    multipleFiles = true;
    view->UpdateSourceMemo();
    // The file and marks are the same as in the first call, which would be skipped with a single
    // file; with several files it reloads again.
    view->UpdateSourceMemo();
    EXPECT_EQ(reloads, 2);
}

TEST_F(SourceViewTest, NoSourceAndMissingFiles) {
    doNotShowSource = true;
    const TSourceLinesArray marks = Marks({{3, 1, 6}});
    view->AssignSourceLines(3, 3, &marks);
    EXPECT_FALSE(view->SourceLinesChanged()) << "ignored without source";
    view->UpdateSourceMemo();
    EXPECT_EQ(view->FileLabel().text(), QString(TSourceView::NoSourceText));
    EXPECT_EQ(list.Count(), 0);

    doNotShowSource = false;
    tempSourceFile = dir / "missing.log";
    view->UpdateSourceMemo();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(ui->entries.empty()) << "a file that cannot be loaded shows no message";
}

TEST_F(SourceViewTest, WorksOnAnEmptyTextWithoutSourceList) {
    // With no list there are no lines to search or walk, so each call below has to return without
    // selecting anything or moving the caret.
    view->SetSourceList(nullptr);
    view->UpdateSourceMemo();
    view->SearchEdit().setText("line");
    view->SearchDown();
    view->SearchUp();
    view->NextMarkedBlock();
    view->PrevMarkedBlock();
    EXPECT_FALSE(view->Text().HasSelection());
    EXPECT_EQ(view->CaretLabel().text(), "(1;1)");
}

TEST_F(SourceViewTest, SearchesSelectTheTextAndShowTheCaret) {
    view->UpdateSourceMemo();
    view->SearchEdit().setText("LINE 1");
    view->SearchDown();
    EXPECT_EQ(view->Text().SelectionStart(), (TTextPos{1, 0}));
    EXPECT_EQ(view->Text().SelectionEnd(), (TTextPos{1, 6}));
    // The label gives column, then line, both counted from one: the selection ends at {1, 6},
    // hence 7 and 2.
    EXPECT_EQ(view->CaretLabel().text(), "(7;2)");
    view->SearchDown();
    EXPECT_EQ(view->Text().SelectionStart(), (TTextPos{10, 0}));
    view->SearchUp();
    EXPECT_EQ(view->Text().SelectionStart(), (TTextPos{1, 0}));
    view->SearchUp();
    EXPECT_EQ(view->Text().SelectionStart(), (TTextPos{1, 0})) << "nothing above: nothing changes";

    view->SearchEdit().setText("scf done");
    view->Text().SetSelection({20, 0}, {20, 4});
    view->SearchDown();
    EXPECT_EQ(view->Text().SelectionStart(), (TTextPos{20, 0})) << "nothing below the selection";
    view->SearchDownFromBeginning();
    EXPECT_EQ(view->Text().SelectionStart(), (TTextPos{12, 8}));
    view->Text().SetCaret({0, 0});
    view->SearchUp();  // from the end of the text
    EXPECT_EQ(view->Text().SelectionStart(), (TTextPos{12, 8}));
    // An empty search string matches nothing: SetCaret has dropped the selection, and neither
    // search may make a new one.
    view->SearchEdit().clear();
    view->Text().SetCaret({5, 0});
    view->SearchUp();
    view->SearchDown();
    EXPECT_FALSE(view->Text().HasSelection());
}

TEST_F(SourceViewTest, BlockButtonsGoToTheFirstLineOfTheNextAndPreviousBlock) {
    const TSourceLinesArray marks = Marks({{5, 1, 6}, {6, 1, 6}, {7, 1, 6}, {20, 1, 7}, {21, 1, 7}, {33, 1, 7}});
    view->AssignSourceLines(5, 33, &marks);
    view->UpdateSourceMemo();
    view->Text().SetCaret({6, 3});
    view->NextMarkedBlock();
    EXPECT_EQ(view->Text().CaretPos(), (TTextPos{20, 0}));
    EXPECT_EQ(view->CaretLabel().text(), "(1;21)");
    view->NextMarkedBlock();
    EXPECT_EQ(view->Text().CaretPos(), (TTextPos{33, 0}));
    view->NextMarkedBlock();
    EXPECT_EQ(view->Text().CaretPos(), (TTextPos{33, 0})) << "no block below: nothing happens";
    view->Text().SetCaret({21, 2});
    view->PrevMarkedBlock();
    EXPECT_EQ(view->Text().CaretPos(), (TTextPos{5, 0}));
    EXPECT_FALSE(view->Text().HasSelection());
}

TEST_F(SourceViewTest, SearchStringsMenuIsSortedAndEditsTheList) {
    view->SearchStrings().AddString("alpha");
    view->RebuildSearchStringsMenu();
    // The order ignores case, which puts "alpha" after "ABSORPTION" and "Excitation" before
    // "EXCITED", since a comes before e.
    EXPECT_EQ(ActionTexts(view->SearchStringsMenu()),
              (std::vector<std::string>{"ABSORPTION SPECTRUM", "alpha", "Excitation energies and oscillator strengths",
                                        "EXCITED STATES", "instability", "The wavefunction is stable",
                                        "Thermal correction to", "-", "Add current string to the list",
                                        "Remove current string from the list", "Save the list", "-",
                                        "Paste a text from clipboard into this textbox (e.g. for extracting tables)"}));
    // An entry carries its index in the sorted list, so the list and the menu have to keep the
    // same order.
    EXPECT_EQ(view->SearchStringsMenu().actions()[3]->data().toInt(), 3);
    view->SearchStringsMenu().actions()[4]->trigger();
    EXPECT_EQ(view->SearchEdit().text(), "instability");

    view->SearchEdit().clear();
    // With the edit empty, adding and removing each give a message and leave the list alone.
    ActionNamed(view->SearchStringsMenu(), "Add current string to the list")->trigger();
    ActionNamed(view->SearchStringsMenu(), "Remove current string from the list")->trigger();
    ASSERT_EQ(ui->Count("message"), 2u);
    EXPECT_EQ(ui->entries[0].text, "String not filled!");

    view->SearchEdit().setText("Dipole moment");
    ActionNamed(view->SearchStringsMenu(), "Add current string to the list")->trigger();
    // The second add is a duplicate, so the saved file has the string once; it stands last because
    // adding appends and sorting waits for the next menu rebuild.
    ActionNamed(view->SearchStringsMenu(), "Add current string to the list")->trigger();
    ActionNamed(view->SearchStringsMenu(), "Save the list")->trigger();
    EXPECT_EQ(ReadFile(UserFile(SearchStringsFileName)),
              "ABSORPTION SPECTRUM\nalpha\nExcitation energies and oscillator strengths\nEXCITED STATES\ninstability\n"
              "The wavefunction is stable\nThermal correction to\nDipole moment\n");
    // Removal ignores case too, so "ALPHA" takes out "alpha".
    view->SearchEdit().setText("ALPHA");
    ActionNamed(view->SearchStringsMenu(), "Remove current string from the list")->trigger();
    EXPECT_EQ(view->SearchStrings().IndexOf("alpha"), -1);
}

TEST_F(SourceViewTest, UsesTheMainWindowsSearchStrings) {
    TSearchStringsList owned;
    // A file that does not exist gives the six built-in strings, so "Zeta" lands at index 6 and
    // the string added through the view at 7.
    owned.LoadFromFile(dir / "none.txt");
    owned.AddString("Zeta");
    view->SetSearchStringsList(&owned);
    view->SearchEdit().setText("Mulliken charges");
    view->AddCurrentStringToList();
    EXPECT_EQ(owned.IndexOf("mulliken charges"), 7);
    view->RebuildSearchStringsMenu();
    EXPECT_EQ(view->SearchStringsMenu().actions()[4]->text(), "Mulliken charges");
    EXPECT_EQ(owned.Strings().back(), "Zeta") << "the menu sorted the list";
}

TEST_F(SourceViewTest, TableExtractionEntryOnlyWithItsHandler) {
    int extracted = 0;
    // The entry appears only in a menu rebuilt after the handler is set; the full menu listed in
    // the earlier test has none.
    view->SetExtractTableHandler([&extracted] { ++extracted; });
    view->RebuildSearchStringsMenu();
    QAction* entry = ActionNamed(view->SearchStringsMenu(), "Extract table by current caret position (up and down)");
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    EXPECT_EQ(extracted, 1);
}

TEST_F(SourceViewTest, PastedTextReplacesTheShownTextAndTheSourceList) {
    const TSourceLinesArray marks = Marks({{3, 1, 6}});
    view->AssignSourceLines(3, 3, &marks);
    view->UpdateSourceMemo();
    // Mixed input on purpose: CRLF line ends, which must not remain in the lines, and a last line
    // with no end at all.
    ui->clipboard = "a b c\r\n1 2 3\r\n4 5 6";
    view->RebuildSearchStringsMenu();
    ActionNamed(view->SearchStringsMenu(),
                "Paste a text from clipboard into this textbox (e.g. for extracting tables)")
        ->trigger();
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.GetAnsiString(1), "1 2 3");
    // The pasted lines go into the same list object, so whoever shares it sees the pasted text and
    // not the file.
    EXPECT_EQ(view->Text().Lines(), &list);
    EXPECT_EQ(view->Text().LineCount(), 3);
    EXPECT_TRUE(view->Highlights().empty());
    EXPECT_EQ(view->SelLines().GetTruesCount(), 0);
    view->SearchEdit().setText("5");
    view->SearchDownFromBeginning();
    EXPECT_EQ(view->Text().SelectionStart(), (TTextPos{2, 2}));
}

TEST_F(SourceViewTest, PunchSectionsMenuCopiesASection) {
    // Only the two sections closed by their own $END are listed: $DATA runs into $HESS, and $GRAD
    // into the end of the text. Lines are counted from one, so $HESS takes 2 to 4.
    ui->clipboard = " $DATA\n $HESS\nENERGY\n $END\n $VEC\n 1 1\n $END\n $GRAD\n";
    view->PasteTextFromClipboard();
    view->RebuildPunchSectionsMenu();
    EXPECT_EQ(ActionTexts(view->PunchSectionsMenu()),
              (std::vector<std::string>{"$HESS (lines 2-4)", "$VEC (lines 5-7)"}));
    view->PunchSectionsMenu().actions()[1]->trigger();
    EXPECT_EQ(ui->clipboard, " $VEC\n 1 1\n $END\n");
    // The button rebuilds the menu too.
    view->findChild<QPushButton*>("CopySourceSectionButton")->click();
    EXPECT_EQ(view->PunchSectionsMenu().actions().size(), 2);
    view->PunchSectionsMenu().hide();
}

}  // namespace
}  // namespace qm::test
