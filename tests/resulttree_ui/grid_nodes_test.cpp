// The grid, PDB and spectrum commands of the Data Explorer: the cube panel's buttons, the
// PDB molecule and residue nodes, the "Show spectrum" menu and orbitals rendered into
// cube nodes.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <QTimer>

#include "app/ui/choosefromanystringlist_u.h"
#include "charts/ui/spectrum_u.h"
#include "current/MolCopies.h"
#include "current/MolObjects.h"
#include "explorer_fixture.h"
#include "orbitals/grids/isodata_u.h"
#include "orbitals/orbital_selection.h"
#include "orbitals/cubebox.h"
#include "render/objects3dclasses_u_puting.h"
#include "charts/ui/OriginGrid_u.h"
#include "resulttree/ui/gridnodes_u.h"
#include "resulttree/ui/molprops_u.h"
#include "resulttree/ui/resultcommands_u.h"
#include "support/modal_dialogs.h"
#include "support/screenshot.h"

namespace qm::test {
namespace {

// Counts by dynamic type over all placed objects, so the labels that come with a legend are not
// counted here. The tests set this number beside ObjectsCount(), which does include the labels, to
// notice a label left behind after its legend is gone.
std::int32_t ColorMaps() {
    std::int32_t n = 0;
    for (TPutingFigure* f : Objects()) n += dynamic_cast<TPutingColorMap*>(f) != nullptr ? 1 : 0;
    return n;
}

// Walks the nodes in the tree's order and gives the first match, or nullptr when none matches, so
// callers assert before they click. A predicate built on dynamic_cast also copes with a null node,
// because casting null gives null.
QTreeWidgetItem* FirstOfKind(Tresultdataform& tree, auto predicate) {
    for (QTreeWidgetItem* item : tree.FlatNodes())
        if (predicate(tree.NodeOf(item))) return item;
    return nullptr;
}

TEST_F(DataExplorerTest, CubePanelButtonsDrawKeepAndClearSurfaces) {
    ASSERT_TRUE(Open("cubes/psi4_water_homo.cube"));
    QTreeWidgetItem* cube = FirstOfKind(*tree, [](TNodeData* n) { return dynamic_cast<TSurfNodeData*>(n) != nullptr; });
    ASSERT_NE(cube, nullptr);
    Click(cube);
    TSurfPanel& panel = SurfPanel();
    // isVisibleTo(tree) asks about the panel's visibility relative to the tree, so the answer does
    // not depend on whether the window itself is on the screen.
    ASSERT_TRUE(panel.isVisibleTo(tree));
    panel.surfvaledit->setText("0.05");
    panel.ShowSurfaceButton->click();
    EXPECT_TRUE(IsoData.Enabled);
    // The count with one sign is the baseline: adding the surface of the other sign must make it
    // grow, whatever the exact numbers are.
    const std::int32_t onesigned = IsoData.FCount;
    EXPECT_GT(onesigned, 0);
    panel.DoubleSignedButton->click();
    EXPECT_GT(IsoData.FCount, onesigned);
    // One press takes 0.05 to 0.06 and writes it back with six decimals, which is why the expected
    // text is 0.060000.
    panel.IncreaseButton->click();
    EXPECT_EQ(panel.surfvaledit->text().toStdString(), "0.060000");
    // A text that is no number must survive a press untouched. The value is put back afterwards,
    // because the displays below are built from this box.
    panel.surfvaledit->setText("x");
    panel.DecreaseButton->click();
    EXPECT_EQ(panel.surfvaledit->text().toStdString(), "x");
    panel.surfvaledit->setText("0.05");

    // One display at a time; the spheres' scale follows their button.
    panel.ShowBearButton->click();
    // Pressing the spheres' button has raised the surface's button, so the second press on the
    // spheres leaves no display at all and IsoData.Enabled turns false.
    EXPECT_FALSE(panel.ShowSurfaceButton->isChecked());
    EXPECT_TRUE(panel.BearScaleCombo->isEnabled());
    panel.ShowBearButton->click();
    EXPECT_FALSE(panel.BearScaleCombo->isEnabled());
    EXPECT_FALSE(IsoData.Enabled);

    // Kept surfaces, up to the store's limit, and "Clear all".
    OtherIsoData.clear();
    // The display was switched off above, so a surface has to be drawn again before there is one
    // to keep.
    panel.ShowSurfaceButton->click();
    panel.KeepButton->click();
    EXPECT_EQ(OtherIsoData.size(), 1u);
    EXPECT_FALSE(panel.ShowSurfaceButton->isChecked());
    while (OtherIsoData.size() < static_cast<std::size_t>(MaxOtherIsoDataCount)) KeepIsoDataCopy(IsoData);
    // The loop has filled the store up to MaxOtherIsoDataCount without the button, so this press
    // is the first one over the limit: the size must stay the same and a message must appear.
    panel.KeepButton->click();
    EXPECT_EQ(OtherIsoData.size(), static_cast<std::size_t>(MaxOtherIsoDataCount));
    // Asserted rather than expected, because back() on an empty vector is undefined.
    ASSERT_FALSE(ui->entries.empty());
    EXPECT_NE(ui->entries.back().text.find("No more surfaces can be kept"), std::string::npos);
    panel.ClearAllButton->click();
    EXPECT_TRUE(OtherIsoData.empty());

    // One legend only; raising the button takes it and its labels away.
    const std::int32_t before = ObjectsCount();
    // A legend adds three objects, itself and two labels. The counts are compared with the number
    // taken before, so other placed objects do not matter.
    panel.DrawMapButton->click();
    EXPECT_EQ(ColorMaps(), 1);
    EXPECT_EQ(ObjectsCount(), before + 3);
    // setChecked() sends no clicked signal, so the handler is called by hand. The button is
    // already down, and a second run in that state must not add a second legend.
    panel.DrawMapButton->setChecked(true);
    panel.DrawMapButtonClick();
    EXPECT_EQ(ColorMaps(), 1);
    panel.DrawMapButton->click();
    EXPECT_EQ(ColorMaps(), 0);
    EXPECT_EQ(ObjectsCount(), before);

    // Delete with the legend selected takes it and its labels away and raises the button,
    // so that the next press puts a legend again.
    panel.DrawMapButton->click();
    ASSERT_EQ(ColorMaps(), 1);
    // The selection is set directly instead of by a click in the picture. ColorMaps() is 1 here,
    // so exactly one object can match.
    for (TPutingFigure* f : Objects())
        if (dynamic_cast<TPutingColorMap*>(f) != nullptr) SelectedObject = f;
    form->DelActionExecute();
    EXPECT_FALSE(panel.DrawMapButton->isChecked());
    EXPECT_EQ(ColorMaps(), 0);
    EXPECT_EQ(ObjectsCount(), before);
    // The selected legend has been deleted, so a pointer still held here would dangle.
    EXPECT_EQ(SelectedObject, nullptr);
    panel.DrawMapButton->click();
    EXPECT_EQ(ColorMaps(), 1);
    // Delete with another object selected leaves the button pressed.
    panel.DrawMapButton->setChecked(true);
    // Several labels may match, and the loop ends with the last of them selected. Deleting a label
    // must not be taken for deleting the legend.
    for (TPutingFigure* f : Objects())
        if (dynamic_cast<TStaticLabel*>(f) != nullptr) SelectedObject = f;
    form->DelActionExecute();
    EXPECT_TRUE(panel.DrawMapButton->isChecked());
}

TEST_F(DataExplorerTest, MapOtherListsTheOtherCubesAndColoursTheSurface) {
    ASSERT_TRUE(Open("cubes/psi4_water_homo.cube"));
    // These cubes go straight into the result data, so the tree shows them only after
    // UpdateWithData().
    ResultData.AddCubesFromFile(TestData("cubes/psi4_water_Dt.cube"));
    ResultData.AddCubesFromFile(TestData("cubes/psi4_water_homo.cube"));
    tree->UpdateWithData(0);
    std::vector<QTreeWidgetItem*> cubes;
    for (QTreeWidgetItem* item : tree->FlatNodes())
        if (dynamic_cast<TSurfNodeData*>(tree->NodeOf(item)) != nullptr) cubes.push_back(item);
    // One cube from the opened file and two added ones. The same file is in the list twice, so a
    // file name alone could not tell the entries apart.
    ASSERT_EQ(cubes.size(), 3u);
    Click(cubes[1]);
    QComboBox& other = *SurfPanel().OtherCubsCombo;
    // The second cube is focused, so the list holds an empty entry followed by the numbers of the
    // others, 1 and 3. Numbers count from one and the focused cube's own number 2 is left out.
    ASSERT_EQ(other.count(), 3);
    EXPECT_EQ(other.itemText(0).toStdString(), "");
    EXPECT_EQ(other.itemText(1).toStdString(), "1");
    EXPECT_EQ(other.itemText(2).toStdString(), "3");
    SurfPanel().ShowSurfaceButton->click();
    EXPECT_GT(IsoData.FCount, 0);
}

TEST_F(DataExplorerTest, PdbChainsGiveMoleculeNodesAndResiduesSelectTheirAtoms) {
    // Set to another row before the opening, so that row 0 afterwards proves a reset and not just
    // an untouched default.
    PDBPanel().PDBStyleList->setCurrentRow(1);
    ASSERT_TRUE(Open("resulttree/two_chains.pdb"));
    // Without model records the list shows all atoms after the rebuild.
    EXPECT_EQ(PDBPanel().PDBStyleList->currentRow(), 0);
    ASSERT_NE(Item("Mol 1"), nullptr);
    ASSERT_NE(Item("Mol 2"), nullptr);
    QTreeWidgetItem* ala = Item("ALA");
    ASSERT_NE(ala, nullptr);
    Click(ala);
    EXPECT_TRUE(PDBPanel().isVisibleTo(tree));
    const TIntArray selected = GetSelectedAtomsArray();
    // Copied into a plain vector so that the whole selection is compared at once, order included.
    // Indices 9 to 14 make six atoms.
    EXPECT_EQ(std::vector<std::int32_t>(selected.begin(), selected.end()),
              (std::vector<std::int32_t>{9, 10, 11, 12, 13, 14}));
    Click(Item("Mol 1"));
    EXPECT_EQ(GetSelectedAtomsArray().Count(), 9);
    // Only the chosen subunit: the molecule holds its atoms, nothing is selected.
    PDBPanel().PDBStyleList->setCurrentRow(1);
    Click(ala);
    // The same residue as above, but now the molecule itself shrinks to its six atoms (9 to 14
    // before) instead of having them selected.
    EXPECT_EQ(AtomsCount, 6);
    EXPECT_EQ(GetSelectedAtomsArray().Count(), 0);
}

TEST_F(DataExplorerTest, SpectrumMenuFollowsTheJobsModes) {
    ASSERT_TRUE(Open("gaussian/freq_dvb_raman.out"));
    Click(tree->fJobsNodes[0]);
    ASSERT_TRUE(tree->ShowSpectrumButton()->isVisibleTo(tree));
    // The items are enabled or disabled by this handler. It is called directly since the test
    // never pops the menu up, and it has to run again after each change of job.
    tree->ShowSpectrumPopupPopup();
    QMenu& menu = *tree->ShowSpectrumPopup();
    // Looks actions up by object name, so renaming one in the form makes this return null.
    const auto action = [&](const char* name) { return menu.findChild<QAction*>(name); };
    EXPECT_TRUE(action("IRintensities1")->isEnabled());
    EXPECT_TRUE(action("Ramanintensities1")->isEnabled());
    EXPECT_FALSE(action("Rotstrengths1")->isEnabled());
    EXPECT_FALSE(menu.findChild<QMenu*>("VSCFMenu")->isEnabled());
    // QAction::trigger() does nothing on a disabled action, so the visible window also shows that
    // this item was enabled.
    action("Ramanactivities1")->trigger();
    EXPECT_TRUE(SpectrumForm().isVisible());

    // The second job has no Raman data: items enabled for the first job must be disabled again and
    // not keep their old state.
    ASSERT_TRUE(Open("gaussian/freq_dvb_ir.out"));
    Click(tree->fJobsNodes[0]);
    tree->ShowSpectrumPopupPopup();
    EXPECT_TRUE(action("IRintensities1")->isEnabled());
    EXPECT_FALSE(action("Ramanactivities1")->isEnabled());
    EXPECT_FALSE(action("Ramanintensities1")->isEnabled());
}

TEST_F(DataExplorerTest, ExcitedStatesAnalysisGoesToTheTextWindow) {
    ASSERT_TRUE(Open("resulttree/dvb_td.out"));
    const TStepGeometry* geom = nullptr;
    for (QTreeWidgetItem* item : tree->FlatNodes())
        if (auto* node = dynamic_cast<TMainNodeData*>(tree->NodeOf(item));
            node != nullptr && node->FGeom != nullptr && node->FGeom->Spectrum().HasSpectrum()) {
            // The click comes before the menu check below, since the menu's state is read for the
            // focused node.
            Click(item);
            geom = node->FGeom;
            break;
        }
    ASSERT_NE(geom, nullptr);
    EXPECT_TRUE(tree->TDSpectrumMenu()->isEnabled());
    std::vector<std::string> shown;
    std::string caption;
    // The replacement captures local variables by reference, so the saved function is put back
    // before any check can leave the test.
    const TSimpleTextShow saved = SimpleTextShow;
    SimpleTextShow = [&](const std::vector<std::string>& lines, const std::string& c) {
        shown = lines;
        caption = c;
    };
    // Queued before the call, because the call waits in the choice window. The timer fires once
    // that window's event loop runs and accepts what is preselected.
    QTimer::singleShot(0, [] { ChooseFromAnyStringListForm().OkButton->click(); });
    ShowTransitionsForExcitedStates(*geom);
    SimpleTextShow = saved;
    EXPECT_EQ(caption, "Excited states analysis.");
    ASSERT_EQ(shown.size(), 5u);
    // rfind(text, 0) == 0 is a test for a prefix: whatever follows the first transition on this
    // line is not compared.
    EXPECT_EQ(shown[0].rfind("For excited state 1 (E=5.3351 eV) the transitions enlisted in file are: 34A->36A (0.48145)", 0),
              0u);
}

TEST_F(DataExplorerTest, RenderedOrbitalsBecomeCubeNodesWithTheirValueBoxes) {
    ASSERT_TRUE(Open("orbital_readers/dvb_sp.fchk"));
    const TOrbitalsMatrixList& orbitals = ResultData.Job(0).MainGeometry().Orbitals();
    const std::optional<TCubeBox> box = CubeBoxAroundAtoms(orbitals.FAtoms, orbitals.FCenters, 1.2, 0.25);
    // The box is optional and is dereferenced below, so an empty one must end the test here.
    ASSERT_TRUE(box);
    const TRenderOrbitalsOutcome out = RenderOrbitalsCommand(
        orbitals, {OrbitalSelectionCode(0, 34), OrbitalSelectionCode(0, 35)}, *box, false, false, false);
    EXPECT_EQ(out.rendered, 2);
    EXPECT_EQ(SurfPanel().surfvaledit->text().toStdString(), "0.03");
    EXPECT_EQ(SurfPanel().MinValEdit->text().toStdString(), "-0.02");
    std::vector<QTreeWidgetItem*> cubes;
    // No UpdateWithData() call is made here: the render command itself has to bring the new cubes
    // into the tree.
    for (QTreeWidgetItem* item : tree->FlatNodes())
        if (dynamic_cast<TSurfNodeData*>(tree->NodeOf(item)) != nullptr) cubes.push_back(item);
    ASSERT_EQ(cubes.size(), 2u);
    // Orbital indices in the codes count from zero and captions from one, so code index 34 becomes
    // "Molecular orbital 35".
    EXPECT_EQ(cubes[0]->text(0).toStdString().rfind("Molecular orbital 35", 0), 0u);
    Click(cubes[0]);
    SurfPanel().DoubleSignedButton->setChecked(true);
    SurfPanel().ShowSurfaceButton->click();
    SurfPanel().DrawMapButton->click();
    EXPECT_GT(IsoData.FCount, 0);
    EXPECT_EQ(ColorMaps(), 1);
    // Gives pending paints and timers time to run before the picture is taken.
    Run(50);
    Screenshot(*form, "orbital_isosurface_legend.png");
    // A density afterwards sets the boxes for densities.
    RenderOrbitalsCommand(orbitals, {DensitySelectionCode(DensityTotalSCF)}, *box, true, false, false);
    // The orbital values 0.03 and -0.02 must not linger: a density gets 0.1 for both its surface
    // and its upper bound.
    EXPECT_EQ(SurfPanel().surfvaledit->text().toStdString(), "0.1");
    EXPECT_EQ(SurfPanel().MaxValEdit->text().toStdString(), "0.1");
}

TEST_F(DataExplorerTest, PropertiesTableOfTheShownMoleculeAndBadDigits) {
    ASSERT_TRUE(Open("water.xyz"));
    TMolPropsForm& props = MolPropsForm();
    props.ShowCurParams();
    EXPECT_EQ(props.windowTitle().toStdString(), "Molecular properties");
    ASSERT_EQ(props.OriginGrid1->RowCount(), 5);
    // Cell() takes the column first and then the row: column 0 holds the names, column 1 the
    // values, and the properties start at row 1.
    EXPECT_EQ(props.OriginGrid1->Cell(0, 1), "R(O1-H2)");
    EXPECT_EQ(props.OriginGrid1->Cell(1, 1), "0.969");
    EXPECT_EQ(props.OriginGrid1->Cell(0, 4), "R(O-H) average");
    // With digits that are no number the names are still listed but the values stay empty, the
    // table has four rows instead of five, and the error label says something.
    props.NumDistEdit->setText("two");
    props.SpeedButton1->click();
    EXPECT_EQ(props.OriginGrid1->RowCount(), 4);
    EXPECT_EQ(props.OriginGrid1->Cell(0, 1), "R(O1-H2)");
    EXPECT_EQ(props.OriginGrid1->Cell(1, 1), "");
    EXPECT_FALSE(props.ErrorLabel->text().isEmpty());
    props.NumDistEdit->setText("3");
    props.close();
}

TEST_F(DataExplorerTest, OrbitalCommandsRefuseWhatTheyCannotDo) {
    ASSERT_TRUE(Open("orbital_readers/dvb_sp.fchk"));
    TStepGeometry& geom = ResultData.Job(0).MainGeometry();
    // Orbitals must be present, so that the refusal below can only come from the empty selection.
    ASSERT_TRUE(geom.Orbitals().OrbExisting);
    form->deselectall();
    ui->entries.clear();
    FindOrbitalsBySelCommand(geom);
    ASSERT_EQ(ui->entries.size(), 1u);
    EXPECT_EQ(ui->entries[0].text, "At least one atom must be selected");
    // A structure file is no computation: no diagram.
    ASSERT_TRUE(Open("water.xyz"));
    // This command reports by exception and not through the recorded messages. ADD_FAILURE() does
    // not throw, so the catch below cannot swallow a missing error.
    try {
        ShowMOenergiesdiagram1Click();
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "No computation file loaded.");
    }
}

TEST_F(DataExplorerTest, OrbitalSourceChoicePreselectsTheLastSource) {
    TChooseOrbSecForm& choice = ChooseOrbSecForm();
    // The action is registered first because GetOrbitals() waits for the window. Accepting without
    // a choice gives 2, the zero-based index of the last of three sources.
    WhenShown(choice, [&choice] { choice.SpeedButton1->click(); });
    EXPECT_EQ(choice.GetOrbitals({"a", "b", "c"}), 2);
    WhenShown(choice, [&choice] {
        choice.ListBox1->setCurrentRow(0);
        choice.SpeedButton1->click();
    });
    EXPECT_EQ(choice.GetOrbitals({"a", "b", "c"}), 0);
    // The other button gives -1, which no list index can equal.
    WhenShown(choice, [&choice] { choice.SpeedButton2->click(); });
    EXPECT_EQ(choice.GetOrbitals({"a", "b", "c"}), -1);
}

}  // namespace
}  // namespace qm::test
