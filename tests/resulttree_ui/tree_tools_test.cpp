// The frequency, trajectory and graph commands of the Data Explorer driven through its
// menus and input boxes: frequencies from a checkpoint's Hessian, the modes of selected
// atoms, displaced geometries, the convergence menu of a scan, duplicated and compared
// trajectories and the coordinates table.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>

#include "app/ui/Get2Strings_u.h"
#include "app/ui/showtext_u.h"
#include "charts/ui/OriginGrid_u.h"
#include "charts/ui/scangraph_u.h"
#include "charts/ui/tablewindows_u.h"
#include "current/Selection.h"
#include "explorer_fixture.h"
#include "molecule/chemdata_isotopes.h"
#include "resulttree/ui/resulttree_toolhooks.h"
#include "support/modal_dialogs.h"
#include "support/screenshot.h"

namespace qm::test {
namespace {

// Fixture for commands that ask for text. It puts a scripted function in place of the global
// InputQuery: each query records its prompt and takes the next entry of answers, so a test fills
// answers before it triggers the command and checks prompts afterwards.
class TreeToolsTest : public DataExplorerTest {
protected:
    void SetUp() override {
        DataExplorerTest::SetUp();
        // Kept for TearDown. The replacement captures this fixture, so leaving it installed would
        // leave a dangling pointer once the test object is destroyed.
        saved = InputQuery;
        InputQuery = [this](const std::string& caption, const std::string& prompt, std::string& value) {
            prompts.push_back(prompt);
            EXPECT_EQ(caption, "Quillomar");
            // With no answer queued the query acts as cancelled: it returns false and leaves value
            // untouched, though the prompt has already been recorded.
            if (answers.empty()) return false;
            value = answers.front();
            // An answer serves one query only; a command that asks twice needs two entries.
            answers.erase(answers.begin());
            return true;
        };
        // The option is global and one test toggles it, so it is set here as well as in TearDown
        // and no test depends on the order of running.
        Options.FProceesHessRemoveRotVibFreqs = true;
    }
    void TearDown() override {
        InputQuery = saved;
        selected.DeselectAll();
        Options.FProceesHessRemoveRotVibFreqs = true;
        DataExplorerTest::TearDown();
    }
    // Triggers the item of the menu (searched through its submenus) after the menu's
    // opening handlers ran.
    void Trigger(QMenu& menu, const char* caption) {
        emit menu.aboutToShow();
        QAction* item = Tresultdataform::FindItem(menu, caption);
        // A failed ASSERT returns from this helper only. The failure is recorded, but the calling
        // test goes on with its next line.
        ASSERT_NE(item, nullptr) << caption;
        ASSERT_TRUE(item->isEnabled()) << caption;
        item->trigger();
        QApplication::processEvents();
    }
    // The texts in the order they were recorded, so back() is the latest one; it needs at least
    // one entry.
    std::vector<std::string> Messages() const {
        std::vector<std::string> res;
        for (const auto& e : ui->entries) res.push_back(e.text);
        return res;
    }
    std::function<bool(const std::string&, const std::string&, std::string&)> saved;
    std::vector<std::string> answers;
    std::vector<std::string> prompts;
};

TEST_F(TreeToolsTest, ComputeFrequenciesAddsAFocusedJobAndTheSettingDropsTheProjection) {
    ReadNistIsotopesData();
    ASSERT_TRUE(Open("fchk/dvb_ir.fchk"));
    Click(tree->fJobsNodes[0]);
    Trigger(*tree->JobToolsMenu(), "Compute frequencies");
    ASSERT_EQ(ResultData.JobsCount(), 2);
    // The molecule has 20 atoms: 3 * 20 = 60 modes less the 6 translations and rotations gives 54.
    EXPECT_EQ(ResultData.Job(1).FrequenciesCount(), 54);
    EXPECT_NEAR(ResultData.Job(1).Frequency(0).FFreq, 53.1981, 1.0);
    ASSERT_NE(selectednode, nullptr);
    // The focus has moved to the new job, so job 0 must be clicked again before anything else is
    // computed from its Hessian.
    EXPECT_EQ(selectednode->fjobnum, 1);
    Run(50);
    Screenshot(*form, "computed_frequencies_job.png");

    // The settings item switches the projection off: 3N modes.
    Click(tree->fJobsNodes[0]);
    // The signal is emitted by hand because the check mark is read before the item is triggered;
    // Trigger would toggle it at once.
    emit tree->JobToolsMenu()->aboutToShow();
    QAction* project =
        Tresultdataform::FindItem(*tree->JobToolsMenu(), "Perform the elimitation of 6 translational/rotational modes");
    ASSERT_NE(project, nullptr);
    EXPECT_TRUE(project->isChecked());
    project->trigger();
    EXPECT_FALSE(Options.FProceesHessRemoveRotVibFreqs);
    EXPECT_FALSE(project->isChecked());
    Trigger(*tree->JobToolsMenu(), "Compute frequencies");
    ASSERT_EQ(ResultData.JobsCount(), 3);
    // Nothing is projected out now, so all 60 modes remain. The job computed earlier stays in the
    // list, which makes this one number 2.
    EXPECT_EQ(ResultData.Job(2).FrequenciesCount(), 60);

    // The Hessian table of the new job.
    Click(tree->fJobsNodes[1]);
    Trigger(*tree->JobToolsMenu(), "In mass-weighted coordinates");
    EXPECT_TRUE(StandTableShowForm().isVisible());
    // Job 1 has only 54 modes, but its Hessian still spans all 3N = 60 Cartesian coordinates, one
    // column for each.
    EXPECT_EQ(StandTableShowForm().DataGrid->ColCount(), 60);
    StandTableShowForm().hide();
}

TEST_F(TreeToolsTest, ModesOfSelectedAtomsNeedASelection) {
    ASSERT_TRUE(Open("gaussian/freq_dvb_ir.out"));
    Click(tree->fJobsNodes[0]);
    // Run first with nothing selected: the item stays enabled, and it is the command itself that
    // refuses with a message.
    Trigger(*tree->JobToolsMenu(), "Find frequencies in which the selected atoms are mostly involved");
    EXPECT_EQ(Messages().back(), "At least one atom must be selected!");
    selected.AddSelected(TIntArray{0});
    selected.AddSelected(TIntArray{1});
    Trigger(*tree->JobToolsMenu(), "Find frequencies in which the selected atoms are mostly involved");
    TShowTextForm& text = ShowTextForm();
    EXPECT_TRUE(text.isVisible());
    EXPECT_EQ(text.windowTitle(), "Frequencies");
    ASSERT_EQ(text.Lines().size(), 26u);
    EXPECT_EQ(text.Lines().front(), "Frequency 13 [10.4327%]; IR intens 0");
    text.hide();
}

TEST_F(TreeToolsTest, DisplacedGeometryOfScaleZeroIsTheReference) {
    ASSERT_TRUE(Open("gaussian/freq_dvb_ir.out"));
    QTreeWidgetItem* mode = nullptr;
    for (QTreeWidgetItem* item : tree->FlatNodes())
        if (dynamic_cast<TFreqNodeData*>(Node(item)) != nullptr) {
            mode = item;
            break;
        }
    ASSERT_NE(mode, nullptr);
    Click(mode);
    const TStepGeometry& reference = ResultData.Job(0).GetMainGeometry();
    answers = {"0"};
    Trigger(*tree->FreqToolsMenu(), "Get displaced geometry");
    EXPECT_EQ(prompts.back(), "Enter displacement scale");
    // The displacement is multiplied by the scale, so with 0 every atom must stand at its
    // reference position.
    for (std::int32_t i = 0; i < AtomsCount; ++i)
        EXPECT_NEAR(atoms[static_cast<std::size_t>(i)]->pos.x, reference[i].x, 1e-9) << i;
    answers = {"0.5"};
    Trigger(*tree->FreqToolsMenu(), "Get displaced geometry");
    // Distances are summed, not signed differences, so atoms moving in opposite directions cannot
    // cancel out.
    double moved = 0;
    for (std::int32_t i = 0; i < AtomsCount; ++i)
        moved += std::sqrt(CoordsDist2(atoms[static_cast<std::size_t>(i)]->pos, reference[i]));
    EXPECT_GT(moved, 1e-3);
    // "Cancel" changes nothing, a text that is no number is an error.
    answers = {"abc"};
    // The scripted query returns true here, so the box counts as confirmed and the error comes
    // from reading "abc" as a number.
    Trigger(*tree->FreqToolsMenu(), "Get displaced geometry");
    EXPECT_EQ(ui->entries.back().kind, "error");
}

TEST_F(TreeToolsTest, ScanConvergenceMenuFollowsTheFirstStep) {
    ASSERT_TRUE(Open("gaussian/steps_dvb_gopt.out"));
    QTreeWidgetItem* scan = nullptr;
    for (QTreeWidgetItem* item : tree->FlatNodes())
        if (dynamic_cast<TStepsCommonNodeData*>(Node(item)) != nullptr) scan = scan == nullptr ? item : scan;
    ASSERT_NE(scan, nullptr);
    Click(scan);
    QMenu& menu = *tree->OptConvergenceMenu();
    // Forces in the first step: enabled; cleared there: disabled even though later steps
    // have them.
    tree->OptToolsButtonClick();
    EXPECT_TRUE(Tresultdataform::FindItem(menu, "Max force vs step N")->isEnabled());
    menu.hide();
    TJobData& job = ResultData.Job(0);
    // The scan's own border gives the index of its first step, which need not be geometry 0 of the
    // job.
    const std::int32_t first = job.ScanBorder(0).firstgeometry;
    // One flag governs both items: clearing it disables the maximum force and the RMS force alike.
    job.Geometry(first).FHasMaxRMSGradient = false;
    tree->OptToolsButtonClick();
    EXPECT_FALSE(Tresultdataform::FindItem(menu, "Max force vs step N")->isEnabled());
    EXPECT_FALSE(Tresultdataform::FindItem(menu, "RMS force vs step N")->isEnabled());
    menu.hide();
    // Put back so that the commands below see the data as it was read.
    job.Geometry(first).FHasMaxRMSGradient = true;

    Tresultdataform::FindItem(menu, "Energy vs step N")->trigger();
    QApplication::processEvents();
    TScanGraphForm& graph = ScanGraphForm();
    EXPECT_TRUE(graph.isVisible());
    Run(50);
    Screenshot(graph, "convergence_graph.png");
    // Both items show the same window; without hiding it, the second visibility check would pass
    // even if "C2h" opened nothing.
    graph.hide();

    Tresultdataform::FindItem(menu, "C2h")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(graph.isVisible());
    graph.hide();
}

TEST_F(TreeToolsTest, DuplicateComparePasteAndTableOfAScan) {
    ASSERT_TRUE(Open("gaussian/steps_dvb_gopt.out"));
    QTreeWidgetItem* scan = nullptr;
    for (QTreeWidgetItem* item : tree->FlatNodes())
        if (dynamic_cast<TStepsCommonNodeData*>(Node(item)) != nullptr && scan == nullptr) scan = item;
    ASSERT_NE(scan, nullptr);
    Click(scan);
    QMenu& menu = *tree->OptConvergenceMenu();
    // The output is shown in its input orientation: the trajectory tools ask for the
    // standard one.
    Tresultdataform::FindItem(menu, "Export all atomic coordinates into M*3N table")->trigger();
    EXPECT_EQ(Messages().back(), "For trajectory analysis, the Standard orientation must be set.");
    // Orientation 0 is the standard one; without this call the commands below would be refused
    // with the same message.
    ASSERT_TRUE(tree->SetOrient(0));

    // A clipboard trajectory of another length.
    ui->clipboard = "3\nwater\nO 0 0 0\nH 0 0 0.96\nH 0.93 0 -0.24\n";
    Tresultdataform::FindItem(menu, "Show root-mean-square differences of coordinates")->trigger();
    EXPECT_EQ(Messages().back(), "The numbers of elements in two trajectories are not equal.");

    // The coordinates table.
    Tresultdataform::FindItem(menu, "Export all atomic coordinates into M*3N table")->trigger();
    TStandTableShowForm& table = StandTableShowForm();
    EXPECT_TRUE(table.isVisible());
    // Cell (0, 0) holds a heading, so the headings take up a row of the grid itself and are
    // included in the six rows.
    EXPECT_EQ(table.DataGrid->Cell(0, 0), "X1");
    EXPECT_EQ(table.DataGrid->RowCount(), 6);
    table.hide();

    // Duplicated with three distances: three scans more.
    const std::int32_t scans = ResultData.Job(0).ScanCount();
    selected.AddSelected(TIntArray{0});
    selected.AddSelected(TIntArray{1});
    // One answer with three values: the command asks once, splits the text and adds a scan for
    // each value.
    answers = {"1.30 1.40 1.50"};
    Click(scan);
    Tresultdataform::FindItem(menu, "Duplicate trajectory with new value(s) of selected geometrical parameter")->trigger();
    QApplication::processEvents();
    // Selected atoms count from 0 but are shown from 1, so atoms 0 and 1 appear as R(1-2).
    EXPECT_EQ(prompts.back(), "Enter new value or several values of R(1-2), Angs:");
    EXPECT_EQ(ResultData.Job(0).ScanCount(), scans + 3);

    // Parameter against parameter through the two-strings window (the tree was rebuilt).
    for (QTreeWidgetItem* item : tree->FlatNodes())
        if (dynamic_cast<TStepsCommonNodeData*>(Node(item)) != nullptr) {
            // The item found before the duplication must not be used after the rebuild, so the
            // first scan node is looked up afresh.
            Click(item);
            break;
        }
    ASSERT_TRUE(tree->SetOrient(0));
    TGet2StringsForm& strings = Get2StringsForm();
    // Registered before the command is triggered, because the window is modal and the command
    // waits until OK is clicked.
    WhenShown(strings, [&strings] {
        EXPECT_EQ(strings.windowTitle(), "Geometrical parameters");
        // The first field is prefilled from the two atoms still selected above; only the second
        // has to be typed.
        EXPECT_EQ(strings.Edit1()->text(), "r(1-2)");
        strings.Edit2()->setText("r(1-3)");
        QTest::mouseClick(strings.OkButton(), Qt::LeftButton);
    });
    Trigger(menu, "First geometrical parameter vs second geometrical parameter");
    EXPECT_TRUE(ScanGraphForm().isVisible());
    ScanGraphForm().hide();
}

TEST_F(TreeToolsTest, TopNodeShowsItsPanelWithTheEnergyGraph) {
    form->OpenFiles({TestData("gaussian_multi/water_three_jobs.log").string(), TestData("gaussian/dvb_sp.out").string()});
    QApplication::processEvents();
    // Two files opened together are put under a common top node; this is checked before item 0 is
    // taken for that node.
    ASSERT_TRUE(ResultData.FShowAsUpNode);
    QTreeWidgetItem* top = Tree().topLevelItem(0);
    Click(top);
    // isVisibleTo asks whether the panel would show if the tree did, so the result does not depend
    // on the window's own state.
    EXPECT_TRUE(tree->ResultDataPanel()->isVisibleTo(tree));
    // The job-list comparison needs a job node of a job list.
    tree->ShowdifferencesGeomsForQJL(1);
    EXPECT_EQ(Messages().back(), "Error Message");
    Trigger(*tree->ResultDataMenu(), "Energy vs step N");
    EXPECT_TRUE(ScanGraphForm().isVisible());
    ScanGraphForm().hide();
    // Without dynamics data the BOMD items are disabled.
    emit tree->ResultDataMenu()->aboutToShow();
    // Looked up directly, since Trigger would fail on a disabled item; the signal above lets the
    // menu's handlers set the state first.
    EXPECT_FALSE(Tresultdataform::FindItem(*tree->ResultDataMenu(), "BOMD graph")->isEnabled());
    // The atoms differ between the files: the coordinates table is refused.
    Trigger(*tree->ResultDataMenu(), "Export all atomic coordinates into M*3N table");
    // Unlike the BOMD item this one stays enabled, and the refusal comes as a message when the
    // command runs.
    EXPECT_EQ(Messages().back(), "The set of geometries does not contain equal types of atoms");
    Click(tree->fJobsNodes[0]);
    // The panel belongs to the top node: focusing a job hides it again.
    EXPECT_FALSE(tree->ResultDataPanel()->isVisibleTo(tree));
}

}  // namespace
}  // namespace qm::test
