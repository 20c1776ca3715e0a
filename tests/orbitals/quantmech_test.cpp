// Basis-function components: magnetic numbers, normalisation of primitives and
// components (checked against analytic overlaps), the spherical components through the
// Cartesian ones, labels and monomials.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "orbitals/QuantMech_u.h"
#include "gaussian_integrals.h"

namespace qm {
namespace {

using test::MonomialOverlap;
using test::Powers;

// Checks the component tables of s to h shells against values worked out independently: Gaussian
// overlaps from MonomialOverlap, tables written out by hand, and the letters in labels. A
// component is a triple of l, subnum and a spherical flag. PowersOf turns a Cartesian triple into
// exponents of x, y and z, and PowersOfLabel reads the same exponents from a label, so comparing
// the two ties the numbering of components to their names. The later tests go from labels to
// triples and back, then to the values of the monomials themselves.
Powers PowersOf(std::int32_t l, std::int32_t k) {
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int32_t c = 0;
    GetOrbTypePowers({static_cast<TOrbitalTypeNum>(l), k, false}, a, b, c);
    return {a, b, c};
}

// The powers a label spells by its letters X, Y and Z (upper or lower case).
Powers PowersOfLabel(std::string_view label) {
    Powers p{0, 0, 0};
    // Letters are only counted, so their order is lost: XYY and YYX both give {1, 2, 0}. Other
    // characters, such as a shell letter in front, add nothing.
    for (const char c : label) {
        if (c == 'X' || c == 'x') ++p[0];
        if (c == 'Y' || c == 'y') ++p[1];
        if (c == 'Z' || c == 'z') ++p[2];
    }
    return p;
}

TEST(QuantMechComponents, MagneticNumbers) {
    // Subnum 0 is m = 0, an odd subnum s is m = (s + 1) / 2 and an even one is m = -s / 2, so 9
    // gives 5 and 10 gives -5. The spherical rows and labels below rely on this order.
    const std::vector<std::int32_t> expected{0, 1, -1, 2, -2, 3, -3, 4, -4, 5, -5};
    for (std::int32_t s = 0; s < 11; ++s) EXPECT_EQ((TOrbitalType{5, s, true}.GetM()), expected[static_cast<std::size_t>(s)]);
}

TEST(QuantMechNormalisation, PrimitiveNormalisesXToTheL) {
    // The literal has six decimals, hence the wide tolerance; the next check compares the closed
    // form at full precision.
    EXPECT_NEAR(OrbitalNormCoef(0, 1), 0.712705, 5e-7);
    EXPECT_NEAR(OrbitalNormCoef(0, 1), std::pow(2 / std::numbers::pi, 0.75), 1e-15);
    for (std::int32_t l = 0; l <= 5; ++l)
        for (const double zeta : {0.0417, 1.0, 37.5, 5484.67}) {
            const Powers xl{l, 0, 0};
            const double n = OrbitalNormCoef(l, zeta);
            // The product of two Gaussians of exponent zeta has exponent 2 * zeta, which is what
            // the overlap takes. For l = 0 and zeta = 1 that is 0.712705 squared times (pi /
            // 2)^1.5, or 0.50795 * 1.96870 = 1.
            EXPECT_NEAR(n * n * MonomialOverlap(xl, xl, 2 * zeta), 1, 1e-12) << "l=" << l << " zeta=" << zeta;
        }
    // An l outside 0 to 5 yields 0 instead of an exception, so a function built with it vanishes.
    EXPECT_EQ(OrbitalNormCoef(6, 1), 0);
    EXPECT_EQ(OrbitalNormCoef(-1, 1), 0);
}

// Every Cartesian component, its factor times the x^l normalisation, is a normalised
// Gaussian; the monomial matches the GAMESS label.
TEST(QuantMechNormalisation, CartesianComponentsAreNormalised) {
    for (std::int32_t l = 0; l <= 5; ++l) {
        // This coefficient normalises x^l alone. Mixed monomials have smaller overlaps and need
        // the extra factor of AdditionNormCoef: the self-overlap of xy is a third of that of xx,
        // so its factor has to be sqrt(3).
        const double nl = OrbitalNormCoef(l, 1);
        for (std::int32_t k = 0; k < ShellComponentsCount(l, false); ++k) {
            const Powers p = PowersOf(l, k);
            EXPECT_EQ(p[0] + p[1] + p[2], l);
            // An s function has no coordinate letters to compare, so the label check starts at p.
            if (l > 0) {
                EXPECT_EQ(p, PowersOfLabel(GamessOrbCoordNames()[static_cast<std::size_t>(l)].names[static_cast<std::size_t>(k)]));
            }
            const double f = AdditionNormCoef(l, k, false) * nl;
            EXPECT_NEAR(f * f * MonomialOverlap(p, p, 2), 1, 1e-12) << "l=" << l << " k=" << k;
        }
    }
}

// The renormalised table: each spherical component over the normalised Cartesian ones is
// normalised and orthogonal to the others of its shell (H m = +-2 and +-4 included).
TEST(QuantMechNormalisation, SphericalComponentsAreOrthonormal) {
    const TGaussInternalFuncsCoefs& t = GaussInternalFuncsCoefs();
    for (std::int32_t l = 2; l <= 5; ++l) {
        const auto ul = static_cast<std::size_t>(l);
        const double nl = OrbitalNormCoef(l, 1);
        const std::int32_t nc = ShellComponentsCount(l, false);
        for (std::int32_t i = 0; i < ShellComponentsCount(l, true); ++i)
            for (std::int32_t j = 0; j <= i; ++j) {
                // The Cartesian functions of a shell are not orthogonal, so the double sum must
                // keep the cross terms. For the d row -0.5, -0.5, 1 the squares add up to 1.5;
                // normalised xx, yy and zz overlap pairwise by 1/3, which adds 2 * (0.25 - 0.5 -
                // 0.5) / 3 = -0.5 and leaves 1. The overlap is symmetric, so pairs with j <= i are
                // enough.
                double s = 0;
                for (std::int32_t a = 0; a < nc; ++a)
                    for (std::int32_t b = 0; b < nc; ++b)
                        s += t[ul][static_cast<std::size_t>(i)][static_cast<std::size_t>(a)] *
                             t[ul][static_cast<std::size_t>(j)][static_cast<std::size_t>(b)] *
                             AdditionNormCoef(l, a, false) * AdditionNormCoef(l, b, false) * nl * nl *
                             MonomialOverlap(PowersOf(l, a), PowersOf(l, b), 2);
                EXPECT_NEAR(s, i == j ? 1 : 0, 1e-12) << "l=" << l << " components " << i << ", " << j;
            }
    }
    // In the h shell subnum 3 is m = 2 and subnum 8 is m = -4.
    EXPECT_DOUBLE_EQ(AdditionNormCoef(5, 3, true), std::sqrt(420.0));
    EXPECT_DOUBLE_EQ(AdditionNormCoef(5, 8, true), std::sqrt(315.0));
}

TEST(QuantMechNormalisation, DComponentsThroughCartesianOnes) {
    const auto& d = GaussInternalFuncsCoefs()[2];
    // Normalised xx and yy overlap by 1/3, so h * (xx - yy) has the norm 2 * h * h * (1 - 1/3) = 2
    // * 0.75 * 2/3 = 1.
    const double h = std::sqrt(3.0) / 2;
    // Rows by spherical subnum, columns xx, yy, zz, xy, xz, yz.
    const std::vector<std::vector<double>> expected{{-0.5, -0.5, 1, 0, 0, 0},
                                                    {0, 0, 0, 0, 1, 0},
                                                    {0, 0, 0, 0, 0, 1},
                                                    {h, -h, 0, 0, 0, 0},
                                                    {0, 0, 0, 1, 0, 0}};
    for (std::size_t j = 0; j < expected.size(); ++j)
        for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(d[j][k], expected[j][k], 1e-15) << j << ", " << k;
    // Components that do not exist stay 0.
    EXPECT_EQ(d[5][0], 0);
    // Rows of a d shell end at 4 and columns at 5, so this read and the one before it are each one
    // past the d block.
    EXPECT_EQ(d[0][6], 0);
}

TEST(QuantMechNormalisation, FactorsOutsideTheTablesAreOne) {
    EXPECT_EQ(AdditionNormCoef(0, 0, false), 1);
    EXPECT_EQ(AdditionNormCoef(1, 2, true), 1);
    EXPECT_EQ(AdditionNormCoef(2, 0, true), 1);
    // A component index past the shell, a negative one or an l above the tables gives the neutral
    // factor 1, whereas OrbitalNormCoef answers an unsupported l with 0.
    EXPECT_EQ(AdditionNormCoef(2, 30, false), 1);
    EXPECT_EQ(AdditionNormCoef(7, 3, false), 1);
    EXPECT_EQ(AdditionNormCoef(3, -1, true), 1);
}

// One row of the label table: the parser to call, its input, and the expected l, subnum and
// spherical flag.
struct TLabelCase {
    char program;  // 'g' Gaussian, 'm' GAMESS, 'o' ORCA
    std::string label;
    TOrbitalType expected;
};

// GoogleTest finds this overload through the namespace of TLabelCase, so it has to stay beside the
// type; a failing case then shows its program letter and label.
void PrintTo(const TLabelCase& c, std::ostream* os) { *os << c.program << " \"" << c.label << '"'; }

class QuantMechLabels : public ::testing::TestWithParam<TLabelCase> {};

TEST_P(QuantMechLabels, Component) {
    const TLabelCase& c = GetParam();
    // The ORCA parser is the last branch and takes any letter other than 'g' and 'm', so a further
    // program needs a branch of its own.
    const TOrbitalType got = c.program == 'g' ? GaussOrbType(c.label)
                             : c.program == 'm' ? GamessOrbType(c.label)
                                                : OrcaOrbType(c.label);
    EXPECT_EQ(got, c.expected);
}

// A label that cannot be read falls back to l = 0, subnum 0. ORCA's parser marks this with the
// spherical flag, so "2qq" differs from a real "1s"; with the other two, "QQ" or "XYZW" gives the
// same triple as "S". ORCA's leading shell number does not affect the result, and a signed m
// becomes a subnum: "4f-3" is subnum 6, "5h+5" is subnum 9.
INSTANTIATE_TEST_SUITE_P(
    Table, QuantMechLabels,
    ::testing::Values(TLabelCase{'o', "2pz", {1, 2, false}}, TLabelCase{'o', "3dx2y2", {2, 3, true}},
                      TLabelCase{'o', "2qq", {0, 0, true}}, TLabelCase{'o', "1s", {0, 0, false}},
                      TLabelCase{'o', "12dz2", {2, 0, true}}, TLabelCase{'o', "4f-3", {3, 6, true}},
                      TLabelCase{'o', "5h+5", {5, 9, true}}, TLabelCase{'o', "7", {0, 0, true}},
                      TLabelCase{'o', "", {0, 0, true}}, TLabelCase{'g', "D+1", {2, 1, true}},
                      TLabelCase{'g', "XXY", {3, 3, false}}, TLabelCase{'g', "PX", {1, 0, false}},
                      TLabelCase{'g', "S", {0, 0, false}}, TLabelCase{'g', "D 0", {2, 0, true}},
                      TLabelCase{'g', "XYY", {3, 5, false}}, TLabelCase{'g', "ZZZZ", {4, 2, false}},
                      TLabelCase{'g', "XXYYZ", {5, 18, false}}, TLabelCase{'g', "H-5", {5, 10, true}},
                      TLabelCase{'g', "QQ", {0, 0, false}}, TLabelCase{'g', "", {0, 0, false}},
                      TLabelCase{'m', "YYX", {3, 5, false}}, TLabelCase{'m', "X", {1, 0, false}},
                      TLabelCase{'m', "ZZXY", {4, 14, false}}, TLabelCase{'m', "YYZZX", {5, 20, false}},
                      TLabelCase{'m', "S", {0, 0, false}}, TLabelCase{'m', "XYZW", {0, 0, false}}));

// Every label of every table leads back to its component, and Gaussian's and GAMESS's
// Cartesian labels spell the component's monomial.
TEST(QuantMechLabelTables, EveryLabelRoundTrips) {
    for (std::int32_t l = 0; l <= 5; ++l) {
        const auto ul = static_cast<std::size_t>(l);
        for (std::int32_t k = 0; k < ShellComponentsCount(l, false); ++k) {
            const auto uk = static_cast<std::size_t>(k);
            const TOrbitalType cart{static_cast<TOrbitalTypeNum>(l), k, false};
            const std::string_view gauss = GaussOrbCoordNames()[ul].names[uk];
            const std::string_view gamess = GamessOrbCoordNames()[ul].names[uk];
            EXPECT_EQ(GaussOrbType(gauss), cart) << gauss;
            // The s shell is looked up by the literal "S" and not by its entry in the GAMESS
            // table.
            EXPECT_EQ(GamessOrbType(l == 0 ? "S" : gamess), cart) << gamess;
            if (l > 0) {
                // Gaussian's p labels carry the shell letter in front, as in PX, and it is cut off
                // so that just the coordinate is left.
                EXPECT_EQ(PowersOfLabel(l == 1 ? gauss.substr(1) : gauss), PowersOf(l, k)) << gauss;
            }
        }
        for (std::int32_t j = 0; j < ShellComponentsCount(l, true); ++j) {
            const auto uj = static_cast<std::size_t>(j);
            if (l >= 2) {
                // Gaussian's table keeps Cartesian labels at index l and spherical ones at l + 6,
                // so d is at 8 and h at 11.
                EXPECT_EQ(GaussOrbType(GaussOrbCoordNames()[ul + 6].names[uj]),
                          (TOrbitalType{static_cast<TOrbitalTypeNum>(l), j, true}));
            }
            // The ORCA table holds the label without its shell number, so one is put in front to
            // form what the parser reads. Labels of s and p come back with the spherical flag off,
            // hence l >= 2.
            EXPECT_EQ(OrcaOrbType(std::string("3") + std::string(OrcaOrbCoordNames()[ul].names[uj])),
                      (TOrbitalType{static_cast<TOrbitalTypeNum>(l), j, l >= 2}));
        }
    }
}

// Gaussian's and Molden's position tables are permutations whose labels follow the
// printed order.
TEST(QuantMechLabelTables, GaussianPrintedOrders) {
    // The power of x rises slowest, then that of y, and z takes the rest. The g list below follows
    // the same pattern; the f list does not.
    const std::vector<std::string> printedh{"ZZZZZ", "YZZZZ", "YYZZZ", "YYYZZ", "YYYYZ", "YYYYY", "XZZZZ",
                                            "XYZZZ", "XYYZZ", "XYYYZ", "XYYYY", "XXZZZ", "XXYZZ", "XXYYZ",
                                            "XXYYY", "XXXZZ", "XXXYZ", "XXXYY", "XXXXZ", "XXXXY", "XXXXX"};
    // HOrbsGaussOrder maps a printed position to a component number. The 21 labels spell 21
    // different monomials, so a match at every position also rules out a repeated entry.
    for (std::size_t k = 0; k < printedh.size(); ++k)
        EXPECT_EQ(PowersOf(5, HOrbsGaussOrder[k]), PowersOfLabel(printedh[k])) << printedh[k];
    const std::vector<std::string> printedg{"ZZZZ", "YZZZ", "YYZZ", "YYYZ", "YYYY", "XZZZ", "XYZZ", "XYYZ",
                                            "XYYY", "XXZZ", "XXYZ", "XXYY", "XXXZ", "XXXY", "XXXX"};
    for (std::size_t k = 0; k < printedg.size(); ++k)
        EXPECT_EQ(PowersOf(4, GOrbsGaussOrder[k]), PowersOfLabel(printedg[k])) << printedg[k];
    const std::vector<std::string> printedf{"XXX", "YYY", "ZZZ", "XYY", "XXY", "XXZ", "XZZ", "YZZ", "YYZ", "XYZ"};
    for (std::size_t k = 0; k < printedf.size(); ++k) {
        EXPECT_EQ(PowersOf(3, FOrbsGaussOrder[k]), PowersOfLabel(printedf[k])) << printedf[k];
        // Both f tables are held to one list, so Gaussian's and Molden's orders must agree at all
        // ten positions.
        EXPECT_EQ(PowersOf(3, FOrbsMoldenOrder[k]), PowersOfLabel(printedf[k])) << printedf[k];
    }
}

TEST(QuantMechLabelTables, ComponentNames) {
    // The letters follow the GAMESS label YYX, while Gaussian's label for the same component is
    // XYY.
    EXPECT_EQ(OrbTypeName({3, 5, false}), "Fyyx");
    EXPECT_EQ(OrbTypeName({4, 8, true}), "G-4");
    EXPECT_EQ(OrbTypeName({3, 0, true}), "F 0");
    EXPECT_EQ(OrbTypeName({2, 1, true}), "D+1");
    EXPECT_EQ(OrbTypeName({1, 0, false}), "Px");
    EXPECT_EQ(OrbTypeName({2, 3, false}), "Dxy");
    EXPECT_EQ(OrbTypeName({0, 0, false}), "S");
    EXPECT_EQ(OrbTypeName({5, 20, false}), "Hyyzzx");
    EXPECT_EQ(OrbTypeName({2, 9, true}), "D");  // no such component: the letter alone
    // An unknown shell gives an empty name, unlike a missing component of a known shell.
    EXPECT_EQ(OrbTypeName({6, 0, false}), "");
}

TEST(QuantMechMonomials, ComponentValues) {
    const double x = 0.7;
    // With y negative, a wrong parity of its power shows up as a wrong sign.
    const double y = -1.3;
    const double z = 2.1;
    EXPECT_EQ(GetOrbitalSumxyz({0, 0, false}, x, y, z), 1);
    EXPECT_DOUBLE_EQ(GetOrbitalSumxyz({1, 1, false}, x, y, z), y);
    EXPECT_DOUBLE_EQ(GetOrbitalSumxyz({3, 5, false}, x, y, z), x * y * y);
    EXPECT_DOUBLE_EQ(GetOrbitalSumxyz({5, 17, false}, x, y, z), x * y * z * z * z);
    // A component that does not exist contributes 0.
    EXPECT_EQ(GetOrbitalSumxyz({2, 40, false}, x, y, z), 0);
}

// The mixed monomials from the pure powers: all of them up to the degree asked for, none
// beyond it and none that is not marked.
TEST(QuantMechMonomials, MixedPowersFromPurePowers) {
    const double x = 1.1;
    const double y = -0.6;
    const double z = 1.7;
    // Degree 1 allows no mixed monomial at all, 5 is the highest that gets filled, and 7 checks
    // that asking for more changes nothing.
    for (const std::int32_t maxdeg : {1, 3, 5, 7}) {
        TFullCoordsArr vals{};
        // The value -99 marks an untouched entry; no expected product comes near it, the largest
        // pure power being 1.7^5, about 14.2.
        for (auto& a : vals)
            for (auto& b : a) b.fill(-99);
        for (std::size_t i = 0; i < 6; ++i) {
            vals[i][0][0] = std::pow(x, i);
            vals[0][i][0] = std::pow(y, i);
            vals[0][0][i] = std::pow(z, i);
        }
        TNeedCoordsArr need{};
        for (auto& a : need)
            for (auto& b : a) b.fill(true);
        // Leaving xyz unmarked also shows that higher products do not build on it: x^2yz must come
        // out right while the xyz entry still holds -99.
        need[1][1][1] = false;
        CalculateCoordsArrXY(vals, need, maxdeg);
        CalculateCoordsArrZ(vals, need, maxdeg);
        for (std::int32_t i = 0; i < 6; ++i)
            for (std::int32_t j = 0; j < 6; ++j)
                for (std::int32_t k = 0; k < 6; ++k) {
                    const double got = vals[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)][static_cast<std::size_t>(k)];
                    // Counts the axes with a nonzero power. Entries with fewer than two are the
                    // inputs written above and are skipped.
                    const bool mixed = (i > 0) + (j > 0) + (k > 0) >= 2;
                    const std::int32_t degree = i + j + k;
                    if (!mixed) continue;
                    // The fixed limit 5 matters when maxdeg is 7: x^3y^3 has indices inside the
                    // array, but its degree 6 must leave it untouched.
                    if (degree > 5 || degree > maxdeg || (i == 1 && j == 1 && k == 1))
                        EXPECT_EQ(got, -99) << i << j << k << " maxdeg " << maxdeg;
                    else
                        EXPECT_NEAR(got, std::pow(x, i) * std::pow(y, j) * std::pow(z, k), 1e-13)
                            << i << j << k << " maxdeg " << maxdeg;
                }
    }
}

}  // namespace
}  // namespace qm
