// Molden texts: the [GTO] basis and the [MO] orbitals, called as the Molden reader calls
// them; the same orbitals as the program that wrote the file printed them; xtb's
// raw-primitive coefficients; spin orders and damaged MOs on small texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "orbital_readers/job_order.h"
#include "orbitals/readers/orbital_handoffs.h"
#include "orbitals/readers/orbital_readers.h"

namespace qm {
namespace {

// The electrons of every set from the occupations and the overlaps of the AOs read.
double Electrons(const TOrbitalsMatrixList& orbs) {
    double sum = 0;
    for (std::int32_t i = 0; i < orbs.Count(); ++i) {
        // The matrix is rebuilt for each set because it is made from that set's own AO list, while
        // the centres are shared by the whole list.
        const std::vector<double> overlap = test::OverlapMatrix(orbs.GetMatrix(i), orbs.FCenters);
        // The last argument is 0 where the job test passes 2 or 1 electrons per orbital, so the
        // sum rests on the occupations stored with the MOs and not on a fixed number per orbital.
        sum += test::SetElectrons(orbs.GetMatrix(i), overlap, 0);
    }
    return sum;
}

// Checks the Molden reading twice: first against known counts, names and energies, then
// coefficient by coefficient against the GAMESS output of the same run, which goes through a
// different pair of readers. A slip in AO order, sign or scale in one reader shows up as a
// difference between the two.
TEST(MoldenOrbitals, GamessFilesGiveTheGamessOrbitals) {
    test::ReadJob m = test::ReadMoldenInOrder(test::LoadFixture("molden5.7_dvb_un_sp.molden"));
    ASSERT_TRUE(m.Basis().Existing);
    const TOrbitalsMatrixList& orbs = m.Orbitals();
    ASSERT_TRUE(orbs.OrbExisting);
    ASSERT_EQ(orbs.Count(), 2);
    EXPECT_EQ(orbs.FName, "\"Molecular Orbital Coefficients\"");
    const TOrbitalsMatrix& alpha = orbs.GetMatrix(0);
    const TOrbitalsMatrix& beta = orbs.GetMatrix(1);
    EXPECT_EQ(alpha.FSecName, "ALPHA SET");
    EXPECT_EQ(beta.FSecName, "BETA SET");
    EXPECT_EQ(alpha.GetOccupiedCount(), 35);
    EXPECT_EQ(beta.GetOccupiedCount(), 34);
    // orbnum counts from 0 through the whole file, so 60 alpha MOs take 0 to 59 and the first beta
    // MO gets 60. The displayed names below count from 1 within a set instead: index 59 of the
    // beta set is called 60, not 120.
    EXPECT_EQ(beta.FMolOrbitalsData[0].orbnum, 60);  // numbering continues after the alpha MOs
    EXPECT_DOUBLE_EQ(alpha.FMolOrbitalsData[0].Energy, -10.2496);
    EXPECT_EQ(alpha.FMolOrbitalsData[0].name, "Alpha molecular orbital  1 (Occ., E=-10.2496)");
    EXPECT_EQ(beta.FMolOrbitalsData[59].briefname, "beta molecular orbital 60");
    // An unrestricted run has one electron per occupied orbital: 35 alpha and 34 beta give 69.
    EXPECT_NEAR(Electrons(orbs), 69, 2e-3);

    // The GAMESS output of the same run: the same AO components and coefficients.
    TParserList out = test::LoadFixture("gamess_dvb_un_sp.out");
    std::vector<std::int32_t> atoms;
    std::vector<TVect> coords;
    // The rows start two lines below the heading and are in bohr, so they are scaled to angstrom
    // while being read. Atoms and coordinates must be filled before the job below is built from
    // them, and the basis must be read before the orbitals that refer to it.
    test::ReadAtomRows(out, test::LineContaining(out, "COORDINATES (BOHR)") + 2, test::kBohrAngstrom, atoms, coords);
    test::JobWithStep g(atoms, coords);
    ReadGamessBasis(g.job.FBasisData, out, test::LineWith(out, "ATOMIC BASIS SET", 6));
    ReadGamessStepOrbitals(*g.step, out, 0, out.Count() - 1, g.job.fatoms, -1);
    for (std::int32_t s = 0; s < 2; ++s) {
        const TOrbitalsMatrix& printed = g.step->Orbitals().GetMatrix(s);
        const TOrbitalsMatrix& molden = orbs.GetMatrix(s);
        // Both matrices are indexed below with the row count of the Molden one, so a mismatch has
        // to end the test here.
        ASSERT_EQ(printed.FYCount, molden.FYCount);
        // One maximum over the whole matrix gives a single failure message instead of one for each
        // differing coefficient.
        double worst = 0;
        for (std::int32_t ao = 0; ao < molden.FYCount; ++ao) {
            EXPECT_EQ(printed.FAtomOrbitalsData[static_cast<std::size_t>(ao)].orbtype,
                      molden.FAtomOrbitalsData[static_cast<std::size_t>(ao)].orbtype);
            for (std::int32_t mo = 0; mo < molden.FXCount; ++mo)
                worst = std::max(worst, std::abs(printed.Coef(ao, mo) - molden.Coef(ao, mo)));
        }
        EXPECT_LT(worst, 1e-9);
    }
}

// The marker "[5D" decides between spherical and Cartesian functions in ReadMoldenInOrder. With
// its flags off, the shells must come out Cartesian, and the number of AO rows must equal the
// count the basis derives from those shells.
TEST(MoldenOrbitals, CartesianBigBasis) {
    test::ReadJob m = test::ReadMoldenInOrder(test::LoadFixture("molden5.7_C_bigbasis.molden"));
    const TBasisData& basis = m.Basis();
    ASSERT_TRUE(basis.Existing);
    for (const TBasisShell& shell : basis.FFuncs) EXPECT_FALSE(shell.finternal);
    const TOrbitalsMatrixList& orbs = m.Orbitals();
    ASSERT_TRUE(orbs.OrbExisting);
    ASSERT_EQ(orbs.Count(), 1);
    const TOrbitalsMatrix& set = orbs.GetMatrix(0);
    EXPECT_EQ(set.FXCount, 109);
    EXPECT_EQ(set.FYCount, basis.GetAOsCount());
    EXPECT_EQ(set.GetOccupiedCount(), 3);
    EXPECT_DOUBLE_EQ(set.FMolOrbitalsData[0].Energy, -11.3649);
    // Three doubly occupied orbitals hold the 6 electrons. The orthonormality check below is
    // likewise limited to these first 3 of the 109 MOs.
    EXPECT_NEAR(Electrons(orbs), 6, 2e-3);
    const std::vector<double> overlap = test::OverlapMatrix(set, orbs.FCenters);
    EXPECT_LT(test::OrthonormalityError(set, overlap, 3), 2e-5);
}

TEST(MoldenOrbitals, XtbWaterWithRawPrimitiveCoefficients) {
    test::ReadJob m = test::ReadMoldenInOrder(test::LoadFixture("xtb_water.molden"));
    const TBasisData& basis = m.Basis();
    ASSERT_TRUE(basis.Existing);
    // xtb prints the coefficients of the raw primitives: they are kept as such.
    EXPECT_DOUBLE_EQ(basis.Shell(0).prims[0].coef, -0.20478756370077797);
    const TOrbitalsMatrixList& orbs = m.Orbitals();
    ASSERT_TRUE(orbs.OrbExisting);
    const TOrbitalsMatrix& set = orbs.GetMatrix(0);
    // The loop over the six reference energies indexes the MOs directly, so the count is asserted
    // first.
    ASSERT_EQ(set.FXCount, 6);
    // xtb's orbital table: HOMO 4, the energies in hartree.
    EXPECT_EQ(set.GetOccupiedCount(), 4);
    const std::vector<double> printed{-0.6818206, -0.5661820, -0.5151890, -0.4476107, 0.0906097, 0.2442546};
    // The table gives seven decimals, so a correct energy may differ by half a unit of the last
    // one, 0.00000005.
    for (std::size_t i = 0; i < printed.size(); ++i) EXPECT_NEAR(set.FMolOrbitalsData[i].Energy, printed[i], 5e-8);
    // The valence density holds water's 8 valence electrons (read as normalised-primitive
    // coefficients it would hold about 24).
    EXPECT_NEAR(Electrons(orbs), 8, 1e-6);
    const std::vector<double> overlap = test::OverlapMatrix(set, orbs.FCenters);
    // Here the two unoccupied MOs are checked as well, since 6 is the full number of MOs in the
    // set.
    EXPECT_LT(test::OrthonormalityError(set, overlap, 6), 1e-6);
}

// ---------------------------------------------------------------------------------------
// Small texts.

std::vector<std::string> MoldenText(const std::vector<std::string>& mo) {
    // Two hydrogen atoms 1.4 bohr apart, each with one s shell of a single primitive, give two
    // AOs, so a complete MO in these tests has two coefficients. "[MO]" has to stay the last fixed
    // line because the MO lines are appended right after it.
    std::vector<std::string> lines{"[Molden Format]", "[Atoms] AU", "H      1  1  0.0  0.0  0.0",
                                   "H      2  1  0.0  0.0  1.4", "[GTO]", "  1 0", "s    1 1.00", "  1.0  1.0", "",
                                   "  2 0", "s    1 1.00", "  1.0  1.0", "", "[MO]"};
    lines.insert(lines.end(), mo.begin(), mo.end());
    return lines;
}

std::vector<std::string> MO(const char* spin, double energy, double occ, std::vector<double> coefs) {
    // An MO is four keyword lines followed by one line per coefficient, numbered from 1. An empty
    // coefficient list leaves just the keyword lines, which lets a test add its own lines after
    // them.
    std::vector<std::string> lines{" Sym= A", test::Printf(" Ene= %.4f", energy), test::Printf(" Spin= %s", spin),
                                   test::Printf(" Occup= %.6f", occ)};
    for (std::size_t i = 0; i < coefs.size(); ++i)
        lines.push_back(test::Printf("%4d %12.6f", static_cast<int>(i + 1), coefs[i]));
    return lines;
}

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> res;
    for (const auto& p : parts) res.insert(res.end(), p.begin(), p.end());
    return res;
}

TEST(MoldenMOs, SpinOrders) {
    {
        const TParserList list = test::Lines(MoldenText(Join({MO("Alpha", -0.5, 1, {0.5, 0.5}),
                                                              MO("Alpha", 0.5, 0, {0.5, -0.5}),
                                                              MO("Beta", -0.4, 1, {0.4, 0.6}),
                                                              MO("Beta", 0.6, 0, {0.6, -0.4})})));
        TOrbitalsMatrixList orbs;
        // The orbital reader is called directly, without basis or finishing, because splitting
        // into sets and numbering depend on the MO lines alone.
        ReadMolden(orbs, list, test::LineContaining(list, "[MO]"), list.Count() - 1);
        ASSERT_EQ(orbs.Count(), 2);
        EXPECT_EQ(orbs.GetMatrix(0).FSecName, "ALPHA SET");
        EXPECT_EQ(orbs.GetMatrix(1).FSecName, "BETA SET");
        // The two alpha MOs took numbers 0 and 1, so the first beta MO is 2. Its second AO
        // coefficient, checked next, is the 0.6 of {0.4, 0.6}; an alpha MO in its place would give
        // 0.5.
        EXPECT_EQ(orbs.GetMatrix(1).FMolOrbitalsData[0].orbnum, 2);
        EXPECT_DOUBLE_EQ(orbs.GetMatrix(1).Coef(1, 0), 0.6);
    }
    {
        // A beta MO before an alpha one: one set, each MO named by its own spin.
        test::ReadJob m = test::ReadMoldenInOrder(test::Lines(MoldenText(Join({MO("Beta", -0.5, 1, {0.5, 0.5}), MO("Alpha", -0.4, 1, {0.4, 0.6}),
                                                 MO("Beta", 0.6, 0, {0.6, -0.4})}))));
        const TOrbitalsMatrixList& orbs = m.Orbitals();
        ASSERT_TRUE(orbs.OrbExisting);
        ASSERT_EQ(orbs.Count(), 1);
        const TOrbitalsMatrix& set = orbs.GetMatrix(0);
        // With both spins in one set, the set can't tell the spin, so each MO carries its own
        // flag. The numbers in the names run 1, 2, 3 through the set whatever the spin.
        EXPECT_TRUE(set.FMolOrbitalsData[0].HasMixedSpinData);
        EXPECT_TRUE(set.FMolOrbitalsData[0].MixedSpinDataBeta);
        EXPECT_EQ(set.FMolOrbitalsData[0].name, "Beta molecular orbital 1 (Occ., E=-0.5000)");
        EXPECT_EQ(set.FMolOrbitalsData[1].name, "Alpha molecular orbital 2 (Occ., E=-0.4000)");
        EXPECT_EQ(set.FMolOrbitalsData[2].briefname, "beta molecular orbital 3");
    }
}

TEST(MoldenMOs, KeywordLinesOccupationsAndShortMOs) {
    {
        // Occupation 0.9 is unoccupied, 0.91 occupied; the coefficients follow the four
        // keyword lines.
        TOrbitalsMatrixList orbs;
        const TParserList list = test::Lines(MoldenText(Join({MO("Alpha", -0.5, 0.91, {0.5, 0.5}),
                                                              MO("Alpha", 0.5, 0.9, {0.5, -0.5})})));
        ReadMolden(orbs, list, test::LineContaining(list, "[MO]"), list.Count() - 1);
        ASSERT_EQ(orbs.Count(), 1);
        EXPECT_TRUE(orbs.GetMatrix(0).FMolOrbitalsData[0].occupied);
        EXPECT_FALSE(orbs.GetMatrix(0).FMolOrbitalsData[1].occupied);
        // The threshold only sets the flag; the occupation itself is kept as read, so sums over
        // occupations still see 0.9.
        EXPECT_DOUBLE_EQ(orbs.GetMatrix(0).FMolOrbitalsData[1].OccupiedVal, 0.9);
        // Two rows show that the keyword lines were not counted as coefficients.
        EXPECT_EQ(orbs.GetMatrix(0).FYCount, 2);
    }
    {
        // An MO with fewer coefficient lines than the first gets zeros and marks the job;
        // one whose first coefficient line lies beyond the keyword window gets none.
        std::vector<std::string> far = MO("Alpha", 0.7, 0, {});
        // Four keyword lines and these eight put the first coefficient on the thirteenth line of
        // the MO, too far down to be found. The 0.3 values must therefore not appear in the
        // matrix.
        far.insert(far.end(), 8, " Comment= none");
        far.push_back("   1     0.300000");
        far.push_back("   2     0.300000");
        // The first MO is complete and fixes the row count at 2, against which the later ones are
        // short. A whole job is read because the error mark is a field of the job, not of the
        // orbital list.
        test::ReadJob m = test::ReadMoldenInOrder(test::Lines(MoldenText(Join({MO("Alpha", -0.5, 2, {0.5, 0.5}), MO("Alpha", 0.5, 0, {0.25}), far}))));
        EXPECT_TRUE(m.j->job.FSignificantReadError);
        const TOrbitalsMatrix& set = m.Orbitals().GetMatrix(0);
        // Damaged MOs keep their columns, so the MOs after them don't shift.
        ASSERT_EQ(set.FXCount, 3);
        EXPECT_DOUBLE_EQ(set.Coef(0, 1), 0.25);
        EXPECT_DOUBLE_EQ(set.Coef(1, 1), 0);
        EXPECT_DOUBLE_EQ(set.Coef(0, 2), 0);
        EXPECT_DOUBLE_EQ(set.Coef(1, 2), 0);
    }
}

TEST(MoldenBasis, AtomLinesShellsAndRawCoefficients) {
    const auto read = [](std::vector<std::string> gto) {
        gto.insert(gto.begin(), "[GTO]");
        gto.push_back("[MO]");
        const TParserList list = test::Lines(gto);
        TBasisData basis;
        ReadFromMoldenList(basis, list, 0, list.Count() - 1);
        return basis;
    };
    {
        // The atom line ends in 1 where the other texts have 0; this is reported as a problem, yet
        // the basis is kept.
        const TBasisData basis = read({"  1 1", "s    1 1.00", "  1.0  1.0", ""});
        EXPECT_TRUE(basis.HadReadProblems);
        EXPECT_TRUE(basis.Existing);
    }
    {
        // One i shell makes the whole basis unavailable, even though the s shell before it is
        // readable.
        const TBasisData basis = read({"  1 0", "s    1 1.00", "  1.0  1.0", "i    1 1.00", "  1.0  1.0", ""});
        EXPECT_TRUE(basis.FHasIFuncs);
        EXPECT_FALSE(basis.Existing);
    }
    {
        // An SP shell, a shell counted once in the source's numbering, with "(" ")" read as
        // blanks; contraction coefficients over normalised primitives kept as printed.
        const TBasisData basis = read({"  2 0", "sp   2 1.00", "  3.0  0.4  (0.2)", "  0.5  0.7  (0.9)",
                                       "d    1 1.00", "  0.8  1.0", "", ""});
        ASSERT_TRUE(basis.Existing);
        // Two entries give three shells, since "sp" is split into an S and a P shell. Both halves
        // share source number 0, so the D shell is number 1, and atom 2 of the text becomes index
        // 1.
        ASSERT_EQ(basis.ShellsCount(), 3);
        EXPECT_TRUE(basis.Shell(0).IsSpBeg);
        EXPECT_EQ(basis.Shell(1).PrimType, 1);
        EXPECT_DOUBLE_EQ(basis.Shell(1).prims[1].origcoef, 0.9);
        EXPECT_EQ(basis.Shell(1).OrigShellNum, 0);
        EXPECT_EQ(basis.Shell(2).OrigShellNum, 1);
        EXPECT_EQ(basis.Shell(2).AtomNum, 1);
        EXPECT_DOUBLE_EQ(basis.Shell(0).prims[0].origcoef, 0.4);
        EXPECT_DOUBLE_EQ(basis.Shell(2).prims[0].coef, OrbitalNormCoef(2, 0.8));
    }
    {
        // Raw-primitive coefficients of a normalised contraction (unit self-overlap as
        // raw coefficients) are taken as raw; the same numbers over normalised
        // primitives would not be normalised.
        const double a1 = 2.0, a2 = 0.4;
        const double n1 = OrbitalNormCoef(1, a1), n2 = OrbitalNormCoef(1, a2);
        const double d1 = 0.6, d2 = 0.5;  // over normalised primitives
        TBasisShell probe;
        probe.PrimType = 1;
        probe.prims = {{a1, 0, d1 * n1}, {a2, 0, d2 * n2}};
        // GetFac gives the factor that normalises the contraction, so c1 and c2 are raw
        // coefficients with unit self-overlap. That property is what lets the reader recognise
        // them as raw.
        const double f = GetFac(probe);
        const double c1 = d1 * n1 * f, c2 = d2 * n2 * f;
        // Fifteen significant digits keep the rounding of the text below the 1e-12 tolerances.
        const TBasisData basis = read({"  1 0", "p    2 1.00", test::Printf("  %.15g  %.15g", a1, c1),
                                       test::Printf("  %.15g  %.15g", a2, c2), ""});
        ASSERT_TRUE(basis.Existing);
        EXPECT_NEAR(basis.Shell(0).prims[0].coef, c1, 1e-12);
        // Dividing by the primitive's norm goes back to the normalised-primitive form: c1 / n1
        // equals d1 * f.
        EXPECT_NEAR(basis.Shell(0).prims[0].origcoef, c1 / n1, 1e-12);
    }
}

}  // namespace
}  // namespace qm
