// The result tree window: the menus and buttons of the frequency, trajectory and graph
// commands, added to the panels the window builds (job, scan, frequency and geometry
// panels) and to the top node's own panel.
#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/optionsdata.h"
#include "app/ui/Form.h"
#include "charts/ui/scan2dgraph_u.h"
#include "charts/ui/scangraph_u.h"
#include "current/Molecules.h"
#include "current/SceneGeneration.h"
#include "current/Selection.h"
#include "current/ShownVaries.h"
#include "molecule/PointGroup_U.h"
#include "platform/ui_services.h"
#include "results/resultdata_store.h"
#include "resulttree/TrajectoryTools.h"
#include "resulttree/ui/nodedata_u.h"
#include "resulttree/ui/resulttree_toolhooks.h"
#include "resulttree/ui/withresultdata_u.h"
#include "styles/ui/AnimCommands_u.h"

namespace qm {

namespace {

// The point groups of the proximity menu: (first tag, last tag) of each submenu.
struct TGroupMenu {
    const char* title;
    // Both ends are inclusive indices into AllPointGroups, the same numbers that
    // ProxPointGroupClick receives.
    std::int32_t first;
    std::int32_t last;
};
// The ranges join without gaps from 2 to 91. Tags 0 and 1 and tags 92 to 98 are added directly to
// the parent menu, so a change in the order of AllPointGroups means adjusting this table and those
// two places together.
constexpr std::array<TGroupMenu, 7> GroupMenus{{{"Cn", 2, 16},
                                                {"S2n", 17, 24},
                                                {"Cnv", 25, 39},
                                                {"Cnh", 40, 54},
                                                {"Dn", 55, 69},
                                                {"Dnd", 70, 76},
                                                {"Dnh", 77, 91}}};

// A parameter of the 2, 3 or 4 selected atoms, or the message.
bool SelectedVari(TVariInfo& vari) {
    // The count is checked before the parameter is requested: 2 atoms give a distance, 3 an angle,
    // 4 a dihedral. On false the user has already seen the message and vari is untouched, so
    // callers simply stop.
    if (selected.selnum < 2 || selected.selnum > 4) {
        Ui().ShowMessage("2,3 or 4 atoms must be selected.");
        return false;
    }
    vari = selected.GetVariOrExcept();
    return true;
}

}  // namespace

// Fills one menu and is called for three: the job and top node menus pass false, the scan menu
// passes true. The flag adds the commands for pasting, duplicating and deleting a trajectory.
void Tresultdataform::BuildTrajectoryMenu(QMenu& menu, bool scannode) {
    menu.addAction("Export all atomic coordinates into M*3N table", this, [this] { ExportToM3NCoordTableActionExecute(); });
    menu.addAction("Save all atomic coordinates into .xyz file with multiple structures", this,
                   [this] { ExportToMXYZCoordsActionExecute(); });
    menu.addAction("Copy trajectory to Clipboard as .xyz file with multiple structures", this,
                   [this] { CopyCurTrajToClipboardActionExecute(); });
    if (scannode) {
        menu.addAction("Paste trajectory from clipboard and append it to current one", this,
                       [this] { AppendTrajFromClpbrdActionExecute(); });
        QMenu* compare = menu.addMenu("Paste trajectory from clipboard and compare it with current one");
        // The position in this array fixes the comparison number, which is the index plus one.
        // "Show max differences of bond angles" at index 5 is sent as 6, so reordering the
        // captions would make items run a different comparison.
        static constexpr std::array<const char*, 7> comparisons{
            "Show root-mean-square differences of coordinates", "Show mean differences of bond lengths",
            "Show mean differences of bond angles",             "Show mean differences of dihedrals",
            "Show max differences of bond lengths",             "Show max differences of bond angles",
            "Show max differences of dihedrals"};
        for (std::int32_t tag = 1; tag <= 7; ++tag)
            compare->addAction(comparisons[static_cast<std::size_t>(tag - 1)], this,
                               [this, tag] { PasteAndCompareTrajActionExecute(tag); });
    }
    menu.addAction("Add current structure in main window to trajectory", this, [this] { AddCurStructToCurentTraj(); });
    if (scannode)
        menu.addAction("Duplicate trajectory with new value(s) of selected geometrical parameter", this,
                       [this] { DuplTrajWithNewVariSelNActionExecute(); });
    menu.addAction("Compute velocities and forces by atomic coordinates in near steps", this,
                   [this] { CompVelsByCoordsActionExecute(); });
    QAction* inputs = menu.addAction("Create multiple input files for each step", this,
                                     [this] { CreateMultInpFilesActionExecute(); });
    // The hook is looked at on each opening instead of once at construction, so a hook installed
    // after the menu was built still enables the item. Using the action as context ends the
    // connection when the action is destroyed.
    connect(&menu, &QMenu::aboutToShow, inputs,
            [inputs] { inputs->setEnabled(static_cast<bool>(ResultTreeToolHooks.CreateMultImpFiles)); });
    if (scannode) menu.addAction("Delete this trajectory", this, [this] { DeleteTrajActionExecute(); });
    QMenu* graphs = menu.addMenu("Show graph");
    graphs->addAction("Energy", this, [this] { ShowTrGraphEnergyActionExecute(); });
    graphs->addAction("Geometrical parameter specified by selected atoms (distance/angle/dihedral)", this,
                      [this] { ShowTrGraphGeomParActionExecute(); });
    // Here the index itself is the graph number, counted from 0, unlike the comparison numbers
    // above: "Distance between the vector and selected atom" is 3.
    static constexpr std::array<const char*, 5> vectgraphs{
        "Angle between two vectors", "Angle between two planes", "Angle between the plane and the vector",
        "Distance between the vector and selected atom", "Distance between the plane and selected atom"};
    for (std::int32_t g = 0; g < 5; ++g)
        graphs->addAction(vectgraphs[static_cast<std::size_t>(g)], this, [this, g] { ShowTrGraphVectPlaneExecute(g); });
    graphs->addAction("First geometrical parameter vs second geometrical parameter", this,
                      [this] { ShowTrGraphFirstParamVsSecondActionExecute(); });
    graphs->addAction("Numbers of monomers, dimers, trimers etc. (formed via H-bonds)", this,
                      [this] { ShowTrGraphsMonomersDimersActionExecute(); });
}

void Tresultdataform::BuildResultTreeTools() {
    // ---- The job panel: frequency items, scanned and optimised parameters, the
    // trajectory commands and the scan graphs.
    QMenu& job = *FJobToolsMenu;
    // The node is looked up when the item is clicked, not when the menu is built, so the command
    // follows the current selection. Without a node, a job or a scan in the job it does nothing.
    job.addAction("Save scan animation", this, [this] {
        if (selectednode != nullptr && selectednode->Job() != nullptr && selectednode->Job()->JobTypeHasScan())
            PrepareScanAnimation(selectednode->fjobnum);
    });
    // The submenu is located by its object name. If no child has that name, the job menu gets no
    // trajectory commands and the rest is still built.
    if (auto* traj = job.findChild<QMenu*>("JobTrajMenu")) BuildTrajectoryMenu(*traj, false);
    QAction* scanned = job.addAction("Show scanned parameter on image", this, [this] { Showscannedparameteronimage1Click(); });
    // Showscannedparameteronimage1Click reads this mark to choose between showing and clearing, so
    // the item has to stay checkable.
    scanned->setCheckable(true);
    QMenu* optvaries = job.addMenu("Show internal parameters used in optimization");
    optvaries->addAction("Show distances", this, [this] { ShowOptVaries(true, false, false); });
    optvaries->addAction("Show angles", this, [this] { ShowOptVaries(false, true, false); });
    optvaries->addAction("Show dihedrals", this, [this] { ShowOptVaries(false, false, true); });
    optvaries->addAction("Show all", this, [this] { ShowOptVaries(true, true, true); });
    // Clears the same list that the scanned parameter item fills, so that parameter disappears
    // from the picture as well, while the item's mark is not touched here.
    optvaries->addAction("Clear all", this, [this] {
        ShownVaries.Clear();
        GenerateScene();
        FMainForm.OrderDrawing(true);
    });
    job.addAction("Find frequencies in which the selected atoms are mostly involved", this, [this] { SearchFreqsItemClick(); });
    job.addAction("Compute enthropy and Gibbs energy without low frequencies", this,
                  [this] { ComputeenthropyandGibbsenergywithoutlowfrequencies1Click(); });
    QMenu* hessian = job.addMenu("Calculate frequencies by Hessian");
    hessian->addAction("Compute frequencies", this, [this] { Computefrequenciesbyhessian1Click(); });
    QMenu* show = hessian->addMenu("Show Hessian");
    show->addAction("In source coordinates", this, [this] { ShowHessian(false); });
    show->addAction("In mass-weighted coordinates", this, [this] { ShowHessian(true); });
    QMenu* settings = hessian->addMenu("Settings");
    QAction* project = settings->addAction("Perform the elimitation of 6 translational/rotational modes");
    // The mark mirrors a stored option and is not a state of its own; UpdateJobToolsItems sets it
    // again from Options whenever the job menu opens.
    project->setCheckable(true);
    // The item's own toggle is undone: the handler sets the mark from the option.
    connect(project, &QAction::triggered, this, [this] { PerfTrRotModesElimCheckClick(); });
    settings->addAction("Set custom isotopes for the frequencies computation", this,
                        [this] { Setcustomisotopesforthefrequenciescomputation1Click(); });
    // Item states are worked out just before the menu appears, so a change of selection or data
    // needs no separate update of the menu.
    connect(&job, &QMenu::aboutToShow, this, [this] { UpdateJobToolsItems(); });

    auto* viewscan = new QPushButton("View scan graph", FJobPanel);
    viewscan->setObjectName("ViewScanGraphButton");
    // The button is the parent and therefore owns the menu; the member is a plain pointer for
    // later use by ViewScanGraphButtonClick.
    FScanGraphMenu = new QMenu(viewscan);
    FScanGraphMenu->setObjectName("ScanGraphMenu");
    // Evaluated at click time, with -1 standing for no selected node. The graph actions capture
    // this small lambda by value because they outlive this function, and a reference to it would
    // dangle.
    const auto jobnum = [this] { return selectednode != nullptr ? selectednode->fjobnum : -1; };
    // The second argument selects the quantity: 0 energy, 1 RMS gradient, 2 max gradient.
    FScanGraphMenu->addAction("Energy vs scan step", this, [this, jobnum] { ScanGraphForm().ViewScanGraph(jobnum(), 0); });
    FScanGraphMenu->addAction("RMS gradient vs scan step", this,
                              [this, jobnum] { ScanGraphForm().ViewScanGraph(jobnum(), 1); });
    FScanGraphMenu->addAction("Max gradient vs scan step", this,
                              [this, jobnum] { ScanGraphForm().ViewScanGraph(jobnum(), 2); });
    // The selected atoms are read at the click. With fewer than 2 or more than 4 of them
    // SelectedVari reports the problem and no graph opens.
    FScanGraphMenu->addAction("Energy vs parameter specified by selected atoms", this, [this, jobnum] {
        TVariInfo vari;
        if (SelectedVari(vari)) ScanGraphForm().ViewScanFromParamGraph(jobnum(), vari);
    });
    FScanGraphMenu->addAction("Parameter specified by selected atoms vs scan step", this, [this, jobnum] {
        TVariInfo vari;
        if (SelectedVari(vari)) ScanGraphForm().ViewScanParamFromStepGraph(jobnum(), vari);
    });
    FScanGraphMenu->addAction("3d scan graph", this, [this, jobnum] { Scan2dGraphForm().ViewScanGraph(jobnum(), 0); });
    connect(viewscan, &QPushButton::clicked, this, [this, viewscan] {
        // The negative offsets open the menu 20 pixels left of and above the button's top left
        // corner, in global coordinates as popup expects.
        FScanGraphMenu->popup(viewscan->mapToGlobal(QPoint(-20, -20)));
    });
    // Index 1 puts the button second in the row. With another layout type the cast gives null and
    // the button is not placed in any layout.
    if (auto* row = qobject_cast<QHBoxLayout*>(FJobPanel->layout())) row->insertWidget(1, viewscan);

    // ---- The scan panel: convergence graphs, animation, dynamics graphs, trajectory.
    FOptToolsButton = new QPushButton("Tools", FOptPanel);
    FOptToolsButton->setObjectName("OptToolsButton");
    connect(FOptToolsButton, &QPushButton::clicked, this, [this] { OptToolsButtonClick(); });
    if (auto* form = qobject_cast<QFormLayout*>(FOptPanel->layout())) form->addRow(FOptToolsButton);
    // This menu is not attached to the button. OptToolsButtonClick sets the item states first and
    // then opens it, so it has to be opened through that handler.
    FOptConvergenceMenu = new QMenu(FOptToolsButton);
    FOptConvergenceMenu->setObjectName("OptConvergenceMenu");
    QMenu* conv = FOptConvergenceMenu->addMenu("Show optimization convergence");
    // The numbers passed by these items run from 0 to 7 through the lambda submenu. The captions
    // that can be greyed out are also looked up by text in OptToolsButtonClick.
    conv->addAction("Energy vs step N", this, [this] { ViewOptGraphClick(0); });
    conv->addAction("Max force vs step N", this, [this] { ViewOptGraphClick(1); });
    conv->addAction("RMS force vs step N", this, [this] { ViewOptGraphClick(2); });
    QMenu* lambdas = conv->addMenu("Lambdas vs Step N");
    lambdas->addAction("Lambda 1", this, [this] { ViewOptGraphClick(3); });
    lambdas->addAction("Lambda 2", this, [this] { ViewOptGraphClick(4); });
    lambdas->addAction("Lambda sc", this, [this] { ViewOptGraphClick(5); });
    lambdas->addAction("Lambda", this, [this] { ViewOptGraphClick(6); });
    conv->addAction("Delta energy vs step N", this, [this] { ViewOptGraphClick(7); });
    QMenu* prox = conv->addMenu("Proximity to symmetry point group vs step N");
    // Caption and tag are separate on purpose: the caption is merely displayed, while the tag,
    // captured by value, decides which group is computed.
    const auto addgroup = [this](QMenu* menu, std::int32_t tag, const QString& caption) {
        menu->addAction(caption, this, [this, tag] { ProxPointGroupClick(tag); });
    };
    addgroup(prox, 0, "Ci");
    addgroup(prox, 1, "Cs");
    for (const TGroupMenu& g : GroupMenus) {
        QMenu* sub = prox->addMenu(g.title);
        // The upper bound is included: "Cn" with 2 to 16 gives 15 items and "S2n" with 17 to 24
        // gives 8.
        for (std::int32_t tag = g.first; tag <= g.last; ++tag) {
            QString caption = QString::fromLatin1(AllPointGroups[static_cast<std::size_t>(tag)].data(),
                                                  static_cast<qsizetype>(AllPointGroups[static_cast<std::size_t>(tag)].size()));
            // The first S2n entry gets a clearer caption, since a twofold improper rotation is an
            // inversion. Its tag remains 17, so the click still takes the name at that index and
            // not the Ci item's tag 0.
            if (tag == 17) caption = "S2 (or Ci)";
            addgroup(sub, tag, caption);
        }
    }
    // The remaining groups start right after the last Dnh tag, 91, and sit directly in the
    // proximity menu.
    for (std::int32_t tag = 92; tag <= 98; ++tag)
        addgroup(prox, tag, QString::fromLatin1(AllPointGroups[static_cast<std::size_t>(tag)].data()));
    QAction* autogroup = prox->addAction("Auto", this, [this] { ProxPointGroupClick(-1); });
    // Without the chooser hook an "Auto" click would end with no series, so the item is enabled
    // only when the hook is set at the moment of opening.
    connect(prox, &QMenu::aboutToShow, autogroup,
            [autogroup] { autogroup->setEnabled(static_cast<bool>(ResultTreeToolHooks.ShowGroupsListForNums)); });
    FOptConvergenceMenu->addAction("Save animation", this, [this] {
        // The cast also handles a null selection: it yields null and no animation is prepared.
        if (auto* node = dynamic_cast<TStepsCommonNodeData*>(selectednode)) PrepareOptAnimation(node->fjobnum, node->fscannum);
    });
    // OptToolsButtonClick enables this submenu by caption according to the scan's BOMD data. The
    // top node's menu has a submenu with the same title, but it lies in a separate menu tree and
    // is not reached by that search.
    QMenu* bomd = FOptConvergenceMenu->addMenu("BOMD graph");
    // The index is the graph kind handed to the handlers. The order matters twice, because the top
    // node's menu reuses the first three captions with the same indices.
    static constexpr std::array<const char*, 4> bomdcaptions{
        "Kinetic energy vs time in femtoseconds", "Potential energy vs time in femtoseconds",
        "Total energy vs time in femtoseconds", "Selected geometrical parameter vs time in femtoseconds"};
    for (std::int32_t k = 0; k < 4; ++k)
        bomd->addAction(bomdcaptions[static_cast<std::size_t>(k)], this, [this, k] { ScanBOMDGraphClick(k); });
    QMenu* scantraj = FOptConvergenceMenu->addMenu("Trajectory processing and analysis tools");
    QMenu* scanmods = scantraj->addMenu("Make modifications of all geometies in the trajectory");
    // The same action objects are inserted here and in the top node's menu. Qt does not transfer
    // ownership on insertion, and a state change of one action shows in both menus. The actions
    // must already exist when this loop runs, otherwise the submenu remains empty.
    for (QAction* action : FTrajModActions) scanmods->addAction(action);
    BuildTrajectoryMenu(*scantraj, true);

    // ---- The frequency panel.
    auto* freqtools = new QPushButton("Tools", FFreqPanel);
    freqtools->setObjectName("FreqToolsButton");
    FFreqToolsMenu = new QMenu(freqtools);
    FFreqToolsMenu->setObjectName("FreqToolsMenu");
    FFreqToolsMenu->addAction("Save frequencies animation", this, [this] { Savefrequenciesanimation1Click(); });
    FFreqToolsMenu->addAction("Get displaced geometry", this, [this] { Getdisplacedgeometry1Click(); });
    // Opens the menu 5 pixels to the right of the button, level with its top edge.
    connect(freqtools, &QPushButton::clicked, this, [this, freqtools] {
        FFreqToolsMenu->popup(freqtools->mapToGlobal(QPoint(freqtools->width() + 5, 0)));
    });
    if (auto* form = qobject_cast<QFormLayout*>(FFreqPanel->layout())) form->addRow(freqtools);

    // ---- The geometry panel.
    FGeomToolsMenu->addAction("Get displaced geometry (by energy gradient)", this,
                              [this] { Getdisplacedgeometrybyenergygradient1Click(); });
    auto* scf = new QPushButton("Show SCF convergence", FChargesPanel);
    scf->setObjectName("ShowSCFGraphButton");
    connect(scf, &QPushButton::clicked, this, [this] { ShowSCFGraphButtonClick(); });
    // The row is added only if the panel uses a form layout; the click handler itself ignores
    // nodes that are not TMainNodeData.
    if (auto* form = qobject_cast<QFormLayout*>(FChargesPanel->layout())) form->addRow(scf);

    // ---- The top node's panel.
    FResultDataPanel = new QWidget(widget());
    FResultDataPanel->setObjectName("ResultDataPanel");
    auto* row = new QHBoxLayout(FResultDataPanel);
    row->setContentsMargins(0, 0, 0, 0);
    auto* toptools = new QPushButton("Tools", FResultDataPanel);
    toptools->setObjectName("ResultDataToolsButton");
    row->addWidget(toptools);
    row->addStretch(1);
    FResultDataMenu = new QMenu(toptools);
    FResultDataMenu->setObjectName("ResultDataMenu");
    QMenu* energies = FResultDataMenu->addMenu("Show energies graph");
    energies->addAction("Energy vs step N", this, [this] { ShowEnergyGraphOfResData(); });
    QMenu* topbomd = energies->addMenu("BOMD graph");
    // Stops before index 3, the selected geometrical parameter, so this menu offers just kinetic,
    // potential and total energy.
    for (std::int32_t k = 0; k < 3; ++k)
        topbomd->addAction(bomdcaptions[static_cast<std::size_t>(k)], this, [this, k] { ShowBOMDGraphOfResData(k); });
    FResultDataMenu->addAction("Save trajectory animation", this, [] {
        // Works on all loaded results rather than on the selected node, so an empty job list is
        // the case to catch before the animation is prepared.
        if (ResultData.JobsCount() == 0) return Ui().ShowMessage("No file loaded!");
        PrepareTrajAnimation();
    });
    QMenu* toptraj = FResultDataMenu->addMenu("Trajectory processing and analysis tools");
    QMenu* topmods = toptraj->addMenu("Make modifications of all geometies in the trajectory");
    for (QAction* action : FTrajModActions) topmods->addAction(action);
    // False leaves out the paste, duplicate and delete commands, which are offered for a single
    // scan.
    BuildTrajectoryMenu(*toptraj, false);
    // Checked on each opening, because the loaded jobs can change after the menu has been built.
    connect(FResultDataMenu, &QMenu::aboutToShow, topbomd,
            [topbomd] { topbomd->setEnabled(ResultData.HasBOMDResDataJobs()); });
    connect(toptools, &QPushButton::clicked, this, [this, toptools] {
        FResultDataMenu->popup(toptools->mapToGlobal(QPoint(toptools->width() + 5, 0)));
    });
    // Hidden until the tree reports a current item; from then on the handler below controls the
    // visibility.
    FResultDataPanel->hide();
    if (auto* column = qobject_cast<QVBoxLayout*>(widget()->layout())) column->addWidget(FResultDataPanel);
    // Each change of the current item decides anew: a TResultNodeData shows the panel, and any
    // other node, or none, hides it because the cast yields null.
    connect(FTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current, QTreeWidgetItem*) {
        FResultDataPanel->setVisible(dynamic_cast<TResultNodeData*>(NodeOf(current)) != nullptr);
    });
}

// Recomputes the state of the job menu from the selected node. A missing node or job turns every
// condition false, so the listed items are all disabled. Items are found by exact caption, which
// ties these texts to those in BuildResultTreeTools.
void Tresultdataform::UpdateJobToolsItems() {
    const TJobData* job = selectednode != nullptr ? selectednode->Job() : nullptr;
    const auto enable = [this](const char* caption, bool on) {
        if (QAction* item = FindItem(*FJobToolsMenu, caption)) item->setEnabled(on);
    };
    const bool hashessian = job != nullptr && job->FHessian != nullptr;
    // Disabling the submenu's entry also makes everything below it unreachable, including the
    // Hessian display and the settings.
    enable("Calculate frequencies by Hessian", hashessian);
    // Needs both the Hessian and the isotope editor hook; the item may therefore be grey inside an
    // enabled submenu.
    enable("Set custom isotopes for the frequencies computation",
           hashessian && static_cast<bool>(ResultTreeToolHooks.DoEditCurrIsotopes));
    enable("Find frequencies in which the selected atoms are mostly involved", job != nullptr && job->FrequenciesCount() > 0);
    enable("Compute enthropy and Gibbs energy without low frequencies",
           job != nullptr && job->FrequenciesCount() > 0 && static_cast<bool>(ResultTreeToolHooks.ComputeThermodFuncs));
    enable("Save scan animation", job != nullptr && job->JobTypeHasScan());
    // The same conditions as in Showscannedparameteronimage1Click, with the count tested before
    // element 0 is accessed.
    enable("Show scanned parameter on image",
           job != nullptr && job->FScanParams.FParamsCount > 0 && job->FScanParams.FParams[0].HasVari);
    enable("Show internal parameters used in optimization", job != nullptr && job->FHasOptParams);
    if (QAction* item = FindItem(*FJobToolsMenu, "Perform the elimitation of 6 translational/rotational modes"))
        item->setChecked(Options.FProceesHessRemoveRotVibFreqs);
}

}  // namespace qm
