// Whole pictures of the current molecule compared with stored ones: water with captions
// wrapped on its spheres and the ring lines of the grid option, and benzene in a flat
// drawing style with the circle of its aromatic ring. QM_WRITE_GOLDEN=1 writes them
// (tests/data/render/); look at them before keeping them.
#include <gtest/gtest.h>

#include "current/MoleculeText.h"
#include "current_fixture.h"
#include "results/parserlist_u.h"
#include "molecule/chemdata_possiblebonds.h"
#include "render/objects3dclasses_u_light.h"
#include "support/golden_picture.h"
#include "support/test_env.h"

namespace qm::test {
namespace {

constexpr int Width = 320;
constexpr int Height = 240;

class SceneCaptionsGolden : public CurrentMoleculeTest {
protected:
    void SetUp() override {
        CurrentMoleculeTest::SetUp();
        saved_.Assign(*info);
        ImageWidth = Width;
        ImageHeight = Height;
        PrepareFormalBitmap(Width, Height);
    }
    void TearDown() override {
        info->Assign(saved_);
        SchemesData.SetCurScheme(SchemesData.curscheme);
        CurrentMoleculeTest::TearDown();
    }
    // The scheme changed: the frame's copy and the sphere pictures follow it.
    static void SchemeChanged() { SchemesData.SetCurScheme(SchemesData.curscheme); }

    static QImage Draw() {
        UpdateShownKoordinates();
        GenerateScene();
        DrawImageScene(true);
        return SceneBitmap.ToImage();
    }

    TScheme saved_;
};

TEST_F(SceneCaptionsGolden, WaterWithCaptionsOnItsSpheresAndRingLines) {
    info->GridOnAtoms = true;
    info->RotateGrid = true;
    SchemeChanged();
    BuildWater();
    AtomsChanged(true, "");
    for (int i = 0; i < 3; ++i) {
        TCaptionData caption(info->captionstyle);
        caption.ftext = Atom(i).Name;
        caption.fstyle3d = true;
        caption.fsurf = CaptionSurface(0x0000A0);
        Atom(i).SetCaption(caption);
    }
    const QImage picture = Draw();
    // Each atom is a labelled sphere carrying the ring lines.
    for (int i = 0; i < 3; ++i) {
        const auto* sphere = dynamic_cast<const TLabeledSphere*>(Atom(i).fsphere);
        ASSERT_NE(sphere, nullptr);
        EXPECT_TRUE(sphere->FWithEllipse);
    }
    ExpectMatchesGolden(picture, "scene_water_3d_captions_rings.png");
}

TEST_F(SceneCaptionsGolden, BenzeneInAFlatStyleWithItsRingCircle) {
    // A flat style: bonds as black strokes, carbon and hydrogen spheres hidden, and
    // their automatic labels suppressed.
    info->AutoLabelsOnAtoms = true;
    info->HideCertainCaptionsOnAtoms = true;
    info->CertainCaptionsOnAtomsToHide = {"C", "H"};
    for (TBondTypeInfo& b : info->bondsinfo) {
        b.F2dStyle = true;
        b.F2dLineType = 2;
        b.F2dStick1Pen.Color = clBlack;
        b.F2dStick1Pen.Width = 2;
        b.F2dStick1Pen.Style = TPenStyle::psSolid;
    }
    info->atomsinfo[6].FHideFrame = true;
    info->atomsinfo[1].FHideFrame = true;
    SchemeChanged();
    LoadAndPrepareBondsData();
    TParserList list;
    list.LoadFromFile(TestData("benzene.xyz"));
    ASSERT_TRUE(parserlisttomolecule(list));
    const QImage picture = Draw();
    EXPECT_TRUE(CurrentMoleculeHasAromaticCycles);
    int circles = 0;
    for (std::int32_t i = 0; i < numberoffigures; ++i)
        circles += dynamic_cast<const TArCyrcle*>(scene[static_cast<std::size_t>(i)].get()) != nullptr ? 1 : 0;
    EXPECT_EQ(circles, 1);
    ExpectMatchesGolden(picture, "scene_benzene_2d_ring_circle.png");
}

}  // namespace
}  // namespace qm::test
