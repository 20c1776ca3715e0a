// Finding the line windows of the jobs of a multi-job text.
#include <algorithm>
#include <array>
#include <string_view>

#include "foundation/withtext.h"
#include "results/resultdata_cutjobs.h"

namespace qm {

namespace {

// `last` lowered to the last line of the list and `beg` raised to 0, so that no window
// reaches past the text whatever the caller passes.
void ClampToList(const TParserList& list, std::int32_t& beg, std::int32_t& last) noexcept {
    if (beg < 0) beg = 0;
    if (last > list.Count() - 1) last = list.Count() - 1;
}

// The window of the whole text, or none for an empty text.
TJobWindows WholeTextWindow(const TParserList& list) {
    if (list.Count() <= 0) return {};
    return {TJobWindow{0, list.Count() - 1}};
}

// Rule A over `markers`, or the whole text when there is none.
TJobWindows StartMarkerWindowsOrWholeText(const TParserList& list, const TIntArray& markers) {
    if (markers.Count() == 0) return WholeTextWindow(list);
    return WindowsByStartMarkers(markers, list.Count());
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The two rules.

TJobWindows WindowsByStartMarkers(const TIntArray& markers, std::int32_t linescount) {
    TJobWindows windows;
    const std::int32_t k = markers.Count();
    windows.reserve(static_cast<std::size_t>(k));
    for (std::int32_t i = 0; i < k; ++i) {
        const std::int32_t last = i + 1 < k ? markers[i + 1] - 1 : linescount - 1;
        windows.push_back({markers[i], last});
    }
    return windows;
}

TJobWindows WindowsBySharedStartMarkers(const TIntArray& markers, std::int32_t linescount) {
    TJobWindows windows;
    const std::int32_t k = markers.Count();
    windows.reserve(static_cast<std::size_t>(k));
    for (std::int32_t i = 0; i < k; ++i) {
        const std::int32_t last = i + 1 < k ? markers[i + 1] : linescount - 1;
        windows.push_back({markers[i], last});
    }
    return windows;
}

// ---------------------------------------------------------------------------------------
// Gaussian.

bool IsGaussRouteLine(const TParserList& list, std::int32_t line) noexcept {
    if (line < 0 || line >= list.Count()) return false;
    if (!list.AnsiLine(line).starts_with(" #")) return false;
    if (line == 0) return true;
    const std::string_view frame = list.AnsiLine(line - 1);
    return frame.size() >= 2 && frame[0] == ' ' && frame.find_first_not_of('-', 1) == std::string_view::npos;
}

TIntArray FindGaussRouteLines(const TParserList& list, std::int32_t beg, std::int32_t last) {
    ClampToList(list, beg, last);
    TIntArray lines;
    if (last < beg) return lines;
    // The lines that begin with " #", then those after a frame line.
    for (const std::int32_t line : list.FindAllCopiesFromTo(" #", 1, beg, last))
        if (IsGaussRouteLine(list, line)) lines.Add(line);
    return lines;
}

TJobWindows GetGaussJobWindows(const TParserList& list, std::int32_t beg, std::int32_t last) {
    ClampToList(list, beg, last);
    const TIntArray routes = FindGaussRouteLines(list, beg, last);
    TJobWindows windows;
    for (std::int32_t i = 0; i < routes.Count(); ++i) {
        const std::int32_t s = routes[i];
        // The first route section always makes a job; a later one only when it starts
        // before `last`.
        if (i > 0 && s >= last) break;
        const std::int32_t windowlast = i + 1 < routes.Count() ? routes[i + 1] - 1 : last;
        windows.push_back({s, windowlast});
    }
    return windows;
}

// ---------------------------------------------------------------------------------------
// Start markers.

TJobWindows GetGamessJobWindows(const TParserList& list, std::int32_t beg, std::int32_t last) {
    return StartMarkerWindowsOrWholeText(list, list.FindAllCopiesFromTo(cGamessJobMarker, 2, beg, last));
}

TJobWindows GetGamessUKJobWindows(const TParserList& list, std::int32_t beg, std::int32_t last) {
    return WindowsByStartMarkers(list.FindAllCopiesFromTo(cGamessUKJobMarker, 52, beg, last), list.Count());
}

TJobWindows GetADFJobWindows(const TParserList& list, std::int32_t beg, std::int32_t last) {
    static constexpr std::array<std::string_view, 4> markers{cADFJobMarker, cADFJobMarker, cADFJobMarker,
                                                             cADFJobMarker};
    static constexpr std::array<std::int32_t, 4> columns{44, 39, 42, 43};
    TIntArray nums;
    return StartMarkerWindowsOrWholeText(
        list, list.FindAllCopiesFromTo(markers, columns, static_cast<std::int32_t>(markers.size()), beg, last, nums));
}

TJobWindows GetCIFJobWindows(const TParserList& list, std::int32_t beg, std::int32_t last) {
    return StartMarkerWindowsOrWholeText(list, list.FindAllCopiesFromTo(cCIFJobMarker, 1, beg, last));
}

TJobWindows GetOrcaJobWindows(const TParserList& list) {
    static constexpr std::array<std::string_view, 4> markers{"JOB NUMBER", "TS OPTIMIZATION", "COMPOUND JOB",
                                                             "Relaxed Surface Scan"};
    static constexpr std::array<std::int32_t, 4> columns{36, 34, 33, 29};
    constexpr std::int32_t compoundmarker = 2;
    TIntArray nums;
    const TIntArray lines = list.FindAllCopiesFromTo(markers, columns, static_cast<std::int32_t>(markers.size()), 0,
                                                     list.Count() - 1, nums);
    if (lines.Count() == 0) return WholeTextWindow(list);
    const TJobWindows all = WindowsBySharedStartMarkers(lines, list.Count());
    TJobWindows windows;
    windows.reserve(all.size());
    for (std::int32_t i = 0; i < lines.Count(); ++i) {
        if (nums[i] == compoundmarker) {
            // The step number of a compound job stands in characters 45 to 47.
            const std::string_view line = list.AnsiLine(lines[i]);
            const std::string_view number = line.size() > 44 ? line.substr(44, 3) : std::string_view();
            if (!StringCanBeIntDigit(number)) continue;
        }
        windows.push_back(all[static_cast<std::size_t>(i)]);
    }
    return windows;
}

TJobWindows GetQChemJobWindows(const TParserList& list) {
    const TIntArray lines = list.FindAllCopiesFromTo(cQChemJobMarker, 2, 0, list.Count() - 1);
    if (lines.Count() == 0) return WholeTextWindow(list);
    return WindowsBySharedStartMarkers(lines, list.Count());
}

// ---------------------------------------------------------------------------------------
// End markers and sections.

TJobWindows GetNWChemJobWindows(const TParserList& list, std::int32_t beg, std::int32_t last) {
    if (list.Count() <= 0) return {};
    ClampToList(list, beg, last);
    if (last < 0) return {};
    TIntArray ends = list.FindAllCopiesFromTo(cNWChemTaskEnd, 2, beg, last);
    if (ends.Count() > 0) {
        // A last task that did not finish still printed some of these.
        static constexpr std::array<std::string_view, 5> unfinished{
            "Output coordinates in", "Nuclear Dipole moment", "Time for solution", "atom               coordinates",
            "Atom information"};
        static constexpr std::array<std::int32_t, 5> columns{2, 13, 9, 5, 31};
        const std::int32_t lastend = ends[ends.Count() - 1];
        std::int32_t found = -1;
        const std::int32_t line = list.FindCopiesFromTo(
            unfinished, columns, static_cast<std::int32_t>(unfinished.size()), lastend, last, found);
        if (line >= 0 && last > lastend) ends.Add(last);
    } else {
        ends.Add(last);
    }
    TJobWindows windows;
    windows.reserve(static_cast<std::size_t>(ends.Count()));
    std::int32_t first = 0;
    for (const std::int32_t end : ends) {
        windows.push_back({first, end});
        first = end + 1;
    }
    return windows;
}

TJobWindows GetMolproJobWindows(const TParserList& list) {
    const std::int32_t n = list.Count();
    if (n <= 0) return {};
    TIntArray ends = list.FindAllCopiesFromTo(cMolproSectionEnd, 14, 0, n - 1);
    if (ends.Count() == 0)
        ends.Add(n - 1);
    else if (ends[ends.Count() - 1] + 50 < n)
        ends.Add(n - 1);  // a long tail after the last end is a section of its own

    static constexpr std::array<std::string_view, 3> headings{"ATOMIC COORDINATES", "Atomic Coordinates",
                                                              "PROGRAM * OPT"};
    static constexpr std::array<std::int32_t, 3> columns{2, 2, 2};
    constexpr std::int32_t optheading = 2;

    TJobWindows windows;
    bool optimisation = false;
    bool hascurrent = false;
    TJobWindow current;
    std::int32_t sectionbeg = 0;
    for (const std::int32_t sectionend : ends) {
        std::int32_t heading = -1;
        list.FindCopiesFromTo(headings, columns, static_cast<std::int32_t>(headings.size()), sectionbeg, sectionend,
                              heading);
        if (heading == optheading) optimisation = true;
        if (optimisation && list.FindCopyFromTo("END OF GEOMETRY OPTIMIZATION", 2, sectionbeg, sectionend) >= 0)
            optimisation = false;
        const bool joins = heading < 0 || (optimisation && heading != optheading);
        if (joins) {
            if (hascurrent) current.last = sectionend;
        } else {
            if (hascurrent) windows.push_back(current);
            current = {sectionbeg, sectionend};
            hascurrent = true;
        }
        sectionbeg = sectionend;
    }
    if (hascurrent) windows.push_back(current);
    return windows;
}

TJobWindows GetSDFJobWindows(const TParserList& list, std::int32_t beg, std::int32_t last) {
    const std::int32_t n = list.Count();
    if (n <= 0) return {};
    ClampToList(list, beg, last);
    if (last < 0) return {};
    const TIntArray terminators = list.FindAllCopiesFromTo(cSDFRecordEnd, 1, beg, last);
    TJobWindows windows;
    if (terminators.Count() == 0) {
        windows.push_back({0, last});
        return windows;
    }
    windows.reserve(static_cast<std::size_t>(terminators.Count()));
    std::int32_t first = 0;
    for (const std::int32_t terminator : terminators) {
        const std::int32_t end = terminator + 1;  // the first line of the next record
        windows.push_back({first, std::min(end, n - 1)});
        first = end;
    }
    return windows;
}

TJobWindows GetPunchCubeBlocks(const TParserList& list, std::int32_t beg, std::int32_t last) {
    const TIntArray starts = list.FindAllCopiesFromTo(cPunchCubeBegin, 2, beg, last);
    TJobWindows blocks;
    blocks.reserve(static_cast<std::size_t>(starts.Count()));
    for (std::int32_t i = 0; i < starts.Count(); ++i) {
        const std::int32_t first = starts[i] + 1;
        const std::int32_t to = i + 1 < starts.Count() ? starts[i + 1] : last;
        blocks.push_back({first, list.FindCopyFromTo(cPunchCubeEnd, 2, first, to)});
    }
    return blocks;
}

}  // namespace qm
