// The result tree window: the convergence graphs of a scan node (energy, forces, lambda
// values, energy change, closeness to a point group), the scan graphs of a job, the SCF
// convergence of a geometry and the scanned or optimised parameters on the picture.
#include <QMenu>
#include <QPushButton>

#include "app/ui/Form.h"
#include "charts/ui/scan2dgraph_u.h"
#include "charts/ui/scangraph_u.h"
#include "current/MolQueries.h"
#include "current/Molecules.h"
#include "current/SceneGeneration.h"
#include "current/Selection.h"
#include "current/ShownVaries.h"
#include "molecule/MolData_axes.h"
#include "molecule/PointGroup_U.h"
#include "platform/ui_services.h"
#include "results/resultdata_store.h"
#include "resulttree/TrajectoryTools.h"
#include "resulttree/ui/nodedata_u.h"
#include "resulttree/ui/resulttree_toolhooks.h"
#include "resulttree/ui/withresultdata_u.h"

namespace qm {

// Searches depth first in menu order and returns the first exact match, or null. An entry's own
// caption is tested before its submenu is entered, so a submenu such as "BOMD graph" is found by
// its title just like a plain item. Callers repeat the captions literally, so a caption changed
// where the menu is built must be changed in them too.
QAction* Tresultdataform::FindItem(const QMenu& menu, const QString& caption) {
    for (QAction* action : menu.actions()) {
        if (action->text() == caption) return action;
        if (action->menu() != nullptr)
            if (QAction* found = FindItem(*action->menu(), caption)) return found;
    }
    return nullptr;
}

void Tresultdataform::OptToolsButtonClick() {
    auto* node = dynamic_cast<TStepsCommonNodeData*>(selectednode);
    TJobData* job = node != nullptr ? node->Job() : nullptr;
    // A null job also covers a null node, so the node is dereferenced safely after the first test.
    // The scan number is a zero-based index: with 2 scans, 0 and 1 pass and 2 returns without
    // opening the menu.
    if (job == nullptr || node->fscannum < 0 || node->fscannum >= job->ScanCount()) return;
    const TScanBorderData& scan = job->ScanBorder(node->fscannum);
    const TStepGeometry* first = job->GeometryPtr(scan.firstgeometry);
    // A last geometry below the first means the scan has no steps, and then no menu is shown.
    if (scan.lastgeometry < scan.firstgeometry || first == nullptr) return;
    const auto enable = [this](const char* caption, bool on) {
        if (QAction* item = FindItem(*FOptConvergenceMenu, caption)) item->setEnabled(on);
    };
    // The flags of the scan's first geometry decide for the whole scan; later steps are not
    // examined.
    enable("Max force vs step N", first->FHasMaxRMSGradient);
    enable("RMS force vs step N", first->FHasMaxRMSGradient);
    // This caption belongs to a submenu, so disabling its entry closes off the four lambda graphs
    // together.
    enable("Lambdas vs Step N", first->FHasLambdas);
    enable("Delta energy vs step N", first->FHasLambdaDeltaEnergy);
    enable("BOMD graph", job->HasBomdData(node->fscannum));
    FOptConvergenceMenu->popup(FOptToolsButton->mapToGlobal(QPoint(FOptToolsButton->width() + 5, 0)));
}

// The kind comes from the menu: 0 energy, 1 max force, 2 RMS force, 3 to 6 the lambdas, 7 energy
// change. It is passed on unchanged, so menu and graph window must keep the same numbering.
void Tresultdataform::ViewOptGraphClick(std::int32_t kind) {
    auto* node = dynamic_cast<TStepsCommonNodeData*>(selectednode);
    if (node == nullptr) return;
    ScanGraphForm().ViewOptGraph(node->fjobnum, node->fscannum, kind);
}

void Tresultdataform::ProxPointGroupClick(std::int32_t tag) {
    auto* node = dynamic_cast<TStepsCommonNodeData*>(selectednode);
    const TJobData* job = node != nullptr ? node->Job() : nullptr;
    if (job == nullptr || AtomsCount == 0) return;
    // The tag is an index into AllPointGroups. Any value outside it, such as the -1 of the "Auto"
    // item, selects "Auto".
    const std::string name =
        tag < 0 || tag >= PointGroupsCount ? std::string("Auto") : std::string(AllPointGroups[static_cast<std::size_t>(tag)]);
    std::optional<TStepSeries> series;
    try {
        if (ResultTreeToolHooks.ShowGroupsListForNums) {
            TMoldataWithA mol;
            // The principal axes are set on this local molecule, which serves only as input to the
            // chooser.
            mol.Assign(GetCurMolData());
            mol.SetPrincipalAxes();
            TPointGroup group;
            TNumsGroup nums;
            if (!ResultTreeToolHooks.ShowGroupsListForNums(name, mol, group, nums)) return;
            series = PointGroupProximitySeries(*job, group, nums);
        } else if (name != "Auto") {
            // Without the chooser the best-fitting candidate of the named group is taken.
            series = PointGroupProximitySeries(*job, name);
        }
    } catch (const std::exception& e) {
        Ui().ShowError(e.what());
        return;
    }
    // "Auto" without the chooser reaches this point with no series, and no graph is opened.
    if (!series) return;
    ScanGraphForm().ViewCustomDataGraph(series->x, series->y, "Proximity to " + name + " point group", "N", "RMSD",
                                        false);
}

void Tresultdataform::ViewScanGraphButtonClick() {
    if (FScanGraphMenu == nullptr) return;
    FScanGraphMenu->popup(QCursor::pos());
}

void Tresultdataform::Showscannedparameteronimage1Click() {
    QAction* item = FindItem(*FJobToolsMenu, "Show scanned parameter on image");
    const TJobData* job = selectednode != nullptr ? selectednode->Job() : nullptr;
    if (item == nullptr) return;
    // Qt changes the mark before it emits the signal, so this reads the new state. Unchecking
    // empties the whole list, including parameters added by ShowOptVaries.
    if (item->isChecked()) {
        // The count is tested before element 0 is read. Just the first scanned parameter is shown,
        // even if the scan has several.
        if (job != nullptr && job->FScanParams.FParamsCount > 0 && job->FScanParams.FParams[0].HasVari)
            ShownVaries.AddVari(job->FScanParams.FParams[0].Vari);
    } else {
        ShownVaries.Clear();
    }
    GenerateScene();
    FMainForm.OrderDrawing(true);
}

// Nothing is cleared first, so choices add up: "Show distances" followed by "Show angles" leaves
// both kinds listed until "Clear all".
void Tresultdataform::ShowOptVaries(bool showdist, bool showang, bool showang2) {
    const TJobData* job = selectednode != nullptr ? selectednode->Job() : nullptr;
    if (job == nullptr || !job->FHasOptParams) return;
    for (const TVariInfo& vari : job->FOptParams) {
        // Each flag admits one parameter type; a parameter of any other type is skipped even by
        // "Show all".
        const bool chosen = (vari.typ == vtRange && showdist) || (vari.typ == vtAngle && showang) ||
                            (vari.typ == vtAngle2 && showang2);
        if (chosen) ShownVaries.AddVariToDemonstrate(vari);
    }
    GenerateScene();
    FMainForm.OrderDrawing(true);
}

void Tresultdataform::ShowSCFGraphButtonClick() {
    auto* node = dynamic_cast<TMainNodeData*>(selectednode);
    if (node == nullptr) return;
    ScanGraphForm().ViewSCFConvergenceGraph(node->fjobnum, node->FGeom);
}

}  // namespace qm
