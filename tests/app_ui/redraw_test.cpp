// The redraw protocol on screen: a full frame repaints the whole picture, a partial one
// exactly its changed 80 x 80 sectors; a hidden image view only notes the request.
#include "mainform_fixture.h"
#include "render/drawmol.h"

namespace qm::test {
namespace {

QRegion ChangedRegion() {
    QRegion region;
    for (const QRect& r : ChangedSceneRects({0, 0})) region += r;
    return region;
}

TEST_F(MainWindowTest, PartialFrameRepaintsExactlyTheChangedSectors) {
    // A small molecule in a corner of the picture changes few sectors.
    kamzx /= 4;
    kamzy = kamzx * optionsvycoef;
    form->DrawOnImage(true);
    PaintSpy spy(Picture());
    RotateSceneByz(0.05);
    DrawImageScene(true);
    ASSERT_FALSE(ffullfilling);
    const QRegion expected = ChangedRegion().intersected(Picture().rect());
    ASSERT_FALSE(expected.isEmpty());
    form->RepaintImage();
    ASSERT_EQ(spy.count, 1);
    EXPECT_EQ(spy.last, expected);
    EXPECT_LT(expected.boundingRect().width() * expected.boundingRect().height(),
              Picture().width() * Picture().height() / 2);
}

TEST_F(MainWindowTest, FullFrameRepaintsTheWholePicture) {
    PaintSpy spy(Picture());
    const IntColor saved = SceneScheme.backcolor;
    SceneScheme.backcolor = saved ^ 0x00102030;  // a new background fills the bitmap whole
    form->DrawOnImage(true);
    SceneScheme.backcolor = saved;
    ASSERT_EQ(spy.count, 1);
    EXPECT_EQ(spy.last, QRegion(Picture().rect()));
}

TEST_F(MainWindowTest, ThePictureShowsTheSceneBitmapItself) {
    form->DrawOnImage(true);
    const QImage shown = Picture().grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage scene = SceneBitmap.ToImage();
    ASSERT_EQ(shown.size(), scene.size());
    EXPECT_EQ(shown, scene);
}

TEST_F(MainWindowTest, HiddenImageViewOnlyNotesTheDrawingRequest) {
    PaintSpy spy(Picture());
    form->FViewMode = 1;
    form->DrawOnImage(true);
    EXPECT_TRUE(form->FNeedImageRepaint);
    EXPECT_EQ(spy.count, 0);
    form->SetViewMode(0);  // no abstract view exists: the image shows and is drawn
    EXPECT_FALSE(form->FNeedImageRepaint);
    EXPECT_EQ(form->GetViewMode(), 0);
}

TEST_F(MainWindowTest, AntiAliasedPictureReplacesTheFrameAtTheSameSize) {
    form->DrawOnImage(true);
    const QImage plain = SceneBitmap.ToImage();
    form->bestpictureactionExecute();
    const QImage fine = SceneBitmap.ToImage();
    ASSERT_EQ(fine.size(), plain.size());
    EXPECT_NE(fine, plain);
    const QImage shown = Picture().grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, fine);
}

TEST_F(MainWindowTest, ANarrowerWindowRefitsWhatItCutOffAndKeepsTheOrientation) {
    form->OrderDrawing(true);
    ASSERT_TRUE(EveryAtomInsideThePicture(*form));
    const TRotMatrix turned = Kamera.rotmatrix;
    const double wide = Picture().width();
    form->resize(form->width() - static_cast<int>(wide * 0.6), form->height() / 2);
    QApplication::processEvents();
    form->OrderDrawing(true);
    ASSERT_LT(Picture().width(), wide * 0.6);
    EXPECT_TRUE(EveryAtomInsideThePicture(*form));
    EXPECT_EQ(Kamera.rotmatrix.ax, turned.ax);
    EXPECT_EQ(Kamera.rotmatrix.by, turned.by);
    EXPECT_EQ(Kamera.rotmatrix.cz, turned.cz);
    // Zoomed in on purpose, a narrower window leaves the camera where the user put it.
    MoveKamera(0, 0, 8);
    form->OrderDrawing(true);
    ASSERT_FALSE(EveryAtomInsideThePicture(*form));
    const TVect zoomed = Kamera.pos;
    form->resize(form->width() - 40, form->height());
    QApplication::processEvents();
    form->OrderDrawing(true);
    EXPECT_EQ(Kamera.pos.x, zoomed.x);
    EXPECT_EQ(Kamera.pos.z, zoomed.z);
}
}  // namespace
}  // namespace qm::test
