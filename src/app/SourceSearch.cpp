/*
 * Finds where a string occurs in a list of lines, where blocks of flagged lines begin, and which
 * lines form closed sections. Both text searches build a matcher once and ask it line by line,
 * going down or up; the results are byte offsets even when the comparison ran on decoded text.
 * Nothing is kept between calls, so the caller passes in the place to continue from.
 */
#include "app/SourceSearch.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <string_view>

#include "foundation/DisplayText.h"
#include "foundation/EAnsiStringList_u.h"

namespace qm {

namespace {

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Finds a search text in single lines, from a given byte offset on.
class TLineMatcher {
public:
    explicit TLineMatcher(const QString& text) : FText(text) {
        const QByteArray utf8 = text.toUtf8();
        FAscii = IsAsciiText(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
        if (FAscii) {
            FNeedle.assign(utf8.constData(), static_cast<std::size_t>(utf8.size()));
            // Folded once here, so that Find has to fold only the line's side.
            std::transform(FNeedle.begin(), FNeedle.end(), FNeedle.begin(), FoldAscii);
        }
    }

    bool Empty() const { return FText.isEmpty(); }

    // The first occurrence in `line` starting at or after byte `from`: its byte range.
    std::optional<std::pair<std::int32_t, std::int32_t>> Find(std::string_view line, std::int32_t from) const {
        // An offset equal to the length is allowed and leaves an empty rest; a larger one would
        // put the iterator past the end. The callers here pass no negative offset.
        if (from > static_cast<std::int32_t>(line.size())) return std::nullopt;
        if (FAscii) {
            const auto it = std::search(line.begin() + from, line.end(), FNeedle.begin(), FNeedle.end(),
                                        [](char a, char b) { return FoldAscii(a) == b; });
            if (it == line.end()) return std::nullopt;
            const auto beg = static_cast<std::int32_t>(it - line.begin());
            return std::pair{beg, beg + static_cast<std::int32_t>(FNeedle.size())};
        }
        if (IsAsciiText(line)) return std::nullopt;  // a non-ASCII text cannot match
        bool utf8 = true;
        const QString shown = DecodeDisplayText(line, &utf8);
        // The search runs on decoded characters, so the offset is turned into an index first and
        // the hit back into bytes. In the UTF-8 line "aéb" the b is index 2 but byte 3.
        const qsizetype at = shown.indexOf(FText, DecodedIndexOfByte(line, utf8, from), Qt::CaseInsensitive);
        if (at < 0) return std::nullopt;
        return std::pair{ByteOfDecodedIndex(line, utf8, static_cast<std::int32_t>(at)),
                         ByteOfDecodedIndex(line, utf8, static_cast<std::int32_t>(at + FText.size()))};
    }

private:
    QString FText;
    bool FAscii = true;
    std::string FNeedle;  // folded, for ASCII texts
};

bool IsMarked(const TBoolArray& marked, std::int32_t line) {
    return line >= 0 && line < marked.Count() && marked[line];
}

// Characters first..first + n - 1 (1-based) of the line, compared without regard to case.
bool HasAtColumn(std::string_view line, std::size_t first, std::string_view lowered) {
    // For "$end" at column 2 the line needs 2 - 1 + 4 = 5 characters; this keeps the loop inside
    // it.
    if (line.size() < first - 1 + lowered.size()) return false;
    for (std::size_t i = 0; i < lowered.size(); ++i)
        if (FoldAscii(line[first - 1 + i]) != lowered[i]) return false;
    return true;
}

}  // namespace

std::optional<TTextMatch> FindTextDown(const TEAnsiStringList& lines, const QString& text, TTextPos from) {
    const TLineMatcher matcher(text);
    if (matcher.Empty()) return std::nullopt;
    for (std::int32_t line = std::max(from.line, 0); line < lines.Count(); ++line) {
        const std::int32_t start = line == from.line ? std::max(from.col, 0) : 0;
        if (const auto m = matcher.Find(lines[line], start)) return TTextMatch{{line, m->first}, {line, m->second}};
    }
    return std::nullopt;
}

std::optional<TTextMatch> FindTextUp(const TEAnsiStringList& lines, const QString& text, TTextPos end) {
    const TLineMatcher matcher(text);
    if (matcher.Empty()) return std::nullopt;
    // An occurrence never spans lines, so the chain of occurrences starts afresh at every
    // line: the last line holding one that ends in time gives the answer.
    for (std::int32_t line = std::min(end.line, lines.Count() - 1); line >= 0; --line) {
        const std::string_view bytes = lines[line];
        // Only the end line is cut short: with end.col 5 a hit on bytes 3 to 6 is too late.
        const std::int32_t limit = line == end.line ? end.col : static_cast<std::int32_t>(bytes.size());
        std::optional<TTextMatch> last;
        std::int32_t from = 0;
        while (const auto m = matcher.Find(bytes, from)) {
            if (m->second > limit) break;
            last = TTextMatch{{line, m->first}, {line, m->second}};
            // Hits do not overlap: "aa" in "aaaa" gives 0-2 and 2-4, so with a limit of 3 the
            // answer is 0-2, not 1-3. The second operand moves on even past an empty range.
            from = std::max(m->second, m->first + 1);
        }
        if (last) return last;
    }
    return std::nullopt;
}

std::optional<std::int32_t> NextMarkedBlock(const TBoolArray& marked, std::int32_t linecount, std::int32_t caretline) {
    std::int32_t i = caretline + 1;
    if (IsMarked(marked, caretline))
        while (i < linecount && IsMarked(marked, i)) ++i;
    while (i < linecount && !IsMarked(marked, i)) ++i;
    if (i >= linecount) return std::nullopt;
    return i;
}

std::optional<std::int32_t> PrevMarkedBlock(const TBoolArray& marked, std::int32_t linecount, std::int32_t caretline) {
    // A caret below the text counts as standing just after the last line.
    caretline = std::min(caretline, linecount);
    std::int32_t i = caretline - 1;
    if (IsMarked(marked, caretline))
        while (i >= 0 && IsMarked(marked, i)) --i;
    while (i >= 0 && !IsMarked(marked, i)) --i;
    if (i < 0) return std::nullopt;
    while (i > 0 && IsMarked(marked, i - 1)) --i;
    return i;
}

std::string TPunchSection::Caption() const {
    return kind + " (lines " + std::to_string(first + 1) + "-" + std::to_string(last + 1) + ")";
}

std::vector<TPunchSection> FindPunchSections(const TEAnsiStringList& lines) {
    std::vector<TPunchSection> sections;
    std::optional<TPunchSection> open;
    for (std::int32_t i = 0; i < lines.Count(); ++i) {
        const std::string_view line = lines[i];
        if (open && HasAtColumn(line, 2, "$end")) {
            open->last = i;
            sections.push_back(*open);
            open.reset();
            continue;
        }
        const char* kind = HasAtColumn(line, 2, "$hess")  ? "$HESS"
                           : HasAtColumn(line, 2, "$grad") ? "$GRAD"
                           : HasAtColumn(line, 2, "$vec")  ? "$VEC"
                                                           : nullptr;
        // The last line is provisional until the end line sets it; an unclosed section is
        // overwritten here or dropped after the loop.
        if (kind) open = TPunchSection{kind, i, i};
    }
    return sections;
}

std::string SectionText(const TEAnsiStringList& lines, std::int32_t first, std::int32_t last) {
    std::string text;
    // Lines outside the text are skipped, and a first above last gives an empty string.
    for (std::int32_t i = std::max(first, 0); i <= last && i < lines.Count(); ++i) {
        text += lines[i];
        text += '\n';
    }
    return text;
}

}  // namespace qm
