#pragma once
// Reading a long trajectory by parts: which frames of a trajectory file are kept. The
// frames are numbered 0, 1, 2, ... in file order (every frame counts, kept or not); the
// read-by-parts dialog asks for the values 1-based and hands them over 0-based.
#include <algorithm>
#include <cstdint>

namespace qm {

struct TReadByParts {
    bool useconstraints = false;      // apply the two filters below at all
    bool readindividsteps = false;    // keep frame n when n mod each = start
    std::int32_t indivstepseach = 1;  // "every 0th" (or less) counts as every frame
    std::int32_t indivstepsstart = 0;
    bool readpart = false;            // keep frames partbeg..partlast only
    std::int64_t partbeg = 0;
    std::int64_t partlast = 0;

    // The every-n-th step of the filter, at least 1.
    std::int32_t Each() const noexcept { return std::max<std::int32_t>(indivstepseach, 1); }
    // Frame n is kept.
    bool Keeps(std::int64_t n) const noexcept {
        if (!useconstraints) return true;
        if (readindividsteps && n % Each() != indivstepsstart) return false;
        if (readpart && (n < partbeg || n > partlast)) return false;
        return true;
    }
    // No frame from n on can be kept any more (a range that has been passed).
    bool PassedAll(std::int64_t n) const noexcept { return useconstraints && readpart && n > partlast; }
};

}  // namespace qm
