// The atom correspondence of a symmetry operation: candidates within the matching
// tolerances, elimination of ambiguous candidates, the order check and the
// displacements; pairing with another molecule.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <random>
#include <vector>

#include "foundation/qm_exception.h"
#include "molecule/MolData_axes.h"
#include "molecule/MolData_symmetry.h"
#include "molecule/MolData_u.h"
#include "molecule/moldata_test_helpers.h"
#include "platform/recording_ui_services.h"
#include "platform/ui_services.h"

namespace qm {
namespace {

using test::MakeMol;
using test::Values;

constexpr double pi = std::numbers::pi;

// The default tolerances for every test; the previous values are put back.
class SymmetryCorrespondence : public ::testing::Test {
protected:
    void SetUp() override {
        savedmax_ = MaxPossibleDist;
        savedbase_ = BaseMaxPossibleDist;
        SetMaxPossibleDistances(1.0, 2.0);
    }
    void TearDown() override { SetMaxPossibleDistances(savedmax_, savedbase_); }

private:
    double savedmax_ = 1.0;
    double savedbase_ = 2.0;
};

TVectsArray Images(const TMolData& mol, const TRotMatrix& m) {
    TVectsArray res;
    for (const TAtomInfo& a : mol.Atoms()) res.Add(RotateVect(a.Pos, m));
    return res;
}

TEST_F(SymmetryCorrespondence, PairsSlightlyDistortedAtoms) {
    const TMolData mol = MakeMol({{1, {0, 0, 1}}, {1, {0, 0, -1.05}}});
    double ave = -1;
    double mx = -1;
    const std::optional<TIntArray> nums =
        mol.FindCompNumsForRotation(AxisRotationMatrix({1, 0, 0}, pi), mol.DetermineIdents(), ave, mx);
    ASSERT_TRUE(nums);
    EXPECT_EQ(Values(*nums), (std::vector<std::int32_t>{1, 0}));
    EXPECT_NEAR(ave, 0.05, 1e-12);
    EXPECT_NEAR(mx, 0.05, 1e-12);
}

TEST_F(SymmetryCorrespondence, AtomOnTheAxisCorrespondsToItself) {
    // Water with its twofold axis along z, the oxygen slightly off the axis.
    const TMolData mol = MakeMol({{8, {0.02, 0, 0.12}}, {1, {0.76, 0, -0.47}}, {1, {-0.75, 0, -0.46}}});
    double ave = 0;
    double mx = 0;
    const std::optional<TIntArray> nums =
        mol.FindCompNumsForRotation(ZAxisRotationMatrix(pi), mol.DetermineIdents(), ave, mx);
    ASSERT_TRUE(nums);
    EXPECT_EQ(Values(*nums), (std::vector<std::int32_t>{0, 2, 1}));
    EXPECT_NEAR(mx, 0.04, 1e-9);  // the oxygen moves by twice its distance from the axis
}

TEST_F(SymmetryCorrespondence, DifferentElementsNeverCorrespond) {
    // The chlorine's image lands 0.1 A from the carbon and 3 A from the chlorine.
    const TMolData mol = MakeMol({{17, {1.5, 0, 0}}, {6, {-1.4, 0, 0}}});
    double ave = 0;
    double mx = 0;
    EXPECT_FALSE(mol.FindCompNumsForRotation(ZAxisRotationMatrix(pi), mol.DetermineIdents(), ave, mx));
}

TEST_F(SymmetryCorrespondence, WrongCycleLengthFailsTheOrderCheck) {
    // Three atoms on a triangle and images that permute them cyclically; as an operation
    // of order 3 the correspondence stands, as one of order 2 it does not.
    const TMolData mol = MakeMol({{6, {1, 0, 0}}, {6, {-0.5, 0.866025403784, 0}}, {6, {-0.5, -0.866025403784, 0}}});
    const TVectsArray images = Images(mol, ZAxisRotationMatrix(2 * pi / 3));
    double ave = 0;
    double mx = 0;
    const std::optional<TIntArray> three = mol.FindCompNumsForCoords(images, mol.DetermineIdents(), 3, ave, mx);
    ASSERT_TRUE(three);
    EXPECT_EQ(Values(*three), (std::vector<std::int32_t>{2, 0, 1}));
    EXPECT_FALSE(mol.FindCompNumsForCoords(images, mol.DetermineIdents(), 2, ave, mx));
    // Order 0: no check.
    EXPECT_TRUE(mol.FindCompNumsForCoords(images, mol.DetermineIdents(), 0, ave, mx));
}

TEST_F(SymmetryCorrespondence, AmbiguousCandidatesLoseTheFarthestFirst) {
    // Two hydrogens 0.6 A apart: under the identity each has both as candidates; the
    // farther candidates are eliminated.
    const TMolData mol = MakeMol({{1, {0, 0, 0.3}}, {1, {0, 0, -0.3}}, {6, {2, 0, 0}}});
    double ave = 1;
    double mx = 1;
    const std::optional<TIntArray> nums = mol.FindCompNumsForRotation(BlankMatrix(), mol.DetermineIdents(), ave, mx);
    ASSERT_TRUE(nums);
    EXPECT_EQ(Values(*nums), (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_DOUBLE_EQ(ave, 0.0);
}

TEST_F(SymmetryCorrespondence, CoincidentAtomsStillGiveAPermutation) {
    const TMolData mol = MakeMol({{6, {0, 0, 0}}, {6, {0, 0, 0}}, {6, {0, 0, 0}}});
    double ave = 1;
    double mx = 1;
    const std::optional<TIntArray> nums = mol.FindCompNumsForRotation(ZAxisRotationMatrix(pi), mol.DetermineIdents(), ave, mx);
    ASSERT_TRUE(nums);
    std::vector<std::int32_t> v = Values(*nums);
    std::sort(v.begin(), v.end());
    EXPECT_EQ(v, (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_DOUBLE_EQ(mx, 0.0);
}

TEST_F(SymmetryCorrespondence, NearestPartnerWithinTheWiderTolerance) {
    const TMolData mol = MakeMol({{1, {0.8, 0, 0}}, {1, {-0.8, 0, 0}}});
    const TRotMatrix m = ZAxisRotationMatrix(pi / 2);  // images 1.13 A from the atoms
    double ave = 0;
    double mx = 0;
    // Beyond 1 A, within 2 A: each atom takes the nearest image.
    std::optional<TIntArray> nums = mol.FindCompNumsForRotation(m, mol.DetermineIdents(), ave, mx);
    ASSERT_TRUE(nums);
    EXPECT_NEAR(mx, 0.8 * std::sqrt(2.0), 1e-12);
    // Beyond both tolerances nothing corresponds.
    SetMaxPossibleDistances(0.5, 1.0);
    EXPECT_FALSE(mol.FindCompNumsForRotation(m, mol.DetermineIdents(), ave, mx));
}

TEST_F(SymmetryCorrespondence, EmptyMoleculeAndBadCounts) {
    const TMolData empty;
    double ave = 5;
    double mx = 5;
    EXPECT_FALSE(empty.FindCompNumsForCoords(TVectsArray(), TIntArray(), 2, ave, mx));
    EXPECT_DOUBLE_EQ(ave, 0.0);
    EXPECT_DOUBLE_EQ(mx, 0.0);

    const ScopedUiServices ui(std::make_unique<RecordingUiServices>());
    const TMolData mol = MakeMol({{1, {0, 0, 1}}, {1, {0, 0, -1}}});
    TVectsArray one;
    one.Add({0, 0, 1});
    EXPECT_THAT([&] { (void)mol.FindCompNumsForCoords(one, mol.DetermineIdents(), 2, ave, mx); },
                ::testing::ThrowsMessage<EAssertionFailed>(::testing::HasSubstr("coords.Count<>FAtomsCount")));
}

TEST_F(SymmetryCorrespondence, NonFiniteCoordinatesFindNothing) {
    const TMolData mol = MakeMol({{1, {0, 0, 1}}, {1, {0, 0, std::nan("")}}});
    double ave = 0;
    double mx = 0;
    EXPECT_FALSE(mol.FindCompNumsForRotation(ZAxisRotationMatrix(pi), mol.DetermineIdents(), ave, mx));
}

// A random molecule made symmetric under a twofold axis along z: every atom off the
// axis gets a partner, atoms get random small distortions.
TMolData TwofoldMolecule(int pairs, std::uint32_t seed, double distortion) {
    std::mt19937 gen(seed);
    const double half = 1.7 * std::cbrt(2.0 * pairs) + 2.0;
    std::uniform_real_distribution<double> u(-half, half);
    std::uniform_real_distribution<double> d(-distortion, distortion);
    TMolData mol;
    // Keep every atom at least 2.5 A from the others so that partners are unique.
    std::vector<TVect> placed;
    const auto farenough = [&](const TVect& p) {
        for (const TVect& q : placed)
            if (CoordsDist(p, q) < 2.5) return false;
        return true;
    };
    const int types[] = {6, 1, 7, 8};
    while (static_cast<int>(placed.size()) < 2 * pairs) {
        const TVect p{u(gen), u(gen), u(gen)};
        const TVect q{-p.x, -p.y, p.z};
        if (std::hypot(p.x, p.y) < 1.5 || !farenough(p) || !farenough(q)) continue;
        const TAtomType t = static_cast<TAtomType>(types[placed.size() / 2 % 4]);
        placed.push_back(p);
        placed.push_back(q);
        mol.AddAtom(t, {p.x + d(gen), p.y + d(gen), p.z + d(gen)});
        mol.AddAtom(t, {q.x + d(gen), q.y + d(gen), q.z + d(gen)});
    }
    return mol;
}

TEST_F(SymmetryCorrespondence, LargeMoleculesPairEveryPartner) {
    // 20 and 200 pairs: a small and a large molecule.
    for (const int pairs : {20, 200}) {
        SCOPED_TRACE(pairs);
        const TMolData mol = TwofoldMolecule(pairs, 7u + static_cast<std::uint32_t>(pairs), 0.05);
        double ave = 0;
        double mx = 0;
        const std::optional<TIntArray> nums =
            mol.FindCompNumsForRotation(ZAxisRotationMatrix(pi), mol.DetermineIdents(), ave, mx);
        ASSERT_TRUE(nums);
        for (int k = 0; k < 2 * pairs; ++k) EXPECT_EQ((*nums)[k], k ^ 1) << k;
        EXPECT_LT(mx, 0.2);
        EXPECT_GT(ave, 0.0);
    }
}

TEST_F(SymmetryCorrespondence, FarAtomsOfAnotherClassChangeNothing) {
    // The same random clouds searched alone and with far-away atoms of another class.
    std::mt19937 gen(11);
    std::uniform_real_distribution<double> u(-6.0, 6.0);
    int foundcount = 0;
    for (int trial = 0; trial < 20; ++trial) {
        std::vector<TVect> atoms;
        std::vector<std::int32_t> ids;
        for (int i = 0; i < 149; ++i) {
            atoms.push_back({u(gen), u(gen), u(gen)});
            ids.push_back(i % 3);
        }
        const TRotMatrix m = AxisRotationMatrix({u(gen), u(gen), u(gen)}, 0.05 * trial);
        std::vector<TVect> images;
        for (const TVect& p : atoms) images.push_back(RotateVect(p, m));
        // 149 atoms alone against the same set padded with far-away atoms of another
        // class (a grid many times as wide).
        const std::size_t n = atoms.size();
        std::vector<TVect> a = atoms;
        std::vector<TVect> q = images;
        std::vector<std::int32_t> id = ids;
        const symmetry::TCorrespondence direct = symmetry::FindCorrespondence(a, q, id, 0, 1.0, 4.0);
        for (int k = 0; k < 10; ++k) {
            a.push_back({1000.0 + 10 * k, 0, 0});
            q.push_back({1000.0 + 10 * k, 0, 0});
            id.push_back(99);
        }
        const symmetry::TCorrespondence grid = symmetry::FindCorrespondence(a, q, id, 0, 1.0, 4.0);
        ASSERT_EQ(direct.found, grid.found) << trial;
        if (direct.found) {
            ++foundcount;
            for (std::int32_t k = 0; k < static_cast<std::int32_t>(n); ++k) EXPECT_EQ(direct.nums[k], grid.nums[k]);
        }
    }
    EXPECT_GT(foundcount, 2);
}

// A crowded cloud with fourfold symmetry about z (atoms about 0.8 A apart, so that most
// atoms have several candidates), of three classes, distorted by up to `distortion`;
// `spread` scales the whole cloud; the first `coincident` orbits are doubled exactly.
std::vector<TVect> FourfoldCloud(int orbits, std::uint32_t seed, double distortion, double spread, int coincident,
                                 std::vector<std::int32_t>& ids) {
    std::mt19937 gen(seed);
    const double half = 1.0 * std::cbrt(4.0 * orbits) + 1.0;
    std::uniform_real_distribution<double> u(-half, half);
    std::uniform_real_distribution<double> d(-distortion, distortion);
    std::vector<TVect> exact;
    std::vector<TVect> res;
    ids.clear();
    while (static_cast<int>(exact.size()) < 4 * orbits) {
        const TVect p{u(gen), u(gen), u(gen)};
        const TVect images[4] = {p, {-p.y, p.x, p.z}, {-p.x, -p.y, p.z}, {p.y, -p.x, p.z}};
        bool ok = std::hypot(p.x, p.y) > 0.5;
        for (const TVect& q : exact)
            for (const TVect& im : images) ok = ok && CoordsDist(q, im) >= 0.8;
        if (!ok) continue;
        const std::int32_t cls = static_cast<std::int32_t>(exact.size() / 4 % 3);
        for (const TVect& im : images) {
            exact.push_back(im);
            res.push_back({spread * im.x + d(gen), spread * im.y + d(gen), spread * im.z + d(gen)});
            ids.push_back(cls);
        }
    }
    for (int k = 0; k < 4 * coincident; ++k) {
        res.push_back(res[static_cast<std::size_t>(k)]);
        ids.push_back(ids[static_cast<std::size_t>(k)]);
    }
    return res;
}

TEST_F(SymmetryCorrespondence, GridSearchGivesThePairByPairCorrespondence) {
    // The cell-grid search against every pair measured, with the images given or made by
    // the search from the operation, on operations near the cloud's
    // own (most found, many after eliminating candidates) and random turns (most not),
    // for several tolerances, two clouds of one size taken in turn, each twice in a row,
    // the second time with all atoms of one class (what the search keeps of the atoms
    // must follow them),
    // a sparse cloud and doubled atoms. Lists and displacements must be equal to the bit.
    struct Case {
        const char* name;
        int orbits;
        double distortion;
        double spread;
        int coincident;
        double maxdist;
        double basemaxdist;
    };
    const Case cases[] = {
        {"crowded", 30, 0.25, 1.0, 0, 1.0, 2.0},  {"crowded, narrow", 30, 0.25, 1.0, 0, 0.5, 1.5},
        {"crowded, wide", 30, 0.25, 1.0, 0, 2.0, 4.0}, {"sparse", 20, 0.1, 40.0, 0, 1.0, 2.0},
        {"doubled atoms", 15, 0.0, 1.0, 3, 1.0, 2.0}, {"tiny tolerance", 10, 0.0, 1.0, 0, 1e-6, 1e-6},
    };
    std::mt19937 gen(23);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::int32_t> ids[2];
        const std::vector<TVect> clouds[2] = {
            FourfoldCloud(c.orbits, 5, c.distortion, c.spread, c.coincident, ids[0]),
            FourfoldCloud(c.orbits, 6, c.distortion, c.spread, c.coincident, ids[1])};
        int found = 0;
        int notfound = 0;
        for (int trial = 0; trial < 240; ++trial) {
            const std::vector<TVect>& atoms = clouds[trial / 2 % 2];
            const std::vector<std::int32_t> oneclass(atoms.size(), 6);
            const std::vector<std::int32_t>& id = trial % 2 == 1 ? oneclass : ids[trial / 2 % 2];
            const TRotMatrix own = ZAxisRotationMatrix(pi / 2 * (1 + trial % 3));
            const TVect axis{unit(gen), unit(gen), unit(gen)};
            TRotMatrix m = own;
            if (trial % 4 == 1) m = MultMatrixes(own, AxisRotationMatrix(axis, 0.1 * unit(gen)));
            if (trial % 4 == 2) m = AxisRotationMatrix(axis, pi * unit(gen));
            std::vector<TVect> images;
            for (const TVect& p : atoms) images.push_back(RotateVect(p, m));
            const std::int32_t order = trial % 8 == 3 ? 0 : GetMatrixOrder(m);
            const double max2 = c.maxdist * c.maxdist;
            const double base2 = c.basemaxdist * c.basemaxdist;
            const symmetry::TCorrespondence grid =
                symmetry::FindCorrespondence(atoms, images, id, order, max2, base2, symmetry::TPairSearch::automatic);
            const symmetry::TCorrespondence pairs =
                symmetry::FindCorrespondence(atoms, images, id, order, max2, base2, symmetry::TPairSearch::everypair);
            // The same with the images made by the search from the operation.
            const symmetry::TCorrespondence madegrid = symmetry::FindCorrespondenceOfOperation(
                atoms, m, id, order, max2, base2, symmetry::TPairSearch::automatic);
            const symmetry::TCorrespondence madepairs = symmetry::FindCorrespondenceOfOperation(
                atoms, m, id, order, max2, base2, symmetry::TPairSearch::everypair);
            (pairs.found ? found : notfound) += 1;
            for (const symmetry::TCorrespondence* other : {&grid, &madegrid, &madepairs}) {
                ASSERT_EQ(other->found, pairs.found) << trial;
                if (!pairs.found) continue;
                ASSERT_EQ(Values(other->nums), Values(pairs.nums)) << trial;
                EXPECT_EQ(other->avedispl, pairs.avedispl) << trial;
                EXPECT_EQ(other->maxdispl, pairs.maxdispl) << trial;
            }
        }
        EXPECT_GT(found, 40);
        EXPECT_GT(notfound, 20);
    }
    // An operation that makes an image not finite finds nothing.
    std::vector<std::int32_t> id;
    const std::vector<TVect> atoms = FourfoldCloud(5, 5, 0.0, 1.0, 0, id);
    TRotMatrix broken = ZAxisRotationMatrix(pi / 2);
    broken.cz = std::numeric_limits<double>::quiet_NaN();
    for (const auto how : {symmetry::TPairSearch::automatic, symmetry::TPairSearch::everypair})
        EXPECT_FALSE(symmetry::FindCorrespondenceOfOperation(atoms, broken, id, 4, 1.0, 4.0, how).found);
}

TEST_F(SymmetryCorrespondence, MaximalDisplacementOfAGivenList) {
    const TMolData mol = MakeMol({{1, {0, 0, 1}}, {1, {0, 0, -1.05}}});
    EXPECT_NEAR(mol.GetMaxDisplForRotation(AxisRotationMatrix({1, 0, 0}, pi), TIntArray{1, 0}), 0.05, 1e-12);
    EXPECT_NEAR(mol.GetMaxDisplForRotation(AxisRotationMatrix({1, 0, 0}, pi), TIntArray{0, 1}), 2.1, 1e-12);
}

TEST_F(SymmetryCorrespondence, PairsWithAnotherMolecule) {
    const TMolData mol = MakeMol({{6, {0, 0, 0}}, {1, {1, 0, 0}}, {1, {0, 1, 0}}});
    const TMolData other = MakeMol({{1, {0, 1.1, 0}}, {8, {0.1, 0, 0}}, {1, {1, 0, 0}}});
    TIntArray nums;
    double ave = 0;
    ASSERT_TRUE(mol.FindCompNumsForOtherMol(other, nums, ave));
    EXPECT_EQ(Values(nums), (std::vector<std::int32_t>{1, 2, 0}));
    EXPECT_NEAR(ave, std::sqrt((0.01 + 0 + 0.01) / 3), 1e-12);

    const TMolData shorter = MakeMol({{6, {0, 0, 0}}});
    EXPECT_FALSE(mol.FindCompNumsForOtherMol(shorter, nums, ave));
    EXPECT_FALSE(TMolData().FindCompNumsForOtherMol(TMolData(), nums, ave));
}

}  // namespace
}  // namespace qm
