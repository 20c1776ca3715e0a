// One geometry of a CFOUR output: coordinates, SCF and coupled-cluster iterations, the
// energies and the dipole.
#include <algorithm>
#include <string>

#include "readers/cfour/cfour_job.h"
#include "readers/gaussian_gamess/gaussian_text.h"

namespace qm {

using namespace gausstext;

namespace {

constexpr double cBohr = 0.529177249;

// Characters first..last of a line as a number, 0 when they are not one.
double SafeChars(const TParserList& list, std::int32_t line, std::int32_t first, std::int32_t last) {
    return SafeStrToFloat(Chars(list.AnsiLine(line), first, last), 0);
}

// The layout of an iteration table: its heading and end lines with their columns, the
// column of the rows' point and the characters of their energy.
struct TIterationTable {
    std::string_view head;
    std::int32_t headcol;
    std::string_view end;
    std::int32_t endcol;
    std::int32_t pointcol;
    std::int32_t first;
    std::int32_t last;
};

// The rows of an iteration table appended to the step's cycles (the SCF table comes
// first, so its rows start the list); the last row becomes the step's energy.
void ReadIterations(TStepGeometry& step, const TParserList& list, const TIterationTable& t, std::int32_t lastline,
                    std::int32_t& c) {
    const std::int32_t head = list.FindCopyFromTo(t.head, t.headcol, c, lastline);
    const std::int32_t end = head < 0 ? -1 : list.FindCopyFromTo(t.end, t.endcol, head, lastline);
    if (end < 0) return;
    TDoubleArray values;
    for (std::int32_t i = head; i <= end; ++i) {
        if (CharAt(list.AnsiLine(i), t.pointcol) != '.') continue;
        values.Add(SafeChars(list, i, t.first, t.last));
        step.AddSourceLine(i, list);
    }
    step.AddSCFCycles(&values);
    if (values.Count() > 0) {
        step.FEnergy = values[values.Count() - 1];
        step.FHasEnergy = true;
    }
    c = end;
}

// An energy line: the step's energy from its characters first..last.
void ReadEnergyLine(TStepGeometry& step, const TParserList& list, std::string_view label, std::int32_t col,
                    std::int32_t first, std::int32_t last, std::int32_t lastline, std::int32_t& c) {
    const std::int32_t line = list.FindCopyFromTo(label, col, c, lastline);
    if (line < 0) return;
    double value = 0;
    step.FHasEnergy = TryStrToFloat(Chars(list.AnsiLine(line), first, last), value);
    if (step.FHasEnergy) step.FEnergy = value;
    AppendLine(step, list, line);
    c = line;
}

void ReadDipole(TStepGeometry& step, const TParserList& list, std::int32_t lastline, std::int32_t c) {
    const std::int32_t head = list.FindCopyFromTo("Total dipole moment", 28, c, lastline);
    if (head < 0) return;
    AppendLine(step, list, head);
    const std::int32_t d = list.FindCopyFromTo(".", 29, head, head + 10);
    if (d < 0) return;
    TVect v;
    step.FHasDipole = TryStrToFloat(Field(list.AnsiLine(d), 38, 16), v.x) &&
                      TryStrToFloat(Field(list.AnsiLine(d + 1), 38, 16), v.y);
    if (!step.FHasDipole) return;
    v.z = SafeStrToFloat(Field(list.AnsiLine(d + 2), 38, 16), 0);
    step.FDipole = v;
    AppendLine(step, list, d);
    AppendLine(step, list, d + 1);
    if (StringFilled(list.AnsiLine(d + 2))) AppendLine(step, list, d + 2);
}

}  // namespace

void FindReadFromCfourList(TStepGeometry& step, const TParserList& list, std::int32_t begline,
                           std::int32_t lastline) {
    const std::int32_t head = list.FindCopyFromTo("Coordinates (in bohr)", 31, begline, lastline);
    if (head < 0) return;
    const std::int32_t first = list.FindCopyFromTo(".", 27, head, head + 10);
    if (first < 0) return;
    const std::int32_t n = step.ParentJob() ? step.ParentJob()->fatoms.Count() : 0;
    step.Clear();
    step.SetCapacity(n);
    for (std::int32_t q = 0; q < n; ++q) {
        const std::string_view row = list.AnsiLine(first + q);
        TVect v;
        if (!TryStrToFloat(Field(row, 21, 15), v.x) || !TryStrToFloat(Field(row, 36, 15), v.y) ||
            !TryStrToFloat(Field(row, 51, 15), v.z))
            return;
        step.Add({v.x * cBohr, v.y * cBohr, v.z * cBohr});
        step.AddSourceLine(first + q, list);
    }
    std::int32_t c = first + n - 1;

    ReadIterations(step, list, {"Iteration         Total Energy", 3, "SCF has converged", 3, 23, 16, 38}, lastline, c);
    ReadEnergyLine(step, list, "E(SCF)=", 6, 13, 38, lastline, c);
    ReadEnergyLine(step, list, "Total MP2 energy", 15, 38, 55, lastline, c);

    ReadIterations(step, list, {"Iteration        Energy              Energy", 3, "have converged", 44, 38, 32, 51},
                   lastline, c);
    ReadEnergyLine(step, list, "CCSD energy", 3, 40, 59, lastline, c);
    ReadEnergyLine(step, list, "CCSD(T) energy", 3, 34, 53, lastline, c);
    ReadDipole(step, list, lastline, c);
}

}  // namespace qm
