// The molecule with a radius per atom: radii from the van der Waals set, removal of
// atoms, sphere intersections and the smallest box around the spheres.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "foundation/CurrentProjectOptions_u.h"
#include "foundation/outproc_u.h"
#include "molecule/AdvMolData_u.h"
#include "molecule/VanRadiiTables_u.h"
#include "platform/recording_ui_services.h"

namespace qm {
namespace {

TMolDataWithRads WithRadii(const std::vector<std::pair<TVect, double>>& spheres) {
    TMolDataWithRads mol;
    for (const auto& [pos, r] : spheres) mol.AddAtom(6, pos);
    mol.UpdateRadsCount();
    for (std::size_t i = 0; i < spheres.size(); ++i) mol.FAtomRads[i] = spheres[i].second;
    return mol;
}

std::vector<bool> Flags(const TBoolArray& a) { return std::vector<bool>(a.begin(), a.end()); }

class MolWithRads : public ::testing::Test {
protected:
    void TearDown() override {
        VanRadiiTables.Finalize();
        FProgramStopped = false;
    }
    RecordingUiServices& Recorded() { return static_cast<RecordingUiServices&>(Ui()); }
    ScopedUiServices ui_{std::make_unique<RecordingUiServices>()};
};

TEST_F(MolWithRads, RadiiFromTheCurrentSet) {
    ASSERT_TRUE(VanRadiiTables.ReadTables());  // the shipped sets, Mantina's current
    TMolDataWithRads water;
    water.AddAtom(8, {0, 0, 0});
    water.AddAtom(1, {0.96, 0, 0});
    water.SetStandRadiiAsVanRadii1();
    EXPECT_EQ(water.FAtomRads, (std::vector<double>{1.52, 1.10}));
    EXPECT_EQ(Recorded().Count("message"), 0u);
    EXPECT_DOUBLE_EQ(water.GetMaxRad(), 1.52);

    // Iron has no radius in that set, nor has a dummy atom: both get 0 and one message.
    water.AddAtom(26, {3, 0, 0});
    water.AddAtom(0, {4, 0, 0});
    water.SetStandRadiiAsVanRadii1();
    EXPECT_EQ(water.FAtomRads, (std::vector<double>{1.52, 1.10, 0, 0}));
    ASSERT_EQ(Recorded().Count("message"), 1u);
    EXPECT_EQ(Recorded().entries.back().text,
              "For some atoms the data on Van-Der-Waals radii is not available. Their radii are set to zero");

    // No set at all: every radius 0.
    VanRadiiTables.Finalize();
    water.SetStandRadiiAsVanRadii1();
    EXPECT_EQ(water.FAtomRads, (std::vector<double>{0, 0, 0, 0}));
    EXPECT_EQ(TMolDataWithRads().GetMaxRad(), 0);
}

TEST_F(MolWithRads, RemoveAtomTakesItsRadiusAlong) {
    TMolDataWithRads mol = WithRadii({{{0, 0, 0}, 1.0}, {{1, 0, 0}, 2.0}, {{2, 0, 0}, 3.0}});
    mol.RemoveAtom(1);
    EXPECT_EQ(mol.AtomsCount(), 2);
    EXPECT_EQ(mol.FAtomRads, (std::vector<double>{1.0, 3.0}));
    EXPECT_EQ(mol.Atom(1).Pos.x, 2);
    mol.RemoveAtom(5);
    EXPECT_EQ(mol.AtomsCount(), 2);

    TMolDataWithRads copy;
    copy.AssignMolData(mol);
    EXPECT_EQ(copy.FAtomRads, (std::vector<double>{0, 0}));
}

TEST_F(MolWithRads, SpheresThatCutIntoEachOther) {
    struct Case {
        double distance;
        bool hit;
    };
    for (const Case c : {Case{1.9, true}, Case{2.1, false}, Case{2.0, true}}) {
        const TMolDataWithRads mol = WithRadii({{{0, 0, 0}, 1.0}, {{c.distance, 0, 0}, 1.0}, {{20, 0, 0}, 1.0}});
        const TMolSectionsOptimizer grid = mol.GetMolSectionsOptimizer(2 * mol.GetMaxRad());
        EXPECT_EQ(Flags(mol.CheckAtomsIntersect(grid, false)), (std::vector<bool>{c.hit, c.hit, false})) << c.distance;
    }
    const TMolDataWithRads single = WithRadii({{{0, 0, 0}, 1.0}});
    EXPECT_EQ(Flags(single.CheckAtomsIntersect(single.GetMolSectionsOptimizer(2), false)), (std::vector<bool>{false}));

    // Fast mode over 500 atoms answers for all from the first 500: 600 spheres on a line
    // 1.5 A apart all touch; with the first 360 moved apart fewer than 0.3 of the
    // first 500 do.
    std::vector<std::pair<TVect, double>> line;
    for (int i = 0; i < 600; ++i) line.push_back({{1.5 * i, 0, 0}, 1.0});
    TMolDataWithRads many = WithRadii(line);
    TBoolArray flags = many.CheckAtomsIntersect(many.GetMolSectionsOptimizer(2), true);
    ASSERT_EQ(flags.Count(), 600);
    EXPECT_EQ(flags.GetTruesCount(), 600);
    for (int i = 0; i < 360; ++i) many.Atom(i).Pos = {5.0 * i, 10, 0};
    flags = many.CheckAtomsIntersect(many.GetMolSectionsOptimizer(2), true);
    EXPECT_EQ(flags.GetTruesCount(), 0);
    flags = many.CheckAtomsIntersect(many.GetMolSectionsOptimizer(2), false);
    EXPECT_EQ(flags.GetTruesCount(), 240);
}

TEST_F(MolWithRads, SmallestBoxOfOneSphereIsFoundAtTheFirstOrientation) {
    const TMolDataWithRads mol = WithRadii({{{0, 0, 0}, 1.5}});
    TVect corner{9, 9, 9};
    TRotMatrix rot{};
    double a = 0, b = 0, c = 0;
    ASSERT_TRUE(mol.ComputeCollDiam(corner, rot, a, b, c));
    EXPECT_DOUBLE_EQ(a, 3);
    EXPECT_DOUBLE_EQ(b, 3);
    EXPECT_DOUBLE_EQ(c, 3);
    EXPECT_NEAR(CoordsDist(corner, {-1.5, -1.5, -1.5}), 0, 1e-12);
    EXPECT_NEAR(rot.ax, 1, 1e-12);
    EXPECT_NEAR(rot.by, 1, 1e-12);
    EXPECT_FALSE(OutProcForm().View().Visible());  // the progress window is closed
}

TEST_F(MolWithRads, SmallestBoxOfADumbbellLiesAlongItsAxis) {
    const TMolDataWithRads mol = WithRadii({{{0.3, -0.4, 0.5}, 0.5}, {{1.1, 0.8, 1.2}, 0.5}});
    TVect corner;
    TRotMatrix rot{};
    double a = 0, b = 0, c = 0;
    ASSERT_TRUE(mol.ComputeCollDiam(corner, rot, a, b, c));
    const double length = CoordsDist(mol.Atom(0).Pos, mol.Atom(1).Pos) + 1;
    EXPECT_NEAR(a * b * c, length, 1e-4);
    EXPECT_NEAR(std::max({a, b, c}), length, 1e-4);
    // Both sphere centres lie inside the box from the corner along the three edges.
    for (std::int32_t i = 0; i < 2; ++i) {
        const TVect d = SubstrVects(mol.Atom(i).Pos, corner);
        const double along[3] = {ScalMult(d, RotateVect({0, 0, 1}, rot)), ScalMult(d, RotateVect({0, 1, 0}, rot)),
                                 ScalMult(d, RotateVect({1, 0, 0}, rot))};
        const double extents[3] = {a, b, c};
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(along[k], 0.5 - 1e-6);
            EXPECT_LE(along[k], extents[k] - 0.5 + 1e-6);
        }
    }
}

TEST_F(MolWithRads, SmallestBoxSearchCanBeStopped) {
    const TMolDataWithRads mol = WithRadii({{{0, 0, 0}, 1.0}, {{2, 0, 0}, 1.0}});
    FProgramStopped = true;  // as when the program closes; the window's Cancel does the same
    TVect corner{7, 7, 7};
    TRotMatrix rot{};
    double a = -1, b = -1, c = -1;
    EXPECT_FALSE(mol.ComputeCollDiam(corner, rot, a, b, c));
    EXPECT_EQ(a, -1);
    EXPECT_EQ(corner.x, 7);
    EXPECT_FALSE(OutProcForm().View().Visible());
}

}  // namespace
}  // namespace qm
