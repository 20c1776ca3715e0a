// The vibrational modes of a GAMESS or Firefly job: the frequency blocks with their
// intensities and displacements, the sections of several analyses and the VSCF tables.
#include <array>
#include <string>
#include <vector>

#include "foundation/withtext.h"
#include "readers/gaussian_gamess/gamess_detail.h"
#include "readers/gaussian_gamess/gamess_job.h"

namespace qm {

using namespace gamess;

namespace {

// The columns of mode k of a block.
constexpr std::int32_t ModeColumn(std::int32_t k) noexcept { return 12 * k + 21; }

// The first line of from..to (inclusive, within the list) holding `text` at `column`.
std::int32_t FindNear(const TParserList& list, std::string_view text, std::int32_t column, std::int32_t from,
                      std::int32_t to) {
    return list.FindCopyFromTo(text, column, from, to);
}

// The modes of a block lie together in the job's list, at first..first+count-1. The displacement
// and Sayvetz steps find them again by this index range.
struct TBlockModes {
    std::int32_t first = 0;  // index of the block's first mode
    std::int32_t count = 0;
};

// The modes of the block whose "FREQUENCY:" line is `freq`.
TBlockModes ReadBlockHead(TJobData& job, const TParserList& list, std::int32_t freq, std::int32_t n0) {
    TBlockModes block;
    block.first = job.FrequenciesCount();
    // The line above the frequencies heads the mode columns, so its number of strings gives the
    // number of modes. All later loops over the block rely on this count.
    block.count = StringsCountInString(list.AnsiLine(freq - 1));
    const std::string_view fline = list.AnsiLine(freq);
    // These lines are optional and looked for only in the five lines below the frequencies. A
    // negative index means the line is not there, and the mode then goes without that value.
    const std::int32_t reduced = FindNear(list, "REDUCED MASS", 5, freq + 1, freq + 5);
    const std::int32_t ir = FindNear(list, "IR INTENSITY", 5, freq + 1, freq + 5);
    std::int32_t ramankind = -1;
    // Either heading is accepted, each at its own column. The values are read the same way for
    // both, so ramankind is not looked at again.
    const std::int32_t raman =
        list.FindCopiesFromTo({"RAMAN INTENSITY", "RAMAN ACTIVITY"}, {2, 3}, 2, freq + 1, freq + 5, ramankind);
    for (std::int32_t k = 0; k < block.count; ++k) {
        // Each mode takes 12 columns: mode 0 begins at column 21, mode 1 at 33 and mode 4 at 69.
        const std::int32_t col = ModeColumn(k);
        TFreqGeometry& mode = job.GrowFrequencies();
        mode.Description.Add("FREQUENCY    " + std::string(Field(fline, col, 12)) + "    CM**-1");
        double freqvalue = 0;
        // The number is read from the first 10 columns only, which keeps the letter in the twelfth
        // out of it.
        mode.FHasFreq = NumberAt(fline, col, 10, freqvalue);
        mode.FFreq = mode.FHasFreq ? freqvalue : 0.0;
        if (CharAt(fline, col + 11) == 'I') mode.FFreq = -mode.FFreq;
        mode.AddSourceLine(freq - 1, col, col + 11);
        mode.AddSourceLine(freq, col, col + 11);
        if (reduced >= 0) {
            mode.Description.Add("REDUCED MASS    " + std::string(Field(list.AnsiLine(reduced), col + 1, 11)));
            mode.AddSourceLine(reduced, col, col + 11);
        }
        if (ir >= 0) {
            const std::string_view line = list.AnsiLine(ir);
            mode.Description.Add("IR INTENSITY    " + std::string(Field(line, col + 1, 11)));
            double v = 0;
            // An unreadable intensity counts as 0, yet the flag is still set, because it tells
            // that the line is there. The Raman activity below follows the same rule.
            mode.FIRInten = NumberAt(line, col + 1, 11, v) ? v : 0.0;
            mode.FHasIRInten = true;
            mode.AddSourceLine(ir, col, col + 11);
        }
        if (raman >= 0) {
            const std::string_view line = list.AnsiLine(raman);
            mode.Description.Add("RAMAN ACTIVITY " + std::string(Field(line, col + 1, 11)));
            double v = 0;
            mode.FRamAct = NumberAt(line, col, 11, v) ? v : 0.0;
            mode.FHasRamAct = true;
            mode.AddSourceLine(raman, col, col + 10);
        }
        mode.sourcebeg = freq - 1;
        // Three rows for each slot-0 atom plus 11 further lines: with 3 atoms the range ends 20
        // lines after the frequency line.
        mode.sourcelast = freq + 3 * n0 + 11;
    }
    return block;
}

// The Sayvetz lines after the displacements of a block (E: the line after the last row).
void ReadSayvetz(TJobData& job, const TParserList& list, std::int32_t e, const TBlockModes& block) {
    const std::int32_t trans = list.FindCopyFromTo("TRANS. SAYVETZ", 2, e, e + 5);
    const std::int32_t rot = list.FindCopyFromTo("ROT. SAYVETZ", 4, e, e + 9);
    // The rotational heading must stand exactly five lines below the translational one. With any
    // other layout the descriptions are left as they are.
    if (trans < 0 || rot != trans + 5) return;
    for (std::int32_t k = 0; k < block.count; ++k) job.Frequency(block.first + k).Description.Add("");
    // The last column of the last mode: for 5 modes it is 80, where the field 69..80 ends. Shorter
    // lines, such as the blank one between the two groups, are skipped.
    const std::size_t minlength = static_cast<std::size_t>(12 * block.count + 20);
    for (std::int32_t l = e + 1; l <= e + 10 && l < list.Count(); ++l) {
        const std::string_view line = list.AnsiLine(l);
        if (line.size() < minlength) continue;
        for (std::int32_t k = 0; k < block.count; ++k) {
            const std::int32_t col = ModeColumn(k);
            TFreqGeometry& mode = job.Frequency(block.first + k);
            mode.Description.Add(std::string(Chars(line, 1, 21)) + std::string(Field(line, col, 12)));
            mode.AddSourceLine(l, col, col + 11);
        }
    }
}

// The VSCF anharmonic frequencies and intensities; false when a number does not read.
bool ReadVscf(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    const std::int32_t head = list.FindCopyFromTo("MODE  HARMONIC   DIAGONAL     VSCF", 2, begline, lastline);
    // A heading with no number row below it is taken as no table, which is not a read error.
    if (head < 0 || CharAt(list.AnsiLine(head + 1), 13) != '.') return true;
    const std::int32_t first = head + 1;
    // Column 13 lies inside the HARMONIC field, so the table goes on as long as a decimal point
    // stands there. If no line breaks the run, it reaches to lastline.
    std::int32_t stop = list.FindCharAbsense('.', 13, first, lastline);
    if (stop < 0) stop = lastline + 1;
    const std::int32_t last = stop - 1;

    static constexpr std::array<std::string_view, 6> names{"HARMONIC", "DIAGONAL",  "VSCF",
                                                           "PT2-VSCF", "VCI-VSCF", "DPT2-VSCF"};
    static constexpr std::array<std::int32_t, 6> columns{6, 16, 27, 38, 49, 60};
    TAnharmSpectraData& data = job.FAnharmSpectraData;
    data.SpecName = "VSCF output";
    data.FSpectrumsCount = 6;
    for (std::size_t s = 0; s < names.size(); ++s) {
        data.FSpectrums[s].name = std::string(names[s]);
        data.FSpectrums[s].freqs.Clear();
        data.FSpectrums[s].intens.Clear();
    }
    // Rows are stored from the bottom up. The intensities below are added in the same direction,
    // which keeps entry i of freqs and entry i of intens on the same mode.
    for (std::int32_t r = last; r >= first; --r)
        for (std::size_t s = 0; s < columns.size(); ++s) {
            double v = 0;
            // Returning here leaves the spectra partly filled. The caller then sets their count to
            // 0.
            if (!NumberAt(list.AnsiLine(r), columns[s], 11, v)) return false;
            data.FSpectrums[s].freqs.Add(v);
        }
    job.AddSourceLineStrip(list, first, last);

    const std::int32_t ihead = list.FindCopyFromTo("MODE   FREQUENCY, CM-1  INTENSITY, KM/MOL", 2, begline, lastline);
    if (ihead < 0) return true;
    const std::int32_t n = last - first + 1;
    // The intensity table must have room for as many rows as the frequency table, directly below
    // its heading.
    if (ihead + n >= list.Count()) return false;
    for (std::int32_t k = n; k >= 1; --k) {
        double v = 0;
        if (!NumberAt(list.AnsiLine(ihead + k), 22, 12, v)) return false;
        // One intensity is printed for each mode, and all six spectra share it.
        for (std::size_t s = 0; s < names.size(); ++s) data.FSpectrums[s].intens.Add(v);
    }
    job.AddSourceLineStrip(list, ihead + 1, ihead + n);
    job.FHasAnharmSpectra = true;
    return true;
}

}  // namespace

// Needs the atoms, the geometries and the QM/MM flags of the job in place. Each frequency line
// gives one block of modes, whose displacement rows are then spread over those modes.
void ReadGamessFreqs(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    const std::int32_t n0 = job.SourceAtoms(0).atoms.Count();
    std::int32_t natoms = n0;
    // With three orientations the displacements cover the atoms of slot 2 instead of slot 0.
    // MarkQMMM sets the flag, so it has to run before this function.
    if (job.FSeveralOrientsForFrequencies && job.GetOrientsCount() == 3) natoms = job.SourceAtoms(2).atoms.Count();

    std::int32_t previous = -1;
    std::int32_t from = begline;
    std::int32_t closed = 0;        // sections closed so far
    std::int32_t sectionstart = 0;  // first mode of the open section
    while (from <= lastline) {
        const std::int32_t freq = list.FindCopyFromToInAnyPosition("FREQUENCY: ", from, lastline);
        if (freq < 0) break;
        from = freq + 1;

        // A block far after the previous one begins a new section (a second analysis). The
        // modes of sections beyond the tenth stay in the tenth.
        if (previous >= 0 && freq - previous > 3 * n0 + 200 && closed < MaxFreqSectionsCount - 1) {
            job.FFreqSections[static_cast<std::size_t>(closed)] = {sectionstart, job.FrequenciesCount() - 1};
            ++closed;
            sectionstart = job.FrequenciesCount();
            job.FHasFreqSections = true;
            // The count includes the section just opened: after the first closing, closed is 1 and
            // the count 2. The open section gets its range only after the loop.
            job.FFreqSectionsCount = closed + 1;
        }
        previous = freq;

        const TBlockModes block = ReadBlockHead(job, list, freq, n0);
        const std::int32_t rows = list.FindCopyFromTo("X", 20, freq + 2, lastline);
        if (rows < 0) return;
        for (std::int32_t a = 0; a < natoms; ++a)
            for (std::int32_t c = 0; c < 3; ++c) {
                // Three rows for each atom, in the order x, y, z: the z row of the second atom (a
                // = 1, c = 2) is rows + 5.
                const std::int32_t r = rows + 3 * a + c;
                const std::string_view line = list.AnsiLine(r);
                for (std::int32_t k = 0; k < block.count; ++k) {
                    double v = 0;
                    // An unreadable displacement becomes 0, so that each mode still gets one
                    // vector for each atom.
                    if (!NumberAt(line, ModeColumn(k), 12, v)) v = 0;
                    TFreqGeometry& mode = job.Frequency(block.first + k);
                    // The x row adds the atom's vector; the y and z rows fill in that same last
                    // vector.
                    if (c == 0) mode.Add(TVect{});
                    TVect& d = mode[mode.Count() - 1];
                    (c == 0 ? d.x : c == 1 ? d.y : d.z) = v;
                    mode.AddSourceLine(r, ModeColumn(k), ModeColumn(k) + 11);
                }
            }
        ReadSayvetz(job, list, rows + 3 * n0, block);
    }

    if (job.FHasFreqSections)
        job.FFreqSections[static_cast<std::size_t>(job.FFreqSectionsCount - 1)] = {sectionstart,
                                                                                   job.FrequenciesCount() - 1};
    job.UpdateFreqsNames();
    // The first analysis is tied to the start geometry and the second to the main one. Sections
    // from the third on get no parent here. The modes hold plain pointers, so both geometries must
    // stay where they are.
    if (job.FHasFreqSections) {
        for (std::int32_t i = job.FFreqSections[0].first; i <= job.FFreqSections[0].last && i < job.FrequenciesCount();
             ++i)
            job.Frequency(i).FParentGeometry = &job.StartGeometry();
        const TStepGeometry* main = &job.GetMainGeometry();
        for (std::int32_t i = job.FFreqSections[1].first; i <= job.FFreqSections[1].last && i < job.FrequenciesCount();
             ++i)
            job.Frequency(i).FParentGeometry = main;
    }
    if (!ReadVscf(job, list, begline, lastline)) {
        // An anharmonic table whose numbers do not read: no anharmonic spectra.
        job.FAnharmSpectraData.FSpectrumsCount = 0;
        job.FHasAnharmSpectra = false;
        job.FSignificantReadError = true;
    }
}

}  // namespace qm
