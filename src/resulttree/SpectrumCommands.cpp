/*
 * Turns the data of a job or of one geometry into values ready for display: menu flags and
 * captions, Raman intensities, and lines of text about excited states. The functions keep no
 * results between calls and take the job or geometry by const reference. Both excited-state
 * functions go through the same small helpers, which turn absent spectra, energies or bands into
 * null or 0.0, so a state with partial data still gets its line. A state's position in the choice
 * list is the 0-based index that the analysis expects.
 */
#include "resulttree/SpectrumCommands.h"

#include <cmath>

#include "foundation/simplefuncs_text.h"
#include "results/resultdata_maingeom.h"
#include "results/resultdata_steprecords.h"

namespace qm {

TSpectrumMenuState SpectrumMenuState(const TJobData& job) {
    TSpectrumMenuState s;
    if (job.FrequenciesCount() > 0) {
        const TFreqGeometry& first = job.Frequency(0);
        s.ir = true;
        s.ramanactivities = s.ramanintensities = first.FHasRamAct;
        s.dipolestrengths = first.FHasDipStr;
        s.rotstrengths = first.FHasRotStr;
    }
    s.anharm = job.FHasAnharmSpectra;
    s.anharmcaption = s.anharm ? job.FAnharmSpectraData.SpecName : "Anharmonic spectrum";
    static const std::array<std::string, 6> layout = {"HARMONIC", "DIAGONAL", "VSCF", "PT2-VSCF", "VCI-VSCF",
                                                      "DPT2-VSCF"};
    s.anharmitems = layout;
    // Without an anharmonic block all six items stay visible under the default captions. With one,
    // item k takes the name of spectrum k if there is one, and is visible only while k is below
    // FSpectrumsCount: a count of 2 shows items 0 and 1 and hides the other four.
    for (std::size_t k = 0; k < s.anharmitems.size(); ++k) {
        s.anharmvisible[k] = true;
        if (!s.anharm) continue;
        const auto& data = job.FAnharmSpectraData;
        if (k < data.FSpectrums.size()) s.anharmitems[k] = data.FSpectrums[k].name;
        s.anharmvisible[k] = data.FSpectrumsCount > static_cast<std::int32_t>(k);
    }
    return s;
}

double RamanIntensity(double freq, double activity, double temperature, double laser) {
    // The frequency is a divisor below, and near 0 the factor 1 - exp(...) vanishes as well.
    if (std::fabs(freq) <= 1e-10) return 0;
    // The fourth power of 1e8 in single precision, as the conversion has always had it.
    const float e8 = 1e8f;
    const float e8pow4 = e8 * e8 * e8 * e8;
    const double a = activity / static_cast<double>(e8pow4) / 1.66053878e-27;
    const double b = a * 6.62606896e-34;
    const double c = b / 2367066370312.157 / freq;
    // For a frequency of 1000 at 298.15 K the exponent is about -4.83 and the divisor about 0.992.
    // For a negative frequency both c and the divisor turn negative at positive activity and
    // temperature, so the result stays positive.
    const double d = c / (1 - std::exp(freq * (-1.9864455003959037e-23) / 1.3806504e-23 / temperature));
    const double twopi = 6.283185307179586;
    return d * std::pow(laser - freq, 4) * std::pow(twopi, 4) / 45 * 1e38;
}

std::vector<double> RamanIntensities(const TJobData& job, double temperature, double laser) {
    std::vector<double> out;
    out.reserve(static_cast<std::size_t>(job.FrequenciesCount()));
    for (std::int32_t i = 0; i < job.FrequenciesCount(); ++i) {
        const TFreqGeometry& mode = job.Frequency(i);
        // A mode without an activity still adds its 0, so index i of the result is mode i.
        out.push_back(RamanIntensity(mode.FFreq, mode.FHasRamAct ? mode.FRamAct : 0, temperature, laser));
    }
    return out;
}

namespace {

const TSpectrumData* Spectra(const TStepGeometry& geom) {
    const TSpectrumData& data = geom.Spectrum();
    return data.HasSpectrum() ? &data : nullptr;
}

double StateEnergy(const TSpectrumData& data, std::int32_t q) {
    return q >= 0 && q < static_cast<std::int32_t>(data.Energies.size()) ? data.Energies[static_cast<std::size_t>(q)].ev
                                                                        : 0.0;
}

const TTransDataRec* StateBand(const TSpectrumData& data, std::int32_t q) {
    const TSpectrumRec* spec = data.SpectrumWithTransitions();
    if (spec == nullptr || q < 0 || q >= static_cast<std::int32_t>(spec->Bands.size())) return nullptr;
    return &spec->Bands[static_cast<std::size_t>(q)];
}

}  // namespace

std::vector<std::string> ExcitedStateChoiceLines(const TStepGeometry& geom) {
    std::vector<std::string> lines;
    const TSpectrumData* data = Spectra(geom);
    if (data == nullptr) return lines;
    // FBandsCount alone sets the number of lines. A state past the end of Energies shows an energy
    // of 0, and one without a band shows 0 transitions.
    for (std::int32_t q = 0; q < data->FBandsCount; ++q) {
        const TTransDataRec* band = StateBand(*data, q);
        lines.push_back("Excited state " + std::to_string(q + 1) + ": E=" + FloatToStr(StateEnergy(*data, q)) +
                        " eV, " + std::to_string(band != nullptr ? band->GetTransitionsCount() : 0) +
                        " transitions.");
    }
    return lines;
}

std::vector<std::string> ExcitedStatesAnalysis(const TStepGeometry& geom, const std::vector<std::int32_t>& states) {
    std::vector<std::string> lines;
    const TSpectrumData* data = Spectra(geom);
    if (data == nullptr) return lines;
    for (const std::int32_t q : states) {
        std::string line = "For excited state " + std::to_string(q + 1) + " (E=" + FloatToStr(StateEnergy(*data, q)) +
                           " eV) the transitions enlisted in file are: ";
        // A state without a band or transitions keeps its bare header, so the result has one line
        // per requested state.
        if (const TTransDataRec* band = StateBand(*data, q); band != nullptr && band->Transitions) {
            const TIntArray order = band->GetSortedListOfTransitions();
            for (std::int32_t k = 0; k < order.Count(); ++k) {
                // The sorted list holds positions in Transitions, so the records are read in
                // sorted order while the stored list stays as it is.
                const TTdTransitionRec& t = (*band->Transitions)[order[k]];
                if (k > 0) line += "; ";
                line += std::to_string(t.begorb) + (t.begorbbeta ? "B" : "A") + "->" + std::to_string(t.finorb) +
                        (t.finorbbeta ? "B" : "A") + " (" + FloatToStr(t.transcoef) + ")";
            }
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace qm
