// Attachable fragments: attachment point, name, clipboard, and attaching them to a
// molecule.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "foundation/qm_exception.h"
#include "molecule/MolData_fragments.h"
#include "molecule/chemdata_possiblebonds.h"
#include "molecule/moldata_test_helpers.h"
#include "molecule/perception_support.h"
#include "platform/recording_ui_services.h"

namespace qm {
namespace {

using ::testing::ThrowsMessage;
using test::AtomSpec;
using test::BondSpec;
using test::BondTriples;
using test::Types;
using test::Values;
using Triples = std::vector<std::tuple<int, int, int>>;

TFragment MakeFragment(std::initializer_list<AtomSpec> atoms, std::initializer_list<BondSpec> bonds = {}) {
    TFragment f;
    for (const AtomSpec& a : atoms) f.AddAtom(static_cast<TAtomType>(a.type), a.pos);
    for (const BondSpec& b : bonds) f.AddBondCheck(static_cast<TBondType>(b.type), b.atom1, b.atom2, false);
    return f;
}

void ExpectVectNear(const TVect& actual, const TVect& expected, double tol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// ---------------------------------------------------------------------------------------
// The fragment's own queries.

struct FragmentCase {
    const char* name;
    TFragment fragment;
    bool wasradical;
    bool radical;
    std::vector<std::int32_t> firstatoms;
    std::int32_t firstbond;
    std::int32_t bondorder;
    std::string title;
};

std::vector<FragmentCase> FragmentCases() {
    const AtomSpec x{0, {1, 0, 0}}, c{6, {0, 0, 0}}, h1{1, {-0.5, 0.9, 0}}, h2{1, {-0.5, -0.9, 0}},
        h3{1, {-0.5, 0, 0.9}};
    return {
        {"Methyl", MakeFragment({x, c, h1, h2, h3}, {{0, 1}, {1, 2}, {1, 3}, {1, 4}}), false, true, {1}, 0, 1, "-CH3"},
        {"Methylene", MakeFragment({x, c, h1, h2}, {{0, 1, btDouble}, {1, 2}, {1, 3}}), false, true, {1}, 2, 1,
         "-CH2"},
        {"TwoAttachments", MakeFragment({x, c, h1, {8, {2, 0, 0}}}, {{0, 1}, {0, 3}, {1, 2}}), false, true, {1, 3}, 0,
         2, "=CHO"},
        {"NoDummy", MakeFragment({c, h1, h2}, {{0, 1}, {0, 2}}), false, false, {0}, 0, 0, "CH2"},
        {"OnlyAnHBond", MakeFragment({x, {1, {0, 0, 0}}}, {{0, 1, btHBond}}), false, false, {0}, 4, 1, "-H"},
        {"LoneDummy", MakeFragment({x}), false, false, {0}, 0, 0, ""},
        {"UnbondedDummy", MakeFragment({x, c}), false, false, {0}, 0, 0, "C"},
        {"AlreadyAttached", MakeFragment({x, c}, {{0, 1}}), true, false, {0}, 0, 1, "-C"},
        {"Empty", TFragment(), false, false, {0}, 0, 0, ""},
    };
}

TEST(FragmentQueries, Table) {
    for (FragmentCase& c : FragmentCases()) {
        SCOPED_TRACE(c.name);
        c.fragment.FWasRadical = c.wasradical;
        EXPECT_EQ(c.fragment.IsRadical(), c.radical);
        EXPECT_EQ(Values(c.fragment.FirstAtoms()), c.firstatoms);
        EXPECT_EQ(c.fragment.FirstBond(), c.firstbond);
        EXPECT_EQ(c.fragment.FragmentBondOrder(), c.bondorder);
        EXPECT_EQ(c.fragment.GetName(), c.title);
        EXPECT_EQ(c.fragment.Exists(), c.fragment.AtomsCount() > 0);
    }
}

TEST(FragmentQueries, AssignCopiesAtomsAndBondsButNotTheFlag) {
    TFragment source = MakeFragment({{0, {1, 0, 0}}, {6, {0, 0, 0}}}, {{0, 1}});
    source.FWasRadical = true;
    TFragment target;
    target.Assign(source);
    EXPECT_FALSE(target.FWasRadical);
    EXPECT_EQ(Types(target), Types(source));
    EXPECT_EQ(BondTriples(target), BondTriples(source));
    EXPECT_TRUE(target.IsRadical());
}

class FragmentClipboard : public ::testing::Test {
protected:
    FragmentClipboard() {
        auto ui = std::make_unique<RecordingUiServices>();
        ui_ = ui.get();
        scoped_ = std::make_unique<ScopedUiServices>(std::move(ui));
    }
    RecordingUiServices* ui_ = nullptr;

private:
    std::unique_ptr<ScopedUiServices> scoped_;
};

TEST_F(FragmentClipboard, CopyAndPasteRoundTrip) {
    const TFragment source = MakeFragment({{0, {1, 0, 0}}, {6, {0, 0, 0}}, {8, {-1.2, 0.1, 0}}, {1, {0.3, 0.9, 0.2}}},
                                          {{0, 1}, {1, 2, btDouble}, {1, 3}});
    source.CopyToClipboard();
    EXPECT_NE(ui_->clipboard.find("Bonds"), std::string::npos);
    EXPECT_EQ(ui_->clipboard.back(), '\n');

    TFragment pasted = MakeFragment({{7, {5, 5, 5}}});
    pasted.PasteFromClipboard();
    EXPECT_EQ(Types(pasted), Types(source));
    EXPECT_EQ(BondTriples(pasted), BondTriples(source));
    for (std::int32_t i = 0; i < source.AtomsCount(); ++i)
        ExpectVectNear(pasted.Atom(i).Pos, source.Atom(i).Pos, 1e-12);
    EXPECT_TRUE(pasted.IsRadical());
}

TEST_F(FragmentClipboard, BadTextRaises) {
    ui_->clipboard = "this is no molecule\nat all\n";
    TFragment f = MakeFragment({{6, {0, 0, 0}}});
    EXPECT_THAT([&] { f.PasteFromClipboard(); }, ThrowsMessage<Exception>("Incorrect fragment text"));
    EXPECT_EQ(f.AtomsCount(), 0);
}

// ---------------------------------------------------------------------------------------
// Attaching.

class FragmentAttach : public ::testing::Test {
protected:
    test::ShippedBondsTable table_;
};

// Methane with the carbon at the origin.
TMolData Methane() {
    const double d = 1.09 / std::sqrt(3.0);
    return test::MakeMol({{6, {0, 0, 0}}, {1, {d, d, d}}, {1, {-d, -d, d}}, {1, {-d, d, -d}}, {1, {d, -d, -d}}},
                         {{0, 1}, {0, 2}, {0, 3}, {0, 4}});
}

TEST_F(FragmentAttach, HydrogenOnTheFreeSideOfACarbon) {
    TMolData mol = Methane();
    mol.DeleteAtom(4);  // a methyl radical: three neighbours
    mol.AddAtomToAtom(1, 0);
    ASSERT_EQ(mol.AtomsCount(), 5);
    EXPECT_EQ(mol.Atom(4).AtomType, 1);
    EXPECT_EQ(BondTriples(mol), (Triples{{0, 1, 0}, {0, 2, 0}, {0, 3, 0}, {0, 4, btSingle}}));
    const double length = FindBondLength(6, 1, btSingle);
    EXPECT_NEAR(CoordsDist(mol.Atom(4).Pos, mol.Atom(0).Pos), length, 1e-9);
    // Where the fourth hydrogen of methane was.
    const double d = length / std::sqrt(3.0);
    ExpectVectNear(mol.Atom(4).Pos, {d, -d, -d}, 1e-8);
}

TEST_F(FragmentAttach, OxygenReplacesAHydrogen) {
    TMolData mol = Methane();
    const TVect hdir = NormalizedVect(mol.Atom(2).Pos);
    mol.AddAtomToAtom(8, 2);
    ASSERT_EQ(mol.AtomsCount(), 5);
    EXPECT_EQ(Types(mol), (std::vector<int>{6, 1, 1, 1, 8}));
    EXPECT_EQ(BondTriples(mol), (Triples{{0, 1, 0}, {0, 2, 0}, {0, 3, 0}, {0, 4, btSingle}}));
    ExpectVectNear(mol.Atom(4).Pos, MultVect(hdir, FindBondLength(6, 8, btSingle)), 1e-12);
}

TEST_F(FragmentAttach, ReplacedAnchorBeforeItsNeighbour) {
    // The hydrogen comes first: the carbon's number goes down by one.
    TMolData mol = test::MakeMol({{1, {-1.09, 0, 0}}, {6, {0, 0, 0}}, {8, {1.4, 0, 0}}}, {{0, 1}, {1, 2}});
    mol.AddAtomToAtom(9, 0);
    EXPECT_EQ(Types(mol), (std::vector<int>{6, 8, 9}));
    EXPECT_EQ(BondTriples(mol), (Triples{{0, 1, 0}, {0, 2, btSingle}}));
    ExpectVectNear(mol.Atom(2).Pos, {-FindBondLength(6, 9, btSingle), 0, 0}, 1e-12);
}

TEST_F(FragmentAttach, RadicalFragmentWithItsBondLength) {
    // A methyl group on the carbon of CH3-O (anchor O keeps its neighbour).
    TMolData mol = test::MakeMol({{6, {0, 0, 0}}, {8, {1.43, 0, 0}}}, {{0, 1}});
    const TFragment methyl = FragmentCases()[0].fragment;
    mol.AddConnectedFragment(methyl, 1);
    ASSERT_EQ(mol.AtomsCount(), 6);
    EXPECT_EQ(Types(mol), (std::vector<int>{6, 8, 6, 1, 1, 1}));
    EXPECT_EQ(BondTriples(mol), (Triples{{0, 1, 0}, {2, 3, 0}, {2, 4, 0}, {2, 5, 0}, {1, 2, btSingle}}));
    ExpectVectNear(mol.Atom(2).Pos, {1.43 + FindBondLength(8, 6, btSingle), 0, 0}, 1e-8);
    EXPECT_FALSE(methyl.FWasRadical);  // the caller's fragment is left alone
    EXPECT_EQ(methyl.AtomsCount(), 5);
}

TEST_F(FragmentAttach, DoubleBondedFragmentUsesItsBondType) {
    TMolData mol = test::MakeMol({{6, {0, 0, 0}}, {1, {-1.09, 0, 0}}}, {{0, 1}});
    const TFragment methylene = FragmentCases()[1].fragment;
    mol.AddFragmentToAtom(methylene, 0);
    // The carbon of the fragment sits at the C=C building length; the new bond is single.
    ExpectVectNear(mol.Atom(2).Pos, {FindBondLength(6, 6, btDouble), 0, 0}, 1e-8);
    EXPECT_EQ(std::get<2>(BondTriples(mol).back()), btSingle);
}

TEST_F(FragmentAttach, NonRadicalFragmentIsPlacedWithoutABond) {
    // Anchor: a hydrogen with one neighbour; the fragment has no dummy atom, so the
    // hydrogen stays and the fragment is placed 2.5 A away on the hydrogen's free side.
    TMolData mol = test::MakeMol({{6, {0, 0, 0}}, {1, {1.09, 0, 0}}}, {{0, 1}});
    const TFragment he2 = MakeFragment({{2, {0, 0, 0}}, {2, {0, 1, 0}}});
    mol.AddConnectedFragment(he2, 1);
    ASSERT_EQ(mol.AtomsCount(), 4);
    EXPECT_EQ(mol.BondsCount(), 1);
    const TRotMatrix turn = MatrixToVect({1, 0, 0});
    ExpectVectNear(mol.Atom(2).Pos, SumVects({1.09, 0, 0}, RotateVect({0, 0, 2.5}, turn)), 1e-8);
    ExpectVectNear(mol.Atom(3).Pos, SumVects({1.09, 0, 0}, RotateVect({0, 1, 2.5}, turn)), 1e-8);
    EXPECT_NEAR(CoordsDist(mol.Atom(2).Pos, mol.Atom(1).Pos), 2.5, 1e-9);
}

TEST_F(FragmentAttach, AnchorOutsideTheMoleculeChangesNothing) {
    TMolData mol = Methane();
    mol.AddAtomToAtom(8, 5);
    mol.AddAtomToAtom(8, -1);
    EXPECT_EQ(mol.AtomsCount(), 5);
    EXPECT_EQ(mol.BondsCount(), 4);
}

TEST(FragmentCounted, AppendsAtomsBondsAndLinks) {
    TMolData mol = test::MakeMol({{6, {0, 0, 0}}, {6, {1, 0, 0}}}, {{0, 1}});
    const TMolData frag = test::MakeMol({{7, {5, 0, 0}}, {8, {6, 0, 0}}, {1, {7, 0, 0}}}, {{0, 1, btDouble}, {1, 2}});
    mol.AddCountedFragment(frag, 1, TIntArray{0, 2, 7, -1});
    EXPECT_EQ(Types(mol), (std::vector<int>{6, 6, 7, 8, 1}));
    EXPECT_EQ(BondTriples(mol), (Triples{{0, 1, 0}, {2, 3, btDouble}, {3, 4, 0}, {1, 2, 0}, {1, 4, 0}}));
    EXPECT_EQ(mol.Atom(4).Pos, (TVect{7, 0, 0}));

    TMolData unlinked = test::MakeMol({{6, {0, 0, 0}}});
    unlinked.AddCountedFragment(frag, -1, TIntArray{0, 1});
    EXPECT_EQ(BondTriples(unlinked), (Triples{{1, 2, btDouble}, {2, 3, 0}}));
}

TEST(FragmentCounted, AppendingItself) {
    TMolData mol = test::MakeMol({{6, {0, 0, 0}}, {8, {1, 0, 0}}}, {{0, 1}});
    mol.AddCountedFragment(mol, 0, TIntArray{1});
    EXPECT_EQ(Types(mol), (std::vector<int>{6, 8, 6, 8}));
    EXPECT_EQ(BondTriples(mol), (Triples{{0, 1, 0}, {2, 3, 0}, {0, 3, 0}}));
}

TEST(FragmentFree, CentredAtThePositionWithoutBonds) {
    TMolData mol = test::MakeMol({{6, {0, 0, 0}}});
    const TMolData frag = test::MakeMol({{8, {0, 0, 0}}, {8, {2, 0, 0}}}, {{0, 1, btDouble}});
    mol.AddFreeFragment(frag, {10, 10, 10});
    EXPECT_EQ(Types(mol), (std::vector<int>{6, 8, 8}));
    ExpectVectNear(mol.Atom(1).Pos, {9, 10, 10}, 1e-14);
    ExpectVectNear(mol.Atom(2).Pos, {11, 10, 10}, 1e-14);
    EXPECT_EQ(BondTriples(mol), (Triples{{1, 2, btDouble}}));
}

}  // namespace
}  // namespace qm
