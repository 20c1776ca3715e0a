// Layout and painting of the chart.
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

#include "platform/chart.h"

namespace qm {

namespace {

constexpr double kMargin = 8;   // around the whole chart
constexpr double kGap = 4;      // between labels, titles and the plot

QPen DrawPen(const TChartPen& pen) {
    // A hidden pen becomes NoPen, a style that callers test to skip an outline or pick another
    // colour.
    if (!pen.Visible) return QPen(Qt::NoPen);
    QPen p = ToQPen(pen);
    // A flat cap ends a line exactly at its end point; a square one would reach half the pen width
    // further, which shows on ticks and axis ends.
    p.setCapStyle(Qt::FlatCap);
    return p;
}

QPen DrawPen(const TChartPen& pen, TColor color) {
    QPen p = DrawPen(pen);
    if (p.style() != Qt::NoPen) p.setColor(ToQColor(color));
    return p;
}

QColor TextColor(const TFont& font) { return ToQColor(font.Color); }

// Measured with the same ChartQFont that painting uses, so the room Layout reserves fits the text
// drawn later.
double TextHeight(const TFont& font) { return QFontMetricsF(ChartQFont(font)).height(); }
double TextWidth(const TFont& font, const std::string& text) {
    return QFontMetricsF(ChartQFont(font)).horizontalAdvance(QString::fromStdString(text));
}

// The labelled values of a range: multiples of a 1-2-5 step (or of the axis's own
// increment, doubled until the labels fit) that fall inside it.
double ChooseStep(double range, double pixels, double labelsize, double separation, double increment) {
    // An empty range or an axis without length has no meaningful step; 1 avoids dividing by zero
    // and taking the logarithm of zero below.
    if (range <= 0 || pixels <= 0) return 1;
    const double spacing = std::max(labelsize * (1 + separation / 100), 1.0);
    // How many labels fit along the axis. With a range of 100 on 400 pixels, a label size of 36
    // and a separation of 10 percent, the spacing is 39.6 and about 10.1 labels fit.
    const double maxcount = std::max(pixels / spacing, 1.0);
    double step = increment;
    if (step > 0) {
        // An increment of 1 with the range of 100 and room for 10.1 labels doubles to 16, the
        // first step that leaves few enough. The count on k ends the loop even for a tiny
        // increment.
        for (int k = 0; k < 60 && range / step > maxcount; ++k) step *= 2;
        return step;
    }
    // The smallest step that still fits, rounded up to a round number: 100 / 10.1 is 9.9, its
    // power of ten is 1, and of 1, 2, 5 and 10 the first not below 9.9 is 10.
    const double raw = range / maxcount;
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * p >= raw * (1 - 1e-12)) return m * p;
    return 10 * p;
}

}  // namespace

bool TChart::AxisDrawn(const TChartAxis& axis) const {
    if (!axis.Visible) return false;
    // The left and bottom axes frame even an empty chart, while the top and right ones appear only
    // when a series uses them.
    if (axis.Kind() == TAxisKind::Left || axis.Kind() == TAxisKind::Bottom) return true;
    return AxisUsed(axis.Kind());
}

void TChart::LayoutAxis(TChartAxis& axis) const {
    const QRectF& r = FChartRect;
    const double len = axis.Horizontal() ? r.width() : r.height();
    // The percentages run along the plot side from the left or from the top, so 0 to 50 on a
    // vertical axis is the upper half.
    const double s = std::clamp(axis.StartPosition, 0.0, 100.0) / 100;
    const double e = std::clamp(axis.EndPosition, 0.0, 100.0) / 100;
    if (axis.Horizontal()) {
        axis.FStartPos = r.left() + s * len;
        axis.FEndPos = r.left() + e * len;
    } else {
        axis.FStartPos = r.top() + s * len;
        axis.FEndPos = r.top() + e * len;
    }
    // The drawn range rather than Minimum..Maximum, so that an empty range, widened by DrawMin and
    // DrawMax, still gets a step and labels.
    const double lo = axis.DrawMin();
    const double hi = axis.DrawMax();
    const double range = hi - lo;
    double labelsize = TextHeight(axis.LabelsFont);
    // The labelled values are not known before the step is chosen, so the widest horizontal label
    // is estimated from both ends and the middle of the range.
    if (axis.Horizontal())
        labelsize = std::max({TextWidth(axis.LabelsFont, axis.LabelText(lo)), TextWidth(axis.LabelsFont, axis.LabelText(hi)),
                              TextWidth(axis.LabelsFont, axis.LabelText((lo + hi) / 2))});
    // Labels of vertical axes keep at least three label heights apart, horizontal ones two
    // characters, whatever the separation asks: a readable scale first.
    const double fontheight = TextHeight(axis.LabelsFont);
    labelsize = axis.Horizontal() ? labelsize + fontheight : std::max(labelsize, 3 * fontheight);
    // The length is taken without its sign because an EndPosition below StartPosition makes the
    // axis run backwards.
    axis.FStep = ChooseStep(range, std::fabs(axis.FEndPos - axis.FStartPos), labelsize, axis.LabelsSeparation,
                            axis.Increment);
    axis.FLabelValues.clear();
    // The limit bounds the number of labels, and so the loop, when a very small increment is still
    // tiny after all its doublings.
    if (range > 0 && axis.FStep > 0 && range / axis.FStep < 10000) {
        // The first multiple of the step inside the range: 3..27 with step 5 gives 5, 10, 15, 20,
        // 25. The tolerance keeps a multiple that rounding has put a hair below the low end.
        const double first = std::ceil(lo / axis.FStep - 1e-9) * axis.FStep;
        // Adding the step repeatedly gathers rounding errors, so the upper bound has some slack;
        // otherwise the label at the very end of the range could be lost.
        for (double v = first; v <= hi + axis.FStep * 1e-9; v += axis.FStep) axis.FLabelValues.push_back(v);
    }
}

void TChart::Layout(const QRectF& bounds) {
    FBounds = bounds;
    // The ranges come first because the label widths, and through them the plot rectangle, depend
    // on them. After that r shrinks step by step: title, legend, then the room for the axes.
    AdjustAutomaticRanges();
    QRectF r = bounds.adjusted(kMargin, kMargin, -kMargin, -kMargin);
    // Title.
    if (Title.Visible && !Title.Text.empty()) r.setTop(r.top() + TextHeight(Title.Font) * Title.Text.size() + kGap * 2);
    // Legend.
    FLegendRect = QRectF();
    if (Legend.Visible) {
        double w = 0;
        int n = 0;
        for (const auto& s : FSeries)
            if (s->Active && s->ShowInLegend) {
                w = std::max(w, TextWidth(Legend.Font, s->Title));
                ++n;
            }
        if (n > 0) {
            const double lh = TextHeight(Legend.Font) + 2;
            // The margins belong to DrawLegend: its text starts 26 pixels in and leaves 2 at the
            // right, and the 6 added to the height are 3 above and 3 below the rows. Change them
            // together.
            const double lw = w + 30;
            FLegendRect = QRectF(r.right() - lw, r.top(), lw, lh * n + 6);
            // The plot gives up the legend's width and two gaps over its whole height, not just
            // beside the box.
            r.setRight(r.right() - lw - kGap * 2);
        }
    }
    // Room for each drawn axis: ticks, labels and title. The label width of vertical
    // axes depends on their labels, which depend on the plot height: estimate from the
    // range ends first.
    auto room = [this](const TChartAxis& a) {
        if (!AxisDrawn(a)) return 0.0;
        double d = std::max(a.Ticks.Visible ? a.TickLength : 0, a.MinorTicks.Visible ? a.MinorTickLength : 0) + kGap;
        if (a.Labels) {
            if (a.Horizontal()) d += TextHeight(a.LabelsFont) + kGap;
            else {
                double w = std::max(TextWidth(a.LabelsFont, a.LabelText(a.DrawMin())),
                                    TextWidth(a.LabelsFont, a.LabelText(a.DrawMax())));
                // In the first pass these are the labels of the previous layout, or none; in the
                // second they are the ones LayoutAxis has just chosen.
                for (double v : a.FLabelValues) w = std::max(w, TextWidth(a.LabelsFont, a.LabelText(v)));
                d += w + kGap;
            }
        }
        if (!a.Title.Caption.empty()) d += TextHeight(a.Title.Font) + kGap;
        return d;
    };
    // The room depends on the labels and the labels on the plot size. The first pass works from an
    // estimate and fills the label values, and the second places the plot with their true widths
    // and lays the axes out again.
    for (int pass = 0; pass < 2; ++pass) {
        FChartRect = QRectF(QPointF(r.left() + room(LeftAxis), r.top() + room(TopAxis)),
                            QPointF(r.right() - room(RightAxis), r.bottom() - room(BottomAxis)));
        // In very small bounds the axes may need more room than there is. The minimum keeps the
        // plot's width and height positive, at the price of reaching beyond the bounds.
        if (FChartRect.width() < 10) FChartRect.setWidth(10);
        if (FChartRect.height() < 10) FChartRect.setHeight(10);
        for (TAxisKind kind : {TAxisKind::Left, TAxisKind::Top, TAxisKind::Right, TAxisKind::Bottom})
            LayoutAxis(Axis(kind));
    }
    // Labels of horizontal axes stick out half a label beyond the plot: keep room.
}

void TChart::DrawGrid(QPainter& p, const TChartAxis& axis) const {
    if (!AxisDrawn(axis) && !axis.Visible) return;
    const QRectF& r = FChartRect;
    auto line = [&](double pos) {
        if (axis.Horizontal()) p.drawLine(QPointF(pos, r.top()), QPointF(pos, r.bottom()));
        else p.drawLine(QPointF(r.left(), pos), QPointF(r.right(), pos));
    };
    const std::vector<double>& labels = axis.LabelValues();
    if (axis.MinorGrid.Visible && axis.MinorTickCount > 0 && !labels.empty()) {
        p.setPen(DrawPen(axis.MinorGrid));
        // With a step of 10 and three minor ticks the distance is 2.5, so lines fall at 2.5, 5 and
        // 7.5 past each label. DrawAxis divides the step in the same way, which makes minor ticks
        // and minor grid lines meet.
        const double sub = axis.FStep / (axis.MinorTickCount + 1);
        // Starts one step before the first label to cover the stretch between the range's low end
        // and that label; lines outside the drawn range are dropped below.
        for (double v = labels.front() - axis.FStep; v <= labels.back() + axis.FStep; v += axis.FStep)
            for (int k = 1; k <= axis.MinorTickCount; ++k) {
                const double m = v + k * sub;
                if (m >= axis.DrawMin() && m <= axis.DrawMax()) line(axis.CalcPosValue(m));
            }
    }
    // The main grid comes after the minor one and so lies on top where they cross.
    if (axis.Grid.Visible) {
        p.setPen(DrawPen(axis.Grid));
        for (double v : labels) line(axis.CalcPosValue(v));
    }
}

void TChart::DrawAxis(QPainter& p, const TChartAxis& axis) const {
    if (!AxisDrawn(axis)) return;
    const QRectF& r = FChartRect;
    // Where the axis line lies and which way is "outside".
    double base = 0;
    // Distances from the axis line are multiplied by this sign, so one piece of code serves both
    // sides: with the left axis at x = 50, a tick of length 4 runs from 50 to 46.
    double out = 1;
    switch (axis.Kind()) {
        case TAxisKind::Left: base = r.left(); out = -1; break;
        case TAxisKind::Right: base = r.right(); out = 1; break;
        case TAxisKind::Top: base = r.top(); out = -1; break;
        case TAxisKind::Bottom: base = r.bottom(); out = 1; break;
    }
    auto seg = [&](double pos, double from, double to) {
        if (axis.Horizontal()) p.drawLine(QPointF(pos, base + out * from), QPointF(pos, base + out * to));
        else p.drawLine(QPointF(base + out * from, pos), QPointF(base + out * to, pos));
    };
    if (axis.AxisPen.Visible) {
        p.setPen(DrawPen(axis.AxisPen));
        // Only the stretch from StartPosition to EndPosition is drawn, not the whole side of the
        // plot.
        if (axis.Horizontal()) p.drawLine(QPointF(axis.IStartPos(), base), QPointF(axis.IEndPos(), base));
        else p.drawLine(QPointF(base, axis.IStartPos()), QPointF(base, axis.IEndPos()));
    }
    const std::vector<double>& labels = axis.LabelValues();
    if (axis.MinorTicks.Visible && axis.MinorTickCount > 0 && !labels.empty()) {
        p.setPen(DrawPen(axis.MinorTicks));
        const double sub = axis.FStep / (axis.MinorTickCount + 1);
        // The loop begins a step early for the ticks before the first label and includes the last
        // label for those after it. Half a step of slack keeps rounding from losing that last
        // round.
        for (double v = labels.front() - axis.FStep; v <= labels.back() + axis.FStep * 0.5; v += axis.FStep)
            for (int k = 1; k <= axis.MinorTickCount; ++k) {
                const double m = v + k * sub;
                if (m >= axis.DrawMin() && m <= axis.DrawMax()) seg(axis.CalcPosValue(m), 0, axis.MinorTickLength);
            }
    }
    double ticklen = 0;
    if (axis.Ticks.Visible) {
        ticklen = axis.TickLength;
        p.setPen(DrawPen(axis.Ticks));
        for (double v : labels) seg(axis.CalcPosValue(v), 0, axis.TickLength);
    }
    // The longer of the visible kinds of tick decides where the labels begin, so switching the
    // main ticks off moves them closer.
    if (axis.MinorTicks.Visible) ticklen = std::max<double>(ticklen, axis.MinorTickLength);
    double offset = ticklen + kGap;
    if (axis.Labels) {
        const QFont f = ChartQFont(axis.LabelsFont);
        const QFontMetricsF fm(f);
        p.setFont(f);
        p.setPen(TextColor(axis.LabelsFont));
        double maxw = 0;
        for (double v : labels) {
            // The text comes from LabelText, as it did in Layout, so its width matches the room
            // reserved.
            const QString t = QString::fromStdString(axis.LabelText(v));
            const double w = fm.horizontalAdvance(t);
            maxw = std::max(maxw, w);
            const double pos = axis.CalcPosValue(v);
            QRectF box;
            if (axis.Horizontal()) {
                // The box lies wholly outside the plot: below the offset at the bottom, and at the
                // top raised by its own height so that it ends there.
                const double y = out > 0 ? base + offset : base - offset - fm.height();
                box = QRectF(pos - w / 2, y, w, fm.height());
            } else {
                // On the left each label ends at the offset, which lines the numbers up at their
                // right edge; on the right they line up at their left edge.
                const double x = out > 0 ? base + offset : base - offset - w;
                box = QRectF(x, pos - fm.height() / 2, w, fm.height());
            }
            // The box is exactly as wide as the measured text, so clipping to it could shave off
            // edge pixels.
            p.drawText(box, Qt::AlignCenter | Qt::TextDontClip, t);
        }
        // Moves past the tallest or widest label actually drawn, so the title clears them all.
        offset += (axis.Horizontal() ? fm.height() : maxw) + kGap;
    }
    if (!axis.Title.Caption.empty()) {
        const QFont f = ChartQFont(axis.Title.Font);
        const QFontMetricsF fm(f);
        p.setFont(f);
        p.setPen(TextColor(axis.Title.Font));
        const QString t = QString::fromStdString(axis.Title.Caption);
        const double mid = (axis.IStartPos() + axis.IEndPos()) / 2;
        const double w = fm.horizontalAdvance(t);
        if (axis.Horizontal()) {
            const double y = out > 0 ? base + offset : base - offset - fm.height();
            p.drawText(QRectF(mid - w / 2, y, w, fm.height()), Qt::AlignCenter | Qt::TextDontClip, t);
        } else {
            // The text will be turned about its centre, so x is half a text height beyond the
            // offset; its near edge then touches the offset.
            const double x = out > 0 ? base + offset + fm.height() / 2 : base - offset - fm.height() / 2;
            // The shift and rotation must not outlast the title, or whatever is painted next would
            // be turned as well. Around the new origin the box is centred on zero; the left title
            // reads upward, the right one downward.
            p.save();
            p.translate(x, mid);
            p.rotate(out > 0 ? 90 : -90);
            p.drawText(QRectF(-w / 2, -fm.height() / 2, w, fm.height()), Qt::AlignCenter | Qt::TextDontClip, t);
            p.restore();
        }
    }
}

// The one source of a bar's place: DrawSeries paints it, DrawMarks hangs its text on it and
// Clicked tests it, so the three agree. It needs the axis pixels of a layout.
QRectF TChart::BarRect(const TCustomBarSeries& s, std::int32_t i) const {
    const TChartAxis& ha = HorizAxisOf(s);
    const TChartAxis& va = VertAxisOf(s);
    const bool horiz = s.IsHorizontal();
    // Horizontal bars swap the roles of the axes: they are spaced along the vertical one and
    // measure their value along the horizontal one.
    const TChartAxis& posaxis = horiz ? va : ha;
    const TChartAxis& valaxis = horiz ? ha : va;
    double thick = s.CustomBarWidth;
    // Without a fixed width the axis length is shared out among the points: 400 pixels, 8 points
    // and 70 percent give bars 35 pixels thick. One pixel is the least, so a crowded series stays
    // visible.
    if (thick <= 0) thick = std::max(1.0, std::fabs(posaxis.IAxisSize()) / std::max(1, s.Count()) * s.BarWidthPercent / 100);
    const double centre = posaxis.CalcPosValue(horiz ? s.YValue(i) : s.XValue(i));
    const double v = valaxis.CalcPosValue(horiz ? s.XValue(i) : s.YValue(i));
    // Bars without an origin grow from the low end of the drawn range, and so from the edge of the
    // axis.
    const double o = valaxis.CalcPosValue(s.UseOrigin ? s.Origin : valaxis.DrawMin());
    // The near edge is set on a whole pixel, since bars are painted without antialiasing; the
    // thickness itself is not rounded.
    const double a = std::round(centre - thick / 2);
    // Sorting the two ends keeps the size from going negative for values below the origin and on
    // inverted axes; contains and the shapes rely on proper corners.
    if (horiz) return QRectF(QPointF(std::min(o, v), a), QPointF(std::max(o, v), a + thick));
    return QRectF(QPointF(a, std::min(o, v)), QPointF(a + thick, std::max(o, v)));
}

namespace {

// Declared ahead because DrawPointer, which wraps it, comes first.
void DrawPointerShape(QPainter& p, const TSeriesPointer& ptr, QPointF c, QColor fill);

void DrawPointer(QPainter& p, const TSeriesPointer& ptr, QPointF c, QColor fill) {
    // The cross and star shapes switch antialiasing off. Putting it back here keeps the next
    // marker smooth whichever shape was drawn.
    const bool antialiased = p.testRenderHint(QPainter::Antialiasing);
    DrawPointerShape(p, ptr, c, fill);
    p.setRenderHint(QPainter::Antialiasing, antialiased);
}

void DrawPointerShape(QPainter& p, const TSeriesPointer& ptr, QPointF c, QColor fill) {
    const double hx = ptr.HorizSize;
    const double hy = ptr.VertSize;
    // HorizSize and VertSize are half extents: 4 gives a box 8 pixels wide. Clicked accepts the
    // same extent plus one pixel.
    const QRectF box(c.x() - hx, c.y() - hy, 2 * hx, 2 * hy);
    p.setPen(DrawPen(ptr.Pen));
    p.setBrush(fill);
    switch (ptr.Style) {
        case TSeriesPointerStyle::psCircle: p.drawEllipse(box); break;
        case TSeriesPointerStyle::psTriangle:
            p.drawPolygon(QPolygonF({QPointF(c.x(), box.top()), box.bottomRight(), box.bottomLeft()}));
            break;
        case TSeriesPointerStyle::psDownTriangle:
            p.drawPolygon(QPolygonF({box.topLeft(), box.topRight(), QPointF(c.x(), box.bottom())}));
            break;
        case TSeriesPointerStyle::psLeftTriangle:
            p.drawPolygon(QPolygonF({QPointF(box.left(), c.y()), box.topRight(), box.bottomRight()}));
            break;
        case TSeriesPointerStyle::psRightTriangle:
            p.drawPolygon(QPolygonF({box.topLeft(), QPointF(box.right(), c.y()), box.bottomLeft()}));
            break;
        case TSeriesPointerStyle::psCross: {
            p.setRenderHint(QPainter::Antialiasing, false);  // crisp lines of one pixel
            QPen pen = p.pen();
            // A cross consists of lines alone and would vanish without a pen, so the fill colour
            // takes the place of a hidden outline.
            if (pen.style() == Qt::NoPen) pen = QPen(fill);
            p.setPen(pen);
            p.drawLine(QPointF(box.left(), c.y()), QPointF(box.right(), c.y()));
            p.drawLine(QPointF(c.x(), box.top()), QPointF(c.x(), box.bottom()));
            break;
        }
        case TSeriesPointerStyle::psDiagCross:
        case TSeriesPointerStyle::psStar: {
            p.setRenderHint(QPainter::Antialiasing, false);
            QPen pen = p.pen();
            if (pen.style() == Qt::NoPen) pen = QPen(fill);
            p.setPen(pen);
            // The star is the diagonal cross with the upright one added, which is why the two
            // styles share a case.
            p.drawLine(box.topLeft(), box.bottomRight());
            p.drawLine(box.topRight(), box.bottomLeft());
            if (ptr.Style == TSeriesPointerStyle::psStar) {
                p.drawLine(QPointF(box.left(), c.y()), QPointF(box.right(), c.y()));
                p.drawLine(QPointF(c.x(), box.top()), QPointF(c.x(), box.bottom()));
            }
            break;
        }
        case TSeriesPointerStyle::psDiamond:
            p.drawPolygon(QPolygonF({QPointF(c.x(), box.top()), QPointF(box.right(), c.y()), QPointF(c.x(), box.bottom()),
                                     QPointF(box.left(), c.y())}));
            break;
        case TSeriesPointerStyle::psSmallDot:
            // A single point in the fill colour; the marker's sizes and its own pen play no part.
            p.setPen(QPen(fill));
            p.drawPoint(c);
            break;
        case TSeriesPointerStyle::psNothing: break;
        // Styles without a case of their own are drawn as a rectangle.
        default: p.drawRect(box); break;
    }
}

// A bar in its flat shape; `up` tells where the value end lies (top for vertical bars
// above their origin).
void DrawBarShape(QPainter& p, TBarStyle style, const QRectF& r, bool horiz, bool valueatmax, QColor fill) {
    // The value end and the origin end of the bar.
    auto tip = [&]() -> QPointF {
        // For vertical bars valueatmax means the top of the screen, for horizontal ones the right
        // side. It speaks of screen sides, not of larger values, so the caller has to allow for
        // inverted axes.
        if (horiz) return valueatmax ? QPointF(r.right(), r.center().y()) : QPointF(r.left(), r.center().y());
        return valueatmax ? QPointF(r.center().x(), r.top()) : QPointF(r.center().x(), r.bottom());
    };
    // The two corners at the origin end; valueedge gives the two at the value end. The tapering
    // shapes are built from one of these pairs and a single point opposite.
    auto base = [&]() -> std::pair<QPointF, QPointF> {
        if (horiz) return valueatmax ? std::pair{r.topLeft(), r.bottomLeft()} : std::pair{r.topRight(), r.bottomRight()};
        return valueatmax ? std::pair{r.bottomLeft(), r.bottomRight()} : std::pair{r.topLeft(), r.topRight()};
    };
    auto valueedge = [&]() -> std::pair<QPointF, QPointF> {
        if (horiz) return valueatmax ? std::pair{r.topRight(), r.bottomRight()} : std::pair{r.topLeft(), r.bottomLeft()};
        return valueatmax ? std::pair{r.topLeft(), r.topRight()} : std::pair{r.bottomLeft(), r.bottomRight()};
    };
    // Only the brush is set here; the outline uses the pen that the caller has put on the painter.
    p.setBrush(fill);
    switch (style) {
        case TBarStyle::bsPyramid:
        case TBarStyle::bsCone: {
            const auto [b1, b2] = base();
            // Seen flat, a pyramid and a cone are the same triangle, wide at the origin and
            // pointed at the value.
            p.drawPolygon(QPolygonF({b1, tip(), b2}));
            break;
        }
        case TBarStyle::bsInvPyramid: {
            const auto [v1, v2] = valueedge();
            // The tip turned round: the middle of the origin end, so this triangle widens towards
            // the value.
            const QPointF o = horiz ? QPointF(valueatmax ? r.left() : r.right(), r.center().y())
                                    : QPointF(r.center().x(), valueatmax ? r.bottom() : r.top());
            p.drawPolygon(QPolygonF({v1, v2, o}));
            break;
        }
        case TBarStyle::bsEllipse: p.drawEllipse(r); break;
        case TBarStyle::bsCilinder: {
            // Half the thickness as radius turns the ends of a bar longer than it is thick into
            // half circles.
            const double rad = (horiz ? r.height() : r.width()) / 2;
            p.drawRoundedRect(r, rad, rad);
            break;
        }
        case TBarStyle::bsArrow: {
            // A shaft of half the width and a head of the full width, a third of the length.
            const double len = horiz ? r.width() : r.height();
            // The head is one and a half times as long as the bar is thick, but no longer than the
            // bar. At a thickness of 20, a bar of 100 gets a head of 30, and one of 25 is all
            // head.
            const double head = std::min(len, (horiz ? r.height() : r.width()) * 1.5);
            QPolygonF poly;
            if (!horiz) {
                const double w4 = r.width() / 4;
                // The direction from the tip back to the origin. Screen y grows downward, so it is
                // positive for a tip at the top: with the tip at 100 and a head of 30 the neck
                // lies at 130.
                const double s = valueatmax ? 1 : -1;
                const QPointF t = tip();
                const double neck = t.y() + s * head;
                const double b = valueatmax ? r.bottom() : r.top();
                // Seven corners in one round: up one side of the shaft, out to the head's edge,
                // over the tip and back down the other side.
                poly << QPointF(r.center().x() - w4, b) << QPointF(r.center().x() - w4, neck) << QPointF(r.left(), neck)
                     << t << QPointF(r.right(), neck) << QPointF(r.center().x() + w4, neck)
                     << QPointF(r.center().x() + w4, b);
            } else {
                const double h4 = r.height() / 4;
                // The sign is opposite to the vertical case, because a tip at the right has its
                // shaft at smaller x.
                const double s = valueatmax ? -1 : 1;
                const QPointF t = tip();
                const double neck = t.x() + s * head;
                const double b = valueatmax ? r.left() : r.right();
                poly << QPointF(b, r.center().y() - h4) << QPointF(neck, r.center().y() - h4) << QPointF(neck, r.top())
                     << t << QPointF(neck, r.bottom()) << QPointF(neck, r.center().y() + h4)
                     << QPointF(b, r.center().y() + h4);
            }
            p.drawPolygon(poly);
            break;
        }
        case TBarStyle::bsRectGradient: {
            // The colour starts at the left or the bottom and fades to white at the other side,
            // whichever end carries the value.
            QLinearGradient g(horiz ? r.topLeft() : r.bottomLeft(), horiz ? r.topRight() : r.topLeft());
            g.setColorAt(0, fill);
            g.setColorAt(1, Qt::white);
            p.setBrush(g);
            p.drawRect(r);
            break;
        }
        default: p.drawRect(r); break;
    }
}

}  // namespace

void TChart::DrawSeries(QPainter& p, const TChartSeries& s) const {
    if (!s.Active || !s.HasData()) return;
    const std::int32_t n = s.Count();
    if (const auto* bars = dynamic_cast<const TCustomBarSeries*>(&s)) {
        // Bars have straight edges along the pixel grid, which smoothing would blur.
        p.setRenderHint(QPainter::Antialiasing, false);
        const QPen pen = DrawPen(bars->BarPen);
        // A rectangle without an outline needs neither pen nor brush, so it is filled directly.
        const bool plain = bars->BarStyle == TBarStyle::bsRectangle && pen.style() == Qt::NoPen;
        for (std::int32_t i = 0; i < n; ++i) {
            const QRectF r = BarRect(*bars, i);
            const QColor fill = ToQColor(s.DrawColor(i));
            if (plain) {
                p.fillRect(r, fill);
                continue;
            }
            p.setPen(pen);
            const double v = bars->IsHorizontal() ? s.XValue(i) : s.YValue(i);
            const double o = bars->UseOrigin ? bars->Origin : 0;
            const TChartAxis& valaxis = bars->IsHorizontal() ? HorizAxisOf(s) : VertAxisOf(s);
            // Where the value end lies on the screen.
            const bool atmax = bars->IsHorizontal()
                                   ? valaxis.CalcPosValue(v) >= valaxis.CalcPosValue(o)
                                   : valaxis.CalcPosValue(v) <= valaxis.CalcPosValue(o);
            DrawBarShape(p, bars->BarStyle, r, bars->IsHorizontal(), atmax, fill);
        }
        return;
    }
    p.setRenderHint(QPainter::Antialiasing, true);
    // What a series offers decides what is painted: a TCustomSeries has a line and markers, a fast
    // line has only the line, and for any other type both stay null and nothing is drawn.
    const TChartPen* linepen = nullptr;
    const TSeriesPointer* pointer = nullptr;
    if (const auto* custom = dynamic_cast<const TCustomSeries*>(&s)) {
        linepen = &custom->LinePen;
        pointer = &custom->Pointer;
    } else if (const auto* fast = dynamic_cast<const TFastLineSeries*>(&s)) {
        linepen = &fast->LinePen;
    }
    const TChartAxis& ha = HorizAxisOf(s);
    const TChartAxis& va = VertAxisOf(s);
    // A line needs two points; a single one shows through its marker alone.
    if (linepen && linepen->Visible && n > 1) {
        QPen pen = DrawPen(*linepen, s.SeriesColor);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setBrush(Qt::NoBrush);
        if (s.ColorEachPoint) {
            QPointF prev(ha.CalcPosValue(s.XValue(0)), va.CalcPosValue(s.YValue(0)));
            for (std::int32_t i = 1; i < n; ++i) {
                const QPointF cur(ha.CalcPosValue(s.XValue(i)), va.CalcPosValue(s.YValue(i)));
                // A segment takes the colour of the point it ends at, just as Clicked assigns it
                // to that point. The first point's own colour therefore shows on its marker only.
                pen.setColor(ToQColor(s.DrawColor(i)));
                p.setPen(pen);
                p.drawLine(prev, cur);
                prev = cur;
            }
        } else {
            QPolygonF poly;
            poly.reserve(n);
            for (std::int32_t i = 0; i < n; ++i) poly << QPointF(ha.CalcPosValue(s.XValue(i)), va.CalcPosValue(s.YValue(i)));
            p.setPen(pen);
            // One polyline rather than separate segments, so that a dash pattern runs on through
            // the points instead of starting afresh at each.
            p.drawPolyline(poly);
        }
    }
    // Markers come after the line so that they cover it. A marker colour other than clTeeColor
    // applies to all points and overrides their own.
    if (pointer && pointer->Visible) {
        for (std::int32_t i = 0; i < n; ++i) {
            const QColor fill = ToQColor(pointer->Color != clTeeColor ? pointer->Color : s.DrawColor(i));
            DrawPointer(p, *pointer, PointPos(s, i), fill);
        }
    }
}

void TChart::DrawMarks(QPainter& p, const TChartSeries& s) const {
    if (!s.Active || !s.Marks.Visible || !s.HasData()) return;
    const TSeriesMarks& m = s.Marks;
    const QFont f = ChartQFont(m.Font);
    const QFontMetricsF fm(f);
    p.setFont(f);
    p.setRenderHint(QPainter::Antialiasing, false);
    const auto* bars = dynamic_cast<const TCustomBarSeries*>(&s);
    const bool horiz = s.IsHorizontal();
    // A point scrolled or zoomed out of the plot loses its mark too. Two pixels of slack keep the
    // marks of points on the very edge.
    const QRectF clip = FChartRect.adjusted(-2, -2, 2, 2);
    for (std::int32_t i = 0; i < s.Count(); ++i) {
        QPointF anchor = PointPos(s, i);
        if (!clip.contains(anchor)) continue;
        if (bars) {
            const QRectF r = BarRect(*bars, i);
            const double v = horiz ? s.XValue(i) : s.YValue(i);
            const bool atmax = v >= (bars->UseOrigin ? bars->Origin : 0);
            // The mark of a bar hangs on the middle of one end of the painted rectangle instead of
            // the data point, since BarRect rounds the bar's position.
            anchor = horiz ? QPointF(atmax ? r.right() : r.left(), r.center().y())
                           : QPointF(r.center().x(), atmax ? r.top() : r.bottom());
        }
        const QString text = QString::fromStdString(s.MarkText(i));
        // Padding inside the frame: two pixels at each side, one above and one below.
        const double tw = fm.horizontalAdvance(text) + 4;
        const double th = fm.height() + 2;
        const double len = m.ArrowLength;
        QPointF end;
        QRectF box;
        // The sign of ArrowLength picks the side: positive goes right of a horizontal bar and
        // above anything else, negative the other way. With length 8, an anchor at y = 100 and a
        // box 16 high, the arrow ends at 92 and the box covers 76 to 92.
        if (horiz) {
            end = anchor + QPointF(len, 0);
            box = len >= 0 ? QRectF(end.x(), end.y() - th / 2, tw, th) : QRectF(end.x() - tw, end.y() - th / 2, tw, th);
        } else {
            end = anchor - QPointF(0, len);
            box = len >= 0 ? QRectF(end.x() - tw / 2, end.y() - th, tw, th) : QRectF(end.x() - tw / 2, end.y(), tw, th);
        }
        if (m.Arrow.Visible && len != 0) {
            p.setPen(DrawPen(m.Arrow));
            p.drawLine(anchor, end);
        }
        p.setPen(DrawPen(m.Frame));
        p.setBrush(m.Transparent ? QBrush(Qt::NoBrush) : QBrush(ToQColor(m.BackColor)));
        // A transparent box still needs the rectangle when its frame is visible; with neither
        // there is nothing to paint but the text.
        if (!m.Transparent || m.Frame.Visible) p.drawRect(box);
        // The arrow and frame have changed the pen, so the text colour is set again for each mark.
        p.setPen(TextColor(m.Font));
        p.drawText(box, Qt::AlignCenter, text);
    }
}

void TChart::DrawLegend(QPainter& p) const {
    if (FLegendRect.isEmpty()) return;
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(DrawPen(Legend.Frame));
    p.setBrush(ToQColor(Legend.Color));
    p.drawRect(FLegendRect);
    const QFont f = ChartQFont(Legend.Font);
    const double lh = QFontMetricsF(f).height() + 2;
    p.setFont(f);
    double y = FLegendRect.top() + 3;
    for (const auto& s : FSeries) {
        // The same filter as in Layout, which counted the rows; if they differ, rows spill out of
        // the box or leave it partly empty.
        if (!s->Active || !s->ShowInLegend) continue;
        // A patch of 16 by 8 pixels centred in the row. It shows the series colour, even when the
        // points have colours of their own.
        p.fillRect(QRectF(FLegendRect.left() + 5, y + lh / 2 - 4, 16, 8), ToQColor(s->SeriesColor));
        p.setPen(TextColor(Legend.Font));
        p.drawText(QRectF(FLegendRect.left() + 26, y, FLegendRect.width() - 28, lh), Qt::AlignVCenter | Qt::AlignLeft,
                   QString::fromStdString(s->Title));
        y += lh;
    }
}

void TChart::Draw(QPainter& p, const QRectF& bounds) {
    // Each drawing begins with a new layout, so everything below and later calls of PointPos or
    // Clicked use the same pixels. The saved painter state is given back at the end, which leaves
    // the caller's pen, font and clipping as they were.
    Layout(bounds);
    p.save();
    p.fillRect(bounds, ToQColor(Color));
    if (Title.Visible && !Title.Text.empty()) {
        const QFont f = ChartQFont(Title.Font);
        const QFontMetricsF fm(f);
        p.setFont(f);
        // Starts at the margin from which Layout reserved one text height per line. The title is
        // centred on the whole bounds, not on the plot, so the legend does not push it aside.
        double y = bounds.top() + kMargin;
        for (const std::string& line : Title.Text) {
            const QString t = QString::fromStdString(line);
            const double w = fm.horizontalAdvance(t);
            const QRectF box((bounds.left() + bounds.right() - w) / 2 - 2, y, w + 4, fm.height());
            if (Title.Color != clNone) p.fillRect(box, ToQColor(Title.Color));
            p.setPen(TextColor(Title.Font));
            p.drawText(box, Qt::AlignCenter, t);
            y += fm.height();
        }
    }
    // All grids are painted before the first series, so no grid line crosses the data.
    for (TAxisKind kind : {TAxisKind::Left, TAxisKind::Bottom, TAxisKind::Right, TAxisKind::Top})
        if (AxisDrawn(Axis(kind))) DrawGrid(p, Axis(kind));
    p.save();
    // Keeps points beyond a zoomed range from painting over the labels; the extra pixel spares
    // lines that run along the edge.
    p.setClipRect(FChartRect.adjusted(-1, -1, 1, 1));
    for (const auto& s : FSeries) DrawSeries(p, *s);
    p.restore();
    // The series changed this hint in their own saved state; it is set again because the hint
    // restored is whatever the caller's painter had. The axes come after the series and cover the
    // bars' ends.
    p.setRenderHint(QPainter::Antialiasing, false);
    for (TAxisKind kind : {TAxisKind::Left, TAxisKind::Bottom, TAxisKind::Right, TAxisKind::Top}) DrawAxis(p, Axis(kind));
    p.save();
    // Marks may reach out of the plot, for instance above the tallest bar, so they are held to the
    // chart's bounds instead. The legend comes last and lies over any mark that reaches it.
    p.setClipRect(bounds);
    for (const auto& s : FSeries) DrawMarks(p, *s);
    p.restore();
    DrawLegend(p);
    p.restore();
}

}  // namespace qm
