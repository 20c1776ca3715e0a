// GAMESS's basis printout: the shells of the symmetry-unique atoms in one of three column
// layouts, the occupied orbital counts and the effective core potentials.
#include <array>
#include <cstddef>

#include "orbitals/readers/orbital_readers.h"
#include "orbitals/readers/orbital_readers_detail.h"
#include "orbitals/readers/orbreaders_text.h"
#include "results/resultdata_job.h"

namespace qm {

namespace {

using namespace orbtext;
using namespace orbreaders;

// Columns (start, length) of the fields by layout 0, 1, 2.
struct TGamessBasisColumns {
    std::int32_t typecol;
    std::int32_t expcol, explen;
    std::int32_t coefcol, coeflen;
    std::int32_t pcoefcol, pcoeflen;
};
constexpr std::array<TGamessBasisColumns, 3> kLayouts{{{8, 17, 12, 43, 10, 69, 10},
                                                        {8, 21, 15, 36, 20, 56, 20},
                                                        {11, 26, 16, 42, 18, 60, 18}}};

// How far the readers look for the pieces of the printout.
constexpr std::int32_t kHeaderWindow = 10;
constexpr std::int32_t kShellSearch = 9;
constexpr std::int32_t kMaxShellLines = 30;
constexpr std::int32_t kEcpWindow = 100;

// The shell number of a candidate shell line (text from column 29 on and a
// non-negative integer in its number field), or -1.
std::int32_t ShellNumber(std::string_view line, std::int32_t layout) {
    if (line.size() < 29 || !StringFilled(line.substr(28))) return -1;
    std::int32_t num = -1;
    if (!FieldInt(line, 1, layout == 2 ? 7 : 4, num) || num < 0) return -1;
    return num;
}

// S, P, D, F, G, H, or L for an SP pair; kNoShell for any other letter (i shells too).
std::int32_t TypeOfLetter(char c) {
    if (c == 'L') return kSPShell;
    const std::int32_t type = ShellTypeOfLetter(c);
    return type <= 5 ? type : kNoShell;
}

// One value field, or false.
bool ValueAt(std::string_view line, std::int32_t col, std::int32_t len, double& value) {
    return TryStrToFloat(Field(line, col, len), value);
}

// The effective core potentials after the shells: FHasEcp, and the occupied counts the
// ECP run keeps.
void ReadEcp(TBasisData& basis, TJobData* job, const TParserList& list, std::int32_t from) {
    const std::int32_t ecp = list.FindCopyFromTo("ECP POTENTIALS", 11, from, from + kEcpWindow);
    if (ecp < 0) return;
    basis.FHasEcp = true;
    if (job) job->AddSourceLine(list, ecp);
    const std::int32_t last = list.Count() - 1;
    const std::int32_t removes = list.FindCopyFromTo("THE ECP RUN REMOVES ", 2, ecp + 1, last);
    if (removes < 0) return;
    std::int32_t removed = 0;
    if (FieldInt(list.AnsiLine(removes), 21, 5, removed)) {
        basis.FAlphaOccupiedCount -= removed / 2;
        basis.FBetaOccupiedCount -= removed / 2;
    }
    if (job) job->AddSourceLine(list, removes);
    const auto kept = [&](std::string_view text, std::int32_t& count) {
        const std::int32_t line = list.FindCopyFromTo(text, 2, removes + 1, last);
        if (line < 0) return;
        if (!FieldInt(list.AnsiLine(line), 50, 5, count)) count = 0;
        if (job) job->AddSourceLine(list, line);
    };
    kept("NUMBER OF OCCUPIED ORBITALS (ALPHA) KEPT IS", basis.FAlphaOccupiedCount);
    kept("NUMBER OF OCCUPIED ORBITALS (BETA ) KEPT IS", basis.FBetaOccupiedCount);
}

}  // namespace

void ReadFromGamessList(TBasisData& basis, const TParserList& list, std::int32_t begline) {
    basis.Clear();
    TJobData* job = basis.FParentJob;
    std::int32_t layout = 0;
    std::int32_t header = list.FindCopyFromTo("SHELL TYPE PRIM", 2, begline, begline + kHeaderWindow);
    if (header < 0) {
        header = list.FindCopyFromTo("SHELL TYPE  PRIM", 3, begline, begline + kHeaderWindow);
        if (header < 0) return;
        layout = 2;
    }

    std::int32_t expected = header + 1;
    std::int32_t lastnum = 0;
    std::int32_t unatom = -1;
    const std::int32_t count = list.Count();
    while (expected < count) {
        // The shell's first line within the next lines.
        std::int32_t found = -1;
        std::int32_t num = -1;
        for (std::int32_t l = expected; l < expected + kShellSearch && l < count; ++l) {
            const std::string_view line = list.AnsiLine(l);
            num = ShellNumber(line, layout);
            if (num < 0 && basis.ShellsCount() == 0 && layout != 2 && CharIsDigit(CharAt(line, 7)))
                num = ShellNumber(line, 2);
            if (num >= 0) {
                if (basis.ShellsCount() == 0 && CharIsDigit(CharAt(line, 7))) layout = 2;
                found = l;
                break;
            }
        }
        if (found < 0 || num <= lastnum) break;
        const std::int32_t blank = list.FindFreeString(found + 1, std::min(found + kMaxShellLines, count - 1));
        if (blank < 0) break;
        const std::string_view first = list.AnsiLine(found);
        if (basis.ShellsCount() == 0 && CharAt(first, 22) != '.') {
            layout = 1;
            if (CharAt(first, 34) == '.') layout = 2;
        }
        const TGamessBasisColumns& cols = kLayouts[static_cast<std::size_t>(layout)];
        const std::int32_t type = TypeOfLetter(CharAt(first, cols.typecol));
        if (type == kNoShell) break;
        if (found >= expected + 2) ++unatom;

        const std::int32_t nprims = blank - found;
        const TReadShell added = AddReadShell(basis, nprims, type, 0);
        bool ok = true;
        for (std::int32_t w = 0; w < nprims && ok; ++w) {
            const std::string_view line = list.AnsiLine(found + w);
            TBasisPrimitive& p = added.shell->prims[static_cast<std::size_t>(w)];
            ok = ValueAt(line, cols.expcol, cols.explen, p.exponent) &&
                 ValueAt(line, cols.coefcol, cols.coeflen, p.origcoef);
            if (ok && added.phalf) {
                TBasisPrimitive& q = added.phalf->prims[static_cast<std::size_t>(w)];
                q.exponent = p.exponent;
                ok = ValueAt(line, cols.pcoefcol, cols.pcoeflen, q.origcoef);
            }
        }
        for (TBasisShell* shell : {added.shell, added.phalf})
            if (shell) {
                shell->Num = num - 1;
                shell->UnAtomNum = std::max(unatom, 0);
            }
        if (!ok) {
            // A value that does not read: no usable basis.
            basis.HadReadProblems = true;
            return;
        }
        if (job) job->AddSourceLineStrip(list, found, blank - 1);
        lastnum = num;
        expected = blank + 1;
    }

    if (job && job->FHasAlphaBetaElectronsCount) {
        basis.FAlphaOccupiedCount = job->FAlphaElectronsCount;
        basis.FBetaOccupiedCount = job->FBetaElectronsCount;
    } else {
        basis.FAlphaOccupiedCount = 0;
        basis.FBetaOccupiedCount = 0;
    }
    basis.FSourceBeg = begline;
    basis.FSourceLast = expected - 1;
    ReadEcp(basis, job, list, expected);

    basis.FOutputType = TOrbsOutputType::ootGamess;
    basis.NormalizeOrigCoefs();
    basis.CalculateCoefs();
    // A listing whose symmetry-unique atoms do not expand consistently gives no basis.
    const bool expanded = basis.DublicateUnique();
    basis.CalculateOrigShells();
    basis.Existing = expanded && basis.ShellsCount() > 0;
    if (!expanded) basis.HadReadProblems = true;
}

}  // namespace qm
