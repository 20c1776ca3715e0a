// The Turbomole job reader: layout, atoms, job type, geometries, normal modes and the
// finishing of the job.
#include "readers/turbomole/turbomole_job.h"

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "molecule/chemdata_u.h"
#include "readers/gaussian_gamess/gaussian_text.h"
#include "readers/reader_guard.h"
#include "readers/reader_support.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_maingeom.h"

namespace qm {

using namespace gausstext;

namespace {

// The block header of the first coordinate table and its layout; -1 for none.
std::int32_t FindHeader(const TParserList& list, std::int32_t begline, std::int32_t lastline, std::int32_t& geomtype) {
    std::int32_t found = -1;
    const std::int32_t block = list.FindCopiesFromTo(
        {"Atomic coordinate, charge and isotop information", "CARTESIAN COORDINATES"}, {17, 30}, 2, begline, lastline,
        found);
    if (block < 0) return -1;
    geomtype = found == 0 ? cTurbomoleAtomicCoords : cTurbomoleCartesianCoords;
    if (geomtype == cTurbomoleCartesianCoords) return block;
    std::int32_t which = -1;
    return list.FindCopiesFromTo({"atomic coordinates", "atomic coordinates"}, {15, 21}, 2, block + 1, block + 20,
                                 which);
}

// The atoms of the table under `header`; returns the last atom line, or -1 when the
// table has no decimal column.
std::int32_t ReadAtoms(TJobData& job, const TParserList& list, std::int32_t header, std::int32_t lastline,
                       std::int32_t geomtype) {
    const std::int32_t first = header + 1;
    const std::int32_t column = FirstPos(list.AnsiLine(first), '.');
    if (column < 0) return -1;
    const std::int32_t absent = list.FindCharAbsense('.', column, first, lastline);
    const std::int32_t last = absent < 0 ? lastline : absent - 1;
    const std::size_t word = geomtype == cTurbomoleAtomicCoords ? 3 : 1;
    std::vector<std::string_view> words;
    for (std::int32_t row = first; row <= last; ++row) {
        words.clear();
        SplitWords(list.AnsiLine(row), words);
        job.fatoms.Add(AtomTypeNum(words.size() > word ? words[word] : std::string_view()));
    }
    return last;
}

// The normal-mode blocks after the "NORMAL MODES" line.
void ReadNormalModes(TJobData& job, const TParserList& list, std::int32_t modesline, std::int32_t lastline) {
    const std::int32_t n = job.fatoms.Count();
    const std::int32_t firstmode = list.FindCopyFromTo("mode", 8, modesline + 1, modesline + 20);
    if (firstmode < 0) return;
    std::int32_t cursor = firstmode - 1;
    while (true) {
        const std::int32_t modeline = list.FindCopyFromTo("mode", 8, cursor + 1, cursor + 10);
        if (modeline < 0) break;
        const std::int32_t freqline = list.FindCopyFromTo("frequency", 6, modeline + 1, modeline + 5);
        if (freqline < 0) break;
        const std::int32_t first = FindPointAtColumn(list, 24, freqline, std::min(freqline + 20, lastline));
        if (first < 0) break;
        const std::int32_t irline = list.FindCopyFromTo("intensity (km/mol)", 1, freqline, freqline + 20);
        const std::int32_t modes = static_cast<std::int32_t>(Words(list.AnsiLine(modeline)).size()) - 1;
        for (std::int32_t i = 0; i < modes; ++i) {
            const std::int32_t col = 21 + 9 * i;
            auto field = [&](std::int32_t line) { return Field(list.AnsiLine(line), col, 9); };
            TFreqGeometry& mode = job.GrowFrequencies();
            const std::string_view freq = field(freqline);
            mode.FFreq = SafeStrToFloat(ReplaceCharsInString(freq, 'i', ' '), 0);
            if (freq.find('i') != std::string_view::npos) mode.FFreq = -mode.FFreq;
            mode.Name = "Frequency " + FloatToStr(mode.FFreq);
            if (irline >= 0) {
                double value = 0;
                mode.FHasIRInten = TryNumber(field(irline), value);
                if (mode.FHasIRInten) {
                    mode.FIRInten = value;
                    mode.AddSourceLine(irline, col, col + 8);
                }
            }
            mode.AddSourceLine(freqline, col, col + 8);
            for (std::int32_t j = 0; j < n; ++j) {
                const std::int32_t row = first + 3 * j;
                mode.Add(TVect{StrToFloat(field(row)), StrToFloat(field(row + 1)), StrToFloat(field(row + 2))});
            }
            if (n > 0) mode.AddSourceSection(list, first, first + 3 * n - 1, col, col + 8);
        }
        cursor = std::max(first + 3 * n, cursor + 1);
    }
}

void ReadJob(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    std::int32_t geomtype = cTurbomoleAtomicCoords;
    const std::int32_t header = FindHeader(list, begline, lastline, geomtype);
    if (header < 0) return;
    const std::int32_t lastatom = ReadAtoms(job, list, header, lastline, geomtype);
    if (lastatom < 0) return;

    const std::int32_t stationary = list.FindCopyFromTo("Stationary point", 26, lastatom, lastline);
    const std::int32_t modesline = list.FindCopyFromTo("NORMAL MODES", 11, lastatom, lastline);
    const std::int32_t geomend = stationary >= 0 ? stationary - 1 : modesline >= 0 ? modesline - 1 : lastline;
    if (stationary >= 0) job.ftype = modesline >= 0 ? jtoptfreq : jtopt;
    else job.ftype = modesline >= 0 ? jtfreq : jtsingle;

    if (job.JobTypeHasOpt()) {
        FindReadFromTurbomoleList(job.StartGeometry(), list, header, geomend, geomtype);
        job.StartGeometry().Name = "Starting geometry (Bohr)";
        FindReadFromTurbomoleList(job.MainGeometry(), list, stationary, lastline, geomtype);
        job.MainGeometry().Name = "Optimized geometry (Bohr)";
    } else {
        FindReadFromTurbomoleList(job.MainGeometry(), list, header, geomend, geomtype);
        job.MainGeometry().Name = "Single point geometry (Bohr)";
    }

    if (modesline >= 0) ReadNormalModes(job, list, modesline, lastline);
    if (job.JobHasFreq()) job.StandCheckZeroFreqsCount();
    FinishPlainJob(job);
    AddReadErrorStringToName(job);
}

}  // namespace

void ReadFromTurbomoleList(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    ReadJobGuarded(
        job, [&] { ReadJob(job, list, begline, lastline); }, [&] { FinishPlainJob(job); });
}

}  // namespace qm
