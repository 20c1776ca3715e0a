// The geometry panel of the Data Explorer: atomic properties, forces and transition
// vectors of the focused geometry, the vibration's clock and arrows, and constructions
// put on every step of a trajectory.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>

#include <cmath>

#include "current/CurShownVectors.h"
#include "current/Selection.h"
#include "explorer_fixture.h"
#include "foundation/simplefuncs_text.h"
#include "platform/tick_source.h"
#include "results/resultdata_hooks.h"
#include "support/screenshot.h"

namespace qm::test {
namespace {

std::vector<std::string> Captions() {
    std::vector<std::string> res;
    for (std::int32_t i = 0; i < AtomsCount; ++i) res.push_back(atoms[static_cast<std::size_t>(i)]->caption.ftext);
    return res;
}

TEST_F(DataExplorerTest, AtomicPropertiesFollowTheFocusedGeometryAndGoWithIt) {
    ASSERT_TRUE(Open("gaussian/steps_dvb_gopt.out"));
    const TJobData& job = ResultData.Job(0);
    QTreeWidgetItem* final = Item(job.MainGeometry().Name);
    ASSERT_NE(final, nullptr);
    Click(final);
    ASSERT_TRUE(tree->chargespanel()->isVisibleTo(tree));
    ASSERT_TRUE(tree->ShowPropsCheck()->isEnabled());
    EXPECT_FALSE(tree->PropsCombo()->isEnabled());
    tree->ShowPropsCheck()->click();
    EXPECT_TRUE(tree->PropsCombo()->isEnabled());
    const std::vector<double>& charges = job.MainGeometry().Prop(0).values;
    std::vector<std::string> expected;
    for (double c : charges) expected.push_back(FormatFixed(c, 3));
    EXPECT_EQ(Captions(), expected);

    // Another kind of node gives the earlier captions back; the box stays ticked and the
    // next geometry with values shows them again.
    Click(tree->fJobsNodes[0]);
    for (const std::string& c : Captions()) EXPECT_EQ(c, "");
    EXPECT_TRUE(tree->ShowPropsCheck()->isChecked());
    Click(final);
    EXPECT_EQ(Captions(), expected);
    // The first step shows its own charges.
    const TStepGeometry& first = job.Geometry(0);
    ASSERT_GT(first.PropsCount(), 0);
    Click(Item(first.Name));
    std::vector<std::string> firstcaptions;
    for (double c : first.Prop(0).values) firstcaptions.push_back(FormatFixed(c, 3));
    EXPECT_EQ(Captions(), firstcaptions);
    EXPECT_NE(firstcaptions, expected);
    Run(50);
    Screenshot(*form, "geometry_panel_charges.png");
}

TEST_F(DataExplorerTest, PropertiesGoWhenTheInputOrientationListsOtherAtoms) {
    ASSERT_TRUE(Open("gaussian/steps_dvb_gopt.out"));
    TJobData& job = ResultData.Job(0);
    QTreeWidgetItem* final = Item(job.MainGeometry().Name);
    Click(final);
    ASSERT_TRUE(tree->SetOrient(0));
    tree->ShowPropsCheck()->click();
    ASSERT_FALSE(Captions()[0].empty());
    // Equal atom lists: the input orientation keeps the values.
    ASSERT_TRUE(tree->SetOrient(1));
    EXPECT_TRUE(tree->ShowPropsCheck()->isChecked());
    // A dummy atom more in the input orientation: the values go.
    ASSERT_TRUE(tree->SetOrient(0));
    job.SourceAtoms(1).atoms.Add(0);
    EXPECT_FALSE(tree->CanUseInputOrientForAtProps());
    ASSERT_TRUE(tree->SetOrient(1));
    EXPECT_FALSE(tree->ShowPropsCheck()->isChecked());
    for (const std::string& c : Captions()) EXPECT_EQ(c, "");
    job.SourceAtoms(1).atoms.SetCount(job.SourceAtoms(1).atoms.Count() - 1);
}

TEST_F(DataExplorerTest, ForcesOfAStepShowAsArrowsAndGoWithTheBox) {
    ASSERT_TRUE(Open("gaussian/steps_dvb_gopt.out"));
    const TJobData& job = ResultData.Job(0);
    Click(Item(job.Geometry(3).Name));
    ASSERT_TRUE(tree->ShowGradCheck()->isEnabled());
    EXPECT_EQ(tree->ShowGradCheck()->text(), "Show forces");
    tree->LabelGradCheck()->setChecked(true);
    // Another orientation is shown first; showing forces goes to theirs.
    const TOrient other = job.FGradOrient == 0 ? 1 : 0;
    ASSERT_TRUE(tree->SetOrient(other));
    tree->ShowGradCheck()->click();
    EXPECT_EQ(ShownVectors.VectorsCount(), 20);
    EXPECT_EQ(atoms[0]->caption.ftext, "4.281e-04");
    EXPECT_EQ(tree->CurOrient(), job.FGradOrient);
    Run(50);
    Screenshot(*form, "geometry_panel_forces.png");
    // Another orientation switches the forces off.
    ASSERT_TRUE(tree->SetOrient(other));
    EXPECT_FALSE(tree->ShowGradCheck()->isChecked());
    EXPECT_EQ(ShownVectors.VectorsCount(), 0);
    ASSERT_TRUE(tree->SetOrient(job.FGradOrient));
    tree->ShowGradCheck()->click();
    EXPECT_EQ(ShownVectors.VectorsCount(), 20);
    tree->ShowGradCheck()->click();
    EXPECT_EQ(ShownVectors.VectorsCount(), 0);
    EXPECT_EQ(atoms[0]->caption.ftext, "");
}

TEST_F(DataExplorerTest, ExcitedStatesOfferTheirTransitionVectors) {
    ASSERT_TRUE(Open("gaussian/props_dvb_td.out"));
    QTreeWidgetItem* final = nullptr;
    for (QTreeWidgetItem* item : tree->FlatNodes())
        if (dynamic_cast<TMainNodeData*>(Node(item)) != nullptr) final = item;
    ASSERT_NE(final, nullptr);
    Click(final);
    QMenu* menu = tree->TransDMMenu();
    ASSERT_TRUE(menu->isEnabled());
    QMenu* sub = nullptr;
    for (QAction* a : menu->actions())
        if (a->menu() != nullptr) sub = a->menu();
    ASSERT_NE(sub, nullptr);
    QStringList captions;
    for (QAction* a : sub->actions()) captions << a->text();
    // The third and fifth transitions are dipole-forbidden: their vectors are zero.
    EXPECT_EQ(captions, (QStringList{"Transition 1", "Transition 2", "Transition 3 (zero)", "Transition 4", "Transition 5 (zero)",
                                     "Show all vectors"}));
    sub->actions().back()->trigger();
    EXPECT_TRUE(tree->FShowTDMVect);
    EXPECT_GT(ShownVectors.VectorsCount(), 0);
    for (QAction* a : menu->actions())
        if (a->text() == "Clear") a->trigger();
    EXPECT_EQ(ShownVectors.VectorsCount(), 0);
    EXPECT_FALSE(tree->FShowTDMVect);

    // With more than 30 states the submenu lists 30 and "Show all vectors".
    auto* node = dynamic_cast<TMainNodeData*>(Node(final));
    node->FGeom->EditSpectrum().SetBandsCount(35);
    tree->RebuildGeomToolsMenu(*node->FGeom);
    for (QAction* a : tree->TransDMMenu()->actions())
        if (a->menu() != nullptr) sub = a->menu();
    ASSERT_EQ(sub->actions().size(), 31);
    EXPECT_EQ(sub->actions()[29]->text(), "Transition 30 (zero)");
    EXPECT_EQ(sub->actions()[30]->text(), "Show all vectors");
}

TEST_F(DataExplorerTest, VibrationStandsAtTheFullDisplacementAQuarterCycleOn) {
    ASSERT_TRUE(Open("gaussian/freq_dvb_ir.out"));
    const TJobData& job = ResultData.Job(ResultData.JobsCount() - 1);
    ManualTicks ticks(100000);
    tree->freqtimecombo()->setCurrentText("2");
    QTreeWidgetItem* modeitem = nullptr;
    for (QTreeWidgetItem* item : tree->FlatNodes())
        if (auto* f = dynamic_cast<TFreqNodeData*>(Node(item)); f != nullptr && f->ffreqnum == 0) modeitem = item;
    ASSERT_NE(modeitem, nullptr);
    tree->showdisplcheck()->setChecked(true);
    Click(modeitem);
    EXPECT_GT(ShownVectors.VectorsCount(), 0);  // the displacement arrows
    const TStepGeometry& rest = job.GetMainGeometry();
    const TFreqGeometry& mode = job.Frequency(0);
    const double s = tree->FFreqScale;
    ticks.Advance(500);
    tree->ExecFreqTimer();
    for (std::int32_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(atoms[static_cast<std::size_t>(i)]->pos.x, rest[i].x + s * mode[i].x, 1e-9);
        EXPECT_NEAR(atoms[static_cast<std::size_t>(i)]->pos.z, rest[i].z + s * mode[i].z, 1e-9);
    }
    // A longer cycle keeps the phase; Freeze and Restore after a pause go on from it.
    tree->freqtimecombo()->setCurrentText("4");
    tree->ExecFreqTimer();
    EXPECT_NEAR(atoms[0]->pos.x, rest[0].x + s * mode[0].x, 1e-9);
    tree->StopFreqButton()->click();
    ticks.Advance(700);
    tree->StopFreqButton()->click();
    tree->ExecFreqTimer();
    EXPECT_NEAR(atoms[0]->pos.x, rest[0].x + s * mode[0].x, 1e-9);
    ticks.Advance(1000);  // a quarter of 4 s: back at rest
    tree->ExecFreqTimer();
    EXPECT_NEAR(atoms[0]->pos.x, rest[0].x, 1e-9);
    tree->showdisplcheck()->click();
    EXPECT_EQ(ShownVectors.VectorsCount(), 0);
}

TEST_F(DataExplorerTest, VectorThroughSelectedAtomsGoesOnEveryStep) {
    ASSERT_TRUE(Open("gaussian/steps_dvb_gopt.out"));
    // The construction itself comes from the current molecule's vector unit; here a
    // vector from the first selected atom to the second.
    const auto saved = ResultDataHooks.AddVectorBySelected;
    ResultDataHooks.AddVectorBySelected = [](const TMolData& mol, const TIntArray& sel, TShownVectors& v) {
        v.AddVector(mol.Atom(sel[0]).Pos, SubstrVects(mol.Atom(sel[1]).Pos, mol.Atom(sel[0]).Pos), vtcustom);
    };
    // The trajectory tools work in the standard orientation.
    Click(Item(ResultData.Job(0).Geometry(0).Name));
    ASSERT_TRUE(tree->SetOrient(0));
    Click(tree->fJobsNodes[0]);
    selected.AddSelected(TIntArray{0});
    tree->AddVectorsBy2AtomsActionExecute();
    EXPECT_EQ(ui->entries.back().text, "At least 2 atoms must be selected.");
    selected.AddSelected(TIntArray{1});
    ASSERT_EQ(tree->TrajModificationActions().size(), 9u);
    tree->TrajModificationActions()[1]->trigger();
    const TJobData& job = ResultData.Job(0);
    for (std::int32_t g = 0; g < job.GeometriesCount(); ++g) {
        ASSERT_EQ(job.Geometry(g).ShownVectors().VectorsCount(), 1) << g;
        const TShownVector& v = job.Geometry(g).ShownVectors().Vector(0);
        EXPECT_NEAR(v.vect.VectRad(), SubstrVects(job.Geometry(g)[1], job.Geometry(g)[0]).VectRad(), 1e-9);
    }
    // Refusals in their order: without vectors the vector is asked for before the atom.
    ui->entries.clear();
    tree->AddPlanesPerpToVectPassActionExecute();
    EXPECT_EQ(ui->entries.back().text, "The scene must contain 1 or more vectors.");
    ShownVectors.AddVector({0, 0, 0}, {1, 0, 0}, vtcustom);
    tree->AddPlanesPerpToVectPassActionExecute();
    EXPECT_EQ(ui->entries.back().text, "The scene must contain one selected atom.");
    ResultDataHooks.AddVectorBySelected = saved;
}

TEST_F(DataExplorerTest, CommonOrientationRenamesTheFrameAndSwitchesOffForces) {
    ASSERT_TRUE(Open("gaussian/steps_dvb_gopt.out"));
    Click(Item(ResultData.Job(0).Geometry(0).Name));
    ASSERT_TRUE(tree->SetOrient(0));
    Click(tree->fJobsNodes[0]);
    tree->SetCommonOrientActionExecute();
    const TJobData& job = ResultData.Job(0);
    EXPECT_TRUE(job.FCustomOrientSet);
    EXPECT_EQ(job.SourceAtoms(0).orientname, "Geometry modified by Quillomar");
    Click(Item(job.Geometry(3).Name));
    EXPECT_EQ(tree->OrientsCombo()->itemText(0).toStdString(), "Geometry modified by Quillomar");
    EXPECT_FALSE(tree->ShowGradCheck()->isEnabled());
    EXPECT_FALSE(tree->DipoleCheck()->isEnabled());
}

}  // namespace
}  // namespace qm::test
