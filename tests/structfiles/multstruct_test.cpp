// Texts of several structures, one job each: Turbomole gradient and multi-structure XYZ
// files, MFJ files, EMPIRE texts and Tinker XYZ files.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "molecule/MolMechAdv_u.h"
#include "results/filetypes_u.h"
#include "structfiles/multstruct_texts.h"
#include "layout_fixtures.h"
#include "structfiles_support.h"

namespace qm {
namespace {

using test::ReadAs;
using test::TextLines;

class MultiStructureTexts : public test::StructFilesTest {};

// The expected values are taken from the fixture's own text, so the test compares the reader with
// the file instead of with a copied table. Job j belongs to the j-th line holding "cycle =", and
// the atom rows start on the line after it.
TEST_F(MultiStructureTexts, TurbomoleGradientFileGivesOneJobPerCycleWithItsEnergy) {
    const TResultData store = test::LoadStructFixture("dvb_gopt/gradient");
    ASSERT_EQ(static_cast<int>(store.fType), static_cast<int>(jftTurbomoleGradient));
    ASSERT_EQ(store.JobsCount(), 6);
    const TParserList text = test::LoadFixture("structfiles/dvb_gopt/gradient");
    // The six indices found here are used as cycles[j] below, so the size is asserted before the
    // loop.
    const std::vector<std::int32_t> cycles = test::LinesWith(text, "cycle =");
    ASSERT_EQ(cycles.size(), 6u);
    for (std::int32_t j = 0; j < 6; ++j) {
        const TJobData& job = store.Job(j);
        const std::string_view cycleline = text.AnsiLine(cycles[static_cast<std::size_t>(j)]);
        EXPECT_EQ(job.fname, cycleline);
        EXPECT_EQ(job.fatoms.Count(), 20);
        // The energy is the number after "energy =", not the gradient norm that ends the line.
        double energy = 0;
        ASSERT_TRUE(job.GetEnergy(energy));
        // Words are counted from zero. In "cycle = 1 SCF energy = -1.5 |dE/dxyz| = 0.1" word 6 is
        // -1.5; the second "=" is word 5 and the norm is word 9.
        EXPECT_DOUBLE_EQ(energy, test::NumberWord(cycleline, 6));
        // The coordinate rows give only positions and elements, so a positive count means that the
        // bonds were worked out from the geometry.
        EXPECT_GT(job.MainGeometry().BondsCount(), 0);
        EXPECT_EQ(job.MainGeometry().sourcelines.Count(), 20);
        // Bohr to angstrom; the element after the coordinates.
        const std::string_view first = text.AnsiLine(cycles[static_cast<std::size_t>(j)] + 1);
        EXPECT_NEAR(job.MainGeometry()[0].x, test::NumberWord(first, 0) * 0.529177249, 1e-12);
        EXPECT_EQ(job.fatoms[0], 6);
    }
    double first = 0, last = 0;
    store.Job(0).GetEnergy(first);
    store.Job(5).GetEnergy(last);
    // Literal energies of the first and last cycle back up the loop, whose expected values come
    // through the same text helpers. They also differ from each other, so a reader that gave every
    // job the same energy would fail here.
    EXPECT_DOUBLE_EQ(first, -382.0499050173);
    EXPECT_DOUBLE_EQ(last, -382.0507295676);
}

TEST_F(MultiStructureTexts, GradientBlockEndingOnACycleLineLosesThatCycle) {
    // The block of cycle 1 has no gradient rows: the "cycle =" line that ends it is not
    // looked at again, so cycle 2 starts no job; cycle 3 does.
    const TParserList text = TextLines(
        "$grad\n  cycle =  1  SCF energy = -1.5 |dE/dxyz| = 0.1\n  0.0 0.0 0.0 h\n  1.4 0.0 0.0 h\n"
        "  cycle =  2  SCF energy = -1.6 |dE/dxyz| = 0.1\n  0.0 0.0 0.0 h\n  1.4 0.0 0.0 h\n"
        "  0.1D-01 0.0D+00 0.0D+00\n  cycle =  3  SCF energy = -1.7 |dE/dxyz| = 0.1\n  0.0 0.0 0.0 xx\n"
        "  1.4 0.0 0.0 h\n$end\n");
    const TResultData store = ReadAs(text, jftTurbomoleGradient);
    // Three cycle lines give two jobs. The line of cycle 2 is used up as the end of block 1, its
    // atoms and its gradient row are passed over, and the search then meets the line of cycle 3.
    ASSERT_EQ(store.JobsCount(), 2);
    double energy = 0;
    ASSERT_TRUE(store.Job(1).GetEnergy(energy));
    // Job 1 is therefore cycle 3 with -1.7, not the lost cycle with -1.6.
    EXPECT_DOUBLE_EQ(energy, -1.7);
    EXPECT_EQ(store.Job(1).fatoms[0], 0);  // "xx" names no element
}


// An atom line here holds x, y, z and a mass, with a charge after them where charges are given.
// The element has to come from the mass: the water text below has 16 and 1 in that column, not the
// atomic numbers 8 and 1.
TEST_F(MultiStructureTexts, MfjStructuresNamesUnitsMassesAndCharges) {
    const TResultData three = ReadAs(TextLines(test::kMfjThree), jftMFJ);
    ASSERT_EQ(three.JobsCount(), 3);
    EXPECT_EQ(three.Job(0).fname, "Structure 1 (charge -1)");
    EXPECT_EQ(three.Job(2).fname, "Structure 3 (charge -1)");
    EXPECT_EQ(three.Job(0).fatoms[0], 6);
    EXPECT_EQ(three.Job(0).fatoms[1], 8);
    EXPECT_EQ(three.Job(2).fatoms[0], 1);
    EXPECT_DOUBLE_EQ(three.Job(1).MainGeometry()[0].z, 0.1);
    const TAtomPropRec* charges = test::PropNamed(three.Job(0).MainGeometry(), "Charges");
    ASSERT_NE(charges, nullptr);
    EXPECT_EQ(charges->values, (std::vector<double>{-0.5, 0.25}));
    // The charge column is all or nothing: one atom without a charge drops the property for its
    // whole structure, while the other structures keep theirs.
    EXPECT_EQ(test::PropNamed(three.Job(1).MainGeometry(), "Charges"), nullptr);  // one atom without
    EXPECT_TRUE(three.Job(0).FHideJobNode);

    const TResultData one = ReadAs(
        TextLines("water\n1\n3\nau\nnone\n1\n 0.0 0.0 0.0 16\n 1.8 0.0 0.0 1\n 0.0 1.8 0.0 1\n3\n"), jftMFJ);
    ASSERT_EQ(one.JobsCount(), 1);
    // A single structure is named after the title line, without the "Structure N" numbering that a
    // text of several gets.
    EXPECT_EQ(one.Job(0).fname, "water (charge 1)");
    // The unit line "au" makes the reader scale the coordinates to angstrom: 1.8 becomes about
    // 0.9525.
    EXPECT_DOUBLE_EQ(one.Job(0).MainGeometry()[1].x, 1.8 * 0.529177249);
}

// The program's own MFJ files read back with their atoms and coordinates.
TEST_F(MultiStructureTexts, MfjFilesOfTheProgramsWriterReadBack) {
    const TParserList xyz = test::LoadFixture("caffeine.xyz");
    TMolData molecule;
    // The first two lines of an XYZ file are the atom count and the caption, so atoms start at
    // index 2. Rows of fewer than four words, such as a blank last line, are passed over.
    for (std::int32_t i = 2; i < xyz.Count(); ++i) {
        const std::vector<std::string> w = test::WordsOf(xyz.AnsiLine(i));
        if (w.size() >= 4)
            molecule.AddAtom(static_cast<TAtomType>(AtomTypeNum(w[0])), {std::stod(w[1]), std::stod(w[2]), std::stod(w[3])});
    }
    // This keeps the comparison below from passing on an empty molecule if the fixture were not
    // parsed.
    ASSERT_EQ(molecule.AtomsCount(), 24);
    TMXYZTrajectory traj;
    // The trajectory gets its own copy, so `molecule` stays here as the reference for what is read
    // back.
    traj.AddSimpleMolData(std::make_unique<TMolData>(molecule), "caffeine");
    const test::TempDir dir;
    traj.SaveToManyMFJFiles(dir / "caffeine.mfj", true);
    TResultData store;
    std::string error;
    // No file type is named, so the written file must also be recognised as what it is, not just
    // parsed.
    ASSERT_TRUE(LoadFileIntoStore(store, dir / "caffeine.mfj", jftUnknown, error)) << error;
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    ASSERT_EQ(job.fatoms.Count(), molecule.AtomsCount());
    for (std::int32_t i = 0; i < job.fatoms.Count(); ++i) {
        EXPECT_EQ(job.fatoms[i], molecule.Atom(i).AtomType) << i;
        // The coordinates went through decimal text, so they agree only to the digits written; the
        // tolerance allows for that rounding.
        EXPECT_NEAR(job.MainGeometry()[i].x, molecule.Atom(i).Pos.x, 1e-7);
        EXPECT_NEAR(job.MainGeometry()[i].z, molecule.Atom(i).Pos.z, 1e-7);
    }
}


TEST_F(MultiStructureTexts, TurbomoleMultiStructureXyz) {
    const TResultData store = ReadAs(TextLines(test::kTurbomoleMultXyz), jftMultXYZTurbomole);
    ASSERT_EQ(store.JobsCount(), 2);
    // The caption is kept whole as the job name, leading blank included.
    EXPECT_EQ(store.Job(1).fname, " Energy =   -1.1600000000");
    EXPECT_DOUBLE_EQ(store.Job(1).MainGeometry()[1].z, 0.8);
    EXPECT_DOUBLE_EQ(store.Job(0).MainGeometry().FEnergy, -1.17);
    EXPECT_EQ(store.Job(0).MainGeometry().Description.AnsiLine(0), " Energy =   -1.1700000000");
    // A line of another shape ends the reading quietly: no energies from captions then.
    const TResultData cut = ReadAs(TextLines(std::string(test::kTurbomoleMultXyz) + "2\n Energy = -1.0\nH 0 0 0\n"),
                                   jftMultXYZTurbomole);
    // The added structure announces two atoms and holds one. The two complete structures before it
    // stay as jobs, but job 0, which had -1.17 from the same caption above, now has no energy:
    // caption energies depend on the whole text being read.
    ASSERT_EQ(cut.JobsCount(), 2);
    EXPECT_FALSE(cut.Job(0).MainGeometry().FHasEnergy);
}


TEST_F(MultiStructureTexts, EmpireTextsThroughTheBigFileRoad) {
    const test::TempDir dir;
    test::WriteFile(dir / "empire.xyz", test::kEmpire);
    // The extension is plain .xyz, so the type has to be told from the content.
    EXPECT_EQ(static_cast<int>(WatchFileType(dir / "empire.xyz")), static_cast<int>(jftMultXYZEmpire));
    TResultData store;
    // It starts as false so that the true expected below can only come from the call.
    bool showsource = false;
    AddMultXYZEmpireFromBigFile(store, dir / "empire.xyz", showsource);
    EXPECT_TRUE(showsource);
    EXPECT_FALSE(store.FDoNotShowSource);
    ASSERT_EQ(store.JobsCount(), 3);
    EXPECT_EQ(store.fName, "Empire multiple XYZ file");
    EXPECT_TRUE(store.FShowAsUpNode);
    // Structures are numbered from 0 here, unlike the MFJ names, which start at 1.
    EXPECT_EQ(store.Job(0).fname, "Structure 0");
    EXPECT_EQ(store.Job(2).fname, "Structure 2");
    EXPECT_EQ(store.Job(0).MainGeometry().BondsCount(), 2);
    EXPECT_EQ(store.Job(0).MainGeometry().sourcelines.Count(), 3);
    // The property belongs to a single structure: the first has no fifth column and so no
    // property, while the last has one value for each of its three atoms.
    EXPECT_EQ(test::PropNamed(store.Job(0).MainGeometry(), "5th column"), nullptr);
    const TAtomPropRec* fifth = test::PropNamed(store.Job(2).MainGeometry(), "5th column");
    ASSERT_NE(fifth, nullptr);
    EXPECT_EQ(fifth->values, (std::vector<double>{-0.8, 0.4, 0.4}));
    // A caption of more than three words without the caption characters is an atom line,
    // and its first word must name an element.
    test::WriteFile(dir / "bad.xyz", std::string(test::kEmpire) + "3\nlast frame of run\n8 0 0 0\n");
    TResultData bad;
    // "last frame of run" has four words, so it is taken as an atom line; "last" names no element
    // and the reader throws.
    EXPECT_THROW(AddMultXYZEmpireFromBigFile(bad, dir / "bad.xyz", showsource), Exception);
    EXPECT_EQ(bad.JobsCount(), 3);  // the structures before stay
}

TEST_F(MultiStructureTexts, TinkerFilesFromOpenBabel) {
    const TResultData store = test::LoadStructFixture("uracil.tnk");
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    // Open Babel is told the format by name, since the .tnk extension does not match its own name
    // for Tinker files, txyz.
    const test::TObabelMolecule ob = test::ObabelRead(test::StructFixture("uracil.tnk"), "txyz");
    ASSERT_EQ(job.fatoms.Count(), static_cast<std::int32_t>(ob.symbols.size()));
    test::ExpectVectors(job.MainGeometry(), ob.positions, 1e-6);
    // Every bond is listed at both of its atoms and stored once.
    EXPECT_EQ(job.MainGeometry().BondsCount(), static_cast<std::int32_t>(ob.bonds.size()));
    // Uracil has 12 atoms and one ring, hence 12 bonds. Storing both listings of each bond would
    // give 24.
    EXPECT_EQ(job.MainGeometry().BondsCount(), 12);
    const TAtomPropRec* types = test::PropNamed(job.MainGeometry(), "Atom type in the force field");
    ASSERT_NE(types, nullptr);
    EXPECT_TRUE(types->IsInteger);
    const TParserList text = test::LoadFixture("structfiles/uracil.tnk");
    for (std::int32_t i = 0; i < job.fatoms.Count(); ++i)
        EXPECT_EQ(types->values[static_cast<std::size_t>(i)], test::NumberWord(text.AnsiLine(i + 1), 5)) << i;
    EXPECT_EQ(job.fname, text.AnsiLine(0));
    EXPECT_EQ(store.fName, "Tinker xyz files");
    EXPECT_FALSE(store.FShowAsUpNode);

    const TResultData two = test::LoadStructFixture("two.tnk");
    ASSERT_EQ(two.JobsCount(), 2);
    // The upper node appears only when there are several structures to group; the single uracil
    // above has none.
    EXPECT_TRUE(two.FShowAsUpNode);
    // Different atom counts show that the second structure starts where the first one ends and is
    // read with its own count.
    EXPECT_EQ(two.Job(0).fatoms.Count(), 12);
    EXPECT_EQ(two.Job(1).fatoms.Count(), 20);
}

}  // namespace
}  // namespace qm
