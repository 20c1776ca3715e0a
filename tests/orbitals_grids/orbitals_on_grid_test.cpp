// Orbitals and densities on grids: the normalised Gaussian at a point, the cut-off, the
// progress callback and cancelling, threads giving the serial values, spherical shells,
// long contractions, psi4's own cube of an orbital, and the densities of restricted,
// unrestricted and restricted open-shell sets.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "grid_fixtures.h"
#include "orbitals/grids/orbitals_on_grid.h"
#include "orbitals/orbital_sets.h"
#include "readers/register_readers.h"
#include "results/resultdata_cubes.h"
#include "support/reader_fixtures.h"

namespace qm {
namespace {

// The two factors are reciprocals. Grid positions are in angstroms, while exponents belong to
// distances in bohr.
constexpr double kBohr = 0.529177249;
constexpr double kAngToBohr = 1.8897259885789233;

using OrbitalGrids = test::ReaderTest<&RegisterAllReaders>;

// Restores the thread limit at the end of a test.
struct ThreadsLimit {
    // The limit is global: 1 makes the evaluation serial and 0 lifts the limit. The destructor
    // lifts it even when a failed ASSERT leaves the test early.
    explicit ThreadsLimit(std::int32_t n) { SetGridThreadsLimit(n); }
    ~ThreadsLimit() { SetGridThreadsLimit(0); }
};

// One MO of one normalised S primitive of exponent `alpha` on an atom at the origin.
struct OneS {
    // With a normalised primitive, a contraction coefficient of 1 and an MO coefficient of 1, the
    // MO is the bare Gaussian, so its values can be written down in closed form.
    explicit OneS(double alpha) {
        TBasisShell& shell = basis.AddFunc(1);
        shell.prims[0] = {alpha, OrbitalNormCoef(0, alpha), 1.0};
        test::MakeBoundList(list, basis, 1, 1, TIntArray{1});
        list.GetMatrix(0).Coef(0, 0) = 1;
    }
    // The list is bound to this basis. Members are destroyed in reverse order, so declaring the
    // basis first lets it outlive the list.
    TBasisData basis;
    TOrbitalsMatrixList list;
    const TOrbitalsMatrix& Set() const { return list.GetMatrix(0); }
};

TEST(OrbitalOnGrid, ANormalisedGaussianAtItsCentreAndOneBohrAway) {
    const OneS s(1.0);
    TResultData store;
    // Three nodes along x at -1, 0 and 1 bohr, with the atom at the middle one.
    TSurfGeometry& g = *test::AddGrid(store, {-kBohr, 0, 0}, kBohr, 3, 1, 1).grid;
    ASSERT_TRUE(GetCube(s.Set(), 0, g, {}));
    EXPECT_NEAR(g.Value(1, 0, 0), 0.712705, 5e-7);
    // At the centre the exponential is 1, which leaves the norm (2 alpha / pi)^(3/4) with alpha =
    // 1.
    EXPECT_NEAR(g.Value(1, 0, 0), std::pow(2 / std::numbers::pi, 0.75), 1e-12);
    // One bohr away alpha x r x r = 1, so the value falls by the factor 1/e, from 0.7127 to about
    // 0.2622.
    EXPECT_NEAR(g.Value(0, 0, 0), g.Value(1, 0, 0) * std::exp(-1.0), 1e-12);
    EXPECT_NEAR(g.Value(2, 0, 0), g.Value(0, 0, 0), 1e-15);
    EXPECT_EQ(g.Tag, 0);
    // The single point lies on the z axis and takes its coordinates in angstroms. An S function
    // depends on the distance alone, so it must equal the node on the x axis.
    EXPECT_NEAR(GetValue1(s.Set(), 0, 0, 0, kBohr), g.Value(0, 0, 0), 1e-12);
}

TEST(OrbitalOnGrid, AFactorWithAlphaDSquaredOfFiftyCountsAsZero) {
    // A node at x = 1.3 A; the exponent set so that alpha x d x d is exactly 50 as the
    // evaluation forms it, and one step below.
    const double d = (1.3 - 0.0) * kAngToBohr;
    // The quotient is rounded, so multiplying it back may miss 50 by a last digit. The loops move
    // alpha by single representable steps until the product, formed in the same order as in the
    // evaluation, is exact.
    double alpha = 50 / (d * d);
    while (alpha * d * d < 50) alpha = std::nextafter(alpha, 100.0);
    while (alpha * d * d > 50) alpha = std::nextafter(alpha, 0.0);
    // If no double gives exactly 50, the boundary case cannot be built, and the test stops here
    // instead of checking something else.
    ASSERT_EQ(alpha * d * d, 50.0);
    struct Case {
        double alpha;
        bool zero;
    };
    // The second exponent is the next smaller double, which puts the product just below the limit,
    // where the factor must still count.
    for (const Case c : {Case{alpha, true}, Case{std::nextafter(alpha, 0.0), false}}) {
        const OneS s(c.alpha);
        TResultData store;
        TSurfGeometry& g = *test::AddGrid(store, {0, 0, 0}, 1.3, 2, 1, 1).grid;
        ASSERT_TRUE(GetCube(s.Set(), 0, g, {}));
        // The value kept is tiny, about 3.5 x exp(-50) = 7e-22, yet far above the tolerance of
        // 1e-30, so a factor dropped too early would fail. The zero is compared exactly.
        if (c.zero)
            EXPECT_EQ(g.Value(1, 0, 0), 0.0);
        else
            EXPECT_NEAR(g.Value(1, 0, 0), OrbitalNormCoef(0, c.alpha) * std::exp(-c.alpha * d * d), 1e-30);
    }
}

TEST(OrbitalOnGrid, ProgressAndCancelling) {
    const OneS s(0.3);
    {
        TResultData store;
        // A single node makes a single column, for which the callback is asked once, with the
        // fraction 0.
        TSurfGeometry& g = *test::AddGrid(store, {0, 0, 0}, 1, 1, 1, 1).grid;
        std::vector<double> calls;
        ASSERT_TRUE(GetCube(s.Set(), 0, g, [&calls](double f) {
            calls.push_back(f);
            // False means carry on; true asks the evaluation to stop.
            return false;
        }));
        EXPECT_EQ(calls, std::vector<double>{0.0});
    }
    // A cancel at the first call leaves every column but the first untouched, serially
    // and on all threads.
    for (const std::int32_t threads : {1, 0}) {
        const ThreadsLimit limit(threads);
        TResultData store;
        TSurfGeometry& g = *test::AddGrid(store, {-3, -3, -3}, 0.05, 121, 121, 121).grid;
        // The orbital is an S function with positive coefficients and is nowhere negative, so a
        // node that still holds -7 has not been written.
        std::fill(g.fValues.begin(), g.fValues.end(), -7.0);
        g.Tag = 99;
        // A column is the run of all k at one pair i, j. Column (0, 0) is written in spite of the
        // cancel, and the result is false.
        EXPECT_FALSE(GetCube(s.Set(), 0, g, [](double) { return true; }));
        for (std::int32_t i = 0; i < 121; i += 7)
            for (std::int32_t j = 0; j < 121; j += 5)
                for (std::int32_t k = 0; k < 121; k += 30) EXPECT_EQ(g.Value(i, j, k) == -7.0, i != 0 || j != 0);
        // The loops above sample positions; this counts all nodes: 121 x 121 x 121 - 121 = 1771440
        // must still hold the mark.
        EXPECT_EQ(std::count(g.fValues.begin(), g.fValues.end(), -7.0), 121 * 121 * 121 - 121);
        // A cancelled run leaves the tag alone too.
        EXPECT_EQ(g.Tag, 99);
    }
    // After it returned true the callback is not asked again.
    {
        TResultData store;
        TSurfGeometry& g = *test::AddGrid(store, {-3, -3, -3}, 0.05, 121, 121, 121).grid;
        std::int32_t calls = 0;
        EXPECT_FALSE(GetCube(s.Set(), 0, g, [&calls](double f) {
            EXPECT_GE(f, 0);
            EXPECT_LE(f, 1);
            // Goes on twice and cancels at the third call. Any call after that would raise the
            // counter above 3.
            return ++calls == 3;
        }));
        EXPECT_EQ(calls, 3);
    }
}

// A random basis on three centres with S to H shells, some spherical, and a set of 4 MOs.
struct RandomSet {
    explicit RandomSet(bool spherical, std::int32_t longshell = 0) {
        // A fixed seed gives the same basis and coefficients at each run, so a failure can be
        // repeated.
        std::mt19937 rng(31415);
        std::uniform_real_distribution<double> uni(0, 1);
        for (std::int32_t atom = 0; atom < 3; ++atom)
            for (const std::int32_t l : {0, 1, 2, 3, 4, 5, 2, 1, 0}) {
                // Ordinary shells get 1 to 3 primitives, as uni stays below 1. A long shell
                // replaces both S shells of atom 1. It draws no number for its length, so all
                // later random values differ from those of the ordinary set.
                const std::int32_t prims = longshell > 0 && atom == 1 && l == 0 ? longshell
                                                                                : 1 + static_cast<std::int32_t>(uni(rng) * 3);
                TBasisShell& shell = basis.AddFunc(prims);
                shell.PrimType = l;
                // S and P shells have the same functions in both forms, so only l >= 2 can be
                // spherical. The D shells of atom 1 stay Cartesian, so that one set mixes both
                // kinds.
                shell.SetInternal(spherical && l >= 2 && (atom != 1 || l != 2));
                shell.AtomNum = atom;
                // Exponents run from 0.05 up to about 2.55 and contraction coefficients from -0.3
                // to 0.7, so both signs occur. The middle value stays 0 until the two calls after
                // the loops have run.
                for (std::int32_t p = 0; p < prims; ++p)
                    shell.prims[static_cast<std::size_t>(p)] = {0.05 + 2.5 * uni(rng) + 0.001 * p, 0, uni(rng) - 0.3};
            }
        // The original coefficients are normalised first, because the ones used in the evaluation
        // are then calculated from them.
        basis.NormalizeOrigCoefs();
        basis.CalculateCoefs();
        basis.Existing = true;
        list.SetSourceData(nullptr, TVectsArray{{0, 0, 0}, {1.1, -0.4, 0.7}, {-0.8, 1.2, -0.5}}, TIntArray{8, 6, 1},
                           &basis, nullptr);
        list.SetCount(1);
        test::MakeBoundSet(list.GetMatrix(0), basis, 4);
        // MO coefficients between -1 and 1. The MOs are not orthonormal, which does not matter to
        // tests that compare two evaluations of the same set.
        for (double& c : list.GetMatrix(0).FCoefs) c = 2 * uni(rng) - 1;
        list.OrbExisting = true;
    }
    // The list is given the address of this basis, so the two must stay together in one object,
    // with the basis declared first and destroyed last.
    TBasisData basis;
    TOrbitalsMatrixList list;
};

TEST(OrbitalOnGrid, ThreadsGiveTheSerialValues) {
    const RandomSet r(true);
    TResultData store;
    TSurfGeometry& parallel = *test::AddGrid(store, {-2.5, -2.5, -2.5}, 0.1, 51, 51, 51).grid;
    TSurfGeometry& serial = *test::AddGrid(store, {-2.5, -2.5, -2.5}, 0.1, 51, 51, 51).grid;
    ASSERT_TRUE(GetCube(r.list.GetMatrix(0), 2, parallel, {}));
    {
        // The limit holds only within this block, so the check of the thread count below sees the
        // unlimited state again.
        const ThreadsLimit one(1);
        ASSERT_TRUE(GetCube(r.list.GetMatrix(0), 2, serial, {}));
    }
    EXPECT_GT(GridThreadsFor(51, 51 * 51 * 51, 100), 1) << "the machine has one thread: nothing compared";
    // Compared without a tolerance: a node's value must not depend on which thread evaluates it or
    // on how the columns are shared out.
    EXPECT_TRUE(parallel.fValues == serial.fValues);
}

TEST(OrbitalOnGrid, SphericalShellsGiveTheValuesOfTheirCartesianForm) {
    const RandomSet r(true);
    TOrbitalsMatrixList cartesian;
    // The second argument asks for the Cartesian form. The copy then needs a basis of its own,
    // since the shells of the source stay spherical.
    cartesian.Assign(r.list, true);
    ASSERT_TRUE(cartesian.FHasOwnBasisData());
    ASSERT_FALSE(cartesian.GetMatrix(0).HasInternalFuncs());
    TResultData store;
    // The three counts and the origin's coordinates all differ, so exchanged axes would show up as
    // wrong values.
    TSurfGeometry& a = *test::AddGrid(store, {-2, -1.7, -1.9}, 0.21, 19, 17, 18).grid;
    TSurfGeometry& b = *test::AddGrid(store, {-2, -1.7, -1.9}, 0.21, 19, 17, 18).grid;
    for (std::int32_t mo = 0; mo < 4; ++mo) {
        ASSERT_TRUE(GetCube(r.list.GetMatrix(0), mo, a, {}));
        ASSERT_TRUE(GetCube(cartesian.GetMatrix(0), mo, b, {}));
        double largest = 0;
        for (std::size_t v = 0; v < a.fValues.size(); ++v) {
            EXPECT_NEAR(a.fValues[v], b.fValues[v], 1e-12) << mo << " " << v;
            largest = std::max(largest, std::fabs(a.fValues[v]));
        }
        // Guards against two grids that agree only because both are practically zero.
        EXPECT_GT(largest, 0.05);
        // And the single-point sum of the Cartesian form (no cut-offs) at some nodes.
        for (const auto& [i, j, k] : {std::array{3, 4, 5}, std::array{9, 8, 9}, std::array{15, 2, 11}}) {
            // The node's position in angstroms is worked out from the grid, so this also checks
            // that indices and coordinates belong together.
            const TVect p = test::NodePos(a, i, j, k);
            EXPECT_NEAR(GetValue1(cartesian.GetMatrix(0), mo, p.x, p.y, p.z), a.Value(i, j, k), 1e-12);
        }
    }
}

TEST(OrbitalOnGrid, AShellOfManyPrimitivesIsEvaluatedWhole) {
    // 260 primitives in each S shell of the second centre.
    const RandomSet r(false, 260);
    TResultData store;
    // The box runs from (0.5, -0.9, 0.2) to (1.4, 0, 1.1) and encloses that centre at (1.1, -0.4,
    // 0.7), so the long shells contribute strongly at its nodes.
    TSurfGeometry& g = *test::AddGrid(store, {0.5, -0.9, 0.2}, 0.3, 4, 4, 4).grid;
    ASSERT_TRUE(GetCube(r.list.GetMatrix(0), 1, g, {}));
    for (std::int32_t i = 0; i < 4; ++i)
        for (std::int32_t k = 0; k < 4; ++k) {
            const TVect p = test::NodePos(g, i, 2, k);
            EXPECT_NEAR(GetValue1(r.list.GetMatrix(0), 1, p.x, p.y, p.z), g.Value(i, 2, k), 1e-12);
        }
}

TEST(OrbitalOnGrid, WhatCannotBeEvaluatedLeavesTheGrid) {
    RandomSet r(false);
    TResultData store;
    TSurfGeometry& g = *test::AddGrid(store, {0, 0, 0}, 0.3, 3, 3, 3).grid;
    std::fill(g.fValues.begin(), g.fValues.end(), 5.0);
    // The set has MOs 0 to 3, so 4 is the first index past the end.
    EXPECT_FALSE(GetCube(r.list.GetMatrix(0), 4, g, {}));
    EXPECT_FALSE(GetCube(r.list.GetMatrix(0), -1, g, {}));
    r.list.GetMatrix(0).MatExisting = false;
    EXPECT_FALSE(GetCube(r.list.GetMatrix(0), 0, g, {}));
    TSurfGeometry empty;
    // Set back to true so that the grid without values is the only reason left for the refusal.
    r.list.GetMatrix(0).MatExisting = true;
    empty.fcountx = empty.fcounty = empty.fcountz = 3;  // counts without values
    EXPECT_FALSE(GetCube(r.list.GetMatrix(0), 0, empty, {}));
    // None of the refused calls may have touched any of the 3 x 3 x 3 = 27 nodes.
    EXPECT_EQ(std::count(g.fValues.begin(), g.fValues.end(), 5.0), 27);
}

TEST_F(OrbitalGrids, Psi4sOwnCubeOfTheHomo) {
    const TResultData store = test::OpenedAsProgram(test::TestData("cubes/psi4_water.fchk"));
    const TOrbitalsMatrixList* list = test::FirstOrbitals(store);
    ASSERT_NE(list, nullptr);
    const TResultData cube = test::OpenedAsProgram(test::TestData("cubes/psi4_water_homo.cube"));
    ASSERT_EQ(cube.JobsCount(), 1);
    // The cast to a reference throws if the cube's main geometry is not a grid, which ends the
    // test with a clear failure.
    const auto& psi4 = dynamic_cast<const TSurfGeometry&>(cube.Job(0).MainGeometry());
    TResultData mine;
    // Takes over the origin, the counts and the x step of the cube. One step serves all three
    // axes, so the node by node comparison relies on a cube with equal steps.
    TSurfGeometry& g = *test::AddGrid(mine, {psi4.fxbeg, psi4.fybeg, psi4.fzbeg}, psi4.fxstep, psi4.fcountx,
                                       psi4.fcounty, psi4.fcountz)
                            .grid;
    // MOs count from 0: five occupied orbitals put the highest at index 4.
    const std::int32_t homo = list->GetMatrix(0).GetOccupiedCount() - 1;
    ASSERT_EQ(homo, 4);
    ASSERT_TRUE(GetCube(list->GetMatrix(0), homo, g, {}));
    // The sign of an orbital is free.
    const double sign = g.Value(3, 7, 6) * psi4.Value(3, 7, 6) < 0 ? -1 : 1;
    double largest = 0;
    for (std::size_t v = 0; v < g.fValues.size(); ++v) {
        // The relative part allows for the rounded digits of a cube's text; the absolute part
        // covers nodes where the orbital passes through zero. One sign serves the whole grid, so a
        // wrong relative sign between lobes still fails.
        EXPECT_NEAR(sign * g.fValues[v], psi4.fValues[v], 1e-5 * std::fabs(psi4.fValues[v]) + 1e-9) << v;
        largest = std::max(largest, std::fabs(psi4.fValues[v]));
    }
    EXPECT_GT(largest, 0.3);
}

// The sum of the squares of the first `mos` MOs of a set at every node of the box, from
// the single MOs.
std::vector<double> Squares(const TOrbitalsMatrix& set, std::int32_t mos, const TSurfGeometry& box) {
    TResultData store;
    // The box only lends its origin, step and counts. The MOs go into a grid of this function's
    // own, so the density under test is not overwritten.
    TSurfGeometry& g = *test::AddGrid(store, {box.fxbeg, box.fybeg, box.fzbeg}, box.fxstep, box.fcountx, box.fcounty,
                                       box.fcountz)
                            .grid;
    std::vector<double> sum(g.fValues.size(), 0.0);
    for (std::int32_t mo = 0; mo < mos; ++mo) {
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one. Each call overwrites the grid, so the squares are added
        // before the next MO.
        EXPECT_TRUE(GetCube(set, mo, g, {}));
        for (std::size_t v = 0; v < sum.size(); ++v) sum[v] += g.fValues[v] * g.fValues[v];
    }
    return sum;
}

TEST_F(OrbitalGrids, ARestrictedSetCountsEachOrbitalTwice) {
    const TResultData store = test::OpenedAsProgram(test::TestData("cubes/psi4_water.fchk"));
    const TOrbitalsMatrixList& list = *test::FirstOrbitals(store);
    ASSERT_EQ(list.GetUsualMatrixesCount(), 1);
    ASSERT_EQ(list.GetMatrix(0).GetOccupiedCount(), 5);
    TResultData grids;
    TSurfGeometry& g = *test::AddGrid(grids, {-1.2, -1.6, -1.1}, 0.3, 9, 11, 8).grid;
    std::vector<double> fractions;
    ASSERT_TRUE(GetSumDensity(list, g, [&fractions](double f) {
        fractions.push_back(f);
        return false;
    }));
    const std::vector<double> squares = Squares(list.GetMatrix(0), 5, g);
    // Five doubly occupied orbitals: the density is twice the sum of their squares. The tolerance
    // is relative, so the thin outer regions are checked as strictly as the centre.
    for (std::size_t v = 0; v < squares.size(); ++v) EXPECT_NEAR(g.fValues[v], 2 * squares[v], 1e-10 * squares[v]) << v;
    // The callback sees the whole run once, in order.
    EXPECT_TRUE(std::is_sorted(fractions.begin(), fractions.end()));
    // Together with the ascending order this excludes a progress that starts again from 0 for each
    // orbital or stops early.
    EXPECT_GT(fractions.back(), 0.95);
    // A restricted closed-shell set has no spin density.
    EXPECT_FALSE(GetAlBetDiffDensity(list, g, {}));
}

TEST_F(OrbitalGrids, AnUnrestrictedPairCountsEachOrbitalOnce) {
    const TResultData store = test::OpenedAsProgram(test::TestData("orbital_readers/dvb_un_sp.fchk"));
    const TOrbitalsMatrixList& list = *test::FirstOrbitals(store);
    ASSERT_EQ(list.GetUsualMatrixesCount(), 2);
    const std::int32_t na = list.GetMatrix(0).GetOccupiedCount();
    const std::int32_t nb = list.GetMatrix(1).GetOccupiedCount();
    // One more alpha than beta orbital, so the spin density differs from zero and its sign is
    // tested.
    ASSERT_EQ(na - nb, 1);
    TResultData grids;
    TSurfGeometry& total = *test::AddGrid(grids, {-1.5, -2.5, -0.6}, 0.4, 7, 9, 4).grid;
    TSurfGeometry& spin = *test::AddGrid(grids, {-1.5, -2.5, -0.6}, 0.4, 7, 9, 4).grid;
    ASSERT_TRUE(GetSumDensity(list, total, {}));
    ASSERT_TRUE(GetAlBetDiffDensity(list, spin, {}));
    const std::vector<double> a = Squares(list.GetMatrix(0), na, total);
    const std::vector<double> b = Squares(list.GetMatrix(1), nb, total);
    for (std::size_t v = 0; v < a.size(); ++v) {
        EXPECT_NEAR(total.fValues[v], a[v] + b[v], 1e-10 * (a[v] + b[v])) << v;
        // The tolerance follows a + b and not the difference, because a - b can nearly cancel
        // while its rounding error keeps the size of the two terms.
        EXPECT_NEAR(spin.fValues[v], a[v] - b[v], 1e-10 * (a[v] + b[v])) << v;
    }
}

// A single set of a restricted open-shell job: four MOs over an S and a P shell.
struct OpenShell {
    // The argument chooses where the open shell can be learnt from: the job's electron counts or
    // the occupations of the orbitals. In each case the other source gives no hint.
    explicit OpenShell(bool counts) {
        job.fatoms.Add(6);
        job.fatoms.Add(1);
        // The job owns the geometry; step only points into it, so an OpenShell must not be copied.
        step = &job.GrowGeometries();
        step->Add(TVect{0, 0, 0});
        step->Add(TVect{0, 0, 1.1});
        job.FHasAlphaBetaElectronsCount = counts;
        job.FAlphaElectronsCount = 3;
        job.FBetaElectronsCount = 2;
        // An S and a P shell on the first atom and an S shell on the second make 1 + 3 + 1 = 5
        // functions, the size of the MO set below.
        TBasisShell& s = test::AddShell(job.FBasisData, 0, false, 0);
        s.prims[0] = {0.8, OrbitalNormCoef(0, 0.8), 1};
        TBasisShell& p = test::AddShell(job.FBasisData, 1, false, 0);
        p.prims[0] = {0.6, OrbitalNormCoef(1, 0.6), 1};
        test::AddShell(job.FBasisData, 0, false, 1);
        job.FBasisData.Existing = true;
        TOrbitalsMatrixList& list = step->EditOrbitals();
        list.SetSourceData(step, *step, job.fatoms, &job.FBasisData, step);
        list.SetCount(1);
        TOrbitalsMatrix& set = list.GetMatrix(0);
        test::MakeBoundSet(set, job.FBasisData, 5);
        set.FIsNormal = true;
        // Three occupied orbitals: two doubly and one singly, matching 3 alpha and 2 beta
        // electrons.
        set.SetOccupied(3);
        const double occ[5] = {2, 2, 1, 0, 0};
        for (std::int32_t mo = 0; mo < 5; ++mo) {
            // With the counts in force the occupations are all 0, so a density that relied on them
            // would come out wrong.
            set.FMolOrbitalsData[static_cast<std::size_t>(mo)].OccupiedVal = counts ? 0 : occ[mo];
            // The sine gives reproducible coefficients without a pattern; MO 1 at function 2, for
            // example, gets sin(1 + 5 + 2) = sin 8.
            for (std::int32_t ao = 0; ao < 5; ++ao) set.Coef(ao, mo) = std::sin(1.0 + mo * 5 + ao);
        }
        list.OrbExisting = true;
    }
    TJobData job;
    TStepGeometry* step = nullptr;
};

TEST(OrbitalDensities, ARestrictedOpenShellSetCountsItsSinglyOccupiedOrbitalOnce) {
    // Either from the electron counts of the job or from the occupations of the set.
    for (const bool counts : {true, false}) {
        SCOPED_TRACE(counts);
        const OpenShell o(counts);
        const TOrbitalsMatrixList& list = o.step->Orbitals();
        TResultData store;
        TSurfGeometry& total = *test::AddGrid(store, {-1, -1, -1}, 0.5, 5, 5, 6).grid;
        TSurfGeometry& spin = *test::AddGrid(store, {-1, -1, -1}, 0.5, 5, 5, 6).grid;
        ASSERT_TRUE(GetSumDensity(list, total, {}));
        ASSERT_TRUE(GetAlBetDiffDensity(list, spin, {}));
        TSurfGeometry& mo = *test::AddGrid(store, {-1, -1, -1}, 0.5, 5, 5, 6).grid;
        std::vector<std::vector<double>> values;
        for (std::int32_t m = 0; m < 3; ++m) {
            ASSERT_TRUE(GetCube(list.GetMatrix(0), m, mo, {}));
            // Copied, because the next MO is written into the same grid.
            values.push_back(mo.fValues);
        }
        for (std::size_t v = 0; v < total.fValues.size(); v += 17) {
            const double p0 = values[0][v] * values[0][v], p1 = values[1][v] * values[1][v],
                         p2 = values[2][v] * values[2][v];
            // Alpha fills MOs 0 to 2 and beta MOs 0 and 1. The sum counts the first two twice and
            // the third once, and in the difference only the third is left.
            EXPECT_NEAR(total.fValues[v], 2 * p0 + 2 * p1 + p2, 1e-12) << v;
            EXPECT_NEAR(spin.fValues[v], p2, 1e-12) << v;
        }
    }
}

}  // namespace
}  // namespace qm
