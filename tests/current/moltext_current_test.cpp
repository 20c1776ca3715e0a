// The current molecule as text and texts, molecules and arrays into the current molecule.
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "current/BondPerception.h"
#include "current/MoleculeText.h"
#include "current_fixture.h"
#include "foundation/withtextsimple.h"
#include "molecule/chemdata_possiblebonds.h"
#include "platform/recording_ui_services.h"
#include "support/test_env.h"

namespace qm::test {
namespace {

using Lines = std::vector<std::string>;

// Each test fills the global current molecule, or starts from an empty one, runs a text writer or
// reader on it, and then checks atoms, bonds, labels and the undo log MolLog. A recording UI
// stands in for the real one during a test, so messages that a reader shows end up in
// recorder->entries. The bond data is loaded once for the whole suite, because reading text
// without a bond section and CountBonds both work the bonds out from it.
class MolText : public CurrentMoleculeTest {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(LoadAndPrepareBondsData()); }

    void SetUp() override {
        CurrentMoleculeTest::SetUp();
        // The raw pointer has to be taken before the move, since ui is null afterwards. It gives
        // the tests access to the recorded entries while scopedui holds the object.
        auto ui = std::make_unique<RecordingUiServices>();
        recorder = ui.get();
        scopedui = std::make_unique<ScopedUiServices>(std::move(ui));
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the UI scope ends before the base fixture is torn
        // down. From here on recorder must not be used.
        scopedui.reset();
        CurrentMoleculeTest::TearDown();
    }

    // Changes the text alone: the caption is copied, its ftext replaced and the whole set back
    // through SetCaption, so the other caption settings of the atom survive.
    static void SetLabel(int i, const std::string& text) {
        TCaptionData c = Atom(i).caption;
        c.ftext = text;
        Atom(i).SetCaption(c);
    }

    static TParserList ToList(const Lines& lines) {
        TParserList list;
        for (const std::string& l : lines) list.Add(l);
        return list;
    }

    // Not owned; valid only as long as scopedui lives.
    RecordingUiServices* recorder = nullptr;
    std::unique_ptr<ScopedUiServices> scopedui;
};

// The 1-based columns of the "." characters of a line.
std::vector<std::size_t> PointColumns(const std::string& line) {
    std::vector<std::size_t> cols;
    // The offset plus one gives the column. In "8", ten blanks and "0.000" the point has offset 12
    // and so column 13, the first value expected for the numeric layout below.
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '.') cols.push_back(i + 1);
    return cols;
}

// ---------------------------------------------------------------------------------------
// Writers

TEST_F(MolText, AtomLinesNumericAndSymbolic) {
    BuildWater();
    Lines lines;
    // The three flags choose atomic numbers instead of symbols, labels, and the bond section, in
    // that order.
    moleculetostrings(lines, true, false, false);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "8          0.000000000000         0.000000000000         0.117000000000");
    // The third atom has negative y and z, so this shows that a minus sign takes up padding and
    // does not shift the decimal points.
    EXPECT_EQ(PointColumns(lines[2]), (std::vector<std::size_t>{13, 36, 59}));
    EXPECT_EQ(lines[2].substr(0, 1), "1");

    // The same vector is passed again without clearing. The count of 3 shows that the writer
    // replaces the content and does not append.
    moleculetostrings(lines, false, false, false);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "O        0.000000000000      0.000000000000      0.117000000000");
    EXPECT_EQ(lines[2], "H        0.000000000000     -0.757000000000     -0.469000000000");  // ends at 23, 43, 63

    // With sequence numbers: the 1-based atom number first, the atomic number at column 8
    // once the leading blank is cut, the points at 22, 42, 63.
    moleculetostrings(lines, true, true, false, false);
    // Atom index 1 is written as number 2, and its atomic number 1 follows at column 8.
    EXPECT_EQ(lines[1].substr(0, 8), "2      1");
    EXPECT_EQ(PointColumns(lines[1]), (std::vector<std::size_t>{22, 42, 63}));
}

TEST_F(MolText, LabelsAndBondLines) {
    BuildWater();
    // One bond is made double so that the two bond lines must end in different letters.
    Bond(1).Typ = btDouble;
    SetLabel(1, "first H");
    Lines lines;
    moleculetostrings(lines, false, true, true);
    // Three atom lines, the "Bonds" heading and two bond lines.
    ASSERT_EQ(lines.size(), 6u);
    // An atom without label text gets no empty pair of quotes.
    EXPECT_EQ(lines[0].find('"'), std::string::npos);
    EXPECT_EQ(lines[1], "H        0.000000000000      0.757000000000     -0.469000000000      \"first H\"");
    EXPECT_EQ(lines[3], "Bonds");
    EXPECT_EQ(lines[4], "    1     2    S");
    EXPECT_EQ(lines[5], "    1     3    D");

    moleculetostrings(lines, false, false, true);
    EXPECT_EQ(lines[1].find('"'), std::string::npos);
}

TEST_F(MolText, BondsLineAlsoWithoutBonds) {
    Build({{6, {0, 0, 0}}});
    Lines lines;
    moleculetostrings(lines, true, false, true);
    // moleculetostrings writes the heading even when no bond follows, while
    // SimpleMoleculeToStrings, called next with bonds asked for as well, drops it and leaves just
    // the atom line.
    EXPECT_EQ(lines, (Lines{"6          0.000000000000         0.000000000000         0.000000000000", "Bonds"}));
    SimpleMoleculeToStrings(lines, false, false, true);
    EXPECT_EQ(lines.size(), 1u);
}

// Atom numbers too long for their columns follow the number before them after a blank.
TEST_F(MolText, LongBondNumbersNeverRunTogether) {
    Build({{6, {0, 0, 0}}});
    // Bonds of a huge molecule, put straight into the list: the writers do not look at
    // the atoms of a bond.
    for (const auto& [a1, a2, typ] : {std::tuple{123456, 1234567, btSingle}, std::tuple{1234566, 5, btDouble}}) {
        auto bond = std::make_unique<TBond>();
        bond->Atom1 = a1;
        bond->Atom2 = a2;
        bond->Typ = typ;
        // The old BondsCount is the slot to fill, and the increment makes the bond count. This
        // goes around AddBond because the molecule has one atom and the bond ends do not exist.
        bonds[static_cast<std::size_t>(BondsCount++)] = std::move(bond);
    }
    Lines lines;
    moleculetostrings(lines, true, false, true);
    ASSERT_EQ(lines.size(), 4u);
    // Splitting into words is the real check: numbers that ran together would give two words
    // instead of three. Index 123456 is written as 123457, as text numbers atoms from 1.
    EXPECT_EQ(SeekStrings(lines[2]), (Lines{"123457", "1234568", "S"}));
    SimpleMoleculeToStrings(lines, false, false, true);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(SeekStrings(lines[3]), (Lines{"1234567", "6", "D"}));
    // These bonds point to atoms that do not exist, so they are removed before any other code can
    // follow them.
    ClearBonds();
}

TEST_F(MolText, CoordinatesViewBondLines) {
    Build({{6, {0, 0, 0}}, {8, {1.2, 0, 0}}, {1, {-1, 0, 0}}}, {{0, 1}});
    AddBond(0, 2, btDouble);
    AddBond(1, 2, btHBond);
    Lines lines;
    SimpleMoleculeToStrings(lines, false, false, true);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[3], "Bonds");
    EXPECT_EQ(lines[4], " 1      2");
    // In this view a double or hydrogen bond carries its letter, but the single bond above ends
    // after the second number; moleculetostrings would write "S" there.
    EXPECT_EQ(lines[5], " 1      3  D");
    EXPECT_EQ(lines[6], " 2      3  H");
    SimpleMoleculeToStrings(lines, false, false, false);
    EXPECT_EQ(lines.size(), 3u);
}

TEST_F(MolText, CoordinatesViewLeavesHiddenAtomsOutButNumbersBondsByAllAtoms) {
    Build({{6, {0, 0, 0}}, {1, {-1, 0, 0}}, {8, {1.2, 0, 0}}}, {{0, 2}});
    Atom(1).FHide = true;
    Lines lines;
    SimpleMoleculeToStrings(lines, true, true, true);
    // Two visible atoms, the heading and one bond; the hidden hydrogen has no line.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].substr(0, 8), "1      6");
    // The oxygen is on the second line but keeps number 3, its place among all atoms. The bond
    // line "1 3" below uses the same numbers, so counting visible atoms only would make the two
    // disagree.
    EXPECT_EQ(lines[1].substr(0, 8), "3      8");
    EXPECT_NE(lines[1].find("2.267671186295"), std::string::npos);  // 1.2 angstrom in bohr
    EXPECT_EQ(lines[3], " 1      3");
}

TEST_F(MolText, SaveWithAndWithoutHeaderAndAFailure) {
    BuildWater();
    TempDir dir;
    const auto plain = dir / "plain.xyz";
    ASSERT_TRUE(Savemoleculetofile(plain, false, false, false, false));
    EXPECT_EQ(ReadFile(plain),
              "O        0.000000000000      0.000000000000      0.117000000000\n"
              "H        0.000000000000      0.757000000000     -0.469000000000\n"
              "H        0.000000000000     -0.757000000000     -0.469000000000\n");
    const auto xmol = dir / "xmol.xyz";
    ASSERT_TRUE(Savemoleculetofile(xmol, true, true, false, true));
    const std::string text = ReadFile(xmol);
    // The inner find gives the end of the first line and the outer one the end of the second, so
    // the substring is exactly the count line and the title line with their line breaks.
    EXPECT_EQ(text.substr(0, text.find('\n', text.find('\n') + 1) + 1), "3\n" + GetCurMolName() + "\n");
    // Bond lines in the file have the layout of moleculetostrings, with the letter "S" for a
    // single bond.
    EXPECT_NE(text.find("\nBonds\n    1     2    S\n"), std::string::npos);

    // A file cannot be written below another file.
    EXPECT_FALSE(Savemoleculetofile(plain / "x.xyz", false, true, false, false));
    EXPECT_FALSE(Savemoleculetofile(dir.path(), false, true, false, false));  // a folder
    // A failed save is reported by the return value alone, so telling the user is left to the
    // caller.
    EXPECT_EQ(recorder->entries.size(), 0u);  // nothing is shown
}

// ---------------------------------------------------------------------------------------
// Readers into the current molecule

TEST_F(MolText, RoundTripKeepsAtomsLabelsAndBonds) {
    // The x of the first atom has twelve decimals, as many as the writer prints, so it must
    // survive to 1e-12. The last atom, of type 0, checks that a dummy atom passes through both
    // forms.
    Build({{6, {0.123456789012, -1.5, 2.25}}, {8, {1.2, 0, 0}}, {7, {-1.1, 0.3, 0}}, {1, {0, -1, 0}}, {0, {5, 5, 5}}});
    AddBond(0, 1, btDouble);
    AddBond(0, 2, btAromatic);
    // Added with the larger index first; after the round trip it is bond 2-3, as checked at the
    // end of the loop.
    AddBond(3, 2, btTriple);
    AddBond(1, 3, btHBond);
    AddBond(0, 3, btSingle);
    SetLabel(2, "N-one");
    SetLabel(4, "dummy");
    for (const bool digitatoms : {true, false}) {
        Lines lines;
        moleculetostrings(lines, digitatoms, true, true);
        // Emptied first, so that nothing left over can make the checks pass. The second pass
        // writes the molecule that the first one read.
        ClearMolecule();
        ASSERT_TRUE(stringstomolecule(lines)) << digitatoms;
        ASSERT_EQ(AtomsCount, 5);
        EXPECT_EQ(Atom(0).typ, 6);
        EXPECT_NEAR(Atom(0).pos.x, 0.123456789012, 1e-12);
        EXPECT_EQ(Atom(2).typ, 7);
        EXPECT_EQ(Atom(4).typ, 0);
        EXPECT_EQ(Atom(2).caption.ftext, "N-one");
        EXPECT_EQ(Atom(4).caption.ftext, "dummy");
        EXPECT_EQ(Atom(0).caption.ftext, "");
        ASSERT_EQ(BondsCount, 5);
        // Bonds come back in the order they were added, each with its own type.
        const TBondType expected[] = {btDouble, btAromatic, btTriple, btHBond, btSingle};
        for (int j = 0; j < 5; ++j) EXPECT_EQ(Bond(j).Typ, expected[j]) << j;
        EXPECT_EQ(Bond(2).Atom1, 2);
        EXPECT_EQ(Bond(2).Atom2, 3);
    }
    // The newest undo snapshot is at FCoordsCount - 1 and carries the name the reader gave it.
    EXPECT_EQ(MolLog.ModificationName(MolLog.FCoordsCount - 1), "Open file");
}

TEST_F(MolText, TextWithoutBondSectionPerceivesBonds) {
    ASSERT_TRUE(stringstomolecule(Lines{"3", "water", "O 0.0 0.0 0.117", "H 0.0 0.757 -0.469",
                                        "H 0.0 -0.757 -0.469"}));
    EXPECT_EQ(AtomsCount, 3);
    // Both O-H distances are about 0.96 and give a bond; the H-H distance of about 1.51 gives
    // none.
    EXPECT_EQ(BondsCount, 2);
    EXPECT_EQ(Atom(1).Name, "H1");
    EXPECT_EQ(MolLog.FCoordsCount, 1);
    EXPECT_EQ(MolLog.ModificationName(0), "Open file");
}

TEST_F(MolText, BondSectionBondsWithDuplicatesAndBadNumbersLeftOut) {
    // "1 2 d" is kept. "2 1 t" names the same pair reversed and does not change its type, atom 7
    // does not exist, and "2 2" joins an atom to itself.
    ASSERT_TRUE(stringstomolecule(Lines{"C 0 0 0", "O 1.2 0 0", "bonds", "1 2 d", "2 1 t", "1 7", "2 2"}));
    ASSERT_EQ(BondsCount, 1);
    EXPECT_EQ(Bond(0).Typ, btDouble);
}

TEST_F(MolText, UnreadableTextShowsTheMessageAndChangesNothing) {
    BuildWater();
    // Takes one snapshot named "water", so the checks at the end can tell whether the failed read
    // added or replaced one.
    AtomsChanged(true, "water");
    EXPECT_FALSE(stringstomolecule(Lines{"this is not", "a molecule at all"}));
    EXPECT_EQ(AtomsCount, 3);
    EXPECT_EQ(BondsCount, 2);
    ASSERT_EQ(recorder->entries.size(), 1u);
    EXPECT_EQ(recorder->entries[0].kind, "message");
    EXPECT_EQ(recorder->entries[0].text, "Can't read XYZ file.");
    EXPECT_EQ(MolLog.FCoordsCount, 1);
    EXPECT_EQ(MolLog.ModificationName(0), "water");
}

TEST_F(MolText, XyzSampleIntoTheCurrentMolecule) {
    TParserList list;
    list.LoadFromFile(TestData("moltext/dvb_gopt_0.xyz"));
    ASSERT_TRUE(parserlisttomolecule(list));
    EXPECT_EQ(AtomsCount, 20);
    EXPECT_EQ(BondsCount, 20);
    EXPECT_EQ(GetCurMolName(), "C10H10");
}

TEST_F(MolText, MsiTextIntoTheCurrentMolecule) {
    // A bond names its ends by the object index, not by position: objects 2 and 3 are the first
    // and second atom, and index 1 belongs to the model.
    const Lines msi{"(1 Model",       "(2 Atom",          "  (A C ACL \"6 C\")", "  (A D XYZ (0 0 0))", ")",
                    "(3 Atom",        "  (A C ACL \"8 O\")", "  (A D XYZ (1.2 0 0))", ")", "(4 Bond",
                    "  (A O Atom1 2)", "  (A O Atom2 3)",   ")",                   ")"};
    ASSERT_TRUE(msistringstomolecule(ToList(msi)));
    EXPECT_EQ(AtomsCount, 2);
    EXPECT_EQ(BondsCount, 1);
    EXPECT_EQ(MolLog.ModificationName(MolLog.FCoordsCount - 1), "Open file");

    // A text that does not read leaves the molecule and the undo log as they were.
    const std::int32_t snapshots = MolLog.FCoordsCount;
    for (const auto& [line, text] : std::vector<std::pair<std::size_t, std::string>>{
             {7, "  (A D XYZ (1.2 zero 0))"},  // a coordinate
             {5, "(-3 Atom"},                  // a negative index
             {5, "(x3 Atom"},                  // an index that is no number
             {5, "(2000000000 Atom"},          // an index beyond what the text can hold
             {11, "  (A O Atom2 9)"}}) {       // a bond to an index that is no atom
        // A fresh copy for each case, so that the faults do not add up.
        Lines bad = msi;
        bad[line] = text;
        EXPECT_FALSE(msistringstomolecule(ToList(bad))) << text;
        EXPECT_EQ(AtomsCount, 2);
        EXPECT_EQ(MolLog.FCoordsCount, snapshots);
    }
    // Indexes far apart are read through their map.
    Lines far = msi;
    // With 14 lines the limit is 4 x 14 + 10000 = 10056, which 9000 stays below. The bond line has
    // to change with it, or it would name an object that is no atom.
    far[5] = "(9000 Atom";  // within the 4 x lines + 10000 the text may hold
    far[11] = "  (A O Atom2 9000)";
    ASSERT_TRUE(msistringstomolecule(ToList(far)));
    EXPECT_EQ(BondsCount, 1);
}

TEST_F(MolText, HinTextIntoTheCurrentMoleculeTakesNoSnapshot) {
    const Lines hin{"mol 1", "atom 1 - O OW - 0 0.0 0.0 0.117 0", "atom 2 - H HW - 0 0.0 0.757 -0.469 0",
                    "atom 3 - H HW - 0 0.0 -0.757 -0.469 0", "endmol 1"};
    ASSERT_TRUE(hinstringstomolecule(ToList(hin)));
    EXPECT_EQ(AtomsCount, 3);
    EXPECT_EQ(BondsCount, 2);
    // Unlike the free text and MSI readers, this one leaves the undo log alone.
    EXPECT_EQ(MolLog.FCoordsCount, 0);

    Lines bad = hin;
    bad[2] = "atom 2 - H HW - 0 0.0";  // eight words: no coordinates
    EXPECT_FALSE(hinstringstomolecule(ToList(bad)));
    // The molecule read from the good text is still there after the failure.
    EXPECT_EQ(AtomsCount, 3);
}

TEST_F(MolText, MolDataToMoleculeWithDuplicateAndBadBonds) {
    // Water is there first to show that its three atoms and two bonds are replaced, not added to.
    BuildWater();
    TMolData mol;
    mol.AddAtom(6, {0, 0, 0});
    mol.AddAtom(8, {1.2, 0, 0});
    mol.AddBondCheck(btDouble, 0, 1, false);
    // The same pair in reverse order; the first bond wins and stays double. The next call names
    // atom 5, which does not exist.
    mol.AddBondCheck(btSingle, 1, 0, false);
    mol.AddBondCheck(btSingle, 1, 5, false);
    MolDataToMolecule(mol);
    ASSERT_EQ(AtomsCount, 2);
    ASSERT_EQ(BondsCount, 1);
    EXPECT_EQ(Bond(0).Typ, btDouble);
    EXPECT_EQ(Atom(1).Name, "O1");
    EXPECT_EQ(MolLog.FCoordsCount, 0);
}

TEST_F(MolText, ArrayToMoleculeReplacesOnlyWhatDiffers) {
    BuildWater();
    SetLabel(0, "oxygen");
    TIntArray types;
    TVectsArray coords;
    for (int i = 0; i < AtomsCount; ++i) {
        types.Add(Atom(i).typ);
        coords.Add(Atom(i).pos);
    }
    // The shift of 5e-7 is below the criterion of 6e-7 passed in, so the call returns false and
    // changes nothing: bonds and label stay and y is still 0.757, not the shifted value.
    coords[1].y += 5e-7;  // within the criterion
    EXPECT_FALSE(ArrayToMolecule(types, coords, 6e-7));
    EXPECT_EQ(BondsCount, 2);
    EXPECT_EQ(Atom(0).caption.ftext, "oxygen");
    EXPECT_NEAR(Atom(1).pos.y, 0.757, 1e-12);

    // A type of -1 counts as a dummy atom.
    Atom(2).typ = 0;
    types[2] = -1;
    EXPECT_FALSE(ArrayToMolecule(types, coords, 6e-7));

    // The total shift is now 5e-7 + 1e-6 = 1.5e-6, above the criterion, so the whole molecule is
    // replaced.
    coords[1].y += 1e-6;
    EXPECT_TRUE(ArrayToMolecule(types, coords, 6e-7));
    EXPECT_EQ(AtomsCount, 3);
    // The arrays hold types and positions only, so replacing loses the bonds and labels, and no
    // bonds are worked out anew.
    EXPECT_EQ(BondsCount, 0);
    EXPECT_EQ(Atom(0).caption.ftext, "");
    EXPECT_EQ(Atom(2).typ, 0);
    EXPECT_NEAR(Atom(1).pos.y, 0.757 + 1.5e-6, 1e-12);

    // A different number of atoms counts as a difference by itself.
    types.Add(1);
    coords.Add({3, 3, 3});
    EXPECT_TRUE(ArrayToMolecule(types, coords, 6e-7));
    EXPECT_EQ(AtomsCount, 4);
}

TEST_F(MolText, CountBondsReplacesAllBondsWithoutASnapshot) {
    Build({{8, {0.0, 0.0, 0.117}}, {1, {0.0, 0.757, -0.469}}, {1, {0.0, -0.757, -0.469}}, {6, {9, 9, 9}}},
          {{0, 3}});
    // The only bond joins the oxygen to a carbon far away and is hidden. CountBonds must drop it
    // all the same, then find the two O-H bonds from the distances.
    Bond(0).FHide = true;
    CountBonds(true);
    ASSERT_EQ(BondsCount, 2);
    EXPECT_TRUE(BondExist(0, 1));
    EXPECT_TRUE(BondExist(0, 2));
    EXPECT_EQ(MolLog.FCoordsCount, 0);
}

}  // namespace
}  // namespace qm::test
