// Input files of computation programs: the text cut into the jobs it holds, the
// coordinate block of each job found among the keywords and read as a simple structure
// job.
#include <string>
#include <string_view>
#include <vector>

#include "foundation/simplefuncs_text.h"
#include "foundation/withtext.h"
#include "foundation/withtextsimple.h"
#include "molecule/chemdata_u.h"
#include "results/resultdata_store.h"

namespace qm {

namespace {

constexpr std::string_view cNoCoordinatesSuffix = " (no Cartesian coordinates printed)";

// Markers that start a new job anywhere on a line (lower case).
constexpr std::string_view cJobSeparators[] = {"--link1--", "$new_job", "$adfbin/"};

// Characters first..last (1-based, inclusive) of a line, cut at its end.
std::string_view Chars(std::string_view line, std::size_t first, std::size_t last) {
    if (line.size() < first) return {};
    return line.substr(first - 1, std::min(last, line.size()) - first + 1);
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

bool CoordinateWord(std::string_view word) {
    return StringCanBeDigitWithAnySeparator(word) && (Contains(word, ".") || Contains(word, ","));
}

// Exactly four words: an element (or a nuclear charge, or "tv") and three numbers with a
// decimal point or comma.
bool PlainCoordinateLine(const std::vector<std::string_view>& words) {
    return words.size() == 4 && CoordinateWord(words[1]) && CoordinateWord(words[2]) && CoordinateWord(words[3]) &&
           (words[0] == "tv" || StringIsAtom(words[0]));
}

// What the scan of one job section remembers (line numbers, -1 for none).
struct TSectionScan {
    std::int32_t plainfirst = -1;
    std::int32_t plainlast = -1;
    std::int32_t data = -1;
    std::int32_t dataend = -1;
    std::int32_t efrag = -1;
    std::int32_t efragend = -1;
    std::int32_t coord = -1;
    std::int32_t coordend = -1;
    std::int32_t positions = -1;  // Quantum ESPRESSO "atomic_positions"
    bool bohr = false;
    std::vector<std::int32_t> tvlines;
};

TSectionScan ScanSection(const TParserList& list, std::int32_t beg, std::int32_t last) {
    TSectionScan s;
    std::vector<std::string_view> words;
    for (std::int32_t i = beg; i <= last; ++i) {
        const std::string line = LowerCaseAscii(list.AnsiLine(i));
        words.clear();
        SplitWords(line, words);
        const bool plain = PlainCoordinateLine(words);
        // The first line after the plain block that is not a coordinate line ends the scan.
        if (s.plainfirst >= 0 && !plain) break;
        const std::string_view first = words.empty() ? std::string_view() : words[0];
        if (first == "atomic_positions") {
            s.positions = i;
        } else if (Chars(line, 2, 6) == "$data") {
            s.data = i;
        } else if (Chars(line, 2, 7) == "$efrag") {
            s.efrag = i;
        } else if (s.data >= 0 && s.dataend < 0 && Chars(line, 2, 5) == "$end") {
            s.dataend = i;
        } else if (s.efrag >= 0 && s.efragend < 0 && Chars(line, 2, 5) == "$end") {
            s.efragend = i;
        } else if (Chars(line, 1, 6) == "%coord") {
            s.coord = i;
        } else if (s.coord >= 0 && s.coordend < 0 && Chars(line, 1, 4) == "%end") {
            s.coordend = i;
        } else {
            if (Contains(line, "units") && Contains(line, "bohr")) s.bohr = true;
            if (first == "tv") s.tvlines.push_back(i);
            if (plain) {
                if (s.plainfirst < 0) s.plainfirst = i;
                s.plainlast = i;
            }
        }
    }
    return s;
}

bool SectionSaysUnitsBohr(const TParserList& list, std::int32_t beg, std::int32_t last) {
    for (std::int32_t i = beg; i <= last; ++i)
        if (Contains(LowerCaseAscii(list.AnsiLine(i)), "units=bohr")) return true;
    return false;
}

// The lattice vectors of exactly three "tv" lines of four words; false when there are
// not three or a value does not convert.
bool ReadTranslationVectors(const TParserList& list, const std::vector<std::int32_t>& tvlines, TLatticeVects& res) {
    if (tvlines.size() != 3) return false;
    std::vector<std::string_view> words;
    for (std::size_t k = 0; k < 3; ++k) {
        const std::string_view line = list.AnsiLine(tvlines[k]);
        words.clear();
        SplitWords(line, words);
        TVect& v = res.vects[k];
        if (words.size() != 4 || !TryStrToFloat(words[1], v.x) || !TryStrToFloat(words[2], v.y) ||
            !TryStrToFloat(words[3], v.z))
            return false;
    }
    return true;
}

void SetTranslationVectors(TJobData& job, const TParserList& list, const std::vector<std::int32_t>& tvlines) {
    TStepGeometry& main = job.MainGeometry();
    TLatticeVects vects;
    if (!ReadTranslationVectors(list, tvlines, vects)) {
        main.FHasCrystalData = false;
        return;
    }
    TCrystalData& cell = main.EditCrystalData();
    cell.flatticevects = vects;
    cell.flatticevectscount = 3;
    cell.UpdateABCParamsByLatticeVectors();
    main.FHasCrystalData = true;
}

}  // namespace

void TResultData::AddStandInpFromList(const TParserList& list) {
    const std::int32_t n = list.Count();
    // Every separator starts a section at its line; a line holding two starts two.
    std::vector<std::int32_t> starts{0};
    for (std::int32_t i = 0; i < n; ++i) {
        const std::string line = LowerCaseAscii(list.AnsiLine(i));
        for (std::string_view separator : cJobSeparators)
            if (Contains(line, separator)) starts.push_back(i);
    }
    for (std::size_t k = 0; k < starts.size(); ++k) {
        const std::int32_t beg = k == 0 ? 0 : starts[k];
        const std::int32_t last = k + 1 < starts.size() ? starts[k + 1] - 1 : n - 1;
        const std::string jobname = "Job " + std::to_string(k + 1);
        const TSectionScan s = ScanSection(list, beg, last);

        // The block: each later rule replaces the earlier choice.
        std::int32_t blockbeg = s.plainfirst;
        std::int32_t blockend = s.plainlast;
        bool bohr = s.bohr;
        if (s.efrag >= 0 || s.data >= 0) bohr = bohr || SectionSaysUnitsBohr(list, beg, last);
        if (s.efrag >= 0) {
            blockbeg = s.efrag;
            blockend = s.efragend >= 0 ? s.efragend : n - 1;
        }
        const bool datachosen = s.data >= 0 && s.positions < 0 && s.coord < 0;
        if (s.data >= 0) {
            blockbeg = s.data;
            blockend = s.dataend >= 0 ? s.dataend : n - 1;
        }
        if (s.positions >= 0) {
            // To the last coordinate line after it; without one, to the section's end.
            blockbeg = s.positions;
            blockend = s.plainlast >= s.positions ? s.plainlast : last;
        }
        if (s.coord >= 0) {
            blockbeg = s.coord;
            blockend = s.coordend >= 0 ? s.coordend : n - 1;
        }

        if (blockbeg < 0) {
            TJobData& job = AddNewJob();
            job.fname = "Input";
            job.FHideJobNode = true;
            job.fCorrect = false;
            job.MainGeometry().existing = true;
            job.MainGeometry().Name = jobname;
            job.MainGeometry().AddSourceLineStrip(list, beg, last);
        } else {
            TJobData& job = AddSimpleCoordsJobFromList(list, blockbeg, blockend, jobname, true, bohr);
            if (!s.tvlines.empty()) SetTranslationVectors(job, list, s.tvlines);
            if (s.efrag >= 0 && datachosen)
                AddSimpleCoordsJobFromList(list, s.efrag, s.efragend >= 0 ? s.efragend : n - 1, "EFP atoms", true,
                                           bohr);
            Job(JobsCount() - 1).MainGeometry().existing = true;
        }
        TJobData& lastjob = Job(JobsCount() - 1);
        std::string& name = lastjob.MainGeometry().Name;
        if (lastjob.fatoms.Count() == 0 && !name.ends_with(cNoCoordinatesSuffix)) name += cNoCoordinatesSuffix;
    }
}

}  // namespace qm
