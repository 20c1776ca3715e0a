#pragma once
// Colours, fonts and pens as the program's files hold them (options, schemes, chart
// styles), with Windows fields (character set, pixels per inch, pen mode, system
// colours) kept as read; they are mapped to Qt only where something is drawn (ToQFont,
// ToQPen, ToQColor). The chart model and every file format share these records.
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QString>

#include <cstdint>

namespace qm {

// A colour value: red in the lowest byte, then green, then blue. A value whose
// highest byte is 0xFF names a system colour by its index in the lowest byte.
using TColor = std::int32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;
inline constexpr TColor clWindowText = static_cast<TColor>(0xFF000008u);
inline constexpr TColor clBtnFace = static_cast<TColor>(0xFF00000Fu);
inline constexpr TColor clWindow = static_cast<TColor>(0xFF000005u);
inline constexpr TColor clHighlight = static_cast<TColor>(0xFF00000Du);

// Raster operation of a pen (the byte of the pen record). Values outside the list are
// kept as read and drawn as pmCopy.
enum class TPenMode : std::uint8_t {
    pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
    pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor
};

// Line style of a pen (the byte of the pen record). Values outside the list are kept
// as read and drawn solid.
enum class TPenStyle : std::uint8_t {
    psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame, psUserStyle, psAlternate
};

enum class TFontPitch : std::uint8_t { fpDefault, fpVariable, fpFixed };

// Font style bits of the style byte.
using TFontStyles = std::uint8_t;
inline constexpr TFontStyles fsBold = 1;
inline constexpr TFontStyles fsItalic = 2;
inline constexpr TFontStyles fsUnderline = 4;
inline constexpr TFontStyles fsStrikeOut = 8;

// Windows character sets met in the files (the byte is kept as read whatever it is).
inline constexpr std::uint8_t ANSI_CHARSET = 0;
inline constexpr std::uint8_t DEFAULT_CHARSET = 1;
inline constexpr std::uint8_t SYMBOL_CHARSET = 2;
inline constexpr std::uint8_t RUSSIAN_CHARSET = 204;

// A font as the program's files describe it. The height is the font's own measure
// (pixels at PixelsPerInch; negative means the character height without internal
// leading); the size in points is derived from it, and setting the size sets the
// height, as on the platform the files come from.
struct TFont {
    std::int32_t PixelsPerInch = 96;
    std::uint8_t Charset = DEFAULT_CHARSET;
    TColor Color = clWindowText;
    std::int32_t Height = -11;
    QString Name = QStringLiteral("Tahoma");
    TFontPitch Pitch = TFontPitch::fpDefault;
    TFontStyles Style = 0;

    // Size in points: -Height * 72 / PixelsPerInch, rounded.
    std::int32_t Size() const;
    // Height = -Size * PixelsPerInch / 72, rounded.
    void SetSize(std::int32_t points);

    bool operator==(const TFont&) const = default;
};

struct TPen {
    TColor Color = clBlack;
    TPenMode Mode = TPenMode::pmCopy;
    TPenStyle Style = TPenStyle::psSolid;
    std::int64_t Width = 1;

    bool operator==(const TPen&) const = default;
};

// Windows' MulDiv: a * b / c rounded to the nearest integer (halves away from zero),
// saturated to the 32-bit range; -1 when c is 0.
std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c);

// The colour to draw; system colours become the standard Windows values, clNone is
// transparent.
QColor ToQColor(TColor color);
// The colour value of a Qt colour (alpha dropped).
TColor FromQColor(const QColor& color);
// The Qt font of a font record: family, point size, bold, italic, underline,
// strike-out and fixed pitch. The colour is not part of a QFont (use ToQColor).
QFont ToQFont(const TFont& font);
// Takes family, point size and styles from a Qt font (for example after a font
// dialog) and keeps the record's Windows fields (character set, pixels per inch,
// colour) as they were.
void AssignQFont(TFont& font, const QFont& qfont);
// The Qt pen of a pen record (colour, width, line style). The raster operation is
// not part of a QPen: set ToCompositionMode(pen.Mode) on the painter.
QPen ToQPen(const TPen& pen);
Qt::PenStyle ToQPenStyle(TPenStyle style);
QPainter::CompositionMode ToCompositionMode(TPenMode mode);

}  // namespace qm
