// Scene generation from the current molecule, the atom and bond figures, and picking.
#include <cmath>

#include <algorithm>
#include <string>
#include <vector>

#include "current/JobGeometry.h"
#include "current_fixture.h"
#include "molecule/chemdata_possiblebonds.h"
#include "readers/gaussian_gamess/register_gaussian.h"
#include "render/objects3dclasses_u.h"
#include "render/objects3dclasses_u_puting.h"
#include "render/withspheremaps.h"
#include "molecule/chemdata_isotopes.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"
#include "support/test_env.h"

namespace qm::test {
namespace {

class SceneGeneration : public CurrentMoleculeTest {
protected:
    // A camera at the origin looking along +z.
    static void LookAlongZ() {
        Kamera = TPosition{NilVect(), BlankMatrix()};
        kamzx = 500.0;
        kamzy = 500.0;
    }

    // Generates the atoms' and bonds' figures as scene generation does, but without the
    // final overlap pass, so the flags the figures set stay visible.
    static void GenerateFiguresOnly() {
        ClearScene();
        for (int i = 0; i < AtomsCount; ++i) GenerateAtomToScene(i);
        for (int j = 0; j < BondsCount; ++j) Bond(j).GenerateToScene();
    }

    static TAtomTypeInfo StyleWithRadius(int typ, double radius) {
        TAtomTypeInfo s;
        s.Assign(info->atomsinfo[static_cast<std::size_t>(typ)]);
        s.Radius = radius;
        return s;
    }
};

TEST_F(SceneGeneration, AtomsAndBondsBecomeSpheresAndCylinders) {
    BuildWater();
    GenerateScene();
    ASSERT_NE(Atom(0).fsphere, nullptr);
    EXPECT_DOUBLE_EQ(Atom(0).fsphere->scrad, info->atomsinfo[8].Radius);
    EXPECT_EQ(Atom(0).fsphere->mappointer, MapPointer(8));
    EXPECT_NE(Bond(0).fcyl, nullptr);
    const std::int32_t figures = numberoffigures;
    GenerateScene();
    EXPECT_EQ(numberoffigures, figures);
}

TEST_F(SceneGeneration, NoCylinderBetweenSpheresThatSwallowTheBond) {
    Build({{6, {0, 0, 0}}, {6, {1.5, 0, 0}}}, {{0, 1}});
    Atom(0).SetNewStyle(StyleWithRadius(6, 1.0));
    Atom(1).SetNewStyle(StyleWithRadius(6, 1.0));
    GenerateScene();
    EXPECT_EQ(Bond(0).fcyl, nullptr);
    EXPECT_TRUE(Bond(0).ffigures.empty());
    EXPECT_EQ(numberoffigures, 2);
}

TEST_F(SceneGeneration, AThickSingleCylinderMarksItselfAndBothSpheresOverlapping) {
    Build({{6, {0, 0, 0}}, {6, {1.5, 0, 0}}}, {{0, 1}});
    TBondTypeInfo thick;
    thick.Assign(info->bondsinfo[0]);
    thick.Style = normalcylinder;
    thick.Number = 1;
    thick.Radius = info->atomsinfo[6].Radius * 0.6;
    Bond(0).SetNewStyle(thick);
    GenerateFiguresOnly();
    ASSERT_NE(Bond(0).fcyl, nullptr);
    EXPECT_TRUE(Bond(0).fcyl->Overlapping);
    EXPECT_TRUE(Atom(0).fsphere->Overlapping);
    EXPECT_TRUE(Atom(1).fsphere->Overlapping);
}

TEST_F(SceneGeneration, FragmentedBondsGetBeadsOnlyWithRoomForThem) {
    Build({{6, {0, 0, 0}}, {6, {1.0, 0, 0}}, {6, {10.0, 0, 0}}, {6, {13.0, 0, 0}}}, {{0, 1}, {2, 3}});
    for (int i = 0; i < 4; ++i) Atom(i).SetNewStyle(StyleWithRadius(6, 0.3));
    TBondTypeInfo beads;
    beads.Style = fragmented;
    beads.Radius = 0.2;
    beads.surf = info->bondsinfo[0].surf;
    Bond(0).SetNewStyle(beads);
    Bond(1).SetNewStyle(beads);
    GenerateScene();
    EXPECT_TRUE(Bond(0).ffigures.empty());  // 0.4 free, below 3 x 0.2
    ASSERT_EQ(Bond(1).ffigures.size(), 4u);
    for (const T3dfigure* f : Bond(1).ffigures) {
        const TVect p = f->MidPos();
        EXPECT_GT(p.x, 10.3);
        EXPECT_LT(p.x, 12.7);
    }
}

TEST_F(SceneGeneration, SelectedAtomsUseTheSelectionPicturesUnlessFramed) {
    BuildWater();
    AddSelected(0, true, false);
    GenerateScene();
    EXPECT_TRUE(Atom(0).Selected);
    EXPECT_EQ(Atom(0).fsphere->mappointer, SelWhiteMapPointer());

    info->SelectAtomsWithBorder = true;
    GenerateScene();
    EXPECT_EQ(Atom(0).fsphere->mappointer, MapPointer(8));
    EXPECT_EQ(Atom(0).FCurStyle->Surf, info->atomsinfo[8].Surf);
    info->SelectAtomsWithBorder = false;
}

TEST_F(SceneGeneration, SelectionFramesOnlyForDrawnAtoms) {
    BuildWater();
    AddSelected(1, true, false);
    AddSelected(2, false, false);
    Atom(1).FHide = true;
    info->SelectAtomsWithBorder = true;
    GenerateScene();
    info->SelectAtomsWithBorder = false;
    std::vector<const TFigureBorder*> framed;
    for (std::int32_t i = 0; i < numberofownputing; ++i)
        if (const auto* b = dynamic_cast<const TFigureBorder*>(OwnPuting[static_cast<std::size_t>(i)].get()))
            framed.push_back(b);
    ASSERT_EQ(framed.size(), 1u);
    EXPECT_EQ(framed[0]->ffigure, Atom(2).fsphere);
    EXPECT_FALSE(framed[0]->fwhiteselect);
    EXPECT_EQ(Atom(1).fsphere, nullptr);
}

TEST_F(SceneGeneration, ASelectedTransparentAtomStaysTransparent) {
    Build({{6, {0, 0, 0}}});
    TAtomTypeInfo glass = StyleWithRadius(6, 0.4);
    glass.Surf.transparent = true;
    Atom(0).SetNewStyle(glass);
    AddSelected(0, true, false);
    GenerateScene();
    EXPECT_TRUE(Atom(0).FCurStyle->Surf.transparent);
    EXPECT_EQ(Atom(0).FCurStyle->Surf.ambient, SelectSurface.ambient);
}

TEST_F(SceneGeneration, ExtractionModeDrawsFlaggedAtomsAsDummies) {
    BuildWater();
    ExtractModeData.ExtractionMode = true;
    ExtractModeData.SelectionsCount = 1;
    TExtrMDSelection& step = ExtractModeData.Selections[0];
    step.atomscount = 3;
    step.atoms.assign(3, {});
    step.atoms[1].shownasdummyme = true;
    Atom(0).FShowAsDummy = true;
    GenerateScene();
    EXPECT_FALSE(Atom(0).FShowAsDummy);
    EXPECT_TRUE(Atom(1).FShowAsDummy);
    EXPECT_DOUBLE_EQ(Atom(1).fsphere->scrad, info->atomsinfo[0].Radius);
    EXPECT_EQ(Atom(1).fsphere->_col, info->atomsinfo[0].Surf);
    ExtractModeData.ExtractionMode = false;
    step.atoms.clear();
    step.atomscount = 0;
}

TEST_F(SceneGeneration, HiddenHydrogensAreNeitherDrawnNorVisible) {
    Build({{6, {0, 0, 0}}, {1, {1.09, 0, 0}}, {8, {-1.2, 0, 0}}, {1, {-2.1, 0, 0}}}, {{0, 1}, {0, 2}, {2, 3}});
    SceneParams.HideHidrogensWithCarbons = true;
    EXPECT_FALSE(AtomIsVisible(1));
    EXPECT_TRUE(AtomIsVisible(3));
    SceneParams.ShowHydrogens = false;
    EXPECT_FALSE(AtomIsVisible(3));
    EXPECT_FALSE(AtomIsVisible(7));
    GenerateScene();
    EXPECT_EQ(Atom(1).fsphere, nullptr);
    EXPECT_EQ(Bond(0).fcyl, nullptr);
    EXPECT_NE(Bond(1).fcyl, nullptr);
    EXPECT_EQ(GetCurVisibleMolData().AtomsCount(), 2);
}

TEST_F(SceneGeneration, PickingFindsTheNearestFigure) {
    LookAlongZ();
    // Atom 0 far, atom 1 near on the same line of sight; a bond far off to the side.
    Build({{6, {0, 0, 10}}, {6, {0, 0, 6}}, {8, {2, -1, 12}}, {8, {2, 1, 12}}}, {{2, 3}});
    GenerateScene();
    DrawImageScene(false);
    const int cx = static_cast<int>(std::lround(xsred));
    const int cy = static_cast<int>(std::lround(ysred));
    std::int32_t num = -7;
    bool isbond = true;
    ASSERT_TRUE(FindAFigure(cx, cy, num, isbond));
    EXPECT_EQ(num, 1);
    EXPECT_FALSE(isbond);
    // The middle of the bond.
    const TVPos mid = CountVPos({2, 0, 12});
    ASSERT_TRUE(FindAFigure(static_cast<int>(std::lround(mid.vx)), static_cast<int>(std::lround(mid.vy)), num, isbond));
    EXPECT_EQ(num, 0);
    EXPECT_TRUE(isbond);
    // Nothing in a corner; the out arguments stay.
    num = -7;
    EXPECT_FALSE(FindAFigure(2, 2, num, isbond));
    EXPECT_EQ(num, -7);
}

TEST_F(SceneGeneration, PickingPrefersTheLowerIndexAndAnAtomOverItsBond) {
    LookAlongZ();
    // Two atoms at the same place: the first wins. The bond to atom 2 runs from the
    // atom's centre away from the camera, so at the atom's pixel the atom is hit first.
    Build({{6, {0, 0, 8}}, {6, {0, 0, 8}}, {6, {0, 0, 9.5}}}, {{1, 2}});
    lessercyls = false;
    GenerateScene();
    DrawImageScene(false);
    std::int32_t num = -1;
    bool isbond = true;
    ASSERT_TRUE(FindAFigure(static_cast<int>(std::lround(xsred)), static_cast<int>(std::lround(ysred)), num, isbond));
    EXPECT_EQ(num, 0);
    EXPECT_FALSE(isbond);
}

TEST_F(SceneGeneration, AnEmptyMoleculeHasNothingToPick) {
    GenerateScene();
    EXPECT_EQ(numberoffigures, 0);
    std::int32_t num = 0;
    bool isbond = false;
    EXPECT_FALSE(FindAFigure(320, 240, num, isbond));
    EXPECT_TRUE(AllAtomsWithinScreen());
    EXPECT_TRUE(GetArCyclesDataArray().empty());
}

TEST_F(SceneGeneration, AromaticRingsComeFromACopyOfTheCurrentMolecule) {
    ReadNistIsotopesData();
    std::vector<std::pair<int, TVect>> ring;
    for (int k = 0; k < 6; ++k) ring.push_back({6, {3 + 1.4 * std::cos(k * M_PI / 3), 1.4 * std::sin(k * M_PI / 3), 2}});
    ring.push_back({1, {5.5, 0, 2}});
    Build(ring, {{0, 6}});
    for (int k = 0; k < 6; ++k) AddBond(k, (k + 1) % 6, btAromatic);
    const std::vector<TArCycleData> rings = GetArCyclesDataArray();
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_NEAR(rings[0].CentPos.x, 3, 1e-9);
    EXPECT_NEAR(rings[0].CentPos.z, 2, 1e-9);
    EXPECT_NEAR(std::abs(rings[0].PlaneNormalOrient.z), 1, 1e-9);
    EXPECT_NEAR(rings[0].CycleRad, 0.7 * 1.4 * std::cos(M_PI / 6), 1e-9);
    EXPECT_EQ(BondsCount, 7);  // the current molecule keeps its single bond
}

TEST_F(SceneGeneration, AtomsWithinScreenAndFindAtom) {
    BuildWater();
    UpdateShownKoordinates();
    GenerateScene();
    DrawImageScene(false);
    EXPECT_TRUE(AllAtomsWithinScreen());
    EXPECT_EQ(FindAtom(atoms[2].get()), 2);
    EXPECT_EQ(FindAtom(nullptr), -1);
    Atom(2).FHide = true;
    GenerateScene();
    EXPECT_FALSE(AllAtomsWithinScreen());  // a hidden atom has no sphere
}

TEST_F(SceneGeneration, AtomsOnOneSpotAreDrawnOnceUnlessSelected) {
    // Three carbons on one spot, an oxygen beside them: the first carbon is drawn.
    Build({{6, {0, 0, 0}}, {6, {0, 0, 0.02}}, {6, {0, 0, 0}}, {8, {1.2, 0, 0}}});
    UpdateShownKoordinates();
    GenerateScene();
    EXPECT_NE(Atom(0).fsphere, nullptr);
    EXPECT_EQ(Atom(1).fsphere, nullptr);
    EXPECT_EQ(Atom(2).fsphere, nullptr);
    EXPECT_NE(Atom(3).fsphere, nullptr);
    EXPECT_TRUE(Atom(2).Visible);
    DrawImageScene(false);
    EXPECT_TRUE(AllAtomsWithinScreen());
    // A selected copy shows itself.
    AddSelected(2, true, true);
    GenerateScene();
    EXPECT_NE(Atom(2).fsphere, nullptr);
    EXPECT_EQ(Atom(1).fsphere, nullptr);
}

// What a bond's figures look like from the molecule itself: for each of its cylinders,
// the distances of the ends of its axis from every atom (a frame gives the same ones).
std::vector<std::vector<double>> BondFigurePrint(const TBond& bond) {
    std::vector<std::vector<double>> print;
    for (const T3dfigure* f : bond.ffigures) {
        const auto* cyl = dynamic_cast<const TCylinder*>(f);
        if (cyl == nullptr) continue;
        std::vector<double> d;
        for (std::int32_t i = 0; i < AtomsCount; ++i)
            for (const TVect& end : {cyl->scpos1, cyl->scpos2})
                d.push_back(SubstrVects(end, atoms[static_cast<std::size_t>(i)]->pos).VectRad());
        print.push_back(std::move(d));
    }
    return print;
}

// The two prints hold the same cylinders, in any order, within the rounding of the
// coordinates of the output (six decimals).
::testing::AssertionResult SamePrint(const std::vector<std::vector<double>>& a, const std::vector<std::vector<double>>& b) {
    if (a.size() != b.size()) return ::testing::AssertionFailure() << a.size() << " against " << b.size() << " cylinders";
    std::vector<bool> used(b.size(), false);
    for (const std::vector<double>& ca : a) {
        bool found = false;
        for (std::size_t k = 0; k < b.size() && !found; ++k) {
            if (used[k] || b[k].size() != ca.size()) continue;
            bool same = true;
            for (std::size_t i = 0; i < ca.size() && same; ++i) same = std::abs(ca[i] - b[k][i]) < 1e-3;
            if (same) used[k] = found = true;
        }
        if (!found) return ::testing::AssertionFailure() << "a cylinder lies elsewhere";
    }
    return ::testing::AssertionSuccess();
}

TEST_F(SceneGeneration, EveryOrientationOfAStepDrawsTheSameBondFigures) {
    ASSERT_TRUE(LoadAndPrepareBondsData());
    RegisterGaussianReaders();
    TResultData store;
    std::string error;
    ASSERT_TRUE(LoadFileIntoStore(store, TestData("gaussian/steps_dvb_gopt.out"), jftUnknown, error)) << error;
    TJobData& job = *store.JobPtr(0);
    ASSERT_GE(job.GeometriesCount(), 4);
    for (std::int32_t step = 0; step < job.GeometriesCount(); ++step) {
        std::vector<std::vector<std::vector<double>>> prints[2];
        std::size_t multiple = 0;
        for (const TOrient orient : {TOrient(0), TOrient(1)}) {
            ApplyGeometry(job, step, orient);
            GenerateScene();
            for (std::int32_t j = 0; j < BondsCount; ++j) {
                prints[orient].push_back(BondFigurePrint(Bond(j)));
                if (orient == 0 && Bond(j).ffigures.size() > 1) ++multiple;
            }
        }
        EXPECT_GT(multiple, 0u) << "the ring and vinyl bonds are drawn with several sticks";
        ASSERT_EQ(prints[0].size(), prints[1].size());
        for (std::size_t j = 0; j < prints[0].size(); ++j)
            EXPECT_TRUE(SamePrint(prints[0][j], prints[1][j])) << "step " << step + 1 << ", bond " << j + 1;
    }
}

TEST_F(SceneGeneration, SticksOfAMultipleBondLieInThePlaneOfItsNeighbours) {
    // Ethylene in the plane through the x axis and (0, 1, 1): the double bond's sticks
    // lie side by side in that plane (seen from above it they are two), whatever frame
    // the molecule is given in.
    const double h = 0.93 / std::sqrt(2.0);
    Build({{6, {0, 0, 0}}, {6, {1.33, 0, 0}}, {1, {-0.56, h, h}}, {1, {-0.56, -h, -h}}, {1, {1.89, h, h}},
           {1, {1.89, -h, -h}}},
          {{2, 0}, {3, 0}, {4, 1}, {5, 1}});
    AddBond(0, 1, btDouble);
    GenerateScene();
    const TBond& bond = Bond(4);
    ASSERT_EQ(bond.Typ, btDouble);
    ASSERT_GE(bond.ffigures.size(), 2u);
    std::vector<const TCylinder*> sticks;
    for (const T3dfigure* f : bond.ffigures) {
        const auto* cyl = dynamic_cast<const TCylinder*>(f);
        ASSERT_NE(cyl, nullptr);
        // Distance from the plane: (y - z) / sqrt(2).
        EXPECT_NEAR(cyl->scpos1.y - cyl->scpos1.z, 0.0, 1e-9);
        EXPECT_NEAR(cyl->scpos2.y - cyl->scpos2.z, 0.0, 1e-9);
        sticks.push_back(cyl);
    }
    EXPECT_GT(SubstrVects(sticks[0]->scpos1, sticks[1]->scpos1).VectRad(), 0.05);
}

TEST_F(SceneGeneration, SticksOfAMultipleBondAreTheSameAfterScenesOfOtherBonds) {
    // The sticks of a double bond, generated once, then after scenes of thousands of
    // double bonds in other directions (their turns take the places of the first
    // bond's remembered ones) and again: the same to the last bit.
    const auto sticks = [] {
        std::vector<double> ends;
        for (std::int32_t j = 0; j < BondsCount; ++j)
            for (const T3dfigure* f : Bond(j).ffigures)
                if (const auto* cyl = dynamic_cast<const TCylinder*>(f))
                    for (const TVect& p : {cyl->scpos1, cyl->scpos2}) ends.insert(ends.end(), {p.x, p.y, p.z});
        return ends;
    };
    const auto ethylene = [] {
        const double h = 0.93 / std::sqrt(2.0);
        ClearMolecule();
        Build({{6, {0.1, 0.2, 0.3}}, {6, {1.4, 0.5, -0.2}}, {1, {-0.56, h, h}}, {1, {1.89, h, h}}},
              {{2, 0}, {3, 1}});
        AddBond(0, 1, btDouble);
        GenerateScene();
    };
    ethylene();
    const std::vector<double> first = sticks();
    ASSERT_GE(first.size(), 12u);
    std::vector<std::pair<int, TVect>> many;
    for (int i = 0; i < 4000; ++i)
        many.push_back({6, {std::cos(i * 0.37) * (3.0 + i % 7), std::sin(i * 0.11) * 9.0, i * 0.05}});
    ClearMolecule();
    Build(many, {});
    for (int i = 0; i + 1 < 4000; i += 2) AddBond(i, i + 1, btDouble);
    GenerateScene();
    ethylene();
    EXPECT_EQ(sticks(), first);
}

}  // namespace
}  // namespace qm::test
