// The ORCA Hessian file reader on a file written from xtb's Hessian of water
// (tests/data/orca/make_water_hess.py) and on the faults of its layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "foundation/matrices_u.h"
#include "foundation/simplefuncs_text.h"
#include "molecule/NucSE_u_hessian.h"
#include "molecule/chemdata_isotopes.h"
#include "readers/orca/orca_job.h"
#include "readers/register_readers.h"
#include "results/resultdata_finish.h"
#include "support/reader_checks.h"
#include "support/reader_fixtures.h"

namespace qm {
namespace {

// Checks the Hessian reader against two kinds of input: a water file whose numbers are compared
// with xtb's own output files, and small two-atom files assembled line by line. LoadFixture reads
// the first kind from disk, while ReadLines passes the second kind straight to the reader.
// TwoAtoms gives each matrix element digits taken from its row and column, so a transposed or
// shifted value shows up at once. Layout faults are expected to leave a marked job with the
// readable data, not an exception.
class OrcaHessian : public test::ReaderTest<RegisterAllReaders> {
protected:
    // The file type is stated here, so these lines test the reader and not the recognition of the
    // file.
    static TResultData ReadLines(const std::vector<std::string>& lines) {
        return test::ReadAs(test::LinesOf(lines), jftOrcaHess);
    }
};

// The frequencies xtb printed for its Hessian (the wave-number column, the fourth word
// from the end).
std::vector<double> XtbFrequencies() {
    std::istringstream spectrum(test::ReadFile(test::TestData("orca/water_xtb_vibspectrum")));
    std::vector<double> frequencies;
    std::string line;
    while (std::getline(spectrum, line)) {
        const std::vector<std::string> words = test::WordsOf(line);
        // Five words are needed before the fourth from the end is taken; this also passes over
        // short lines such as a closing keyword. Comment lines and the heading are dropped by
        // their first word.
        if (words.size() >= 5 && words[0] != "#" && words[0] != "$vibrational")
            frequencies.push_back(std::stod(words[words.size() - 4]));
    }
    return frequencies;
}

TEST_F(OrcaHessian, WaterFileGivesBackXtbsHessianAtomsMassesAndModes) {
    // With jftUnknown the type has to be recognised from the file, which the next check confirms.
    const TResultData store = test::LoadFixture("orca/water_xtb.hess", jftUnknown);
    EXPECT_EQ(store.fType, jftOrcaHess);
    test::ExpectOneCorrectJob(store, "Orca Hessian", 3);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.ftype, jtfreq);
    EXPECT_EQ((std::vector<std::int32_t>{job.fatoms[0], job.fatoms[1], job.fatoms[2]}),
              (std::vector<std::int32_t>{8, 1, 1}));
    // The geometry the file was written from (bohr there, angstrom here).
    const std::vector<std::string> xyz = [] {
        std::istringstream in(test::ReadFile(test::TestData("orca/water_xtb.xyz")));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }();
    std::vector<TVect> expected;
    for (int a = 0; a < 3; ++a)
        expected.push_back({test::NumberWord(xyz[2 + a], 1), test::NumberWord(xyz[2 + a], 2), test::NumberWord(xyz[2 + a], 3)});
    test::ExpectVectors(job.MainGeometry(), expected, 1e-11);

    // The Hessian equals xtb's, place by place.
    ASSERT_TRUE(job.FHessian);
    THessian xtb(job.fatoms);
    ASSERT_TRUE(xtb.LoadFromxtbHessFile(test::TestData("orca/water_xtb_hessian")));
    ASSERT_EQ(job.FHessian->CoordsCount(), 9);
    // FValues takes the column first and the row second. Both matrices are read the same way here,
    // so the order matters more in the two-atom test, whose matrix is not symmetric.
    for (std::int32_t r = 0; r < 9; ++r)
        for (std::int32_t c = 0; c < 9; ++c)
            EXPECT_NEAR(job.FHessian->FValues(c, r), xtb.FValues(c, r), 1e-15) << r << " " << c;
    // The masses come from the file's atom block as explicit values and are not looked up from the
    // elements.
    const TAtomsIsotopesData& masses = job.FHessian->FAtomsIsotopesData;
    EXPECT_EQ(masses.AtomMassesBaseType(), TAtomsMassesBaseType::ambExplicVals);
    EXPECT_DOUBLE_EQ(masses.GetFinAtMass(0), 15.999);
    EXPECT_DOUBLE_EQ(masses.GetFinAtMass(2), 1.008);

    // Nine modes, the first six non-vibrational, the others at xtb's frequencies.
    ASSERT_EQ(job.FrequenciesCount(), 9);
    EXPECT_EQ(job.FZeroFrequenciesCount, 6);
    const std::vector<double> reference = XtbFrequencies();
    ASSERT_EQ(reference.size(), 9u);
    // The first six modes are left out because they are translations and rotations. The others may
    // differ from the printed reference by up to 1 wave number.
    for (std::int32_t m = 6; m < 9; ++m) EXPECT_NEAR(job.Frequency(m).FFreq, reference[static_cast<std::size_t>(m)], 1.0);
    EXPECT_EQ(job.Frequency(0).Name.find("(non-vibr.)") != std::string::npos, true);
    EXPECT_EQ(job.Frequency(6).Description.AnsiLine(0), "Frequency: " + FloatToStr(job.Frequency(6).FFreq));
    // The bending mode moves the hydrogens along y and z, the oxygen hardly.
    const TFreqGeometry& bend = job.Frequency(6);
    ASSERT_EQ(bend.Count(), 3);
    // Oxygen is about sixteen times heavier than hydrogen, so in a bending mode its displacement
    // must be much smaller; a factor of 5 leaves ample room.
    EXPECT_GT(std::fabs(bend[1].y) + std::fabs(bend[1].z), 5 * (std::fabs(bend[0].y) + std::fabs(bend[0].z)));
}

// The frequencies of the Hessian as the program weighs it agree with xtb's.
TEST_F(OrcaHessian, HessianWithTheFilesMassesGivesXtbsFrequencies) {
    const TResultData store = test::LoadFixture("orca/water_xtb.hess", jftOrcaHess);
    ASSERT_EQ(store.JobsCount(), 1);
    ASSERT_TRUE(store.Job(0).FHessian);
    TSqMatrix matrix = store.Job(0).FHessian->GetSqMat(true);
    std::unique_ptr<TSqMatrix> vectors;
    // After the diagonalisation the eigenvalues stand on the diagonal of the matrix itself, where
    // the loop below picks them up.
    ASSERT_TRUE(matrix.JacDiagonalize(vectors));
    std::vector<double> frequencies;
    // The root is taken of the absolute value and given the eigenvalue's sign, so a negative
    // curvature becomes a negative frequency instead of NaN. The factor turns the result into wave
    // numbers.
    for (std::int32_t i = 0; i < matrix.Size(); ++i)
        frequencies.push_back(std::copysign(std::sqrt(std::fabs(matrix.At(i, i))), matrix.At(i, i)) * autocmm1coef);
    // The eigenvalues need not come out in order. Sorting puts the three vibrations last, at 6 to
    // 8, where the reference has them.
    std::sort(frequencies.begin(), frequencies.end());
    const std::vector<double> reference = XtbFrequencies();
    for (std::size_t m = 6; m < 9; ++m) EXPECT_NEAR(frequencies[m], reference[m], 1.0) << m;
}

// A two-atom file in ORCA's layout, its sections chosen by the test.
std::vector<std::string> TwoAtoms(const std::string& dimension, bool withmodes, bool widerow = false) {
    // The dimension is passed as text so that a test can state one that disagrees with the six
    // rows written below.
    std::vector<std::string> lines{"$orca_hessian_file", "", "$hessian", dimension,
                                   "                  0          1          2          3          4          5"};
    for (int r = 0; r < 6; ++r) {
        std::string row = "      " + std::to_string(r) + " ";
        // Row r, column c holds the number r.c: row 3, column 4 is 3.40000.
        for (int c = 0; c < 6; ++c) row += "  " + std::to_string(r) + "." + std::to_string(c) + "0000";
        // A seventh value in a block of six columns, placed on row 2 only.
        if (widerow && r == 2) row += "  9.900000";
        lines.push_back(row);
    }
    lines.push_back("");
    if (withmodes) {
        lines.insert(lines.end(), {"$vibrational_frequencies", "6", "    0        0.000000", "    1        0.000000",
                                   "    2        0.000000", "    3        0.000000", "    4        0.000000",
                                   "    5     4401.210000", "", "$normal_modes", "6 6",
                                   "                  0          1          2          3          4          5"});
        for (int r = 0; r < 6; ++r) {
            std::string row = "      " + std::to_string(r) + " ";
            // Here the column comes first: column 5, row 3 is 5.030000. The different pattern
            // tells mode values from Hessian values.
            for (int c = 0; c < 6; ++c) row += "  " + std::to_string(c) + ".0" + std::to_string(r) + "0000";
            lines.push_back(row);
        }
        lines.push_back("");
    }
    lines.insert(lines.end(), {"$atoms", "2", " H      1.00800      0.000000      0.000000      0.000000",
                               " H      1.00800      0.000000      0.000000      1.400000", "", "$end"});
    return lines;
}

TEST_F(OrcaHessian, HessianOfTwoAtomsWithModes) {
    const TResultData store = ReadLines(TwoAtoms("6", true));
    test::ExpectOneCorrectJob(store, "Orca Hessian", 2);
    const TJobData& job = store.Job(0);
    // Column 4, row 3 of the Hessian is 3.4; swapped indices would give 4.3.
    EXPECT_DOUBLE_EQ(job.FHessian->FValues(4, 3), 3.4);
    // The atom block is in bohr and the geometry in angstrom, so 1.4 is multiplied by the bohr
    // radius.
    EXPECT_DOUBLE_EQ(job.MainGeometry()[1].z, 1.4 * 0.529177249);
    ASSERT_EQ(job.FrequenciesCount(), 6);
    EXPECT_DOUBLE_EQ(job.Frequency(5).FFreq, 4401.21);
    // Column m of the mode matrix, rows 3 a .. 3 a + 2, is the vector of atom a.
    EXPECT_DOUBLE_EQ(job.Frequency(5)[1].x, 5.03);
    // Row 2 is the z component of atom 0, and column 2 gives 2.02.
    EXPECT_DOUBLE_EQ(job.Frequency(2)[0].z, 2.02);
    EXPECT_EQ(job.FZeroFrequenciesCount, 6);
}

// In the three cases the job stays in the store and its name gets the suffix for data that could
// not be read properly. The first two also check that Hessian values are still in place.
TEST_F(OrcaHessian, SizesThatDoNotFitTheAtomsMarkTheJob) {
    // The dimension line says 9 for two atoms: the blocks are still read.
    const TResultData wrongdimension = ReadLines(TwoAtoms("9", false));
    ASSERT_EQ(wrongdimension.JobsCount(), 1);
    EXPECT_EQ(wrongdimension.Job(0).fname, "Orca Hessian" + std::string(cCantReadProperlySuffix));
    ASSERT_TRUE(wrongdimension.Job(0).FHessian);
    EXPECT_DOUBLE_EQ(wrongdimension.Job(0).FHessian->FValues(5, 5), 5.5);

    // A row with a value more than its block has columns: the value is dropped.
    const TResultData widerow = ReadLines(TwoAtoms("6", false, true));
    EXPECT_EQ(widerow.Job(0).fname, "Orca Hessian" + std::string(cCantReadProperlySuffix));
    // Row 2, column 5 keeps its 2.5, so the surplus 9.9 neither replaces it nor shifts the row.
    EXPECT_DOUBLE_EQ(widerow.Job(0).FHessian->FValues(5, 2), 2.5);

    // A mode header of other sizes.
    std::vector<std::string> lines = TwoAtoms("6", true);
    *std::find(lines.begin(), lines.end(), "6 6") = "6 9";
    EXPECT_EQ(ReadLines(lines).Job(0).fname, "Orca Hessian" + std::string(cCantReadProperlySuffix));
}

// Without a Hessian block the job is a plain single point and FHessian stays null, which users of
// the job have to expect.
TEST_F(OrcaHessian, AtomsOnlyGiveASinglePointWithoutHessian) {
    const TResultData store =
        ReadLines({"$atoms", "1", " Ne     20.18000      0.000000      0.000000      0.000000", "", "$end"});
    test::ExpectOneCorrectJob(store, "Orca Hessian", 1);
    EXPECT_EQ(store.Job(0).ftype, jtsingle);
    EXPECT_FALSE(store.Job(0).FHessian);
    EXPECT_EQ(store.Job(0).fatoms[0], 10);
}

TEST_F(OrcaHessian, UnknownElementOrNoAtomsBlock) {
    std::vector<std::string> lines = TwoAtoms("6", true);
    *std::find(lines.begin(), lines.end(), " H      1.00800      0.000000      0.000000      1.400000") =
        " Qq     1.00800      0.000000      0.000000      1.400000";
    const TResultData unknown = ReadLines(lines);
    ASSERT_EQ(unknown.JobsCount(), 1);
    // Reading stops at the unknown symbol: the hydrogen before it is kept and the second atom is
    // not added.
    EXPECT_EQ(unknown.Job(0).fname, "Orca Hessian" + std::string(cCantReadProperlySuffix));
    EXPECT_EQ(unknown.Job(0).fatoms.Count(), 1);

    const TResultData noatoms = ReadLines({"$hessian", "6", "", "$end"});
    ASSERT_EQ(noatoms.JobsCount(), 1);
    // Without an atom block there is still one job, but it has neither a name nor atoms.
    EXPECT_TRUE(noatoms.Job(0).fname.empty());
    EXPECT_EQ(noatoms.Job(0).fatoms.Count(), 0);
}

}  // namespace
}  // namespace qm
