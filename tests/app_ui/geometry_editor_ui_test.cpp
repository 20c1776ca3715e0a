// The geometry editor bar, the selection's status text, the Edit menu's Undo and Redo on
// caffeine in the main window.
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include <cmath>
#include <fstream>

#include "current/CurVari.h"
#include "current/MolQueries.h"
#include "current/ShownVaries.h"
#include "mainform_fixture.h"
#include "platform/tick_source.h"
#include "support/screenshot.h"

namespace qm::test {
namespace {

class GeometryEditorBar : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ticks = std::make_unique<ManualTicks>(300000);
    }
    void TearDown() override {
        ticks.reset();
        MainWindowTest::TearDown();
    }

    // A left click on the atom's centre (0-based), well apart in time from the last one.
    void ClickAtom(std::int32_t atom) {
        const QPoint p = AtomPixel(atom);
        bool isbond = false;
        ASSERT_EQ(FigureAt(p, isbond), atom) << "atom " << atom + 1 << " is hidden at its centre";
        ticks->Advance(1000);
        Press(Qt::LeftButton, p);
        ticks->Advance(50);
        Release(Qt::LeftButton, p);
    }
    void SelectAtoms(std::initializer_list<std::int32_t> list) {
        form->deselectall();
        for (const std::int32_t a : list) ClickAtom(a);
    }
    // Types text into a box of the bar as the user does.
    static void Type(QLineEdit& box, const QString& text) {
        box.setFocus();
        box.selectAll();
        QTest::keyClicks(&box, text);
    }
    std::string Status() const { return form->StatusText(); }

    std::unique_ptr<ManualTicks> ticks;
};

TEST_F(GeometryEditorBar, ClickedAtomsShowTheirAngleAndTheStatusNamesThem) {
    ASSERT_TRUE(form->editvaribar()->isVisible());
    EXPECT_FALSE(form->setvaluebutton()->isEnabled());
    SelectAtoms({2, 0, 6});
    EXPECT_EQ(Status(), "3 atoms selected: C3, C1, C7");
    EXPECT_EQ(form->variatomslabel()->text(), "A(3-1-7):");
    ASSERT_TRUE(form->valueedit()->isVisible());
    const double angle = AtomsAngle(2, 0, 6) * 57.29577951308232;
    char expected[32];
    std::snprintf(expected, sizeof expected, "%.3f", angle);
    EXPECT_EQ(form->valueedit()->text().toStdString(), expected);
    EXPECT_TRUE(form->setvaluebutton()->isEnabled());
    EXPECT_TRUE(form->showvaributton()->isEnabled());
    EXPECT_FALSE(form->xedit()->isVisible());
    // The label stands 3 pixels left of the value box.
    EXPECT_EQ(form->variatomslabel()->geometry().right() + 1 + 3, form->valueedit()->geometry().left());

    // "Show" puts the angle on the picture and takes it off again.
    form->showvaributton()->click();
    ASSERT_EQ(ShownVaries.Count(), 1);
    EXPECT_EQ(ShownVaries.Entry(0).variinfo.vari.GetName(), "A(3-1-7)");
    form->showvaributton()->click();
    EXPECT_EQ(ShownVaries.Count(), 0);
    QApplication::processEvents();
    Screenshot(*form, "main_window_geometry_editor.png");

    // A right click on the picture deselects everything.
    ticks->Advance(1000);
    Press(Qt::RightButton, {5, 5});
    ticks->Advance(50);
    Release(Qt::RightButton, {5, 5});
    EXPECT_EQ(Status(), "Nothing selected.");
    EXPECT_FALSE(form->valueedit()->isVisible());
    EXPECT_FALSE(form->setvaluebutton()->isEnabled());
}

TEST_F(GeometryEditorBar, SetADistanceBothWaysUndoAndRedo) {
    const std::int32_t before = MolLog.FCoordsCount;
    SelectAtoms({0, 1});
    ASSERT_EQ(form->variatomslabel()->text(), "R(1-2):");
    const TVect first = AtomCoord(0);
    Type(*form->valueedit(), "1.6");
    EXPECT_FALSE(form->FImageActive);  // the typed keys go to the box
    form->setvaluebutton()->click();
    EXPECT_NEAR(AtomsRange(0, 1), 1.6, 1e-6);
    EXPECT_GT(CoordsDist(AtomCoord(0), first), 0.01);  // both sides moved
    EXPECT_EQ(MolLog.FCoordsCount, before + 1);
    EXPECT_EQ(MolLog.ModificationName(MolLog.FCurCoord), "Set parameter R(1-2)");
    EXPECT_EQ(form->valueedit()->text(), "1.60000");

    // One side only, set by Enter in the value box: the first atom stays.
    form->AsymModeButton()->click();
    EXPECT_FALSE(form->SymModeButton()->isChecked());
    const TVect kept = AtomCoord(0);
    Type(*form->valueedit(), "1.45");
    QTest::keyClick(form->valueedit(), Qt::Key_Return);
    EXPECT_NEAR(AtomsRange(0, 1), 1.45, 1e-6);
    EXPECT_EQ(CoordsDist(AtomCoord(0), kept), 0.0);
    EXPECT_EQ(MolLog.FCoordsCount, before + 2);
    // Escape leaves the box: the picture's keys come back.
    QTest::keyClick(form->valueedit(), Qt::Key_Escape);
    EXPECT_FALSE(form->valueedit()->hasFocus());

    // A text that is no number is refused and moves nothing.
    Type(*form->valueedit(), "1.5x");
    form->setvaluebutton()->click();
    EXPECT_EQ(ui->Count("error"), 1u);
    EXPECT_NEAR(AtomsRange(0, 1), 1.45, 1e-6);
    EXPECT_EQ(MolLog.FCoordsCount, before + 2);

    // The Edit menu offers Undo, not Redo.
    emit form->EditMenu()->aboutToShow();
    EXPECT_TRUE(form->UndoAction()->isEnabled());
    EXPECT_FALSE(form->RedoAction()->isEnabled());
    EXPECT_EQ(form->FPopupMenuActivated, 1);
    emit form->EditMenu()->aboutToHide();

    form->valueedit()->clearFocus();
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Status(), "Modification undone: Set parameter R(1-2)");
    EXPECT_NEAR(AtomsRange(0, 1), 1.6, 1e-6);
    EXPECT_EQ(selected.selnum, 0);
    EXPECT_FALSE(form->valueedit()->isVisible());
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_LT(std::fabs(AtomsRange(0, 1) - 1.6), 0.2);
    EXPECT_NE(std::fabs(AtomsRange(0, 1) - 1.6), 0.0);
    QTest::keyClick(form.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Status(), "Modification redone: Set parameter R(1-2)");
    EXPECT_NEAR(AtomsRange(0, 1), 1.6, 1e-6);
    QTest::keyClick(form.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_NEAR(AtomsRange(0, 1), 1.45, 1e-6);
    // Nothing left to redo: the status is emptied, nothing changes.
    QTest::keyClick(form.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Status(), "");
    EXPECT_NEAR(AtomsRange(0, 1), 1.45, 1e-6);
}

TEST_F(GeometryEditorBar, OneAtomTakesTypedCoordinatesWithoutAnUndoStep) {
    const std::int32_t before = MolLog.FCoordsCount;
    SelectAtoms({7});
    EXPECT_EQ(Status(), "1 atom selected: O8");
    EXPECT_EQ(form->variatomslabel()->text(), "Coord:");
    ASSERT_TRUE(form->xedit()->isVisible());
    EXPECT_FALSE(form->valueedit()->isVisible());
    char x[32];
    std::snprintf(x, sizeof x, "%.3f", AtomCoord(7).x);
    EXPECT_EQ(form->xedit()->text().toStdString(), x);
    Type(*form->xedit(), "1.25");
    Type(*form->yedit(), "-2.5");
    Type(*form->zedit(), "0.75");
    QApplication::processEvents();
    Screenshot(*form, "main_window_geometry_editor_one_atom.png");
    form->setvaluebutton()->click();
    EXPECT_EQ(CoordsDist(AtomCoord(7), {1.25, -2.5, 0.75}), 0.0);
    EXPECT_EQ(MolLog.FCoordsCount, before);
}

TEST_F(GeometryEditorBar, ExpandSelectionAndTheValueBoxKey) {
    SelectAtoms({7});
    form->ExpandSelectedAction()->trigger();
    EXPECT_EQ(selected.selnum, 2);  // the oxygen and its carbon
    EXPECT_EQ(form->variatomslabel()->text(), "R(7-8):");
    QTest::keyClick(form.get(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(form->valueedit()->hasFocus());
}

TEST_F(GeometryEditorBar, BrokenXyzTextsLeaveTheMoleculeAndTheUndoLog) {
    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "broken_caffeine.xyz";
    const TVect atom5 = AtomCoord(4);
    const std::int32_t snapshots = MolLog.FCoordsCount;
    for (const char* text : {"3\nbroken\nC 0.0 0.0 0.0\nO 1.2 1.2.3 0.0\nH 0.0 1.0 0.0\n",  // a damaged number
                             "no molecule\nin this text\n"}) {
        {
            std::ofstream out(file);
            out << text;
        }
        ui->entries.clear();
        EXPECT_FALSE(form->OpenFile(file.string(), jftxyz)) << text;
        EXPECT_EQ(AtomsCount, 24);
        EXPECT_EQ(CoordsDist(AtomCoord(4), atom5), 0.0);
        EXPECT_EQ(MolLog.FCoordsCount, snapshots);
        EXPECT_EQ(ui->Count("error") + ui->Count("message"), 1u) << text;
    }
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace qm::test
