// The atom correspondence of a symmetry operation: for every atom, the atom whose image
// under the operation lies on it, tolerating small distortions, rejected when it is not
// a permutation of the operation's order.
//
// Candidate pairs are the pairs of one class closer than the matching tolerance; an atom
// (then an image) without any takes its nearest partner within the wider tolerance.
// The pairs are then resolved by elimination: forced pairs are connected first (atoms
// before images, lower index first); when none is forced, the ambiguous atom with the
// largest candidate distance loses that candidate.
//
// Only candidate pairs are kept, so memory grows with the atoms, not their square. The
// pairs are found through a cell grid over the atoms, kept while the atoms stay the same:
// each image is measured against the atoms of the cells around it only, outermost images
// first, and an image with no atom of its class within the wider tolerance ends the
// search at once (most random orientations of a point-group search end there).
#include "molecule/MolData_symmetry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <numeric>
#include <optional>
#include <vector>

#include "molecule/MolData_axes.h"
#include "molecule/MolData_u.h"

namespace qm {
namespace symmetry {

namespace {

struct TPair {
    std::int32_t atom = 0;
    std::int32_t image = 0;
    double d = 0.0;  // squared distance
    bool alive = true;
};

// One point of a block list: its position, class and index, read in one place.
struct TBlockPoint {
    double x = 0.0, y = 0.0, z = 0.0;
    std::int32_t cls = 0;
    std::int32_t index = 0;
};

// A grid of cells of at least `cell` width over a set of points; lists the points of the
// 3 x 3 x 3 block around a position.
class TPointGrid {
public:
    // `cellsperpoint`: the most cells per point (wider cells for sparse sets).
    TPointGrid(std::span<const TVect> points, double cell, double cellsperpoint = 4.0) {
        const std::size_t n = points.size();
        TVect lo = points[0];
        TVect hi = points[0];
        for (const TVect& p : points) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
        lo_ = lo;
        const double cap = cellsperpoint * static_cast<double>(n) + 64.0;
        step_ = std::max(cell, 1e-6);
        for (;;) {
            nx_ = Cells(hi.x - lo.x, step_);
            ny_ = Cells(hi.y - lo.y, step_);
            nz_ = Cells(hi.z - lo.z, step_);
            if (static_cast<double>(nx_) * static_cast<double>(ny_) * static_cast<double>(nz_) <= cap) break;
            step_ *= 2.0;
        }
        inv_ = 1.0 / step_;
        const std::size_t cells = static_cast<std::size_t>(nx_) * static_cast<std::size_t>(ny_) * static_cast<std::size_t>(nz_);
        start_.assign(cells + 1, 0);
        std::vector<std::int32_t> cellof(n);
        for (std::size_t i = 0; i < n; ++i) {
            cellof[i] = CellIndex(Coord(points[i].x, lo_.x, nx_), Coord(points[i].y, lo_.y, ny_), Coord(points[i].z, lo_.z, nz_));
            ++start_[static_cast<std::size_t>(cellof[i]) + 1];
        }
        for (std::size_t c = 0; c < cells; ++c) start_[c + 1] += start_[c];
        items_.resize(n);
        std::vector<std::int32_t> fill(start_.begin(), start_.end() - 1);
        for (std::size_t i = 0; i < n; ++i)
            items_[static_cast<std::size_t>(fill[static_cast<std::size_t>(cellof[i])]++)] = static_cast<std::int32_t>(i);
    }

    double Step() const { return step_; }

    // Calls f(index) for every point of the cells up to `rings` cells away from cell
    // (cx, cy, cz), ascending within a cell.
    template <class F>
    void ForNearCell(std::int32_t cx, std::int32_t cy, std::int32_t cz, std::int32_t rings, F&& f) const {
        for (std::int32_t z = std::max(cz - rings, 0); z <= std::min(cz + rings, nz_ - 1); ++z)
            for (std::int32_t y = std::max(cy - rings, 0); y <= std::min(cy + rings, ny_ - 1); ++y)
                for (std::int32_t x = std::max(cx - rings, 0); x <= std::min(cx + rings, nx_ - 1); ++x) {
                    const std::size_t c = static_cast<std::size_t>(CellIndex(x, y, z));
                    for (std::int32_t k = start_[c]; k < start_[c + 1]; ++k) f(items_[static_cast<std::size_t>(k)]);
                }
    }

    // Makes for every cell, and every cell of the ring around the grid, the list of the
    // points (with their `classes`) of the 3 x 3 x 3 block of cells around it, read by
    // Block.
    void MakeBlocks(std::span<const TVect> points, std::span<const std::int32_t> classes) {
        const std::int32_t px = nx_ + 2, py = ny_ + 2, pz = nz_ + 2;
        const std::size_t cells = static_cast<std::size_t>(px) * static_cast<std::size_t>(py) * static_cast<std::size_t>(pz);
        blockstart_.assign(cells + 1, 0);
        blockitems_.clear();
        std::size_t c = 0;
        for (std::int32_t z = -1; z <= nz_; ++z)
            for (std::int32_t y = -1; y <= ny_; ++y)
                for (std::int32_t x = -1; x <= nx_; ++x) {
                    ForNearCell(x, y, z, 1, [&](std::int32_t i) {
                        const TVect& p = points[static_cast<std::size_t>(i)];
                        blockitems_.push_back({p.x, p.y, p.z, classes[static_cast<std::size_t>(i)], i});
                    });
                    blockstart_[++c] = static_cast<std::int32_t>(blockitems_.size());
                }
    }

    // The points of the 3 x 3 x 3 block of cells around `p` (every point within Step() of
    // it); none for a position farther out. MakeBlocks first.
    std::span<const TBlockPoint> Block(const TVect& p) const {
        const std::int32_t cx = Coord(p.x, lo_.x, nx_);
        const std::int32_t cy = Coord(p.y, lo_.y, ny_);
        const std::int32_t cz = Coord(p.z, lo_.z, nz_);
        if (cx < -1 || cx > nx_ || cy < -1 || cy > ny_ || cz < -1 || cz > nz_) return {};
        const std::size_t c = static_cast<std::size_t>(((cz + 1) * (ny_ + 2) + cy + 1) * (nx_ + 2) + cx + 1);
        return {blockitems_.data() + blockstart_[c], blockitems_.data() + blockstart_[c + 1]};
    }

private:
    static std::int32_t Cells(double extent, double step) {
        const double c = std::floor(extent / step) + 1.0;
        return c > 1e6 ? 1000000 : static_cast<std::int32_t>(c);
    }
    // The cell along one axis; positions far beyond the grid are clamped to
    // -kFar .. count + kFar - 1, which keeps the neighbourhood of a position just
    // outside it and leaves none for one farther away.
    static constexpr std::int32_t kFar = 1000;
    std::int32_t Coord(double v, double lo, std::int32_t count) const {
        const double c = std::floor((v - lo) * inv_);
        if (!(c >= -kFar)) return -kFar;
        if (c > static_cast<double>(count) + kFar - 1) return count + kFar - 1;
        return static_cast<std::int32_t>(c);
    }
    std::int32_t CellIndex(std::int32_t x, std::int32_t y, std::int32_t z) const {
        return (z * ny_ + y) * nx_ + x;
    }

    TVect lo_;
    double step_ = 1.0;
    double inv_ = 1.0;  // 1 / step_
    std::int32_t nx_ = 1, ny_ = 1, nz_ = 1;
    std::vector<std::int32_t> start_;
    std::vector<std::int32_t> items_;
    std::vector<std::int32_t> blockstart_;
    std::vector<TBlockPoint> blockitems_;
};

// A coordinate times zero is zero unless it is infinite or not a number; the sum of
// those products is zero exactly when every coordinate is finite (one loop without
// branches).
bool AllFinite(std::span<const TVect> points) {
    double acc = 0.0;
    for (const TVect& p : points) acc += p.x * 0.0 + p.y * 0.0 + p.z * 0.0;
    return acc == 0.0;
}

// One search at a time; its lists keep their storage from one search to the next (a
// point-group search runs hundreds of thousands of them on molecules of one size).
class TCorrespondenceSearch {
public:
    void Reset(std::span<const TVect> atoms, std::span<const TVect> images, std::span<const std::int32_t> idents,
               double maxdist2, double basemaxdist2, TPairSearch how) {
        how_ = how;
        hasop_ = false;
        P_ = atoms;
        Q_ = images;
        id_ = idents;
        max2_ = maxdist2;
        base2_ = basemaxdist2;
        n_ = static_cast<std::int32_t>(atoms.size());
    }

    // As Reset, the images made of the atoms by `operation` as the search reaches them,
    // into the search's own list (a wrong orientation ends after a few of them).
    void ResetForOperation(std::span<const TVect> atoms, const TRotMatrix& operation,
                           std::span<const std::int32_t> idents, double maxdist2, double basemaxdist2,
                           TPairSearch how) {
        ownimages_.resize(atoms.size());
        Reset(atoms, ownimages_, idents, maxdist2, basemaxdist2, how);
        op_ = operation;
        hasop_ = true;
    }

    bool Run(std::int32_t transorder, TCorrespondence& res) {
        if (!FindCandidates()) return false;
        if (!Eliminate()) return false;
        // Every atom follows its partners `transorder` times and must come back.
        if (transorder > 0) {
            std::vector<bool>& visited = visited_;
            visited.assign(static_cast<std::size_t>(n_), false);
            for (std::int32_t s = 0; s < n_; ++s) {
                if (visited[static_cast<std::size_t>(s)]) continue;
                std::int32_t x = s;
                for (std::int32_t k = 0; k < transorder; ++k) {
                    visited[static_cast<std::size_t>(x)] = true;
                    x = partner_[static_cast<std::size_t>(x)];
                }
                if (x != s) return false;
            }
        }
        double sum = 0.0;
        double largest = 0.0;
        res.nums.SetCount(n_);
        for (std::int32_t i = 0; i < n_; ++i) {
            res.nums[i] = partner_[static_cast<std::size_t>(i)];
            const double d = partnerd_[static_cast<std::size_t>(i)];
            sum += d;
            largest = std::max(largest, d);
        }
        res.avedispl = std::sqrt(sum / n_);
        res.maxdispl = std::sqrt(largest);
        res.found = true;
        return true;
    }

private:
    double Dist2(std::int32_t i, std::int32_t j) const {
        return CoordsDist2(P_[static_cast<std::size_t>(i)], Q_[static_cast<std::size_t>(j)]);
    }

    // Two grids over the atoms, one of cells a little wider than the tolerance and one a
    // little wider than the wider tolerance (no rounding of a cell index puts a partner
    // beyond the block around an image), with their block lists; kept while the atoms and
    // the tolerances stay the same (a point-group search matches the images of one
    // molecule against them hundreds of thousands of times).
    void PrepareGrids() {
        const double tolerance = std::sqrt(std::max(max2_, 0.0));
        const double reach = std::sqrt(std::max({max2_, base2_, 0.0}));
        if (atomgrid_ && gridtolerance_ == tolerance && gridreach_ == reach && gridatoms_.size() == P_.size() &&
            std::memcmp(gridatoms_.data(), P_.data(), P_.size() * sizeof(TVect)) == 0 &&
            std::memcmp(gridids_.data(), id_.data(), id_.size() * sizeof(std::int32_t)) == 0)
            return;
        gridatoms_.assign(P_.begin(), P_.end());
        gridids_.assign(id_.begin(), id_.end());
        gridtolerance_ = tolerance;
        gridreach_ = reach;
        const double cellsperpoint = P_.size() <= 4096 ? 32.0 : 4.0;
        atomgrid_.emplace(P_, tolerance * (1.0 + 1e-9), cellsperpoint);
        atomgrid_->MakeBlocks(P_, id_);
        widegrid_.emplace(P_, reach * (1.0 + 1e-9), cellsperpoint);
        widegrid_->MakeBlocks(P_, id_);
        outerfirst_.resize(P_.size());
        std::iota(outerfirst_.begin(), outerfirst_.end(), 0);
        std::stable_sort(outerfirst_.begin(), outerfirst_.end(), [&](std::int32_t a, std::int32_t b) {
            return P_[static_cast<std::size_t>(a)].VectRad() > P_[static_cast<std::size_t>(b)].VectRad();
        });
    }

    // Makes image j of the operation; false when it is not finite.
    bool MakeImage(std::int32_t j) {
        const TVect q = RotateVect(P_[static_cast<std::size_t>(j)], op_);
        ownimages_[static_cast<std::size_t>(j)] = q;
        return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
    }

    // The rows measured pair by pair: for every atom the distances to every image of its
    // class, the candidates and the nearest (the first of equal ones), in loops the
    // compiler turns into vector instructions. False when an atom has no partner.
    bool RowsPairByPair() {
        const std::size_t n = static_cast<std::size_t>(n_);
        std::vector<TPair>& raw = pairs_;
        std::vector<double>& qx = qx_;
        std::vector<double>& qy = qy_;
        std::vector<double>& qz = qz_;
        std::vector<double>& dist = dist_;
        qx.resize(n);
        qy.resize(n);
        qz.resize(n);
        dist.resize(n);
        for (std::size_t j = 0; j < n; ++j) {
            qx[j] = Q_[j].x;
            qy[j] = Q_[j].y;
            qz[j] = Q_[j].z;
        }
        for (std::int32_t i = 0; i < n_; ++i) {
            const std::int32_t cls = id_[static_cast<std::size_t>(i)];
            // Other classes are infinitely far: neither candidates nor nearest.
            const TVect p = P_[static_cast<std::size_t>(i)];
            const double* __restrict xs = qx.data();
            const double* __restrict ys = qy.data();
            const double* __restrict zs = qz.data();
            const std::int32_t* __restrict ids = id_.data();
            double* __restrict ds = dist.data();
            constexpr double far = std::numeric_limits<double>::infinity();
#pragma GCC ivdep
            for (std::size_t j = 0; j < n; ++j) {
                const double dx = p.x - xs[j];
                const double dy = p.y - ys[j];
                const double dz = p.z - zs[j];
                const double d = dx * dx + dy * dy + dz * dz;
                ds[j] = ids[j] == cls ? d : far;
            }
            // One pass for the nearest and the candidates, the tolerance in a register.
            const double within = max2_;
            double nearest = far;
            std::int32_t nearestj = -1;
            std::int32_t found = 0;
            for (std::size_t j = 0; j < n; ++j) {
                const double d = ds[j];
                if (d < nearest) {
                    nearest = d;
                    nearestj = static_cast<std::int32_t>(j);
                }
                if (d < within) [[unlikely]] {
                    raw.push_back({i, static_cast<std::int32_t>(j), d, true});
                    ++found;
                    imagehas_[j] = true;
                }
            }
            rowcount_[static_cast<std::size_t>(i)] += found;
            if (found == 0) {
                if (nearestj < 0 || !(nearest <= base2_)) return false;
                raw.push_back({i, nearestj, nearest, true});
                ++rowcount_[static_cast<std::size_t>(i)];
            }
        }
        return true;
    }

    // Candidate pairs, then the per-atom lists (ascending image) and per-image lists
    // (ascending atom). False when an atom or image is left without a candidate.
    bool FindCandidates() {
        const std::size_t n = static_cast<std::size_t>(n_);
        std::vector<std::int32_t>& rowcount = rowcount_;
        rowcount.assign(n, 0);
        std::vector<bool>& imagehas = imagehas_;
        imagehas.assign(n, false);
        std::vector<TPair>& raw = pairs_;
        raw.clear();
        raw.reserve(n * 2);

        // Rows: pairs within the tolerance, else the nearest partner within the wider one.
        if (how_ == TPairSearch::everypair) {
            for (std::int32_t j = 0; hasop_ && j < n_; ++j)
                if (!MakeImage(j)) return false;
            if (!RowsPairByPair()) return false;
        } else {
            // Each image against the atoms of the cells around it (the grid's cells are at
            // least the tolerance wide); then the nearest image of every atom left without
            // one. An image with no atom of its class even within the wider tolerance can
            // pair with none (the search fails): the images are taken outermost first,
            // where a wrong orientation shows soonest, and the search stops there.
            PrepareGrids();
            const TPointGrid& grid = *atomgrid_;
            const double within = max2_;
            const double wider = base2_;
            const auto partnerwithin = [&](const TVect& q, std::int32_t cls) {
                for (const TBlockPoint& b : widegrid_->Block(q))
                    if (b.cls == cls && CoordsDist2({b.x, b.y, b.z}, q) <= wider) return true;
                return false;
            };
            for (const std::int32_t j : outerfirst_) {
                const std::int32_t cls = id_[static_cast<std::size_t>(j)];
                if (hasop_ && !MakeImage(j)) return false;
                const TVect q = Q_[static_cast<std::size_t>(j)];
                bool any = false;
                for (const TBlockPoint& b : grid.Block(q)) {
                    if (b.cls != cls) continue;
                    const double d = CoordsDist2({b.x, b.y, b.z}, q);
                    if (d < within) {
                        const std::int32_t i = b.index;
                        raw.push_back({i, j, d, true});
                        ++rowcount[static_cast<std::size_t>(i)];
                        any = true;
                    }
                }
                if (any) {
                    imagehas[static_cast<std::size_t>(j)] = true;
                } else if (!partnerwithin(q, cls)) {
                    return false;
                }
            }
            for (std::int32_t i = 0; i < n_; ++i) {
                if (rowcount[static_cast<std::size_t>(i)] != 0) continue;
                const std::int32_t cls = id_[static_cast<std::size_t>(i)];
                double best = std::numeric_limits<double>::infinity();
                std::int32_t bestj = -1;
                for (std::int32_t j = 0; j < n_; ++j) {
                    if (id_[static_cast<std::size_t>(j)] != cls) continue;
                    const double d = Dist2(i, j);
                    if (d < best) {
                        best = d;
                        bestj = j;
                    }
                }
                if (bestj < 0 || !(best <= base2_)) return false;
                raw.push_back({i, bestj, best, true});
                ++rowcount[static_cast<std::size_t>(i)];
            }
        }
        // Images that no atom took after the rows' nearest partners were added.
        for (const TPair& p : raw) imagehas[static_cast<std::size_t>(p.image)] = true;
        // Columns: an image without a candidate takes its nearest atom.
        {
            bool anymissing = false;
            for (std::size_t j = 0; j < n; ++j)
                if (!imagehas[j]) anymissing = true;
            const TPointGrid* grid = nullptr;
            if (anymissing && how_ != TPairSearch::everypair) {
                PrepareGrids();
                grid = &*widegrid_;
            }
            for (std::int32_t j = 0; anymissing && j < n_; ++j) {
                if (imagehas[static_cast<std::size_t>(j)]) continue;
                double best = std::numeric_limits<double>::infinity();
                std::int32_t besti = -1;
                const std::int32_t cls = id_[static_cast<std::size_t>(j)];
                const auto consider = [&](std::int32_t i) {
                    if (id_[static_cast<std::size_t>(i)] != cls) return;
                    const double d = Dist2(i, j);
                    if (d < best || (d == best && i < besti)) {
                        best = d;
                        besti = i;
                    }
                };
                if (grid)
                    for (const TBlockPoint& b : grid->Block(Q_[static_cast<std::size_t>(j)])) consider(b.index);
                else
                    for (std::int32_t i = 0; i < n_; ++i) consider(i);
                if (besti < 0 || !(best <= base2_)) return false;
                raw.push_back({besti, j, best, true});
            }
        }

        // Pairs grouped by atom, ascending image within an atom.
        const auto byatom = [](const TPair& a, const TPair& b) {
            return a.atom != b.atom ? a.atom < b.atom : a.image < b.image;
        };
        if (!std::is_sorted(raw.begin(), raw.end(), byatom)) {
            // Placed by atom (a count of each atom's pairs), then each atom's few pairs
            // ordered by image.
            std::vector<std::int32_t>& at = fill_;
            at.assign(n + 1, 0);
            for (const TPair& p : raw) ++at[static_cast<std::size_t>(p.atom) + 1];
            for (std::size_t k = 0; k < n; ++k) at[k + 1] += at[k];
            sorted_.resize(raw.size());
            for (const TPair& p : raw) sorted_[static_cast<std::size_t>(at[static_cast<std::size_t>(p.atom)]++)] = p;
            for (std::size_t b = 0; b < sorted_.size();) {
                std::size_t e = b + 1;
                while (e < sorted_.size() && sorted_[e].atom == sorted_[b].atom) ++e;
                for (std::size_t k = b + 1; k < e; ++k)
                    for (std::size_t m = k; m > b && sorted_[m].image < sorted_[m - 1].image; --m)
                        std::swap(sorted_[m], sorted_[m - 1]);
                b = e;
            }
            raw.swap(sorted_);
        }
        atomstart_.assign(n + 1, 0);
        imagestart_.assign(n + 1, 0);
        for (const TPair& p : pairs_) {
            ++atomstart_[static_cast<std::size_t>(p.atom) + 1];
            ++imagestart_[static_cast<std::size_t>(p.image) + 1];
        }
        for (std::size_t k = 0; k < n; ++k) {
            atomstart_[k + 1] += atomstart_[k];
            imagestart_[k + 1] += imagestart_[k];
        }
        imagepairs_.assign(pairs_.size(), 0);
        std::vector<std::int32_t>& fill = fill_;
        fill.assign(imagestart_.begin(), imagestart_.end() - 1);
        for (std::size_t k = 0; k < pairs_.size(); ++k)
            imagepairs_[static_cast<std::size_t>(fill[static_cast<std::size_t>(pairs_[k].image)]++)] = static_cast<std::int32_t>(k);

        atomlive_.assign(n, 0);
        imagelive_.assign(n, 0);
        atommax_.assign(n, 0.0);
        for (std::size_t i = 0; i < n; ++i) {
            atomlive_[i] = atomstart_[i + 1] - atomstart_[i];
            imagelive_[i] = imagestart_[i + 1] - imagestart_[i];
            if (atomlive_[i] == 0 || imagelive_[i] == 0) return false;
            RecountAtomMax(static_cast<std::int32_t>(i));
        }
        return true;
    }

    void RecountAtomMax(std::int32_t i) {
        double m = 0.0;
        for (std::int32_t k = atomstart_[static_cast<std::size_t>(i)]; k < atomstart_[static_cast<std::size_t>(i) + 1]; ++k) {
            const TPair& p = pairs_[static_cast<std::size_t>(k)];
            if (p.alive && p.d > m) m = p.d;
        }
        atommax_[static_cast<std::size_t>(i)] = m;
    }

    // Removes one candidate pair; false when an undecided atom or image is left empty.
    bool Kill(std::int32_t k) {
        TPair& p = pairs_[static_cast<std::size_t>(k)];
        p.alive = false;
        const std::size_t a = static_cast<std::size_t>(p.atom);
        const std::size_t j = static_cast<std::size_t>(p.image);
        --atomlive_[a];
        --imagelive_[j];
        if (p.d >= atommax_[a]) RecountAtomMax(p.atom);
        if (!atomfixed_[a]) {
            if (atomlive_[a] == 0) return false;
            if (atomlive_[a] == 1) atomscan_ = std::min(atomscan_, p.atom);
        }
        if (!imagefixed_[j]) {
            if (imagelive_[j] == 0) return false;
            if (imagelive_[j] == 1) imagescan_ = std::min(imagescan_, p.image);
        }
        return true;
    }

    // Atom i takes image j: j leaves every other atom's list, i every other image's list.
    bool Connect(std::int32_t i, std::int32_t j, double d) {
        atomfixed_[static_cast<std::size_t>(i)] = true;
        imagefixed_[static_cast<std::size_t>(j)] = true;
        partner_[static_cast<std::size_t>(i)] = j;
        partnerd_[static_cast<std::size_t>(i)] = d;
        for (std::int32_t q = imagestart_[static_cast<std::size_t>(j)]; q < imagestart_[static_cast<std::size_t>(j) + 1]; ++q) {
            const std::int32_t k = imagepairs_[static_cast<std::size_t>(q)];
            const TPair& p = pairs_[static_cast<std::size_t>(k)];
            if (p.alive && p.atom != i && !Kill(k)) return false;
        }
        for (std::int32_t k = atomstart_[static_cast<std::size_t>(i)]; k < atomstart_[static_cast<std::size_t>(i) + 1]; ++k) {
            const TPair& p = pairs_[static_cast<std::size_t>(k)];
            if (p.alive && p.image != j && !Kill(k)) return false;
        }
        return true;
    }

    // The one live pair of an atom (or of an image).
    std::int32_t LiveAtomPair(std::int32_t i) const {
        for (std::int32_t k = atomstart_[static_cast<std::size_t>(i)]; k < atomstart_[static_cast<std::size_t>(i) + 1]; ++k)
            if (pairs_[static_cast<std::size_t>(k)].alive) return k;
        return -1;
    }
    std::int32_t LiveImagePair(std::int32_t j) const {
        for (std::int32_t q = imagestart_[static_cast<std::size_t>(j)]; q < imagestart_[static_cast<std::size_t>(j) + 1]; ++q) {
            const std::int32_t k = imagepairs_[static_cast<std::size_t>(q)];
            if (pairs_[static_cast<std::size_t>(k)].alive) return k;
        }
        return -1;
    }

    bool Eliminate() {
        const std::size_t n = static_cast<std::size_t>(n_);
        atomfixed_.assign(n, false);
        imagefixed_.assign(n, false);
        partner_.assign(n, -1);
        partnerd_.assign(n, 0.0);
        atomscan_ = 0;
        imagescan_ = 0;
        std::int32_t fixedcount = 0;
        while (fixedcount < n_) {
            // a. The first undecided atom with exactly one candidate.
            while (atomscan_ < n_ && (atomfixed_[static_cast<std::size_t>(atomscan_)] || atomlive_[static_cast<std::size_t>(atomscan_)] != 1))
                ++atomscan_;
            if (atomscan_ < n_) {
                const TPair p = pairs_[static_cast<std::size_t>(LiveAtomPair(atomscan_))];
                if (!Connect(p.atom, p.image, p.d)) return false;
                ++fixedcount;
                continue;
            }
            // b. The first undecided image with exactly one candidate.
            while (imagescan_ < n_ && (imagefixed_[static_cast<std::size_t>(imagescan_)] || imagelive_[static_cast<std::size_t>(imagescan_)] != 1))
                ++imagescan_;
            if (imagescan_ < n_) {
                const TPair p = pairs_[static_cast<std::size_t>(LiveImagePair(imagescan_))];
                if (!Connect(p.atom, p.image, p.d)) return false;
                ++fixedcount;
                continue;
            }
            // c. The ambiguous atom with the largest candidate distance loses it.
            std::int32_t worst = -1;
            std::int32_t firstambiguous = -1;
            double worstd = 0.0;
            for (std::int32_t i = 0; i < n_; ++i) {
                const std::size_t si = static_cast<std::size_t>(i);
                if (atomfixed_[si] || atomlive_[si] <= 1) continue;
                if (firstambiguous < 0) firstambiguous = i;
                if (atommax_[si] > worstd) {
                    worstd = atommax_[si];
                    worst = i;
                }
            }
            if (worst >= 0) {
                for (std::int32_t k = atomstart_[static_cast<std::size_t>(worst)]; k < atomstart_[static_cast<std::size_t>(worst) + 1]; ++k) {
                    const TPair& p = pairs_[static_cast<std::size_t>(k)];
                    if (p.alive && p.d == worstd) {
                        if (!Kill(k)) return false;
                        break;
                    }
                }
                continue;
            }
            if (firstambiguous < 0) return false;  // undecided atoms without candidates
            // Coincident atoms of one class: every remaining candidate is exact, so any
            // choice is as good; the first atom takes its first candidate.
            const TPair p = pairs_[static_cast<std::size_t>(LiveAtomPair(firstambiguous))];
            if (!Connect(p.atom, p.image, p.d)) return false;
            ++fixedcount;
        }
        return true;
    }

    TPairSearch how_ = TPairSearch::automatic;
    bool hasop_ = false;  // the images are made of the atoms by op_
    TRotMatrix op_;
    std::vector<TVect> ownimages_;
    std::optional<TPointGrid> atomgrid_;  // cells of the tolerance
    std::optional<TPointGrid> widegrid_;  // cells of the wider tolerance
    std::vector<TVect> gridatoms_;          // the atoms the grids were made of
    std::vector<std::int32_t> gridids_;     // and their classes
    std::vector<std::int32_t> outerfirst_;  // their indices, farthest from the origin first
    double gridtolerance_ = 0.0;
    double gridreach_ = 0.0;

    std::span<const TVect> P_;
    std::span<const TVect> Q_;
    std::span<const std::int32_t> id_;
    double max2_ = 0.0;
    double base2_ = 0.0;
    std::int32_t n_ = 0;

    // Working lists of FindCandidates and Run.
    std::vector<std::int32_t> rowcount_;
    std::vector<bool> imagehas_;
    std::vector<double> qx_, qy_, qz_, dist_;
    std::vector<std::int32_t> fill_;
    std::vector<TPair> sorted_;
    std::vector<bool> visited_;

    std::vector<TPair> pairs_;
    std::vector<std::int32_t> atomstart_;   // pairs of atom i: [atomstart_[i], atomstart_[i + 1])
    std::vector<std::int32_t> imagestart_;  // imagepairs_ of image j likewise
    std::vector<std::int32_t> imagepairs_;  // pair indices grouped by image, ascending atom
    std::vector<std::int32_t> atomlive_;
    std::vector<std::int32_t> imagelive_;
    std::vector<double> atommax_;
    std::vector<bool> atomfixed_;
    std::vector<bool> imagefixed_;
    std::vector<std::int32_t> partner_;
    std::vector<double> partnerd_;
    std::int32_t atomscan_ = 0;
    std::int32_t imagescan_ = 0;
};

}  // namespace

namespace {

// Molecules of up to a few thousand atoms reuse this thread's search; bigger ones get
// their own (in `own`), so that no thread keeps much memory after a search.
TCorrespondenceSearch& SearchFor(std::size_t atoms, std::unique_ptr<TCorrespondenceSearch>& own) {
    constexpr std::size_t kReusedUpTo = 4096;
    thread_local TCorrespondenceSearch reused;
    if (atoms <= kReusedUpTo) return reused;
    own = std::make_unique<TCorrespondenceSearch>();
    return *own;
}

}  // namespace

TCorrespondence FindCorrespondence(std::span<const TVect> atoms, std::span<const TVect> images,
                                   std::span<const std::int32_t> idents, std::int32_t transorder,
                                   double maxdist2, double basemaxdist2, TPairSearch how) {
    TCorrespondence res;
    if (atoms.empty() || atoms.size() != images.size() || idents.size() != atoms.size()) return res;
    if (!AllFinite(atoms) || !AllFinite(images)) return res;
    std::unique_ptr<TCorrespondenceSearch> own;
    TCorrespondenceSearch& search = SearchFor(atoms.size(), own);
    search.Reset(atoms, images, idents, maxdist2, basemaxdist2, how);
    if (!search.Run(transorder, res)) return TCorrespondence{};
    return res;
}

TCorrespondence FindCorrespondenceOfOperation(std::span<const TVect> atoms, const TRotMatrix& operation,
                                              std::span<const std::int32_t> idents, std::int32_t transorder,
                                              double maxdist2, double basemaxdist2, TPairSearch how) {
    TCorrespondence res;
    if (atoms.empty() || idents.size() != atoms.size()) return res;
    if (!AllFinite(atoms)) return res;
    std::unique_ptr<TCorrespondenceSearch> own;
    TCorrespondenceSearch& search = SearchFor(atoms.size(), own);
    search.ResetForOperation(atoms, operation, idents, maxdist2, basemaxdist2, how);
    if (!search.Run(transorder, res)) return TCorrespondence{};
    return res;
}

double MaxDisplForRotation(std::span<const TVect> atoms, const TRotMatrix& matrix, const TIntArray& nums) {
    double max2 = 0.0;
    for (std::size_t i = 0; i < atoms.size(); ++i) {
        const TVect image = RotateVect(atoms[static_cast<std::size_t>(nums[static_cast<std::int32_t>(i)])], matrix);
        max2 = std::max(max2, CoordsDist2(atoms[i], image));
    }
    return std::sqrt(max2);
}

double MeanDisplForRotation(std::span<const TVect> atoms, const TRotMatrix& matrix, const TIntArray& nums,
                            double& max2) {
    double sum = 0.0;
    max2 = 0.0;
    if (atoms.empty()) return 0.0;
    for (std::size_t i = 0; i < atoms.size(); ++i) {
        const TVect image = RotateVect(atoms[static_cast<std::size_t>(nums[static_cast<std::int32_t>(i)])], matrix);
        const double d = CoordsDist2(atoms[i], image);
        sum += d;
        max2 = std::max(max2, d);
    }
    return std::sqrt(sum / static_cast<double>(atoms.size()));
}

}  // namespace symmetry

// ---------------------------------------------------------------------------------------
// TMolData

namespace {

std::span<const std::int32_t> IdentsSpan(const TIntArray& idents) {
    return {idents.data(), static_cast<std::size_t>(idents.Count())};
}

}  // namespace

std::optional<TIntArray> TMolData::FindCompNumsForCoords(const TVectsArray& coords, const TIntArray& idents,
                                                         std::int32_t transorder, double& avedispl,
                                                         double& maxdispl) const {
    QM_ASSERT(coords.Count() == FAtomsCount, "coords.Count<>FAtomsCount");
    QM_ASSERT(idents.Count() == FAtomsCount, "idents.Count<>FAtomsCount");
    avedispl = 0.0;
    maxdispl = 0.0;
    if (FAtomsCount == 0) return std::nullopt;
    std::vector<TVect> atoms(static_cast<std::size_t>(FAtomsCount));
    for (std::int32_t i = 0; i < FAtomsCount; ++i) atoms[static_cast<std::size_t>(i)] = Atom(i).Pos;
    symmetry::TCorrespondence res =
        symmetry::FindCorrespondence(atoms, std::span<const TVect>(coords.data(), static_cast<std::size_t>(coords.Count())),
                                     IdentsSpan(idents), transorder, MaxPossibleDist2, BaseMaxPossibleDist2);
    if (!res.found) return std::nullopt;
    avedispl = res.avedispl;
    maxdispl = res.maxdispl;
    return std::move(res.nums);
}

std::optional<TIntArray> TMolData::FindCompNumsForRotation(const TRotMatrix& rotmatrix, const TIntArray& idents,
                                                           double& avedispl, double& maxdispl) const {
    TVectsArray images;
    images.SetCount(FAtomsCount);
    for (std::int32_t i = 0; i < FAtomsCount; ++i) images[i] = RotateVect(Atom(i).Pos, rotmatrix);
    return FindCompNumsForCoords(images, idents, GetMatrixOrder(rotmatrix), avedispl, maxdispl);
}

bool TMolData::FindCompNumsForOtherMol(const TMolDataSource& othermol, TIntArray& nums, double& avedispl) const {
    avedispl = 0.0;
    if (FAtomsCount == 0 || othermol.AtomsCount() != FAtomsCount) return false;
    std::vector<bool> taken(static_cast<std::size_t>(FAtomsCount), false);
    TIntArray res;
    res.SetCount(FAtomsCount);
    double sum = 0.0;
    for (std::int32_t i = 0; i < FAtomsCount; ++i) {
        double best = std::numeric_limits<double>::infinity();
        std::int32_t bestj = -1;
        for (std::int32_t j = 0; j < FAtomsCount; ++j) {
            if (taken[static_cast<std::size_t>(j)]) continue;
            const double d = CoordsDist2(Atom(i).Pos, othermol.Atom(j).Pos);
            if (bestj < 0 || d < best) {
                best = d;
                bestj = j;
            }
        }
        taken[static_cast<std::size_t>(bestj)] = true;
        res[i] = bestj;
        sum += best;
    }
    nums = std::move(res);
    avedispl = std::sqrt(sum / FAtomsCount);
    return true;
}

double TMolData::GetMaxDisplForRotation(const TRotMatrix& rotmatrix, const TIntArray& nums) const {
    QM_ASSERT(nums.Count() == FAtomsCount, "nums.Count<>FAtomsCount");
    std::vector<TVect> atoms(static_cast<std::size_t>(FAtomsCount));
    for (std::int32_t i = 0; i < FAtomsCount; ++i) {
        QM_ASSERT(nums[i] >= 0 && nums[i] < FAtomsCount, "nums out of range");
        atoms[static_cast<std::size_t>(i)] = Atom(i).Pos;
    }
    return symmetry::MaxDisplForRotation(atoms, rotmatrix, nums);
}

}  // namespace qm
