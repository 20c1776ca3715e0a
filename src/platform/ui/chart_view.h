#pragma once
// The chart widget: shows a TChart (platform/chart.h) and lets the user look around it.
//
// Mouse (as chart users expect):
// - left drag down and to the right: a zoom rectangle; on release every axis takes the
//   range under it (zoomed); a left drag up or to the left undoes the zoom (undoZoomed);
// - right drag: moves the plot (scrolled);
// - every move: mouseMoved with the pixel and pointerMoved with the bottom- and
//   left-axis values under the pointer (the read-out of the chart windows);
// - a press and release without a drag over a series point: pointClicked.
// The windows also get every press and release (mousePressed, mouseReleased), after
// the chart has handled them.
#include <QPoint>
#include <QRect>
#include <QWidget>

#include "platform/chart.h"

namespace qm {

class TChartView : public QWidget {
    Q_OBJECT
public:
    explicit TChartView(QWidget* parent = nullptr);

    TChart& Chart() { return FChart; }
    const TChart& Chart() const { return FChart; }

    bool AllowZoom = true;
    bool AllowPanning = true;

    // Lays the chart out for the widget's present size, so that the axes convert pixels
    // before the first paint (the paint does it again).
    void EnsureLayout();
    // The values of the given axes under a pixel of the widget.
    double HorizValueAt(int x, TAxisKind axis = TAxisKind::Bottom);
    double VertValueAt(int y, TAxisKind axis = TAxisKind::Left);
    // The first series point under a pixel: the series and point index, or false.
    bool PointAt(QPoint pos, std::int32_t& series, std::int32_t& index);
    // Redraws (after the chart model changed).
    void Changed() { update(); }

    // A picture of the chart at the widget's size.
    QImage Picture() { return FChart.ToImage(width(), height()); }
    // The chart on the clipboard, SVG and PNG, at the widget's size less one pixel each
    // way (the size the windows copy).
    void CopyPicture() { FChart.CopyToClipboard(std::max(width() - 1, 1), std::max(height() - 1, 1)); }

signals:
    void zoomed();
    void undoZoomed();
    void scrolled();
    void mouseMoved(QPoint pos);
    void pointerMoved(double x, double y);
    void mousePressed(Qt::MouseButton button, QPoint pos);
    void mouseReleased(Qt::MouseButton button, QPoint pos);
    void pointClicked(int series, int index, Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class TDrag { None, Zoom, Pan };
    TChart FChart;
    TDrag FDrag = TDrag::None;
    QPoint FPressPos;
    QPoint FLastPos;
    bool FMoved = false;
};

}  // namespace qm
