// The opening road with the Data Explorer: several files at once, the checkpoint
// converter, big files with their progress windows and Cancel, the views of an opened
// file and the recent files.
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSplitter>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/optionsdata.h"
#include "app/ui/CoordView.h"
#include "app/ui/GetFileName_u.h"
#include "app/ui/OpenMultFiles_u.h"
#include "app/ui/SourceView.h"
#include "explorer_fixture.h"
#include "foundation/OutProcNoPercent_u.h"
#include "foundation/outproc_u.h"
#include "molecule/chemdata_u.h"
#include "platform/program_files.h"
#include "support/modal_dialogs.h"
#include "platform/tick_source.h"
#include "results/resultdata_load.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;

// Turns names relative to the test data folder into the full paths that OpenFiles() takes, keeping
// their order, on which the job indices in the tests depend.
std::vector<std::string> Files(std::initializer_list<const char*> names) {
    std::vector<std::string> res;
    for (const char* name : names) res.push_back(TestData(name).string());
    return res;
}

// ---- Several files

TEST_F(DataExplorerTest, ThreeFilesOneWithSeveralJobsAreShownBelowOneUpperNode) {
    // A copy and not a reference, since a reference to the live list would change along with it
    // and the comparison below would prove nothing.
    const std::vector<std::string> recent = form->LastOpenedFiles().Entries();
    form->OpenFiles(Files({"gaussian_multi/water_three_jobs.log", "gaussian/dvb_sp.out", "gaussian/steps_water_mp2.log"}));
    EXPECT_TRUE(ResultData.FMultipleFiles);
    EXPECT_TRUE(ResultData.FShowAsUpNode);
    EXPECT_EQ(ResultData.fName, "Multiple files");
    // Three jobs from the first file and one from each of the others.
    ASSERT_EQ(ResultData.JobsCount(), 5);
    ASSERT_EQ(Tree().topLevelItemCount(), 1);
    QTreeWidgetItem* top = Tree().topLevelItem(0);
    EXPECT_EQ(top->text(0), "Multiple files");
    EXPECT_EQ(top->childCount(), 5);
    EXPECT_TRUE(form->ModePossible(1) && form->ModePossible(2) && form->ModePossible(3));
    EXPECT_EQ(form->LastOpenedFiles().Entries(), recent);  // nothing goes to the recent files

    // The upper node shows the last job's final geometry and no source lines.
    const std::int32_t undo = MolLog.FCoordsCount;
    Click(top);
    // The click must focus the node of the whole result, not the first job below it.
    EXPECT_NE(dynamic_cast<TResultNodeData*>(selectednode), nullptr);
    EXPECT_EQ(AtomsCount, 3);  // water, the job of the last file
    // The jobs come from different files, so no single range of lines can stand for the upper
    // node, and all three source fields are empty.
    EXPECT_EQ(form->FSourceBeg, 0);
    EXPECT_EQ(form->FSourceLast, 0);
    EXPECT_EQ(form->FSourceLines, nullptr);
    // Showing the geometry by a click is recorded as exactly one undo step.
    EXPECT_EQ(MolLog.FCoordsCount, undo + 1);

    // Each job's text is in its own file: the source view follows the focused job.
    Click(top->child(3));
    // Children 0 to 2 are the jobs of the first file, so child 3 is the only job of the second
    // one.
    EXPECT_EQ(form->FCurFile, TestData("gaussian/dvb_sp.out").string());
    form->SetViewMode(2);
    EXPECT_EQ(form->SourceView()->MemoSourceFile(), TestData("gaussian/dvb_sp.out"));
    EXPECT_FALSE(form->SourceView()->Highlights().empty());
}

TEST_F(DataExplorerTest, FilesOfOneJobEachHaveNoUpperNode) {
    form->OpenFiles(Files({"gaussian/dvb_sp.out", "gaussian/steps_water_mp2.log", "gaussian/freq_dvb_raman.out"}));
    // The three files are again shown together, but each gives one job, so the jobs themselves are
    // the top level items.
    EXPECT_FALSE(ResultData.FShowAsUpNode);
    EXPECT_EQ(Tree().topLevelItemCount(), 3);
    // Without an upper node the focus after opening is on the first job.
    EXPECT_EQ(selectednode, Node(tree->fJobsNodes[0]));
}

TEST_F(DataExplorerTest, SeveralFilesRefusedWhenEmptyOrUnreadableChangeNothing) {
    ASSERT_TRUE(Open("gaussian/dvb_sp.out"));
    ui->entries.clear();
    // An empty list is answered with a message and must not clear the file that is shown.
    form->OpenFiles({});
    ASSERT_EQ(ui->Count("message"), 1u);
    EXPECT_EQ(ui->entries.back().text, "No files specified");
    // The first file is readable and the second is missing. The opening is refused as a whole, so
    // the job count stays 1 and nothing of the readable file is left behind.
    form->OpenFiles({TestData("gaussian/steps_water_mp2.log").string(), (TestDataDir() / "missing.log").string()});
    EXPECT_EQ(ui->Count("error"), 1u);
    EXPECT_EQ(ResultData.JobsCount(), 1);
    EXPECT_FALSE(ResultData.FMultipleFiles);
    EXPECT_EQ(AtomsCount, 20);
    EXPECT_EQ(Tree().topLevelItemCount(), 1);
}

TEST_F(DataExplorerTest, FilesThatGiveNoJobChangeNothingSayWhyAndStayOutOfReopen) {
    const std::string sp = TestData("gaussian/dvb_sp.out").string();
    ASSERT_TRUE(Open("gaussian/dvb_sp.out"));
    const QString title = form->windowTitle();
    const std::vector<std::string> entries = form->LastOpenedFiles().Entries();
    // Copied by value, because the atoms may be rebuilt by an opening and a reference into them
    // would not hold the old position.
    const TVect firstatom = atoms[0]->pos;
    TempDir dir;
    WriteFile(dir / "empty.log", "");
    WriteFile(dir / "notes.txt", "Things to buy:\nbread\nmilk\n");
    // A kind the program recognises but has no reader for.
    WriteFile(dir / "jobs.qjl", "[QJLFILELOCATION]\n[END]\n");
    // A file to refuse and a fragment its message must contain. Only a fragment is compared, so
    // the rest of the wording may change.
    struct Case {
        std::string file;
        std::string reason;
    };
    const Case cases[] = {
        {(dir / "empty.log").string(), "is empty"},
        {(dir / "notes.txt").string(), "is no file of a kind the program reads"},
        {(dir / "jobs.qjl").string(), "There is no reader for Quillomar job lists yet"},
        {dir.path().string(), "is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Cleared for each case, so that the single entry demanded below belongs to this file.
        ui->entries.clear();
        EXPECT_FALSE(form->OpenFile(c.file, jftUnknown));
        QApplication::processEvents();
        ASSERT_EQ(ui->entries.size(), 1u);
        EXPECT_NE(ui->entries[0].text.find(c.reason), std::string::npos) << ui->entries[0].text;
        // The names of the file type constants begin with jft and must not reach the user.
        EXPECT_EQ(ui->entries[0].text.find("jft"), std::string::npos) << ui->entries[0].text;
        // The Gaussian output is still what is shown: molecule, tree, source, caption.
        EXPECT_EQ(AtomsCount, 20);
        // Compared exactly: coordinates that were never touched are equal to the last bit, while a
        // reload or a refit could differ.
        EXPECT_EQ(atoms[0]->pos.x, firstatom.x);
        EXPECT_EQ(ResultData.JobsCount(), 1);
        EXPECT_EQ(ResultData.fFileName, sp);
        EXPECT_EQ(Tree().topLevelItemCount(), 1);
        EXPECT_TRUE(tree->isVisible());
        EXPECT_EQ(form->FTempSourceFile, sp);
        EXPECT_EQ(form->windowTitle(), title);
        // A refused file must not be added, and the order of the older entries must not change
        // either.
        EXPECT_EQ(form->LastOpenedFiles().Entries(), entries);
    }
    // Brings the Reopen menu up to date as opening the File menu would, so that its items can be
    // read without showing it.
    form->filepopupPopup();
    for (QAction* item : form->ReopenMenu()->actions()) {
        EXPECT_FALSE(item->text().contains("[]")) << item->text().toStdString();
        EXPECT_FALSE(item->text().contains("gamess")) << item->text().toStdString();
        EXPECT_FALSE(item->text().contains(QString::fromStdString(dir.path().string())));
    }
}

TEST_F(DataExplorerTest, EveryRoadFitsTheMoleculeIntoThePictureItIsShownIn) {
    // The first opening shows the Data Explorer, which narrows the picture.
    ASSERT_TRUE(Open("gaussian/dvb_sp.out"));
    // Checked straight after the opening, when the tree has just taken its share of the window's
    // width.
    EXPECT_TRUE(EveryAtomInsideThePicture(*form));
    // Clear hides it; the next file brings it back.
    form->Clear1Click();
    // Lets the layout settle with the tree hidden, so that the next opening really starts from the
    // wider picture.
    QApplication::processEvents();
    ASSERT_TRUE(Open("gaussian/steps_dvb_gopt.out"));
    EXPECT_TRUE(EveryAtomInsideThePicture(*form));
    form->Clear1Click();
    QApplication::processEvents();
    form->OpenFiles({TestData("gaussian/dvb_sp.out").string(), TestData("gaussian/steps_water_mp2.log").string()});
    // 20 atoms mean that the first file is shown and not the water of the second. This also guards
    // the check below from passing on a smaller molecule.
    ASSERT_EQ(AtomsCount, 20);
    EXPECT_TRUE(EveryAtomInsideThePicture(*form));
}

TEST_F(DataExplorerTest, MultipleFilesWindowGivesItsListOrNothing) {
    const QList<QAction*> file = form->FileMenu()->actions();
    EXPECT_TRUE(std::any_of(file.begin(), file.end(), [](QAction* a) { return a->text() == "Open multiple files"; }));
    TOpenMultFilesForm& window = OpenMultFilesForm();
    // Filled beforehand, so that an empty value later proves the nested call ran and gave nothing.
    // A default of nullopt could not show the difference.
    std::optional<std::vector<std::string>> nested = std::vector<std::string>{"not asked"};
    // GetFilesList() waits until its window is closed, so the user's steps are queued first and
    // run inside that wait. Capturing by reference is fine, since the variables outlive the wait.
    QTimer::singleShot(0, [&] {
        nested = window.GetFilesList();  // already showing: nothing
        window.AddFile("/data/a.log");
        // An empty line in the list must not become a file name, while the path with a space below
        // must stay in one piece.
        window.FilesMemo()->appendPlainText("");
        window.AddFile("/data/b c.out");
        window.OpenFilesClick();
    });
    const std::optional<std::vector<std::string>> list = window.GetFilesList();
    EXPECT_FALSE(nested.has_value());
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(*list, (std::vector<std::string>{"/data/a.log", "/data/b c.out"}));
    // Closing gives no list at all, even though a file has been added, so the caller can tell it
    // from accepting.
    QTimer::singleShot(0, [&] {
        window.AddFile("/data/a.log");
        window.CloseClick();
    });
    EXPECT_FALSE(window.GetFilesList().has_value());
    // Either the list is emptied on closing or it holds the one file added here. The two files of
    // the first round must not still be in it.
    EXPECT_TRUE(window.Files().empty() || window.Files().size() == 1u);
}

// ---- The checkpoint converter

TEST_F(DataExplorerTest, CheckpointWithoutTheConverterAsksForIt) {
    ASSERT_TRUE(Open("gaussian/dvb_sp.out"));
    TempDir dir;
    // The content does not matter, because no converter gets to read it in this test.
    WriteFile(dir / "job.chk", std::string(64, '\0'));
    ui->entries.clear();
    Options.files.formchk.clear();
    // The error_code form does not throw, and a file that does not exist is no error. With the
    // file gone, its existence later proves a save.
    std::error_code ec;
    fs::remove(UserFile(OptionsFileName), ec);
    // Cancel: nothing opens, the option and options.bin stay as they were.
    TChangeFormChkFileForm& prompt = ChangeFormChkFileForm();
    WhenShown(prompt, [&prompt] { prompt.CancelButton->click(); });
    EXPECT_FALSE(form->OpenFile((dir / "job.chk").string(), jftUnknown));
    EXPECT_TRUE(Options.files.formchk.empty());
    EXPECT_FALSE(fs::exists(UserFile(OptionsFileName)));
    // A Cancel is the user's own decision and needs no message.
    EXPECT_EQ(ui->Count("message"), 0u);
    // An option naming no file asks again; the path typed is stored and run.
    Options.files.formchk = (dir / "nowhere" / "formchk").string();
    // The folder "elsewhere" does not exist, so this path can be stored but not started: storing
    // does not depend on a successful start.
    const std::string typed = (dir / "elsewhere" / "formchk").string();
    WhenShown(prompt, [&prompt, typed] {
        prompt.Edit1->setText(QString::fromStdString(typed));
        prompt.OkButton->click();
    });
    EXPECT_FALSE(form->OpenFile((dir / "job.chk").string(), jftUnknown));
    EXPECT_EQ(Options.files.formchk, typed);
    EXPECT_TRUE(fs::exists(UserFile(OptionsFileName)));
    // The Cancel added no message, so this one belongs to the failed start.
    ASSERT_EQ(ui->Count("message"), 1u);
    EXPECT_NE(ui->entries.back().text.find("could not be started"), std::string::npos);
    EXPECT_EQ(ResultData.JobsCount(), 1);
    EXPECT_EQ(AtomsCount, 20);
    // The option and its file outlive the window, so both are cleared for the tests that follow.
    Options.files.formchk.clear();
    fs::remove(UserFile(OptionsFileName), ec);
}

TEST_F(DataExplorerTest, CheckpointIsConvertedAndItsFormattedFileOpenedAfterOneSecond) {
    TempDir dir;
    // The space in the name is deliberate: it would split the path if it went through a shell
    // command line without quotes.
    const fs::path chk = dir / "my job.chk";
    WriteFile(chk, std::string(64, '\0'));
    // A converter that writes the formatted file beside the checkpoint it is given, and
    // notes its arguments.
    const fs::path converter = dir / "formchk";
    // The script prints each argument on its own line, then cuts the last suffix from the first
    // argument, so "my job.chk" gives "my job.fch" in the same folder.
    WriteFile(converter, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + (dir / "args.txt").string() +
                             "\"\nprintf 'Formatted checkpoint\\n' > \"${1%.*}.fch\"\n");
    // Includes the right to execute, without which the script could not be started.
    fs::permissions(converter, fs::perms::owner_all);
    Options.files.formchk = converter.string();
    // A formatted-checkpoint reader that gives one atom, in place of the real one.
    const TLoadReaders saved = GetLoadReaders(jftFCH);
    // The script's one line of text holds no molecule, so this reader ignores it and supplies an
    // atom at the origin. Marking the geometry as existing makes the job count as having one.
    SetJobReader(jftFCH, [](TJobData& job, const TParserList&, std::int32_t, std::int32_t) {
        job.StartGeometry().Add(TVect{0, 0, 0});
        job.StartGeometry().existing = true;
    });
    // A steady clock cannot be set back or forward during the test. Only a lower bound is checked,
    // so a slow machine does not break it.
    const auto start = std::chrono::steady_clock::now();
    form->OpenFile(chk.string(), jftUnknown);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // The readers are shared by the whole program, so the real ones return before any check is
    // made.
    SetLoadReaders(jftFCH, saved);
    Options.files.formchk.clear();
    EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count(), 1000);
    // Each argument has its own line, so a path split at its space would give two lines here.
    EXPECT_EQ(ReadFile(dir / "args.txt"), chk.string() + "\n");  // one argument, no shell line
    EXPECT_TRUE(fs::exists(dir / "my job.fch"));
    EXPECT_EQ(ResultData.fType, jftFCH);
    // The recent files hold the converted file and not the checkpoint, so reopening needs no
    // converter.
    EXPECT_EQ(form->LastOpenedFiles().LastFileOpened(), (dir / "my job.fch").string());
}

// ---- Big files

// A Gaussian output padded with blank lines to exactly `size` bytes.
void WritePaddedOutput(const fs::path& path, std::int64_t size) {
    std::string text = ReadFile(TestData("gaussian/dvb_sp.out"));
    // 79 blanks and the line break make lines of 80 bytes.
    const std::string pad(79, ' ');
    // Binary, so that a line break is one byte on every platform and the size comes out exactly.
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Signed, so a size below the length of the text gives a negative rest and no padding. The
    // file is then longer than asked, which is why the test asserts both sizes.
    std::int64_t left = size - static_cast<std::int64_t>(text.size());
    while (left >= 80) {
        out << pad << '\n';
        left -= 80;
    }
    // The rest is 1 to 79 bytes with the line break counted in: 5 left gives four blanks and a
    // break, 1 left gives the break alone.
    if (left > 0) out << std::string(static_cast<std::size_t>(left - 1), ' ') << '\n';
}

// Notes the labels of the busy window whenever the event loop runs while it is shown.
class BusyWindowSpy {
public:
    // An interval of zero fires on each pass of the event loop, so labels are noted only when the
    // code under test processes events. The lambda holds this, but the timer is a member, so the
    // connection ends with the spy.
    BusyWindowSpy() {
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            const ProgressView& view = OutProcNoPercentForm().View();
            if (view.Visible()) labels.push_back(view.Label());
        });
        timer.start();
    }
    // Compares the beginning of each label only, so text that follows, such as a file name, does
    // not matter.
    bool Saw(const std::string& text) const {
        return std::any_of(labels.begin(), labels.end(), [&](const std::string& l) { return l.rfind(text, 0) == 0; });
    }
    QTimer timer;
    std::vector<std::string> labels;
};

TEST_F(DataExplorerTest, ProgressWindowsStartAboveTwentyMillionBytes) {
    TempDir dir;
    // The limit is exclusive: a file of exactly 20000000 bytes opens without the windows, and one
    // more byte brings them up.
    WritePaddedOutput(dir / "exact.log", 20000000);
    WritePaddedOutput(dir / "over.log", 20000001);
    ASSERT_EQ(fs::file_size(dir / "exact.log"), 20000000u);
    ASSERT_EQ(fs::file_size(dir / "over.log"), 20000001u);
    {
        // Each file has its own spy in its own scope, so labels seen for one cannot count for the
        // other.
        BusyWindowSpy spy;
        ASSERT_TRUE(form->OpenFile((dir / "exact.log").string(), jftUnknown));
        EXPECT_FALSE(spy.Saw("Analysing the data from file"));
        EXPECT_FALSE(spy.Saw("Updating the the hierarchical list"));
    }
    EXPECT_EQ(AtomsCount, 20);
    {
        BusyWindowSpy spy;
        ASSERT_TRUE(form->OpenFile((dir / "over.log").string(), jftUnknown));
        EXPECT_TRUE(spy.Saw("Analysing the data from file"));
        EXPECT_TRUE(spy.Saw("Updating the the hierarchical list from the data from file."));
    }
    EXPECT_EQ(AtomsCount, 20);
    // The window must be gone once the opening returns.
    EXPECT_FALSE(OutProcNoPercentForm().View().Visible());
}

// Shows a small file first and prepares one of 30000000 bytes, well above the limit for progress
// windows. A test cancels the opening of the big file and then checks that the small one is still
// complete.
class BigFileCancelTest : public DataExplorerTest {
protected:
    void SetUp() override {
        DataExplorerTest::SetUp();
        ASSERT_TRUE(Open("gaussian/steps_dvb_gopt.out"));
        WritePaddedOutput(dir / "big.log", 30000000);
        // Time runs fast, so that the progress windows look at their buttons often.
        SetTickSource([this] { return ticks += 50; });
    }
    // The tick source holds a pointer to this object, so it is removed first, before the window
    // closes and long before the object goes.
    void TearDown() override {
        SetTickSource({});
        DataExplorerTest::TearDown();
    }
    // Requires that the test cleared the recorded entries just before the opening, because the
    // last check accepts none at all.
    void ExpectPreviousFileShown() {
        EXPECT_EQ(ResultData.JobsCount(), 1);
        EXPECT_EQ(ResultData.fFileName, TestData("gaussian/steps_dvb_gopt.out").string());
        EXPECT_EQ(form->FTempSourceFile, TestData("gaussian/steps_dvb_gopt.out").string());
        EXPECT_EQ(AtomsCount, 20);
        EXPECT_EQ(Tree().topLevelItem(0)->text(0).toStdString(), ResultData.Job(0).fname);
        EXPECT_NE(selectednode, nullptr);
        EXPECT_TRUE(ui->entries.empty());  // a Cancel is no error
    }
    TempDir dir;
    // Moves on by 50 with each reading: the first gives 1050, the second 1100. Time therefore
    // depends on the number of readings and not on the machine's speed.
    std::uint32_t ticks = 1000;
};

TEST_F(BigFileCancelTest, CancelWhileTheTextLoadsKeepsThePreviousFile) {
    QTimer press;
    press.setInterval(0);
    // Works from inside OpenFile(), whose progress window lets the event loop run. The handler is
    // tested first, since the window may be visible before one is set.
    QObject::connect(&press, &QTimer::timeout, [] {
        if (OutProcForm().View().Visible() && OutProcForm().View().onButton) OutProcForm().View().onButton();
    });
    press.start();
    ui->entries.clear();
    EXPECT_FALSE(form->OpenFile((dir / "big.log").string(), jftUnknown));
    ExpectPreviousFileShown();
}

TEST_F(BigFileCancelTest, CancelWhileTheTextIsAnalysedKeepsThePreviousFile) {
    QTimer press;
    press.setInterval(0);
    QObject::connect(&press, &QTimer::timeout, [] {
        // This is the busy window and not the one of the loading step. Waiting for its "Analysing"
        // label puts the Cancel after the text has been loaded, and a disabled button is respected
        // as for a user.
        ProgressView& view = OutProcNoPercentForm().View();
        if (view.Visible() && view.Label().rfind("Analysing", 0) == 0 && view.ButtonEnabled() && view.onButton)
            view.onButton();
    });
    press.start();
    ui->entries.clear();
    EXPECT_FALSE(form->OpenFile((dir / "big.log").string(), jftUnknown));
    ExpectPreviousFileShown();
    // Without a Cancel the same file opens.
    press.stop();
    // Shows that the file itself was fine and that the earlier Cancel does not carry over to the
    // next opening.
    EXPECT_TRUE(form->OpenFile((dir / "big.log").string(), jftUnknown));
    EXPECT_EQ(ResultData.fFileName, (dir / "big.log").string());
}

// ---- Views

TEST_F(DataExplorerTest, SourceViewMarksTheLinesOfTheFocusedNode) {
    ASSERT_TRUE(Open("gaussian/steps_dvb_gopt.out"));
    form->activateWindow();
    // The offscreen platform may not deliver the shortcut, so the action is triggered below if the
    // mode has not changed.
    QTest::keyClick(form.get(), Qt::Key_3, Qt::AltModifier);
    if (form->GetViewMode() != 2) form->ViewModeAction(2)->trigger();  // no shortcut delivery here
    ASSERT_EQ(form->GetViewMode(), 2);
    EXPECT_TRUE(form->ViewButton(2)->isChecked());
    TSourceView& source = *form->SourceView();
    EXPECT_EQ(source.MemoSourceFile(), TestData("gaussian/steps_dvb_gopt.out"));
    EXPECT_FALSE(source.Highlights().empty());  // the job's lines

    QTreeWidgetItem* main = Tree().topLevelItem(0)->child(1);
    // Child 1 of the job is the node whose lines are compared with those of the main geometry
    // below.
    Click(main);
    const TSourceLinesArray& lines = ResultData.Job(0).MainGeometry().sourcelines;
    ASSERT_GT(lines.Count(), 0);
    std::int32_t first = lines.GetItem(0).line;
    // The lines are not taken to be sorted, so the smallest one is searched for. The assertion
    // above makes reading item 0 valid.
    for (std::int32_t i = 0; i < lines.Count(); ++i) first = std::min(first, lines.GetItem(i).line);
    EXPECT_EQ(source.FirstMarkedLine(), first);
    // Line numbers index the marks directly, with no shift between the two.
    EXPECT_TRUE(source.SelLines()[first]);
    EXPECT_FALSE(source.Highlights().empty());
    // Back to the image with Alt+1.
    form->ViewModeAction(0)->trigger();
    EXPECT_EQ(form->GetViewMode(), 0);
}

TEST_F(DataExplorerTest, ImageWithAbstractShowsTheAbstractBelowThePicture) {
    ASSERT_TRUE(Open("gaussian/steps_dvb_gopt.out"));
    form->ViewModeAction(4)->trigger();
    QApplication::processEvents();
    EXPECT_EQ(form->GetViewMode(), 4);
    // Mode 4 combines two basic modes, the picture (0) and the abstract (1), so both count as
    // enabled.
    EXPECT_TRUE(form->BasicModeEnabled(0));
    EXPECT_TRUE(form->BasicModeEnabled(1));
    EXPECT_TRUE(form->ConspectMemo()->isVisible());
    EXPECT_TRUE(form->Image1()->isVisible());
    // The cast gives null if the abstract's parent is no splitter, and the assertion stops the
    // test before its sizes are read.
    auto* splitter = qobject_cast<QSplitter*>(form->ConspectMemo()->parentWidget());
    ASSERT_NE(splitter, nullptr);
    // The abstract is the last pane. Two pixels are allowed because the layout may shift the
    // height a little.
    EXPECT_NEAR(splitter->sizes().back(), TMainForm::lastconspheight, 2);
    // Mode 1 alone shows the abstract without the picture, so basic mode 0 must be switched off
    // and not merely covered.
    form->ViewModeAction(1)->trigger();
    EXPECT_TRUE(form->ConspectMemo()->isVisible());
    EXPECT_FALSE(form->Image1()->isVisible());
    EXPECT_FALSE(form->BasicModeEnabled(0));
    form->ViewModeAction(0)->trigger();
    EXPECT_FALSE(form->ConspectMemo()->isVisible());
}

TEST_F(DataExplorerTest, CoordinateTextsOfEveryFormatMatchTheGoldenTexts) {
    ASSERT_TRUE(Open("caffeine.xyz"));
    form->SetViewMode(3);
    TCoordView& view = *form->CoordView();
    // The format's number is also the number in the golden file's name, so changing the order of
    // the formats breaks this test.
    for (int f = 0; f < 10; ++f) {
        view.SetCurCoordFormat(static_cast<TCoordFormat>(f));
        view.ShowCoordInCurFormat();
        const std::string name = "coordformats/caffeine_" + std::to_string(f) + ".txt";
        // The widget's text has no final line break but the golden file does, so one is added.
        EXPECT_EQ(view.CoordMemo().toPlainText().toStdString() + "\n", ReadFile(TestData(name))) << name;
    }
    // Leaving the view with an unedited text changes nothing and records nothing.
    view.SetCurCoordFormat(0);
    view.ShowCoordInCurFormat();
    // Taken after the text has been refreshed, so that only leaving the view could change the
    // count.
    const std::int32_t undo = MolLog.FCoordsCount;
    form->SetViewMode(0);
    EXPECT_EQ(MolLog.FCoordsCount, undo);
    EXPECT_EQ(AtomsCount, 24);
}

TEST_F(DataExplorerTest, XyzTextOfTheCoordinateViewIsReadBackByOpenBabel) {
    const QString obabel = QStandardPaths::findExecutable("obabel");
    // An optional tool: without it the test is skipped and not failed.
    if (obabel.isEmpty()) GTEST_SKIP() << "obabel is not installed";
    ASSERT_TRUE(Open("gaussian/steps_dvb_gopt.out"));
    Click(Tree().topLevelItem(0)->child(1));
    form->SetViewMode(3);
    TCoordView& view = *form->CoordView();
    view.SetCurCoordFormat(4);
    view.ShowCoordInCurFormat();
    TempDir dir;
    WriteFile(dir / "dvb.xyz", view.CoordMemo().toPlainText().toStdString() + "\n");
    QProcess p;
    p.start(obabel, {"-ixyz", QString::fromStdString((dir / "dvb.xyz").string()), "-oxyz"});
    ASSERT_TRUE(p.waitForFinished(30000));
    std::istringstream in(p.readAllStandardOutput().toStdString());
    std::string line;
    // The first line of an xyz text is the number of atoms and the second a title, which is read
    // and dropped before the atoms.
    std::getline(in, line);
    EXPECT_EQ(std::stoi(line), AtomsCount);
    std::getline(in, line);
    for (std::int32_t i = 0; i < AtomsCount; ++i) {
        ASSERT_TRUE(std::getline(in, line));
        std::istringstream words(line);
        std::string symbol;
        double x = 0, y = 0, z = 0;
        words >> symbol >> x >> y >> z;
        // Atom i of the output is compared with atom i of the molecule, so the order must survive
        // the round trip too.
        const TAtom& atom = *atoms[static_cast<std::size_t>(i)];
        EXPECT_EQ(AtomTypeNum(symbol), atom.typ) << i;
        // Rounding to five decimals shifts a coordinate by at most 5e-6, and the tolerance lies
        // just above that.
        EXPECT_NEAR(x, atom.pos.x, 6e-6) << i;
        EXPECT_NEAR(y, atom.pos.y, 6e-6) << i;
        EXPECT_NEAR(z, atom.pos.z, 6e-6) << i;
    }
}

// ---- Recent files

TEST_F(DataExplorerTest, OpenedFilesGoToTheReopenMenuAndToLastTmpOnClosing) {
    const std::string sp = TestData("gaussian/dvb_sp.out").string();
    const std::string gopt = TestData("gaussian/steps_dvb_gopt.out").string();
    ASSERT_TRUE(Open("gaussian/dvb_sp.out"));
    ASSERT_TRUE(Open("gaussian/steps_dvb_gopt.out"));
    // A reference to the live list, so it follows each opening. The list may hold older entries,
    // hence the checks count from its end.
    const std::vector<std::string>& entries = form->LastOpenedFiles().Entries();
    ASSERT_GE(entries.size(), 2u);
    // An entry is the path, a tab and the formula, and the newest entry comes last.
    EXPECT_EQ(entries[entries.size() - 2], sp + "\tC10H10");
    EXPECT_EQ(entries.back(), gopt + "\tC10H10");
    EXPECT_TRUE(form->LastOpenedFiles().Changed());
    form->filepopupPopup();
    const QList<QAction*> items = form->ReopenMenu()->actions();
    ASSERT_EQ(items.size(), static_cast<int>(entries.size()));
    // The menu runs the other way round from the list: its first item is the newest file and
    // carries the shortcut.
    EXPECT_TRUE(items[0]->text().startsWith(QString::fromStdString(gopt)));
    EXPECT_TRUE(items[0]->text().endsWith("Ctrl+R"));
    // Reopening the older one makes it the newest.
    items[1]->trigger();
    EXPECT_EQ(ResultData.fFileName, sp);
    // The entry is moved and not added a second time, which the saved text below shows by ending
    // with each file once.
    EXPECT_EQ(form->LastOpenedFiles().Entries().back(), sp + "\tC10H10");

    const fs::path lasttmp = UserFolder() / "~last.tmp";
    form->close();
    ASSERT_TRUE(fs::exists(lasttmp));
    const std::string saved = ReadFile(lasttmp);
    // The file keeps the order of the list, so the file reopened last is on the last line. Only
    // the end is compared, since older entries may stand before it.
    const std::string tail = gopt + "\tC10H10\n" + sp + "\tC10H10\n";
    ASSERT_GE(saved.size(), tail.size());
    EXPECT_EQ(saved.substr(saved.size() - tail.size()), tail);

    // The next start reads it; Ctrl+R reopens the newest.
    form.reset();
    // The old window is destroyed before the new one is made, and the tree pointer must be set
    // again because it pointed into the old one.
    form = std::make_unique<TMainForm>();
    tree = CreateResultDataForm(*form);
    // An empty result means that the start goes on; a value would end it.
    ASSERT_FALSE(form->FinishCreate(TCommandLine{}).has_value());
    form->show();
    ASSERT_GE(form->LastOpenedFiles().Entries().size(), 2u);
    // Reading the list at the start is no change, so closing now would have nothing to write.
    EXPECT_FALSE(form->LastOpenedFiles().Changed());
    EXPECT_EQ(form->ReOpenAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    form->ReOpenAction()->trigger();
    EXPECT_EQ(ResultData.fFileName, sp);
    EXPECT_EQ(Tree().topLevelItemCount(), 1);
}

TEST_F(DataExplorerTest, ClosingWithoutOpeningLeavesLastTmpAlone) {
    const fs::path lasttmp = UserFolder() / "~last.tmp";
    // Written after the fixture has started its window, so a second window is needed to read it.
    WriteFile(lasttmp, "/data/x.log\tH2O\n");
    form.reset();
    form = std::make_unique<TMainForm>();
    tree = CreateResultDataForm(*form);
    ASSERT_FALSE(form->FinishCreate(TCommandLine{}).has_value());
    form->close();
    // The whole text is compared, so even a rewrite with another order or format would be noticed.
    EXPECT_EQ(ReadFile(lasttmp), "/data/x.log\tH2O\n");
    // Removed so that a later start does not pick up the invented entry.
    fs::remove(lasttmp);
}

}  // namespace
}  // namespace qm::test
