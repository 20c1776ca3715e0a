// Dragging atoms and editing overlay objects with the mouse, putting lines, and the
// construction commands of the menus, in the main window on ethanol.
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

#include <cmath>
#include <numbers>

#include "app/ui/ChooseAngMultForRot_u.h"
#include "current/AutoLabels.h"
#include "current/CurShownVectors.h"
#include "current/MolObjects.h"
#include "current/ShownVectorsScene.h"
#include "mainform_fixture.h"
#include "platform/tick_source.h"
#include "render/objects3dclasses_u_puting.h"
#include "render/SchemeProps_u.h"
#include "results/resultdata_job.h"
#include "results/resultdata_maingeom.h"
#include "results/resultdata_store.h"
#include "support/modal_dialogs.h"
#include "support/screenshot.h"

namespace qm::test {
namespace {

// The tests send mouse events at pixels computed from the scene and then read the global molecule,
// the overlay objects and the undo log.
class ConstructionWindow : public StartedMainWindowTest {
protected:
    void SetUp() override {
        StartWindow();
        // A failed ASSERT inside StartWindow returns only from StartWindow, so SetUp has to stop
        // by itself before it uses the form.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(form->OpenFile(TestData("ethanol.xyz").string(), jftUnknown));
        QApplication::processEvents();
        // From here the tests set the time themselves, so clicks and timed movements do not depend
        // on how fast the machine runs.
        ticks = std::make_unique<ManualTicks>(500000);
    }
    void TearDown() override {
        ticks.reset();
        // These vectors are not owned by the fixture and would otherwise still be there in the
        // next test.
        ConstantShownVectors.Clear();
        StopWindow();
    }
    TScenePicture& Picture() const { return *form->Image1(); }
    // Projected heights grow upwards and widget rows downwards, so the row is flipped: height 0
    // becomes the last row, ImageHeight - 1.
    static QPoint Pixel(const TVect& pos) {
        const TVPos p = CountVPos(pos);
        return {static_cast<int>(std::lround(p.vx)), ImageHeight - static_cast<int>(std::lround(p.vy)) - 1};
    }
    // An atom may be covered at its centre by another atom or a bond, so each is tried until the
    // picking function names that very atom. The row is flipped back for that call. On success
    // `pixel` is the place to press; on -1 it holds just the last place tried.
    static std::int32_t PickableAtom(QPoint& pixel) {
        for (std::int32_t i = 0; i < AtomsCount; ++i) {
            pixel = Pixel(atoms[static_cast<std::size_t>(i)]->pos);
            std::int32_t num = -1;
            bool isbond = false;
            if (FindAFigure(pixel.x(), ImageHeight - pixel.y() - 1, num, isbond) && num == i && !isbond) return i;
        }
        return -1;
    }
    // The first button is the one that changed, the second the set held after the event: a press
    // has it in both, a move changes none, and after a release none is held.
    void Press(Qt::MouseButton b, QPoint p) { SendMouse(Picture(), QEvent::MouseButtonPress, b, b, {}, p); }
    void Move(Qt::MouseButtons b, QPoint p) { SendMouse(Picture(), QEvent::MouseMove, Qt::NoButton, b, {}, p); }
    void Release(Qt::MouseButton b, QPoint p) {
        SendMouse(Picture(), QEvent::MouseButtonRelease, b, Qt::NoButton, {}, p);
    }
    // The newest step comes last, which is why the tests look at back().
    static std::vector<std::string> UndoNames() {
        std::vector<std::string> names;
        for (std::int32_t k = 0; k < MolLog.FCoordsCount; ++k) names.push_back(MolLog.ModificationName(k));
        return names;
    }
    // A label of the molecule's overlay objects, drawn.
    TStaticLabel& PutTestLabel() {
        // A copy of the caption font is changed, so the caption style itself keeps its height.
        TFont font = info->captionstyle.ffont;
        font.Height = 20;
        // The overlay list takes over the label; the reference returned here is good only as long
        // as the label stays in that list.
        auto* label = static_cast<TStaticLabel*>(AddObject(std::make_unique<TStaticLabel>("Ab", TPoint{100, 300}, font)));
        UnitePuting();
        form->OrderDrawing(false);
        return *label;
    }
    // fpos.y is the upper edge measured from the bottom of the picture, so half the height is
    // subtracted before flipping. With fpos.y 300 and a height of 20 the centre lies at 290 from
    // the bottom.
    static QPoint LabelCentre(const TPutingLabel& l) {
        return {l.fpos.x + l.fwidth / 2, ImageHeight - 1 - (l.fpos.y - l.fheight / 2)};
    }

    std::unique_ptr<ManualTicks> ticks;
};

TEST_F(ConstructionWindow, DraggedAtomFollowsThePointerWithOneUndoStep) {
    form->EditModeaction()->trigger();
    ASSERT_TRUE(form->FEditing);
    EXPECT_EQ(form->StatusText(), "Dragging mode");
    QPoint p;
    const std::int32_t atom = PickableAtom(p);
    ASSERT_GE(atom, 0);
    const std::int32_t stepsbefore = MolLog.FCoordsCount;
    // Some atom other than the dragged one serves as a witness that the rest stays put.
    const TVect other = atoms[static_cast<std::size_t>(atom == 0 ? 1 : 0)]->pos;
    Press(Qt::LeftButton, p);
    ASSERT_TRUE(form->AtomDragActive());
    const QPoint path[3] = {p + QPoint(5, 3), p + QPoint(12, 9), p + QPoint(20, 15)};
    for (const QPoint& q : path) Move(Qt::LeftButton, q);
    Release(Qt::LeftButton, path[2]);
    EXPECT_FALSE(form->AtomDragActive());
    // Three moves between press and release still make a single undo step.
    ASSERT_EQ(MolLog.FCoordsCount, stepsbefore + 1);
    EXPECT_EQ(UndoNames().back(), "Drag atoms");
    // The atom under the pointer; the others where they were.
    const QPoint now = Pixel(atoms[static_cast<std::size_t>(atom)]->pos);
    // One pixel of tolerance, since the projected position is rounded to whole pixels.
    EXPECT_LE(std::abs(now.x() - path[2].x()), 1);
    EXPECT_LE(std::abs(now.y() - path[2].y()), 1);
    EXPECT_EQ(CoordsDist2(other, atoms[static_cast<std::size_t>(atom == 0 ? 1 : 0)]->pos), 0.0);
}

TEST_F(ConstructionWindow, UpInATypeZeroDragMovesAlongTheLineOfSight) {
    form->EditModeaction()->trigger();
    form->SetCurDraggingType(0);
    QPoint p;
    const std::int32_t atom = PickableAtom(p);
    ASSERT_GE(atom, 0);
    // A reference, so it shows the atom's position after the movement too; `before` is a projected
    // copy taken ahead of the press.
    TVect& pos = atoms[static_cast<std::size_t>(atom)]->pos;
    const TVPos before = CountVPos(pos);
    // The drag has to be under way before the key goes down, for the arrow key to act on the held
    // atom.
    Press(Qt::LeftButton, p);
    form->FormKeyDown(Qt::Key_Up, {});
    EXPECT_EQ(form->FSpecMoving, Qt::Key_Up);
    // The key only notes the direction in FSpecMoving. The movement is done by DoExecute, in
    // proportion to the time passed, so the clock is advanced first.
    ticks->Advance(200);
    form->DoExecute();
    const TVPos after = CountVPos(pos);
    // Movement along the line of sight leaves the projected place alone and changes only the
    // depth.
    EXPECT_NEAR(after.vx, before.vx, 1e-6);
    EXPECT_NEAR(after.vy, before.vy, 1e-6);
    // 200 ms at the dragging speed, away from the viewer.
    EXPECT_NEAR(after.z - before.z, 200 * Options.msatomsmalladd, 1e-9);
    form->FormKeyUp(Qt::Key_Up, {});
    EXPECT_EQ(form->FSpecMoving, 0);
    Release(Qt::LeftButton, p);
    EXPECT_EQ(UndoNames().back(), "Drag atoms");
}

TEST_F(ConstructionWindow, RightClickOnALabelChangesItsFontAndKeepsItsCentre) {
    TStaticLabel& label = PutTestLabel();
    const QPoint centre = LabelCentre(label);
    const std::int32_t stepsbefore = MolLog.FCoordsCount;
    // Stands in for the font dialog: it changes the font it is given and returns true for an
    // accepted choice.
    form->FontChooser = [](TFont& font) {
        font.Height = 40;
        return true;
    };
    const int oldwidth = label.fwidth;
    // A second passes before the press and a tenth of a second before the release, which makes
    // this a short single click.
    ticks->Advance(1000);
    Press(Qt::RightButton, centre);
    ticks->Advance(100);
    Release(Qt::RightButton, centre);
    EXPECT_EQ(label.ffont.Height, 40);
    EXPECT_GT(label.fwidth, oldwidth);
    // The label has grown, so its corner must have moved for the centre to stay: 20 pixels more in
    // width take the left edge 10 to the left.
    EXPECT_LE(std::abs(LabelCentre(label).x() - centre.x()), 1);
    EXPECT_LE(std::abs(LabelCentre(label).y() - centre.y()), 1);
    EXPECT_EQ(label.fText, "Ab");
    // The font change adds no step to the molecule's undo log.
    EXPECT_EQ(MolLog.FCoordsCount, stepsbefore);
}

TEST_F(ConstructionWindow, DoubleClickOnALabelEditsItsTextInPlace) {
    TStaticLabel& label = PutTestLabel();
    const QPoint centre = LabelCentre(label);
    ticks->Advance(1000);
    Press(Qt::LeftButton, centre);
    ticks->Advance(50);
    Release(Qt::LeftButton, centre);
    // A single click must not open the edit box, which may not even have been created yet.
    ASSERT_TRUE(form->InPlaceEdit() == nullptr || !form->InPlaceEdit()->isVisible());
    // Types once the box shows (inside the editing loop).
    QTimer typing;
    // The second release does not return until the editing ends, so the typing is done by a timer
    // that looks every 5 ms whether the box is visible.
    typing.setInterval(5);
    QObject::connect(&typing, &QTimer::timeout, form.get(), [this, &typing] {
        QLineEdit* edit = form->InPlaceEdit();
        if (edit == nullptr || !edit->isVisible()) return;
        // Stopped before the text is typed, so that no later tick types a second time.
        typing.stop();
        EXPECT_EQ(edit->text(), "Ab");
        edit->setText("Hello");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    typing.start();
    // The second press follows the first release by 50 ms, close enough for a double click.
    ticks->Advance(50);
    Press(Qt::LeftButton, centre);
    ticks->Advance(50);
    Release(Qt::LeftButton, centre);
    EXPECT_EQ(label.fText, "Hello");
    EXPECT_FALSE(form->InPlaceEdit()->isVisible());
}

TEST_F(ConstructionWindow, LinePutFromRightToLeftKeepsItsEnds) {
    form->addobjectbar()->show();
    const std::int32_t before = ObjectsCount();
    form->addlinebutton()->trigger();
    Press(Qt::LeftButton, {300, 200});
    Move(Qt::LeftButton, {200, 210});
    // The release is at another place than the last move, and the line's second end is taken from
    // the release.
    Release(Qt::LeftButton, {100, 220});
    ASSERT_EQ(ObjectsCount(), before + 1);
    auto* line = dynamic_cast<TPutingStaticLine*>(ObjectAt(before));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(SelectedObject, line);
    // The ends stay in the order they were drawn, though 300 is right of 100; they are not sorted
    // by x. The heights are flipped: row 200 becomes ImageHeight - 201.
    EXPECT_EQ(line->fpos1.x, 300);
    EXPECT_EQ(line->fpos1.y, ImageHeight - 201);
    EXPECT_EQ(line->fpos2.x, 100);
    EXPECT_EQ(line->fpos2.y, ImageHeight - 221);
    // The picture takes clicks again: a press now selects, it puts nothing.
    Press(Qt::LeftButton, {50, 50});
    Release(Qt::LeftButton, {50, 50});
    EXPECT_EQ(ObjectsCount(), before + 1);
}

TEST_F(ConstructionWindow, MenuCommandsCheckFirstAndRecordTheirSteps) {
    const std::int32_t stepsbefore = MolLog.FCoordsCount;
    // With no plane in the scene the command only gives its message and leaves the undo log as it
    // was.
    form->Duplicateatomsreflectingthemfromplane1Click();
    ASSERT_FALSE(ui->entries.empty());
    EXPECT_EQ(ui->entries.back().text, "The scene must contain one plane.");
    EXPECT_EQ(MolLog.FCoordsCount, stepsbefore);
    // A vector through C1 and C2, then two copies turned by 120 degrees about it.
    selected.DeselectAll();
    // Two selected atoms are enough to define the vector that serves as the axis below.
    AddSelected(0, true, true);
    AddSelected(1, true, true);
    form->Addvectorcomprising2ormoreselectedatoms1Click();
    ASSERT_EQ(ShownVectors.VectorsCount(), 1);
    const std::int32_t count = AtomsCount;
    TChooseAngMultForRotForm& dialog = ChooseAngMultForRotForm();
    WhenShown(dialog, [&dialog] {
        // A three-fold axis means 360 / 3 = 120 degrees and two copies, the molecule itself being
        // the third part.
        dialog.SetStandard(3);
        dialog.OkButton->click();
    });
    form->Duplicateatomsrotatingthemaroundaxis1Click();
    EXPECT_EQ(dialog.AngEdit->text(), "120");
    EXPECT_EQ(dialog.MultEdit->text(), "2");
    // Three-fold about the vector now: every atom turned by 120 degrees meets an atom
    // of its element (the axis atoms and the methyl hydrogens merged with their copies).
    EXPECT_GT(AtomsCount, count);
    EXPECT_EQ(UndoNames().back(), "Rotate molecule along a vector");
    const TShownVector& axis = ShownVectors.Vector(0);
    const TRotMatrix turn = AxisRotationMatrix(axis.vect, 2 * std::numbers::pi / 3);
    for (std::int32_t i = 0; i < AtomsCount; ++i) {
        const TAtom& a = *atoms[static_cast<std::size_t>(i)];
        // The matrix turns about the origin, so the atom is first moved by the axis point pos1 and
        // moved back afterwards.
        const TVect image = SumVects(RotateVect(SubstrVects(a.pos, axis.pos1), turn), axis.pos1);
        double best = 1e300;
        for (std::int32_t j = 0; j < AtomsCount; ++j)
            if (atoms[static_cast<std::size_t>(j)]->typ == a.typ)
                best = std::min(best, CoordsDist2(image, atoms[static_cast<std::size_t>(j)]->pos));
        // CoordsDist2 gives squared distances, so the tolerance of 0.2 is squared as well.
        EXPECT_LT(best, 0.2 * 0.2) << "atom " << i + 1;
    }
    // A shown plane, a pointer and automatic labels, for looking at.
    selected.DeselectAll();
    for (const std::int32_t a : {0, 1, 2}) AddSelected(a, true, true);
    form->Addplanecomprising3ormoreselectedatoms1Click();
    EXPECT_EQ(ShownVectors.PlanesCount(), 1);
    // This part makes no comparison except the plane count; its result is the saved screenshot.
    AddObject(std::make_unique<TPutingStaticPointer>(TPoint{40, 40}, TPoint{160, 120}, info->captionstyle.flinepen));
    info->AutoLabelsOnAtoms = true;
    info->AddHydrogensToLabels = true;
    TIntArray hydrogen;
    hydrogen.Add(1);
    info->AddAtomToLabelsTypes = hydrogen;
    UpdateLabelsOnAtoms_Visibility();
    UnitePuting();
    GenerateScene();
    form->DrawOnImage(true);
    Screenshot(*form, "construction.png");
    // The label settings are turned off again and the visibility updated, so the labels do not
    // outlast the screenshot.
    info->AutoLabelsOnAtoms = false;
    info->AddHydrogensToLabels = false;
    UpdateLabelsOnAtoms_Visibility();
}

}  // namespace
}  // namespace qm::test

namespace qm::test {
namespace {

TEST_F(ConstructionWindow, AfterAMoleculeDragTheButtonsTurnItAboutTheDraggedAtom) {
    form->EditModeaction()->trigger();
    form->SetCurDraggingType(2);
    QPoint p;
    const std::int32_t atom = PickableAtom(p);
    ASSERT_GE(atom, 0);
    // Press and release without a move are enough to make this the fragment that the buttons turn.
    Press(Qt::LeftButton, p);
    Release(Qt::LeftButton, p);
    ASSERT_TRUE(form->FMoveRotateDraggedFragment);
    // Copies of the camera and the positions, taken before the turn, to compare with the live
    // values afterwards.
    const TPosition camera = Kamera;
    const TVect pivot = atoms[static_cast<std::size_t>(atom)]->pos;
    const std::int32_t other = atom == 0 ? 1 : 0;
    const TVect before = atoms[static_cast<std::size_t>(other)]->pos;
    form->DoRotate(1, 0.5);
    // An unchanged camera shows that the atoms themselves were turned and not the view.
    EXPECT_EQ(CameraDifference(camera, Kamera), 0.0);
    // The dragged atom is the centre of the turn and must not shift at all, hence the exact zero.
    EXPECT_EQ(CoordsDist2(pivot, atoms[static_cast<std::size_t>(atom)]->pos), 0.0);
    const TVect after = atoms[static_cast<std::size_t>(other)]->pos;
    EXPECT_GT(CoordsDist2(before, after), 1e-6);
    // The other atom has moved but keeps its distance from the pivot, as in a rigid turn.
    EXPECT_NEAR(CoordsDist2(pivot, before), CoordsDist2(pivot, after), 1e-9);
    // Drag mode off: the buttons turn the scene again.
    form->EditModeaction()->trigger();
    EXPECT_FALSE(form->FMoveRotateDraggedFragment);
}

}  // namespace
}  // namespace qm::test

namespace qm::test {
namespace {

TEST_F(ConstructionWindow, CrystalJobGetsItsCellAndLatticeLines) {
    const std::int32_t jobsbefore = ResultData.JobsCount();
    TCrystABCParams cell;
    cell.a = 5;
    cell.b = 6;
    cell.c = 7;
    // The angles are in radians. Right angles lay the three lattice vectors along the axes, so the
    // first is simply (5, 0, 0).
    cell.alpha = cell.beta = cell.gamma = std::numbers::pi / 2;
    TMolData mol;
    mol.AddAtom(6, {0, 0, 0});
    mol.AddAtom(6, {1.5, 0, 0});
    form->BuildCrystData(cell, mol);
    ASSERT_EQ(ResultData.JobsCount(), jobsbefore + 1);
    // The built crystal is added as the last job.
    const TMainGeometry& geometry = ResultData.Job(ResultData.JobsCount() - 1).MainGeometry();
    EXPECT_TRUE(geometry.FHasCrystalData);
    EXPECT_TRUE(geometry.CrystalData().fhasabc);
    EXPECT_EQ(geometry.CrystalData().flatticevectscount, 3);
    // One heading and one line for each of the three lattice vectors.
    ASSERT_EQ(geometry.Description.Count(), 4);
    EXPECT_EQ(geometry.Description[0], "Lattice vectors:");
    // The numbers have twelve decimals and three spaces between them; the comparison is of the
    // exact text.
    EXPECT_EQ(geometry.Description[1], "5.000000000000   0.000000000000   0.000000000000");
}

}  // namespace
}  // namespace qm::test
