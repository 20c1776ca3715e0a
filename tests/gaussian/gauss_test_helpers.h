#pragma once
// Helpers of the Gaussian reader tests: line lists, archive entries written as Gaussian
// writes them, and reading back the source ranges a job recorded.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "results/parserlist_u.h"
#include "results/resultdata_job.h"

namespace qm::test {

inline TParserList Lines(const std::vector<std::string>& lines) {
    TParserList list;
    for (const std::string& l : lines) list.Add(l);
    return list;
}

// An archive entry as Gaussian prints it: the flat entry text cut into pieces of 70
// characters, each on a line of its own behind one blank.
inline std::vector<std::string> WrapEntry(std::string_view flat, std::size_t width = 70) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < flat.size(); i += width) lines.push_back(" " + std::string(flat.substr(i, width)));
    return lines;
}

// The fields of a flat entry: the texts between separators, without the text after the
// last separator (the closing "@").
inline std::vector<std::string> EntryFields(std::string_view flat, char separator) {
    std::vector<std::string> fields;
    std::string field;
    for (const char c : flat) {
        if (c == separator) {
            fields.push_back(field);
            field.clear();
        } else {
            field.push_back(c);
        }
    }
    return fields;
}

inline std::string WithSeparator(std::string flat, char separator) {
    for (char& c : flat)
        if (c == '|') c = separator;
    return flat;
}

inline std::vector<std::string> Fragments(const TJobData& job) {
    std::vector<std::string> out;
    for (int i = 0; i < job.FArcLines.Count(); ++i) out.emplace_back(job.FArcLines.AnsiLine(i));
    return out;
}

inline std::vector<std::string> Abstract(const TJobData& job) {
    std::vector<std::string> out;
    for (int i = 0; i < job.fdescription.Count(); ++i) out.emplace_back(job.fdescription.AnsiLine(i));
    return out;
}

inline std::vector<TSourceLineRec> SourceRecords(const TJobData& job, std::int32_t from = 0) {
    std::vector<TSourceLineRec> out;
    for (std::int32_t i = from; i < job.fSourceLines.Count(); ++i) out.push_back(job.fSourceLines.GetItem(i));
    return out;
}

// The entry text that the records cover: the characters of each range, where every
// range after the first starts with the blank that Gaussian puts before a continuation
// line.
inline std::string TextOfRecords(const TParserList& list, const std::vector<TSourceLineRec>& records) {
    std::string text;
    for (std::size_t j = 0; j < records.size(); ++j) {
        const std::string_view line = list.AnsiLine(records[j].line);
        const std::size_t first = records[j].first;
        const std::size_t last = std::min<std::size_t>(records[j].last, line.size());
        std::string_view part = first >= 1 && first <= last ? line.substr(first - 1, last - first + 1) : "";
        if (j > 0 && !part.empty()) part.remove_prefix(1);
        text += part;
    }
    return text;
}

class FakeStore final : public TResultDataBase {
public:
    bool nosource = false;
    std::int32_t GetJobsCount() const override { return 1; }
    bool DoNotShowSource() const override { return nosource; }
    bool IsGaussianStore() const override { return true; }
};

}  // namespace qm::test
