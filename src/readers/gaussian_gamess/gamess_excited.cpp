// Excited states of a GAMESS or Firefly step: MCQDPT2 states with their transition
// dipoles, the CIS/TDHF/CI excitation table and the TDDFT summary, with the orbital
// excitations of each state.
#include <string>
#include <vector>

#include "foundation/simplefuncs.h"
#include "foundation/simplefuncs_text.h"
#include "readers/gaussian_gamess/gamess_detail.h"
#include "readers/gaussian_gamess/gamess_handoffs.h"
#include "readers/gaussian_gamess/gamess_step.h"
#include "readers/gaussian_gamess/gaussian_step.h"

namespace qm {

using namespace gamess;

namespace {

constexpr double cHartreeToEV = 27.2114214632408;
// Together with the eV factor this also gives the eV to cm-1 ratio, so both conversions below
// agree with each other.
constexpr double cHartreeToCm = 219474.61119256122;

// One band position in three units, with the wavelength taken from the wavenumber as 1e7 / cm-1. A
// difference of 0.1 hartree gives 2.72114 eV, 21947.46 cm-1 and about 455.6 nm.
TBandEnergyRec EnergyFromHartree(double de) noexcept {
    TBandEnergyRec e;
    e.ev = de * cHartreeToEV;
    e.cmm1 = de * cHartreeToCm;
    e.nm = 1e7 / Safe(e.cmm1);
    return e;
}

// The wavenumber goes through hartree: 2.72114 eV is 0.1 hartree and so 21947.46 cm-1, the same
// record EnergyFromHartree gives for 0.1.
TBandEnergyRec EnergyFromEV(double ev) noexcept {
    TBandEnergyRec e;
    e.ev = ev;
    e.cmm1 = ev / cHartreeToEV * cHartreeToCm;
    e.nm = 1e7 / Safe(e.cmm1);
    return e;
}

// The last row of a block of lines with "." at `col` that begins at `first` (searched to
// lastline); -1 when no line without it follows.
std::int32_t LastPointRow(const TParserList& list, std::int32_t first, std::int32_t lastline, std::int32_t col) {
    // A block at 100 whose first line without the point is 104 ends at 103. Callers test the
    // result against `first`, so the -1 of a block that runs on to lastline drops the table.
    const std::int32_t stop = list.FindCharAbsense('.', col, first, lastline);
    return stop < 0 ? -1 : stop - 1;
}

// Adds a spectrum to the step (the band count set first); its index, or -1 when the step
// holds as many spectra as it can.
std::int32_t AddSpectrum(TSpectrumData& spectrum, std::string_view name) {
    if (!spectrum.AddSpectrum(name)) return -1;
    return spectrum.FSpectrumsCount - 1;
}

// ---------------------------------------------------------------------------------------
// MCQDPT2

void ReadQDPT(TStepGeometry& step, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    // Each hit opens the block of one state, and their number is the state count that the energies
    // and transitions must match further down.
    const TIntArray blocks = list.FindAllCopiesFromTo("ZERO-ORDER PROPERTIES FOR STATE #", 2, begline, lastline);
    const std::int32_t states = blocks.Count();
    if (states == 0) return;
    const TGamessHandOffs& handoffs = GamessHandOffs();
    std::int32_t radiative = -1;
    for (std::int32_t k = 0; k < states; ++k) {
        const std::int32_t first = blocks[k];
        // A block reaches to the line before the next one and the last block to lastline: starts
        // at 100 and 250 give 100..249 and 250..lastline.
        const std::int32_t last = k + 1 < states ? blocks[k + 1] - 1 : lastline;
        // Both hand-offs are optional. They run before any check of the spectrum, so the orbitals
        // are passed on even when the energies or transitions are given up later.
        if (handoffs.ReadQDPTOrbitals) handoffs.ReadQDPTOrbitals(step, list, first, last);
        if (k == 0)
            radiative = list.FindCopyFromTo("RADIATIVE TRANSITION MOMENT BETWEEN STATE #   1", 2, first, last);
    }
    if (handoffs.AssignOrbitalsBasis) handoffs.AssignOrbitalsBasis(step);
    if (radiative < 0) return;

    // The state energies.
    std::int32_t found = -1;
    // The energy table is looked for ahead of the first state block only, with its heading
    // accepted at either of two columns.
    const std::int32_t head =
        list.FindCopiesFromTo({"QDPT2 ENERGIES", "QDPT2 ENERGIES"}, {9, 10}, 2, begline, blocks[0], found);
    if (head < 0) return;
    // The table comes in two layouts, told apart by the column of the point. `col` remembers which
    // one matched, because the end of the table must be tested at the same column.
    std::int32_t col = 62;
    std::int32_t first = FirstLineWithCharAt(list, head + 1, head + 10, lastline, '.', 62);
    if (first < 0) {
        col = 60;
        first = FirstLineWithCharAt(list, head + 1, head + 10, lastline, '.', 60);
    }
    if (first < 0) return;
    const std::int32_t last = LastPointRow(list, first, lastline, col);
    if (last < first) return;
    std::vector<double> energies;
    for (std::int32_t i = first; i <= last; ++i) {
        double e = 0;
        // One unreadable energy gives up the whole spectrum. Nothing has been written to the
        // step's spectrum yet, so no half-filled bands remain.
        if (!NumberAt(list.AnsiLine(i), 53, 20, e)) return;
        energies.push_back(e);
    }
    // Energies are paired with transitions by position, so a table with more or fewer rows than
    // states cannot be used.
    if (static_cast<std::int32_t>(energies.size()) != states) return;
    for (std::int32_t i = first; i <= last; ++i) step.AddSourceLine(i, 53, 72);

    // The transitions to states 2, 3, ...
    struct TTransition {
        TVect length;
        // The fourth number of the first line (columns 62-73); the band strength is computed from
        // it, not from the vector components.
        double dip = 0;
        TVect velocity;
    };
    std::vector<TTransition> transitions;
    std::int32_t prev = radiative;
    // Transitions start from state 1, so n states need n - 1 of them.
    while (static_cast<std::int32_t>(transitions.size()) < states - 1) {
        // The search goes at most ten lines past the previous hit, starting from the heading, so a
        // longer gap ends the list instead of picking up an unrelated line.
        const std::int32_t t = list.FindCopyFromTo("TRANSITION DIPOLE", 2, prev + 1, std::min(prev + 10, lastline));
        // Each transition takes two lines, so a hit on lastline itself has no second line to read.
        if (t < 0 || t >= lastline) break;
        const std::string_view l1 = list.AnsiLine(t);
        const std::string_view l2 = list.AnsiLine(t + 1);
        TTransition tr;
        // The fields are 12 characters wide: x, y, z and the dipole from column 26 of the first
        // line, the velocity components from the same columns of the second.
        if (!NumberAt(l1, 26, 12, tr.length.x) || !NumberAt(l1, 38, 12, tr.length.y) ||
            !NumberAt(l1, 50, 12, tr.length.z) || !NumberAt(l1, 62, 12, tr.dip) ||
            !NumberAt(l2, 26, 12, tr.velocity.x) || !NumberAt(l2, 38, 12, tr.velocity.y) ||
            !NumberAt(l2, 50, 12, tr.velocity.z))
            break;
        step.AddSourceLine(t, list);
        step.AddSourceLine(t + 1, list);
        transitions.push_back(tr);
        prev = t;
    }
    if (static_cast<std::int32_t>(transitions.size()) != states - 1) return;

    TSpectrumData& spectrum = step.EditSpectrum();
    // Band i is the transition from state 1 to state i + 2: three states give two bands.
    spectrum.SetBandsCount(states - 1);
    const std::int32_t absorption = AddSpectrum(spectrum, "MCQDPT2 absorption spectrum");
    const std::int32_t velocity = AddSpectrum(spectrum, "MCQDPT2 dipole velocities");
    for (std::int32_t i = 0; i + 1 < states; ++i) {
        // energies[0] is state 1, the common lower state, hence the shift by one in the index.
        const double de = energies[static_cast<std::size_t>(i) + 1] - energies[0];
        spectrum.Energies[static_cast<std::size_t>(i)] = EnergyFromHartree(de);
        const TTransition& tr = transitions[static_cast<std::size_t>(i)];
        if (absorption >= 0) {
            TTransDataRec& band = spectrum.FSpectrums[static_cast<std::size_t>(absorption)].Bands[static_cast<std::size_t>(i)];
            // Oscillator strength in the length form, 2/3 * dE * d^2, with dE in hartree: dE = 0.2
            // and d = 1.5 give 0.3.
            band.val = 2.0 / 3.0 * de * tr.dip * tr.dip;
            band.vect = tr.length;
        }
        if (velocity >= 0)
            spectrum.FSpectrums[static_cast<std::size_t>(velocity)].Bands[static_cast<std::size_t>(i)].vect = tr.velocity;
    }
    if (absorption >= 0) spectrum.FSpectrums[static_cast<std::size_t>(absorption)].HasVects = true;
    if (velocity >= 0) {
        spectrum.FSpectrums[static_cast<std::size_t>(velocity)].HasVects = true;
        // The velocity spectrum gets vectors only; its band values are never filled here, so they
        // must not be offered as strengths.
        spectrum.FSpectrums[static_cast<std::size_t>(velocity)].HasFVals = false;
    }
}

// ---------------------------------------------------------------------------------------
// CIS, TDHF and CI excitation table

// An integer word of an orbital table; false (and the mark) when it is none.
bool OrbitalWord(TStepGeometry& step, const std::vector<std::string_view>& words, std::size_t w, std::int32_t& value) {
    // The index is tested first, so a row with too few words fails like a word that is no number.
    if (w < words.size() && TryStrToInt(words[w], value)) return true;
    MarkSignificantError(step);
    return false;
}

// The counterpart of OrbitalWord for an amplitude.
bool CoefWord(TStepGeometry& step, const std::vector<std::string_view>& words, std::size_t w, double& value) {
    if (w < words.size() && TryNumber(words[w], value)) return true;
    MarkSignificantError(step);
    return false;
}

// Fills the bands from the summary table, then adds dipoles and orbital excitations where their
// counts match the bands. False means that no table was found or no spectrum could be added; once
// the rows are being read, a bad field only marks the job and the result is true.
bool ReadExcitationTable(TStepGeometry& step, const TParserList& list, std::int32_t begline, std::int32_t lastline,
                         std::int32_t head) {
    const std::string_view headline = list.AnsiLine(head);
    std::string name = "Electronic spectrum";
    // The tests run in order and a later match replaces an earlier name.
    if (headline.find("TDDFT") != std::string_view::npos) name = "TDDFT electronic spectrum";
    if (headline.find("TDHF") != std::string_view::npos) name = "TDHF electronic spectrum";
    // Only the text before column 36, where ReadExcited found the heading, is searched:
    // "EXCITATION" itself contains "CI" and would otherwise match every time.
    if (headline.substr(0, 35).find("CI") != std::string_view::npos) name = "CI electronic spectrum";

    const std::int32_t first = FirstLineWithCharAt(list, head, head + 20, lastline, '.', 12);
    if (first < 0) return false;
    const std::int32_t last = LastPointRow(list, first, lastline, 12);
    if (last < first) return false;
    const std::int32_t bands = last - first + 1;

    TSpectrumData& spectrum = step.EditSpectrum();
    spectrum.SetBandsCount(bands);
    const std::int32_t s = AddSpectrum(spectrum, name);
    if (s < 0) return false;
    TSpectrumRec& rec = spectrum.FSpectrums[static_cast<std::size_t>(s)];
    // The orbital excitations read below go into the bands of this spectrum.
    spectrum.NumOfSpectrumWithTransitions = s;
    for (std::int32_t i = 0; i < bands; ++i) {
        const std::string_view line = list.AnsiLine(first + i);
        TBandEnergyRec& e = spectrum.Energies[static_cast<std::size_t>(i)];
        TTransDataRec& band = rec.Bands[static_cast<std::size_t>(i)];
        // The array makes all four fields be read even when one fails, so a bad number does not
        // cost the others. Energies are taken as printed in each unit, without conversion.
        const bool ok[] = {NumberAt(line, 23, 10, e.ev), NumberAt(line, 45, 13, e.cmm1),
                           NumberAt(line, 58, 11, e.nm), NumberAt(line, 69, 11, band.val)};
        for (const bool b : ok)
            if (!b) MarkSignificantError(step);
    }
    step.AddSourceLineStrip(list, first, last);

    // The transition dipoles.
    const std::int32_t dhead = list.FindCopyFromTo("i    j         x            y            z", 16, last, lastline);
    if (dhead >= 0) {
        std::int32_t dfirst = FirstLineWithCharAt(list, dhead + 1, dhead + 10, lastline, '.', 27);
        const std::int32_t dlast = dfirst < 0 ? -1 : LastPointRow(list, dfirst, lastline, 27);
        if (dfirst >= 0 && dlast >= dfirst) {
            // The row "0 0" belongs to the ground state, not to a transition. Without it, dipole
            // row i is band i: four bands with five printed rows match after the skip.
            if (Chars(list.AnsiLine(dfirst), 16, 21) == "0    0") ++dfirst;
            // Rows carry over by position alone, so a different count leaves the spectrum without
            // vectors.
            if (dlast - dfirst + 1 == bands) {
                // Set ahead of the rows and withdrawn by the first bad one; the remaining rows are
                // still read.
                rec.HasVects = true;
                for (std::int32_t i = 0; i < bands; ++i) {
                    const std::string_view line = list.AnsiLine(dfirst + i);
                    TVect& v = rec.Bands[static_cast<std::size_t>(i)].vect;
                    if (!NumberAt(line, 22, 13, v.x) || !NumberAt(line, 35, 13, v.y) || !NumberAt(line, 48, 13, v.z)) {
                        rec.HasVects = false;
                        MarkSignificantError(step);
                    }
                }
                step.AddSourceLineStrip(list, dfirst, dlast);
            }
        }
    }

    // The orbital excitations of each state.
    const TIntArray states = list.FindAllCopiesFromTo("EXCITED STATE", 2, begline, head);
    if (states.Count() == bands) {
        for (std::int32_t i = 0; i < bands; ++i) {
            const std::int32_t sl = states[i];
            const std::int32_t from = list.FindCopyFromTo("FROM MO     TO MO", 11, sl, sl + 4);
            // A state without a readable excitation table is passed over and the following states
            // keep their own index.
            if (from < 0) continue;
            const std::int32_t rfirst = FirstLineWithCharAt(list, from + 1, from + 8, lastline, '.', 46);
            if (rfirst < 0) continue;
            const std::int32_t rlast = LastPointRow(list, rfirst, lastline, 46);
            if (rlast < rfirst) continue;
            TTdTransitionsArray& transitions = rec.Bands[static_cast<std::size_t>(i)].EditTransitions();
            for (std::int32_t r = rfirst; r <= rlast; ++r) {
                const std::vector<std::string_view> words = Words(list.AnsiLine(r));
                TTdTransitionRec t;
                // The chain stops at the first bad word, so a row marks the job once. The row is
                // added all the same.
                if (OrbitalWord(step, words, 0, t.begorb) && OrbitalWord(step, words, 1, t.finorb))
                    CoefWord(step, words, 2, t.transcoef);
                // An excitation goes to a higher orbital; a row from 12 to 9 is therefore a
                // de-excitation.
                t.IsDeExcitation = t.finorb < t.begorb;
                transitions.Add(t);
                step.AddSourceLine(r, list);
            }
        }
    }
    // The check is optional and runs last, when the transitions of all bands are in place.
    if (const TGaussDeexCheck& check = GaussStepDeexCheck()) check(step);
    return true;
}

// ---------------------------------------------------------------------------------------
// TDDFT summary

// The orbital excitations of one TDDFT state whose "STATE #" line is `sl`.
void ReadTDDFTState(TStepGeometry& step, const TParserList& list, std::int32_t sl, std::int32_t lastline,
                    TSpectrumData& spectrum, TSpectrumRec& rec, std::int32_t i) {
    const std::string_view stateline = list.AnsiLine(sl);
    double ev = 0;
    // The energy of the state's own line replaces the one from the summary; when it does not
    // parse, the summary's stays.
    if (NumberAt(stateline, 23, 12, ev)) {
        spectrum.Energies[static_cast<std::size_t>(i)] = EnergyFromEV(ev);
        step.AddSourceLine(sl, list);
    }
    TTransDataRec& band = rec.Bands[static_cast<std::size_t>(i)];
    const std::int32_t osc = list.FindCopyFromTo("OSCILLATOR STRENGTH", 2, sl, sl + 3);
    if (osc >= 0) {
        double v = 0;
        // A strength line that is present decides the value, 0 for a text that is no number;
        // without such a line the summary's strength stays.
        band.val = NumberAt(list.AnsiLine(osc), 24, 11, v) ? v : 0.0;
        step.AddSourceLine(osc, 24, 34);
    }
    std::int32_t found = -1;
    // Which of the two headings matched is not used; the layout is settled by the column of the
    // point in the rows.
    const std::int32_t ahead = list.FindCopiesFromTo(
        {"OCC     VIR  AMPLITUDE", "OCC     VIR       AMPLITUDE      AMPLITUDE"}, {6, 6}, 2, sl, sl + 7, found);
    if (ahead < 0) return;
    std::int32_t col = 21;
    std::int32_t first = FirstLineWithCharAt(list, ahead + 1, ahead + 8, lastline, '.', 21);
    bool spincolumn = false;
    if (first < 0) {
        col = 26;
        first = FirstLineWithCharAt(list, ahead + 1, ahead + 8, lastline, '.', 26);
        spincolumn = true;
    }
    if (first < 0) return;
    const std::int32_t last = LastPointRow(list, first, lastline, col);
    if (last < first) return;
    TTdTransitionsArray& transitions = band.EditTransitions();
    // The wider layout has one more word ahead of the amplitudes, which moves them from words 2
    // and 3 to words 3 and 4.
    const std::size_t coef = spincolumn ? 3 : 2;
    for (std::int32_t r = first; r <= last; ++r) {
        const std::string_view row = list.AnsiLine(r);
        const std::vector<std::string_view> words = Words(row);
        const bool beta = spincolumn && row.find("BET") != std::string_view::npos;
        // Each row gives two records: the excitation with the first amplitude and the reverse with
        // the second. A row "5 8 0.70 0.02" becomes 5 to 8 with 0.70 and 8 to 5 with 0.02.
        TTdTransitionRec ex;
        TTdTransitionRec deex;
        if (OrbitalWord(step, words, 0, ex.begorb) && OrbitalWord(step, words, 1, ex.finorb) &&
            CoefWord(step, words, coef, ex.transcoef))
            CoefWord(step, words, coef + 1, deex.transcoef);
        ex.begorbbeta = ex.finorbbeta = beta;
        // The orbitals are swapped only after the row has been parsed, since they are copied from
        // `ex`.
        deex.begorb = ex.finorb;
        deex.finorb = ex.begorb;
        deex.begorbbeta = deex.finorbbeta = beta;
        deex.IsDeExcitation = true;
        transitions.Add(ex);
        transitions.Add(deex);
        step.AddSourceLine(r, list);
    }
}

// Takes energies, strengths and dipoles from the summary rows first and the state blocks second,
// so the values of a block override those of its row.
bool ReadTDDFTSummary(TStepGeometry& step, const TParserList& list, std::int32_t begline, std::int32_t lastline,
                      std::int32_t head) {
    std::int32_t first = FirstLineWithCharAt(list, head, head + 20, lastline, '.', 37);
    if (first < 0) return false;
    const std::int32_t last = LastPointRow(list, first, lastline, 37);
    if (last < first) return false;
    // A first row with zero energy is the ground state and no band: rows 50..55 with 50 at zero
    // give five bands.
    if (Chars(list.AnsiLine(first), 36, 40) == "0.000") ++first;
    const std::int32_t bands = last - first + 1;
    // The table held the ground state alone.
    if (bands <= 0) return false;

    TSpectrumData& spectrum = step.EditSpectrum();
    spectrum.SetBandsCount(bands);
    const std::int32_t s = AddSpectrum(spectrum, "TDDFT spectrum");
    if (s < 0) return false;
    TSpectrumRec& rec = spectrum.FSpectrums[static_cast<std::size_t>(s)];
    spectrum.NumOfSpectrumWithTransitions = s;
    rec.HasVects = true;
    for (std::int32_t i = 0; i < bands; ++i) {
        const std::string_view line = list.AnsiLine(first + i);
        double ev = 0;
        if (NumberAt(line, 32, 9, ev))
            spectrum.Energies[static_cast<std::size_t>(i)] = EnergyFromEV(ev);
        else
            MarkSignificantError(step);
        TTransDataRec& band = rec.Bands[static_cast<std::size_t>(i)];
        if (!NumberAt(line, 68, 10, band.val)) MarkSignificantError(step);
        // A bad component withdraws the vectors of the whole spectrum; the job is marked once,
        // after the loop.
        if (!NumberAt(line, 44, 8, band.vect.x) || !NumberAt(line, 52, 8, band.vect.y) ||
            !NumberAt(line, 60, 8, band.vect.z))
            rec.HasVects = false;
    }
    step.AddSourceLineStrip(list, first, last);
    if (!rec.HasVects) MarkSignificantError(step);

    const TIntArray states = list.FindAllCopiesFromTo("STATE #", 2, begline, head);
    // With another number of state blocks than bands none is read, as a block could land on the
    // wrong band.
    if (states.Count() == bands)
        for (std::int32_t i = 0; i < bands; ++i) ReadTDDFTState(step, list, states[i], lastline, spectrum, rec, i);
    if (const TGaussDeexCheck& check = GaussStepDeexCheck()) check(step);
    return true;
}

// The job's abstract names a method whose excited states the tables hold.
bool AbstractNamesExcitedMethod(const TStepGeometry& step) {
    const TJobData* job = ConstJobOf(step);
    // An empty abstract names no method, and the search below needs a valid last line.
    if (job == nullptr || job->fdescription.Count() == 0) return false;
    // The trailing blanks keep the short names from matching inside longer words.
    for (const std::string_view word : {"tddft", "cis ", "tdhf ", "mcscf "}) {
        std::int32_t line = -1;
        std::int32_t pos = -1;
        if (job->fdescription.FindString(word, line, pos, false, 0, job->fdescription.Count() - 1)) return true;
    }
    return false;
}

bool ReadExcited(TStepGeometry& step, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    // MCQDPT2 states are read whatever the abstract says, and they do not count in the result: it
    // tells only about the two tables below.
    ReadQDPT(step, list, begline, lastline);
    if (!AbstractNamesExcitedMethod(step)) return false;
    std::int32_t found = -1;
    const std::int32_t head = list.FindCopiesFromTo(
        {"EXCITATION ENERGIES", "SUMMARY OF TDDFT RESULTS", "SUMMARY OF TDDFT RESULTS"}, {36, 27, 19}, 3, begline,
        lastline, found);
    if (head < 0) return false;
    // `found` is the index of the matching heading: 0 is the excitation table, 1 and 2 are the
    // TDDFT summary at its two columns.
    return found == 0 ? ReadExcitationTable(step, list, begline, lastline, head)
                      : ReadTDDFTSummary(step, list, begline, lastline, head);
}

}  // namespace

// Entry point for a step's lines begline..lastline; neither bound is changed. No standard
// exception leaves it: the job is marked as misread, the result is false, and what was stored
// before the exception stays in the step.
bool FindReadTDDFTFromGamessList(TStepGeometry& step, const TParserList& list, std::int32_t& begline,
                                 std::int32_t& lastline) {
    try {
        return ReadExcited(step, list, begline, lastline);
    } catch (const std::exception&) {
        MarkSignificantError(step);
        return false;
    }
}

}  // namespace qm
