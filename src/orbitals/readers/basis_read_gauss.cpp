// Gaussian's general-basis printout (gfinput): per-atom blocks ended by "****" with S, P,
// SP, D, F, G, H (and I) shells.
#include <array>
#include <string_view>

#include "orbitals/readers/orbital_readers.h"
#include "orbitals/readers/orbital_readers_detail.h"
#include "orbitals/readers/orbreaders_text.h"
#include "results/resultdata_job.h"

namespace qm {

namespace {

using namespace orbtext;
using namespace orbreaders;

// The shell headers in the order they are tested (SP before S), with their types; -1 is
// an SP pair, 6 an i shell.
constexpr std::array<std::string_view, 8> kShellNames{"SP", "S", "P", "D", "F", "G", "H", "I"};
// Runs parallel to kShellNames: the index of the matching name picks the type, so both arrays must
// change together.
constexpr std::array<std::int32_t, 8> kShellTypes{-1, 0, 1, 2, 3, 4, 5, 6};

// Columns (start, length) of the printout's two forms.
struct TGaussBasisColumns {
    std::int32_t countcol, countlen;
    std::int32_t expcol, coefcol, pcoefcol, valuelen;
};
constexpr TGaussBasisColumns kOldForm{6, 2, 1, 19, 37, 18};
// In both forms the value fields adjoin, each 18 columns wide; here they start four columns
// further right than in the old form.
constexpr TGaussBasisColumns kG03Form{5, 2, 5, 23, 41, 18};

// The caller treats the two failures differently: stop counts as a read problem, while ifunction
// only records that the basis has i functions.
enum class TShellRead { ok, stop, ifunction };

// Reads the shell whose header is line `head` of atom `atom` (0-based); the primitive
// lines must lie before `blockend`. Returns the line after the shell in `next`.
TShellRead ReadShell(TBasisData& basis, const TParserList& list, std::int32_t head, std::int32_t blockend,
                     std::int32_t type, std::int32_t atom, const TGaussBasisColumns& cols, bool g03format,
                     std::int32_t& next) {
    if (type == 6) return TShellRead::ifunction;
    const std::string_view header = list.AnsiLine(head);
    // The two-letter name SP moves the count one column to the right in the G03 form, from 5 to 6.
    const std::int32_t countcol = cols.countcol + (type < 0 && g03format ? 1 : 0);
    std::int32_t n = 0;
    // The last primitive line is head + n and must lie before the closing stars: with the head at
    // 10 and n = 3, blockend has to be at least 14.
    if (!FieldInt(header, countcol, cols.countlen, n) || n < 0 || head + n >= blockend) return TShellRead::stop;
    // The shell is added before its values are read, so a stop further down leaves it partly
    // filled. The caller then clears Existing.
    const TReadShell added = AddReadShell(basis, n, type, atom);
    TBasisShell* shell = added.shell;
    TBasisShell* phalf = added.phalf;
    for (std::int32_t w = 0; w < n; ++w) {
        const std::string_view line = list.AnsiLine(head + 1 + w);
        TBasisPrimitive& p = shell->prims[static_cast<std::size_t>(w)];
        if (!TryStrToFloat(Field(line, cols.expcol, cols.valuelen), p.exponent) ||
            !TryStrToFloat(Field(line, cols.coefcol, cols.valuelen), p.origcoef))
            return TShellRead::stop;
        if (phalf) {
            TBasisPrimitive& q = phalf->prims[static_cast<std::size_t>(w)];
            q.exponent = p.exponent;
            if (!TryStrToFloat(Field(line, cols.pcoefcol, cols.valuelen), q.origcoef)) return TShellRead::stop;
        }
    }
    next = head + n + 1;
    return TShellRead::ok;
}

}  // namespace

void ReadFromGaussList(TBasisData& basis, const TParserList& list, std::int32_t begline, std::int32_t lastline,
                       bool g03format) {
    basis.Clear();
    TJobData* job = basis.FParentJob;
    const TGaussBasisColumns& cols = g03format ? kG03Form : kOldForm;
    const std::string_view firstatom = LineOf(list, std::int64_t{begline} + 1);
    // The newer form has a wider atom number: blanks in columns 1 to 3, the number ending in
    // column 7 and a 0 in column 9, where the older form has them in columns 3 and 5. The first
    // atom line decides for the whole printout.
    const bool newer = !StringFilled(Field(firstatom, 1, 3)) && CharIsDigit(CharAt(firstatom, 7)) &&
                       CharIsDigit(CharAt(firstatom, 9));
    std::int32_t atomline = begline + 1;
    std::int32_t laststars = -1;
    while (atomline >= 0 && atomline <= lastline && atomline < list.Count()) {
        const std::string_view line = list.AnsiLine(atomline);
        std::int32_t atom = 0;
        // The first line that is not an atom line ends the list without an error; the atoms read
        // before it are kept.
        if (CharAt(line, newer ? 9 : 5) != '0' || !FieldInt(line, 1, newer ? 7 : 3, atom) || atom < 1) break;
        // An atom block without its closing stars up to lastline is not read at all.
        const std::int32_t stars = list.FindCopyFromTo("****", 2, atomline + 1, lastline);
        if (stars < 0) break;
        std::int32_t l = atomline + 1;
        while (l < stars) {
            const std::string_view head = list.AnsiLine(l);
            std::size_t k = 0;
            while (k < kShellNames.size() && !At(head, kShellNames[k], 2)) ++k;
            // A line that starts no known shell is skipped and does not count as a read problem.
            if (k == kShellNames.size()) {
                ++l;
                continue;
            }
            std::int32_t next = l + 1;
            switch (ReadShell(basis, list, l, stars, kShellTypes[k], atom - 1, cols, g03format, next)) {
                case TShellRead::ok: break;
                case TShellRead::ifunction:
                    basis.FHasIFuncs = true;
                    basis.Existing = false;
                    return;
                case TShellRead::stop:
                    basis.Existing = false;
                    basis.HadReadProblems = true;
                    return;
            }
            // Continues behind the primitives just read, so that they are not tested as shell
            // headers.
            l = next;
        }
        laststars = stars;
        atomline = stars + 1;
    }
    // The source range runs from the first atom line to the last closing stars; its end stays -1
    // when no block was complete.
    basis.FSourceBeg = begline + 1;
    basis.FSourceLast = laststars;
    if (job && laststars >= 0) job->AddSourceLineStrip(list, begline + 1, laststars);
    basis.NormalizeOrigCoefs();
    basis.CalculateCoefs();
    basis.CalculateOrigShells();
    basis.Existing = basis.ShellsCount() > 0;
    basis.FOutputType = TOrbsOutputType::ootGauss;
    // The shell letters read here don't tell spherical from Cartesian functions, so that choice is
    // marked as still unassigned.
    basis.FAssignedGaussInternal = false;
}

}  // namespace qm
