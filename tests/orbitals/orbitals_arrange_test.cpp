// Orbital sets rearranged: AO permutations, other programs' orders within shells, and
// spherical AOs turned into Cartesian ones (checked by the MOs' values in space).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "foundation/qm_exception.h"
#include "orbital_sets.h"

namespace qm {
namespace {

using test::AddShell;

TEST(OrbitalsArrange, SpecifiedOrderMovesRecordsAndRows) {
    TOrbitalsMatrix set;
    set.SetCount(2, 5);
    for (std::int32_t i = 0; i < 5; ++i) {
        set.FAtomOrbitalsData[static_cast<std::size_t>(i)].orbname = "ao" + std::to_string(i);
        set.Coef(i, 0) = i;
        set.Coef(i, 1) = 10 * i;
    }
    set.ArrangeAOsInSpecifiedOrder({2, 0, 4, 1, 3});
    const std::vector<std::int32_t> from{2, 0, 4, 1, 3};
    for (std::int32_t p = 0; p < 5; ++p) {
        const std::int32_t old = from[static_cast<std::size_t>(p)];
        EXPECT_EQ(set.FAtomOrbitalsData[static_cast<std::size_t>(p)].orbname, "ao" + std::to_string(old));
        EXPECT_EQ(set.Coef(p, 0), old);
        EXPECT_EQ(set.Coef(p, 1), 10 * old);
    }
}

TEST(OrbitalsArrange, ListThatIsNoPermutationChangesNothing) {
    const std::vector<std::vector<std::int32_t>> bad{{0, 1, 1, 3}, {0, 1, 2}, {0, 1, 2, 3, 3}, {0, 1, 2, 4},
                                                     {-1, 0, 1, 2}, {}};
    for (const auto& newnums : bad) {
        TOrbitalsMatrix set;
        set.SetCount(1, 4);
        for (std::int32_t i = 0; i < 4; ++i) set.Coef(i, 0) = i;
        try {
            set.ArrangeAOsInSpecifiedOrder(newnums);
            ADD_FAILURE() << "no exception for a list of " << newnums.size();
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), "Encountered a problem arranging AO orbitals.");
        }
        for (std::int32_t i = 0; i < 4; ++i) EXPECT_EQ(set.Coef(i, 0), i);
    }
}

// A Cartesian H shell in the internal order goes into Gaussian's order and back.
TEST(OrbitalsArrange, HShellIntoGaussiansOrderAndBack) {
    TBasisData basis;
    AddShell(basis, 0, false);
    AddShell(basis, 5, false);
    AddShell(basis, 2, true);
    TOrbitalsMatrix set;
    test::MakeBoundSet(set, basis, 1);
    ASSERT_EQ(set.FYCount, 1 + 21 + 5);
    for (std::int32_t i = 0; i < set.FYCount; ++i) set.Coef(i, 0) = i;
    set.ArrangeAOsInGaussOrder();
    std::vector<std::int32_t> expected{0};
    expected.insert(expected.end(), HOrbsGaussOrder.begin(), HOrbsGaussOrder.end());
    for (std::int32_t j = 0; j < 5; ++j) expected.push_back(j);
    EXPECT_EQ(test::Subnums(set), expected);
    for (std::int32_t k = 0; k < 21; ++k) EXPECT_EQ(set.Coef(1 + k, 0), 1 + HOrbsGaussOrder[static_cast<std::size_t>(k)]);

    // Back into the GAMESS order within a Cartesian basis.
    basis.Shell(2).SetInternal(false);
    TOrbitalsMatrix cart;
    test::MakeBoundSet(cart, basis, 1);
    for (std::int32_t k = 0; k < 21; ++k)
        cart.FAtomOrbitalsData[static_cast<std::size_t>(1 + k)].orbtype.subnum = HOrbsGaussOrder[static_cast<std::size_t>(k)];
    for (std::int32_t i = 0; i < cart.FYCount; ++i) cart.Coef(i, 0) = cart.FAtomOrbitalsData[static_cast<std::size_t>(i)].orbtype.subnum;
    cart.ArrangeAOsInGAMESSOrder();
    for (std::int32_t k = 0; k < 21; ++k) {
        EXPECT_EQ(cart.FAtomOrbitalsData[static_cast<std::size_t>(1 + k)].orbtype.subnum, k);
        EXPECT_EQ(cart.Coef(1 + k, 0), k);
    }
}

TEST(OrbitalsArrange, ShellsThatDoNotFitRaise) {
    TBasisData basis;
    AddShell(basis, 2, true);
    TOrbitalsMatrix set;
    test::MakeBoundSet(set, basis, 1);
    EXPECT_THROW(set.ArrangeAOsInGAMESSOrder(), Exception);  // 5 AOs for a 6-component span
    set.FAtomOrbitalsData[4].orbtype.subnum = 0;                // two AOs claim subnum 0
    EXPECT_THROW(set.ArrangeAOsInGaussOrder(), Exception);
    TOrbitalsMatrix unbound;
    unbound.SetCount(1, 1);
    EXPECT_THROW(unbound.ArrangeAOsInGaussOrder(), Exception);
}

// The example of a pure D(m=0) MO: on xx, yy, zz it is -0.5, -0.5, +1.
TEST(OrbitalsConversion, PureDZeroGivesItsCartesianCoefficients) {
    TBasisData basis;
    AddShell(basis, 2, true, 0);
    AddShell(basis, 0, false, 1);
    TOrbitalsMatrixList list;
    test::MakeBoundList(list, basis, 1, 2, TIntArray{8, 1});
    TOrbitalsMatrix& set = list.GetMatrix(0);
    set.Coef(0, 0) = 1;
    set.Coef(5, 1) = 0.5;
    set.FMolOrbitalsData[0].name = "d";
    set.FMolOrbitalsData[1].HasMixedSpinData = true;

    const auto cart = set.DublicateWithoutInternalFuncs();
    ASSERT_EQ(cart->FYCount, 7);
    ASSERT_EQ(cart->FXCount, 2);
    const std::vector<double> expected{-0.5, -0.5, 1, 0, 0, 0};
    for (std::int32_t k = 0; k < 6; ++k) EXPECT_NEAR(cart->Coef(k, 0), expected[static_cast<std::size_t>(k)], 1e-15);
    EXPECT_EQ(cart->Coef(6, 1), 0.5);
    EXPECT_EQ(cart->FMolOrbitalsData[0].name, "d");
    EXPECT_TRUE(cart->FMolOrbitalsData[1].HasMixedSpinData);  // chosen MOs are copied whole
    const TAtomOrbitalData& xy = cart->FAtomOrbitalsData[3];
    EXPECT_EQ(xy.orbtype, (TOrbitalType{2, 3, false}));
    EXPECT_EQ(xy.orbname, "D");
    EXPECT_EQ(xy.atomname, "O");
    EXPECT_EQ(xy.shellnum, 0);
    EXPECT_EQ(xy.basisfunc, &basis.Shell(0));
    EXPECT_TRUE(cart->MatExisting);
    EXPECT_EQ(cart->FBasisData, &basis);

    // One MO only: the other keeps an empty record and zero coefficients.
    const auto one = set.DublicateWithoutInternalFuncs(1);
    EXPECT_EQ(one->Coef(0, 0), 0);
    EXPECT_EQ(one->Coef(2, 0), 0);
    EXPECT_EQ(one->FMolOrbitalsData[0].name, "");
    EXPECT_EQ(one->Coef(6, 1), 0.5);
    // A set shorter than its basis does not convert into a usable set.
    TOrbitalsMatrix shorter;
    shorter.Assign(set);
    shorter.SetCount(2, 3);
    shorter.FBasisData = &basis;
    shorter.MatExisting = true;
    EXPECT_FALSE(shorter.DublicateWithoutInternalFuncs()->MatExisting);
}

// ---------------------------------------------------------------------------------------
// The values of MOs in space, summed here from the monomials, the components' factors and
// the primitives: a set with spherical D to H shells on several centres and the same set
// converted to Cartesian AOs give the same values everywhere.

struct TCentre {
    double x, y, z;  // bohr
};

double RadialPart(const TBasisShell& shell, double r2) {
    double res = 0;
    for (const TBasisPrimitive& p : shell.prims) res += p.coef * std::exp(-p.exponent * r2);
    return res;
}

// The value of normalised component `t` of a shell at the offset (x, y, z), without the
// radial part: a Cartesian one is its factor times its monomial; a spherical one its
// factor times its (unnormalised) solid harmonic over the monomials.
double AngularPart(const TOrbitalType& t, double x, double y, double z) {
    if (!t.Internal || t.typenum < 2) return AdditionNormCoef(t) * GetOrbitalSumxyz(t, x, y, z);
    const auto& row = GaussInternalFuncsRawCoefs()[static_cast<std::size_t>(t.typenum)][static_cast<std::size_t>(t.subnum)];
    double sum = 0;
    for (std::int32_t k = 0; k < ShellComponentsCount(t.typenum, false); ++k)
        sum += row[static_cast<std::size_t>(k)] * GetOrbitalSumxyz({t.typenum, k, false}, x, y, z);
    return AdditionNormCoef(t) * sum;
}

// The values of all MOs of a set at one point.
std::vector<double> MOValues(const TOrbitalsMatrix& set, const std::vector<TCentre>& centres, const TCentre& at) {
    std::vector<double> values(static_cast<std::size_t>(set.FXCount), 0.0);
    for (std::int32_t i = 0; i < set.FYCount; ++i) {
        const TAtomOrbitalData& ao = set.FAtomOrbitalsData[static_cast<std::size_t>(i)];
        const TCentre& c = centres[static_cast<std::size_t>(ao.basisfunc->AtomNum)];
        const double x = at.x - c.x;
        const double y = at.y - c.y;
        const double z = at.z - c.z;
        const double aovalue = AngularPart(ao.orbtype, x, y, z) * RadialPart(*ao.basisfunc, x * x + y * y + z * z);
        for (std::int32_t mo = 0; mo < set.FXCount; ++mo) values[static_cast<std::size_t>(mo)] += set.Coef(i, mo) * aovalue;
    }
    return values;
}

TEST(OrbitalsConversion, MOValuesInSpaceAreKept) {
    std::mt19937 rng(271828);
    std::uniform_real_distribution<double> uni(0, 1);
    const std::vector<TCentre> centres{{0, 0, 0}, {1.4, -0.3, 0.8}, {-0.9, 1.7, -0.5}};
    TBasisData basis;
    for (std::int32_t atom = 0; atom < 3; ++atom)
        for (const std::int32_t l : {0, 1, 2, 3, 4, 5, 2, 1}) {
            const std::int32_t prims = 1 + static_cast<std::int32_t>(uni(rng) * 3);
            TBasisShell& shell = basis.AddFunc(prims);
            shell.PrimType = l;
            shell.SetInternal(l >= 2 && (atom != 1 || l != 2));  // one Cartesian D shell stays
            shell.AtomNum = atom;
            for (TBasisPrimitive& p : shell.prims) {
                p.exponent = 0.2 + 3 * uni(rng);
                p.origcoef = uni(rng) - 0.3;
            }
        }
    basis.NormalizeOrigCoefs();
    basis.CalculateCoefs();

    TOrbitalsMatrix set;
    test::MakeBoundSet(set, basis, 6);
    // The spherical AOs of each shell are listed in reverse: each one's own component,
    // not its place, must decide its row of the table.
    for (std::int32_t s = 0, first = 0; s < basis.ShellsCount(); ++s) {
        const std::int32_t n = basis.Shell(s).ComponentsCount();
        if (basis.Shell(s).finternal && basis.Shell(s).PrimType >= 2)
            std::reverse(set.FAtomOrbitalsData.begin() + first, set.FAtomOrbitalsData.begin() + first + n);
        first += n;
    }
    for (double& c : set.FCoefs) c = 2 * uni(rng) - 1;

    const auto cart = set.DublicateWithoutInternalFuncs();
    EXPECT_EQ(cart->FYCount, basis.DublicateWithoutInternalFuncs()->GetAOsCount());
    double largest = 0;
    for (std::int32_t point = 0; point < 100; ++point) {
        const TCentre at{4 * uni(rng) - 2, 4 * uni(rng) - 2, 4 * uni(rng) - 2};
        const std::vector<double> sph = MOValues(set, centres, at);
        const std::vector<double> cartesian = MOValues(*cart, centres, at);
        for (std::size_t mo = 0; mo < sph.size(); ++mo) {
            EXPECT_NEAR(cartesian[mo], sph[mo], 1e-10) << "point " << point << " MO " << mo;
            largest = std::max(largest, std::abs(sph[mo]));
        }
    }
    EXPECT_GT(largest, 0.1);  // the points reach where the MOs live
}

// ---------------------------------------------------------------------------------------

TEST(OrbitalsListCopy, WithoutSphericalFunctionsTheBasisIsShared) {
    TBasisData basis;
    AddShell(basis, 0, false);
    AddShell(basis, 2, false);
    TOrbitalsMatrixList list;
    test::MakeBoundList(list, basis, 1, 2, TIntArray{6});
    list.OrbExisting = true;
    TOrbitalsMatrixList copy;
    copy.Assign(list, true);
    EXPECT_EQ(copy.BasisData(), &basis);
    EXPECT_FALSE(copy.FHasOwnBasisData());
    EXPECT_EQ(copy.GetMatrix(0).FYCount, 7);
    EXPECT_TRUE(copy.OrbExisting);
}

TEST(OrbitalsListCopy, ConvertedCopyOwnsACartesianBasis) {
    TBasisData basis;
    AddShell(basis, 1, false, 0);
    AddShell(basis, 2, true, 0);
    AddShell(basis, 2, true, 1);
    TOrbitalsMatrixList list;
    test::MakeBoundList(list, basis, 2, 3, TIntArray{26, 8});
    for (std::int32_t i = 0; i < 2; ++i) list.GetMatrix(i).Coef(3, 0) = 1;  // D(m=0) of the first D shell
    list.GetMatrix(1).MatExisting = false;
    list.OrbExisting = true;
    list.FName = "Alpha MOs";

    TOrbitalsMatrixList copy;
    copy.Assign(list, true);
    ASSERT_TRUE(copy.FHasOwnBasisData());
    const TBasisData& twin = *copy.BasisData();
    EXPECT_NE(&twin, &basis);
    EXPECT_EQ(twin.GetAOsCount(), 3 + 6 + 6);
    EXPECT_TRUE(basis.Shell(1).finternal);  // the list's own basis is not touched
    ASSERT_EQ(copy.Count(), 2);
    const TOrbitalsMatrix& first = copy.GetMatrix(0);
    EXPECT_EQ(first.FYCount, 15);
    EXPECT_EQ(first.FBasisData, &twin);
    EXPECT_TRUE(first.MatExisting);
    EXPECT_FALSE(copy.GetMatrix(1).MatExisting);
    EXPECT_NEAR(first.Coef(5, 0), 1, 1e-15);  // zz of the first D shell
    EXPECT_EQ(first.FAtomOrbitalsData[14].atomname, "O");
    for (const TAtomOrbitalData& ao : first.FAtomOrbitalsData) {
        ASSERT_NE(ao.basisfunc, nullptr);
        EXPECT_EQ(ao.basisfunc, &twin.Shell(ao.shellnum));
    }
    EXPECT_EQ(copy.FName, "Alpha MOs");

    // Without conversion the same list is shared as it is.
    TOrbitalsMatrixList plain;
    plain.Assign(list, false);
    EXPECT_EQ(plain.BasisData(), &basis);
    EXPECT_EQ(plain.GetMatrix(0).FYCount, 13);
    // Copying again releases the owned twin and shares.
    copy.Assign(list, false);
    EXPECT_FALSE(copy.FHasOwnBasisData());
    EXPECT_EQ(copy.GetMatrix(0).FAtomOrbitalsData[4].basisfunc, &basis.Shell(1));
}

}  // namespace
}  // namespace qm
