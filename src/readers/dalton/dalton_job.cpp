// The Dalton job reader: atoms, job abstract, optimisation cycles, vibrational modes,
// frequencies and the finishing of the job.
#include "readers/dalton/dalton_job.h"

#include <algorithm>
#include <string>

#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "molecule/chemdata_u.h"
#include "readers/gaussian_gamess/gaussian_text.h"
#include "readers/reader_guard.h"
#include "readers/reader_support.h"
#include "results/resultdata_finish.h"

namespace qm {

using namespace gausstext;

namespace {

// The atoms of the "Cartesian Coordinates" table whose head line is H, then the nuclear
// charges of the basis-set table when they cover every atom.
void ReadAtoms(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t H, std::int32_t lastline) {
    const std::int32_t first = FindPointWithin(list, H, 10, 25);
    if (first < 0) return;
    // A second point in column 48 means that one row holds the whole atom, with its label in
    // columns 1..4. Otherwise the coordinates of an atom are spread over several lines.
    if (CharAt(list.AnsiLine(first), 48) == '.') {
        const std::int32_t end = list.FindCharAbsense('.', 25, first, lastline);
        if (end < 0) return;
        for (std::int32_t row = first; row < end; ++row)
            job.fatoms.Add(DaltonAtomFromLabel(Chars(list.AnsiLine(row), 1, 4)));
    } else {
        // Here an atom takes four lines and its label stands on the first, so the rows used are
        // first, first + 4, first + 8 and so on until column 25 has no point.
        for (std::int32_t row = first; row <= lastline && CharAt(list.AnsiLine(row), 25) == '.'; row += 4)
            job.fatoms.Add(DaltonAtomFromLabel(Chars(list.AnsiLine(row), 7, 10)));
    }

    // The basis-set table is printed before the coordinates, hence the search from begline up to
    // H.
    const std::int32_t basis = list.FindCopyFromTo("label    atoms   charge   prim    cont     basis", 3, begline, H);
    if (basis < 0) return;
    TIntArray charges;
    const std::int32_t atoms = job.fatoms.Count();
    // A row may stand for several atoms, so there are at most as many rows as atoms. A row with 2
    // atoms of charge 1 followed by one with 1 atom of charge 8 gives 1, 1, 8.
    for (std::int32_t row = basis + 2; row < basis + 2 + atoms && row <= lastline; ++row) {
        const std::string_view line = list.AnsiLine(row);
        std::int32_t charge = 0;
        if (!TryStrToInt(Chars(line, 21, 23), charge)) break;
        const std::int32_t count = SafeStrToInt(Chars(line, 10, 15), 0);
        for (std::int32_t k = 0; k < count; ++k) charges.Add(charge);
    }
    // A partial or overlong list would shift charges onto the wrong atoms, so unless the totals
    // agree the elements found from the labels stay.
    if (charges.Count() == atoms) job.fatoms = charges;
}

// Used when there is no coordinate table: the elements come from the charge lines of the echoed
// input, and the row numbers in the result are not needed here.
void ReadD2Atoms(TJobData& job, const TParserList& list, std::int32_t A, std::int32_t lastline) {
    for (const TDaltonInputAtom& atom : DaltonInputAtoms(list, A, lastline)) job.fatoms.Add(atom.element);
}

// The wave-function and orbital specifications into the job's abstract.
void DescribeJob(TJobData& job, const TParserList& list, std::int32_t H, std::int32_t lastline) {
    std::int32_t beg = H;
    std::int32_t last = lastline;
    if (!job.SearchConspectFromToE(list, {"Wave function specification"}, {"Reference state symmetry"}, {6}, {6}, {12},
                                   {5}, {18}, {0}, 1, 1, true, beg, last))
        return;
    // The search above leaves its end position in last, and the two searches below continue from
    // there. If the wave-function section is absent, neither of them runs.
    const std::int32_t B = last;
    job.SearchConspect(list, {"This is a"}, {6}, {-1}, 1, B, B + 10);
    beg = B;
    last = std::min(B + 30, lastline);
    job.SearchConspectFromToE(list, {"Orbital specifications"}, {"Occupied SCF orbitals"}, {6}, {6}, {12}, {5}, {18},
                              {0}, 1, 1, true, beg, last);
}

// The displacement blocks from the "Normal Coordinates" line after V.
void ReadNormalCoordinates(TJobData& job, const TParserList& list, std::int32_t V, std::int32_t lastline) {
    const std::int32_t head = list.FindCopyFromTo("Normal Coordinates (bohrs", 3, V, lastline);
    if (head < 0) return;
    const std::int32_t n = job.fatoms.Count();
    std::int32_t R = FindPointWithin(list, head, 10, 18);
    while (R >= 0) {
        // Each mode has one number in the row, so counting the points gives the number of modes in
        // this block.
        const std::int32_t modes = CharsCountInString(list.AnsiLine(R), '.');
        for (std::int32_t i = 0; i < modes; ++i) {
            // Fields are 12 characters wide: mode 0 is read from columns 13..24, mode 1 from
            // 25..36.
            const std::int32_t col = 13 + 12 * i;
            auto field = [&](std::int32_t line) { return Field(list.AnsiLine(line), col, 12); };
            TFreqGeometry& mode = job.GrowFrequencies();
            for (std::int32_t j = 0; j < n; ++j) {
                // Every atom takes x, y and z rows plus one separator row. For two atoms the last
                // z row is R + 6, which is the R + 4 * n - 2 used for the source section below.
                const std::int32_t row = R + 4 * j;
                mode.Add(TVect{StrToFloat(field(row)), StrToFloat(field(row + 1)), StrToFloat(field(row + 2))});
            }
            if (n > 0) mode.AddSourceSection(list, R, R + 4 * n - 2, col, col + 11);
        }
        const std::int32_t dashes = list.FindCopyFromTo("-------", 3, R + 4 * n - 1, R + 4 * n + 3);
        if (dashes < 0) break;
        const std::int32_t next = FindPointWithin(list, dashes, 10, 18);
        // Stops when no further block follows (a negative result) or when the search has not moved
        // on, so the loop cannot repeat a block.
        if (next <= R) break;
        R = next;
    }
}

// The frequency table after V: frequency, symmetry and IR intensity of the modes read.
void ReadFrequencyTable(TJobData& job, const TParserList& list, std::int32_t V, std::int32_t lastline) {
    const std::int32_t H2 = list.FindCopyFromTo("mode   irrep        frequency", 3, V, V + 10);
    const std::int32_t F = FindPointAtColumn(list, 22, V, std::min(V + 15, lastline));
    if (F < 0) return;
    // The table ends at the first of two successive lines without a point in column 22. A single
    // such line is only a gap inside the table and is skipped in the row loop. If no such pair
    // occurs before lastline, no frequencies are stored.
    std::int32_t L = -1;
    for (std::int32_t i = F + 1; i <= lastline - 1; ++i)
        if (CharAt(list.AnsiLine(i), 22) != '.' && CharAt(list.AnsiLine(i + 1), 22) != '.') {
            L = i;
            break;
        }
    if (L < 0) return;
    const bool hasir = H2 >= 0 && Chars(list.AnsiLine(H2), 45, 56) == "IR intensity";
    for (std::int32_t row = F; row <= L; ++row) {
        const std::string_view line = list.AnsiLine(row);
        if (CharAt(line, 22) != '.') continue;
        // Modes are matched by their printed number, not by row order: number 5 fills
        // Frequency(4), which ReadNormalCoordinates must already have created.
        const std::int32_t number = StrToInt(Chars(line, 1, 4));
        // A row whose number names no mode read has nothing to fill.
        if (number < 1 || number > job.FrequenciesCount()) continue;
        TFreqGeometry& mode = job.Frequency(number - 1);
        mode.AddSourceLine(row, list);
        if (H2 >= 0)
            for (std::int32_t k = H2; k <= H2 + 2; ++k) mode.Description.Add(list.AnsiLine(k));
        mode.Description.Add(line);
        mode.FFreq = StrToFloat(Chars(line, 13, 24));
        const std::string_view sym = TrimmedView(Chars(line, 8, 13));
        if (!sym.empty()) mode.FSym = std::string(sym);
        // An "i" right after the number marks an imaginary frequency, stored as a negative value:
        // 350.2i becomes -350.2.
        if (CharAt(line, 25) == 'i') mode.FFreq = -mode.FFreq;
        if (hasir) {
            double value = 0;
            mode.FHasIRInten = TryNumber(Chars(line, 38, 47), value);
            if (mode.FHasIRInten) mode.FIRInten = value;
        }
    }
    job.UpdateFreqsNames();
}

// The order matters: the atoms are read before any geometry or displacement, the cycles are
// located before the job type is settled, and the modes are created before the frequency table
// fills them. If no atom source is found, the job is left before its type is set.
void ReadJob(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    std::int32_t H = list.FindCopyFromTo("Cartesian Coordinates", 3, begline, lastline);
    if (H >= 0) {
        ReadAtoms(job, list, begline, H, lastline);
    } else {
        H = list.FindCopyFromTo("Content of the ", 4, begline, lastline);
        if (H < 0) return;
        std::int32_t found = -1;
        const std::int32_t A = list.FindCopiesFromTo({"Atomtypes=", "AtomTypes="}, {1, 1}, 2, H, H + 40, found);
        if (A < 0) return;
        ReadD2Atoms(job, list, A, lastline);
    }
    job.ftype = jtsingle;
    DescribeJob(job, list, H, lastline);

    std::int32_t found = -1;
    // The cycle heading occurs in three forms, the first and last being the same text at different
    // columns.
    TIntArray cycles = list.FindSameCopiesFromTo(
        {"Optimization Control Center", "Geometry after step", "Optimization Control Center"}, {24, 29, 28}, 3, H,
        lastline, found);
    std::int32_t freqfrom = H;
    if (cycles.Count() > 0) {
        job.ftype = jtopt;
        FindReadFromDaltonList(job.StartGeometry(), list, H, cycles[0], false);
        job.StartGeometry().Name = "Starting geometry (bohr)";
        freqfrom = cycles[cycles.Count() - 1];
    } else {
        FindReadFromDaltonList(job.MainGeometry(), list, H, lastline, false);
        job.MainGeometry().Name = "Single point geometry (bohr)";
    }

    // In an optimisation the search starts at the last cycle heading, so earlier vibrational
    // output is passed over.
    const std::int32_t V = list.FindCopyFromTo("Vibrational Frequencies and", 3, freqfrom, lastline);
    if (V >= 0) {
        job.ftype = job.ftype == jtopt ? jtoptfreq : jtfreq;
        ReadNormalCoordinates(job, list, V, lastline);
        ReadFrequencyTable(job, list, V, lastline);
    }

    if (cycles.Count() > 0) {
        // C is kept apart because the last heading may be dropped from cycles below, yet the final
        // geometry is still read from it.
        std::int32_t C = cycles[cycles.Count() - 1];
        std::int32_t endfound = -1;
        const bool hasfinal =
            list.FindCopiesFromTo({"Final geometry", "Final geometry"}, {28, 32}, 2, C, C + 20, endfound) >= 0;
        // A last heading with "Final geometry" within 20 lines is the result, not another step.
        // Four headings with a final one thus give three grown geometries and one main geometry.
        if (hasfinal) cycles.SetCount(cycles.Count() - 1);
        for (std::int32_t k = 0; k < cycles.Count(); ++k) {
            const std::int32_t last = k + 1 < cycles.Count() ? cycles[k + 1] : lastline;
            FindReadFromDaltonList(job.GrowGeometries(), list, cycles[k], last, true);
        }
        job.SetStandScanBorders();
        if (hasfinal) {
            FindReadFromDaltonList(job.MainGeometry(), list, C, lastline, true);
            job.MainGeometry().Name = "Optimized geometry (bohr)";
        }
        job.UpdateOptGeometriesNames();
    }
    FinishPlainJob(job);
    AddReadErrorStringToName(job);
}

}  // namespace

// Anything from "#" on is an index and is cut off, so "C#12" is looked up as "C". A label that
// names no element counts as 0, which keeps the atom in its place in the list.
std::int32_t DaltonAtomFromLabel(std::string_view s) {
    std::string_view label = TrimmedView(s);
    const std::size_t hash = label.find('#');
    if (hash != std::string_view::npos) label = label.substr(0, hash);
    const std::int32_t charge = SafeGetAtomCharge(label);
    return charge < 0 ? 0 : charge;
}

// Walks the echoed input from A to the first blank line, or through lastline if there is none. A
// "Charge=" line sets the element for the rows that follow it, and each of those becomes one atom
// together with its line number.
std::vector<TDaltonInputAtom> DaltonInputAtoms(const TParserList& list, std::int32_t A, std::int32_t lastline) {
    std::vector<TDaltonInputAtom> atoms;
    const std::int32_t blank = list.FindFreeString(A, lastline);
    const std::int32_t end = blank < 0 ? lastline + 1 : blank;
    std::int32_t element = -1;
    for (std::int32_t row = A; row < end; ++row) {
        const std::string_view line = list.AnsiLine(row);
        if (At(line, "Charge=", 1)) {
            // For "Charge=8.0 Atoms=1" the text between "=" and the point is "8", which converts
            // as an integer.
            const std::size_t eq = line.find('=');
            const std::size_t point = line.find('.', eq);
            // Without a decimal point the charge is the word after "=".
            std::string_view text = line.substr(eq + 1, point == std::string_view::npos ? std::string_view::npos
                                                                                         : point - eq - 1);
            if (point == std::string_view::npos) text = text.substr(0, std::min(text.find(' '), text.size()));
            element = StrToInt(text);
            continue;
        }
        // Rows ahead of the first "Charge=" line, such as the "Atomtypes=" line itself, belong to
        // no atom.
        if (element < 0) continue;
        atoms.push_back({element, row});
    }
    return atoms;
}

// ReadJob uses conversions that can raise, such as StrToFloat for the displacements, so it runs
// under the guard. The guard is also given FinishPlainJob, the same finishing step that ReadJob
// reaches at its own end.
void ReadFromDaltonList(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    ReadJobGuarded(
        job, [&] { ReadJob(job, list, begline, lastline); }, [&] { FinishPlainJob(job); });
}

}  // namespace qm
