// One-call comparisons of two structures: RMSD and differences of bond parameters.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "foundation/qm_exception.h"
#include "molecule/CompareMolDatas_u.h"
#include "molecule/moldata_test_helpers.h"
#include "platform/recording_ui_services.h"

namespace qm {
namespace {

using test::MakeMol;

constexpr double kDeg = std::numbers::pi / 180;

// A chain of four carbons along x with the given bond lengths (all angles 180 degrees
// would leave no dihedral, so the chain zig-zags in the xy plane).
TMolData Chain(double r1, double r2, double r3) {
    const TVect d1{std::cos(30 * kDeg), std::sin(30 * kDeg), 0};
    const TVect d2{std::cos(-30 * kDeg), std::sin(-30 * kDeg), 0};
    const TVect p0{0, 0, 0};
    const TVect p1 = SumVects(p0, MultVect(d1, r1));
    const TVect p2 = SumVects(p1, MultVect(d2, r2));
    const TVect p3 = SumVects(p2, MultVect(d1, r3));
    return MakeMol({{6, p0}, {6, p1}, {6, p2}, {6, p3}}, {{0, 1}, {1, 2}, {2, 3}});
}

// Four atoms whose dihedral 0-1-2-3 is `degrees`, with 90-degree bond angles.
TMolData Dihedral(double degrees) {
    const double a = degrees * kDeg;
    return MakeMol({{6, {1.4, 0, 0}}, {6, {0, 0, 0}}, {6, {0, 0, 1.5}}, {6, {1.4 * std::cos(a), 1.4 * std::sin(a), 1.5}}},
                   {{0, 1}, {1, 2}, {2, 3}});
}

TEST(MolDataCompare, BondLengthDifferencesMeanAndLargest) {
    const TMolData a = Chain(1.5, 1.5, 1.5);
    const TMolData b = Chain(1.6, 1.7, 1.8);
    struct Case {
        bool max;
        double expected;
    };
    for (const Case& c : {Case{false, 0.2}, Case{true, 0.3}}) {
        double diff = -1;
        ASSERT_TRUE(hfCompareWithMolData(a, b, {mcoBondLengthDiffs, c.max}, false, diff));
        EXPECT_NEAR(diff, c.expected, 1e-12) << c.max;
        EXPECT_NEAR(hfSafeCompareWithMolData(a, b, {mcoBondLengthDiffs, c.max}), c.expected, 1e-12);
    }
    // The chains keep their angles, so only the lengths differ.
    double angles = -1;
    ASSERT_TRUE(hfCompareWithMolData(a, b, {mcoAngleDiffs, true}, false, angles));
    EXPECT_NEAR(angles, 0.0, 1e-12);
}

TEST(MolDataCompare, DihedralsAreComparedTheShorterWayRound) {
    struct Case {
        double d1, d2, expected;
    };
    for (const Case& c : {Case{179, -179, 2}, Case{-179, 179, 2}, Case{10, 50, 40}, Case{-90, 90, 180},
                          Case{170, -100, 90}}) {
        double diff = -1;
        ASSERT_TRUE(hfCompareWithMolData(Dihedral(c.d1), Dihedral(c.d2), {mcoDihedralsDiff, false}, false, diff));
        EXPECT_NEAR(diff, c.expected * kDeg, 1e-9) << c.d1 << " " << c.d2;
    }
}

TEST(MolDataCompare, RmsdOptionFitsTheStructures) {
    const TMolData a = Chain(1.5, 1.6, 1.4);
    TMolData turned = a;
    turned.RotateCoords(AxisRotationMatrix({1, 1, 0}, 2.5));
    turned.MoveCoords({3, 3, 3});
    double diff = -1;
    ASSERT_TRUE(hfCompareWithMolData(a, turned, {mcoSimpleRMSD, false}, true, diff));
    EXPECT_LT(diff, 1e-6);
    EXPECT_LT(hfSafeCompareRMSDWithMolData(a, turned), 1e-6);

    // One atom 0.8 A off along the chain's normal: the fit cannot hide all of it.
    TMolData bent = a;
    bent.Atom(3).Pos.z += 0.8;
    const double rmsd = hfSafeCompareRMSDWithMolData(a, bent);
    EXPECT_GT(rmsd, 0.05);
    EXPECT_LT(rmsd, 0.4);  // the unfitted RMSD is 0.4
    EXPECT_EQ(hfSafeCompareRMSDWithMolData(TMolData(), a), 0.0);
    const TMolData shorter = MakeMol({{6, {0, 0, 0}}});
    EXPECT_EQ(hfSafeCompareRMSDWithMolData(a, shorter), 0.0);
}

TEST(MolDataCompare, UnlikeAtomsRaise) {
    const TMolData a = Chain(1.5, 1.5, 1.5);
    TMolData b = a;
    b.Atom(0).AtomType = 7;
    double diff = -1;
    for (const auto opt : {mcoSimpleRMSD, mcoBondLengthDiffs, mcoAngleDiffs, mcoDihedralsDiff}) {
        EXPECT_THAT([&] { hfCompareWithMolData(a, b, {opt, false}, false, diff); },
                    ::testing::ThrowsMessage<Exception>(::testing::StrEq("Error Message")));
        EXPECT_THROW(hfSafeCompareWithMolData(a, b, {opt, false}), Exception);
    }
    EXPECT_EQ(diff, -1);
}

TEST(MolDataCompare, EmptyParameterListsAnswerZeroOrComplain) {
    ScopedUiServices ui(std::make_unique<RecordingUiServices>());
    auto& rec = dynamic_cast<RecordingUiServices&>(Ui());
    // Two atoms without bonds have no bond angles.
    const TMolData a = MakeMol({{6, {0, 0, 0}}, {6, {1.5, 0, 0}}});
    double diff = -1;
    ASSERT_TRUE(hfCompareWithMolData(a, a, {mcoAngleDiffs, false}, false, diff));
    EXPECT_EQ(diff, 0.0);
    EXPECT_TRUE(rec.entries.empty());
    diff = -1;
    EXPECT_FALSE(hfCompareWithMolData(a, a, {mcoAngleDiffs, false}, true, diff));
    EXPECT_EQ(diff, -1);
    ASSERT_EQ(rec.entries.size(), 1u);
    EXPECT_EQ(rec.entries[0].text, "Error - no parameters for comparison");
    EXPECT_EQ(hfSafeCompareWithMolData(a, a, {mcoDihedralsDiff, true}), 0.0);
    EXPECT_EQ(rec.entries.size(), 1u);  // the safe form never complains
}

TEST(MolDataCompare, ParameterListGivenByTheCaller) {
    const TMolData a = Dihedral(60);
    const TMolData b = Dihedral(-60);
    TAnyStandardArray<TVariInfo> list;
    list.Add(RangeVari(0, 3));       // distance changes with the dihedral
    list.Add(AngleVari(0, 1, 2));    // 90 degrees in both
    list.Add(Angle2Vari(0, 1, 2, 3));  // 120 degrees apart
    const double dist = std::fabs(CoordsDist(a.Atom(0).Pos, a.Atom(3).Pos) - CoordsDist(b.Atom(0).Pos, b.Atom(3).Pos));
    double mean = -1, largest = -1;
    ASSERT_TRUE(hfCompareByVariesWithMolData(a, b, list, true, false, mean));
    ASSERT_TRUE(hfCompareByVariesWithMolData(a, b, list, true, true, largest));
    EXPECT_NEAR(mean, (dist + 0 + 120 * kDeg) / 3, 1e-9);
    EXPECT_NEAR(largest, 120 * kDeg, 1e-9);
}

}  // namespace
}  // namespace qm
