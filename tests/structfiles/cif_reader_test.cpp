// The CIF reader: fixtures compared with gemmi and Open Babel, and the layouts of the
// format written in the tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/qm_exception.h"
#include "molecule/MolData_u.h"
#include "results/resultdata_finish.h"
#include "structfiles/cif_reader.h"
#include "structfiles/crystal_testing.h"
#include "structfiles/symmetry_ops.h"

namespace qm::test {
namespace {

// Reads CIF fixtures and small blocks written in the tests, and checks the jobs, atoms, symmetry
// operations, properties and geometric parameters in the TResultData that comes back. CubicBlock
// and Concat assemble the lines of a block, ReadAs turns them into a store as LoadCrystalFile does
// for a fixture, and Extras leads to the crystal data of a job. Fixtures are held against stored
// reference values, written blocks against numbers in the test. The written cell has edges of 10,
// so a fraction of 0.1 is one angstrom.
class CifReader : public CrystalFilesTest {};

// A block of a 10 angstrom cubic cell with the given lines after the cell.
TParserList CubicBlock(const std::vector<std::string>& rest) {
    // The order of these lines matters: two tests change them by index, 1 being the length a and 6
    // the angle gamma. The value 10.0(2) also checks that an uncertainty in the cell is dropped.
    std::vector<std::string> lines{"data_test",           "_cell_length_a 10.0(2)", "_cell_length_b 10",
                                   "_cell_length_c 10",   "_cell_angle_alpha 90",   "_cell_angle_beta 90",
                                   "_cell_angle_gamma 90", ""};
    lines.insert(lines.end(), rest.begin(), rest.end());
    return LinesOf(lines);
}

// The site lies in a general position, so each operation of the lists below gives an atom of its
// own. There is no blank line after the row, so a loop placed behind it has to end it.
const std::vector<std::string> kAtomLoop{"loop_",
                                         "_atom_site_label",
                                         "_atom_site_type_symbol",
                                         "_atom_site_fract_x",
                                         "_atom_site_fract_y",
                                         "_atom_site_fract_z",
                                         "C1 C 0.1234(5) 0.2 0.3"};

// The first list is taken by value, so a shared constant such as kAtomLoop can be passed and stays
// as it is.
std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The result refers into the store, so the store must be a named object that outlives it; with a
// temporary the reference would dangle.
const TAddCrystalData& Extras(const TResultData& store, std::int32_t job = 0) {
    return store.Job(job).MainGeometry().AddCrystalData();
}

TEST_F(CifReader, RockSaltFromItsSpaceGroupGivesGemmisSites) {
    const TResultData store = LoadCrystalFile("nacl_fm3m.cif", jftCIF);
    const Json& ref = Reference("nacl_fm3m.cif").at(0);
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.fname, "data_NaCl_Fm-3m");
    EXPECT_TRUE(job.fCorrect);
    EXPECT_TRUE(job.FHideJobNode);
    // Fm-3m has 48 point operations times 4 centrings, which makes 192. In rock salt each site has
    // only 4 places in the cell, so 48 operations meet on each place and the copies must be
    // merged.
    EXPECT_EQ(Extras(store).symopscount, 192);
    const TMainGeometry& main = job.MainGeometry();
    // As many atoms as Open Babel's --fillUC strict gives, at gemmi's sites.
    EXPECT_EQ(main.Count(), ref.at("obabel_fillUC_strict_atoms").get<std::int32_t>());
    ExpectSameSitesInCell(job, main, main.CrystalData().flatticevects, ref.at("symbols"), ref.at("positions"), 1e-4);
    EXPECT_NEAR(main.CrystalData().fcellabc.a, 5.64, 1e-12);
    // One heading and one line for each of the three lattice vectors. The vector a lies along x,
    // so the first of them holds the cell length and two zeros.
    ASSERT_EQ(main.Description.Count(), 4);
    EXPECT_EQ(main.Description.GetAnsiString(0), "Lattice vectors:");
    EXPECT_EQ(main.Description.GetAnsiString(1), "5.640000000000   0.000000000000   0.000000000000");
}

TEST_F(CifReader, EachBlockIsAJobWithItsOwnCell) {
    const TResultData store = LoadCrystalFile("two_blocks.cif", jftCIF);
    const Json& ref = Reference("two_blocks.cif");
    ASSERT_EQ(store.JobsCount(), 2);
    for (std::int32_t k = 0; k < 2; ++k) {
        const TJobData& job = store.Job(k);
        const Json& block = ref.at(static_cast<std::size_t>(k));
        // The job keeps the block header as its name, while the reference stores the name without
        // the prefix.
        EXPECT_EQ(job.fname, "data_" + block.at("name").get<std::string>());
        const std::vector<double> cell = block.at("cell").get<std::vector<double>>();
        // Each block brings its own length a. A value carried over from the block before would
        // fail here, and it would also shift the sites compared below.
        EXPECT_NEAR(job.MainGeometry().CrystalData().fcellabc.a, cell[0], 1e-9);
        ExpectSameSitesInCell(job, job.MainGeometry(), job.MainGeometry().CrystalData().flatticevects,
                              block.at("symbols"), block.at("positions"), 1e-4);
    }
}

TEST_F(CifReader, RealFilesGiveGemmisUnitCells) {
    // A COD entry in Pnma with standard uncertainties, and a SHELXL CIF with a disorder
    // pair and two sites on one place (different elements, both kept).
    for (const char* name : {"CsI3Pb.cif", "thpp.cif"}) {
        const TResultData store = LoadCrystalFile(name, jftCIF);
        const Json& ref = Reference(name).at(0);
        ASSERT_EQ(store.JobsCount(), 1) << name;
        const TJobData& job = store.Job(0);
        EXPECT_TRUE(job.fCorrect) << name;
        const std::vector<double> cell = ref.at("cell").get<std::vector<double>>();
        // The lengths and angles are worked out again from the lattice vectors, so this tests the
        // conversion into vectors and not just the reading of six numbers.
        const std::vector<double> ours = CellOf(job.MainGeometry().CrystalData().flatticevects);
        for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(ours[k], cell[k], 1e-6) << name;
        ExpectSameSitesInCell(job, job.MainGeometry(), job.MainGeometry().CrystalData().flatticevects,
                              ref.at("symbols"), ref.at("positions"), 1e-4);
    }
}

TEST_F(CifReader, ListsOfOperations) {
    // Four operations ended by the next loop.
    const TResultData four = ReadAs(
        CubicBlock(Concat({"loop_", "_symmetry_equiv_pos_as_xyz", "x,y,z", "-x,-y,z", "-x,y,-z", "x,-y,-z", ""},
                          kAtomLoop)),
        jftCIF);
    EXPECT_EQ(Extras(four).symopscount, 4);
    // One unique atom under four operations gives four atoms, since none of these operations maps
    // the site onto itself.
    EXPECT_EQ(four.Job(0).fatoms.Count(), 4);
    // No operation tag: the identity alone.
    const TResultData none = ReadAs(CubicBlock(kAtomLoop), jftCIF);
    ASSERT_EQ(Extras(none).symopscount, 1);
    EXPECT_EQ(Extras(none).symops[0], IdentitySymOp());
    // A list that ends the block.
    const TResultData last =
        ReadAs(CubicBlock(Concat(kAtomLoop, {"loop_", "_space_group_symop_operation_xyz", "x,y,z", "-x,-y,-z"})),
               jftCIF);
    // No line follows the second operation, so the end of the input has to close the list just as
    // a new loop does.
    EXPECT_EQ(Extras(last).symopscount, 2);
}

TEST_F(CifReader, OperationLinesWithSiteNumbersAndQuotes) {
    const TResultData store = ReadAs(
        CubicBlock(Concat({"loop_", "_space_group_symop_id", "_space_group_symop_operation_xyz", "1 x,y,z",
                           "3 'x, -y, z+1/2'", "12 -x+1,-y,z", "4 '1/2 - x, y, z'", ""},
                          kAtomLoop)),
        jftCIF);
    const TAddCrystalData& add = Extras(store);
    // The operations are stored in file order. The numbers 1, 3, 12 and 4 in front of them are
    // neither sorted nor used as an index.
    ASSERT_EQ(add.symopscount, 4);
    EXPECT_EQ(add.symops[0], IdentitySymOp());
    const TSymOpRec& quoted = add.symops[1];
    // multx, multy and multz hold the factors of x, y and z for one new coordinate each, and the
    // add fields hold its translation. So -y becomes (0, -1, 0), and z+1/2 becomes (0, 0, 1) with
    // 0.5.
    EXPECT_EQ(quoted.multx, (TVect{1, 0, 0}));
    EXPECT_EQ(quoted.multy, (TVect{0, -1, 0}));
    EXPECT_EQ(quoted.multz, (TVect{0, 0, 1}));
    EXPECT_DOUBLE_EQ(quoted.addx, 0);
    EXPECT_DOUBLE_EQ(quoted.addz, 0.5);
    // A site number is no translation; a translation in the operation is.
    EXPECT_EQ(add.symops[2].multx, (TVect{-1, 0, 0}));
    EXPECT_DOUBLE_EQ(add.symops[2].addx, 1);
    // Here the translation stands before the variable and with spaces around the sign. It must
    // give the same as -x+1/2.
    EXPECT_DOUBLE_EQ(add.symops[3].addx, 0.5);
    EXPECT_EQ(add.symops[3].multx, (TVect{-1, 0, 0}));
    EXPECT_TRUE(store.Job(0).fCorrect);
}

TEST_F(CifReader, AnOperationOfTwoComponentsMarksTheJob) {
    const TResultData store =
        ReadAs(CubicBlock(Concat({"loop_", "_symmetry_equiv_pos_as_xyz", "x,y,z", "'-x, -y z'", ""}, kAtomLoop)),
               jftCIF);
    ASSERT_EQ(store.JobsCount(), 1);
    // The second operation has one comma and therefore two components. The job is still delivered,
    // but marked both by fCorrect and by the suffix on its name.
    EXPECT_FALSE(store.Job(0).fCorrect);
    EXPECT_EQ(store.Job(0).fname, "data_test" + std::string(cCantReadProperlySuffix));
    EXPECT_EQ(store.Job(0).MainGeometry().Name, store.Job(0).fname);
}

TEST_F(CifReader, ElementsFromLabelsAndValuesWithUncertainties) {
    const TResultData store = ReadAs(CubicBlock({"loop_", "_atom_site_label", "_atom_site_fract_x",
                                                 "_atom_site_fract_y", "_atom_site_fract_z",
                                                 "_atom_site_occupancy", "C1 0.1234(5) 0.1 0.1 0.5(2)",
                                                 "Cl2 0.2 0.2 0.2 .", "T1 0.3 0.3 0.3 ?", "O1 0.4 0.4 0.4 1",
                                                 "loop_", "_atom_site_aniso_label"}),
                                     jftCIF);
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    // There is no column for the element, so it comes from the letters of the label: Cl2 gives Cl,
    // and T1, which names no element, gives Si. The loop after the last row must not add a fifth
    // atom.
    EXPECT_EQ(SymbolsOf(job), (std::vector<std::string>{"C", "Cl", "Si", "O"}));
    EXPECT_NEAR(job.MainGeometry()[0].x, 1.234, 1e-12);
    const TAtomPropRec* occ = PropNamed(job.MainGeometry(), "Occupancies for disordered crystal");
    ASSERT_NE(occ, nullptr);
    // The list keeps one value for each atom. Both "." and "?" leave the marker for a missing
    // value, so that the 1 of the last atom stays in the fourth place.
    EXPECT_EQ(occ->values, (std::vector<double>{0.5, -999999999.9999, -999999999.9999, 1}));
    const TAddCrystalData& add = Extras(store);
    EXPECT_EQ(add.CIFUniqueatoms->AtomsCount(), 4);
    // A column that the file does not have leaves a null pointer and not an empty list, so code
    // that uses it has to test for null.
    EXPECT_EQ(add.CIFUnAtomsProps.DisordGroups, nullptr);
}

TEST_F(CifReader, ColumnsOnlyWhereTheFileGivesValues) {
    const TResultData store = ReadAs(CubicBlock({"loop_", "_atom_site_label", "_atom_site_type_symbol",
                                                 "_atom_site_fract_x", "_atom_site_fract_y", "_atom_site_fract_z",
                                                 "_atom_site_occupancy", "_atom_site_disorder_group",
                                                 "C1 C 0.1 0.1 0.1 . .", "C2 C 0.2 0.2 0.2 ? 2"}),
                                     jftCIF);
    const TMainGeometry& main = store.Job(0).MainGeometry();
    // The occupancy column holds just "." and "?", so it gives no property. The disorder column
    // has one real value, and that is enough to keep it.
    ASSERT_EQ(main.PropsCount(), 2);
    EXPECT_EQ(main.Prop(0).name, "Number in asymmetric unit");
    EXPECT_EQ(main.Prop(1).name, "Disorder groups from .cif file");
    // The atom without a group gets the marker for whole numbers, which differs from the one used
    // for occupancies.
    EXPECT_EQ(main.Prop(1).values, (std::vector<double>{-2147483647, 2}));
}

// Two unique atoms and the inversion make four atoms: 0 and 1 as written, then their images from 2
// on. The text between the semicolons must be passed over, and the torsion loop stands behind the
// hydrogen bonds to show that it is not reached.
const std::vector<std::string> kParamsBlock{
    "loop_",
    "_symmetry_equiv_pos_as_xyz",
    "x,y,z",
    "-x,-y,-z",
    "",
    "loop_",
    "_atom_site_label",
    "_atom_site_type_symbol",
    "_atom_site_fract_x",
    "_atom_site_fract_y",
    "_atom_site_fract_z",
    "C1 C 0.10 0.10 0.10",
    "C2 C 0.25 0.10 0.10",
    "",
    "_geom_special_details",
    ";",
    " Distances from the refinement.",
    ";",
    "loop_",
    "_geom_bond_atom_site_label_1",
    "_geom_bond_atom_site_label_2",
    "_geom_bond_distance",
    "_geom_bond_site_symmetry_2",
    "_geom_bond_publ_flag",
    "C1 C2 1.523(3) . ?",
    "C1 C2 2.101(4) 2_655 ?",
    "C1 C1 2.828(4) 2_555 ?",
    "",
    "loop_",
    "_geom_angle_atom_site_label_1",
    "_geom_angle_atom_site_label_2",
    "_geom_angle_atom_site_label_3",
    "_geom_angle",
    "C2 C1 Q9 109.5(2)",
    "",
    "loop_",
    "_geom_hbond_atom_site_label_D",
    "_geom_hbond_atom_site_label_H",
    "_geom_hbond_atom_site_label_A",
    "_geom_hbond_distance_DA",
    "C1 C2 C1 3.0",
    "",
    "loop_",
    "_geom_torsion_atom_site_label_1",
    "_geom_torsion_atom_site_label_2",
    "_geom_torsion_atom_site_label_3",
    "_geom_torsion_atom_site_label_4",
    "_geom_torsion",
    "C1 C2 C1 C2 180.0"};

TEST_F(CifReader, GeometricParametersWithSymmetryCodes) {
    for (const bool cut : {true, false}) {
        // The settings come from a function shared by the whole program, and the lambda carries
        // its own copy of cut.
        SetCrystalCutSettingsSource([cut] { return TCrystalCutSettings{cut, 1e-4}; });
        const TResultData store = ReadAs(CubicBlock(kParamsBlock), jftCIF);
        // The source is reset right after the reading and before the first ASSERT. A failed ASSERT
        // leaves the test, and the setting would otherwise stay for the tests that follow.
        SetCrystalCutSettingsSource({});
        ASSERT_EQ(store.JobsCount(), 1);
        const TAddCrystalData& add = Extras(store);
        ASSERT_TRUE(add.HasStructParams);
        // Three distances and one angle; the hydrogen-bond loop ends the reading.
        ASSERT_EQ(add.StructParamsCount, 4) << cut;
        const TMolData& atoms = *add.StructParamsAtoms;
        // "." is operation 1 unmoved: the unique atom itself with the cut, a new atom at
        // its place without.
        const TStructParamRec& plain = add.StructParams[0];
        EXPECT_EQ(plain.vary.typ, vtRange);
        EXPECT_EQ(plain.vary.num1, 0);
        // The expanded atoms take the numbers 0 to 3, so the first atom appended gets 4.
        EXPECT_EQ(plain.vary.num2, cut ? 1 : 4);
        EXPECT_EQ(atoms.Atom(plain.vary.num2).Pos, (TVect{0.25, 0.1, 0.1}));
        // A distance has two atoms; the unused third number is -1.
        EXPECT_EQ(plain.vary.num3, -1);
        // The text is kept as the file prints it, uncertainty included, and is not worked out
        // again from the positions.
        EXPECT_EQ(plain.textvalue, "1.523(3)");
        // Operation 2 (the inversion) of C2 moved by +1 along a: (0.75, -0.1, -0.1).
        const TStructParamRec& moved = add.StructParams[1];
        // This place is not among the four expanded atoms, so a new one is appended in both runs.
        // Its number depends on what was appended before it, hence the lower bound.
        ASSERT_GE(moved.vary.num2, 4);
        const TVect& p = atoms.Atom(moved.vary.num2).Pos;
        // In the code 2_655 each digit after the underscore is a shift plus 5, so 655 means +1, 0,
        // 0. The inversion takes 0.25 to -0.25, and the shift makes it 0.75. These positions are
        // fractions of the cell, not angstroms.
        EXPECT_NEAR(p.x, 0.75, 1e-12);
        EXPECT_NEAR(p.y, -0.1, 1e-12);
        EXPECT_NEAR(p.z, -0.1, 1e-12);
        EXPECT_EQ(atoms.Atom(moved.vary.num2).AtomType, 6);
        // Operation 2 of C1 unmoved is an expanded atom: with the cut it is found, without
        // it a new atom is appended.
        const TStructParamRec& same = add.StructParams[2];
        if (cut)
            EXPECT_EQ(same.vary.num2, 2);
        else
            EXPECT_EQ(same.vary.num2, atoms.AtomsCount() - 1);
        // The atoms keep the order of the row: C2 is atom 1 and C1 is atom 0. A label that is not
        // found does not drop the parameter, so code that uses it must expect -1 even in an angle.
        const TStructParamRec& angle = add.StructParams[3];
        EXPECT_EQ(angle.vary.typ, vtAngle);
        EXPECT_EQ(angle.vary.num1, 1);
        EXPECT_EQ(angle.vary.num2, 0);
        EXPECT_EQ(angle.vary.num3, -1);  // Q9 names no atom
        EXPECT_EQ(angle.textvalue, "109.5(2)");
    }
}

TEST_F(CifReader, MissingPartsEndTheBlockEarly) {
    // No cell angle gamma.
    TParserList nocell = CubicBlock(kAtomLoop);
    nocell.Delete(6);
    const TResultData a = ReadAs(nocell, jftCIF);
    ASSERT_EQ(a.JobsCount(), 1);
    // The atom loop is complete, but without a full cell its fractions cannot be placed. The job
    // stays, without atoms, and its name says so.
    EXPECT_EQ(a.Job(0).fname, "data_test (no geometry printed)");
    EXPECT_EQ(a.Job(0).fatoms.Count(), 0);
    // No atom rows: the job is marked.
    const TResultData b = ReadAs(CubicBlock({"loop_", "_atom_site_label", "_atom_site_fract_x", "_atom_site_fract_y",
                                             "_atom_site_fract_z", ""}),
                                 jftCIF);
    ASSERT_EQ(b.JobsCount(), 1);
    // Here the cell is complete and the loop has its header but no row, which counts as a reading
    // error.
    EXPECT_FALSE(b.Job(0).fCorrect);
}

TEST_F(CifReader, ValuesThatAreNoNumbersEndTheJob) {
    TParserList unknowncell = CubicBlock(kAtomLoop);
    unknowncell.SetAnsiString(1, "_cell_length_a ?");
    EXPECT_TRUE(NotReadProperly(ReadAs(unknowncell, jftCIF)));
    // The header names five columns and the row has four values, so the occupancy is missing
    // altogether, which is not the same as a "." in its place.
    const std::vector<std::string> shortrow{"loop_",
                                            "_atom_site_label",
                                            "_atom_site_fract_x",
                                            "_atom_site_fract_y",
                                            "_atom_site_fract_z",
                                            "_atom_site_occupancy",
                                            "C1 0.1 0.1 0.1"};
    EXPECT_TRUE(NotReadProperly(ReadAs(CubicBlock(shortrow), jftCIF)));
}

TEST_F(CifReader, TruncatedFilesLoadOrFailCleanly) {
    // The tests above load these four fixtures whole, so a failure here points to the cut and not
    // to the content of the file.
    for (const char* name : {"nacl_fm3m.cif", "two_blocks.cif", "CsI3Pb.cif", "thpp.cif"})
        LoadCutCrystalCopies(name, jftCIF);
}

}  // namespace
}  // namespace qm::test
