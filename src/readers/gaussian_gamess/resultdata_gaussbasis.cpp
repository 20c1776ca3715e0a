// General-basis printouts and electron counts of a Gaussian job.
#include <cstddef>
#include <string_view>
#include <utility>

#include "foundation/simplefuncs_text.h"
#include "readers/gaussian_gamess/resultdata_gaussroute.h"

namespace qm {

namespace {

TGaussBasisListReader& BasisListReader() {
    static TGaussBasisListReader reader;
    return reader;
}

enum TBasisScanMark : std::int32_t { kGeneralBasis = 0, kAOGeneralBasis = 1, kElectrons = 2, kOccupied = 3 };

// The electron counts: alpha in characters 1-6, beta in characters 26-31.
constexpr std::size_t kAlphaFirst = 0, kAlphaCount = 6;
constexpr std::size_t kBetaFirst = 25, kBetaCount = 6;

std::string_view Field(std::string_view line, std::size_t first, std::size_t count) noexcept {
    return first < line.size() ? line.substr(first, count) : std::string_view();
}

}  // namespace

TGaussBasisListReader SetGaussBasisListReader(TGaussBasisListReader reader) {
    return std::exchange(BasisListReader(), std::move(reader));
}

void WatchBasis_alphabetaelectronscount(TJobData& job, const TParserList& list, std::int32_t begline,
                                        std::int32_t lastline) {
    static constexpr std::string_view kMarks[] = {"Basis set in the form of general basis input:",
                                                   "AO basis set in the form of general basis input",
                                                   "alpha electrons ", "Alpha  occ. eigenvalues"};
    static constexpr std::int32_t kColumns[] = {2, 2, 8, 2};

    std::int64_t from = std::int64_t{begline} + 2;
    while (from <= lastline) {
        std::int32_t mark = -1;
        const std::int32_t found =
            list.FindCopiesFromTo(kMarks, kColumns, 4, static_cast<std::int32_t>(from), lastline, mark);
        if (found < 0 || mark == kOccupied) break;
        if (mark == kGeneralBasis || mark == kAOGeneralBasis) {
            if (const TGaussBasisListReader& reader = BasisListReader())
                reader(job.FBasisData, list, found, lastline, mark == kAOGeneralBasis);
        } else if (mark == kElectrons) {
            const std::string_view line = list.AnsiLine(found);
            std::int32_t alpha = 0;
            std::int32_t beta = 0;
            if (TryStrToInt(Field(line, kAlphaFirst, kAlphaCount), alpha) &&
                TryStrToInt(Field(line, kBetaFirst, kBetaCount), beta)) {
                job.FHasAlphaBetaElectronsCount = true;
                job.FAlphaElectronsCount = alpha;
                job.FBetaElectronsCount = beta;
                job.AddSourceLine(list, found);
            }
        }
        from = std::int64_t{found} + 1;
    }
}

}  // namespace qm
