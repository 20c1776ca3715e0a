// TParserList: building the text from strings and numbers, and measuring it.
#include "results/parserlist_u.h"

#include <string>

#include "results/parserlist_scan.h"

namespace qm {

using namespace parserlist_detail;

namespace {

// Appends `text` to `line`, with blanks in front up to `width` characters.
void AppendPadded(std::string& line, const std::string& text, std::int32_t width) {
    if (width > 0 && text.size() < static_cast<std::size_t>(width))
        line.append(static_cast<std::size_t>(width) - text.size(), ' ');
    line += text;
}

// Joins the texts of `count` values, `perline` to a line (all on one when below 1), and
// appends the lines to the list.
template <class Text>
void AddStrip(TParserList& list, std::int32_t count, std::int32_t diglen, std::int32_t perline, Text&& text) {
    std::string line;
    std::int32_t inline_count = 0;
    for (std::int32_t k = 0; k < count; ++k) {
        AppendPadded(line, text(k), diglen);
        if (perline > 0 && ++inline_count == perline) {
            list.Add(line);
            line.clear();
            inline_count = 0;
        }
    }
    if (!line.empty()) list.Add(line);
}

}  // namespace

void TParserList::AddStrings(const TSearchStrings& strlist) {
    for (std::size_t i = 0; i < strlist.size(); ++i) Add(strlist[i]);
}

void TParserList::AddStrings(const QStringList& strlist) {
    for (const QString& s : strlist) Add(s);
}

void TParserList::AddStrings(const QStringList* strlist) {
    if (strlist) AddStrings(*strlist);
}

void TParserList::AddStrings(const TEAnsiStringList* strlist) {
    if (strlist) AddAnsiStrings(strlist);
}

void TParserList::AddDigitsStrip(std::string_view digformat, std::int32_t diglen, std::int32_t linedigscount,
                                 const TDoubleArray& values) {
    AddStrip(*this, values.Count(), diglen, linedigscount,
             [&](std::int32_t k) { return FormatFloatArg(digformat, values[k]); });
}

void TParserList::AddIntDigitsStrip(std::int32_t diglen, std::int32_t linedigscount, const TIntArray& values) {
    AddStrip(*this, values.Count(), diglen, linedigscount, [&](std::int32_t k) { return std::to_string(values[k]); });
}

void TParserList::CutLastFreeStrings() {
    while (FCount > 0 && IsBlankLine(LineAt(FCount - 1))) Delete(FCount - 1);
}

std::int64_t TParserList::GetTextSize() const noexcept {
    std::int64_t size = 0;
    for (const std::string_view line : *this) size += static_cast<std::int64_t>(line.size()) + 2;
    return size;
}

std::int64_t TParserList::FindLineBeg(std::int32_t linenum) const noexcept {
    std::int64_t pos = 1;
    const std::int32_t inside = linenum < FCount ? linenum : FCount;
    for (std::int32_t i = 0; i < inside; ++i) pos += static_cast<std::int64_t>(LineAt(i).size()) + 2;
    // Lines beyond the list read as empty: two characters of line end each.
    if (linenum > FCount) pos += 2 * (std::int64_t{linenum} - FCount);
    return pos;
}

}  // namespace qm
