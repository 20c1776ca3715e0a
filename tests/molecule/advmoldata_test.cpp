// The molecule with a selection and per-atom records: storage, deletion, the editing
// operations on the selection, the fragment enumerations and the effective length.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "moldata_test_helpers.h"
#include "molecule/AdvMolData_u.h"
#include "molecule/chemdata_isotopes.h"
#include "molecule/chemdata_possiblebonds.h"

namespace qm {
namespace {

using test::Types;
using test::Values;

std::vector<std::int32_t> Selection(const TAdvMolData& mol) { return Values(mol.GetSelectedAtoms()); }

std::vector<std::string> Captions(const TAdvMolData& mol) {
    std::vector<std::string> v;
    for (std::int32_t i = 0; i < mol.AddDataCount(); ++i) v.push_back(mol.AddData(i).caption);
    return v;
}

// A chain of n carbons 1.5 A apart, each record captioned "a<i>".
TAdvMolData Chain(int n) {
    TAdvMolData mol;
    mol.Assign(test::MakeChain(n));
    for (int i = 0; i < n; ++i) mol.AddData(i).SetCaption("a" + std::to_string(i));
    return mol;
}

// Methane: C0 at `c` with H1..H4 at 1.09 A along the tetrahedral directions.
void AddMethane(TMolData& mol, const TVect& c) {
    const std::int32_t first = mol.AtomsCount();
    mol.AddAtom(6, c);
    const double k = 1.09 / std::sqrt(3.0);
    for (const TVect d : {TVect{k, k, k}, TVect{-k, -k, k}, TVect{-k, k, -k}, TVect{k, -k, -k}}) {
        mol.AddAtom(1, SumVects(c, d));
        mol.AddBond(btSingle, first, mol.AtomsCount() - 1);
    }
}

TEST(AdvMolData, RecordsFollowTheAtomCount) {
    TAdvMolData mol = Chain(6);
    mol.AddData(5).SetValue(2.5);
    mol.AddData(5).OldNum = 7;
    mol.SetAtomsCount(3);
    EXPECT_EQ(mol.AddDataCount(), 3);
    mol.SetAtomsCount(6);
    EXPECT_EQ(Captions(mol), (std::vector<std::string>{"a0", "a1", "a2", "", "", ""}));
    EXPECT_EQ(mol.AddData(5).value, 0);
    EXPECT_EQ(mol.AddData(5).OldNum, -1);
    mol.AddAtom(8, {0, 0, 5});
    EXPECT_EQ(mol.AddDataCount(), 7);
    EXPECT_EQ(mol.FindAtomByCaption("a2"), 2);
    EXPECT_EQ(mol.FindAtomByCaption("A2"), -1);

    // Assign copies the records but not the selection; AssignMolData keeps the records
    // of the atoms that stay.
    TAdvMolData other = Chain(4);
    other.SetSelectedAtoms(TIntArray{1});
    TAdvMolData copy;
    copy.SetSelectedAtoms(TIntArray{0, 2});
    copy.Assign(other);
    EXPECT_EQ(Captions(copy), (std::vector<std::string>{"a0", "a1", "a2", "a3"}));
    EXPECT_EQ(Selection(copy), (std::vector<std::int32_t>{0, 2}));
    copy.AssignMolData(test::MakeChain(5));
    EXPECT_EQ(Captions(copy), (std::vector<std::string>{"a0", "a1", "a2", "a3", ""}));
    copy.Clear();
    EXPECT_EQ(copy.AtomsCount(), 0);
    EXPECT_EQ(copy.AddDataCount(), 0);
    EXPECT_TRUE(Selection(copy).empty());
}

TEST(AdvMolData, DeletingAnAtomRenumbersSelectionAndRecords) {
    TAdvMolData mol = Chain(6);
    mol.SetSelectedAtoms(TIntArray{2, 5});
    mol.DeleteAtom(3);
    EXPECT_EQ(Selection(mol), (std::vector<std::int32_t>{2, 4}));
    EXPECT_EQ(Captions(mol), (std::vector<std::string>{"a0", "a1", "a2", "a4", "a5"}));
    EXPECT_EQ(mol.BondsCount(), 3);
    mol.DeleteAtom(2);  // a selected atom leaves the selection
    EXPECT_EQ(Selection(mol), (std::vector<std::int32_t>{3}));
    mol.DeleteAtom(17);
    EXPECT_EQ(mol.AtomsCount(), 4);

    TAdvMolData all = Chain(5);
    all.SetSelectedAtoms(TIntArray{1, 3, 0});
    EXPECT_NEAR(all.GetMassCenterOfSelectedWithEqualWeights().x, 1.3 * 4 / 3, 1e-12);
    const TAdvMolData part = all.ExtractGeomOfSelectedAtoms();
    EXPECT_EQ(part.AtomsCount(), 3);
    EXPECT_EQ(part.Atom(0).Pos.x, all.Atom(1).Pos.x);
    EXPECT_EQ(part.BondsCount(), 0);
    all.DeleteSelectedAtoms();
    EXPECT_EQ(Captions(all), (std::vector<std::string>{"a2", "a4"}));
    EXPECT_TRUE(Selection(all).empty());
    EXPECT_EQ(TAdvMolData().GetMassCenterOfSelectedWithEqualWeights().VectRad(), 0);
}

TEST(AdvMolData, AtomAttachedInPlaceOfASelectedHydrogenKeepsRecordsInStep) {
    TAdvMolData mol;
    AddMethane(mol, {0, 0, 0});
    mol.SetSelectedAtoms(TIntArray{0, 2});
    mol.AddAtomToSelected(17);  // chlorine replaces hydrogen 2
    EXPECT_EQ(Types(mol), (std::vector<int>{6, 1, 1, 1, 17}));
    EXPECT_EQ(mol.AddDataCount(), mol.AtomsCount());
    EXPECT_EQ(Selection(mol), (std::vector<std::int32_t>{0}));
    EXPECT_TRUE(mol.BondExists(0, 4));
    EXPECT_NEAR(CoordsDist(mol.Atom(0).Pos, mol.Atom(4).Pos), FindBondLength(6, 17, btSingle), 1e-9);

    TAdvMolData none;
    AddMethane(none, {0, 0, 0});
    none.AddAtomToSelected(17);
    EXPECT_EQ(none.AtomsCount(), 5);
}

TEST(AdvMolData, UniteTwoMethanesGivesEthane) {
    TAdvMolData mol;
    AddMethane(mol, {0, 0, 0});
    AddMethane(mol, {6, 1, -2});
    mol.SetSelectedAtoms(TIntArray{1, 8});
    mol.UniteTwoGroups();
    ASSERT_EQ(mol.AtomsCount(), 8);
    EXPECT_EQ(Types(mol), (std::vector<int>{6, 1, 1, 1, 6, 1, 1, 1}));
    EXPECT_TRUE(mol.BondExists(0, 4));
    EXPECT_NEAR(CoordsDist(mol.Atom(0).Pos, mol.Atom(4).Pos), StandardBondLength(6, 6, btSingle), 1e-9);
    // The second carbon sits where the first carbon's selected hydrogen pointed, and its
    // hydrogens keep their distances.
    const double k = 1.0 / std::sqrt(3.0);
    const TVect along = MultVect(mol.Atom(4).Pos, 1 / mol.Atom(4).Pos.VectRad());
    EXPECT_NEAR(ScalMult(along, {k, k, k}), 1, 1e-9);
    for (int h = 5; h < 8; ++h) EXPECT_NEAR(CoordsDist(mol.Atom(4).Pos, mol.Atom(h).Pos), 1.09, 1e-9);
    // The second methyl keeps its tetrahedral angles towards the new bond.
    const TVect tocarbon = SubstrVects(mol.Atom(0).Pos, mol.Atom(4).Pos);
    for (int h = 5; h < 8; ++h)
        EXPECT_NEAR(ScalMult(NormalizedVect(tocarbon), NormalizedVect(SubstrVects(mol.Atom(h).Pos, mol.Atom(4).Pos))),
                    -1.0 / 3, 1e-9);

    // Anything but two selected atoms with neighbours changes nothing.
    TAdvMolData lone;
    AddMethane(lone, {0, 0, 0});
    lone.AddAtom(8, {5, 0, 0});
    lone.SetSelectedAtoms(TIntArray{1, 5});
    lone.UniteTwoGroups();
    EXPECT_EQ(lone.AtomsCount(), 6);
    lone.SetSelectedAtoms(TIntArray{1, 2, 3});
    lone.UniteTwoGroups();
    EXPECT_EQ(lone.AtomsCount(), 6);
}

TEST(AdvMolData, FragmentFromASelectedMethylGroup) {
    // Toluene's methyl: ring carbon C0 (with a ring neighbour C7), methyl C1 with H2..H4.
    TAdvMolData mol;
    mol.AddAtom(6, {0, 0, 0});
    mol.AddAtom(6, {1.5, 0, 0});
    mol.AddAtom(1, {1.9, 1.0, 0});
    mol.AddAtom(1, {1.9, -0.5, 0.87});
    mol.AddAtom(1, {1.9, -0.5, -0.87});
    mol.AddAtom(6, {-0.7, 1.2, 0});
    mol.AddBond(btAromatic, 0, 5);
    mol.AddBond(btSingle, 0, 1);
    for (int h = 2; h <= 4; ++h) mol.AddBond(btSingle, 1, h);
    mol.SetSelectedAtoms(TIntArray{1, 2, 3, 4});

    const TFragment f = mol.GetFragmentFromSelected();
    ASSERT_EQ(f.AtomsCount(), 5);
    EXPECT_EQ(Types(f), (std::vector<int>{0, 6, 1, 1, 1}));
    EXPECT_NEAR(f.Atom(1).Pos.VectRad(), 0, 1e-12);
    EXPECT_NEAR(f.Atom(0).Pos.z, -1.5, 1e-9);
    EXPECT_NEAR(std::hypot(f.Atom(0).Pos.x, f.Atom(0).Pos.y), 0, 1e-9);
    EXPECT_EQ(test::BondTriples(f),
              (std::vector<std::tuple<int, int, int>>{{0, 1, btSingle}, {1, 2, btSingle}, {1, 3, btSingle},
                                                      {1, 4, btSingle}}));
    EXPECT_TRUE(f.IsRadical());
    EXPECT_EQ(f.GetName(), "-CH3");

    // Without an outside neighbour the other selected atoms point along +z.
    TAdvMolData free;
    free.AddAtom(8, {1, 1, 1});
    free.AddAtom(1, {1, 1, 2});
    free.SetSelectedAtoms(TIntArray{0, 1});
    const TFragment water = free.GetFragmentFromSelected();
    EXPECT_NEAR(water.Atom(1).Pos.z, 1, 1e-9);
    EXPECT_EQ(TAdvMolData().GetFragmentFromSelected().AtomsCount(), 0);
}

TEST(AdvMolData, AtomSubsetsComeLastAtomFastestThenEnd) {
    TAdvMolData mol;
    mol.Assign(test::MakeMol({{6, {0, 0, 0}}, {8, {1.2, 0, 0}}, {1, {5, 0, 0}}}, {{0, 1, btDouble}}));
    std::int64_t count = 0;
    mol.StartEnumeratingFragmentsBoolAt(count);
    EXPECT_EQ(count, 8);
    std::vector<std::vector<int>> subsets;
    while (const std::optional<TMolData> f = mol.NextEnumFragmentBoolAtSafe(false)) subsets.push_back(Types(*f));
    EXPECT_EQ(subsets, (std::vector<std::vector<int>>{{1}, {8}, {8, 1}, {6}, {6, 1}, {6, 8}, {6, 8, 1}}));

    // The bonds inside a subset stay; with the exclusion a disconnected subset is empty.
    mol.StartEnumeratingFragmentsBoolAt(count);
    std::vector<std::int32_t> atoms, bonds;
    while (const std::optional<TMolData> f = mol.NextEnumFragmentBoolAtSafe(true)) {
        atoms.push_back(f->AtomsCount());
        bonds.push_back(f->BondsCount());
    }
    EXPECT_EQ(atoms, (std::vector<std::int32_t>{1, 1, 0, 1, 0, 2, 0}));
    EXPECT_EQ(bonds, (std::vector<std::int32_t>{0, 0, 0, 0, 0, 1, 0}));
    EXPECT_EQ(TAdvMolData().NextEnumFragmentBoolAt().AtomsCount(), 0);
}

TEST(AdvMolData, BondRemovalsFollowTheMassSpectrumOptions) {
    const TMassSpecFragsEnumeratorOptions saved = MassSpecFragsEnumeratorOptions;
    // C0=C1-C2-O3: bonds 0 (double), 1, 2.
    TAdvMolData mol;
    mol.Assign(test::MakeMol({{6, {0, 0, 0}}, {6, {1.3, 0, 0}}, {6, {2.8, 0, 0}}, {8, {4.2, 0, 0}}},
                             {{0, 1, btDouble}, {1, 2}, {2, 3}}));
    const auto run = [&mol] {
        std::vector<std::vector<std::int32_t>> sizes;
        std::int64_t count = 0;
        mol.StartEnumeratingFragmentsRemBonds(count);
        while (const std::optional<TMolDatasList> pieces = mol.NextEnumFragmentsRemBonds()) {
            sizes.emplace_back();
            for (std::int32_t i = 0; i < pieces->Count(); ++i) sizes.back().push_back(pieces->Mol(i).AtomsCount());
        }
        return sizes;
    };

    MassSpecFragsEnumeratorOptions = {1, 1, false};
    EXPECT_EQ(run(), (std::vector<std::vector<std::int32_t>>{{4}, {1, 3}, {2, 2}, {3, 1}}));
    // Double bonds may not break: that variant gives an empty list.
    MassSpecFragsEnumeratorOptions = {1, 0, false};
    EXPECT_EQ(run(), (std::vector<std::vector<std::int32_t>>{{4}, {}, {2, 2}, {3, 1}}));
    // Three pieces recombine into every non-empty combination.
    MassSpecFragsEnumeratorOptions = {2, 2, true};
    const auto sizes = run();
    bool sawthree = false;
    for (const auto& s : sizes)
        if (s.size() == 7) {
            sawthree = true;
            EXPECT_EQ(s.back(), 4);
        }
    EXPECT_TRUE(sawthree);
    MassSpecFragsEnumeratorOptions = saved;
}

TEST(AdvMolData, EffectiveLengthIsTheMeanExtentOverOrientations) {
    TAdvMolData atom;
    atom.AddAtom(6, {1, 2, 3});
    double length = -1;
    ASSERT_TRUE(atom.CalculateEffMolLen({}, length, 1000));
    EXPECT_NEAR(length, 2 * VanRadii[6], 1e-12);

    // Two atoms 4 A apart: the mean of |4 cos| over random directions is 2.
    TAdvMolData pair;
    pair.AddAtom(1, {0, 0, 0});
    pair.AddAtom(1, {0, 0, 4});
    ASSERT_TRUE(pair.CalculateEffMolLen({}, length, 20000));
    EXPECT_NEAR(length, 2 + 2 * VanRadii[1], 0.05);

    // Progress comes every 100 rounds with the fraction done; true stops.
    std::vector<double> fractions;
    EXPECT_FALSE(pair.CalculateEffMolLen(
        [&](double f) {
            fractions.push_back(f);
            return fractions.size() == 3;
        },
        length, 1000));
    EXPECT_EQ(fractions, (std::vector<double>{0, 0.1, 0.2}));
    EXPECT_FALSE(TAdvMolData().CalculateEffMolLen({}, length, 10));
}

}  // namespace
}  // namespace qm
