#pragma once
// Filling text controls with a whole list of lines in one step, and the source text with
// its highlighted source lines (the highlight itself: foundation/RichTextFuncs_u.h).
//
// The source look: every line unchanged in a fixed-width font ("Courier New", or the
// system's fixed-pitch face where it is missing) at 8 points; the highlighted characters
// dark blue (red 0, green 0, blue 200), bold and italic.
#include <QColor>
#include <QFont>
#include <QStringList>
#include <QTextCharFormat>

#include <cstdint>
#include <span>

#include "foundation/RichTextFuncs_u.h"
#include "foundation/arrays.h"

class QPlainTextEdit;
class QTextEdit;

namespace qm {

class TEAnsiStringList;
class TLineTextView;

// The fixed-width 8-point font of source texts.
QFont SourceTextFont();
// The colour of highlighted source characters: red 0, green 0, blue 200.
QColor SourceHighlightColor();
// Dark blue, bold, italic.
QTextCharFormat SourceHighlightFormat();

// Replaces the control's text by the lines (one paragraph per line) in one load.
void AssignMemo(const QStringList& sourcelist, QPlainTextEdit& distmemo);
void AssignMemo(const TEAnsiStringList& sourcelist, QPlainTextEdit& distmemo);
// The same for a rich-text control; the lines are taken as plain text.
void AssignRichEdit(const QStringList& sourcelist, QTextEdit& distedit);
void AssignRichEdit(const TEAnsiStringList& sourcelist, QTextEdit& distedit);

// Fills the control with the lines in the source look and highlights the characters the
// packed source-line records name (BuildSourceHighlights). `selbeg` and `sellast` become
// the first and the last line named by a record (0 and -1 without records). With
// `getsellineslist`, `sellineslist` becomes one flag per line, true for every line a
// record names; otherwise it is not touched. Returns the highlighted stretches.
//
// The line view shows the list itself (it must outlive the view's use of it); the plain
// text control gets a copy of the text.
std::vector<THighlightSpan> AssignRichEditWithSelection(const TEAnsiStringList& sourcelist, TLineTextView& destedit,
                                                        std::span<const std::uint64_t> selectedlines,
                                                        std::int32_t& selbeg, std::int32_t& sellast,
                                                        bool getsellineslist, TBoolArray& sellineslist);
std::vector<THighlightSpan> AssignRichEditWithSelection(const TEAnsiStringList& sourcelist, QPlainTextEdit& destedit,
                                                        std::span<const std::uint64_t> selectedlines,
                                                        std::int32_t& selbeg, std::int32_t& sellast,
                                                        bool getsellineslist, TBoolArray& sellineslist);

}  // namespace qm
