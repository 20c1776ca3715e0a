#pragma once
// TGeometry: the base of every geometry a job holds (step geometries, the job's start
// and final geometry, vibrational modes). The inherited vectors are the atom positions
// in angstrom, one per atom of the owning job in the job's atom order. A geometry also
// has a caption, a short abstract of the output lines that tell what its values are, and
// the source lines its values were read from, which the source view highlights when the
// geometry is chosen.
#include <cstdint>
#include <string>

#include "foundation/arrays.h"
#include "results/parserlist_u.h"
#include "results/sourcelines.h"

namespace qm {

class TJobData;
class TBigFilesParser;

class TGeometry : public TVectsArray {
public:
    explicit TGeometry(TJobData* parentjob = nullptr) : FParentJob(parentjob) {}
    ~TGeometry() override = default;
    TGeometry(const TGeometry&) = default;
    TGeometry& operator=(const TGeometry&) = default;
    TGeometry(TGeometry&&) noexcept = default;
    TGeometry& operator=(TGeometry&&) noexcept = default;

    // The owning job (not owned here).
    TJobData* ParentJob() const noexcept { return FParentJob; }
    void SetParentJob(TJobData* parentjob) noexcept { FParentJob = parentjob; }

    // Empties the positions, the caption, the abstract and the source lines and sets Tag
    // to 0; sourcebeg, sourcelast and TempVal keep their values.
    void Clear();

    // Reads the coordinate table of an orientation block whose header line is `begline`:
    // the data rows are the atoms.Count() lines from begline + 5 on; the last three words
    // of each row are x, y and z (taken as printed), and each row is recorded whole as a
    // source line. `lastline` is not consulted. A row whose coordinates are not numbers
    // (or that has fewer than three words) raises EConvertError; the rows read before it
    // stay.
    virtual void ReadFromList(const TParserList& list, std::int32_t begline, std::int32_t lastline,
                              const TIntArray& atoms);

    // ---- Recording source lines (all append to `sourcelines`).

    void AddSourceLine(std::int32_t line, std::int32_t first, std::int32_t last) {
        sourcelines.AddSourceLine(line, first, last);
    }
    // Line `line` of `list` whole (characters 1 to its length).
    void AddSourceLine(std::int32_t line, const TParserList& list) { sourcelines.AddSourceLine(line, list); }
    // Every line of begline..lastline whole, the window clamped to the list.
    void AddSourceLineStrip(const TParserList& list, std::int32_t begline, std::int32_t lastline) {
        sourcelines.AddSourceLineStrip(list, begline, lastline);
    }
    // (line, charbeg, charlast) for every line of linebeg..linelast; the list is not read.
    void AddSourceSection(const TParserList& /*list*/, std::int32_t linebeg, std::int32_t linelast,
                          std::int32_t charbeg, std::int32_t charlast) {
        sourcelines.AddSourceSection(linebeg, linelast, charbeg, charlast);
    }

    // ---- Reading a value and recording where it stood (see sourcelines.h).

    double SafeReadDoubleSource(const TParserList& list, std::int32_t line, std::int32_t first, std::int32_t last,
                                double falsevalue) {
        return qm::SafeReadDoubleSource(list, sourcelines, line, first, last, falsevalue);
    }
    bool SafeReadDoubleSource(const TParserList& list, std::int32_t line, std::int32_t first, std::int32_t last,
                              bool fulllinesource, double& resval) {
        return qm::SafeReadDoubleSource(list, sourcelines, line, first, last, fulllinesource, resval);
    }
    std::int32_t SafeReadIntegerSource(const TParserList& list, std::int32_t line, std::int32_t first,
                                       std::int32_t last, std::int32_t falsevalue) {
        return qm::SafeReadIntegerSource(list, sourcelines, line, first, last, falsevalue);
    }

    // ---- Conspect searches into Description (see sourcelines.h).

    // Updates begline and lastline to the found blocks when something was found.
    bool SearchConspectE(const TParserList& list, const TSearchStrings& strings, const TSearchColumns& firstchars,
                         const TSearchColumns& linecounts, std::int32_t strcount, std::int32_t& begline,
                         std::int32_t& lastline) {
        return qm::SearchConspectE(list, Description, sourcelines, strings, firstchars, linecounts, strcount,
                                   begline, lastline);
    }
    bool SearchConspectE(TBigFilesParser& parser, const TSearchStrings& strings, const TSearchColumns& firstchars,
                         const TSearchColumns& linecounts, std::int32_t strcount, std::int64_t& begline,
                         std::int64_t& lastline) {
        return qm::SearchConspectE(parser, Description, sourcelines, strings, firstchars, linecounts, strcount,
                                   begline, lastline);
    }
    // The same, leaving the caller's bounds alone.
    bool SearchConspect(const TParserList& list, const TSearchStrings& strings, const TSearchColumns& firstchars,
                        const TSearchColumns& linecounts, std::int32_t strcount, std::int32_t begline,
                        std::int32_t lastline) {
        return SearchConspectE(list, strings, firstchars, linecounts, strcount, begline, lastline);
    }
    bool SearchConspect(TBigFilesParser& parser, const TSearchStrings& strings, const TSearchColumns& firstchars,
                        const TSearchColumns& linecounts, std::int32_t strcount, std::int64_t begline,
                        std::int64_t lastline) {
        return SearchConspectE(parser, strings, firstchars, linecounts, strcount, begline, lastline);
    }
    // Blocks whose end is found by a second search; the `conspectfillstrings` empty lines
    // go before the first block only.
    bool SearchConspectFromToE(const TParserList& list, const TSearchStrings& strings,
                               const TSearchStrings& endstrings, const TSearchColumns& firstchars,
                               const TSearchColumns& endfirstchars, const TSearchColumns& linecounts,
                               const TSearchColumns& searchfrom, const TSearchColumns& searchto,
                               const TSearchColumns& searchdecs, std::int32_t strcount,
                               std::int32_t conspectfillstrings, bool findonlyone, std::int32_t& begline,
                               std::int32_t& lastline) {
        return qm::SearchConspectFromToE(list, Description, sourcelines, strings, endstrings, firstchars,
                                         endfirstchars, linecounts, searchfrom, searchto, searchdecs, strcount,
                                         conspectfillstrings, findonlyone, TConspectFill::BeforeFirstBlock,
                                         begline, lastline);
    }

    std::string Name;                 // caption shown in the result tree
    TParserList Description;          // the abstract lines of this geometry
    std::int32_t sourcebeg = 0;       // first line of the coordinate table read by ReadFromList
    std::int32_t sourcelast = 0;      // last line of that table
    TSourceLinesArray sourcelines;    // where the values were read
    std::int32_t Tag = 0;             // a mark readers may set
    double TempVal = 0;               // a free value for callers

private:
    TJobData* FParentJob = nullptr;
};

}  // namespace qm
