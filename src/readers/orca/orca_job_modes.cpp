// The vibrational part of an ORCA job: the normal modes, their frequencies, IR and Raman
// intensities, the frequency section of the initial geometry, and thermochemistry.
#include <algorithm>
#include <string>
#include <string_view>

#include "readers/orca/orca_job_detail.h"
#include "readers/orca/orca_text.h"

namespace qm {

using namespace orcatext;

namespace orcajob {

namespace {

// The rows of a block of the "NORMAL MODES" table: three per atom that is not a dummy.
std::int32_t ModeRows(const TIntArray& atoms) {
    std::int32_t rows = 0;
    for (const std::int32_t atom : atoms) rows += atom > 0 ? 3 : 0;
    return rows;
}

// The modes of one block of the "NORMAL MODES" table whose first row is `row`. Mode
// column i takes the 11 characters from column base + 11 i - 4; a dummy atom gets a
// zero vector and has no rows.
void ReadModesBlock(TJobReading& r, std::int32_t row, std::int32_t base, bool syms) {
    const TIntArray& atoms = r.job.fatoms;
    const std::int32_t rows = ModeRows(atoms);
    std::int32_t modes = CharsCountInString(r.list.AnsiLine(row), '.');
    // A job has at most three modes per atom; a row with more points is no row of modes.
    const std::int32_t room = std::max(3 * atoms.Count() - r.job.FrequenciesCount(), 0);
    if (modes > room) {
        r.job.FNonSignificantReadError = true;
        modes = room;
    }
    for (std::int32_t i = 0; i < modes; ++i) {
        TFreqGeometry& mode = r.job.GrowFrequencies();
        const std::int32_t column = base + 11 * i - 4;
        mode.SetCapacity(atoms.Count());
        std::int32_t p = row;
        for (std::int32_t a = 0; a < atoms.Count(); ++a) {
            if (atoms[a] <= 0) {
                mode.Add(TVect{});
                continue;
            }
            mode.Add(TVect{SafeStrToFloat(Field(r.list.AnsiLine(p), column, 11), 0),
                           SafeStrToFloat(Field(r.list.AnsiLine(p + 1), column, 11), 0),
                           SafeStrToFloat(Field(r.list.AnsiLine(p + 2), column, 11), 0)});
            p += 3;
        }
        if (syms) mode.FSym = std::string(TrimmedView(Field(r.list.AnsiLine(row - 1), column, base + 7)));
        mode.AddSourceSection(r.list, row, row + rows - 1, column, column + 10);
    }
}

// The frequency list after the frequency line: its first line and the line after it;
// false when there is none or it does not end before lastline.
bool FindFrequencyList(const TJobReading& r, std::int32_t& first, std::int32_t& end) {
    first = FindPointAtColumn(r.list, 16, r.freqline + 1, std::min(r.freqline + 20, r.lastline));
    if (first < 0) return false;
    end = r.list.FindCharAbsense('.', 16, first, r.lastline);
    return end >= 0;
}

// The IR table: the intensity of the mode each line names (the third number with a
// decimal point in the newer table that gives km/mol, else the second).
void ReadIRIntensities(TJobReading& r, std::int32_t from) {
    const std::int32_t head = r.list.FindCopyFromTo("IR SPECTRUM", 1, from, r.lastline);
    if (head < 0) return;
    const std::int32_t first = r.list.FindCopyFromToInAnyPosition(":", head, std::min(head + 20, r.lastline));
    if (first < 0) return;
    const std::int32_t end = r.list.FindCharAbsenseInAnyPosition(':', first, r.lastline);
    if (end < 0) return;
    const bool kmmol =
        r.list.FindCopyFromToInAnyPosition("km/mol", first - 10, std::min(first + 5, r.lastline)) >= 0;
    const std::int32_t column = kmmol ? 2 : 1;
    for (std::int32_t i = 0; i < r.job.FrequenciesCount(); ++i) {
        r.job.Frequency(i).FHasIRInten = true;
        r.job.Frequency(i).FIRInten = 0;
    }
    TDoubleArray numbers;
    for (std::int32_t i = first; i < end; ++i) {
        const std::string_view line = r.list.AnsiLine(i);
        std::int32_t index = -1;
        if (!TryAnyInt(FirstString(line), index) || index < 0 || index >= r.job.FrequenciesCount()) continue;
        ExtractFloatDigitsFromStringByPoint(line, numbers);
        TFreqGeometry& mode = r.job.Frequency(index);
        mode.FHasIRInten = column < numbers.Count();
        if (mode.FHasIRInten) mode.FIRInten = numbers[column];
        mode.AddSourceLine(i, r.list);
    }
}

// The Raman table: the activity of the mode each line names. A mode number that is no
// integer raises.
void ReadRamanActivities(TJobReading& r, std::int32_t from) {
    const std::int32_t head = r.list.FindCopyFromTo("RAMAN SPECTRUM", 1, from, r.lastline);
    if (head < 0) return;
    const std::int32_t first = FindPointAtColumn(r.list, 16, head, std::min(head + 20, r.lastline));
    if (first < 0) return;
    const std::int32_t colon = gausstext::FirstPos(r.list.AnsiLine(first), ':');
    const std::int32_t end = r.list.FindCharAbsense('.', 16, first, r.lastline);
    if (end < 0) return;
    for (std::int32_t i = 0; i < r.job.FrequenciesCount(); ++i) {
        r.job.Frequency(i).FHasRamAct = true;
        r.job.Frequency(i).FRamAct = 0;
    }
    for (std::int32_t i = first; i < end; ++i) {
        const std::string_view line = r.list.AnsiLine(i);
        const std::int32_t index = StrToInt(TrimmedView(Chars(line, 1, colon - 1)));
        if (index < 0 || index >= r.job.FrequenciesCount()) continue;
        TFreqGeometry& mode = r.job.Frequency(index);
        double activity = 0;
        mode.FHasRamAct = TryStrToFloat(Field(line, 19, 14), activity);
        if (mode.FHasRamAct) mode.FRamAct = activity;
        mode.AddSourceLine(i, 19, 32);
    }
}

}  // namespace

void ReadModes(TJobReading& r) {
    const std::int32_t head = r.list.FindCopyFromTo("NORMAL MODES", 1, r.freqline, r.lastline);
    // A block has a row for each coordinate of an atom that is not a dummy; the next
    // block follows its header lines.
    const std::int32_t rows = ModeRows(r.job.fatoms);
    if (head >= 0 && rows > 0) {
        // Without symmetry labels the rows hold "." at column 16; with them at column 10.
        std::int32_t base = 16;
        std::int32_t stride = rows + 2;
        bool syms = false;
        std::int32_t row = FindPointAtColumn(r.list, base, head, std::min(head + 20, r.lastline));
        if (row < 0) {
            base = 10;
            stride = rows + 3;
            syms = true;
            row = FindPointAtColumn(r.list, base, head, std::min(head + 20, r.lastline));
        }
        while (row >= 0) {
            ReadModesBlock(r, row, base, syms);
            r.lastused = row;
            row = FindPointAtColumn(r.list, base, row + rows, std::min(row + stride + 2, r.lastline));
        }
    }

    // The frequencies count only when the list has one line per mode; then the IR and
    // Raman tables follow.
    std::int32_t first = -1;
    std::int32_t end = -1;
    if (FindFrequencyList(r, first, end) && end - first == r.job.FrequenciesCount()) {
        for (std::int32_t k = 0; k < r.job.FrequenciesCount(); ++k) {
            TFreqGeometry& mode = r.job.Frequency(k);
            ExtractOneFloatDigitFromString(r.list.AnsiLine(first + k), 0, mode.FFreq);
            mode.AddSourceLine(first + k, r.list);
        }
        ReadIRIntensities(r, end);
        ReadRamanActivities(r, end);
    }

    if (r.job.FHasFreqSections) {
        r.job.FFreqSectionsCount = 1;
        r.job.FFreqSections[0] = {0, r.job.FrequenciesCount() - 1};
        const TStepGeometry& parent = r.job.GetMainGeometry();
        for (std::int32_t i = 0; i < r.job.FrequenciesCount(); ++i) r.job.Frequency(i).FParentGeometry = &parent;
    }
}

void ReadThermochemistry(TJobReading& r) {
    const std::int32_t head = r.list.FindCopyFromTo("THERMOCHEMISTRY AT", 1, r.freqline, r.lastline);
    if (head < 0) return;
    TJobData& job = r.job;
    job.fdescription.Add("");
    job.SearchConspect(r.list,
                       {"Temperature", "Summary of contributions to the inner energy U", "Total Enthalpy",
                        "Electronic entropy", "Final Gibbs free energy"},
                       {1, 1, 1, 1, 1}, {2, 8, 1, 6, 1}, 5, head, r.lastline);
    const TParserList& d = job.fdescription;
    const auto line = [&d](std::string_view label) -> std::string_view {
        const std::int32_t i = d.FindCopyFromTo(label, 1, 0, d.Count() - 1);
        return i < 0 ? std::string_view() : d.AnsiLine(i);
    };
    TThermochemData& t = job.FThermochemData;
    if (const std::string_view gibbs = line("Final Gibbs free energy"); !gibbs.empty()) {
        t.TotalG = StrToFloat(TrimmedView(Field(gibbs, 36, 16)));
        t.HasTotalG = true;
    }
    double value = 0;
    if (const std::string_view temper = line("Temperature"); !temper.empty() && TryExtractFValueFromString(temper, value)) {
        t.HasTemper = true;
        t.Temper = value;
    }
    if (const std::string_view pressure = line("Pressure"); !pressure.empty() && TryExtractFValueFromString(pressure, value)) {
        t.HasPressure = true;
        t.Pressure = value;
    }
    if (const std::string_view zpe = line("Zero point energy");
        !zpe.empty() && TryExtractFValueFromString(Field(zpe, 37, 16), value)) {
        t.HasZPE = true;
        t.ZPE = value;
    }
    if (const std::string_view entropy = line("Final entropy term");
        !entropy.empty() && TryExtractFValueFromString(Field(entropy, 57, 20), value)) {
        t.HasTotalSCal = true;
        t.TotalSCal = value;
    }
    // The entropy term (kcal/mol) as an entropy in cal/(mol K).
    if (t.HasTotalSCal && t.HasTemper) t.TotalSCal = t.TotalSCal * 1000 / Safe(t.Temper);
    r.lastused = head;
}

}  // namespace orcajob

}  // namespace qm
