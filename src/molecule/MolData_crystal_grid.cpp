// Hashed cell grids of the crystal reductions.
#include "molecule/MolData_crystal_grid.h"

#include <algorithm>

namespace qm::detail {

namespace {

// Cells per axis at most (2^18), so that a type and three indices stay small.
constexpr std::int64_t kMaxPeriodicCells = std::int64_t{1} << 18;
// Spatial cell indices are kept within this range; clamping keeps neighbours
// neighbours, it only merges far-away cells.
constexpr double kMaxSpatialIndex = 1e15;

}  // namespace

TAtomCellGrid TAtomCellGrid::Periodic(double mindist) {
    TAtomCellGrid grid;
    grid.fperiodic = true;
    // A margin above the tolerance absorbs the rounding of the wrapped coordinates, so
    // that two matching positions are never two cells apart.
    const double width = std::max(mindist, 0.0) * (1.0 + 1e-6) + 1e-9;
    double n = std::floor(1.0 / width);
    if (!(n >= 3.0)) n = 1.0;  // a coarse tolerance (or NaN): one cell holds everything
    grid.fcount = std::min(static_cast<std::int64_t>(std::min(n, 1e9)), kMaxPeriodicCells);
    return grid;
}

TAtomCellGrid TAtomCellGrid::Spatial(double cellwidth) {
    TAtomCellGrid grid;
    grid.fperiodic = false;
    // The margin keeps two positions exactly `cellwidth` apart in neighbouring cells
    // whatever the rounding of the division.
    grid.fwidth = std::isfinite(cellwidth) ? std::max(std::fabs(cellwidth) * (1.0 + 1e-6), 1e-3) : 1.0;
    return grid;
}

std::int64_t TAtomCellGrid::Index(double v) const noexcept {
    if (fperiodic) {
        // Wrapped first, so that any finite coordinate lands in a cell of the period.
        const double w = v - std::floor(v);
        const auto i = static_cast<std::int64_t>(std::floor(w * static_cast<double>(fcount)));
        return ((i % fcount) + fcount) % fcount;
    }
    const double i = std::clamp(std::floor(v / fwidth), -kMaxSpatialIndex, kMaxSpatialIndex);
    return static_cast<std::int64_t>(i);
}

bool TAtomCellGrid::CellOf(const TVect& pos, Cell& cell) const noexcept {
    if (!std::isfinite(pos.x) || !std::isfinite(pos.y) || !std::isfinite(pos.z)) return false;
    cell = {Index(pos.x), Index(pos.y), Index(pos.z)};
    return true;
}

void TAtomCellGrid::Insert(std::int32_t atomtype, const Cell& cell, std::int32_t atomnum) {
    fcells[MakeKey(atomtype, cell)].push_back(atomnum);
}

TAtomCellGrid::Cell TAtomCellGrid::Neighbour(const Cell& c, std::int64_t dx, std::int64_t dy,
                                             std::int64_t dz) const noexcept {
    if (fperiodic) {
        const auto wrap = [this](std::int64_t v) { return ((v % fcount) + fcount) % fcount; };
        return {wrap(c.x + dx), wrap(c.y + dy), wrap(c.z + dz)};
    }
    return {c.x + dx, c.y + dy, c.z + dz};
}

}  // namespace qm::detail
