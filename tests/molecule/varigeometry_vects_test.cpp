// Atom positions moved so that a parameter takes a value, several targets met together,
// and positions made symmetric.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "molecule/varigeometry.h"
#include "platform/random_source.h"
#include "platform/recording_ui_services.h"
#include "platform/tick_source.h"

namespace qm {
namespace {

constexpr double kDeg = std::numbers::pi / 180;

TVariVectsArray Points(std::initializer_list<TVect> points) {
    TVariVectsArray v;
    for (const TVect& p : points) v.Add(p);
    return v;
}

TIntArray List(std::initializer_list<std::int32_t> items) { return TIntArray(items); }

TFullVari Vari(TVariType typ, std::int32_t n1, std::int32_t n2, std::int32_t n3 = 0, std::int32_t n4 = 0,
               TIntArray branch1 = {}, TIntArray branch2 = {}) {
    TFullVari v;
    v.typ = typ;
    v.num1 = n1;
    v.num2 = n2;
    v.num3 = n3;
    v.num4 = n4;
    v.branch1 = std::move(branch1);
    v.branch2 = std::move(branch2);
    return v;
}

void ExpectNear(const TVect& a, const TVect& b, double tol = 1e-9) { EXPECT_LE(CoordsDist(a, b), tol) << a.x << " " << a.y << " " << a.z; }

// A tick source for tests: every reading is a millisecond later than the one before.
class CountingTicks {
public:
    CountingTicks() {
        SetTickSource([this] { return ++now_; });
    }
    ~CountingTicks() { SetTickSource({}); }
    std::uint32_t Readings() const { return now_; }

private:
    std::uint32_t now_ = 0;
};

class VariVectsTest : public ::testing::Test {
protected:
    void SetUp() override { SetRandomSeed(3); }
};

TEST_F(VariVectsTest, SettingADistanceMovesOneOrBothSides) {
    // 0-1 is the distance; 2 moves with 1 (branch 2), 3 with 0 (branch 1).
    TVariVectsArray v = Points({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {-1, 0, 0}});
    v.SetRange(0, 1, List({3}), List({2}), 1.2, true);
    ExpectNear(v[0], {-0.1, 0, 0});
    ExpectNear(v[1], {1.1, 0, 0});
    ExpectNear(v[2], {1.1, 1, 0});
    ExpectNear(v[3], {-1.1, 0, 0});

    v.SetRange(0, 1, List({3}), List({2}), 0.5, false);
    ExpectNear(v[0], {-0.1, 0, 0});
    ExpectNear(v[1], {0.4, 0, 0});
    ExpectNear(v[2], {0.4, 1, 0});
    EXPECT_NEAR(v.VariValue(Vari(vtRange, 1, 0)), 0.5, 1e-12);
    // Through zero: a negative change points back.
    v.SetRange(0, 1, {}, {}, 0.2, false);
    ExpectNear(v[1], {0.1, 0, 0});
}

TEST_F(VariVectsTest, SettingAnAngleTurnsInItsPlane) {
    TVariVectsArray v = Points({{1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 2, 0.5}, {2, 0, 0.3}});
    const TFullVari angle = Vari(vtAngle, 0, 1, 2, 0, List({4}), List({3}));
    v.SetAngle(0, 1, 2, angle.branch1, angle.branch2, 120 * kDeg, false);
    EXPECT_NEAR(v.VariValue(angle), 120 * kDeg, 1e-9);
    ExpectNear(v[0], {1, 0, 0});
    ExpectNear(v[4], {2, 0, 0.3});
    ExpectNear(v[2], {-std::sin(30 * kDeg), std::cos(30 * kDeg), 0});
    // The branch turns with its atom: its distances to it and to the vertex stay.
    EXPECT_NEAR(CoordsDist(v[3], v[2]), std::sqrt(1.25), 1e-9);
    EXPECT_NEAR(v[3].z, 0.5, 1e-9);

    // Symmetric: each side takes half, the bisector stays.
    v.SetAngle(0, 1, 2, angle.branch1, angle.branch2, 60 * kDeg, true);
    EXPECT_NEAR(v.VariValue(angle), 60 * kDeg, 1e-9);
    const TVect bisector = NormalizedVect(SumVects(NormalizedVect(v[0]), NormalizedVect(v[2])));
    ExpectNear(bisector, NormalizedVect({std::cos(60 * kDeg), std::sin(60 * kDeg), 0}));
    EXPECT_NEAR(v[4].z, 0.3, 1e-9);
}

TEST_F(VariVectsTest, SettingADihedralTurnsTheLastSideBySignedAngle) {
    // A dihedral of +60 degrees about the x axis.
    const TVect p4{1, 0.5, std::sqrt(3.0) / 2};
    TVariVectsArray v = Points({{0, 1, 0}, {0, 0, 0}, {1, 0, 0}, p4, {1.5, 1, 0}});
    const TFullVari d = Vari(vtAngle2, 0, 1, 2, 3, {}, List({4}));
    ASSERT_NEAR(v.VariValue(d), 60 * kDeg, 1e-12);
    v.SetAngle2(0, 1, 2, 3, d.branch1, d.branch2, -60 * kDeg, false);
    EXPECT_NEAR(v.VariValue(d), -60 * kDeg, 1e-9);
    // n4 turned by -120 degrees about the n2-n3 axis through n3.
    const TRotMatrix turn = AxisRotationMatrix({1, 0, 0}, -120 * kDeg);
    ExpectNear(v[3], SumVects({1, 0, 0}, RotateVect(SubstrVects(p4, {1, 0, 0}), turn)));
    ExpectNear(v[4], SumVects({1, 0, 0}, RotateVect({0.5, 1, 0}, turn)));
    ExpectNear(v[0], {0, 1, 0});

    v.SetAngle2(0, 1, 2, 3, d.branch1, d.branch2, 170 * kDeg, true);
    EXPECT_NEAR(v.VariValue(d), 170 * kDeg, 1e-9);
    EXPECT_GT(CoordsDist(v[0], {0, 1, 0}), 0.5);  // the first side turned too
}

TEST_F(VariVectsTest, ATiedTargetMovesBothToTheirMean) {
    TVariVectsArray v = Points({{0, 0, 0}, {1.0, 0, 0}, {0, 5, 0}, {1.6, 5, 0}});
    TValuedVari tied;
    tied.vari = Vari(vtRange, 0, 1);
    tied.othervalue = true;
    tied.othervari = Vari(vtRange, 2, 3);
    v.SetVari(tied, false);
    EXPECT_NEAR(v.VariValue(tied.vari), 1.3, 1e-12);
    EXPECT_NEAR(v.VariValue(tied.othervari), 1.3, 1e-12);
    EXPECT_NEAR(v.VariesFactor(&tied, 1), 0.0, 1e-20);

    TValuedVari fixed;
    fixed.vari = Vari(vtAngle, 0, 1, 3);
    fixed.value = 90 * kDeg;
    v.SetVari(fixed, false);
    EXPECT_NEAR(v.VariValue(fixed.vari), 90 * kDeg, 1e-9);
}

TEST_F(VariVectsTest, SeveralTargetsAreMetTogether) {
    // Butane-like chain 0-1-2-3: a tied pair of bonds, an angle sharing their atoms, a
    // dihedral and a length: each change disturbs the others.
    TVariVectsArray v = Points({{0, 0, 0}, {1.5, 0.1, 0}, {2.1, 1.4, 0.2}, {3.6, 1.5, 0.9}, {4.1, 2.8, 1.0}});
    std::vector<TValuedVari> targets(4);
    targets[0].vari = Vari(vtRange, 1, 2, 0, 0, List({0}), List({3, 4}));
    targets[0].othervalue = true;
    targets[0].othervari = Vari(vtRange, 0, 1, 0, 0, {}, List({2, 3, 4}));
    targets[1].vari = Vari(vtAngle, 0, 1, 2, 0, List({}), List({3, 4}));
    targets[1].value = 112 * kDeg;
    targets[2].vari = Vari(vtAngle2, 0, 1, 2, 3, {}, List({4}));
    targets[2].value = -70 * kDeg;
    targets[3].vari = Vari(vtRange, 2, 3, 0, 0, {}, List({4}));
    targets[3].value = 1.45;

    CountingTicks ticks;
    EXPECT_TRUE(v.SetVaries(targets.data(), 4, false));
    EXPECT_LE(v.VariesFactor(targets.data(), 4), 1e-8);
    EXPECT_LT(ticks.Readings(), 200u);  // well inside the 2000 ms
    EXPECT_NEAR(v.VariValue(targets[0].vari), v.VariValue(targets[0].othervari), 2e-4);
    EXPECT_NEAR(v.VariValue(targets[2].vari), -70 * kDeg, 2e-4);

    // Nothing to do: nothing moves.
    const TVariVectsArray before = v;
    EXPECT_TRUE(v.SetVaries(targets, true));
    for (std::int32_t i = 0; i < v.Count(); ++i) ExpectNear(v[i], before[i], 1e-15);
    EXPECT_TRUE(v.SetVaries(nullptr, 0, false));
}

TEST_F(VariVectsTest, TargetsThatCannotBeMetStopAtTheTimeLimit) {
    TVariVectsArray v = Points({{0, 0, 0}, {1, 0, 0}});
    std::vector<TValuedVari> targets(2);
    targets[0].vari = Vari(vtRange, 0, 1);
    targets[0].value = 1.0;
    targets[1].vari = Vari(vtRange, 0, 1);
    targets[1].value = 2.0;
    CountingTicks ticks;
    EXPECT_FALSE(v.SetVaries(targets.data(), 2, false));
    EXPECT_GT(ticks.Readings(), 2000u);
    EXPECT_LT(ticks.Readings(), 2010u);
}

TEST_F(VariVectsTest, AParameterNamingAMissingPositionDoesNothing) {
    TVariVectsArray v = Points({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    TValuedVari far;
    far.vari = Vari(vtRange, 0, 7);
    far.value = 3;
    v.SetVari(far, true);
    v.SetAngle(0, 1, -1, {}, {}, 1.0, false);
    v.SetRange(0, 1, {}, List({9}), 2.0, false);
    EXPECT_EQ(v.VariValue(far.vari), 0.0);
    ExpectNear(v[1], {2, 0, 0});
    ExpectNear(v[2], {1, 1, 0});
}

TEST_F(VariVectsTest, MovingScalingAndCentres) {
    TVariVectsArray v = Points({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {5, 5, 5}});
    ExpectNear(v.ElementsCenter(List({0, 1})), {1, 0, 0});
    ExpectNear(v.ElementsCenter({}), {0, 0, 0});
    v.TotalMove2 = 0;
    v.MoveElements(List({0, 1}), {0, 0, 1});
    EXPECT_NEAR(v.TotalMove2, 2.0, 1e-12);
    v.CenterElements(List({3}), List({0, 1, 2}));
    ExpectNear(v[3], {2.0 / 3, 2.0 / 3, 2.0 / 3});

    auto owned = std::make_unique<RecordingUiServices>();
    RecordingUiServices* ui = owned.get();
    ScopedUiServices scoped{std::move(owned)};
    const TVariVectsArray before = v;
    v.MultElements({}, 2.0);
    ASSERT_EQ(ui->entries.size(), 1u);
    EXPECT_EQ(ui->entries[0].kind, "beep");
    v.MultElements(List({2}), 2.0);
    for (std::int32_t i = 0; i < v.Count(); ++i) ExpectNear(v[i], before[i], 0);
    v.MultElements(List({0, 1}), 2.0);
    ExpectNear(v[0], {-1, 0, 1});
    ExpectNear(v[1], {3, 0, 1});

    const TPosition frame{{1, 2, 3}, ZAxisRotationMatrix(0.7)};
    v.MoveRotateElements(List({0, 1, 2}), frame);
    ExpectNear(v[2], MoveRotateVect(before[2], frame));
    v.UnderMoveRotateElements(List({0, 1, 2}), frame);
    ExpectNear(v[2], before[2], 1e-12);

    v.AddMinRandom();
    EXPECT_LT(CoordsDist(v[3], before[3]), 1e-10);
    v.Clear();
    EXPECT_EQ(v.Count(), 0);
    EXPECT_EQ(v.TotalMove2, 0.0);
}

TEST_F(VariVectsTest, LinesPlanesAndTheirMinimumCounts) {
    TVariVectsArray v = Points({{0, 0, 0.1}, {1, 0, -0.1}, {0, 1, 0.2}, {1, 1, -0.2}});
    EXPECT_EQ(v.MidNormal(List({0, 1})), (TVect{0, 0, 1}));
    EXPECT_EQ(v.MidLine(List({0})), (TVect{0, 0, 1}));

    TVariVectsArray three = v;
    three.SetElementsToMidPlane(List({0, 1, 2}));
    for (std::int32_t i = 0; i < 4; ++i) ExpectNear(three[i], v[i], 0);
    v.SetElementsToMidPlane(List({0, 1, 2, 3}));
    const TVect n = v.MidNormal(List({0, 1, 2, 3}));
    for (std::int32_t i = 1; i < 4; ++i) EXPECT_NEAR(ScalMult(SubstrVects(v[i], v[0]), n), 0.0, 1e-12);

    TVariVectsArray line = Points({{0, 0, 0}, {1, 0.1, 0}, {2, -0.1, 0.05}, {3, 0, 0}});
    TVariVectsArray two = line;
    two.SetElementsToLine(List({0, 1}));
    ExpectNear(two[1], line[1], 0);
    line.SetElementsToLine(List({0, 1, 2, 3}));
    const TVect dir = NormalizedVect(SubstrVects(line[3], line[0]));
    for (std::int32_t i = 1; i < 3; ++i)
        EXPECT_NEAR(VectMult(SubstrVects(line[i], line[0]), dir).VectRad(), 0.0, 1e-12);

    TVariVectsArray plane = Points({{0, 0, 1}, {3, 4, -2}});
    plane.SetElementsToPlane(List({0, 1}), {0, 0, 0.5}, {0, 0, 1});
    ExpectNear(plane[0], {0, 0, 0.5});
    ExpectNear(plane[1], {3, 4, 0.5});
}

TEST_F(VariVectsTest, ThreePointsBecomeATriangleOnTheirCircle) {
    TVariVectsArray v = Points({{2, 0, 0}, {0, 1.5, 0}, {-1, -0.7, 0}});
    const TVect c = v.ElementsCenter(List({0, 1, 2}));
    double radius = 0;
    for (std::int32_t i = 0; i < 3; ++i) radius += CoordsDist(v[i], c) / 3;
    const TVect ray = NormalizedVect(SubstrVects(v[0], c));
    v.SetElementsRound(List({0, 1, 2}));
    for (std::int32_t i = 0; i < 3; ++i) EXPECT_NEAR(CoordsDist(v[i], c), radius, 1e-12);
    ExpectNear(NormalizedVect(SubstrVects(v[0], c)), ray);
    EXPECT_NEAR(CoordsAngle(v[0], c, v[1]), 120 * kDeg, 1e-12);
    EXPECT_NEAR(CoordsAngle(v[1], c, v[2]), 120 * kDeg, 1e-12);
    // In list order, turning towards the second point.
    EXPECT_GT(v[1].y, c.y);

    auto owned = std::make_unique<RecordingUiServices>();
    RecordingUiServices* ui = owned.get();
    ScopedUiServices scoped{std::move(owned)};
    v.SetElementsRound(List({0, 1}));
    EXPECT_EQ(ui->entries.size(), 1u);
}

TEST_F(VariVectsTest, InversionAndLinearPairs) {
    TVariVectsArray v = Points({{1, 0.1, 0}, {-0.9, 0, 0.1}, {0, 2, 0}, {0.1, -2.2, 0}, {0.3, 0.2, 0.1}});
    const TVect c = v.ElementsCenter(List({0, 1, 2, 3, 4}));
    v.TotalMove2 = 0;
    v.SetElementsToCi(List({0, 1, 2, 3, 4}));
    ExpectNear(MidOfVects(v[0], v[1]), c);
    ExpectNear(MidOfVects(v[2], v[3]), c);
    ExpectNear(v[4], c);  // the odd one to the centre
    EXPECT_EQ(v.TotalMove2, 0.0);

    TVariVectsArray lin = Points({{-1.2, 0.1, 0}, {1.1, -0.1, 0.05}, {-2.3, 0, 0.1}, {2.4, 0.05, 0}});
    const TVect lc = lin.ElementsCenter(List({0, 1, 2, 3}));
    const TVect axis = lin.MidLine(List({0, 1, 2, 3}));
    lin.SetElementsToC8h(List({0, 1, 2, 3}));
    ExpectNear(MidOfVects(lin[0], lin[1]), lc);
    ExpectNear(MidOfVects(lin[2], lin[3]), lc);
    for (std::int32_t i = 0; i < 4; ++i) EXPECT_NEAR(VectMult(SubstrVects(lin[i], lc), axis).VectRad(), 0.0, 1e-12);

    TVariVectsArray odd = Points({{-1, 0, 0}, {1.2, 0, 0}, {0.3, 0.1, 0}});
    odd.SetElementsToC8h(List({0, 1, 2}));
    ExpectNear(odd[2], {1.0 / 6, 0.1 / 3, 0});
}

TEST_F(VariVectsTest, MirrorPairsThroughACommonPlane) {
    // Water-like: two hydrogens a little off mirror images, the oxygen in the plane.
    TVariVectsArray v = Points({{0.76, 0.58, 0.05}, {-0.74, 0.6, -0.02}, {0.01, 0, 0.03}});
    const TVariVectsArray before = v;
    v.TotalMove2 = 0;
    v.SetElementsToCs(List({0, 1, 2}), 1);
    // The pair is mirrored through the plane that holds the third point.
    const TVect normal = NormalizedVect(SubstrVects(v[0], v[1]));
    const TVect mid = MidOfVects(v[0], v[1]);
    EXPECT_NEAR(ScalMult(SubstrVects(v[2], mid), normal), 0.0, 1e-12);
    double moved = 0;
    for (std::int32_t i = 0; i < 3; ++i) moved += CoordsDist2(v[i], before[i]);
    EXPECT_NEAR(v.TotalMove2, moved, 1e-12);
    EXPECT_GT(moved, 0.0);

    // Mirror the branches of a parameter through the plane halfway between them.
    TVariVectsArray e = Points({{-1, 0.1, 0}, {1, -0.2, 0.1}, {0, 0.3, 0.2}, {-1.5, 1, 0}, {1.4, 1.1, 0.2}});
    e.SetElementsSymToMidEdge(List({0, 3}), List({2}), List({1, 4}));
    const TVect m = MidOfVects(e[0], e[1]);
    const TVect nn = NormalizedVect(SubstrVects(e[1], m));
    EXPECT_NEAR(ScalMult(SubstrVects(e[2], m), nn), 0.0, 1e-12);
    ExpectNear(e[4], SubstrVects(e[3], MultVect(nn, 2 * ScalMult(SubstrVects(e[3], m), nn))), 1e-12);
    // Lists of different lengths do nothing.
    const TVariVectsArray same = e;
    e.SetBranchesEqualToEdge(List({0}), List({1, 4}), m, nn);
    for (std::int32_t i = 0; i < e.Count(); ++i) ExpectNear(e[i], same[i], 0);
}

TEST_F(VariVectsTest, RotatedCopiesAboutAnAxis) {
    // Ammonia with its hydrogens disturbed: C3v is three copies of one hydrogen with
    // the nitrogen on the axis.
    TVariVectsArray v = Points({{0.94, 0.02, -0.36}, {-0.45, 0.83, -0.40}, {-0.50, -0.80, -0.33}, {0.02, 0, 0.01}});
    v.TotalMove2 = 0;
    v.SetElementsToCn(List({0, 1, 2, 3}), 3, 1, false, false, false, 0);
    const TVect n = v[3];
    for (std::int32_t i = 0; i < 3; ++i) EXPECT_NEAR(CoordsDist(v[i], n), CoordsDist(v[0], n), 1e-12);
    for (std::int32_t i = 0; i < 3; ++i)
        EXPECT_NEAR(CoordsDist(v[i], v[(i + 1) % 3]), CoordsDist(v[0], v[1]), 1e-12);
    // The nitrogen lies on the axis through the hydrogens' centre.
    const TVect hc = v.ElementsCenter(List({0, 1, 2}));
    const TVect axis = NormalizedVect(VectMult(SubstrVects(v[1], v[0]), SubstrVects(v[2], v[0])));
    EXPECT_NEAR(VectMult(SubstrVects(n, hc), axis).VectRad(), 0.0, 1e-12);
    EXPECT_GT(v.TotalMove2, 0.0);

    // Trans-planar pairs (C2h): two copies of a group of two mirrored through the
    // horizontal plane.
    TVariVectsArray w = Points({{1.0, 0.2, 0.5}, {1.1, -0.1, -0.45}, {-1.05, -0.15, 0.48}, {-0.95, 0.1, -0.52}});
    w.SetElementsToCn(List({0, 1, 2, 3}), 2, 0, true, false, false, 0);
    // C2 with a horizontal plane has the inversion centre: 0 <-> 3, 1 <-> 2.
    const TVect centre = w.ElementsCenter(List({0, 1, 2, 3}));
    ExpectNear(MidOfVects(w[0], w[3]), centre, 1e-9);
    ExpectNear(MidOfVects(w[1], w[2]), centre, 1e-9);
    EXPECT_NEAR(CoordsDist(w[0], w[1]), CoordsDist(w[2], w[3]), 1e-9);
    EXPECT_NEAR(ScalMult(SubstrVects(MidOfVects(w[0], w[1]), centre), SubstrVects(w[0], w[1])), 0.0, 1e-9);

    // A split that does not fit changes nothing.
    const TVariVectsArray before = w;
    w.SetElementsToCn(List({0, 1, 2, 3}), 5, 0, false, false, false, 0);
    w.SetElementsToCn(List({0, 1, 2, 3}), 0, 0, false, false, false, 0);
    w.SetElementsToCn(List({0, 1}), 2, 3, false, false, false, 0);
    for (std::int32_t i = 0; i < 4; ++i) ExpectNear(w[i], before[i], 0);
}

TEST_F(VariVectsTest, VerticalPlanesAndRotationReflection) {
    // Four copies of a pair mirrored by vertical planes (C4v), a little disturbed.
    TVariVectsArray v;
    for (int k = 0; k < 4; ++k) {
        const double a = k * std::numbers::pi / 2;
        v.Add({std::cos(a + 0.21), std::sin(a + 0.21), 0.31 + 0.01 * k});
        v.Add({std::cos(a - 0.19), std::sin(a - 0.19), 0.29});
    }
    // Groups: element k * 2 + g is atom g of copy k.
    TIntArray all = List({0, 1, 2, 3, 4, 5, 6, 7});
    v.SetElementsToCn(all, 4, 0, false, true, false, 0);
    const TVect c = v.ElementsCenter(all);
    // Heights along the axis: the normal of the ring of the first atoms.
    const TVect axis = NormalizedVect(VectMult(SubstrVects(v[2], v[0]), SubstrVects(v[4], v[0])));
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(ScalMult(SubstrVects(v[2 * k], c), axis), ScalMult(SubstrVects(v[2 * k + 1], c), axis), 1e-12);
        EXPECT_NEAR(CoordsDist(v[2 * k], c), CoordsDist(v[0], c), 1e-12);
        EXPECT_NEAR(CoordsDist(v[2 * k], v[2 * k + 1]), CoordsDist(v[0], v[1]), 1e-12);
    }
    // The pairs' mid directions are 90 degrees apart.
    const TVect m0 = SubstrVects(MidOfVects(v[0], v[1]), c);
    const TVect m1 = SubstrVects(MidOfVects(v[2], v[3]), c);
    EXPECT_NEAR(VectsAngle(m0, m1), 90 * kDeg, 1e-9);

    // S4: two copies of a pair above and below the plane, turned by 90 degrees.
    TVariVectsArray s = Points({{1.0, 0.02, 0.5}, {0.01, 1.02, -0.49}, {-1.01, 0, 0.52}, {0.02, -0.98, -0.5}});
    s.SetElementsToCn(List({0, 1, 2, 3}), 2, 0, true, false, true, 0);
    const TVect sc = s.ElementsCenter(List({0, 1, 2, 3}));
    const TVect saxis = NormalizedVect(SubstrVects(MidOfVects(s[0], s[2]), MidOfVects(s[1], s[3])));
    for (std::int32_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(CoordsDist(s[i], sc), CoordsDist(s[0], sc), 1e-9);
        EXPECT_NEAR(std::fabs(ScalMult(SubstrVects(s[i], sc), saxis)), std::fabs(ScalMult(SubstrVects(s[0], sc), saxis)),
                    1e-9);
    }
    EXPECT_NEAR(CoordsDist(s[0], s[1]), CoordsDist(s[1], s[2]), 1e-9);
    // The pairs above and below are turned by 90 degrees about the axis.
    auto flat = [&](const TVect& p) { return VectMult(saxis, VectMult(SubstrVects(p, sc), saxis)); };
    EXPECT_NEAR(VectsAngle(flat(s[0]), flat(s[1])), 90 * kDeg, 1e-9);
}

}  // namespace
}  // namespace qm
