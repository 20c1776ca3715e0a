// Fractional coordinates: recounts, equal places, wrapping, the two smart cuts,
// cropping, overlapping atoms and atom lookup by position.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "foundation/CurrentProjectOptions_u.h"
#include "foundation/progressshow_u.h"
#include "foundation/qm_exception.h"
#include "molecule/MolData_u.h"
#include "molecule/chemdata_crystal.h"
#include "molecule/moldata_test_helpers.h"
#include "platform/recording_ui_services.h"

namespace qm {
namespace {

using test::AtomSpec;
using test::BondTriples;
using test::MakeMol;
using test::Types;
using test::Values;

// Records the messages of one test.
class CrystalWrap : public ::testing::Test {
protected:
    CrystalWrap() {
        auto ui = std::make_unique<RecordingUiServices>();
        ui_ = ui.get();
        scoped_ = std::make_unique<ScopedUiServices>(std::move(ui));
    }
    ~CrystalWrap() override { FProgramStopped = false; }

    std::vector<std::string> Messages() const {
        std::vector<std::string> v;
        for (const auto& e : ui_->entries)
            if (e.kind == "message") v.push_back(e.text);
        return v;
    }

    RecordingUiServices* ui_ = nullptr;

private:
    std::unique_ptr<ScopedUiServices> scoped_;
};

void ExpectVectNear(const TVect& actual, const TVect& expected, double tol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// The search for equal places as the plain quadratic loop: every earlier atom in order.
std::vector<std::int32_t> ReferenceEqualAtoms(const TMolData& wrapped, double mindist, bool checkz) {
    std::vector<std::int32_t> res;
    for (std::int32_t q = 0; q < wrapped.AtomsCount(); ++q) {
        std::int32_t e = -1;
        for (std::int32_t w = 0; w < q && e < 0; ++w)
            if (wrapped.Atom(w).AtomType == wrapped.Atom(q).AtomType &&
                FracCoordsEqual(wrapped.Atom(w).Pos, wrapped.Atom(q).Pos, mindist, checkz))
                e = w;
        res.push_back(e);
    }
    return res;
}

// A supercell of `n` x `n` x `n` copies of a cell of `basecount` atoms, written in the
// fractional coordinates of the base cell (copy-major order), each coordinate jittered
// by less than `jitter`.
TMolData Supercell(std::int32_t basecount, std::int32_t n, double jitter, std::uint32_t seed) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> place(0.02, 0.98);
    std::uniform_real_distribution<double> noise(-jitter, jitter);
    std::vector<AtomSpec> base;
    for (std::int32_t i = 0; i < basecount; ++i) base.push_back({1 + i % 8, {place(gen), place(gen), place(gen)}});
    TMolData mol;
    for (std::int32_t i = 0; i < n; ++i)
        for (std::int32_t j = 0; j < n; ++j)
            for (std::int32_t k = 0; k < n; ++k)
                for (const AtomSpec& a : base)
                    mol.AddAtom(static_cast<TAtomType>(a.type),
                                {a.pos.x + i + noise(gen), a.pos.y + j - 2 + noise(gen), a.pos.z - k + noise(gen)});
    return mol;
}

// ---------------------------------------------------------------------------------------
// Recounts.

TEST_F(CrystalWrap, RecountsByCellParametersRoundTrip) {
    const TCrystABCParams cell{5, 6, 7, 80 * M_PI / 180, 85 * M_PI / 180, 95 * M_PI / 180};
    TMolData mol = MakeMol({{6, {0.1, 0.2, 0.3}}, {8, {0.9, -0.4, 1.7}}, {1, {0, 0, 0}}}, {{0, 1}, {1, 2}});
    const TMolData original = mol;
    mol.RecountFractionalToCartesian(cell);
    EXPECT_EQ(mol.BondsCount(), 0);
    ExpectVectNear(mol.Atom(0).Pos, RotateVect({0.1, 0.2, 0.3}, cell.ComputeFracToCartMatrix()), 1e-14);
    mol.RecountCartesianToFractional(cell);
    for (std::int32_t i = 0; i < 3; ++i) ExpectVectNear(mol.Atom(i).Pos, original.Atom(i).Pos, 1e-12);
    EXPECT_EQ(Types(mol), Types(original));
}

TEST_F(CrystalWrap, RecountsByLatticeVectors) {
    TLatticeVects lat;
    lat.vects = {TVect{4, 0, 0}, TVect{1, 5, 0}, TVect{0.5, -0.5, 6}};
    TMolData mol = MakeMol({{6, {0.5, 0.5, 0.5}}, {6, {1, 0, 0}}}, {{0, 1}});
    mol.RecountFractionalToCartesianByLatVects(lat);
    EXPECT_EQ(mol.BondsCount(), 0);
    ExpectVectNear(mol.Atom(0).Pos, {2.75, 2.25, 3}, 1e-14);
    ExpectVectNear(mol.Atom(1).Pos, {4, 0, 0}, 1e-14);
    mol.RecountCartesianToFractionalByLatVects(lat);
    ExpectVectNear(mol.Atom(0).Pos, {0.5, 0.5, 0.5}, 1e-14);
    ExpectVectNear(mol.Atom(1).Pos, {1, 0, 0}, 1e-14);
}

TEST_F(CrystalWrap, SingularLatticeIsRejectedBeforeAnythingChanges) {
    TLatticeVects lat;
    lat.vects = {TVect{4, 0, 0}, TVect{8, 0, 0}, TVect{0, 0, 6}};
    TMolData mol = MakeMol({{6, {1, 2, 3}}, {6, {2, 2, 3}}}, {{0, 1}});
    EXPECT_THROW(mol.RecountCartesianToFractionalByLatVects(lat), Exception);
    ExpectVectNear(mol.Atom(0).Pos, {1, 2, 3}, 0);
    EXPECT_EQ(mol.BondsCount(), 1);
}

TEST_F(CrystalWrap, RecountsByAnyMatrixApplyItAsGiven) {
    const TRotMatrix m{2, 0, 0, 0, 3, 0, 0, 0, 4};
    for (const bool tofrac : {false, true}) {
        TMolData mol = MakeMol({{6, {1, 1, 1}}, {6, {0, 0, 0}}}, {{0, 1}});
        if (tofrac)
            mol.RecountCartesianToFractionalByRotMatrix(m);
        else
            mol.RecountFractionalToCartesianByRotMatrix(m);
        ExpectVectNear(mol.Atom(0).Pos, {2, 3, 4}, 0);
        EXPECT_EQ(mol.BondsCount(), 0);
    }
}

// ---------------------------------------------------------------------------------------
// Equal places.

struct EqualCase {
    const char* name;
    std::vector<AtomSpec> atoms;
    double mindist;
    bool checkz;
    std::vector<std::int32_t> expected;
};

class CrystalEqualPlaces : public CrystalWrap, public ::testing::WithParamInterface<EqualCase> {};

TEST_P(CrystalEqualPlaces, ListsTheFirstEarlierAtomAtTheSamePlace) {
    const EqualCase& c = GetParam();
    TMolData mol;
    for (const AtomSpec& a : c.atoms) mol.AddAtom(static_cast<TAtomType>(a.type), a.pos);
    const std::optional<TIntArray> res = mol.GetFracEqualAtomsNums(c.mindist, c.checkz);
    ASSERT_TRUE(res.has_value());
    EXPECT_EQ(Values(*res), c.expected);
    EXPECT_EQ(Values(*res), ReferenceEqualAtoms(mol, c.mindist, c.checkz));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CrystalEqualPlaces,
    ::testing::Values(
        EqualCase{"AcrossTheCellFace", {{6, {0.0001, 0.5, 0.5}}, {6, {0.9999, 0.5, 0.5}}}, 0.001, true, {-1, 0}},
        EqualCase{"OtherElementAtTheSamePlace", {{6, {0.3, 0.5, 0.5}}, {8, {0.3, 0.5, 0.5}}}, 0.001, true, {-1, -1}},
        EqualCase{"ZNotPeriodic", {{6, {0.5, 0.5, 0.0001}}, {6, {0.5, 0.5, 0.9999}}}, 0.001, false, {-1, -1}},
        EqualCase{"ZPeriodic", {{6, {0.5, 0.5, 0.0001}}, {6, {0.5, 0.5, 0.9999}}}, 0.001, true, {-1, 0}},
        EqualCase{"WholeCellsApart", {{7, {0.2, 0.3, 0.4}}, {7, {1.2, -2.7, 3.4}}}, 0.001, true, {-1, 0}},
        EqualCase{"WholeCellsApartInZWithoutCheckz", {{7, {0.2, 0.3, 0.4}}, {7, {1.2, -2.7, 3.4}}}, 0.001, false,
                  {-1, 0}},
        EqualCase{"Corner", {{6, {0.9999, 0.9999, 0.9999}}, {6, {0.0001, 0.0001, 0.0001}}}, 0.001, true, {-1, 0}},
        EqualCase{"PerAxisWithinButTooFarInDistance", {{6, {0.5, 0.5, 0.5}}, {6, {0.5009, 0.5009, 0.5}}}, 0.001,
                  true, {-1, -1}},
        // Not transitive: atom 2 is near atom 1 but not atom 0.
        EqualCase{"Chain", {{6, {0.1, 0.5, 0.5}}, {6, {0.1008, 0.5, 0.5}}, {6, {0.1016, 0.5, 0.5}}}, 0.001, true,
                  {-1, 0, 1}},
        // The lowest-numbered match wins, not the nearest.
        EqualCase{"LowestNumberWins", {{6, {0.5, 0.5, 0.5}}, {6, {0.5009, 0.5, 0.5}}, {6, {0.5008, 0.5, 0.5}}},
                  0.001, true, {-1, 0, 0}},
        EqualCase{"ZeroToleranceIsExact", {{6, {0.25, 0.5, 0.5}}, {6, {1.25, 0.5, 0.5}}, {6, {0.25, 0.5, 0.5000001}}},
                  0.0, true, {-1, 0, -1}},
        EqualCase{"NegativeToleranceMatchesNothing", {{6, {0.25, 0.5, 0.5}}, {6, {0.25, 0.5, 0.5}}}, -0.1, true,
                  {-1, -1}},
        EqualCase{"NaNToleranceMatchesNothing", {{6, {0.25, 0.5, 0.5}}, {6, {0.25, 0.5, 0.5}}}, NAN, true,
                  {-1, -1}},
        EqualCase{"CoarseTolerance", {{6, {0.1, 0.1, 0.1}}, {6, {0.4, 0.2, 0.3}}, {6, {0.9, 0.9, 0.9}}}, 0.5, true,
                  {-1, 0, 0}},
        EqualCase{"NotFiniteMatchesNothing", {{6, {NAN, 0.5, 0.5}}, {6, {NAN, 0.5, 0.5}}, {6, {0.5, 0.5, 0.5}}},
                  0.001, true, {-1, -1, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CrystalWrap, EqualPlacesLeaveTheCoordinatesWrapped) {
    TMolData mol = MakeMol({{6, {1.25, -0.25, 3.0}}, {6, {-1e-18, 0.5, -2.5}}});
    ASSERT_TRUE(mol.GetFracEqualAtomsNums(0.001, true).has_value());
    ExpectVectNear(mol.Atom(0).Pos, {0.25, 0.75, 0.0}, 1e-15);
    // A tiny negative value wraps to 0, never to 1.
    EXPECT_EQ(mol.Atom(1).Pos.x, 0.0);
    ExpectVectNear(mol.Atom(1).Pos, {0.0, 0.5, 0.5}, 1e-15);
}

TEST_F(CrystalWrap, EqualPlacesMatchThePlainSearchOnACrowdedCell) {
    // Many atoms of few elements in one cell, a tolerance that makes clusters and chains.
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> u(-1.0, 2.0);
    TMolData mol;
    for (int i = 0; i < 3000; ++i)
        mol.AddAtom(static_cast<TAtomType>(1 + i % 3), {u(gen), u(gen), u(gen)});
    for (const double mindist : {0.0, 0.01, 0.05, 0.2}) {
        for (const bool checkz : {true, false}) {
            TMolData copy = mol;
            const std::optional<TIntArray> res = copy.GetFracEqualAtomsNums(mindist, checkz);
            ASSERT_TRUE(res.has_value());
            EXPECT_EQ(Values(*res), ReferenceEqualAtoms(copy, mindist, checkz)) << mindist << " " << checkz;
        }
    }
}

TEST_F(CrystalWrap, LargeSupercellFoldsBackOntoItsFirstCell) {
    // 20 atoms x 1000 cells = 20000 atoms: every copy names the atom of the first cell.
    constexpr std::int32_t kBase = 20;
    TMolData mol = Supercell(kBase, 10, 1e-5, 11);
    ASSERT_EQ(mol.AtomsCount(), 20000);
    const std::optional<TIntArray> res = mol.GetFracEqualAtomsNums(0.001, true);
    ASSERT_TRUE(res.has_value());
    for (std::int32_t i = 0; i < mol.AtomsCount(); ++i)
        ASSERT_EQ((*res)[i], i < kBase ? -1 : i % kBase) << i;
    EXPECT_FALSE(ProgressShowForm().View().Visible());

    TMolData cut = Supercell(kBase, 10, 1e-5, 11);
    cut.WrapFracCoordsWithSmartCut(0.001);
    ASSERT_EQ(cut.AtomsCount(), kBase);
    for (std::int32_t i = 0; i < kBase; ++i) {
        EXPECT_EQ(cut.Atom(i).AtomType, mol.Atom(i).AtomType);
        ExpectVectNear(cut.Atom(i).Pos, mol.Atom(i).Pos, 0);
    }
}

TEST_F(CrystalWrap, StopReturnsNoListAndKeepsTheWrapping) {
    TMolData mol = Supercell(6, 10, 0, 3);  // 6000 atoms: the search shows its window
    FProgramStopped = true;
    EXPECT_FALSE(mol.GetFracEqualAtomsNums(0.001, true).has_value());
    EXPECT_FALSE(ProgressShowForm().View().Visible());
    for (const TAtomInfo& a : mol.Atoms()) {
        EXPECT_GE(a.Pos.x, 0.0);
        EXPECT_LT(a.Pos.x, 1.0);
        EXPECT_GE(a.Pos.y, 0.0);
        EXPECT_LT(a.Pos.y, 1.0);
    }
}

TEST_F(CrystalWrap, SmallMoleculesCannotBeStopped) {
    TMolData mol = Supercell(5, 10, 0, 3);  // 5000 atoms: no window
    FProgramStopped = true;
    const std::optional<TIntArray> res = mol.GetFracEqualAtomsNums(0.001, true);
    ASSERT_TRUE(res.has_value());
    EXPECT_EQ((*res)[4999], 4);
}

// ---------------------------------------------------------------------------------------
// The plain smart cut.

TEST_F(CrystalWrap, SmartCutKeepsOneAtomPerPlace) {
    TMolData mol = MakeMol({{6, {1.25, 0.5, 0.5}}, {8, {0.25, 0.5, 0.5}}, {6, {0.2504, 0.5, 0.5}},
                            {6, {0.5, 0.5, 0.0001}}, {6, {0.5, 0.5, 0.9999}}},
                           {{0, 1}, {3, 4}});
    mol.WrapFracCoordsWithSmartCut(0.001);
    EXPECT_EQ(Types(mol), (std::vector<int>{6, 8, 6}));
    ExpectVectNear(mol.Atom(0).Pos, {0.25, 0.5, 0.5}, 1e-15);
    ExpectVectNear(mol.Atom(2).Pos, {0.5, 0.5, 0.0001}, 1e-15);
    EXPECT_EQ(mol.BondsCount(), 0);
}

TEST_F(CrystalWrap, SmartCutWithoutPeriodicZKeepsBothLayers) {
    TMolData mol = MakeMol({{6, {0.5, 0.5, 0.0001}}, {6, {0.5, 0.5, 0.9999}}, {6, {1.5, 0.5, 0.0001}}});
    mol.WrapFracCoordsWithSmartCut(0.001, false);
    ASSERT_EQ(mol.AtomsCount(), 2);
    EXPECT_NEAR(mol.Atom(1).Pos.z, 0.9999, 1e-15);
}

TEST_F(CrystalWrap, StoppedSmartCutRemovesNothing) {
    TMolData mol = Supercell(6, 10, 0, 5);
    mol.AddBond(btSingle, 0, 1);
    FProgramStopped = true;
    mol.WrapFracCoordsWithSmartCut(0.001);
    EXPECT_EQ(mol.AtomsCount(), 6000);
    EXPECT_EQ(mol.BondsCount(), 1);
    for (const TAtomInfo& a : mol.Atoms()) EXPECT_LT(a.Pos.x, 1.0);
}

// ---------------------------------------------------------------------------------------
// The smart cut that keeps whole molecules.

constexpr const char* kLargeResidues =
    "Operation not finished, because large residues have been found, which occupy more than 2 cells.";

std::string Finished(int removed, int nonconsistent) {
    return "Operation finished, " + std::to_string(removed) + " dublicated residues (molecules) have been deleted, " +
           std::to_string(nonconsistent) + " non-consistent residues have been found.";
}

TEST_F(CrystalWrap, MoleculeCutRemovesTheTranslatedCopy) {
    // A C=O molecule outside the first cell, then its copy one cell over.
    TMolData mol = MakeMol({{6, {1.10, 0.1, 0.1}}, {8, {1.15, 0.1, 0.1}}, {6, {0.10, 0.1, 0.1}}, {8, {0.15, 0.1, 0.1}}},
                           {{0, 1, btDouble}, {2, 3, btDouble}});
    mol.WrapFracCoordMolsWithSmartCut(0.001);
    EXPECT_EQ(Types(mol), (std::vector<int>{6, 8}));
    ExpectVectNear(mol.Atom(0).Pos, {1.10, 0.1, 0.1}, 0);  // not wrapped
    ExpectVectNear(mol.Atom(1).Pos, {1.15, 0.1, 0.1}, 0);
    EXPECT_EQ(BondTriples(mol), (std::vector<std::tuple<int, int, int>>{{0, 1, btDouble}}));
    EXPECT_THAT(Messages(), ::testing::ElementsAre(Finished(1, 0)));
}

TEST_F(CrystalWrap, MoleculeCutRenumbersTheBondsThatRemain) {
    // Molecules A, B (a copy of A in the next cell), D (different), E (a copy of D).
    TMolData mol = MakeMol({{6, {0.1, 0.1, 0.1}}, {1, {0.2, 0.1, 0.1}},
                            {6, {0.1, 1.1, 0.1}}, {1, {0.2, 1.1, 0.1}},
                            {7, {0.5, 0.5, 0.5}}, {7, {0.6, 0.5, 0.5}},
                            {7, {0.5, 0.5, -0.5}}, {7, {0.6, 0.5, -0.5}}},
                           {{0, 1}, {2, 3}, {4, 5, btTriple}, {6, 7, btTriple}});
    mol.WrapFracCoordMolsWithSmartCut(0.001);
    EXPECT_EQ(Types(mol), (std::vector<int>{6, 1, 7, 7}));
    EXPECT_EQ(BondTriples(mol), (std::vector<std::tuple<int, int, int>>{{0, 1, btSingle}, {2, 3, btTriple}}));
    EXPECT_THAT(Messages(), ::testing::ElementsAre(Finished(2, 0)));
}

TEST_F(CrystalWrap, MoleculeCutStopsOnAPolymerAcrossTheBoundary) {
    // One chain whose atom 2 falls on the place of its atom 0.
    TMolData mol = MakeMol({{6, {0.2, 0.5, 0.5}}, {6, {0.6, 0.5, 0.5}}, {6, {1.2, 0.5, 0.5}}}, {{0, 1}, {1, 2}});
    const TMolData before = mol;
    mol.WrapFracCoordMolsWithSmartCut(0.001);
    EXPECT_EQ(mol.AtomsCount(), 3);
    for (std::int32_t i = 0; i < 3; ++i) ExpectVectNear(mol.Atom(i).Pos, before.Atom(i).Pos, 0);
    EXPECT_EQ(BondTriples(mol), BondTriples(before));
    EXPECT_THAT(Messages(), ::testing::ElementsAre(kLargeResidues));
}

TEST_F(CrystalWrap, MoleculeCutCountsNonConsistentPairs) {
    // C-O, then a C-O-H whose C and O lie on the places of the first molecule.
    TMolData mol = MakeMol({{6, {0.1, 0.1, 0.1}}, {8, {0.2, 0.1, 0.1}},
                            {6, {1.1, 0.1, 0.1}}, {8, {1.2, 0.1, 0.1}}, {1, {1.25, 0.2, 0.1}}},
                           {{0, 1}, {2, 3}, {3, 4}});
    mol.WrapFracCoordMolsWithSmartCut(0.001);
    EXPECT_EQ(Types(mol), (std::vector<int>{6, 8}));
    EXPECT_THAT(Messages(), ::testing::ElementsAre(Finished(1, 2)));
}

TEST_F(CrystalWrap, MoleculeCutOfThreeCopies) {
    // Three copies: the first pass meets three atoms on one place (not a clean pair),
    // the second pass removes the third copy as a clean pair.
    TMolData mol = MakeMol({{6, {0.1, 0.1, 0.1}}, {8, {0.2, 0.1, 0.1}},
                            {6, {1.1, 0.1, 0.1}}, {8, {1.2, 0.1, 0.1}},
                            {6, {2.1, 0.1, 0.1}}, {8, {2.2, 0.1, 0.1}}},
                           {{0, 1}, {2, 3}, {4, 5}});
    mol.WrapFracCoordMolsWithSmartCut(0.001);
    EXPECT_EQ(Types(mol), (std::vector<int>{6, 8}));
    ExpectVectNear(mol.Atom(0).Pos, {0.1, 0.1, 0.1}, 0);
    EXPECT_THAT(Messages(), ::testing::ElementsAre(Finished(2, 2)));
}

TEST_F(CrystalWrap, MoleculeCutIgnoresHydrogenBondsBetweenMolecules) {
    // Two water molecules joined by an H-bond, and their copies one cell up in z.
    TMolData mol = MakeMol({{8, {0.1, 0.1, 0.1}}, {1, {0.15, 0.1, 0.1}}, {8, {0.3, 0.1, 0.1}},
                            {1, {0.35, 0.1, 0.1}},
                            {8, {0.1, 0.1, 1.1}}, {1, {0.15, 0.1, 1.1}}, {8, {0.3, 0.1, 1.1}},
                            {1, {0.35, 0.1, 1.1}}},
                           {{0, 1}, {1, 2, btHBond}, {2, 3}, {4, 5}, {5, 6, btHBond}, {6, 7}});
    mol.WrapFracCoordMolsWithSmartCut(0.001);
    EXPECT_EQ(mol.AtomsCount(), 4);
    EXPECT_EQ(BondTriples(mol),
              (std::vector<std::tuple<int, int, int>>{{0, 1, btSingle}, {1, 2, btHBond}, {2, 3, btSingle}}));
    EXPECT_THAT(Messages(), ::testing::ElementsAre(Finished(2, 0)));
}

TEST_F(CrystalWrap, MoleculeCutWithNothingToRemove) {
    TMolData mol = MakeMol({{6, {0.1, 0.1, 0.1}}, {8, {0.2, 0.1, 0.1}}}, {{0, 1}});
    mol.WrapFracCoordMolsWithSmartCut(0.001);
    EXPECT_EQ(mol.AtomsCount(), 2);
    EXPECT_EQ(mol.BondsCount(), 1);
    EXPECT_THAT(Messages(), ::testing::ElementsAre(Finished(0, 0)));
}

TEST_F(CrystalWrap, StoppedMoleculeCutChangesNothingAndSaysNothing) {
    TMolData mol = Supercell(6, 10, 0, 9);
    mol.AddBond(btSingle, 0, 1);
    const TMolData before = mol;
    FProgramStopped = true;
    mol.WrapFracCoordMolsWithSmartCut(0.001);
    EXPECT_EQ(mol.AtomsCount(), before.AtomsCount());
    for (std::int32_t i = 0; i < mol.AtomsCount(); ++i) ASSERT_EQ(mol.Atom(i).Pos, before.Atom(i).Pos);
    EXPECT_EQ(mol.BondsCount(), 1);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(CrystalWrap, MoleculeCutOfALargeSupercellOfMolecules) {
    // 2500 two-atom molecules: 10 distinct ones repeated in 250 cells.
    TMolData mol;
    for (int cellnum = 0; cellnum < 250; ++cellnum)
        for (int m = 0; m < 10; ++m) {
            const TVect p{0.05 + 0.09 * m + cellnum % 5, 0.3 + (cellnum / 5) % 5, 0.4 - cellnum / 25};
            const std::int32_t first = mol.AtomsCount();
            mol.AddAtom(6, p);
            mol.AddAtom(8, {p.x + 0.02, p.y, p.z});
            mol.AddBond(btSingle, first, first + 1);
        }
    mol.WrapFracCoordMolsWithSmartCut(0.001);
    EXPECT_EQ(mol.AtomsCount(), 20);
    EXPECT_EQ(mol.BondsCount(), 10);
    // A pair counts as consistent only when its places hold exactly two atoms, which
    // holds only for the last copy removed from each place.
    EXPECT_THAT(Messages(), ::testing::ElementsAre(Finished(2490, 2 * (2490 - 10))));
}

// ---------------------------------------------------------------------------------------
// Cropping and overlapping atoms.

TEST_F(CrystalWrap, CropComparesWrappedCoordinatesExactly) {
    TMolData mol = MakeMol({{6, {1.25, 0.5, -0.5}}, {6, {0.25, 0.5, 0.5}}, {6, {0.25, 0.5, 0.5 + 1e-9}},
                            {8, {0.25, 0.5, 0.5}}, {6, {0.25 + 5e-11, 2.5, 0.5}}},
                           {{0, 1}, {2, 3}});
    mol.CropFracCoords();
    EXPECT_EQ(Types(mol), (std::vector<int>{6, 6, 8}));
    ExpectVectNear(mol.Atom(0).Pos, {0.25, 0.5, 0.5}, 1e-15);
    EXPECT_NEAR(mol.Atom(1).Pos.z, 0.5 + 1e-9, 1e-15);
    EXPECT_EQ(mol.BondsCount(), 0);
}

struct OverlapCase {
    const char* name;
    std::vector<AtomSpec> atoms;
    double mindist;
    std::vector<int> kepttypes;
};

class CrystalOverlap : public CrystalWrap, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(CrystalOverlap, KeepsAtomsAwayFromKeptAtomsOfTheirElement) {
    const OverlapCase& c = GetParam();
    TMolData mol;
    for (const AtomSpec& a : c.atoms) mol.AddAtom(static_cast<TAtomType>(a.type), a.pos);
    if (mol.AtomsCount() > 1) mol.AddBond(btSingle, 0, 1);
    mol.CutOverlappingAtoms(c.mindist);
    EXPECT_EQ(Types(mol), c.kepttypes);
    EXPECT_EQ(mol.BondsCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CrystalOverlap,
    ::testing::Values(OverlapCase{"TwoCarbons", {{6, {0, 0, 0}}, {6, {0.4, 0, 0}}}, 0.5, {6}},
                      OverlapCase{"CarbonAndOxygen", {{6, {0, 0, 0}}, {8, {0.4, 0, 0}}}, 0.5, {6, 8}},
                      OverlapCase{"ExactlyAtTheLimit", {{6, {0, 0, 0}}, {6, {0, 0.5, 0}}}, 0.5, {6}},
                      OverlapCase{"JustBeyond", {{6, {0, 0, 0}}, {6, {0, 0, 0.5000001}}}, 0.5, {6, 6}},
                      // Only kept atoms count: atom 2 is near the removed atom 1 only.
                      OverlapCase{"OnlyKeptAtomsCount", {{6, {0, 0, 0}}, {6, {0.4, 0, 0}}, {6, {0.8, 0, 0}}}, 0.5,
                                  {6, 6}},
                      OverlapCase{"FarApartCoordinates", {{6, {1e12, 0, 0}}, {6, {1e12, 0, 0}}, {6, {-1e12, 0, 0}}},
                                  0.5, {6, 6}},
                      OverlapCase{"ZeroToleranceRemovesExactCopies", {{6, {1, 2, 3}}, {6, {1, 2, 3}}}, 0.0, {6}},
                      OverlapCase{"NotFinite", {{6, {NAN, 0, 0}}, {6, {NAN, 0, 0}}}, 0.5, {6, 6}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CrystalWrap, OverlapMatchesThePlainSearch) {
    std::mt19937 gen(5);
    std::uniform_real_distribution<double> u(0.0, 20.0);
    TMolData mol;
    for (int i = 0; i < 3000; ++i) mol.AddAtom(static_cast<TAtomType>(1 + i % 3), {u(gen), u(gen), u(gen)});
    for (const double mindist : {0.3, 1.0, 2.5}) {
        std::vector<std::int32_t> kept;
        for (std::int32_t i = 0; i < mol.AtomsCount(); ++i) {
            bool near = false;
            for (const std::int32_t k : kept)
                near = near || (mol.Atom(k).AtomType == mol.Atom(i).AtomType &&
                                CoordsDist2(mol.Atom(k).Pos, mol.Atom(i).Pos) <= mindist * mindist);
            if (!near) kept.push_back(i);
        }
        TMolData cut = mol;
        cut.CutOverlappingAtoms(mindist);
        ASSERT_EQ(cut.AtomsCount(), static_cast<std::int32_t>(kept.size())) << mindist;
        for (std::size_t j = 0; j < kept.size(); ++j)
            EXPECT_EQ(cut.Atom(static_cast<std::int32_t>(j)).Pos, mol.Atom(kept[j]).Pos);
    }
}

// ---------------------------------------------------------------------------------------
// Atom lookup.

TEST_F(CrystalWrap, FindAtomByCoordTakesTheLowestMatchingAtomOfTheType) {
    const TMolData mol = MakeMol({{8, {1, 1, 1}}, {6, {1.3, 1, 1}}, {6, {1.05, 1, 1}}, {6, {1, 1, 1}}});
    EXPECT_EQ(mol.FindAtomByCoord(6, {1, 1, 1}, 0.5), 1);
    EXPECT_EQ(mol.FindAtomByCoord(6, {1, 1, 1}, 0.1), 2);
    EXPECT_EQ(mol.FindAtomByCoord(6, {1, 1, 1}, 0.0), 3);
    EXPECT_EQ(mol.FindAtomByCoord(7, {1, 1, 1}, 0.5), -1);
    EXPECT_EQ(mol.FindAtomByCoord(8, {1, 1, 1}, 0.0), 0);
    // Within the tolerance on each axis but not in distance.
    EXPECT_EQ(mol.FindAtomByCoord(8, {1.09, 1.09, 1.0}, 0.1), -1);
    EXPECT_EQ(TMolData().FindAtomByCoord(6, {0, 0, 0}, 1), -1);
}

TEST_F(CrystalWrap, FindAtomByCoordWithTheSectionsOptimizerAgrees) {
    std::mt19937 gen(3);
    std::uniform_real_distribution<double> u(0.0, 30.0);
    TMolData mol;
    for (int i = 0; i < 2000; ++i) mol.AddAtom(static_cast<TAtomType>(1 + i % 2), {u(gen), u(gen), u(gen)});
    const TMolSectionsOptimizer opt = mol.GetMolSectionsOptimizer(2.0);
    int found = 0;
    for (int q = 0; q < 500; ++q) {
        const std::int32_t a = q * 4;
        const TVect near{mol.Atom(a).Pos.x + 0.05, mol.Atom(a).Pos.y, mol.Atom(a).Pos.z - 0.05};
        for (const TVect& pos : {near, TVect{u(gen), u(gen), u(gen)}}) {
            const std::int32_t plain = mol.FindAtomByCoord(mol.Atom(a).AtomType, pos, 0.3);
            const std::int32_t fast = mol.FindAtomByCoord(mol.Atom(a).AtomType, pos, 0.3, opt);
            if (plain >= 0) ++found;
            // Both find an atom within the tolerance; the optimizer's order may differ
            // only when several atoms qualify.
            ASSERT_EQ(plain < 0, fast < 0);
            if (fast >= 0) {
                EXPECT_LE(CoordsDist(mol.Atom(fast).Pos, pos), 0.3);
            }
        }
    }
    EXPECT_GE(found, 500);
}

TEST_F(CrystalWrap, FindAtomByCoordWithAStaleOptimizer) {
    TMolData mol = MakeMol({{6, {0, 0, 0}}, {6, {5, 5, 5}}, {6, {9, 9, 9}}});
    const TMolSectionsOptimizer opt = mol.GetMolSectionsOptimizer(1.0);
    mol.DeleteAtomPr(2);
    EXPECT_EQ(mol.FindAtomByCoord(6, {9, 9, 9}, 0.1, opt), -1);
    EXPECT_EQ(mol.FindAtomByCoord(6, {5, 5, 5}, 0.1, opt), 1);
}

}  // namespace
}  // namespace qm
