#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "foundation/geometry.h"
#include "platform/random_source.h"

namespace qm {
namespace {

constexpr double kPi = std::numbers::pi;

::testing::AssertionResult VectNear(const TVect& got, const TVect& want, double tol = 1e-12) {
    if (std::fabs(got.x - want.x) <= tol && std::fabs(got.y - want.y) <= tol && std::fabs(got.z - want.z) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << ", " << got.z << "), want ("
                                         << want.x << ", " << want.y << ", " << want.z << ")";
}

::testing::AssertionResult Vect2dNear(const TVect2d& got, const TVect2d& want, double tol = 1e-12) {
    if (std::fabs(got.x - want.x) <= tol && std::fabs(got.y - want.y) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << "), want (" << want.x << ", "
                                         << want.y << ")";
}

TEST(GeometryVectors, RecordsAndAlgebra) {
    const TVect a{1, 2, 3};
    const TVect b{-4, 5, 0.5};
    EXPECT_EQ(SumVects(a, b), (TVect{-3, 7, 3.5}));
    EXPECT_EQ(SubstrVects(a, b), (TVect{5, -3, 2.5}));
    EXPECT_EQ(MinVect(a), (TVect{-1, -2, -3}));
    EXPECT_EQ(a.MinVect(), MinVect(a));
    EXPECT_EQ(MultVect(a, 2), (TVect{2, 4, 6}));
    EXPECT_EQ(a.GetMultVect(-1), MinVect(a));
    EXPECT_EQ(MidOfVects(a, b), (TVect{-1.5, 3.5, 1.75}));
    EXPECT_DOUBLE_EQ(ScalMult(a, b), -4 + 10 + 1.5);
    EXPECT_DOUBLE_EQ(a.VectRad2(), 14);
    EXPECT_DOUBLE_EQ(a.VectRad(), std::sqrt(14.0));
    EXPECT_DOUBLE_EQ(CoordsDist(a, b), std::sqrt(25.0 + 9.0 + 6.25));
    EXPECT_DOUBLE_EQ(CoordsRange(a, b), CoordsDist(a, b));
    EXPECT_DOUBLE_EQ(CoordsDist2(a, b), 40.25);
    EXPECT_DOUBLE_EQ(CoordsRange2(a, b), 40.25);
    EXPECT_EQ(Vector(1, 2, 3), a);
    EXPECT_EQ(NilVect(), (TVect{0, 0, 0}));
    EXPECT_EQ(NilVPos(), (TVPos{0, 0, 0}));

    double x = 0, y = 0, z = 0;
    DivideVect(a, x, y, z);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 2);
    EXPECT_EQ(z, 3);
    EXPECT_EQ(Vect1ToVect(VectToVect1(b)), b);
    EXPECT_EQ(VectToVect1(a), (TVect1{1, 2, 3}));
    EXPECT_EQ((TVectorInt{-1, 0, 7}.GetAsVect()), (TVect{-1, 0, 7}));
}

TEST(GeometryVectors, CrossProductIsRightHanded) {
    EXPECT_EQ(VectMult({1, 0, 0}, {0, 1, 0}), (TVect{0, 0, 1}));
    EXPECT_EQ(VectMult({0, 1, 0}, {0, 0, 1}), (TVect{1, 0, 0}));
    EXPECT_EQ(VectMult({0, 0, 1}, {1, 0, 0}), (TVect{0, 1, 0}));
    const TVect a{1, 2, 3}, b{-2, 0.5, 4};
    const TVect c = VectMult(a, b);
    EXPECT_NEAR(ScalMult(c, a), 0, 1e-12);
    EXPECT_NEAR(ScalMult(c, b), 0, 1e-12);
    EXPECT_EQ(VectMult(b, a), MinVect(c));
}

TEST(GeometryVectors, IsNilUsesInclusiveTolerance) {
    EXPECT_TRUE((TVect{1e-10, -1e-10, 0}.IsNil()));
    EXPECT_FALSE((TVect{0, 0, 1.1e-10}.IsNil()));
    EXPECT_FALSE((TVect{-2e-10, 0, 0}.IsNil()));
}

TEST(GeometryVectors, NormalizedVectTreatsZeroAsPlusZ) {
    EXPECT_TRUE(VectNear(NormalizedVect({3, 0, 4}), {0.6, 0, 0.8}));
    EXPECT_EQ(NormalizedVect({0, 0, 0}), (TVect{0, 0, 1}));
    EXPECT_EQ(NormalizedVect({1e-11, 0, 0}), (TVect{0, 0, 1}));
    EXPECT_TRUE(VectNear(NormalizedVect({0, -1e-9, 0}), {0, -1, 0}));
}

TEST(GeometryVectors, SetVectRadKeepsZeroVectorZero) {
    EXPECT_TRUE(VectNear(SetVectRad({3, 4, 0}, 10), {6, 8, 0}));
    EXPECT_TRUE(VectNear(SetVectRad({0, 0, -2}, 0.5), {0, 0, -0.5}));
    EXPECT_EQ(SetVectRad({0, 0, 0}, 5), (TVect{0, 0, 0}));
}

TEST(GeometryVectors, SmallRandomVectIsTinyAndVaries) {
    SetRandomSeed(7);
    const TVect v1 = SmallRandomVect();
    const TVect v2 = SmallRandomVect();
    for (const TVect& v : {v1, v2}) {
        EXPECT_LE(std::fabs(v.x), 0.5e-10);
        EXPECT_LE(std::fabs(v.y), 0.5e-10);
        EXPECT_LE(std::fabs(v.z), 0.5e-10);
    }
    EXPECT_FALSE(v1 == v2);
    EXPECT_FALSE(v1.x == v1.y && v1.y == v1.z);
}

TEST(GeometryVectors, RotateVectByz) {
    EXPECT_TRUE(VectNear(RotateVectByz({1, 0, 5}, kPi / 2), {0, 1, 5}));
    EXPECT_TRUE(VectNear(RotateVectByz({0, 1, -1}, kPi / 2), {-1, 0, -1}));
}

struct AngleCase {
    TVect a, b;
    double want;
};

TEST(GeometryVectors, VectsAngleTable) {
    const AngleCase cases[] = {
        {{1, 0, 0}, {2, 0, 0}, 0},
        {{1, 0, 0}, {-3, 0, 0}, kPi},
        {{1, 0, 0}, {0, 0, 7}, kPi / 2},
        {{1, 1, 0}, {1, 0, 0}, kPi / 4},
        {{0, 0, 0}, {0, 0, 1}, 0},     // a zero vector counts as +z
        {{0, 0, 0}, {0, 0, -1}, kPi},
        {{0, 0, 0}, {0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(VectsAngle(c.a, c.b), c.want, 1e-12) << c.a.x << " " << c.a.y << " " << c.a.z;
    }
    // Nearly parallel vectors whose dot product rounds above 1 still give a number.
    const double a = VectsAngle({0.1, 0.7, 0.3}, {0.1, 0.7, 0.3});
    EXPECT_FALSE(std::isnan(a));
    EXPECT_NEAR(a, 0, 1e-7);
    EXPECT_NEAR(CoordsAngle({1, 1, 1}, {1, 1, 0}, {2, 1, 0}), kPi / 2, 1e-12);
}

TEST(GeometryVectors, DihedralAngleSignAndRange) {
    const TVect p1{1, 0, 0}, p2{0, 0, 0}, p3{0, 0, 1};
    EXPECT_NEAR(CoordsAngle2(p1, p2, p3, {0, 1, 1}), kPi / 2, 1e-12);
    EXPECT_NEAR(CoordsAngle2(p1, p2, p3, {0, -1, 1}), -kPi / 2, 1e-12);
    EXPECT_NEAR(CoordsAngle2(p1, p2, p3, {-1, 0, 1}), kPi, 1e-12);  // pi, never -pi
    EXPECT_GT(CoordsAngle2(p1, p2, p3, {-1, 0, 1}), 0);
    for (int i = -17; i <= 18; ++i) {
        const double t = kPi * i / 18.0;
        EXPECT_NEAR(CoordsAngle2(p1, p2, p3, {std::cos(t), std::sin(t), 1}), t, 1e-9) << "t = " << t;
    }
    // The same dihedral after moving and turning the four points.
    const TVect shift{3, -2, 5};
    const double t = 1.1;
    const TVect q4{std::cos(t), std::sin(t), 1};
    EXPECT_NEAR(CoordsAngle2(SumVects(RotateVectByz(p1, 0.4), shift), shift, SumVects(p3, shift),
                             SumVects(RotateVectByz(q4, 0.4), shift)),
                t, 1e-9);
}

TEST(GeometryVectors, PlaneHelpers) {
    EXPECT_EQ(GetThirdVect({2, 0, 0}, {1, 1, 0}), (TVect{0, 4, 0}));
    EXPECT_TRUE(VectNear(GetAngleVect({2, 0, 0}, {1, 1, 0}, kPi / 2), {0, 1, 0}));
    EXPECT_TRUE(VectNear(GetAngleVect({2, 0, 0}, {1, 1, 0}, 0), {1, 0, 0}));
    EXPECT_TRUE(VectNear(GetAngleVect({0, 0, 3}, {0, -1, 1}, kPi / 4), {0, -std::sqrt(0.5), std::sqrt(0.5)}));
    const double h = std::sqrt(0.5);
    EXPECT_TRUE(VectNear(GetNextAngleVect({1, 1, 0}, {4, 0, 0}), {h, -h, 0}));
    EXPECT_TRUE(VectNear(GetNextAngleVect({0, 3, 3}, {0, 0, 1}), {0, -h, h}));
}

TEST(GeometryVectors, TriangleNormalFacesAwayFromViewpoint) {
    EXPECT_TRUE(VectNear(GetTriangleNormVect({1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, 5}), {0, 0, -1}));
    EXPECT_TRUE(VectNear(GetTriangleNormVect({1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, -5}), {0, 0, 1}));
    EXPECT_TRUE(VectNear(GetTriangleNormVect({0, 1, 0}, {0, 0, 0}, {1, 0, 0}, {0, 0, -5}), {0, 0, 1}));
}

TEST(GeometryVectors, NormVectOfGeneralAndParallelVectors) {
    SetRandomSeed(11);
    EXPECT_TRUE(VectNear(NormVect({1, 0, 0}, {0, 1, 0}), {0, 0, 1}));
    EXPECT_TRUE(VectNear(NormVect({0, 2, 0}, {3, 0, 0}), {0, 0, -1}));
    for (const TVect& dir : {TVect{1, 0, 0}, TVect{0, 0, -1}, NormalizedVect({1, 2, 3})}) {
        for (const double sign : {1.0, -1.0}) {
            const TVect n = NormVect(dir, MultVect(dir, sign));
            EXPECT_NEAR(n.VectRad(), 1, 1e-12);
            EXPECT_LT(std::fabs(ScalMult(n, dir)), 1e-12);
        }
    }
}

TEST(GeometryVectors, NormVectEndsForDegenerateInput) {
    SetRandomSeed(3);
    // No normal exists or the first vector is too short for the random nudges: the
    // result is still a unit vector, perpendicular to the first vector where it has one.
    const TVect z = NormVect({0, 0, 0}, {0, 0, 0});
    EXPECT_NEAR(z.VectRad(), 1, 1e-12);
    const TVect n1 = NormVect({0, 0, 0}, {1, 0, 0});
    EXPECT_NEAR(n1.VectRad(), 1, 1e-12);
    EXPECT_LT(std::fabs(n1.x), 1e-12);
    const TVect n2 = NormVect({1e-7, 0, 0}, {1e-7, 0, 0});
    EXPECT_NEAR(n2.VectRad(), 1, 1e-12);
    EXPECT_LT(std::fabs(n2.x), 1e-9);
    const TVect n3 = NormVect({1e-7, 0, 0}, {0, 1e-7, 0});
    EXPECT_TRUE(VectNear(n3, {0, 0, 1}));
}

TEST(GeometryVectors, ParallelTests) {
    EXPECT_TRUE(TwoVectsAreParallel({1, 2, 3}, {-2, -4, -6}));
    EXPECT_FALSE(TwoVectsAreParallel({1, 0, 0}, {1, 1e-6, 0}));
    EXPECT_TRUE(TwoVectsAreParallel({0, 0, 0}, {1, 1, 1}));

    struct Case {
        TVect a, b;
        bool want;
    };
    const Case cases[] = {
        {{1, 0, 0}, {-1, 0.005, 0}, true},
        {{1, 0, 0}, {1, 0.005, 0}, true},
        {{1, 0, 0}, {1, 0.02, 0}, false},
        {{1, 0, 0}, {0, 1, 0}, false},  // perpendicular is not reported
        {{0, 1, 1}, {0, -3, -3}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(TwoVectsAreNearlyParallelOrPenp(c.a, c.b), c.want);
}

TEST(GeometryVectors, DistanceToLineAndPlane) {
    EXPECT_NEAR(DistBetweenVectorAndCoord({1, 0, 0}, {5, 0, 0}, {-7, 3, 4}), 5, 1e-12);
    EXPECT_NEAR(DistBetweenVectorAndCoord({1, 1, 1}, {2, 2, 2}, {1, 1, 1}), 0, 1e-12);
    EXPECT_NEAR(DistBetweenVectorAndCoord({0, 0, 0}, {1, 1, 0}, {1, 0, 0}), std::sqrt(0.5), 1e-12);
    // A zero direction behaves as the z axis through the first point.
    EXPECT_NEAR(DistBetweenVectorAndCoord({1, 1, 0}, {1, 1, 0}, {4, 5, 9}), 5, 1e-12);

    EXPECT_NEAR(DistBetweenPlaneAndCoord({0, 0, 1}, {0, 0, -2}, {5, 5, -2}), 3, 1e-12);
    EXPECT_NEAR(DistBetweenPlaneAndCoord({1, 1, 1}, {1, 1, 1}, {0, 0, 0}), std::sqrt(3.0), 1e-12);
    EXPECT_NEAR(DistBetweenPlaneAndCoord({0, 0, 1}, {0, 0, 0}, {9, 9, -1}), 2, 1e-12);
}

TEST(GeometryVectors, RecountToPolar) {
    double r = -1, a = -1;
    RecountToPolar(0, 2, r, a);
    EXPECT_DOUBLE_EQ(r, 2);
    EXPECT_DOUBLE_EQ(a, kPi / 2);
    RecountToPolar(-3, -4, r, a);
    EXPECT_DOUBLE_EQ(r, 5);
    EXPECT_NEAR(a, std::atan2(-4.0, -3.0), 1e-15);
    RecountToPolar(0, 0, r, a);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(a, 0);
    RecountToPolar(std::numeric_limits<double>::quiet_NaN(), 1, r, a);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(a, 0);
    RecountToPolar(std::numeric_limits<double>::infinity(), 1, r, a);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(a, 0);
}

TEST(GeometryVectors2d, Basics) {
    EXPECT_EQ(Vector2d(1, 2), (TVect2d{1, 2}));
    EXPECT_EQ(Vect2dFromVPos({3, 4, 5}), (TVect2d{3, 4}));
    EXPECT_DOUBLE_EQ(Vects2dDist({1, 1}, {4, 5}), 5);
    EXPECT_EQ(Substr2dVects({5, 5}, {1, 2}), (TVect2d{4, 3}));
    EXPECT_EQ(MulTVect2d({1, -2}, 3), (TVect2d{3, -6}));
    EXPECT_EQ(Min2dVect({1, -2}), (TVect2d{-1, 2}));
    EXPECT_DOUBLE_EQ(ScalMulTVect2ds({1, 2}, {3, 4}), 11);
}

TEST(GeometryVectors2d, NormalisationOfZeroGivesZero) {
    EXPECT_TRUE(Vect2dNear(Normalize2dVect({3, -4}), {0.6, -0.8}));
    EXPECT_TRUE(Vect2dNear(Normalized2dVect({3, -4}), {0.6, -0.8}));
    EXPECT_EQ(Normalized2dVect({0, 0}), (TVect2d{0, 0}));
    EXPECT_EQ(Normalize2dVect({0, 0}), (TVect2d{0, 0}));
}

TEST(GeometryVectors2d, AngleToRotateIsCounterClockwiseInFullCircle) {
    struct Case {
        TVect2d a, b;
        double want;
    };
    const Case cases[] = {
        {{1, 0}, {0, 1}, kPi / 2},
        {{1, 0}, {0, -1}, 3 * kPi / 2},
        {{1, 0}, {-1, 0}, kPi},
        {{2, 0}, {5, 0}, 0},
        {{0, 1}, {1, 0}, 3 * kPi / 2},
        {{1, 1}, {-1, 1}, kPi / 2},
    };
    for (const auto& c : cases) {
        const double got = AngleToRotate2dVects(c.a, c.b);
        EXPECT_NEAR(got, c.want, 1e-12);
        EXPECT_GE(got, 0);
        EXPECT_LT(got, 2 * kPi);
    }
    // Rounding must never push the result to 2 pi.
    for (int i = 1; i < 50; ++i) {
        const TVect2d v{0.1 * i, 0.37 * i};
        const double got = AngleToRotate2dVects(v, v);
        EXPECT_LT(got, 1e-6);
    }
}

TEST(GeometryVectors2d, SquaresAndPoints) {
    EXPECT_EQ(CentOfSquare({10, 20, 7}), (TPoint{13, 23}));
    EXPECT_EQ(CentOfSquare({-3, 5, 5}), (TPoint{-1, 7}));
    EXPECT_EQ(CentOfSquare({0, 0, -5}), (TPoint{-2, -2}));  // truncates towards zero
    EXPECT_EQ(SumPoints({1, 2}, {-5, 7}), (TPoint{-4, 9}));
    EXPECT_EQ(SubstrPoints({1, 2}, {-5, 7}), (TPoint{6, -5}));
}

TEST(GeometryConstants, Values) {
    EXPECT_DOUBLE_EQ(DegreesPerRad, 180.0 / kPi);
    EXPECT_EQ(MaxSafeFloat, 1e10);
    EXPECT_EQ(BiggestFloat, 1e90);
    UnusedVect = {1, 2, 3};  // a writable sink
    UnusedRotMatrix = BlankMatrix();
    EXPECT_EQ(UnusedVect.z, 3);
}

}  // namespace
}  // namespace qm
