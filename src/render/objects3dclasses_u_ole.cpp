// Embedded pictures over the scene.
#include "render/objects3dclasses_u_ole.h"

#include <QImage>
#include <QPainter>

#include "foundation/MyStreams_u.h"  // MulDiv
#include "foundation/qm_exception.h"
#include "platform/embedded_picture.h"
#include "platform/ui_services.h"
#include "render/bitmapfuncs32b3d.h"
#include "render/metafilefuncs.h"

namespace qm {

namespace {

constexpr TColor kUnselectedFrameColor = 0xC8C8C8;

// Draws the picture at its own size from the frame's corner, cut to the frame; canvas
// rows run downward from canvasheight - 1 at scene y = 0, columns start at scene x =
// left0.
void DrawPictureOnCanvas(QPainter& canvas, int canvasheight, int left0, const TPutingOle& object,
                         const QImage& image) {
    const int left = object.fpos.x - left0;
    const int top = canvasheight - object.fpos.y - 1;
    // The size comes from the picture's stored extent, not from the frame, so resizing the frame
    // changes only how much is shown.
    const TPoint size = HimetricToPixels(object.FViewSize);
    canvas.save();
    // Right and bottom edges of the frame included.
    canvas.setClipRect(QRect(left, top, object.fwidth + 1, object.fheight + 1));
    canvas.drawImage(QRect(left, top, size.x, size.y), image);
    canvas.restore();
}

}  // namespace

// 2540 hundredths of a millimetre make one inch. At 96 pixels per inch, 100 pixels become 2646
// units, and those turn back into 100 pixels.
TPoint HimetricToPixels(TPoint p) { return {MulDiv(p.x, PixPerInch.x, 2540), MulDiv(p.y, PixPerInch.y, 2540)}; }
TPoint PixelsToHimetric(TPoint p) { return {MulDiv(p.x, 2540, PixPerInch.x), MulDiv(p.y, 2540, PixPerInch.y)}; }

TPutingOle::TPutingOle(int x, int y, int width, int height) : fpos{x, y}, fwidth(width), fheight(height) {
    // An exception from loading leaves the constructor here, so no object comes into being; a
    // cancelled question goes on and gives a visible, empty frame.
    Res = CreateObject();
    Visible = true;
}

// Defined here because the header only declares TEmbeddedPicture, and unique_ptr needs the
// complete type to delete it.
TPutingOle::~TPutingOle() = default;

bool TPutingOle::HasObject() const { return FPicture != nullptr && !FPicture->Empty(); }

bool TPutingOle::CreateObject() {
    const std::string filename = Ui().AskOpenFileName("Insert picture", OlePictureFilter);
    if (filename.empty()) return false;
    CreateObjectFromFile(filename);
    return true;
}

void TPutingOle::CreateObjectFromFile(const std::string& filename) {
    // Loading goes into a local picture, so a failed file leaves the present picture and its
    // extent untouched.
    auto picture = std::make_unique<TEmbeddedPicture>();
    std::string error;
    if (!picture->LoadFromFile(filename, &error)) throw Exception(error);
    FPicture = std::move(picture);
    FViewSize = PixelsToHimetric({FPicture->Image().width(), FPicture->Image().height()});
    // The callback holds this; the picture carrying it is owned by this object. Unlike this first
    // load, which keeps the dragged frame, a later change resizes the frame through UpdateView.
    FPicture->SetOnChange([this] { UpdateView(); });
}

void TPutingOle::UpdateView() {
    if (!HasObject()) return;
    FViewSize = PixelsToHimetric({FPicture->Image().width(), FPicture->Image().height()});
    const TPoint size = HimetricToPixels(FViewSize);
    // fpos stays, so the frame grows or shrinks at its right and bottom edges.
    fwidth = size.x;
    fheight = size.y;
    if (UpdatePic) UpdatePic(this);
}

void TPutingOle::EditObject() {
    if (HasObject()) FPicture->OpenInDefaultProgram();
}

void TPutingOle::Put() {
    if (!Visible) return;
    if (HasObject()) {
        if (DrawToMetafile) {
            // Without a recording canvas the picture is skipped; it does not fall back to the
            // scene bitmap.
            if (SceneMetCanvas != nullptr)
                DrawPictureOnCanvas(*SceneMetCanvas, MetafileHeight, 0, *this, FPicture->Image());
        } else if (!SceneBitmap.Empty()) {
            QImage canvasimage = CurDrawCanvas();
            // Declared after the image so that the painter is destroyed first, as Qt requires.
            QPainter canvas(&canvasimage);
            DrawPictureOnCanvas(canvas, realbitmapbegy + SceneBitmap.Height(), realbitmapbegx, *this,
                                FPicture->Image());
        }
    }
    if (!DrawingExport) {
        StandardPen.Color = SelectedObject == this ? clBlack : kUnselectedFrameColor;
        PutAnyRect(fpos.x, fpos.y, fpos.x + fwidth, fpos.y - fheight, &StandardPen);
        // StandardPen is shared, so its colour is set back to black for the next user.
        StandardPen.Color = clBlack;
    }
    RectDrawn(fpos.x, fpos.y - fheight, fpos.x + fwidth, fpos.y, 65535);
}

bool TPutingOle::TryToSelect(int x, int y) {
    if (!Visible) return false;
    // A 50 x 30 frame at (100,200) is hit for x from 98 to 151 and y from 169 to 202.
    const bool res =
        fpos.x - 2 <= x && x <= fpos.x + fwidth + 1 && fpos.y - fheight - 1 <= y && y <= fpos.y + 2;
    const bool left = x <= fpos.x + 2;
    const bool right = x >= fpos.x + fwidth - 3;
    const bool top = y >= fpos.y - 2;
    const bool bottom = y <= fpos.y - fheight + 3;
    // Each axis is judged on its own: a corner marks both, the interior neither. In a frame so
    // narrow that both sides match, the left one wins in AddToPos.
    FHorMoving = left || right;
    FLeftMove = left;
    FVertMoving = bottom || top;
    FBottomMove = bottom;
    return res;
}

void TPutingOle::AddToPos(int /*x*/, int /*y*/, int dx, int dy) {
    if (!FHorMoving) {
        fpos.x += dx;
    } else if (FLeftMove) {
        // Position and width change in opposite senses to hold the right edge: x 100, width 50 and
        // dx 5 give 105 and 45, still ending at 150.
        fpos.x += dx;
        fwidth -= dx;
    } else {
        fwidth += dx;
    }
    if (!FVertMoving) {
        fpos.y += dy;
    } else if (FBottomMove) {
        // y runs upward, so dragging the bottom down has a negative dy and makes the frame taller
        // while the top stays.
        fheight -= dy;
    } else {
        fpos.y += dy;
        fheight += dy;
    }
}

}  // namespace qm
