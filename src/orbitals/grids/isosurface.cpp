// Marching tetrahedra over a grid into a mesh store.
#include "orbitals/grids/isosurface.h"

#include <array>
#include <optional>
#include <vector>

#include "foundation/simplefuncs.h"
#include "orbitals/grids/surfgeometry_grid.h"
#include "render/SchemeProps_u.h"

namespace qm {

namespace {

// Corners of a cell as abc (a along x, b along y, c along z) packed into 0..7 = 4a + 2b + c.
constexpr int C(int a, int b, int c) { return 4 * a + 2 * b + c; }

// The five tetrahedra of a cell whose index sum is even, and of one whose sum is odd.
constexpr std::array<std::array<int, 4>, 5> EvenTetrahedra{{{C(0, 0, 0), C(0, 1, 0), C(1, 0, 0), C(0, 0, 1)},
                                                           {C(0, 1, 1), C(0, 1, 0), C(0, 0, 1), C(1, 1, 1)},
                                                           {C(1, 1, 0), C(1, 0, 0), C(0, 1, 0), C(1, 1, 1)},
                                                           {C(1, 0, 1), C(1, 0, 0), C(0, 0, 1), C(1, 1, 1)},
                                                           {C(0, 1, 0), C(1, 1, 1), C(1, 0, 0), C(0, 0, 1)}}};
// The even set with a flipped in each corner. On the face shared by two x neighbours, the diagonal
// of both cells runs from (b, c) = (0, 0) to (1, 1); with one set for all cells the diagonals
// would cross and the surface would not join there.
constexpr std::array<std::array<int, 4>, 5> OddTetrahedra{{{C(1, 0, 0), C(1, 1, 0), C(0, 0, 0), C(1, 0, 1)},
                                                          {C(1, 1, 1), C(1, 1, 0), C(1, 0, 1), C(0, 1, 1)},
                                                          {C(0, 1, 0), C(0, 0, 0), C(1, 1, 0), C(0, 1, 1)},
                                                          {C(0, 0, 1), C(0, 0, 0), C(1, 0, 1), C(0, 1, 1)},
                                                          {C(1, 1, 0), C(0, 1, 1), C(0, 0, 0), C(1, 0, 1)}}};
// The edges of a tetrahedron in the order they are searched for crossings.
constexpr std::array<std::array<int, 2>, 6> TetraEdges{{{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}}};

// One tetrahedron: the crossing points of its edges, their lines and one or two triangles.
void WatchTetr(TIsoData& mesh, const std::array<TVect, 4>& c, const std::array<double, 4>& v, double iso,
               bool positive) {
    bool above[4];
    // A value equal to iso counts as not above. Only edges whose ends differ in this flag are
    // crossed, so v[q] and v[w] cannot be equal in the division below. A tetrahedron gives 0
    // crossings, 3 (one corner against three) or 4 (two against two).
    for (int i = 0; i < 4; ++i) above[i] = v[static_cast<std::size_t>(i)] > iso;
    std::int32_t pts[4];
    int n = 0;
    for (const auto& e : TetraEdges) {
        const auto q = static_cast<std::size_t>(e[0]);
        const auto w = static_cast<std::size_t>(e[1]);
        if (above[q] == above[w]) continue;
        // Linear interpolation along the edge: ends of 0.02 and 0.06 with iso 0.03 give t = 0.25,
        // a quarter of the way from q to w.
        const double t = (iso - v[q]) / Safe(v[w] - v[q]);
        const TVect p{c[q].x + t * (c[w].x - c[q].x), c[q].y + t * (c[w].y - c[q].y), c[q].z + t * (c[w].z - c[q].z)};
        if (n < 4) pts[n++] = mesh.AddPoint(p, NilVect(), positive);
    }
    if (n < 3) return;
    // Joins all pairs: 3 lines for a triangle, 6 for a quadrilateral, which are its sides and both
    // diagonals.
    for (int a = 0; a < n; ++a)
        for (int b = a + 1; b < n; ++b) mesh.AddLine(pts[a], pts[b]);
    if (n == 3) {
        mesh.AddTriangle(pts[0], pts[1], pts[2]);
    } else {
        // The two triangles share the diagonal between points 1 and 2, which the order of
        // TetraEdges puts on opposite edges of the tetrahedron. With corners 0 and 1 above, the
        // points lie on edges 02, 03, 12 and 13, and 03 to 12 is a diagonal. Reordering TetraEdges
        // can break this.
        mesh.AddTriangle(pts[3], pts[2], pts[1]);
        mesh.AddTriangle(pts[0], pts[2], pts[1]);
    }
}

// One sign: the cells, then the normals (reversed unless `forward`) and colours of the
// points this pass added.
void DrawSurface(const TSurfGeometry& g, TIsoData& mesh, double iso, bool forward, bool positive,
                 const TSurfGeometry* othercube, bool CountMinMax, double minmapval, double maxmapval) {
    // Marks where this pass starts, so that the negative pass leaves the normals and colours of
    // the positive one alone.
    const std::int32_t oldcount = mesh.FCount;
    // The far corner q + 1 also keeps two nodes beyond it: with 10 nodes q runs from 2 to 6 and
    // the corners reach node 7. Fewer than 6 nodes along an axis leave no cells.
    for (std::int32_t q = 2; q <= g.fcountx - 4; ++q) {
        const double x[2] = {g.fxbeg + q * g.fxstep, g.fxbeg + (q + 1) * g.fxstep};
        for (std::int32_t w = 2; w <= g.fcounty - 4; ++w) {
            const double y[2] = {g.fybeg + w * g.fystep, g.fybeg + (w + 1) * g.fystep};
            for (std::int32_t e = 2; e <= g.fcountz - 4; ++e) {
                std::array<double, 8> v;
                bool allbelow = true;
                bool allabove = true;
                for (int a = 0; a < 2; ++a)
                    for (int b = 0; b < 2; ++b)
                        for (int c = 0; c < 2; ++c) {
                            const double val = g.Value(q + a, w + b, e + c);
                            v[static_cast<std::size_t>(C(a, b, c))] = val;
                            allbelow = allbelow && val < iso;
                            allabove = allabove && val > iso;
                        }
                // Both tests are strict, so a cell with a corner exactly at iso is still cut and
                // WatchTetr decides.
                if (allbelow || allabove) continue;
                const double z[2] = {g.fzbeg + e * g.fzstep, g.fzbeg + (e + 1) * g.fzstep};
                const auto& tetrahedra = (q + w + e) % 2 == 0 ? EvenTetrahedra : OddTetrahedra;
                for (const auto& t : tetrahedra) {
                    std::array<TVect, 4> cp;
                    std::array<double, 4> cv;
                    for (int i = 0; i < 4; ++i) {
                        const int corner = t[static_cast<std::size_t>(i)];
                        // Undoes the packing of C: corner 6 is a = 1, b = 1, c = 0, hence x[1],
                        // y[1], z[0].
                        cp[static_cast<std::size_t>(i)] = {x[corner >> 2], y[(corner >> 1) & 1], z[corner & 1]};
                        cv[static_cast<std::size_t>(i)] = v[static_cast<std::size_t>(corner)];
                    }
                    WatchTetr(mesh, cp, cv, iso, positive);
                }
            }
        }
    }
    for (std::int32_t i = oldcount; i < mesh.FCount; ++i) {
        // A point for which the grid yields no normal gets the zero vector.
        const TVect n = GetNorm(g, mesh.GetPos(i)).value_or(NilVect());
        mesh.SetNorm(i, forward ? n : MinVect(n));
    }
    if (othercube == nullptr) return;
    // Samples keep one entry per point, empty where there is no value, so indices stay aligned;
    // present holds just the values that count for the range.
    std::vector<std::optional<double>> samples(static_cast<std::size_t>(mesh.FCount - oldcount));
    std::vector<double> present;
    for (std::int32_t i = oldcount; i < mesh.FCount; ++i) {
        samples[static_cast<std::size_t>(i - oldcount)] = GetValue(*othercube, mesh.GetPos(i));
        if (const auto& s = samples[static_cast<std::size_t>(i - oldcount)]) present.push_back(*s);
    }
    double lo = minmapval;
    double hi = maxmapval;
    // The range is measured on this pass's points alone, so with a double-signed surface each lobe
    // gets a range of its own.
    if (CountMinMax) GetInterval(present, 0, lo, hi);
    const double range = Safe(hi - lo);
    for (std::int32_t i = oldcount; i < mesh.FCount; ++i) {
        const auto& s = samples[static_cast<std::size_t>(i - oldcount)];
        // Position within the range: lo -0.5, hi 0.5 and a sample of 0.25 give 0.75. With a fixed
        // range, samples outside it give positions below 0 or above 1.
        mesh.SetColor(i, s ? ColorFromPreDefinedRange((*s - lo) / range) : cNoValueColor);
    }
}

}  // namespace

void GenerateSurface(const TSurfGeometry& grid, double surfvalue, const TSurfGeometry* othercube, bool CountMinMax,
                     double minmapval, double maxmapval, bool lightened, bool doublesigned, TIsoData& target) {
    // Must precede DrawSurface, whose point colours are looked up on this scale.
    DefineColorsRangeBySurfaces(info->isostyle.mapsurfaces);
    target.Clear();
    // A grid whose value array does not match its dimensions yields an empty mesh, yet the flags
    // below are still set. The product is formed in size_t because node counts multiply quickly:
    // 2000 per axis is already 8000000000, beyond 32 bits.
    const bool held = grid.fValues.size() == static_cast<std::size_t>(grid.fcountx) *
                                                 static_cast<std::size_t>(grid.fcounty) *
                                                 static_cast<std::size_t>(grid.fcountz);
    if (held) {
        DrawSurface(grid, target, surfvalue, true, true, othercube, CountMinMax, minmapval, maxmapval);
        if (doublesigned)
            DrawSurface(grid, target, -surfvalue, false, false, othercube, CountMinMax, minmapval, maxmapval);
    }
    // Without a second grid no point colour was written, so Generate must use the lobe colours
    // instead.
    target.commoncolor = othercube == nullptr;
    target.lightened = lightened;
    target.Enabled = true;
    // Otherwise a primary store that last held a cavity would go on drawing in the cavity style.
    target.FCavSurf = false;
}

}  // namespace qm
