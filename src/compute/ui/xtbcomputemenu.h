#pragma once
// The main window's computation menu ("Compute", ComputePopup): the xtb commands, the
// relaxed scans and the two settings dialogs. Each item's handler is thin: it runs the
// command of compute/xtbcommands.h, whose window services (the result tree, the views,
// the status line, the picture) are installed here into XtbCommandHooks(). A command
// that raises (a text with two scan parameters: "Error!", a force constant that is no
// number) is reported in a message box. While a command runs the menu is disabled, so
// that no second command starts from inside the first one's message pump.
#include <QObject>

class QAction;
class QMenu;

namespace qm {

class TMainForm;

class TXtbComputeMenu : public QObject {
    Q_OBJECT
public:
    // Builds the menu (before the Help menu) and installs the hooks.
    explicit TXtbComputeMenu(TMainForm& mainform);
    ~TXtbComputeMenu() override;

    // The handlers of the items, named after the main window's commands.
    void Computeenergy1Click();
    void ComputeMullikenchargesonatoms1Click();
    void PerformcomputationusingQuillomaroptimizerslow1Click();
    void Performintrinsicxtboptimizationmorefastandreliablebutcantbestopped1Click();
    void Computefrequencieswithoutoptimizing1Click();
    void Performoptimizationfrequenciesjob1Click();
    // The two scan items: tag 0 the program's own engine, 1 xtb's intrinsic scan.
    void PerformPESScanClick(int tag);
    // "Computation settings" and "Set charge and multiplicity".
    void Computationsettings1Click();
    void Setchargeandmultiplicity1Click();

    QMenu* ComputePopup() const { return FMenu; }

private:
    // Runs a command with the menu disabled, reporting what it raises.
    template <class F>
    void RunCommand(F&& command);

    TMainForm& FMainForm;
    QMenu* FMenu = nullptr;
};

// Makes the menu of the main window (once, at start-up); it lives as long as the window.
TXtbComputeMenu& CreateComputeMenu(TMainForm& mainform);

}  // namespace qm
