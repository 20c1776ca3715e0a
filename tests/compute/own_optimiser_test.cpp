// The own optimiser over a scripted energy source (a harmonic well, or energies given
// call by call) with a fixed random seed: its first step, rejected and accepted steps,
// the end test on the largest absolute gradient component, the random moves and the
// outcome of whole runs.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <numbers>

#include "app/optionsdata.h"
#include "compute/MolMechProcessor_u.h"
#include "compute/compute_test_support.h"
#include "molecule/chemdata_possiblebonds.h"
#include "platform/random_source.h"

namespace qm {
namespace {

// E = k/2 |x - x0|^2 over all coordinates, gradient k (x - x0); `fail` makes every call
// fail from the given call on.
class THarmonicSource : public TMMEnergySource {
public:
    // The minimum is taken by value and moved into place, so the source keeps its own copy and the
    // caller's molecule may change or go away afterwards.
    THarmonicSource(TMolData minimum, double k) : minimum_(std::move(minimum)), k_(k) {}

    bool ComputeEnergy(const TMolData& mol, std::int32_t, std::int32_t, double& energy) override {
        // The counter goes up before the comparison, so failFrom is the number of calls that still
        // succeed: 0 refuses the very first, 4 lets four through and refuses the fifth. A refused
        // call is counted too and leaves `energy` untouched.
        if (++calls > failFrom) return false;
        energy = Energy(mol);
        return true;
    }
    std::optional<TVectsArray> ComputeEnergyAndGradients(const TMolData& mol, std::int32_t, std::int32_t,
                                                         double& energy) override {
        if (++calls > failFrom) return std::nullopt;
        energy = Energy(mol);
        TVectsArray grads;
        // Atoms are paired by index with those of the minimum, so both molecules need the same
        // atoms in the same order.
        for (std::int32_t i = 0; i < mol.AtomsCount(); ++i)
            grads.Add(MultVect(SubstrVects(mol.Atom(i).Pos, minimum_.Atom(i).Pos), k_));
        return grads;
    }
    double Energy(const TMolData& mol) const {
        double e = 0;
        for (std::int32_t i = 0; i < mol.AtomsCount(); ++i) e += CoordsDist2(mol.Atom(i).Pos, minimum_.Atom(i).Pos);
        return 0.5 * k_ * e;
    }

    int calls = 0;
    // Far more calls than a test makes, so a source fails only when a test lowers this.
    int failFrom = 1 << 30;

private:
    TMolData minimum_;
    double k_;
};

// Energies and gradients given call by call (the same gradient for every atom).
class TScriptedSource : public TMMEnergySource {
public:
    struct Point {
        double energy;
        TVect gradient;
    };
    // An energy-only call goes through the gradient call, so it also uses up one scripted point
    // and raises `calls` by one, not two.
    bool ComputeEnergy(const TMolData& mol, std::int32_t c, std::int32_t m, double& energy) override {
        return ComputeEnergyAndGradients(mol, c, m, energy).has_value();
    }
    std::optional<TVectsArray> ComputeEnergyAndGradients(const TMolData& mol, std::int32_t, std::int32_t,
                                                         double& energy) override {
        ++calls;
        // An empty script acts as a failed computation. A test must therefore queue a point for
        // each computation it expects to succeed, the starting one included.
        if (points.empty()) return std::nullopt;
        // Copied, not referenced, because pop_front destroys the element.
        const Point p = points.front();
        points.pop_front();
        energy = p.energy;
        TVectsArray grads;
        for (std::int32_t i = 0; i < mol.AtomsCount(); ++i) grads.Add(p.gradient);
        return grads;
    }
    std::deque<Point> points;
    int calls = 0;
};

TMolData Shifted(const TMolData& mol, const TVect& by) {
    TMolData moved = mol;
    moved.MoveCoords(by);
    return moved;
}

// The tolerance applies to the distance each atom has moved, not to single coordinates. Elements
// are not compared.
bool SameGeometry(const TMolData& a, const TMolData& b, double tol = 1e-12) {
    if (a.AtomsCount() != b.AtomsCount()) return false;
    for (std::int32_t i = 0; i < a.AtomsCount(); ++i)
        if (CoordsDist(a.Atom(i).Pos, b.Atom(i).Pos) > tol) return false;
    return true;
}

// The options and the random generator are shared by the whole program, so each test starts by
// resetting them. Without that, the convergence level or charge set in one test would reach the
// next, and the random moves would depend on which tests ran before.
class OwnOptimiserTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetRandomSeed(20240611);
        Options.FMMCalculatorPrefs = TMMCalculatorPrefs{};
        Options.FMMCalculatorCalcParams = TMMCalculatorCalcParams{};
        LoadAndPrepareBondsData();
    }
};

// With the well 0.1 away along x and k = 0.5, the starting gradient is -0.05 on each atom, far
// from converged. The first call must still only evaluate that point: one computation, no
// movement. A failed computation stops the run with its own outcome and still counts as a step.
TEST_F(OwnOptimiserTest, TheFirstStepOnlyComputesTheStartingPoint) {
    const TMolData water = test::Water();
    THarmonicSource source(Shifted(water, {0.1, 0, 0}), 0.5);
    TMolMechProcessor proc(source);
    proc.Assign(water);
    EXPECT_FALSE(proc.DoNextOptStepGradStopped());
    EXPECT_EQ(source.calls, 1);
    EXPECT_TRUE(SameGeometry(proc, water));
    EXPECT_TRUE(proc.FCurPointCalculated && proc.FCurPointGradsCalculated);
    EXPECT_EQ(proc.LastStepOutcome(), TOptStepOutcome::Continue);

    THarmonicSource failing(water, 0.5);
    failing.failFrom = 0;
    TMolMechProcessor failed(failing);
    failed.Assign(water);
    EXPECT_TRUE(failed.DoNextOptStepAnyStopped());
    EXPECT_EQ(failed.LastStepOutcome(), TOptStepOutcome::Failed);
    EXPECT_EQ(failed.FStepsMade, 1);
}

TEST_F(OwnOptimiserTest, ARejectedGradientStepRestoresTheGeometryAndShortensTheStep) {
    const TMolData water = test::Water();
    THarmonicSource source(Shifted(water, {0.1, 0, 0}), 3.0);  // steps overshoot threefold
    TMolMechProcessor proc(source);
    proc.Assign(water);
    ASSERT_FALSE(proc.DoNextOptStepGradStopped());
    const double start = proc.FCurEnergy;
    EXPECT_FALSE(proc.DoNextOptStepGradStopped());
    EXPECT_TRUE(SameGeometry(proc, water));
    EXPECT_DOUBLE_EQ(proc.FGradK, 0.9);
    EXPECT_DOUBLE_EQ(proc.FCurEnergy, start);
    // The energy is back at its starting value, yet the point is marked as not computed, which is
    // why the next call has to spend a computation before it can move again.
    EXPECT_FALSE(proc.FCurPointCalculated);
    // The next call spends one computation on that point and does not move.
    const int before = source.calls;
    EXPECT_FALSE(proc.DoNextOptStepGradStopped());
    EXPECT_EQ(source.calls, before + 1);
    EXPECT_TRUE(SameGeometry(proc, water));
}

// The script fixes what each computation returns whatever the geometry, so the test decides alone
// which steps are accepted and when the gradient thresholds are crossed.
TEST_F(OwnOptimiserTest, EqualEnergiesAreAcceptedAndTheEndTestTakesAbsoluteComponents) {
    const TMolData water = test::Water();
    TScriptedSource source;
    // Start, then an equal energy with all components negative and large: accepted, not
    // converged (a signed maximum would call it converged).
    source.points = {{-5.0, {-0.01, -0.02, -0.03}}, {-5.0, {-0.02, -0.02, -0.02}}};
    TMolMechProcessor proc(source);
    proc.Assign(water);
    ASSERT_FALSE(proc.DoNextOptStepGradStopped());
    EXPECT_FALSE(proc.DoNextOptStepGradStopped());
    EXPECT_EQ(proc.LastStepOutcome(), TOptStepOutcome::Continue);
    // The step is minus the starting gradient times a factor of 1, so (-0.01, -0.02, -0.03) moves
    // each atom by (0.01, 0.02, 0.03). The gradient of the second point plays no part in this
    // move.
    EXPECT_TRUE(SameGeometry(proc, Shifted(water, {0.01, 0.02, 0.03})));
    EXPECT_FALSE(proc.FSwitchedToRand);

    // Small components of either sign: random mode below 0.005, the end below 1e-5.
    source.points = {{-5.1, {0.004, -0.001, 0.0}}, {-5.2, {0.0, -9e-6, 5e-6}}};
    // The two earlier points are used up, so this call receives -5.1. Its largest component,
    // 0.004, turns random mode on without ending the run; the next one, 9e-6 in absolute value,
    // ends it.
    EXPECT_FALSE(proc.DoNextOptStepGradStopped());
    EXPECT_TRUE(proc.FSwitchedToRand);
    EXPECT_TRUE(proc.DoNextOptStepGradStopped());
    EXPECT_EQ(proc.LastStepOutcome(), TOptStepOutcome::Converged);
}

// The threshold is not a member of the processor but a shared value that constructing a processor
// sets from the options. Each level therefore needs its option set first and a new processor after
// it. No step is run, so the xtb source is never asked for an energy.
TEST_F(OwnOptimiserTest, TheEndThresholdFollowsTheConvergenceOption) {
    const std::pair<int, double> levels[] = {{0, 1e-3}, {1, 1e-5}, {2, 1e-7}};
    for (const auto& [level, threshold] : levels) {
        Options.FMMCalculatorPrefs.MMOptConvergence = level;
        TMolMechProcessor proc(XtbEnergySource());
        EXPECT_DOUBLE_EQ(cOptEndGradThreshold, threshold) << level;
        EXPECT_DOUBLE_EQ(proc.FStepRAng, cstandStepRAng);
        EXPECT_DOUBLE_EQ(proc.FStepR, CStandStepR);
    }
    // The loop ended on level 2, so the value left in place is 1e-7. Reordering the levels would
    // change what is expected here.
    Options.FMMCalculatorPrefs.MMOptConvergence = 5;  // any other value keeps it
    TMolMechProcessor proc(XtbEnergySource());
    EXPECT_DOUBLE_EQ(cOptEndGradThreshold, 1e-7);
    // These options change after the processor was built, so it has to be told to read them again.
    Options.FMMCalculatorCalcParams = TMMCalculatorCalcParams{-1, 2};
    proc.UpdateChargeMultFromPrefs();
    EXPECT_EQ(proc.FCharge, -1);
    EXPECT_EQ(proc.FMultiplicity, 2);
}

// Both bonds of water end in a hydrogen, a terminal atom, so there is nothing to rotate about. The
// scripted gradients are zero, which leaves the random shift as the only source of movement; a
// zero gradient does not make the random step report a stop.
TEST_F(OwnOptimiserTest, WithoutARotatableBondOnlyShiftsAreMadeEvenInRandomMode) {
    const TMolData water = test::Water();
    TScriptedSource source;
    source.points = {{-5.0, {}}, {-5.0, {}}};
    TMolMechProcessor proc(source);
    proc.Assign(water);
    proc.FSwitchedToRand = true;
    ASSERT_FALSE(proc.DoNextOptStepRandAddStopped());  // computes the start
    EXPECT_FALSE(proc.DoNextOptStepRandAddStopped());
    EXPECT_DOUBLE_EQ(proc.FLastRotAng, 0);
    EXPECT_FALSE(SameGeometry(proc, water));
    for (std::int32_t i = 0; i < 3; ++i) {
        const TVect d = SubstrVects(proc.Atom(i).Pos, water.Atom(i).Pos);
        // The limit holds for each coordinate separately, so an atom may move slightly further
        // than 0.002 in all.
        EXPECT_LE(std::max({std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)}), 0.002);
    }
    // Two calls were made but one step is counted, because the call that computed the start is not
    // a move. The equal energy counts as a success.
    EXPECT_EQ(proc.FRDecrSuccCount, 1);
    EXPECT_EQ(proc.FRDecrStepsCount, 1);
}

TEST_F(OwnOptimiserTest, ARandomRotationTurnsOneSideAboutTheBondBetweenNonTerminalAtoms) {
    // H-C-C-H in a plane: the C-C bond is the only one between two non-terminal atoms.
    TMolData hcch;
    hcch.AddAtom(6, {0.0, 0.0, 0.0});
    hcch.AddAtom(6, {1.53, 0.0, 0.0});
    hcch.AddAtom(1, {-0.36, 1.02, 0.0});
    hcch.AddAtom(1, {1.89, -1.02, 0.0});
    TScriptedSource source;
    // The rotation is called directly and needs no energy, so the script stays empty.
    TMolMechProcessor proc(source);
    proc.Assign(hcch);
    proc.FStepRAng = 1.0;
    proc.PerformRandomRotation();
    EXPECT_NE(proc.FLastRotAng, 0);
    // The width covers both directions: 1.0 allows angles from -0.5 to 0.5.
    EXPECT_LE(std::fabs(proc.FLastRotAng), 0.5);
    // No bond was added by hand; the three come from the atoms' positions. Turning one side as a
    // rigid body about the C-C axis must keep all three lengths.
    ASSERT_EQ(proc.BondsCount(), 3);
    for (const TBondInfo& b : proc.Bonds())
        EXPECT_NEAR(CoordsDist(proc.Atom(b.atom1).Pos, proc.Atom(b.atom2).Pos),
                    CoordsDist(hcch.Atom(b.atom1).Pos, hcch.Atom(b.atom2).Pos), 1e-12);
    // The H-C-C-H dihedral turns by the angle drawn.
    const TVariInfo dihedral = Angle2Vari(2, 0, 1, 3);
    // The hydrogens start on opposite sides, at a dihedral of 180 degrees, where a small turn can
    // jump from one end of the range to the other. The remainder removes the full turn: a change
    // from 3.1 to -3.1 is -6.2, which becomes about 0.083. Only sizes are compared, since the sign
    // depends on which side was turned.
    const double turned =
        std::remainder(proc.GetVariValue(dihedral) - hcch.GetVariValue(dihedral), 2 * std::numbers::pi);
    EXPECT_NEAR(std::fabs(turned), std::fabs(proc.FLastRotAng), 1e-9);
}

TEST_F(OwnOptimiserTest, RotationAnglesRaiseTheGradientFactorOnlyWhenLargeAndPositive) {
    const TMolData water = test::Water();  // no rotatable bond: FLastRotAng stays as set
    struct Case {
        double angle, gradk, expected;
    };
    // An angle of 0.1 raises 0.5 to 0.75, but 0.9 stops at the ceiling of 1.0. The same angle with
    // a minus sign, or 0.05, leaves the factor alone.
    for (const Case& c : {Case{-0.1, 0.5, 0.5}, Case{0.1, 0.5, 0.75}, Case{0.1, 0.9, 1.0}, Case{0.05, 0.5, 0.5}}) {
        TScriptedSource source;
        source.points = {{-5.0, {}}, {-5.0, {}}};
        TMolMechProcessor proc(source);
        proc.Assign(water);
        // Computing the start here uses the first scripted point, so the step below makes a real
        // move. Its energy is equal and so accepted; a rejection could change the factor for
        // another reason.
        ASSERT_TRUE(proc.DoCalcPoint());
        proc.FSwitchedToRand = true;
        proc.FLastRotAng = c.angle;
        proc.FGradK = c.gradk;
        EXPECT_FALSE(proc.DoNextOptStepRandAddStopped());
        EXPECT_DOUBLE_EQ(proc.FGradK, c.expected) << c.angle << " " << c.gradk;
    }
}

TEST_F(OwnOptimiserTest, TheRotationWidthNeverFallsBelowOneDegree) {
    const TMolData water = test::Water();
    TScriptedSource source;
    // Every move is worse; after each rejection the restored point is computed again.
    source.points.push_back({-5.0, {}});
    // The script alternates to match the calls: after the start, each move gets -4.0 and is
    // rejected, then the restored point gets -5.0 again. One pair covers two calls.
    for (int i = 0; i < 100; ++i) {
        source.points.push_back({-4.0, {}});
        source.points.push_back({-5.0, {}});
    }
    TMolMechProcessor proc(source);
    proc.Assign(water);
    // Starts 1% above the lower limit, so the rejections soon bring the width down to it and the
    // rest check that it stays there.
    proc.FStepRAng = std::numbers::pi / 180 * 1.01;
    // Call 1 computes the start, even calls move and the odd ones after it recompute, which makes
    // 100 moves in 200 calls. The last call is a rejected move, so the geometry is back at the
    // start.
    for (int i = 0; i < 200; ++i) EXPECT_FALSE(proc.DoNextOptStepRandAddStopped());
    EXPECT_DOUBLE_EQ(proc.FStepRAng, std::numbers::pi / 180);
    EXPECT_TRUE(SameGeometry(proc, water));
    EXPECT_EQ(proc.FRDecrSuccCount, 0);
    EXPECT_EQ(proc.FRDecrStepsCount, 100);
}

TEST_F(OwnOptimiserTest, WholeRunsEndConvergedFailedOrStopped) {
    const TMolData water = test::Water();
    const TMolData minimum = Shifted(water, {0.05, -0.03, 0.02});
    THarmonicSource source(minimum, 0.5);
    TMolMechProcessor proc(source);
    proc.Assign(water);
    int steps = 0;
    // The stop test is a guard against a run that never converges: it would end as Stopped and
    // fail the check below instead of hanging.
    const TOwnOptResult result = RunOwnOptimization(proc, [&] { return steps > 5000; },
                                                    [&](const TMolMechProcessor&) { ++steps; });
    EXPECT_EQ(result, TOwnOptResult::Converged);
    EXPECT_EQ(OwnOptFinalGeometryName(result), "Optimized geometry");
    EXPECT_LT(MaxAbsComponent(proc.FCurGrads), 1e-5);
    // With k = 0.5, a gradient component under 1e-5 means a coordinate less than 2e-5 from the
    // minimum, so an atom is at most about 3.5e-5 away, inside the tolerance of 1e-4.
    EXPECT_TRUE(SameGeometry(proc, minimum, 1e-4));
    EXPECT_EQ(proc.FStepsMade, steps);

    THarmonicSource breaking(minimum, 0.5);
    // Four computations succeed and the fifth fails, long before the starting gradient of 0.025
    // could shrink below 1e-5.
    breaking.failFrom = 4;
    TMolMechProcessor failing(breaking);
    failing.Assign(water);
    // Both callbacks may be left empty: the run then has no outside stop and reports to nobody.
    const TOwnOptResult failed = RunOwnOptimization(failing, {}, {});
    EXPECT_EQ(failed, TOwnOptResult::Failed);
    EXPECT_EQ(OwnOptFinalGeometryName(failed), "Non-optimized geometry");

    TMolMechProcessor stopped(source);
    stopped.Assign(water);
    int count = 0;
    // The step callback raises the count and the stop test reads it, so the run must ask after
    // every step. Exactly three steps show that it stops before a fourth begins.
    EXPECT_EQ(RunOwnOptimization(stopped, [&] { return count == 3; }, [&](const TMolMechProcessor&) { ++count; }),
              TOwnOptResult::Stopped);
    EXPECT_EQ(stopped.FStepsMade, 3);
}

}  // namespace
}  // namespace qm
