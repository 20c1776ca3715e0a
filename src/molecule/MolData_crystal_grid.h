#pragma once
// Hashed cell grids that let the crystal reductions compare each atom only with the
// atoms of its own and the neighbouring cells instead of with every other atom.
//
// The grid is exact for its users: two positions that can pass their tolerance test
// always lie in the same or in neighbouring cells, so the candidates visited are a
// superset of the matches and the caller applies its own test to each.
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "foundation/geometry.h"

namespace qm::detail {

class TAtomCellGrid {
public:
    struct Cell {
        std::int64_t x = 0, y = 0, z = 0;
    };

    // Fractional positions in [0, 1]: the unit cube cut into cells at least `mindist`
    // wide along each axis, the cell indices wrapping round at the cell boundary.
    static TAtomCellGrid Periodic(double mindist);
    // Cartesian positions: cells `cellwidth` wide (at least 1e-3), no wrapping.
    static TAtomCellGrid Spatial(double cellwidth);

    // The cell of a position; false for a position with a coordinate that is not finite
    // (such a position passes no tolerance test and is never stored).
    bool CellOf(const TVect& pos, Cell& cell) const noexcept;
    // Stores an atom; atoms must be stored in ascending index order.
    void Insert(std::int32_t atomtype, const Cell& cell, std::int32_t atomnum);
    // Calls visit(atomnum) for the stored atoms of the type in the cell and its
    // neighbours, cell by cell and in ascending index order inside a cell; when visit
    // returns false the rest of that cell is skipped.
    template <class Visit>
    void ForNeighbours(std::int32_t atomtype, const Cell& cell, Visit&& visit) const {
        // A periodic grid of one cell has no neighbours but itself.
        const std::int64_t reach = fperiodic && fcount == 1 ? 0 : 1;
        for (std::int64_t dz = -reach; dz <= reach; ++dz)
            for (std::int64_t dy = -reach; dy <= reach; ++dy)
                for (std::int64_t dx = -reach; dx <= reach; ++dx) {
                    const auto it = fcells.find(MakeKey(atomtype, Neighbour(cell, dx, dy, dz)));
                    if (it == fcells.end()) continue;
                    for (const std::int32_t atomnum : it->second)
                        if (!visit(atomnum)) break;
                }
    }

private:
    struct Key {
        std::int64_t x, y, z;
        std::int32_t type;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const noexcept {
            std::uint64_t h = static_cast<std::uint64_t>(k.type) * 0x9E3779B97F4A7C15ULL;
            for (const std::int64_t v : {k.x, k.y, k.z}) {
                h ^= static_cast<std::uint64_t>(v) + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2);
            }
            return static_cast<std::size_t>(h);
        }
    };

    static Key MakeKey(std::int32_t atomtype, const Cell& c) noexcept { return {c.x, c.y, c.z, atomtype}; }
    Cell Neighbour(const Cell& c, std::int64_t dx, std::int64_t dy, std::int64_t dz) const noexcept;
    std::int64_t Index(double v) const noexcept;

    bool fperiodic = false;
    std::int64_t fcount = 1;  // cells per axis of the periodic grid
    double fwidth = 1;        // cell width of the spatial grid
    std::unordered_map<Key, std::vector<std::int32_t>, KeyHash> fcells;
};

}  // namespace qm::detail
