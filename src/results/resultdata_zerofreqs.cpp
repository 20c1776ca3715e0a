// The count of a job's non-vibrational modes.
#include "results/resultdata_zerofreqs.h"

#include <cstddef>

#include "foundation/geometry.h"

namespace qm {

namespace {

// All positions lie on one line: the squared distances of the positions from the line
// through the first position and the one farthest from it sum to 0 (within 1e-10), as
// the smallest principal moment of a linear molecule vanishes.
bool PositionsAreCollinear(const TVectsArray& positions) {
    const std::int32_t n = positions.Count();
    if (n < 3) return true;
    const TVect origin = positions[0];
    TVect axis;
    double longest = 0;
    for (std::int32_t i = 1; i < n; ++i) {
        const TVect d = SubstrVects(positions[i], origin);
        const double len2 = ScalMult(d, d);
        if (len2 > longest) {
            longest = len2;
            axis = d;
        }
    }
    if (longest <= 0) return true;
    double off = 0;
    for (std::int32_t i = 1; i < n; ++i) {
        const TVect d = SubstrVects(positions[i], origin);
        const double along = ScalMult(d, axis);
        off += ScalMult(d, d) - along * along / longest;
    }
    return off < 1e-10;
}

}  // namespace

void StandCheckZeroFreqsCount(TJobData& job) {
    const TStepGeometry& main = job.GetMainGeometry();
    const std::int32_t atoms = main.Count();
    if (atoms < 2)
        job.FZeroFrequenciesCount = 0;
    else
        job.FZeroFrequenciesCount = PositionsAreCollinear(main) ? 5 : 6;
}

}  // namespace qm
