#pragma once
// The frame filter that every trajectory reader takes: the seven read-by-parts values the
// main window's trajectory-part dialog gives for files above 100,000,000 bytes (all off
// for smaller files). Frames are counted from 0 in file order over the whole file, taken
// or not. Frame i is read when the filter is off, or when both hold: the each-n-th choice
// is off or i mod indivstepseach = indivstepsstart, and the range choice is off or
// partbeg <= i <= partlast.
//
// The multi-structure XYZ reader, the GROMACS .xtc and .trr readers and the large GAMESS
// trajectories all read with this one rule (it is that of TMXYZReadOptions, which the
// text reader of the molecule layer applies).
#include <cstdint>

#include "molecule/MolMechAdv_u.h"

namespace qm {

struct TTrajFrameFilter {
    bool useconstraints = false;      // read by parts at all
    bool readindividsteps = false;    // only every indivstepseach-th frame ...
    std::int32_t indivstepseach = 1;  // (values below 1 count as 1)
    std::int32_t indivstepsstart = 0; // ... starting with this one
    bool readpart = false;            // only the frames partbeg .. partlast
    std::int64_t partbeg = 0;
    std::int64_t partlast = 0;

    // Every frame.
    static TTrajFrameFilter All() noexcept { return {}; }
    // Every `each`-th frame from frame `start` on.
    static TTrajFrameFilter Each(std::int32_t each, std::int32_t start) noexcept {
        TTrajFrameFilter f;
        f.useconstraints = true;
        f.readindividsteps = true;
        f.indivstepseach = each;
        f.indivstepsstart = start;
        return f;
    }
    // The frames first .. last.
    static TTrajFrameFilter Part(std::int64_t first, std::int64_t last) noexcept {
        TTrajFrameFilter f;
        f.useconstraints = true;
        f.readpart = true;
        f.partbeg = first;
        f.partlast = last;
        return f;
    }

    // The reading options of a multi-structure text with this filter.
    TMXYZReadOptions ReadOptions(bool showprogress, bool hideprogressformonend) const noexcept {
        TMXYZReadOptions o;
        o.showprogress = showprogress;
        o.hideprogressformonend = hideprogressformonend;
        o.useconstraints = useconstraints;
        o.readindividsteps = readindividsteps;
        o.indivstepseach = indivstepseach;
        o.indivstepsstart = indivstepsstart;
        o.readpart = readpart;
        o.partbeg = partbeg;
        o.partlast = partlast;
        return o;
    }
    // Frame `frame` is read.
    bool Takes(std::int64_t frame) const noexcept { return ReadOptions(false, false).FrameTaken(frame); }
    // No frame after `frame` is read (a reader may stop there).
    bool NoneAfter(std::int64_t frame) const noexcept { return ReadOptions(false, false).NoFrameAfter(frame); }
};

}  // namespace qm
