#include "foundation/ui/RichTextFuncs_u.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "foundation/DisplayText.h"
#include "foundation/EAnsiStringList_u.h"
#include "foundation/ui/LineTextView.h"

namespace qm {

namespace {

QString JoinLines(const QStringList& lines) { return lines.join(u'\n'); }

QString JoinLines(const TEAnsiStringList& lines) {
    QString text;
    for (int i = 0; i < lines.Count(); ++i) {
        if (i > 0) text += u'\n';
        text += DecodeDisplayText(lines[i]);
    }
    return text;
}

TSourceHighlights Highlights(const TEAnsiStringList& sourcelist, std::span<const std::uint64_t> selectedlines,
                             std::int32_t& selbeg, std::int32_t& sellast, bool getsellineslist,
                             TBoolArray& sellineslist) {
    TSourceHighlights h = BuildSourceHighlights(sourcelist, selectedlines, getsellineslist ? &sellineslist : nullptr);
    selbeg = h.selbeg;
    sellast = h.sellast;
    return h;
}

}  // namespace

QFont SourceTextFont() {
    QFont font(QStringLiteral("Courier New"));
    font.setPointSize(8);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    if (!QFontInfo(font).fixedPitch()) {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSize(8);
    }
    return font;
}

QColor SourceHighlightColor() { return QColor(0, 0, 200); }

QTextCharFormat SourceHighlightFormat() {
    QTextCharFormat format;
    format.setForeground(SourceHighlightColor());
    format.setFontWeight(QFont::Bold);
    format.setFontItalic(true);
    return format;
}

void AssignMemo(const QStringList& sourcelist, QPlainTextEdit& distmemo) { distmemo.setPlainText(JoinLines(sourcelist)); }

void AssignMemo(const TEAnsiStringList& sourcelist, QPlainTextEdit& distmemo) {
    distmemo.setPlainText(JoinLines(sourcelist));
}

void AssignRichEdit(const QStringList& sourcelist, QTextEdit& distedit) { distedit.setPlainText(JoinLines(sourcelist)); }

void AssignRichEdit(const TEAnsiStringList& sourcelist, QTextEdit& distedit) {
    distedit.setPlainText(JoinLines(sourcelist));
}

std::vector<THighlightSpan> AssignRichEditWithSelection(const TEAnsiStringList& sourcelist, TLineTextView& destedit,
                                                        std::span<const std::uint64_t> selectedlines,
                                                        std::int32_t& selbeg, std::int32_t& sellast,
                                                        bool getsellineslist, TBoolArray& sellineslist) {
    TSourceHighlights h = Highlights(sourcelist, selectedlines, selbeg, sellast, getsellineslist, sellineslist);
    destedit.setFont(SourceTextFont());
    destedit.SetLines(&sourcelist);
    destedit.SetHighlights(h.spans);
    return std::move(h.spans);
}

std::vector<THighlightSpan> AssignRichEditWithSelection(const TEAnsiStringList& sourcelist, QPlainTextEdit& destedit,
                                                        std::span<const std::uint64_t> selectedlines,
                                                        std::int32_t& selbeg, std::int32_t& sellast,
                                                        bool getsellineslist, TBoolArray& sellineslist) {
    TSourceHighlights h = Highlights(sourcelist, selectedlines, selbeg, sellast, getsellineslist, sellineslist);
    destedit.setFont(SourceTextFont());
    destedit.setPlainText(JoinLines(sourcelist));
    QTextDocument* doc = destedit.document();
    auto position = [&](TTextPos p) {
        const QTextBlock block = doc->findBlockByNumber(p.line);
        const std::string_view bytes = sourcelist.AnsiLine(p.line);
        bool utf8 = true;
        DecodeDisplayText(bytes, &utf8);
        return block.position() + DecodedIndexOfByte(bytes, utf8, p.col);
    };
    const QTextCharFormat format = SourceHighlightFormat();
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    for (const THighlightSpan& span : h.spans) {
        if (span.beg == span.end) continue;
        cursor.setPosition(position(span.beg));
        cursor.setPosition(position(span.end), QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(format);
    }
    cursor.endEditBlock();
    return std::move(h.spans);
}

}  // namespace qm
