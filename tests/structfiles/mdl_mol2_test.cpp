// MDL molfiles (V2000, V3000, the decimal-point form) and Tripos mol2 files.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "molecule/chemdata_u.h"
#include "structfiles/mdl_molfile.h"
#include "structfiles_support.h"

namespace qm {
namespace {

using test::LinesOf;
using test::ReadAs;
using test::TextLines;

// Reads molfiles and mol2 files, from stored fixtures and from short texts built in the tests, and
// checks the atoms, names and bonds of the resulting job. The fixtures are compared with what Open
// Babel reads from the same file, the short texts with bond lists written by hand. For the texts,
// the file type passed to ReadAs chooses the reader. BondsOf brings bonds into a form that depends
// neither on their order in the file nor on which atom comes first, so whole maps can be compared.
class MolFiles : public test::StructFilesTest {};

// The final geometry's bonds as (atom1, atom2) -> type, 1-based and ordered.
std::map<std::pair<int, int>, TBondType> BondsOf(const TJobData& job) {
    // Stored atom indexes start at 0 and files count from 1, hence the + 1: a bond stored as (2,
    // 0) gets the key {1, 3}. A pair stored twice leaves one entry with the later type.
    std::map<std::pair<int, int>, TBondType> bonds;
    for (const TStepBondRec& b : job.MainGeometry().Bonds())
        bonds[{std::min(b.atom1, b.atom2) + 1, std::max(b.atom1, b.atom2) + 1}] = b.bondtype;
    return bonds;
}

std::int32_t CountType(const TJobData& job, TBondType type) {
    // Counts the stored list itself, not the map of BondsOf, so a bond stored twice would count
    // twice.
    const auto& bonds = job.MainGeometry().Bonds();
    return static_cast<std::int32_t>(
        std::count_if(bonds.begin(), bonds.end(), [type](const TStepBondRec& b) { return b.bondtype == type; }));
}

// Files written by Open Babel (and xtb's topology file) give Open Babel's elements,
// coordinates and bonds; a bond the file calls aromatic is one of Open Babel's Kekulé
// single or double bonds, every other bond has its order.
TEST_F(MolFiles, OpenWithOpenBabelsAtomsCoordinatesAndBondOrders) {
    for (const std::string name : {"uracil.mol", "uracil_v3000.mol", "uracil.mol2", "dvb_xtbtopo.mol"}) {
        SCOPED_TRACE(name);
        const TResultData store = test::LoadStructFixture(name);
        ASSERT_EQ(store.JobsCount(), 1);
        const TJobData& job = store.Job(0);
        const test::TObabelMolecule ob = test::ObabelRead(test::StructFixture(name));
        // Fatal on purpose: the loop below indexes Open Babel's symbols by the job's atom numbers
        // and would run past their end if the counts differed.
        ASSERT_EQ(job.fatoms.Count(), static_cast<std::int32_t>(ob.symbols.size()));
        for (std::int32_t i = 0; i < job.fatoms.Count(); ++i)
            EXPECT_EQ(AtomTypeName(job.fatoms[i]), ob.symbols[static_cast<std::size_t>(i)]) << i;
        test::ExpectVectors(job.MainGeometry(), ob.positions, 1e-4);
        const auto bonds = BondsOf(job);
        // With equal counts, finding each of Open Babel's bonds below also shows that the job has
        // no extra ones.
        ASSERT_EQ(bonds.size(), ob.bonds.size());
        for (const test::TObabelMolecule::TBond& b : ob.bonds) {
            // Open Babel's atom numbers already start at 1, so they are only put in order here,
            // without the + 1 of BondsOf.
            const auto it = bonds.find({std::min(b.atom1, b.atom2), std::max(b.atom1, b.atom2)});
            // Must stop the test when the bond is missing, because the iterator is dereferenced
            // next.
            ASSERT_NE(it, bonds.end()) << b.atom1 << "-" << b.atom2;
            if (it->second == btAromatic)
                EXPECT_TRUE(b.order == 1 || b.order == 2);
            else
                EXPECT_EQ(GetBondOrderFromBondType(it->second), b.order) << b.atom1 << "-" << b.atom2;
        }
    }
    // Uracil as a molfile: twelve bonds, three of them double.
    for (const std::string name : {"uracil.mol", "uracil_v3000.mol"}) {
        const TResultData store = test::LoadStructFixture(name);
        // Six ring bonds, two C=O and four bonds to hydrogen make twelve; the double ones are the
        // two C=O and one C=C.
        EXPECT_EQ(store.Job(0).MainGeometry().BondsCount(), 12) << name;
        EXPECT_EQ(CountType(store.Job(0), btDouble), 3) << name;
    }
    // As mol2 Open Babel calls the ring bonds aromatic.
    const TResultData mol2 = test::LoadStructFixture("uracil.mol2");
    // The six aromatic bonds are the whole ring, so the ring's C=C no longer counts as double and
    // only the two C=O remain.
    EXPECT_EQ(CountType(mol2.Job(0), btAromatic), 6);
    EXPECT_EQ(CountType(mol2.Job(0), btDouble), 2);
}

TEST_F(MolFiles, NamesAndJobNodes) {
    const TResultData v2000 = test::LoadStructFixture("uracil.mol");
    // Line 1 (Open Babel's program line) names the molecule.
    EXPECT_EQ(v2000.Job(0).fname, test::LoadFixture("structfiles/uracil.mol").AnsiLine(1));
    EXPECT_EQ(v2000.Job(0).MainGeometry().Name, v2000.Job(0).fname);
    EXPECT_TRUE(v2000.Job(0).FHideJobNode);
    // The V2000 reader records every atom and bond line; V3000 none.
    EXPECT_EQ(v2000.Job(0).MainGeometry().sourcelines.Count(), 24);
    EXPECT_EQ(test::LoadStructFixture("uracil_v3000.mol").Job(0).MainGeometry().sourcelines.Count(), 0);
    const TResultData mol2 = test::LoadStructFixture("uracil.mol2");
    // The mol2 reader gives fixed names instead of taking one from the file, and its job node
    // stays visible.
    EXPECT_EQ(mol2.Job(0).fname, "mol file");
    EXPECT_EQ(mol2.Job(0).MainGeometry().Name, "Geometry from file");
    EXPECT_FALSE(mol2.Job(0).FHideJobNode);
}

// A V2000 text of four atoms with the given bond lines.
std::string V2000(const std::string& bondlines) {
    // The counts line says three bonds whatever is passed in, so callers with two or four bond
    // lines also test that the reader does not depend on it. The line after "M  END" looks like a
    // bond 1-4 and would show up if reading went too far. The bond lines must end with a line
    // break, or "M  END" would join the last of them.
    return "title\n program\n\n  4  3  0  0  0  0  0  0  0  0999 V2000\n"
           "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
           "    1.3000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
           "    2.6000    0.0000    0.0000 N   0  0  0  0  0  0  0  0  0  0  0  0\n"
           "    3.9000    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n" +
           bondlines + "M  END\n  1  4  1  0  0  0  0\n";
}

TEST_F(MolFiles, V2000KeepsEveryBondOrderUpToTheEndLine) {
    // Orders 2, 3, 4 and 0: double, triple, aromatic, hydrogen bond; the line after
    // "M  END" is no bond.
    const TResultData store =
        ReadAs(TextLines(V2000("  1  2  2  0  0  0  0\n  2  3  3  0  0  0  0\n  3  4  4  0  0  0  0\n"
                               "  1  3  0  0  0  0  0\n")),
               jftMDL);
    ASSERT_EQ(store.JobsCount(), 1);
    const auto bonds = BondsOf(store.Job(0));
    const std::map<std::pair<int, int>, TBondType> expected{
        {{1, 2}, btDouble}, {{2, 3}, btTriple}, {{3, 4}, btAromatic}, {{1, 3}, btHBond}};
    // Comparing the whole map also catches an extra bond, such as 1-4 from the line after the end,
    // and a fourth bond lost to the count of three.
    EXPECT_EQ(bonds, expected);
    EXPECT_EQ(store.Job(0).fname, " program");  // line 1 names the molecule
}

TEST_F(MolFiles, ABondToAnAtomOutsideTheMoleculeIsLeftOutAndMarked) {
    // The second bond names atom 9 of a molecule of four. Only that bond is dropped; the valid
    // bond 1-2 stays, and the suffix on the name reports the loss.
    const TResultData store = ReadAs(TextLines(V2000("  1  2  1  0  0  0  0\n  3  9  1  0  0  0  0\n")), jftMDL);
    ASSERT_EQ(store.JobsCount(), 1);
    EXPECT_EQ(store.Job(0).MainGeometry().BondsCount(), 1);
    EXPECT_EQ(store.Job(0).fname, " program (possible reading problems)");
}

TEST_F(MolFiles, DecimalPointFormKeepsBondOrdersAndSkipsALineWithAFourthPoint) {
    // The first atom line holds a fourth point: the atom block starts at the second.
    const TParserList list = TextLines(
        "mol\n\n\n"
        "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0.5  0\n"
        "    1.2000    0.0000    0.0000 C   0  0  0  0  0  0  0\n"
        "    2.4000    0.0000    0.0000 O   0  0  0  0  0  0  0\n"
        "    3.6000    0.0000    0.0000 O   0  0  0  0  0  0  0\n"
        "  1  2  2  0  0  0  0\n  2  3  4  0  0  0  0\n  1  3  1  0  0  0  0\n");
    const TResultData store = ReadAs(list, jftMDLMol);
    ASSERT_EQ(store.JobsCount(), 1);
    // Four atom lines are given and three kept, because the line with 0.5 in it has a fourth
    // decimal point.
    EXPECT_EQ(store.Job(0).fatoms.Count(), 3);
    EXPECT_EQ(AtomTypeName(store.Job(0).fatoms[0]), "C");
    const std::map<std::pair<int, int>, TBondType> expected{{{1, 2}, btDouble}, {{2, 3}, btAromatic}, {{1, 3}, btSingle}};
    // Bond numbers count the kept atoms: atom 1 is the carbon at x = 1.2, not the skipped one at
    // 0. Order 4 becomes aromatic here as in the V2000 form.
    EXPECT_EQ(BondsOf(store.Job(0)), expected);
    EXPECT_EQ(store.Job(0).fname, "mol file");
}

TEST_F(MolFiles, V3000WithoutBondBlockHasNoBondsAndOrderFourIsAromatic) {
    // Both texts share this part, whose COUNTS line announces one bond; only the second text then
    // supplies a bond block.
    const std::string atoms =
        "name\n prog\n\n  0  0  0     0  0            999 V3000\nM  V30 BEGIN CTAB\nM  V30 COUNTS 2 1 0 0 0\n"
        "M  V30 BEGIN ATOM\nM  V30 1 C 0.0 0.0 0.0 0\nM  V30 2 C 1.4 0.0 0.0 0\nM  V30 END ATOM\n";
    const TResultData without = ReadAs(TextLines(atoms + "M  V30 END CTAB\nM  END\n"), jftMDL3000);
    ASSERT_EQ(without.JobsCount(), 1);
    EXPECT_EQ(without.Job(0).fatoms.Count(), 2);
    // No bond is made up from distances, although the two carbons are only 1.4 apart; a mol2 file
    // without a bond section is treated differently.
    EXPECT_EQ(without.Job(0).MainGeometry().BondsCount(), 0);
    // The fields of "1 4 1 2" are the bond's number, its order 4, and the atoms 1 and 2.
    const TResultData with = ReadAs(
        TextLines(atoms + "M  V30 BEGIN BOND\nM  V30 1 4 1 2\nM  V30 END BOND\nM  V30 END CTAB\nM  END\n"), jftMDL3000);
    const std::map<std::pair<int, int>, TBondType> expected{{{1, 2}, btAromatic}};
    EXPECT_EQ(BondsOf(with.Job(0)), expected);
    // No atom block: no job.
    EXPECT_EQ(ReadAs(TextLines("name\n prog\n\nM  END\n"), jftMDL3000).JobsCount(), 0);
}

TEST_F(MolFiles, Mol2ByColumnsWithAtomIdsAndBondTypes) {
    // The atom ids run 10, 20, 30, 40, so bonds have to be resolved through the ids; read as
    // positions they would point outside the four atoms.
    const TParserList list = TextLines(
        "@<TRIPOS>MOLECULE\nfirst\n 4 4\nSMALL\nNO_CHARGES\n\n"
        "@<TRIPOS>ATOM\n"
        "     10 C1    0.0000  0.0000  0.0000 C.ar   1 UNL1 0.0\n"
        "     20 N1    1.3900  0.0000  0.0000 N.am   1 UNL1 0.0\n"
        "     30 O1    2.6000  0.0000  0.0000 O.co2  1 UNL1 0.0\n"
        "     40 Q     3.6000  0.0000  0.0000 Du     1 UNL1 0.0\n"
        "@<TRIPOS>BOND\n"
        "     1    10    20   am\n     2    20    30   ar\n     3    10    30    2\n     4    30    40   nc\n"
        "@<TRIPOS>MOLECULE\nsecond\n 1 0\n\n@<TRIPOS>ATOM\n      1 C 9.0 9.0 9.0 C.3\n");
    const TResultData store = ReadAs(list, jftMDLMol2);
    // Only the first molecule is read: the second adds neither a job nor an atom to the four
    // below.
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    ASSERT_EQ(job.fatoms.Count(), 4);
    EXPECT_EQ(AtomTypeName(job.fatoms[0]), "C");
    EXPECT_EQ(AtomTypeName(job.fatoms[1]), "N");
    EXPECT_EQ(AtomTypeName(job.fatoms[2]), "O");
    // The type word Du gives element 0, and the atom keeps its place in the list.
    EXPECT_EQ(job.fatoms[3], 0);  // the dummy atom
    // Four bond lines give three bonds: "am" becomes single, "ar" aromatic, "2" double, and "nc"
    // (not connected) gives none.
    const std::map<std::pair<int, int>, TBondType> expected{{{1, 2}, btSingle}, {{2, 3}, btAromatic}, {{1, 3}, btDouble}};
    EXPECT_EQ(BondsOf(job), expected);
    EXPECT_NEAR(job.MainGeometry()[1].x, 1.39, 1e-12);
    EXPECT_EQ(job.fname, "mol file");
}

TEST_F(MolFiles, Mol2WithoutBondSectionPerceivesBondsAndWithoutAtomsGivesNoJob) {
    const TParserList water = TextLines(
        "@<TRIPOS>MOLECULE\nwater\n\n@<TRIPOS>ATOM\n 1 O 0.0 0.0 0.0 O.3\n 2 H 0.96 0.0 0.0 H\n"
        " 3 H -0.24 0.93 0.0 H\n");
    const TResultData store = ReadAs(water, jftMDLMol2);
    ASSERT_EQ(store.JobsCount(), 1);
    // Both O-H distances are about 0.96, the second from the square root of 0.24² + 0.93², and are
    // taken as bonds; the hydrogens, about 1.52 apart, are not joined.
    EXPECT_EQ(store.Job(0).MainGeometry().BondsCount(), 2);
    // A molecule header without an atom section leaves the store empty.
    EXPECT_EQ(ReadAs(TextLines("@<TRIPOS>MOLECULE\nnothing\n"), jftMDLMol2).JobsCount(), 0);
    // A Tripos type word that names no element is refused.
    EXPECT_TRUE(test::NotReadProperly(ReadAs(TextLines("@<TRIPOS>ATOM\n 1 X 0.0 0.0 0.0 Qq.3\n"), jftMDLMol2)));
}

}  // namespace
}  // namespace qm
