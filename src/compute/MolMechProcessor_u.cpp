/*
 * Lowers a molecule's energy step by step, mixing moves down the gradient with random trial moves;
 * a move that raises the energy is undone. RunOwnOptimization repeats DoNextOptStepAnyStopped,
 * which draws the kind of step; both kinds save the point, move the atoms, ask the energy source
 * and compare. Two flags tell whether energy and gradients belong to the present geometry, and a
 * step that lacks what it needs only recalculates and leaves the atoms alone. The step functions
 * return true when the run must end, and LastStepOutcome then tells why.
 */
#include "compute/MolMechProcessor_u.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/optionsdata.h"
#include "compute/progcomputation_u.h"
#include "current/MolQueries.h"
#include "foundation/geometry.h"
#include "foundation/simplefuncs.h"
#include "platform/random_source.h"

namespace qm {

// Shared by all processors: PrepareOpt of any one rewrites it, and an option value other than 0, 1
// or 2 leaves the number set before.
double cOptEndGradThreshold = 1e-8;

namespace {

class TXtbEnergySource final : public TMMEnergySource {
public:
    bool ComputeEnergy(const TMolData& molecule, std::int32_t charge, std::int32_t multiplicity,
                       double& energy) override {
        return ProgComputator().ComputeEnergy(molecule, charge, multiplicity, energy);
    }
    std::optional<TVectsArray> ComputeEnergyAndGradients(const TMolData& molecule, std::int32_t charge,
                                                         std::int32_t multiplicity, double& energy) override {
        return ProgComputator().ComputeEnergyAndGradients(molecule, charge, multiplicity, energy);
    }
};

// One degree in radians, the floor of the rotation range, so that repeated rejections cannot
// shrink it to nothing.
constexpr double kMinStepRAng = std::numbers::pi / 180.0;
constexpr double kMinRotBondLength = 0.001;

}  // namespace

TMMEnergySource& XtbEnergySource() {
    static TXtbEnergySource source;
    return source;
}

double MaxAbsComponent(const TVectsArray& vects) {
    double best = 0.0;
    for (const TVect& v : vects) best = std::max({best, std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
    return best;
}

void TMolMechProcessorSource::AssignGeomAndGradOnly(const TMolMechProcessorSource& other) {
    if (this == &other) return;
    TMolDataSource::Assign(other);
    FCurGrads.Assign(other.FCurGrads);
}

// ---------------------------------------------------------------------------------------

TMolMechProcessor::TMolMechProcessor(TMMEnergySource& source) : FSource(&source) {
    UpdateChargeMultFromPrefs();
    PrepareOpt();
}

void TMolMechProcessor::UpdateChargeMultFromPrefs() {
    FCharge = Options.FMMCalculatorCalcParams.Charge;
    FMultiplicity = Options.FMMCalculatorCalcParams.Multiplicity;
}

void TMolMechProcessor::PrepareOpt() {
    FGradK = 1.0;
    FStepR = CStandStepR;
    FStepRAng = cstandStepRAng;
    FStepsMade = 0;
    switch (Options.FMMCalculatorPrefs.MMOptConvergence) {
        case 0: cOptEndGradThreshold = 1e-3; break;
        case 1: cOptEndGradThreshold = 1e-5; break;
        case 2: cOptEndGradThreshold = 1e-7; break;
        default: break;
    }
}

// Gradients are marked as unknown even on success, since FCurGrads still belongs to an earlier
// calculation; the next gradient step must recalculate.
bool TMolMechProcessor::DoCalcPoint() {
    double energy = 0;
    FCurPointCalculated = FSource->ComputeEnergy(*this, FCharge, FMultiplicity, energy);
    if (FCurPointCalculated) FCurEnergy = energy;
    FCurPointGradsCalculated = false;
    return FCurPointCalculated;
}

bool TMolMechProcessor::DoCalcPointWithGrads() {
    double energy = 0;
    std::optional<TVectsArray> grads = FSource->ComputeEnergyAndGradients(*this, FCharge, FMultiplicity, energy);
    if (!grads) return false;
    FCurGrads = std::move(*grads);
    FCurEnergy = energy;
    FCurPointCalculated = FCurPointGradsCalculated = true;
    return true;
}

void TMolMechProcessor::SaveCurStep() {
    FSavedStep.AssignGeomAndGradOnly(*this);
    FSavedStep.FCurEnergy = FCurEnergy;
}

// The flags are cleared although energy and gradients are back, so the step after a rejected move
// spends itself on recalculating this point.
void TMolMechProcessor::RestoreSavedStep() {
    AssignGeomAndGradOnly(FSavedStep);
    FCurEnergy = FSavedStep.FCurEnergy;
    FCurPointCalculated = FCurPointGradsCalculated = false;
}

bool TMolMechProcessor::Fail() {
    FLastOutcome = TOptStepOutcome::Failed;
    return true;
}

bool TMolMechProcessor::DoNextOptStepAnyStopped() {
    const double probab = FSwitchedToRand ? COptRStepProbab : COptRStepProbabBeforeRandMode;
    const bool ended = Random() < probab ? DoNextOptStepRandAddStopped() : DoNextOptStepGradStopped();
    ++FStepsMade;
    return ended;
}

// A call on a point without gradients only calculates it and does not test for convergence, so
// even a molecule at its minimum needs a second gradient step. Otherwise each atom moves against
// its gradient: with FGradK 0.5 and g.x 0.02, x falls by 0.01.
bool TMolMechProcessor::DoNextOptStepGradStopped() {
    FLastOutcome = TOptStepOutcome::Continue;
    SaveCurStep();
    if (!FCurPointCalculated || !FCurPointGradsCalculated) return DoCalcPointWithGrads() ? false : Fail();
    const std::int32_t n = std::min(AtomsCount(), FCurGrads.Count());
    for (std::int32_t i = 0; i < n; ++i) {
        TVect& pos = Atom(i).Pos;
        const TVect& g = FCurGrads[i];
        pos.x -= FGradK * g.x;
        pos.y -= FGradK * g.y;
        pos.z -= FGradK * g.z;
    }
    FCurPointCalculated = FCurPointGradsCalculated = false;
    if (!DoCalcPointWithGrads()) return Fail();
    // An equal energy is accepted. A rise puts the old geometry back and multiplies FGradK by
    // cStepKDescent for later gradient steps.
    if (FCurEnergy > FSavedStep.FCurEnergy) {
        RestoreSavedStep();
        FGradK *= cStepKDescent;
        return false;
    }
    const double measure = MaxAbsComponent(FCurGrads);
    // The step functions do not clear this again: from here on random steps try a bond rotation
    // before a shift, and the draw between step kinds uses COptRStepProbab.
    if (measure < COptSwitchToRandGradThreshold) FSwitchedToRand = true;
    if (measure < cOptEndGradThreshold) {
        FLastOutcome = TOptStepOutcome::Converged;
        return true;
    }
    return false;
}

bool TMolMechProcessor::DoNextOptStepRandAddStopped() {
    FLastOutcome = TOptStepOutcome::Continue;
    if (!FCurPointCalculated) return DoCalcPoint() ? false : Fail();
    SaveCurStep();
    if (FSwitchedToRand)
        PerformRandomRotation();
    else
        PerformRandomShift();
    FCurPointCalculated = FCurPointGradsCalculated = false;
    if (!DoCalcPoint()) return Fail();
    if (FCurEnergy > FSavedStep.FCurEnergy) {
        RestoreSavedStep();
        FStepRAng *= CStandStepRAngDecrCoef;
    } else {
        // The factor grows by half but not past 1: 0.4 becomes 0.6, while 0.8 becomes 1.0 and not
        // 1.2.
        if (FLastRotAng > COptAngStepForIncreasingStepKD) FGradK = std::min(1.5 * FGradK, 1.0);
        FStepRAng *= CStandStepRAngIncrCoef();
        ++FRDecrSuccCount;
    }
    if (FStepRAng < kMinStepRAng) FStepRAng = kMinStepRAng;
    ++FRDecrStepsCount;
    return false;
}

void TMolMechProcessor::PerformRandomShift() { AddRandomCoords(FStepR); }

// Turns the atoms on one side of a randomly chosen bond of class 1 about that bond, which keeps
// the distances within the turned group. Where there is no such bond, no usable axis or an empty
// side, the atoms are shifted at random instead, so the trial still makes a move.
void TMolMechProcessor::PerformRandomRotation() {
    CountBonds(true, false, false);
    const TIntArray classes = GetBondsConnectionRemValInfo(false);
    TIntArray candidates;
    for (std::int32_t b = 0; b < BondsCount() && b < classes.Count(); ++b)
        if (classes[b] == 1) candidates.Add(b);
    if (candidates.Count() == 0) return PerformRandomShift();

    const TBondInfo bond = Bond(candidates[GetIntRandom(candidates.Count())]);
    const TVect pos1 = Atom(bond.atom1).Pos;
    const TVect axis = SubstrVects(pos1, Atom(bond.atom2).Pos);
    if (axis.VectRad() < kMinRotBondLength) return PerformRandomShift();

    bool cycled = false;
    const TCFullVari sides = GetFullVariFromVariInfo(RangeVari(bond.atom1, bond.atom2), true, cycled);
    if (sides.branch1.Count() == 0 || sides.branch2.Count() == 0) return PerformRandomShift();
    const TIntArray& group = sides.branch2.Count() < sides.branch1.Count() ? sides.branch2 : sides.branch1;

    // The range is split evenly about zero: with FStepRAng 0.4 and a draw of 0.75 the angle is
    // 0.1.
    FLastRotAng = (Random() - 0.5) * FStepRAng;
    const TRotMatrix rotation = AxisRotationMatrix(axis, FLastRotAng);
    for (std::int32_t k = 0; k < group.Count(); ++k) {
        TVect& pos = Atom(group[k]).Pos;
        // The rotation is about the origin, so positions are taken relative to pos1, a point on
        // the axis, and shifted back.
        pos = SumVects(pos1, RotateVect(SubstrVects(pos, pos1), rotation));
    }
}

// ---------------------------------------------------------------------------------------

std::unique_ptr<TMolMechProcessor> GetCurMolDataAsMMProcessor() {
    auto processor = std::make_unique<TMolMechProcessor>();
    processor->Assign(GetCurMolData());
    return processor;
}

// There is no step limit: the loop runs until stop gives true or a step ends it. Since stop is
// asked before each step, a stop given at once moves nothing; onstep also sees the last step,
// failed or not. Both functions may be empty.
TOwnOptResult RunOwnOptimization(TMolMechProcessor& processor, const std::function<bool()>& stop,
                                 const std::function<void(const TMolMechProcessor&)>& onstep) {
    for (;;) {
        if (stop && stop()) return TOwnOptResult::Stopped;
        const bool ended = processor.DoNextOptStepAnyStopped();
        if (onstep) onstep(processor);
        if (ended)
            return processor.LastStepOutcome() == TOptStepOutcome::Converged ? TOwnOptResult::Converged
                                                                             : TOwnOptResult::Failed;
    }
}

std::string OwnOptFinalGeometryName(TOwnOptResult result) {
    return result == TOwnOptResult::Converged ? "Optimized geometry" : "Non-optimized geometry";
}

}  // namespace qm
