// The chart widget.
#include "platform/ui/chart_view.h"

#include <QMouseEvent>
#include <QPainter>

namespace qm {

namespace {
constexpr int kDragThreshold = 3;  // pixels before a press becomes a drag
}

TChartView::TChartView(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(120, 90);
}

void TChartView::EnsureLayout() { FChart.Layout(QRectF(rect())); }

double TChartView::HorizValueAt(int x, TAxisKind axis) { return FChart.Axis(axis).CalcPosPoint(x); }
double TChartView::VertValueAt(int y, TAxisKind axis) { return FChart.Axis(axis).CalcPosPoint(y); }

bool TChartView::PointAt(QPoint pos, std::int32_t& series, std::int32_t& index) {
    for (std::int32_t s = 0; s < FChart.SeriesCount(); ++s) {
        const std::int32_t i = FChart.Clicked(FChart.Series(s), QPointF(pos));
        if (i >= 0) {
            series = s;
            index = i;
            return true;
        }
    }
    return false;
}

void TChartView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    FChart.Draw(p, QRectF(rect()));
    if (FDrag == TDrag::Zoom && FMoved) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(Qt::black, 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(FPressPos, FLastPos).normalized());
    }
}

void TChartView::resizeEvent(QResizeEvent*) { EnsureLayout(); }

void TChartView::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    EnsureLayout();
    FPressPos = FLastPos = pos;
    FMoved = false;
    if (event->button() == Qt::LeftButton && AllowZoom) FDrag = TDrag::Zoom;
    else if (event->button() == Qt::RightButton && AllowPanning) FDrag = TDrag::Pan;
    else FDrag = TDrag::None;
    emit mousePressed(event->button(), pos);
}

void TChartView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (FDrag != TDrag::None && (pos - FPressPos).manhattanLength() >= kDragThreshold) FMoved = true;
    if (FDrag == TDrag::Pan && FMoved) {
        FChart.Scroll(pos.x() - FLastPos.x(), pos.y() - FLastPos.y());
        EnsureLayout();
        update();
        emit scrolled();
    } else if (FDrag == TDrag::Zoom && FMoved) {
        update();
    }
    FLastPos = pos;
    emit mouseMoved(pos);
    emit pointerMoved(HorizValueAt(pos.x()), VertValueAt(pos.y()));
}

void TChartView::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    const TDrag drag = FDrag;
    FDrag = TDrag::None;
    if (drag == TDrag::Zoom && FMoved) {
        if (pos.x() > FPressPos.x() && pos.y() > FPressPos.y()) {
            FChart.ZoomRect(QRectF(QPointF(FPressPos), QPointF(pos)));
            EnsureLayout();
            update();
            emit zoomed();
        } else {
            FChart.UndoZoom();
            EnsureLayout();
            update();
            emit undoZoomed();
        }
    } else if (!FMoved) {
        update();
        std::int32_t s = -1;
        std::int32_t i = -1;
        if (PointAt(pos, s, i)) emit pointClicked(s, i, event->button());
    }
    FMoved = false;
    emit mouseReleased(event->button(), pos);
}

}  // namespace qm
