// The five-colour maps that turn a number in 0..1 into a colour.
#include <QColor>
#include <QPainter>
#include <QPen>
#include <array>
#include <cmath>

#include "render/declarationsforbitmap.h"

namespace qm {

namespace {

constexpr std::array<TColor, 5> kStandColors = {0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFF00, 0x00FF00};
constexpr std::array<TColor, 5> kExtendedStandColors = {0x50C8FF, 0xA0E6E6, 0x64C864, 0xDCC800,
                                                        0xFA6400};

// The interval 0..3 of val (boundaries 0.25, 0.5, 0.75 belong to the lower interval)
// and the local fraction t in it. val lies in 0..1.
void FindInterval(double val, int& interval, double& t) {
    if (val <= 0.25) {
        interval = 0;
    } else if (val <= 0.5) {
        interval = 1;
    } else if (val <= 0.75) {
        interval = 2;
    } else {
        interval = 3;
    }
    t = (val - 0.25 * interval) * 4.0;
}

fColor Blend(const std::array<fColor, 5>& cols, int interval, double t) {
    return SumColors(MultColor(cols[interval], 1.0 - t), MultColor(cols[interval + 1], t));
}

// val limited to 0..1; NaN gives 0.
double ClampUnit(double val) {
    if (!(val >= 0.0)) return 0.0;
    return val > 1.0 ? 1.0 : val;
}

}  // namespace

TColorMapRec StandColorMapRec = [] {
    TColorMapRec m;
    m.SetStandMap();
    return m;
}();

bool TColorMapRec::SetRangeIntColors(const std::array<IntColor, 5>& cols) {
    if (cols == rangeintcolors) return false;
    rangeintcolors = cols;
    for (int i = 0; i < 5; ++i) rangecolors[i] = IntColorToF(rangeintcolors[i]);
    return true;
}

bool TColorMapRec::DefineColorsRangeByTColors(std::span<const TColor> newrangecolors) {
    if (newrangecolors.size() != 5) return false;
    std::array<IntColor, 5> cols{};
    for (int i = 0; i < 5; ++i) cols[i] = TColorToInt(newrangecolors[i]);
    return SetRangeIntColors(cols);
}

bool TColorMapRec::DefineColorsRangesBySurfaces(std::span<const tSurface> newrangesurfaces) {
    if (newrangesurfaces.size() != 5) return false;
    std::array<IntColor, 5> cols{};
    for (int i = 0; i < 5; ++i) cols[i] = ColorFromSurface(newrangesurfaces[i]);
    return SetRangeIntColors(cols);
}

fColor TColorMapRec::GetFColorFromRange(double val) const {
    int interval = 0;
    double t = 0.0;
    FindInterval(ClampUnit(val), interval, t);
    return Blend(rangecolors, interval, t);
}

void TColorMapRec::SetStandMap() { DefineColorsRangeByTColors(kStandColors); }

bool TExtendedColorMapRec::DefineColorsRangeByTColors(std::span<const TColor> newrangecolors) {
    const bool changed = TColorMapRec::DefineColorsRangeByTColors(newrangecolors);
    if (changed) FSmothingType = TColorIntervalsSmoothingType::cistFullSmoothing;
    return changed;
}

bool TExtendedColorMapRec::DefineColorsRangesBySurfaces(std::span<const tSurface> newrangesurfaces) {
    const bool changed = TColorMapRec::DefineColorsRangesBySurfaces(newrangesurfaces);
    if (changed) FSmothingType = TColorIntervalsSmoothingType::cistFullSmoothing;
    return changed;
}

void TExtendedColorMapRec::SetStandMap() { DefineColorsRangeByTColors(kExtendedStandColors); }

fColor TExtendedColorMapRec::GetFColorFromRange(double val) const {
    if (FWithCycles && std::isfinite(val)) {
        val -= std::floor(val);
    }
    val = ClampUnit(val);
    if (FSmothingType == TColorIntervalsSmoothingType::cistNoSmoothing) {
        return rangecolors[static_cast<int>(std::floor(val * 4.9999999999))];
    }
    int interval = 0;
    double t = 0.0;
    FindInterval(val, interval, t);
    if (FSmothingType == TColorIntervalsSmoothingType::cist5Subintervals) {
        t = (std::floor(t * 4.9999999999) + 0.5) * 0.2;
    }
    return Blend(rangecolors, interval, t);
}

IntColor TExtendedColorMapRec::GetColorFromRange(double val) const {
    return FColorToInt(GetFColorFromRange(val));
}

void TExtendedColorMapRec::DrawMapOnCanvas(QPainter& canvas, int imagewidth, int imageheight) const {
    if (imagewidth <= 0 || imageheight <= 0) return;
    const double span = imagewidth > 1 ? static_cast<double>(imagewidth - 1) : 1.0;
    for (int i = 0; i < imagewidth; ++i) {
        const IntColor c = GetColorFromRange(i / span);
        const QColor qc(static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                        static_cast<int>(c & 0xFF));
        QPen pen(qc);
        pen.setWidth(1);
        pen.setCosmetic(true);
        canvas.setPen(pen);
        canvas.drawPoint(i, 0);
        // The line stops short of its end pixel, as the window system's lines do.
        if (imageheight > 2) canvas.drawLine(i, 0, i, imageheight - 2);
    }
}

fColor ColorFromPreDefinedRange(double k) { return StandColorMapRec.GetFColorFromRange(k); }

bool DefineColorsRangeBySurfaces(std::span<const tSurface> newrangesurfaces) {
    return StandColorMapRec.DefineColorsRangesBySurfaces(newrangesurfaces);
}

bool DefineColorsRangeByTColors(std::span<const TColor> newrangecolors) {
    return StandColorMapRec.DefineColorsRangeByTColors(newrangecolors);
}

}  // namespace qm
