// The fixed-column coefficient tables of GAMESS and Gaussian: MO columns in blocks, MO
// headers (numbers, energies, symmetries, occupations) above each block and the AO
// labels at the start of each AO line.
#include <string>

#include "foundation/qm_exception.h"
#include "orbitals/readers/orbital_readers.h"
#include "orbitals/readers/orbital_readers_detail.h"
#include "orbitals/readers/orbreaders_text.h"
#include "results/resultdata_job.h"
#include "results/resultdata_step.h"

namespace qm {

namespace {

using namespace orbtext;

// Reads printed orbital tables into a TOrbitalsMatrix by fixed columns, starting from the line of
// the first AO row and finding the headers at set distances above it. ReadGamess and ReadGauss
// size the matrix, work out the header layout from the lines above, then go through the blocks of
// MO columns; ReadGamessAOs and ReadGaussAOs take the row labels from the first block alone. The
// labels must be in place before DetermineOrbitalTypesByNames. MatExisting is false from the start
// and turns true near the end, so a table that breaks off is not taken for a complete one.
bool IsXYZ(char c) noexcept { return c == 'X' || c == 'Y' || c == 'Z'; }

// The MO columns of a GAMESS block: the list's format, 5 until it is known.
std::int32_t GamessColumns(const TOrbitalsMatrix& set) {
    const std::int32_t n = set.FParentMatrixList ? set.FParentMatrixList->FFormatColCount : 0;
    return n > 0 ? n : 5;
}

// Strict integer of a field (raises EConvertError).
std::int32_t StrictFieldInt(std::string_view line, std::int32_t first, std::int32_t count) {
    return StrToInt(TrimmedView(Field(line, first, count)));
}

// The AO records of a GAMESS table from its first block.
void ReadGamessAOs(TOrbitalsMatrix& set, const TParserList& list, std::int32_t begline) {
    // Once set, this holds for all following rows. An S in column 15 with a 1 in column 13 shows
    // an atom number and label that sit one column further right than in the narrow form.
    bool wide = false;
    std::int32_t offset = 0;
    std::int32_t lastread = -1;
    std::int32_t atomnum = 0;
    for (std::int32_t l = 0; l < set.FYCount; ++l) {
        const std::string_view line = LineOf(list, std::int64_t{begline} + l);
        if (!wide && CharAt(line, 15) == 'S' && CharAt(line, 13) == '1') wide = true;
        std::string_view atomtext;
        std::string_view label;
        if (wide) {
            // X, Y or Z where the atom number would end means that a long label has run over it.
            // The number is then left empty and the row keeps the atom of the row before.
            if (IsXYZ(CharAt(line, 12))) {
                label = Field(line, 13, 4);
            } else {
                atomtext = Field(line, 11, 3);
                label = Field(line, 14, 3);
            }
        } else {
            if (IsXYZ(CharAt(line, 12))) {
                label = Field(line, 12, 4);
            } else {
                atomtext = Field(line, 10, 3);
                label = Field(line, 13, 3);
            }
            // Tested after column 12 because a five-letter label has a letter there too, and the
            // earlier branch would have cut off its first one.
            if (IsXYZ(CharAt(line, 11))) {
                atomtext = {};
                label = Field(line, 11, 5);
            }
        }
        std::int32_t a = 0;
        if (!atomtext.empty() && TryStrToInt(atomtext, a)) {
            // Atom numbers printed with two digits start again from 0 after 99. Atom 100 then
            // reads as 0, offset becomes 100 and atomnum 0 + 100 - 1 = 99. Its further rows add
            // nothing, since lastread is now 0.
            if (a == 0 && lastread >= 99) offset += 100;
            lastread = a;
            atomnum = a + offset - 1;
        }
        TAtomOrbitalData& rec = set.FAtomOrbitalsData[static_cast<std::size_t>(l)];
        rec.atomnum = atomnum;
        rec.atomname = std::string(Field(line, 7, 3));
        rec.orbname = std::string(TrimmedView(label));
    }
}

// The AO records of a Gaussian table from its first block.
void ReadGaussAOs(TOrbitalsMatrix& set, const TParserList& list, std::int32_t tabbeg, std::int32_t tabcharadd) {
    std::int32_t atomnum = 0;
    for (std::int32_t w = 0; w < set.FYCount; ++w) {
        const std::string_view line = LineOf(list, std::int64_t{tabbeg} + w);
        std::int32_t a = 0;
        // Rows without a number belong to the atom last named. tabcharadd shifts the label columns
        // only; the coefficients are read from unshifted columns.
        if (FieldInt(line, tabcharadd + 6, 3, a)) atomnum = a - 1;
        TAtomOrbitalData& rec = set.FAtomOrbitalsData[static_cast<std::size_t>(w)];
        rec.atomnum = atomnum;
        rec.orbname = std::string(TrimmedView(Field(line, tabcharadd + 12, 7)));
    }
}

// The symmetry label of Gaussian's "(A1G)--O" entry of column c, empty when none.
std::string GaussSym(std::string_view line, std::int32_t c) {
    // The bracket opens in column 24 or 25 of the first MO, and 10 columns further for each next
    // one. With c = 1 and "(" at 34, a ")" at 38 gives the label from columns 35 to 37. Labels
    // longer than four characters are returned as empty.
    for (const std::int32_t open : {24, 25}) {
        if (CharAt(line, open + 10 * c) != '(') continue;
        const std::int32_t from = open + 1 + 10 * c;
        for (std::int32_t col = from; col <= from + 4; ++col)
            if (CharAt(line, col) == ')') return std::string(Field(line, from, col - from));
        return {};
    }
    return {};
}

}  // namespace

void ReadGamess(TOrbitalsMatrix& set, const TParserList& list, std::int32_t begline, std::int32_t newxcount,
                std::int32_t newycount) {
    set.SetCount(newxcount, newycount);
    set.MatExisting = false;
    ReadGamessAOs(set, list, begline);

    // Layout 0 has symmetries directly above the rows, energies above them and numbers on top.
    // Layout 1 has a blank line there, energies two lines up and numbers four up. Layout 2 has
    // numbers alone, two lines up.
    std::int32_t layout = 2;
    if (StringFilled(LineOf(list, std::int64_t{begline} - 1)))
        layout = 0;
    else if (LineOf(list, std::int64_t{begline} - 2).find('.') != std::string_view::npos)
        layout = 1;

    const std::int32_t cols = GamessColumns(set);
    // Twelve MOs in columns of five make (12 - 1) / 5 + 1 = 3 blocks, the last with two columns.
    const std::int32_t blocks = newxcount > 0 ? (newxcount - 1) / cols + 1 : 0;
    std::int32_t t = begline;
    for (std::int32_t j = 0; j < blocks; ++j) {
        const std::int32_t first = j * cols;
        const std::int32_t inblock = std::min(cols, newxcount - first);
        for (std::int32_t k = 0; k < inblock; ++k) {
            TMolOrbitalData& mo = set.FMolOrbitalsData[static_cast<std::size_t>(first + k)];
            const std::int32_t col = 16 + 11 * k;
            switch (layout) {
                case 0:
                    // In layouts 0 and 1 a number that cannot be read raises an error and ends the
                    // whole reading; layout 2 falls back to 0. Numbers are stored from 0.
                    mo.orbnum = StrictFieldInt(LineOf(list, std::int64_t{t} - 3), col, 11) - 1;
                    mo.HasEnergy = TryStrToFloat(Field(LineOf(list, std::int64_t{t} - 2), col, 11), mo.Energy);
                    mo.sym = std::string(TrimmedView(Field(LineOf(list, std::int64_t{t} - 1), col, 11)));
                    break;
                case 1:
                    mo.orbnum = StrictFieldInt(LineOf(list, std::int64_t{t} - 4), col, 11) - 1;
                    mo.HasEnergy = TryStrToFloat(Field(LineOf(list, std::int64_t{t} - 2), col, 11), mo.Energy);
                    break;
                default: {
                    std::int32_t num = 0;
                    mo.orbnum = FieldInt(LineOf(list, std::int64_t{t} - 2), col, 11, num) ? num - 1 : 0;
                    break;
                }
            }
            for (std::int32_t l = 0; l < newycount; ++l) {
                const std::string_view line = LineOf(list, std::int64_t{t} + l);
                // A field of asterisks is a value too wide for its column and is stored as 0.
                set.Coef(l, first + k) = CharAt(line, 18 + 11 * k) == '*' ? 0.0 : FieldNumber(line, col, 11);
            }
        }
        if (j + 1 < blocks) {
            std::int32_t next = -1;
            // The next block is found by the row number 1 in column 5, looked for in the 21 lines
            // after the current rows, which leaves room for headers of varying height.
            for (std::int64_t l = std::int64_t{t} + newycount; l <= std::int64_t{t} + newycount + 20; ++l)
                if (CharAt(LineOf(list, l), 5) == '1') {
                    next = static_cast<std::int32_t>(l);
                    break;
                }
            if (next < 0) return;  // the set stays not existing
            t = next;
        }
    }

    set.FOutputType = TOrbsOutputType::ootGamess;
    set.DetermineOrbitalTypesByNames();
    set.MatExisting = true;
    // The strip takes in the headers of the first block. By now t is the first row of the last
    // block, so the end is its last row.
    set.FSourceBeg = begline - (layout == 0 ? 3 : 4);
    set.FSourceLast = t + newycount - 1;
    if (set.FParentGeometry) set.FParentGeometry->AddSourceLineStrip(list, set.FSourceBeg, set.FSourceLast);
}

void ReadGauss(TOrbitalsMatrix& set, const TParserList& list, std::int32_t tabbeg, std::int32_t symbeg,
               std::int32_t newxcount, std::int32_t newycount, std::int32_t tabcharadd) {
    set.SetCount(newxcount, newycount);
    set.MatExisting = false;
    std::int32_t probe = 0;
    // An integer two lines above the rows means a two-line header of numbers and occupations.
    // Otherwise it has three lines: numbers, symmetries, energies. tabadd is thus also the gap
    // between blocks.
    const bool occlayout = FieldInt(LineOf(list, std::int64_t{tabbeg} - 2), 25, 4, probe);
    const std::int32_t tabadd = occlayout ? 2 : 3;

    bool hasocc = false;
    for (std::int32_t q = 0; q < newxcount; ++q) {
        const std::int64_t t = std::int64_t{tabbeg} + std::int64_t{q / 5} * (newycount + tabadd);
        const std::int32_t c = q % 5;
        const std::int32_t col = 22 + 10 * c;
        TMolOrbitalData& mo = set.FMolOrbitalsData[static_cast<std::size_t>(q)];
        for (std::int32_t w = 0; w < newycount; ++w) set.Coef(w, q) = FieldNumber(LineOf(list, t + w), col, 10);
        std::int32_t num = 0;
        mo.orbnum = (FieldInt(LineOf(list, t - (occlayout ? 2 : 3)), col, 10, num) ? num : 0) - 1;
        if (occlayout) {
            mo.HasOccupiedVal = TryStrToFloat(Field(LineOf(list, t - 1), col, 10), mo.OccupiedVal);
        } else {
            const std::string_view symline = LineOf(list, t - 2);
            // The O moves with the length of the label: in "(A1G)--O" opening at column 24 it
            // stands in column 31.
            mo.occupied = CharAt(symline, 28 + 10 * c) == 'O' || CharAt(symline, 30 + 10 * c) == 'O' ||
                          CharAt(symline, 31 + 10 * c) == 'O';
            mo.sym = GaussSym(symline, c);
            mo.HasEnergy = TryStrToFloat(Field(LineOf(list, t - 1), col, 10), mo.Energy);
        }
        hasocc = hasocc || mo.HasOccupiedVal || mo.occupied;
    }
    ReadGaussAOs(set, list, tabbeg, tabcharadd);
    // The job is told of occupations if at least one MO had an occupation number or an O mark.
    if (hasocc) orbreaders::SetJobHasOccupiedData(set.FParentGeometry);

    set.FOutputType = TOrbsOutputType::ootGauss;
    set.DetermineOrbitalTypesByNames();
    set.MatExisting = true;
    set.FSourceBeg = symbeg >= 0 ? symbeg : tabbeg - tabadd;
    set.FSourceLast = newxcount > 0 ? tabbeg + ((newxcount - 1) / 5) * (newycount + tabadd) + newycount - 1
                                    : tabbeg + newycount - 1;
    if (set.FParentGeometry) set.FParentGeometry->AddSourceLineStrip(list, set.FSourceBeg, set.FSourceLast);
}

}  // namespace qm
