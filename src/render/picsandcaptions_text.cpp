// Measuring and splitting caption texts; drawing a caption on a canvas and into its
// large bitmap.
#include <QFontMetrics>
#include <QPainter>

#include <cstdlib>

#include "foundation/DisplayText.h"
#include "render/picsandcaptions.h"
#include "render/scenefonts.h"

namespace qm {

namespace {

// Measures caption texts, splits them into runs of digits, signs and other characters, and draws
// them. The measured width gets a margin that depends on the font height, and GetBitmapFromCaption
// sizes its image by it. That bitmap holds just two colours, because the caption maps find letters
// by exact comparison with the pen colour. Without usable scene fonts nothing is drawn and the
// bitmap stays null.
TTextSize Widened(TTextSize size, const TFont& font) {
    const std::int64_t h = font.Height;
    // Done in 64 bits so that the lowest 32-bit height has an absolute value. An italic height of
    // -40 adds 2 + 8 = 10 pixels; an upright one below 20 adds none.
    std::int64_t add = std::llabs(h / 20);
    if ((font.Style & fsItalic) != 0) add += std::llabs(h / 5);
    size.cx = static_cast<std::int32_t>(std::min<std::int64_t>(size.cx + add, INT32_MAX / 4));
    return size;
}

}  // namespace

TTextSize TextSize(const std::string& str, const TFont& font) { return Widened(SceneTextExtent(str, font), font); }

TTextSize TextSizeOnAnyCanvas(const std::string& str, const TFont& font, const QPaintDevice* canvas) {
    if (canvas == nullptr || str.empty() || !SceneFontsAvailable()) return TextSize(str, font);
    const QFontMetrics m(SceneQFont(font), canvas);
    return Widened({m.horizontalAdvance(DecodeDisplayText(str)), m.height()}, font);
}

int DetermineSepChar(char ch) {
    if (ch >= '0' && ch <= '9') return 1;
    if (ch == '-' || ch == '+') return 2;
    return 0;
}

bool StringHasSomeDigChars(const std::string& str) {
    bool hasother = false;
    bool hasdigorsign = false;
    bool digitseen = false;
    for (const char ch : str) {
        const int cls = DetermineSepChar(ch);
        if (cls == 0) {
            // Other characters must all come before the first digit: "C12" passes, "12C" fails. A
            // sign alone is enough, so "a-b" passes, while "12" fails for want of another
            // character.
            if (digitseen) return false;
            hasother = true;
        } else {
            hasdigorsign = true;
            if (cls == 1) digitseen = true;
        }
    }
    return hasother && hasdigorsign;
}

bool StringHasAnyDigCharsAnyway(const std::string& str) {
    for (const char ch : str)
        if (DetermineSepChar(ch) == 1) return true;
    return false;
}

std::vector<std::string> GetSepStrings(const std::string& str) {
    std::vector<std::string> runs;
    for (const char ch : str) {
        // A run holds one class, so its first character stands for it: "C12+" gives "C", "12",
        // "+". Joined, the runs give back str.
        if (runs.empty() || DetermineSepChar(runs.back().front()) != DetermineSepChar(ch))
            runs.emplace_back(1, ch);
        else
            runs.back().push_back(ch);
    }
    return runs;
}

TTextSize TCaptionData::CaptionSize() const { return TextSize(ftext, ffont); }

void TCaptionData::DrawOnCanvas(QPainter& canvas, QPoint begpos) const {
    if (ftext.empty() || !SceneFontsAvailable()) return;
    const QFont f = SceneQFont(ffont);
    canvas.setFont(f);
    canvas.setPen(ToQColor(ffont.Color));
    // drawText places the baseline, so the ascent is added to make begpos the top of the text.
    canvas.drawText(QPoint(begpos.x(), begpos.y() + QFontMetrics(f).ascent()), DecodeDisplayText(ftext));
}

TCaptionBitmap TCaptionData::GetBitmapFromCaption() const {
    TCaptionBitmap res;
    if (ftext.empty() || !SceneFontsAvailable()) return res;
    TFont big = ffont;
    // The maps scale by the bitmap's own size, so this height sets the detail of the letters, not
    // their size on the figure.
    big.Height = 80;
    const TTextSize size = TextSize(ftext, big);
    if (size.cx <= 0 || size.cy <= 0) return res;
    const QColor pen = ToQColor(ffont.Color);
    res.pencolor = pen.rgb() | 0xFF000000u;
    // The background must differ from the pen, or the whole image would count as letter.
    const QColor brush = (pen.rgb() & 0x00FFFFFFu) == 0 ? QColor(Qt::white) : QColor(Qt::black);
    res.image = QImage(size.cx, size.cy, QImage::Format_RGB32);
    res.image.fill(brush);
    QPainter painter(&res.image);
    // Smoothed glyphs would have blended border pixels, which the exact colour test would take for
    // background.
    const QFont f = SceneQFont(big, false);
    painter.setFont(f);
    painter.setPen(pen);
    painter.drawText(QPoint(0, QFontMetrics(f).ascent()), DecodeDisplayText(ftext));
    return res;
}

}  // namespace qm
