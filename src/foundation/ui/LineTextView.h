#pragma once
// TLineTextView: a read-only text view over a line list, for texts of any size.
//
// The view paints only the lines on screen, straight from the bytes of a
// TEAnsiStringList it does not own, so showing a file of hundreds of megabytes costs
// no copy and no layout of the whole text. Each painted line is decoded as UTF-8, or
// Latin-1 when it is not valid UTF-8; tabs stand at every eighth column; other control
// characters show as blanks. Highlighted stretches (THighlightSpan) are drawn in the
// source-highlight look (dark blue, bold, italic; foundation/ui/RichTextFuncs_u.h).
//
// Places in the text are TTextPos values: a line and a byte offset in it, always at the
// start of a character. The view offers a caret and a selection (mouse, keyboard with
// the usual moves, Shift to extend, Ctrl+A, Ctrl+C), copying to the clipboard, and
// scrolling by lines.
//
// The view reads the list live and never keeps views into it: after the list is
// changed, cleared or reloaded, call TextChanged() (caret, selection and scroll range
// are then fitted to the new text). Until then the view at worst paints stale lines;
// lines beyond the list read as empty.
#include <QAbstractScrollArea>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "foundation/RichTextFuncs_u.h"

namespace qm {

class TEAnsiStringList;

class TLineTextView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit TLineTextView(QWidget* parent = nullptr);
    ~TLineTextView() override;

    // The lines shown (not owned; null shows an empty text). Resets caret, selection,
    // highlights and scrolling.
    void SetLines(const TEAnsiStringList* lines);
    const TEAnsiStringList* Lines() const noexcept { return FLines; }
    std::int32_t LineCount() const noexcept;
    // The list changed: fit caret, selection and scroll range to it and repaint.
    void TextChanged();

    // Highlighted stretches, in text order and not overlapping (as BuildSourceHighlights
    // gives them).
    void SetHighlights(std::vector<THighlightSpan> spans);
    const std::vector<THighlightSpan>& Highlights() const noexcept { return FSpans; }

    // Caret and selection. The selection runs between the anchor and the caret.
    TTextPos CaretPos() const noexcept { return FCaret; }
    TTextPos AnchorPos() const noexcept { return FAnchor; }
    bool HasSelection() const noexcept { return FCaret != FAnchor; }
    TTextPos SelectionStart() const noexcept { return std::min(FCaret, FAnchor); }
    TTextPos SelectionEnd() const noexcept { return std::max(FCaret, FAnchor); }
    // The caret at `pos` (fitted to the text) with an empty selection, scrolled into view.
    void SetCaret(TTextPos pos);
    // Selects from `anchor` to `caret` (both fitted to the text), caret scrolled into view.
    void SetSelection(TTextPos anchor, TTextPos caret);
    void SelectAll();
    // The selected text as shown, lines joined by "\n".
    QString SelectedText() const;
    // Puts the selected text on the clipboard (nothing when the selection is empty).
    void CopySelection() const;
    // The caret's 1-based column in characters of the shown line.
    std::int32_t CaretCharColumn() const;

    // Scrolling: the first line on screen.
    std::int32_t TopLine() const;
    void SetTopLine(std::int32_t line);
    // Number of lines that fit on screen (at least 1).
    std::int32_t VisibleLineCount() const;
    void EnsureCaretVisible();

    // The place nearest to a point of the viewport, and the top-left corner of a place's
    // character cell in viewport coordinates.
    TTextPos PosAt(QPoint point) const;
    QPoint PointOf(TTextPos pos) const;
    int LineHeight() const;
    int CharWidth() const;

signals:
    // After a mouse press and after a key release in the view (the caret may have moved).
    void CaretActivity();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct TLayout;

    TLayout LayoutOf(std::int32_t line) const;
    TTextPos Fitted(TTextPos pos) const;
    std::int32_t LineLength(std::int32_t line) const;
    void MoveCaret(TTextPos pos, bool keepAnchor);
    void UpdateScrollBars();
    void UpdateFontMetrics();
    std::int32_t DisplayColumnOf(TTextPos pos) const;
    TTextPos PosAtColumn(std::int32_t line, std::int32_t column) const;

    const TEAnsiStringList* FLines = nullptr;
    std::vector<THighlightSpan> FSpans;
    TTextPos FCaret;
    TTextPos FAnchor;
    std::int32_t FDesiredColumn = -1;  // display column kept by up and down moves
    std::int32_t FWidestColumns = 0;   // widest line in display columns (an estimate)
    bool FMouseSelecting = false;
    int FLineHeight = 1;
    int FCharWidth = 1;
    int FAscent = 0;
};

}  // namespace qm
