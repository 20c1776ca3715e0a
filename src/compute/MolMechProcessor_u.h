#pragma once
// The program's own geometry optimiser over xtb energies and gradients: one step per
// call, so that the caller can show every step, add it to a job and let the user stop.
// It mixes steepest-descent steps, whose length adapts to success and failure, with
// random moves: small shifts of all atoms and, once the gradient has become small
// ("random mode"), random rotations of a fragment about a non-ring bond between two
// non-terminal atoms.
//
// The end test takes the largest absolute gradient component (hartree/bohr); the
// threshold follows the options' convergence level (1e-3, 1e-5, 1e-7). A step that
// ends the run tells why: converged, or failed (the energy source gave no result).
//
// Energies and gradients come from a TMMEnergySource: xtb through the driver by
// default; tests give a scripted one.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/arrays.h"
#include "molecule/MolData_u.h"

namespace qm {

// Where the optimiser gets energies (hartree) and gradients (hartree/bohr, one per atom).
class TMMEnergySource {
public:
    virtual ~TMMEnergySource() = default;
    virtual bool ComputeEnergy(const TMolData& molecule, std::int32_t charge, std::int32_t multiplicity,
                               double& energy) = 0;
    virtual std::optional<TVectsArray> ComputeEnergyAndGradients(const TMolData& molecule, std::int32_t charge,
                                                                 std::int32_t multiplicity, double& energy) = 0;
};

// xtb through ProgComputator().
TMMEnergySource& XtbEnergySource();

// Step parameters of the optimiser.
inline constexpr double cStepKDescent = 0.9;                  // FGradK factor after a rejected gradient step
inline constexpr double COptAngStepForIncreasingStepKD = 0.08;  // rotation (rad) above which FGradK grows
inline constexpr double CStandStepR = 0.004;                  // initial FStepR (angstrom)
inline constexpr double CStandStepRAngDecrCoef = 0.9997;      // FStepRAng factor after a rejected random step
inline constexpr double cstandStepRAng = 0.25;                // initial FStepRAng (rad)
inline constexpr double COptRStepProbab = 0.4;                // random-step probability in random mode
inline constexpr double COptRStepProbabBeforeRandMode = 0.1;  // ... before it
inline constexpr double COptSwitchToRandGradThreshold = 0.005;  // gradient measure that starts random mode
// FStepRAng factor after an accepted random step.
constexpr double CStandStepRAngIncrCoef() { return 1.0 / CStandStepRAngDecrCoef; }
// The end criterion on the gradient measure; set by PrepareOpt (the last processor
// prepared sets it for all).
extern double cOptEndGradThreshold;

// The molecule with the energy and gradients of its current geometry.
class TMolMechProcessorSource : public TMolData {
public:
    // Copies the molecule storage (atoms and bonds) and the gradients, nothing else.
    void AssignGeomAndGradOnly(const TMolMechProcessorSource& other);

    double FCurEnergy = 0;           // hartree
    TVectsArray FCurGrads;           // hartree/bohr, one per atom
    bool FCurPointCalculated = false;       // FCurEnergy belongs to the current geometry
    bool FCurPointGradsCalculated = false;  // FCurGrads belongs to the current geometry
};

// Why the last step ended the optimisation.
enum class TOptStepOutcome {
    Continue,   // the optimisation goes on
    Converged,  // the gradient measure fell below cOptEndGradThreshold
    Failed,     // the energy source gave no result
};

class TMolMechProcessor : public TMolMechProcessorSource {
public:
    // Takes charge and multiplicity from the options and prepares the step parameters;
    // the caller then copies a molecule in (Assign).
    explicit TMolMechProcessor(TMMEnergySource& source = XtbEnergySource());

    // FCharge and FMultiplicity from the options' FMMCalculatorCalcParams.
    void UpdateChargeMultFromPrefs();
    // Resets the step parameters and cOptEndGradThreshold (not the random mode).
    void PrepareOpt();

    // The energy of the current geometry; true when computed.
    bool DoCalcPoint();
    // Energy and gradients of the current geometry; on failure nothing changes.
    bool DoCalcPointWithGrads();

    // One step, random or gradient; true when the optimisation has ended (see
    // LastStepOutcome for why).
    bool DoNextOptStepAnyStopped();
    bool DoNextOptStepRandAddStopped();
    bool DoNextOptStepGradStopped();
    TOptStepOutcome LastStepOutcome() const noexcept { return FLastOutcome; }

    void PerformRandomShift();
    void PerformRandomRotation();
    void SaveCurStep();
    void RestoreSavedStep();

    TMolMechProcessorSource FSavedStep;  // the last accepted geometry
    double FGradK = 1.0;                  // factor of the gradient subtracted from the coordinates
    double FStepR = CStandStepR;          // width of a random shift (angstrom)
    double FStepRAng = cstandStepRAng;    // width of a random rotation (rad)
    std::int32_t FStepsMade = 0;
    std::int32_t FRDecrStepsCount = 0;    // random steps
    std::int32_t FRDecrSuccCount = 0;     // accepted random steps
    bool FSwitchedToRand = false;
    double FLastRotAng = 0;               // rad
    std::int32_t FCharge = 0;
    std::int32_t FMultiplicity = 1;

private:
    // A step that ended on a failed computation.
    bool Fail();

    TMMEnergySource* FSource;
    TOptStepOutcome FLastOutcome = TOptStepOutcome::Continue;
};

// The largest absolute component of the vectors; 0 for none.
double MaxAbsComponent(const TVectsArray& vects);

// A processor holding a copy of the current molecule.
std::unique_ptr<TMolMechProcessor> GetCurMolDataAsMMProcessor();

// How a run of the own optimiser ended.
enum class TOwnOptResult { Converged, Failed, Stopped };

// Runs the optimiser until a step ends it or `stop` (asked before every step) says so;
// `onstep` sees the processor after every step.
TOwnOptResult RunOwnOptimization(TMolMechProcessor& processor, const std::function<bool()>& stop,
                                 const std::function<void(const TMolMechProcessor&)>& onstep);
// The name of the last geometry of a run: "Optimized geometry" for a converged run,
// "Non-optimized geometry" for a stopped or failed one.
std::string OwnOptFinalGeometryName(TOwnOptResult result);

}  // namespace qm
