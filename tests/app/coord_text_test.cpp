// The coordinate texts of the current molecule in the ten formats (checked against
// golden files, and the XYZ, Gaussian-style, GAMESS and Turbomole forms read back by Open
// Babel when it is installed), and the text turned back into the molecule.
//
// Set QM_UPDATE_GOLDEN=1 to rewrite the golden files from the current output.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/CoordText.h"
#include "current/BondPerception.h"
#include "current/PointGroupLastSet.h"
#include "current/current_fixture.h"
#include "molecule/chemdata_possiblebonds.h"
#include "molecule/chemdata_u.h"
#include "support/test_env.h"

namespace qm::test {
namespace {

// Ends each line with a newline, the last one too, so an empty list gives an empty text and
// SplitLines gives back the same lines.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

// A newline at the end adds no empty last entry, but empty lines in between are kept: "a\n\nb\n"
// gives three lines.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The last applied point group lives in globals that outlast a test, so it is cleared both before
// and after each one; otherwise a group set for water could show up in the texts of the next
// molecule.
class CoordTextTest : public CurrentMoleculeTest {
protected:
    // Runs once for the suite, before any test perceives bonds, and also for the derived Open
    // Babel suite, which inherits it.
    static void SetUpTestSuite() { ASSERT_TRUE(LoadAndPrepareBondsData()); }
    void SetUp() override {
        CurrentMoleculeTest::SetUp();
        FLastAppliedPointGroup = false;
        FLastPointGroupName.clear();
    }
    void TearDown() override {
        FLastAppliedPointGroup = false;
        FLastPointGroupName.clear();
        CurrentMoleculeTest::TearDown();
    }

    // Water in the yz plane with its C2 axis along z, the group C2v applied.
    static void WaterWithGroup() {
        // The group is set directly through the two globals, without a symmetry search. The name
        // must suit the atoms just built, since GetCurPointGroupLastSet checks it against them.
        BuildWater();
        FLastAppliedPointGroup = true;
        FLastPointGroupName = "C2v";
    }

    static void Caffeine() {
        const std::vector<std::string> lines = SplitLines(ReadFile(TestData("caffeine.xyz")));
        // The first two lines of an XYZ file are the atom count and a comment. A line that does
        // not parse as a symbol and three numbers is skipped, so the callers check the number of
        // atoms themselves.
        for (std::size_t i = 2; i < lines.size(); ++i) {
            std::istringstream in(lines[i]);
            std::string symbol;
            double x = 0, y = 0, z = 0;
            if (in >> symbol >> x >> y >> z) AddAtom(TVect{x, y, z}, AtomTypeNum(symbol));
        }
        // Bonds are counted once, after the last atom is in place.
        CountBonds(true);
    }

    // The file is compared as a whole text. A failed ASSERT leaves just this helper, so a loop in
    // the calling test goes on to the next format.
    static void CheckGolden(const std::string& name, const std::vector<std::string>& lines) {
        const std::filesystem::path path = TestData("coordformats/" + name);
        // Any value of the variable counts, even 0. The file is written before it is compared, so
        // an updating run checks nothing but the writing; look at the changed files afterwards.
        if (std::getenv("QM_UPDATE_GOLDEN")) WriteFile(path, Joined(lines));
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        EXPECT_EQ(Joined(lines), ReadFile(path)) << name;
    }
};

TEST_F(CoordTextTest, WaterWithItsGroupInEveryFormat) {
    WaterWithGroup();
    // Makes sure the group really holds for these atoms; without it the golden files would be
    // compared with texts for no symmetry.
    ASSERT_EQ(GetCurPointGroupLastSet(), "C2v");
    // The number of the format is part of the file name, water_0.txt, water_1.txt and so on, so
    // renumbering the formats means renaming the golden files.
    for (int format = 0; format < CoordFormatsCount; ++format)
        CheckGolden("water_" + std::to_string(format) + ".txt", CoordTextLines(static_cast<TCoordFormat>(format), {}));
}

TEST_F(CoordTextTest, CaffeineWithoutGroupInEveryFormat) {
    Caffeine();
    // Checks that the fixture was read completely, since Caffeine() passes over lines it cannot
    // parse.
    ASSERT_EQ(AtomsCount, 24);
    for (int format = 0; format < CoordFormatsCount; ++format)
        CheckGolden("caffeine_" + std::to_string(format) + ".txt", CoordTextLines(static_cast<TCoordFormat>(format), {}));
    TCoordTextOptions options;
    options.showseq = true;
    options.showbonddata = true;
    CheckGolden("caffeine_0_seq_bonds.txt", CoordTextLines(0, options));
}

TEST_F(CoordTextTest, LostSymmetryGivesAllAtomsAndNoGroup) {
    WaterWithGroup();
    // Shifts one hydrogen by 0.1 so that C2v no longer holds, while the stored flag and name stay
    // set. The group must then come back empty, with all three atoms listed.
    Atom(1).pos.y += 0.1;
    TIntArray nums;
    EXPECT_EQ(GetCurPointGroupLastSet(nums), "");
    EXPECT_EQ(nums.Count(), 3);
    const std::vector<std::string> gamess = CoordTextLines(3, {});
    EXPECT_EQ(gamess[2], "C1");
    // Seven lines are the three up to and including C1, the three atoms and one more.
    EXPECT_EQ(gamess.size(), 7u) << "three atoms, no empty line after C1";
    EXPECT_EQ(CoordTextLines(5, {})[1], "symmetry c1");
    EXPECT_EQ(CoordTextLines(5, {})[0], "3");
}

TEST_F(CoordTextTest, UniqueAtomFormatsListOneAtomPerEquivalentSet) {
    WaterWithGroup();
    TIntArray nums;
    EXPECT_EQ(GetCurPointGroupLastSet(nums), "C2v");
    // The two hydrogens are equivalent under C2v, so the oxygen and one hydrogen are left.
    EXPECT_EQ(nums.Count(), 2);
    const std::vector<std::string> xmol = CoordTextLines(5, {});
    EXPECT_EQ(xmol[0], "2");
    EXPECT_EQ(xmol[1], "symmetry c2v");
    // Two header lines and two atoms; the count in the first line is that of the listed atoms, not
    // of the molecule.
    EXPECT_EQ(xmol.size(), 4u);
}

TEST_F(CoordTextTest, HiddenAtomOnlyInTheFormatsOfAllAtoms) {
    BuildWater();
    // Hides the last of the three atoms. Formats 0 and 1 then give two lines, while format 4 keeps
    // its two header lines and all three atoms, five lines in all.
    Atom(2).FHide = true;
    EXPECT_EQ(CoordTextLines(0, {}).size(), 2u);
    EXPECT_EQ(CoordTextLines(1, {}).size(), 2u);
    const std::vector<std::string> xmol = CoordTextLines(4, {});
    EXPECT_EQ(xmol.size(), 5u);
    EXPECT_EQ(xmol[0], "3");
    EXPECT_EQ(xmol[4].substr(0, 1), "H");
}

TEST_F(CoordTextTest, DaltonListsHeavierElementsFirst) {
    BuildWater();
    const std::vector<std::string> dalton = CoordTextLines(8, {});
    // One line for the number of types, then a header and its atoms for each element: 1 + (1 + 1)
    // + (1 + 2) = 6.
    ASSERT_EQ(dalton.size(), 6u);
    EXPECT_EQ(dalton[0], "Atomtypes=2");
    EXPECT_EQ(dalton[1], "Charge=8.0 Atoms=1");
    EXPECT_EQ(dalton[2].substr(0, 1), "O");
    EXPECT_EQ(dalton[3], "Charge=1.0 Atoms=2");
    // find counts from 0, so position 10 is column 11.
    EXPECT_EQ(dalton[2].find('.'), 10u) << "the point of x at column 11";
}

TEST_F(CoordTextTest, BohrsMultipliesTheStandardCoordinates) {
    BuildWater();
    TCoordTextOptions bohr;
    bohr.bohr = true;
    const std::vector<std::string> a = CoordTextLines(0, {});
    const std::vector<std::string> b = CoordTextLines(0, bohr);
    // The loop indexes both lists by the same i, so their sizes must agree first.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::istringstream ia(a[i]), ib(b[i]);
        int ta = 0, tb = 0;
        double xa, ya, za, xb, yb, zb;
        ia >> ta >> xa >> ya >> za;
        ib >> tb >> xb >> yb >> zb;
        EXPECT_EQ(ta, tb);
        // The factor is the number of bohrs in an angstrom: 0.757 becomes about 1.43052. The
        // narrow tolerance also requires the texts to carry enough decimals.
        EXPECT_NEAR(xb, xa * 1.8897259885789233, 1e-11);
        EXPECT_NEAR(yb, ya * 1.8897259885789233, 1e-11);
        EXPECT_NEAR(zb, za * 1.8897259885789233, 1e-11);
    }
}

TEST_F(CoordTextTest, UnchangedStandardTextChangesNothingAndTakesNoUndoStep) {
    Caffeine();
    // Stores the starting state first, so that the snapshot count read next is a baseline to
    // compare with.
    AtomsChanged(true, "start");
    const std::int32_t snapshots = MolLog.FCoordsCount;
    const std::int32_t bondsBefore = BondsCount;
    for (const bool bohr : {false, true}) {
        TCoordTextOptions options;
        options.bohr = bohr;
        // The same unit must be used for writing and reading: a text in bohrs read as angstroms
        // would scale the molecule by 1.89 and count as a change.
        const TCoordTextToMolResult r = CoordTextToMolecule(CoordTextLines(0, options), bohr);
        EXPECT_FALSE(r.changed);
        EXPECT_EQ(r.status, "");
    }
    EXPECT_EQ(MolLog.FCoordsCount, snapshots);
    EXPECT_EQ(BondsCount, bondsBefore);
}

TEST_F(CoordTextTest, EditedTextBecomesTheMoleculeWithOneUndoStep) {
    BuildWater();
    AtomsChanged(true, "start");
    std::vector<std::string> lines = CoordTextLines(0, {});
    // An atom line is the atomic number and the coordinates, so this adds a carbon as the fourth
    // atom, Atom(3).
    lines.push_back("6 3.0 0.0 0.0");
    const TCoordTextToMolResult r = CoordTextToMolecule(lines, false);
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(r.status, CoordTextConvertedStatus);
    EXPECT_EQ(AtomsCount, 4);
    EXPECT_EQ(Atom(3).typ, 6);
    EXPECT_GT(BondsCount, 0) << "bonds perceived";
    // The name is looked up at the current snapshot, which must be the one made by the conversion.
    EXPECT_EQ(MolLog.ModificationName(MolLog.FCurCoord), TextToCoordModificationName);
}

TEST_F(CoordTextTest, BondsAndLabelsOfTheTextAreTaken) {
    BuildWater();
    // The text has a quoted label on the first atom and a bond list after the word Bonds. Atoms in
    // that list count from 1, and D makes the bond between atoms 1 and 2 double.
    const std::vector<std::string> lines{"8 0 0 0.117      \"Ow\"", "1 0 0.757 -0.469", "1 0 -0.757 -0.469", "Bonds",
                                         " 1      2  D"};
    const TCoordTextToMolResult r = CoordTextToMolecule(lines, false);
    EXPECT_TRUE(r.changed) << "labels and bonds count as a change";
    EXPECT_EQ(Atom(0).caption.ftext, "Ow");
    // Exactly one bond: the listed bonds are taken as they are, and the other O-H bond is not
    // added by perception.
    ASSERT_EQ(BondsCount, 1);
    EXPECT_EQ(Bond(0).Typ, btDouble);
}

TEST_F(CoordTextTest, TextWithProblemsStillGivesWhatWasRead) {
    BuildWater();
    // A text without a single readable atom is still taken: the molecule becomes empty and the
    // status reports the problems.
    const TCoordTextToMolResult r = CoordTextToMolecule(std::vector<std::string>{"no atoms here"}, false);
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(r.status, CoordTextProblemsStatus);
    EXPECT_EQ(AtomsCount, 0);
    // No starting state was stored in this test, so a log holding just one snapshot is accepted
    // too.
    EXPECT_TRUE(MolLog.PrevCoordAvailable() || MolLog.FCoordsCount == 1) << "the change can be undone";
}

// ---- Open Babel

QString Obabel() { return QStandardPaths::findExecutable("obabel"); }

struct ObAtom {
    std::string symbol;
    double x, y, z;
};

// Open Babel's reading of the file as XYZ.
std::vector<ObAtom> ReadBack(const QString& obabel, const std::string& informat, const std::filesystem::path& file) {
    QProcess p;
    p.start(obabel, {QString::fromStdString("-i" + informat), QString::fromStdString(file.string()), "-oxyz"});
    // Waits up to 30 seconds. If the program cannot start there is no output, the result is empty,
    // and the atom count check in Expect reports it.
    p.waitForFinished(30000);
    std::vector<ObAtom> result;
    const std::vector<std::string> lines = SplitLines(p.readAllStandardOutput().toStdString());
    // Skips the count and title lines of the XYZ output; lines that do not parse are left out.
    for (std::size_t i = 2; i < lines.size(); ++i) {
        std::istringstream in(lines[i]);
        ObAtom a;
        if (in >> a.symbol >> a.x >> a.y >> a.z) result.push_back(a);
    }
    return result;
}

class CoordTextOpenBabelTest : public CoordTextTest {
protected:
    void SetUp() override {
        CoordTextTest::SetUp();
        obabel = Obabel();
        // A skip in SetUp ends it here and the test body does not run, so the molecule is built
        // only after the program has been found.
        if (obabel.isEmpty()) GTEST_SKIP() << "obabel is not installed";
        Caffeine();
    }

    // The molecule's atoms (all, or the listed ones) against Open Babel's reading,
    // coordinates within `tolerance`, scaled by `factor` (bohr files).
    void Expect(const std::vector<ObAtom>& read, double tolerance, double factor = 1.0) {
        // The counts must agree before atoms are compared by index; this also relies on Open Babel
        // keeping the order of the atoms.
        ASSERT_EQ(static_cast<std::int32_t>(read.size()), AtomsCount);
        for (std::int32_t i = 0; i < AtomsCount; ++i) {
            EXPECT_EQ(AtomTypeNum(read[static_cast<std::size_t>(i)].symbol), Atom(i).typ) << i;
            EXPECT_NEAR(read[static_cast<std::size_t>(i)].x * factor, Atom(i).pos.x, tolerance) << i;
            EXPECT_NEAR(read[static_cast<std::size_t>(i)].y * factor, Atom(i).pos.y, tolerance) << i;
            EXPECT_NEAR(read[static_cast<std::size_t>(i)].z * factor, Atom(i).pos.z, tolerance) << i;
        }
    }

    QString obabel;
    // Each test gets its own fixture object and so its own directory for the file it writes.
    TempDir dir;
};

// Open Babel writes XYZ with 5 decimals.
constexpr double kXyzOut = 5.1e-6;

TEST_F(CoordTextOpenBabelTest, XmolFormatIsAnXyzFile) {
    // Rounding to 5 decimals shifts a coordinate by at most 5e-6; the tolerance adds a little for
    // the floating point arithmetic.
    WriteFile(dir / "c.xyz", Joined(CoordTextLines(4, {})));
    Expect(ReadBack(obabel, "xyz", dir / "c.xyz"), kXyzOut);
}

TEST_F(CoordTextOpenBabelTest, GaussianStyleAtomLinesReadAsXyzBody) {
    // Open Babel reads no Gaussian input (its Gaussian input formats are write-only), so
    // the symbol-x-y-z lines that go into one are read under an XYZ header.
    const std::vector<std::string> lines = CoordTextLines(1, {});
    // The count in the header is taken from the lines themselves, so it always fits the body.
    WriteFile(dir / "g.xyz", std::to_string(lines.size()) + "\ncaffeine\n" + Joined(lines));
    Expect(ReadBack(obabel, "xyz", dir / "g.xyz"), kXyzOut);
}

TEST_F(CoordTextOpenBabelTest, GamessInputIsReadAsGamessInput) {
    WriteFile(dir / "c.inp", Joined(CoordTextLines(2, {})));
    Expect(ReadBack(obabel, "inp", dir / "c.inp"), kXyzOut);
}

TEST_F(CoordTextOpenBabelTest, TurbomoleFormatIsReadInBohr) {
    WriteFile(dir / "coord", Joined(CoordTextLines(6, {})));
    // The file is in bohrs, but ReadBack asks for XYZ output, which is in angstroms, so the factor
    // stays 1.
    Expect(ReadBack(obabel, "tmol", dir / "coord"), kXyzOut);
}

}  // namespace
}  // namespace qm::test
