// The Molpro geometry reader: coordinates, SCF iterations, state energy blocks and the
// Mulliken populations of one geometry.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "readers/gaussian_gamess/gaussian_text.h"
#include "readers/molpro/molpro_job.h"
#include "readers/reader_support.h"

namespace qm {

using namespace gausstext;

namespace {

// Fills the population values of atoms for which no table row is found.
constexpr double cNoPropValue = -999999999.9999;

// The columns at which a state line holds " STATE ".
constexpr std::array<std::int32_t, 9> cStateColumns{6, 7, 8, 9, 10, 11, 12, 14, 15};

bool IsStateLine(std::string_view line) noexcept {
    // " STATE " can only start in columns 6 .. 15.
    if (line.size() < 12 || line.substr(5, 16).find(" STATE ") == std::string_view::npos) return false;
    // Column 13 is not in the list, so the range check above is only a quick filter and the exact
    // columns decide here.
    return std::ranges::any_of(cStateColumns, [line](std::int32_t c) { return At(line, " STATE ", c); });
}

// Only the line is converted, so `upper` must already be in capitals or it never matches.
bool ContainsNoCase(std::string_view line, std::string_view upper) {
    std::string lower(line);
    for (char& c : lower) c = CharToUpper(c);
    return lower.find(upper) != std::string::npos;
}

// The coordinates; returns the line after the rows read (the search start of the
// results), or -1 when there is no table.
std::int32_t ReadCoords(TStepGeometry& step, const TParserList& list, std::int32_t begline, std::int32_t lastline,
                        TMolproStepMarks& marks) {
    std::int32_t coordtype = -1;
    const std::int32_t head = list.FindCopiesFromTo(cMolproCoordMarkers, {2, 2, 2}, 3, begline, lastline, coordtype);
    // With -1 ReadMolproStep stops, so a window without a table leaves the step without energies
    // and populations too.
    if (head < 0) return -1;
    const std::int32_t first = MolproTableFirstRow(list, head);
    if (first < 0) return -1;
    // The count comes from the job's atom list, which must be filled before any step is read.
    const std::int32_t atoms = JobAtomsCount(step);
    const double factor = coordtype == cMolproXyzCoords ? 1.0 : cMolproBohr;
    step.SetCapacity(atoms);
    std::vector<std::string_view> words;
    std::int32_t row = first;
    for (; row < first + atoms && row < list.Count(); ++row) {
        const std::string_view line = list.AnsiLine(row);
        if (!StringFilled(line)) break;  // the table ends before its blank line
        words.clear();
        SplitWords(line, words);
        if (words.size() < 3) throw EConvertError("Incorrect coordinates line: " + std::string(line));
        // Coordinates are taken from the end of the row because the tables differ in front: "1 O
        // 8.00 x y z" and "O x y z" both give x, y, z.
        const std::size_t n = words.size();
        step.Add(TVect{StrToFloat(words[n - 3]) * factor, StrToFloat(words[n - 2]) * factor,
                       StrToFloat(words[n - 1]) * factor});
        step.AddSourceLine(row, list);
    }
    // Too few rows do not raise: the coordinates read so far stay, and the mark reaches the job
    // later through ApplyMolproStepMarks.
    if (row - first < atoms) marks.significant = true;
    return row;
}

void ReadScfIterations(TStepGeometry& step, const TParserList& list, std::int32_t from, std::int32_t lastline) {
    const std::int32_t head = list.FindCopyFromTo("ITERATION", 2, from, lastline);
    if (head < 0) return;
    // The rows are recognised by the decimal point of the energy at column 46, which passes over
    // caption lines below the head.
    const std::int32_t first = FindPointAtColumn(list, 46, head, std::min(head + 5, lastline));
    if (first < 0) return;
    const std::int32_t blank = list.FindFreeString(first, lastline);
    const std::int32_t last = blank < 0 ? lastline : blank - 1;
    TDoubleArray energies;
    for (std::int32_t i = first; i <= last; ++i) {
        const std::string_view line = list.AnsiLine(i);
        // Lines between the iterations that have no point at column 46, such as messages, are
        // skipped and do not end the table.
        if (CharAt(line, 46) != '.') continue;
        double value = 0;
        if (!TryNumber(Field(line, 36, 19), value)) continue;
        energies.Add(value);
        step.AddSourceLine(i, list);
    }
    step.SetSCFCycles(&energies);
}

// The three 15-character fields from columns 36, 51 and 66.
bool DipoleFromLine(std::string_view line, TVect& dipole) noexcept {
    // Reading stops at the first field that fails, so `dipole` may be partly filled and is valid
    // only when the result is true.
    return TryNumber(Field(line, 36, 15), dipole.x) && TryNumber(Field(line, 51, 15), dipole.y) &&
           TryNumber(Field(line, 66, 15), dipole.z);
}

void AppendLength(TParserList& description, std::int32_t index, const TVect& v) {
    // An index outside the description is ignored, so callers may count back from its end without
    // checking.
    if (index < 0 || index >= description.Count()) return;
    description.SetAnsiString(index, description.GetAnsiString(index) + " [" + FloatToStr(v.VectRad()) + "]");
}

// The first line of the state block whose energy line is `line`.
std::int32_t StateBlockStart(const TParserList& list, std::int32_t line, std::int32_t begline) {
    const std::int32_t bound = std::max(begline, line - 20);
    std::int32_t k = line - 1;
    while (k >= bound && CharAt(list.AnsiLine(k), 42) == '.') --k;
    // A run that reaches the bound without a line to end it is not accepted, and the "Reference
    // energy" search decides instead.
    if (k < line - 1 && k >= bound) return k + 1;
    const std::int32_t ref = list.FindCopyFromToUD("Reference energy", 2, line, std::max(begline, line - 5));
    return ref >= 0 ? ref : line;
}

// The state energy blocks; returns where the next search starts.
std::int32_t ReadStates(TStepGeometry& step, const TParserList& list, std::int32_t begline, std::int32_t from,
                        std::int32_t lastline, TMolproStepMarks& marks) {
    // Cleared first, so the flag is true only when a ground-state dipole was read from this
    // window.
    step.FHasDipole = false;
    std::int32_t cur = from;
    std::vector<std::int32_t> statelines;
    for (std::int32_t i = std::max(from, 0); i <= lastline && i < list.Count(); ++i)
        if (IsStateLine(list.AnsiLine(i))) statelines.push_back(i);
    for (const std::int32_t L : statelines) {
        const std::string_view line = list.AnsiLine(L);
        // A state line at or before `cur` already belongs to the previous block, so skipping it
        // keeps lines from being copied twice.
        if (L <= cur || !ContainsNoCase(line, "ENERGY") || Chars(line, 3, 6).find("ITER") != std::string_view::npos)
            continue;
        const std::int32_t start = StateBlockStart(list, L, begline);
        const std::int32_t dipline = list.FindCopyFromTo("Dipole moment", 2, L + 1, L + 15);
        std::int32_t end = dipline;
        // Without a dipole line the block runs to the line before the next blank one, or is the
        // energy line alone when no blank line is near.
        if (end < 0) {
            const std::int32_t blank = list.FindFreeString(L + 1, std::min(L + 20, lastline));
            end = blank < 0 ? L : blank - 1;
        }
        for (std::int32_t i = start; i <= end; ++i) AppendLine(step, list, i);
        // The two empty lines separate the blocks, and the offsets count - 3 and count - 4 below
        // rely on there being exactly two.
        step.Description.Add("");
        step.Description.Add("");

        // Only state 1.1 sets the energy and dipole of the step; other states appear just in the
        // description. When several blocks match, the later one overwrites the energy.
        const bool ground = MolproGroundStateLine(line);
        if (ground) {
            std::vector<std::string_view> words = Words(line);
            double energy = 0;
            step.FHasEnergy = !words.empty() && TryNumber(words.back(), energy);
            if (step.FHasEnergy) step.FEnergy = energy;
            else marks.problem = true;
        }
        if (dipline >= 0) {
            const std::int32_t count = step.Description.Count();
            TVect dipole;
            if (DipoleFromLine(list.AnsiLine(dipline), dipole)) {
                // Counting back over the two empty lines finds the dipole line: with 10
                // description lines the empty ones are 8 and 9, and the dipole is 7.
                AppendLength(step.Description, count - 3, dipole);
                if (ground) {
                    step.FDipole = dipole;
                    step.FHasDipole = true;
                }
            }
            // The line above may hold a second dipole in capitals; it gets its length in the
            // description but never goes into FDipole.
            const std::string_view before = list.AnsiLine(dipline - 1);
            TVect other;
            if (before.find("DIPOLE MOMENT") != std::string_view::npos && DipoleFromLine(before, other))
                AppendLength(step.Description, count - 4, other);
        }
        // Moving to the block's end also sets where ReadPopulations starts, since the last value
        // is returned.
        cur = end;
    }
    return cur;
}

void ReadPopulations(TStepGeometry& step, const TParserList& list, std::int32_t from, std::int32_t lastline) {
    if (list.FindCopyFromTo("Population analysis by", 2, from, lastline) < 0) return;
    const std::int32_t head = list.FindCopyFromTo("Unique atom", 2, from, lastline);
    if (head < 0 || Field(list.AnsiLine(head), 71, 6) != "Charge") return;
    const std::int32_t first = FindPointAtColumn(list, 72, head + 1, std::min(head + 4, lastline));
    if (first < 0) return;
    // The table ends at the first line without a point at column 72, the point of the charge, so
    // no blank line is needed.
    const std::int32_t absent = list.FindCharAbsense('.', 72, first, lastline);
    const std::int32_t last = absent < 0 ? lastline : absent - 1;

    static constexpr std::array<std::string_view, 7> names{
        "Mulliken S population", "Mulliken P population", "Mulliken D population", "Mulliken F population",
        "Mulliken G population", "Mulliken total population", "Mulliken charges"};
    std::array<std::int32_t, 7> cols{};
    for (std::size_t k = 0; k < names.size(); ++k) {
        cols[k] = step.AddProp(names[k]);
        if (cols[k] < 0) return;
        // Filled before the rows are read, so an atom without a row can be told from one with a
        // population of 0.
        std::ranges::fill(step.Prop(cols[k]).values, cNoPropValue);
    }
    const TJobData* job = JobOf(step);
    const std::int32_t atoms = static_cast<std::int32_t>(step.Prop(cols[0]).values.size());
    // Six adjoining fields of 9 characters, in the order of the first six names; the charge is
    // read separately.
    static constexpr std::array<std::int32_t, 6> valuecols{13, 22, 31, 40, 49, 58};
    for (std::int32_t row = first; row <= last; ++row) {
        const std::string_view line = list.AnsiLine(row);
        std::int32_t atom = row - first;
        // When labels hold digits, rows are matched by label: with atoms C1 and H2, a row "2 H2
        // ..." goes to index 1. Otherwise the row order is the atom order. Of equal labels the
        // first atom wins, and an unknown label skips its row.
        if (job != nullptr && job->FTmpAtomNamesNeeded) {
            const std::vector<std::string_view> words = Words(line);
            atom = -1;
            if (words.size() > 1) {
                const auto it = std::ranges::find(job->FTmpAtomNames, words[1]);
                if (it != job->FTmpAtomNames.end())
                    atom = static_cast<std::int32_t>(it - job->FTmpAtomNames.begin());
            }
        }
        if (atom < 0 || atom >= atoms) continue;
        const auto a = static_cast<std::size_t>(atom);
        for (std::size_t k = 0; k < valuecols.size(); ++k)
            step.Prop(cols[k]).values[a] = SafeStrToFloat(Field(line, valuecols[k], 9), 0);
        double charge = SafeStrToFloat(Field(line, 70, 8), 0);
        // The sign stands in its own column before the number, possibly with spaces between, so "-
        // 0.25" is read as 0.25 and negated here.
        if (CharAt(line, 69) == '-') charge = -charge;
        step.Prop(cols[6]).values[a] = charge;
        step.AddSourceLine(row, list);
    }
}

}  // namespace

std::int32_t MolproTableFirstRow(const TParserList& list, std::int32_t head) {
    // The head line itself is tested too, and the first line that meets either test wins.
    for (std::int32_t i = head; i <= head + 10; ++i) {
        const std::string_view line = list.AnsiLine(i);
        for (std::int32_t c = 13; c <= 16; ++c)
            if (CharAt(line, c) == '.') return i;
        if (CharAt(line, 3) == '1') return i;
    }
    return -1;
}

bool MolproGroundStateLine(std::string_view line) noexcept {
    const std::int32_t p = FirstPos(line, '.');
    // These bounds keep p - 2 to p + 2 inside the line. In " !RHF STATE 1.1 Energy" p is 14 and
    // columns 12 to 16 read " 1.1 "; states 2.1 and 11.1 fail the comparison.
    if (p < 3 || p >= static_cast<std::int32_t>(line.size()) - 1) return false;
    return Chars(line, p - 2, p + 2) == " 1.1 ";
}

void ReadMolproStep(TStepGeometry& step, const TParserList& list, std::int32_t begline, std::int32_t lastline,
                   TMolproStepMarks& marks) {
    // The order matters: the iterations and states are searched from the end of the coordinates,
    // the populations from the end of the last state block. The job is only read here, so its
    // atoms and labels must not change while steps run on workers.
    const std::int32_t cur = ReadCoords(step, list, begline, lastline, marks);
    if (cur < 0) return;
    ReadScfIterations(step, list, cur, lastline);
    const std::int32_t after = ReadStates(step, list, begline, cur, lastline, marks);
    ReadPopulations(step, list, after, lastline);
}

void ApplyMolproStepMarks(TJobData& job, const TMolproStepMarks& marks) noexcept {
    // Flags are only raised, never cleared, so marks of many steps can be applied one after
    // another without losing an earlier error.
    if (marks.problem) job.FNonSignificantReadError = true;
    if (marks.significant) job.FSignificantReadError = true;
}

void FindReadFromMolproList(TStepGeometry& step, const TParserList& list, std::int32_t begline,
                            std::int32_t lastline) {
    TMolproStepMarks marks;
    try {
        ReadMolproStep(step, list, begline, lastline, marks);
    } catch (...) {
        // Marks set before the exception would be lost without this, and the exception still goes
        // on to the caller.
        if (TJobData* job = JobOf(step)) ApplyMolproStepMarks(*job, marks);
        throw;
    }
    if (TJobData* job = JobOf(step)) ApplyMolproStepMarks(*job, marks);
}

}  // namespace qm
