// The simple force field over the current molecule: terms, energy, gradient, the
// optimiser, and stopping it.
#include <gmock/gmock.h>

#include <cmath>
#include <memory>
#include <vector>

#include "current_fixture.h"
#include "foundation/CurrentProjectOptions_u.h"
#include "molecule/MolMech_u.h"
#include "molecule/chemdata_possiblebonds.h"
#include "molecule/perception_support.h"
#include "platform/random_source.h"
#include "platform/recording_ui_services.h"

namespace qm::test {
namespace {

// Checks the force field by building a small molecule, loading it into a TMolMech with AssignAtoms
// and turning it into pair terms with SetSimpleParams or ApplyParams. Energy, gradient and
// optimiser then work on the object's own FCoords, and the current molecule changes only when
// ApplyCoords writes them back. Terms are springs between bonded atoms and repulsions between
// unbonded ones, told apart by usek. The tests share the global bond table, the random generator
// and the flag FProgramStopped, so the fixture sets the seed and clears the flag; it also records
// beeps, which mark a finished optimisation.
class MolMechTest : public CurrentMoleculeTest {
protected:
    void SetUp() override {
        CurrentMoleculeTest::SetUp();
        // Optimize nudges the atoms at random, so a fixed seed makes each test repeatable.
        SetRandomSeed(20240611);
        // The flag is global: left set, it would make Optimize return false before its first step.
        FProgramStopped = false;
        auto ui = std::make_unique<RecordingUiServices>();
        // Taken before the move below, which empties ui; ownership then lies with scoped_.
        ui_ = ui.get();
        scoped_ = std::make_unique<ScopedUiServices>(std::move(ui));
    }
    void TearDown() override {
        // ui_ must not be used from here on, as it points into what scoped_ was given.
        scoped_.reset();
        FProgramStopped = false;
        CurrentMoleculeTest::TearDown();
    }

    // The number of beeps since the test began (recorded by ui_).
    int Beeps() const {
        int n = 0;
        for (const auto& e : ui_->entries) n += e.kind == "beep";
        return n;
    }

    ShippedBondsTable table_;
    RecordingUiServices* ui_ = nullptr;
    std::unique_ptr<ScopedUiServices> scoped_;
};

// Measures the working coordinates of mm, which differ from those of the current molecule until
// ApplyCoords.
double Dist(const TMolMech& mm, int a, int b) { return CoordsDist(mm.FCoords[a], mm.FCoords[b]); }

// The single C-C bond of the table set to 1.54 A for the test.
void SetCarbonCarbonSingle(double length) {
    TPossibleBondData& entry = PossibleBondsData.Bonds[6][6];
    // Only the single bond's length is replaced; other bond types between carbons keep theirs.
    for (std::int32_t i = 0; i < entry.typescount; ++i)
        if (entry.types[i].typ == btSingle) entry.types[i].standardvalue = length;
    PossibleBondsData.Bonds[6][6] = entry;
}

TEST_F(MolMechTest, TwoBondedCarbonsRelaxToTheStandardLength) {
    // Has to come before SetSimpleParams, which reads the length from the table into the term's
    // re.
    SetCarbonCarbonSingle(1.54);
    // The distance is sqrt(1.44 + 2.56) = 2.0.
    Build({{6, {0.0, 0.0, 0.0}}, {6, {1.2, 1.6, 0.0}}}, {{0, 1}});
    TMolMech mm;
    mm.AssignAtoms();
    mm.SetSimpleParams();
    ASSERT_EQ(mm.FBondsCount, 1);
    EXPECT_FALSE(mm.FBonds[0].usek);
    EXPECT_DOUBLE_EQ(mm.FBonds[0].re, 1.54);
    EXPECT_DOUBLE_EQ(mm.FBonds[0].f, 1.0);
    // A spring's energy is f * (r - re)^2, here (2.0 - 1.54)^2 = 0.46^2 = 0.2116.
    EXPECT_NEAR(mm.CalculateEnergy(), 0.2116, 1e-12);

    EXPECT_TRUE(mm.Optimize(2e-8, 0.2, [] { return false; }));
    EXPECT_NEAR(Dist(mm, 0, 1), 1.54, 1e-6);
    // A run that reaches its end beeps once.
    EXPECT_EQ(Beeps(), 1);

    mm.ApplyCoords();
    EXPECT_NEAR(CoordsDist(Atom(0).pos, Atom(1).pos), 1.54, 1e-6);
}

TEST_F(MolMechTest, TheShippedTableGivesItsOwnLength) {
    const double table = StandardBondLength(6, 6, btSingle);
    Build({{6, {0.0, 0.0, 0.0}}, {6, {0.0, 0.0, 2.0}}}, {{0, 1}});
    TMolMech mm;
    mm.AssignAtoms();
    mm.SetSimpleParams();
    // Compared with the table's own value, so the test holds whatever length the table gives.
    EXPECT_NEAR(mm.CalculateEnergy(), (2.0 - table) * (2.0 - table), 1e-12);
    // An empty callback is accepted: the run then has nobody to ask and goes to its end.
    mm.Optimize(2e-8, 0.2, {});
    EXPECT_NEAR(Dist(mm, 0, 1), table, 1e-6);
}

TEST_F(MolMechTest, UnbondedAtomsRepelWithTheInverseSixthPower) {
    Build({{1, {0.0, 0.0, 0.0}}, {1, {2.0, 0.0, 0.0}}});
    TMolMech mm;
    mm.AssignAtoms();
    mm.SetSimpleParams();
    // A pair without a bond gets a term too, marked by usek.
    ASSERT_EQ(mm.FBondsCount, 1);
    EXPECT_TRUE(mm.FBonds[0].usek);
    EXPECT_DOUBLE_EQ(mm.FBonds[0].k, 0.1);
    // The repulsion is k / r^6 with k = 1 * 0.1 * 1, so 0.1 / 64 = 0.0015625.
    EXPECT_DOUBLE_EQ(mm.CalculateEnergy(), 0.0015625);
    mm.CalculateGradient();
    // Moving against the gradient pushes the atoms apart.
    EXPECT_GT(mm.FCoordDerivs[0].x, 0.0);
    EXPECT_LT(mm.FCoordDerivs[1].x, 0.0);
    // The derivative's size is 6 * k / r^7 = 0.6 / 128 = 0.0046875, the same for both atoms.
    EXPECT_DOUBLE_EQ(mm.FMaxDeriv, 6 * 0.1 / std::pow(2.0, 7));
}

TEST_F(MolMechTest, TermsOfTheSimpleAndTheTableParameters) {
    // Water, an unbonded dummy atom, and a Kr-Kr bond that no table entry covers.
    Build({{8, {0.0, 0.0, 0.117}}, {1, {0.0, 0.757, -0.469}}, {1, {0.0, -0.757, -0.469}}, {0, {3.0, 0.0, 0.0}},
           {36, {6.0, 0.0, 0.0}}, {36, {8.0, 0.0, 0.0}}},
          {{0, 1}, {0, 2}});
    AddBond(4, 5, btTriple);

    TMolMech mm;
    mm.AssignAtoms();
    mm.SetSimpleParams();
    // Three bonds, then the 15 - 3 unbonded pairs in order (0,3), (0,4), ...
    ASSERT_EQ(mm.FBondsCount, 15);
    // The room is larger than the number of terms in use.
    EXPECT_EQ(mm.GetBondsCapacity(), 21);
    EXPECT_DOUBLE_EQ(mm.FBonds[0].re, StandardBondLength(8, 1, btSingle));
    // A bond without a table length gets the sum of the covalent radii.
    EXPECT_DOUBLE_EQ(mm.FBonds[2].re, MoldenCovAtomRadii[36] * 2);
    for (std::int32_t t = 3; t < mm.FBondsCount; ++t) {
        const TMMPairTerm& term = mm.FBonds[t];
        EXPECT_TRUE(term.usek);
        // For oxygen and krypton this is 8 * 0.1 * 36 = 28.8. The factors stand in this order
        // because rounding depends on it.
        EXPECT_DOUBLE_EQ(term.k, mm.FAtoms[term.atom1] * 0.1 * mm.FAtoms[term.atom2]);
    }
    EXPECT_EQ(mm.FBonds[3].atom1, 0);
    EXPECT_EQ(mm.FBonds[3].atom2, 3);
    // Its type 0 makes the product zero, so the term stays in the list without any effect.
    EXPECT_EQ(mm.FBonds[3].k, 0.0);  // the dummy atom contributes nothing

    mm.FParams.SetStandard();
    // Builds the term list anew from FParams; the indexes used above no longer hold.
    mm.ApplyParams();
    // Two O-H stretches; repulsion only between atoms with entries (no dummy) and not
    // between the bonded krypton atoms, which get no stretch term either.
    std::vector<std::pair<int, int>> pairs;
    for (std::int32_t t = 0; t < mm.FBondsCount; ++t) pairs.emplace_back(mm.FBonds[t].atom1, mm.FBonds[t].atom2);
    EXPECT_THAT(pairs, ::testing::ElementsAre(std::pair{0, 1}, std::pair{0, 2}, std::pair{0, 4}, std::pair{0, 5},
                                              std::pair{1, 2}, std::pair{1, 4}, std::pair{1, 5}, std::pair{2, 4},
                                              std::pair{2, 5}));
    // Term 4 is the pair 1-2, two hydrogens of charge 0.3 each, which gives 0.09.
    EXPECT_DOUBLE_EQ(mm.FBonds[4].k, 0.3 * 0.3);
    // Term 2 is the pair 0-4, oxygen with krypton: 2.4 * 10.8 = 25.92.
    EXPECT_DOUBLE_EQ(mm.FBonds[2].k, 0.3 * 8 * 0.3 * 36);
}

TEST_F(MolMechTest, TheStandardTableFindsPairsInEitherOrder) {
    const TMMParams params = TMMParams::CreateStandard();
    ASSERT_EQ(params.AtomsDataCount(), 105);
    // The table starts at element 1, so carbon stands at index 5; its charge is 0.3 * 6.
    EXPECT_DOUBLE_EQ(params.AtomsData[5].Charge, 1.8);
    EXPECT_EQ(params.FindAtomParam(0), -1);
    EXPECT_EQ(params.FindAtomParam(6), 5);
    // Entries are stored with the lower element first, so asking for 8-1 must find the entry 1-8.
    const std::int32_t oh = params.FindBondParam(8, 1, btSingle);
    ASSERT_GE(oh, 0);
    EXPECT_EQ(params.BondsData[oh].atomtype1, 1);
    EXPECT_EQ(params.BondsData[oh].atomtype2, 8);
    EXPECT_EQ(params.FindBondParam(1, 8, btSingle), oh);
    EXPECT_DOUBLE_EQ(params.BondsData[oh].EqDist, StandardBondLength(1, 8, btSingle));
    EXPECT_EQ(params.FindBondParam(36, 36, btTriple), -1);
    // Entries run type1 outermost and the bond type innermost.
    for (std::int32_t i = 1; i < params.BondsDataCount(); ++i) {
        const TMMBondParam& a = params.BondsData[i - 1];
        const TMMBondParam& b = params.BondsData[i];
        // The tuples compare from left to right, and strictly less also rules out double entries.
        EXPECT_LT(std::tuple(a.atomtype1, a.atomtype2, a.bondtype), std::tuple(b.atomtype1, b.atomtype2, b.bondtype));
    }
    // A table that holds an element at another index is still searched.
    TMMParams custom;
    // Carbon stands at 1 here and index 5 does not exist, so the usual place can't be relied on.
    custom.AtomsData = {{8, 1.0}, {6, 2.0}};
    EXPECT_EQ(custom.FindAtomParam(6), 1);
    EXPECT_EQ(custom.FindAtomParam(1), -1);
}

TEST_F(MolMechTest, TheGradientIsTheDerivativeOfTheEnergy) {
    // Ethanol-like chain with the neighbours a little off their lengths.
    Build({{6, {0.0, 0.0, 0.0}}, {6, {1.6, 0.1, 0.0}}, {8, {2.1, 1.4, 0.2}}, {1, {-0.4, 1.0, 0.1}},
           {1, {-0.3, -0.5, 0.9}}, {1, {2.9, 1.5, 0.5}}},
          {{0, 1}, {1, 2}, {0, 3}, {0, 4}, {2, 5}});
    TMolMech mm;
    mm.AssignAtoms();
    mm.SetSimpleParams();
    mm.CalculateEnergy();
    mm.CalculateGradient();
    // A copy, so the reference values can't change while the coordinates are shifted below.
    const std::vector<TVect> analytic = mm.FCoordDerivs;
    // Small enough for a central difference, whose error falls with h squared, and large enough
    // that rounding does not drown the difference of two energies.
    const double h = 1e-6;
    for (std::int32_t a = 0; a < mm.FAtomsCount; ++a)
        for (int c = 0; c < 3; ++c) {
            double* coord = c == 0 ? &mm.FCoords[a].x : c == 1 ? &mm.FCoords[a].y : &mm.FCoords[a].z;
            // The saved value is put back after the two trials. Adding and subtracting h instead
            // would let rounding errors build up from one coordinate to the next.
            const double old = *coord;
            *coord = old + h;
            const double up = mm.CalculateEnergy();
            *coord = old - h;
            const double down = mm.CalculateEnergy();
            *coord = old;
            const double numeric = (up - down) / (2 * h);
            const double value = c == 0 ? analytic[a].x : c == 1 ? analytic[a].y : analytic[a].z;
            EXPECT_NEAR(value, numeric, 1e-6) << "atom " << a << " coordinate " << c;
        }
}

// The coordinate search evaluated naively: the whole energy for every trial.
bool NaiveIterateSimple(TMolMech& mm) {
    // One call ends with the first sweep that moves anything. Sweeps without a move halve the step
    // and try again, until the step is below the minimum.
    for (;;) {
        double energy = mm.CalculateEnergy();
        bool moved = false;
        for (std::int32_t a = 0; a < mm.FAtomsCount; ++a)
            for (double* coord : {&mm.FCoords[a].x, &mm.FCoords[a].y, &mm.FCoords[a].z}) {
                const double old = *coord;
                bool lowered = false;
                // The positive step is tried first and wins if it lowers the energy, even where
                // the negative one would lower it more. The fast search has to make the same
                // choice.
                for (const double step : {mm.FCurSimpleStep, -mm.FCurSimpleStep}) {
                    *coord = old + step;
                    const double e = mm.CalculateEnergy();
                    // Strictly lower: a move that leaves the energy equal is undone, so a
                    // coordinate without influence never counts as moved.
                    if (e < energy) {
                        energy = e;
                        lowered = true;
                        break;
                    }
                }
                if (lowered)
                    moved = true;
                else
                    *coord = old;
            }
        if (moved) return true;
        if (mm.FMinSimpleStep > mm.FCurSimpleStep) return false;
        // Once half the step would fall below the minimum, the step is set just under it, which
        // allows one last sweep before the test above ends the search. From 0.01 with a minimum of
        // 1e-5, nine halvings give about 1.95e-5, and the next step is 1e-5 - 1e-10.
        mm.FCurSimpleStep =
            mm.FCurSimpleStep / 2 < mm.FMinSimpleStep ? mm.FMinSimpleStep - 1e-10 : mm.FCurSimpleStep / 2;
    }
}

TEST_F(MolMechTest, TheCoordinateSearchMovesAsTheWholeEnergyDecides) {
    // A crowded cluster: every atom's terms are met in both orders of the pair rows.
    Build({{6, {0.0, 0.0, 0.0}}, {6, {1.7, 0.0, 0.1}}, {7, {0.8, 1.3, -0.2}}, {1, {-0.9, -0.4, 0.3}},
           {1, {2.3, -0.8, 0.5}}, {8, {0.9, 2.6, 0.4}}, {1, {0.1, 3.0, 0.9}}, {17, {3.0, 1.2, -0.9}}},
          {{0, 1}, {1, 2}, {0, 2}, {0, 3}, {1, 4}, {2, 5}, {5, 6}, {1, 7}});
    // The first pass keeps the terms as SetSimpleParams orders them, the second disturbs that
    // order. Eight atoms give 28 terms, so the swapped indexes exist.
    for (const bool shuffled : {false, true}) {
        TMolMech fast;
        fast.AssignAtoms();
        fast.SetSimpleParams();
        if (shuffled) {
            // Terms in no particular order take the general road.
            std::swap(fast.FBonds[3], fast.FBonds[20]);
            std::swap(fast.FBonds[10], fast.FBonds[0]);
        }
        // Copied after the swaps, so both searches hold the same terms in the same order and can
        // be compared sweep by sweep.
        TMolMech naive = fast;
        fast.FCurSimpleStep = naive.FCurSimpleStep = 0.01;
        fast.FMinSimpleStep = naive.FMinSimpleStep = 1e-5;
        for (int sweep = 0; sweep < 40; ++sweep) {
            const bool a = fast.IterateSimple();
            const bool b = NaiveIterateSimple(naive);
            ASSERT_EQ(a, b) << "sweep " << sweep;
            for (std::int32_t i = 0; i < fast.FAtomsCount; ++i)
                ASSERT_NEAR(CoordsDist(fast.FCoords[i], naive.FCoords[i]), 0.0, 1e-12) << "sweep " << sweep;
            // Both searches have used up their steps, as a and b were just found equal.
            if (!a) break;
        }
        // The energy carried along through the moves must agree with a full sum at the final
        // coordinates.
        EXPECT_DOUBLE_EQ(fast.FLastEnergy, fast.CalculateEnergy());
    }
}

TEST_F(MolMechTest, OneAtomHasNoTermsAndOnlyTheRandomNudge) {
    Build({{6, {1.0, 2.0, 3.0}}});
    TMolMech mm;
    mm.AssignAtoms();
    mm.SetSimpleParams();
    // A term needs two atoms, so the energy is zero and nothing pulls the atom back after the
    // nudge.
    EXPECT_EQ(mm.FBondsCount, 0);
    EXPECT_EQ(mm.CalculateEnergy(), 0.0);
    EXPECT_TRUE(mm.Optimize(2e-8, 0.2, {}));
    // The nudge is at most 0.025 either way in each coordinate.
    EXPECT_LE(std::fabs(mm.FCoords[0].x - 1.0), 0.025);
    EXPECT_LE(std::fabs(mm.FCoords[0].y - 2.0), 0.025);
    EXPECT_LE(std::fabs(mm.FCoords[0].z - 3.0), 0.025);
}

TEST_F(MolMechTest, MethaneBecomesTetrahedral) {
    Build({{6, {0.0, 0.0, 0.0}}, {1, {1.2, 0.1, 0.0}}, {1, {-0.2, 1.0, 0.3}}, {1, {-0.4, -0.3, 1.0}},
           {1, {-0.3, -0.6, -0.9}}},
          {{0, 1}, {0, 2}, {0, 3}, {0, 4}});
    TMolMech mm;
    mm.AssignAtoms();
    mm.SetSimpleParams();
    const double before = mm.CalculateEnergy();
    EXPECT_TRUE(mm.Optimize(2e-8, 0.2, {}));
    EXPECT_LT(mm.CalculateEnergy(), before);
    // The H...H repulsion stretches the springs a little, all four alike.
    const double ch = StandardBondLength(6, 1, btSingle);
    for (int h = 1; h <= 4; ++h) {
        EXPECT_GT(Dist(mm, 0, h), ch);
        EXPECT_LT(Dist(mm, 0, h), ch + 0.02);
        EXPECT_NEAR(Dist(mm, 0, h), Dist(mm, 0, 1), 1e-6);
        // There are no angle terms: the tetrahedral angle, arccos(-1/3), or about 109.47 degrees,
        // arises from the repulsion between the hydrogens alone.
        for (int g = h + 1; g <= 4; ++g)
            EXPECT_NEAR(CoordsAngle(mm.FCoords[h], mm.FCoords[0], mm.FCoords[g]) * DegreesPerRad, 109.4712, 0.01);
    }
}

TEST_F(MolMechTest, AStopIsHonouredAtEveryCallOfTheOptimiser) {
    Build({{6, {0.0, 0.0, 0.0}}, {6, {0.0, 0.0, 1.9}}, {8, {1.3, 0.0, 2.6}}}, {{0, 1}, {1, 2}});
    // A coarse descent leaves work to the coordinate search, so that both phases call
    // back. A call with the step memory unchanged since the previous call comes from
    // the search.
    auto run = [&](int stopat, bool byflag, int& calls, int& searchcalls) {
        // The same seed in every run gives the same nudge and so the same sequence of calls;
        // otherwise a call number from the full run would mean nothing in the others.
        SetRandomSeed(7);
        // A run stopped by the flag leaves it set, and the next one would end before its first
        // call.
        FProgramStopped = false;
        TMolMech mm;
        mm.AssignAtoms();
        mm.SetSimpleParams();
        calls = 0;
        searchcalls = 0;
        // Lies below any energy here, since springs and repulsions are never negative.
        double lastmemory = -1;
        return mm.Optimize(1e-3, 0.2, [&] {
            ++calls;
            if (mm.FMemory[0].Energy == lastmemory) ++searchcalls;
            lastmemory = mm.FMemory[0].Energy;
            if (calls != stopat) return false;
            // The two ways to stop are kept apart: either the flag is set and the callback still
            // returns false, or the callback returns true and the flag stays clear.
            if (byflag) FProgramStopped = true;
            return !byflag;
        });
    };
    int total = 0;
    int search = 0;
    // No call has the number -1, so this run goes to its end and counts the calls there are to
    // stop at.
    ASSERT_TRUE(run(-1, false, total, search));
    const int beeps = Beeps();
    // Makes sure that the loop below stops in both phases, the descent and the coordinate search.
    ASSERT_GE(search, 2);
    ASSERT_GT(total - search, 2);
    for (int stopat = 1; stopat <= total; ++stopat) {
        int calls = 0;
        // Even call numbers stop by the flag, odd ones by the return value.
        EXPECT_FALSE(run(stopat, stopat % 2 == 0, calls, search)) << stopat;
        // After the stop the callback must not be called again.
        EXPECT_EQ(calls, stopat);
    }
    // A stopped run does not beep, so the count is still that of the full run.
    EXPECT_EQ(Beeps(), beeps);
    // Asked to stop before it began, it changes nothing.
    FProgramStopped = true;
    TMolMech mm;
    mm.AssignAtoms();
    mm.SetSimpleParams();
    EXPECT_FALSE(mm.Optimize(2e-8, 0.2, {}));
    // Compared exactly: not even the random nudge has taken place.
    EXPECT_EQ(mm.FCoords[1].z, 1.9);
}

TEST_F(MolMechTest, StorageGrowsAndRefusesImpossibleCapacities) {
    TMolMech mm;
    mm.SetBondsCapacity(3);
    // The fourth term finds the three slots full, and the room grows by 100 to 103.
    for (int i = 0; i < 4; ++i) mm.GrowBondsCount();
    EXPECT_EQ(mm.FBondsCount, 4);
    EXPECT_EQ(mm.GetBondsCapacity(), 103);
    // Cutting the room below the number of terms drops the surplus terms as well.
    mm.SetBondsCapacity(2);
    EXPECT_EQ(mm.FBondsCount, 2);
    // The shift is done in 64 bits, as 2^31 does not fit a signed 32-bit number.
    EXPECT_THROW(mm.SetBondsCapacity(std::int64_t{1} << 31), Exception);
    EXPECT_THROW(mm.SetBondsCapacity(-1), Exception);
    // A refused capacity leaves the room as it was.
    EXPECT_EQ(mm.GetBondsCapacity(), 2);

    Build({{6, {0.0, 0.0, 0.0}}, {6, {1.5, 0.0, 0.0}}, {1, {2.5, 0.0, 0.0}}}, {{1, 0}, {1, 2}});
    mm.AssignAtoms();
    // The bond was built as 1-0 and is found in either order; the result is its index, or -1 where
    // no bond joins the two.
    EXPECT_EQ(mm.FindAtomBond(1, 0), 0);
    EXPECT_EQ(mm.FindAtomBond(0, 1), 0);
    EXPECT_EQ(mm.FindAtomBond(2, 1), 1);
    EXPECT_EQ(mm.FindAtomBond(0, 2), -1);
    mm.Clear();
    EXPECT_EQ(mm.FAtomsCount, 0);
    EXPECT_EQ(mm.GetBondsCapacity(), 0);
    // After Clear a search is still allowed and finds nothing.
    EXPECT_EQ(mm.FindAtomBond(0, 1), -1);
}

}  // namespace
}  // namespace qm::test
