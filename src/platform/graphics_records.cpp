// Font, pen and colour records: their derived values and their mapping to Qt.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

#include "platform/graphics_records.h"

namespace qm {

namespace {

// The standard Windows values of the system colours, by index (0xRRGGBB).
constexpr std::array<std::uint32_t, 31> kSystemColors = {
    0xC8C8C8,  // scroll bar
    0x000000,  // desktop
    0x99B4D1,  // active caption
    0xBFCDDB,  // inactive caption
    0xF0F0F0,  // menu
    0xFFFFFF,  // window
    0x646464,  // window frame
    0x000000,  // menu text
    0x000000,  // window text
    0x000000,  // caption text
    0xB4B4B4,  // active border
    0xF4F7FC,  // inactive border
    0xABABAB,  // application workspace
    0x0078D7,  // highlight
    0xFFFFFF,  // highlight text
    0xF0F0F0,  // button face
    0xA0A0A0,  // button shadow
    0x6D6D6D,  // grey text
    0x000000,  // button text
    0x000000,  // inactive caption text
    0xFFFFFF,  // button highlight
    0x696969,  // 3D dark shadow
    0xE3E3E3,  // 3D light
    0x000000,  // tooltip text
    0xFFFFE1,  // tooltip background
    0x000000,  // (unused)
    0x0066CC,  // hot light
    0xB9D1EA,  // gradient active caption
    0xD7E4F2,  // gradient inactive caption
    0x3399FF,  // menu highlight
    0xF0F0F0,  // menu bar
};

}  // namespace

// The product is formed in 64 bits, where two 32-bit factors cannot overflow.
std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c) {
    if (c == 0) return -1;
    const std::int64_t num = static_cast<std::int64_t>(a) * b;
    std::int64_t q = num / c;
    // The quotient is cut towards zero and the remainder has the sign of num, so the correction
    // steps away from zero: 7 / 2 gives 3 rest 1 and becomes 4, -7 / 2 gives -3 rest -1 and
    // becomes -4.
    const std::int64_t r = num % c;
    // Round halves away from zero.
    if (2 * std::llabs(r) >= std::llabs(static_cast<std::int64_t>(c))) q += ((num < 0) != (c < 0)) ? -1 : 1;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(q, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// The default Height of -11 at 96 pixels per inch gives -792 / 96 = -8.25, rounded to -8, so 8
// points. A positive Height gives a negative size. The smallest 32-bit value has no positive
// counterpart and becomes the largest.
std::int32_t TFont::Size() const {
    const std::int32_t v = MulDiv(Height, 72, PixelsPerInch);
    return v == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max() : -v;
}

// 8 points at 96 pixels per inch give 768 / 72 = 10.67, rounded to 11, so Height becomes -11 and
// Size() returns 8 again.
void TFont::SetSize(std::int32_t points) {
    const std::int32_t v = MulDiv(points, PixelsPerInch, 72);
    Height = v == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max() : -v;
}

QColor ToQColor(TColor color) {
    const auto u = static_cast<std::uint32_t>(color);
    // The two special values come first because their top byte is not 0xFF: read as plain colours,
    // clNone would come out white instead of transparent.
    if (color == clNone) return QColor(Qt::transparent);
    if (color == clDefault) return QColor(Qt::black);
    std::uint32_t bgr = u & 0xFFFFFF;
    // clBtnFace, 0xFF00000F, picks entry 15, 0xF0F0F0. The table holds red in the high byte,
    // unlike TColor, so it is unpacked in the opposite order; an index beyond the table gives
    // black.
    if ((u >> 24) == 0xFF) {
        const std::uint32_t index = u & 0xFF;
        const std::uint32_t rgb = index < kSystemColors.size() ? kSystemColors[index] : 0;
        return QColor(static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>(rgb & 0xFF));
    }
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>(bgr >> 16));
}

// toRgb comes first so that colours held in another model, such as HSV, are converted. The top
// byte of the result is 0, so a system colour passed through ToQColor comes back as a plain
// colour.
TColor FromQColor(const QColor& color) {
    const QColor c = color.toRgb();
    return static_cast<TColor>(static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
                               (static_cast<std::uint32_t>(c.blue()) << 16));
}

QFont ToQFont(const TFont& font) {
    QFont f;
    if (!font.Name.isEmpty()) f.setFamily(font.Name);
    const std::int32_t size = font.Size();
    // Qt accepts only point sizes above 0; with a zero or negative size the font keeps Qt's
    // default size.
    if (size > 0) f.setPointSize(std::min(size, 1000));
    f.setBold((font.Style & fsBold) != 0);
    f.setItalic((font.Style & fsItalic) != 0);
    f.setUnderline((font.Style & fsUnderline) != 0);
    f.setStrikeOut((font.Style & fsStrikeOut) != 0);
    if (font.Pitch == TFontPitch::fpFixed) {
        f.setFixedPitch(true);
        f.setStyleHint(QFont::Monospace);
    }
    return f;
}

void AssignQFont(TFont& font, const QFont& qfont) {
    font.Name = qfont.family();
    // Qt reports -1 for a font whose size was set in pixels; the record's Height then stays as it
    // was.
    if (qfont.pointSize() > 0) font.SetSize(qfont.pointSize());
    TFontStyles style = 0;
    if (qfont.bold()) style |= fsBold;
    if (qfont.italic()) style |= fsItalic;
    if (qfont.underline()) style |= fsUnderline;
    if (qfont.strikeOut()) style |= fsStrikeOut;
    font.Style = style;
    // A QFont knows only fixed or not fixed, so fpVariable is kept when the font is not fixed and
    // only a stale fpFixed is reset.
    if (qfont.fixedPitch()) font.Pitch = TFontPitch::fpFixed;
    else if (font.Pitch == TFontPitch::fpFixed) font.Pitch = TFontPitch::fpDefault;
}

Qt::PenStyle ToQPenStyle(TPenStyle style) {
    switch (style) {
        case TPenStyle::psDash: return Qt::DashLine;
        case TPenStyle::psDot: return Qt::DotLine;
        case TPenStyle::psDashDot: return Qt::DashDotLine;
        case TPenStyle::psDashDotDot: return Qt::DashDotDotLine;
        case TPenStyle::psClear: return Qt::NoPen;
        case TPenStyle::psAlternate: return Qt::DotLine;
        // Takes in psSolid, psInsideFrame and psUserStyle as well as bytes outside the list.
        default: return Qt::SolidLine;
    }
}

QPen ToQPen(const TPen& pen) {
    QPen p(ToQColor(pen.Color));
    // Clamped while still 64-bit, so a huge width read from a file cannot wrap in the cast. Width
    // 0 is Qt's cosmetic pen, one pixel wide at any scale.
    p.setWidth(static_cast<int>(std::clamp<std::int64_t>(pen.Width, 0, 1000)));
    p.setStyle(ToQPenStyle(pen.Style));
    // Must follow setStyle: setting a pattern turns the pen into a custom dash line, and a later
    // setStyle would discard it. Lengths are in pen widths.
    if (pen.Style == TPenStyle::psAlternate) p.setDashPattern({1.0, 1.0});
    return p;
}

// The pen is the source and the picture already drawn is the destination: pmMaskPenNot, for
// instance, keeps the pen's bits where the destination's are 0.
QPainter::CompositionMode ToCompositionMode(TPenMode mode) {
    using CM = QPainter::CompositionMode;
    switch (mode) {
        case TPenMode::pmBlack: return CM::RasterOp_ClearDestination;
        case TPenMode::pmWhite: return CM::RasterOp_SetDestination;
        case TPenMode::pmNop: return CM::CompositionMode_Destination;
        case TPenMode::pmNot: return CM::RasterOp_NotDestination;
        case TPenMode::pmNotCopy: return CM::RasterOp_NotSource;
        case TPenMode::pmMergePenNot: return CM::RasterOp_SourceOrNotDestination;
        case TPenMode::pmMaskPenNot: return CM::RasterOp_SourceAndNotDestination;
        case TPenMode::pmMergeNotPen: return CM::RasterOp_NotSourceOrDestination;
        case TPenMode::pmMaskNotPen: return CM::RasterOp_NotSourceAndDestination;
        case TPenMode::pmMerge: return CM::RasterOp_SourceOrDestination;
        case TPenMode::pmNotMerge: return CM::RasterOp_NotSourceAndNotDestination;
        case TPenMode::pmMask: return CM::RasterOp_SourceAndDestination;
        case TPenMode::pmNotMask: return CM::RasterOp_NotSourceOrNotDestination;
        case TPenMode::pmXor: return CM::RasterOp_SourceXorDestination;
        case TPenMode::pmNotXor: return CM::RasterOp_NotSourceXorDestination;
        // pmCopy and unlisted values blend by alpha, so a transparent clNone pen leaves the
        // picture as it is.
        default: return CM::CompositionMode_SourceOver;
    }
}

}  // namespace qm
