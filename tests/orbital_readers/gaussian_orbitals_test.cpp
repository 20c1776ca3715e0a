// Gaussian outputs: the general-basis printout and the orbital coefficients read through
// the Gaussian reader's hand-offs, as a loaded file gets them; the block layouts on
// printouts written as Gaussian writes them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orbital_readers/readers_testing.h"
#include "orbitals/readers/orbital_handoffs.h"
#include "orbitals/readers/orbital_readers.h"
#include "readers/register_readers.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"

namespace qm {
namespace {

using test::AbsSum;

// Expected values for one Gaussian output. All rows are closed-shell, so `electrons` is twice
// `homo`, for example 2 * 35 = 70.
struct GaussSample {
    const char* file;
    std::int32_t aos;
    std::int32_t mos;
    // Number of occupied MOs, and so the one-based number of the highest one. Its column in the
    // set is homo - 1.
    std::int32_t homo;
    // Number of shells flagged as pure (`finternal`). Zero means that no shell of the output is.
    std::int32_t sphericalshells;
    double firstenergy;              // 0 when the printout gives occupations instead
    std::vector<double> slice;       // the first five coefficients of the HOMO
    double abssum;                   // cclib 1.6.2's mocoeffs (nocoeffs) summed
    double electrons;
    const char* firstname;
};

// Built once on first use and kept until the program ends, so the returned reference stays valid.
const std::vector<GaussSample>& GaussSamples() {
    static const std::vector<GaussSample> samples{
        {"gaussian/dvb_sp.out", 60, 60, 35, 0, -10.02022, {0, 0, 0, 0, 0.38758}, 336.4494, 70,
         "Molecular orbital  1 (Occ., BU, E=-10.02022)"},
        {"orbital_readers/dvb_sp_no.out", 60, 60, 35, 0, 0, {0.02577, -0.05419, 0.23825, -0.11224, -0.00020},
         411.10428, 70, "Natural orbital  1 (Occ.=2.00000)"},
        {"orbital_readers/C_bigbasis.out", 80, 80, 3, 9, -11.36499, {0, 0, 0, 0, 0}, 245.82644, 6,
         "Molecular orbital  1 (Occ., A1G, E=-11.36499)"},
        {"orbital_readers/Mo4OCl4-sp.log", 43, 43, 26, 2, -18.86921, {0, 0, 0, 0, 0}, 113.92405, 52,
         "Molecular orbital  1 (Occ., E=-18.86921)"},
    };
    return samples;
}

// The returned job lives inside `store`, so the caller has to keep the store alive while using it.
// Checks are EXPECT because ASSERT cannot be used in a function that returns a value.
const TJobData& LoadOne(TResultData& store, const std::string& name) {
    // Readers must be registered before loading. The file type is passed as unknown, so the loader
    // has to choose the reader itself.
    RegisterAllReaders();
    std::string error;
    EXPECT_TRUE(LoadFileIntoStore(store, test::TestData(name), jftUnknown, error)) << error;
    EXPECT_GE(store.JobsCount(), 1);
    return store.Job(0);
}

// Runs the full load path, so it covers the hand-offs between the readers as well as the parsing.
// As in the GAMESS test, printed values are compared first and the physics of the orbitals
// afterwards.
TEST(GaussianOrbitals, SamplesGiveThePrintedOrbitals) {
    for (const GaussSample& s : GaussSamples()) {
        SCOPED_TRACE(s.file);
        // A new store for each file keeps Job(0) the job of that file.
        TResultData store;
        const TJobData& job = LoadOne(store, s.file);
        ASSERT_TRUE(job.FBasisData.Existing);
        EXPECT_EQ(job.FBasisData.GetAOsCount(), s.aos);
        std::int32_t spherical = 0;
        for (const TBasisShell& shell : job.FBasisData.FFuncs) {
            spherical += shell.finternal ? 1 : 0;
            // Pure shells come from the AO labels: every shell of one type agrees here.
            if (shell.PrimType < 2) {
                EXPECT_FALSE(shell.finternal);
            }
        }
        EXPECT_EQ(spherical, s.sphericalshells);

        const TOrbitalsMatrixList& list = job.MainGeometry().Orbitals();
        ASSERT_TRUE(list.OrbExisting);
        ASSERT_EQ(list.Count(), 1);
        const TOrbitalsMatrix& set = list.GetMatrix(0);
        EXPECT_EQ(set.FXCount, s.mos);
        EXPECT_EQ(set.FYCount, s.aos);
        EXPECT_EQ(set.GetOccupiedCount(), s.homo);
        EXPECT_NEAR(AbsSum(set), s.abssum, 1e-4);
        EXPECT_EQ(set.FMolOrbitalsData.front().name, s.firstname);
        // The natural orbital sample prints occupations in place of energies. Its row holds 0 and
        // the energy check is skipped.
        if (s.firstenergy != 0) {
            EXPECT_DOUBLE_EQ(set.FMolOrbitalsData.front().Energy, s.firstenergy);
        }
        // Exact comparison works because both sides come from the same short decimal text. For
        // dvb_sp this reads column 34, whose fifth AO holds 0.38758.
        for (std::int32_t ao = 0; ao < 5; ++ao) EXPECT_DOUBLE_EQ(set.Coef(ao, s.homo - 1), s.slice[static_cast<std::size_t>(ao)]);

        // The MOs are orthonormal over the basis read (to the five printed decimals) and
        // the occupied ones hold the molecule's electrons.
        const std::vector<double> overlap = test::OverlapMatrix(set, list.FCenters);
        // The limit is ten times wider than in the GAMESS test, since these tables print one
        // decimal less.
        EXPECT_LT(test::OrthonormalityError(set, overlap, s.homo), 2e-3);
        EXPECT_NEAR(test::SetElectrons(set, overlap, 2), s.electrons, 0.02);
    }
}

// Looks at the orbitals around the gap: index 34 is MO 35, the highest occupied one, and index 35
// is the first empty one.
TEST(GaussianOrbitals, EnergiesAndSymmetriesGoToTheStep) {
    TResultData store;
    const TJobData& job = LoadOne(store, "gaussian/dvb_sp.out");
    const TStepGeometry& geom = job.MainGeometry();
    const TOrbitalsMatrix& set = geom.Orbitals().GetMatrix(0);
    EXPECT_EQ(set.FMolOrbitalsData[34].sym, "BG");
    EXPECT_DOUBLE_EQ(set.FMolOrbitalsData[34].Energy, -0.15308);
    EXPECT_FALSE(set.FMolOrbitalsData[35].occupied);
    // An empty orbital is named "Unocc." and takes its own energy. The number fills two columns
    // because the set has 60 MOs.
    EXPECT_EQ(set.FMolOrbitalsData[35].name, "Molecular orbital 36 (Unocc., AU, E=0.03742)");
    // The range fits the table: 60 MOs make 12 blocks of 3 header lines and 60 AO lines, 12 * 63 =
    // 756 lines, and 4647 - 3892 + 1 is 756.
    EXPECT_EQ(geom.Orbitals().FName, "\"Molecular Orbital Coefficients\" (lines 3892-4647)");
    // AO components from the labels: C 2PX is the first P component of its shell.
    EXPECT_EQ(set.FAtomOrbitalsData[2].orbtype, (TOrbitalType{1, 0, false}));
    // Gaussian prints the atom number on the first AO line of an atom, so the AOs after it take
    // their atom from that line.
    EXPECT_EQ(set.FAtomOrbitalsData[25].atomnum, 5);
}

TEST(GaussianOrbitals, OutputWithoutBasisPrintoutReadsNoOrbitals) {
    // dvb_un_sp.log prints coefficients but no general-basis printout.
    TResultData store;
    const TJobData& job = LoadOne(store, "orbital_readers/dvb_un_sp.log");
    EXPECT_FALSE(job.FBasisData.Existing);
    // Coefficients have no meaning without the functions they belong to, so no set is created when
    // the basis is missing, even though the table is there.
    EXPECT_EQ(job.MainGeometry().Orbitals().Count(), 0);
}

// Both forms describe the same shells on two atoms with different spacing and shell header lines,
// so one set of expectations serves both.
TEST(GaussianBasis, BothFormsOfTheGeneralBasisPrintout) {
    struct Form {
        // The caller tells the reader which form to expect.
        bool g03format;
        std::vector<std::string> lines;
    };
    const std::vector<Form> forms{
        {true,
         {" AO basis set in the form of general basis input (Overlap normalization):", "      1 0",
          " S   2 1.00       0.000000000000", "      0.7161683735D+02  0.1543289673D+00",
          "      0.1304509632D+02  0.5353281423D+00", " SP   1 1.00       0.000000000000",
          "      0.2941249355D+01 -0.9996722919D-01  0.1559162750D+00", " ****", "      2 0",
          " D   1 1.00       0.000000000000", "      0.8000000000D+00  0.1000000000D+01", " ****",
          " alpha electrons"}},
        {false,
         {" Basis set in the form of general basis input:", "  1 0", " S   2 1.00",
          "  0.7161683735D+02  0.1543289673D+00", "  0.1304509632D+02  0.5353281423D+00", " SP   1 1.00",
          "  0.2941249355D+01 -0.9996722919D-01  0.1559162750D+00", " ****", "  2 0", " D   1 1.00",
          "  0.8000000000D+00  0.1000000000D+01", " ****", " alpha electrons"}},
    };
    for (const Form& f : forms) {
        SCOPED_TRACE(f.g03format);
        const TParserList list = test::Lines(f.lines);
        TBasisData basis;
        ReadFromGaussList(basis, list, 0, list.Count() - 1, f.g03format);
        ASSERT_TRUE(basis.Existing);
        // These lines alone do not settle whether the D shell is pure, so the basis must come out
        // marked as not yet assigned.
        EXPECT_FALSE(basis.FAssignedGaussInternal);
        // Three printed shells become four, because the SP shell is split into an S part and a P
        // part with the same exponents.
        ASSERT_EQ(basis.ShellsCount(), 4);
        EXPECT_EQ(basis.Shell(0).primscount, 2);
        EXPECT_TRUE(basis.Shell(1).IsSpBeg);
        EXPECT_EQ(basis.Shell(2).PrimType, 1);
        // The two halves share the source's shell number, which keeps them recognisable as one
        // printed shell.
        EXPECT_EQ(basis.Shell(1).OrigShellNum, basis.Shell(2).OrigShellNum);
        // The exponent is printed with a D, as in 0.2941249355D+01, which has to be read as a
        // power of ten.
        EXPECT_DOUBLE_EQ(basis.Shell(2).prims[0].exponent, 2.941249355);
        EXPECT_EQ(basis.Shell(3).AtomNum, 1);
        // Index 11 is the closing asterisk line of the second atom. The text after it is not part
        // of the basis.
        EXPECT_EQ(basis.FSourceLast, 11);
    }
    // An i shell gives no basis.
    std::vector<std::string> lines = forms[0].lines;
    // Replaces the header of the D shell on the second atom, so valid shells come before the
    // unsupported one.
    lines[9] = " I   1 1.00       0.000000000000";
    TBasisData basis;
    ReadFromGaussList(basis, test::Lines(lines), 0, static_cast<std::int32_t>(lines.size()) - 1, true);
    // The shells already read do not make a partial basis. The flag below keeps the reason for the
    // refusal.
    EXPECT_FALSE(basis.Existing);
    EXPECT_TRUE(basis.FHasIFuncs);
}

// ---------------------------------------------------------------------------------------
// Printouts written as Gaussian writes them.

std::string Pad(std::string s, std::size_t width, bool right) {
    // Text that is already wide enough is returned uncut, so a longer entry would push the
    // following columns to the right.
    if (s.size() >= width) return s;
    return right ? std::string(width - s.size(), ' ') + s : s + std::string(width - s.size(), ' ');
}

// A coefficient printout of `mos` MOs over `aos` AOs (one atom of S and P AOs), with the
// symmetry and occupancy line and eigenvalues; coefficient of AO a in MO m: (a + 1) / 100
// + m / 1000.
std::vector<std::string> GaussPrintout(std::int32_t mos, std::int32_t aos, std::int32_t occupied) {
    // Two lines come before the table, so the first block starts at index 2. The tests count their
    // line numbers from there.
    std::vector<std::string> lines{" Population analysis", "     Molecular Orbital Coefficients:"};
    const char* labels[] = {"1S", "2S", "2PX", "2PY", "2PZ"};
    // Blocks follow each other without a blank line. With five AOs, each takes 3 + 5 = 8 lines.
    for (std::int32_t first = 0; first < mos; first += 5) {
        const std::int32_t n = std::min(5, mos - first);
        std::string nums(21, ' ');
        std::string syms(21, ' ');
        std::string eig = Pad("     Eigenvalues --", 21, false);
        for (std::int32_t c = 0; c < n; ++c) {
            // Number, symmetry and eigenvalue fields are ten characters wide, the same as a
            // coefficient, and they start after the 21 characters used by the AO labels.
            nums += Pad(std::to_string(first + c + 1), 7, true) + "   ";
            syms += "   (A1)--" + std::string(first + c < occupied ? "O" : "V");
            eig += test::Printf("%10.5f", -1.0 + 0.1 * (first + c));
        }
        lines.push_back(nums);
        lines.push_back(syms);
        lines.push_back(eig);
        for (std::int32_t a = 0; a < aos; ++a) {
            // Atom number and element stand on the first AO line alone, so the reader has to carry
            // them down to the others. The widths add up to 4 + 1 + 3 + 1 + 2 + 1 + 9 = 21.
            std::string line = Pad(std::to_string(a + 1), 4, true) + " " + Pad(a == 0 ? "1" : "", 3, false) + " " +
                               Pad(a == 0 ? "O" : "", 2, false) + " " + Pad(labels[a % 5], 9, false);
            for (std::int32_t c = 0; c < n; ++c) line += test::Printf("%10.5f", (a + 1) / 100.0 + (first + c) / 1000.0);
            lines.push_back(line);
        }
    }
    // Follows the last block directly and is what ends the table.
    lines.push_back("     Density Matrix:");
    return lines;
}

TEST(GaussianOrbitals, BlockLayoutsOfTheCoefficientTable) {
    struct Case {
        std::int32_t mos;
        std::int32_t blocks;
    };
    // A partly filled last block, blocks that are all full, and a single block narrower than five
    // columns.
    for (const Case c : {Case{12, 3}, Case{10, 2}, Case{4, 1}}) {
        SCOPED_TRACE(c.mos);
        const TParserList list = test::Lines(GaussPrintout(c.mos, 5, 2));
        TOrbitalsMatrixList orbs;
        FindReadGauss(orbs, list, 0, list.Count() - 1);
        ASSERT_EQ(orbs.Count(), 1);
        const TOrbitalsMatrix& set = orbs.GetMatrix(0);
        EXPECT_EQ(set.FXCount, c.mos);
        EXPECT_EQ(set.FYCount, 5);
        EXPECT_TRUE(set.MatExisting);
        // The last AO line of the last block.
        const std::int32_t last = 2 + (c.blocks - 1) * 8 + 3 + 4;
        EXPECT_EQ(set.FSourceLast, last);
        EXPECT_EQ(list.AnsiLine(set.FSourceLast).substr(0, 4), "   5");
        EXPECT_EQ(set.FSourceBeg, 2);
        // The last AO in the last MO, for example 0.05 + 0.011 = 0.061 for 12 MOs, comes from the
        // final line of the table.
        EXPECT_DOUBLE_EQ(set.Coef(4, c.mos - 1), 0.05 + (c.mos - 1) / 1000.0);
        EXPECT_EQ(set.FMolOrbitalsData.back().orbnum, c.mos - 1);
        EXPECT_EQ(set.FMolOrbitalsData[0].sym, "A1");
        EXPECT_TRUE(set.FMolOrbitalsData[1].occupied);
        EXPECT_FALSE(set.FMolOrbitalsData[2].occupied);
        // AO 3 has the label 2PY, the second component of a P function.
        EXPECT_EQ(set.FAtomOrbitalsData[3].orbtype, (TOrbitalType{1, 1, false}));
        EXPECT_EQ(orbs.FName, "\"Molecular Orbital Coefficients\" (lines 3-" + std::to_string(last + 1) + ")");
    }
}

TEST(GaussianOrbitals, SymmetryEntriesAndStarredAONumbers) {
    std::vector<std::string> lines = GaussPrintout(5, 5, 1);
    // Mixes entries of different length with entries that have no symmetry at all. Occupancy must
    // come from the O or V in each column, whether or not a symmetry stands before it.
    lines[3] = "                       (A1G)--O   (A1)--V   (T2)--O      O         V    ";
    // Index 8 is the fourth AO line. Asterisks stand where the AO number did not fit, so the
    // number cannot be used to recognise or count AO lines.
    lines[8] = " ***        2PZ         0.00500   0.00600   0.00700   0.00800   0.00900";
    const TParserList list = test::Lines(lines);
    TOrbitalsMatrixList orbs;
    FindReadGauss(orbs, list, 0, list.Count() - 1);
    ASSERT_EQ(orbs.Count(), 1);
    const TOrbitalsMatrix& set = orbs.GetMatrix(0);
    EXPECT_EQ(set.FYCount, 5);  // the starred line still counts as an AO line
    const std::vector<std::string> syms{"A1G", "A1", "", "", ""};
    const std::vector<bool> occupied{true, false, true, true, false};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(set.FMolOrbitalsData[i].occupied, occupied[i]) << i;
        if (i < 2) {
            EXPECT_EQ(set.FMolOrbitalsData[i].sym, syms[i]) << i;
        }
    }
}

// Alpha and beta get different occupied counts, 2 and 1, so sets that were swapped or read twice
// would be noticed.
TEST(GaussianOrbitals, UnrestrictedPrintoutGivesAlphaAndBetaSets) {
    std::vector<std::string> lines = GaussPrintout(5, 5, 2);
    lines[1] = "     Alpha Molecular Orbital Coefficients:";
    std::vector<std::string> beta = GaussPrintout(5, 5, 1);
    beta[1] = "     Beta Molecular Orbital Coefficients:";
    // Drops the density matrix line, so the beta title comes right after the last alpha AO line.
    // The beta part is then added without its first line, leaving one closing line for both.
    lines.pop_back();
    lines.insert(lines.end(), beta.begin() + 1, beta.end());
    const TParserList list = test::Lines(lines);
    TOrbitalsMatrixList orbs;
    FindReadGauss(orbs, list, 0, list.Count() - 1);
    ASSERT_EQ(orbs.Count(), 2);
    EXPECT_EQ(orbs.GetMatrix(0).FSecName, "ALPHA SET");
    EXPECT_EQ(orbs.GetMatrix(1).FSecName, "BETA SET");
    EXPECT_TRUE(orbs.GetMatrix(1).FIsBeta);
    EXPECT_EQ(orbs.GetMatrix(0).GetOccupiedCount(), 2);
    EXPECT_EQ(orbs.GetMatrix(1).GetOccupiedCount(), 1);
    // Beta MOs are numbered from one again, and the brief name is the same text in lower case.
    EXPECT_EQ(orbs.GetMatrix(1).FMolOrbitalsData[0].name, "Beta molecular orbital 1");
    EXPECT_EQ(orbs.GetMatrix(0).FMolOrbitalsData[0].briefname, "alpha molecular orbital 1");
    EXPECT_EQ(orbs.FName.rfind("\"Molecular Orbital Coefficients\" (alpha set, beta set) (lines 3-", 0), 0u);
}

TEST(GaussianOrbitals, GarbledCoefficientLeavesTheStepWithoutOrbitals) {
    std::vector<std::string> lines = GaussPrintout(5, 5, 2);
    // The second AO line gets a coefficient that is not a number. Unlike a field of asterisks in a
    // GAMESS table, this is an error and not a zero.
    lines[6] = "   3        2PX         0.03000   0.0x100   0.03200   0.03300   0.03400";
    const TParserList list = test::Lines(lines);
    test::JobWithStep j({8});
    // Without a basis no orbitals are read in any case, so a small one with a single shell of one
    // primitive is put in place before the call.
    TBasisShell& s = j.job.FBasisData.AddFunc(1);
    s.prims[0] = {1.0, OrbitalNormCoef(0, 1.0), 1.0};
    j.job.FBasisData.Existing = true;
    ReadGaussStepOrbitals(*j.step, list, 0, list.Count() - 1);
    // No half-filled set may stay behind. The step looks as if it had no orbitals, and the job's
    // error flag tells that reading failed.
    EXPECT_EQ(j.step->Orbitals().Count(), 0);
    EXPECT_FALSE(j.step->Orbitals().OrbExisting);
    EXPECT_TRUE(j.job.FSignificantReadError);
}

}  // namespace
}  // namespace qm
