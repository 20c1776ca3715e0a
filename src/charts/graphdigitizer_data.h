#pragma once
// The graph digitiser without its window (charts/ui/OldGraphsReader_u.h): the view of a
// picture (where it is drawn and how large), the two reference points that calibrate
// both axes linearly and independently, and the picks.
//
// Three kinds of coordinates: view pixels (the picture control), picture pixels (the
// loaded picture) and graph values (the numbers of the printed axes). Picture pixel
// (px, py) is drawn at view (ZoomBegX + px ScaleK, ZoomBegY + py ScaleK). Rounding is
// to the nearest integer, halves to even.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace qm {

struct TBitmapScaleData {
    std::int32_t ZoomBegX = 0;
    std::int32_t ZoomBegY = 0;
    double ScaleK = 1;
};

// A reference point: its picture pixel (PicX with HasGraphX, PicY with HasGraphY) and
// its graph values (OrigX with HasOrigX, OrigY with HasOrigY).
struct TReferencePointData {
    bool HasGraphX = false;
    bool HasGraphY = false;
    bool HasOrigX = false;
    bool HasOrigY = false;
    std::int32_t PicX = 0;
    std::int32_t PicY = 0;
    double OrigX = 0;
    double OrigY = 0;

    // Both picture coordinates given.
    bool HasPicPoint(std::int32_t& x, std::int32_t& y) const;
};

// The texts of a reference point's four edits.
struct TReferencePointEdits {
    std::string PicX;
    std::string PicY;
    std::string OrigX;
    std::string OrigY;
};

// What a left click on the picture does (the action list's items carry them).
enum TImageLeftClickActionMode : std::int32_t {
    imlNope, imlZoom, imlPickPoint1XY, imlPickPoint1X, imlPickPoint1Y, imlPickPoint2XY, imlPickPoint2X,
    imlPickPoint2Y, imlPickPoint3, imlExtractAddPoint
};

struct TScrollRecount {
    bool UseXScroll = false;
    bool UseYScroll = false;
    std::int32_t ZBegXMin = 0;
    std::int32_t ZBegXMax = 0;
    std::int32_t ZBegYMin = 0;
    std::int32_t ZBegYMax = 0;
};

// The maximum position of the scroll bars (their range is 0..500).
inline constexpr std::int32_t cDigitizerScrollMax = 500;

// A view of a picture and its calibration.
class TGraphDigitizerView {
public:
    TBitmapScaleData FBitmapScaleData;
    std::array<TReferencePointData, 3> FReferencePoints;
    TScrollRecount FScrollRecount;
    std::int32_t FViewWidth = 1;
    std::int32_t FViewHeight = 1;
    std::int32_t FPictureWidth = 0;
    std::int32_t FPictureHeight = 0;

    // Points 1 and 2 from their edits: picture pixels as integers, graph values as
    // numbers; each flag tells whether its edit converted. Point 3 is never read.
    void UpdateOriginalPoints(const std::array<TReferencePointEdits, 3>& edits);

    // View pixel to picture pixel; false when the scale is 0.
    bool GetOrigImageXY(double viewx, double viewy, std::int32_t& picx, std::int32_t& picy) const;
    // Picture pixel to graph value: true when both points have a picture and a graph
    // value on that axis and their picture pixels differ.
    bool GetOrigGraphX(double graphpixelx, double& origx) const;
    bool GetOrigGraphY(double graphpixely, double& origy) const;
    // View pixel to graph value.
    bool GetOrigGraphXFromImageXY(double imagex, double& origx) const;
    bool GetOrigGraphYFromImageXY(double imagey, double& origy) const;
    // Graph value to view pixel: view = beg + value k on each axis; false unless both
    // points have a picture point.
    bool CanRecountOrigCoordsToImage(double& xbeg, double& xk, double& ybeg, double& yk) const;
    // The view position of a picture pixel.
    double ViewX(double picx) const { return FBitmapScaleData.ZoomBegX + picx * FBitmapScaleData.ScaleK; }
    double ViewY(double picy) const { return FBitmapScaleData.ZoomBegY + picy * FBitmapScaleData.ScaleK; }

    // ---- scale and position
    // The whole picture in the view, centred.
    void SetBestFitSize();
    // One view pixel per picture pixel, the picture's corner at the view's.
    void SetOriginalSize();
    // The scale times factor about the view's centre (2 zooms in, 0.5 out).
    void ZoomAboutCentre(double factor);
    // A zoom rectangle from its start to its end (view pixels): the rectangle's top-left
    // corner goes to the view's, its width fills the view. Nothing (false) unless the
    // end lies right of and below the start and the scale is not 0.
    bool ZoomToRect(std::int32_t begx, std::int32_t begy, std::int32_t lastx, std::int32_t lasty);
    // The end of a zoom rectangle that follows the pointer with the view's aspect.
    void ZoomRectEnd(std::int32_t begx, std::int32_t begy, std::int32_t pointerx, std::int32_t pointery,
                     std::int32_t& lastx, std::int32_t& lasty) const;
    // The scroll bars' ranges for the present scale and view.
    void UpdateScrollRecountVars();
    // The bar positions that show the present offsets (0 for a bar not in use).
    std::int32_t HorizScrollPosition() const;
    std::int32_t VertScrollPosition() const;
    // The offsets a bar position stands for.
    void SetHorizScrollPosition(std::int32_t position);
    void SetVertScrollPosition(std::int32_t position);
};

// A pick of a reference point by the click's picture pixel (actions 2..7): the edits of
// that point change as the action says ("X only" and "Y only" set the other coordinate
// only when its edit is blank; point 2's "X only" moves the row one down when it equals
// point 1's picture Y). Other actions change nothing.
void ApplyReferencePick(TImageLeftClickActionMode action, std::int32_t picx, std::int32_t picy,
                        std::array<TReferencePointEdits, 3>& edits);

// The row a "Pick original XY values" click adds: the graph values in the general
// format, "-" for one that cannot be computed; none when neither can.
std::optional<std::array<std::string, 2>> DigitizedRow(const TGraphDigitizerView& view, double viewx, double viewy);

}  // namespace qm
