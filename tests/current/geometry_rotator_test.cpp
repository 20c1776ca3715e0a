// Rigid rotation of a part of a molecule about an axis.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "current/GeometryRotator_u.h"

namespace qm::test {
namespace {

void ExpectNear(const TVect& a, const TVect& b) {
    EXPECT_NEAR(a.x, b.x, 1e-12);
    EXPECT_NEAR(a.y, b.y, 1e-12);
    EXPECT_NEAR(a.z, b.z, 1e-12);
}

TIntArray Ints(std::initializer_list<int> v) {
    TIntArray a;
    for (const int i : v) a.Add(i);
    return a;
}

// The chain A-B-C-D along x, turned about the bond B-C.
class ChainRotator : public ::testing::Test {
protected:
    void SetUp() override {
        rotator.PrepareAllForSimpleRotation(Ints({6, 6, 6, 6}), {{0, 1, 0}, {1, 0, 0}, {2, 0, 0}, {3, 1, 0}},
                                            Ints({0, 1, 2}), Ints({1, 2, 3}), 1, 2);
    }
    TGeometryRotator rotator;
};

TEST_F(ChainRotator, MovesTheSideOfTheSecondAtomOnly) {
    ASSERT_EQ(rotator.GetSelAtomsCount(), 2);
    EXPECT_EQ(rotator.GetSelAtom(0), 2);
    EXPECT_EQ(rotator.GetSelAtom(1), 3);
    rotator.RestoreOrigin();
    rotator.RotateFromOrigin(std::numbers::pi / 2);
    // About +x through B: D at (3, 1, 0) goes to (3, 0, 1); A keeps its entry.
    ExpectNear(rotator.GetNewCoord(3), {3, 0, 1});
    ExpectNear(rotator.GetNewCoord(2), {2, 0, 0});
    ExpectNear(rotator.GetNewCoord(0), {0, 1, 0});
}

TEST_F(ChainRotator, RotationsAreAbsolute) {
    rotator.RotateFromOrigin(0.3);
    rotator.RotateFromOrigin(0.5);
    const TVect twice = rotator.GetNewCoord(3);
    rotator.RotateFromOrigin(0.5);
    ExpectNear(twice, rotator.GetNewCoord(3));
    rotator.RotateFromOrigin(0);
    ExpectNear(rotator.GetNewCoord(3), {3, 1, 0});
}

TEST(GeometryRotator, RingThroughTheAxisMovesEverything) {
    TGeometryRotator rotator;
    rotator.PrepareAllForSimpleRotation(Ints({6, 6, 6}), {{0, 0, 0}, {1, 0, 0}, {0.5, 1, 0}}, Ints({0, 1, 2}),
                                        Ints({1, 2, 0}), 0, 1);
    EXPECT_EQ(rotator.GetSelAtomsCount(), 3);
}

TEST(GeometryRotator, AxisAndCarry) {
    TGeometryRotator rotator;
    TMolData mol;
    mol.AddAtom(6, {1, 0, 0});
    mol.AddAtom(6, {0, 0, 0});
    rotator.PrepareForRotationByMolData(mol, Ints({0}));
    rotator.SetRotPositions({0, 0, 0}, {0, 0, 1});
    rotator.RotateFromOrigin(std::numbers::pi / 2);
    ExpectNear(rotator.GetNewCoord(0), {0, 1, 0});
    // Coinciding axis points: the identity frame, a turn about z.
    rotator.SetRotPositions({0, 0, 0}, {0, 0, 0});
    rotator.RotateFromOrigin(std::numbers::pi / 2);
    ExpectNear(rotator.GetNewCoord(0), {0, 1, 0});
    // Carried from (1,0,0) to (0,2,0) about the centre: the atom lands there.
    rotator.MoveRotateFromOrigin({0, 0, 0}, {1, 0, 0}, {0, 2, 0}, 0);
    ExpectNear(rotator.GetNewCoord(0), {0, 2, 0});
    // Same point, no angle: the source coordinate.
    rotator.MoveRotateFromOrigin({0, 0, 0}, {1, 0, 0}, {1, 0, 0}, 0);
    ExpectNear(rotator.GetNewCoord(0), {1, 0, 0});
    rotator.Clear();
    EXPECT_EQ(rotator.GetSelAtomsCount(), 0);
}

}  // namespace
}  // namespace qm::test
