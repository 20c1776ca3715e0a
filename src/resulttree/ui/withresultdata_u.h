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
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "molecule/AdvMolData_u.h"
#include "results/resultdata_geomstraj.h"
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
    // Applies the chosen orientation to the focused node: the vector and dipole displays
    // that do not fit it are switched off, and the property displays when properties may
    // not be shown in it.
    void OrientsComboClick();
    // Atomic properties may be shown in a non-standard orientation: only for a Gaussian
    // output whose standard and input orientations have equal atom counts, or that has
    // only the input one.
    bool CanUseInputOrientForAtProps() const;
    // Switches to orientation 0 when properties need it; with a property number, a
    // GAMESS property of another orientation switches to that one instead.
    void CheckOrientForAtomicProps();
    void CheckOrientForAtomicProps(std::int32_t propnum);
    // "Set common orientations for all geometries (for selected atoms or whole molecule)".
    void SetCommonOrientActionExecute();
    // "Clear vectors/planes": the own vectors and planes of every geometry of the trajectory.
    void ClearVectsPlanesActionExecute();

    // ---- The geometry panel: the values of the focused geometry.
    // "Show vectors" and "Label vect. values".
    void ShowGradient();
    void GradTypeComboClick();
    // "Show atomic properties" and its list; "Show bond properties" and its list.
    void PropsComboClick();
    void BondPropsComboClick();
    // "Show dipole moment".
    void ShowDipole();
    // "Show PCM spheres" (pressed or released).
    void ShowPCMspheresButtonClick();
    // Tools menu items by their tags.
    void AtomPropsTableClick(std::int32_t tag);
    void ColorAtomsItemClick(std::int32_t tag);
    void ShowTransDMClick(std::int32_t tag);
    void ClearTDMVectItemClick();
    void NormalizeTDMVectsLenClick();
    void Updateatomiccoordinatesinthistreenodebycurrentstructure1Click();
    // Rebuilds the geometry's tools menu.
    void RebuildGeomToolsMenu(const TStepGeometry& geometry);
    bool FShowTDMVect = false;
    bool FNormalizeTDMVects = true;
    std::int32_t FTDMVectToShowSpecNum = 0;
    std::int32_t FTDMVectToShowBandNum = 0;

    // ---- Spectra, excited states and orbitals (resultcommands_u.cpp).
    // The job panel's "Show spectrum" menu: enabling and captions for the focused job.
    void ShowSpectrumPopupPopup();
    // The geometry tools menu's spectrum and orbital items for the focused geometry.
    void WatchSpectrumAndOrbitalItems();
    QToolButton* ShowSpectrumButton() const { return FShowSpectrumButton; }
    QMenu* ShowSpectrumPopup() const { return FShowSpectrumPopup; }
    QMenu* TDSpectrumMenu() const { return FTDSpectrumMenu; }
    QMenu* OrbitalsMenu() const { return FOrbitalsMenu; }

    // ---- Constructions on every geometry of the focused node's trajectory.
    // The trajectory of the focused node (a scan node: its steps; the top node: every
    // job's main geometry; a job node: all its steps) that passes the standard check
    // (which shows its message); none otherwise.
    std::optional<TGeomsTrajectory> GetCurTrajectoryForSelNodeStandCheck(bool atomsmustbeequal);
    void InsertDummiesIntoSelCentersActionExecute();
    void AddVectorsBy2AtomsActionExecute();
    void AddPlanesBy3AtomsActionExecute();
    void AddVectsPerpToPlanePassActionExecute();
    void AddPlanesPerpToVectPassActionExecute();
    void Add2DummiesByVectActionExecute();
    void Add4DummiesByPlaneActionExecute();
    void ProjectSelAtomsOnVectsActionExecute();
    void ProjectSelAtomsOnPlanesActionExecute();
    // The actions of "Make modifications of all geometies in the trajectory", in menu
    // order (the trajectory menus of the job, scan and top nodes list them).
    const std::vector<QAction*>& TrajModificationActions() const { return FTrajModActions; }

    // ---- Animations (run as the main window's per-frame procedure).
    void StartStepsAnimation();
    void CancelStepsAnimation();
    void animatecheckClick();
    void ExecStepTimer();
    void ExecFreqTimer();
    // "Freeze" / "Restore" of the vibration.
    void StopFreqButtonClick();
    // "Show displacement vectors", "Scaled vectors" and the threshold list.
    void showdisplcheckClick();
    void FreqThresholdComboChange();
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

    // ---- Frequencies from the Hessian, modes of selected atoms, displaced geometries
    // (withresultdata_u_freqtools.cpp).
    void Computefrequenciesbyhessian1Click();
    // The job's Hessian (plain or mass-weighted) in the data table window.
    void ShowHessian(bool masswcoords);
    // The modes of job `jobnum` in which the atoms (0-based) move most, in the text window.
    void FindAndShowFreqsWithAtoms(std::int32_t jobnum, const TIntArray& atoms);
    void SearchFreqsItemClick();
    void Getdisplacedgeometry1Click();
    void Getdisplacedgeometrybyenergygradient1Click();
    void Savefrequenciesanimation1Click();
    void PerfTrRotModesElimCheckClick();
    void Setcustomisotopesforthefrequenciescomputation1Click();
    void ComputeenthropyandGibbsenergywithoutlowfrequencies1Click();
    // ---- Optimisation, scan and SCF graphs (withresultdata_u_graphs.cpp).
    // The scan panel's "Tools": enables the convergence items by the scan's first step
    // and opens the menu; nothing unless a scan node with steps has the focus.
    void OptToolsButtonClick();
    void ViewOptGraphClick(std::int32_t kind);
    // Tag: an index of AllPointGroups, or -1 for "Auto".
    void ProxPointGroupClick(std::int32_t tag);
    void ViewScanGraphButtonClick();
    void Showscannedparameteronimage1Click();
    void ShowOptVaries(bool showdist, bool showang, bool showang2);
    void ShowSCFGraphButtonClick();
    // ---- Trajectory tools and graphs (withresultdata_u_trajtools.cpp).
    void ExportToM3NCoordTableActionExecute();
    void ExportToMXYZCoordsActionExecute();
    void CopyCurTrajToClipboardActionExecute();
    void AppendTrajFromClpbrdActionExecute();
    // Tag 1..7: the comparison (RMSD, mean and largest differences).
    void PasteAndCompareTrajActionExecute(std::int32_t tag);
    // A job list's geometries of the output files (the first job's second scan) compared
    // with as many of its input files (the start of its first scan); tag as above.
    void ShowdifferencesGeomsForQJL(std::int32_t tag);
    void AddCurStructToCurentTraj();
    void DuplTrajWithNewVariSelNActionExecute();
    void CompVelsByCoordsActionExecute();
    void CreateMultInpFilesActionExecute();
    void DeleteTrajActionExecute();
    void ShowTrGraphEnergyActionExecute();
    void ShowTrGraphGeomParActionExecute();
    void ShowTrGraphVectPlaneExecute(std::int32_t graph);
    void ShowTrGraphFirstParamVsSecondActionExecute();
    void ShowTrGraphsMonomersDimersActionExecute();
    // Scan node: kind 0 kinetic, 1 potential, 2 total energy, 3 the selected parameter.
    void ScanBOMDGraphClick(std::int32_t kind);
    void ShowBOMDGraphOfResData(std::int32_t bomdtype);
    void ShowEnergyGraphOfResData();
    QMenu* FreqToolsMenu() const { return FFreqToolsMenu; }
    QMenu* OptConvergenceMenu() const { return FOptConvergenceMenu; }
    QMenu* ScanGraphMenu() const { return FScanGraphMenu; }
    QMenu* ResultDataMenu() const { return FResultDataMenu; }
    QWidget* ResultDataPanel() const { return FResultDataPanel; }
    // The items by caption (the first found, searched through submenus), for the
    // enabling rules and the tests.
    static QAction* FindItem(const QMenu& menu, const QString& caption);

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
    QCheckBox* showdisplcheck() const { return FShowDisplCheck; }
    QCheckBox* ScaledVectorsCheck() const { return FScaledVectorsCheck; }
    QCheckBox* ShowGradCheck() const { return FShowGradCheck; }
    QCheckBox* LabelGradCheck() const { return FLabelGradCheck; }
    QComboBox* GradTypeCombo() const { return FGradTypeCombo; }
    QCheckBox* DipoleCheck() const { return FDipoleCheck; }
    QPushButton* ShowPCMspheresButton() const { return FPCMButton; }
    QCheckBox* ShowPropsCheck() const { return FShowPropsCheck; }
    QComboBox* PropsCombo() const { return FPropsCombo; }
    QCheckBox* ShowBondPropsCheck() const { return FShowBondPropsCheck; }
    QComboBox* BondPropsCombo() const { return FBondPropsCombo; }
    QToolButton* GeomToolsButton() const { return FGeomToolsButton; }
    QMenu* GeomToolsMenu() const { return FGeomToolsMenu; }
    QMenu* AtomPropsTableMenu() const { return FAtomPropsTableMenu; }
    QMenu* ColorAtomsMenu() const { return FColorAtomsMenu; }
    QMenu* TransDMMenu() const { return FTransDMMenu; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BuildControls();
    // The spectrum button and menus, the geometry tools' spectrum and orbital items and
    // the main window's orbital, MO diagram and properties commands.
    void BuildResultCommands();
    QToolButton* FShowSpectrumButton = nullptr;
    QMenu* FShowSpectrumPopup = nullptr;
    QMenu* FTDSpectrumMenu = nullptr;
    QMenu* FAnalyzeTDMenu = nullptr;
    QMenu* FOrbitalsMenu = nullptr;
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
    QCheckBox* FShowDisplCheck = nullptr;
    QCheckBox* FScaledVectorsCheck = nullptr;
    QCheckBox* FShowGradCheck = nullptr;
    QCheckBox* FLabelGradCheck = nullptr;
    QComboBox* FGradTypeCombo = nullptr;
    QCheckBox* FDipoleCheck = nullptr;
    QPushButton* FPCMButton = nullptr;
    QCheckBox* FShowPropsCheck = nullptr;
    QComboBox* FPropsCombo = nullptr;
    QCheckBox* FShowBondPropsCheck = nullptr;
    QComboBox* FBondPropsCombo = nullptr;
    QToolButton* FGeomToolsButton = nullptr;
    QMenu* FGeomToolsMenu = nullptr;
    QMenu* FAtomPropsTableMenu = nullptr;
    QMenu* FColorAtomsMenu = nullptr;
    QMenu* FTransDMMenu = nullptr;
    QAction* FNormalizeTDMAction = nullptr;
    QAction* FUpdateCoordsAction = nullptr;
    QAction* FSpinSpinAction = nullptr;
    std::vector<QAction*> FTrajModActions;
    // The tools of frequencies, graphs and trajectories added to the panels.
    void BuildResultTreeTools();
    void BuildTrajectoryMenu(QMenu& menu, bool scannode);
    void UpdateJobToolsItems();
    QMenu* FFreqToolsMenu = nullptr;
    QMenu* FOptConvergenceMenu = nullptr;
    QMenu* FScanGraphMenu = nullptr;
    QMenu* FResultDataMenu = nullptr;
    QWidget* FResultDataPanel = nullptr;
    QPushButton* FOptToolsButton = nullptr;
    // The trajectory construction frame: preconditions checked by the caller, then the
    // operation on every geometry and the ending (re-apply, or the tree rebuilt on the
    // same job in orientation 0 for the commands that add atoms by a vector or plane).
    void ModifyAllGeometries(const std::function<bool(TGeomsTrajectory&)>& operation, bool rebuild);
    // Shows a refusal; true when `ok`.
    static bool Require(bool ok, const char* message);
    // The scene's last vector (or plane) exists; and exactly one atom is selected.
    static bool RequireLastObject(bool plane);
    static bool RequireLastObjectAndOneAtom(bool plane);
};

// What "Color atoms by atomic properties" shows the molecule and its values in: the
// colour-by-value dialog installs it. While empty the items do nothing more than build
// the molecule.
extern std::function<void(const TAdvMolData&)> ColorAtomsShowMolData;

// The one result tree window (null before it is made and after it is gone).
extern Tresultdataform* resultdataform;

// Makes the window for the main window and installs its links into MainFormLinks. The
// main window owns it (as its child).
Tresultdataform* CreateResultDataForm(TMainForm& mainform);

// The pictures of the tree's five node kinds (resulttree/ResultTreePlan.h), drawn.
QIcon NodeImage(int index);

}  // namespace qm
