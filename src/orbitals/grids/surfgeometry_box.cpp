// The lattice around the atoms and the values, normals and colours at any point.
#include <algorithm>
#include <array>
#include <cmath>

#include "orbitals/cubebox.h"
#include "orbitals/grids/surfgeometry_grid.h"

namespace qm {

void SetCubeForAtoms(TSurfGeometry& grid, double adddist, double step) {
    static const TIntArray noatoms;
    const std::optional<TCubeBox> box =
        CubeBoxAroundAtoms(grid.FAtomsPointers ? *grid.FAtomsPointers : noatoms, grid, adddist, step);
    if (!box) return;
    grid.SetCubeCoords(box->xbeg, box->ybeg, box->zbeg, box->xstep, box->ystep, box->zstep, box->xcount,
                       box->ycount, box->zcount);
}

namespace {

// Where a point falls along one axis: the lower node of its cell and the fraction within
// the cell; false outside the lattice. A point on the last node takes the cell before it
// with fraction 1; an axis of one node holds only that node.
bool AxisCell(double pos, double beg, double step, std::int32_t count, std::int32_t& node, double& frac) {
    if (count <= 0) return false;
    const double f = step != 0 ? (pos - beg) / step : 0.0;
    constexpr double tol = 1e-9;
    if (!(f >= -tol) || !(f <= count - 1 + tol)) return false;
    if (count == 1) {
        node = 0;
        frac = 0;
        return true;
    }
    const double clamped = std::clamp(f, 0.0, static_cast<double>(count - 1));
    node = std::min(static_cast<std::int32_t>(clamped), count - 2);
    frac = clamped - node;
    return true;
}

struct TCell {
    std::int32_t n[3];
    double k[3];
};

bool CellOf(const TSurfGeometry& g, const TVect& pos, TCell& c) {
    if (g.fValues.size() != static_cast<std::size_t>(g.fcountx) * static_cast<std::size_t>(g.fcounty) *
                                static_cast<std::size_t>(g.fcountz))
        return false;
    return AxisCell(pos.x, g.fxbeg, g.fxstep, g.fcountx, c.n[0], c.k[0]) &&
           AxisCell(pos.y, g.fybeg, g.fystep, g.fcounty, c.n[1], c.k[1]) &&
           AxisCell(pos.z, g.fzbeg, g.fzstep, g.fcountz, c.n[2], c.k[2]);
}

// The second node of a cell along an axis (the same node on an axis of one node).
std::int32_t Upper(std::int32_t node, std::int32_t count) { return std::min(node + 1, count - 1); }

// Interpolates values given at the eight corners ([a][b][c]: a along x, b along y, c
// along z) along z, then y, then x.
template <class T>
T Trilinear(const T (&v)[2][2][2], const TCell& c) {
    const auto lerp = [](const T& a, const T& b, double k) { return a + (b - a) * k; };
    T vy[2][2];
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b) vy[a][b] = lerp(v[a][b][0], v[a][b][1], c.k[2]);
    const T vx0 = lerp(vy[0][0], vy[0][1], c.k[1]);
    const T vx1 = lerp(vy[1][0], vy[1][1], c.k[1]);
    return lerp(vx0, vx1, c.k[0]);
}

struct TGrad {
    double x = 0, y = 0, z = 0;
    TGrad operator+(const TGrad& o) const { return {x + o.x, y + o.y, z + o.z}; }
    TGrad operator-(const TGrad& o) const { return {x - o.x, y - o.y, z - o.z}; }
    TGrad operator*(double k) const { return {x * k, y * k, z * k}; }
};

}  // namespace

std::optional<double> GetValue(const TSurfGeometry& grid, const TVect& pos) {
    TCell c;
    if (!CellOf(grid, pos, c)) return std::nullopt;
    const std::int32_t i[2] = {c.n[0], Upper(c.n[0], grid.fcountx)};
    const std::int32_t j[2] = {c.n[1], Upper(c.n[1], grid.fcounty)};
    const std::int32_t k[2] = {c.n[2], Upper(c.n[2], grid.fcountz)};
    double v[2][2][2];
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b)
            for (int d = 0; d < 2; ++d) v[a][b][d] = grid.Value(i[a], j[b], k[d]);
    return Trilinear(v, c);
}

std::optional<TVect> GetNorm(const TSurfGeometry& grid, const TVect& pos) {
    TCell c;
    if (!CellOf(grid, pos, c)) return std::nullopt;
    const std::int32_t nx = grid.fcountx, ny = grid.fcounty, nz = grid.fcountz;
    const std::int32_t i[2] = {c.n[0], Upper(c.n[0], nx)};
    const std::int32_t j[2] = {c.n[1], Upper(c.n[1], ny)};
    const std::int32_t k[2] = {c.n[2], Upper(c.n[2], nz)};
    TGrad v[2][2][2];
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b)
            for (int d = 0; d < 2; ++d) {
                const std::int32_t x = i[a], y = j[b], z = k[d];
                v[a][b][d] = {grid.Value(std::max(x - 1, 0), y, z) - grid.Value(std::min(x + 1, nx - 1), y, z),
                              grid.Value(x, std::max(y - 1, 0), z) - grid.Value(x, std::min(y + 1, ny - 1), z),
                              grid.Value(x, y, std::max(z - 1, 0)) - grid.Value(x, y, std::min(z + 1, nz - 1))};
            }
    const TGrad g = Trilinear(v, c);
    const double len = std::sqrt(g.x * g.x + g.y * g.y + g.z * g.z);
    if (!(len > 0)) return TVect{};
    return TVect{g.x / len, g.y / len, g.z / len};
}

fColor GetCol(const TSurfGeometry& grid, const TVect& pos) {
    const std::optional<double> v = GetValue(grid, pos);
    if (!v) return cNoValueColor;
    return ColorFromPreDefinedRange((*v - grid.FMinValue) * grid.fRangeobr);
}

fColor GetCol(double k) { return ColorFromPreDefinedRange(k); }

}  // namespace qm
