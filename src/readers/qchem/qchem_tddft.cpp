// The excitation tables of a Q-Chem geometry (CIS, TDDFT, TDA).
#include <algorithm>
#include <string>

#include "readers/gaussian_gamess/gaussian_text.h"
#include "readers/qchem/qchem_job.h"

namespace qm {

using namespace gausstext;

namespace {

// Only the ratio of the two is used, about 8065.53 cm-1 per eV.
constexpr double cHartreeEV = 27.2114214632408;
constexpr double cHartreeCm = 219474.61119256122;

// The orbital transitions of band k from its "-->" lines.
void ReadTransitions(TStepGeometry& step, TSpectrumData& sp, std::int32_t spec, std::int32_t k,
                     const TParserList& list, std::int32_t bandline, std::int32_t bandlast, std::int32_t lastline) {
    // The transitions are an unbroken run of lines with the arrow at column 17. `stop` is the
    // first line without a dash there and is not read itself; if the run has no such end up to
    // `lastline`, nothing is taken.
    const std::int32_t start = list.FindCopyFromTo("-->", 17, bandline, bandlast);
    if (start < 0) return;
    const std::int32_t stop = list.FindCharAbsense('-', 17, start, lastline);
    if (stop < 0) return;
    // A block whose first line has a decimal point at column 41, where the coefficient field
    // begins, adds no transitions.
    if (CharAt(list.AnsiLine(start), 41) == '.') return;
    TTransDataRec& band = sp.FSpectrums[static_cast<std::size_t>(spec)].Bands[static_cast<std::size_t>(k)];
    TTdTransitionsArray& transitions = band.EditTransitions();
    for (std::int32_t i = start; i < stop; ++i) {
        const std::string_view line = list.AnsiLine(i);
        TTdTransitionRec t;
        const bool ok = TryStrToInt(Field(line, 10, 5), t.begorb) && TryStrToInt(Field(line, 23, 5), t.finorb) &&
                        TryStrToFloat(Field(line, 41, 8), t.transcoef);
        // A line that does not convert marks the error but is still added, so the band has one
        // transition for each arrow line.
        if (!ok) MarkSignificantError(step);
        // "Y:" marks the de-excitation part of a full TDDFT solution.
        t.IsDeExcitation = line.find("Y:") != std::string_view::npos;
        transitions.Add(t);
        step.AddSourceLine(i, list);
        // Holds the index of the latest spectrum that received a transition.
        sp.NumOfSpectrumWithTransitions = spec;
    }
}

// One table; false when there is none (or no room for another spectrum).
bool ReadTable(TStepGeometry& step, const TParserList& list, std::int32_t& pos, std::int32_t lastline) {
    const std::int32_t head = list.FindCopyFromTo("Excitation Energies", 20, pos, lastline);
    if (head < 0) return false;
    // Starting five lines below the heading passes over a dashed line directly under it, so the
    // match is the one closing the table.
    const std::int32_t end = list.FindCopyFromTo("------", 2, head + 5, lastline);
    if (end < 0) return false;
    // Moved before any later return, so the next call looks behind this table and the caller's
    // loop always advances.
    pos = end;
    const TIntArray bands = list.FindAllCopiesFromTo("Excited state", 2, head, end);
    TSpectrumData& sp = step.EditSpectrum();
    if (sp.FSpectrumsCount >= MaxSpectrumsCount) return false;
    sp.SetBandsCount(bands.Count());
    sp.AddSpectrum(list.CuttenString(head));
    const std::int32_t spec = sp.FSpectrumsCount - 1;
    TSpectrumRec& rec = sp.FSpectrums[static_cast<std::size_t>(spec)];
    // Holds until one band lacks a readable transition moment. A single such band clears it for
    // the whole table, which then counts as a significant error.
    rec.HasVects = true;
    for (std::int32_t k = 0; k < bands.Count(); ++k) {
        const std::int32_t bandline = bands[k];
        // A band's lines run to the next band's heading; those of the last band run to `lastline`.
        const std::int32_t bandlast = k + 1 < bands.Count() ? bands[k + 1] : lastline;
        double ev = 0;
        if (!TryStrToFloat(Field(list.AnsiLine(bandline), 45, 10), ev)) {
            MarkSignificantError(step);
            // The bands after an unreadable energy are not read, yet the table still counts as
            // read.
            break;
        }
        // Energies belong to `sp` as a whole, while strength and moment go to the band of this one
        // spectrum.
        TBandEnergyRec& e = sp.Energies[static_cast<std::size_t>(k)];
        e.ev = ev;
        // 5 eV becomes about 40327.7 cm-1 and then 247.97 nm. A zero energy gets 0 nm, which
        // avoids the division by zero.
        e.cmm1 = ev / cHartreeEV * cHartreeCm;
        e.nm = e.cmm1 != 0 ? 10000000.0 / e.cmm1 : 0;
        step.AddSourceLine(bandline, 45, 54);
        TTransDataRec& band = rec.Bands[static_cast<std::size_t>(k)];
        const std::int32_t strength = list.FindCopyFromTo("Strength", 5, bandline, bandlast);
        if (strength >= 0) {
            band.val = SafeStrToFloat(Field(list.AnsiLine(strength), 17, 17), 0);
            step.AddSourceLine(strength, 17, 54);
        }
        const std::int32_t moment = list.FindCopyFromTo("Trans. Mom.:", 5, bandline, bandlast);
        TVect v;
        if (moment >= 0) {
            const std::string_view line = list.AnsiLine(moment);
            // The vector is stored only when all three components convert, from characters 17..24,
            // 28..35 and 39..46.
            if (TryStrToFloat(Field(line, 17, 8), v.x) && TryStrToFloat(Field(line, 28, 8), v.y) &&
                TryStrToFloat(Field(line, 39, 8), v.z)) {
                band.vect = v;
                step.AddSourceLine(moment, 17, 48);
            } else {
                rec.HasVects = false;
            }
        } else {
            rec.HasVects = false;
        }
        ReadTransitions(step, sp, spec, k, list, bandline, bandlast, lastline);
    }
    if (!rec.HasVects) MarkSignificantError(step);
    return true;
}

}  // namespace

// Reads tables until none is left or the spectrum is full. Neither bound is changed, because only
// the local `pos` moves.
bool FindReadTDDFTFromQChemList(TStepGeometry& step, const TParserList& list, std::int32_t& begline,
                                std::int32_t& lastline) {
    bool any = false;
    std::int32_t pos = begline;
    while (ReadTable(step, list, pos, lastline)) any = true;
    return any;
}

}  // namespace qm
