/*
 * Builds the filter list of the open dialogs from the table of job file types. One pass over the
 * kinds keeps those that can be read and adds the patterns of each both to the filter of its
 * program and to one common filter. The common filter goes first, then the programs in the order
 * in which their first kind appears, then three fixed filters.
 */
#include "app/OpenFilters.h"

#include <algorithm>
#include <string_view>

#include "results/filetypes_u.h"
#include "results/resultdata_load.h"

namespace qm {

namespace {

// The kinds the opening road reads itself, before the load dispatch: the molecule texts
// (shown as the molecule) and the checkpoints (converted first).
bool ReadByTheOpeningRoad(TJobFileType kind) {
    return kind == jftxyz || kind == jftmsi || kind == jfthin || kind == jftchk;
}

// Splits the text at spaces and skips patterns already in the list, so two kinds sharing "*.log"
// add it once.
void AddPatterns(std::vector<std::string>& patterns, std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = std::min(text.find(' ', pos), text.size());
        const std::string pattern(text.substr(pos, end - pos));
        if (!pattern.empty() && std::find(patterns.begin(), patterns.end(), pattern) == patterns.end())
            patterns.push_back(pattern);
        // For "*.log *.out" end is 5 and the next search starts at 6; without a further space end
        // is the text's size and the loop stops.
        pos = end + 1;
    }
}

}  // namespace

std::string TOpenFilter::DialogText() const {
    std::string text = caption + " (";
    for (std::size_t i = 0; i < patterns.size(); ++i) text += (i ? " " : "") + patterns[i];
    return text + ")";
}

std::vector<TOpenFilter> OpenFileFilters() {
    TOpenFilter all{"All supported files", {}};
    std::vector<TOpenFilter> programs;
    for (int k = 0; k < JobFileTypesCount; ++k) {
        const auto kind = static_cast<TJobFileType>(k);
        if (KindReader(kind) != TKindReader::Installed && !ReadByTheOpeningRoad(kind)) continue;
        const std::string_view program = JobFileTypeProgram(kind);
        const std::string_view patterns = JobFileTypePatterns(kind);
        if (program.empty() || patterns.empty()) continue;
        auto it = std::find_if(programs.begin(), programs.end(),
                               [program](const TOpenFilter& f) { return f.caption == program; });
        // The iterator is taken from insert because growing the vector can invalidate older ones.
        if (it == programs.end()) it = programs.insert(programs.end(), TOpenFilter{std::string(program), {}});
        AddPatterns(it->patterns, patterns);
        AddPatterns(all.patterns, patterns);
    }
    std::vector<TOpenFilter> filters;
    if (!all.patterns.empty()) filters.push_back(std::move(all));
    filters.insert(filters.end(), programs.begin(), programs.end());
    filters.push_back({"Output files (.out, .log)", {"*.out", "*.log"}});
    filters.push_back({"XYZ files", {"*.xyz"}});
    filters.push_back({PreselectedOpenFilter, {"*"}});
    return filters;
}

}  // namespace qm
