// ORCA outputs: the basis printout and the orbital printout of a step, called as the ORCA
// job reader calls them; printouts written as ORCA writes them for the layouts the
// samples do not have.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "orbital_readers/job_order.h"
#include "orbitals/readers/orbital_handoffs.h"
#include "orbitals/readers/orbital_readers.h"

namespace qm {
namespace {

// Tests the ORCA readers from two sides. The sample outputs go through ReadOrcaInOrder, so basis,
// orbitals and binding run in the order of a real job. The written printouts are built as string
// lists, turned into a TParserList by test::Lines and handed straight to one reader over the
// inclusive range 0 to Count() - 1. Their coefficients encode the AO and MO they belong to, so a
// value stored in the wrong row or column shows up as a wrong number. Basis and orbital printouts
// have separate builders, and the sign test joins a basis built by hand to a written orbital
// printout.
TEST(OrcaOrbitals, SamplesGiveThePrintedOrbitals) {
    struct Sample {
        const char* file;
        std::vector<std::int32_t> occupied;
        std::vector<double> firstenergy;
        double occupation;
    };
    for (const Sample& s : {Sample{"orca_dvb_sp_hf.out", {35}, {-11.04059}, 2.0},
                            Sample{"orca_dvb_sp_un_hf.out", {35, 34}, {-11.30786, -11.29609}, 1.0}}) {
        SCOPED_TRACE(s.file);
        test::ReadJob o = test::ReadOrcaInOrder(test::LoadFixture(s.file));
        const TBasisData& basis = o.j->job.FBasisData;
        ASSERT_TRUE(basis.Existing);
        EXPECT_EQ(basis.GetAOsCount(), 60);
        // Ten atoms with three shells and ten with one give 40 shells. The 60 AOs above fit this
        // when ten of the shells are p: 30 s functions and 10 * 3 p functions.
        EXPECT_EQ(basis.ShellsCount(), 10 * 3 + 10);

        const TOrbitalsMatrixList& orbs = o.j->step->Orbitals();
        ASSERT_TRUE(orbs.OrbExisting);
        // One set for the closed-shell sample, two for the unrestricted one; the size of
        // `occupied` carries this expectation, and the loop below indexes the sample's vectors by
        // set.
        ASSERT_EQ(orbs.Count(), static_cast<std::int32_t>(s.occupied.size()));
        EXPECT_TRUE(o.j->job.FHasOccupiedData);
        double electrons = 0;
        for (std::int32_t i = 0; i < orbs.Count(); ++i) {
            const TOrbitalsMatrix& set = orbs.GetMatrix(i);
            EXPECT_EQ(set.FXCount, 60);
            EXPECT_EQ(set.FYCount, 60);
            EXPECT_TRUE(set.FIsNormal);
            // Alpha comes first and beta second; in a closed-shell result the only set has index 0
            // and must not be marked beta.
            EXPECT_EQ(set.FIsBeta, i == 1);
            EXPECT_EQ(set.GetOccupiedCount(), s.occupied[static_cast<std::size_t>(i)]);
            EXPECT_DOUBLE_EQ(set.FMolOrbitalsData[0].Energy, s.firstenergy[static_cast<std::size_t>(i)]);
            EXPECT_DOUBLE_EQ(set.FMolOrbitalsData[0].OccupiedVal, s.occupation);
            EXPECT_FALSE(set.FMolOrbitalsData[59].occupied);
            const std::vector<double> overlap = test::OverlapMatrix(set, orbs.FCenters);
            // Ties the coefficients to the basis: AOs in a wrong order or with a wrong sign would
            // upset the orthonormality of the orbitals while energies and occupations still
            // matched.
            EXPECT_LT(test::OrthonormalityError(set, overlap, set.GetOccupiedCount()), 2e-4);
            electrons += test::SetElectrons(set, overlap, 0);
        }
        // Closed shell: 35 orbitals of 2 electrons make 70. Unrestricted: 35 alpha and 34 beta
        // electrons make 69.
        EXPECT_NEAR(electrons, orbs.Count() == 1 ? 70 : 69, 2e-3);
        // ORCA's p order (pz, px, py) is read from the labels.
        EXPECT_EQ(orbs.GetMatrix(0).FAtomOrbitalsData[2].orbtype, (TOrbitalType{1, 2, false}));
        // The binding completes the names with the occupation and the energy.
        EXPECT_EQ(orbs.GetMatrix(0).FMolOrbitalsData[0].name,
                  orbs.Count() == 1 ? "Molecular orbital  1 (Occ.=2.00000, E=-11.04059)"
                                    : "Alpha molecular orbital  1 (Occ.=1.00000, E=-11.30786)");
    }
}

// ---------------------------------------------------------------------------------------
// Printouts written as ORCA writes them.

struct OrcaAO {
    // 0-based, as it is printed in front of the element symbol.
    std::int32_t atom;
    // Not owned: the string must outlive the OrcaAO, which holds for literals but needs care with
    // labels built at run time.
    const char* label;
};

// The blocks of one set: `mos` MOs, six a block; coefficient of AO a in MO m:
// 0.1 (a + 1) + 0.001 m; occupation 2 for the first `occupied` MOs.
void AddOrcaSet(std::vector<std::string>& lines, const std::vector<OrcaAO>& aos, std::int32_t mos,
                std::int32_t occupied, double occupation = 2.0) {
    for (std::int32_t first = 0; first < mos; first += 6) {
        // The last block may be narrower: with 40 MOs the seventh block starts at MO 36 and holds
        // min(6, 4) = 4 columns.
        const std::int32_t n = std::min(6, mos - first);
        // Sixteen blanks match the width of the AO label column below (3 + 4 + 9), and each MO
        // adds exactly ten characters to every row, so headers and coefficients stay aligned for a
        // reader that goes by columns.
        std::string nums(16, ' ');
        std::string energies(16, ' ');
        std::string occs(16, ' ');
        std::string dashes(16, ' ');
        for (std::int32_t c = 0; c < n; ++c) {
            nums += test::Printf("%7d   ", first + c);
            energies += test::Printf("%10.5f", -2.0 + 0.05 * (first + c));
            occs += test::Printf("%10.5f", first + c < occupied ? occupation : 0.0);
            dashes += "  --------";
        }
        lines.push_back(nums);
        lines.push_back(energies);
        lines.push_back(occs);
        lines.push_back(dashes);
        for (std::size_t a = 0; a < aos.size(); ++a) {
            std::string line = test::Printf("%3d%-4s%-9s", aos[a].atom, "C", aos[a].label);
            // The AO part moves in steps of 0.1 and the MO part in steps of 0.001, so with fewer
            // than 100 MOs no two coefficients are equal. Six decimals print these values without
            // loss, which lets the tests compare with EXPECT_DOUBLE_EQ.
            for (std::int32_t c = 0; c < n; ++c) line += test::Printf("%10.6f", 0.1 * (a + 1) + 0.001 * (first + c));
            lines.push_back(line);
        }
    }
}

// With `betamos` at 0 the printout is closed-shell with occupation 2. Otherwise both sets get
// occupation 1 and beta has one occupied MO fewer than alpha, so `occupied` = 3 gives 3 and 2.
std::vector<std::string> OrcaPrintout(const std::vector<OrcaAO>& aos, std::int32_t mos, std::int32_t occupied,
                                      std::int32_t betamos = 0) {
    std::vector<std::string> lines{"------------------", "MOLECULAR ORBITALS", "------------------"};
    AddOrcaSet(lines, aos, mos, occupied, betamos > 0 ? 1.0 : 2.0);
    if (betamos > 0) {
        // A single blank line parts the two sets, while two blank lines and the row of stars close
        // the whole printout. Tests that compute line indices depend on this layout.
        lines.emplace_back();
        AddOrcaSet(lines, aos, betamos, occupied - 1, 1.0);
    }
    lines.emplace_back();
    lines.emplace_back();
    lines.push_back("                    ********************************");
    return lines;
}

const std::vector<OrcaAO> kSP{{0, "1s"}, {0, "2s"}, {0, "1pz"}, {0, "1px"}, {0, "1py"}};

TEST(OrcaPrintouts, ClosedShellBlocksAndNames) {
    // Forty MOs over five AOs need seven blocks, so the reader has to join columns from several
    // blocks into one set.
    const TParserList list = test::Lines(OrcaPrintout(kSP, 40, 3));
    TOrbitalsMatrixList orbs;
    FindReadOrca(orbs, list, 0, list.Count() - 1);
    ASSERT_EQ(orbs.Count(), 1);
    const TOrbitalsMatrix& set = orbs.GetMatrix(0);
    EXPECT_EQ(set.FXCount, 40);
    EXPECT_EQ(set.FYCount, 5);
    // The number is padded to the width of the largest one, here two digits for 40. Nothing has
    // been bound yet, so occupation and energy are not part of the name.
    EXPECT_EQ(set.FMolOrbitalsData[0].name, "Molecular orbital  1");
    EXPECT_EQ(set.FMolOrbitalsData[0].briefname, "Molecular orbital  1");
    EXPECT_EQ(set.FMolOrbitalsData[39].name, "Molecular orbital 40");
    // Coef takes the AO first and the MO second: AO 4 gives 0.5 and MO 39 gives 0.039.
    EXPECT_DOUBLE_EQ(set.Coef(4, 39), 0.5 + 0.039);
    // -2.0 + 0.05 * 39 = -0.05, an energy from the last, narrower block.
    EXPECT_NEAR(set.FMolOrbitalsData[39].Energy, -0.05, 1e-12);
    EXPECT_EQ(set.GetOccupiedCount(), 3);
    EXPECT_FALSE(set.FMolOrbitalsData[3].occupied);
    EXPECT_FALSE(orbs.FIsMCSCF);
}

TEST(OrcaPrintouts, MoreMOsThanFiveTimesTheAOs) {
    const std::vector<OrcaAO> one{{0, "1s"}};
    // Eight MOs for one AO, in blocks of six and two: the number of MOs must not be limited by a
    // multiple of the AO count. The last coefficient is 0.1 + 0.007.
    const TParserList list = test::Lines(OrcaPrintout(one, 8, 1));
    TOrbitalsMatrixList orbs;
    FindReadOrca(orbs, list, 0, list.Count() - 1);
    ASSERT_EQ(orbs.Count(), 1);
    EXPECT_EQ(orbs.GetMatrix(0).FXCount, 8);
    EXPECT_DOUBLE_EQ(orbs.GetMatrix(0).Coef(0, 7), 0.107);
}

TEST(OrcaPrintouts, UnrestrictedIsToldByTheBetaHeader) {
    {
        // Seven MOs per set make a block of six and a block of one, so the reader must tell a
        // further block of alpha from the first block of beta.
        const TParserList list = test::Lines(OrcaPrintout(kSP, 7, 3, 7));
        TOrbitalsMatrixList orbs;
        FindReadOrca(orbs, list, 0, list.Count() - 1);
        ASSERT_EQ(orbs.Count(), 2);
        EXPECT_TRUE(orbs.GetMatrix(1).FIsBeta);
        EXPECT_EQ(orbs.GetMatrix(0).GetOccupiedCount(), 3);
        EXPECT_EQ(orbs.GetMatrix(1).GetOccupiedCount(), 2);
        // An occupation of 1.0 (or 0.5) is occupied, 0.00000 is not.
        EXPECT_TRUE(orbs.GetMatrix(1).FMolOrbitalsData[1].occupied);
        // Seven MOs need one digit, so there is no padding. The full name starts with a capital,
        // the brief name with a small "alpha".
        EXPECT_EQ(orbs.GetMatrix(1).FMolOrbitalsData[6].name, "Beta molecular orbital 7");
        EXPECT_EQ(orbs.GetMatrix(0).FMolOrbitalsData[6].briefname, "alpha molecular orbital 7");
    }
    {
        // A beta header whose MO number stands elsewhere: read as closed-shell.
        std::vector<std::string> lines = OrcaPrintout(kSP, 7, 3, 7);
        // Index of the first beta line: 3 title lines, two alpha blocks of 4 header and 5 AO
        // lines, and the blank line, so 3 + 18 + 1 = 22.
        const std::size_t betaheader = 3 + 2 * (4 + 5) + 1;
        // The 0 is printed at index 22 (16 blanks, then the last place of a seven-wide number).
        // This moves it to index 23 and keeps the line length.
        lines[betaheader].replace(21, 3, "  0");
        const TParserList list = test::Lines(lines);
        TOrbitalsMatrixList orbs;
        FindReadOrca(orbs, list, 0, list.Count() - 1);
        EXPECT_EQ(orbs.Count(), 1);
        // The second set is dropped, not appended to the first, which would give 14 MOs.
        EXPECT_EQ(orbs.GetMatrix(0).FXCount, 7);
    }
}

TEST(OrcaPrintouts, SignsOfSphericalFGHComponents) {
    // Every F, G and H component on one atom; after binding, the components with |m| = 3
    // (F, G, H) and |m| = 4 (G, H) change sign, h +-5 does not.
    std::vector<OrcaAO> aos;
    std::vector<std::string> labels;
    for (const char* l : {"f0", "f+1", "f-1", "f+2", "f-2", "f+3", "f-3"}) labels.push_back(std::string("1") + l);
    for (const char* l : {"g0", "g+1", "g-1", "g+2", "g-2", "g+3", "g-3", "g+4", "g-4"})
        labels.push_back(std::string("1") + l);
    for (const char* l : {"h0", "h+1", "h-1", "h+2", "h-2", "h+3", "h-3", "h+4", "h-4", "h+5", "h-5"})
        labels.push_back(std::string("1") + l);
    // Done only after `labels` is complete: growing the vector moves its strings, and pointers
    // taken earlier could dangle.
    for (const std::string& l : labels) aos.push_back({0, l.c_str()});
    const TParserList list = test::Lines(OrcaPrintout(aos, 2, 1));

    test::JobWithStep j({6}, {{0, 0, 0}});
    TBasisData& basis = j.job.FBasisData;
    // The shells must come in the order of the labels, F, G, H. As spherical shells they hold 7 +
    // 9 + 11 = 27 functions, the number of AO rows in the printout.
    for (const std::int32_t l : {3, 4, 5}) {
        TBasisShell& shell = basis.AddFunc(1);
        shell.PrimType = l;
        shell.SetInternal(true);
        shell.prims[0] = {1.0, 0, 1.0};
    }
    basis.CalculateCoefs();
    basis.Existing = true;
    // Reading stores the printed coefficients; the binding that follows matches them to the basis
    // prepared above and applies the signs, so the basis has to be complete before these two
    // calls.
    ReadOrcaStepOrbitals(*j.step, list, 0, list.Count() - 1, j.job.fatoms);
    FinishOrcaOrbitals(*j.step);
    const TOrbitalsMatrix& set = j.step->Orbitals().GetMatrix(0);
    ASSERT_TRUE(j.step->Orbitals().OrbExisting);
    ASSERT_EQ(set.FYCount, 27);
    for (std::int32_t a = 0; a < set.FYCount; ++a) {
        const TOrbitalType& t = set.FAtomOrbitalsData[static_cast<std::size_t>(a)].orbtype;
        const std::int32_t m = std::abs(t.GetM());
        const bool flipped = m == 3 || (m == 4 && t.typenum >= 4);
        // For example f+3 is row 5 and becomes -(0.6 + 0.001) = -0.601, while h+5 in row 25 stays
        // 2.601.
        EXPECT_DOUBLE_EQ(set.Coef(a, 1), (flipped ? -1 : 1) * (0.1 * (a + 1) + 0.001)) << labels[static_cast<std::size_t>(a)];
    }
}

// ---------------------------------------------------------------------------------------
// The basis printout.

std::vector<std::string> OrcaBasis(const std::vector<std::string>& groups, const std::vector<std::int32_t>& atomgroups,
                                   const std::vector<std::string>& blocks) {
    std::vector<std::string> lines{"---------------------", "BASIS SET INFORMATION", "---------------------",
                                   "There are 2 groups of distinct atoms", ""};
    // Groups are numbered from 1 and atoms, further down, from 0; `atomgroups` holds the printed
    // 1-based group numbers.
    for (std::size_t g = 0; g < groups.size(); ++g)
        lines.push_back(test::Printf(" Group %3d Type %-3s: 3s contracted to 1s pattern {3}", static_cast<int>(g + 1),
                                     groups[g].c_str()));
    lines.emplace_back();
    for (std::size_t a = 0; a < atomgroups.size(); ++a)
        lines.push_back(test::Printf("Atom %3dC    basis set group => %3d", static_cast<int>(a), atomgroups[a]));
    lines.insert(lines.end(), {"", "-------------------------", "BASIS SET IN INPUT FORMAT",
                               "-------------------------", ""});
    lines.insert(lines.end(), blocks.begin(), blocks.end());
    lines.insert(lines.end(), {"", "", "           ****"});
    return lines;
}

// `col5` moves the header one place to the right, so that "Basis" starts in column 5 instead of 4.
// A `member` of 0 or more replaces the NewGTO line by a Members line with that 0-based atom.
std::vector<std::string> Block(std::string_view element, std::vector<std::string> shells, bool col5 = false,
                               std::int32_t member = -1) {
    std::vector<std::string> lines{(col5 ? "  # Basis set for element :  " : " # Basis set for element : ") +
                                   std::string(element) + " "};
    lines.push_back(member >= 0 ? test::Printf("    Members: %d", member) : " NewGTO " + std::string(element) + " ");
    lines.insert(lines.end(), shells.begin(), shells.end());
    lines.push_back("  end;");
    lines.emplace_back();
    return lines;
}

const std::vector<std::string> kSShell{" S 2 ", "   1       3.0000000000      0.6000000000",
                                       "   2       0.5000000000      0.5000000000"};
const std::vector<std::string> kDShell{" D 1 ", "   1       0.8000000000      1.0000000000"};

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(OrcaBasis, GroupsBlocksAndAtoms) {
    {
        // Two groups of one element: each block goes to its own group in turn.
        const TParserList list = test::Lines(OrcaBasis({"C", "C"}, {1, 2, 1},
                                                       Concat(Block("C", kSShell), Block("C", Concat(kSShell, kDShell)))));
        TJobData job;
        for (int i = 0; i < 3; ++i) job.fatoms.Add(6);
        ReadFromOrcaList(job.FBasisData, list, 0, list.Count() - 1);
        const TBasisData& basis = job.FBasisData;
        ASSERT_TRUE(basis.Existing);
        ASSERT_EQ(basis.ShellsCount(), 4);
        EXPECT_EQ(basis.Shell(1).AtomNum, 1);
        EXPECT_EQ(basis.Shell(2).AtomNum, 1);
        EXPECT_EQ(basis.Shell(2).PrimType, 2);
        EXPECT_TRUE(basis.Shell(2).finternal);
        EXPECT_EQ(basis.Shell(3).AtomNum, 2);
        EXPECT_DOUBLE_EQ(basis.Shell(0).prims[1].origcoef, 0.5);
        EXPECT_DOUBLE_EQ(basis.Shell(0).prims[1].exponent, 0.5);
        // `origcoef` keeps the printed value; `coef` also carries the norm of the primitive.
        EXPECT_DOUBLE_EQ(basis.Shell(0).prims[1].coef, 0.5 * OrbitalNormCoef(0, 0.5));
    }
    {
        // The column-5 form names its group by a member atom.
        const TParserList list = test::Lines(OrcaBasis({"C", "C"}, {1, 2},
                                                       Concat(Block("C", Concat(kSShell, kDShell), true, 1),
                                                              Block("C", kSShell, true, 0))));
        TJobData job;
        job.fatoms.Add(6);
        job.fatoms.Add(6);
        ReadFromOrcaList(job.FBasisData, list, 0, list.Count() - 1);
        ASSERT_TRUE(job.FBasisData.Existing);
        ASSERT_EQ(job.FBasisData.ShellsCount(), 3);
        EXPECT_EQ(job.FBasisData.Shell(0).AtomNum, 0);
        EXPECT_EQ(job.FBasisData.Shell(0).PrimType, 0);
        // This tells the two ways of assigning apart: blocks taken in turn would give atom 0 the S
        // and D shells and leave an S shell here.
        EXPECT_EQ(job.FBasisData.Shell(2).PrimType, 2);
    }
    struct Bad {
        const char* what;
        std::vector<std::string> groups;
        std::vector<std::int32_t> atomgroups;
        std::vector<std::string> blocks;
        std::int32_t jobatoms;
        // The expected FHasIFuncs: it is set for an i shell only, so a caller can tell that case
        // from a printout that does not fit the job.
        bool ifuncs;
    };
    const std::vector<Bad> bad{
        {"atoms differ from the job's", {"C"}, {1, 1}, Block("C", kSShell), 3, false},
        {"blocks differ from groups", {"C", "H"}, {1, 2}, Block("C", kSShell), 2, false},
        {"no group of the element", {"C"}, {1}, Block("N", kSShell), 1, false},
        {"an i shell", {"C"}, {1}, Block("C", {" I 1 ", "   1       1.0      1.0"}), 1, true},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.what);
        const TParserList list = test::Lines(OrcaBasis(b.groups, b.atomgroups, b.blocks));
        TJobData job;
        for (int i = 0; i < b.jobatoms; ++i) job.fatoms.Add(6);
        ReadFromOrcaList(job.FBasisData, list, 0, list.Count() - 1);
        // Each of these printouts must leave the basis marked as not existing.
        EXPECT_FALSE(job.FBasisData.Existing);
        EXPECT_EQ(job.FBasisData.FHasIFuncs, b.ifuncs);
    }
}

}  // namespace
}  // namespace qm
