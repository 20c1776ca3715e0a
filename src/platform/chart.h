#pragma once
// The program's chart: a model of a two-dimensional plot (series, four axes, title,
// legend) drawn with QPainter. It is headless: a window shows it through TChartView
// (platform/ui/chart_view.h), pictures and tests draw it into any paint device.
//
// Layout. Draw (or Layout) places the title at the top, the legend at the right, the
// axes' titles and labels around the plot rectangle (ChartRect) and computes the
// automatic ranges; after it the axes convert between values and pixels
// (CalcPosValue, CalcPosPoint) and series points can be hit-tested (Clicked).
//
// Ranges. An axis with Automatic set takes, at each layout, the smallest and largest
// value of the active series drawn against it (bars include their origin); a fixed axis
// keeps Minimum..Maximum. A range whose maximum does not exceed its minimum is drawn as
// the minimum +- 1.
//
// Zoom and scroll. ZoomRect fixes every axis to the values under a pixel rectangle and
// remembers the ranges before the first zoom; UndoZoom puts them back. Scroll shifts
// every axis by a pixel offset.
//
// Texts: axis labels and mark texts are numbers in a value format ("#,##0.000", see
// FormatChartValue); fonts are sized in pixels (points at 96 per inch), so a chart looks
// the same on every device.
#include <QImage>
#include <QPointF>
#include <QRectF>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/chart_series.h"

class QPainter;

namespace qm {

enum class TAxisKind { Left, Top, Right, Bottom };

struct TChartAxisTitle {
    std::string Caption;
    TFont Font;
};

class TChartAxis {
public:
    explicit TChartAxis(TAxisKind kind);

    TAxisKind Kind() const { return FKind; }
    bool Horizontal() const { return FKind == TAxisKind::Top || FKind == TAxisKind::Bottom; }

    bool Visible = true;
    bool Automatic = true;
    double Minimum = 0;
    double Maximum = 0;
    bool Inverted = false;
    // The step between labelled values; 0 chooses one (1, 2 or 5 times a power of ten).
    // A step whose labels would overlap is doubled until they do not.
    double Increment = 0;
    // The least gap between two labels, in percent of a label's size.
    std::int32_t LabelsSeparation = 10;
    std::int32_t MinorTickCount = 3;
    std::int32_t MinorTickLength = 2;
    TChartPen MinorTicks{0x808080, 1};
    std::int32_t TickLength = 4;
    TChartPen Ticks{0x808080, 1};
    TChartPen MinorGrid{0xC0C0C0, 1, false};
    TChartPen Grid{0xC0C0C0, 1};
    bool Labels = true;
    TFont LabelsFont;
    std::string AxisValuesFormat = "#,##0.###";
    TChartAxisTitle Title;
    TChartPen AxisPen{clBlack, 1};
    // Where the axis starts and ends along its side of the plot, in percent.
    double StartPosition = 0;
    double EndPosition = 100;

    // Fixes the range (Automatic off).
    void SetMinMax(double minimum, double maximum);

    // After a layout: the pixel of a value and the value of a pixel (along the axis).
    double CalcPosValue(double value) const;
    double CalcPosPoint(double pixel) const;
    // The pixels where the axis starts and ends (top to bottom for vertical axes).
    double IStartPos() const { return FStartPos; }
    double IEndPos() const { return FEndPos; }
    double IAxisSize() const { return FEndPos - FStartPos; }
    // The range drawn (Minimum..Maximum, widened when empty).
    double DrawMin() const;
    double DrawMax() const;
    // The labelled values of the last layout.
    const std::vector<double>& LabelValues() const { return FLabelValues; }
    // The label text of a value.
    std::string LabelText(double value) const;

private:
    friend class TChart;
    TAxisKind FKind;
    double FStartPos = 0;
    double FEndPos = 1;
    double FStep = 1;
    std::vector<double> FLabelValues;
};

struct TChartTitle {
    std::vector<std::string> Text;  // lines
    TFont Font;
    TColor Color = clWhite;  // the box behind the text (clNone: none)
    bool Visible = true;
};

struct TChartLegend {
    bool Visible = true;
    TFont Font;
    TColor Color = clWhite;
    TChartPen Frame{clBlack, 1};
};

class TChart {
public:
    TChart();
    TChart(const TChart&) = delete;
    TChart& operator=(const TChart&) = delete;
    ~TChart();

    TColor Color = clWhite;  // background
    TChartTitle Title;
    TChartLegend Legend;
    TChartAxis LeftAxis{TAxisKind::Left};
    TChartAxis TopAxis{TAxisKind::Top};
    TChartAxis RightAxis{TAxisKind::Right};
    TChartAxis BottomAxis{TAxisKind::Bottom};

    TChartAxis& Axis(TAxisKind kind);
    const TChartAxis& Axis(TAxisKind kind) const;

    // Series, in drawing order; the chart owns them.
    template <class TSeries>
    TSeries& AddSeries(std::string title = {}) {
        auto series = std::make_unique<TSeries>(std::move(title));
        TSeries& ref = *series;
        FSeries.push_back(std::move(series));
        return ref;
    }
    std::int32_t SeriesCount() const { return static_cast<std::int32_t>(FSeries.size()); }
    TChartSeries& Series(std::int32_t i) { return *FSeries[static_cast<std::size_t>(i)]; }
    const TChartSeries& Series(std::int32_t i) const { return *FSeries[static_cast<std::size_t>(i)]; }
    void RemoveAllSeries() { FSeries.clear(); }

    // The axes a series is drawn against.
    const TChartAxis& HorizAxisOf(const TChartSeries& s) const;
    const TChartAxis& VertAxisOf(const TChartSeries& s) const;
    // Whether an active series with points counts on the axis.
    bool AxisUsed(TAxisKind kind) const;

    // Sets the ranges of the automatic axes from the series (Layout does it too).
    void AdjustAutomaticRanges();
    // Places everything within `bounds` (pixels) without drawing.
    void Layout(const QRectF& bounds);
    void Draw(QPainter& painter, const QRectF& bounds);
    // The plot rectangle of the last layout.
    QRectF ChartRect() const { return FChartRect; }
    QRectF Bounds() const { return FBounds; }

    // Pixel position of a series point after a layout.
    QPointF PointPos(const TChartSeries& s, std::int32_t i) const;
    // The index of the point of `s` under the pixel `pos` (bars, markers, or within 3
    // pixels of a line), -1 when none; the first one found.
    std::int32_t Clicked(const TChartSeries& s, QPointF pos) const;

    // Zoom and scroll, in pixels of the last layout.
    void ZoomRect(const QRectF& pixels);
    void UndoZoom();
    bool Zoomed() const { return FZoomed; }
    void Scroll(double dx, double dy);

    // Pictures of the chart at the given size.
    QImage ToImage(int width, int height);
    std::string ToSvg(int width, int height);
    // Writes a PNG or SVG file whole (by the extension: ".svg" gives SVG, anything else
    // PNG); false with a reason.
    bool SaveToFile(const std::filesystem::path& path, int width, int height, std::string* error = nullptr);
    // Puts the chart on the clipboard as SVG and as a PNG picture.
    void CopyToClipboard(int width, int height);

private:
    struct TAxisState {
        bool Automatic;
        double Minimum;
        double Maximum;
    };
    void LayoutAxis(TChartAxis& axis) const;
    void DrawAxis(QPainter& p, const TChartAxis& axis) const;
    void DrawGrid(QPainter& p, const TChartAxis& axis) const;
    void DrawSeries(QPainter& p, const TChartSeries& s) const;
    void DrawMarks(QPainter& p, const TChartSeries& s) const;
    void DrawLegend(QPainter& p) const;
    QRectF BarRect(const TCustomBarSeries& s, std::int32_t i) const;
    bool AxisDrawn(const TChartAxis& axis) const;

    std::vector<std::unique_ptr<TChartSeries>> FSeries;
    QRectF FBounds;
    QRectF FChartRect;
    QRectF FLegendRect;
    bool FZoomed = false;
    std::vector<TAxisState> FBeforeZoom;
};

// A number in a value format: "0" required digits, "#" optional digits, "." the decimal
// point (dropped when no decimals remain), "," anywhere before it groups thousands with
// ",", a blank between digit places groups them with a blank ("# ##0.00": "1 234.50"),
// "E+00" scientific notation; other characters before and after the number are copied.
// Rounding is to the nearest (C locale); "-0.000" never appears.
std::string FormatChartValue(std::string_view pattern, double value);

// The Qt font a chart draws a font record with: sized in pixels (points at 96 per inch).
QFont ChartQFont(const TFont& font);

}  // namespace qm
