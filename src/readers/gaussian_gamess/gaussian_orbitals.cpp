// Orbital eigenvalues and symmetry labels at the head of a Gaussian population analysis.
#include "readers/gaussian_gamess/gaussian_orbitals.h"

#include <string>
#include <vector>

#include "foundation/simplefuncs_text.h"
#include "foundation/withtextsimple.h"
#include "readers/gaussian_gamess/gaussian_populations_detail.h"

namespace qm {

namespace {

using gaussprops::At;
using gaussprops::Chars;

// Eigenvalues of lines first..last: five 10-character fields from character 29 on. The
// occupied count is the number of values before the first "virt." line (all of them
// when there is none).
void ReadEigenvalueLines(const TParserList& list, std::int32_t first, std::int32_t last,
                         std::vector<double>& values, std::int32_t& occcount) {
    occcount = -1;
    for (std::int32_t l = first; l <= last; ++l) {
        const std::string_view line = list.AnsiLine(l);
        if (occcount < 0 && Chars(line, 8, 12) == "virt.") occcount = static_cast<std::int32_t>(values.size());
        for (std::int32_t f = 0; f < 5; ++f) {
            const std::int32_t beg = 29 + 10 * f;
            const std::string_view field = Chars(line, beg, beg + 9);
            if (!StringFilled(field)) continue;
            // Overflowed fields print as asterisks: they give 0.
            values.push_back(SafeStrToFloat(field, 0));
        }
    }
    if (occcount < 0) occcount = static_cast<std::int32_t>(values.size());
}

bool IsBetaSymHeading(std::string_view line) noexcept {
    return At(line, "Beta Orbitals:", 4) || At(line, "Beta  Orbitals:", 2);
}

// The bracketed labels of the lines first..last with "(" at column 18, in order, into
// `syms` from index 0 on. Labels beyond the list are dropped: false then.
bool ReadSymmetryLines(TStepGeometry& step, const TParserList& list, std::int32_t first, std::int32_t last,
                       std::vector<std::string>& syms) {
    bool fits = true;
    std::size_t k = 0;
    for (std::int32_t l = first; l <= last; ++l) {
        const std::string_view line = list.AnsiLine(l);
        if (gaussprops::CharAt(line, 18) != '(') continue;
        std::size_t pos = 17;
        while (true) {
            const std::size_t open = line.find('(', pos);
            if (open == std::string_view::npos) break;
            const std::size_t close = line.find(')', open + 1);
            if (close == std::string_view::npos) break;
            if (k < syms.size())
                syms[k] = std::string(line.substr(open + 1, close - open - 1));
            else
                fits = false;
            ++k;
            pos = close + 1;
        }
        step.AddSourceLine(l, list);
    }
    return fits;
}

}  // namespace

void ReadOrbEnergiesAndSymmetries(TStepGeometry& step, const TParserList& list, std::int32_t secbeg,
                                  std::int32_t seclast, std::int32_t symsecbeg, std::int32_t symseclast) {
    if (secbeg < 0 || seclast < secbeg) return;

    // 1. The beta lines start at the first line with "Beta" at column 3.
    const std::int32_t betabeg = list.FindCopyFromTo("Beta", 3, secbeg, seclast);
    const std::int32_t alphalast = betabeg >= 0 ? betabeg - 1 : seclast;

    // 2, 3. The values.
    std::vector<double> alpha;
    std::vector<double> beta;
    std::int32_t alphaocc = 0;
    std::int32_t betaocc = 0;
    ReadEigenvalueLines(list, secbeg, alphalast, alpha, alphaocc);
    if (betabeg >= 0) ReadEigenvalueLines(list, betabeg, seclast, beta, betaocc);

    // 4. The record.
    step.SetMOEnergiesCount(static_cast<std::int32_t>(alpha.size()), static_cast<std::int32_t>(beta.size()));
    TMOEnergies& mo = step.EditMOEnergies();
    mo.AlphaOccMOsCount = alphaocc;
    for (std::size_t i = 0; i < alpha.size(); ++i) mo.AlphaMOs[static_cast<std::int32_t>(i)] = alpha[i];
    if (betabeg >= 0) {
        mo.SourceBetaOccMOsCount = betaocc;
        for (std::size_t i = 0; i < beta.size(); ++i) mo.BetaMOs[static_cast<std::int32_t>(i)] = beta[i];
    } else {
        mo.SourceBetaOccMOsCount = 0;
    }

    // 5. Restricted open shell: one list, but different alpha and beta electron counts.
    mo.FirstAlphaMONum = 0;
    mo.FirstBetaMONum = 0;
    mo.IsROHF = false;
    if (const TJobData* job = gaussprops::JobOf(step);
        beta.empty() && job && job->FHasAlphaBetaElectronsCount &&
        job->FAlphaElectronsCount != job->FBetaElectronsCount) {
        mo.IsROHF = true;
        mo.AlphaOccMOsCount = job->FAlphaElectronsCount;
        mo.SourceBetaOccMOsCount = job->FBetaElectronsCount;
    }

    // 6, 7. Source lines and name.
    step.AddSourceLineStrip(list, secbeg, seclast);
    mo.SourceBeg = secbeg;
    mo.SourceLast = seclast;
    mo.Name = std::string(betabeg >= 0 ? "Alpha, beta eigenvalues" : "Alpha eigenvalues") + " (lines " +
              std::to_string(secbeg + 1) + " - " + std::to_string(seclast + 1) + ")";

    // 8. Symmetries.
    if (symsecbeg < 0 || symseclast < symsecbeg) return;
    std::int32_t betasym = -1;
    for (std::int32_t l = symsecbeg; l <= symseclast; ++l)
        if (IsBetaSymHeading(list.AnsiLine(l))) {
            betasym = l;
            break;
        }
    bool fits = true;
    if (betasym < 0) {
        fits = ReadSymmetryLines(step, list, symsecbeg, symseclast, mo.AlphaSyms);
    } else {
        fits = ReadSymmetryLines(step, list, symsecbeg, betasym, mo.AlphaSyms);
        fits = ReadSymmetryLines(step, list, betasym, symseclast, mo.BetaSyms) && fits;
    }
    if (!fits) gaussprops::MarkSignificantError(step);

    // 9.
    mo.HasSyms = symseclast - symsecbeg > 2;
}

}  // namespace qm
