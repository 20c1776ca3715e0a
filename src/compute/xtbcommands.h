#pragma once
// The xtb commands of the main window's computation menu, without their windows: each
// runs xtb on the shown molecule through the driver (progcomputation_u.h) and appends
// what came back to ResultData as a new job (a single point, Mulliken charges, an
// optimisation by the own optimiser or by xtb, frequencies, an optimisation followed by
// frequencies, a relaxed scan or a constrained optimisation).
//
// Charge and multiplicity come from Options.FMMCalculatorCalcParams, the convergence
// level from Options.FMMCalculatorPrefs (the GFN level and the electrons-and-multiplicity
// check are read by the driver). Every job gets them.
//
// What the commands ask of the windows (the result tree, the main window's views, status
// line and picture, the undo log) goes through XtbCommandHooks(), which the computation
// menu (compute/ui) installs; an empty hook is skipped, so the commands run the same
// without windows (qmprobe, tests). Progress windows are the shared busy and percent
// dialogs (foundation), whose Stop and Cancel the loops ask.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "compute/progcomputation_u.h"

namespace qm {

class TJobData;

// Job and geometry names of the commands.
inline constexpr const char* XtbSPJobName = "Quillomar/xtb SP computation";
inline constexpr const char* XtbOwnOptJobName = "Quillomar/xtb optimization";
inline constexpr const char* XtbIntrinsicOptJobName = "xtb optimization";
inline constexpr const char* XtbOptBeforeFreqJobName = "XTB Geometry optimization";
inline constexpr const char* XtbFreqJobName = "XTB frequencies";
inline constexpr const char* XtbPESScanJobName = "Quillomar/xtb PES scan";
inline constexpr const char* XtbConstrainedOptJobName = "Quillomar/xtb constrained optimization";
inline constexpr const char* MullikenChargesPropName = "Mulliken charges";

struct TXtbCommandHooks {
    // Tresultdataform::UpdateWithDataCheckingWindows: the result tree rebuilt with job
    // `jobnum` focused (its geometry applied to the shown molecule), the window shown.
    std::function<void(std::int32_t jobnum)> ShowJob;
    // Tresultdataform::ActivateMainNode on job `jobnum`.
    std::function<void(std::int32_t jobnum)> ActivateMainNode;
    // The result window's per-atom property captions switched on (its ShowPropsCheck),
    // so that the focused geometry's property is drawn as atom captions.
    std::function<void()> ShowPropsOnAtoms;
    // TMainForm::SetPossibleModes(picture, abstract, source, coordinates).
    std::function<void(bool, bool, bool, bool)> SetPossibleModes;
    // The main window forgets its shown source file and empties its abstract, source and
    // coordinates texts.
    std::function<void()> ClearSourceViews;
    // The main window's status line.
    std::function<void(const std::string& text)> SetStatusText;
    // The atom captions made small (after the default caption style was set), so that
    // values shown as captions fit.
    std::function<void()> DecAtomsCaptions;
    // The shown molecule's atoms moved: the shown parameters refreshed (WatchVari), the
    // scene rebuilt and drawn (OrderDrawing).
    std::function<void()> MoleculeMoved;
    // One undo step of the shown molecule under this name, called once the job is shown
    // (the loops that move the molecule announce their steps without one, so that one
    // Undo brings back the molecule from before the command). Showing the job may have
    // taken the molecule into the undo log already: that snapshot is then the step.
    std::function<void(const std::string& name)> RecordUndoStep;
};

// The hooks in force (empty until the computation menu installs them).
TXtbCommandHooks& XtbCommandHooks();

// ---- The commands of the main window's computation menu. Each returns whether
// it added a job.

// "Single point energy": the energy into the status line and the clipboard, a job
// "Quillomar/xtb SP computation" with it. Nothing without atoms or a runnable xtb.
bool DoComputeEnergy();
// The single point of a molecule of exactly one atom, as a frequency job with the atom's
// thermochemistry (the optimisation and frequency commands of a molecule of one atom).
bool DoComputeSP();
// "Mulliken charges on atoms": a hidden-node job with the charges as the per-atom
// property "Mulliken charges" and in the main geometry's description.
bool DoComputeMullikenCharges();
// "Perform computation using Quillomar optimizer (slow)": the own optimiser over xtb
// gradients, one step geometry per step, the shown molecule following; the busy dialog's
// Stop ends it ("Non-optimized geometry").
bool DoOwnOptimization();
// "Perform intrinsic xtb optimization ...": xtbopt.log as a job "xtb optimization".
bool DoIntrinsicXtbOptimization();
// "Compute frequencies without optimizing": xtb's g98.out as a job "XTB frequencies"
// with xtb's Hessian and the thermochemistry.
bool DoComputeFrequencies();
// "Geometry optimization + frequencies job (xtb)": "XTB Geometry optimization", then
// the frequencies of its last structure.
bool DoOptimizationAndFrequencies();

// The status line after a single point.
std::string SinglePointStatusText(double energy);
// The description lines of Mulliken charges: "", "Charges on atoms", then per atom the
// symbol, the 1-based number and ": " padded with blanks to 6 characters, then the
// charge.
std::vector<std::string> MullikenChargeLines(const TIntArray& atomtypes, const TDoubleArray& charges);
// The TOTAL ENERGY line of an xtb output (res.out); none when it has none.
std::optional<double> XtbTotalEnergyFromOutput(const TParserList& output);

// ---- Relaxed scans and constrained optimisations.

// The text the scan dialog proposes for the 2, 3 or 4 selected atoms: the parameter at
// its current value with the default number of values and increment. None, after
// "2, or 3 or 4 atoms must be selected.", for another selection.
std::optional<std::vector<std::string>> ScanTextOfSelection();
// Parses the text (its message when refused, and nothing more) and runs the list.
bool DoPeformPESScan(const std::vector<std::string>& text, double fconst, bool intrinsic);
// Runs a scan (a parameter with more than one value) or a constrained optimisation with
// xtb's own scan (`intrinsic`) or the program's own loop of constrained optimisations.
// Raises "Error!" for a list without exactly one parameter.
bool DoPeformPESScan(const TPESScanParamsList& params, double fconst, bool intrinsic);
// A scan job from an xtb scan trajectory: one step geometry and one scan step per
// structure, the parameter's value measured in each; named "Trajectory data".
TJobData& AddMMTrajAsScanToResData(const TMMGeomsTrajectory& trajectory, const TPESScanParamsList& params);

}  // namespace qm
