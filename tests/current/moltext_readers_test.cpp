// Readers of free coordinate text, MSI and HIN texts into arrays and molecules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "current/MolTextReaders.h"
#include "molecule/chemdata_possiblebonds.h"
#include "support/test_env.h"

namespace qm::test {
namespace {

using Lines = std::vector<std::string>;

// Some readers take a TParserList and others plain strings; this lets tests write the text as a
// list of lines for both.
TParserList ToList(const Lines& lines) {
    TParserList list;
    for (const std::string& l : lines) list.Add(l);
    return list;
}

// Drops the return value of stringstomolarray on purpose: the tests look at the arrays, which also
// show how far a text was read when it ended early. By default coordinates are taken as they
// stand, and bond sections and labels are read.
TMolTextData Read(const Lines& lines, bool inbohr = false, bool bonds = true, bool labels = true) {
    TMolTextData d;
    stringstomolarray(lines, inbohr, bonds, labels, d);
    return d;
}

void ExpectPos(const TVect& p, double x, double y, double z, double tol = 1e-12) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
    EXPECT_NEAR(p.z, z, tol);
}

// For tests whose bonds are worked out from distances. The plain TEST cases need no bond data,
// since they read arrays, or molecules without perceived bonds.
class BondTable : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(LoadAndPrepareBondsData()); }
};

// ---------------------------------------------------------------------------------------
// Bond letters

TEST(MolTextBondLetters, OneLetterAnyCaseElseSingle) {
    struct Case {
        const char* text;
        TBondType type;
    };
    // Blanks and tabs around the letter do not count, so "  d " is double. Whatever is not exactly
    // one known letter, such as "tt" or "2", falls back to single and is no error.
    for (const Case& c : {Case{"T", btTriple}, Case{"t", btTriple}, Case{"  d ", btDouble}, Case{"A", btAromatic},
                          Case{"h", btHBond}, Case{"S", btSingle}, Case{"tt", btSingle}, Case{"", btSingle},
                          Case{" \t ", btSingle}, Case{"x", btSingle}, Case{"2", btSingle}})
        EXPECT_EQ(StrToBondType(c.text), c.type) << '"' << c.text << '"';
}

// ---------------------------------------------------------------------------------------
// Free coordinate text

TEST(MolTextRead, XyzFileSkipsCountAndTitleLines) {
    // Neither the count nor the title reads as an atom, and before the first atom such lines are
    // passed over instead of ending the text.
    const TMolTextData d = Read({"3", "water molecule, optimised", "O 0.0 0.0 0.117", "H 0.0 0.757 -0.469",
                                 "H 0.0 -0.757 -0.469"});
    ASSERT_EQ(d.atoms.Count(), 3);
    EXPECT_EQ(d.atoms[0], 8);
    EXPECT_EQ(d.atoms[2], 1);
    ExpectPos(d.coords[1], 0.0, 0.757, -0.469);
    EXPECT_FALSE(d.hasbonds);
    EXPECT_FALSE(d.haslabels);
}

TEST(MolTextRead, BondSectionWithLetters) {
    const TMolTextData d = Read({"C 0 0 0", "O 1.2 0 0", "bonds", "1 2 d"});
    ASSERT_EQ(d.atoms.Count(), 2);
    ASSERT_TRUE(d.hasbonds);
    ASSERT_EQ(d.bonds1.Count(), 1);
    // The text counts atoms from 1 and the arrays from 0, so "1 2 d" gives 0 and 1. The entries of
    // bonds1, bonds2 and bondtypes at one position describe one bond.
    EXPECT_EQ(d.bonds1[0], 0);
    EXPECT_EQ(d.bonds2[0], 1);
    EXPECT_EQ(d.bondtypes[0], btDouble);
}

TEST(MolTextRead, BondLinesThatAreNotTwoNumbersAreSkipped) {
    const TMolTextData d = Read({"C 0 0 0", "C 1.5 0 0", "C 3 0 0", "BONDS", "1 2", "", "x 3", "2 3 T extra",
                                 "0 1", "2"});
    ASSERT_TRUE(d.hasbonds);
    // "1 2" and "2 3 T extra" remain. The empty line, "x 3" and the lone "2" lack two numbers, and
    // "0 1" names an atom below 1. None of them ends the section.
    ASSERT_EQ(d.bonds1.Count(), 2);
    EXPECT_EQ(d.bondtypes[0], btSingle);
    EXPECT_EQ(d.bonds1[1], 1);
    EXPECT_EQ(d.bonds2[1], 2);
    EXPECT_EQ(d.bondtypes[1], btSingle);  // "T extra" is not one letter
}

TEST(MolTextRead, BondSectionOnlyWhenAllowed) {
    const TMolTextData d = Read({"C 0 0 0", "O 1.2 0 0", "bonds", "1 2 d"}, false, false);
    EXPECT_EQ(d.atoms.Count(), 2);  // "bonds" is a short line, "1 2 d" does not parse and ends the atoms
    EXPECT_FALSE(d.hasbonds);
}

TEST(MolTextRead, LabelInQuotesAndTheAtomBeforeIt) {
    // The quoted part is taken off before the atom is read, so a label may hold blanks and does
    // not disturb the coordinates.
    const TMolTextData d = Read({"C 0 0 0", "N 1.4 0 0      \"alpha\"", "O 2.8 0 0 \"Beta Two\""});
    ASSERT_EQ(d.atoms.Count(), 3);
    EXPECT_EQ(d.atoms[1], 7);
    ASSERT_TRUE(d.haslabels);
    ASSERT_EQ(d.captions.size(), 3u);
    // Labels start only at the second atom; the first gets an empty caption so that captions and
    // atoms keep the same positions.
    EXPECT_EQ(d.captions[0], "");
    EXPECT_EQ(d.captions[1], "alpha");
    EXPECT_EQ(d.captions[2], "Beta Two");  // the case of a label stays
}

TEST(MolTextRead, LabelsPaddedToTheAtomCountAndNotReadWhenNotAllowed) {
    const TMolTextData with = Read({"C 0 0 0 \"a\"", "C 1.5 0 0", "C 3 0 0"});
    ASSERT_TRUE(with.haslabels);
    // The two atoms after the last label are filled up with empty captions.
    EXPECT_EQ(with.captions, (std::vector<std::string>{"a", "", ""}));

    // A single double quote at the end is no label; without labels the quoted text
    // makes the line unreadable.
    const TMolTextData one = Read({"C 0 0 0", "C 1.5 0 0 x\""});
    EXPECT_FALSE(one.haslabels);
    EXPECT_EQ(one.atoms.Count(), 1);
    const TMolTextData off = Read({"C 0 0 0 \"a\"", "C 1.5 0 0"}, false, true, false);
    EXPECT_FALSE(off.haslabels);
    EXPECT_EQ(off.atoms.Count(), 1);  // the first line does not parse, the second does
}

TEST(MolTextRead, NamesBeforeZeroChargesGiveTheTypes) {
    // The second word is the atom word, and here it is 0 in all lines. The types then come from
    // the names, with their digits ignored: "C1" gives 6.
    const TMolTextData d = Read({"C1 0 1.0 2.0 3.0", "O2 0 0.0 0.0 1.2", "H3 0 1 1 1"});
    ASSERT_EQ(d.atoms.Count(), 3);
    EXPECT_EQ(d.atoms[0], 6);
    EXPECT_EQ(d.atoms[1], 8);
    EXPECT_EQ(d.atoms[2], 1);
    // One atom word above 0 keeps all atom words.
    const TMolTextData mixed = Read({"C1 0 1.0 2.0 3.0", "O2 8 0.0 0.0 1.2"});
    // The 8 in the second line is above 0, so the names are not used and the 0 of the first line
    // stays, although its name is "C1".
    EXPECT_EQ(mixed.atoms[0], 0);
    EXPECT_EQ(mixed.atoms[1], 8);
}

TEST(MolTextRead, WaterModelNamesAndNuclearCharges) {
    // The atom word may be a water model name in either case, or a nuclear charge, also one with a
    // decimal point such as "6.0".
    const TMolTextData d = Read({"OW 0 0 0", "HW1 0.96 0 0", "hw2 -0.24 0.93 0", "17 1 1 1", "6.0 2 2 2"});
    ASSERT_EQ(d.atoms.Count(), 5);
    EXPECT_EQ(d.atoms[0], 8);
    EXPECT_EQ(d.atoms[1], 1);
    EXPECT_EQ(d.atoms[2], 1);
    EXPECT_EQ(d.atoms[3], 17);
    EXPECT_EQ(d.atoms[4], 6);
}

TEST(MolTextRead, TolerantNumbersAtTheStart) {
    // Commas as decimal points, "d" exponents and an en dash as minus.
    const TMolTextData d = Read({"C 1,5 0.25d1 \xE2\x80\x93" "0.5"});
    ASSERT_EQ(d.atoms.Count(), 1);
    // "1,5" is read as 1.5 and "0.25d1" as 0.25 x 10 = 2.5; the en dash makes the last number
    // -0.5.
    ExpectPos(d.coords[0], 1.5, 2.5, -0.5);
}

TEST(MolTextRead, TurbomoleCoordBlockInBohrOrNot) {
    // In this layout the coordinates come first and the symbol last.
    const Lines lines{"$coord", "0 0 0 c", "1.0 -2.0 0.5 o", "$end"};
    const TMolTextData d = Read(lines);
    ASSERT_EQ(d.atoms.Count(), 2);
    EXPECT_EQ(d.atoms[0], 6);
    ExpectPos(d.coords[0], 0, 0, 0);
    EXPECT_EQ(d.atoms[1], 8);
    ExpectPos(d.coords[1], 1.0, -2.0, 0.5);

    const TMolTextData b = Read(lines, true);
    // With the bohr flag each coordinate is multiplied by 0.529177249, so -2.0 becomes
    // -1.058354498. Without it the numbers stay as written.
    ExpectPos(b.coords[1], 0.529177249, -2 * 0.529177249, 0.5 * 0.529177249);

    // "%coord" chooses the same layout; commas become points before any number is read.
    const TMolTextData pct = Read({"%COORD", "1,0 0 0 n"});
    ASSERT_EQ(pct.atoms.Count(), 1);
    EXPECT_EQ(pct.atoms[0], 7);
    ExpectPos(pct.coords[0], 1, 0, 0);
}

TEST(MolTextRead, StrictLayoutsRefuseAnEnDash) {
    // The literal is split after \x93 because a hex escape takes in all hex digits that follow,
    // and the "1" would become part of it. The same dash is accepted as a minus in free text
    // above.
    const TMolTextData d = Read({"$coord", "\xE2\x80\x93" "1.0 0 0 c"});
    EXPECT_EQ(d.atoms.Count(), 0);
}

TEST(MolTextRead, AtomicPositionsBlock) {
    const TMolTextData d = Read({"ATOMIC_POSITIONS {angstrom}", "Si 0.00 0.00 0.00", "Si 1.35 1.35 1.35",
                                 "K_POINTS automatic 4 4", "Si 9 9 9"});
    // The last line would be a good atom by itself, so a count of 2 shows that reading has stopped
    // and not merely passed over one line.
    ASSERT_EQ(d.atoms.Count(), 2);  // the K_POINTS line ends the atoms
    EXPECT_EQ(d.atoms[1], 14);
    ExpectPos(d.coords[1], 1.35, 1.35, 1.35);
}

TEST(MolTextRead, GamessDataGroupNeedsANameAndSkipsBadLines) {
    // Here an atom line is name, nuclear charge and three coordinates. A line that does not fit is
    // passed over even after the first atom, where free text would end.
    const TMolTextData d = Read({" $DATA", "water optimisation test", "C1", "O 8.0 0.0 0.0 0.117",
                                 "H 1.0 0.0 0.757 -0.469", "1 0.0 -0.757 -0.469", "bad line x y z",
                                 "H 1.0 0.0 -0.757 -0.469", " $END", "N 1 1 1", "N 7.0 1 1 1"});
    // The four-word lines have no name before the atom word; "$end" changes nothing, so
    // the "$data" layout stays after it.
    ASSERT_EQ(d.atoms.Count(), 4);
    EXPECT_EQ(d.atoms[0], 8);
    EXPECT_EQ(d.atoms[1], 1);
    // The third atom comes from the line after the two bad ones, so both were skipped without
    // leaving an entry.
    ExpectPos(d.coords[2], 0.0, -0.757, -0.469);
    EXPECT_EQ(d.atoms[3], 7);
}

TEST(MolTextRead, EfragBlockSkipsBadLines) {
    // Same order of words as in "$data", and the same tolerance: the garbage line between the two
    // atoms does not end them.
    const TMolTextData d = Read({"$efrag", "O1 8 0 0 0", "garbage a b c", "H2 1 0.9 0 0"});
    ASSERT_EQ(d.atoms.Count(), 2);
    EXPECT_EQ(d.atoms[1], 1);
}

TEST(MolTextRead, VecBlockAddsNoAtom) {
    const TMolTextData d =
        Read({"C 0 0 0", "$VEC", " 1  1 1.0 2.0 3.0 4.0 5.0", "C 5 5 5", "$end", "O 1.2 0 0"});
    // "C 5 5 5" would be an atom anywhere else, but is ignored inside the block. Here "$end" does
    // matter: it closes the block, so the oxygen after it is read.
    ASSERT_EQ(d.atoms.Count(), 2);
    EXPECT_EQ(d.atoms[1], 8);
}

TEST(MolTextRead, UnreadableLineAfterTheFirstAtomEndsTheAtomsAndTheText) {
    // The same kind of line has two effects: the title before the first atom is passed over, while
    // the words after the second atom end the reading, so the good line "O 2 0 0" is lost too.
    const TMolTextData d = Read({"title line with words", "C 0 0 0", "N 1 0 0", "the end of the atoms", "O 2 0 0",
                                 "bonds", "1 2"});
    EXPECT_EQ(d.atoms.Count(), 2);
    EXPECT_FALSE(d.hasbonds);  // the bond section after the end is not read
}

TEST(MolTextRead, DamagedCoordinateIsNotedWithItsLineInsteadOfEndingTheAtoms) {
    struct Case {
        Lines lines;
        std::int32_t badline;
        const char* badword;
    };
    // A word counts as a damaged number if it is a nan or inf, is too large for a double, such as
    // 1e400, or looks like a number but is malformed, such as "0.0.1". It is noted in lower case,
    // so "INF" is expected as "inf".
    const Case cases[] = {
        {{"4", "urea", "O 0 1.36 0", "C 0 0.15 0", "N 1.15 -0.54 0", "N nan -0.54 0"}, 6, "nan"},
        {{"2", "", "C 0 0 0", "O INF 0 0"}, 4, "inf"},
        {{"C 0 0 0", "O 1e400 0 0"}, 2, "1e400"},
        {{"C 0 0 0", "O 1.2 0.0.1 0"}, 2, "0.0.1"},
        {{"C 0 0 0", "O 1.2 0 -nan"}, 2, "-nan"},
        {{"$coord", "0 0 0 c", "1e999 0 0 o"}, 3, "1e999"},
        {{"ATOMIC_POSITIONS angstrom", "C 0 0 0", "O 1.2 nan 0"}, 3, "nan"},
        // The first atom line may be the damaged one too.
        {{"2", "title", "N nan 0 0", "C 0 0 0"}, 3, "nan"},
    };
    for (const Case& c : cases) {
        const TMolTextData d = Read(c.lines);
        EXPECT_EQ(d.badline, c.badline) << c.lines.back();
        EXPECT_EQ(d.badword, c.badword) << c.lines.back();
        // The message is built from the stored line and word alone, so it can be made after
        // reading has finished.
        EXPECT_EQ(MolTextBadLineMessage(d),
                  "Line " + std::to_string(c.badline) + ": the coordinate \"" + c.badword + "\" is not a number.");
    }
}

TEST(MolTextRead, TextAfterTheAtomsIsNoDamage) {
    // Words that do not look like numbers end the atoms as before, even when the word
    // before them is an element symbol ("U", "I").
    for (const Lines& lines : {Lines{"C 0 0 0", "N 1 0 0", "C O N C L U S I O N"},
                               Lines{"C 0 0 0", "N 1 0 0", "U S I O N"}, Lines{"C 0 0 0", "N 1 0 0", "Total: 2 atoms"},
                               Lines{"$data", "title", "c1", "C 6.0 0 0 0", "O 8.0 nan 0 0"}}) {
        const TMolTextData d = Read(lines);
        EXPECT_EQ(d.badline, 0) << lines.back();
        // The atoms read before the text ended are kept.
        EXPECT_GE(d.atoms.Count(), 1) << lines.back();
    }
}

TEST(MolTextRead, CountLineIsTheFirstLineWhenItIsAWholeNumber) {
    EXPECT_EQ(Read({"  3 ", "water", "O 0 0 0", "H 0 0.76 -0.47", "H 0 -0.76 -0.47"}).countline, 3);
    // The empty line before it does not count as the first line. The number is reported even if no
    // atom follows, so it says nothing about how many atoms were read.
    EXPECT_EQ(Read({"", "12", "x"}).countline, 12);
    // -1 means that the text has no count line.
    EXPECT_EQ(Read({"water", "O 0 0 0"}).countline, -1);
    EXPECT_EQ(Read({"3.5", "O 0 0 0"}).countline, -1);
    EXPECT_EQ(Read({"O 0 0 0"}).countline, -1);
}

TEST(MolTextRead, NoAtomIsAFailure) {
    TMolTextData d;
    EXPECT_FALSE(stringstomolarray(Lines{}, false, true, true, d));
    // Three ways to miss: plain words, too few words, and "Zz", which has enough numbers but is no
    // element.
    EXPECT_FALSE(stringstomolarray(Lines{"just words here", "1 2", "Zz 0 0 0"}, false, true, true, d));
    EXPECT_EQ(d.atoms.Count(), 0);
}

TEST(MolTextRead, SamplesFromFiles) {
    // The type of the first atom is checked next to the count, as a title or count line taken for
    // an atom would change it. The 24 atoms of uracil_two are twice the 12 of one uracil.
    struct Case {
        const char* file;
        std::int32_t atoms;
        std::int32_t firsttype;
    };
    // uracil_two holds two structures: the count and energy lines of the second are
    // short lines, so its atoms follow those of the first.
    for (const Case& c : {Case{"moltext/dvb_gopt_0.xyz", 20, 6}, Case{"moltext/uracil_two.xyz", 24, 7},
                          Case{"benzene.xyz", 12, 6}, Case{"caffeine.xyz", 24, 6},
                          Case{"kinds/example_MEP_trj.xyz", 14, 1}}) {
        TParserList list;
        list.LoadFromFile(TestData(c.file));
        TMolTextData d;
        EXPECT_TRUE(stringstomolarray(list, false, true, true, d)) << c.file;
        EXPECT_EQ(d.atoms.Count(), c.atoms) << c.file;
        EXPECT_EQ(d.atoms[0], c.firsttype) << c.file;
    }
}

// ---------------------------------------------------------------------------------------
// Molecules from free text

TEST_F(BondTable, StringsToMoldataReadsOrPerceivesBonds) {
    const TMolData read = StringsToMoldata(Lines{"C 0 0 0", "O 1.2 0 0", "bonds", "1 2 d", "2 1 s", "1 5", "1 1"},
                                           false, true, false, true, false);
    ASSERT_EQ(read.AtomsCount(), 2);
    ASSERT_EQ(read.BondsCount(), 1);  // the reverse duplicate, a missing atom and a self-bond are left out
    EXPECT_EQ(read.Bond(0).bondtype, btDouble);

    const Lines water{"O 0.0 0.0 0.117", "H 0.0 0.757 -0.469", "H 0.0 -0.757 -0.469"};
    // The fourth flag turns on bond perception, used here as the text has no bond section. The
    // next call leaves it off and gets no bonds from the same lines.
    EXPECT_EQ(StringsToMoldata(water, false, false, false, true, false).BondsCount(), 2);
    EXPECT_EQ(StringsToMoldata(water, false, false, false, false, false).BondsCount(), 0);
    // An empty text gives an empty molecule, whereas stringstomolarray reports it as a failure.
    EXPECT_EQ(StringsToMoldata(Lines{}, false, true, true, true, true).AtomsCount(), 0);
}

TEST_F(BondTable, ParserListToMoldataOfASample) {
    TParserList list;
    list.LoadFromFile(TestData("moltext/dvb_gopt_0.xyz"));
    const TMolData mol = ParserListToMoldata(list, false, true, true, true, false);
    ASSERT_EQ(mol.AtomsCount(), 20);
    EXPECT_EQ(mol.BondsCount(), 20);  // 10 C-C of ring and vinyl groups, 10 C-H
    // Checking the last atom shows that the lines were read in order up to the end.
    ExpectPos(mol.Atom(19).Pos, -1.4333880000, -3.5527200000, 0.0);
}

TEST(MolTextRead, TypesOutsideTheElementTablesBecomeDummies) {
    const TMolData mol = StringsToMoldata(Lines{"120 0 0 0", "-3 1 0 0", "6 2 0 0"}, false, true, true, false, false);
    ASSERT_EQ(mol.AtomsCount(), 3);
    // 120 and -3 are no known elements, yet the atoms are kept with type 0, so the positions of
    // later atoms do not shift. The MSI reader refuses such a text instead.
    EXPECT_EQ(mol.Atom(0).AtomType, 0);
    EXPECT_EQ(mol.Atom(1).AtomType, 0);
    EXPECT_EQ(mol.Atom(2).AtomType, 6);
}

// ---------------------------------------------------------------------------------------
// MSI

Lines MsiAtom(int index, int charge, const char* xyz) {
    // The four lines are the object, its atomic number, its coordinates and the closing bracket.
    // The symbol is "X" for every atom, so tests that expect type 8 show that the number in front
    // of it decides.
    return {"  (" + std::to_string(index) + " Atom", "    (A C ACL \"" + std::to_string(charge) + " X\")",
            "    (A D XYZ (" + std::string(xyz) + "))", "  )"};
}

// Attributes are indented by two more blanks than the object: the atomic number stands
// at column 13 and the coordinates after the first 12 characters.
Lines MsiText(const std::vector<Lines>& objects) {
    // The model takes index 1, so the objects in the tests start at 2.
    Lines lines{"# MSI CERIUS2 DataModel File Version 4 0", "(1 Model"};
    for (const Lines& o : objects) {
        for (std::string l : o) {
            // Takes two of the four blanks before an attribute. What remains, two blanks and (A C
            // ACL ", is 12 characters long and puts the number at column 13. The object line loses
            // its whole indent.
            l.erase(0, 2);
            lines.push_back(l);
        }
    }
    // Closes the bracket opened by "(1 Model".
    lines.emplace_back(")");
    return lines;
}

Lines MsiBond(int index, int atom1, int atom2) {
    // The bond has no line for its order, so the reader makes it single. Both ends are object
    // indexes, not positions in the atom list.
    return {"  (" + std::to_string(index) + " Bond", "    (A O Atom1 " + std::to_string(atom1) + ")",
            "    (A O Atom2 " + std::to_string(atom2) + ")", "  )"};
}

TEST(MolTextMsi, AtomsAndBondsByIndex) {
    const TParserList list = ToList(MsiText({MsiAtom(2, 6, "0.0 0.0 0.0"), MsiAtom(3, 8, "1.2 0 -0.5"),
                                             MsiAtom(4, 1, "-1 0 0"), MsiBond(5, 2, 3), MsiBond(6, 4, 2),
                                             MsiBond(7, 3, 2)}));
    const std::optional<TMolData> mol = MsiStringsToMolData(list);
    ASSERT_TRUE(mol.has_value());
    ASSERT_EQ(mol->AtomsCount(), 3);
    EXPECT_EQ(mol->Atom(1).AtomType, 8);
    ExpectPos(mol->Atom(1).Pos, 1.2, 0, -0.5);
    ASSERT_EQ(mol->BondsCount(), 2);  // 3-2 repeats 2-3
    // Object 6 joins indexes 4 and 2, which are the third and the first atom, hence 2 and 0. The
    // ends keep the order of the text and are not sorted.
    EXPECT_EQ(mol->Bond(1).atom1, 2);
    EXPECT_EQ(mol->Bond(1).atom2, 0);
    EXPECT_EQ(mol->Bond(0).bondtype, btSingle);
}

TEST(MolTextMsi, LargeIndexesWithinTheTextGrowTheTable) {
    Lines lines = MsiText({MsiAtom(12000, 6, "0 0 0"), MsiAtom(3, 6, "1.5 0 0"), MsiBond(4, 12000, 3)});
    // The filler lines raise the highest index the text may use, 4 x lines + 10000. With 15 lines
    // that is 10060, below 12000; with 1015 it is 14060. They go after the model line, before the
    // first object.
    lines.insert(lines.begin() + 2, 1000, "  (A I Filler 0)");
    const std::optional<TMolData> mol = MsiStringsToMolData(ToList(lines));
    ASSERT_TRUE(mol.has_value());
    EXPECT_EQ(mol->BondsCount(), 1);
}

TEST(MolTextMsi, DamagedTextsGiveNone) {
    struct Case {
        const char* what;
        std::vector<Lines> objects;
    };
    // Each text is well formed except for the fault named in what, which is printed when the case
    // fails.
    const std::vector<Case> cases{
        {"no atom", {MsiBond(2, 1, 1)}},
        {"coordinate not a number", {MsiAtom(2, 6, "0.0 x 0.0")}},
        {"two coordinates", {MsiAtom(2, 6, "0.0 0.0")}},
        {"atomic number outside the tables", {MsiAtom(2, 120, "0 0 0")}},
        {"negative index", {MsiAtom(-2, 6, "0 0 0")}},
        {"index far beyond the text", {MsiAtom(2000000000, 6, "0 0 0")}},
        {"bond to an object that is no atom", {MsiAtom(2, 6, "0 0 0"), MsiBond(3, 2, 9)}},
        {"bond index beyond the table", {MsiAtom(2, 6, "0 0 0"), MsiBond(3, 2, 2000000000)}},
    };
    // One fault gives no molecule at all, never one with the atoms that could be read.
    for (const Case& c : cases) EXPECT_FALSE(MsiStringsToMolData(ToList(MsiText(c.objects))).has_value()) << c.what;

    // An "Atom" line at the end of the text lacks its attribute lines.
    EXPECT_FALSE(MsiStringsToMolData(ToList({"(1 Model", "  (2 Atom"})).has_value());
}

// ---------------------------------------------------------------------------------------
// HIN

const Lines HinWater{"forcefield mm+", "sys 0 0 1", "mol 1 \"water\"",
                     "atom 1 - O OW - -0.834 0.0 0.0 0.117 2 2 s 3 s",
                     "atom 2 - H HW - 0.417 0.0 0.757 -0.469 1 1 s",
                     "atom 3 - H HW - 0.417 0.0 -0.757 -0.469 1 1 s", "endmol 1"};

TEST_F(BondTable, HinAtomsBetweenMolAndEndmolWithPerceivedBonds) {
    Lines lines = HinWater;
    lines.insert(lines.begin(), "atom 9 - C CT - 0 5 5 5 0");  // before "mol": not read
    lines.emplace_back("atom 9 - C CT - 0 5 5 5 0");            // after "endmol": not read
    const std::optional<TMolData> mol = HinStringsToMolData(ToList(lines));
    ASSERT_TRUE(mol.has_value());
    ASSERT_EQ(mol->AtomsCount(), 3);
    EXPECT_EQ(mol->Atom(0).AtomType, 8);
    // The coordinates are words 8 to 10 of an atom line, after the charge.
    ExpectPos(mol->Atom(2).Pos, 0.0, -0.757, -0.469);
    // Two O-H bonds, one for each hydrogen.
    EXPECT_EQ(mol->BondsCount(), 2);
}

TEST(MolTextHin, ShortAtomLinesAndMissingMarkers) {
    // Seven words and fewer are no atom line.
    Lines shortline = HinWater;
    // Inserted ahead of the first atom, inside the molecule. With seven words the line is passed
    // over; one word more would make it an atom line without all coordinates, and the text would
    // fail.
    shortline.insert(shortline.begin() + 3, "atom 4 - C CT - 0");
    const std::optional<TMolData> a = HinStringsToMolData(ToList(shortline));
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(a->AtomsCount(), 3);
    // Without "mol" or "endmol" nothing is read.
    const std::optional<TMolData> b = HinStringsToMolData(ToList({HinWater[3], HinWater[4], "endmol 1"}));
    // A missing "mol" is no failure: the result has a value, but that molecule is empty.
    ASSERT_TRUE(b.has_value());
    EXPECT_EQ(b->AtomsCount(), 0);
}

TEST(MolTextHin, AtomLineWithoutCoordinatesOrUnreadableIsAFailure) {
    // The first two lines stop after one and two coordinates, "Qq" is no element, and "2,5" fails
    // because the comma accepted in free text is refused here.
    for (const std::string bad : {"atom 4 - C CT - 0 1.0", "atom 4 - C CT - 0 1.0 2.0", "atom 4 - Qq CT - 0 1 2 3",
                                  "atom 4 - C CT - 0 1.0 2,5 3.0"}) {
        Lines lines = HinWater;
        // Put between the first two atoms, so one atom has already been read when the bad line
        // comes.
        lines.insert(lines.begin() + 4, bad);
        EXPECT_FALSE(HinStringsToMolData(ToList(lines)).has_value()) << bad;
    }
}

// ---------------------------------------------------------------------------------------
// Damaged texts never crash

TEST_F(BondTable, TruncatedAndGarbledTextsNeverCrash) {
    std::vector<Lines> texts;
    for (const char* file : {"moltext/dvb_gopt_0.xyz", "moltext/uracil_two.xyz"}) {
        TParserList list;
        list.LoadFromFile(TestData(file));
        Lines l;
        // Files are loaded through TParserList and turned back into strings, so that they can be
        // joined and cut like the texts written here.
        for (int i = 0; i < list.Count(); ++i) l.emplace_back(list.AnsiLine(i));
        texts.push_back(l);
    }
    texts.push_back(MsiText({MsiAtom(2, 6, "0 0 0"), MsiAtom(3, 8, "1.2 0 0"), MsiBond(4, 2, 3)}));
    Lines hin = HinWater;
    texts.push_back(hin);
    texts.push_back({"C 0 0 0 \"lab\"", "O 1.2 0 0", "bonds", "1 2 d", "2 3 t"});
    texts.push_back({"$coord", "0 0 0 c", "$end", "$vec", "1 2 3", "$end"});

    // A fixed start value makes each run garble the same characters, so a failure can be repeated.
    std::uint32_t seed = 12345;
    for (const Lines& text : texts) {
        std::string whole;
        for (const std::string& l : text) whole += l + "\n";
        // Runs from the empty text at 0 to the whole text at whole.size(), so the cut falls once
        // at every byte, also inside words and numbers.
        for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
            std::string part = whole.substr(0, cut);
            // Every third cut also garbles one character.
            if (cut % 3 == 0 && !part.empty()) {
                // The unsigned arithmetic simply wraps around. The test for an empty part matters,
                // because the next line takes a remainder by its size and cut 0 would divide by
                // zero.
                seed = seed * 1664525u + 1013904223u;
                // The table has exactly 12 characters, mostly ones that mean something to the
                // readers: quotes, brackets, signs, separators and digits.
                part[seed % part.size()] = static_cast<char>("\"(),.-$ 9xE\t"[seed % 12]);
            }
            TParserList list;
            list.SetText(part);
            Lines lines;
            // The lines are taken from the list and not split again by hand, so all readers see
            // the same text.
            for (int i = 0; i < list.Count(); ++i) lines.emplace_back(list.AnsiLine(i));
            TMolTextData d;
            stringstomolarray(lines, cut % 2 == 0, true, true, d);
            // Types and coordinates must stay in step however the text ends, since callers use one
            // index for both.
            EXPECT_EQ(d.atoms.Count(), d.coords.Count());
            if (d.haslabels) {
                EXPECT_EQ(static_cast<std::int32_t>(d.captions.size()), d.atoms.Count());
            }
            // Turning a damaged text into a molecule must not leave a bond to an atom that was cut
            // off. The MSI and HIN readers below get the same text, mostly in the wrong format;
            // their results are dropped, as returning at all is what counts.
            const TMolData mol = ParserListToMoldata(list, false, true, true, true, true);
            for (const TBondInfo& b : mol.Bonds()) {
                EXPECT_LT(b.atom1, mol.AtomsCount());
                EXPECT_LT(b.atom2, mol.AtomsCount());
            }
            (void)MsiStringsToMolData(list);
            (void)HinStringsToMolData(list);
        }
    }
}

}  // namespace
}  // namespace qm::test
