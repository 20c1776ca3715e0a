// One geometry of an ORCA job: the order of the sections, the coordinates, the SCF
// cycles, the orbital energies with the hyperfine couplings, and the population tables.
#include <string>
#include <string_view>
#include <vector>

#include "readers/orca/orca_job.h"
#include "readers/orca/orca_step_detail.h"
#include "readers/orca/orca_text.h"

namespace qm {

using namespace orcatext;

namespace orcastep {

namespace {

// A per-atom column of N values read from rows first .. first + N - 1 (characters
// fieldfirst + fieldcount - 1 of each row; 0 where they are no number).
void ReadColumn(TReading& r, std::string_view name, std::int32_t first, std::int32_t fieldfirst,
                std::int32_t fieldcount) {
    const std::int32_t prop = r.step.AddProp(name);
    if (prop < 0) return;
    std::vector<double>& values = r.step.Prop(prop).values;
    // Two bounds hold here: the column may be shorter than the job's atom list, and the table has
    // one row per job atom. Rows beyond either bound are dropped.
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(values.size()) && i < r.atoms; ++i)
        values[static_cast<std::size_t>(i)] = SafeStrToFloat(Field(r.list.AnsiLine(first + i), fieldfirst, fieldcount), 0);
}

// A charge table whose header is `header` and whose first row holds "." at column 14
// within the ten lines after it; with spin populations when the header says so. False
// without the header.
bool ReadChargeTable(TReading& r, std::string_view header, std::string_view charges, std::string_view spins,
                     std::int32_t spincolumn) {
    const std::int32_t head = r.list.FindCopyFromTo(header, 1, r.current, r.lastline);
    if (head < 0) return false;
    const std::int32_t first = FindPointAtColumn(r.list, 14, head + 1, std::min(head + 10, r.lastline));
    // A header without rows still counts as found. The caller goes on to the next table and
    // r.current stays where it was.
    if (first < 0) return true;
    ReadColumn(r, charges, first, 9, 12);
    // The phrase is 20 characters long and starts one blank after the header. "MULLIKEN ATOMIC
    // CHARGES" fills columns 1 to 23, so its phrase starts at 25; "LOEWDIN ATOMIC CHARGES" is one
    // character shorter, hence 24.
    if (Field(r.list.AnsiLine(head), spincolumn, 20) == "AND SPIN POPULATIONS") ReadColumn(r, spins, first, 21, 12);
    r.step.AddSourceLineStrip(r.list, first, first + r.atoms - 1);
    r.current = first + r.atoms - 1;
    return true;
}

// The hyperfine couplings after the orbital energies: the isotropic coupling of every
// nucleus into "EPR coupling constants".
void ReadHyperfine(TReading& r) {
    // ReadOrbitalEnergies leaves r.current alone, so this search starts where the SCF cycles
    // ended, not after the orbital tables.
    const std::int32_t head = r.list.FindCopyFromTo("ELECTRIC AND MAGNETIC HYPERFINE STRUCTURE", 1, r.current, r.lastline);
    if (head < 0) return;
    const std::int32_t prop = r.step.AddProp("EPR coupling constants");
    if (prop < 0) return;
    std::vector<double>& values = r.step.Prop(prop).values;
    // A nucleus without a printed coupling must stay distinguishable from one whose coupling is 0.
    std::fill(values.begin(), values.end(), cNoValue);
    const TIntArray nuclei = r.list.FindAllCopiesFromTo("Nucleus ", 2, head, r.lastline);
    for (const std::int32_t nucleus : nuclei) {
        const std::int32_t iso = r.list.FindCopyFromTo("A(iso)=", 70, nucleus, std::min(nucleus + 70, r.lastline));
        // A nucleus without a coupling in reach ends the whole loop; couplings stored before it
        // are kept.
        if (iso < 0) break;
        // "A(iso)=" fills columns 70 to 76, so the number is cut from 77 to 86. It is converted
        // before the atom number is checked.
        const double value = StrToFloat(TrimmedView(Field(r.list.AnsiLine(iso), 77, 10)));
        std::int32_t atom = -1;
        if (!TryAnyInt(Field(r.list.AnsiLine(nucleus), 9, 4), atom)) atom = -1;
        if (!AtomOfStep(r.step, atom, static_cast<std::int32_t>(values.size()))) continue;
        values[static_cast<std::size_t>(atom)] = value;
        r.step.AddSourceLine(iso, 77, 86);
    }
}

// The rows of an orbital-energy table from the first line with "." at column 9 on;
// false when the table does not end before lastline.
bool DelimitOrbitalTable(const TReading& r, std::int32_t from, std::int32_t& first, std::int32_t& end) {
    first = FindPointAtColumn(r.list, 9, from, r.lastline);
    if (first < 0) return false;
    end = r.list.FindCharAbsense('.', 9, first, r.lastline);
    return end >= 0;
}

}  // namespace

// Finds the table from begline, fills the step's atoms and numbers them from 0 as ORCA does. On
// success r.current stands on the last coordinate row or on a later broken-symmetry header, which
// is where ReadScfCycles starts.
bool ReadCoordinates(TReading& r, std::int32_t coordtype) {
    const std::int32_t head = r.list.FindCopyFromTo("CARTESIAN COORDINATES (ANGSTROEM)", 1, r.begline, r.lastline);
    if (head < 0) return false;
    // The decimal point of the first coordinate marks the first row; its column depends on
    // coordtype, 10 for type 0 and 11 otherwise.
    const std::int32_t first =
        FindPointAtColumn(r.list, coordtype == 0 ? 10 : 11, head + 1, std::min(head + 20, r.lastline));
    if (first < 0) return false;
    const std::int32_t last = first + r.atoms - 1;
    // Points 0, 1 and 2 are the first three numbers with a decimal point in a row: x, y and z.
    r.step.Assign(r.list.ExtractCoordsColumnByPoints(first, last, 0, 1, 2));
    r.step.AddSourceLineStrip(r.list, first, last);
    TIntArray numbers;
    for (std::int32_t i = 0; i < r.atoms; ++i) numbers.Add(i);
    const std::int32_t prop = r.step.AddPropFromIntArray("ORCA atom numbers", numbers, false);
    if (prop >= 0) r.step.Prop(prop).digitscount = 0;
    r.current = last;
    // With a broken-symmetry section, the later readers start from its header, so SCF tables
    // printed between the coordinates and that header are passed over.
    const std::int32_t broken = r.list.FindCopyFromTo("BROKEN SYMMETRY INFORMATION", 2, last, r.lastline);
    if (broken >= 0) r.current = broken;
    return true;
}

// Collects one energy per iteration from the first table and then from the TRAH blocks, in printed
// order. Without a header or a first row it leaves both the step and r.current unchanged.
void ReadScfCycles(TReading& r) {
    std::int32_t found = -1;
    const std::int32_t head = r.list.FindCopiesFromTo(
        {"SCF ITERATIONS", "----------------------------------------D-I-I-S"}, {1, 1}, 2, r.current, r.lastline, found);
    if (head < 0) return;
    const std::int32_t first = r.list.FindCopyFromToInAnyPosition(".", head + 1, std::min(head + 20, r.lastline));
    if (first < 0) return;
    const std::int32_t blank = r.list.FindFreeString(first, r.lastline);
    const std::int32_t end = blank < 0 ? r.lastline : blank;  // the rows end before a blank line
    const std::int32_t rowslast = blank < 0 ? r.lastline : blank - 1;
    TDoubleArray cycles;
    std::vector<std::string_view> words;
    for (std::int32_t i = first; i <= rowslast; ++i) {
        const std::string_view line = r.list.AnsiLine(i);
        const std::string_view head35 = Field(line, 1, 35);
        const std::size_t point = head35.find('.');
        if (point == std::string_view::npos) continue;
        words.clear();
        // An iteration row has exactly two words up to its first decimal point: the iteration
        // number and the integer part of the energy. "  3   -76.0267" gives "3" and "-76." and is
        // taken; a message such as "Turning on the solver now." gives five words and is skipped.
        SplitWords(head35.substr(0, point + 1), words);
        double value = 0;
        if (words.size() != 2 || !TryExtractFValueAsSubstrByPointNumFromString(line, 0, value)) continue;
        cycles.Add(value);
        r.step.AddSourceLine(i, r.list);
    }
    // Second-order (TRAH) iterations follow in blocks of their own.
    const std::int32_t trah = r.list.FindCopyFromTo("Iter.        energy            ||Error|", 4, end, r.lastline);
    if (trah >= 0) {
        TIntArray blocks = r.list.FindAllCopiesFromTo("TRAH Step control", 11, trah + 1, r.lastline);
        // The rows under the first TRAH header come before any "TRAH Step control" line, so that
        // header goes in front to keep the energies in order.
        blocks.Insert(0, trah);
        for (const std::int32_t block : blocks) {
            const std::int32_t row = FindPointAtColumn(r.list, 17, block, r.lastline);
            if (row < 0) continue;
            const std::int32_t rowsend = r.list.FindCharAbsenseSafe('.', 17, row, r.lastline);
            for (std::int32_t i = row; i < rowsend; ++i) {
                double value = 0;
                if (!TryStrToFloat(Field(r.list.AnsiLine(i), 6, 24), value)) continue;
                cycles.Add(value);
                r.step.AddSourceLine(i, 6, 29);
            }
        }
    }
    r.step.SetSCFCycles(&cycles);
    // The position moves to the end of the first table, not past the TRAH blocks; the orbital
    // energies are looked for from here.
    r.current = end;
}

// Reads the spin-up or only table, then the spin-down one if there is one. FHasMOEnergies is set
// last, after both tables were delimited. r.current is not moved, so the populations are also
// searched from the end of the SCF cycles.
void ReadOrbitalEnergies(TReading& r) {
    const std::int32_t head = r.list.FindCopyFromTo("ORBITAL ENERGIES", 1, r.current, r.lastline);
    if (head < 0) return;
    const std::int32_t up = r.list.FindCopyFromTo("SPIN UP ORBITALS", 18, head + 1, std::min(head + 20, r.lastline));
    // A spin-down heading is looked for only when a spin-up heading follows the main header
    // closely; otherwise the table is read as a single one.
    const std::int32_t down = up >= 0 ? r.list.FindCopyFromTo("SPIN DOWN ORBITALS", 18, up + 1, r.lastline) : -1;
    std::int32_t first = -1;
    std::int32_t end = -1;
    if (!DelimitOrbitalTable(r, head, first, end)) return;
    std::int32_t betafirst = -1;
    std::int32_t betaend = -1;
    const bool beta = down >= 0 && DelimitOrbitalTable(r, down, betafirst, betaend);

    const std::int32_t alphacount = end - first;
    const std::int32_t betacount = beta ? betaend - betafirst : 0;
    // The counts must be set before the loops below write into AlphaMOs and BetaMOs by index.
    r.step.SetMOEnergiesCount(alphacount, betacount);
    TMOEnergies& mo = r.step.EditMOEnergies();
    mo.AlphaMOsCount = alphacount;
    mo.AlphaOccMOsCount = 0;
    mo.SourceBetaOccMOsCount = 0;
    for (std::int32_t i = 0; i < alphacount; ++i) {
        const std::string_view line = r.list.AnsiLine(first + i);
        mo.AlphaMOs[i] = SafeStrToFloat(Field(line, 15, 14), 0);
        const double occupation = SafeStrToFloat(Field(line, 5, 9), 0);
        // The index of the first empty orbital equals the number of occupied ones below it.
        // Occupations 2, 2, 2, 1, 0 give 4 here at i = 4, and the test below gives 3 at i = 3. The
        // comparison with 0 keeps later rows from overwriting the count.
        if (mo.AlphaOccMOsCount == 0 && occupation < 0.5) mo.AlphaOccMOsCount = i;
        // A singly occupied orbital of a restricted open-shell table: the orbitals below
        // it are doubly occupied.
        if (mo.SourceBetaOccMOsCount == 0 && occupation > 0.5 && occupation < 1.5) mo.SourceBetaOccMOsCount = i;
        r.step.AddSourceLine(first + i, r.list);
    }
    // This return also skips the hyperfine couplings.
    if (down >= 0 && !beta) {
        // The spin-down table cannot be delimited: the energies do not count.
        r.step.FHasMOEnergies = false;
        return;
    }
    if (beta) {
        // The occupied beta orbitals are those of the spin-down table, not the singly
        // occupied ones the spin-up table shows.
        mo.SourceBetaOccMOsCount = 0;
        mo.BetaMOsCount = betacount;
        for (std::int32_t i = 0; i < betacount; ++i) {
            const std::string_view line = r.list.AnsiLine(betafirst + i);
            mo.BetaMOs[i] = SafeStrToFloat(Field(line, 15, 14), 0);
            // Spin-down occupations 1, 1, 0 give 2: the first row below 0.2 is at i = 2.
            if (mo.SourceBetaOccMOsCount == 0 && SafeStrToFloat(Field(line, 5, 9), 0) < 0.2)
                mo.SourceBetaOccMOsCount = i;
            r.step.AddSourceLine(betafirst + i, r.list);
        }
    }
    ReadHyperfine(r);
    r.step.FHasMOEnergies = true;
}

// Reads the tables in the order Mulliken, Loewdin, Mayer, natural. Each table with rows moves
// r.current to its last row, so the next one is looked for below it.
void ReadPopulations(TReading& r) {
    // The Loewdin and Mayer tables are read only after a Mulliken header.
    if (ReadChargeTable(r, "MULLIKEN ATOMIC CHARGES", "Mulliken atomic charges", "Mulliken spin populations", 25)) {
        ReadChargeTable(r, "LOEWDIN ATOMIC CHARGES", "Loewdin atomic charges", "Loewdin spin populations", 24);
        const std::int32_t mayer = r.list.FindCopyFromTo("MAYER POPULATION ANALYSIS", 25, r.current, r.lastline);
        const std::int32_t table =
            mayer < 0 ? -1
                      : r.list.FindCopyFromTo("ATOM       NA         ZA         QA         VA         BVA        FA", 3,
                                              mayer + 1, std::min(mayer + 20, r.lastline));
        // Column 46 lies inside the first field taken, 40 to 50. The next two fields, 51 to 61 and
        // 62 to 72, follow without a gap and hold the VA, BVA and FA columns together with the
        // first.
        const std::int32_t first = table < 0 ? -1 : FindPointAtColumn(r.list, 46, table, std::min(table + 10, r.lastline));
        if (first >= 0) {
            ReadColumn(r, "Mayer's total valence", first, 40, 11);
            ReadColumn(r, "Mayer's bonded valence", first, 51, 11);
            ReadColumn(r, "Mayer's free valence", first, 62, 11);
            r.step.AddSourceSection(r.list, first, first + r.atoms - 1, 40, 72);
            r.current = first + r.atoms - 1;
        }
    }
    // The natural charges do not depend on a Mulliken header; without one, this search starts from
    // the position the SCF reader left.
    const std::int32_t natural = r.list.FindCopyFromTo("Summary of Natural Population Analysis:", 2, r.current, r.lastline);
    const std::int32_t first = natural < 0 ? -1 : FindPointAtColumn(r.list, 14, natural, std::min(natural + 10, r.lastline));
    if (first >= 0) {
        ReadColumn(r, "Natural charge", first, 9, 11);
        r.step.AddSourceSection(r.list, first, first + r.atoms - 1, 9, 19);
        r.current = first + r.atoms - 1;
    }
}

}  // namespace orcastep

// Fills the step from lines begline to lastline. Without coordinates the step gets nothing from
// the later readers; after that, a section that is not found simply leaves its data out and the
// next reader runs.
void FindReadFromOrcaList(TStepGeometry& step, const TParserList& list, std::int32_t begline,
                          std::int32_t lastline, std::int32_t coordtype, TBasisData* basis) {
    using namespace orcastep;
    // The initialisers follow the member order of TReading; the second begline is the starting
    // value of current.
    TReading r{step, list, begline, lastline, JobAtomsCount(step), begline, basis};
    if (!ReadCoordinates(r, coordtype)) return;
    ReadScfCycles(r);
    ReadOrbitalEnergies(r);
    ReadPopulations(r);
    ReadSpectra(r);
    // This one searches from begline and leaves r.current alone, but it must follow
    // ReadOrbitalEnergies because it updates the orbital energies from the orbitals.
    ReadOrbitals(r);
    ReadFinalEnergy(r);
    ReadGradient(r);
    ReadConvergence(r);
    ReadDipole(r);
    ReadChemicalShifts(r);
    ReadSpinSpinCouplings(r);
}

}  // namespace qm
