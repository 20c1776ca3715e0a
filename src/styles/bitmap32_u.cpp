// The 32-bit bitmap: size, rows, canvas, clipboard, filling and simple shapes.
#include "styles/bitmap32_u.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/jpeg_image.h"
#include "platform/ui_services.h"

namespace qm {

namespace {

// The first integer strictly above v, the last integer not above v.
int TruncUp(double v) { return static_cast<int>(std::floor(v)) + 1; }
int TruncDown(double v) { return static_cast<int>(std::floor(v)); }

}  // namespace

TBitmap32::TBitmap32() {
    CanvasFont.Name = QStringLiteral("Courier New");
    CanvasFont.Style = fsBold;
}

// A size of 0 x 0 makes SetSize return at once, which leaves the member defaults of an empty
// bitmap in place.
TBitmap32::TBitmap32(int width, int height) : TBitmap32() { SetSize(width, height); }

// The pixels are deep-copied, but the row table is not taken over, because its addresses point
// into the other bitmap's pixels.
TBitmap32::TBitmap32(const TBitmap32& other)
    : FBegx(other.FBegx),
      FLastx(other.FLastx),
      FBegy(other.FBegy),
      FLasty(other.FLasty),
      FMidx(other.FMidx),
      FMidy(other.FMidy),
      BackColor(other.BackColor),
      CanvasFont(other.CanvasFont),
      image_(other.image_.copy()),
      FWidth(other.FWidth),
      FHeight(other.FHeight) {
    UpdateRows();
}

// The copy is made in full before any member changes. Image and row table are swapped as a pair:
// the pixel buffer itself does not move, so the addresses stay right for the image they came with.
TBitmap32& TBitmap32::operator=(const TBitmap32& other) {
    if (this == &other) return *this;
    TBitmap32 copy(other);
    std::swap(image_, copy.image_);
    std::swap(fRows, copy.fRows);
    FWidth = copy.FWidth;
    FHeight = copy.FHeight;
    FBegx = copy.FBegx;
    FLastx = copy.FLastx;
    FBegy = copy.FBegy;
    FLasty = copy.FLasty;
    FMidx = copy.FMidx;
    FMidy = copy.FMidy;
    BackColor = copy.BackColor;
    CanvasFont = copy.CanvasFont;
    return *this;
}

TBitmap32::~TBitmap32() = default;

std::unique_ptr<TBitmap32> TBitmap32::CreateFromBitmap(const QImage& bitmap) {
    auto res = std::make_unique<TBitmap32>(bitmap.width(), bitmap.height());
    if (!bitmap.isNull()) {
        // The new pixels start at 0 and the painter blends by default, so translucent parts of the
        // picture are mixed with black.
        res->DrawOnCanvas([&bitmap](QPainter& canvas) { canvas.drawImage(0, 0, bitmap); });
    }
    return res;
}

bool TBitmap32::LoadImageFromFile(const std::string& filename, std::string* error) {
    QImage read(QString::fromStdString(filename));
    if (read.isNull()) {
        if (error != nullptr) *error = "Cannot read the picture \"" + filename + "\"";
        return false;
    }
    SetSize(read.width(), read.height());
    DrawOnCanvas([&read](QPainter& canvas) {
        // Source mode overwrites instead of blending. This matters when the file has the size the
        // bitmap already had: SetSize then returns early and the old pixels are still there.
        canvas.setCompositionMode(QPainter::CompositionMode_Source);
        canvas.drawImage(0, 0, read);
    });
    return true;
}

// BackColor and CanvasFont are kept along with the drawing range. If that range reaches past the
// new picture, PutPoint and PutSimpleSphere still cut to the bitmap.
void TBitmap32::AssignOther(const TBitmap32& otherbitmap) {
    if (this == &otherbitmap) return;
    image_ = otherbitmap.image_.copy();
    // The size is read from the copied image, not from the other's fields: a 5 x 0 bitmap holds no
    // image, so its copy becomes 0 x 0.
    FWidth = image_.width();
    FHeight = image_.height();
    UpdateRows();
}

// Replaces the image and the size but leaves the drawing range alone; the callers reset the range
// for the dimensions they changed.
void TBitmap32::Resize(int newwidth, int newheight) {
    newwidth = std::clamp(newwidth, 0, MaxRowWidth);
    newheight = std::max(newheight, 0);
    QImage fresh;
    if (newwidth > 0 && newheight > 0) {
        fresh = QImage(newwidth, newheight, QImage::Format_RGB32);
        // QImage::fill would set byte 3 of this format.
        std::memset(fresh.bits(), 0, static_cast<std::size_t>(fresh.sizeInBytes()));
        const int keepw = std::min(newwidth, FWidth);
        const int keeph = std::min(newheight, FHeight);
        for (int y = 0; y < keeph; ++y)
            std::copy(Row(y), Row(y) + keepw, reinterpret_cast<IntColor*>(fresh.scanLine(y)));
    }
    // The old image has to live until this point, since Row(y) in the copy loop still reads from
    // it. From here until UpdateRows the row table must not be used.
    image_ = std::move(fresh);
    FWidth = newwidth;
    FHeight = newheight;
    UpdateRows();
}

// A width of 10 gives the range 0..9 with the middle at 4.5. A width of 0 gives 0..-1, an empty
// range, and the middle -0.5, the same as the member defaults.
void TBitmap32::ResetRangeX() {
    FBegx = 0;
    FLastx = FWidth - 1;
    FMidx = (FWidth - 1) * 0.5;
}

void TBitmap32::ResetRangeY() {
    FBegy = 0;
    FLasty = FHeight - 1;
    FMidy = (FHeight - 1) * 0.5;
}

// Only the x range is reset, so a range set by hand in y survives a change of width; SetHeight
// does the same the other way round.
void TBitmap32::SetWidth(int value) {
    if (value == FWidth) return;
    Resize(value, FHeight);
    ResetRangeX();
}

void TBitmap32::SetHeight(int value) {
    if (value == FHeight) return;
    Resize(FWidth, value);
    ResetRangeY();
}

// Both ranges are reset even if just one dimension changes.
void TBitmap32::SetSize(int newwidth, int newheight) {
    if (newwidth == FWidth && newheight == FHeight) return;
    Resize(newwidth, newheight);
    ResetRangeX();
    ResetRangeY();
}

// Must run after every replacement of image_, because the addresses hold only as long as the image
// keeps its pixel buffer. Without an image the table is empty, whatever FHeight says.
void TBitmap32::UpdateRows() {
    fRows.assign(static_cast<std::size_t>(image_.isNull() ? 0 : FHeight), nullptr);
    for (int y = 0; y < static_cast<int>(fRows.size()); ++y)
        fRows[static_cast<std::size_t>(y)] = reinterpret_cast<IntColor*>(image_.scanLine(y));
}

// An interval wholly outside comes back reversed, and callers must treat it as empty: with FWidth
// 10, columns 12..15 become 12..9 and columns -5..-2 become 0..-2.
void TBitmap32::CheckXYRanges(int& begx, int& lastx, int& begy, int& lasty) const {
    begx = std::max(begx, 0);
    begy = std::max(begy, 0);
    lastx = std::min(lastx, FWidth - 1);
    lasty = std::min(lasty, FHeight - 1);
}

void TBitmap32::ClearTopBytes() {
    // The test for an empty table covers a bitmap that has a height but no width, and so no rows
    // to address.
    for (int y = 0; y < FHeight && !fRows.empty(); ++y) {
        IntColor* row = Row(y);
        for (int x = 0; x < FWidth; ++x) row[x] &= 0x00FFFFFFu;
    }
}

void TBitmap32::DrawOnCanvas(const std::function<void(QPainter&)>& draw) {
    if (image_.isNull()) return;
    {
        // The inner block destroys the painter, which ends its work, before the top bytes are
        // cleared. The clearing goes over the whole picture on every call, so many small shapes
        // are cheaper in one callback than in many.
        QPainter canvas(&image_);
        canvas.setBrush(Qt::NoBrush);
        canvas.setFont(ToQFont(CanvasFont));
        draw(canvas);
    }
    ClearTopBytes();
}

void TBitmap32::CopyToClipboard() const { Ui().SetClipboardImage(image_); }

std::unique_ptr<TJPEGImage> TBitmap32::GetAsJpeg() const {
    auto jpeg = std::make_unique<TJPEGImage>();
    if (!jpeg->Assign(image_)) return nullptr;
    return jpeg;
}

// Pixels are copied as raw values, so an absent mark survives. Parts of the rectangle outside this
// bitmap stay 0: with Begx -2, result columns 0 and 1 are 0 and column 2 takes source column 0.
std::unique_ptr<TBitmap32> TBitmap32::GetSubRect(const TMyRect& rect) const {
    auto res = std::make_unique<TBitmap32>(rect.GetWidth(), rect.GetHeight());
    for (int y = 0; y < res->FHeight; ++y) {
        const int sy = y + rect.Begy;
        if (sy < 0 || sy >= FHeight) continue;
        for (int x = 0; x < res->FWidth; ++x) {
            const int sx = x + rect.Begx;
            if (sx >= 0 && sx < FWidth) res->Row(y)[x] = Row(sy)[sx];
        }
    }
    return res;
}

// ---------------------------------------------------------------------------------
// Filling and simple shapes

void TBitmap32::Clear() { FillRect(CreateMyRect(FBegx, FLastx, FBegy, FLasty), BackColor); }

void TBitmap32::FillRect(const TMyRect& rect, IntColor col) {
    int begx = rect.Begx, lastx = rect.Lastx, begy = rect.Begy, lasty = rect.Lasty;
    CheckXYRanges(begx, lastx, begy, lasty);
    // Lastx is inclusive while the end given to std::fill is not, hence the + 1.
    for (int y = begy; y <= lasty; ++y) std::fill(Row(y) + begx, Row(y) + lastx + 1, col);
}

void TBitmap32::FillAll(IntColor col) { FillRect(CreateMyRect(0, FWidth - 1, 0, FHeight - 1), col); }

void TBitmap32::PutPoint(int x, int y, IntColor col) {
    if (x >= 0 && x < FWidth && y >= 0 && y < FHeight) Row(y)[x] = col;
}

void TBitmap32::WriteInRange(int x, int y, IntColor col) {
    // The drawing range is tested here and the bitmap's bounds in PutPoint; both are needed
    // because the range fields are public and can be set beyond the picture.
    if (x >= FBegx && x <= FLastx && y >= FBegy && y <= FLasty) PutPoint(x, y, col);
}

void TBitmap32::PutCountedPoint(double vx, double vy, IntColor col) {
    // Tested before the casts, because converting a double that does not fit an int is undefined;
    // 1e9 is well inside the int range.
    if (!std::isfinite(vx) || !std::isfinite(vy) || std::abs(vx) > 1e9 || std::abs(vy) > 1e9) return;
    WriteInRange(static_cast<int>(std::nearbyint(vx)), static_cast<int>(std::nearbyint(vy)), col);
}

// An odd size is centred and an even one leans left and up: around 10, size 5 covers 8..12 and
// size 4 covers 8..11. The drawing range is not consulted.
void TBitmap32::PutSquare(int xcent, int ycent, int sqsize, IntColor col) {
    int begx = xcent - sqsize / 2;
    int begy = ycent - sqsize / 2;
    int lastx = begx + sqsize - 1;
    int lasty = begy + sqsize - 1;
    CheckXYRanges(begx, lastx, begy, lasty);
    FillRect(CreateMyRect(begx, lastx, begy, lasty), col);
}

void TBitmap32::PutSimpleSphere(double vx, double vy, double vr, IntColor col) {
    // Written as a negated comparison so that a NaN radius is rejected too.
    if (!(vr >= 1) || !std::isfinite(vx) || !std::isfinite(vy) || vr > 1e9) return;
    const double r = vr + 0.5;
    // A disc at (10, 10) with vr 1 has r = 1.5, so rows 9..11 are visited. Row 9 has q = 1.25 and
    // s about 1.118, giving columns 9..11, so the result is a full 3 x 3 block.
    const int first = std::max(TruncUp(vy - r), std::max(FBegy, 0));
    const int last = std::min(TruncDown(vy + r), std::min(FLasty, FHeight - 1));
    for (int i = first; i <= last; ++i) {
        const double q = r * r - (i - vy) * (i - vy);
        // With s = 0 the column interval is empty, so a row that just touches the disc's edge
        // draws nothing.
        const double s = q > 0 ? std::sqrt(q) : 0.0;
        const int begx = std::max(TruncUp(vx - s), std::max(FBegx, 0));
        const int lastx = std::min(TruncDown(vx + s), std::min(FLastx, FWidth - 1));
        for (int j = begx; j <= lastx; ++j) Row(i)[j] = col;
    }
}

void TBitmap32::PutSimpleCircle(int xcent, int ycent, int rad, IntColor col) {
    const QColor color = ToQColor(IntToTColor(col));
    DrawOnCanvas([&](QPainter& canvas) {
        canvas.setPen(QPen(color, 1, Qt::SolidLine));
        // The box's right and bottom edges are outside the figure.
        const int left = xcent - rad + 1;
        const int top = ycent - rad + 1;
        // For xcent 20 and rad 5 left is 16 and the width is 7; Qt's one-pixel outline reaches one
        // pixel further than that, so columns 16..23 are drawn.
        canvas.drawEllipse(QRect(left, top, xcent + rad - 1 - left - 1, ycent + rad - 1 - top - 1));
    });
}

// Goes through the canvas, so it is cut to the bitmap but not to the drawing range, unlike
// PutLine.
void TBitmap32::PutSimpleLine(int x1, int y1, int x2, int y2, int /*wid*/, IntColor col) {
    const QColor color = ToQColor(IntToTColor(col));
    DrawOnCanvas([&](QPainter& canvas) {
        canvas.setPen(QPen(color, 1, Qt::SolidLine));
        canvas.drawLine(x1, y1, x2, y2);
    });
}

// The sides form a closed path, each starting at the corner where the one before it ended.
void TBitmap32::PutSimpleRect(const TMyRect& rect, IntColor col, bool /*unused*/) {
    PutLine(rect.Begx, rect.Begy, rect.Begx, rect.Lasty, col, false, false, false);
    PutLine(rect.Begx, rect.Lasty, rect.Lastx, rect.Lasty, col, false, false, false);
    PutLine(rect.Lastx, rect.Lasty, rect.Lastx, rect.Begy, col, false, false, false);
    PutLine(rect.Lastx, rect.Begy, rect.Begx, rect.Begy, col, false, false, false);
}

}  // namespace qm
