// The Turbomole geometry reader: coordinates, SCF iterations, energy and dipole lines,
// NMR shieldings and the excited states of one geometry.
#include <algorithm>
#include <string>
#include <vector>

#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "readers/gaussian_gamess/gaussian_text.h"
#include "readers/reader_support.h"
#include "readers/turbomole/turbomole_job.h"

namespace qm {

using namespace gausstext;

namespace {

constexpr double cBohr = 0.529177249;

// The coordinates; returns the current line (header + N), or -1 without a header.
std::int32_t ReadCoords(TStepGeometry& step, const TParserList& list, std::int32_t begline, std::int32_t lastline,
                        std::int32_t geomtype) {
    std::int32_t header = -1;
    if (geomtype == cTurbomoleCartesianCoords) {
        header = list.FindCopyFromTo("CARTESIAN COORDINATES", 30, begline, lastline);
    } else {
        std::int32_t found = -1;
        header = list.FindCopiesFromTo({"atomic coordinates", "atomic coordinates"}, {15, 21}, 2, begline, lastline,
                                       found);
    }
    if (header < 0) return -1;
    const std::int32_t n = JobAtomsCount(step);
    std::vector<std::string_view> words;
    for (std::int32_t j = 0; j < n; ++j) {
        std::string_view line = list.AnsiLine(header + 1 + j);
        if (geomtype == cTurbomoleCartesianCoords) line = line.substr(std::min<std::size_t>(9, line.size()));
        words.clear();
        SplitWords(line, words);
        if (words.size() < 3) throw EConvertError("Incorrect coordinates line: " + std::string(line));
        step.Add(TVect{StrToFloat(words[0]) * cBohr, StrToFloat(words[1]) * cBohr, StrToFloat(words[2]) * cBohr});
    }
    if (n > 0) step.AddSourceLineStrip(list, header + 1, header + n);
    return header + n;
}

// The SCF iterations; returns the new current line.
std::int32_t ReadScfIterations(TStepGeometry& step, const TParserList& list, std::int32_t cur, std::int32_t lastline) {
    const TIntArray markers = list.FindAllCopiesFromTo("ITERATION  ENERGY", 2, cur, lastline);
    if (markers.Count() == 0) return cur;
    step.SetScfCyclesCount(markers.Count());
    for (std::int32_t k = 0; k < markers.Count(); ++k) {
        TSCFCycleRec& cycle = step.FSCFCycles.Cycles[static_cast<std::size_t>(k)];
        cycle.hasval = TryNumber(Field(list.AnsiLine(markers[k] + 1), 5, 18), cycle.val);
        step.AddSourceLine(markers[k] + 1, 5, 22);
    }
    return markers[markers.Count() - 1];
}

void ReadAbstract(TStepGeometry& step, const TParserList& list, std::int32_t cur, std::int32_t lastline) {
    step.SearchConspect(list, {"total energy", "dipole moment"}, {21, 24}, {6, 6}, 2, cur, lastline);
    // The energy: the last "total energy" line copied.
    for (std::int32_t i = step.Description.Count() - 1; i >= 0; --i) {
        const std::string_view line = step.Description.AnsiLine(i);
        if (!At(line, "total energy", 21)) continue;
        double value = 0;
        step.FHasEnergy = TurbomoleEnergyFromLine(line, value);
        if (step.FHasEnergy) step.FEnergy = value;
        else MarkReadProblem(step);
        break;
    }
    // The dipole vector.
    const TParserList& d = step.Description;
    for (std::int32_t i = 0; i < d.Count(); ++i) {
        if (!At(d.AnsiLine(i), "dipole moment", 24)) continue;
        std::int32_t x = -1;
        for (std::int32_t k = i + 1; k <= i + 3 && k < d.Count(); ++k)
            if (CharAt(d.AnsiLine(k), 43) == '.') {
                x = k;
                break;
            }
        if (x < 0 || d.Count() < x + 3) return;
        TVect v;
        step.FHasDipole = TryNumber(Field(d.AnsiLine(x), 35, 15), v.x) && TryNumber(Field(d.AnsiLine(x + 1), 35, 15), v.y) &&
                          TryNumber(Field(d.AnsiLine(x + 2), 35, 15), v.z);
        if (step.FHasDipole) step.FDipole = v;
        return;
    }
}

// The number that begins in columns first .. first + count - 1 (the whole word, so that
// a number printed wider than the field keeps its digits); 0 when it is not a number.
double WordInField(std::string_view line, std::int32_t first, std::int32_t count) {
    const std::string_view field = Field(line, first, count);
    const std::size_t start = field.find_first_not_of(" \t");
    if (start == std::string_view::npos) return 0;
    std::string_view rest = line.substr(static_cast<std::size_t>(first - 1) + start);
    rest = rest.substr(0, std::min(rest.find_first_of(" \t"), rest.size()));
    return SafeStrToFloat(rest, 0);
}

void ReadShieldings(TStepGeometry& step, const TParserList& list, std::int32_t cur, std::int32_t lastline) {
    const TIntArray lines = list.FindAllCopiesFromTo("ISOTROPIC:", 19, cur, lastline);
    if (lines.Count() == 0 || lines.Count() != JobAtomsCount(step)) return;
    const std::int32_t col = step.AddProp("Isotropic NMR shielding");
    if (col < 0) return;
    TAtomPropRec& prop = step.Prop(col);
    prop.isNMR = true;
    for (std::int32_t k = 0; k < lines.Count() && k < static_cast<std::int32_t>(prop.values.size()); ++k) {
        prop.values[static_cast<std::size_t>(k)] = WordInField(list.AnsiLine(lines[k]), 29, 15);
        step.AddSourceLine(lines[k], list);
    }
}

void ReadExcitedStates(TStepGeometry& step, const TParserList& list, std::int32_t cur, std::int32_t lastline) {
    const std::int32_t irrep = list.FindCopyFromTo("I R R E P", 31, cur, lastline);
    if (irrep < 0) return;
    const TIntArray bands = list.FindAllCopiesFromTo("excitation", 38, irrep, lastline);
    TSpectrumData& spectrum = step.EditSpectrum();
    if (!spectrum.AddSpectrum("TD spectrum")) return;
    const std::int32_t s = spectrum.FSpectrumsCount - 1;
    spectrum.SetBandsCount(bands.Count());
    for (std::int32_t k = 0; k < bands.Count(); ++k) {
        const std::int32_t ev = list.FindCopyFromTo("Excitation energy / eV:", 2, bands[k], bands[k] + 15);
        if (ev < 0) continue;
        TBandEnergyRec& energy = spectrum.Energies[static_cast<std::size_t>(k)];
        energy.ev = step.SafeReadDoubleSource(list, ev, 40, 59, 0);
        energy.nm = step.SafeReadDoubleSource(list, ev + 2, 40, 59, 0);
        energy.cmm1 = step.SafeReadDoubleSource(list, ev + 4, 40, 59, 0);
        const std::int32_t osc = list.FindCopyFromTo("Oscillator strength:", 2, ev, ev + 15);
        if (osc < 0) continue;
        const std::int32_t velocity = list.FindCopyFromTo("velocity representation:", 5, osc, osc + 4);
        if (velocity < 0) continue;
        spectrum.FSpectrums[static_cast<std::size_t>(s)].Bands[static_cast<std::size_t>(k)].val =
            step.SafeReadDoubleSource(list, velocity, 40, 63, 0);
    }
}

}  // namespace

bool TurbomoleEnergyFromLine(std::string_view line, double& value) noexcept {
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return false;
    std::string_view rest = TrimmedView(line.substr(eq + 1));
    rest = rest.substr(0, std::min(rest.find_first_of(" \t|"), rest.size()));
    return TryNumber(rest, value);
}

void FindReadFromTurbomoleList(TStepGeometry& step, const TParserList& list, std::int32_t begline,
                               std::int32_t lastline, std::int32_t geomtype) {
    std::int32_t cur = ReadCoords(step, list, begline, lastline, geomtype);
    if (cur < 0) return;
    cur = ReadScfIterations(step, list, cur, lastline);
    ReadAbstract(step, list, cur, lastline);
    ReadShieldings(step, list, cur, lastline);
    ReadExcitedStates(step, list, cur, lastline);
}

}  // namespace qm
