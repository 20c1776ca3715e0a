// The vectors the Data Explorer puts into the shown-vector list reach the picture: the
// force arrows of an optimisation step and the displacement arrows of a vibration add
// figures to the scene and paint pixels of the vector colour.
#include <QCheckBox>
#include <QMenu>

#include <array>

#include "current/CurShownVectors.h"
#include "current/SceneGeneration.h"
#include "current/ShownVectorsScene.h"
#include "explorer_fixture.h"
#include "platform/tick_source.h"
#include "render/bitmapfuncs32b3d.h"
#include "render/drawmol.h"
#include "support/screenshot.h"

namespace qm::test {
namespace {

// The figures the shown vectors add to the scene: the scene built with them less the
// scene built without them (the list is emptied for that).
std::int32_t VectorFigures() {
    const std::int32_t with = numberoffigures;
    ShownVectors.Clear();
    GenerateScene();
    return with - numberoffigures;
}

// Pixels of the scheme's blue vector colour: blue well above red and green (carbon and
// hydrogen atoms are grey and white, the background is not blue).
std::int64_t BluePixels() {
    const QImage image = SceneBitmap.ToImage().convertToFormat(QImage::Format_RGB32);
    std::int64_t n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (qBlue(c) > qRed(c) + 60 && qBlue(c) > qGreen(c) + 30) ++n;
        }
    return n;
}

TEST_F(DataExplorerTest, ForceArrowsOfAStepAreDrawn) {
    ASSERT_TRUE(Open("gaussian/steps_dvb_gopt.out"));
    const TJobData& job = ResultData.Job(0);
    Click(Item(job.Geometry(3).Name));
    QApplication::processEvents();
    const std::int64_t bluebefore = BluePixels();
    ASSERT_TRUE(tree->ShowGradCheck()->isEnabled());
    tree->ShowGradCheck()->click();
    QApplication::processEvents();
    ASSERT_EQ(ShownVectors.VectorsCount(), 20);
    const std::int64_t blue = BluePixels();
    EXPECT_GT(blue, bluebefore + 100) << bluebefore << " -> " << blue;
    Screenshot(*form, "forces_drawn.png");
    if (const char* png = std::getenv("QM_VECTOR_PNG"); png != nullptr)
        SceneBitmap.ToImage().save(QString::fromUtf8(png) + "_forces.png", "PNG");
    // Each arrow is a shaft, a head of twenty triangles and a cap.
    EXPECT_EQ(VectorFigures(), 20 * 22);
}

TEST_F(DataExplorerTest, DisplacementArrowsOfAVibrationAreDrawn) {
    ASSERT_TRUE(Open("gaussian/freq_dvb_ir.out"));
    ManualTicks ticks(100000);  // the vibration stands still
    // The last mode, a C-H stretch, moves the atoms in the molecule's plane, which faces
    // the viewer: its arrows are seen at their length.
    QTreeWidgetItem* modeitem = nullptr;
    for (QTreeWidgetItem* item : tree->FlatNodes())
        if (dynamic_cast<TFreqNodeData*>(Node(item)) != nullptr) modeitem = item;
    ASSERT_NE(modeitem, nullptr);
    tree->showdisplcheck()->setChecked(false);
    Click(modeitem);
    QApplication::processEvents();
    const std::int64_t bluebefore = BluePixels();
    tree->showdisplcheck()->click();
    QApplication::processEvents();
    ASSERT_GT(ShownVectors.VectorsCount(), 0);
    tree->ExecFreqTimer();
    QApplication::processEvents();
    const std::int32_t arrows = ShownVectors.VectorsCount();
    const std::int64_t blue = BluePixels();
    EXPECT_GT(blue, bluebefore + 100) << bluebefore << " -> " << blue;
    Screenshot(*form, "displacements_drawn.png");
    if (const char* png = std::getenv("QM_VECTOR_PNG"); png != nullptr)
        SceneBitmap.ToImage().save(QString::fromUtf8(png) + "_displacements.png", "PNG");
    EXPECT_EQ(VectorFigures(), arrows * 22);
}

TEST_F(DataExplorerTest, TransitionVectorsAreDrawnAsLabelledArrows) {
    ASSERT_TRUE(Open("gaussian/props_dvb_td.out"));
    QTreeWidgetItem* final = nullptr;
    for (QTreeWidgetItem* item : tree->FlatNodes())
        if (dynamic_cast<TMainNodeData*>(Node(item)) != nullptr) final = item;
    ASSERT_NE(final, nullptr);
    Click(final);
    const QImage before = SceneBitmap.ToImage().convertToFormat(QImage::Format_RGB32);
    QMenu* sub = nullptr;
    for (QAction* a : tree->TransDMMenu()->actions())
        if (a->menu() != nullptr) sub = a->menu();
    ASSERT_NE(sub, nullptr);
    sub->actions().back()->trigger();  // "Show all vectors"
    QApplication::processEvents();
    // Transitions 1, 2 and 4 have vectors; each is an arrow from the centre of the atoms
    // as long as its scaled vector, labelled with its number.
    ASSERT_EQ(ShownVectors.VectorsCount(), 3);
    const QImage after = SceneBitmap.ToImage().convertToFormat(QImage::Format_RGB32);
    std::int64_t changed = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) changed += before.pixel(x, y) != after.pixel(x, y) ? 1 : 0;
    const std::array<std::string, 3> labels = {"1", "2", "4"};
    for (std::int32_t i = 0; i < 3; ++i) {
        TVect s;
        TVect e;
        double cwid = 0;
        double pwid = 0;
        double plen = 0;
        GetVectorCoordsAndWidths(ShownVectors, i, s, e, cwid, pwid, plen);
        EXPECT_GT(SubstrVects(e, s).VectRad(), 1.0) << i;
        EXPECT_GT(cwid, 0.0) << i;
        EXPECT_GT(pwid, cwid) << i;  // an arrow head
        EXPECT_EQ(ShownVectors.Vector(i).caption, labels[static_cast<std::size_t>(i)]);
    }
    Screenshot(*form, "transition_vectors_drawn.png");
    if (const char* png = std::getenv("QM_VECTOR_PNG"); png != nullptr)
        SceneBitmap.ToImage().save(QString::fromUtf8(png) + "_transitions.png", "PNG");
    EXPECT_GT(changed, 300);
    EXPECT_GE(VectorFigures(), 3 * 22);
}

}  // namespace
}  // namespace qm::test
