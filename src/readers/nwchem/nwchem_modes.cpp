// The normal modes with IR intensities and the TDDFT excitations of an NWChem task.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "foundation/simplefuncs_text.h"
#include "foundation/withtext.h"
#include "readers/nwchem/nwchem_job_detail.h"
#include "readers/reader_columns.h"
#include "results/resultdata_maingeom.h"

namespace qm::nwchemjob {

namespace {

using namespace readercols;

constexpr std::string_view cModesHeading = "NORMAL MODE EIGENVECTORS IN CARTESIAN COORDINATES";
constexpr std::string_view cIRHeading =
    "Mode   [cm**-1]  || [atomic units] [(debye/angs)**2] [(KM/mol)] [arbitrary]";

constexpr double cHartreeToEV = 27.2114214632408;

}  // namespace

void TNWChemReader::ReadModes() {
    if (job.ftype != jtsingle && job.ftype != jtopt) return;
    std::int32_t heading = list.FindCopyFromTo(cModesHeading, 11, tableline, lastline);
    if (heading < 0) return;
    // A second block holds the modes with translations and rotations projected out.
    const std::int32_t projectedheading = list.FindCopyFromTo(cModesHeading, 11, heading + 1, lastline);
    const bool projected = projectedheading >= 0;
    // From here on only the projected block counts: its labels are sought, and the search for the
    // intensities starts at its heading.
    if (projected) heading = projectedheading;
    // The type changes as soon as the heading is found, even when n is 0 and no modes can be read.
    job.ftype = job.ftype == jtopt ? jtoptfreq : jtfreq;
    if (n <= 0) return;

    const std::string_view freqlabel = projected ? "P.Frequency" : "Frequency";
    const std::string_view freqdescr = projected ? "Proj. frequency     " : "Frequency     ";
    // Chosen so that the first search starts at heading + 5. Afterwards b is a frequency line with
    // its rows at b + 2 to b + 3n + 1: with n = 3 they end at b + 10, and the next search covers b
    // + 9 to b + 29.
    std::int32_t b = heading - 3 * n + 5;
    for (;;) {
        b = list.FindCopyFromTo(freqlabel, 2, b + 3 * n, b + 3 * n + 20);
        if (b < 0) break;
        // Column 19 lies in the field of the first mode, columns 13 to 24. A point is required
        // there in the first and the last row, so a block cut short ends the loop.
        if (CharAt(list.AnsiLine(b + 2), 19) != '.' || CharAt(list.AnsiLine(b + 3 * n + 1), 19) != '.') break;
        const std::string_view freqline = list.AnsiLine(b);
        // The mode numbers above the frequencies count the modes of the block; no more
        // than the frequency line has fields for (a garbled line adds no empty modes).
        const std::size_t fields = freqline.size() > 12 ? (freqline.size() - 1) / 12 : 0;
        // Fields are 12 wide and follow a label of 12 columns: a line of 73 characters gives (73 -
        // 1) / 12 = 6, as the sixth field starts at column 73.
        const std::size_t modes = std::min(Words(list.AnsiLine(b - 2)).size(), fields);
        for (std::size_t j = 0; j < modes; ++j) {
            const std::int32_t col = 13 + 12 * static_cast<std::int32_t>(j);
            TFreqGeometry& mode = job.GrowFrequencies();
            double freq = 0;
            // A mode whose frequency does not convert stays in the list, because the intensity
            // rows below are matched to the modes by index.
            if (TryStrToFloat(Field(freqline, col, 12), freq)) {
                mode.FFreq = freq;
                mode.Name = "Frequency " + FloatToStr(freq);
                mode.Description.Add(std::string(freqdescr) + FloatToStr(freq) + " cm-1");
            } else {
                mode.Name = "Frequency ???";
            }
            if (projected) mode.Name = "P. " + mode.Name;
            mode.SetCapacity(n);
            for (std::int32_t a = 0; a < n; ++a) {
                // The x, y and z of an atom stand on three successive lines: atom 1 takes b + 5, b
                // + 6 and b + 7.
                const std::int32_t row = b + 3 * a + 2;
                mode.Add(TVect{SafeNumber(list.AnsiLine(row), col, 12), SafeNumber(list.AnsiLine(row + 1), col, 12),
                               SafeNumber(list.AnsiLine(row + 2), col, 12)});
            }
            mode.AddSourceLine(b, col, col + 12);
            mode.AddSourceSection(list, b + 2, b + 3 * n + 1, col, col + 12);
        }
    }

    // The IR intensities, one row per mode in the order read.
    const std::int32_t irheading = list.FindCopyFromTo(cIRHeading, 3, heading, lastline);
    const std::int32_t r = irheading >= 0 ? PointRow(list, 27, irheading, irheading + 3) : -1;
    if (r < 0) return;
    const std::string_view irdescr = projected ? "Proj. IR intensity  " : "IR intensity  ";
    for (std::int32_t i = 0; i < job.FrequenciesCount(); ++i) {
        TFreqGeometry& mode = job.Frequency(i);
        // A row that gives no intensity is skipped without shifting the others: row r + i still
        // belongs to mode i.
        if (!ReadIRIntensity(mode, list.AnsiLine(r + i), 22, 12)) continue;
        mode.Description.Add(std::string(irdescr) + FloatToStr(mode.FIRInten) + " a.u.");
        mode.AddSourceLine(r + i, 22, 33);
    }
}

void TNWChemReader::ReadExcitations() {
    // ReadModes has run by now, so a task it has turned into a frequency job gets no spectrum.
    if (job.ftype != jtsingle) return;
    const std::int32_t davidson = list.FindCopyFromTo("Entering Davidson iterations", 3, tableline, lastline);
    if (davidson < 0) return;
    const TIntArray roots = list.FindAllCopiesFromTo("Root ", 3, davidson, lastline);
    TMainGeometry& main = job.MainGeometry();
    TSpectrumData& spectrum = main.EditSpectrum();
    spectrum.SetBandsCount(roots.Count());
    if (!spectrum.AddSpectrum("TD spectrum")) return;
    TSpectrumRec& rec = spectrum.FSpectrums[static_cast<std::size_t>(spectrum.FSpectrumsCount - 1)];
    rec.HasVects = true;

    for (std::int32_t i = 0; i < roots.Count(); ++i) {
        const std::int32_t root = roots[i];
        const std::string_view line = list.AnsiLine(root);
        TBandEnergyRec& energy = spectrum.Energies[static_cast<std::size_t>(i)];
        TTransDataRec& band = rec.Bands[static_cast<std::size_t>(i)];

        double e = 0;
        // Two line layouts are told apart here: "a.u." at column 47 means the energy starts at
        // column 32, otherwise it starts at column 22.
        const bool au = Field(line, 47, 4) == "a.u.";
        // An energy that does not convert keeps its band, with the value 0, and marks the job.
        if (!TryStrToFloat(au ? Field(line, 32, 14) : Field(line, 22, 14), e)) {
            job.FSignificantReadError = true;
            e = 0;
        }
        if (CharAt(line, 42) == '(') {
            double ev = 0;
            if (TryStrToFloat(Field(line, 43, 11), ev))
                energy.ev = ev;
            else
                job.FSignificantReadError = true;
        } else {
            energy.ev = e * cHartreeToEV;
        }
        // With e in hartree, 0.1 gives about 21947.5 cm-1 and then 455.6 nm. At zero energy the
        // wavelength is left alone, since it would need a division by zero.
        energy.cmm1 = e * 2625499.748 / 0.11962658157742245 * 0.01;
        if (std::fabs(e) > 1e-10) energy.nm = 10000000.0 / energy.cmm1;
        main.AddSourceLine(root, list);

        const std::int32_t moments = list.FindCopyFromTo("Transition Moments    X", 6, root + 1, root + 10);
        if (moments >= 0) {
            const TDoubleArray values = ExtractFloatDigitsFromStringByPoint(list.AnsiLine(moments));
            // HasVects holds for the whole spectrum, so one root whose line does not yield three
            // numbers turns the vectors off for all roots.
            if (values.Count() == 3)
                band.vect = TVect{values[0], values[1], values[2]};
            else
                rec.HasVects = false;
            main.AddSourceLine(moments, list);
        }
        std::int32_t found = -1;
        // The same text is accepted at either of two columns. The value is the last word of the
        // line, or 0 when it does not convert.
        const std::int32_t strength = list.FindCopiesFromTo({"Oscillator Strength", "Oscillator Strength"}, {6, 13}, 2,
                                                            root + 1, root + 10, found);
        if (strength >= 0) {
            const std::vector<std::string_view> words = Words(list.AnsiLine(strength));
            band.val = words.empty() ? 0 : SafeStrToFloat(words.back(), 0);
            main.AddSourceLine(strength, list);
        }
    }
}

}  // namespace qm::nwchemjob
