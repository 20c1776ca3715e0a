// Pictures of the scene at other sizes: supersampling in strips, the zoom of each
// output, the camera put back, the overlay recording, cropping, grey pictures and JPEG.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPicture>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/jpeg_image.h"
#include "platform/recording_ui_services.h"
#include "render/SchemeProps_u.h"
#include "render/drawmol_export.h"
#include "scene_pictures_fixture.h"

namespace qm::test {
namespace {

// A figure that records the zoom and the scene window it is drawn with.
class TWindowProbe : public T3dfigure {
public:
    struct TDraw {
        double kamzx, kamzy;
        int begy, lasty, scenewidth, sceneheight;
    };
    std::vector<TDraw> draws;

    TWindowProbe() : T3dfigure(TFigureKind::Other) {}
    void RecountCoords() override {
        CoordsCounted = true;
        Visible = true;
        borderbegz = borderlastz = 5.0;
        UpdateSceneBorders();
    }
    bool Transparent() const override { return false; }
    TVect MidPos() const override { return {0.0, 0.0, 5.0}; }
    TVPos MidVPos() const override { return {0.0, 0.0, 5.0}; }
    void Draw() override { draws.push_back({kamzx, kamzy, Scenebegy, Scenelasty, SceneWidth, SceneHeight}); }
};

TWindowProbe* AddWindowProbe() {
    auto figure = std::make_unique<TWindowProbe>();
    TWindowProbe* res = figure.get();
    GrowScene();
    scene[static_cast<std::size_t>(numberoffigures - 1)] = std::move(figure);
    return res;
}

// --- Supersampling ------------------------------------------------------------------------

struct SupersamplingCase {
    const char* name;
    bool drawfine;
    bool shadows;
    bool bonds;
    int maxdifference;  // largest difference of one channel allowed
    int maxdiffering;   // number of pixels allowed to differ
};

class ScenePicturesSupersampling : public ScenePictures,
                                   public ::testing::WithParamInterface<SupersamplingCase> {};

TEST_P(ScenePicturesSupersampling, ExactThreeByThreeAverageWithoutSeams) {
    const SupersamplingCase c = GetParam();
    constexpr int W = 1200, H = 900;  // the screen's 4 : 3, so both zooms agree
    MakeWater();
    if (!c.bonds) {
        scene[3].reset();
        scene[4].reset();
        numberoffigures = 3;
    }
    DrawFine = c.drawfine;
    SceneScheme.drawshadows = c.shadows;
    ShadowBuffering = c.shadows;
    SetCurLight();

    const int strip = SupersamplingStripRows(W);
    ASSERT_EQ(strip, 92);
    ASSERT_TRUE(DrawShown(W, H, true));
    ASSERT_EQ(SceneBitmap.Width(), W);
    ASSERT_EQ(SceneBitmap.Height(), H);
    const std::vector<IntColor> soft = Pixels();

    ASSERT_TRUE(DrawShown(3 * W, 3 * H, false));
    const std::vector<IntColor> expected = Average3(Pixels(), W, H);

    // Pixels that differ, and by how much at most in one channel.
    int differing = 0;
    int worst = 0;
    for (std::size_t i = 0; i < soft.size(); ++i) {
        if (soft[i] == expected[i]) continue;
        ++differing;
        for (const int shift : {0, 8, 16})
            worst = std::max(worst, std::abs(static_cast<int>((soft[i] >> shift) & 0xFF) -
                                             static_cast<int>((expected[i] >> shift) & 0xFF)));
    }
    EXPECT_LE(worst, c.maxdifference) << c.name << ": " << differing << " pixels differ";
    EXPECT_LE(differing, c.maxdiffering) << c.name << ": by up to " << worst;

    // The molecule crosses several strip borders (rows counted from the bottom).
    int crossed = 0;
    for (int border = strip; border < H; border += strip) {
        const IntColor* below = soft.data() + static_cast<std::size_t>(H - border) * W;
        const IntColor* above = soft.data() + static_cast<std::size_t>(H - 1 - border) * W;
        bool drawn = false;
        for (int x = 0; x < W; ++x) drawn = drawn || (below[x] != Back && above[x] != Back);
        crossed += drawn ? 1 : 0;
    }
    EXPECT_GE(crossed, 3);
}

// Exact wherever the figures are shaded per pixel. The quick cylinders are bundles of
// lines whose colours are interpolated from where the window clips them, so a bond cut
// by a strip border may differ by one level in a few pixels (96 of the 1,080,000 here).
INSTANTIATE_TEST_SUITE_P(Shading, ScenePicturesSupersampling,
                         ::testing::Values(SupersamplingCase{"stamped", false, false, true, 1, 200},
                                           SupersamplingCase{"stampedatoms", false, false, false, 0, 0},
                                           SupersamplingCase{"stampedshadows", false, true, false, 0, 0},
                                           SupersamplingCase{"fine", true, false, true, 0, 0},
                                           SupersamplingCase{"fineshadows", true, true, true, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScenePictures, StripsOfAboutAMillionPixelsWithInnerBordersRenderedFurther) {
    TWindowProbe* probe = AddWindowProbe();
    // 64 x 48: one strip of the whole three-times picture.
    ASSERT_TRUE(DrawShown(64, 48, true));
    ASSERT_EQ(probe->draws.size(), 1u);
    EXPECT_EQ(probe->draws[0].begy, 0);
    EXPECT_EQ(probe->draws[0].lasty, 143);

    // 400 x 300: strips of 277 rows, so two; the inner border reaches one output row
    // (three rows) into the neighbour on both sides.
    probe->draws.clear();
    ASSERT_EQ(SupersamplingStripRows(400), 277);
    ASSERT_TRUE(DrawShown(400, 300, true));
    ASSERT_EQ(probe->draws.size(), 2u);
    EXPECT_EQ(probe->draws[0].begy, 0);
    EXPECT_EQ(probe->draws[0].lasty, 3 * 277 + 2);
    EXPECT_EQ(probe->draws[1].begy, 3 * 277 - 3);
    EXPECT_EQ(probe->draws[1].lasty, 899);
    for (const auto& d : probe->draws) {
        EXPECT_EQ(d.scenewidth, 1200);
        EXPECT_EQ(d.sceneheight, 900);
    }
    // A picture of exactly one strip's height is still one strip.
    probe->draws.clear();
    ASSERT_TRUE(DrawShown(400, 277, true));
    EXPECT_EQ(probe->draws.size(), 1u);
    // A picture wider than a third of a million pixels gets strips of one row.
    EXPECT_EQ(SupersamplingStripRows(400000), 1);
}

// --- Zoom and camera ------------------------------------------------------------------------

struct ZoomCase {
    int width, height;
    bool softing;
    double expectedkamzx;  // screen 64 x 48 at kamzx 100
};

class ScenePicturesZoom : public ScenePictures, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(ScenePicturesZoom, ZoomFollowsTheHeightOrTheSmallerRatio) {
    const ZoomCase c = GetParam();
    for (const double vy : {1.0, -1.0}) {
        optionsvycoef = vy;
        kamzy = kamzx * vy;
        TWindowProbe* probe = AddWindowProbe();
        ASSERT_TRUE(DrawShown(c.width, c.height, c.softing));
        ASSERT_FALSE(probe->draws.empty());
        for (const auto& d : probe->draws) {
            EXPECT_DOUBLE_EQ(d.kamzx, c.expectedkamzx);
            EXPECT_DOUBLE_EQ(d.kamzy, c.expectedkamzx * vy);
        }
        EXPECT_EQ(kamzx, 100.0);
        EXPECT_EQ(kamzy, 100.0 * vy);
        ClearScene();
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScenePicturesZoom,
                         ::testing::Values(ZoomCase{200, 100, false, 100.0 * 100 / 48},
                                           ZoomCase{100, 200, false, 100.0 * 200 / 48},
                                           ZoomCase{200, 100, true, 100.0 * 300 / 48},
                                           ZoomCase{100, 200, true, 100.0 * 300 / 64},
                                           ZoomCase{64, 48, false, 100.0}, ZoomCase{64, 48, true, 300.0}));

TEST_F(ScenePictures, EveryOutputPutsTheCameraBack) {
    MakeWater();
    optionsvycoef = -1.0;
    kamzx = 123.5;
    kamzy = -123.5;
    ASSERT_TRUE(DrawSceneOnBitmap(200, 100, true, true, true));
    EXPECT_EQ(kamzx, 123.5);
    EXPECT_EQ(kamzy, -123.5);
    ASSERT_TRUE(DrawSceneOnBitmap(200, 100, false, false, false));
    EXPECT_EQ(kamzx, 123.5);
    EXPECT_EQ(kamzy, -123.5);
    EXPECT_NE(DrawSceneOnJPEG(80, 60, true, false, false), nullptr);
    EXPECT_EQ(kamzx, 123.5);
    EXPECT_EQ(kamzy, -123.5);
}

TEST_F(ScenePictures, ATooLargePictureIsRefusedAndChangesNothing) {
    ScopedUiServices scoped(std::make_unique<RecordingUiServices>());
    auto& ui = static_cast<RecordingUiServices&>(Ui());
    MakeWater();
    for (const bool softing : {false, true}) {
        EXPECT_FALSE(DrawSceneOnBitmap(70000, 10, softing, false, false)) << softing;
        EXPECT_EQ(kamzx, 100.0);
        EXPECT_EQ(DrawSceneOnJPEG(70000, 10, softing, false, false), nullptr);
    }
    // A strip three times as wide as the largest scene side is refused as well.
    EXPECT_FALSE(DrawShown(30000, 10, true));
    EXPECT_EQ(kamzx, 100.0);
    EXPECT_GE(ui.entries.size(), 5u);
}

TEST_F(ScenePictures, AnEmptySizeGivesNoJpeg) {
    MakeWater();
    EXPECT_EQ(DrawSceneOnJPEG(0, 0, false, false, false), nullptr);
    EXPECT_EQ(DrawSceneOnJPEG(0, 10, true, false, false), nullptr);
    EXPECT_EQ(kamzx, 100.0);
}

// --- The export switches ----------------------------------------------------------------------

struct SwitchCase {
    bool softing;
    bool planes;
    bool drawfine;
};

class ScenePicturesSwitches : public ScenePictures, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(ScenePicturesSwitches, ExportSwitches) {
    const SwitchCase c = GetParam();
    OptionsDrawPlanesForDihedrals = c.planes;
    AddProbe(1, 5.0);
    TOverlayProbe overlay;
    AddPutingPointer(&overlay);
    UnitePuting();
    SelectedObject = &overlay;
    ASSERT_TRUE(DrawSceneOnBitmap(128, 48, c.softing, false, true));
    // The overlay objects go to the recording, following their figures.
    EXPECT_EQ(overlay.puts, 1);
    EXPECT_TRUE(overlay.tometafile);
    EXPECT_TRUE(overlay.recount);
    EXPECT_EQ(DrawFine, c.drawfine);
    EXPECT_EQ(SelectedObject, nullptr);
    EXPECT_TRUE(DrawingExport);
    EXPECT_TRUE(DrawToMetafile);
    EXPECT_FALSE(IsDrawingToMetafile);
    EXPECT_TRUE(PutingAutomove);
    EXPECT_FALSE(FRecountObjectsSize);
    // Three times the smaller of 48 / 48 and 128 / 64.
    EXPECT_DOUBLE_EQ(FObjectsSizeCoef, 3.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScenePicturesSwitches,
                         ::testing::Values(SwitchCase{false, false, true}, SwitchCase{true, false, false},
                                           SwitchCase{true, true, true}, SwitchCase{false, true, true}));

TEST_F(ScenePictures, ShadowsFollowTheSchemeAndTheAtomCount) {
    MakeWater();
    scheme_.drawshadows = true;
    ASSERT_TRUE(DrawSceneOnBitmap(64, 48, false, false, false));
    EXPECT_TRUE(ShadowBuffering);
    static std::int32_t atoms = 201;
    SchemeHooks.HideShadowsIfManyAtoms = [] { return true; };
    SchemeHooks.AtomsCount = [] { return atoms; };
    ASSERT_TRUE(DrawSceneOnBitmap(64, 48, false, false, false));
    EXPECT_FALSE(ShadowBuffering);
}

// --- Overlay objects --------------------------------------------------------------------------

struct TOverlayRecorder {
    static QPicture& Picture() {
        static QPicture picture(-1);
        return picture;
    }
    static inline int prepared = 0, finished = 0, cleared = 0;
    static inline int width = 0, height = 0;
    static inline bool drawingtometafile = false;
};

TEST_F(ScenePictures, OverlayRecordingIsDrawnScaledAndCentred) {
    TOverlayRecorder::prepared = TOverlayRecorder::finished = TOverlayRecorder::cleared = 0;
    PlaneDrawHooks.PrepareMetafile = [](int width, int height) {
        ++TOverlayRecorder::prepared;
        TOverlayRecorder::width = width;
        TOverlayRecorder::height = height;
        // The overlay: a black box over the top-left quarter of the screen picture.
        TOverlayRecorder::Picture() = QPicture(-1);
        QPainter painter(&TOverlayRecorder::Picture());
        painter.fillRect(QRect(0, 0, width / 2, height / 2), Qt::black);
    };
    ExportMetafileHooks.FinishMetafile = [] {
        ++TOverlayRecorder::finished;
        TOverlayRecorder::drawingtometafile = IsDrawingToMetafile;
    };
    ExportMetafileHooks.SceneMetaFile = [](int& width, int& height) -> const QPicture* {
        width = TOverlayRecorder::width;
        height = TOverlayRecorder::height;
        return &TOverlayRecorder::Picture();
    };
    ExportMetafileHooks.ClearMetafile = [] { ++TOverlayRecorder::cleared; };

    // 64 x 48 into 400 x 400: scale 6.25, 400 x 300 placed 50 rows down.
    ASSERT_TRUE(DrawSceneOnBitmap(400, 400, false, false, false));
    EXPECT_EQ(TOverlayRecorder::prepared, 1);
    EXPECT_EQ(TOverlayRecorder::width, 64);
    EXPECT_EQ(TOverlayRecorder::height, 48);
    EXPECT_EQ(TOverlayRecorder::finished, 1);
    EXPECT_TRUE(TOverlayRecorder::drawingtometafile);
    EXPECT_FALSE(IsDrawingToMetafile);
    EXPECT_EQ(TOverlayRecorder::cleared, 1);
    const auto at = [](int x, int row) { return SceneBitmap.Pixel(x, row) & 0x00FFFFFFu; };
    EXPECT_EQ(at(0, 50), 0u);
    EXPECT_EQ(at(199, 199), 0u);
    EXPECT_EQ(at(100, 49), Back);
    EXPECT_EQ(at(200, 100), Back);
    EXPECT_EQ(at(100, 200), Back);
}

TEST_F(ScenePictures, WithoutTheRecordingOnlyTheFiguresAreDrawn) {
    MakeWater();
    DrawFine = true;  // as the export sets it without supersampling
    ASSERT_TRUE(DrawShown(400, 300, false));
    const std::vector<IntColor> figures = Pixels();
    ASSERT_TRUE(DrawSceneOnBitmap(400, 300, false, false, true));
    EXPECT_EQ(Pixels(), figures);
}

// --- Grey pictures --------------------------------------------------------------------------

TEST_F(ScenePictures, MonochromeExportIsGreyEvenRightAfterAScreenFrame) {
    MakeWater();
    scheme_.Monochrome = true;
    SyncSceneScheme(scheme_);
    DrawImageScene(false);
    ffullfilling = false;  // the screen picture was presented
    for (const bool softing : {false, true}) {
        ASSERT_TRUE(DrawSceneOnBitmap(64, 48, softing, false, false));
        int coloured = 0;
        for (const IntColor c : Pixels())
            coloured += (((c >> 16) & 0xFF) != (c & 0xFF) || ((c >> 8) & 0xFF) != (c & 0xFF)) ? 1 : 0;
        EXPECT_EQ(coloured, 0) << softing;
    }
}

// --- Cropping -----------------------------------------------------------------------------------

TEST_F(ScenePictures, CroppedPictureIsTheDrawnPartAndTheWindowSaysWhere) {
    MakeWater();
    for (const bool softing : {false, true}) {
        ASSERT_TRUE(DrawSceneOnBitmap(400, 300, softing, false, false));
        const TBitmap whole = SceneBitmap;
        ASSERT_TRUE(DrawSceneOnBitmap(400, 300, softing, true, false));
        const int w = SceneBitmap.Width();
        const int h = SceneBitmap.Height();
        EXPECT_LE(w, 400);
        EXPECT_LE(h, 300);
        EXPECT_LT(w * h, 400 * 300);
        EXPECT_EQ(Scenelastx - Scenebegx + 1, w);
        EXPECT_EQ(Scenelasty - Scenebegy + 1, h);
        EXPECT_GE(Scenebegx, 0);
        EXPECT_GE(Scenebegy, 0);
        EXPECT_LE(Scenelastx, 399);
        EXPECT_LE(Scenelasty, 299);
        // Every kept pixel is the one of the whole picture at the same scene place.
        int wrong = 0;
        for (int y = Scenebegy; y <= Scenelasty; ++y)
            for (int x = Scenebegx; x <= Scenelastx; ++x)
                wrong += ((Rows[y][x] ^ whole.Pixel(x, 299 - y)) & 0x00FFFFFFu) != 0 ? 1 : 0;
        EXPECT_EQ(wrong, 0) << softing;
        // Nothing drawn was cut away, and the margin is ten pixels of background.
        int lost = 0;
        for (int row = 0; row < 300; ++row)
            for (int x = 0; x < 400; ++x) {
                const int y = 299 - row;
                const bool kept = x >= Scenebegx && x <= Scenelastx && y >= Scenebegy && y <= Scenelasty;
                lost += (!kept && (whole.Pixel(x, row) & 0x00FFFFFFu) != Back) ? 1 : 0;
            }
        EXPECT_EQ(lost, 0) << softing;
        for (int x = Scenebegx; x < Scenebegx + 10; ++x)
            for (int y = Scenebegy; y <= Scenelasty; ++y) EXPECT_EQ(Rows[y][x] & 0x00FFFFFFu, Back);
    }
}

// --- JPEG -------------------------------------------------------------------------------------

TEST_F(ScenePictures, JpegOfTheConversionModeShowsTheMolecule) {
    MakeWater();
    const std::unique_ptr<TJPEGImage> jpeg = DrawSceneOnJPEG(400, 300, true, false, false);
    ASSERT_NE(jpeg, nullptr);
    EXPECT_EQ(jpeg->Width(), 400);
    EXPECT_EQ(jpeg->Height(), 300);
    EXPECT_EQ(jpeg->CompressionQuality, 90);
    const QImage decoded = QImage::fromData(reinterpret_cast<const uchar*>(jpeg->Bytes().data()),
                                            static_cast<int>(jpeg->Bytes().size()), "JPEG");
    ASSERT_EQ(decoded.size(), QSize(400, 300));
    // The oxygen is red in the middle; the corners are the white background.
    const QRgb middle = decoded.pixel(200, 160);
    EXPECT_GT(qRed(middle), qGreen(middle) + 60);
    EXPECT_GT(qRed(middle), qBlue(middle) + 60);
    for (const QPoint corner : {QPoint(2, 2), QPoint(397, 2), QPoint(2, 297), QPoint(397, 297)}) {
        const QRgb c = decoded.pixel(corner);
        EXPECT_GE(std::min({qRed(c), qGreen(c), qBlue(c)}), 245);
    }
    // The same picture as the scene bitmap, up to the compression.
    EXPECT_EQ(SceneBitmap.Width(), 400);
    int far = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            const IntColor s = SceneBitmap.Pixel(x, y);
            const QRgb d = decoded.pixel(x, y);
            far += std::abs(static_cast<int>((s >> 16) & 0xFF) - qRed(d)) > 40 ? 1 : 0;
        }
    EXPECT_LT(far, 400 * 300 / 100);
}

TEST_F(ScenePictures, CroppedJpegHasTheCroppedSize) {
    MakeWater();
    const std::unique_ptr<TJPEGImage> jpeg = DrawSceneOnJPEG(400, 300, false, true, false);
    ASSERT_NE(jpeg, nullptr);
    EXPECT_EQ(jpeg->Width(), SceneBitmap.Width());
    EXPECT_EQ(jpeg->Height(), SceneBitmap.Height());
    EXPECT_LT(jpeg->Width(), 400);
}

}  // namespace
}  // namespace qm::test
