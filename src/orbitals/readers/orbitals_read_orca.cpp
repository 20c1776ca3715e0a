// ORCA's "MOLECULAR ORBITALS" printout: blocks of MO numbers, energies, occupations and
// one coefficient line per AO; an unrestricted run prints the alpha blocks, a blank line
// and the beta blocks.
#include <cmath>
#include <string>
#include <vector>

#include "foundation/withtext.h"
#include "orbitals/readers/orbital_readers.h"
#include "orbitals/readers/orbital_readers_detail.h"
#include "orbitals/readers/orbreaders_text.h"

namespace qm {

namespace {

using namespace orbtext;
using namespace orbreaders;

// Also decides when a set is finished: if no coefficient line turns up within this distance after
// a block, ReadSection stops.
constexpr std::int32_t kBlockSearch = 10;
// Occupations are compared by magnitude, so 2.0 and -0.5 count as occupied and 0.0 does not.
constexpr double kZeroOccupation = 1e-10;

// The decimal point in this column is what marks a coefficient line. The header lines above a
// block must not have one there, since energies and occupations are found by counting back from
// the first line that passes.
bool PointAt20(std::string_view line) noexcept { return CharAt(line, 20) == '.'; }

// The first line with "." at column 20 within `from` .. `from` + 10 and `last`, or -1.
std::int32_t NextCoefLine(const TParserList& list, std::int32_t from, std::int32_t last) {
    for (std::int32_t l = from; l <= from + kBlockSearch && l <= last && l < list.Count(); ++l)
        if (l >= 0 && PointAt20(list.AnsiLine(l))) return l;
    return -1;
}

// One MO held until the whole section is read, as the number of MOs is known only after the last
// block and the matrix is sized from it. `coefs` has one entry per AO.
struct TOrcaMO {
    bool hasenergy = false;
    double energy = 0;
    double occ = 0;
    std::vector<double> coefs;
};

// Reads the blocks of one set between `first` and `last` into `set`; the store of MOs
// grows with what the printout holds.
void ReadSection(TOrbitalsMatrix& set, const TParserList& list, std::int32_t first, std::int32_t last,
                 std::int32_t aos) {
    set.FOutputType = TOrbsOutputType::ootOrca;
    TStepGeometry* step = set.FParentGeometry;
    std::vector<TOrcaMO> mos;
    std::int32_t firstblock = -1;
    std::int32_t pos = first;
    for (;;) {
        // The search starts one line after `pos`, which is the heading or blank line at first and
        // the last AO line of the previous block later.
        const std::int32_t block = NextCoefLine(list, pos + 1, last);
        if (block < 0) break;
        if (firstblock < 0) firstblock = block;
        const std::string_view head = list.AnsiLine(block);
        // Columns are counted by decimal points, not by words, so two numbers printed without a
        // space between them still count as two.
        const std::int32_t columns = CharsCountInString(head, '.');
        const std::string_view energyline = LineOf(list, std::int64_t{block} - 3);
        const std::string_view occline = LineOf(list, std::int64_t{block} - 2);
        const std::vector<std::string_view> energies = Words(energyline);
        for (std::int32_t n = 0; n < columns; ++n) {
            TOrcaMO mo;
            // When the energy line has fewer words than there are columns, the remaining MOs keep
            // hasenergy false.
            if (static_cast<std::size_t>(n) < energies.size())
                mo.hasenergy = TryStrToFloat(energies[static_cast<std::size_t>(n)], mo.energy);
            // Occupations are cut from fixed ten-character fields: column 0 is read from 17-26,
            // column 1 from 27-36.
            if (!TryStrToFloat(Field(occline, 17 + 10 * n, 10), mo.occ)) mo.occ = 0;
            mo.coefs.assign(static_cast<std::size_t>(aos), 0.0);
            for (std::int32_t a = 0; a < aos; ++a) {
                double v = 0;
                // An unreadable coefficient stays 0 and marks the job, and reading goes on so that
                // the later AOs and MOs keep their places.
                if (TryExtractFValueAsSubstrByPointNumFromString(LineOf(list, std::int64_t{block} + a), n, v))
                    mo.coefs[static_cast<std::size_t>(a)] = v;
                else
                    MarkJobReadError(step);
            }
            mos.push_back(std::move(mo));
        }
        if (step) {
            step->AddSourceLineStrip(list, block - 3, block - 2);
            step->AddSourceLineStrip(list, block, block + aos - 1);
        }
        pos = block + aos - 1;
    }

    set.SetCount(static_cast<std::int32_t>(mos.size()), aos);
    // The AO labels are taken from the first block alone. If no block was found there is no line
    // to take them from, and the set has no MOs.
    if (firstblock >= 0)
        for (std::int32_t a = 0; a < aos; ++a) {
            const std::string_view line = LineOf(list, std::int64_t{firstblock} + a);
            TAtomOrbitalData& rec = set.FAtomOrbitalsData[static_cast<std::size_t>(a)];
            rec.orbname = std::string(TrimmedView(Field(line, 8, 8)));
            if (!FieldInt(line, 1, 3, rec.atomnum)) rec.atomnum = 0;
        }
    // Has to follow the loop above, which fills in the names it works from.
    set.DetermineOrbitalTypesByNames();
    for (std::size_t i = 0; i < mos.size(); ++i) {
        TMolOrbitalData& mo = set.FMolOrbitalsData[i];
        // Numbering starts from 0 in each set, so the first beta MO is 0 again. The displayed
        // names add 1.
        mo.orbnum = static_cast<std::int32_t>(i);
        mo.HasEnergy = mos[i].hasenergy;
        mo.Energy = mos[i].energy;
        mo.HasOccupiedVal = true;
        mo.OccupiedVal = mos[i].occ;
        mo.occupied = std::abs(mos[i].occ) > kZeroOccupation;
        for (std::int32_t a = 0; a < aos; ++a)
            set.Coef(a, static_cast<std::int32_t>(i)) = mos[i].coefs[static_cast<std::size_t>(a)];
    }
    set.MatExisting = true;
    SetJobHasOccupiedData(step);
}

}  // namespace

// Finds the limits of the one or two sets, has ReadSection fill each, then names the MOs. Without
// a heading, or a coefficient line close below it, the list is left unchanged.
void FindReadOrca(TOrbitalsMatrixList& orbitals, const TParserList& list, std::int32_t begline,
                  std::int32_t lastline) {
    const std::int32_t last = std::min(lastline, list.Count() - 1);
    const std::int32_t head = list.FindCopyFromTo("MOLECULAR ORBITALS", 1, begline, last);
    if (head < 0) return;
    const std::int32_t firstcoef = NextCoefLine(list, head, last);
    if (firstcoef < 0) return;
    const std::int32_t absent = list.FindCharAbsense('.', 20, firstcoef, last);
    // The first run of lines with a point in column 20 gives the AO count used for all blocks of
    // both sets. It is at least 1 because firstcoef itself has the point. If the run reaches the
    // end, last + 1 stands in for the missing stop line: 50 to 60 gives 11.
    const std::int32_t aos = (absent < 0 ? last + 1 : absent) - firstcoef;

    // The alpha (or only) set ends at the first blank line; " 0 " in columns 22-24 of the
    // line after it starts the beta blocks.
    std::int32_t blank = list.FindFreeString(firstcoef, last);
    // With no blank line the set extends to the end, and the test below then rules out a beta set.
    if (blank < 0) blank = last;
    bool two = false;
    std::int32_t betalast = last;
    if (blank < last && Field(LineOf(list, std::int64_t{blank} + 1), 22, 3) == " 0 ") {
        two = true;
        // Starts past the four header lines of the first beta block, at its first coefficient
        // line, and is held to `last` for a short text.
        const std::int32_t b = list.FindFreeString(std::min(blank + 5, last), last);
        betalast = b < 0 ? last : b;
    }
    orbitals.SetCount(two ? 2 : 1);
    TOrbitalsMatrix& aset = orbitals.GetMatrix(0);
    ReadSection(aset, list, head, blank, aos);
    if (two) ReadSection(orbitals.GetMatrix(1), list, blank, betalast, aos);

    // Both sets pass the alpha MO count to the number formatting, so alpha and beta names are
    // formatted alike.
    const std::int32_t width = aset.FXCount;
    for (std::int32_t i = 0; i < orbitals.Count(); ++i) {
        TOrbitalsMatrix& set = orbitals.GetMatrix(i);
        set.FIsNormal = true;
        set.FIsBeta = i == 1;
        for (TMolOrbitalData& mo : set.FMolOrbitalsData) {
            const std::string n = UniformNumberString(mo.orbnum + 1, width);
            if (!two) {
                mo.name = "Molecular orbital " + n;
                mo.briefname = mo.name;
            } else {
                const std::string words = i == 1 ? "Beta molecular orbital " : "Alpha molecular orbital ";
                mo.name = words + n;
                mo.briefname = LowerFirst(words) + n;
            }
        }
    }
    orbitals.FIsMCSCF = false;
    orbitals.UpdateExisting();
}

}  // namespace qm
