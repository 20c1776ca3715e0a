// The molecule text (write and read) and construction from types and coordinates.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "foundation/qm_exception.h"
#include "molecule/MolData_u.h"
#include "molecule/chemdata_possiblebonds.h"
#include "molecule/moldata_test_helpers.h"

namespace qm {
namespace {

using test::BondTriples;
using test::MakeMol;
using test::Types;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::ThrowsMessage;
using Lines = std::vector<std::string>;
using Triple = std::tuple<int, int, int>;

// Water in a geometry that any bond perception bonds as O-H, O-H.
Lines WaterAtomLines() { return {"8 0.0 0.0 0.0", "1 0.9572 0.0 0.0", "1 -0.2400 0.9266 0.0"}; }

// The possible-bonds table the program loads at start-up.
void LoadBondTableOnce() {
    static const bool loaded = [] {
        LoadAndPrepareBondsData();
        return true;
    }();
    (void)loaded;
}

// The bonds bond perception gives for the atoms of `lines`.
TMolData PerceivedReference(const Lines& lines, bool hbonds) {
    LoadBondTableOnce();
    TMolData ref;
    ref.ReadCoordsFromStrings(lines, 0, static_cast<int>(lines.size()) - 1);
    ref.CountBonds(false, hbonds, false);
    return ref;
}

TEST(MolDataText, WritesAtomLinesAtTheirColumns) {
    const TMolData mol = MakeMol({{6, {-1.5, 0.25, 12}}, {1, {0, 0, 0}}});
    const Lines lines = mol.WriteToStrings(true);
    ASSERT_EQ(lines.size(), 2u);  // no bonds: no "Bonds" line
    const std::string& line = lines[0];
    EXPECT_EQ(line.substr(0, 11), "6         -");
    EXPECT_EQ(line.find('.'), 12u);  // column 13
    EXPECT_EQ(line.find('.', 13), 35u);
    EXPECT_EQ(line.find('.', 36), 58u);
    EXPECT_EQ(line, "6         -1.500000000000         0.250000000000        12.000000000000");
    EXPECT_EQ(line.back(), '0');
}

TEST(MolDataText, WritesBondLines) {
    TMolData mol;
    for (int i = 0; i < 12; ++i) mol.AddAtom(6, {static_cast<double>(i), 0, 0});
    mol.AddBondCheck(btDouble, 2, 11, false);
    mol.AddBondCheck(btSingle, 0, 1, false);
    mol.AddBondCheck(btAromatic, 3, 4, false);
    mol.AddBondCheck(btTriple, 4, 5, false);
    mol.AddBondCheck(btHBond, 5, 6, false);
    const Lines lines = mol.WriteToStrings(true);
    ASSERT_EQ(lines.size(), 12u + 1 + 5);
    EXPECT_EQ(lines[12], "Bonds");
    EXPECT_EQ(lines[13], " 3      12  D");
    EXPECT_EQ(lines[14], " 1      2");
    EXPECT_EQ(lines[15], " 4      5  A");
    EXPECT_EQ(lines[16], " 5      6  T");
    EXPECT_EQ(lines[17], " 6      7  H");
    EXPECT_EQ(mol.WriteToStrings(false).size(), 12u);
}

TEST(MolDataText, LongAtomNumbersStaySeparated) {
    TMolData mol;
    mol.SetAtomsCount(1000001);
    mol.AddBondCheck(btSingle, 999999, 1000000, false);
    mol.AddBondCheck(btSingle, 99999, 100000, false);
    const Lines lines = mol.WriteToStrings(true);
    EXPECT_EQ(lines[lines.size() - 2], " 1000000 1000001");
    EXPECT_EQ(lines.back(), " 100000 100001");
}

TEST(MolDataText, EmptyMoleculeWritesNothing) {
    TMolData mol;
    EXPECT_THAT(mol.WriteToStrings(true), IsEmpty());
}

TEST(MolDataText, RoundTripKeepsAtomsPositionsAndBonds) {
    TMolData mol = MakeMol({{8, {0.123456789012, -1.5, 3}},
                            {1, {0.96, 0, 0}},
                            {1, {-0.24, 0.93, 0}},
                            {8, {-100.000000000001, 2.5, -0.000000000004}},
                            {6, {5, 5, 5}},
                            {7, {6, 5, 5}}},
                           {{0, 1}, {0, 2}, {2, 3, btHBond}, {4, 5, btTriple}, {1, 4, btAromatic}, {3, 5, btDouble}});
    const Lines lines = mol.WriteToStrings(true);
    TMolData back;
    back.ReadFromStrings(lines, true, false);
    EXPECT_TRUE(back.AtomsEqual(mol));
    EXPECT_TRUE(back.BondsEqual(mol));
    for (int i = 0; i < mol.AtomsCount(); ++i) {
        EXPECT_NEAR(back.Atom(i).Pos.x, mol.Atom(i).Pos.x, 1e-12);
        EXPECT_NEAR(back.Atom(i).Pos.y, mol.Atom(i).Pos.y, 1e-12);
        EXPECT_NEAR(back.Atom(i).Pos.z, mol.Atom(i).Pos.z, 1e-12);
    }
}

TEST(MolDataText, BondsLineIsFoundInAnyCaseAndWithBlanks) {
    for (const std::string marker : {"Bonds", "BONDS", "  bonds\t", "bOnDs"}) {
        Lines lines = WaterAtomLines();
        lines.push_back(marker);
        lines.push_back("1 2");
        TMolData mol;
        mol.ReadFromStrings(lines, true, false);
        EXPECT_THAT(Types(mol), ElementsAre(8, 1, 1)) << marker;
        EXPECT_THAT(BondTriples(mol), ElementsAre(Triple{0, 1, 0})) << marker;
    }
}

TEST(MolDataText, TextWithoutBondLinesGetsPerceivedBonds) {
    LoadBondTableOnce();
    const Lines atoms = WaterAtomLines();
    const TMolData ref = PerceivedReference(atoms, false);
    ASSERT_GT(ref.BondsCount(), 0);

    TMolData plain;
    plain.ReadFromStrings(atoms, true, false);
    EXPECT_TRUE(plain.BondsEqual(ref));

    // A last line "Bonds" is a text without bond lines.
    Lines withmarker = atoms;
    withmarker.push_back("Bonds");
    TMolData marked;
    marked.ReadFromStrings(withmarker, true, false);
    EXPECT_TRUE(marked.BondsEqual(ref));
}

TEST(MolDataText, WithoutBondReadingTheBondsLineEndsTheAtomsAndBondsArePerceived) {
    LoadBondTableOnce();
    Lines lines = WaterAtomLines();
    lines.push_back("Bonds");
    lines.push_back("2 3 t");
    const TMolData ref = PerceivedReference(WaterAtomLines(), false);
    TMolData mol;
    mol.ReadFromStrings(lines, false, false);
    EXPECT_THAT(Types(mol), ElementsAre(8, 1, 1));
    EXPECT_TRUE(mol.BondsEqual(ref));
    for (const TBondInfo& b : mol.Bonds()) EXPECT_NE(b.bondtype, btTriple);
}

TEST(MolDataText, LargeTextWithoutBondLinesStaysWithoutBonds) {
    LoadBondTableOnce();
    Lines lines;
    for (int i = 0; i < 1000; ++i) lines.push_back("6 " + std::to_string(1.5 * i) + " 0 0");
    TMolData mol;
    mol.ReadFromStrings(lines, true, false);
    EXPECT_EQ(mol.AtomsCount(), 1000);
    EXPECT_EQ(mol.BondsCount(), 0);

    lines.pop_back();
    TMolData smaller;
    smaller.ReadFromStrings(lines, true, false);
    EXPECT_EQ(smaller.AtomsCount(), 999);
    const TMolData ref = PerceivedReference(lines, false);
    EXPECT_GT(ref.BondsCount(), 0);
    EXPECT_TRUE(smaller.BondsEqual(ref));
}

TEST(MolDataText, ReadingReplacesTheMolecule) {
    TMolData mol = MakeMol({{6, {}}, {6, {}}, {6, {}}, {6, {}}}, {{0, 1}, {2, 3}});
    const Lines lines = {"7 0 0 0", "7 1.1 0 0", "Bonds", "1 2 t"};
    mol.ReadFromStrings(lines, true, false);
    EXPECT_THAT(Types(mol), ElementsAre(7, 7));
    EXPECT_THAT(BondTriples(mol), ElementsAre(Triple{0, 1, 3}));
}

TEST(MolDataText, MalformedTextRaises) {
    TMolData mol = MakeMol({{6, {}}});
    const Lines onlybonds = {"Bonds", "1 2"};
    EXPECT_THAT([&] { mol.ReadFromStrings(onlybonds, true, false); },
                ThrowsMessage<Exception>("Incorrect molecule text!"));
    const Lines junk = {"hello", "world"};
    EXPECT_THAT([&] { mol.ReadFromStrings(junk, true, false); }, ThrowsMessage<Exception>("Incorrect molecule text!"));
    EXPECT_EQ(mol.AtomsCount(), 0);
}

TEST(MolDataText, BondLinesNamingMissingAtomsAreNotStored) {
    const Lines lines = {"6 0 0 0", "6 1.5 0 0", "Bonds", "1 2", "2 3 d", "0 1"};
    TMolData mol;
    mol.ReadFromStrings(lines, true, false);
    EXPECT_THAT(BondTriples(mol), ElementsAre(Triple{0, 1, 0}));
}

// ---------------------------------------------------------------------------------------

TEST(MolDataCreate, FromAtomsAndCoords) {
    LoadBondTableOnce();
    const TIntArray atoms{8, 1, 1};
    TVectsArray coords{{0, 0, 0}, {0.9572, 0, 0}, {-0.24, 0.9266, 0}};
    const TMolData mol = TMolData::CreateFromAtomsAndCoords(atoms, coords, false);
    EXPECT_THAT(Types(mol), ElementsAre(8, 1, 1));
    EXPECT_EQ(mol.Atom(2).Pos, (TVect{-0.24, 0.9266, 0}));
    EXPECT_EQ(mol.BondsCount(), 0);

    TMolData ref = mol;
    ref.CountBonds(true, true, false);
    ASSERT_GT(ref.BondsCount(), 0);
    const TMolData bonded = TMolData::CreateFromAtomsAndCoords(atoms, coords, true);
    EXPECT_TRUE(bonded.BondsEqual(ref));
}

TEST(MolDataCreate, UnequalCountsOrBadTypesGiveAnEmptyMolecule) {
    const TVectsArray coords{{0, 0, 0}, {1, 0, 0}};
    EXPECT_EQ(TMolData::CreateFromAtomsAndCoords(TIntArray{6}, coords, true).AtomsCount(), 0);
    EXPECT_EQ(TMolData::CreateFromAtomsAndCoords(TIntArray{6, 106}, coords, false).AtomsCount(), 0);
    EXPECT_EQ(TMolData::CreateFromAtomsAndCoords(TIntArray{6, -1}, coords, false).AtomsCount(), 0);
    EXPECT_EQ(TMolData::CreateFromAtomsAndCoords(TIntArray{}, TVectsArray{}, true).AtomsCount(), 0);
}

}  // namespace
}  // namespace qm
