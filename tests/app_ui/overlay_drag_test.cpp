// Overlay objects held with the mouse in the window: the ends and the body of an angle
// arc and the label of a shown distance; the click on empty space that ends the
// transient parameters.
#include <cmath>

#include "current/ShownVaries.h"
#include "mainform_fixture.h"
#include "platform/tick_source.h"
#include "render/objects3dclasses_u_arc.h"
#include "render/objects3dclasses_u_puting.h"
#include "support/screenshot.h"

namespace qm::test {
namespace {

class OverlayDrag : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        if (HasFatalFailure()) return;
        // The angle at the atom nearest the picture's centre between the leftmost and the
        // rightmost atom: long arms, a large arc. Then a distance, whose label is drawn last.
        std::int32_t left = 0, right = 0, middle = 0;
        double best = 1e300;
        for (std::int32_t i = 0; i < AtomsCount; ++i) {
            const QPoint p = AtomPixel(i);
            if (p.x() < AtomPixel(left).x()) left = i;
            if (p.x() > AtomPixel(right).x()) right = i;
            const double d = std::hypot(p.x() - ImageWidth / 2.0, p.y() - ImageHeight / 2.0);
            if (d < best) {
                best = d;
                middle = i;
            }
        }
        ShownVaries.Clear();
        ShownVaries.AddVari(AngleVari(left, middle, right));
        ShownVaries.AddVari(RangeVari(left, right));
        GenerateScene();
        form->OrderDrawing(true);
        arc = dynamic_cast<tputingarc*>(ShownVaries.Entry(0).variinfo.fObjects[2].get());
        label = dynamic_cast<TOverlappingLabel*>(ShownVaries.Entry(1).variinfo.fObjects[1].get());
        ASSERT_NE(arc, nullptr);
        ASSERT_NE(label, nullptr);
        ASSERT_TRUE(arc->Visible);
        ASSERT_GT(arc->fr, 30.0);
    }
    void TearDown() override {
        ShownVaries.Clear();
        InstantVaries.Clear();
        MainWindowTest::TearDown();
    }
    // The window pixel of a scene point.
    static QPoint Window(double x, double y) {
        return {static_cast<int>(std::lround(x)), ImageHeight - 1 - static_cast<int>(std::lround(y))};
    }
    // The window pixel at angle a and radius r around the arc's vertex.
    QPoint AroundVertex(double a, double r) const {
        return Window(arc->fShownPos2.vx + r * std::cos(a), arc->fShownPos2.vy + r * std::sin(a));
    }
    void Drag(QPoint from, QPoint to) {
        Press(Qt::LeftButton, from);
        Move(Qt::LeftButton, (from + to) / 2);
        Move(Qt::LeftButton, to);
        Release(Qt::LeftButton, to);
    }

    tputingarc* arc = nullptr;
    TOverlappingLabel* label = nullptr;
};

TEST_F(OverlayDrag, AnArcEndFollowsTheMouseBeyondItsArm) {
    const double delta = AngleDiff(arc->fa1first, arc->fa2first);
    const QPoint edge = Window(arc->FEdge1.x, arc->FEdge1.y);
    ASSERT_EQ(FindAnObject(arc->FEdge1.x, arc->FEdge1.y), arc);
    Drag(edge, AroundVertex(arc->fa1first - 0.3 * delta, arc->fr));
    EXPECT_EQ(SelectedObject, arc);
    EXPECT_NEAR(arc->fa1k, -0.3, 0.05);
    EXPECT_DOUBLE_EQ(arc->fa2k, 1.0);
    EXPECT_DOUBLE_EQ(arc->fk, 0.7);
    // The idle handlers are back: the next press beside the objects ends the selection,
    // and a right drag after it turns the scene again.
    const TPosition start = Kamera;
    Press(Qt::RightButton, {50, 50});
    Release(Qt::RightButton, {50, 50});
    EXPECT_EQ(SelectedObject, nullptr);
    Press(Qt::RightButton, {50, 50});
    Move(Qt::RightButton, {70, 50});
    Release(Qt::RightButton, {70, 50});
    EXPECT_GT(CameraDifference(Kamera, start), 1e-6);
}

TEST_F(OverlayDrag, TheArcsBodySetsItsRadius) {
    const double delta = AngleDiff(arc->fa1first, arc->fa2first);
    const double a = arc->fa1 + 0.25 * delta;
    const QPoint body = AroundVertex(a, arc->fr);
    const int sy = ImageHeight - 1 - body.y();
    ASSERT_EQ(FindAnObject(body.x(), sy), arc);
    Drag(body, AroundVertex(a, 1.3 * arc->frmax));
    EXPECT_NEAR(arc->fk, 1.3, 0.05);
    EXPECT_DOUBLE_EQ(arc->fa1k, 0.0);
    // The value label moved out with the arc's middle.
    const TArcLabel* value = dynamic_cast<const TArcLabel*>(ShownVaries.Entry(0).variinfo.fObjects[3].get());
    ASSERT_NE(value, nullptr);
    const double m = MidAngle(arc->fa1, arc->fa2);
    EXPECT_NEAR(arc->textcent.x, arc->fShownPos2.vx + 1.3 * arc->frmax * std::cos(m), 4.0);
    EXPECT_NEAR(arc->textcent.y, arc->fShownPos2.vy + 1.3 * arc->frmax * std::sin(m), 4.0);
}

TEST_F(OverlayDrag, ADistanceLabelKeepsWhereItWasDragged) {
    const TPoint centred = label->fpos;
    const QPoint grip = Window(label->fpos.x + label->fwidth / 2, label->fpos.y - label->fheight / 2);
    Drag(grip, grip + QPoint(15, 10));
    EXPECT_EQ(label->AddPos, (TPoint{15, -10}));
    EXPECT_EQ(label->fpos, (TPoint{centred.x + 15, centred.y - 10}));
    // Drawn again following the camera, it keeps the offset.
    form->OrderDrawing(true);
    EXPECT_EQ(label->fpos, (TPoint{centred.x + 15, centred.y - 10}));
}

TEST_F(OverlayDrag, AClickOnEmptySpaceEndsTheTransientParameters) {
    InstantVaries.AddVari(RangeVari(0, 5));
    form->FVariesAreTmp = true;
    ManualTicks ticks(700000);
    const QPoint empty(3, 3);
    ASSERT_EQ(FindAnObject(3, ImageHeight - 4), nullptr);
    Press(Qt::RightButton, empty);
    ticks.Advance(60);
    Release(Qt::RightButton, empty);
    EXPECT_EQ(InstantVaries.Count(), 0);
    EXPECT_FALSE(form->FVariesAreTmp);
    EXPECT_EQ(ShownVaries.Count(), 2);  // the user's parameters stay
}

TEST_F(OverlayDrag, CaptionsBesideTheirAtomsLeaveTheMoleculeFree) {
    for (std::int32_t i = 0; i < AtomsCount; ++i) {
        TCaptionData caption(info->captionstyle);
        caption.ftext = atoms[static_cast<std::size_t>(i)]->Name;
        caption.fOnAtom = false;
        atoms[static_cast<std::size_t>(i)]->SetCaption(caption);
    }
    GenerateScene();
    form->OrderDrawing(true);
    int labels = 0;
    for (std::int32_t k = 0; k < numberofallputing; ++k) {
        const auto* l = dynamic_cast<const TFigureLabel*>(AllPuting[static_cast<std::size_t>(k)]);
        if (l == nullptr || !l->Visible) continue;
        ++labels;
        for (int y = l->fpos.y - l->fheight + 1; y <= l->fpos.y; ++y)
            for (int x = l->fpos.x; x < l->fpos.x + l->fwidth; ++x) {
                std::int32_t num = -1;
                bool isbond = false;
                EXPECT_FALSE(FindAFigure(x, y, num, isbond)) << l->fText << " covers " << num;
            }
    }
    EXPECT_EQ(labels, AtomsCount);
    Screenshot(*form, "main_window_captions_and_shown_parameters.png");
}

}  // namespace
}  // namespace qm::test
