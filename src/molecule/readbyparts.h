#pragma once
// Reading a long trajectory by parts: which frames of a trajectory file are kept. Every
// trajectory reader takes this one filter (multi-structure XYZ texts, the GROMACS .xtc
// and .trr files, the large GAMESS trajectories). The frames are numbered 0, 1, 2, ... in
// file order (every frame counts, kept or not); the read-by-parts dialog asks for the
// values 1-based and hands them over 0-based. The main window asks for them for files
// above 100,000,000 bytes; for smaller ones the filter is off and every frame is read.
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

    // Every frame.
    static TReadByParts All() noexcept { return {}; }
    // Every `each`-th frame from frame `start` on.
    static TReadByParts Each(std::int32_t each, std::int32_t start) noexcept {
        TReadByParts f;
        f.useconstraints = true;
        f.readindividsteps = true;
        f.indivstepseach = each;
        f.indivstepsstart = start;
        return f;
    }
    // The frames first .. last.
    static TReadByParts Part(std::int64_t first, std::int64_t last) noexcept {
        TReadByParts f;
        f.useconstraints = true;
        f.readpart = true;
        f.partbeg = first;
        f.partlast = last;
        return f;
    }

    // The every-n-th step of the filter, at least 1.
    std::int32_t Each() const noexcept { return std::max<std::int32_t>(indivstepseach, 1); }
    // Frame n is kept.
    bool Keeps(std::int64_t n) const noexcept {
        if (!useconstraints) return true;
        if (readindividsteps && n % Each() != indivstepsstart) return false;
        if (readpart && (n < partbeg || n > partlast)) return false;
        return true;
    }
    // No frame after n can be kept any more: the range ends at n or before it.
    bool NoneAfter(std::int64_t n) const noexcept { return useconstraints && readpart && n >= partlast; }
    // No frame from n on can be kept any more (a range that has been passed).
    bool PassedAll(std::int64_t n) const noexcept { return useconstraints && readpart && n > partlast; }
};

}  // namespace qm
