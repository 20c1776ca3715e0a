// The normal modes, the anharmonic spectra and the thermochemistry summary of a Gaussian
// frequency job.
#include <algorithm>

#include "foundation/simplefuncs_text.h"
#include "foundation/withtextsimple.h"
#include "readers/gaussian_gamess/gaussian_freqblock.h"
#include "readers/gaussian_gamess/gaussian_job_detail.h"

namespace qm::gaussjob {

namespace {

// A real "Frequencies" line: not a check line nor "Frequencies at".
bool IsRealFreqLine(const TParserList& list, std::int32_t line) {
    return list.AnsiLine(line - 1).find("Checking correspondance") == std::string_view::npos &&
           list.AnsiLine(line).find("Frequencies at") == std::string_view::npos;
}

}  // namespace

void ReadGaussFrequencies(TJobData& job, const TParserList& list, std::int32_t lastline, TGaussJobState& state) {
    if (!job.SourceAtoms(0).existing) return;
    const TIntArray& atoms = job.SourceAtoms(0).atoms;
    std::int32_t first = -1;
    for (std::int32_t from = std::max(state.route.curline, 0);;) {
        const std::int32_t f = list.FindCopyFromTo("Frequencies", 2, from, lastline);
        if (f < 0) break;
        if (IsRealFreqLine(list, f)) {
            first = f;
            break;
        }
        from = f + 1;
    }
    if (first < 0) return;

    std::int32_t blocksend = first;  // where the anharmonic tables are looked for
    if (!ReadGaussFreqBlocks(job, list, first, lastline, atoms, true, blocksend)) return;
    job.UpdateFreqsNames();
    ReadAnharmFreqData(job, list, blocksend, lastline);
}

void ReadGaussThermochemistry(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    const std::int32_t thermo = list.FindCopyFromTo("- Thermochemistry -", 2, begline, lastline);
    if (thermo < 0) return;
    std::int32_t temp = list.FindCopyFromTo("Temperature", 2, thermo + 1, thermo + 3);
    if (temp < 0) temp = thermo + 1;
    job.AddConspectStrip(list, thermo, temp, 1);
    const std::int32_t zpe = list.FindCopyFromTo("Zero-point correction", 2, temp, lastline);
    if (zpe < 0) return;
    std::int32_t sum = list.FindCopyFromTo("Sum of electronic and thermal Free Energies", 2, zpe + 1, zpe + 15);
    if (sum < 0) sum = zpe + 8;
    job.AddConspectStrip(list, zpe, sum, 1);
    job.fdescription.Add("");

    TThermochemData& t = job.FThermochemData;
    const auto take = [&job](std::string_view label, std::int32_t b, std::int32_t e, bool& flag, double& value) {
        for (std::int32_t i = 0; i < job.fdescription.Count(); ++i) {
            const std::string_view line = job.fdescription.AnsiLine(i);
            if (!AtColumn(line, label, 2)) continue;
            flag = true;
            value = SafeStrToFloat(Chars(line, b, e), 0);
            return i;
        }
        return -1;
    };
    const std::int32_t tline = take("Temperature", 13, 22, t.HasTemper, t.Temper);
    if (tline >= 0) {
        const std::string_view line = job.fdescription.AnsiLine(tline);
        const std::size_t p = line.find("Pressure");
        if (p != std::string_view::npos) {
            double v = 0;
            t.HasPressure = TryStrToFloat(line.substr(p + 8, 10), v);
            if (t.HasPressure) t.Pressure = v;
        }
    }
    take("Zero-point correction", 42, 58, t.HasZPE, t.ZPE);
    take("Thermal correction to Energy", 42, 58, t.HasThermCorrToEn, t.ThermCorrToEn);
    take("Thermal correction to Enthalpy", 42, 58, t.HasThermCorrToEnth, t.ThermCorrToEnth);
    take("Thermal correction to Gibbs Free Energy", 42, 58, t.HasThermCorrToG, t.ThermCorrToG);
    take("Sum of electronic and thermal Free Energies", 48, 65, t.HasTotalG, t.TotalG);

    // Total entropy and the entropy of each vibration.
    const std::int32_t head =
        list.FindCopyFromTo("KCal/Mol        Cal/Mol-Kelvin    Cal/Mol-Kelvin", 23, sum, lastline);
    if (head < 0) return;
    const std::int32_t total = list.FindCopyFromTo("Total", 2, head + 1, head + 5);
    if (total < 0) return;
    t.HasTotalSCal = true;
    t.TotalSCal = SafeStrToFloat(Chars(list.AnsiLine(total), 54, 69), 0);
    job.AddSourceLine(total, 54, 69);
    const std::int32_t vib = list.FindCopyFromTo("Vibration ", 2, total, total + 10);
    if (vib < 0) return;
    for (std::int32_t i = vib; i <= lastline && AtColumn(list.AnsiLine(i), "V", 2); ++i) {
        const std::string_view row = list.AnsiLine(i);
        if (!AtColumn(row, "Vibration ", 2)) continue;
        const std::int32_t n = SafeStrToInt(Chars(row, 11, 16), 0);
        if (n < 1 || n > job.FrequenciesCount()) continue;
        TFreqGeometry& mode = job.Frequency(n - 1);
        double s = 0;
        mode.FHasSValue = TryStrToFloat(Chars(row, 54, 69), s);
        if (mode.FHasSValue) {
            mode.FSValue = s;
            mode.sourcelines.AddSourceLine(i, 54, 69);
        }
    }
}

}  // namespace qm::gaussjob

namespace qm {

bool ReadGaussFreqBlocks(TJobData& job, const TParserList& list, std::int32_t first, std::int32_t lastline,
                         const TIntArray& atoms, bool stoponerror, std::int32_t& blocksend) {
    blocksend = first;
    std::int32_t searchfrom = first;
    std::int32_t searchto = std::min(first + 20, lastline);
    for (;;) {
        const std::int32_t f = list.FindCopyFromTo("Frequencies", 2, searchfrom, std::min(searchto, lastline));
        if (f < 0) break;
        const std::int32_t curfrbeg = f - 2;
        const std::int32_t modes = static_cast<std::int32_t>(SeekStrings(list.AnsiLine(curfrbeg)).size());
        const std::int32_t curfrlast = curfrbeg + atoms.Count() + 4;
        std::int32_t linescount = 0;
        for (std::int32_t col = 0; col < modes; ++col) {
            TFreqGeometry& mode = job.GrowFrequencies();
            const bool errorbefore = job.FSignificantReadError;
            job.FSignificantReadError = false;
            ReadFreqsFromGaussList(mode, list, curfrbeg, curfrlast, atoms, col, linescount);
            const bool error = job.FSignificantReadError;
            job.FSignificantReadError = errorbefore || error;
            if (stoponerror && job.FSignificantReadError) return false;
            if (error) break;
        }
        const std::int32_t blockend = curfrbeg + linescount + 4;
        if (blockend < f) break;  // a block without rows: stop rather than loop
        blocksend = blockend;
        searchfrom = blockend + 1;
        searchto = blockend + 20;
    }
    return true;
}

}  // namespace qm
