// Clean-up passes of a bond list: hydrogen-bond pruning, angle clean-up, bond orders
// from valences, valence feasibility and overlapping atoms.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <numbers>
#include <random>

#include "foundation/CurrentProjectOptions_u.h"
#include "foundation/progressshow_u.h"
#include "perception_support.h"

namespace qm {
namespace {

using test::BondTriple;
using test::Molecule;
using test::Triples;

constexpr int H = 1, He = 2, C = 6, N = 7, O = 8, P = 15, S = 16, Cl = 17, Fe = 26;
constexpr double kDeg = std::numbers::pi / 180;

// ---------------------------------------------------------------------------------------
// Hydrogen bonds inside one molecule.

TEST(RemoveIntramolecularHBonds, KeepsBondsBetweenMoleculesOnly) {
    // Water dimer O0-H1...O3 plus an H-bond H2...O5 inside a chain O0-C4-O5.
    TMolData mol = Molecule({{O, 0, 0, 0}, {H, 1, 0, 0}, {H, 0, 1, 0}, {O, 3, 0, 0}, {C, -1, -1, 0}, {O, -1, 1, 0}});
    mol.AddBondCheck(btSingle, 0, 1, false);
    mol.AddBondCheck(btSingle, 0, 2, false);
    mol.AddBondCheck(btHBond, 1, 3, false);
    mol.AddBondCheck(btSingle, 0, 4, false);
    mol.AddBondCheck(btHBond, 2, 5, false);
    mol.AddBondCheck(btSingle, 4, 5, false);
    mol.RemoveIntramolecularHBonds();
    EXPECT_EQ(Triples(mol), (std::vector<BondTriple>{
                                {0, 1, btSingle}, {0, 2, btSingle}, {1, 3, btHBond}, {0, 4, btSingle}, {4, 5, btSingle}}));
}

TEST(RemoveIntramolecularHBonds, AHydrogenBondAloneDoesNotJoinMolecules) {
    TMolData mol = Molecule({{O, 0, 0, 0}, {H, 1, 0, 0}, {O, 3, 0, 0}, {O, 6, 0, 0}});
    mol.AddBondCheck(btSingle, 0, 1, false);
    mol.AddBondCheck(btHBond, 1, 2, false);
    mol.AddBondCheck(btHBond, 0, 2, false);  // both through hydrogen bonds only
    mol.AddBondCheck(btHBond, 2, 3, false);
    mol.RemoveIntramolecularHBonds();
    EXPECT_EQ(mol.BondsCount(), 4);
}

// ---------------------------------------------------------------------------------------
// Hydrogen bonds of hydrogens on carbon-like atoms.

TEST(RemoveHBondsWithHAttachedToC, DropsCarbonHydrogensAndBondsWithoutHydrogen) {
    // Methanol-like: C0-H1 (methyl H), O2-H3 (hydroxyl H); acceptors O4, O5.
    TMolData mol = Molecule({{C, 0, 0, 0}, {H, 1, 0, 0}, {O, 0, 2, 0}, {H, 1, 2, 0}, {O, 3, 0, 0}, {O, 3, 2, 0}});
    mol.AddBondCheck(btSingle, 0, 1, false);
    mol.AddBondCheck(btSingle, 0, 2, false);
    mol.AddBondCheck(btSingle, 2, 3, false);
    mol.AddBondCheck(btHBond, 1, 4, false);  // methyl H ... O: goes
    mol.AddBondCheck(btHBond, 5, 3, false);  // O ... hydroxyl H (hydrogen second): stays
    mol.AddBondCheck(btHBond, 4, 5, false);  // O ... O: goes
    mol.RemoveHBondsWithHAttachedToC();
    EXPECT_EQ(Triples(mol), (std::vector<BondTriple>{{0, 1, btSingle}, {0, 2, btSingle}, {2, 3, btSingle}, {5, 3, btHBond}}));
}

TEST(RemoveHBondsWithHAttachedToC, ThePartnerColumnDecides) {
    struct Case {
        int partner;
        bool kept;
    };
    // B, C, Si, Fe (a metal) and X (dummy) flag the hydrogen; N, O, S, F, Cl, Ne do not.
    const Case cases[] = {{5, false}, {C, false}, {14, false}, {Fe, false}, {0, false},
                          {N, true},  {O, true},  {S, true},   {9, true},   {17, true}, {10, true}};
    for (const Case& c : cases) {
        TMolData mol = Molecule({{c.partner, 0, 0, 0}, {H, 1, 0, 0}, {O, 3, 0, 0}});
        mol.AddBondCheck(btSingle, 0, 1, false);
        mol.AddBondCheck(btHBond, 1, 2, false);
        mol.RemoveHBondsWithHAttachedToC();
        EXPECT_EQ(mol.BondsCount(), c.kept ? 2 : 1) << "partner type " << c.partner;
    }
}

TEST(RemoveHBondsWithHAttachedToC, InAnHHBondOnlyTheFirstHydrogenIsFlagged) {
    // H0-H1 bond; H1 ... O2 and H0 ... O3 hydrogen bonds.
    TMolData mol = Molecule({{H, 0, 0, 0}, {H, 0.74, 0, 0}, {O, 3, 0, 0}, {O, -3, 0, 0}});
    mol.AddBondCheck(btSingle, 0, 1, false);
    mol.AddBondCheck(btHBond, 1, 2, false);
    mol.AddBondCheck(btHBond, 0, 3, false);
    mol.RemoveHBondsWithHAttachedToC();
    EXPECT_EQ(Triples(mol), (std::vector<BondTriple>{{0, 1, btSingle}, {1, 2, btHBond}}));
}

// ---------------------------------------------------------------------------------------
// Angle clean-up used by perception.

class AngleCleanUp : public ::testing::Test {
protected:
    AngleCleanUp() {
        table_.Table().AngleCutoffMin = 45 * kDeg;
        table_.Table().AngleCutoffMinHBonds = 120 * kDeg;
    }
    test::ScopedBondsTable table_;
};

// O0-H1 ... O2 with the O-H...O angle given in degrees.
TMolData HBondAtAngle(double degrees) {
    const double a = degrees * kDeg;
    TMolData mol = Molecule({{O, -0.97, 0, 0}, {H, 0, 0, 0}, {O, -1.9 * std::cos(a), 1.9 * std::sin(a), 0}});
    mol.AddBondCheck(btSingle, 0, 1, false);
    mol.AddBondCheck(btHBond, 1, 2, false);
    return mol;
}

TEST_F(AngleCleanUp, HydrogenBondsKeepANearlyLinearDonorHydrogenAcceptor) {
    struct Case {
        double angle;
        int bonds;
    };
    for (const Case c : {Case{180, 2}, Case{150, 2}, Case{121, 2}, Case{119, 1}, Case{90, 1}}) {
        TMolData mol = HBondAtAngle(c.angle);
        mol.RemoveBadBondsByAngleCutoff1(false, true);
        EXPECT_EQ(mol.BondsCount(), c.bonds) << c.angle << " degrees";
    }
    // The hydrogen-bond pass is off: nothing is tested.
    TMolData mol = HBondAtAngle(90);
    mol.RemoveBadBondsByAngleCutoff1(true, false);
    EXPECT_EQ(mol.BondsCount(), 2);
}

TEST_F(AngleCleanUp, OnlyTheAngleAtTheHydrogenCountsForHydrogenBonds) {
    // The acceptor O2 also carries a real bond to C3 that nearly points back at the
    // hydrogen: the angle at the acceptor end is not tested.
    TMolData mol = HBondAtAngle(180);
    mol.AddAtom(C, {1.5, 0.05, 0});
    mol.AddBondCheck(btSingle, 2, 3, false);
    mol.RemoveBadBondsByAngleCutoff1(false, true);
    EXPECT_EQ(mol.BondsCount(), 3);
}

TEST_F(AngleCleanUp, TheLongerOfTwoBondsAtASmallAngleGoes) {
    // C0-N1 1.4 A and C0-N2 1.5 A at 20 degrees.
    const double a = 20 * kDeg;
    for (const bool shortfirst : {true, false}) {
        TMolData mol = Molecule({{C, 0, 0, 0}, {N, 1.4, 0, 0}, {N, 1.5 * std::cos(a), 1.5 * std::sin(a), 0}});
        if (shortfirst) {
            mol.AddBondCheck(btSingle, 0, 1, false);
            mol.AddBondCheck(btSingle, 0, 2, false);
        } else {
            mol.AddBondCheck(btSingle, 2, 0, false);
            mol.AddBondCheck(btSingle, 1, 0, false);
        }
        mol.RemoveBadBondsByAngleCutoff1(true, false);
        ASSERT_EQ(mol.BondsCount(), 1);
        EXPECT_EQ(std::max(mol.Bond(0).atom1, mol.Bond(0).atom2), 1) << "short bond first: " << shortfirst;
    }
}

TEST_F(AngleCleanUp, OfEquallyLongBondsTheEarlierGoesAndARemovedBondRemovesNoMore) {
    // Three equally long bonds of C0 (1.625 A) within 32 degrees of each other.
    TMolData mol = Molecule({{C, 0, 0, 0}, {N, 1.625, 0, 0}, {N, 1.5, 0.625, 0}, {N, 1.5, 0, 0.625}});
    for (int k = 1; k <= 3; ++k) mol.AddBondCheck(btSingle, 0, k, false);
    mol.RemoveBadBondsByAngleCutoff1(true, false);
    EXPECT_EQ(Triples(mol), (std::vector<BondTriple>{{0, 3, btSingle}}));
}

TEST_F(AngleCleanUp, WideAnglesAndHydrogenBondsDoNotRemoveRealBonds) {
    // Water: 104.5 degrees; an H-bond at a small angle to a real bond does not count
    // against the real bond in the normal pass.
    const double a = 104.5 * kDeg;
    TMolData mol = Molecule({{O, 0, 0, 0}, {H, 0.97, 0, 0}, {H, 0.97 * std::cos(a), 0.97 * std::sin(a), 0}, {N, 0.5, 0.05, 0}});
    mol.AddBondCheck(btSingle, 0, 1, false);
    mol.AddBondCheck(btSingle, 0, 2, false);
    mol.AddBondCheck(btHBond, 3, 0, false);
    mol.RemoveBadBondsByAngleCutoff1(true, false);
    EXPECT_EQ(mol.BondsCount(), 3);
}

// ---------------------------------------------------------------------------------------
// Global angle clean-up.

class GlobalAngleCleanUp : public ::testing::Test {
protected:
    GlobalAngleCleanUp() {
        table_.Table().AngleCutoffMin = 45 * kDeg;
        table_.SetPair(C, N, {{btSingle, 1.47, 1.9}});
        table_.SetPair(C, C, {{btSingle, 1.54, 1.9}});
        table_.SetPair(N, H, {{btSingle, 1.01, 1.2}, {btHBond, 2.0, 2.5}});
    }
    test::ScopedBondsTable table_;
};

TEST_F(GlobalAngleCleanUp, RemovesTheBondWithLeastRoomFirst) {
    const double a = 20 * kDeg;
    TMolData mol = Molecule({{C, 0, 0, 0}, {N, 1.4, 0, 0}, {N, 1.6 * std::cos(a), 1.6 * std::sin(a), 0}});
    mol.AddBondCheck(btSingle, 0, 2, false);
    mol.AddBondCheck(btSingle, 0, 1, false);
    mol.RemoveBadBondsByAngleCutoff();
    EXPECT_EQ(Triples(mol), (std::vector<BondTriple>{{0, 1, btSingle}}));
}

TEST_F(GlobalAngleCleanUp, ABondInTwoBadPairsGoesAloneAndTiesGoToTheFirst) {
    // N1, N2, N3 at 0, 37 and 53 degrees, equally long: the middle bond makes both bad
    // angles and goes; the outer two meet at 53 degrees and stay.
    TMolData mol = Molecule({{C, 0, 0, 0}, {N, 1.25, 0, 0}, {N, 1, 0.75, 0}, {N, 0.75, 1, 0}});
    for (int k = 1; k <= 3; ++k) mol.AddBondCheck(btSingle, 0, k, false);
    mol.RemoveBadBondsByAngleCutoff();
    EXPECT_EQ(Triples(mol), (std::vector<BondTriple>{{0, 1, btSingle}, {0, 3, btSingle}}));

    // Two equally long bonds at 37 degrees: the first in bond order goes.
    TMolData two = Molecule({{C, 0, 0, 0}, {N, 1.25, 0, 0}, {N, 1, 0.75, 0}});
    two.AddBondCheck(btSingle, 0, 2, false);
    two.AddBondCheck(btSingle, 0, 1, false);
    two.RemoveBadBondsByAngleCutoff();
    EXPECT_EQ(Triples(two), (std::vector<BondTriple>{{0, 1, btSingle}}));
}

TEST_F(GlobalAngleCleanUp, HydrogenBondsGoBeforeRealBondsAndNeverPairWithEachOther) {
    // N0-H1 real bond; H-bonds H1...N2 at a small angle to it; two H-bonds of H1 at a
    // small angle to each other.
    TMolData mol = Molecule({{N, 0, 0, 0}, {H, 1.01, 0, 0}, {N, 0.2, 0.5, 0}, {N, 3.0, 0, 0}, {N, 3.0, 0.3, 0}});
    mol.AddBondCheck(btSingle, 0, 1, false);
    mol.AddBondCheck(btHBond, 1, 2, false);
    mol.AddBondCheck(btHBond, 1, 3, false);
    mol.AddBondCheck(btHBond, 1, 4, false);
    mol.RemoveBadBondsByAngleCutoff();
    EXPECT_EQ(Triples(mol), (std::vector<BondTriple>{{0, 1, btSingle}, {1, 3, btHBond}, {1, 4, btHBond}}));
}

TEST_F(GlobalAngleCleanUp, ABondWithoutBadAnglesIsNeverRemoved) {
    // A 12 A C-C bond (far beyond its table limit) next to a bad pair at N atoms.
    const double a = 20 * kDeg;
    TMolData mol = Molecule({{C, 0, 0, 0}, {N, 1.4, 0, 0}, {N, 1.6 * std::cos(a), 1.6 * std::sin(a), 0}, {C, -12, 0, 0}});
    mol.AddBondCheck(btSingle, 0, 3, false);
    mol.AddBondCheck(btSingle, 0, 1, false);
    mol.AddBondCheck(btSingle, 0, 2, false);
    mol.RemoveBadBondsByAngleCutoff();
    EXPECT_EQ(Triples(mol), (std::vector<BondTriple>{{0, 3, btSingle}, {0, 1, btSingle}}));
}

// ---------------------------------------------------------------------------------------
// Bond orders from valences.

// Benzene in the xy plane: carbons 0..5, hydrogens 6..11, ring bonds first.
TMolData Benzene() {
    TMolData mol;
    for (int i = 0; i < 6; ++i) mol.AddAtom(C, {1.39 * std::cos(i * 60 * kDeg), 1.39 * std::sin(i * 60 * kDeg), 0});
    for (int i = 0; i < 6; ++i) mol.AddAtom(H, {2.47 * std::cos(i * 60 * kDeg), 2.47 * std::sin(i * 60 * kDeg), 0});
    for (int i = 0; i < 6; ++i) mol.AddBondCheck(btSingle, i, (i + 1) % 6, false);
    for (int i = 0; i < 6; ++i) mol.AddBondCheck(btSingle, i, i + 6, false);
    return mol;
}

TEST(AdjustBondsByAtomValences, BenzeneRingBecomesAromatic) {
    TMolData mol = Benzene();
    mol.AdjustBondsByAtomValences(false);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(mol.Bond(i).bondtype, btAromatic) << "ring bond " << i;
    for (int i = 6; i < 12; ++i) EXPECT_EQ(mol.Bond(i).bondtype, btSingle) << "C-H bond " << i;
}

TEST(AdjustBondsByAtomValences, BenzeneWithDoubleBondsAlternates) {
    TMolData mol = Benzene();
    mol.AdjustBondsByAtomValences(true);
    int doubles = 0;
    for (int i = 0; i < 6; ++i) {
        const int next = (i + 1) % 6;
        doubles += mol.Bond(i).bondtype == btDouble;
        EXPECT_NE(mol.Bond(i).bondtype == btDouble, mol.Bond(next).bondtype == btDouble) << "ring bonds " << i << ", " << next;
        EXPECT_NE(mol.Bond(i).bondtype, btAromatic);
    }
    EXPECT_EQ(doubles, 3);
}

struct ValenceCase {
    const char* name;
    std::vector<test::AtomAt> atoms;
    std::vector<std::pair<int, int>> bonds;  // all single at the start
    bool setdoublebonds;
    std::vector<int> types;  // expected type of each bond
};

class AdjustBondsByAtomValencesCases : public ::testing::TestWithParam<ValenceCase> {};

TEST_P(AdjustBondsByAtomValencesCases, GivesTheExpectedBondTypes) {
    const ValenceCase& c = GetParam();
    TMolData mol;
    for (const test::AtomAt& a : c.atoms) mol.AddAtom(static_cast<TAtomType>(a.type), {a.x, a.y, a.z});
    for (const auto& [a1, a2] : c.bonds) mol.AddBondCheck(btTriple, a1, a2, false);  // overwritten as single
    mol.AdjustBondsByAtomValences(c.setdoublebonds);
    std::vector<int> types;
    for (const TBondInfo& b : mol.Bonds()) types.push_back(b.bondtype);
    EXPECT_EQ(types, c.types);
}

INSTANTIATE_TEST_SUITE_P(
    Molecules, AdjustBondsByAtomValencesCases,
    ::testing::Values(
        ValenceCase{"ethylene", {{C, 0, 0, 0}, {C, 1.33, 0, 0}, {H, 0, 1, 0}, {H, 0, -1, 0}, {H, 1.3, 1, 0}, {H, 1.3, -1, 0}},
                    {{0, 1}, {0, 2}, {0, 3}, {1, 4}, {1, 5}}, false, {btDouble, btSingle, btSingle, btSingle, btSingle}},
        ValenceCase{"acetylene", {{C, 0, 0, 0}, {C, 1.2, 0, 0}, {H, -1, 0, 0}, {H, 2.2, 0, 0}},
                    {{0, 1}, {0, 2}, {1, 3}}, false, {btTriple, btSingle, btSingle}},
        ValenceCase{"formaldehyde", {{C, 0, 0, 0}, {O, 1.2, 0, 0}, {H, -0.5, 0.9, 0}, {H, -0.5, -0.9, 0}},
                    {{0, 1}, {0, 2}, {0, 3}}, true, {btDouble, btSingle, btSingle}},
        ValenceCase{"carbon dioxide", {{C, 0, 0, 0}, {O, 1.16, 0, 0}, {O, -1.16, 0, 0}}, {{0, 1}, {0, 2}}, true,
                    {btDouble, btDouble}},
        ValenceCase{"hydrogen cyanide", {{H, -1.06, 0, 0}, {C, 0, 0, 0}, {N, 1.15, 0, 0}}, {{0, 1}, {1, 2}}, false,
                    {btSingle, btTriple}},
        // Terminal oxygens of sulfur, phosphorus, chlorine and nitrogen get their double
        // bonds up to a valence of the element's range (S 4 or 6, P 5, Cl 7, N 5).
        ValenceCase{"dimethyl sulfoxide (sulfur at valence four)",
                    {{S, 0, 0, 0}, {O, 1.5, 0, 0}, {C, -1, 1.4, 0}, {C, -1, -1.4, 0}}, {{0, 1}, {0, 2}, {0, 3}}, false,
                    {btDouble, btSingle, btSingle}},
        ValenceCase{"dimethyl sulfone (sulfur at valence six)",
                    {{S, 0, 0, 0}, {O, 1.0, 1.0, 0}, {O, 1.0, -1.0, 0}, {C, -1, 0, 1.4}, {C, -1, 0, -1.4}},
                    {{0, 1}, {0, 2}, {0, 3}, {0, 4}}, true, {btDouble, btDouble, btSingle, btSingle}},
        ValenceCase{"sulfuric acid (hydroxyl oxygens stay single)",
                    {{S, 0, 0, 0}, {O, 1.0, 1.0, 0}, {O, 1.0, -1.0, 0}, {O, -1, 0, 1.4}, {O, -1, 0, -1.4},
                     {H, -1.9, 0, 1.8}, {H, -1.9, 0, -1.8}},
                    {{0, 3}, {0, 4}, {0, 1}, {0, 2}, {3, 5}, {4, 6}}, false,
                    {btSingle, btSingle, btDouble, btDouble, btSingle, btSingle}},
        ValenceCase{"trimethylphosphine oxide (phosphorus at valence five)",
                    {{P, 0, 0, 0}, {O, 1.5, 0, 0}, {C, -0.6, 1.6, 0}, {C, -0.6, -0.8, 1.4}, {C, -0.6, -0.8, -1.4}},
                    {{0, 2}, {0, 1}, {0, 3}, {0, 4}}, false, {btSingle, btDouble, btSingle, btSingle}},
        ValenceCase{"perchlorate (chlorine at valence seven)",
                    {{Cl, 0, 0, 0}, {O, 1.4, 0, 0}, {O, -1.4, 0, 0}, {O, 0, 1.4, 0}, {O, 0, -1.4, 0}},
                    {{0, 1}, {0, 2}, {0, 3}, {0, 4}}, true, {btDouble, btDouble, btDouble, btSingle}},
        ValenceCase{"nitromethane (nitrogen at valence five)",
                    {{N, 0, 0, 0}, {O, 0.6, 1.0, 0}, {O, 0.6, -1.0, 0}, {C, -1.5, 0, 0}},
                    {{0, 3}, {0, 1}, {0, 2}}, false, {btSingle, btDouble, btDouble}},
        ValenceCase{"methylamine (no terminal oxygen, nothing raised)",
                    {{N, 0, 0, 0}, {C, -1.47, 0, 0}, {H, 0.4, 0.9, 0}, {H, 0.4, -0.9, 0}}, {{0, 1}, {0, 2}, {0, 3}},
                    false, {btSingle, btSingle, btSingle}},
        ValenceCase{"carbonyl iron (bonds to a metal stay single)",
                    {{Fe, 0, 0, 0}, {C, 1.8, 0, 0}, {O, 2.95, 0, 0}}, {{0, 1}, {1, 2}}, true, {btSingle, btTriple}}),
    [](const ::testing::TestParamInfo<ValenceCase>& info) {
        std::string name;
        for (const char ch : std::string(info.param.name))
            if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
        return name;
    });

TEST(AdjustBondsByAtomValences, HydrogenBondsStayAsTheyAre) {
    TMolData mol = Molecule({{O, 0, 0, 0}, {H, 0.97, 0, 0}, {O, 2.9, 0, 0}, {C, 4.1, 0, 0}});
    mol.AddBondCheck(btSingle, 0, 1, false);
    mol.AddBondCheck(btHBond, 1, 2, false);
    mol.AddBondCheck(btSingle, 2, 3, false);
    mol.AdjustBondsByAtomValences(true);
    EXPECT_EQ(Triples(mol), (std::vector<BondTriple>{{0, 1, btSingle}, {1, 2, btHBond}, {2, 3, btDouble}}));
}

TEST(AdjustBondsByAtomValences, LongAromaticChainEndsQuickly) {
    // A 20000-carbon polyene chain with hydrogens: the filling is not quadratic.
    TMolData mol;
    const int n = 20000;
    for (int i = 0; i < n; ++i) mol.AddAtom(C, {1.4 * i, (i % 2) * 0.8, 0});
    for (int i = 0; i < n; ++i) mol.AddAtom(H, {1.4 * i, (i % 2) ? 1.8 : -1.0, 0});
    for (int i = 0; i + 1 < n; ++i) mol.AddBondCheck(btSingle, i, i + 1, false);
    for (int i = 0; i < n; ++i) mol.AddBondCheck(btSingle, i, n + i, false);
    mol.AddAtom(H, {-1, 0, 0});
    mol.AddAtom(H, {1.4 * n, 0, 0});
    mol.AddBondCheck(btSingle, 0, 2 * n, false);
    mol.AddBondCheck(btSingle, n - 1, 2 * n + 1, false);
    mol.AdjustBondsByAtomValences(true);
    for (int i = 0; i + 1 < n; ++i) ASSERT_EQ(mol.Bond(i).bondtype, i % 2 == 0 ? btDouble : btSingle) << "bond " << i;
}

// ---------------------------------------------------------------------------------------
// Valence feasibility.

// Every subset of the atom pairs, as the plain enumeration does.
bool SatisfiableByEnumeration(const TMolData& mol) {
    const int n = mol.AtomsCount();
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) pairs.emplace_back(i, j);
    const std::uint32_t subsets = 1u << pairs.size();
    for (std::uint32_t mask = 0; mask < subsets; ++mask) {
        std::vector<int> count(static_cast<std::size_t>(n), 0);
        for (std::size_t k = 0; k < pairs.size(); ++k)
            if (mask & (1u << k)) {
                ++count[static_cast<std::size_t>(pairs[k].first)];
                ++count[static_cast<std::size_t>(pairs[k].second)];
            }
        bool ok = true;
        for (int i = 0; i < n && ok; ++i) {
            const TAtomValenceRange& r = PossibleAtomValencesData.FAtoms[mol.Atom(i).AtomType];
            ok = count[static_cast<std::size_t>(i)] >= r.SafeMinValence && count[static_cast<std::size_t>(i)] <= r.MaxValence;
        }
        if (ok) return true;
    }
    return false;
}

class BondsSatisfyPossibleValences : public ::testing::Test {
protected:
    BondsSatisfyPossibleValences() : saved_(PossibleAtomValencesData) {}
    ~BondsSatisfyPossibleValences() override { PossibleAtomValencesData = saved_; }
    TPossibleAtomValencesData saved_;
};

TEST_F(BondsSatisfyPossibleValences, StandardRanges) {
    struct Case {
        std::vector<int> types;
        bool result;
    };
    const Case cases[] = {
        {{}, true},                      // nothing to join
        {{H}, false},                    // a lone atom needs one bond
        {{H, H}, true},                  // H2
        {{H, H, H}, false},              // three atoms of exactly one bond each
        {{O, H, H}, true},               // water
        {{C, H, H, H, H}, true},         // methane
        {{C, H, H, H, H, H, H}, true},   // methane and H2
        {{C, H, H, H, H, H}, true},      // three on carbon, two paired
        {{He, He, He}, false},           // three atoms of exactly one bond each
        {{O, O, O}, true},               // a chain or a ring
        {{N, H, H, H, H, H, H}, true},   // ammonia and H2 ... or more
    };
    for (const Case& c : cases) {
        TMolData mol;
        for (const int t : c.types) mol.AddAtom(static_cast<TAtomType>(t), {});
        EXPECT_EQ(mol.BondsSatisfyPossibleValences(), c.result) << c.types.size() << " atoms";
        if (c.types.size() <= 6) {
            EXPECT_EQ(SatisfiableByEnumeration(mol), c.result) << c.types.size() << " atoms";
        }
    }
}

TEST_F(BondsSatisfyPossibleValences, AgreesWithTheFullEnumerationOnRandomRanges) {
    std::mt19937 gen(777);
    for (int trial = 0; trial < 600; ++trial) {
        // Six element types with random ranges 0..5.
        for (int t = 1; t <= 6; ++t) {
            const int a = static_cast<int>(gen() % 5), b = static_cast<int>(gen() % 6);
            PossibleAtomValencesData.FAtoms[t] = {0, std::max(a, b) - static_cast<int>(gen() % 2), std::min(a, b)};
        }
        const int n = static_cast<int>(gen() % 7);  // 0..6 atoms
        TMolData mol;
        for (int i = 0; i < n; ++i) mol.AddAtom(static_cast<TAtomType>(1 + gen() % 6), {});
        ASSERT_EQ(mol.BondsSatisfyPossibleValences(), SatisfiableByEnumeration(mol)) << "trial " << trial;
    }
}

TEST_F(BondsSatisfyPossibleValences, LargeMoleculesAnswerQuickly) {
    TMolData mol;
    for (int i = 0; i < 3000; ++i) mol.AddAtom(C, {});
    for (int i = 0; i < 8001; ++i) mol.AddAtom(H, {});
    // 3000 carbons take at most 12000 hydrogen ends; 8001 hydrogens with one bond each
    // can pair up among themselves only in even numbers, so carbon must take an odd
    // number: possible.
    EXPECT_TRUE(mol.BondsSatisfyPossibleValences());
    PossibleAtomValencesData.FAtoms[C] = {0, 0, 0};
    EXPECT_FALSE(mol.BondsSatisfyPossibleValences());  // odd hydrogens alone cannot pair up
    PossibleAtomValencesData.FAtoms[C] = {0, 0, 1};
    EXPECT_FALSE(mol.BondsSatisfyPossibleValences());  // carbon needs a bond it may not have
}

// ---------------------------------------------------------------------------------------
// Overlapping atoms.

TEST(CropOverlappingAtoms, RemovesTheFirstOfEachCoincidingPairAndRenumbersBonds) {
    // Water stored twice (copies 0..2 and 3..5, the second shifted by 0.01 A), bonds on
    // both copies; plus an N and an O at the same place.
    TMolData mol = Molecule({{O, 0, 0, 0}, {H, 0.97, 0, 0}, {H, -0.25, 0.94, 0}, {O, 0.01, 0, 0}, {H, 0.98, 0, 0},
                             {H, -0.24, 0.94, 0}, {N, 5, 5, 5}, {O, 5, 5, 5}});
    mol.AddBondCheck(btSingle, 0, 1, false);
    mol.AddBondCheck(btSingle, 0, 2, false);
    mol.AddBondCheck(btSingle, 3, 4, false);
    mol.AddBondCheck(btDouble, 5, 3, false);
    mol.CropOverlappingAtoms(0.1, false);
    ASSERT_EQ(mol.AtomsCount(), 5);
    EXPECT_EQ(mol.Atom(0).AtomType, O);
    EXPECT_DOUBLE_EQ(mol.Atom(0).Pos.x, 0.01);
    EXPECT_EQ(mol.Atom(3).AtomType, N);
    EXPECT_EQ(mol.Atom(4).AtomType, O);
    EXPECT_EQ(Triples(mol), (std::vector<BondTriple>{{0, 1, btSingle}, {2, 0, btDouble}}));
}

TEST(CropOverlappingAtoms, DistanceLimitIsInclusiveAndCoversLongDistances) {
    struct Case {
        double dist, mindist;
        int atoms;
    };
    for (const Case c : {Case{0.1, 0.1, 1}, Case{0.11, 0.1, 2}, Case{0.0, -1, 2}, Case{4.0, 5.0, 1}, Case{7.0, 5.0, 2}}) {
        TMolData mol = Molecule({{C, 0, 0, 0}, {C, c.dist, 0, 0}});
        mol.CropOverlappingAtoms(c.mindist, false);
        EXPECT_EQ(mol.AtomsCount(), c.atoms) << "distance " << c.dist << ", limit " << c.mindist;
    }
}

TEST(CropOverlappingAtoms, StopLeavesTheMoleculeUnchanged) {
    TMolData mol;
    for (int i = 0; i < 250; ++i) mol.AddAtom(C, {1.0 * i, 0, 0});
    mol.AddAtom(C, {0, 0, 0});
    FProgramStopped = true;
    mol.CropOverlappingAtoms(0.1, true);
    FProgramStopped = false;
    EXPECT_EQ(mol.AtomsCount(), 251);
    EXPECT_FALSE(ProgressShowForm().View().Visible());
    mol.CropOverlappingAtoms(0.1, true);
    EXPECT_EQ(mol.AtomsCount(), 250);
    EXPECT_FALSE(ProgressShowForm().View().Visible());
}

}  // namespace
}  // namespace qm
