// The "Save picture" and "Image capture" dialogs driven from a started main window on the
// offscreen platform: sizes, formats, files written and read back, the clipboard, and
// an embedded picture over the molecule.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSvgRenderer>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

#include "app/ui/Form_links.h"
#include "current/Molecules.h"
#include "current/SceneGeneration.h"
#include "platform/embedded_picture.h"
#include "render/bitmapfuncs32b3d.h"
#include "render/drawmol.h"
#include "render/objects3dclasses_u_ole.h"
#include "results/resultdata_store.h"
#include "styles/ui/imcap_u.h"
#include "styles/ui/savepicture.h"
#include "styles/ui/styleforms.h"
#include "support/main_window_fixture.h"
#include "support/test_env.h"
#include "ui_helpers.h"

namespace qm::test {
namespace {

// Works two modal dialogs inside a started main window and checks what comes out of them: files
// read back, clipboard contents and single pixels. Each test first queues its interaction with
// WhenShown or RunWhileModal, because the call that opens a dialog returns only once the dialog is
// closed; the interaction runs inside that call and has to close the dialog itself. File names and
// answers for the questions are put into ui beforehand, and the messages shown are read back from
// ui->entries. The dialogs, SceneBitmap and SceneHooks outlive a single test, so the fixture
// resets the options before each test and clears the object hook after it.
QImage ReadPicture(const std::filesystem::path& path, const char* format) {
    QImageReader reader(QString::fromStdString(path.string()), format);
    return reader.read();
}

// The base of all tests here, holding both dialogs and a temporary directory. SetUp leaves
// caffeine loaded, so a test that needs other molecules opens them itself.
class PictureDialogs : public StartedMainWindowTest {
protected:
    void SetUp() override {
        StartWindow([](TMainForm& form) { CreateStyleForms(form); });
        // A fatal assertion inside StartWindow leaves only StartWindow. Without this check SetUp
        // would go on to use a form that may not have been started.
        if (HasFatalFailure()) return;
        // The windows live for the whole run and keep what the last test left.
        save.SetFormat(TPictureFormat::Jpeg);
        save.proportcheck->setChecked(true);
        save.cutpiccheck->setChecked(true);
        save.TempImEnlargeCheck->setChecked(true);
        // setChecked emits no clicked signal, so the handler is called by hand to bring the JPEG
        // box into line. The JPEG box is set after it, because switching the vector choice off
        // enables that box but does not check it again.
        capture.copymetcheck->setChecked(false);
        capture.copymetcheckClick();
        capture.CopyJPGCheck->setChecked(true);
        capture.TempImEnlargeCheck->setChecked(true);
        capture.CropEdgesCheck->setChecked(true);
        ASSERT_TRUE(form->OpenFile(TestData("caffeine.xyz").string(), jftUnknown));
        QApplication::processEvents();
    }
    void TearDown() override {
        // The hook hands out pointers to objects on a test's stack. A test that stops at a failed
        // assertion never reaches its own reset, so the hook is cleared here, before the window is
        // stopped.
        SceneHooks.MoleculeObjects = nullptr;
        StopWindow();
    }

    // Bound when the fixture is constructed, so the accessors run before SetUp passes
    // CreateStyleForms to the window.
    TSavepicturedialog& save = Savepicturedialog();
    TImCapForm& capture = ImCapForm();
    TempDir dir;
};

TEST_F(PictureDialogs, SaveImageOpensTheDialogWithThePictureSize) {
    ASSERT_TRUE(form->SaveImageAction()->isVisible());
    // Queued before the action is triggered: the trigger returns only after the dialog is closed,
    // and by then it would be too late to interact.
    WhenShown(save, [this] {
        Screenshot(save, "save_picture.png");
        EXPECT_EQ(save.windowTitle(), "Save picture");
        EXPECT_EQ(save.picwidthedit->text().toInt(), form->Image1()->width());
        EXPECT_EQ(save.picheightedit->text().toInt(), form->Image1()->height());
        EXPECT_EQ(save.formwidthedit->text().toInt(), form->Image1()->width());
        EXPECT_FALSE(save.FMultFiles);
        QTest::mouseClick(save.CancelButton, Qt::LeftButton);
    });
    form->SaveImageAction()->trigger();
    EXPECT_FALSE(save.isVisible());
}

TEST_F(PictureDialogs, HeightsFollowWidthsWhileProportional) {
    // The reference size fixes the ratio for both pairs of fields: height = width * 300 / 400, so
    // 800 gives 600. It is set before Execute opens the dialog.
    save.formwidth = 400;
    save.formheight = 300;
    RunWhileModal(save, [this] {
        save.SetFormat(TPictureFormat::Jpeg);
        // A failed assertion in here leaves only the lambda. The dialog then stays open until the
        // watch in WhenShown rejects it.
        ASSERT_TRUE(save.proportcheck->isChecked());
        EXPECT_FALSE(save.picheightedit->isEnabled());
        EXPECT_FALSE(save.formwidthedit->isEnabled());
        // A JPEG offers no transparency and no formal size, so of the size fields only the picture
        // width can be edited while proportions are kept.
        EXPECT_FALSE(save.TranspCheck->isEnabled());
        save.picwidthedit->setText("800");
        EXPECT_EQ(save.picheightedit->text(), "600");
        save.picwidthedit->setText("401");
        EXPECT_EQ(save.picheightedit->text(), "301");  // 300.75 rounded
        // The vector format enables the formal width, and the formal height only
        // without proportions.
        ClickBox(save.SaveTypeButtons[3]);
        EXPECT_TRUE(save.formwidthedit->isEnabled());
        EXPECT_FALSE(save.formheightedit->isEnabled());
        // The formal pair follows the same ratio: 200 * 300 / 400 = 150.
        save.formwidthedit->setText("200");
        EXPECT_EQ(save.formheightedit->text(), "150");
        // Switching proportions off frees the heights but keeps their values: 301, computed from
        // the width 401, stays even when the width becomes 100.
        ClickBox(save.proportcheck);
        EXPECT_TRUE(save.picheightedit->isEnabled());
        EXPECT_TRUE(save.formheightedit->isEnabled());
        EXPECT_EQ(save.picheightedit->text(), "301");
        save.picwidthedit->setText("100");
        EXPECT_EQ(save.picheightedit->text(), "301");
        // Switching proportions on again recomputes the height at once from the current width: 100
        // * 0.75 = 75.
        ClickBox(save.proportcheck);
        EXPECT_EQ(save.picheightedit->text(), "75");
        QTest::mouseClick(save.CancelButton, Qt::LeftButton);
    });
}

// One format to save in. The typed and the written name differ where the dialog adds the
// extension.
struct FormatCase {
    TPictureFormat format;
    const char* typed;     // the name typed in the file dialog
    const char* written;   // the file written
    const char* qtformat;  // how Qt reads it
};

class PictureDialogsFormats : public PictureDialogs, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(PictureDialogsFormats, OnePictureAtTheChosenSize) {
    const FormatCase c = GetParam();
    // With the ratio 300 : 200, the width 330 typed below gives the height 220, and the formal
    // width 600 gives 400.
    save.formwidth = 300;
    save.formheight = 200;
    ui->fileNames = {(dir / c.typed).string()};
    RunWhileModal(save, [this, c] {
        save.SetFormat(c.format);
        // With cropping on, the size would depend on where the molecule lies. Without it the file
        // has exactly the typed size.
        save.cutpiccheck->setChecked(false);
        save.picwidthedit->setText("330");
        // The formal width comes after SetFormat, since only the vector format enables it. The
        // picture width is still 330 then, so a 600 x 400 result shows that an SVG takes its size
        // from the formal fields.
        if (c.format == TPictureFormat::Svg) save.formwidthedit->setText("600");
        QTest::mouseClick(save.savebutton, Qt::LeftButton);
    });
    EXPECT_FALSE(save.isVisible());
    const auto path = dir / c.written;
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    if (c.format == TPictureFormat::Svg) {
        QSvgRenderer svg(QString::fromStdString(path.string()));
        ASSERT_TRUE(svg.isValid());
        EXPECT_EQ(svg.defaultSize(), QSize(600, 400));
        EXPECT_EQ(svg.viewBox(), QRect(0, 0, 600, 400));
    } else {
        const QImage image = ReadPicture(path, c.qtformat);
        // A file that cannot be read or decoded gives a null image.
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(330, 220));
    }
    // The screen picture is back in the scene bitmap.
    EXPECT_EQ(SceneBitmap.Width(), ImageWidth);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, PictureDialogsFormats,
    ::testing::Values(FormatCase{TPictureFormat::Bitmap, "pic", "pic.bmp", "BMP"},
                      FormatCase{TPictureFormat::Jpeg, "pic", "pic.jpg", "JPEG"},
                      FormatCase{TPictureFormat::Gif, "pic", "pic.gif", "GIF"},
                      FormatCase{TPictureFormat::Svg, "pic", "pic.svg", "SVG"},
                      // A point among the last six characters: no extension added.
                      FormatCase{TPictureFormat::Bitmap, "my.pic", "my.pic", "BMP"}));

TEST_F(PictureDialogs, AnExistingFileIsWrittenOnlyAfterTheQuestion) {
    save.formwidth = 100;
    save.formheight = 80;
    const auto path = dir / "old.jpg";
    // These three bytes are no JPEG, so a picture that can be read at the end proves that the file
    // was replaced.
    WriteFile(path, "old");
    // Save is pressed twice, and each press needs one file name and one answer, so both lists hold
    // two entries in the order of the presses.
    ui->fileNames = {path.string(), path.string()};
    ui->answers = {Answer::No, Answer::Yes};
    RunWhileModal(save, [this, path] {
        save.cutpiccheck->setChecked(false);
        QTest::mouseClick(save.savebutton, Qt::LeftButton);
        // Refused: the dialog stays and the file too.
        EXPECT_TRUE(save.isVisible());
        EXPECT_EQ(ReadFile(path), "old");
        // Fatal, because back() on an empty list is undefined.
        ASSERT_GE(ui->Count("question"), 1u);
        EXPECT_EQ(ui->entries.back().text, "File \"" + path.string() + "\" exists. Overwrite it?");
        QTest::mouseClick(save.savebutton, Qt::LeftButton);
    });
    // No width was typed: the picture width starts from formwidth.
    EXPECT_EQ(ReadPicture(path, "JPEG").width(), 100);
}

TEST_F(PictureDialogs, SizesThatAreNoNumbersOrBelowOneAreRefused) {
    save.formwidth = 100;
    save.formheight = 80;
    ui->fileNames = {(dir / "x.jpg").string()};
    RunWhileModal(save, [this] {
        // While proportions are kept the height field is disabled and follows the width (50 would
        // give 40), so a height of 0 could not be tried.
        ClickBox(save.proportcheck);  // heights typed freely
        save.picwidthedit->setText("abc");
        QTest::mouseClick(save.savebutton, Qt::LeftButton);
        EXPECT_TRUE(save.isVisible());
        EXPECT_EQ(ui->entries.back().text, "'abc' is not a valid integer value");
        save.picwidthedit->setText("50");
        save.picheightedit->setText("0");
        QTest::mouseClick(save.savebutton, Qt::LeftButton);
        EXPECT_TRUE(save.isVisible());
        EXPECT_EQ(ui->entries.back().text, PictureSizeTooSmall);
        // Nothing asked for a file yet; a cancelled file question keeps the window too.
        EXPECT_EQ(ui->Count("save-file"), 0u);
        save.picheightedit->setText("40");
        // With no name queued the file question counts as cancelled. The size, 50 x 40, is valid
        // by now, so only the cancelling keeps the window open.
        ui->fileNames.clear();
        QTest::mouseClick(save.savebutton, Qt::LeftButton);
        EXPECT_TRUE(save.isVisible());
        ClickBox(save.proportcheck);
        QTest::mouseClick(save.CancelButton, Qt::LeftButton);
    });
    EXPECT_FALSE(std::filesystem::exists(dir / "x.jpg"));
}

TEST_F(PictureDialogs, MultiFileModeWritesOneNumberedFilePerJob) {
    form->OpenFiles({TestData("gaussian/water_mp2.log").string(), TestData("gaussian/BH3.log").string(),
                     TestData("gaussian/dvb_sp.out").string()});
    // Fatal, because the file names checked below count on one job from each file.
    ASSERT_EQ(ResultData.JobsCount(), 3);
    save.formwidth = 160;
    save.formheight = 120;
    // One name serves all jobs: the number goes before the extension, so pic.jpg becomes
    // pic_01.jpg and so on.
    ui->fileNames = {(dir / "pic.jpg").string()};
    WhenShown(save, [this] {
        save.SetFormat(TPictureFormat::Jpeg);
        save.cutpiccheck->setChecked(false);
        QTest::mouseClick(save.savebutton, Qt::LeftButton);
    });
    // This call opens the dialog itself, so the interaction is queued with WhenShown;
    // RunWhileModal would call Execute instead.
    save.ExecMultFileSaving();
    // The flag is still set after the dialog has closed, while opening it for a single picture has
    // to show it false, as the first test checks.
    EXPECT_TRUE(save.FMultFiles);
    for (const char* name : {"pic_01.jpg", "pic_02.jpg", "pic_03.jpg"}) {
        const QImage image = ReadPicture(dir / name, "JPEG");
        // A missing file needs no check of its own: its null image is 0 x 0 and fails here.
        EXPECT_EQ(image.size(), QSize(160, 120)) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "pic.jpg"));
    // The molecule keeps the last job's geometry: divinylbenzene.
    EXPECT_EQ(AtomsCount, 20);
    // The three pictures differ.
    EXPECT_NE(ReadFile(dir / "pic_01.jpg"), ReadFile(dir / "pic_02.jpg"));
}

TEST_F(PictureDialogs, CaptureTrackSetsMultiplesOfTheReferenceSize) {
    std::int32_t width = 0, height = 0;
    // Each flag starts as the opposite of the value expected after accepting, so the checks below
    // prove that all four were written.
    bool met = true, jpg = false, aa = false, crop = false;
    WhenShown(capture, [this] {
        Screenshot(capture, "image_capture.png");
        EXPECT_EQ(capture.windowTitle(), "Image capture");
        // The track counts tenths of the reference size: 10 stands for 200 x 150, and 20 for 400 x
        // 300.
        EXPECT_EQ(capture.SizeTrack->value(), 10);
        EXPECT_EQ(capture.picwidthedit->text(), "200");
        EXPECT_EQ(capture.picheightedit->text(), "150");
        capture.SizeTrack->setValue(20);
        EXPECT_EQ(capture.picwidthedit->text(), "400");
        EXPECT_EQ(capture.picheightedit->text(), "300");
        // The coupling works both ways: the width 100 is half of 200, so the height becomes 75 and
        // the track moves to 5.
        capture.picwidthedit->setText("100");
        EXPECT_EQ(capture.picheightedit->text(), "75");
        EXPECT_EQ(capture.SizeTrack->value(), 5);
        capture.SizeTrack->setValue(0);
        EXPECT_EQ(capture.picwidthedit->text(), "0");
        EXPECT_EQ(capture.picheightedit->text(), "0");
        // Nothing of 0 x 0: refused, the window stays.
        QTest::mouseClick(capture.Button1, Qt::LeftButton);
        EXPECT_TRUE(capture.isVisible());
        EXPECT_EQ(ui->entries.back().text, PictureSizeTooSmall);
        capture.SizeTrack->setValue(20);
        // Return accepts the dialog as Button1 does, with the track at 20, hence the 400 x 300
        // below.
        QTest::keyClick(&capture, Qt::Key_Return);
    });
    ASSERT_TRUE(capture.GetImageSaveParameters(200, 150, false, width, height, met, jpg, aa, crop));
    EXPECT_EQ(width, 400);
    EXPECT_EQ(height, 300);
    EXPECT_FALSE(met);
    EXPECT_TRUE(jpg);
    EXPECT_TRUE(aa);
    EXPECT_TRUE(crop);
    // Cancel (Esc) leaves the outputs.
    WhenShown(capture, [this] { QTest::keyClick(&capture, Qt::Key_Escape); });
    EXPECT_FALSE(capture.GetImageSaveParameters(200, 150, false, width, height, met, jpg, aa, crop));
    // The width accepted earlier survives the cancelled call.
    EXPECT_EQ(width, 400);
}

TEST_F(PictureDialogs, TheVectorChoiceNeedsSomethingDrawnAsVectors) {
    std::int32_t w = 0, h = 0;
    bool met = false, jpg = false, aa = false, crop = false;
    // No overlay objects: disabled and off.
    WhenShown(capture, [this] {
        EXPECT_FALSE(capture.copymetcheck->isEnabled());
        EXPECT_FALSE(capture.copymetcheck->isChecked());
        QTest::keyClick(&capture, Qt::Key_Escape);
    });
    // The caller allows vectors here, yet the box was disabled: it needs both the permission and
    // an object in the scene.
    capture.GetImageSaveParameters(200, 150, true, w, h, met, jpg, aa, crop);

    // With an overlay object, allowed by the caller: enabled, and it excludes JPEG.
    TPutingOle empty(10, 100, 30, 20);
    // The lambda for the hook captures nothing, so it can reach only an array with static storage.
    // The object itself lives on the stack, so the hook must be cleared before the test ends.
    static TPutingFigure* objects[1];
    objects[0] = &empty;
    SceneHooks.MoleculeObjects = [] { return std::span<TPutingFigure* const>(objects, 1); };
    GenerateScene();
    ASSERT_TRUE(HasMetObjects());
    WhenShown(capture, [this] {
        EXPECT_TRUE(capture.copymetcheck->isEnabled());
        ClickBox(capture.copymetcheck);
        EXPECT_FALSE(capture.CopyJPGCheck->isEnabled());
        EXPECT_FALSE(capture.CopyJPGCheck->isChecked());
        ClickBox(capture.copymetcheck);
        // Switching vectors off gives the JPEG box back, but unchecked: the earlier choice is not
        // remembered.
        EXPECT_TRUE(capture.CopyJPGCheck->isEnabled());
        EXPECT_FALSE(capture.CopyJPGCheck->isChecked());
        QTest::keyClick(&capture, Qt::Key_Escape);
    });
    capture.GetImageSaveParameters(200, 150, true, w, h, met, jpg, aa, crop);
    // A caller that forbids it.
    WhenShown(capture, [this] {
        EXPECT_FALSE(capture.copymetcheck->isEnabled());
        QTest::keyClick(&capture, Qt::Key_Escape);
    });
    // The object is still in the scene, so only the caller's false disables the box.
    capture.GetImageSaveParameters(200, 150, false, w, h, met, jpg, aa, crop);
    // The hook is cleared before the scene is generated again; otherwise the new scene would still
    // hold the object that dies at the end of this test.
    SceneHooks.MoleculeObjects = nullptr;
    GenerateScene();
}

TEST_F(PictureDialogs, CtrlICopiesInTheChosenClipboardFormat) {
    ASSERT_EQ(form->imcapaction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_I));
    // JPEG.
    WhenShown(capture, [this] {
        capture.CopyJPGCheck->setChecked(true);
        // Cropping stays off for the later captures too, since the dialog keeps its boxes. All
        // three size checks rely on it.
        capture.CropEdgesCheck->setChecked(false);
        QTest::mouseClick(capture.Button1, Qt::LeftButton);
    });
    form->imcapaction()->trigger();
    const std::string jpeg = ui->ClipboardBytes("image/jpeg");
    ASSERT_FALSE(jpeg.empty());
    const QImage decoded = QImage::fromData(reinterpret_cast<const uchar*>(jpeg.data()), static_cast<int>(jpeg.size()));
    EXPECT_EQ(decoded.size(), form->Image1()->size());
    // The bitmap.
    WhenShown(capture, [this] {
        capture.CopyJPGCheck->setChecked(false);
        capture.SizeTrack->setValue(20);
        QTest::mouseClick(capture.Button1, Qt::LeftButton);
    });
    form->imcapaction()->trigger();
    // The JPEG bytes of the first copy must be gone once an image is copied.
    EXPECT_TRUE(ui->clipboardData.empty());
    EXPECT_EQ(ui->clipboardImage.size(), form->Image1()->size() * 2);
    // SVG, with an object drawn as vectors.
    TPutingOle empty(10, 100, 30, 20);
    static TPutingFigure* objects[1];
    objects[0] = &empty;
    SceneHooks.MoleculeObjects = [] { return std::span<TPutingFigure* const>(objects, 1); };
    GenerateScene();
    WhenShown(capture, [this] {
        capture.copymetcheck->setChecked(true);
        capture.copymetcheckClick();
        QTest::mouseClick(capture.Button1, Qt::LeftButton);
    });
    form->imcapaction()->trigger();
    const std::string svg = ui->ClipboardBytes("image/svg+xml");
    ASSERT_FALSE(svg.empty());
    QSvgRenderer renderer(QByteArray::fromStdString(svg));
    EXPECT_TRUE(renderer.isValid());
    // The track was left at 20 by the bitmap copy and is not touched for this one. The single size
    // shows that each opening starts again from the reference size.
    EXPECT_EQ(renderer.defaultSize(), form->Image1()->size());
    capture.copymetcheck->setChecked(false);
    capture.copymetcheckClick();
    capture.CopyJPGCheck->setChecked(true);
    SceneHooks.MoleculeObjects = nullptr;
    GenerateScene();
    // The main picture is drawn again at the window's size.
    EXPECT_EQ(SceneBitmap.Width(), ImageWidth);
}

TEST_F(PictureDialogs, AnEmbeddedPictureIsDraggedByItsBorderAndExportedWithoutFrame) {
    // A 60 x 40 picture: green.
    QImage green(60, 40, QImage::Format_RGB32);
    green.fill(qRgb(0, 200, 0));
    const auto png = dir / "inserted.png";
    ASSERT_TRUE(green.save(QString::fromStdString(png.string()), "PNG"));
    // The constructor below loads the picture from this queued name, so it has to be set first.
    ui->fileNames = {png.string()};
    TPutingOle ole(20, ImageHeight - 20, 80, 50);
    ASSERT_TRUE(ole.HasObject());
    static TPutingFigure* objects[1];
    objects[0] = &ole;
    SceneHooks.MoleculeObjects = [] { return std::span<TPutingFigure* const>(objects, 1); };
    // The frame's strokes on the scene bitmap, as the text-and-strokes unit draws them.
    const TPlaneDrawHooks savedhooks = PlaneDrawHooks;
    PlaneDrawHooks.PutStandardLine = [](TPoint a, TPoint b, const TPen& pen, Ident) {
        QImage canvas = CurDrawCanvas();
        QPainter p(&canvas);
        p.setPen(ToQColor(pen.Color));
        // Scene heights count from the bottom and image rows from the top: y = h - 20 falls on row
        // 19. The object, 80 wide and 50 high from x = 20, thus has its frame on columns 20 and
        // 100 and rows 19 and 69.
        const int h = SceneBitmap.Height();
        p.drawLine(a.x, h - a.y - 1, b.x, h - b.y - 1);
    };
    GenerateScene();
    form->OrderDrawing(false);
    QApplication::processEvents();
    Screenshot(*form, "main_window_overlay.png");
    // Reads a pixel by column and row from the top, without its highest byte, so that it compares
    // with plain RGB: 0x00C800 is the green (0, 200, 0).
    const auto screen = [](int x, int row) { return SceneBitmap.Pixel(x, row) & 0xFFFFFF; };
    EXPECT_EQ(screen(30, 25), 0x00C800u);
    // The frame's right side, beyond the picture, in light grey.
    EXPECT_EQ(screen(100, 40), 0xC8C8C8u);

    // The left border dragged 10 pixels to the right: the picture is cut there.
    ASSERT_TRUE(ole.TryToSelect(19, ImageHeight - 40));
    // The press at x = 19, one pixel outside the border at 20, still takes hold of it.
    ASSERT_TRUE(ole.FLeftMove);
    // The pointer's new place and then its shift. The left side moves from 20 to 30 and the width
    // shrinks from 80 to 70, so the right side stays at 100.
    ole.AddToPos(29, ImageHeight - 40, 10, 0);
    EXPECT_EQ(ole.fpos.x, 30);
    EXPECT_EQ(ole.fwidth, 70);
    form->OrderDrawing(false);
    // Column 25 lies in the strip cut away, 20 to 29, while column 35 is still inside the picture.
    EXPECT_NE(screen(25, 25), 0x00C800u);
    EXPECT_EQ(screen(35, 25), 0x00C800u);

    // Exported at the screen's size without cropping: the picture, no grey frame.
    save.formwidth = ImageWidth;
    save.formheight = ImageHeight;
    ui->fileNames = {(dir / "export.bmp").string()};
    RunWhileModal(save, [this] {
        // A bitmap keeps colours exactly, so single pixels can be compared; JPEG would alter them.
        save.SetFormat(TPictureFormat::Bitmap);
        save.cutpiccheck->setChecked(false);
        save.TempImEnlargeCheck->setChecked(false);
        QTest::mouseClick(save.savebutton, Qt::LeftButton);
    });
    // Restored only after the export. Without the line hook no frame could be drawn at all, and
    // its absence from the file would prove nothing.
    PlaneDrawHooks = savedhooks;
    const QImage exported = ReadPicture(dir / "export.bmp", "BMP");
    ASSERT_EQ(exported.size(), QSize(ImageWidth, ImageHeight));
    EXPECT_EQ(exported.pixel(35, 25) & 0xFFFFFF, 0x00C800u);
    // No frame: the right side and the bottom are the background.
    for (int row = 19; row <= 69; ++row) EXPECT_EQ(exported.pixel(100, row) & 0xFFFFFF, 0xFFFFFFu) << row;
    // The bottom side: row 69 is 19 + 50, and the columns run from the moved left side, 30, to 30
    // + 70 = 100.
    for (int x = 30; x <= 100; ++x) EXPECT_EQ(exported.pixel(x, 69) & 0xFFFFFF, 0xFFFFFFu) << x;
    SceneHooks.MoleculeObjects = nullptr;
}

}  // namespace
}  // namespace qm::test
