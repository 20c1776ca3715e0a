// The main window built as the program builds it (the Data Explorer, the style windows and
// the Compute menu, then the start-up): the menus the separate parts add are all in place,
// and the Tools menu's "Render molecular orbitals" of a formatted checkpoint file adds
// cube jobs to the Data Explorer.
#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTreeWidget>

#include "compute/ui/xtbcomputemenu.h"
#include "orbitals/ui/choosemolorbs_u.h"
#include "results/resultdata_store.h"
#include "resulttree/ui/gridnodes_u.h"
#include "resulttree/ui/withresultdata_u.h"
#include "styles/ui/imcap_u.h"
#include "styles/ui/styleforms.h"
#include "support/main_window_fixture.h"
#include "support/modal_dialogs.h"
#include "support/screenshot.h"
#include "support/test_env.h"

namespace qm::test {
namespace {

class ProgramWindowTest : public StartedMainWindowTest {
protected:
    void SetUp() override {
        ResultData.Clear();
        // The order of the program's main().
        StartWindow([this](TMainForm& f) {
            tree = CreateResultDataForm(f);
            CreateStyleForms(f);
            CreateComputeMenu(f);
        });
    }
    void TearDown() override {
        ResultData.Clear();
        StopWindow();
    }
    QAction* ToolsAction(const char* name) const {
        for (QAction* a : form->ToolsMenu()->actions())
            if (a->objectName() == name) return a;
        return nullptr;
    }

    Tresultdataform* tree = nullptr;
};

TEST_F(ProgramWindowTest, ComputeMenuStandsInTheMenuBarBeforeHelp) {
    QStringList titles;
    for (const QAction* a : form->menuBar()->actions()) titles << a->text();
    const qsizetype compute = titles.indexOf("Compute");
    ASSERT_GE(compute, 0) << titles.join(",").toStdString();
    EXPECT_EQ(titles.indexOf("Help"), compute + 1) << titles.join(",").toStdString();
    const QMenu* menu = form->menuBar()->actions()[compute]->menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_EQ(menu->actions().front()->text(), "Single point energy");
    Screenshot(*form, "program_window.png");
}

TEST_F(ProgramWindowTest, RenderMolecularOrbitalsOfTheToolsMenuAddsCubeJobs) {
    ASSERT_TRUE(form->OpenFile(TestData("orbital_readers/dvb_sp.fchk").string(), jftUnknown, 0));
    QApplication::processEvents();
    const std::int32_t jobsbefore = ResultData.JobsCount();
    QAction* render = ToolsAction("RenderMolecularOrbitalsAction");
    ASSERT_NE(render, nullptr);
    EXPECT_EQ(render->text(), "Render molecular orbitals");
    TChooseMolOrbsForm& choice = ChooseMolOrbsForm();
    WhenShown(choice, [&choice] {
        // The HOMO and LUMO of divinylbenzene (35 and 36), on a coarse grid.
        choice.CheckList->item(34)->setCheckState(Qt::Checked);
        choice.CheckList->item(35)->setCheckState(Qt::Checked);
        choice.PointsPerAngTrack->setValue(3);
        QTest::mouseClick(choice.OkButton, Qt::LeftButton);
    });
    // The dialog's hidden "Save image for each orbital" stays checked, so the picture
    // size for saving them is asked for after the rendering; declined here.
    TImCapForm& images = ImCapForm();
    bool asked = false;
    WhenShown(images, [&images, &asked] {
        asked = true;
        QTest::mouseClick(images.Button2, Qt::LeftButton);
    });
    render->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(asked);
    ASSERT_EQ(ResultData.JobsCount(), jobsbefore + 2);
    std::vector<std::string> cubes;
    for (QTreeWidgetItem* item : tree->FlatNodes())
        if (dynamic_cast<TSurfNodeData*>(tree->NodeOf(item)) != nullptr) cubes.push_back(item->text(0).toStdString());
    ASSERT_EQ(cubes.size(), 2u);
    EXPECT_EQ(cubes[0].rfind("Molecular orbital 35", 0), 0u) << cubes[0];
    EXPECT_EQ(cubes[1].rfind("Molecular orbital 36", 0), 0u) << cubes[1];
}

}  // namespace
}  // namespace qm::test
