// The chart model: series points, axes ranges and conversions, zoom and scroll, value
// formats.
#include "platform/chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace qm {

// ---------------------------------------------------------------------------------
// Series

std::int32_t TChartSeries::Add(double x, double y, std::string label, TColor color) {
    // The four vectors are parallel: one index addresses the same point in FX, FY, FColors and
    // FLabels, so each insertion goes to the same place in every one. In ascending order an x
    // below the last goes after its equals: adding 2 to {1, 2, 3} gives index 2. The binary search
    // relies on FX being sorted already.
    std::size_t at = FX.size();
    if (XOrder == TChartValueOrder::loAscending && !FX.empty() && x < FX.back())
        at = static_cast<std::size_t>(std::upper_bound(FX.begin(), FX.end(), x) - FX.begin());
    const auto d = static_cast<std::ptrdiff_t>(at);
    FX.insert(FX.begin() + d, x);
    FY.insert(FY.begin() + d, y);
    FColors.insert(FColors.begin() + d, color);
    FLabels.insert(FLabels.begin() + d, std::move(label));
    // The index where the point landed, which need not be the last one. Points behind it have
    // moved up by one, so indices a caller kept for them are stale.
    return static_cast<std::int32_t>(at);
}

void TChartSeries::Clear() {
    FX.clear();
    FY.clear();
    FColors.clear();
    FLabels.clear();
}

void TChartSeries::Delete(std::int32_t index) {
    // An index out of range is ignored; after a removal the later points move down by one.
    if (index < 0 || index >= Count()) return;
    FX.erase(FX.begin() + index);
    FY.erase(FY.begin() + index);
    FColors.erase(FColors.begin() + index);
    FLabels.erase(FLabels.begin() + index);
}

TColor TChartSeries::DrawColor(std::int32_t i) const {
    // clTeeColor stands for "no colour of its own", so such a point falls back to the series
    // colour even with ColorEachPoint set.
    const TColor c = PointColorValue(i);
    return ColorEachPoint && c != clTeeColor ? c : SeriesColor;
}

std::string TChartSeries::MarkText(std::int32_t i) const {
    // An empty label would leave a blank mark, so smsLabel then leaves the switch and shows the
    // number, as smsValue does.
    switch (Marks.Style) {
        case TSeriesMarksStyle::smsXValue: return FormatChartValue(ValueFormat, XValue(i));
        case TSeriesMarksStyle::smsLabel:
            if (!Label(i).empty()) return Label(i);
            break;
        case TSeriesMarksStyle::smsValue: break;
    }
    return FormatChartValue(ValueFormat, MarkValue(i));
}

// ---------------------------------------------------------------------------------
// Axes

TChartAxis::TChartAxis(TAxisKind kind) : FKind(kind) {
    Grid.Style = TPenStyle::psDot;
}

void TChartAxis::SetMinMax(double minimum, double maximum) {
    // With Automatic off, AdjustAutomaticRanges skips the axis and the next layout keeps this
    // range. The bounds are stored unchecked; DrawMin and DrawMax deal with a maximum that is not
    // above the minimum.
    Automatic = false;
    Minimum = minimum;
    Maximum = maximum;
}

double TChartAxis::DrawMin() const { return Maximum > Minimum ? Minimum : Minimum - 1; }
double TChartAxis::DrawMax() const { return Maximum > Minimum ? Maximum : Minimum + 1; }

// Turns the value into a fraction of the drawn range and that into a pixel between the axis ends.
// A left axis of 0..10 between pixels 100 and 300 puts 2 at fraction 0.2, turned round to 0.8, so
// at pixel 260. Nothing is clamped: a value outside the range gives a pixel beyond the ends.
double TChartAxis::CalcPosValue(double value) const {
    const double lo = DrawMin();
    const double hi = DrawMax();
    double f = (value - lo) / (hi - lo);
    // Vertical axes grow upward; inversion turns either round.
    if (!Horizontal()) f = 1 - f;
    if (Inverted) f = 1 - f;
    return FStartPos + f * (FEndPos - FStartPos);
}

// The inverse of CalcPosValue and to be changed together with it: on the same axis pixel 260 gives
// 0.8, turned round to 0.2, and so the value 2.
double TChartAxis::CalcPosPoint(double pixel) const {
    const double size = FEndPos - FStartPos;
    // StartPosition equal to EndPosition gives an axis without length; the fraction 0 then stands
    // in for a division by zero.
    double f = size != 0 ? (pixel - FStartPos) / size : 0;
    if (Inverted) f = 1 - f;
    if (!Horizontal()) f = 1 - f;
    return DrawMin() + f * (DrawMax() - DrawMin());
}

std::string TChartAxis::LabelText(double value) const {
    // A label that is zero within the step's precision shows as zero.
    if (FStep > 0 && std::fabs(value) < FStep * 1e-9) value = 0;
    return FormatChartValue(AxisValuesFormat, value);
}

// ---------------------------------------------------------------------------------
// Chart

TChart::TChart() {
    // Visible alone does not show these two: AxisDrawn also asks for an active series with points
    // on them.
    TopAxis.Visible = true;
    RightAxis.Visible = true;
}

TChart::~TChart() = default;

TChartAxis& TChart::Axis(TAxisKind kind) {
    switch (kind) {
        case TAxisKind::Left: return LeftAxis;
        case TAxisKind::Top: return TopAxis;
        case TAxisKind::Right: return RightAxis;
        case TAxisKind::Bottom: break;
    }
    return BottomAxis;
}

// The cast only reuses the switch above, which changes nothing and returns a reference.
const TChartAxis& TChart::Axis(TAxisKind kind) const { return const_cast<TChart*>(this)->Axis(kind); }

const TChartAxis& TChart::HorizAxisOf(const TChartSeries& s) const {
    // Any setting other than aTopAxis is placed against the bottom axis, including one that
    // SeriesOnAxis counts on both axes.
    return s.HorizAxis == THorizAxis::aTopAxis ? TopAxis : BottomAxis;
}

const TChartAxis& TChart::VertAxisOf(const TChartSeries& s) const {
    return s.VertAxis == TVertAxis::aRightAxis ? RightAxis : LeftAxis;
}

namespace {

bool SeriesOnAxis(const TChartSeries& s, TAxisKind kind) {
    // Each case asks that the series is not bound to the opposite axis, so a series bound to
    // neither side counts for both axes of the pair and widens both ranges.
    switch (kind) {
        case TAxisKind::Top: return s.HorizAxis != THorizAxis::aBottomAxis;
        case TAxisKind::Bottom: return s.HorizAxis != THorizAxis::aTopAxis;
        case TAxisKind::Left: return s.VertAxis != TVertAxis::aRightAxis;
        case TAxisKind::Right: return s.VertAxis != TVertAxis::aLeftAxis;
    }
    return false;
}

}  // namespace

bool TChart::AxisUsed(TAxisKind kind) const {
    return std::any_of(FSeries.begin(), FSeries.end(),
                       [kind](const auto& s) { return s->Active && s->HasData() && SeriesOnAxis(*s, kind); });
}

void TChart::AdjustAutomaticRanges() {
    for (TAxisKind kind : {TAxisKind::Left, TAxisKind::Top, TAxisKind::Right, TAxisKind::Bottom}) {
        TChartAxis& axis = Axis(kind);
        if (!axis.Automatic) continue;
        // Starting with the infinities reversed lets the first finite value replace both. If none
        // turns up, lo stays above hi, which is the test for "no data" below.
        double lo = std::numeric_limits<double>::infinity();
        double hi = -lo;
        for (const auto& sp : FSeries) {
            const TChartSeries& s = *sp;
            if (!s.Active || !s.HasData() || !SeriesOnAxis(s, kind)) continue;
            const std::vector<double>& v = axis.Horizontal() ? s.XValues() : s.YValues();
            for (double d : v) {
                // One infinite value would make the range infinite and the pixel conversion
                // useless, and NaN has no place in an ordering.
                if (!std::isfinite(d)) continue;
                lo = std::min(lo, d);
                hi = std::max(hi, d);
            }
            // Bars reach their origin along their value axis.
            if (const auto* bars = dynamic_cast<const TCustomBarSeries*>(&s);
                bars && bars->UseOrigin && axis.Horizontal() == bars->IsHorizontal()) {
                // Vertical bars with values 5..8 and origin 0 give 0..8 on their vertical axis;
                // their horizontal axis is left to the x values.
                lo = std::min(lo, bars->Origin);
                hi = std::max(hi, bars->Origin);
            }
        }
        if (lo > hi) continue;  // nothing drawn against it: the range stays
        axis.Minimum = lo;
        axis.Maximum = hi;
    }
}

QPointF TChart::PointPos(const TChartSeries& s, std::int32_t i) const {
    return {HorizAxisOf(s).CalcPosValue(s.XValue(i)), VertAxisOf(s).CalcPosValue(s.YValue(i))};
}

std::int32_t TChart::Clicked(const TChartSeries& s, QPointF pos) const {
    if (!s.Active) return -1;
    if (const auto* bars = dynamic_cast<const TCustomBarSeries*>(&s)) {
        // Bars are tried in index order, so of two overlapping ones the lower index wins although
        // the later one is painted on top. BarRect is the rectangle that is painted, here grown by
        // a pixel so that a very thin or flat bar can still be hit.
        for (std::int32_t i = 0; i < s.Count(); ++i)
            if (BarRect(*bars, i).adjusted(-1, -1, 1, 1).contains(pos)) return i;
        return -1;
    }
    const auto* custom = dynamic_cast<const TCustomSeries*>(&s);
    // The marker test is a box around the point whatever the marker's shape. A miss goes on to the
    // line test, so one series can be hit by either.
    if (custom && custom->Pointer.Visible) {
        for (std::int32_t i = 0; i < s.Count(); ++i) {
            const QPointF p = PointPos(s, i);
            if (std::fabs(p.x() - pos.x()) <= custom->Pointer.HorizSize + 1 &&
                std::fabs(p.y() - pos.y()) <= custom->Pointer.VertSize + 1)
                return i;
        }
    }
    const bool line = custom ? custom->LinePen.Visible
                             : (s.Kind() == TSeriesKind::FastLine &&
                                static_cast<const TFastLineSeries&>(s).LinePen.Visible);
    if (!line) return -1;
    // Within 3 pixels of the segment that ends at a point.
    for (std::int32_t i = 0; i < s.Count(); ++i) {
        const QPointF b = PointPos(s, i);
        // The first point has no segment before it; a equals b, and the test becomes the distance
        // to the point itself.
        const QPointF a = i > 0 ? PointPos(s, i - 1) : b;
        const QPointF ab = b - a;
        const double len2 = QPointF::dotProduct(ab, ab);
        // t is where the click projects onto the segment, and clamping it keeps the nearest spot
        // between the ends. For a = (0,0), b = (10,0) and a click at (12,2), t is 1.2, clamped to
        // 1; the offset is (2,2) and its square 8 is within 9, a hit.
        double t = len2 > 0 ? QPointF::dotProduct(pos - a, ab) / len2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        const QPointF d = pos - (a + t * ab);
        if (QPointF::dotProduct(d, d) <= 9) return i;
    }
    return -1;
}

void TChart::ZoomRect(const QRectF& pixels) {
    // Normalizing accepts a rectangle dragged in any direction. One under a pixel wide or high,
    // such as a plain click leaves, does not zoom.
    const QRectF r = pixels.normalized();
    if (r.width() < 1 || r.height() < 1) return;
    // Saved at the first zoom only, so one UndoZoom leaves any number of nested zooms. UndoZoom
    // matches the entries by position, so both loops must go through the axes in the same order.
    if (!FZoomed) {
        FBeforeZoom.clear();
        for (TAxisKind kind : {TAxisKind::Left, TAxisKind::Top, TAxisKind::Right, TAxisKind::Bottom}) {
            const TChartAxis& a = Axis(kind);
            FBeforeZoom.push_back({a.Automatic, a.Minimum, a.Maximum});
        }
    }
    for (TAxisKind kind : {TAxisKind::Left, TAxisKind::Top, TAxisKind::Right, TAxisKind::Bottom}) {
        TChartAxis& a = Axis(kind);
        const double v1 = a.Horizontal() ? a.CalcPosPoint(r.left()) : a.CalcPosPoint(r.top());
        const double v2 = a.Horizontal() ? a.CalcPosPoint(r.right()) : a.CalcPosPoint(r.bottom());
        // On a vertical or an inverted axis the first pixel may hold the larger value, hence the
        // sorting. A left axis of 0..10 over pixels 100..300 and a rectangle from 150 to 200 give
        // 7.5 and 5, stored as 5..7.5.
        a.SetMinMax(std::min(v1, v2), std::max(v1, v2));
    }
    FZoomed = true;
}

void TChart::UndoZoom() {
    // Without a zoom FBeforeZoom may be empty and must not be indexed. Restoring the saved ranges
    // also drops any scrolling done since the first zoom.
    if (!FZoomed) return;
    int k = 0;
    for (TAxisKind kind : {TAxisKind::Left, TAxisKind::Top, TAxisKind::Right, TAxisKind::Bottom}) {
        TChartAxis& a = Axis(kind);
        const TAxisState& st = FBeforeZoom[static_cast<std::size_t>(k++)];
        a.Automatic = st.Automatic;
        a.Minimum = st.Minimum;
        a.Maximum = st.Maximum;
    }
    FZoomed = false;
}

void TChart::Scroll(double dx, double dy) {
    for (TAxisKind kind : {TAxisKind::Left, TAxisKind::Top, TAxisKind::Right, TAxisKind::Bottom}) {
        TChartAxis& a = Axis(kind);
        const double d = a.Horizontal() ? dx : dy;
        // SetMinMax would fix the range, so a purely horizontal drag leaves the vertical axes
        // automatic.
        if (d == 0) continue;
        const double p0 = (a.IStartPos() + a.IEndPos()) / 2;
        // Dragging the picture by d shows what lay -d pixels away.
        const double shift = a.CalcPosPoint(p0 - d) - a.CalcPosPoint(p0);
        // The drawn bounds are used so that an empty range scrolls as it appears: 5..5 moves as
        // 4..6.
        a.SetMinMax(a.DrawMin() + shift, a.DrawMax() + shift);
    }
}

// ---------------------------------------------------------------------------------
// Value formats

namespace {

std::string GroupDigits(const std::string& digits, char sep) {
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A separator goes before a digit when the digits left are a multiple of three: in
        // "1234567" at 6 and at 3 left, giving "1,234,567". The test on i prevents a leading one.
        if (i > 0 && (n - i) % 3 == 0) out += sep;
        out += digits[i];
    }
    return out;
}

}  // namespace

std::string FormatChartValue(std::string_view pattern, double value) {
    // NaN and the infinities have no digits to lay out and return early, without the pattern's
    // prefix or suffix.
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    // Only the first section of "pos;neg;zero" patterns is used.
    if (const std::size_t semi = pattern.find(';'); semi != std::string_view::npos) pattern = pattern.substr(0, semi);
    const std::size_t first = pattern.find_first_of("0#.");
    // Without a digit place there is nowhere to put the number, so the pattern itself is the
    // result.
    if (first == std::string_view::npos) return std::string(pattern);
    std::size_t last = pattern.find_last_of("0#.");
    // An E starts an exponent only with a sign after it, so the E in "0 EUR" remains part of the
    // suffix.
    std::size_t epos = pattern.find_first_of("Ee", first);
    std::int32_t expdigits = 0;
    bool expplus = false;
    std::size_t numend = last + 1;
    if (epos != std::string_view::npos && epos + 1 < pattern.size() &&
        (pattern[epos + 1] == '+' || pattern[epos + 1] == '-')) {
        expplus = pattern[epos + 1] == '+';
        std::size_t k = epos + 2;
        while (k < pattern.size() && pattern[k] == '0') ++k, ++expdigits;
        numend = k;
        // The search for the last digit place ran into the exponent's zeros, so the body is cut
        // back to before the E: "0.00E+00" has the body "0.00" and two exponent digits.
        last = epos - 1;
    } else {
        epos = std::string_view::npos;
    }
    auto unquote = [](std::string_view s) {
        std::string r;
        for (char c : s)
            if (c != '"' && c != '\'') r += c;
        return r;
    };
    const std::string prefix = unquote(pattern.substr(0, first));
    const std::string suffix = unquote(pattern.substr(numend));
    const std::string_view body = pattern.substr(first, last + 1 - first);
    const std::size_t point = body.find('.');
    const std::string_view intpart = body.substr(0, point);
    const std::string_view fracpart = point == std::string_view::npos ? std::string_view() : body.substr(point + 1);
    // Decimals are printed to maxdec and trailing zeros then trimmed down to mindec: "0.0##"
    // allows one to three, so 1.5 is printed as "1.500" and cut to "1.5".
    const auto mindec = static_cast<std::int32_t>(std::count(fracpart.begin(), fracpart.end(), '0'));
    const auto maxdec = mindec + static_cast<std::int32_t>(std::count(fracpart.begin(), fracpart.end(), '#'));
    const auto minint = static_cast<std::int32_t>(std::count(intpart.begin(), intpart.end(), '0'));
    char groupsep = 0;
    if (intpart.find(',') != std::string_view::npos) groupsep = ',';
    else if (intpart.find(' ') != std::string_view::npos) groupsep = ' ';

    std::string exptext;
    if (epos != std::string_view::npos && value != 0) {
        // 1234 has the exponent 3 and the mantissa 1.234. Zero has no logarithm and takes the
        // branch below.
        int e = static_cast<int>(std::floor(std::log10(std::fabs(value))));
        double m = value / std::pow(10.0, e);
        // Rounding may carry the mantissa to 10.
        char probe[64];
        // The mantissa is rounded as it will be printed: with two decimals 9996 gives 9.996, which
        // would print as 10.00. Raising the exponent makes it 0.9996, printed as 1.00 with
        // exponent 4.
        std::snprintf(probe, sizeof probe, "%.*f", maxdec, std::fabs(m));
        if (std::atof(probe) >= 10) {
            ++e;
            m /= 10;
        }
        value = m;
        char eb[32];
        std::snprintf(eb, sizeof eb, "%0*d", std::clamp(expdigits, 1, 9), std::abs(e));
        exptext = std::string(1, pattern[epos]) + (e < 0 ? "-" : (expplus ? "+" : "")) + eb;
    } else if (epos != std::string_view::npos) {
        exptext = std::string(1, pattern[epos]) + (expplus ? "+" : "") + std::string(static_cast<std::size_t>(std::max(expdigits, 1)), '0');
    }

    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*f", maxdec, std::fabs(value));
    std::string text = buf;
    std::string ip = text;
    std::string fp;
    if (const std::size_t dot = text.find('.'); dot != std::string::npos) {
        ip = text.substr(0, dot);
        fp = text.substr(dot + 1);
    }
    while (static_cast<std::int32_t>(fp.size()) > mindec && !fp.empty() && fp.back() == '0') fp.pop_back();
    // Without a required integer digit 0.5 in "#.##" becomes ".5", but a plain zero keeps its "0"
    // so that the text is not empty.
    if (ip == "0" && minint == 0 && !fp.empty()) ip.clear();
    else if (ip == "0" && minint == 0 && fp.empty()) ip = "0";
    while (static_cast<std::int32_t>(ip.size()) < minint) ip.insert(ip.begin(), '0');
    // Tested on the rounded digits, so -0.0004 in "0.000" loses its minus sign. It must come
    // before grouping, whose separators are not zeros.
    const bool iszero = std::all_of(ip.begin(), ip.end(), [](char c) { return c == '0'; }) &&
                        std::all_of(fp.begin(), fp.end(), [](char c) { return c == '0'; });
    // Grouping follows the padding so that padded zeros are grouped too: 12 in "0,000" becomes
    // "0012" and then "0,012".
    if (groupsep) ip = GroupDigits(ip, groupsep);
    std::string out = prefix;
    if (value < 0 && !iszero) out += '-';
    out += ip;
    if (!fp.empty()) out += '.' + fp;
    out += exptext;
    out += suffix;
    return out;
}

QFont ChartQFont(const TFont& font) {
    QFont f = ToQFont(font);
    const std::int32_t points = font.Size();
    // 9 points become 12 pixels, and 8 points 10.67, rounded to 11. The lower bound matters
    // because Qt does not accept a pixel size of zero or less.
    f.setPixelSize(std::clamp(static_cast<int>(std::lround(points * 96.0 / 72.0)), 1, 400));
    return f;
}

}  // namespace qm
