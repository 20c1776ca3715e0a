// The grid box around the atoms and its two track controls.
#include "orbitals/cubebox.h"

#include <algorithm>
#include <cmath>

#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "molecule/chemdata_u.h"

namespace qm {

namespace {

// ln 50: the points track runs from 1 to 50 points per angstrom.
constexpr double kLn50 = 3.912023005;

// NaN and minus infinity give 0 and plus infinity the maximum, settled first because casting them
// to an integer is undefined. A finite value is clamped while still a double, so even 1e20 cannot
// overflow the cast.
std::int32_t RoundedPosition(double value, std::int32_t maximum) {
    if (!std::isfinite(value)) return value > 0 ? maximum : 0;
    return static_cast<std::int32_t>(std::clamp(std::nearbyint(value), 0.0, static_cast<double>(maximum)));
}

}  // namespace

std::optional<TCubeBox> CubeBoxAroundAtoms(const TIntArray& atoms, const TVectsArray& centres, double adddist,
                                           double step) {
    const std::int32_t natoms = centres.Count();
    if (natoms <= 0) return std::nullopt;
    if (!(step > 0) || !std::isfinite(step)) throw Exception("The grid step must be a positive number.");
    TVect mn{999999999999.0, 999999999999.0, 999999999999.0};
    TVect mx{-999999999999.0, -999999999999.0, -999999999999.0};
    for (std::int32_t i = 0; i < natoms; ++i) {
        std::int32_t type = i < atoms.Count() ? atoms[i] : 0;
        if (!IsValidAtomType(type)) type = 0;
        const double r = VanRadii[static_cast<std::size_t>(type)] + adddist;
        const TVect& p = centres[i];
        mn = {std::min(mn.x, p.x - r), std::min(mn.y, p.y - r), std::min(mn.z, p.z - r)};
        mx = {std::max(mx.x, p.x + r), std::max(mx.y, p.y + r), std::max(mx.z, p.z + r)};
    }
    const double lo[3] = {mn.x, mn.y, mn.z};
    const double hi[3] = {mx.x, mx.y, mx.z};
    double origin[3];
    std::int32_t counts[3];
    for (int a = 0; a < 3; ++a) {
        const double e = hi[a] - lo[a];
        // The number of intervals, rounded up so that the lattice covers the whole extent: 10.3
        // with step 0.5 gives 21 intervals, hence 22 points spanning 10.5, and an origin 0.1 below
        // the lower edge.
        const double n = std::ceil(e / step);
        // The negated test also catches NaN and a negative extent; the limit leaves room for the
        // point added below in 32 bits.
        if (!(n >= 0) || n > 2147483646.0) throw Exception("The grid is too large");
        origin[a] = lo[a] + (e - n * step) / 2;
        counts[a] = static_cast<std::int32_t>(n) + 1;
    }
    return TCubeBox{origin[0], origin[1], origin[2], step, step, step, counts[0], counts[1], counts[2]};
}

std::string CubePointsText(const TCubeBox& box) { return std::to_string(box.PointsCount()) + " points in cube"; }

std::string MapSizeTrackText(std::int32_t position) { return FormatFixed(position * 5.0 / 20.0, 2); }

// The inverse of MapSizeTrackText up to rounding: 1.3 gives 5.2, so position 5, whose text is
// 1.25.
std::int32_t MapSizeTrackPosition(double value) { return RoundedPosition(20 * value / 5, MapSizeTrackMax); }

std::string PointsPerAngTrackText(std::int32_t position) {
    return FormatFixed(std::exp(position * kLn50 / 25), 2);
}

std::int32_t PointsPerAngTrackPosition(double value) {
    // Keeps zero, negatives and NaN out of the logarithm. Values between 0 and 1 pass, get a
    // negative logarithm and are clamped to position 0.
    if (!(value > 0)) return 0;
    return RoundedPosition(25 * std::log(value) / kLn50, PointsPerAngTrackMax);
}

}  // namespace qm
