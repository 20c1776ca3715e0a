// The orbital choice without its window: selection codes, the entries a list offers, the
// "[.]" interval, the automatic grid box and its two track controls.
#include <gtest/gtest.h>

#include <cmath>

#include "orbital_sets.h"
#include "orbitals/cubebox.h"
#include "orbitals/orbital_selection.h"

namespace qm {
namespace {

TEST(OrbitalSelectionCodes, EncodeAndDecodeAsTheRenderCommandReadsThem) {
    struct Case {
        std::int32_t matrix, index, code;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{0, 1, 1}, Case{0, 2, 2}, Case{1, 0, 65536}, Case{1, 1, 65537},
                          Case{1, 2, 65538}, Case{199, 65535, (199 << 16) | 65535}, Case{-1, 11, -65525},
                          Case{-1, 12, -65524}, Case{-1, 13, -65523}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(OrbitalSelectionCode(c.matrix, c.index), c.code);
        const TOrbitalSelection s = DecodeOrbitalSelectionCode(c.code);
        EXPECT_EQ(s.matrix, c.matrix);
        EXPECT_EQ(s.index, c.index);
        EXPECT_EQ(s.IsDensity(), c.matrix == -1);
    }
    EXPECT_EQ(DensitySelectionCode(DensityTotalSCF), -65525);
}

// One or two ordinary sets (alpha, beta) of three MOs over three s AOs of one hydrogen.
struct TwoSets {
    TBasisData basis;
    TOrbitalsMatrixList list;
    explicit TwoSets(std::int32_t sets) {
        for (int i = 0; i < 3; ++i) test::AddShell(basis, 0, false);
        basis.Existing = true;
        test::MakeBoundList(list, basis, sets, 3, {1});
        for (std::int32_t s = 0; s < sets; ++s) {
            TOrbitalsMatrix& m = list.GetMatrix(s);
            m.FIsNormal = true;
            m.FIsBeta = s == 1;
            m.SetOccupied(1);
            for (std::int32_t mo = 0; mo < 3; ++mo)
                m.FMolOrbitalsData[static_cast<std::size_t>(mo)].name = "MO " + std::to_string(s) + "." + std::to_string(mo);
        }
        list.UpdateExisting();
    }
};

TEST(OrbitalSelectionCodes, EntriesOfTwoSetsWithDensitiesInTheirOrder) {
    TwoSets t(2);
    const auto entries = OrbitalChoiceEntries(t.list, true);
    ASSERT_EQ(entries.size(), 9u);
    EXPECT_EQ(entries[3].text, "MO 1.0");
    EXPECT_EQ(entries[6].text, "Total SCF density");
    EXPECT_EQ(entries[7].text, "Total spin density (Alpha - Beta)");
    EXPECT_EQ(entries[8].text, "Alpha - Beta density of selected MOs");

    std::vector<bool> checked(entries.size(), false);
    for (int i = 0; i < 7; ++i) checked[static_cast<std::size_t>(i)] = true;
    EXPECT_EQ(CheckedOrbitalCodes(entries, checked), (std::vector<std::int32_t>{0, 1, 2, 65536, 65537, 65538, -65525}));
    EXPECT_TRUE(CheckedOrbitalCodes(entries, std::vector<bool>(entries.size(), false)).empty());

    // The analysis choice offers no densities.
    EXPECT_EQ(OrbitalChoiceEntries(t.list, false).size(), 6u);
}

TEST(OrbitalSelectionCodes, OneOrdinarySetOffersOnlyTheTotalDensity) {
    TwoSets t(1);
    const auto entries = OrbitalChoiceEntries(t.list, true);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries.back().text, "Total SCF density");
    EXPECT_EQ(entries.back().code, -65525);
}

TEST(OrbitalSelectionCodes, IntervalChecksFromFirstToLastChecked) {
    std::vector<bool> checked(10, false);
    CheckInterval(checked);
    EXPECT_EQ(checked, std::vector<bool>(10, false));
    checked[3] = checked[7] = true;
    CheckInterval(checked);
    for (std::size_t i = 0; i < checked.size(); ++i) EXPECT_EQ(checked[i], i >= 3 && i <= 7) << i;
    std::vector<bool> one(4, false);
    one[2] = true;
    CheckInterval(one);
    EXPECT_EQ(one, (std::vector<bool>{false, false, true, false}));
}

TEST(CubeBox, OneAtomSpansItsGrownSphereCentred) {
    // Carbon (1.21 A) grown by 1.19 A: a sphere of 2.4 A, 4.8 A per axis; 6 points per A.
    const TIntArray atoms{6};
    TVectsArray centres;
    centres.Add({1, 2, 3});
    const auto box = CubeBoxAroundAtoms(atoms, centres, 1.19, 1.0 / 6);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->xcount, 30);
    EXPECT_EQ(box->ycount, 30);
    EXPECT_EQ(box->zcount, 30);
    EXPECT_DOUBLE_EQ(box->xstep, 1.0 / 6);
    EXPECT_NEAR(box->xbeg, 1 - 2.4 - 0.1 / 6, 1e-12);  // 0.0167 A beyond the box
    EXPECT_NEAR(box->zbeg + 29 * box->zstep, 3 + 2.4 + 0.1 / 6, 1e-12);
    EXPECT_EQ(CubePointsText(*box), "27000 points in cube");
}

TEST(CubeBox, TwoAtomsAndNoAtoms) {
    const TIntArray atoms{1, 8};
    TVectsArray centres;
    centres.Add({0, 0, 0});
    centres.Add({0, 0, 2});
    const auto box = CubeBoxAroundAtoms(atoms, centres, 0.0, 0.5);
    ASSERT_TRUE(box);
    // z from -0.87 (H) to 2.93 (O): 3.8 A, 8 steps, 9 points centred.
    EXPECT_EQ(box->zcount, 9);
    EXPECT_NEAR(box->zbeg, -0.87 - (8 * 0.5 - 3.8) / 2, 1e-12);
    EXPECT_EQ(box->xcount, 5);  // the wider O: 1.86 A
    EXPECT_FALSE(CubeBoxAroundAtoms(atoms, TVectsArray{}, 1.2, 0.5));
    EXPECT_THROW(CubeBoxAroundAtoms(atoms, centres, 1.2, 0.0), std::exception);
    EXPECT_THROW(CubeBoxAroundAtoms(atoms, centres, 1.2, std::nan("")), std::exception);
}

TEST(CubeBox, TracksAndTheirEdits) {
    EXPECT_EQ(PointsPerAngTrackText(25), "50.00");
    EXPECT_EQ(PointsPerAngTrackText(0), "1.00");
    EXPECT_EQ(MapSizeTrackText(20), "5.00");
    EXPECT_EQ(MapSizeTrackText(5), "1.25");
    // The default texts put the tracks at 5 and 11.
    EXPECT_EQ(MapSizeTrackPosition(1.2), 5);
    EXPECT_EQ(PointsPerAngTrackPosition(6), 11);
    // Halves round to even.
    EXPECT_EQ(MapSizeTrackPosition(0.625), 2);
    EXPECT_EQ(MapSizeTrackPosition(0.875), 4);
    // Beyond the tracks and values that are no length.
    EXPECT_EQ(MapSizeTrackPosition(100), 20);
    EXPECT_EQ(MapSizeTrackPosition(-3), 0);
    EXPECT_EQ(PointsPerAngTrackPosition(1000), 25);
    EXPECT_EQ(PointsPerAngTrackPosition(0), 0);
    EXPECT_EQ(PointsPerAngTrackPosition(-1), 0);
    // Every position survives its own text.
    for (std::int32_t p = 0; p <= 25; ++p) EXPECT_EQ(PointsPerAngTrackPosition(std::stod(PointsPerAngTrackText(p))), p);
}

}  // namespace
}  // namespace qm
