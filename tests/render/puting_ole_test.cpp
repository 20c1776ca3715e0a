// Embedded pictures over the scene: inserting, drawing cut to the frame, the frame on
// screen and not in exports, selecting and dragging borders, opening and reloading.
#include <gtest/gtest.h>

#include <QImage>
#include <QSvgRenderer>
#include <QTest>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/qm_exception.h"
#include "platform/embedded_picture.h"
#include "platform/metafile.h"
#include "platform/recording_ui_services.h"
#include "render/metafilefuncs.h"
#include "render/objects3dclasses_u_ole.h"
#include "scene_pictures_fixture.h"
#include "support/test_env.h"

namespace qm::test {
namespace {

// The frame lines drawn on the scene bitmap, with their colour.
struct TLine {
    TPoint a, b;
    TColor color;
};
std::vector<TLine>& Lines() {
    static std::vector<TLine> lines;
    return lines;
}

class PutingOle : public ScenePictures {
protected:
    void SetUp() override {
        ScenePictures::SetUp();
        SetImageSize(160, 120);
        auto rec = std::make_unique<RecordingUiServices>();
        ui_ = rec.get();
        scope_ = std::make_unique<ScopedUiServices>(std::move(rec));
        Lines().clear();
        PlaneDrawHooks.PutStandardLine = [](TPoint a, TPoint b, const TPen& pen, Ident) {
            Lines().push_back({a, b, pen.Color});
        };
        // A 40 x 30 picture: red, with a blue right half.
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(qRgb(255, 0, 0));
        for (int y = 0; y < 30; ++y)
            for (int x = 20; x < 40; ++x) image.setPixel(x, y, qRgb(0, 0, 255));
        png_ = (dir_ / "pic.png").string();
        ASSERT_TRUE(image.save(QString::fromStdString(png_), "PNG"));
    }
    void TearDown() override {
        scope_.reset();
        ScenePictures::TearDown();
    }

    std::unique_ptr<TPutingOle> Insert(int x, int y, int w, int h) {
        ui_->fileNames = {png_};
        return std::make_unique<TPutingOle>(x, y, w, h);
    }
    // Scene pixel (x, y) of the screen picture.
    static IntColor At(int x, int y) { return Rows[y][x] & 0xFFFFFFu; }

    TempDir dir_;
    std::string png_;
    RecordingUiServices* ui_ = nullptr;
    std::unique_ptr<ScopedUiServices> scope_;
};

TEST_F(PutingOle, InsertingAsksForAPictureAndKeepsItsOwnSize) {
    const auto ole = Insert(10, 100, 30, 20);
    ASSERT_EQ(ui_->Count("open-file"), 1u);
    EXPECT_TRUE(ole->Res);
    EXPECT_TRUE(ole->HasObject());
    EXPECT_TRUE(ole->Visible);
    EXPECT_EQ(HimetricToPixels(ole->FViewSize), (TPoint{40, 30}));
    // The frame stays as dragged.
    EXPECT_EQ(ole->fwidth, 30);
    EXPECT_EQ(ole->fheight, 20);
}

TEST_F(PutingOle, ACancelledQuestionLeavesAnEmptyFrameAndABadFileRaises) {
    TPutingOle empty(10, 100, 30, 20);
    EXPECT_FALSE(empty.Res);
    EXPECT_FALSE(empty.HasObject());
    empty.EditObject();
    EXPECT_EQ(ui_->Count("open-document"), 0u);

    WriteFile(dir_ / "bad.png", "no picture");
    ui_->fileNames = {(dir_ / "bad.png").string()};
    EXPECT_THROW(TPutingOle(10, 100, 30, 20), Exception);
}

TEST_F(PutingOle, OnScreenThePictureIsCutToTheFrameWhichIsDrawnAround) {
    const auto ole = Insert(10, 100, 30, 20);
    ole->Put();
    // Picture pixel (x, y) lands at scene (10 + x, 100 - y); the frame keeps columns
    // 10..40 and rows 80..100.
    EXPECT_EQ(At(10, 100), 0xFF0000u);
    EXPECT_EQ(At(35, 90), 0x0000FFu);
    EXPECT_EQ(At(40, 80), 0x0000FFu);
    EXPECT_EQ(At(41, 90), Back);
    EXPECT_EQ(At(20, 79), Back);
    // The unselected frame in light grey: four sides of the frame's rectangle.
    ASSERT_EQ(Lines().size(), 4u);
    for (const TLine& l : Lines()) EXPECT_EQ(l.color, 0xC8C8C8);
    EXPECT_EQ(Lines()[0].a, (TPoint{10, 100}));
    EXPECT_EQ(Lines()[1].b, (TPoint{40, 80}));
    EXPECT_EQ(StandardPen.Color, clBlack);
    // Selected: black.
    Lines().clear();
    SelectedObject = ole.get();
    ole->Put();
    for (const TLine& l : Lines()) EXPECT_EQ(l.color, clBlack);
}

TEST_F(PutingOle, AnEmptyObjectShowsOnlyItsFrame) {
    TPutingOle empty(10, 100, 30, 20);
    empty.Put();
    EXPECT_EQ(Lines().size(), 4u);
    EXPECT_EQ(At(20, 90), Back);
}

struct HitCase {
    int x, y;
    bool hit;
    bool left, right, top, bottom;
};

class PutingOleHits : public PutingOle, public ::testing::WithParamInterface<HitCase> {};

TEST_P(PutingOleHits, BordersAreFoundAroundTheFrame) {
    const HitCase c = GetParam();
    const auto ole = Insert(10, 100, 30, 20);
    EXPECT_EQ(ole->TryToSelect(c.x, c.y), c.hit);
    EXPECT_EQ(ole->FHorMoving, c.left || c.right);
    EXPECT_EQ(ole->FLeftMove, c.left);
    EXPECT_EQ(ole->FVertMoving, c.top || c.bottom);
    EXPECT_EQ(ole->FBottomMove, c.bottom);
}

// The frame: x 10..40, y 80..100.
INSTANTIATE_TEST_SUITE_P(Points, PutingOleHits,
                         ::testing::Values(HitCase{8, 90, true, true, false, false, false},     // 2 left of it
                                           HitCase{7, 90, false, true, false, false, false},    // 3 left: missed
                                           HitCase{25, 90, true, false, false, false, false},   // the middle
                                           HitCase{41, 90, true, false, true, false, false},    // right border
                                           HitCase{25, 102, true, false, false, true, false},   // top border
                                           HitCase{25, 79, true, false, false, false, true},    // bottom border
                                           HitCase{9, 81, true, true, false, false, true}));    // a corner

TEST_F(PutingOle, DraggingABorderMovesOnlyThatBorder) {
    const auto ole = Insert(10, 100, 30, 20);
    // The left border moves, the right one stays at 40.
    ASSERT_TRUE(ole->TryToSelect(8, 90));
    ole->AddToPos(13, 90, 5, 0);
    EXPECT_EQ(ole->fpos.x, 15);
    EXPECT_EQ(ole->fwidth, 25);
    EXPECT_EQ(ole->fpos.x + ole->fwidth, 40);
    // The bottom border moves down, the top stays.
    ASSERT_TRUE(ole->TryToSelect(25, 80));
    ole->AddToPos(25, 76, 0, -4);
    EXPECT_EQ(ole->fpos.y, 100);
    EXPECT_EQ(ole->fheight, 24);
    // The top border up.
    ASSERT_TRUE(ole->TryToSelect(25, 100));
    ole->AddToPos(25, 103, 0, 3);
    EXPECT_EQ(ole->fpos.y, 103);
    EXPECT_EQ(ole->fheight, 27);
    // The middle moves the whole object.
    ASSERT_TRUE(ole->TryToSelect(27, 90));
    ole->AddToPos(30, 85, 3, -5);
    EXPECT_EQ(ole->fpos, (TPoint{18, 98}));
    EXPECT_EQ(ole->fwidth, 25);
    EXPECT_EQ(ole->fheight, 27);
}

TEST_F(PutingOle, ExportsShowThePictureWithoutFrame) {
    InstallMetafileHooks();
    const auto ole = Insert(10, 100, 30, 20);
    AddPutingPointer(ole.get());
    UnitePuting();
    // 160 x 120 into 320 x 240: everything twice as large.
    ASSERT_TRUE(DrawSceneOnBitmap(320, 240, false, false, false));
    EXPECT_TRUE(Lines().empty());
    const auto pixel = [](int x, int row) { return SceneBitmap.Pixel(x, row) & 0xFFFFFFu; };
    // Scene (10, 100) is screen row 19: picture (2, 2) at export (24, 42).
    EXPECT_EQ(pixel(24, 42), 0xFF0000u);
    EXPECT_EQ(pixel(70, 50), 0x0000FFu);
    EXPECT_EQ(pixel(90, 50), Back);

    const auto svg = DrawSceneOnMetafile(320, 240, 320, 240, false);
    ASSERT_NE(svg, nullptr);
    EXPECT_TRUE(Lines().empty());
    QSvgRenderer renderer(QByteArray::fromStdString(svg->SvgBytes()));
    ASSERT_TRUE(renderer.isValid());
    QImage shown(320, 240, QImage::Format_RGB32);
    shown.fill(Qt::white);
    QPainter painter(&shown);
    renderer.render(&painter);
    painter.end();
    EXPECT_EQ(shown.pixel(24, 42) & 0xFFFFFFu, 0xFF0000u);
    EXPECT_EQ(shown.pixel(70, 50) & 0xFFFFFFu, 0x0000FFu);
}

TEST_F(PutingOle, DoubleClickOpensTheFileAndAChangeResizesTheFrame) {
    const auto ole = Insert(10, 100, 30, 20);
    ole->EditObject();
    ASSERT_EQ(ui_->Count("open-document"), 1u);
    EXPECT_EQ(ui_->entries.back().text, png_);

    int redraws = 0;
    UpdatePic = [&redraws](void*) { ++redraws; };
    QImage bigger(64, 48, QImage::Format_RGB32);
    bigger.fill(qRgb(0, 255, 0));
    ASSERT_TRUE(bigger.save(QString::fromStdString(png_), "PNG"));
    QTRY_COMPARE_WITH_TIMEOUT(ole->fwidth, 64, 5000);
    UpdatePic = nullptr;
    EXPECT_EQ(ole->fheight, 48);
    EXPECT_GE(redraws, 1);
    ole->Put();
    EXPECT_EQ(At(70, 60), 0x00FF00u);
}

}  // namespace
}  // namespace qm::test
