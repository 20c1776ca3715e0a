// The [GTO] section of a Molden text: per atom its shells with exponents and contraction
// coefficients.
//
// Molden files are written by many programs. Most print contraction coefficients over
// normalised primitives; some (xtb) print the coefficients of the raw primitives
// x^l e^(-a r^2). A shell whose printed values give a unit self-overlap as raw-primitive
// coefficients, and not as coefficients over normalised primitives, is taken in the
// raw form.
#include <cmath>
#include <string>
#include <vector>

#include "foundation/qm_exception.h"
#include "foundation/withtext.h"
#include "orbitals/readers/orbital_readers.h"
#include "orbitals/readers/orbital_readers_detail.h"
#include "orbitals/readers/orbreaders_text.h"
#include "results/resultdata_job.h"

namespace qm {

namespace {

using namespace orbtext;
using namespace orbreaders;

// How close to 1 a self-overlap must be to decide the coefficients' form.
constexpr double kUnitOverlapTolerance = 1e-6;

// The self-overlap of the contracted x^l function whose raw-primitive coefficients are
// `coefs` (GetFac reads them from origcoef).
double SelfOverlapOfRaw(const TBasisShell& shell, const std::vector<double>& coefs) {
    TBasisShell probe = shell;
    for (std::size_t i = 0; i < probe.prims.size(); ++i) probe.prims[i].origcoef = coefs[i];
    const double fac = GetFac(probe);
    return fac > 0 ? 1 / (fac * fac) : 0;
}

// True when the printed coefficients of the shell are raw-primitive coefficients.
bool PrintedAsRawCoefficients(const TBasisShell& shell) {
    std::vector<double> raw(shell.prims.size());
    std::vector<double> normalised(shell.prims.size());
    for (std::size_t i = 0; i < shell.prims.size(); ++i) {
        const TBasisPrimitive& p = shell.prims[i];
        raw[i] = p.origcoef;
        normalised[i] = p.origcoef * OrbitalNormCoef(shell.PrimType, p.exponent);
    }
    return std::abs(SelfOverlapOfRaw(shell, raw) - 1) < kUnitOverlapTolerance &&
           std::abs(SelfOverlapOfRaw(shell, normalised) - 1) >= kUnitOverlapTolerance;
}

// The lower-case words of a line, with "(" and ")" read as blanks when asked.
std::vector<std::string> LowerWords(std::string_view line, bool bracketsasblanks) {
    std::string text(line);
    for (char& c : text) {
        c = CharToLower(c);
        if (bracketsasblanks && (c == '(' || c == ')')) c = ' ';
    }
    return SeekStrings(text);
}

std::int32_t MoldenShellType(std::string_view word) {
    if (word == "sp") return -1;
    if (word == "p") return 1;
    if (word == "d") return 2;
    if (word == "f") return 3;
    if (word == "g") return 4;
    if (word == "h") return 5;
    if (word == "i") return 6;
    return 0;  // "s" and any other word
}

// The strict integer of a word (raises EConvertError).
std::int32_t StrictInt(const std::vector<std::string>& words, std::size_t k) {
    return StrToInt(k < words.size() ? std::string_view(words[k]) : std::string_view());
}

double WordNumber(const std::vector<std::string>& words, std::size_t k) {
    return FreeStrToFloat(k < words.size() ? std::string_view(words[k]) : std::string_view());
}

}  // namespace

void ReadFromMoldenList(TBasisData& basis, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    basis.Clear();
    TJobData* job = basis.FParentJob;
    const std::int32_t last = std::min(lastline, list.Count() - 1);
    bool atomopen = false;
    std::int32_t atom = 0;
    std::int32_t origshell = 0;
    std::int32_t l = begline + 1;
    while (l <= last) {
        const std::string_view line = list.AnsiLine(l);
        if (line.find('[') != std::string_view::npos) break;
        if (IsBlankLine(line)) {
            if (!atomopen) break;
            atomopen = false;
            ++l;
            continue;
        }
        const std::vector<std::string> words = LowerWords(line, false);
        if (!atomopen) {
            atom = StrictInt(words, 0);
            if (words.size() < 2 || words[1] != "0") basis.HadReadProblems = true;
            atomopen = true;
            ++l;
            continue;
        }
        const std::int32_t type = MoldenShellType(words[0]);
        if (type == 6) {
            basis.FHasIFuncs = true;
            basis.Existing = false;
            return;
        }
        const std::int32_t n = StrictInt(words, 1);
        if (n < 0 || std::int64_t{l} + n > last) throw Exception("Incorrect primitives count in the basis section");
        const TReadShell added = AddReadShell(basis, n, type, atom - 1);
        TBasisShell* shell = added.shell;
        TBasisShell* phalf = added.phalf;
        shell->OrigShellNum = origshell;
        if (phalf) phalf->OrigShellNum = origshell;
        for (std::int32_t w = 0; w < n; ++w) {
            const std::vector<std::string> prim = LowerWords(list.AnsiLine(l + 1 + w), type < 0);
            TBasisPrimitive& p = shell->prims[static_cast<std::size_t>(w)];
            p.exponent = WordNumber(prim, 0);
            p.origcoef = WordNumber(prim, 1);
            if (phalf) {
                TBasisPrimitive& q = phalf->prims[static_cast<std::size_t>(w)];
                q.exponent = p.exponent;
                q.origcoef = WordNumber(prim, 2);
            }
        }
        ++origshell;
        l += n + 1;
    }

    // The printed coefficients stay as read (CalculateCoefs derives the raw ones), except
    // in shells printed over raw primitives (as xtb does), which are taken in that form.
    for (TBasisShell& shell : basis.FFuncs) {
        const bool raw = PrintedAsRawCoefficients(shell);
        for (TBasisPrimitive& p : shell.prims) {
            const double norm = OrbitalNormCoef(shell.PrimType, p.exponent);
            if (raw) {
                p.coef = p.origcoef;
                p.origcoef = norm != 0 ? p.coef / norm : 0;
            } else {
                p.coef = norm * p.origcoef;
            }
        }
    }
    if (job && l > begline + 1) job->AddSourceLineStrip(list, begline + 1, l - 1);
    basis.Existing = basis.ShellsCount() > 0;
}

}  // namespace qm
