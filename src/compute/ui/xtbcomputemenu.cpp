/*
 * Builds the Compute menu and connects its items to the xtb command functions. The compute and
 * scan items go through RunCommand, which locks the menu for the duration and turns an exception
 * into an error box; the two settings items open their dialogs directly. The constructor also
 * fills the global hook table, through which a running command reaches the result tree and the
 * main window. Those hooks hold a reference to the window, so the destructor replaces the table
 * with a default one.
 */
#include "compute/ui/xtbcomputemenu.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/optionsdata.h"
#include "app/ui/Form.h"
#include "app/ui/Form_links.h"
#include "compute/ComputPrefs_u.h"
#include "compute/ui/xtbsettingsforms.h"
#include "compute/xtbcommands.h"
#include "current/Molecules.h"
#include "current/SceneGeneration.h"
#include "current/Selection.h"
#include "platform/ui_services.h"
#include "results/parserlist_u.h"
#include "resulttree/GeomPropsDisplay.h"
#include "resulttree/ui/withresultdata_u.h"

namespace qm {

namespace {

// Installs the window services the xtb commands call.
void InstallXtbCommandHooks(TMainForm& mainform) {
    TXtbCommandHooks& hooks = XtbCommandHooks();
    // The undo log's count of snapshots right after the last shown job, when showing it
    // took one (the result tree applies the focused job's geometry as a change).
    auto shownsnapshot = std::make_shared<std::optional<std::uint64_t>>();
    // Shared ownership keeps the remembered count alive after this function returns: this hook
    // writes it and RecordUndoStep reads it. With 7 snapshots before showing the job and 8 after,
    // 8 is stored; with 7 before and after, the value is emptied.
    hooks.ShowJob = [shownsnapshot](std::int32_t jobnum) {
        const std::uint64_t before = MolLog.SnapshotsTaken();
        if (resultdataform != nullptr)
            resultdataform->UpdateWithDataCheckingWindows(jobnum);
        else if (MainFormLinks.UpdateWithData)
            MainFormLinks.UpdateWithData(jobnum);
        *shownsnapshot = MolLog.SnapshotsTaken() != before ? std::optional(MolLog.SnapshotsTaken()) : std::nullopt;
    };
    // An empty optional never equals a count, so a job that took no snapshot leads to
    // AtomsChanged. With 8 stored, a log still at 8 gets its last step renamed, while a log at 9
    // means another change came later and a new step is recorded.
    hooks.RecordUndoStep = [shownsnapshot](const std::string& name) {
        // The snapshot of the shown job, when nothing came after it, is the command's
        // step under its name; else the shown molecule becomes one.
        if (*shownsnapshot == MolLog.SnapshotsTaken())
            MolLog.SetLastModificationName(name);
        else
            AtomsChanged(false, name);
        // Forgets the count, so that a second call without a newly shown job can't rename the same
        // snapshot again.
        shownsnapshot->reset();
    };
    hooks.ActivateMainNode = [](std::int32_t jobnum) {
        if (resultdataform != nullptr) resultdataform->ActivateMainNode(jobnum);
    };
    hooks.SetPossibleModes = [&mainform](bool picture, bool abstract, bool source, bool coordinates) {
        mainform.SetPossibleModes(picture, abstract, source, coordinates);
    };
    hooks.ClearSourceViews = [&mainform] {
        mainform.FTempSourceFile.clear();
        mainform.ClearTempSourceList();
        mainform.AssignSourceLines(0, 0, nullptr);
        mainform.FSourceLines = nullptr;
        mainform.AssignConspect(TParserList());
    };
    hooks.SetStatusText = [&mainform](const std::string& text) { mainform.SetStatusText(text); };
    hooks.MoleculeMoved = [&mainform] {
        WatchVaries();
        GenerateScene();
        mainform.GeometryChanged();
        mainform.OrderDrawing(true);
    };
    hooks.DecAtomsCaptions = [] { DecAtomsCaptions(); };
    hooks.ShowPropsOnAtoms = [] {
        if (resultdataform == nullptr) return;
        QCheckBox& box = *resultdataform->ShowPropsCheck();
        // Disabled: the focused geometry has no per-atom values to show.
        if (!box.isEnabled()) return;
        // setChecked() emits no clicked signal, so the values are brought up by calling the
        // handler directly.
        box.setChecked(true);
        resultdataform->PropsComboClick();
    };
}

// Disables the menu while it lives.
class TMenuDisabled {
public:
    // The destructor enables the menu again on every way out of the scope, exceptions included. It
    // doesn't remember the earlier state, so the object must be made only while the menu is
    // enabled, which RunCommand checks first.
    explicit TMenuDisabled(QMenu* menu) : menu_(menu) { menu_->setEnabled(false); }
    ~TMenuDisabled() { menu_->setEnabled(true); }
    // A copy would enable the menu when it died, while the first object still meant to hold it
    // disabled.
    TMenuDisabled(const TMenuDisabled&) = delete;
    TMenuDisabled& operator=(const TMenuDisabled&) = delete;

private:
    QMenu* menu_;
};

}  // namespace

// The window becomes the QObject parent and so deletes this object with itself; FMainForm can
// therefore be a plain reference.
TXtbComputeMenu::TXtbComputeMenu(TMainForm& mainform) : QObject(&mainform), FMainForm(mainform) {
    FMenu = new QMenu("Compute", &mainform);
    FMenu->setObjectName("ComputePopup");
    QMenuBar* bar = mainform.menuBar();
    if (mainform.HelpMenu() != nullptr)
        bar->insertMenu(mainform.HelpMenu()->menuAction(), FMenu);
    else
        bar->addMenu(FMenu);

    // Passing this as the context object ties the connection to the menu object's life. The action
    // is returned so that the scan items below can attach their data.
    const auto item = [this](QMenu* menu, const char* caption, const char* name, auto handler) {
        QAction* action = menu->addAction(caption, this, handler);
        action->setObjectName(name);
        return action;
    };
    item(FMenu, "Single point energy", "Computeenergy1", [this] { Computeenergy1Click(); });
    item(FMenu, "Mulliken charges on atoms", "ComputeMullikenchargesonatoms1",
         [this] { ComputeMullikenchargesonatoms1Click(); });
    FMenu->addSeparator();
    item(FMenu, "Perform computation using Quillomar optimizer (slow)",
         "PerformcomputationusingQuillomaroptimizerslow1",
         [this] { PerformcomputationusingQuillomaroptimizerslow1Click(); });
    item(FMenu, "Perform intrinsic xtb optimization (fast and reliable, but can't be stopped)",
         "Performintrinsicxtboptimizationmorefastandreliablebutcantbestopped1",
         [this] { Performintrinsicxtboptimizationmorefastandreliablebutcantbestopped1Click(); });
    FMenu->addSeparator();
    item(FMenu, "Compute frequencies without optimizing", "Computefrequencieswithoutoptimizing1",
         [this] { Computefrequencieswithoutoptimizing1Click(); });
    item(FMenu, "Geometry optimization + frequencies job (xtb)", "Performoptimizationfrequenciesjob1",
         [this] { Performoptimizationfrequenciesjob1Click(); });
    FMenu->addSeparator();
    QMenu* scan = FMenu->addMenu("Relaxed PES scan by selected parameter");
    scan->setObjectName("RelaxedPESScan1");
    // The handler takes its tag from the lambda; the number stored as the action's data is not
    // read by it.
    item(scan, "Perform scan in Quillomar (slow)", "PerformPESScanOwn", [this] { PerformPESScanClick(0); })
        ->setData(0);
    item(scan, "Perform intrinsic xtb scan (fast but less data will be shown)", "PerformPESScanIntrinsic",
         [this] { PerformPESScanClick(1); })
        ->setData(1);
    FMenu->addSeparator();
    item(FMenu, "Computation settings", "Computationsettings1", [this] { Computationsettings1Click(); });
    item(FMenu, "Set charge and multiplicity", "Setchargeandmultiplicity1",
         [this] { Setchargeandmultiplicity1Click(); });
    connect(FMenu, &QMenu::aboutToShow, this, [this] {
        FMainForm.FPopupMenuActivated = 5;
        FMainForm.CancelDrawFine();
    });

    CompInitAll();
    ComputModulePropsForm();  // made at start-up, the other two dialogs on first use
    InstallXtbCommandHooks(mainform);
}

TXtbComputeMenu::~TXtbComputeMenu() { XtbCommandHooks() = TXtbCommandHooks{}; }

// The guard is made outside the try block, so the menu is still disabled while the error box is
// open and comes back only when this method returns. Exceptions not derived from std::exception
// pass through.
template <class F>
void TXtbComputeMenu::RunCommand(F&& command) {
    // The handlers are public and can be called without the menu, so the disabled state is tested
    // here as well: a call made while another command runs returns without doing anything.
    if (!FMenu->isEnabled()) return;
    const TMenuDisabled disabled(FMenu);
    try {
        command();
    } catch (const std::exception& e) {
        Ui().ShowError(e.what());
    }
}

void TXtbComputeMenu::Computeenergy1Click() { RunCommand([] { DoComputeEnergy(); }); }

void TXtbComputeMenu::ComputeMullikenchargesonatoms1Click() {
    RunCommand([] { DoComputeMullikenCharges(); });
}

void TXtbComputeMenu::PerformcomputationusingQuillomaroptimizerslow1Click() {
    RunCommand([] { DoOwnOptimization(); });
}

void TXtbComputeMenu::Performintrinsicxtboptimizationmorefastandreliablebutcantbestopped1Click() {
    RunCommand([] { DoIntrinsicXtbOptimization(); });
}

void TXtbComputeMenu::Computefrequencieswithoutoptimizing1Click() { RunCommand([] { DoComputeFrequencies(); }); }

void TXtbComputeMenu::Performoptimizationfrequenciesjob1Click() {
    RunCommand([] { DoOptimizationAndFrequencies(); });
}

// Takes the scan text from the selection, lets the user edit it in the dialog, then runs the scan.
// No text or a cancelled dialog ends the command silently, while an exception from any of the
// steps is shown by RunCommand.
void TXtbComputeMenu::PerformPESScanClick(int tag) {
    RunCommand([tag] {
        std::optional<std::vector<std::string>> text = ScanTextOfSelection();
        if (!text) return;
        // The 1.0 never reaches the scan, since the dialog overwrites it whenever it returns true.
        double fconst = 1.0;
        if (!ChooseScanParamsForm().GetScanParametersAsText(*text, true, fconst)) return;
        DoPeformPESScan(*text, fconst, tag == 1);
    });
}

// The result is not needed here: EditProps writes accepted values into Options itself.
void TXtbComputeMenu::Computationsettings1Click() { ComputModulePropsForm().EditProps(); }

void TXtbComputeMenu::Setchargeandmultiplicity1Click() {
    // A reference into the global options, so the dialog changes them in place on Ok and leaves
    // them as they are otherwise.
    TMMCalculatorCalcParams& params = Options.FMMCalculatorCalcParams;
    ChooseChargeSpinForm().GetChargeMult(params.Charge, params.Multiplicity);
}

TXtbComputeMenu& CreateComputeMenu(TMainForm& mainform) {
    // A child of the window, which owns it.
    return *new TXtbComputeMenu(mainform);
}

}  // namespace qm
