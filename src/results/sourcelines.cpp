// Source-line lists: recording lines and ranges, and reading values where they stood.
#include "results/sourcelines.h"

#include "foundation/simplefuncs_text.h"

namespace qm {

namespace {

// Characters first..last (1-based, inclusive) of a line, cut at its end.
std::string_view FieldOf(std::string_view line, std::int32_t first, std::int32_t last) noexcept {
    const std::int64_t from = std::max<std::int32_t>(first, 1);
    const std::int64_t to = std::min<std::int64_t>(last, static_cast<std::int64_t>(line.size()));
    if (to < from) return {};
    return line.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1));
}

std::string_view LineOf(const TParserList& list, std::int64_t line) noexcept {
    if (line < 0 || line >= list.Count()) return {};
    return list.AnsiLine(static_cast<int>(line));
}

}  // namespace

void TSourceLinesArray::AddSourceLine(std::int64_t line, const TParserList& list) {
    AddSourceLine(line, 1, static_cast<std::int64_t>(LineOf(list, line).size()));
}

void TSourceLinesArray::AddSourceLineStrip(const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    if (begline < 0) begline = 0;
    if (lastline > list.Count() - 1) lastline = list.Count() - 1;
    for (std::int32_t i = begline; i <= lastline; ++i) AddSourceLine(i, list);
}

void TSourceLinesArray::AddSourceSection(std::int32_t linebeg, std::int32_t linelast, std::int32_t charbeg,
                                         std::int32_t charlast) {
    if (linelast < linebeg) return;
    FItems.reserve(FItems.size() + static_cast<std::size_t>(std::int64_t{linelast} - linebeg + 1));
    for (std::int64_t i = linebeg; i <= linelast; ++i) AddSourceLine(i, charbeg, charlast);
}

double SafeReadDoubleSource(const TParserList& list, TSourceLinesArray& sourcelines, std::int32_t line,
                            std::int32_t first, std::int32_t last, double falsevalue) {
    double value = 0;
    if (!TryStrToFloat(FieldOf(LineOf(list, line), first, last), value)) return falsevalue;
    sourcelines.AddSourceLine(line, first, last);
    return value;
}

bool SafeReadDoubleSource(const TParserList& list, TSourceLinesArray& sourcelines, std::int32_t line,
                          std::int32_t first, std::int32_t last, bool fulllinesource, double& resval) {
    double value = 0;
    if (!TryStrToFloat(FieldOf(LineOf(list, line), first, last), value)) return false;
    if (fulllinesource) sourcelines.AddSourceLine(line, list);
    else sourcelines.AddSourceLine(line, first, last);
    resval = value;
    return true;
}

std::int32_t SafeReadIntegerSource(const TParserList& list, TSourceLinesArray& sourcelines, std::int32_t line,
                                   std::int32_t first, std::int32_t last, std::int32_t falsevalue) {
    std::int32_t value = 0;
    if (!TryStrToInt(FieldOf(LineOf(list, line), first, last), value)) return falsevalue;
    sourcelines.AddSourceLine(line, first, last);
    return value;
}

}  // namespace qm
