// Excited states of a Gaussian TD-DFT, TDA, CIS or ZINDO step.
#include "readers/gaussian_gamess/gaussian_excited.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/simplefuncs_text.h"
#include "foundation/withtext.h"
#include "readers/gaussian_gamess/gaussian_populations_detail.h"
#include "readers/gaussian_gamess/resultdata_gaussroute.h"

namespace qm {

namespace {

using gaussprops::CharAt;
using gaussprops::Chars;

struct TMomentTableKind {
    std::string_view heading;
    std::int32_t column;
    std::string_view name;
};

constexpr std::string_view cElectricName = "Ground to excited state transition electric dipole moments, fOsc";
constexpr std::string_view cVelocityName = "Ground to excited state transition velocity dipole Moments, fOsc";
constexpr std::string_view cMagneticName = "Ground to excited state transition magnetic dipole Moments, fOsc";

constexpr std::array<TMomentTableKind, 12> cMomentTables{{
    {"Ground to excited state Transition electric dipole moments", 2, cElectricName},
    {"Ground to excited state transition velocity dipole Moments", 2, cVelocityName},
    {"Ground to excited state transition magnetic dipole Moments", 2, cMagneticName},
    {"<0|del|b> * <b|rxdel|0>  (Au), Rotatory Strengths", 2, "<0|del|b> * <b|rxdel|0>  (Au), Rotatory Strengths R"},
    {"<0|r|b> * <b|rxdel|0>  (Au), Rotatory Strengths", 2, "<0|r|b> * <b|rxdel|0>  (Au), Rotatory Strengths R"},
    {"<0|del|b> * <b|r|0>", 3, "<0|del|b> * <b|r|0>, Osc.(frdel)"},
    {"Ground to excited state transition electric dipole moments", 2, cElectricName},
    {"Ground to excited state transition velocity dipole moments", 2, cVelocityName},
    {"Ground to excited state transition magnetic dipole moments", 2, cMagneticName},
    {"<0|del|b> * <b|rxdel|0> + <0|del|b> * <b|delr+rdel|0>", 2,
     "<0|del|b> * <b|rxdel|0> + <0|del|b> * <b|delr+rdel, Rotatory Strengths R"},
    {"1/2[<0|r|b>*<b|rxdel|0> + (<0|rxdel|b>*<b|r|0>)*]", 2,
     "1/2[<0|r|b>*<b|rxdel|0> + (<0|rxdel|b>*<b|r|0>)*], Rotatory Strengths R"},
    {"1/2[<0|del|b>*<b|r|0> + (<0|r|b>*<b|del|0>)*]", 3, "1/2[<0|del|b>*<b|r|0> + (<0|r|b>*<b|del|0>)*], Osc.(frdel)"},
}};

// The index of the value of a table row among its numbers; -1 for the magnetic tables,
// which carry none.
constexpr std::int32_t ValueIndexOfKind(std::int32_t kind) noexcept {
    if (kind == 2 || kind == 8) return -1;
    if (kind == 6 || kind == 7 || kind == 11) return 4;
    return 3;
}

// A wavenumber from a wavelength; a wavelength near 0 is taken as +-1e-10.
double WavenumberOf(double nm) noexcept {
    double divisor = nm;
    if (std::fabs(divisor) < 1e-10) divisor = divisor < 0 ? -1e-10 : 1e-10;
    return 10000000.0 / divisor;
}

void ReadStateLine(TStepGeometry& step, const TParserList& list, std::int32_t line, std::int32_t q) {
    const auto words = gaussprops::Words(list.AnsiLine(line));
    if (words.empty()) return;
    TSpectrumData& spectrum = step.EditSpectrum();
    TBandEnergyRec& energy = spectrum.Energies[static_cast<std::size_t>(q)];
    for (std::size_t w = 1; w < words.size(); ++w) {
        if (words[w] == "eV") energy.ev = SafeStrToFloat(words[w - 1], 0);
        if (words[w] == "nm") energy.nm = SafeStrToFloat(words[w - 1], 0);
    }
    energy.cmm1 = WavenumberOf(energy.nm);
    TTransDataRec& band = spectrum.FSpectrums[0].Bands[static_cast<std::size_t>(q)];
    const auto takef = [&](std::string_view word) {
        if (word.starts_with("f=")) band.val = SafeStrToFloat(word.substr(2), 0);
    };
    takef(words.back());
    if (words.size() >= 2) takef(words[words.size() - 2]);
    step.AddSourceLine(line, list);

    // The orbital transitions of the state.
    const std::int32_t lastsearch = std::min(line + 10, list.Count() - 1);
    std::int32_t first = -1;
    for (std::int32_t l = line; l <= lastsearch; ++l) {
        const std::string_view text = list.AnsiLine(l);
        if (gaussprops::At(text, "->", 10) || gaussprops::At(text, "<-", 10)) {
            first = l;
            break;
        }
    }
    if (first < 0) return;
    TTdTransitionsArray& transitions = band.EditTransitions();
    for (std::int32_t l = first; l < list.Count(); ++l) {
        const std::string_view text = list.AnsiLine(l);
        const bool deex = CharAt(text, 10) == '<';
        if (CharAt(text, 11) != '>' && !deex) break;
        TTdTransitionRec rec;
        SafeStrToOrbNumAndAB(Chars(text, 1, 8), rec.begorb, rec.begorbbeta);
        SafeStrToOrbNumAndAB(Chars(text, 12, 17), rec.finorb, rec.finorbbeta);
        rec.transcoef = SafeStrToFloat(Chars(text, 22, 30), 0);
        rec.IsDeExcitation = deex;
        transitions.Add(rec);
        step.AddSourceLine(l, list);
    }
}

void ReadMomentTables(TStepGeometry& step, const TParserList& list, std::int32_t heading, std::int32_t lastline) {
    std::array<std::string_view, cMomentTables.size()> strings{};
    std::array<std::int32_t, cMomentTables.size()> columns{};
    for (std::size_t k = 0; k < cMomentTables.size(); ++k) {
        strings[k] = cMomentTables[k].heading;
        columns[k] = cMomentTables[k].column;
    }
    TIntArray kinds;
    const TIntArray heads =
        list.FindAllCopiesFromTo(strings, columns, static_cast<std::int32_t>(strings.size()), heading, lastline, kinds);
    TSpectrumData& spectrum = step.EditSpectrum();
    for (std::int32_t h = 0; h < heads.Count(); ++h) {
        const std::int32_t head = heads[h];
        const std::int32_t kind = kinds[h];
        std::int32_t first = -1;
        for (std::int32_t l = head; l <= head + 5 && l <= lastline; ++l)
            if (CharAt(list.AnsiLine(l), 21) == '.') {
                first = l;
                break;
            }
        if (first < 0) continue;
        const std::int32_t end = list.FindCharAbsense('.', 21, first, lastline);
        if (end < 0 || end - first != spectrum.FBandsCount) continue;
        if (!spectrum.AddSpectrum(cMomentTables[static_cast<std::size_t>(kind)].name)) continue;
        TSpectrumRec& rec = spectrum.FSpectrums[static_cast<std::size_t>(spectrum.FSpectrumsCount - 1)];
        rec.HasVects = true;
        const std::int32_t valindex = ValueIndexOfKind(kind);
        for (std::int32_t k = 0; k < spectrum.FBandsCount; ++k) {
            const std::int32_t line = first + k;
            const TDoubleArray numbers = ExtractFloatDigitsFromStringByPoint(list.AnsiLine(line));
            TTransDataRec& band = rec.Bands[static_cast<std::size_t>(k)];
            if (numbers.Count() >= 3)
                band.vect = TVect{numbers[0], numbers[1], numbers[2]};
            else
                rec.HasVects = false;
            if (valindex >= 0) {
                rec.HasFVals = numbers.Count() > valindex;
                if (rec.HasFVals) band.val = numbers[valindex];
            }
            step.AddSourceLine(line, list);
        }
        if (valindex < 0) rec.HasFVals = false;
        if (!rec.HasVects) gaussprops::MarkSignificantError(step);
    }
}

}  // namespace

void SafeStrToOrbNumAndAB(std::string_view str, std::int32_t& orbnum, bool& isbeta) {
    orbnum = 0;
    isbeta = false;
    if (!StringFilled(str)) return;
    std::string text = CuttenString(str);
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (const std::size_t b = text.find('b'); b != std::string::npos) {
        text.resize(b);
        isbeta = true;
    }
    if (const std::size_t a = text.find('a'); a != std::string::npos) text.resize(a);
    orbnum = SafeStrToInt(text, 0);
}

bool FindReadTDDFTFromGaussList(TStepGeometry& step, const TParserList& list, std::int32_t& begline,
                                std::int32_t& lastline) {
    const TJobData* job = gaussprops::JobOf(step);
    if (!job) return false;

    // 1. The moment tables start here.
    std::int32_t found = -1;
    const std::int32_t tmheading = list.FindCopiesFromTo({"Ground to excited state Transition electric dipole moments",
                                                          "Ground to excited state transition electric dipole moments"},
                                                         {2, 2}, 2, begline, lastline, found);

    // 2. The spectrum named by the kind of calculation.
    constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kinds{
        {{"td", "TD spectrum"}, {"tda", "TD spectrum"}, {"cis", "CIS spectrum"}, {"zindo", "ZINDO spectrum"}}};
    std::vector<std::string_view> names;
    for (const auto& [keyword, name] : kinds)
        if (KeywordIsInRouteSection(*job, keyword)) names.push_back(name);
    if (names.empty() && !step.Spectrum().HasSpectrum()) return false;

    // 3. The state list.
    const std::int32_t heading =
        list.FindCopyFromTo("Excitation energies and oscillator strengths", 2, begline, lastline);
    if (heading < 0) return false;
    const TIntArray states = list.FindAllCopiesFromTo("Excited State", 2, heading + 1, lastline);
    if (states.Count() == 0) return false;

    // Only now, with states to store, the spectra are made.
    TSpectrumData& spectrum = step.EditSpectrum();
    for (const std::string_view name : names) spectrum.AddSpectrum(name);
    if (!spectrum.HasSpectrum()) return false;
    spectrum.FSpectrumsCount = 1;

    // 4, 5. The states.
    spectrum.SetBandsCount(states.Count());
    for (std::int32_t q = 0; q < states.Count(); ++q) ReadStateLine(step, list, states[q], q);

    // 6.
    begline = states[0];
    lastline = states[states.Count() - 1];

    // 7. The moment tables.
    if (tmheading >= 0) ReadMomentTables(step, list, tmheading, lastline);
    return true;
}

}  // namespace qm
