// The result tree window: creation, the panels, rebuilding, clearing, docking, deleting.
#include "resulttree/ui/withresultdata_u.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/ui/Form.h"
#include "app/ui/Form_links.h"
#include "current/SceneGeneration.h"
#include "foundation/outproc_u.h"
#include "foundation/simplefuncs_text.h"
#include "resulttree/ResultTreePlan.h"
#include "orbitals/resultdata_surfgeometry.h"
#include "resulttree/ui/gridnodes_u.h"
#include "resulttree/ui/nodedata_u.h"
#include "results/resultdata_store.h"
#include "styles/Animation_u.h"

namespace qm {

// Builds and runs the dock window that shows the loaded results as a tree, with a panel of
// controls below it for certain kinds of node. UpdateWithData turns the plan made from ResultData
// into tree items and a parallel list of node objects. Selecting an item goes through
// datatreeChange, which takes the focus from the old node object and gives it to the new one.
// Deletions change ResultData first and then rebuild the whole tree. While the window floats the
// tree may stand empty, with the old selection remembered as a position, until the window is
// activated or docked again.
Tresultdataform* resultdataform = nullptr;

namespace {

// Both time combos are filled from this list, and the constructor picks their defaults by index: 3
// gives "0.5" and 5 gives "2". Inserting or reordering entries moves those defaults.
constexpr std::array<const char*, 8> TimeItems = {"0.05", "0.1", "0.2", "0.5", "1", "2", "5", "10"};

QComboBox* MakeCombo(QWidget* parent, const char* name) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    return combo;
}

QCheckBox* MakeCheck(QWidget* parent, const char* name, const char* caption) {
    auto* check = new QCheckBox(QString::fromLatin1(caption), parent);
    check->setObjectName(name);
    return check;
}

// A panel below the tree, hidden until a node of its kind gets the focus.
QWidget* MakePanel(QWidget* parent, const char* name) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    panel->hide();
    return panel;
}

}  // namespace

// ---------------------------------------------------------------------------------
// Creation

Tresultdataform::Tresultdataform(TMainForm& mainform) : QDockWidget(&mainform), FMainForm(mainform) {
    setObjectName("resultdataform");
    setWindowTitle("Data Explorer");
    setFeatures(DockWidgetClosable | DockWidgetMovable | DockWidgetFloatable);
    setAllowedAreas(Qt::LeftDockWidgetArea);
    BuildControls();
    BuildResultTreeTools();
    // The combos are already connected by BuildControls, so each call that changes the text also
    // runs its change handler, here inside the constructor. Whatever those handlers use must be
    // built before this point.
    FStepTimeCombo->setCurrentIndex(3);  // 0.5 s
    FFreqTimeCombo->setCurrentIndex(5);  // 2 s
    FFreqScaleCombo->setCurrentIndex(2);  // 0.5
    FFreqScale = 0.5;
    FFreqThreshold = 0.01;
    // -1 means that no selection is remembered, so a restoring rebuild falls back to the first
    // job's node.
    FLastSelectedNodeNum = -1;
    // Slots are indexed by job number and null where a job has no node. UpdateWithData replaces
    // the vector only when there are more jobs than slots, so with 20000 slots that first happens
    // at 20001 jobs.
    fJobsNodes.assign(20000, nullptr);
    connect(this, &QDockWidget::topLevelChanged, this, [this](bool floating) {
        if (floating)
            WindowLeftDock();
        else
            WindowCameIntoDock();
    });
}

Tresultdataform::~Tresultdataform() {
    // The animation and the focused node are ended first, while the tree items, panels and node
    // objects they may use still exist.
    if (FGoingStepsAnimation) CancelStepsAnimation();
    if (selectednode != nullptr) {
        selectednode->LostFocus();
        selectednode = nullptr;
    }
    // With the filters off, events raised during the teardown can no longer reach eventFilter,
    // whose FormActivate could start a rebuild of the tree.
    FTree->removeEventFilter(this);
    FTree->viewport()->removeEventFilter(this);
    removeEventFilter(this);
    {
        // Clearing the tree can change its current item. Without the blocker datatreeChange could
        // run and call into node objects of items that are going away.
        const QSignalBlocker blocker(FTree);
        FTree->clear();
    }
    FNodeObjects.clear();
    // The global is reset only if it still points here, so destroying an older form leaves a newer
    // one registered.
    if (resultdataform == this) resultdataform = nullptr;
}

void Tresultdataform::BuildControls() {
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);
    FTree = new QTreeWidget(body);
    FTree->setObjectName("datatree");
    FTree->setHeaderHidden(true);
    FTree->setColumnCount(1);
    FTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FTree->setSelectionMode(QAbstractItemView::SingleSelection);
    FTree->setContextMenuPolicy(Qt::CustomContextMenu);
    // Two filters are needed because keyboard focus events go to the tree itself, while mouse
    // presses go to its viewport.
    FTree->installEventFilter(this);
    FTree->viewport()->installEventFilter(this);
    column->addWidget(FTree, 1);
    connect(FTree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem*) { datatreeChange(current); });

    FRightClickMenu = new QMenu(this);
    FRightClickMenu->setObjectName("DataTreeRightClickMenu");
    FRightClickMenu->addAction("Delete selected item from data tree", this,
                               [this] { Deletethisitemfromdatatree1Click(); });
    // The menu acts on selectednode, not on the item under the mouse, so it stays closed while no
    // node has the focus. The position arrives in viewport coordinates, hence the mapping through
    // the viewport.
    connect(FTree, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (selectednode != nullptr) FRightClickMenu->popup(FTree->viewport()->mapToGlobal(pos));
    });

    FJobPanel = BuildJobPanel();
    FChargesPanel = BuildChargesPanel();
    FOptPanel = BuildOptPanel();
    FFreqPanel = BuildFreqPanel();
    // The panels were made as children of the dock window and move into the body here, so that the
    // column layout can manage them below the tree. They stay hidden until a node shows its own.
    for (QWidget* panel : {FJobPanel, FChargesPanel, FOptPanel, FFreqPanel}) {
        panel->setParent(body);
        panel->hide();
        column->addWidget(panel);
    }
    BuildGridPanels(*body, *column);
    BuildResultCommands();
    setWidget(body);
    installEventFilter(this);
}

QWidget* Tresultdataform::BuildJobPanel() {
    QWidget* panel = MakePanel(this, "JobPanel");
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    FJobToolsButton = new QToolButton(panel);
    FJobToolsButton->setObjectName("JobToolsButton");
    FJobToolsButton->setText("Tools");
    FJobToolsButton->setPopupMode(QToolButton::InstantPopup);
    FJobToolsMenu = new QMenu(FJobToolsButton);
    FJobToolsMenu->setObjectName("JobToolsMenu");
    FClearBondsAction = FJobToolsMenu->addAction("Clear all bonds extracted from the file", this,
                                                 [this] { Clearallbondsreadfromthefile1Click(); });
    QMenu* traj = FJobToolsMenu->addMenu("Trajectory processing and analysis tools");
    traj->setObjectName("JobTrajMenu");
    QMenu* mods = traj->addMenu("Make modifications of all geometies in the trajectory");
    // Each caption is paired with the member function it runs. The array size is written out, so a
    // new entry needs the 9 raised as well.
    const std::array<std::pair<const char*, void (Tresultdataform::*)()>, 9> modactions = {{
        {"Insert dummy atoms into centers of selected", &Tresultdataform::InsertDummiesIntoSelCentersActionExecute},
        {"Add vector by 2 or more selected atoms", &Tresultdataform::AddVectorsBy2AtomsActionExecute},
        {"Add plane comprising 3 or more selected atoms", &Tresultdataform::AddPlanesBy3AtomsActionExecute},
        {"Add vector perpendicular to last plane and passing through selected atom",
         &Tresultdataform::AddVectsPerpToPlanePassActionExecute},
        {"Add plane perpendicular to last vector and passing through selected atom",
         &Tresultdataform::AddPlanesPerpToVectPassActionExecute},
        {"Add 2 dummy atoms by last vector", &Tresultdataform::Add2DummiesByVectActionExecute},
        {"Add 4 dummy atoms by last plane", &Tresultdataform::Add4DummiesByPlaneActionExecute},
        {"Project selected atom on last vector", &Tresultdataform::ProjectSelAtomsOnVectsActionExecute},
        {"Project selected atom on last plane", &Tresultdataform::ProjectSelAtomsOnPlanesActionExecute},
    }};
    for (const auto& [caption, handler] : modactions) {
        auto* action = new QAction(QString::fromLatin1(caption), this);
        // The member pointer is captured by value, because the table is a local that is gone when
        // the action is triggered.
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        mods->addAction(action);
        FTrajModActions.push_back(action);
    }
    traj->addAction("Set common orientations for all geometries (for selected atoms or whole molecule)", this,
                    [this] { SetCommonOrientActionExecute(); });
    traj->addAction("Clear vectors/planes", this, [this] { ClearVectsPlanesActionExecute(); });
    FJobToolsButton->setMenu(FJobToolsMenu);
    row->addWidget(FJobToolsButton);
    row->addStretch(1);
    return panel;
}

QWidget* Tresultdataform::BuildOptPanel() {
    QWidget* panel = MakePanel(this, "OptPanel");
    auto* form = new QFormLayout(panel);
    form->setContentsMargins(0, 0, 0, 0);
    FStepTimeCombo = MakeCombo(panel, "steptimecombo");
    FStepTimeCombo->setEditable(true);
    for (const char* item : TimeItems) FStepTimeCombo->addItem(QString::fromLatin1(item));
    form->addRow("Step time, s", FStepTimeCombo);
    // The combo is editable, so the signal comes with every keystroke as well as with a choice
    // from the list. The handler therefore also meets half-typed text such as "0." or an empty
    // string. Connecting after the items are added keeps the filling from calling it.
    connect(FStepTimeCombo, &QComboBox::currentTextChanged, this, [this](const QString&) { steptimecomboChange(); });
    FSmoothCheck = MakeCheck(panel, "softedmovingcheck", "Smooth animation");
    form->addRow(FSmoothCheck);
    FAnimateCheck = MakeCheck(panel, "animatecheck", "Animate optimization steps");
    form->addRow(FAnimateCheck);
    // The clicked signal comes from the user only. Code that sets or clears the check box with
    // setChecked does not start or stop anything through this handler.
    connect(FAnimateCheck, &QCheckBox::clicked, this, [this] { animatecheckClick(); });
    FOrientsCombo1 = MakeCombo(panel, "OrientsCombo1");
    form->addRow("Orientation", FOrientsCombo1);
    // The activated signal is sent for a user's choice only, so clearing or filling the list in
    // code does not come through MirrorClicked.
    connect(FOrientsCombo1, &QComboBox::activated, this, [this](int) { MirrorClicked(*FOrientsCombo1); });
    return panel;
}

QWidget* Tresultdataform::BuildFreqPanel() {
    QWidget* panel = MakePanel(this, "FreqPanel");
    auto* form = new QFormLayout(panel);
    form->setContentsMargins(0, 0, 0, 0);
    FFreqTimeCombo = MakeCombo(panel, "freqtimecombo");
    FFreqTimeCombo->setEditable(true);
    for (const char* item : TimeItems) FFreqTimeCombo->addItem(QString::fromLatin1(item));
    form->addRow("Cycle time, s", FFreqTimeCombo);
    connect(FFreqTimeCombo, &QComboBox::currentTextChanged, this, [this](const QString&) { freqtimecomboChange(); });
    FFreqScaleCombo = MakeCombo(panel, "FreqScaleCombo");
    FFreqScaleCombo->setEditable(true);
    for (std::string_view item : FreqScaleItems) FFreqScaleCombo->addItem(QString::fromLatin1(item));
    form->addRow("Scale", FFreqScaleCombo);
    connect(FFreqScaleCombo, &QComboBox::currentTextChanged, this, [this](const QString&) { FreqScaleComboChange(); });
    FFreqThresholdCombo = MakeCombo(panel, "FreqThresholdCombo");
    // These texts are made for a largest displacement of 1 and only fill the list. SetFreqLists
    // rewrites them in place for the loaded data, so the number of entries must stay
    // FreqThresholdItemsCount.
    for (std::int32_t i = 0; i < FreqThresholdItemsCount; ++i)
        FFreqThresholdCombo->addItem(QString::fromStdString(FreqThresholdText(1, i)));
    FFreqThresholdCombo->setToolTip("Only the displacement vectors of length above this value will be shown");
    FFreqThresholdCombo->setEnabled(false);
    form->addRow("Threshold", FFreqThresholdCombo);
    // Unlike activated, this signal also follows an index set in code, so SetFreqLists can run the
    // handler too.
    connect(FFreqThresholdCombo, &QComboBox::currentIndexChanged, this, [this](int) { FreqThresholdComboChange(); });
    FStopFreqButton = new QPushButton("Freeze", panel);
    FStopFreqButton->setObjectName("StopFreqButton");
    connect(FStopFreqButton, &QPushButton::clicked, this, [this] { StopFreqButtonClick(); });
    FRebondCheck = MakeCheck(panel, "freqautorebondcheck", "Recount bonds");
    auto* row = new QHBoxLayout;
    row->addWidget(FStopFreqButton);
    row->addWidget(FRebondCheck);
    form->addRow(row);
    FShowDisplCheck = MakeCheck(panel, "showdisplcheck", "Show displacement vectors");
    FScaledVectorsCheck = MakeCheck(panel, "ScaledVectorsCheck", "Scaled vectors");
    FScaledVectorsCheck->setEnabled(false);
    auto* vectrow = new QHBoxLayout;
    vectrow->addWidget(FShowDisplCheck);
    vectrow->addWidget(FScaledVectorsCheck);
    form->addRow(vectrow);
    connect(FShowDisplCheck, &QCheckBox::clicked, this, [this] { showdisplcheckClick(); });
    connect(FScaledVectorsCheck, &QCheckBox::clicked, this, [this] { showdisplcheckClick(); });
    FOrientsCombo2 = MakeCombo(panel, "OrientsCombo2");
    form->addRow("Orientation", FOrientsCombo2);
    connect(FOrientsCombo2, &QComboBox::activated, this, [this](int) { MirrorClicked(*FOrientsCombo2); });
    return panel;
}

Tresultdataform* CreateResultDataForm(TMainForm& mainform) {
    auto* form = new Tresultdataform(mainform);
    resultdataform = form;
    // The main window reaches the explorer through these hooks, which hold a plain pointer to the
    // form. They are valid only while the form lives and are emptied when it is destroyed.
    MainFormLinks.DockDataExplorer = [form](TMainForm& main) {
        main.addDockWidget(Qt::LeftDockWidgetArea, form);
        form->hide();
    };
    MainFormLinks.UpdateWithData = [form](std::int32_t jobnum) { form->UpdateWithData(jobnum); };
    // isHidden tells whether the form itself was hidden, so the answer is still yes when the form
    // is shown but its main window is not on screen yet. isVisible would say no then.
    MainFormLinks.DataExplorerVisible = [form] { return !form->isHidden(); };
    MainFormLinks.ShowDataExplorer = [form] {
        form->show();
        form->UpdateDockVisible();
    };
    MainFormLinks.HideDataExplorer = [form] { form->hide(); };
    MainFormLinks.ReleaseMapButton = [] { SurfPanel().DrawMapButton->setChecked(false); };
    // The result is -1 both without a form and when the orientation list is empty, since an empty
    // combo has the current index -1.
    AnimationHooks.ChosenOrientIndex = [] {
        return resultdataform != nullptr ? static_cast<std::int32_t>(resultdataform->OrientsCombo()->currentIndex())
                                         : std::int32_t{-1};
    };
    // The destroyed signal is sent from the QObject destructor, after the form's own destructor
    // has run, so the handler captures nothing and must not touch the form.
    QObject::connect(form, &QObject::destroyed, [] {
        MainFormLinks.DockDataExplorer = nullptr;
        MainFormLinks.UpdateWithData = nullptr;
        MainFormLinks.DataExplorerVisible = nullptr;
        MainFormLinks.ShowDataExplorer = nullptr;
        MainFormLinks.HideDataExplorer = nullptr;
        MainFormLinks.ReleaseMapButton = nullptr;
        AnimationHooks.ChosenOrientIndex = nullptr;
    });
    return form;
}

// ---------------------------------------------------------------------------------
// Node objects

TNodeData* Tresultdataform::NodeOf(const QTreeWidgetItem* item) const {
    // The item holds the address of its node object as an integer and does not own it;
    // FNodeObjects does. The cast adjusts nothing, so the stored address must be that of the
    // TNodeData part. An item without the value gives null, which callers check for.
    if (item == nullptr) return nullptr;
    return reinterpret_cast<TNodeData*>(item->data(0, Qt::UserRole).value<quintptr>());
}

void Tresultdataform::SelectQuietly(QTreeWidgetItem* item) {
    // With the signals blocked the current item moves without datatreeChange, so no node object
    // loses or gets the focus.
    const QSignalBlocker blocker(FTree);
    FTree->setCurrentItem(item);
}

// Lists the items in the order they are seen in a fully expanded tree, each parent before its
// children. Children are pushed last to first so that the first one is popped next: for a root R
// with children A and B, where A has a child C, the result is R, A, C, B. The position in this
// list is what a rebuild uses to find the selection again.
std::vector<QTreeWidgetItem*> Tresultdataform::FlatNodes() const {
    std::vector<QTreeWidgetItem*> res;
    std::vector<QTreeWidgetItem*> stack;
    for (int i = FTree->topLevelItemCount() - 1; i >= 0; --i) stack.push_back(FTree->topLevelItem(i));
    while (!stack.empty()) {
        QTreeWidgetItem* item = stack.back();
        stack.pop_back();
        res.push_back(item);
        for (int i = item->childCount() - 1; i >= 0; --i) stack.push_back(item->child(i));
    }
    return res;
}

void Tresultdataform::datatreeChange(QTreeWidgetItem* current) {
    // An empty tree has no node to switch to, so a change reported for it is ignored.
    if (FTree->topLevelItemCount() == 0) return;
    if (FMainForm.fSpecProc && FGoingStepsAnimation) CancelStepsAnimation();
    // The old node must give up the focus before the new one takes it, since both may work on the
    // same panels and scene. A null current item only takes the focus away.
    if (selectednode != nullptr) selectednode->LostFocus();
    if (TNodeData* node = NodeOf(current)) node->GotFocus();
}

// ---------------------------------------------------------------------------------
// Building and clearing

void Tresultdataform::UpdateWithData(std::int32_t jobnum) {
    // Assigning drops the old item pointers, which are useless anyway because the tree is cleared
    // below.
    if (fJobsNodes.size() < static_cast<std::size_t>(ResultData.JobsCount()))
        fJobsNodes.assign(static_cast<std::size_t>(ResultData.GetJobsCapacity()), nullptr);
    setWindowTitle(QString::fromStdString(ResultData.fName));
    // The current item is dropped without signals, so the old node loses its focus exactly once,
    // in ClearAllSimple.
    SelectQuietly(nullptr);
    ClearAllSimple();
    if (ResultData.JobsCount() == 0) return;

    TTreeBuildProgress progress;
    progress.Prepare = [](const std::string& caption, int count) { OutProcForm().Prepare(caption, count); };
    progress.OutProc = [](double fraction) { return OutProcForm().OutProc(fraction); };
    progress.Finish = [] { OutProcForm().Finish(); };
    const TResultTreePlan plan = BuildResultTreePlan(ResultData, progress);

    std::vector<QTreeWidgetItem*> items(plan.nodes.size(), nullptr);
    FNodeObjects.reserve(plan.nodes.size());
    // The blocker lasts until the method returns. A focus set at the end therefore comes from
    // calling GotFocus directly, and moving the tree's current item meanwhile does not reach
    // datatreeChange.
    const QSignalBlocker blocker(FTree);
    for (std::size_t i = 0; i < plan.nodes.size(); ++i) {
        const TTreeNodePlan& p = plan.nodes[i];
        // The plan must list a parent before its children, because items[p.parent] is read here:
        // node 5 with parent 2 finds an item that was made three passes earlier. A negative parent
        // makes a top-level item.
        QTreeWidgetItem* item = p.parent >= 0 ? new QTreeWidgetItem(items[static_cast<std::size_t>(p.parent)])
                                              : new QTreeWidgetItem(FTree);
        item->setText(0, QString::fromStdString(p.caption));
        item->setIcon(0, NodeImage(p.image));
        items[i] = item;
        FLastAddedNode = item;
        std::unique_ptr<TNodeData> node;
        // There is no default branch, and the node is used right after the switch. A new
        // TTreeNodeKind therefore needs a case of its own that sets node.
        switch (p.kind) {
            case TTreeNodeKind::Result:
                node = std::make_unique<TResultNodeData>(item);
                break;
            case TTreeNodeKind::Job:
                node = std::make_unique<TJobNodeData>(item);
                break;
            case TTreeNodeKind::Geometry:
                node = std::make_unique<TMainNodeData>(item, p.geometry);
                break;
            case TTreeNodeKind::Step: {
                auto step = std::make_unique<TStepNodeData>(item, p.geometry);
                step->fstepnum = p.stepnum;
                step->first = p.first;
                node = std::move(step);
                break;
            }
            case TTreeNodeKind::Scan: {
                auto scan = std::make_unique<TStepsCommonNodeData>(item);
                scan->fscannum = p.scannum;
                // Without step nodes the scan step still shows its last step.
                const TJobData* job = ResultData.JobPtr(p.jobnum);
                // The plan's value is used when it is 0 or more. When it is negative and the job
                // exists, the last geometry comes from the scan's border instead; without a job
                // the negative value stays.
                scan->flastgeometry = p.lastgeometry >= 0 || job == nullptr
                                          ? p.lastgeometry
                                          : job->ScanBorder(p.scannum).lastgeometry;
                node = std::move(scan);
                break;
            }
            case TTreeNodeKind::Freq: {
                auto freq = std::make_unique<TFreqNodeData>(item);
                freq->ffreqnum = p.freqnum;
                node = std::move(freq);
                break;
            }
            case TTreeNodeKind::Surf:
                node = std::make_unique<TSurfNodeData>(item, dynamic_cast<TSurfGeometry*>(p.geometry));
                break;
            case TTreeNodeKind::Cav:
                node = std::make_unique<TCavNodeData>(item);
                break;
            case TTreeNodeKind::PDB:
                node = std::make_unique<TPDBNodeData>(item);
                if (const TJobData* job = ResultData.JobPtr(p.jobnum))
                    PDBPanel().PDBStyleList->setCurrentRow(job->FPDBDataHasModel ? 1 : 0);
                break;
            case TTreeNodeKind::PDBItem: {
                auto part = std::make_unique<TPDBItemNodeData>(item);
                part->FAtomsBeg = p.atomsbeg;
                part->FAtomsLast = p.atomslast;
                node = std::move(part);
                break;
            }
        }
        // The job number is set only after construction, so the node constructors cannot rely on
        // it. One object is added per plan entry, which keeps FNodeObjects, items and plan.nodes
        // on the same index for the linking below.
        node->fjobnum = p.jobnum;
        FNodeObjects.push_back(std::move(node));
    }
    // The links between node objects: the steps' rings and the scans' first steps.
    for (std::size_t i = 0; i < plan.nodes.size(); ++i) {
        const TTreeNodePlan& p = plan.nodes[i];
        if (p.kind == TTreeNodeKind::Step && p.nextstep >= 0)
            static_cast<TStepNodeData*>(FNodeObjects[i].get())->fnextstep =
                static_cast<TStepNodeData*>(FNodeObjects[static_cast<std::size_t>(p.nextstep)].get());
        if (p.kind == TTreeNodeKind::Scan && p.firststep >= 0)
            static_cast<TStepsCommonNodeData*>(FNodeObjects[i].get())->ffirststep =
                static_cast<TStepNodeData*>(FNodeObjects[static_cast<std::size_t>(p.firststep)].get());
    }
    for (std::size_t q = 0; q < plan.jobsnodes.size() && q < fJobsNodes.size(); ++q)
        fJobsNodes[q] = plan.jobsnodes[q] >= 0 ? items[static_cast<std::size_t>(plan.jobsnodes[q])] : nullptr;

    if (ResultData.HasFreqJobs()) SetFreqLists();
    if (ResultData.JobsCount() == 1 && fJobsNodes[0] != nullptr) fJobsNodes[0]->setExpanded(true);
    // A number outside the loaded jobs, such as -1, builds the tree without giving any node the
    // focus.
    if (jobnum >= 0 && jobnum < ResultData.JobsCount() && fJobsNodes[static_cast<std::size_t>(jobnum)] != nullptr) {
        if (TNodeData* node = NodeOf(fJobsNodes[static_cast<std::size_t>(jobnum)])) node->GotFocus();
    }
}

void Tresultdataform::SetFreqLists() {
    // The scale and the threshold texts both follow from the largest displacement among the
    // frequencies, so they are chosen anew with each rebuild that has frequency jobs.
    const double m = ResultData.MaxFreqDispl();
    const std::int32_t scale = ChooseFreqScaleIndex(m);
    {
        const QSignalBlocker blocker(FFreqScaleCombo);
        FFreqScaleCombo->setCurrentIndex(scale);
    }
    // The combo's signal was blocked, so its handler did not set the scale; it is read from the
    // chosen list entry, with 0.5 if the text is not a number.
    FFreqScale = SafeStrToFloat(FreqScaleItems[static_cast<std::size_t>(scale)], 0.5);
    for (std::int32_t i = 0; i < FreqThresholdItemsCount && i < FFreqThresholdCombo->count(); ++i)
        FFreqThresholdCombo->setItemText(i, QString::fromStdString(FreqThresholdText(m, i)));
    // The threshold shown is the one in force.
    FFreqThresholdCombo->setCurrentIndex(2);
    // The combo reports only a changed index. If entry 2 was already chosen, no handler runs
    // although its text may now be a different number, so the value is read from the new text
    // here.
    FFreqThreshold = SafeStrToFloat(FFreqThresholdCombo->itemText(2).toStdString(), 0.01);
}

void Tresultdataform::UpdateWithDataCheckingWindows(std::int32_t jobnum) {
    UpdateWithData(jobnum);
    if (!isHidden()) {
        FMainForm.fResFormShown = true;
    } else {
        show();
        UpdateDockVisible();
        // The windows are rearranged only if the main window has not yet recorded the explorer as
        // shown; later openings keep the user's layout.
        if (!FMainForm.fResFormShown) FMainForm.MoveWindowsToFree();
    }
}

void Tresultdataform::ClearAllSimple() {
    // LostFocus comes first because the node may still need its tree item and data. After that the
    // items go and then the node objects, and the selection pointer is null before either is
    // freed.
    if (selectednode != nullptr) {
        selectednode->LostFocus();
        selectednode = nullptr;
    }
    {
        const QSignalBlocker blocker(FTree);
        FTree->clear();
    }
    FNodeObjects.clear();
    // The slots point to the items just deleted, so they are emptied but keep their number.
    std::fill(fJobsNodes.begin(), fJobsNodes.end(), nullptr);
    FLastAddedNode = nullptr;
    // All three orientation lists belong to the node that had the focus. The remembered selection
    // is left alone here, which lets ClearAllSavingSelection record it first and then call this
    // method.
    for (QComboBox* combo : {FOrientsCombo, FOrientsCombo1, FOrientsCombo2}) {
        const QSignalBlocker blocker(combo);
        combo->clear();
    }
}

void Tresultdataform::ClearAll() {
    ClearAllSimple();
    FLastSelectedNodeNum = -1;
}

void Tresultdataform::ClearAllSavingSelection() {
    // The position must be taken before the clearing, since both the items and selectednode are
    // gone afterwards.
    const std::vector<QTreeWidgetItem*> flat = FlatNodes();
    FLastSelectedNodeNum = -1;
    if (selectednode != nullptr) {
        const auto it = std::find(flat.begin(), flat.end(), selectednode->fnode);
        if (it != flat.end()) FLastSelectedNodeNum = static_cast<std::int32_t>(it - flat.begin());
    }
    FLastSelectedNodesCount = static_cast<std::int32_t>(flat.size());
    ClearAllSimple();
}

void Tresultdataform::UpdateWithDataRestoringSelection() {
    UpdateWithData(-1);
    const std::vector<QTreeWidgetItem*> flat = FlatNodes();
    // The old position is trusted only if the new tree has as many nodes as the old one. With 12
    // nodes and position 4 saved, a rebuilt tree of 12 nodes focuses its fifth node, while one of
    // 11 falls back to the first job.
    if (FLastSelectedNodeNum >= 0 && static_cast<std::int32_t>(flat.size()) == FLastSelectedNodesCount &&
        FLastSelectedNodeNum < static_cast<std::int32_t>(flat.size())) {
        if (TNodeData* node = NodeOf(flat[static_cast<std::size_t>(FLastSelectedNodeNum)])) {
            node->GotFocus();
            return;
        }
    }
    if (ResultData.JobsCount() > 0 && fJobsNodes[0] != nullptr) {
        if (TNodeData* node = NodeOf(fJobsNodes[0])) node->GotFocus();
    }
}

// ---------------------------------------------------------------------------------
// Docking

bool Tresultdataform::IsDocked() const {
    // A window can be neither floating nor placed in any dock area, for instance before it is
    // first added, so both are checked. The cast is there because dockWidgetArea takes a non-const
    // pointer.
    return !isFloating() && FMainForm.dockWidgetArea(const_cast<Tresultdataform*>(this)) != Qt::NoDockWidgetArea;
}

int Tresultdataform::DockPanelWidth() const { return IsDocked() && !isHidden() ? width() : 0; }

void Tresultdataform::UpdateDockVisible() {
    if (!IsDocked() || isHidden()) return;
    FMainForm.resizeDocks({this}, {DockedWidth}, Qt::Horizontal);
    // A window just shown joins the dock layout on the next pass of the event loop.
    QTimer::singleShot(0, this, [this] {
        if (IsDocked() && !isHidden()) FMainForm.resizeDocks({this}, {DockedWidth}, Qt::Horizontal);
    });
}

void Tresultdataform::WindowLeftDock() {
    UpdateDockVisible();
    // The tree is emptied while the window floats and rebuilt when it is next
    // activated; the focused node is remembered for that rebuild.
    ClearAllSavingSelection();
    FTempCleared = true;
    resize(width(), FMainForm.height());
}

void Tresultdataform::WindowCameIntoDock() {
    FStartedDocking = true;
    // If the tree was emptied when the window left the dock, the selection was saved then. Saving
    // again from the empty tree would overwrite it with -1.
    if (!FTempCleared) ClearAllSavingSelection();
    // Cleared before the rebuild so that an activation event arriving meanwhile does not make
    // FormActivate rebuild a second time.
    FTempCleared = false;
    UpdateDockVisible();
    UpdateWithDataRestoringSelection();
    FStartedDocking = false;
}

void Tresultdataform::FormActivate() {
    // Does nothing unless the tree was emptied on undocking. The flag is reset before the rebuild,
    // so activation, focus and mouse events raised during it return here at once.
    if (!FTempCleared) return;
    FTempCleared = false;
    UpdateWithDataRestoringSelection();
}

bool Tresultdataform::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::WindowActivate:
            if (watched == this) FormActivate();
            break;
        case QEvent::WindowDeactivate:
            if (watched == this) FMainForm.WatchShortCutsEnabled();
            break;
        case QEvent::MouseButtonPress:
            // The filter sees the press before the tree does, so an emptied tree is filled again
            // before the press is handled.
            if (watched == FTree->viewport()) FormActivate();
            break;
        case QEvent::FocusIn:
            if (watched == FTree) {
                FormActivate();
                // The main window's shortcuts are off while the tree has the keyboard focus, so
                // that keys typed there act on the tree. Losing the focus or deactivating the
                // window lets the main window decide again.
                FMainForm.DisableShortCuts();
            }
            break;
        case QEvent::FocusOut:
            if (watched == FTree) FMainForm.WatchShortCutsEnabled();
            break;
        case QEvent::Close:
            if (watched == this) {
                if (selectednode != nullptr) selectednode->LostFocus();
                if (FGoingStepsAnimation) CancelStepsAnimation();
            }
            break;
        default:
            break;
    }
    // Nothing is swallowed: every event continues to its receiver unless the base class stops it.
    return QDockWidget::eventFilter(watched, event);
}

void Tresultdataform::showEvent(QShowEvent* event) {
    QDockWidget::showEvent(event);
    UpdateDockVisible();
}

void Tresultdataform::hideEvent(QHideEvent* event) {
    QDockWidget::hideEvent(event);
    UpdateDockVisible();
}

// ---------------------------------------------------------------------------------
// Queries and commands

void Tresultdataform::ActivateMainNode(std::int32_t jobnum) {
    for (QTreeWidgetItem* item : FlatNodes()) {
        const TNodeData* node = NodeOf(item);
        if (node != nullptr && node->fjobnum == jobnum && dynamic_cast<const TMainNodeData*>(node) != nullptr) {
            // The tree's current item moves to the job's first main node without changing the
            // selection or the focused node object. If the job has no such node, nothing changes.
            const QSignalBlocker blocker(FTree);
            FTree->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
            return;
        }
    }
}

std::int32_t Tresultdataform::GetCurJobNum() const { return selectednode != nullptr ? selectednode->fjobnum : -1; }

void Tresultdataform::DeleteJob(std::int32_t jobnum) {
    ResultData.DeleteJob(jobnum);
    // Nodes carry job numbers and geometry pointers, which a deletion can make stale, so the tree
    // is rebuilt instead of removing single items. DeleteTraj and DeleteStepFromTraj do the same.
    UpdateWithData();
}

void Tresultdataform::DeleteTraj(std::int32_t jobnum, std::int32_t scannum) {
    TJobData* job = ResultData.JobPtr(jobnum);
    if (job == nullptr) return;
    job->DeleteScanStep(scannum);
    UpdateWithData();
    GenerateScene();
    FMainForm.OrderDrawing(true);
    FMainForm.SetViewMode(FMainForm.GetViewMode());
}

void Tresultdataform::DeleteStepFromTraj(std::int32_t jobnum, std::int32_t scannum, std::int32_t geomnum) {
    TJobData* job = ResultData.JobPtr(jobnum);
    if (job == nullptr) return;
    job->DeleteGeometry(scannum, geomnum);
    UpdateWithData();
    // The signals are live again here, so this selection goes through datatreeChange and gives the
    // focus to the node that the rebuild created last.
    FTree->setCurrentItem(FLastAddedNode);
    GenerateScene();
    FMainForm.OrderDrawing(true);
    FMainForm.SetViewMode(FMainForm.GetViewMode());
}

void Tresultdataform::Deletethisitemfromdatatree1Click() {
    if (selectednode == nullptr) return;
    // The number and the job are read before anything is deleted, because the rebuild destroys
    // selectednode.
    const std::int32_t j = selectednode->fjobnum;
    TJobData* job = selectednode->Job();
    if (job == nullptr) return;
    if (dynamic_cast<TJobNodeData*>(selectednode) != nullptr) {
        DeleteJob(j);
    } else if (auto* scan = dynamic_cast<TStepsCommonNodeData*>(selectednode)) {
        // A job does not outlive its only scan: with two scans one is removed, with one the whole
        // job goes.
        if (job->ScanCount() > 1)
            DeleteTraj(j, scan->fscannum);
        else
            DeleteJob(j);
    } else if (auto* step = dynamic_cast<TStepNodeData*>(selectednode)) {
        std::int32_t scannum = -1;
        std::int32_t geomnum = -1;
        // The step is looked up by its geometry pointer, and nothing is deleted if the job does
        // not find it. Nodes of other kinds, such as frequencies, are left as they are.
        if (job->FindOptGeomNum(step->FGeom, scannum, geomnum)) DeleteStepFromTraj(j, scannum, geomnum);
    }
}

void Tresultdataform::Clearallbondsreadfromthefile1Click() {
    // The cast also gives null when nothing is selected, so this test covers both cases.
    if (dynamic_cast<TJobNodeData*>(selectednode) == nullptr) return;
    const std::int32_t j = selectednode->fjobnum;
    TJobData* job = selectednode->Job();
    if (job == nullptr) return;
    // The values the file gave per bond go with the file's bonds.
    const auto recount = [](TStepGeometry& geometry) {
        geometry.CountBonds();
        geometry.SetBondPropsCount(0);
    };
    // The start and main geometries are held apart from the numbered ones and may be absent, so
    // each is checked before its bonds are counted anew.
    if (job->StartGeometry().existing) recount(job->StartGeometry());
    if (job->MainGeometry().existing) recount(job->MainGeometry());
    for (std::int32_t i = 0; i < job->GeometriesCount(); ++i) recount(job->Geometry(i));
    // Rebuilding with the job's number returns the focus to the same job node.
    UpdateWithData(j);
}

}  // namespace qm
