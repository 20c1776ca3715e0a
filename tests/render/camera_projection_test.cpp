// The camera: projection, camera moves and turns, turning the scene.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "render/bitmapfuncs32b3d.h"

namespace qm {
namespace {

// Sets a known camera and restores the previous one afterwards.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = Kamera;
        savedrot_ = RotationPoint;
        savedzx_ = kamzx;
        savedzy_ = kamzy;
        savedx_ = xsred;
        savedy_ = ysred;
        Kamera = {NilVect(), BlankMatrix()};
        RotationPoint = NilVect();
        kamzx = 500.0;
        kamzy = -500.0;
        xsred = 199.5;
        ysred = 149.5;
    }
    void TearDown() override {
        Kamera = saved_;
        RotationPoint = savedrot_;
        kamzx = savedzx_;
        kamzy = savedzy_;
        xsred = savedx_;
        ysred = savedy_;
    }

    // A turned and moved camera.
    static void SetSomeCamera() {
        Kamera.pos = {1.5, -2.0, -30.0};
        Kamera.rotmatrix = RotateMatrixByz(RotateMatrixByx(RotateMatrixByy(BlankMatrix(), 0.7), -1.1), 2.3);
    }

    static void ExpectMatrixNear(const TRotMatrix& a, const TRotMatrix& b, double tol) {
        const double av[9] = {a.ax, a.bx, a.cx, a.ay, a.by, a.cy, a.az, a.bz, a.cz};
        const double bv[9] = {b.ax, b.bx, b.cx, b.ay, b.by, b.cy, b.az, b.bz, b.cz};
        for (int i = 0; i < 9; ++i) EXPECT_NEAR(av[i], bv[i], tol) << i;
    }
    static void ExpectVectNear(const TVect& a, const TVect& b, double tol) {
        EXPECT_NEAR(a.x, b.x, tol);
        EXPECT_NEAR(a.y, b.y, tol);
        EXPECT_NEAR(a.z, b.z, tol);
    }

private:
    TPosition saved_;
    TVect savedrot_;
    double savedzx_ = 0, savedzy_ = 0, savedx_ = 0, savedy_ = 0;
};

TEST_F(CameraTest, PointsLevelWithOrBehindTheCameraProjectFarAway) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        TVect p;
        double z;
    };
    const Case cases[] = {
        {{1, 2, 0}, 0}, {{1, 2, -5}, -5}, {{0, 0, 1e-6}, 1e-6}, {{3, 3, 1e-7}, 1e-7}, {{-4, 7, -1e9}, -1e9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.p.z);
        const TVPos v = CountVPos(c.p);
        EXPECT_EQ(v.vx, -1e11);
        EXPECT_EQ(v.vy, -1e11);
        EXPECT_EQ(v.z, c.z);
    }
    // Not a number anywhere: the point is unusable, never a wild pixel position.
    for (const TVect& p : {TVect{nan, 1, 5}, TVect{1, 1, nan}}) {
        const TVPos bad = CountVPos(p);
        EXPECT_EQ(bad.vx, -1e11);
        EXPECT_EQ(bad.vy, -1e11);
    }
    // A projection beyond the number range is treated the same way.
    const TVPos inf = CountVPos({1e308, 1e308, 2e-6});
    EXPECT_EQ(inf.vx, -1e11);
}

TEST_F(CameraTest, ProjectionFormula) {
    struct Case {
        TVect p;
        double vx, vy;
    };
    const Case cases[] = {
        {{0, 0, 10}, 199.5, 149.5},
        {{0, 0, 2e-6}, 199.5, 149.5},
        {{1, 0, 10}, 249.5, 149.5},
        {{0, 1, 10}, 199.5, 99.5},  // kamzy negative: y turns downward
        {{-2, 3, 20}, 149.5, 74.5},
    };
    for (const auto& c : cases) {
        const TVPos v = CountVPos(c.p);
        EXPECT_DOUBLE_EQ(v.vx, c.vx);
        EXPECT_DOUBLE_EQ(v.vy, c.vy);
        EXPECT_DOUBLE_EQ(v.z, c.p.z);
    }
}

TEST_F(CameraTest, PointOnTheViewingAxisProjectsOntoTheCentre) {
    SetSomeCamera();
    const TVect ahead = UnderRotateVect({0, 0, 12.5}, Kamera.rotmatrix);
    const TVPos v = CountVPos(SumVects(Kamera.pos, ahead));
    EXPECT_NEAR(v.vx, xsred, 1e-9);
    EXPECT_NEAR(v.vy, ysred, 1e-9);
    EXPECT_NEAR(v.z, 12.5, 1e-12);
}

TEST_F(CameraTest, MoveRotateAndTheirInverses) {
    SetSomeCamera();
    const TVect p{3.25, -1.5, 8.0};
    double x = p.x, y = p.y, z = p.z;
    MoveRotate(x, y, z);
    ExpectVectNear({x, y, z}, RotateVect(SubstrVects(p, Kamera.pos), Kamera.rotmatrix), 1e-12);
    TVect q = p;
    MoveRotate(q);
    ExpectVectNear(q, {x, y, z}, 0);
    UnderRotate(x, y, z);
    UnderMove(x, y, z);
    ExpectVectNear({x, y, z}, p, 1e-12);

    double a = 1, b = 2, c = 3;
    Move(a, b, c);
    ExpectVectNear({a, b, c}, SubstrVects({1, 2, 3}, Kamera.pos), 0);
    Rotate(a, b, c);
    ExpectVectNear({a, b, c}, RotateVect(SubstrVects({1, 2, 3}, Kamera.pos), Kamera.rotmatrix), 0);
}

TEST_F(CameraTest, KameraTurnsMultiplyOnTheLeft) {
    const double ang = 0.3;
    const double c = std::cos(ang), s = std::sin(ang);
    SetSomeCamera();
    const TRotMatrix m0 = Kamera.rotmatrix;
    const TVect pos0 = Kamera.pos;
    struct Case {
        void (*turn)(double);
        TRotMatrix r;
    };
    const Case cases[] = {
        {RotateKameraByx, {1, 0, 0, 0, c, -s, 0, s, c}},
        {RotateKameraByy, {c, 0, s, 0, 1, 0, -s, 0, c}},
        {RotateKameraByz, {c, -s, 0, s, c, 0, 0, 0, 1}},
    };
    for (const auto& cs : cases) {
        Kamera.rotmatrix = m0;
        cs.turn(ang);
        // R x m0 = MultMatrixes(m0, R).
        ExpectMatrixNear(Kamera.rotmatrix, MultMatrixes(m0, cs.r), 1e-12);
        EXPECT_EQ(Kamera.pos, pos0);
    }
}

TEST_F(CameraTest, MoveKameraMovesAlongItsOwnAxes) {
    for (double a : {0.0, 0.4, 1.3, 2.9, -2.2}) {
        Kamera.pos = {1, 2, 3};
        Kamera.rotmatrix = RotateMatrixByx(RotateMatrixByy(BlankMatrix(), a), 0.5 * a + 0.1);
        const TVect view = UnderRotateVect({0, 0, 1}, Kamera.rotmatrix);
        MoveKamera(0, 0, 7.5);
        ExpectVectNear(Kamera.pos, SumVects({1, 2, 3}, MultVect(view, 7.5)), 1e-12);
        const TVect right = UnderRotateVect({1, 0, 0}, Kamera.rotmatrix);
        MoveKamera(Vector(-2, 0, 0));
        ExpectVectNear(Kamera.pos, SumVects(SumVects({1, 2, 3}, MultVect(view, 7.5)), MultVect(right, -2)), 1e-12);
    }
}

TEST_F(CameraTest, TurningTheSceneKeepsTheRotationPointAndIsUndone) {
    SetSomeCamera();
    RotationPoint = {0.5, 4.0, 2.0};
    const TPosition start = Kamera;
    const TVect rp0 = RotPointToKamera();
    const TVect other{-3, 1, 7};
    TVect otherc = other;
    MoveRotate(otherc);
    struct Case {
        void (*turn)(double);
        TRotMatrix (*matrix)(const TRotMatrix&, double);
    };
    const Case cases[] = {{RotateSceneByx, RotateMatrixByx},
                          {RotateSceneByy, RotateMatrixByy},
                          {RotateSceneByz, RotateMatrixByz}};
    for (const auto& c : cases) {
        c.turn(0.37);
        ExpectVectNear(RotPointToKamera(), rp0, 1e-9);
        // The camera-space offset from the rotation point is turned by the matrix of -angle.
        TVect moved = other;
        MoveRotate(moved);
        const TVect expected =
            SumVects(rp0, RotateVect(SubstrVects(otherc, rp0), c.matrix(BlankMatrix(), -0.37)));
        ExpectVectNear(moved, expected, 1e-9);
        c.turn(-0.37);
        ExpectMatrixNear(Kamera.rotmatrix, start.rotmatrix, 1e-12);
        ExpectVectNear(Kamera.pos, start.pos, 1e-9);
    }
}

TEST_F(CameraTest, NearParallelViewHardlyChangesSizeWithDepth) {
    const double imageheight = 300;
    const double angle = ViewAngles[true] * std::numbers::pi / 180.0;
    kamzx = imageheight / std::tan(angle);
    kamzy = kamzx;
    // A 10 angstrom molecule filling the picture: the camera stands far away.
    const double dist = kamzx * 10.0 / imageheight;
    auto size_at = [&](double depth) {
        const TVPos a = CountVPos({0, 0, depth});
        const TVPos b = CountVPos({1, 0, depth});
        return b.vx - a.vx;
    };
    const double front = size_at(dist - 5);
    const double back = size_at(dist + 5);
    EXPECT_LT(front / back, 1.01);

    // The same at 40 degrees changes the size a lot.
    kamzx = imageheight / std::tan(ViewAngles[false] * std::numbers::pi / 180.0);
    kamzy = kamzx;
    const double d2 = kamzx * 10.0 / imageheight;
    EXPECT_GT(size_at(d2 - 5) / size_at(d2 + 5), 1.5);
    EXPECT_DOUBLE_EQ(ViewAngles[false], 40.0);
    EXPECT_FALSE(Isometry);
}

}  // namespace
}  // namespace qm
