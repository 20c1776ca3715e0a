// One Priroda geometry: coordinates in one of three forms, additional points, energy,
// the Molden block and the NMR shieldings.
#include <algorithm>
#include <array>
#include <exception>
#include <string>

#include "readers/gaussian_gamess/gaussian_text.h"
#include "readers/priroda/priroda_detail.h"
#include "results/resultdata_job.h"

namespace qm {

using namespace gausstext;

namespace {

TPrirodaMoldenReader& MoldenReader() {
    static TPrirodaMoldenReader reader;
    return reader;
}

// The first `n` words of a line and the last `n` (a row of at most n words gives the
// same words to both), without copying; `count` is the number of all words.
template <std::size_t n>
struct TRowWords {
    std::array<std::string_view, n> first{};
    std::array<std::string_view, n> last{};  // the last word is last[(count - 1) % n]
    std::size_t count = 0;

    explicit TRowWords(std::string_view line) {
        WordCursor cursor(line);
        std::string_view w;
        for (; cursor.Next(w); ++count) {
            if (count < n) first[count] = w;
            last[count % n] = w;
        }
    }
    // Word i from the end (0 is the last word); i < min(count, n).
    std::string_view FromEnd(std::size_t i) const { return last[(count - 1 - i) % n]; }
};

// A row whose last three words are z, y, x (printed in that order) after the atomic
// number; false when the row does not convert or the number is below `minatom`.
bool RowFromEnd(std::string_view line, std::int32_t minatom, std::int32_t& atom, TVect& v) {
    const TRowWords<4> words(line);
    if (words.count < 4) return false;
    double a = 0;
    if (!TryStrToFloat(words.FromEnd(0), v.z) || !TryStrToFloat(words.FromEnd(1), v.y) ||
        !TryStrToFloat(words.FromEnd(2), v.x) || !TryStrToFloat(words.FromEnd(3), a))
        return false;
    atom = static_cast<std::int32_t>(a);
    return atom >= minatom;
}

// A row of the "Atomic Coordinates:" table: atomic number, x, y, z.
bool RowFromStart(std::string_view line, std::int32_t& atom, TVect& v) {
    const TRowWords<4> words(line);
    return words.count >= 4 && TryStrToInt(words.first[0], atom) && atom >= 1 &&
           TryStrToFloat(words.first[1], v.x) && TryStrToFloat(words.first[2], v.y) &&
           TryStrToFloat(words.first[3], v.z);
}

struct TRows {
    TVectsArray points;
    TIntArray atoms;
    std::int32_t head = -1;  // the table's heading line
    std::int32_t end = -1;   // the line where the rows stopped
};

// The coordinate rows of the window; false when the window has no coordinates.
bool ReadRows(const TParserList& list, std::int32_t beg, std::int32_t last, bool ircmode, TRows& rows) {
    const std::int32_t count = list.Count();
    const auto take = [&rows](std::int32_t atom, const TVect& v) {
        rows.points.Add(v);
        rows.atoms.Add(atom);
    };
    if (ircmode && list.FindCopyFromTo("OPTIMIZATION CONVERGED!", 2, beg, last) >= 0) {
        rows.head = list.FindCopyFromTo("IRC>", 1, beg, last);
        if (rows.head < 0) return false;
        const std::int32_t first = list.FindCopyFromTo(".", 41, rows.head + 2, rows.head + 6);
        if (first < 0) return false;
        std::int32_t i = first;
        for (; i < count && CharAt(list.AnsiLine(i), 41) == '.'; ++i) {
            std::int32_t atom = 0;
            TVect v;
            if (!RowFromEnd(list.AnsiLine(i), 1, atom, v)) break;
            take(atom, v);
        }
        rows.end = i;
        return true;
    }
    rows.head = list.FindCopyFromTo("Atomic Coordinates:", 2, beg, last);
    if (rows.head >= 0) {
        std::int32_t i = rows.head + 1;
        for (; i < count && CharAt(list.AnsiLine(i), 2) != '#'; ++i) {
            std::int32_t atom = 0;
            TVect v;
            if (!RowFromStart(list.AnsiLine(i), atom, v)) break;
            take(atom, v);
        }
        rows.end = i;
        return true;
    }
    rows.head = list.FindCopyFromTo("MOL> cartesian", 1, beg, last);
    if (rows.head < 0) return false;
    rows.end = rows.head;
    const std::int32_t first = list.FindCopyFromToInAnyPosition(".", rows.head, std::min(rows.head + 5, last));
    if (first < 0) return true;
    const std::int32_t stop = list.FindCharAbsenseInAnyPositionOrMax('.', first, last);
    std::int32_t i = first;
    for (; i < stop && i < count; ++i) {
        std::int32_t atom = 0;
        TVect v;
        if (!RowFromEnd(list.AnsiLine(i), -1000000, atom, v)) break;
        take(atom, v);
    }
    rows.end = i;
    return true;
}

// The additional points of the window into orientations 0 and 1.
void ReadAdditionalPoints(TStepGeometry& geom, TJobData& job, const TParserList& list, std::int32_t beg,
                          std::int32_t last, const TVectsArray& nuclei, bool watchatoms) {
    geom.SetSourceCoords(1, nuclei);
    const std::int32_t head = list.FindCopyFromTo("additional points:", 2, beg, last);
    if (head < 0) return;
    std::int32_t stop = list.FindFreeString(head + 1, last);
    if (stop < 0) stop = last + 1;
    TVectsArray all = nuclei;
    const TVectsArray extra = list.ExtractCoordsColumn(head + 1, stop - 1, 1, 13, 14, 13, 27, 13);
    for (std::int32_t k = 0; k < extra.Count(); ++k) all.Add(extra[k]);
    geom.SetSourceCoords(0, all);
    geom.AddSourceLineStrip(list, head + 1, stop - 1);
    if (!watchatoms) return;
    job.SourceAtoms(1).atoms = job.SourceAtoms(0).atoms;
    for (std::int32_t k = 0; k < extra.Count(); ++k) job.SourceAtoms(0).atoms.Add(0);
}

void ReadEnergy(TStepGeometry& geom, const TParserList& list, std::int32_t beg, std::int32_t last,
                const TRows& rows) {
    std::int32_t line = list.FindCopyFromTo("eng> E=", 1, rows.end, last);
    std::string_view value;
    if (line >= 0) {
        value = Chars(list.AnsiLine(line), 8, static_cast<std::int32_t>(list.AnsiLine(line).size()));
    } else {
        line = list.FindCopyFromTo("Energy:", 2, beg, rows.head);
        if (line < 0) return;
        value = Chars(list.AnsiLine(line), 14, 31);
    }
    double e = 0;
    geom.FHasEnergy = TryStrToFloat(value, e);
    if (geom.FHasEnergy) geom.FEnergy = e;
    AppendLine(geom, list, line);
}

void ReadMoldenBlock(TStepGeometry& geom, TJobData& job, const TParserList& list, std::int32_t beg,
                     std::int32_t last, bool& basistaken) {
    const std::int32_t first = list.FindCopyFromTo("mos>", 1, beg, last);
    if (first < 0) return;
    TParserList molden;
    for (std::int32_t i = first; i <= last && i < list.Count(); ++i) {
        const std::string_view line = list.AnsiLine(i);
        if (!line.starts_with("mos>")) continue;
        molden.Add(line.substr(4));
        geom.AddSourceLine(i, list);
    }
    const TPrirodaMoldenReader& reader = MoldenReader();
    if (!reader) return;
    try {
        if (reader(molden, geom, job, !basistaken)) basistaken = true;
    } catch (const std::exception&) {
        // A damaged Molden block leaves the geometry without orbitals.
    }
}

}  // namespace

void SetPrirodaMoldenReader(TPrirodaMoldenReader reader) { MoldenReader() = std::move(reader); }

bool PrirodaFindReadGeom(TStepGeometry& geom, TPrirodaJobState& state, const TParserList& list, std::int32_t beg,
                         std::int32_t last, bool watchatoms) {
    TJobData& job = *geom.ParentJob();
    TRows rows;
    // The rows of a later geometry are as many as the job's atoms: sized at once.
    const std::int32_t expected = job.SourceAtoms(0).atoms.Count();
    rows.points.SetCapacity(expected);
    rows.atoms.SetCapacity(expected);
    if (!ReadRows(list, beg, last, state.ircmode, rows)) return false;
    if (watchatoms)
        for (std::int32_t k = 0; k < rows.atoms.Count(); ++k) job.SourceAtoms(0).atoms.Add(rows.atoms[k]);
    if (rows.points.Count() > 0) geom.AddSourceLineStrip(list, rows.end - rows.points.Count(), rows.end - 1);
    geom.SetSourceCoords(0, rows.points);
    geom.FOrientNotApplied = true;
    if (job.FOrientsCount == 2) ReadAdditionalPoints(geom, job, list, beg, last, rows.points, watchatoms);
    ReadEnergy(geom, list, beg, last, rows);
    geom.sourcebeg = beg;
    geom.sourcelast = last;
    ReadMoldenBlock(geom, job, list, beg, last, state.basistaken);
    FindReadPropFromPrirodaList(geom, list, beg, last);
    return true;
}

void FindReadPropFromPrirodaList(TStepGeometry& step, const TParserList& list, std::int32_t begline,
                                 std::int32_t lastline) {
    const std::int32_t head = list.FindCopyFromTo("NMR Shielding Tensors:", 2, begline, lastline);
    if (head < 0) return;
    std::int32_t end = list.FindFreeString(head + 1, lastline);
    if (end < 0) end = lastline;
    const TIntArray lines = list.FindAllCopiesFromTo("isotropic=", 15, head, end);
    const TJobData* job = step.ParentJob();
    if (job == nullptr || lines.Count() != job->SourceAtoms(0).atoms.Count() || lines.Count() == 0) return;
    const std::int32_t prop = step.AddProp("NMR Shielding Tensors");
    if (prop < 0) return;
    TAtomPropRec& column = step.Prop(prop);
    column.isNMR = true;
    for (std::int32_t q = 0; q < lines.Count() && q < static_cast<std::int32_t>(column.values.size()); ++q) {
        column.values[static_cast<std::size_t>(q)] = StrToFloat(Field(list.AnsiLine(lines[q]), 25, 10));
        step.AddSourceLine(lines[q], list);
    }
}

}  // namespace qm
