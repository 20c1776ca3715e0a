// Conversions between IntColor, TColor and fColor, and colour arithmetic.
#include <QColor>
#include <algorithm>
#include <cmath>

#include "platform/random_source.h"
#include "render/declarationsforbitmap.h"

namespace qm {

namespace {

// A channel limited to 0..1, the upper bound first; NaN gives 0.
double ClampChannel(double v) {
    if (!(v >= 0.0)) return 0.0;  // also NaN
    return v > 1.0 ? 1.0 : v;
}

// Round(channel x 255) of a clamped channel, halves to even.
std::uint32_t ChannelByte(double v) {
    return static_cast<std::uint32_t>(std::nearbyint(ClampChannel(v) * 255.0));
}

constexpr std::uint32_t SwapRedBlue(std::uint32_t c) {
    return (c & 0xFF00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu);
}

}  // namespace

IntColor TColorToInt(TColor col) {
    if (col < 0) {
        // A system colour: its low byte indexes the system colour table.
        const auto index = static_cast<std::uint32_t>(col) & 0xFFu;
        const QColor c = ToQColor(static_cast<TColor>(0xFF000000u | index));
        return (static_cast<IntColor>(c.red()) << 16) | (static_cast<IntColor>(c.green()) << 8) |
               static_cast<IntColor>(c.blue());
    }
    return SwapRedBlue(static_cast<std::uint32_t>(col));
}

TColor IntToTColor(IntColor col) { return static_cast<TColor>(SwapRedBlue(col)); }

fColor TColorToF(TColor col) {
    const auto c = static_cast<std::uint32_t>(col);
    return {(c & 0xFFu) / 255.0, ((c >> 8) & 0xFFu) / 255.0, ((c >> 16) & 0xFFu) / 255.0};
}

TColor FColorToT(const fColor& col) {
    return static_cast<TColor>(ChannelByte(col.red) | (ChannelByte(col.green) << 8) |
                               (ChannelByte(col.blue) << 16));
}

fColor IntColorToF(IntColor col) {
    return {((col >> 16) & 0xFFu) / 255.0, ((col >> 8) & 0xFFu) / 255.0, (col & 0xFFu) / 255.0};
}

IntColor FColorToInt(const fColor& col) {
    return (ChannelByte(col.red) << 16) | (ChannelByte(col.green) << 8) | ChannelByte(col.blue);
}

IntColor ColorFromSurface(const tSurface& surf) { return FColorToInt(surf.ambient); }

fColor SurfaceToFColor(const tSurface& surf) { return surf.ambient; }

void NormalColor(fColor& col) {
    col.red = ClampChannel(col.red);
    col.green = ClampChannel(col.green);
    col.blue = ClampChannel(col.blue);
}

IntColor SetIntColorGray(IntColor color) {
    const IntColor g = (((color >> 16) & 0xFFu) + ((color >> 8) & 0xFFu) + (color & 0xFFu)) / 3;
    return (color & 0xFF000000u) | (g << 16) | (g << 8) | g;
}

TColor LightenCol(TColor val) {
    auto c = static_cast<std::uint32_t>(val);
    std::uint32_t res = c & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        std::uint32_t b = (c >> shift) & 0xFFu;
        b = b > 205 ? b - 50 : b + 50;
        res |= b << shift;
    }
    return static_cast<TColor>(res);
}

IntColor RandomIntColor() {
    // Drawn in this order: blue, green, red.
    const auto b = static_cast<IntColor>(std::min(255.0, std::floor(Random() * 256.0)));
    const auto g = static_cast<IntColor>(std::min(255.0, std::floor(Random() * 256.0)));
    const auto r = static_cast<IntColor>(std::min(255.0, std::floor(Random() * 256.0)));
    return (r << 16) | (g << 8) | b;
}

fColor fColor::GetHighColor() const {
    const double m = std::max({red, green, blue});
    if (std::fabs(m) <= 1e-10) return WhiteColor();
    return {red / m, green / m, blue / m};
}

void WatchColorAndKoef(const fColor& sourcecol, fColor& rescol, double& kmult) {
    double m = std::max({sourcecol.red, sourcecol.green, sourcecol.blue});
    if (std::fabs(m) < 1e-10) m = m < 0.0 ? -1e-10 : 1e-10;
    rescol = {sourcecol.red / m, sourcecol.green / m, sourcecol.blue / m};
    kmult = m;
}

IntColor MixIntColors(IntColor col1, IntColor col2, double kcolor1) {
    const double k2 = 1.0 - kcolor1;
    IntColor res = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double b1 = static_cast<double>((col1 >> shift) & 0xFFu);
        const double b2 = static_cast<double>((col2 >> shift) & 0xFFu);
        double v = std::nearbyint(kcolor1 * b1 + k2 * b2);
        // A factor outside 0..1 (or NaN) must not carry into the next byte.
        if (!(v >= 0.0)) v = 0.0;
        if (v > 255.0) v = 255.0;
        res |= static_cast<IntColor>(v) << shift;
    }
    return res;
}

}  // namespace qm
