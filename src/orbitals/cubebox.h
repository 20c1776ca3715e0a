#pragma once
// The grid box of an orbital rendering: a cubic lattice around the atoms, and the two
// controls that set it in the orbital choice dialog (points per angstrom on a
// logarithmic track from 1 to 50, the size expansion on a track from 0 to 5 angstrom).
//
// The box holds every atom's van der Waals sphere grown by the expansion; along each
// axis ceil(extent / step) + 1 points are centred on it, with one step on all three axes.
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/arrays.h"

namespace qm {

// First point, steps (angstrom) and points per axis of a grid to be computed.
struct TCubeBox {
    double xbeg = 0, ybeg = 0, zbeg = 0;
    double xstep = 0, ystep = 0, zstep = 0;
    std::int32_t xcount = 0, ycount = 0, zcount = 0;

    std::int64_t PointsCount() const noexcept {
        return std::int64_t{xcount} * std::int64_t{ycount} * std::int64_t{zcount};
    }
    friend bool operator==(const TCubeBox&, const TCubeBox&) = default;
};

// The box around the atoms at `centres` (angstrom) whose element numbers are `atoms`
// (an atom beyond that list, or of no valid type, counts as a dummy): every van der
// Waals radius grown by `adddist`, spacing `step`. None without atoms. A step that is not
// a positive number raises qm::Exception, and so does a lattice beyond 2^31 points per
// axis.
std::optional<TCubeBox> CubeBoxAroundAtoms(const TIntArray& atoms, const TVectsArray& centres, double adddist,
                                           double step);

// The label under the box controls: the number of points followed by " points in cube".
std::string CubePointsText(const TCubeBox& box);

// The two tracks: positions 0..20 (map size expansion, 0.25 angstrom a position) and
// 0..25 (points per angstrom, e^(p ln 50 / 25)). The edit text of a position ("%.2f") and
// the position of a typed value (rounded half to even, kept within the track; a value
// that is not positive puts the points track at 0).
inline constexpr std::int32_t MapSizeTrackMax = 20;
inline constexpr std::int32_t PointsPerAngTrackMax = 25;
std::string MapSizeTrackText(std::int32_t position);
std::int32_t MapSizeTrackPosition(double value);
std::string PointsPerAngTrackText(std::int32_t position);
std::int32_t PointsPerAngTrackPosition(double value);

}  // namespace qm
