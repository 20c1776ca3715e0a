#pragma once
// The series of the program's chart (see chart.h): what one chart draws of its data.
//
//   TChartSeries            points (x, y, colour, label text), axes, marks, value format
//   +- TCustomSeries        a line pen and a point marker (TSeriesPointer)
//   |  +- TLineSeries       a line through the points, markers hidden
//   |  +- TPointSeries      markers only
//   +- TFastLineSeries      a plain line, no markers
//   +- TCustomBarSeries     bars from an origin to each value
//      +- TBarSeries        vertical bars standing at numeric x, from y = Origin to y
//      +- THorizBarSeries   horizontal bars lying at height y, from x = Origin to x
//
// Every series stores its points as x and y; for horizontal bars y is the bar's position
// and x its end. Colours are TColor values (red in the lowest byte); a point colour of
// clTeeColor means "the series colour". The style files read and set these properties,
// so their fields carry the file's ordinals (pointer and bar shapes as int32 enums that
// keep any value a file holds; unknown shapes draw as rectangles).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics_records.h"

namespace qm {

// The point colour that stands for the series colour.
inline constexpr TColor clTeeColor = clDefault;

// A pen that the chart may or may not draw: the pen record plus its visibility. Copying
// a TPen into it (Assign) keeps the visibility.
struct TChartPen : TPen {
    bool Visible = true;

    TChartPen() = default;
    TChartPen(TColor color, std::int64_t width, bool visible = true) : Visible(visible) {
        Color = color;
        Width = width;
    }
    void Assign(const TPen& pen) { static_cast<TPen&>(*this) = pen; }
    const TPen& Pen() const { return *this; }
    bool operator==(const TChartPen&) const = default;
};

// Point marker shapes (0..8 are the ones the style editor offers).
enum class TSeriesPointerStyle : std::int32_t {
    psRectangle, psCircle, psTriangle, psDownTriangle, psCross, psDiagCross, psStar, psDiamond, psSmallDot,
    psNothing, psLeftTriangle, psRightTriangle
};

// Bar shapes, drawn flat (0..7 are the ones the style editor offers; the others draw as
// rectangles).
enum class TBarStyle : std::int32_t {
    bsRectangle, bsPyramid, bsInvPyramid, bsCilinder, bsEllipse, bsArrow, bsRectGradient, bsCone
};

// What a mark shows: the point's value (y, or x for horizontal bars), its x, or the
// label text given with the point (the value when the point has no text).
enum class TSeriesMarksStyle { smsValue, smsXValue, smsLabel };

// The axes a series is drawn against. "Both" counts the series in the ranges of both
// axes of the pair; it is drawn against the bottom (left) one.
enum class THorizAxis { aTopAxis, aBottomAxis, aBothHorizAxis };
enum class TVertAxis { aLeftAxis, aRightAxis, aBothVertAxis };

// Whether Add keeps the points sorted by x (equal x in insertion order) or as given.
enum class TChartValueOrder { loNone, loAscending };

enum class TSeriesKind { Line, FastLine, Point, Bar, HorizBar };

// A point marker. HorizSize and VertSize are half the marker's width and height in
// pixels. Color is the fill (clTeeColor: the point's colour).
struct TSeriesPointer {
    bool Visible = true;
    std::int32_t HorizSize = 4;
    std::int32_t VertSize = 4;
    TSeriesPointerStyle Style = TSeriesPointerStyle::psRectangle;
    TColor Color = clTeeColor;
    TChartPen Pen{clBlack, 1};
};

// Value marks: a text box per point, joined to it by an arrow (mark line). ArrowLength
// is the distance in pixels from the point to the box: positive upward (to the right
// for horizontal bars), negative downward (to the left).
struct TSeriesMarks {
    bool Visible = false;
    TSeriesMarksStyle Style = TSeriesMarksStyle::smsValue;
    TColor BackColor = 0xE1FFFF;  // light yellow
    bool Transparent = false;
    TFont Font;
    TChartPen Frame{clBlack, 1};
    TChartPen Arrow{0x808080, 1};
    std::int32_t ArrowLength = 8;
};

class TChartSeries {
public:
    explicit TChartSeries(std::string title = {}) : Title(std::move(title)) {}
    TChartSeries(const TChartSeries&) = delete;
    TChartSeries& operator=(const TChartSeries&) = delete;
    virtual ~TChartSeries() = default;

    virtual TSeriesKind Kind() const = 0;
    // Line series (TLineSeries and its descendants) and bar series (TBarSeries, not the
    // horizontal ones) as the chart styles tell them apart.
    virtual bool IsLineSeries() const { return false; }
    virtual bool IsBarSeries() const { return false; }
    bool IsHorizontal() const { return Kind() == TSeriesKind::HorizBar; }

    std::string Title;
    bool Active = true;        // drawn at all
    bool ShowInLegend = true;
    TColor SeriesColor = clRed;
    bool ColorEachPoint = false;  // points drawn in their own colours
    THorizAxis HorizAxis = THorizAxis::aBottomAxis;
    TVertAxis VertAxis = TVertAxis::aLeftAxis;
    std::string ValueFormat = "#,##0.###";  // of the mark texts
    TChartValueOrder XOrder = TChartValueOrder::loAscending;
    TSeriesMarks Marks;

    // Adds a point and returns its index (after sorting by x when XOrder asks for it).
    std::int32_t Add(double x, double y, std::string label = {}, TColor color = clTeeColor);
    void Clear();
    void Delete(std::int32_t index);
    std::int32_t Count() const { return static_cast<std::int32_t>(FX.size()); }
    bool HasData() const { return !FX.empty(); }
    double XValue(std::int32_t i) const { return FX[static_cast<std::size_t>(i)]; }
    double YValue(std::int32_t i) const { return FY[static_cast<std::size_t>(i)]; }
    const std::string& Label(std::int32_t i) const { return FLabels[static_cast<std::size_t>(i)]; }
    void SetLabel(std::int32_t i, std::string text) { FLabels[static_cast<std::size_t>(i)] = std::move(text); }
    TColor PointColorValue(std::int32_t i) const { return FColors[static_cast<std::size_t>(i)]; }
    void SetPointColor(std::int32_t i, TColor color) { FColors[static_cast<std::size_t>(i)] = color; }
    const std::vector<double>& XValues() const { return FX; }
    const std::vector<double>& YValues() const { return FY; }
    // The colour point i is drawn in: its own while ColorEachPoint and it has one, else
    // the series colour.
    TColor DrawColor(std::int32_t i) const;
    // The point's value along the value axis (y; x for horizontal bars) and along the
    // position axis.
    double MarkValue(std::int32_t i) const { return IsHorizontal() ? XValue(i) : YValue(i); }
    // The text of point i's mark by Marks.Style, numbers in ValueFormat.
    std::string MarkText(std::int32_t i) const;

protected:
    std::vector<double> FX;
    std::vector<double> FY;
    std::vector<TColor> FColors;
    std::vector<std::string> FLabels;
};

// A series of points joined by a line, with optional point markers. The line is drawn in
// the series colour with the width and style of LinePen.
class TCustomSeries : public TChartSeries {
public:
    using TChartSeries::TChartSeries;
    TChartPen LinePen{clBlack, 1};
    TSeriesPointer Pointer;
};

class TLineSeries : public TCustomSeries {
public:
    explicit TLineSeries(std::string title = {}) : TCustomSeries(std::move(title)) { Pointer.Visible = false; }
    TSeriesKind Kind() const override { return TSeriesKind::Line; }
    bool IsLineSeries() const override { return true; }
};

class TPointSeries : public TCustomSeries {
public:
    explicit TPointSeries(std::string title = {}) : TCustomSeries(std::move(title)) { LinePen.Visible = false; }
    TSeriesKind Kind() const override { return TSeriesKind::Point; }
};

// A plain polyline (fast to draw for thousands of points); no markers.
class TFastLineSeries : public TChartSeries {
public:
    using TChartSeries::TChartSeries;
    TSeriesKind Kind() const override { return TSeriesKind::FastLine; }
    TChartPen LinePen{clBlack, 1};
};

// Bars from Origin to each value. CustomBarWidth > 0 fixes the thickness in pixels;
// otherwise the thickness is BarWidthPercent of the slot (the axis length divided by
// the number of points). BarPen outlines each bar.
class TCustomBarSeries : public TChartSeries {
public:
    using TChartSeries::TChartSeries;
    TBarStyle BarStyle = TBarStyle::bsRectangle;
    std::int32_t CustomBarWidth = 0;
    std::int32_t BarWidthPercent = 70;
    TChartPen BarPen{clBlack, 1};
    bool UseOrigin = true;
    double Origin = 0;
};

class TBarSeries : public TCustomBarSeries {
public:
    using TCustomBarSeries::TCustomBarSeries;
    TSeriesKind Kind() const override { return TSeriesKind::Bar; }
    bool IsBarSeries() const override { return true; }
};

class THorizBarSeries : public TCustomBarSeries {
public:
    explicit THorizBarSeries(std::string title = {}) : TCustomBarSeries(std::move(title)) {
        XOrder = TChartValueOrder::loNone;
    }
    TSeriesKind Kind() const override { return TSeriesKind::HorizBar; }
};

}  // namespace qm
