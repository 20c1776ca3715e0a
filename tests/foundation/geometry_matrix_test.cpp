#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/geometry.h"
#include "foundation/qm_exception.h"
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

::testing::AssertionResult MatNear(const TRotMatrix& got, const TRotMatrix& want, double tol = 1e-12) {
    const TRotMatrixAsArr g = MatToMatAsArr(got), w = MatToMatAsArr(want);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!(std::fabs(g[i][j] - w[i][j]) <= tol))
                return ::testing::AssertionFailure()
                       << "element [" << i << "][" << j << "] is " << g[i][j] << ", want " << w[i][j];
    return ::testing::AssertionSuccess();
}

// Orthonormal with determinant +1 (or -1 for improper = true).
::testing::AssertionResult IsRotation(const TRotMatrix& m, bool improper = false) {
    if (!MatrixIsBlank(MultMatrixes(m, UnderMatrix(m)))) return ::testing::AssertionFailure() << "not orthonormal";
    const double det = GetMatrixDet(m);
    if (std::fabs(det - (improper ? -1.0 : 1.0)) > 1e-12) return ::testing::AssertionFailure() << "det " << det;
    return ::testing::AssertionSuccess();
}

TRotMatrix Rows(const TVect& r0, const TVect& r1, const TVect& r2) {
    return {r0.x, r0.y, r0.z, r1.x, r1.y, r1.z, r2.x, r2.y, r2.z};
}

const TVect kE0{1, 0, 0}, kE1{0, 1, 0}, kE2{0, 0, 1};

TEST(GeometryMatrix, StorageFormsAndLatticeColumns) {
    const TRotMatrix m{1, 2, 3, 4, 5, 6, 7, 8, 9};
    const TRotMatrixAsArr a = MatToMatAsArr(m);
    EXPECT_EQ(a[0], (std::array<double, 3>{1, 2, 3}));
    EXPECT_EQ(a[2], (std::array<double, 3>{7, 8, 9}));
    EXPECT_EQ(MatAsArrToMat(a), m);
    EXPECT_EQ(m.bx, 2);
    EXPECT_EQ(m.ay, 4);

    std::array<TVect, 3> v;
    m.GetAsLatticeVects(v);
    EXPECT_EQ(v[0], (TVect{1, 4, 7}));
    EXPECT_EQ(v[1], (TVect{2, 5, 8}));
    EXPECT_EQ(v[2], (TVect{3, 6, 9}));
    TRotMatrix back;
    back.SetLatticeVects(v);
    EXPECT_EQ(back, m);

    const TRotMatrixInt im{1, 2, 3, 4, 5, 6, 7, 8, 9};  // ax, ay, az, bx, ...
    const TRotMatrix fm = im.GetAsRotMat();
    EXPECT_EQ(fm.ax, 1);
    EXPECT_EQ(fm.ay, 2);
    EXPECT_EQ(fm.az, 3);
    EXPECT_EQ(fm.bx, 4);
    EXPECT_EQ(fm.cz, 9);

    EXPECT_EQ(UnderMatrix(m), (TRotMatrix{1, 4, 7, 2, 5, 8, 3, 6, 9}));
    EXPECT_EQ(TransponatedMatrix(m), UnderMatrix(m));
    EXPECT_EQ(MatAsArrToMat(TransponatedMatrix(a)), UnderMatrix(m));
    EXPECT_EQ(RotateVect({1, 0, 0}, m), (TVect{1, 4, 7}));
    EXPECT_EQ(UnderRotateVect({1, 0, 0}, m), (TVect{1, 2, 3}));
    EXPECT_EQ(NilMatrix(), (TRotMatrix{}));
}

TEST(GeometryMatrix, ElementaryRotationsAreRightHanded) {
    EXPECT_TRUE(VectNear(RotateVect(kE0, RotateMatrixByz(BlankMatrix(), kPi / 2)), kE1));
    EXPECT_TRUE(VectNear(RotateVect(kE1, RotateMatrixByx(BlankMatrix(), kPi / 2)), kE2));
    EXPECT_TRUE(VectNear(RotateVect(kE2, RotateMatrixByy(BlankMatrix(), kPi / 2)), kE0));
    EXPECT_TRUE(MatNear(ZAxisRotationMatrix(0.4), RotateMatrixByz(BlankMatrix(), 0.4)));

    // The turn is applied after the given matrix; the row of its own axis passes unchanged.
    const TRotMatrix m{1, 2, 3, 4, 5, 6, 7, 8, 9};
    const TRotMatrix rx = RotateMatrixByx(m, 0.7);
    EXPECT_TRUE(MatNear(rx, MultMatrixes(m, RotateMatrixByx(BlankMatrix(), 0.7))));
    EXPECT_EQ(rx.ax, 1);
    EXPECT_EQ(rx.cx, 3);
    const TRotMatrix ry = RotateMatrixByy(m, 0.7);
    EXPECT_TRUE(MatNear(ry, MultMatrixes(m, RotateMatrixByy(BlankMatrix(), 0.7))));
    EXPECT_EQ(ry.by, 5);
    const TRotMatrix rz = RotateMatrixByz(m, 0.7);
    EXPECT_TRUE(MatNear(rz, MultMatrixes(m, RotateMatrixByz(BlankMatrix(), 0.7))));
    EXPECT_EQ(rz.bz, 8);
}

TEST(GeometryMatrix, MultMatrixesAppliesFirstArgumentFirst) {
    const TRotMatrix a = RotateMatrixByx(BlankMatrix(), 0.3);
    const TRotMatrix b = RotateMatrixByz(BlankMatrix(), 0.7);
    for (const TVect& v : {TVect{1, 2, 3}, TVect{-0.5, 0, 4}, kE1}) {
        EXPECT_TRUE(VectNear(RotateVect(v, MultMatrixes(a, b)), RotateVect(RotateVect(v, a), b)));
        EXPECT_FALSE(VectNear(RotateVect(v, MultMatrixes(a, b)), RotateVect(RotateVect(v, b), a), 1e-3));
    }
    // Both storage forms multiply alike.
    const TRotMatrix p{1, 2, 3, 4, 5, 6, 7, 8, 10};
    const TRotMatrix q{-1, 0.5, 2, 3, 1, -2, 0, 4, 1};
    EXPECT_EQ(MatAsArrToMat(MultMatrixes(MatToMatAsArr(p), MatToMatAsArr(q))), MultMatrixes(p, q));
    EXPECT_EQ(MultMatrixes(p, BlankMatrix()), p);
    EXPECT_EQ(MultMatrixes(BlankMatrix(), p), p);
}

TEST(GeometryMatrix, MatrixIsBlankTolerance) {
    EXPECT_TRUE(MatrixIsBlank(BlankMatrix()));
    TRotMatrix m = BlankMatrix();
    m.cy = 0.9e-10;
    m.by = 1 - 0.9e-10;
    EXPECT_TRUE(MatrixIsBlank(m));
    m.bz = -1.5e-10;
    EXPECT_FALSE(MatrixIsBlank(m));
    EXPECT_FALSE(MatrixIsBlank(NilMatrix()));
}

TEST(GeometryMatrix, EulerAndRandomMatrices) {
    const TRotMatrix e = EulerMatrix(0.3, 1.1, -0.7);
    const TRotMatrix want = MultMatrixes(
        MultMatrixes(ZAxisRotationMatrix(0.3), RotateMatrixByy(BlankMatrix(), 1.1)), ZAxisRotationMatrix(-0.7));
    EXPECT_TRUE(MatNear(e, want));
    EXPECT_TRUE(IsRotation(e));

    SetRandomSeed(5);
    const TRotMatrix r1 = GetRandomMatrix();
    const TRotMatrix r2 = GetRandomMatrix();
    EXPECT_TRUE(IsRotation(r1));
    EXPECT_TRUE(IsRotation(r2));
    EXPECT_FALSE(MatNear(r1, r2, 1e-3));
}

TEST(GeometryMatrix, AxesChangeMatrixTable) {
    const TRotMatrix want[6] = {
        Rows(kE0, kE1, kE2),
        Rows(MinVect(kE0), kE2, kE1),
        Rows(kE1, kE0, MinVect(kE2)),
        Rows(kE1, kE2, kE0),
        Rows(kE2, kE0, kE1),
        Rows(kE2, MinVect(kE1), kE0),
    };
    const std::array<std::int32_t, 3> orders[6] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(AxesChangeMatrix(orders[i]), want[i]) << "order " << i;
        EXPECT_EQ(axeschangevariants[i], want[i]) << "variant " << i;
        EXPECT_TRUE(IsRotation(axeschangevariants[i]));
    }
    // An index outside 0..2 leaves its row zero; the sign rules still apply.
    EXPECT_EQ(AxesChangeMatrix({5, 1, 2}), Rows({0, 0, 0}, MinVect(kE1), MinVect(kE2)));
    EXPECT_EQ(AxesChangeMatrix({-1, -1, -1}), NilMatrix());
}

TEST(GeometryMatrix, UnderMatrixToVectTurnsOntoPlusZ) {
    const TVect cases[] = {{0, 0, 1},  {0, 0, -1}, {0, 1, 0},     {0, -1, 0},    {1, 0, 0},
                           {-1, 0, 0}, {1, 2, 3},  {-4, 0.5, -2}, {1e-3, 0, -5}, {0, 3e-9, 0}};
    for (const TVect& w : cases) {
        const TRotMatrix u = UnderMatrixToVect(w);
        EXPECT_TRUE(VectNear(RotateVect(w, u), {0, 0, w.VectRad()}, 1e-12 * (1 + w.VectRad())))
            << w.x << " " << w.y << " " << w.z;
        EXPECT_TRUE(IsRotation(u));
        EXPECT_TRUE(VectNear(RotateVect(kE2, MatrixToVect(w)), NormalizedVect(w), 1e-12));

        const TRotMatrix ux = UnderMatrixToVectForX(w);
        EXPECT_TRUE(VectNear(RotateVect(w, ux), {w.VectRad(), 0, 0}, 1e-12 * (1 + w.VectRad())));
        EXPECT_TRUE(IsRotation(ux));
    }
    EXPECT_EQ(UnderMatrixToVect({0, 0, 0}), BlankMatrix());
    EXPECT_EQ(UnderMatrixToVect({1e-11, 0, 0}), BlankMatrix());
    EXPECT_EQ(UnderMatrixToVectForX({0, 0, 0}), BlankMatrix());
    EXPECT_EQ(MatrixToVect({0, 0, 0}), BlankMatrix());
}

TEST(GeometryMatrix, UnderMatrixToVectsForXY) {
    const TVect v1{1, 1, 0}, v2{0, 0, 1};
    struct Case {
        TVect v3;
        bool want;
    };
    const Case cases[] = {{{1, 0, 0}, true}, {{0, 1, 0}, false}, {{2, 2, 5}, true}, {{0, 0, 0}, true}};
    for (const auto& c : cases) {
        TRotMatrix res = NilMatrix();
        EXPECT_EQ(UnderMatrixToVectsForXY(v1, v2, c.v3, res), c.want);
        EXPECT_TRUE(IsRotation(res));
        EXPECT_TRUE(VectNear(RotateVect(v1, res), {std::sqrt(2.0), 0, 0}));
        EXPECT_TRUE(VectNear(RotateVect(v2, res), {0, 1, 0}));
    }
    TRotMatrix res;
    EXPECT_TRUE(UnderMatrixToVectsForXY({0, 0, 2}, {1, -1, 0}, {0, 0, 0}, res));
    const TVect w = RotateVect({1, -1, 0}, res);
    EXPECT_NEAR(w.z, 0, 1e-12);
    EXPECT_GT(w.y, 0);
}

TEST(GeometryMatrix, AxisRotationsAndReflections) {
    EXPECT_TRUE(VectNear(RotateVect(kE0, AxisRotationMatrix(kE2, kPi / 2)), kE1));
    EXPECT_TRUE(VectNear(RotateVect(kE0, AxisRotationMatrix({1, 1, 1}, 2 * kPi / 3)), kE1));
    EXPECT_TRUE(VectNear(RotateVect(kE1, AxisRotationMatrix({0, 0, -3}, kPi / 2)), kE0));
    EXPECT_TRUE(MatNear(AxisRotationMatrix({0, 0, 0}, 0.8), ZAxisRotationMatrix(0.8)));
    const TVect axis{0.3, -1, 2};
    const TRotMatrix r = AxisRotationMatrix(axis, 1.3);
    EXPECT_TRUE(IsRotation(r));
    EXPECT_TRUE(VectNear(RotateVect(axis, r), axis));
    const TVect p = NormalizedVect(GetThirdVect(axis, {1, 0, 0}));
    EXPECT_NEAR(VectsAngle(p, RotateVect(p, r)), 1.3, 1e-12);
    EXPECT_GT(ScalMult(VectMult(p, RotateVect(p, r)), axis), 0);  // counter-clockwise seen from the tip

    EXPECT_TRUE(VectNear(RotateVect({1, 1, 1}, SAxisRotationMatrix({1, 1, 1}, kPi / 2)), {-1, -1, -1}));
    EXPECT_TRUE(IsRotation(SAxisRotationMatrix(axis, 0.9), true));
    const TRotMatrix d{1, 0, 0, 0, 1, 0, 0, 0, -1};
    EXPECT_TRUE(MatNear(SAxisRotationMatrix(kE2, 0.9), MultMatrixes(d, ZAxisRotationMatrix(0.9))));
    EXPECT_TRUE(MatNear(SAxisRotationMatrix({0, 0, -1}, 0.9), MultMatrixes(d, ZAxisRotationMatrix(-0.9))));

    const TRotMatrix pr = PlaneReflectionMatrix(kE0);
    EXPECT_TRUE(VectNear(RotateVect(kE0, pr), MinVect(kE0)));
    EXPECT_TRUE(VectNear(RotateVect(kE1, pr), kE1));
    EXPECT_TRUE(MatNear(PlaneReflectionMatrix({0, 0, 0}), d));
    const TRotMatrix pa = PlaneReflectionMatrix(axis);
    EXPECT_TRUE(IsRotation(pa, true));
    EXPECT_TRUE(VectNear(RotateVect(axis, pa), MinVect(axis)));
    EXPECT_TRUE(MatNear(pa, UnderMatrix(pa)));
}

TEST(GeometryMatrix, MatrixToRotateVect) {
    for (const std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SetRandomSeed(seed);
        const TRotMatrix m = MatrixToRotateVect(kE0, MinVect(kE0));
        EXPECT_TRUE(VectNear(RotateVect(kE0, m), MinVect(kE0), 1e-9));
        EXPECT_TRUE(IsRotation(m));
    }
    SetRandomSeed(9);
    const TVect pairs[][2] = {{{1, 2, 3}, {-2, 0.5, 1}}, {{0, 0, 2}, {0, 0, 5}}, {{0, 1, 0}, {0, -4, 0}},
                              {{1, 0, 0}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1e-3}}};
    for (const auto& pr : pairs) {
        const TRotMatrix m = MatrixToRotateVect(pr[0], pr[1]);
        EXPECT_TRUE(VectNear(RotateVect(NormalizedVect(pr[0]), m), NormalizedVect(pr[1]), 1e-9));
        EXPECT_TRUE(IsRotation(m));
    }
    // Directions closer than the normal's threshold turn by the right small angle, about
    // an axis only roughly chosen: the image lands within about that angle.
    const TVect f{3, 3, 3}, g{1, 1, 1.000001};
    const TRotMatrix near = MatrixToRotateVect(f, g);
    EXPECT_LT(CoordsDist(RotateVect(NormalizedVect(f), near), NormalizedVect(g)), 2 * VectsAngle(f, g) + 1e-9);
    EXPECT_TRUE(MatNear(MatrixToRotateVect({0, 0, 2}, {0, 0, 5}), BlankMatrix(), 1e-9));
    // A positive angle turns the first vector towards the second.
    const TRotMatrix q = MatrixToRotation(kE0, kE1, 0.25);
    EXPECT_TRUE(VectNear(RotateVect(kE0, q), {std::cos(0.25), std::sin(0.25), 0}, 1e-9));
    EXPECT_TRUE(VectNear(MatrixOrientation(ZAxisRotationMatrix(0.5)), kE2));
    EXPECT_TRUE(VectNear(MatrixOrientation(RotateMatrixByx(BlankMatrix(), kPi / 2)), {0, 1, 0}));
}

TEST(GeometryMatrix, DeterminantAndOrder) {
    struct Case {
        TRotMatrix m;
        std::int32_t order;
    };
    const TRotMatrix inversion{-1, 0, 0, 0, -1, 0, 0, 0, -1};
    const Case cases[] = {
        {BlankMatrix(), 1},
        {ZAxisRotationMatrix(2 * kPi / 3), 3},
        {inversion, 2},
        {ZAxisRotationMatrix(1), 0},
        {PlaneReflectionMatrix({1, 2, 3}), 2},
        {SAxisRotationMatrix({0, 1, 1}, kPi / 2), 4},
        {SAxisRotationMatrix({1, 0, 0}, 2 * kPi / 3), 6},
        {AxisRotationMatrix({1, -1, 2}, 2 * kPi / 20), 20},
        {ZAxisRotationMatrix(2 * kPi / 21), 0},
        {NilMatrix(), 0},
        {axeschangevariants[3], 3},
    };
    for (const auto& c : cases) EXPECT_EQ(GetMatrixOrder(c.m), c.order);

    EXPECT_DOUBLE_EQ(GetMatrixDet(BlankMatrix()), 1);
    EXPECT_NEAR(GetMatrixDet(PlaneReflectionMatrix({0, 0, 1})), -1, 1e-15);
    EXPECT_DOUBLE_EQ(GetMatrixDet({2, 0, 0, 0, 3, 0, 0, 0, 4}), 24);
    EXPECT_DOUBLE_EQ(GetMatrixDet({1, 2, 3, 4, 5, 6, 7, 8, 10}), -3);
    EXPECT_DOUBLE_EQ(GetMatrixDet({1, 2, 3, 4, 5, 6, 7, 8, 9}), 0);
}

TEST(GeometryMatrix, UnderAnyMatrixInverts) {
    // Column 1 meets a zero pivot that the row swap removes.
    EXPECT_EQ(UnderAnyMatrix(TRotMatrix{0, 1, 0, 1, 0, 0, 0, 0, 2}), (TRotMatrix{0, 1, 0, 1, 0, 0, 0, 0, 0.5}));
    // Diagonal shortcut, also when the off-diagonal elements are within the tolerance.
    EXPECT_EQ(UnderAnyMatrix(TRotMatrix{2, 1e-11, 0, 0, 4, -1e-11, 0, 0, -5}),
              (TRotMatrix{0.5, 0, 0, 0, 0.25, 0, 0, 0, -0.2}));
    const TRotMatrix cases[] = {
        {1, 2, 3, 4, 5, 6, 7, 8, 10},
        {0, 0, 1, 0, 1, 0, 1, 0, 0},
        {0, 0, 3, 2, 0, 0, 0, 5, 0},
        {1e-3, 7, -2, 0.5, 1e-12, 4, 3, -1, 1e-12},
        EulerMatrix(0.2, 0.4, 0.9),
    };
    for (const TRotMatrix& m : cases) {
        const TRotMatrix inv = UnderAnyMatrix(m);
        EXPECT_TRUE(MatNear(MultMatrixes(inv, m), BlankMatrix(), 1e-12));
        EXPECT_TRUE(MatNear(MultMatrixes(m, inv), BlankMatrix(), 1e-12));
        EXPECT_EQ(MatAsArrToMat(UnderAnyMatrix(MatToMatAsArr(m))), inv);
    }
}

TEST(GeometryMatrix, UnderAnyMatrixRaisesForSingularMatrix) {
    const TRotMatrix singular[] = {
        {1, 2, 3, 2, 4, 6, 1, 0, 1},
        {1, 2, 3, 4, 5, 6, 7, 8, 9},
        {1, 0, 0, 0, 0, 0, 0, 0, 2},    // diagonal shortcut with a zero element
        {0, 1, 0, 0, 0, 1, 0, 0, 0},
        {1, 0, 0, 0, 1, 0, 1, 1, 1e-11},  // last column within the tolerance of 0
        NilMatrix(),
        {std::nan(""), 1, 0, 0, 1, 0, 0, 0, 1},
    };
    for (const TRotMatrix& m : singular) {
        EXPECT_THROW(UnderAnyMatrix(m), Exception);
        EXPECT_THROW(UnderAnyMatrix(MatToMatAsArr(m)), Exception);
    }
}

TEST(GeometryMatrix, LatticeConversions) {
    TLatticeVects lat;
    lat.vects = {TVect{5, 0, 0}, TVect{1, 6, 0}, TVect{0.5, 0.7, 7}};
    const TRotMatrix f2c = GetFracToCartRotMatrixFromLatVects(lat);
    EXPECT_EQ(RotateVect({1, 0, 0}, f2c), lat.vects[0]);
    EXPECT_EQ(RotateVect({0, 1, 0}, f2c), lat.vects[1]);
    EXPECT_EQ(RotateVect({0, 0, 1}, f2c), lat.vects[2]);
    const TRotMatrix c2f = GetCartToFracRotMatrixFromLatVects(lat);
    EXPECT_TRUE(VectNear(RotateVect(lat.vects[2], c2f), {0, 0, 1}));
    const TVect frac{0.25, -0.5, 1.75};
    EXPECT_TRUE(VectNear(RotateVect(RotateVect(frac, f2c), c2f), frac));

    lat.vects[2] = SumVects(lat.vects[0], lat.vects[1]);  // a flat cell
    EXPECT_THROW(GetCartToFracRotMatrixFromLatVects(lat), Exception);
}

TEST(GeometryLattice, FracCoordsEqualTable) {
    struct Case {
        TVect a, b;
        double mindist;
        bool checkz;
        bool want;
    };
    const Case cases[] = {
        {{0.99, 0.5, 0.2}, {0.01, 0.5, 0.2}, 0.05, true, true},
        {{0.99, 0.99, 0.49}, {0.01, 0.01, 0.51}, 0.05, true, true},  // x, y shifted, z not
        {{0.999, 0.2, 0.3}, {0.001, 0.2, 0.3}, 0.01, false, true},
        {{0.5, 0.5, 0.0}, {0.5, 0.5, 1.0}, 0.05, true, true},
        {{0.5, 0.5, 0.0}, {0.5, 0.5, 1.0}, 0.05, false, false},     // z is not periodic
        {{-0.01, 0.2, 0.3}, {0.99, 0.2, 0.3}, 0.05, true, true},
        {{0.3, 2.2, 0.3}, {0.3, -0.8, 0.3}, 0.05, false, true},
        {{0.1, 0.1, 0.1}, {0.3, 0.1, 0.1}, 0.05, true, false},
        {{0.5, 0.5, 0.5}, {0.54, 0.54, 0.54}, 0.05, true, false},    // each within, the distance not
        {{0.5, 0.5, 0.5}, {0.53, 0.53, 0.5}, 0.05, true, true},
        {{0.25, 0.75, 0.5}, {0.75, 0.25, 0.5}, 0.05, true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FracCoordsEqual(c.a, c.b, c.mindist, c.checkz), c.want)
            << c.a.x << " " << c.a.y << " " << c.a.z << " / " << c.b.x << " " << c.b.y << " " << c.b.z;
        EXPECT_EQ(FracCoordsEqual(c.b, c.a, c.mindist, c.checkz), c.want);
    }
}

TEST(GeometryLattice, GetRotMatIntFromStrings) {
    TRotMatrixInt res;
    EXPECT_TRUE(GetRotMatIntFromStrings(std::vector<std::string>{"1 0 0", "0 1 0", "0 0 1"}, res));
    EXPECT_EQ(res.GetAsRotMat(), BlankMatrix());

    // Each line is one column; any characters of code 32 or less separate the words.
    EXPECT_TRUE(GetRotMatIntFromStrings(std::vector<std::string>{"  1\t2   3 ", "+4 -5 6\r", "\x01" "7 8 -0"}, res));
    EXPECT_EQ(res, (TRotMatrixInt{1, 2, 3, 4, -5, 6, 7, 8, 0}));
    EXPECT_EQ(res.GetAsRotMat(), (TRotMatrix{1, 4, 7, 2, -5, 8, 3, 6, 0}));

    EXPECT_TRUE(GetRotMatIntFromStrings(std::vector<std::string>{"-2147483648 2147483647 0", "0 0 0", "0 0 0"}, res));
    EXPECT_EQ(res.ax, -2147483647 - 1);
    EXPECT_EQ(res.ay, 2147483647);

    const std::vector<std::vector<std::string>> bad = {
        {"1 0 0", "0 1 0"},
        {"1 0 0", "0 1 0", "0 0 1", "0 0 0"},
        {"1 0 0 0", "0 1 0", "0 0 1"},
        {"1 0", "0 1 0", "0 0 1"},
        {"1 0 0", "0 1.5 0", "0 0 1"},
        {"1 0 0", "0 1 0", ""},
        {"1 0 0", "0 1 0", "0 0 x"},
        {"1 0 0", "0 1 0", "0 0 2147483648"},
        {"1 0 0", "+ 1 0", "0 0 1"},
        {"1 0 0", "0 $10 0", "0 0 1"},
        {"1 0 0", "0 1e2 0", "0 0 1"},
        {},
    };
    for (const auto& lines : bad) EXPECT_FALSE(GetRotMatIntFromStrings(lines, res));

    // The numbers converted before the bad word stay.
    TRotMatrixInt part{99, 99, 99, 99, 99, 99, 99, 99, 99};
    EXPECT_FALSE(GetRotMatIntFromStrings(std::vector<std::string>{"1 2 3", "4 x 6", "7 8 9"}, part));
    EXPECT_EQ(part, (TRotMatrixInt{1, 2, 3, 4, 99, 99, 99, 99, 99}));
}

TEST(GeometryFrames, FramesAndTheirInverses) {
    const TPosition p{{1, 2, 3}, EulerMatrix(0.3, 1.1, -0.7)};
    const TPosition simple{{1, 0, 0}, ZAxisRotationMatrix(kPi / 2)};
    EXPECT_TRUE(VectNear(MoveRotateVect({2, 0, 0}, simple), {0, 1, 0}));
    EXPECT_TRUE(VectNear(UnderMoveRotateVect({0, 1, 0}, simple), {2, 0, 0}));
    EXPECT_TRUE(VectNear(RotateVectToPos({2, 0, 0}, simple), {1, 1, 0}));

    for (const TVect& v : {TVect{0, 0, 0}, TVect{-3, 4, 0.5}, TVect{10, -7, 2}}) {
        EXPECT_TRUE(VectNear(UnderMoveRotateVect(MoveRotateVect(v, p), p), v));
        EXPECT_TRUE(VectNear(MoveRotateVect(MoveRotateVect(v, p), UnderPosition(p)), v));
        EXPECT_TRUE(VectNear(RotateVectToPos(p.pos, p), p.pos));

        const TVect w{0.5, -1, 2};
        EXPECT_TRUE(VectNear(MoveRotateVect(v, MovePositionView(p, w)), SubstrVects(MoveRotateVect(v, p), w)));

        const TTranslation t{{1, 2, 3}, p.rotmatrix};
        EXPECT_EQ(t.MoveRotateVect(v), MoveRotateVect(v, t));
        EXPECT_TRUE(VectNear(MoveRotateVect(v, t), RotateVect(SumVects(v, t.pos), t.rotmatrix)));
        EXPECT_TRUE(VectNear(MoveRotateVect(t.MoveRotateVect(v), UnderTranslation(t)), v));
        EXPECT_TRUE(VectNear(RotateVectAroundPosTranslation(t).MoveRotateVect(v),
                             RotateVectToPos(v, {t.pos, t.rotmatrix})));
    }
    EXPECT_EQ(UnderPosition(p).rotmatrix, UnderMatrix(p.rotmatrix));
}

TEST(GeometryFrames, DihedralMarkerSquares) {
    TVect p11, p12, p21, p22;
    GetAngle2Planes({1, 0, -0.5}, {0, 0, 0}, {0, 0, 2}, {0, -3, 4}, p11, p12, p21, p22);
    EXPECT_TRUE(VectNear(p12, {2, 0, 0}));
    EXPECT_TRUE(VectNear(p11, {2, 0, 2}));
    EXPECT_TRUE(VectNear(p22, {0, -2, 0}));
    EXPECT_TRUE(VectNear(p21, {0, -2, 2}));

    // Moved and turned as a whole, the squares move and turn with the atoms.
    const TPosition f{{0.3, -1, 2}, EulerMatrix(0.5, -0.2, 1.4)};
    const auto w = [&](const TVect& v) { return UnderMoveRotateVect(v, f); };
    TVect q11, q12, q21, q22;
    GetAngle2Planes(w({1, 0, -0.5}), w({0, 0, 0}), w({0, 0, 2}), w({0, -3, 4}), q11, q12, q21, q22);
    EXPECT_TRUE(VectNear(q11, w(p11), 1e-12));
    EXPECT_TRUE(VectNear(q12, w(p12), 1e-12));
    EXPECT_TRUE(VectNear(q21, w(p21), 1e-12));
    EXPECT_TRUE(VectNear(q22, w(p22), 1e-12));
}

TEST(GeometryFrames, DihedralMarkerWithAtomOnTheBondLine) {
    TVect p11, p12, p21, p22;
    const TVect c2{1, 1, 1}, c3{1, 1, 4};
    // The first atom has no plane: its square takes the plane of the other one.
    GetAngle2Planes({1, 1, 7}, c2, c3, {3, 1, 0}, p11, p12, p21, p22);
    EXPECT_TRUE(VectNear(p22, {4, 1, 1}));
    EXPECT_TRUE(VectNear(p21, {4, 1, 4}));
    EXPECT_TRUE(VectNear(p12, p22));
    EXPECT_TRUE(VectNear(p11, p21));
    // Neither has one: a square of the right size through the bond all the same.
    GetAngle2Planes({1, 1, 7}, c2, c3, {1, 1, -2}, p11, p12, p21, p22);
    const TVect side = SubstrVects(p12, c2);
    EXPECT_NEAR(side.VectRad(), 3, 1e-12);
    EXPECT_NEAR(ScalMult(side, SubstrVects(c3, c2)), 0, 1e-12);
    EXPECT_TRUE(VectNear(SubstrVects(p11, c3), side));
    // A zero-length bond gives zero squares.
    GetAngle2Planes({0, 1, 0}, c2, c2, {1, 0, 0}, p11, p12, p21, p22);
    for (const TVect& v : {p11, p12, p21, p22}) EXPECT_TRUE(VectNear(v, c2));
}

}  // namespace
}  // namespace qm
