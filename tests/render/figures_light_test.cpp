// The lighter figures: the grey line, the 2D strokes of bonds, triangles, isosurface
// meshes, 3D captions and aromatic ring circles.
#include <gtest/gtest.h>

#include <vector>

#include "render/drawmol.h"
#include "render/objects3dclasses_u_light.h"
#include "scene_fixture.h"

namespace qm::test {
namespace {

class FiguresLight : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Strokes.clear();
    }
};

TComplexLine* Bond(const TVect& p1, const TVect& p2, T2dLineType type, const TVect& orient) {
    TPen pen1;
    pen1.Width = 2;
    TPen pen2;
    pen2.Style = TPenStyle::psDash;
    TComplexLine* line = AddComplexLineToFigures(p1, p2, type, pen1, pen2, -1);
    line->FOrientPos = orient;
    return line;
}

TEST_F(FiguresLight, BondStrokesByLineType) {
    RecordStrokes();
    const struct {
        T2dLineType type;
        std::size_t strokes;
    } cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 3}, {4, 2}};
    for (const auto& c : cases) {
        Strokes.clear();
        ClearScene();
        TComplexLine* line = Bond({-1, 0, 10}, {1, 0, 10}, c.type, {0, 1, 10});
        line->RecountCoords();
        ASSERT_TRUE(line->Visible);
        line->Draw();
        EXPECT_EQ(Strokes.size(), c.strokes) << int{c.type};
        if (c.type == 4) {
            EXPECT_EQ(Strokes[1].pen.Style, TPenStyle::psDash);
        }
        if (c.type == 2) {
            // The second stroke 2.2 pen widths away on the ring's side, 8 pixels shorter
            // at each end.
            EXPECT_EQ(Strokes[1].a.y, Strokes[0].a.y + 4);
            EXPECT_EQ(Strokes[1].a.x, Strokes[0].a.x + 8);
            EXPECT_EQ(Strokes[1].b.x, Strokes[0].b.x - 8);
        }
    }
    // Two pixels long or less: one stroke whatever the type.
    Strokes.clear();
    TComplexLine* tiny = Bond({0, 0, 100}, {0.02, 0, 100}, 3, {0, 1, 100});
    tiny->RecountCoords();
    tiny->Draw();
    EXPECT_EQ(Strokes.size(), 1u);
}

TEST_F(FiguresLight, TheExtraStrokeFollowsTheRingSide) {
    RecordStrokes();
    const auto extray = [](const TVect& orient) {
        Strokes.clear();
        ClearScene();
        TComplexLine* line = Bond({-1, 0, 10}, {1, 0, 10}, 2, orient);
        line->RecountCoords();
        line->Draw();
        return Strokes.at(1).a.y - Strokes.at(0).a.y;
    };
    EXPECT_GT(extray({0, 1, 10}), 0);
    EXPECT_LT(extray({0, -1, 10}), 0);
    // With the picture turned upside down (negative vertical scale) the ring's centre
    // is drawn below the bond, and so is the stroke.
    kamzy = -100.0;
    EXPECT_LT(extray({0, 1, 10}), 0);
}

TEST_F(FiguresLight, TrianglesFacingAwayAreHiddenUnlessTwoSided) {
    TTriangle* front = AddTriangleToFigures({0, 0, 5}, {1, 0, 5}, {0, 1, 5}, {0, 0, -1}, 1, RedSurface());
    TTriangle* back = AddTriangleToFigures({0, 0, 5}, {1, 0, 5}, {0, 1, 5}, {0, 0, 1}, 1, RedSurface());
    TTriangle* both = AddBothSidedTriangleToFigures({0, 0, 5}, {1, 0, 5}, {0, 1, 5}, {0, 0, 1}, 1, RedSurface());
    for (TTriangle* t : {front, back, both}) t->RecountCoords();
    EXPECT_TRUE(front->Visible);
    EXPECT_FALSE(back->Visible);
    EXPECT_TRUE(both->Visible);
    EXPECT_GT(both->_norm.z, 0.0);  // shaded with its own normal
    // A normal from the corners' order: away from posfrom.
    TTriangle* away = AddTriangleToFigures({0, 0, 5}, {1, 0, 5}, {0, 1, 5}, 1, RedSurface(), {0, 0, 0});
    EXPECT_GT(away->scnorm.z, 0.0);
    // A corner at depth 1 or less: not drawn.
    TTriangle* near = AddTriangleToFigures({0, 0, 1}, {1, 0, 5}, {0, 1, 5}, {0, 0, -1}, 1, RedSurface());
    near->RecountCoords();
    EXPECT_FALSE(near->Visible);
}

// Two triangles side by side, the left facing the camera, the right away from it.
std::unique_ptr<TIsoSurface> TwoFacedMesh(bool transparent) {
    auto mesh = std::make_unique<TIsoSurface>();
    mesh->SetCount(6, 3, 2);
    const TVect pos[6] = {{-2, -1, 10}, {-0.5, -1, 10}, {-1.2, 1, 10}, {0.5, -1, 10}, {2, -1, 10}, {1.2, 1, 10}};
    for (int i = 0; i < 6; ++i) {
        TIsoPoint& p = mesh->FPoints[static_cast<std::size_t>(i)];
        p.pos = pos[i];
        p.norm = {0, 0, i < 3 ? -1.0 : 1.0};
        p.col = GreenSurface();
        p.coln = 0x00FF00;
    }
    mesh->FTriangles[0] = {0, 1, 2};
    mesh->FTriangles[1] = {3, 4, 5};
    mesh->FTriangles[2] = {0, 1, 99};  // a vertex that does not exist is skipped
    mesh->FLines[0] = {0, 1};
    mesh->FLines[1] = {3, 4};
    mesh->FTransp = transparent;
    mesh->Visible = true;
    return mesh;
}

TEST_F(FiguresLight, ATransparentMeshShowsNoBackFaces) {
    for (const bool transparent : {false, true}) {
        SetImageSize(64, 48);
        auto mesh = TwoFacedMesh(transparent);
        mesh->RecountCoords();
        mesh->Draw();
        int left = 0, right = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                if (Pixel(x, y) != Back) (x < 32 ? left : right)++;
        EXPECT_GT(left, 50) << transparent;
        if (transparent)
            EXPECT_EQ(right, 0);
        else
            EXPECT_GT(right, 50);
    }
}

TEST_F(FiguresLight, MeshLinesAndPoints) {
    auto mesh = TwoFacedMesh(false);
    mesh->Style = TIsoStyleType::islines;
    mesh->RecountCoords();
    mesh->Draw();
    // Two horizontal edges 1.5 units (15 pixels) long, the triangles not drawn.
    EXPECT_GE(CountNot(Back), 2 * 15);
    EXPECT_LE(CountNot(Back), 2 * 17);
    SetImageSize(64, 48);
    mesh->Style = TIsoStyleType::ispoints;
    mesh->Draw();
    EXPECT_EQ(CountNot(Back), 6);
    EXPECT_EQ(Pixel(static_cast<int>(31.5 - 20 + 0.5), static_cast<int>(23.5 - 10 + 0.5)), 0x00FF00u);
}

TEST_F(FiguresLight, CaptionsTooSmallAreNotDrawn) {
    TFont font;
    font.Height = -20;
    T3dCaption* caption = AddCaptionToFigures("OH", {0, 0, 10}, 0.5, font, true, 0.001, false, false);
    caption->RecountCoords();
    TPoint pos;
    std::int32_t height = 0;
    EXPECT_FALSE(caption->GetDrawPos(pos, height));
    caption->Draw();
    EXPECT_EQ(CountNot(Back), 0);
    EXPECT_EQ(caption->ffont.Height, -20);
    // Proportional: 2 x textrad projected, centred on the anchor.
    caption->textrad = 0.5;
    caption->RecountCoords();
    ASSERT_TRUE(caption->GetDrawPos(pos, height));
    EXPECT_EQ(height, -11);  // Trunc(2 x 0.5 x 100 / 10) + 1
    caption->Draw();
    EXPECT_GT(CountNot(Back), 10);
    EXPECT_TRUE(caption->FAlreadyDrawn);
    EXPECT_FALSE(caption->CanDrawOnMetafile());
}

TEST_F(FiguresLight, ACaptionSortsNearerThanItsAtomByItsMargin) {
    TSpherePictures pictures(RedSurface());
    AddSphereToFigures(0, 0, 10, 0.4, 1, RedSurface(), false, pictures.lit.get(), nullptr, false, false);
    TFont font;
    font.Height = -12;
    T3dCaption* caption = AddCaptionToFigures("O1", {0, 0, 10}, 0.5, font, false, 0.3, false, false);
    PrepareShown();
    ASSERT_EQ(numberofshown, 2);
    EXPECT_DOUBLE_EQ(caption->MidVPos().z, 9.5);
    EXPECT_EQ(shown[1], caption);  // drawn after the sphere
}

TEST_F(FiguresLight, RingCirclesFlattenAsTheRingTurns) {
    TPen pen;
    TArCyrcle* facing = AddArCycleToFigures({0, 0, 10}, {0, 0, 1}, 1.0, pen);
    TArCyrcle* edgeon = AddArCycleToFigures({0, 0, 10}, {1, 0, 0}, 1.0, pen);
    facing->RecountCoords();
    edgeon->RecountCoords();
    EXPECT_DOUBLE_EQ(facing->FVRad, 10.0);
    EXPECT_DOUBLE_EQ(edgeon->FVRad, 0.0);
    EXPECT_DOUBLE_EQ(facing->FVPos.z, 9.5);
    facing->Draw();
    EXPECT_GT(CountNot(Back), 40);
}

TEST_F(FiguresLight, GreyLinesNeedBothEndsInFront) {
    TSimpleLine* line = AddSimpleLineToFigures({-1, 0, 10}, {1, 0, 10});
    line->RecountCoords();
    EXPECT_TRUE(line->Visible);
    line->Draw();
    EXPECT_TRUE((Pixel(31, 23) & 0xFFFFFF) == 0x888888u || (Pixel(31, 24) & 0xFFFFFF) == 0x888888u);
    TSimpleLine* behind = AddSimpleLineToFigures({-1, 0, 10}, {1, 0, 0.5});
    behind->RecountCoords();
    EXPECT_FALSE(behind->Visible);
    EXPECT_FALSE(behind->CoordsCounted);
}

}  // namespace
}  // namespace qm::test
