// The VASP OUTCAR reader.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/simplefuncs_text.h"
#include "foundation/withtextsimple.h"
#include "molecule/chemdata_u.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_job.h"
#include "structfiles/crystal_files_text.h"
#include "structfiles/vasp_readers.h"

namespace qm {

using crystaltext::CharAt;
using crystaltext::Chars;
using crystaltext::FindPointAt;
using crystaltext::Words;

namespace {

// The spaces inside these markers are part of the text searched for and must not be tidied.
constexpr std::string_view kPositionMarker = "POSITION                                       TOTAL-FORCE";
constexpr std::string_view kModesMarker = "Eigenvectors and eigenvalues of the dynamical matrix";
constexpr std::string_view kLatticeMarker = "direct lattice vectors";
constexpr std::string_view kEnergyMarker = "free  energy   TOTEN";

// The three values of a lattice line: fixed fields when the points stand at columns 7,
// 20 and 33 (numbers may touch there), else its words.
std::vector<std::string_view> SafeSeekStringsForLatVects(std::string_view line) {
    // Columns count from 1. Nine decimals follow each point, so the fields end at 16, 29 and 42,
    // and "3.000000000-10.500000000", which is a single word, is still cut before the minus sign.
    if (line.size() > 34 && CharAt(line, 7) == '.' && CharAt(line, 20) == '.' && CharAt(line, 33) == '.')
        return {TrimmedView(Chars(line, 1, 16)), TrimmedView(Chars(line, 17, 29)), TrimmedView(Chars(line, 30, 42))};
    // The cut at column 42 keeps further numbers on the line out of the three values.
    return Words(Chars(line, 1, 42));
}

// The atom types of the job, kind by kind; false when the file does not give them.
bool ReadAtomKinds(TJobData& job, const TParserList& list, std::int32_t incar, std::int32_t potcar) {
    std::vector<TAtomType> elements;
    // Takes the unbroken run of POTCAR lines and stops at the first line of another kind; the
    // order of the lines gives the order of the kinds.
    for (std::int32_t i = potcar; i < list.Count() && Chars(list.AnsiLine(i), 2, 8) == "POTCAR:"; ++i) {
        const std::vector<std::string_view> words = Words(list.AnsiLine(i));
        const std::vector<std::string_view> names = Words(ReplaceCharsInString(crystaltext::Word(words, 2), '_', ' '));
        bool bad = false;
        elements.push_back(crystaltext::CheckedAtomType(GetAtomCharge(names.empty() ? std::string_view() : names[0]), bad));
        if (bad) job.FNonSignificantReadError = true;
    }
    // The counts stand on one line, searched for from the INCAR line to the end of the list.
    const std::int32_t ionsline = list.FindCopyFromTo("ions per", 4, incar, list.Count() - 1);
    if (ionsline < 0) return false;
    std::vector<std::int32_t> counts;
    std::int64_t total = 0;
    for (const std::string_view word :
         Words(Chars(list.AnsiLine(ionsline), 19, static_cast<std::int32_t>(list.AnsiLine(ionsline).size())))) {
        // A word that is no integer raises EConvertError; a negative count is taken as 0, which
        // keeps the kinds and counts in step.
        const std::int32_t n = StrToInt(word);
        counts.push_back(std::max(n, 0));
        total += std::max(n, 0);
    }
    // More elements than counts are accepted and the surplus is ignored; fewer would leave a count
    // without its element.
    if (elements.size() < counts.size()) return false;
    // Each atom has a line in every position table: more atoms than lines is no count.
    if (total > list.Count()) return false;
    // Kinds are unrolled in order: elements H, O with counts 2, 1 give H, H, O. The rows of the
    // position tables are matched to atoms by this order alone.
    TIntArray atoms;
    for (std::size_t k = 0; k < counts.size(); ++k)
        for (std::int32_t n = 0; n < counts[k]; ++n) atoms.Add(elements[k]);
    // Assigned only after every check, so a false result leaves the job's atoms as they were.
    job.fatoms = atoms;
    return true;
}

// One ionic configuration: its cell, positions and energy. `previous` is the step
// before (none for the first step and the main geometry).
void ReadFractCoords(TStepGeometry& geometry, const TParserList& list, std::int32_t line, std::int32_t atomscount,
                     const TStepGeometry* previous) {
    const std::int32_t latline = list.FindCopyFromToUD(kLatticeMarker, 7, line, line - atomscount - 30);
    const std::int32_t firstvect = latline >= 0 ? FindPointAt(list, 7, latline + 1, latline + 5) : -1;
    if (firstvect >= 0) {
        TCrystalData& crystal = geometry.EditCrystalData();
        for (std::int32_t k = 0; k < 3; ++k) {
            const std::vector<std::string_view> values = SafeSeekStringsForLatVects(list.AnsiLine(firstvect + k));
            crystal.flatticevects.vects[static_cast<std::size_t>(k)] = {
                StrToFloat(crystaltext::Word(values, 0)), StrToFloat(crystaltext::Word(values, 1)),
                StrToFloat(crystaltext::Word(values, 2))};
            geometry.AddSourceLine(firstvect + k, list);
        }
        geometry.FHasCrystalData = true;
        crystal.flatticevectscount = 3;
        // Derives the cell parameters from the vectors, so all three must be filled in first.
        crystal.UpdateABCParamsByLatticeVectors();
    } else if (previous != nullptr) {
        // A step without a printed cell takes that of the step before, which may itself have been
        // taken over, so one cell can carry through a whole run.
        geometry.FHasCrystalData = previous->FHasCrystalData;
        geometry.EditCrystalData() = previous->CrystalData();
    }

    // The first row is known by a point in column 8, which passes over the rule under the table's
    // heading.
    const std::int32_t first = FindPointAt(list, 8, line + 1, line + 5);
    if (first < 0) return;
    std::int32_t last = first;
    while (last + 1 < list.Count() && CharAt(list.AnsiLine(last + 1), 8) == '.') ++last;
    // A table with too few or too many rows gives neither positions nor energy; the step itself,
    // with its cell, remains in the job.
    if (last - first + 1 != atomscount) return;
    TVectsArray coords;
    for (std::int32_t i = first; i <= last; ++i) {
        const std::string_view row = list.AnsiLine(i);
        // Fixed fields of 13 columns, since neighbouring numbers may touch. The forces further
        // right are not read.
        coords.Add({StrToFloat(Chars(row, 1, 13)), StrToFloat(Chars(row, 14, 26)), StrToFloat(Chars(row, 27, 39))});
        geometry.AddSourceLine(i, list);
    }
    geometry.Assign(coords);

    // Starts at the last atom row, so the energy taken is the first one printed after this table.
    const std::int32_t enline = list.FindCopyFromTo(kEnergyMarker, 3, last, list.Count() - 1);
    if (enline < 0) return;
    const std::string_view text = list.AnsiLine(enline);
    geometry.Description.Add(text);
    geometry.AddSourceLine(enline, list);
    // The number after "=" (printed with six or with eight decimals).
    const std::size_t eq = text.find('=');
    double ev = 0;
    if (eq != std::string_view::npos) {
        const std::vector<std::string_view> after = Words(text.substr(eq + 1));
        // If no number follows the "=", the line still stands in the description but FHasEnergy is
        // not set.
        if (!after.empty() && TryStrToFloat(after[0], ev)) {
            // Electronvolts become hartree: -54.4228429264816 is stored as -2.
            geometry.FEnergy = ev / cEVPerHartree;
            geometry.FHasEnergy = true;
        }
    }
}

// The lines with six words that are all numbers.
bool IsModeAtomLine(std::string_view line) {
    const std::vector<std::string_view> words = Words(line);
    // A column heading can have six words too, which is why each must also convert; the values
    // themselves are dropped.
    if (words.size() != 6) return false;
    double v = 0;
    return std::all_of(words.begin(), words.end(), [&v](std::string_view w) { return TryStrToFloat(w, v); });
}

// Each turn finds one mode's header and first atom row and then reads a row per atom. Both must be
// found before GrowFrequencies is called, so the end of the section leaves no empty mode behind.
void ReadFrequencies(TJobData& job, const TParserList& list, std::int32_t modesline) {
    const std::int32_t atoms = job.fatoms.Count();
    std::int32_t current = modesline;
    for (;;) {
        // A header has a point in column 15 and must lie at most 8 lines past the end of the
        // previous mode; a wider gap ends the section.
        const std::int32_t header = FindPointAt(list, 15, current, current + 8);
        if (header < 0) return;
        std::int32_t first = -1;
        for (std::int32_t i = header; i <= std::min(header + 5, list.Count() - 1) && first < 0; ++i)
            if (IsModeAtomLine(list.AnsiLine(i))) first = i;
        if (first < 0) return;
        const std::string_view text = list.AnsiLine(header);
        TFreqGeometry& mode = job.GrowFrequencies();
        mode.Description.Add(text);
        double freq = 0;
        // If the field does not convert, the mode is kept with FHasFreq false and a frequency of
        // 0.
        mode.FHasFreq = TryStrToFloat(Chars(text, 46, 58), freq);
        // An imaginary mode ("f/i=") is kept with a negative wavenumber.
        if (text.find("f/i") != std::string_view::npos) freq = -std::fabs(freq);
        mode.FFreq = mode.FHasFreq ? freq : 0;
        for (std::int32_t a = 0; a < atoms; ++a) {
            const std::string_view row = list.AnsiLine(first + a);
            // The first three numbers of a row are the atom's position and are skipped; the
            // displacement follows them. A field that does not convert counts as 0, so the mode
            // still gets one vector per atom.
            mode.Add({SafeStrToFloat(Chars(row, 36, 47), 0), SafeStrToFloat(Chars(row, 48, 59), 0),
                      SafeStrToFloat(Chars(row, 60, 71), 0)});
        }
        const std::int32_t lastatom = first + std::max(atoms, 1) - 1;
        mode.AddSourceLineStrip(list, header, lastatom);
        mode.Name = "Frequency " + FloatToStr(mode.FFreq);
        // Moves at least one line past the header, so the same header cannot be found again even
        // if it was itself taken as the atom row.
        current = std::max(lastatom, header + 1);
    }
}

}  // namespace

// The line range is ignored and the whole list searched. The atom kinds come first, because the
// number of atoms decides how far back a cell is sought and which tables are accepted.
void ReadFromVaspOutList(TJobData& job, const TParserList& list, std::int32_t /*begline*/,
                         std::int32_t /*lastline*/) {
    const std::int32_t n = list.Count();
    const std::int32_t incar = list.FindCopyFromTo("INCAR:", 2, 0, std::min(30, n - 1));
    if (incar < 0) return;
    const std::int32_t potcar = list.FindCopyFromTo("POTCAR:", 2, incar, std::min(incar + 40, n - 1));
    if (potcar < 0) return;
    if (!ReadAtomKinds(job, list, incar, potcar)) return;
    const std::int32_t atoms = job.fatoms.Count();

    const TIntArray positions = list.FindAllCopiesFromTo(kPositionMarker, 2, 0, n - 1);
    if (positions.Count() == 0) return;
    const std::int32_t modesline = list.FindCopyFromTo(kModesMarker, 2, 0, n - 1);

    // A lone table is a single point and goes straight into the main geometry; with several, each
    // becomes a step and the main geometry is not filled here.
    if (positions.Count() == 1) {
        ReadFractCoords(job.MainGeometry(), list, positions[0], atoms, nullptr);
    } else {
        job.ftype = modesline >= 0 ? jtoptfreq : jtopt;
        const TStepGeometry* previous = nullptr;
        for (std::int32_t k = 0; k < positions.Count(); ++k) {
            TStepGeometry& step = job.GrowGeometries();
            ReadFractCoords(step, list, positions[k], atoms, previous);
            // The pointer is used after the next GrowGeometries call, so steps must keep their
            // addresses while the list grows.
            previous = &step;
        }
    }
    if (modesline >= 0 && atoms > 0) ReadFrequencies(job, list, modesline);

    job.MainGeometry().WatchExisting();
    WatchCorrect(job);
    UnderAssignCoords(job);
    SupplyBonds(job);
    job.SetStandScanBorders();
    job.UpdateOptGeometriesNames();
    // The name follows from ftype, which is settled above; the read-error text is added afterwards
    // because this assignment would wipe it out.
    job.fname = std::string(JobTypeName(job.ftype));
    AddReadErrorStringToName(job);
}

}  // namespace qm
