// The current molecule's overlay objects: the list, legends with their labels, parking,
// anchored lines, the united list of the scene; and the orientation point of 2D bonds.
#include <gtest/gtest.h>

#include "current/MolObjects.h"
#include "current/MolQueries.h"
#include "current_fixture.h"
#include "render/objects3dclasses_u_puting.h"

namespace qm::test {
namespace {

// A label that counts its own destruction.
class TCountedLabel : public TPutingLabel {
public:
    explicit TCountedLabel(int* destroyed) : destroyed_(destroyed) {}
    ~TCountedLabel() override { ++*destroyed_; }

private:
    int* destroyed_;
};

class MolObjectsTest : public CurrentMoleculeTest {
protected:
    void SetUp() override {
        CurrentMoleculeTest::SetUp();
        RestoreSavedObjects();
        ClearObjects();
        font_.Height = -12;
    }
    void TearDown() override {
        RestoreSavedObjects();
        ClearObjects();
        CurrentMoleculeTest::TearDown();
    }
    TStaticLabel* Label(const std::string& text) {
        return static_cast<TStaticLabel*>(AddObject(std::make_unique<TStaticLabel>(text, TPoint{10, 10}, font_)));
    }
    TFont font_;
};

TEST_F(MolObjectsTest, RemovingALegendTakesItsLabelsWhereverTheyStand) {
    TStaticLabel* before = Label("before");
    TStaticLabel* low = Label("0");
    auto* legend = static_cast<TPutingColorMap*>(AddObject(std::make_unique<TPutingColorMap>(TPoint{50, 20}, TPoint{150, 40})));
    TStaticLabel* middle = Label("middle");
    TStaticLabel* high = Label("1");
    legend->SetCaptions(low, high);
    EXPECT_EQ(low->fpos.x, 50 - low->fwidth - 3);
    RemoveObject(FindObject(legend));
    ASSERT_EQ(ObjectsCount(), 2);
    EXPECT_EQ(ObjectAt(0), before);
    EXPECT_EQ(ObjectAt(1), middle);
    EXPECT_EQ(FindObject(legend), -1);

    // A legend whose labels were deleted by hand goes alone.
    TStaticLabel* low2 = Label("0");
    auto* legend2 = static_cast<TPutingColorMap*>(AddObject(std::make_unique<TPutingColorMap>(TPoint{50, 20}, TPoint{150, 40})));
    legend2->SetCaptions(low2, nullptr);
    RemoveObject(FindObject(low2));
    RemoveObject(FindObject(legend2));
    EXPECT_EQ(ObjectsCount(), 2);
    RemoveObject(-1);
    RemoveObject(5);
    EXPECT_EQ(ObjectsCount(), 2);
}

TEST_F(MolObjectsTest, MovingALegendPlacesOnlyTheLabelThatIsLeft) {
    TStaticLabel* low = Label("0");
    TStaticLabel* high = Label("1");
    auto* legend = static_cast<TPutingColorMap*>(AddObject(std::make_unique<TPutingColorMap>(TPoint{50, 20}, TPoint{150, 40})));
    legend->SetCaptions(low, high);
    RemoveObject(FindObject(low));
    ASSERT_TRUE(legend->TryToSelect(100, 30));
    legend->AddToPos(0, 0, 10, 5);
    EXPECT_EQ(legend->FLabel1, nullptr);
    EXPECT_EQ(high->fpos.x, 163);
}

TEST_F(MolObjectsTest, ParkingKeepsTheObjectsAndRefusesASecondParking) {
    int destroyed = 0;
    TPutingFigure* kept = AddObject(std::make_unique<TCountedLabel>(&destroyed));
    ASSERT_TRUE(SaveDeleteObjects());
    EXPECT_EQ(ObjectsCount(), 0);
    EXPECT_TRUE(ObjectsParked());
    // Parking again would lose the parked list: refused, nothing changes.
    AddObject(std::make_unique<TCountedLabel>(&destroyed));
    EXPECT_FALSE(SaveDeleteObjects());
    EXPECT_EQ(ObjectsCount(), 1);
    // Restoring frees what was added since and brings the parked object back.
    ASSERT_TRUE(RestoreSavedObjects());
    EXPECT_EQ(destroyed, 1);
    ASSERT_EQ(ObjectsCount(), 1);
    EXPECT_EQ(ObjectAt(0), kept);
    EXPECT_FALSE(ObjectsParked());
    // Nothing parked: restoring changes nothing.
    EXPECT_FALSE(RestoreSavedObjects());
    EXPECT_EQ(ObjectsCount(), 1);
    ClearObjects();
    EXPECT_EQ(destroyed, 2);
}

TEST_F(MolObjectsTest, AnchoredLinesStopShortOfTheirPoints) {
    TPutingMovingLine* line = AddLineToObjects({-1, 0, 10}, {1, 0, 10}, 0.5, 0.5, false);
    EXPECT_DOUBLE_EQ(line->fk1, 0.25);
    EXPECT_DOUBLE_EQ(line->fk2, 0.75);
    EXPECT_TRUE(line->FUnClickable);
    EXPECT_EQ(line->id, 65535);
    const TPosition savedkamera = Kamera;
    const double savedkamzx = kamzx, savedkamzy = kamzy;
    Kamera = TPosition{NilVect(), BlankMatrix()};
    kamzx = kamzy = 100.0;
    line->WatchPos(true);
    Kamera = savedkamera;
    kamzx = savedkamzx;
    kamzy = savedkamzy;
    // The middle half of the segment from pixel 319.5 - 10 to 319.5 + 10.
    EXPECT_EQ(line->fpos1.x, static_cast<int>(std::nearbyint(319.5 - 5.0)));
    EXPECT_EQ(line->fpos2.x, static_cast<int>(std::nearbyint(319.5 + 5.0)));
    EXPECT_FALSE(line->TryToSelect(line->fpos1.x, line->fpos1.y));
    TPutingMovingLine* black = AddBlackLineToObjects({0, 0, 5}, {0, 0, 5}, 0.5, 0.5, true);
    EXPECT_EQ(black->fpen.Color, clBlack);
    EXPECT_EQ(black->fpen.Style, TPenStyle::psSolid);
    EXPECT_EQ(black->fk1, 0.0);  // coinciding points: the whole segment
    EXPECT_EQ(black->fk2, 1.0);
}

TEST_F(MolObjectsTest, TheSceneDrawsTheObjectsInTheirPlace) {
    BuildWater();
    Atom(1).caption.ftext = "H1";
    Atom(1).caption.fOnAtom = false;
    TStaticLabel* user = Label("note");
    GenerateScene();
    // Own objects that are no figure labels, the molecule's, the figure labels.
    ASSERT_EQ(numberofallputing, 2);
    EXPECT_EQ(AllPuting[0], user);
    EXPECT_TRUE(AllPuting[1]->IsFigureLabel());
    // A removed object leaves the united list at once.
    RemoveObject(FindObject(user));
    EXPECT_EQ(numberofallputing, 1);
    ClearMolecule();
    EXPECT_EQ(ObjectsCount(), 0);
}

TEST_F(MolObjectsTest, TheListGrowsBeyondItsOldRoom) {
    for (int i = 0; i < 1005; ++i) AddObject(std::make_unique<TPutingLine>());
    EXPECT_EQ(ObjectsCount(), 1005);
    EXPECT_EQ(static_cast<std::size_t>(ObjectsCount()), Objects().size());
}

TEST_F(MolObjectsTest, OrientationPointOfBonds) {
    // An isolated bond: none.
    Build({{6, {0, 0, 0}}, {6, {1.4, 0, 0}}}, {{0, 1}});
    EXPECT_EQ(GetOrientPos(0), NilVect());
    EXPECT_EQ(GetOrientPos(7), NilVect());
    // Benzene-like ring with alternating double bonds: a bond's orientation point lies
    // on the ring's side.
    Reset();
    std::vector<std::pair<int, TVect>> ring;
    for (int i = 0; i < 6; ++i) {
        const double a = i * std::numbers::pi / 3.0;
        ring.push_back({6, {5.0 + 1.4 * std::cos(a), 5.0 + 1.4 * std::sin(a), 0.0}});
    }
    Build(ring);
    for (int i = 0; i < 6; ++i) AddBond(i, (i + 1) % 6, i % 2 == 0 ? btDouble : btSingle);
    // Bond 0-1 is double; its neighbours 5 and 2 carry double bonds: their mean is the
    // ring's centre.
    const TVect orient = GetOrientPos(0);
    EXPECT_NEAR(orient.x, 5.0, 1e-9);
    EXPECT_NEAR(orient.y, 5.0, 1e-9);
    EXPECT_NEAR(AtomsRange(0, 3), 2.8, 1e-12);
    EXPECT_NEAR(AtomsAngle(0, 1, 2) * 180.0 / std::numbers::pi, 120.0, 1e-9);
    EXPECT_NEAR(AtomsAngle2(0, 1, 2, 3), 0.0, 1e-9);
}

}  // namespace
}  // namespace qm::test
