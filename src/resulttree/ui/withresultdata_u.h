#pragma once
// Tresultdataform: the result tree window (the Data Explorer). It shows ResultData as a
// tree of jobs, start and final geometries, scan steps, steps and modes
// (resulttree/ResultTreePlan.h gives the shape) with one node object per item
// (nodedata_u.h), and below the tree the panel of the kind of node that has the focus.
//
// The window is a dock of the main window, at the left of the picture; it can be
// dragged out to float and back. Leaving the dock empties the tree and marks it
// temporarily cleared: it is rebuilt when the window is next activated. Coming back
// into the dock rebuilds it and gives the focus again to the node that had it (when the
// tree has the same number of nodes, else to the first job).
//
// Every change of ResultData ends in a complete rebuild (UpdateWithData); the tree is
// never edited in place.
//
// The window installs itself into the main window's links (MainFormLinks) when it is
// made (CreateResultDataForm): docking at start-up, rebuilding, showing and hiding.
#include <QDockWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "results/resultdata_job.h"

class QAction;
class QCheckBox;
class QComboBox;
class QIcon;
class QMenu;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace qm {

class TMainForm;
class TNodeData;
class TStepGeometry;

class Tresultdataform : public QDockWidget {
    Q_OBJECT
public:
    // Width of the main window's dock panel while the window is docked and visible.
    static constexpr int DockedWidth = 270;

    explicit Tresultdataform(TMainForm& mainform);
    ~Tresultdataform() override;

    // ---- Building.
    // A complete rebuild from ResultData; afterwards the first node of job jobnum gets
    // the focus (-1: none).
    void UpdateWithData(std::int32_t jobnum);
    void UpdateWithData() { UpdateWithData(0); }
    // UpdateWithData, then the window shown (docked) when it was not.
    void UpdateWithDataCheckingWindows(std::int32_t jobnum);
    // The rebuild after docking: the node that had the focus gets it again.
    void UpdateWithDataRestoringSelection();
    void ClearAll();
    void ClearAllSavingSelection();
    void ClearAllSimple();

    // ---- Docking.
    // The main window's dock panel is DockedWidth wide when the window is docked and
    // visible, else it takes no room.
    void UpdateDockVisible();
    bool IsDocked() const;
    // The width the dock panel has now (DockedWidth or 0).
    int DockPanelWidth() const;
    // The window left the dock (floating) or came into it.
    void WindowLeftDock();
    void WindowCameIntoDock();
    // Activation of the window (or of its tree): a temporarily cleared tree is rebuilt.
    void FormActivate();
    bool FTempCleared = false;
    bool FStartedDocking = false;

    // ---- Queries and commands.
    // Puts the tree's current mark (no focus change) on the first geometry node of job
    // jobnum.
    void ActivateMainNode(std::int32_t jobnum);
    // The job of the focused node (-1 without one).
    std::int32_t GetCurJobNum() const;
    void DeleteJob(std::int32_t jobnum);
    void DeleteTraj(std::int32_t jobnum, std::int32_t scannum);
    void DeleteStepFromTraj(std::int32_t jobnum, std::int32_t scannum, std::int32_t geomnum);
    // "Delete selected item from data tree".
    void Deletethisitemfromdatatree1Click();
    // "Clear all bonds extracted from the file".
    void Clearallbondsreadfromthefile1Click();

    // ---- Orientations.
    // The orientation in force: the chosen item of the geometry panel's list when that
    // list is enabled, else 1 for a Gaussian output with optimisations and no modes,
    // else 0.
    TOrient CurOrient() const;
    // Refills the geometry panel's orientation list with the orientations the geometry
    // has, keeping the one in force when it is offered (else the last one).
    void SetPossibleOrients(const TStepGeometry& geometry);
    // Chooses and applies an orientation; false when the list does not offer it.
    bool SetOrient(TOrient neworient);
    // Applies the chosen orientation to the focused node.
    void OrientsComboClick();

    // ---- Animations (run as the main window's per-frame procedure).
    void StartStepsAnimation();
    void CancelStepsAnimation();
    void animatecheckClick();
    void ExecStepTimer();
    void ExecFreqTimer();
    // "Freeze" / "Restore" of the vibration.
    void StopFreqButtonClick();
    // The cycle-time, step-time and scale lists.
    void freqtimecomboChange();
    void steptimecomboChange();
    void FreqScaleComboChange();
    std::uint32_t fStepTime = 500;
    std::uint32_t FLastStepTime = 0;
    bool FGoingStepsAnimation = false;
    std::uint32_t fFreqTime = 2000;
    std::uint32_t FFirstFreqTime = 0;
    bool FFreqFrozen = false;
    double FFreqScale = 0.5;
    double FFreqThreshold = 0.01;

    // ---- Node objects and tree items.
    TNodeData* NodeOf(const QTreeWidgetItem* item) const;
    // Selects the item without telling the tree's change handler.
    void SelectQuietly(QTreeWidgetItem* item);
    // The tree's change handler: the focused node loses the focus, the new one gets it.
    void datatreeChange(QTreeWidgetItem* current);
    // Every item in the tree's flat order (depth first).
    std::vector<QTreeWidgetItem*> FlatNodes() const;

    std::vector<QTreeWidgetItem*> fJobsNodes;
    QTreeWidgetItem* FLastAddedNode = nullptr;
    std::int32_t FLastSelectedNodeNum = -1;
    std::int32_t FLastSelectedNodesCount = 0;

    // ---- Controls.
    TMainForm& MainForm() const { return FMainForm; }
    QTreeWidget* datatree() const { return FTree; }
    QWidget* JobPanel() const { return FJobPanel; }
    QWidget* chargespanel() const { return FChargesPanel; }
    QWidget* OptPanel() const { return FOptPanel; }
    QWidget* FreqPanel() const { return FFreqPanel; }
    QToolButton* JobToolsButton() const { return FJobToolsButton; }
    QMenu* JobToolsMenu() const { return FJobToolsMenu; }
    QAction* Clearallbondsreadfromthefile1() const { return FClearBondsAction; }
    QMenu* DataTreeRightClickMenu() const { return FRightClickMenu; }
    QComboBox* OrientsCombo() const { return FOrientsCombo; }
    QComboBox* OrientsCombo1() const { return FOrientsCombo1; }
    QComboBox* OrientsCombo2() const { return FOrientsCombo2; }
    QComboBox* steptimecombo() const { return FStepTimeCombo; }
    QCheckBox* softedmovingcheck() const { return FSmoothCheck; }
    QCheckBox* animatecheck() const { return FAnimateCheck; }
    QComboBox* freqtimecombo() const { return FFreqTimeCombo; }
    QComboBox* FreqScaleCombo() const { return FFreqScaleCombo; }
    QComboBox* FreqThresholdCombo() const { return FFreqThresholdCombo; }
    QPushButton* StopFreqButton() const { return FStopFreqButton; }
    QCheckBox* freqautorebondcheck() const { return FRebondCheck; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BuildControls();
    QWidget* BuildJobPanel();
    QWidget* BuildChargesPanel();
    QWidget* BuildOptPanel();
    QWidget* BuildFreqPanel();
    // The scale and threshold lists after a rebuild of data with modes.
    void SetFreqLists();
    // Copies the geometry list's items and choice into a mirror list.
    void MirrorOrients(QComboBox& mirror) const;
    void MirrorClicked(const QComboBox& mirror);

    TMainForm& FMainForm;
    std::vector<std::unique_ptr<TNodeData>> FNodeObjects;

    QTreeWidget* FTree = nullptr;
    QWidget* FJobPanel = nullptr;
    QWidget* FChargesPanel = nullptr;
    QWidget* FOptPanel = nullptr;
    QWidget* FFreqPanel = nullptr;
    QToolButton* FJobToolsButton = nullptr;
    QMenu* FJobToolsMenu = nullptr;
    QAction* FClearBondsAction = nullptr;
    QMenu* FRightClickMenu = nullptr;
    QComboBox* FOrientsCombo = nullptr;
    QComboBox* FOrientsCombo1 = nullptr;
    QComboBox* FOrientsCombo2 = nullptr;
    QComboBox* FStepTimeCombo = nullptr;
    QCheckBox* FSmoothCheck = nullptr;
    QCheckBox* FAnimateCheck = nullptr;
    QComboBox* FFreqTimeCombo = nullptr;
    QComboBox* FFreqScaleCombo = nullptr;
    QComboBox* FFreqThresholdCombo = nullptr;
    QPushButton* FStopFreqButton = nullptr;
    QCheckBox* FRebondCheck = nullptr;
};

// The one result tree window (null before it is made and after it is gone).
extern Tresultdataform* resultdataform;

// Makes the window for the main window and installs its links into MainFormLinks. The
// main window owns it (as its child).
Tresultdataform* CreateResultDataForm(TMainForm& mainform);

// The pictures of the tree's five node kinds (resulttree/ResultTreePlan.h), drawn.
QIcon NodeImage(int index);

}  // namespace qm
