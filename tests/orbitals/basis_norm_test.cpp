// The steps the basis readers end with: contraction normalisation (checked against
// analytic self-overlaps of printed contractions), raw-primitive coefficients, the
// source's shell numbers and the copies of symmetry-equivalent atoms.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gaussian_integrals.h"
#include "orbitals/resultdata_basis.h"
#include "support/test_env.h"

namespace qm {
namespace {

// Runs the closing steps of the basis readers one at a time on small bases built by AddShell, from
// contractions parsed out of a text file or made up here. Normalisation is judged by SelfOverlap,
// which uses the raw-primitive `coef`, so CalculateCoefs has to follow NormalizeOrigCoefs before
// the overlap means anything. The tests for symmetry-equivalent atoms start from Listing, which
// adds the printed numbers to such shells and lets DublicateUnique assign the atoms. Every case
// makes its own TBasisData, so nothing carries over between them.
struct TPrim {
    double exponent;
    double coef;
};

struct TContraction {
    std::int32_t l;
    std::vector<TPrim> prims;
    // Source file and line of the contraction, used only in failure messages.
    std::string where;
};

// Fills `origcoef` alone; `coef` has to come from CalculateCoefs. The returned reference lets the
// caller set further fields of the shell just added.
TBasisShell& AddShell(TBasisData& basis, std::int32_t l, const std::vector<TPrim>& prims) {
    TBasisShell& shell = basis.AddFunc(static_cast<std::int32_t>(prims.size()));
    shell.PrimType = l;
    for (std::size_t i = 0; i < prims.size(); ++i) {
        shell.prims[i].exponent = prims[i].exponent;
        shell.prims[i].origcoef = prims[i].coef;
    }
    return shell;
}

// The self-overlap of sum_i coef_i x^l exp(-alpha_i r^2).
double SelfOverlap(const TBasisShell& shell) {
    // The power l is put wholly on x, so a d shell is tested as x^2 and not as xy, which has a
    // different norm.
    const test::Powers xl{shell.PrimType, 0, 0};
    double s = 0;
    // Runs over ordered pairs, so a cross term counts twice: two primitives give c1*c1*S11 +
    // 2*c1*c2*S12 + c2*c2*S22.
    for (const TBasisPrimitive& p : shell.prims)
        for (const TBasisPrimitive& q : shell.prims)
            s += p.coef * q.coef * test::MonomialOverlap(xl, xl, p.exponent + q.exponent);
    return s;
}

// Turns a Fortran exponent into one std::stod reads: "0.5D+01" becomes "0.5E+01", that is 5. Text
// without a leading number makes std::stod throw.
double Fortran(std::string text) {
    for (char& c : text)
        if (c == 'D' || c == 'd') c = 'E';
    return std::stod(text);
}

// The contractions of Gaussian general-basis printouts ("S   8 1.00 ..." then one line
// per primitive; SP shells give an S and a P contraction).
std::vector<TContraction> ReadContractions(const std::string& path) {
    // A file that cannot be opened yields an empty result; the caller's check on the number of
    // contractions catches that.
    std::ifstream in(path);
    std::vector<TContraction> res;
    std::string line;
    std::string file;
    std::int32_t lineno = 0;
    // The position of a letter is its angular momentum, S = 0 up to H = 5.
    const std::string letters = "SPDFGH";
    while (std::getline(in, line)) {
        ++lineno;
        std::istringstream words(line);
        std::string kind;
        std::int32_t count = 0;
        words >> kind;
        if (kind == "FILE") words >> file;
        // The size check keeps out the empty word of a blank line, which find would report at
        // position 0, and longer substrings such as "PD". A line whose second word is not an
        // integer is no shell header either.
        if (!(kind == "SP" || (kind.size() == 1 && letters.find(kind) != std::string::npos)) || !(words >> count))
            continue;
        TContraction first{kind == "SP" ? 0 : static_cast<std::int32_t>(letters.find(kind)), {},
                           file + " line " + std::to_string(lineno)};
        TContraction second{1, {}, first.where + " (P)"};
        // The count is tested before getline, so the header of the next shell is not swallowed.
        for (std::int32_t i = 0; i < count && std::getline(in, line); ++i) {
            ++lineno;
            std::istringstream prim(line);
            std::string e, c1, c2;
            // `c2` stays empty for ordinary shells, which is why it is converted only for SP.
            prim >> e >> c1 >> c2;
            first.prims.push_back({Fortran(e), Fortran(c1)});
            if (kind == "SP") second.prims.push_back({Fortran(e), Fortran(c2)});
        }
        res.push_back(first);
        if (kind == "SP") res.push_back(second);
    }
    return res;
}

// Every printed contraction, and a synthetic H shell far from normalised, ends with unit
// norm; a contraction that had to be rescaled ends with unit self-overlap to rounding,
// one whose factor was within 1e-10 of 1 keeps its printed coefficients.
TEST(BasisNormalisation, PrintedContractionsHaveUnitSelfOverlap) {
    std::vector<TContraction> all =
        ReadContractions(test::TestData("orbitals/gaussian_gen_contractions.txt").string());
    ASSERT_GT(all.size(), 30u);
    all.push_back({5, {{3.1, 0.4}, {1.2, 0.9}, {0.45, -0.2}}, "synthetic H"});
    all.push_back({4, {{2.0, 1.0}, {0.5, 1.0}}, "synthetic G"});
    std::int32_t rescaled = 0;
    for (const TContraction& c : all) {
        TBasisData basis;
        AddShell(basis, c.l, c.prims);
        // The order matters: normalising changes `origcoef`, and CalculateCoefs derives `coef`
        // from it.
        basis.NormalizeOrigCoefs();
        basis.CalculateCoefs();
        const TBasisShell& shell = basis.Shell(0);
        const double s = SelfOverlap(shell);
        // The wide tolerance covers contractions left as printed because their factor was within
        // 1e-10 of 1.
        EXPECT_NEAR(std::sqrt(s), 1, 1e-10 + 1e-14) << c.where;
        if (c.prims.size() == 1) {
            EXPECT_EQ(shell.prims[0].origcoef, 1) << c.where;
            continue;
        }
        // All primitives must share one factor, so it is taken from the first and checked on the
        // rest. This needs a first printed coefficient other than 0.
        const double scale = shell.prims[0].origcoef / c.prims[0].coef;
        for (std::size_t i = 0; i < c.prims.size(); ++i)
            EXPECT_NEAR(shell.prims[i].origcoef, scale * c.prims[i].coef, 1e-13 * std::abs(scale * c.prims[i].coef))
                << c.where;
        // An untouched contraction has a scale of 1, so a larger deviation means it was rescaled
        // and must meet the tighter bound.
        if (std::abs(scale - 1) > 1e-13) {
            ++rescaled;
            EXPECT_NEAR(s, 1, 1e-13) << c.where;
        }
    }
    EXPECT_GT(rescaled, 1);  // the synthetic shells at least
}

TEST(BasisNormalisation, OnePrimitiveShellsKeepTheirSign) {
    // Only the sign of the printed coefficient survives: 2.5 becomes 1, -0.3 becomes -1, and 0
    // stays 0.
    const std::vector<std::pair<double, double>> cases{{0.5, 1}, {-0.3, -1}, {0, 0}, {1, 1}, {-1, -1}, {2.5, 1}};
    for (const auto& [printed, expected] : cases) {
        TBasisData basis;
        AddShell(basis, 2, {{0.8, printed}});
        basis.NormalizeOrigCoefs();
        EXPECT_EQ(basis.Shell(0).prims[0].origcoef, expected) << printed;
    }
}

TEST(BasisNormalisation, ShellThatCannotBeNormalisedGetsZeros) {
    TBasisData basis;
    // With both coefficients 0 the self-overlap is 0 and has no finite inverse root; the result
    // must be plain zeros and a factor of 0, not NaN.
    AddShell(basis, 1, {{1.5, 0}, {0.4, 0}});
    basis.NormalizeOrigCoefs();
    EXPECT_EQ(basis.Shell(0).prims[0].origcoef, 0);
    EXPECT_EQ(basis.Shell(0).prims[1].origcoef, 0);
    EXPECT_EQ(GetFac(basis.Shell(0)), 0);
}

TEST(BasisNormalisation, RawPrimitiveCoefficientsBothWays) {
    TBasisData basis;
    AddShell(basis, 0, {{1, 1}});
    AddShell(basis, 3, {{0.7, 0.25}, {2.5, -0.5}});
    basis.CalculateCoefs();
    // The norm of an s primitive is (2 * exponent / pi)^(3/4), about 0.712705 for exponent 1.
    EXPECT_NEAR(basis.Shell(0).prims[0].coef, 0.712705, 5e-7);
    EXPECT_DOUBLE_EQ(basis.Shell(1).prims[1].coef, OrbitalNormCoef(3, 2.5) * -0.5);
    // Clears the contraction coefficients, so the values checked below can only have been
    // recovered from `coef`.
    for (TBasisShell& shell : basis.FFuncs)
        for (TBasisPrimitive& p : shell.prims) p.origcoef = 0;
    basis.UnderCalculateCoefs();
    EXPECT_DOUBLE_EQ(basis.Shell(0).prims[0].origcoef, 1);
    EXPECT_DOUBLE_EQ(basis.Shell(1).prims[0].origcoef, 0.25);
    EXPECT_DOUBLE_EQ(basis.Shell(1).prims[1].origcoef, -0.5);
}

TEST(BasisShellNumbers, SpHalvesShareTheSourceNumber) {
    TBasisData basis;
    AddShell(basis, 0, {{1, 1}});
    // Only the S half carries the flag; the P shell right after it takes the same number, and the
    // D shell goes on with 2.
    AddShell(basis, 0, {{1, 1}}).IsSpBeg = true;
    AddShell(basis, 1, {{1, 1}});
    AddShell(basis, 2, {{1, 1}});
    basis.CalculateOrigShells();
    std::vector<std::int32_t> nums;
    for (const TBasisShell& shell : basis.FFuncs) nums.push_back(shell.OrigShellNum);
    EXPECT_EQ(nums, (std::vector<std::int32_t>{0, 1, 1, 2}));
}

// A GAMESS listing: shells (unique atom, printed number 0-based, type).
struct TListedShell {
    std::int32_t unatom;
    std::int32_t num;
    std::int32_t type;
};

TBasisData Listing(const std::vector<TListedShell>& shells) {
    TBasisData basis;
    for (const TListedShell& s : shells) {
        // The exponent encodes the printed number, so a copied shell can be traced to its
        // original: number 7 has exponent 8.
        TBasisShell& shell = AddShell(basis, s.type, {{1.0 + s.num, 1}});
        shell.UnAtomNum = s.unatom;
        shell.Num = s.num;
        // A value no atom index can have, so a test can see whether atoms were assigned.
        shell.AtomNum = -7;
    }
    return basis;
}

std::vector<std::int32_t> AtomsOf(const TBasisData& basis) {
    std::vector<std::int32_t> res;
    for (const TBasisShell& shell : basis.FFuncs) res.push_back(shell.AtomNum);
    return res;
}

TEST(BasisUniqueAtoms, GapsInTheNumberingBecomeCopies) {
    // Shells 1-3 and 7-8 printed: the second unique atom stands for two atoms.
    TBasisData basis = Listing({{0, 0, 0}, {0, 1, 0}, {0, 2, 1}, {1, 6, 0}, {1, 7, 1}});
    ASSERT_TRUE(basis.DublicateUnique());
    // Shells 3 and 4 belong to atom 1, and their copies 5 and 6 to atom 2. The copies keep Num,
    // type and primitives of the originals.
    EXPECT_EQ(AtomsOf(basis), (std::vector<std::int32_t>{0, 0, 0, 1, 1, 2, 2}));
    EXPECT_EQ(basis.Shell(5).Num, 6);
    EXPECT_EQ(basis.Shell(6).PrimType, 1);
    EXPECT_EQ(basis.Shell(6).prims[0].exponent, 8);
    EXPECT_EQ(basis.Shell(4).UnAtomNum, 1);
}

TEST(BasisUniqueAtoms, ConsecutiveNumberingChangesNothing) {
    TBasisData basis = Listing({{0, 0, 0}, {0, 1, 1}, {1, 2, 0}, {2, 3, 0}});
    ASSERT_TRUE(basis.DublicateUnique());
    EXPECT_EQ(basis.ShellsCount(), 4);
    EXPECT_EQ(AtomsOf(basis), (std::vector<std::int32_t>{0, 0, 1, 2}));
    // An empty basis counts as success and stays empty.
    TBasisData empty;
    EXPECT_TRUE(empty.DublicateUnique());
    EXPECT_EQ(empty.ShellsCount(), 0);
}

TEST(BasisUniqueAtoms, AnAtomWithoutShellsCountsOnce) {
    TBasisData basis = Listing({{0, 0, 0}, {2, 1, 0}, {2, 2, 1}});
    ASSERT_TRUE(basis.DublicateUnique());
    // Unique atom 1 has no shells but still takes up an atom number, so the next shells belong to
    // atom 2, not 1.
    EXPECT_EQ(AtomsOf(basis), (std::vector<std::int32_t>{0, 2, 2}));
}

TEST(BasisUniqueAtoms, InconsistentListingsStayAsRead) {
    const std::vector<std::vector<TListedShell>> bad{
        {{1, 0, 0}, {0, 1, 0}},              // unique atoms out of order
        {{0, 5, 0}, {0, 2, 0}},              // numbers running backwards within an atom
        {{0, 0, 0}, {1, 100000, 0}},         // more copies than any point group allows
        {{0, 0, 0}, {-1, 1, 0}},             // a negative unique atom
    };
    for (const auto& shells : bad) {
        TBasisData basis = Listing(shells);
        // A refusal must come before anything is changed: the shell count stays the same and the
        // first shell still has the -7 from Listing.
        EXPECT_FALSE(basis.DublicateUnique());
        EXPECT_EQ(basis.ShellsCount(), static_cast<std::int32_t>(shells.size()));
        EXPECT_EQ(basis.Shell(0).AtomNum, -7);
    }
}

}  // namespace
}  // namespace qm
