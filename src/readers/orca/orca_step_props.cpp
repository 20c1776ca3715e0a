// The later sections of an ORCA geometry: the orbital printout, the final energy, the
// gradient, the optimiser's convergence table, the dipole moment, NMR chemical shifts
// with the shielding anisotropies, and spin-spin coupling constants.
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "readers/orca/orca_handoffs.h"
#include "readers/orca/orca_step_detail.h"
#include "readers/orca/orca_text.h"

namespace qm {

using namespace orcatext;

namespace orcastep {

namespace {

// The part of a text from its first to its last decimal digit; a text without digits
// gives its first character (which never converts to a number).
std::string_view DigitsPart(std::string_view text) {
    // "Nucleus  12C :" gives "12". Digits in two places give the whole span between them, which is
    // then no integer, so the caller skips the line.
    const std::size_t first = text.find_first_of("0123456789");
    if (first == std::string_view::npos) return text.substr(0, 1);
    const std::size_t last = text.find_last_of("0123456789");
    return text.substr(first, last - first + 1);
}

// A new per-atom column with every value marked as not given; -1 when the step has no
// room for it.
std::int32_t AddUnsetColumn(TStepGeometry& step, std::string_view name) {
    const std::int32_t prop = step.AddProp(name);
    if (prop >= 0) {
        std::vector<double>& values = step.Prop(prop).values;
        // The marker keeps atoms without a printed value apart from atoms whose value is 0.
        std::fill(values.begin(), values.end(), cNoValue);
    }
    return prop;
}

// The "Total" line of a nucleus of a shielding section into its atom's value.
void ReadNucleusShift(TReading& r, std::vector<double>& values, std::int32_t nucleus) {
    std::int32_t atom = -1;
    if (!TryStrToInt(DigitsPart(r.list.AnsiLine(nucleus)), atom)) return;
    // The line must come within 40 lines of the nucleus heading; otherwise the atom keeps its
    // unset mark.
    const std::int32_t total = r.list.FindCopyFromTo("Total", 2, nucleus, std::min(nucleus + 40, r.lastline));
    if (total < 0) return;
    const std::string_view line = r.list.AnsiLine(total);
    double value = 0;
    // The value is taken from columns 51 to 62 and, when these hold no number, from columns 64 to
    // 75. When neither converts, nothing changes, not even r.current.
    if (!TryStrToFloat(Field(line, 51, 12), value) && !TryStrToFloat(Field(line, 64, 12), value)) return;
    // The position moves before the atom is checked, so a nucleus that is not stored still
    // advances it. ReadAnisotropies depends on this: it looks for its summary within 20 lines of
    // the last such line.
    r.current = total;
    if (!AtomOfStep(r.step, atom, static_cast<std::int32_t>(values.size()))) return;
    values[static_cast<std::size_t>(atom)] = value;
    r.step.AddSourceLine(nucleus, r.list);
    r.step.AddSourceLine(total, r.list);
}

// The anisotropies of the summary table after a shielding section.
void ReadAnisotropies(TReading& r) {
    const std::int32_t summary =
        r.list.FindCopyFromTo("CHEMICAL SHIELDING SUMMARY", 1, r.current, std::min(r.current + 20, r.lastline));
    if (summary < 0) return;
    const std::int32_t head =
        r.list.FindCopyFromToInAnyPosition("Anisotropy", summary, std::min(summary + 6, r.lastline));
    if (head < 0) return;
    const std::int32_t first = r.list.FindCopyFromToInAnyPosition(".", head, std::min(head + 3, r.lastline));
    if (first < 0) return;
    const std::int32_t end = r.list.FindCharAbsenseInAnyPositionOrMax('.', first, r.lastline);
    // The column is added only after the table has been located, so a section without a summary
    // leaves no empty column behind.
    const std::int32_t prop = AddUnsetColumn(r.step, "Chemical shift anisotropies");
    if (prop < 0) return;
    std::vector<double>& values = r.step.Prop(prop).values;
    std::vector<std::string_view> words;
    for (std::int32_t i = first; i < end; ++i) {
        words.clear();
        SplitWords(r.list.AnsiLine(i), words);
        std::int32_t atom = -1;
        double value = 0;
        // The first word is the atom number and the last the anisotropy: "0 C 50.1 30.5" stores
        // 30.5 for atom 0. The test for an empty row must come first, because front() and back()
        // need at least one word.
        if (words.empty() || !TryStrToInt(words.front(), atom) || !TryStrToFloat(words.back(), value)) continue;
        if (!AtomOfStep(r.step, atom, static_cast<std::int32_t>(values.size()))) continue;
        values[static_cast<std::size_t>(atom)] = value;
        r.step.AddSourceLine(i, r.list);
    }
}

}  // namespace

// Hands the printout to the registered orbital reader and then ties the result to the atoms and
// the basis. Without a reader, a parent job or a basis that was read, the step is left as it is.
void ReadOrbitals(TReading& r) {
    const auto& reader = OrcaHandOffs().ReadOrbitals;
    TJobData* job = r.step.ParentJob();
    if (!reader || job == nullptr) return;
    // Orbitals are read only for a job whose basis set was read.
    TBasisData* basis = r.basis != nullptr ? r.basis : &job->FBasisData;
    if (!basis->Existing) return;
    // The search starts at begline because r.current may already be past the orbitals; it is not
    // moved here either.
    const std::int32_t line = r.list.FindCopyFromTo("MOLECULAR ORBITALS", 1, r.begline, r.lastline);
    if (line < 0) return;
    reader(r.step, r.list, line, r.lastline);
    TOrbitalsMatrixList& orbitals = r.step.EditOrbitals();
    // The source data is set before the existence check, and the orbital energies are updated
    // last, once the orbitals are complete.
    orbitals.SetSourceData(&r.step, r.step, job->fatoms, basis, &r.step);
    orbitals.UpdateExisting();
    r.step.UpdateMOEnergiesByOrbitals();
}

void ReadFinalEnergy(TReading& r) {
    const std::int32_t line = r.list.FindCopyFromTo("FINAL SINGLE POINT ENERGY", 1, r.current, r.lastline);
    if (line < 0) return;
    double energy = 0;
    // The label is 25 characters long, so the number is cut from column 26 on. If it does not
    // convert, the flag becomes false and FEnergy keeps its value, yet r.current still moves to
    // this line.
    r.step.FHasEnergy = TryStrToFloat(Field(r.list.AnsiLine(line), 26, 23), energy);
    if (r.step.FHasEnergy) {
        r.step.FEnergy = energy;
        r.step.AddSourceLine(line, r.list);
        r.step.Description.Add(r.list.AnsiLine(line));
        r.step.Description.Add("");
    }
    r.current = line;
}

// Stores the printed gradient with its sign reversed, so 0.002 becomes -0.002. The fields are 13
// to 27, 28 to 42 and 43 to 57, and column 18, which marks the first row, lies in the first.
void ReadGradient(TReading& r) {
    const std::int32_t head = r.list.FindCopyFromTo("CARTESIAN GRADIENT", 1, r.current, r.lastline);
    if (head < 0) return;
    const std::int32_t first = FindPointAtColumn(r.list, 18, head + 1, std::min(head + 20, r.lastline));
    if (first < 0) return;
    const std::int32_t last = first + r.atoms - 1;
    TVectsArray gradient = r.list.SafeExtractCoordsColumn(first, last, 13, 15, 28, 15, 43, 15);
    gradient.MultVects(-1);
    // This call comes before the gradient data is edited, since CurGrad selects the slot that is
    // written below.
    r.step.SetUsualGradient();
    TGradientsData& grads = r.step.EditGradients();
    grads.Grads[static_cast<std::size_t>(grads.CurGrad)] = std::move(gradient);
    r.step.AddSourceLineStrip(r.list, first, last);
    // With no atoms, last is first - 1; the maximum keeps the position from falling before the
    // first row.
    r.current = std::max(last, first);
}

// Copies the convergence table and the verdict below it into the description, then takes the RMS
// and maximum gradient from the description. r.current is not moved, so the dipole is searched
// from the same place.
void ReadConvergence(TReading& r) {
    // Local copies are passed to the search, so it cannot change the limits held in r.
    std::int32_t beg = r.current;
    std::int32_t last = r.lastline;
    if (!r.step.SearchConspectFromToE(r.list, {"Geometry convergence"}, {"----------"}, {34}, {11}, {11}, {5}, {30},
                                      {0}, 1, 0, true, beg, last))
        return;
    std::int32_t found = -1;
    const std::int32_t verdict = r.list.FindCopiesFromTo(
        {"The optimization has not", "Everything but the energy", "The step convergence", "The gradient convergence"},
        {1, 8, 8, 8}, 4, last, std::min(last + 20, r.lastline), found);
    if (verdict < 0) return;
    const std::int32_t blank = r.list.FindFreeString(verdict, r.lastline);
    // Without a blank line to end the verdict, neither its text nor the gradient values are
    // stored.
    if (blank < 0) return;
    r.step.Description.Add("");
    for (std::int32_t i = verdict; i < blank; ++i) {
        r.step.Description.Add(r.list.AnsiLine(i));
        r.step.AddSourceLine(i, r.list);
    }
    const TParserList& d = r.step.Description;
    double rms = 0;
    double max = 0;
    const std::int32_t rmsline = d.FindCopyFromTo("RMS gradient", 11, 0, d.Count() - 1);
    const std::int32_t maxline = d.FindCopyFromTo("MAX gradient", 11, 0, d.Count() - 1);
    const bool hasrms = rmsline >= 0 && TryStrToFloat(Field(d.AnsiLine(rmsline), 27, 16), rms);
    const bool hasmax = maxline >= 0 && TryStrToFloat(Field(d.AnsiLine(maxline), 27, 16), max);
    if (hasrms) r.step.FRMSGradient = rms;
    if (hasmax) r.step.FMaxGradient = max;
    // A single converted value is still stored, but the flag needs both.
    r.step.FHasMaxRMSGradient = hasrms && hasmax;
}

void ReadDipole(TReading& r) {
    const std::int32_t head = r.list.FindCopyFromTo("DIPOLE MOMENT", 1, r.current, r.lastline);
    if (head < 0) return;
    const std::int32_t line = r.list.FindCopyFromTo("Total Dipole Moment", 1, head + 1, std::min(head + 20, r.lastline));
    if (line < 0) return;
    r.step.Description.Add(r.list.AnsiLine(line));
    r.step.AddSourceLine(line, r.list);
    const TDoubleArray numbers = ExtractFloatDigitsFromStringNoFlPoint(r.list.AnsiLine(line));
    // Exactly three numbers make a vector. With another count the line stays in the description,
    // but there is no dipole and the magnitude is not looked for.
    r.step.FHasDipole = numbers.Count() == 3;
    if (r.step.FHasDipole) {
        r.step.FDipole = TVect{numbers[0], numbers[1], numbers[2]};
        r.step.SearchConspect(r.list, {"Magnitude"}, {1}, {2}, 1, line, std::min(line + 10, r.lastline));
    }
    r.current = line;
}

// Makes one column per shielding section, each with its own anisotropies if a summary follows. A
// step without room for another column ends the reading.
void ReadChemicalShifts(TReading& r) {
    static constexpr std::array<std::string_view, 2> markers{"CHEMICAL SHIFTS", "CHEMICAL SHIELDINGS"};
    static constexpr std::array<std::int32_t, 2> columns{1, 1};
    std::int32_t found = -1;
    const TIntArray sections = r.list.FindSameCopiesFromTo(markers, columns, 2, r.current, r.lastline, found);
    for (std::int32_t s = 0; s < sections.Count(); ++s) {
        const std::int32_t from = sections[s];
        const std::int32_t to = s + 1 < sections.Count() ? sections[s + 1] : r.lastline;
        // The density title stands before its section, so it is looked for between the previous
        // header and this one. With headers at 500 and 900, the second section is read from 900 on
        // and its title is sought from 500 to 900.
        const std::int32_t preamble = s == 0 ? r.begline : sections[s - 1];
        const std::int32_t prop = AddUnsetColumn(r.step, "Chemical shifts");
        if (prop < 0) return;
        TAtomPropRec& column = r.step.Prop(prop);
        column.isNMR = true;
        for (const std::int32_t nucleus : r.list.FindAllCopiesFromTo("Nucleus", 2, from, to))
            ReadNucleusShift(r, column.values, nucleus);
        std::int32_t kind = -1;
        // kind is the index of the title found, so the names below must keep the order of these
        // titles.
        if (r.list.FindCopiesFromTo({"EPRNMR WITH SCF DENSITY", "EPRNMR WITH MP2 UNRELAXED DENSITY",
                                     "EPRNMR WITH MP2 RELAXED DENSITY"},
                                    {37, 31, 33}, 3, preamble, from, kind) >= 0) {
            static constexpr std::array<std::string_view, 3> names{
                "Chemical shifts (EPRNMR WITH SCF DENSITY)", "Chemical shifts (EPRNMR WITH MP2 UNRELAXED DENSITY)",
                "Chemical shifts (EPRNMR WITH MP2 RELAXED DENSITY)"};
            column.name = std::string(names[static_cast<std::size_t>(kind)]);
        }
        // This adds another column to the step, so it comes after the last use of the reference to
        // the current one.
        ReadAnisotropies(r);
    }
}

// Stores one coupling per pair of nuclei whose numbers and value convert and whose atoms belong to
// the step. Once the heading is found a list is stored even if it is empty, in place of the
// previous one.
void ReadSpinSpinCouplings(TReading& r) {
    const std::int32_t head = r.list.FindCopyFromTo("NMR SPIN-SPIN COUPLING CONSTANTS", 22, r.current, r.lastline);
    if (head < 0) return;
    std::int32_t end = r.list.FindCopyFromTo("SUMMARY OF ISOTROPIC COUPLING CONSTANTS", 18, head, r.lastline);
    if (end < 0) end = r.lastline;
    // Room for the pairs printed (at most N x N of them).
    const TIntArray pairs = r.list.FindAllCopiesFromTo("NUCLEUS A =", 2, head, end);
    auto couplings = std::make_unique<TConnectionDataArray>();
    couplings->SetCapacity(pairs.Count());
    for (std::int32_t k = 0; k < pairs.Count(); ++k) {
        // A pair's block runs to the next pair's heading, and the last one to the summary. With
        // pairs at 100 and 160 and the summary at 220, the blocks are 100 to 160 and 160 to 220.
        const std::int32_t blocklast = k + 1 < pairs.Count() ? pairs[k + 1] : end;
        // A block can hold several "Total" lines; the last one carries the coupling.
        const std::int32_t total = FindLastCopy(r.list, "Total", 2, pairs[k], blocklast);
        if (total < 0) continue;
        const std::string_view line = r.list.AnsiLine(pairs[k]);
        TConnectionData item;
        if (!TryStrToInt(Field(line, 16, 4), item.atom1) || !TryStrToInt(Field(line, 35, 4), item.atom2) ||
            !TryStrToFloat(Field(r.list.AnsiLine(total), 64, 12), item.value))
            continue;
        if (!AtomOfStep(r.step, item.atom1, r.atoms) || !AtomOfStep(r.step, item.atom2, r.atoms)) continue;
        couplings->Add(item);
        r.step.AddSourceLine(total, r.list);
    }
    // The step takes over ownership, so couplings must not be used after this line.
    r.step.FSpinSpinCoupConstants = std::move(couplings);
}

}  // namespace orcastep

}  // namespace qm
