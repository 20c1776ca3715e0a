// Every crystal and VASP file of the shared sample collection opens as the program
// opens it, with the kind, jobs, atoms and cell that ASE, gemmi and pymatgen read from it
// (the atoms of a CIF or SHELX file: gemmi's sites of the whole unit cell). Skipped when
// the collection is not at hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "results/filetypes_u.h"
#include "structfiles/crystal_testing.h"

namespace qm::test {
namespace {

// One row of the sample table. The rows fill it by position, and jobs and atoms share a type, so
// swapping those two numbers still compiles and shows up only as a failed count.
struct SampleCase {
    const char* path;
    // Compared with what WatchFileType finds. The loader is never given it, so a wrong value here
    // can't steer the reading.
    TJobFileType kind;
    std::int32_t jobs;
    std::int32_t atoms;        // of the last job
    // Six numbers in the order of CellOf: the three lengths, then the angles between vectors 2 and
    // 3, 1 and 3, 1 and 2. The test indexes all six without looking at the size, so a row must not
    // give fewer.
    std::vector<double> cell;  // of the last job's final geometry: angstrom, degrees
};

// The fixture base already brings in gtest's Test class, so only the parameter interface is added;
// TestWithParam would bring in Test a second time.
class CrystalSamples : public CrystalFilesTest, public ::testing::WithParamInterface<SampleCase> {};

// Checks one row in the order of opening a file: find it, recognise its kind, load it, count the
// jobs, then compare atoms and cell of the last job. Steps that later lines depend on use ASSERT,
// so a failure there ends the row before anything is indexed or read.
TEST_P(CrystalSamples, OpenWithTheirCellsAndAtoms) {
    const SampleCase& c = GetParam();
    const std::filesystem::path file = SharedSample(std::string("structures/") + c.path);
    // Has to come before the path is used. The skip leaves only this row's test; the other rows
    // still run.
    if (file.empty()) GTEST_SKIP() << "the sample collection is not at hand";
    ASSERT_EQ(WatchFileType(file), c.kind);
    TResultData store;
    std::string error;
    // The kind passed is jftUnknown rather than c.kind, so the load gets no hint from the table.
    // The loader's message is printed if it fails.
    ASSERT_TRUE(LoadFileIntoStore(store, file, jftUnknown, error)) << error;
    ASSERT_EQ(store.JobsCount(), c.jobs);
    // Every row expects at least one job, so after the count check this index is valid. For
    // Traj_XDATCAR with 100 jobs it is Job(99); the earlier jobs are only counted.
    const TJobData& job = store.Job(store.JobsCount() - 1);
    EXPECT_TRUE(job.fCorrect);
    EXPECT_EQ(job.fatoms.Count(), c.atoms);
    const TStepGeometry& geometry = job.GetMainGeometry();
    // The job's atom list and the geometry's coordinates are separate counts, and both must match
    // the table.
    EXPECT_EQ(geometry.Count(), c.atoms);
    ASSERT_TRUE(geometry.FHasCrystalData);
    // Lengths and angles are worked out from the lattice vectors, so the orientation in which a
    // reader places the cell doesn't matter.
    const std::vector<double> cell = CellOf(geometry.CrystalData().flatticevects);
    // The table is rounded to three decimals, which alone can be off by 5e-4; the tolerance leaves
    // 1e-4 beyond that. An angle of 109.47122 listed as 109.471 differs by 0.00022 and passes. The
    // printed k is 0 to 2 for a length, 3 to 5 for an angle.
    for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(cell[k], c.cell[k], 6e-4) << k;
}

// gtest names the instances by their position, so a row inserted in the middle renumbers those
// after it. Some structures appear in several formats with equal numbers, such as urea as CIF,
// SHELX and POSCAR with 16 atoms each, which holds those readers to the same result. Only the
// XDATCAR rows expect more than one job.
INSTANTIATE_TEST_SUITE_P(
    Samples, CrystalSamples,
    ::testing::Values(
        SampleCase{"ase/Cu32_EMT_md.XDATCAR", jftVaspXDatCar, 21, 32, {7.230, 7.230, 7.230, 90.000, 90.000, 90.000}},
        SampleCase{
            "ase/H2O_box_seldyn_cart.POSCAR", jftVaspCar, 1, 3, {10.000, 10.000, 10.000, 90.000, 90.000, 90.000}},
        SampleCase{"ase/NaCl_rocksalt.POSCAR", jftVaspCar, 1, 8, {5.640, 5.640, 5.640, 90.000, 90.000, 90.000}},
        SampleCase{"ase/NaCl_rocksalt.cif", jftCIF, 1, 8, {5.640, 5.640, 5.640, 90.000, 90.000, 90.000}},
        SampleCase{"ase/Pt111_CO_seldyn.POSCAR", jftVaspCar, 1, 14, {5.544, 5.544, 19.526, 90.000, 90.000, 60.000}},
        SampleCase{"ase/Pt111_CO_slab.cif", jftCIF, 1, 14, {5.544, 5.544, 19.526, 90.000, 90.000, 60.000}},
        SampleCase{"ase/Si_diamond.POSCAR", jftVaspCar, 1, 8, {5.431, 5.431, 5.431, 90.000, 90.000, 90.000}},
        SampleCase{"ase/Si_diamond.cif", jftCIF, 1, 8, {5.431, 5.431, 5.431, 90.000, 90.000, 90.000}},
        SampleCase{"ase/ZnO_wurtzite.POSCAR", jftVaspCar, 1, 4, {3.250, 3.250, 5.207, 90.000, 90.000, 120.000}},
        SampleCase{"ase/ZnO_wurtzite.cif", jftCIF, 1, 4, {3.250, 3.250, 5.207, 90.000, 90.000, 120.000}},
        SampleCase{"ase/ZnO_wurtzite.res", jftShellxOut, 1, 4, {3.250, 3.250, 5.207, 90.000, 90.000, 120.000}},
        SampleCase{"ase/urea.cif", jftCIF, 1, 16, {5.565, 5.565, 4.684, 90.000, 90.000, 90.000}},
        SampleCase{"ase/urea.res", jftShellxOut, 1, 16, {5.565, 5.565, 4.684, 90.000, 90.000, 90.000}},
        SampleCase{"ase/urea_vasp4.POSCAR", jftVaspCar, 1, 16, {5.565, 5.565, 4.684, 90.000, 90.000, 90.000}},
        SampleCase{"openbabel/NaCl_rocksalt.POSCAR", jftVaspCar, 1, 8, {5.640, 5.640, 5.640, 90.000, 90.000, 90.000}},
        SampleCase{"openbabel/NaCl_rocksalt.cif", jftCIF, 1, 8, {5.640, 5.640, 5.640, 90.000, 90.000, 90.000}},
        SampleCase{"openbabel/TiO2_rutile.POSCAR", jftVaspCar, 1, 6, {4.594, 4.594, 2.959, 90.000, 90.000, 90.000}},
        SampleCase{
            "openbabel/caffeine_in_box.POSCAR", jftVaspCar, 1, 24, {15.000, 15.000, 15.000, 90.000, 90.000, 90.000}},
        SampleCase{"openbabel/caffeine_in_box.cif", jftCIF, 1, 24, {15.000, 15.000, 15.000, 90.000, 90.000, 90.000}},
        SampleCase{"openbabel/urea.cif", jftCIF, 1, 16, {5.565, 5.565, 4.684, 90.000, 90.000, 90.000}},
        SampleCase{"pymatgen_testfiles/CONTCAR.MD", jftVaspCar, 1, 50, {8.825, 8.684, 12.760, 90.000, 90.000, 90.000}},
        SampleCase{"pymatgen_testfiles/Cod_2100513.cif", jftCIF, 1, 24, {5.377, 5.416, 7.626, 90.000, 89.970, 90.000}},
        SampleCase{
            "pymatgen_testfiles/Cod_4115344.cif", jftCIF, 1, 280, {14.673, 14.438, 16.653, 90.000, 113.130, 90.000}},
        SampleCase{"pymatgen_testfiles/CsI3Pb.cif", jftCIF, 1, 20, {10.434, 4.790, 17.761, 90.000, 90.000, 90.000}},
        SampleCase{"pymatgen_testfiles/LiFePO4.cif", jftCIF, 1, 28, {10.410, 6.066, 4.745, 90.004, 90.000, 89.498}},
        SampleCase{
            "pymatgen_testfiles/OUTCAR.vasp.6.2.0", jftVaspOut, 1, 1, {2.449, 2.449, 2.449, 109.471, 109.471, 109.471}},
        SampleCase{
            "pymatgen_testfiles/POSCAR.Fe3O4", jftVaspCar, 1, 14, {2.954, 5.114, 9.994, 90.000, 90.000, 106.788}},
        SampleCase{
            "pymatgen_testfiles/POSCAR.LiFePO4", jftVaspCar, 1, 28, {10.410, 6.063, 4.755, 89.992, 90.010, 89.999}},
        SampleCase{"pymatgen_testfiles/Traj_XDATCAR",
                   jftVaspXDatCar,
                   100,
                   76,
                   {10.806, 10.806, 10.806, 90.000, 90.000, 90.000}},
        SampleCase{
            "pymatgen_testfiles/XDATCAR.MD", jftVaspXDatCar, 5, 80, {9.390, 9.390, 9.390, 90.000, 90.000, 90.000}},
        SampleCase{
            "pymatgen_testfiles/XDATCAR_6", jftVaspXDatCar, 4, 7, {3.294, 5.631, 5.601, 80.513, 90.000, 107.007}},
        SampleCase{"pymatgen_testfiles/coc-115925-9326-14.res",
                   jftShellxOut,
                   1,
                   7,
                   {5.071, 5.071, 3.890, 49.321, 49.321, 60.000}},
        SampleCase{
            "pymatgen_testfiles/fe_monomer_OUTCAR", jftVaspOut, 1, 1, {2.447, 2.447, 1.730, 90.000, 90.000, 90.000}},
        SampleCase{"pymatgen_testfiles/fe_monomer_vasprun.xml",
                   jftVaspXML,
                   1,
                   1,
                   {2.447, 2.447, 1.730, 90.000, 90.000, 90.000}},
        SampleCase{
            "pymatgen_testfiles/relaxation_OUTCAR", jftVaspOut, 1, 1, {2.979, 3.440, 3.440, 90.000, 54.736, 54.736}},
        SampleCase{"pymatgen_testfiles/relaxation_vasprun.xml",
                   jftVaspXML,
                   1,
                   1,
                   {2.979, 3.440, 3.440, 90.000, 54.736, 54.736}},
        SampleCase{"pymatgen_testfiles/static_silicon_OUTCAR",
                   jftVaspOut,
                   1,
                   2,
                   {3.867, 3.867, 3.867, 60.000, 60.000, 60.000}},
        SampleCase{"pymatgen_testfiles/static_silicon_vasprun.xml",
                   jftVaspXML,
                   1,
                   2,
                   {3.867, 3.867, 3.867, 60.000, 60.000, 60.000}},
        SampleCase{
            "pymatgen_testfiles/vasprun.xml.Al", jftVaspXML, 1, 1, {2.857, 2.857, 2.857, 60.000, 60.000, 60.000}},
        SampleCase{"shelx/ags4.res", jftShellxOut, 1, 99, {8.381, 8.381, 6.661, 90.000, 90.000, 90.000}},
        SampleCase{"shelx/thpp.cif", jftCIF, 1, 72, {6.920, 14.575, 9.725, 90.000, 90.637, 90.000}}));

}  // namespace
}  // namespace qm::test
