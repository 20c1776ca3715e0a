// The 2D overlay objects: labels, lines and arrows, segments bound to 3D points, figure
// labels, selection frames and the colour legend.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "render/objects3dclasses_u_puting.h"
#include "render/picsandcaptions.h"
#include "scene_fixture.h"

namespace qm::test {
namespace {

class OverlayObjects : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Strokes.clear();
        font_.Height = -14;
    }
    TFont font_;
};

TEST_F(OverlayObjects, ALabelIsHitOnItsTextRectangle) {
    TStaticLabel label("CH3", {10, 30}, font_);
    ASSERT_GT(label.fwidth, 10);
    ASSERT_GT(label.fheight, 10);
    const int w = label.fwidth;
    const int h = label.fheight;
    EXPECT_TRUE(label.TryToSelect(10, 30));                 // top row
    EXPECT_TRUE(label.TryToSelect(10, 30 - h + 1));         // bottom row
    EXPECT_TRUE(label.TryToSelect(10 + w - 1, 30));
    EXPECT_FALSE(label.TryToSelect(10 + w, 30));            // one past the right
    EXPECT_FALSE(label.TryToSelect(10, 30 - h));
    EXPECT_FALSE(label.TryToSelect(9, 30));
    EXPECT_FALSE(label.TryToSelect(10, 31));
    label.AddToPos(0, 0, 5, -3);
    EXPECT_EQ(label.fpos, (TPoint{15, 27}));
    label.Visible = false;
    EXPECT_FALSE(label.TryToSelect(15, 27));
}

TEST_F(OverlayObjects, LineHitTest) {
    bool edge = false, edge1 = false;
    // Near both ends of a very short line: the first end wins.
    EXPECT_TRUE(TryToSelectLine(12, 11, {10, 10}, {11, 10}, 3, edge, edge1));
    EXPECT_TRUE(edge);
    EXPECT_TRUE(edge1);
    // A horizontal line, pen width 1 (w = 3): 3 pixels above the middle hits, 4 misses
    // (outside the box widened by w), the flags untouched then.
    EXPECT_TRUE(TryToSelectLine(20, 23, {0, 20}, {40, 20}, 3, edge, edge1));
    EXPECT_FALSE(edge);
    edge = true;
    EXPECT_FALSE(TryToSelectLine(20, 24, {0, 20}, {40, 20}, 3, edge, edge1));
    EXPECT_TRUE(edge);
    // Slanted: the limit is w / 2 + 3 = 4.5 pixels from the line.
    EXPECT_TRUE(TryToSelectLine(24, 18, {0, 0}, {40, 40}, 3, edge, edge1));   // 4.24
    EXPECT_FALSE(TryToSelectLine(25, 18, {0, 0}, {40, 40}, 3, edge, edge1));  // 4.95
    // At the second end.
    EXPECT_TRUE(TryToSelectLine(42, 41, {0, 0}, {40, 40}, 3, edge, edge1));
    EXPECT_TRUE(edge);
    EXPECT_FALSE(edge1);
}

TEST_F(OverlayObjects, LinesMoveWholeOrByOneEnd) {
    TPen pen;
    TPutingStaticLine line({10, 10}, {30, 10}, pen);
    ASSERT_TRUE(line.TryToSelect(20, 11));
    line.AddToPos(20, 11, 2, 3);
    EXPECT_EQ(line.fpos1, (TPoint{12, 13}));
    EXPECT_EQ(line.fpos2, (TPoint{32, 13}));
    ASSERT_TRUE(line.TryToSelect(32, 13));
    line.AddToPos(32, 13, 5, 0);
    EXPECT_EQ(line.fpos1, (TPoint{12, 13}));
    EXPECT_EQ(line.fpos2, (TPoint{37, 13}));
    line.FUnClickable = true;
    EXPECT_FALSE(line.TryToSelect(20, 13));
}

TEST_F(OverlayObjects, ArrowHeadsTurnFortyFiveDegrees) {
    RecordStrokes();
    TPen pen;
    TPutingStaticPointer arrow({0, 0}, {100, 0}, pen);
    EXPECT_EQ(arrow.fpos1, (TPoint{100, 0}));  // the tip
    arrow.Put();
    ASSERT_EQ(Strokes.size(), 3u);
    std::vector<TPoint> heads;
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(Strokes[i].a, (TPoint{100, 0}));
        heads.push_back(Strokes[i].b);
    }
    EXPECT_NE(std::find(heads.begin(), heads.end(), TPoint{93, 7}), heads.end());
    EXPECT_NE(std::find(heads.begin(), heads.end(), TPoint{93, -7}), heads.end());
    Strokes.clear();
    TPutingStaticPointer dot({5, 5}, {5, 5}, pen);
    dot.Put();
    EXPECT_EQ(Strokes.size(), 1u);
}

TEST_F(OverlayObjects, SegmentEndsSlideAlongTheirThreeDimensionalLine) {
    TPutingMovingLine line;
    line.fVectPos1 = {-1, 0, 10};
    line.fVectPos2 = {1, 0, 10};
    line.WatchPos(true);
    ASSERT_TRUE(line.Visible);
    EXPECT_EQ(line.fpos1, (TPoint{22, 24}));
    EXPECT_EQ(line.fpos2, (TPoint{42, 24}));
    // The middle cannot be dragged.
    ASSERT_TRUE(line.TryToSelect(32, 24));
    line.AddToPos(40, 30, 8, 6);
    EXPECT_EQ(line.fk1, 0.0);
    EXPECT_EQ(line.fk2, 1.0);
    // The second end dragged past the second point: k above 1.
    ASSERT_TRUE(line.TryToSelect(42, 24));
    line.AddToPos(52, 26, 10, 2);
    EXPECT_NEAR(line.fk2, (52 - 21.5) / 20.0, 1e-12);
    EXPECT_EQ(line.fpos2.x, 52);
    // The first dragged outward: k below 0.
    ASSERT_TRUE(line.TryToSelect(22, 24));
    line.AddToPos(12, 24, -10, 0);
    EXPECT_LT(line.fk1, 0.0);
    // Behind the camera: invisible, not hit.
    line.fVectPos1 = {-1, 0, 0.5};
    line.WatchPos(true);
    EXPECT_FALSE(line.Visible);
    EXPECT_FALSE(line.TryToSelect(32, 24));
}

TEST_F(OverlayObjects, ADistanceLabelKeepsTheUsersOffset) {
    TOverlappingLabel label;
    label.SetFont(font_);
    label.SetText("1.514");
    label.VectPos = {0, 0, 10};
    label.WatchPos(true);
    ASSERT_TRUE(label.Visible);
    const TPoint centred = label.fpos;
    EXPECT_EQ(centred.x, static_cast<int>(std::nearbyint(31.5 - label.fwidth / 2.0)));
    EXPECT_EQ(centred.y, static_cast<int>(std::nearbyint(23.5 + label.fheight / 2.0)));
    label.AddToPos(0, 0, 7, -4);
    EXPECT_EQ(label.AddPos, (TPoint{7, -4}));
    label.WatchPos(false);
    EXPECT_EQ(label.fpos, (TPoint{centred.x + 7, centred.y - 4}));
    label.WatchPos(true);
    EXPECT_EQ(label.fpos, (TPoint{centred.x + 7, centred.y - 4}));
    label.VectPos = {0, 0, -3};
    label.WatchPos(true);
    EXPECT_FALSE(label.Visible);
}

TEST_F(OverlayObjects, SelectionFrameContrastsWithTheBackground) {
    RecordStrokes();
    TSphere* sphere = AddSimpleSphereToFigures(0, 0, 10, 0.5, 1, RedSurface(), false);
    sphere->RecountCoords();
    TFigureBorder frame;
    frame.SetSelectedFigure(sphere, true);
    frame.WatchPos(false);
    ASSERT_TRUE(frame.Visible);
    EXPECT_EQ(frame.pos1, (TPoint{sphere->OrigBorderRect.Left, sphere->OrigBorderRect.Bottom}));
    frame.Put();
    ASSERT_EQ(Strokes.size(), 4u);
    EXPECT_EQ(Strokes[0].pen.Color, clBlack);
    Strokes.clear();
    SceneScheme.backcolor = 0;
    frame.Put();
    EXPECT_EQ(Strokes[0].pen.Color, clWhite);
    EXPECT_FALSE(frame.TryToSelect(frame.pos1.x, frame.pos1.y));
}

// The molecule's object list as the legend sees it.
std::vector<TPutingFigure*> FakeObjects;

TEST_F(OverlayObjects, LegendColumnsCornersAndLabels) {
    SetImageSize(200, 100);
    SceneHooks.MoleculeObjects = [] { return std::span<TPutingFigure* const>(FakeObjects); };
    SceneHooks.RemoveMoleculeObject = [](TPutingFigure* f) {
        FakeObjects.erase(std::remove(FakeObjects.begin(), FakeObjects.end(), f), FakeObjects.end());
    };
    TStaticLabel low("0.0", {0, 0}, font_);
    TStaticLabel high("1.0", {0, 0}, font_);
    FakeObjects = {&low, &high};
    TPutingColorMap legend({50, 20}, {150, 40});
    legend.SetCaptions(&low, &high);
    EXPECT_EQ(low.fpos.x, 50 - low.fwidth - 3);
    EXPECT_EQ(high.fpos.x, 153);
    EXPECT_EQ(high.fpos.y, (20 + 40 + high.fheight) / 2);

    legend.Put();
    // Column x shows the colour at (x - 50) / 100; the frame covers the outer columns.
    EXPECT_EQ(Pixel(51, 30), FColorToInt(ColorFromPreDefinedRange(0.01)));
    EXPECT_EQ(Pixel(100, 30), FColorToInt(ColorFromPreDefinedRange(0.5)));
    EXPECT_EQ(Pixel(149, 30), FColorToInt(ColorFromPreDefinedRange(0.99)));
    EXPECT_EQ(Pixel(50, 30), 0u);

    // Corner handles: 0 left-bottom, 1 left-top, 2 right-top, 3 right-bottom.
    const struct {
        TPoint at;
        std::int32_t corner;
    } corners[] = {{{50, 20}, 0}, {{50, 40}, 1}, {{150, 40}, 2}, {{150, 20}, 3}};
    for (const auto& c : corners) {
        ASSERT_TRUE(legend.TryToSelect(c.at.x, c.at.y));
        EXPECT_TRUE(legend.FEdgeSelected);
        EXPECT_EQ(legend.FEdgeNum, c.corner);
    }
    EXPECT_TRUE(legend.TryToSelect(100, 25));
    EXPECT_FALSE(legend.FEdgeSelected);
    EXPECT_FALSE(legend.TryToSelect(100, 60));

    // The left-top corner moves the left edge and the top.
    ASSERT_TRUE(legend.TryToSelect(50, 40));
    legend.AddToPos(0, 0, -10, 5);
    EXPECT_EQ(legend.Fpos1, (TPoint{40, 20}));
    EXPECT_EQ(legend.Fpos2, (TPoint{150, 45}));

    // A label deleted by hand is forgotten; moving the legend places the other only.
    FakeObjects = {&high};
    const TPoint lowbefore = low.fpos;
    ASSERT_TRUE(legend.TryToSelect(100, 30));
    legend.AddToPos(0, 0, 10, 0);
    EXPECT_EQ(legend.FLabel1, nullptr);
    EXPECT_EQ(low.fpos, lowbefore);
    EXPECT_EQ(high.fpos.x, 163);

    // The right-top corner dragged left of the left edge: no columns, still the frame.
    RecordStrokes();
    SetImageSize(200, 100);
    ASSERT_TRUE(legend.TryToSelect(160, 45));
    legend.AddToPos(0, 0, -150, 0);
    ASSERT_LT(legend.Fpos2.x, legend.Fpos1.x);
    legend.Put();
    EXPECT_EQ(CountNot(Back), 0);
    EXPECT_EQ(Strokes.size(), 4u);
    // A legend one column wide draws that column.
    TPutingColorMap thin({70, 20}, {70, 40});
    SetImageSize(200, 100);
    thin.Put();
    EXPECT_EQ(Pixel(70, 30), FColorToInt(ColorFromPreDefinedRange(0.0)));

    legend.DestroyLabels();
    EXPECT_TRUE(FakeObjects.empty());
    SceneHooks.MoleculeObjects = nullptr;
    SceneHooks.RemoveMoleculeObject = nullptr;
}

TEST_F(OverlayObjects, FigureLabelsFindAFreePlaceBesideTheirSphere) {
    SetImageSize(200, 150);
    TSpherePictures pictures(RedSurface());
    TSphere* sphere = AddSphereToFigures(0, 0, 10, 1.0, 1, RedSurface(), false, pictures.lit.get(), nullptr, false,
                                         false);
    TCaptionData caption;
    caption.ftext = "O1";
    caption.fOnAtom = false;
    caption.fwithlineto = true;
    GeneratePutingCaption(sphere, caption);
    ASSERT_EQ(numberofownputing, 1);
    auto* label = dynamic_cast<TFigureLabel*>(OwnPuting[0].get());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->fcapinfo, &caption);
    EXPECT_TRUE(label->Lined);
    UnitePuting();
    WatchObjectsInScene();
    ASSERT_TRUE(hasfigurelabels);
    DrawImageScene(true);
    ASSERT_TRUE(label->Visible);
    // The leader line ends inside the sphere (radius 10 pixels around (99.5, 74.5)).
    EXPECT_LE(std::hypot(label->flineto.x - 99.5, label->flineto.y - 74.5), 10.0);
    // No pixel of the text box lies on the sphere.
    for (int y = label->fpos.y - label->fheight + 1; y <= label->fpos.y; ++y)
        for (int x = label->fpos.x; x < label->fpos.x + label->fwidth; ++x)
            EXPECT_GT(std::hypot(x - 99.5, y - 74.5), 10.0) << x << "," << y;
    // The underline runs under the text at its nearer end's side.
    EXPECT_EQ(label->downliney, label->fpos.y - label->fheight);
    // Dragging the leader line's end moves only that end.
    const TPoint pos = label->fpos;
    ASSERT_TRUE(label->TryToSelect(label->flineto.x, label->flineto.y));
    ASSERT_TRUE(label->FEdgeSelected);
    const TPoint lineto = label->flineto;
    label->AddToPos(0, 0, 2, 1);
    EXPECT_EQ(label->flineto, (TPoint{lineto.x + 2, lineto.y + 1}));
    EXPECT_EQ(label->fpos, pos);
    // Dragging the text moves the label and its offset from the atom; placed again, it
    // takes the free place nearest to both the leader line's end and that spot: half way.
    ASSERT_TRUE(label->TryToSelect(label->fpos.x + 1, label->fpos.y));
    const TPoint before = label->centpostofig;
    label->AddToPos(0, 0, 30, 20);
    const TPoint offset = label->centpostofig;
    EXPECT_EQ(offset, (TPoint{before.x + 30, before.y + 20}));
    DrawImageScene(true);
    EXPECT_NEAR(label->centpostofig.x, offset.x / 2.0, 3);
    EXPECT_NEAR(label->centpostofig.y, offset.y / 2.0, 3);
    // Writing back edits the caption.
    label->fText = "O(1)";
    TPen pen;
    pen.Color = clRed;
    label->SetPen(pen);
    EXPECT_EQ(caption.ftext, "O(1)");
    EXPECT_EQ(caption.flinepen.Color, clRed);
    ClearScene();
}

}  // namespace
}  // namespace qm::test
