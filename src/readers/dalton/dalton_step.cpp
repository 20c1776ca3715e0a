// The Dalton geometry and property readers.
#include <algorithm>
#include <array>
#include <string>

#include "foundation/simplefuncs_text.h"
#include "readers/dalton/dalton_job.h"
#include "readers/gaussian_gamess/gaussian_text.h"
#include "readers/reader_support.h"

namespace qm {

using namespace gausstext;

namespace {

// Fills one TStepGeometry from a window of Dalton output: a geometry first, then the results
// printed after it. Each geometry reader returns the line where the search for results starts, or
// a negative number that ends the reading. The result readers then run in turn, and one that
// misses its heading just returns. They also gather printed lines in step.Description, and
// UpdateDataFromConspectDalton takes the energy from those lines, so it must run last.
constexpr double cBohr = 0.529177249;

// One row per atom with x, y and z in 17-character fields at columns 8, 32 and 56.
TVectsArray ReadRows17(const TParserList& list, std::int32_t first, std::int32_t n) {
    return list.ExtractCoordsColumn(first, first + n - 1, 8, 17, 32, 17, 56, 17);
}

// The geometry of an optimisation cycle; returns where the property reader starts.
std::int32_t ReadOptGeometry(TStepGeometry& step, const TParserList& list, std::int32_t begline,
                             std::int32_t lastline) {
    std::int32_t found = -1;
    const std::int32_t head =
        list.FindCopiesFromTo({"geometry (au)", "Cartesian coordinates (au)", "geometry (au)", "geometry (au)"},
                              {34, 25, 38, 40}, 4, begline, lastline, found);
    if (head < 0) return -1;
    const std::int32_t first = FindPointWithin(list, head, 10, 14);
    if (first < 0) return -1;
    // The row count comes from the job's atoms, so these must be known before the call. With none,
    // no row is read, but the results are still searched from here.
    const std::int32_t n = JobAtomsCount(step);
    if (n == 0) return first;
    TVectsArray coords = ReadRows17(list, first, n);
    for (std::int32_t i = 0; i < coords.Count(); ++i) step.Add(MultVect(coords[i], cBohr));
    step.AddSourceLineStrip(list, first, first + n - 1);
    return first + n;
}

// The geometry of the echoed molecule input; returns where the property reader starts.
std::int32_t ReadInputGeometry(TStepGeometry& step, const TParserList& list, std::int32_t A, std::int32_t lastline) {
    const std::vector<TDaltonInputAtom> atoms = DaltonInputAtoms(list, A, lastline);
    std::vector<std::string_view> words;
    for (const TDaltonInputAtom& atom : atoms) {
        const std::string_view line = list.AnsiLine(atom.line);
        words.clear();
        SplitWords(line, words);
        // The label comes first, then x, y and z, so a shorter line raises instead of giving a
        // partial atom.
        if (words.size() < 4) throw EConvertError("Incorrect atom line: " + std::string(line));
        step.Add(TVect{StrToFloat(words[1]), StrToFloat(words[2]), StrToFloat(words[3])});
        step.AddSourceLine(atom.line, list);
    }
    return A + JobAtomsCount(step) - 1;
}

// The geometry of the "Cartesian Coordinates" table; returns where the property reader
// starts.
std::int32_t ReadTableGeometry(TStepGeometry& step, const TParserList& list, std::int32_t head,
                               std::int32_t lastline) {
    const std::int32_t first = FindPointWithin(list, head, 10, 25);
    if (first < 0) return -1;
    const std::int32_t n = JobAtomsCount(step);
    // A point in column 48, inside the y field, marks the layout with all three coordinates on one
    // row. Otherwise x, y and z stand on lines of their own.
    if (CharAt(list.AnsiLine(first), 48) == '.') {
        if (n > 0) {
            const TVectsArray coords = list.ExtractCoordsColumn(first, first + n - 1, 21, 15, 44, 15, 67, 15);
            for (std::int32_t i = 0; i < coords.Count(); ++i) step.Add(MultVect(coords[i], cBohr));
            step.AddSourceLineStrip(list, first, first + n - 1);
        }
        return head;
    }
    // An atom takes four lines: x, y, z and one that is skipped, so the third atom starts at first
    // + 8. The loop stops before an atom whose z line would pass lastline.
    for (std::int32_t j = 0; j < n && first + 4 * j + 2 <= lastline; ++j) {
        const std::int32_t row = first + 4 * j;
        step.Add(TVect{StrToFloat(Field(list.AnsiLine(row), 18, 18)) * cBohr,
                       StrToFloat(Field(list.AnsiLine(row + 1), 18, 18)) * cBohr,
                       StrToFloat(Field(list.AnsiLine(row + 2), 18, 18)) * cBohr});
        step.AddSourceLineStrip(list, row, row + 2);
    }
    // For 3 atoms this is head + 8, before the last atom's block has ended, so no result line is
    // skipped.
    return head + 4 * n - 4;
}

void ReadScfIterations(TStepGeometry& step, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    std::int32_t kind = -1;
    const std::int32_t header =
        list.FindCopiesFromTo({"Iter     Total energy", "Iter      Total energy"}, {2, 2}, 2, begline, lastline, kind);
    if (header < 0) return;
    // These values fit the second header; the first replaces them below. The energy field is given
    // by start and length, point is the column of its decimal point and numcol that of the
    // iteration number.
    std::int32_t start = 6;
    std::int32_t length = 22;
    std::int32_t point = 15;
    std::int32_t numcol = 5;
    if (kind == 0) {
        start = 5;
        numcol = 4;
        // The first header comes with two widths: a point in column 11 means the energy fills
        // columns 5 to 20, otherwise it fills 5 to 24 with the point in column 12.
        const bool narrow = FindPointWithin(list, header, std::min(header + 20, lastline) - header, 11) >= 0;
        length = narrow ? 16 : 20;
        point = narrow ? 11 : 12;
    }
    const std::int32_t first = FindCharAtColumn(list, '1', numcol, header, std::min(header + 50, lastline));
    if (first < 0 || CharAt(list.AnsiLine(first), point) != '.') return;
    std::int32_t end = -1;
    // The table ends at "converged in" or at two blank lines in a row; a single blank is passed
    // over. The loop stops one short of lastline because it also looks at line i + 1. Without an
    // end nothing is stored.
    for (std::int32_t i = first + 1; i <= lastline - 1; ++i) {
        const std::string_view line = list.AnsiLine(i);
        if (Chars(line, 7, 18) == "converged in" || (!StringFilled(line) && !StringFilled(list.AnsiLine(i + 1)))) {
            end = i;
            break;
        }
    }
    if (end < 0) return;
    TDoubleArray energies;
    for (std::int32_t i = first; i < end; ++i) {
        const std::string_view line = list.AnsiLine(i);
        // Text between iterations has no point in this column and is left out. A row that passes
        // but does not convert counts as 0, so later cycles keep their place.
        if (CharAt(line, point) != '.') continue;
        energies.Add(SafeStrToFloat(Field(line, start, length), 0));
        step.AddSourceLine(i, list);
    }
    step.SetSCFCycles(&energies);
}

void AddRecorded(TStepGeometry& step, const TParserList& list, std::int32_t line) { AppendLine(step, list, line); }

// The search bounds run from lastline back to P, so the last dipole print in the window is used.
void ReadDipole(TStepGeometry& step, const TParserList& list, std::int32_t P, std::int32_t lastline) {
    std::int32_t found = -1;
    const std::int32_t head = list.FindCopiesFromToUD({"Dipole moment components", "Total Molecular Dipole Moment"},
                                                      {26, 23}, 2, lastline, P, found);
    if (head < 0) return;
    step.Description.Add("");
    AddRecorded(step, list, head);
    const std::int32_t debye = list.FindCopyFromTo("Debye", 47, head, head + 10);
    if (debye >= 0) {
        AddRecorded(step, list, debye);
        const std::int32_t Q = FindPointWithin(list, debye, 10, 29);
        if (Q >= 0 && Q + 2 < list.Count()) {
            // Lines after the three components are copied too, up to the first blank one: a blank
            // at Q + 4 keeps Q to Q + 3, and no blank keeps Q to Q + 2.
            const std::int32_t blank = list.FindFreeString(Q + 1, Q + 4);
            const std::int32_t last = blank < 0 ? Q + 2 : blank - 1;
            for (std::int32_t i = Q; i <= last; ++i) AddRecorded(step, list, i);
            TVect d;
            // All three components must convert. The chain stops at the first failure, FHasDipole
            // is then false and FDipole keeps its former value.
            step.FHasDipole = TryNumber(Field(list.AnsiLine(Q), 38, 16), d.x) &&
                              TryNumber(Field(list.AnsiLine(Q + 1), 38, 16), d.y) &&
                              TryNumber(Field(list.AnsiLine(Q + 2), 38, 16), d.z);
            if (step.FHasDipole) {
                step.FDipole = d;
                step.Description.Add(std::string(42, ' ') + "[" + FormatFixed(d.VectRad(), 8) + "]");
            }
        }
    }
    step.Description.Add("");
}

void ReadCoupledCluster(TStepGeometry& step, const TParserList& list, std::int32_t P, std::int32_t lastline) {
    for (const std::int32_t head : list.FindAllCopiesFromTo("SUMMARY OF COUPLED CLUSTER CALCULATION", 22, P, lastline)) {
        step.Description.Add(list.AnsiLine(head));
        std::int32_t body = -1;
        for (std::int32_t i = head; i <= head + 10 && i <= lastline; ++i)
            if (CharAt(list.AnsiLine(i), 2) != '*') {
                body = i;
                break;
            }
        if (body < 0) continue;
        // A closing star within 30 lines means a short summary, and its non-blank lines after body
        // are copied. Otherwise the star is sought up to lastline and only lines with "energy:" in
        // columns 25 to 31 are kept, which keeps a long print out of the abstract.
        std::int32_t end = list.FindCopyFromTo("*", 2, body, body + 30);
        bool onlyenergies = false;
        if (end < 0) {
            end = list.FindCopyFromTo("*", 2, body, lastline);
            onlyenergies = true;
            if (end < 0) continue;
        }
        for (std::int32_t i = body + 1; i < end; ++i) {
            const std::string_view line = list.AnsiLine(i);
            if (!StringFilled(line)) continue;
            if (onlyenergies && Chars(line, 25, 31) != "energy:") continue;
            AddRecorded(step, list, i);
        }
    }
}

// Uses the last summary in the window. The heading and first row are found before AddProp is
// called, so a missing table leaves no empty column behind.
void ReadShieldingSummary(TStepGeometry& step, const TParserList& list, std::int32_t P, std::int32_t lastline) {
    const std::int32_t summary = list.FindCopyFromToUD("Summary of chemical shieldings", 24, lastline, P);
    if (summary < 0) return;
    const std::int32_t head = list.FindCopyFromTo("atom   shielding", 4, summary + 1, summary + 10);
    if (head < 0) return;
    const std::int32_t first = FindPointWithin(list, head + 1, 4, 15);
    if (first < 0) return;
    const std::int32_t col = step.AddProp("Chemical shieldings");
    if (col < 0) return;
    TAtomPropRec& prop = step.Prop(col);
    prop.isNMR = true;
    const auto n = static_cast<std::int32_t>(prop.values.size());
    for (std::int32_t j = 0; j < n; ++j) {
        prop.values[static_cast<std::size_t>(j)] = SafeStrToFloat(Field(list.AnsiLine(first + j), 10, 10), 0);
        step.AddSourceLine(first + j, list);
    }
}

void ReadGradient(TStepGeometry& step, const TParserList& list, std::int32_t P, std::int32_t lastline) {
    std::int32_t found = -1;
    const std::int32_t head =
        list.FindCopiesFromTo({"Molecular gradient", "Molecular gradient"}, {26, 29}, 2, P, lastline, found);
    if (head < 0) return;
    const std::int32_t first = FindPointWithin(list, head + 1, 9, 14);
    const std::int32_t n = JobAtomsCount(step);
    if (first < 0 || n == 0) return;
    TVectsArray gradient = ReadRows17(list, first, n);
    // The stored vectors have the opposite sign to the printed gradient: a printed 0.012 is kept
    // as -0.012.
    for (std::int32_t i = 0; i < gradient.Count(); ++i) gradient[i] = MultVect(gradient[i], -1.0);
    step.SetUsualGradient();
    step.EditGradients().Grads[0].Assign(gradient);
    step.AddSourceLineStrip(list, first, first + n - 1);
}

// Builds a column from the per-atom prints, all or nothing: there must be as many atom headings as
// the job has atoms, and each needs its constant within ten lines.
void ReadAtomShieldings(TStepGeometry& step, const TParserList& list, std::int32_t P, std::int32_t lastline) {
    const std::int32_t head = list.FindCopyFromTo("CHEMICAL SHIELDINGS", 37, P, lastline);
    if (head < 0) return;
    const TIntArray atoms = list.FindAllCopiesFromTo("Chemical shielding for", 3, head, lastline);
    if (atoms.Count() != JobAtomsCount(step)) return;
    TDoubleArray values;
    // Source lines are held back until the column is accepted, so a print given up halfway leaves
    // no marks in the step.
    std::vector<std::int32_t> lines;
    for (const std::int32_t line : atoms) {
        const std::int32_t constant = list.FindCopyFromTo("Shielding constant:", 3, line + 1, line + 10);
        if (constant < 0) return;  // an atom without its constant: no column at all
        const std::vector<std::string_view> words = Words(list.AnsiLine(constant));
        values.Add(words.size() > 2 ? SafeStrToFloat(words[2], 0) : 0);
        lines.push_back(constant);
    }
    if (step.AddPropFromArray("NMR chemical shieldings", values) < 0) return;
    for (const std::int32_t line : lines) step.AddSourceLine(line, list);
}

}  // namespace

void FindReadFromDaltonList(TStepGeometry& step, const TParserList& list, std::int32_t begline,
                            std::int32_t lastline, bool optgeom) {
    step.SetCapacity(JobAtomsCount(step));
    std::int32_t start = -1;
    if (optgeom) {
        start = ReadOptGeometry(step, list, begline, lastline);
    } else {
        // The coordinate table wins over the echoed input, which is tried only when the table's
        // heading is absent, not when its rows cannot be found.
        const std::int32_t head = list.FindCopyFromTo("Cartesian Coordinates", 3, begline, lastline);
        if (head >= 0) {
            start = ReadTableGeometry(step, list, head, lastline);
        } else {
            const std::int32_t content = list.FindCopyFromTo("Content of the .mol file", 4, begline, lastline);
            std::int32_t found = -1;
            const std::int32_t A = content < 0 ? -1
                                               : list.FindCopiesFromTo({"Atomtypes=", "AtomTypes="}, {1, 1}, 2,
                                                                       content, content + 20, found);
            if (A >= 0) start = ReadInputGeometry(step, list, A, lastline);
        }
    }
    if (start < 0) return;
    FindReadPropFromDaltonList(step, list, start, lastline);
}

void FindReadPropFromDaltonList(TStepGeometry& step, const TParserList& list, std::int32_t begline,
                                std::int32_t lastline) {
    std::int32_t P = begline;
    ReadScfIterations(step, list, begline, lastline);
    std::int32_t found = -1;
    // "Final" ends in column 10, so a method word of two, three or five letters puts "energy:" in
    // column 15, 16 or 18. Only the first hit is tested; if it is no Final line, P stays at
    // begline.
    const std::int32_t final =
        list.FindCopiesFromTo({"energy:", "energy:", "energy:"}, {15, 16, 18}, 3, P, lastline, found);
    if (final >= 0 && Chars(list.AnsiLine(final), 6, 10) == "Final") {
        AddRecorded(step, list, final);
        P = final;
    }
    ReadDipole(step, list, P, lastline);
    ReadCoupledCluster(step, list, P, lastline);
    ReadShieldingSummary(step, list, P, lastline);
    ReadGradient(step, list, P, lastline);
    ReadAtomShieldings(step, list, P, lastline);
    UpdateDataFromConspectDalton(step);
}

// Searches the abstract from its end, first for a Final line, then for a Total line whose energy
// replaces the first. Both are matched by column, so lines must enter the abstract with their
// spacing intact.
void UpdateDataFromConspectDalton(TStepGeometry& step) {
    const TParserList& d = step.Description;
    auto lower = [](std::string_view s) {
        std::string text(s);
        for (char& c : text) c = CharToLower(c);
        return text;
    };
    for (std::int32_t i = d.Count() - 1; i >= 0; --i) {
        const std::string_view line = d.AnsiLine(i);
        if (!At(line, "Final", 6)) continue;
        if (lower(line).find("energy") != std::string::npos) {
            double value = 0;
            step.FHasEnergy = TryNumber(Chars(line, 29, 50), value);
            if (step.FHasEnergy) step.FEnergy = value;
        }
        break;
    }
    std::int32_t total = -1;
    for (std::int32_t i = d.Count() - 1; i >= 0; --i)
        if (At(d.AnsiLine(i), "Total", 13)) {
            total = i;
            break;
        }
    // A last Total that names MCCSD is passed over for the nearest Total above it, which is not
    // tested for MCCSD again. If there is none, the Final energy stands.
    if (total >= 0 && d.AnsiLine(total).find("MCCSD") != std::string_view::npos) {
        const std::int32_t above = total;
        total = -1;
        for (std::int32_t i = above - 1; i >= 0; --i)
            if (At(d.AnsiLine(i), "Total", 13)) {
                total = i;
                break;
            }
    }
    if (total < 0) return;
    const std::string_view line = d.AnsiLine(total);
    if (lower(line).find("energy") == std::string::npos) return;
    double value = 0;
    step.FHasEnergy = TryNumber(Chars(line, 43, 64), value);
    if (step.FHasEnergy) step.FEnergy = value;
}

}  // namespace qm
