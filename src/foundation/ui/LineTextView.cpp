/*
 * Shows a list of byte-string lines as scrollable, selectable text on a fixed grid of FCharWidth
 * by FLineHeight cells. Positions are kept as a line and a byte offset; LayoutOf turns a line into
 * the tables that painting, clicks and caret moves use to go between bytes, display columns and
 * text units. Input handlers work out a position and pass it to MoveCaret, which fits it to a
 * character start, scrolls to it and requests a repaint. The view keeps only a pointer to the
 * lines, so TextChanged has to follow every change of their content.
 */
#include "foundation/ui/LineTextView.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <climits>

#include "foundation/DisplayText.h"
#include "foundation/EAnsiStringList_u.h"
#include "foundation/ui/RichTextFuncs_u.h"
#include "platform/ui_services.h"

namespace qm {

namespace {

// Tab stops lie at multiples of this, so a tab is 1 to 8 columns wide depending on where it
// begins.
constexpr std::int32_t kTabColumns = 8;

// Tests a single UTF-16 unit. Half of a surrogate pair is neither letter nor number, so a
// character outside the basic plane ends a word.
bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

}  // namespace

// How one line is shown: its display text and where its bytes, display columns and
// text units meet. Display column c shows the character that begins at byte
// colByte[c], drawn from text unit colText[c]; byteCol[b] is the column of the
// character that begins at or contains byte b. The last entries stand for the line end.
struct TLineTextView::TLayout {
    QString text;
    // For "a", tab, "b" this is 0, 1, 8, 9: the tab begins in column 1 and fills up to the stop at
    // 8, and the line end is column 9.
    std::vector<std::int32_t> byteCol;  // bytes + 1 entries
    // For the same line this is 0, then 1 seven times, then 2 and 3: each column of a tab leads
    // back to the tab's byte.
    std::vector<std::int32_t> colByte;  // columns + 1 entries
    // Differs from the column number once a character takes two text units: after one surrogate
    // pair in column 0, column 1 begins at unit 2.
    std::vector<std::int32_t> colText;  // columns + 1 entries
    std::int32_t Columns() const { return static_cast<std::int32_t>(colByte.size()) - 1; }
    std::int32_t Bytes() const { return static_cast<std::int32_t>(byteCol.size()) - 1; }
    // Start of the character after the one at byte b (b a character start).
    std::int32_t NextCharStart(std::int32_t b) const {
        const std::int32_t n = Bytes();
        if (b >= n) return n;
        // The bytes of one character share a column, so the next character starts where the column
        // changes. With a two-byte character at byte 0, byteCol begins 0, 0, 1 and the result is
        // 2.
        std::int32_t next = b + 1;
        while (next < n && byteCol[static_cast<std::size_t>(next)] == byteCol[static_cast<std::size_t>(b)]) ++next;
        return next;
    }
    // Start of the character before byte b.
    std::int32_t PrevCharStart(std::int32_t b) const {
        if (b <= 0) return 0;
        const std::int32_t col = byteCol[static_cast<std::size_t>(b)];
        // The column to the left may be the last one of a tab, and colByte still gives the byte
        // where that tab begins, so a tab is stepped over as a whole.
        return col > 0 ? colByte[static_cast<std::size_t>(col - 1)] : 0;
    }
};

// The font metrics come before the scroll bars, because UpdateScrollBars divides by the line
// height and multiplies by the character width.
TLineTextView::TLineTextView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFont(SourceTextFont());
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    // paintEvent fills the background itself, so Qt need not do it first.
    viewport()->setAutoFillBackground(false);
    UpdateFontMetrics();
    UpdateScrollBars();
}

TLineTextView::~TLineTextView() = default;

std::int32_t TLineTextView::LineCount() const noexcept { return FLines ? FLines->Count() : 0; }

// The length is in bytes, as are all position columns, and not in characters or display columns.
std::int32_t TLineTextView::LineLength(std::int32_t line) const {
    return FLines ? static_cast<std::int32_t>(FLines->AnsiLine(line).size()) : 0;
}

// The list is not copied, so it must stay alive until another list or null is set. Highlights,
// caret, anchor and scroll position all refer to the old text and are reset before the new text is
// measured.
void TLineTextView::SetLines(const TEAnsiStringList* lines) {
    FLines = lines;
    FSpans.clear();
    FCaret = FAnchor = TTextPos{};
    FDesiredColumn = -1;
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    TextChanged();
}

// Call this after the content of the list has changed. Caret and anchor are fitted again because
// their line may be gone or shorter, or their byte may now lie inside a character. The highlights
// stay as they are until SetHighlights or SetLines replaces them.
void TLineTextView::TextChanged() {
    std::size_t widest = 0;
    if (FLines)
        for (const std::string_view line : *FLines) widest = std::max(widest, line.size());
    // The byte count is a cheap first estimate of the width: a character other than a tab takes
    // one column and at least one byte. Lines with tabs can be wider, which paintEvent corrects
    // once they are shown. The cap keeps the cast and the later + 1 within 32 bits.
    FWidestColumns = static_cast<std::int32_t>(std::min<std::size_t>(widest, INT_MAX / 64));
    FCaret = Fitted(FCaret);
    FAnchor = Fitted(FAnchor);
    UpdateScrollBars();
    viewport()->update();
}

// The spans must be in text order and should not overlap, since paintEvent searches them by their
// end and stops at the first one that begins below the line.
void TLineTextView::SetHighlights(std::vector<THighlightSpan> spans) {
    FSpans = std::move(spans);
    viewport()->update();
}

// Walks the bytes and the decoded text side by side, one character at a time, and appends an entry
// per display column. The layout is built anew on each call and costs time in proportion to the
// line length, so callers that need several lookups keep the result.
TLineTextView::TLayout TLineTextView::LayoutOf(std::int32_t line) const {
    TLayout layout;
    const std::string_view bytes = FLines ? FLines->AnsiLine(line) : std::string_view();
    bool utf8 = true;
    const QString decoded = DecodeDisplayText(bytes, &utf8);
    const auto nbytes = static_cast<std::int32_t>(bytes.size());
    layout.byteCol.assign(static_cast<std::size_t>(nbytes) + 1, 0);
    layout.colByte.reserve(static_cast<std::size_t>(nbytes) + 1);
    layout.colText.reserve(static_cast<std::size_t>(nbytes) + 1);
    layout.text.reserve(decoded.size());
    std::int32_t b = 0;
    qsizetype u = 0;
    while (b < nbytes) {
        // One character: its bytes and its text units.
        std::int32_t len = 1;
        qsizetype units = 1;
        // In UTF-8 the lead byte tells the length, and a four-byte character decodes to two text
        // units, a surrogate pair. In any other encoding one byte stands for one unit.
        if (utf8) {
            const auto c = static_cast<unsigned char>(bytes[static_cast<std::size_t>(b)]);
            len = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
            units = len == 4 ? 2 : 1;
        }
        // Keeps the loop below inside byteCol when the lead byte announces more bytes than the
        // line has left.
        len = std::min(len, nbytes - b);
        const auto col = static_cast<std::int32_t>(layout.colByte.size());  // columns so far
        for (std::int32_t k = 0; k < len; ++k) layout.byteCol[static_cast<std::size_t>(b + k)] = col;
        const QChar first = u < decoded.size() ? decoded[u] : QChar(u' ');
        std::int32_t width = 1;
        // With 3 columns already used the tab is 8 - 3 = 5 wide and ends at column 8; with 8 used
        // it is a full 8 wide.
        if (first == u'\t') width = kTabColumns - col % kTabColumns;
        for (std::int32_t k = 0; k < width; ++k) {
            layout.colByte.push_back(b);
            layout.colText.push_back(static_cast<std::int32_t>(layout.text.size()));
            // A tab adds one blank per column, so a piece may begin or end inside it and still map
            // to a text unit. Other control characters become one blank, which keeps the text and
            // the column tables in step.
            if (first == u'\t' || first.unicode() < 0x20 || (first.unicode() >= 0x7F && first.unicode() < 0xA0))
                layout.text.append(u' ');
            else if (k == 0)
                layout.text.append(decoded.mid(u, units));
        }
        b += len;
        u += units;
    }
    // The closing entries let the line end be looked up like any character: byte Bytes() gives
    // column Columns(), and the reverse. For an empty line they are the only entries.
    layout.byteCol[static_cast<std::size_t>(nbytes)] = static_cast<std::int32_t>(layout.colByte.size());
    layout.colByte.push_back(nbytes);
    layout.colText.push_back(static_cast<std::int32_t>(layout.text.size()));
    return layout;
}

// The line is clamped first because the limit for the column depends on it. A column inside a
// character moves back to its start: byte 1 of a two-byte character at the line start becomes 0.
// Column 0 and the line end are character limits already, so they need no layout. Without lines
// the result is the default position.
TTextPos TLineTextView::Fitted(TTextPos pos) const {
    const std::int32_t count = LineCount();
    if (count == 0) return {};
    pos.line = std::clamp(pos.line, 0, count - 1);
    pos.col = std::clamp(pos.col, 0, LineLength(pos.line));
    if (pos.col > 0 && pos.col < LineLength(pos.line)) {
        // Move back to the start of the character.
        const TLayout layout = LayoutOf(pos.line);
        const std::int32_t col = layout.byteCol[static_cast<std::size_t>(pos.col)];
        pos.col = layout.colByte[static_cast<std::size_t>(col)];
    }
    return pos;
}

void TLineTextView::UpdateFontMetrics() {
    const QFontMetrics fm(font());
    // Both sizes are used as divisors, so they must be at least 1 whatever the font reports.
    FLineHeight = std::max(1, fm.lineSpacing());
    FCharWidth = std::max(1, fm.horizontalAdvance(QLatin1Char('M')));
    FAscent = fm.ascent();
}

int TLineTextView::LineHeight() const { return FLineHeight; }
int TLineTextView::CharWidth() const { return FCharWidth; }

// Counts whole lines only, and at least one, so that page steps and scrolling still work in a
// viewport lower than a line.
std::int32_t TLineTextView::VisibleLineCount() const { return std::max(1, viewport()->height() / FLineHeight); }

// Must run again whenever the line count, the widest line, the font or the viewport size changes.
void TLineTextView::UpdateScrollBars() {
    const std::int32_t visible = VisibleLineCount();
    QScrollBar* v = verticalScrollBar();
    // The vertical unit is a line: 100 lines with 30 visible give 0..70, so the last page ends at
    // the last line.
    v->setRange(0, std::max(0, LineCount() - visible));
    v->setPageStep(visible);
    v->setSingleStep(1);
    QScrollBar* h = horizontalScrollBar();
    // The horizontal unit is a pixel. The extra column leaves room for the caret behind the widest
    // line, and the product is formed in 64 bits because it may exceed an int before it is
    // clamped.
    const long long width = static_cast<long long>(FWidestColumns + 1) * FCharWidth;
    h->setRange(0, static_cast<int>(std::clamp<long long>(width - viewport()->width(), 0, INT_MAX)));
    h->setPageStep(std::max(1, viewport()->width()));
    h->setSingleStep(FCharWidth);
}

std::int32_t TLineTextView::TopLine() const { return verticalScrollBar()->value(); }

// The scroll bar limits the value to its range, so callers may pass a line before the first or
// past the last.
void TLineTextView::SetTopLine(std::int32_t line) { verticalScrollBar()->setValue(line); }

// Only the column is clamped here; the line must already be a valid one.
std::int32_t TLineTextView::DisplayColumnOf(TTextPos pos) const {
    const TLayout layout = LayoutOf(pos.line);
    return layout.byteCol[static_cast<std::size_t>(std::clamp(pos.col, 0, layout.Bytes()))];
}

// Any line and column may be passed: both are clamped, so a vertical move past either end of the
// text stays on the first or last line, and a column beyond a short line gives its end.
TTextPos TLineTextView::PosAtColumn(std::int32_t line, std::int32_t column) const {
    if (LineCount() == 0) return {};
    line = std::clamp(line, 0, LineCount() - 1);
    const TLayout layout = LayoutOf(line);
    column = std::clamp(column, 0, layout.Columns());
    const std::int32_t byte = layout.colByte[static_cast<std::size_t>(column)];
    // Inside a wide character (a tab): the nearer of its two edges.
    const std::int32_t begCol = layout.byteCol[static_cast<std::size_t>(byte)];
    if (begCol < column) {
        const std::int32_t next = layout.NextCharStart(byte);
        const std::int32_t endCol = layout.byteCol[static_cast<std::size_t>(next)];
        // A tab covering columns 2 to 7 ends at 8. Column 5 gives 3 * 2 >= 6 and goes behind the
        // tab; column 4 gives 4 < 6 and goes before it.
        return {line, (column - begCol) * 2 >= endCol - begCol ? next : byte};
    }
    return {line, byte};
}

TTextPos TLineTextView::PosAt(QPoint point) const {
    // Division rounds towards zero, so a point just above the viewport would count as the top
    // line. Taking -1 instead gives the line above it, and dragging there scrolls the text up.
    const std::int32_t line = TopLine() + (point.y() >= 0 ? point.y() / FLineHeight : -1);
    const int x = point.x() + horizontalScrollBar()->value();
    // Adding half a cell picks the nearest gap between characters: with 10 pixel cells, x = 14
    // gives column 1 and x = 15 gives column 2.
    const std::int32_t column = std::max(0, (x + FCharWidth / 2) / FCharWidth);
    if (LineCount() == 0) return {};
    // Above the first line means the start of the text, and below the last line its end, whatever
    // the x position.
    if (line < 0) return {0, 0};
    if (line >= LineCount()) return {LineCount() - 1, LineLength(LineCount() - 1)};
    return PosAtColumn(line, column);
}

// The point is in viewport pixels, the top left corner of the cell, and may lie outside the
// visible area.
QPoint TLineTextView::PointOf(TTextPos pos) const {
    return {DisplayColumnOf(pos) * FCharWidth - horizontalScrollBar()->value(), (pos.line - TopLine()) * FLineHeight};
}

void TLineTextView::EnsureCaretVisible() {
    const std::int32_t visible = VisibleLineCount();
    if (FCaret.line < TopLine())
        SetTopLine(FCaret.line);
    else if (FCaret.line >= TopLine() + visible)
        SetTopLine(FCaret.line - visible + 1);
    QScrollBar* h = horizontalScrollBar();
    const int x = DisplayColumnOf(FCaret) * FCharWidth;
    if (x < h->value())
        h->setValue(x);
    else if (x + FCharWidth > h->value() + viewport()->width())
        h->setValue(x + FCharWidth - viewport()->width());
}

// The common end of all caret moves. Without keepAnchor the anchor follows and the selection
// becomes empty. FDesiredColumn is left alone, since vertical moves rely on it; other callers
// reset it themselves.
void TLineTextView::MoveCaret(TTextPos pos, bool keepAnchor) {
    FCaret = Fitted(pos);
    if (!keepAnchor) FAnchor = FCaret;
    EnsureCaretVisible();
    viewport()->update();
}

void TLineTextView::SetCaret(TTextPos pos) {
    FDesiredColumn = -1;
    MoveCaret(pos, false);
}

void TLineTextView::SetSelection(TTextPos anchor, TTextPos caret) {
    FDesiredColumn = -1;
    // The anchor is set before MoveCaret, which is told to keep it and then repaints with both
    // ends in place.
    FAnchor = Fitted(anchor);
    MoveCaret(caret, true);
}

void TLineTextView::SelectAll() {
    const std::int32_t count = LineCount();
    if (count == 0) return;
    FDesiredColumn = -1;
    FAnchor = {0, 0};
    MoveCaret({count - 1, LineLength(count - 1)}, true);
}

// Lines are joined with a line feed, whatever the source used. A selection that ends at column 0
// of a line takes the break before it and nothing of that line.
QString TLineTextView::SelectedText() const {
    QString text;
    if (!HasSelection() || !FLines) return text;
    const TTextPos beg = SelectionStart();
    const TTextPos end = SelectionEnd();
    for (std::int32_t line = beg.line; line <= end.line; ++line) {
        std::string_view bytes = FLines->AnsiLine(line);
        const std::size_t from = line == beg.line ? static_cast<std::size_t>(beg.col) : 0;
        const std::size_t to = line == end.line ? static_cast<std::size_t>(end.col) : bytes.size();
        // Skips the decoding when the line adds no bytes, as for an empty line or a selection end
        // at column 0.
        if (from < to && from < bytes.size()) {
            // Decode the whole line (its encoding is decided per line), then cut.
            bool utf8 = true;
            const QString decoded = DecodeDisplayText(bytes, &utf8);
            // The selection counts bytes while the decoded string counts text units, so both ends
            // are converted before the cut.
            const std::int32_t a = DecodedIndexOfByte(bytes, utf8, static_cast<std::int32_t>(from));
            const std::int32_t b = DecodedIndexOfByte(bytes, utf8, static_cast<std::int32_t>(to));
            text += decoded.mid(a, b - a);
        }
        if (line < end.line) text += u'\n';
    }
    return text;
}

void TLineTextView::CopySelection() const {
    // An empty selection leaves the clipboard as it was.
    if (!HasSelection()) return;
    const QByteArray utf8 = SelectedText().toUtf8();
    Ui().SetClipboardText(std::string(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

// Counts from 1 in the decoded text, so a multi-byte character before the caret does not count
// once per byte as it does in FCaret.col.
std::int32_t TLineTextView::CaretCharColumn() const {
    if (!FLines) return 1;
    const std::string_view bytes = FLines->AnsiLine(FCaret.line);
    bool utf8 = true;
    DecodeDisplayText(bytes, &utf8);
    return DecodedIndexOfByte(bytes, utf8, FCaret.col) + 1;
}

// For each visible line this draws the selection bar, then the text in pieces of uniform look on
// top of it, and the caret last of all.
void TLineTextView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QPalette pal = palette();
    painter.fillRect(event->rect(), pal.base());
    const std::int32_t count = LineCount();
    const int xoff = horizontalScrollBar()->value();
    const int width = viewport()->width();
    const std::int32_t top = TopLine();
    // One row more than fits, for the line cut off at the bottom edge.
    const std::int32_t rows = viewport()->height() / FLineHeight + 1;
    const TTextPos selBeg = SelectionStart();
    const TTextPos selEnd = SelectionEnd();
    const QFont normalFont = font();
    QFont highlightFont = normalFont;
    highlightFont.setBold(true);
    highlightFont.setItalic(true);
    const QColor textColor = pal.color(QPalette::Text);
    const QColor selText = pal.color(QPalette::HighlightedText);
    const QColor highlightColor = SourceHighlightColor();
    // Only columns near the viewport are drawn, which keeps very long lines cheap. With 10 pixel
    // cells, an offset of 25 and a width of 100, the limits are 1 and 13, the second exclusive,
    // which includes the cells cut by either edge.
    const std::int32_t firstCol = std::max(0, xoff / FCharWidth - 1);
    const std::int32_t lastCol = (xoff + width) / FCharWidth + 1;

    // First stretch that may reach the top line.
    auto span = std::lower_bound(FSpans.begin(), FSpans.end(), TTextPos{top, 0},
                                 [](const THighlightSpan& s, const TTextPos& p) { return s.end < p; });
    std::int32_t widest = FWidestColumns;
    for (std::int32_t line = top; line < std::min(count, top + rows); ++line) {
        const int y = (line - top) * FLineHeight;
        const TLayout layout = LayoutOf(line);
        widest = std::max(widest, layout.Columns());
        const std::int32_t nbytes = layout.Bytes();
        // Byte ranges of this line that are highlighted, and the selected range.
        std::vector<std::pair<std::int32_t, std::int32_t>> marks;
        while (span != FSpans.end() && span->end.line < line) ++span;
        // Works on a copy of the iterator, because a span that covers several lines is needed
        // again for the next one.
        for (auto s = span; s != FSpans.end() && s->beg.line <= line; ++s) {
            // Spans may be older than the text, so their columns are limited to the line's present
            // length before they index the layout.
            const std::int32_t a = s->beg.line < line ? 0 : std::min(s->beg.col, nbytes);
            const std::int32_t b = s->end.line > line ? nbytes : std::min(s->end.col, nbytes);
            if (a < b) marks.emplace_back(a, b);
        }
        std::int32_t sa = 0;
        std::int32_t sb = 0;
        // When the line has no selection, sa and sb both stay 0, which adds no new cut and makes
        // no piece selected. An empty line inside the selection still shows a bar one cell wide
        // for its break.
        if (selBeg != selEnd && selBeg.line <= line && selEnd.line >= line) {
            sa = selBeg.line < line ? 0 : std::min(selBeg.col, nbytes);
            sb = selEnd.line > line ? nbytes : std::min(selEnd.col, nbytes);
            const int x0 = layout.byteCol[static_cast<std::size_t>(sa)] * FCharWidth - xoff;
            int x1 = layout.byteCol[static_cast<std::size_t>(sb)] * FCharWidth - xoff;
            if (selEnd.line > line) x1 += FCharWidth;  // the line break is selected too
            painter.fillRect(QRect(x0, y, x1 - x0, FLineHeight), pal.brush(QPalette::Highlight));
        }
        // Cut the line where the look changes and draw each piece.
        std::vector<std::int32_t> cuts{0, nbytes, sa, sb};
        for (const auto& [a, b] : marks) {
            cuts.push_back(a);
            cuts.push_back(b);
        }
        // With 10 bytes, a highlight over 2..5 and a selection over 4..8, the cuts are 0, 2, 4, 5,
        // 8, 10. No piece crosses a change of look, so testing its first byte is enough; 4..5 gets
        // the highlight font in the selected text colour.
        std::sort(cuts.begin(), cuts.end());
        cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
        for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
            const std::int32_t a = cuts[k];
            const std::int32_t b = cuts[k + 1];
            std::int32_t ca = layout.byteCol[static_cast<std::size_t>(a)];
            std::int32_t cb = layout.byteCol[static_cast<std::size_t>(b)];
            ca = std::max(ca, firstCol);
            cb = std::min(cb, lastCol);
            if (ca >= cb) continue;
            const bool highlighted = std::any_of(marks.begin(), marks.end(), [a](const auto& m) {
                return a >= m.first && a < m.second;
            });
            const bool selected = a >= sa && a < sb;
            painter.setFont(highlighted ? highlightFont : normalFont);
            painter.setPen(selected ? selText : highlighted ? highlightColor : textColor);
            const std::int32_t ta = layout.colText[static_cast<std::size_t>(ca)];
            const std::int32_t tb = layout.colText[static_cast<std::size_t>(cb)];
            // Each piece starts at its own grid column, so a difference in glyph widths in one
            // piece does not shift the next.
            painter.drawText(QPoint(ca * FCharWidth - xoff, y + FAscent), layout.text.mid(ta, tb - ta));
        }
    }
    if (hasFocus() && FCaret.line >= top && FCaret.line < top + rows) {
        const QPoint p = PointOf(FCaret);
        painter.fillRect(QRect(p.x(), p.y(), 1, FLineHeight), textColor);
    }
    // The width only grows here, and TextChanged sets it back to the estimate, so repeated
    // painting settles instead of changing the scroll range each time.
    if (widest > FWidestColumns) {
        // A line with tabs or wide text is wider than its bytes said.
        FWidestColumns = widest;
        UpdateScrollBars();
    }
}

void TLineTextView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The page steps and both ranges depend on the viewport size.
    UpdateScrollBars();
}

void TLineTextView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        CopySelection();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
        return;
    }
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const std::int32_t count = LineCount();
    // The cases below take the caret's line to exist, so an empty view leaves the key to the base
    // class.
    if (count == 0) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    TTextPos pos = FCaret;
    bool vertical = false;
    switch (event->key()) {
        case Qt::Key_Left:
            if (pos.col > 0)
                pos.col = LayoutOf(pos.line).PrevCharStart(pos.col);
            else if (pos.line > 0)
                pos = {pos.line - 1, LineLength(pos.line - 1)};
            break;
        case Qt::Key_Right:
            if (pos.col < LineLength(pos.line))
                pos.col = LayoutOf(pos.line).NextCharStart(pos.col);
            else if (pos.line + 1 < count)
                pos = {pos.line + 1, 0};
            break;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: {
            vertical = true;
            // The column is remembered at the first vertical move and kept for the following ones.
            // Going from column 40 through a line of 5 characters to a long one therefore returns
            // to column 40.
            if (FDesiredColumn < 0) FDesiredColumn = DisplayColumnOf(FCaret);
            const std::int32_t page = VisibleLineCount();
            const std::int32_t step = event->key() == Qt::Key_Up       ? -1
                                      : event->key() == Qt::Key_Down   ? 1
                                      : event->key() == Qt::Key_PageUp ? -page
                                                                       : page;
            pos = PosAtColumn(pos.line + step, FDesiredColumn);
            // The view moves by the same step as the caret, so the caret keeps its row on the
            // screen unless an end of the text is reached.
            if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) SetTopLine(TopLine() + step);
            break;
        }
        case Qt::Key_Home:
            pos = ctrl ? TTextPos{0, 0} : TTextPos{pos.line, 0};
            break;
        case Qt::Key_End:
            pos = ctrl ? TTextPos{count - 1, LineLength(count - 1)} : TTextPos{pos.line, LineLength(pos.line)};
            break;
        default:
            QAbstractScrollArea::keyPressEvent(event);
            return;
    }
    // A horizontal move ends the run of vertical ones, and the next Up or Down takes its column
    // afresh.
    if (!vertical) FDesiredColumn = -1;
    MoveCaret(pos, shift);
}

void TLineTextView::keyReleaseEvent(QKeyEvent* event) {
    QAbstractScrollArea::keyReleaseEvent(event);
    // Sent for each key release that arrives here, even when the caret has not moved. Key presses
    // send nothing, so a key held down reports no separate signal from keyPressEvent.
    emit CaretActivity();
}

void TLineTextView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    FDesiredColumn = -1;
    FMouseSelecting = true;
    // With Shift the old anchor stays, and the click extends the selection instead of starting a
    // new one.
    MoveCaret(PosAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
    emit CaretActivity();
}

void TLineTextView::mouseMoveEvent(QMouseEvent* event) {
    // Only a drag that began with a press in this view selects, not a move with the button held
    // after a double click.
    if (!FMouseSelecting || !(event->buttons() & Qt::LeftButton)) return;
    MoveCaret(PosAt(event->position().toPoint()), true);
}

void TLineTextView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) FMouseSelecting = false;
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void TLineTextView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || LineCount() == 0) return;
    const TTextPos at = PosAt(event->position().toPoint());
    const TLayout layout = LayoutOf(at.line);
    // Looks at the display text, where tabs and control characters are blanks, so these end a
    // word.
    auto isWordAt = [&layout](std::int32_t byte) {
        const std::int32_t col = layout.byteCol[static_cast<std::size_t>(byte)];
        const std::int32_t unit = layout.colText[static_cast<std::size_t>(col)];
        return unit < layout.text.size() && IsWordChar(layout.text[unit]);
    };
    std::int32_t beg = at.col;
    std::int32_t end = at.col;
    // Both ends grow by whole characters. If no word character follows the position, the two stay
    // equal and the double click leaves just the caret there.
    if (end < layout.Bytes() && isWordAt(end)) {
        while (end < layout.Bytes() && isWordAt(end)) end = layout.NextCharStart(end);
        while (beg > 0 && isWordAt(layout.PrevCharStart(beg))) beg = layout.PrevCharStart(beg);
    }
    // The button is still down at this point; with the flag cleared, a small move before the
    // release does not alter the selected word.
    FMouseSelecting = false;
    SetSelection({at.line, beg}, {at.line, end});
    emit CaretActivity();
}

void TLineTextView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // The caret is drawn only while the view has the focus, so gaining or losing it needs a
    // repaint.
    viewport()->update();
}

void TLineTextView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void TLineTextView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    // A new font changes the cell size, on which the number of visible lines and the horizontal
    // range depend, so the metrics are taken before the scroll bars are set.
    if (event->type() == QEvent::FontChange) {
        UpdateFontMetrics();
        UpdateScrollBars();
        viewport()->update();
    }
}

}  // namespace qm
