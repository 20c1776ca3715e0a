// The Gaussian archive entry: finding it, cutting it into fragments, and recording the
// fragments that are used as source lines of the job.
#include "readers/gaussian_gamess/resultdata_gaussarc.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "foundation/withtextsimple.h"
#include "results/ArcLines_u.h"

namespace qm {

namespace {

// How far above the route line the first line of the entry ("1\1\GINC-...") is looked
// for. The fields before the route rarely fill more than two lines.
constexpr std::int32_t kArcHeadReach = 5;

bool IsArcSeparator(char c) noexcept { return c == GaussArcSeparatorWindows || c == GaussArcSeparatorUnix; }

std::string_view LineAt(const TParserList& list, std::int64_t line) noexcept {
    return line >= 0 && line < list.Count() ? list.AnsiLine(static_cast<int>(line)) : std::string_view();
}

// The character of the entry text that comes before the character at 0-based index
// `pos` of line `line`: on a continuation line the column-1 blank is not part of the
// entry, so before column 2 (or column 1) comes the last character of the line above.
// 0 when there is none.
char EntryCharBefore(const TParserList& list, std::int32_t line, std::size_t pos) noexcept {
    const std::string_view s = LineAt(list, line);
    if (pos >= 2 || (pos == 1 && !CharIsBlank(s[0]))) return s[pos - 1];
    const std::string_view above = LineAt(list, std::int64_t{line} - 1);
    return above.empty() ? '\0' : above.back();
}

enum class TRouteMark { None, PassedOver, Found };

// Looks on line `line` for the "#" that opens the route field of an entry: a "#" that
// directly follows a field separator. Route keywords further on ("#B3LYP/Gen #SP" of
// old routes) follow a blank and are no such mark. A mark followed by "Q" is passed over.
TRouteMark FindRouteMark(const TParserList& list, std::int32_t line, char& separator) noexcept {
    const std::string_view s = LineAt(list, line);
    for (std::size_t pos = s.find('#'); pos != std::string_view::npos; pos = s.find('#', pos + 1)) {
        const char before = EntryCharBefore(list, line, pos);
        if (!IsArcSeparator(before)) continue;
        if (pos + 1 < s.size() && s[pos + 1] == 'Q') return TRouteMark::PassedOver;
        separator = before;
        return TRouteMark::Found;
    }
    return TRouteMark::None;
}

// True when the line begins an archive entry: "1", separator, "1", separator.
bool BeginsArcEntry(std::string_view line, char separator) noexcept {
    const std::string_view t = TrimmedView(line);
    return t.size() >= 4 && t[0] == '1' && t[1] == separator && t[2] == '1' && t[3] == separator;
}

// The first line of the entry whose route mark stands on `routeline`, or -1.
std::int32_t FindArcBegLine(const TParserList& list, std::int32_t routeline, std::int32_t begline,
                            char separator) noexcept {
    const std::int32_t top = std::max({begline, routeline - kArcHeadReach, 0});
    for (std::int32_t line = routeline; line >= top; --line)
        if (BeginsArcEntry(LineAt(list, line), separator)) return line;
    // No recognisable head: the line before the route line, then the route line itself.
    if (routeline - 1 >= std::max(begline, 0) &&
        LineAt(list, routeline - 1).find(separator) != std::string_view::npos)
        return routeline - 1;
    if (LineAt(list, routeline).find(separator) != std::string_view::npos) return routeline;
    return -1;
}

// Cuts the entry that starts on `startline` into fragments. The walk reads the entry
// text from column 2 of each line (Gaussian puts one blank before every line) and ends
// at "@" (the text gathered since the last separator is then not kept) or after
// `lastline`.
void CutArcEntry(TArcLines& arc, const TParserList& list, std::int32_t startline, std::int32_t lastline,
                 char separator) {
    std::string text;
    bool toolong = false;
    std::int32_t fragline = startline;
    std::int32_t fragpos = 2;
    const std::int32_t last = std::min(lastline, list.Count() - 1);
    for (std::int32_t line = startline; line <= last; ++line) {
        const std::string_view s = list.AnsiLine(line);
        for (std::size_t i = 1; i < s.size(); ++i) {
            const char c = s[i];
            if (c == '@') return;
            if (c == separator) {
                // A fragment above the length limit is refused by the list.
                if (!toolong) arc.AddWithPos(text, fragline, fragpos);
                text.clear();
                toolong = false;
                fragline = line;
                fragpos = static_cast<std::int32_t>(i) + 2;  // the 1-based column after the separator
            } else if (text.size() < TArcLines::kMaxFragmentLength) {
                text.push_back(c);
            } else {
                toolong = true;
            }
        }
    }
}

}  // namespace

void WatchArc(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    job.FArcLines.Clear();
    if (list.Count() == 0 || lastline < begline) return;
    const std::int32_t endline = list.FindLastChar('@', lastline, begline);
    if (endline < 0) return;

    char separator = GaussArcSeparatorWindows;
    std::int32_t routeline = -1;
    for (std::int32_t line = endline; line >= std::max(begline, 0); --line) {
        if (FindRouteMark(list, line, separator) == TRouteMark::Found) {
            routeline = line;
            break;
        }
    }
    if (routeline < 0) return;

    const std::int32_t startline = FindArcBegLine(list, routeline, begline, separator);
    if (startline < 0) return;
    job.FArcBegLine = startline;
    CutArcEntry(job.FArcLines, list, startline, lastline, separator);
}

void ArcLineUsed(TJobData& job, const TParserList& list, std::int32_t n) {
    TSourceLineRec rec;
    if (!job.FArcLines.TryGetLine(n, rec)) return;
    std::int64_t line = rec.line;
    std::int64_t first = rec.first;
    std::int64_t last = rec.last;
    // A fragment that runs on: the rest of each line, then the next line from column 1
    // (its blank included), until the fragment's last character is reached. Lines
    // beyond the text end the record.
    while (line < list.Count()) {
        const auto length = static_cast<std::int64_t>(LineAt(list, line).size());
        if (length >= last) break;
        job.AddSourceLine(static_cast<std::int32_t>(line), static_cast<std::int32_t>(first),
                          static_cast<std::int32_t>(length));
        last = last - length + 1;
        first = 1;
        ++line;
    }
    if (line >= list.Count()) return;
    job.AddSourceLine(static_cast<std::int32_t>(line), static_cast<std::int32_t>(first),
                      static_cast<std::int32_t>(last));
}

std::string UseArcLine(TJobData& job, const TParserList& list, std::int32_t n) {
    if (n < 0 || n >= job.FArcLines.Count()) return {};
    ArcLineUsed(job, list, n);
    return job.FArcLines.GetAnsiString(n);
}

void AddArcValuesToDescription(TJobData& job, const TParserList& list) {
    if (!job.HasArc()) return;
    job.fdescription.Add(std::string_view());
    for (std::int32_t i = GaussArcFirstResultFragment; i < job.FArcLines.Count(); ++i) {
        const std::string fragment = job.FArcLines.GetAnsiString(i);
        for (const std::string_view prefix : GaussEnChars) {
            if (!fragment.starts_with(prefix)) continue;
            job.fdescription.Add(" |" + fragment + "|");
            UseArcLine(job, list, i);
        }
    }
}

bool ArcMarksSinglePoint(const TJobData& job) {
    const std::int32_t count = std::min(job.FArcLines.Count(), GaussArcKindFragmentsCount);
    for (std::int32_t i = 0; i < count; ++i)
        if (job.FArcLines.AnsiLine(i) == "SP") return true;
    return false;
}

}  // namespace qm
