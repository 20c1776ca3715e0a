// The graph digitiser's view, calibration and picks.
#include "charts/graphdigitizer_data.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/simplefuncs.h"
#include "foundation/simplefuncs_text.h"

namespace qm {

namespace {

// Rounded to the nearest integer (halves to even), kept in the 32-bit range.
std::int32_t RoundInt(double v) {
    // A NaN would pass through std::clamp and its cast to an integer is undefined, so a value that
    // is no finite number gives 0 before either is reached.
    if (!std::isfinite(v)) return 0;
    // The clamp runs on the double, before the cast, so the cast cannot overflow. With the default
    // rounding mode 2.5 gives 2 and 3.5 gives 4.
    return static_cast<std::int32_t>(std::clamp(std::nearbyint(v), -2147483647.0, 2147483647.0));
}

// The linear calibration of one axis through the two reference points.
bool Calibrated(bool has1, bool hasorig1, double pic1, double orig1, bool has2, bool hasorig2, double pic2,
                double orig2, double pixel, double& value) {
    // Equal reference pixels give no slope and would divide by zero. On false, value is left
    // untouched.
    if (!has1 || !hasorig1 || !has2 || !hasorig2 || pic1 == pic2) return false;
    // Pixels outside the two references are extrapolated. With pixel 100 at 0 and pixel 300 at 10,
    // pixel 150 gives 0 + 10 * 50 / 200 = 2.5.
    value = orig1 + (orig2 - orig1) * (pixel - pic1) / (pic2 - pic1);
    return true;
}

}  // namespace

bool TReferencePointData::HasPicPoint(std::int32_t& x, std::int32_t& y) const {
    if (!HasGraphX || !HasGraphY) return false;
    x = PicX;
    y = PicY;
    return true;
}

void TGraphDigitizerView::UpdateOriginalPoints(const std::array<TReferencePointEdits, 3>& edits) {
    for (std::size_t i = 0; i < 2; ++i) {
        TReferencePointData& p = FReferencePoints[i];
        const TReferencePointEdits& e = edits[i];
        // Later code goes by the flag, not the number, to learn whether a coordinate was given; 0
        // is a valid pixel.
        p.HasGraphX = TryStrToInt(e.PicX, p.PicX);
        p.HasGraphY = TryStrToInt(e.PicY, p.PicY);
        p.HasOrigX = TryStrToFloat(e.OrigX, p.OrigX);
        p.HasOrigY = TryStrToFloat(e.OrigY, p.OrigY);
    }
}

// The inverse of ViewX and ViewY, rounded to a whole picture pixel. With ZoomBegX 40 and ScaleK 2,
// view 101 gives 30.5 and so pixel 30. Nothing limits the result to the picture, so it may be
// negative or past its edge.
bool TGraphDigitizerView::GetOrigImageXY(double viewx, double viewy, std::int32_t& picx, std::int32_t& picy) const {
    const TBitmapScaleData& s = FBitmapScaleData;
    if (Equal(s.ScaleK, 0)) return false;
    picx = RoundInt((viewx - s.ZoomBegX) / s.ScaleK);
    picy = RoundInt((viewy - s.ZoomBegY) / s.ScaleK);
    return true;
}

// Needs only the X halves of both points, so the X axis can be calibrated while the Y values are
// still blank.
bool TGraphDigitizerView::GetOrigGraphX(double graphpixelx, double& origx) const {
    const TReferencePointData& a = FReferencePoints[0];
    const TReferencePointData& b = FReferencePoints[1];
    return Calibrated(a.HasGraphX, a.HasOrigX, a.PicX, a.OrigX, b.HasGraphX, b.HasOrigX, b.PicX, b.OrigX, graphpixelx,
                      origx);
}

bool TGraphDigitizerView::GetOrigGraphY(double graphpixely, double& origy) const {
    const TReferencePointData& a = FReferencePoints[0];
    const TReferencePointData& b = FReferencePoints[1];
    return Calibrated(a.HasGraphY, a.HasOrigY, a.PicY, a.OrigY, b.HasGraphY, b.HasOrigY, b.PicY, b.OrigY, graphpixely,
                      origy);
}

bool TGraphDigitizerView::GetOrigGraphXFromImageXY(double imagex, double& origx) const {
    std::int32_t px = 0, py = 0;
    // The 0 is a placeholder for the other axis and py is dropped. The view position is first
    // rounded to a picture pixel, so under strong zoom neighbouring view pixels share one graph
    // value.
    return GetOrigImageXY(imagex, 0, px, py) && GetOrigGraphX(px, origx);
}

bool TGraphDigitizerView::GetOrigGraphYFromImageXY(double imagey, double& origy) const {
    std::int32_t px = 0, py = 0;
    return GetOrigImageXY(0, imagey, px, py) && GetOrigGraphY(py, origy);
}

// The opposite direction to GetOrigGraphX and GetOrigGraphY, composed with the present zoom; the
// factors must be fetched again after each change of scale or offset.
bool TGraphDigitizerView::CanRecountOrigCoordsToImage(double& xbeg, double& xk, double& ybeg, double& yk) const {
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (!FReferencePoints[0].HasPicPoint(x1, y1) || !FReferencePoints[1].HasPicPoint(x2, y2)) return false;
    const TReferencePointData& a = FReferencePoints[0];
    const TReferencePointData& b = FReferencePoints[1];
    // Picture pixels per graph unit. Pixel 100 at 0 and 300 at 10 give xk 20 and xbeg 100; with
    // ZoomBegX 40 and ScaleK 2 these become 40 and 240, so value 5 lies at view 440.
    xk = (x2 - x1) / (b.OrigX - a.OrigX);
    xbeg = x1 - a.OrigX * xk;
    yk = (y2 - y1) / (b.OrigY - a.OrigY);
    ybeg = y1 - a.OrigY * yk;
    const TBitmapScaleData& s = FBitmapScaleData;
    // The slopes are scaled only after the picture-pixel offsets were formed from their unscaled
    // values above.
    xbeg = s.ZoomBegX + xbeg * s.ScaleK;
    xk *= s.ScaleK;
    ybeg = s.ZoomBegY + ybeg * s.ScaleK;
    yk *= s.ScaleK;
    return true;
}

// ---------------------------------------------------------------------------------
// Scale and position

void TGraphDigitizerView::SetBestFitSize() {
    TBitmapScaleData& s = FBitmapScaleData;
    if (FPictureWidth <= 0 || FPictureHeight <= 0) return;
    // The smaller ratio lets both sides fit. A 1000 x 500 picture in an 800 x 600 view has ratios
    // 0.8 and 1.2, takes 0.8 and is centred with ZoomBegY (600 - 400) / 2 = 100. The casts prevent
    // integer division.
    s.ScaleK = std::min(static_cast<double>(FViewWidth) / FPictureWidth, static_cast<double>(FViewHeight) / FPictureHeight);
    s.ZoomBegX = RoundInt((FViewWidth - FPictureWidth * s.ScaleK) / 2);
    s.ZoomBegY = RoundInt((FViewHeight - FPictureHeight * s.ScaleK) / 2);
}

void TGraphDigitizerView::SetOriginalSize() { FBitmapScaleData = TBitmapScaleData{0, 0, 1}; }

void TGraphDigitizerView::ZoomAboutCentre(double factor) {
    TBitmapScaleData& s = FBitmapScaleData;
    s.ScaleK *= factor;
    // The distance from the picture's corner to the view's centre grows by the factor. For width
    // 800, offset 100 and factor 2 this is 399.5 - 300 * 2 = -200.5, rounded to -200.
    s.ZoomBegX = RoundInt((FViewWidth - 1) / 2.0 - (FViewWidth / 2.0 - s.ZoomBegX) * factor);
    s.ZoomBegY = RoundInt((FViewHeight - 1) / 2.0 - (FViewHeight / 2.0 - s.ZoomBegY) * factor);
}

bool TGraphDigitizerView::ZoomToRect(std::int32_t begx, std::int32_t begy, std::int32_t lastx, std::int32_t lasty) {
    TBitmapScaleData& s = FBitmapScaleData;
    if (lastx <= begx || lasty <= begy || Equal(s.ScaleK, 0)) return false;
    // The corner and width are taken in picture pixels while ScaleK still holds the old scale; it
    // is overwritten below.
    const double gx0 = (begx - s.ZoomBegX) / s.ScaleK;
    const double gy0 = (begy - s.ZoomBegY) / s.ScaleK;
    const double gw = (lastx - begx) / s.ScaleK;
    // Only the width sets the scale; ZoomRectEnd supplies rectangles with the view's aspect. With
    // view width 801, scale 1 and offset 0, a rectangle from 100 to 300 gives scale 4 and ZoomBegX
    // -400.
    s.ScaleK = (FViewWidth - 1) / gw;
    s.ZoomBegX = RoundInt(-gx0 * s.ScaleK);
    s.ZoomBegY = RoundInt(-gy0 * s.ScaleK);
    return true;
}

void TGraphDigitizerView::ZoomRectEnd(std::int32_t begx, std::int32_t begy, std::int32_t pointerx,
                                      std::int32_t pointery, std::int32_t& lastx, std::int32_t& lasty) const {
    const std::int32_t dx = pointerx - begx;
    const std::int32_t dy = pointery - begy;
    const double g = static_cast<double>(FViewHeight) / std::max(1, FViewWidth);
    // The shorter pointer distance is the base, and one side is then stretched to the aspect,
    // possibly past the pointer. In an 800 x 400 view a drag of (50, 30) gives m 30, g 0.5, and a
    // rectangle 60 wide and 30 high.
    const std::int32_t m = std::min(std::abs(dx), std::abs(dy));
    std::int32_t horiz = m;
    std::int32_t vert = m;
    if (g * horiz > vert) vert = RoundInt(g * horiz);
    else horiz = RoundInt(vert / g);
    // The drag direction is kept, so a drag to the left or upwards yields an end that ZoomToRect
    // refuses.
    lastx = begx + (dx < 0 ? -horiz : horiz);
    lasty = begy + (dy < 0 ? -vert : vert);
}

// Call this after a change of scale, view size or picture size, since the scroll position methods
// read the ranges stored here.
void TGraphDigitizerView::UpdateScrollRecountVars() {
    TScrollRecount& r = FScrollRecount;
    const std::int32_t w = RoundInt(FPictureWidth * FBitmapScaleData.ScaleK);
    const std::int32_t h = RoundInt(FPictureHeight * FBitmapScaleData.ScaleK);
    r.UseXScroll = w > FViewWidth;
    r.ZBegXMin = 0;
    // The end of the bar is a negative offset that shows the picture's right edge: a picture drawn
    // 1800 wide in a view of 800 gives -1000.
    r.ZBegXMax = r.UseXScroll ? FViewWidth - w : 0;
    r.UseYScroll = h > FViewHeight;
    r.ZBegYMin = 0;
    r.ZBegYMax = r.UseYScroll ? FViewHeight - h : 0;
}

namespace {

std::int32_t BarPosition(bool used, std::int32_t zbeg, std::int32_t zmin, std::int32_t zmax) {
    if (!used || zmax == zmin) return 0;
    // Offset -250 in the range 0 to -1000 gives position 125. An offset outside the range gives a
    // position outside 0 to 500, as nothing is clamped.
    return RoundInt(static_cast<double>(zbeg - zmin) * cDigitizerScrollMax / (zmax - zmin));
}

// The inverse of BarPosition: 125 in the range 0 to -1000 gives -250. For a bar not in use both
// limits are 0, so the offset becomes 0.
std::int32_t BarOffset(std::int32_t position, std::int32_t zmin, std::int32_t zmax) {
    return RoundInt(zmin + static_cast<double>(position) / cDigitizerScrollMax * (zmax - zmin));
}

}  // namespace

std::int32_t TGraphDigitizerView::HorizScrollPosition() const {
    const TScrollRecount& r = FScrollRecount;
    return BarPosition(r.UseXScroll, FBitmapScaleData.ZoomBegX, r.ZBegXMin, r.ZBegXMax);
}

std::int32_t TGraphDigitizerView::VertScrollPosition() const {
    const TScrollRecount& r = FScrollRecount;
    return BarPosition(r.UseYScroll, FBitmapScaleData.ZoomBegY, r.ZBegYMin, r.ZBegYMax);
}

void TGraphDigitizerView::SetHorizScrollPosition(std::int32_t position) {
    FBitmapScaleData.ZoomBegX = BarOffset(position, FScrollRecount.ZBegXMin, FScrollRecount.ZBegXMax);
}

void TGraphDigitizerView::SetVertScrollPosition(std::int32_t position) {
    FBitmapScaleData.ZoomBegY = BarOffset(position, FScrollRecount.ZBegYMin, FScrollRecount.ZBegYMax);
}

// ---------------------------------------------------------------------------------
// Picks

void ApplyReferencePick(TImageLeftClickActionMode action, std::int32_t picx, std::int32_t picy,
                        std::array<TReferencePointEdits, 3>& edits) {
    if (action < imlPickPoint1XY || action > imlPickPoint2Y) return;
    const bool second = action >= imlPickPoint2XY;
    TReferencePointEdits& e = edits[second ? 1 : 0];
    // Relies on the order of the enumeration, three modes per point from 2 on: imlPickPoint2X is
    // 6, so it belongs to the second point and (6 - 2) % 3 = 1.
    const std::int32_t kind = (action - imlPickPoint1XY) % 3;  // 0 XY, 1 X only, 2 Y only
    if (second && kind == 1) {
        std::int32_t y1 = 0;
        // Points on one pixel row could not calibrate Y, because Calibrated refuses equal pixels.
        // The shift must come before picy is turned into text below.
        if (TryStandardStrToInt(edits[0].PicY, y1) && y1 == picy) ++picy;
    }
    const std::string x = std::to_string(picx);
    const std::string y = std::to_string(picy);
    if (kind == 0 || kind == 1) e.PicX = x;
    if (kind == 0 || kind == 2) e.PicY = y;
    // HasPicPoint needs both coordinates, so a single-axis pick fills a blank partner but leaves
    // one already given alone.
    if (kind == 1 && !StringFilled(e.PicY)) e.PicY = y;
    if (kind == 2 && !StringFilled(e.PicX)) e.PicX = x;
}

std::optional<std::array<std::string, 2>> DigitizedRow(const TGraphDigitizerView& view, double viewx, double viewy) {
    double x = 0, y = 0;
    // The axes are tried separately, so a picture with only one calibrated axis still gives a row.
    const bool hasx = view.GetOrigGraphXFromImageXY(viewx, x);
    const bool hasy = view.GetOrigGraphYFromImageXY(viewy, y);
    if (!hasx && !hasy) return std::nullopt;
    return std::array<std::string, 2>{hasx ? FloatToStr(x) : "-", hasy ? FloatToStr(y) : "-"};
}

}  // namespace qm
