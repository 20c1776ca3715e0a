// Bond perception: every pair of atoms closer than the limits of the possible-bonds table
// becomes a bond whose type follows from the distance; hydrogen bonds are found and
// filtered on request; then the clean-up passes run as the table's switches ask.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <tuple>
#include <vector>

#include "foundation/progressshow_u.h"
#include "molecule/MolData_bonds.h"
#include "molecule/chemdata_possiblebonds.h"

namespace qm {

namespace {

// Cell size of the pair search and the reach of the block around each atom.
constexpr double kPairSearchCell = 3.2;
// No bond is ever made between atoms closer than 0.5 A.
constexpr double kMinBondDist2 = 0.25;

bool FinitePos(const TVect& p) noexcept { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Reach of the neighbour block along one axis, in cells: Floor((d - 1e-10) / step) + 1.
std::int32_t BlockReach(double d, double step) noexcept {
    const double r = std::floor((d - 1e-10) / step) + 1.0;
    if (!(r >= 0.0)) return 0;
    return r > 1e6 ? 1000000 : static_cast<std::int32_t>(r);
}

// The atoms of a grid's cells packed cell after cell, in the grid's order (x fastest, then
// y, then z), each cell's atoms ascending, with their positions and types beside them and
// the box that each cell's atoms fill, so that the pair search reads its neighbours in
// sequence and passes over a cell whose atoms all lie out of reach.
class TPackedCells {
public:
    struct TItem {
        TVect pos;
        std::int32_t index = 0;
        std::int32_t type = 0;
    };
    struct TCell {
        std::int32_t first = 0;  // items [first, last)
        std::int32_t last = 0;
        std::int32_t lastindex = -1;  // the highest atom index, -1 for none
        TVect lo, hi;                 // the box of the cell's atoms
    };

    TPackedCells(const TMolSectionsOptimizer& grid, const TMolDataSource& mol) : fgrid(grid) {
        const std::size_t count = static_cast<std::size_t>(grid.fxcount) * static_cast<std::size_t>(grid.fycount) *
                                  static_cast<std::size_t>(grid.fzcount);
        fcells.resize(count);
        fitems.reserve(static_cast<std::size_t>(mol.AtomsCount()));
        std::size_t c = 0;
        for (std::int32_t z = 0; z < grid.fzcount; ++z)
            for (std::int32_t y = 0; y < grid.fycount; ++y)
                for (std::int32_t x = 0; x < grid.fxcount; ++x, ++c) {
                    const TMolSection& sec = grid.Sec(x, y, z);
                    TCell& cell = fcells[c];
                    cell.first = static_cast<std::int32_t>(fitems.size());
                    for (std::int32_t k = 0; k < sec.atcount; ++k) {
                        const TAtomInfo& a = mol.Atom(sec.atomnums[k]);
                        if (k == 0) cell.lo = cell.hi = a.Pos;
                        cell.lo = {std::min(cell.lo.x, a.Pos.x), std::min(cell.lo.y, a.Pos.y),
                                   std::min(cell.lo.z, a.Pos.z)};
                        cell.hi = {std::max(cell.hi.x, a.Pos.x), std::max(cell.hi.y, a.Pos.y),
                                   std::max(cell.hi.z, a.Pos.z)};
                        fitems.push_back({a.Pos, sec.atomnums[k], a.AtomType});
                    }
                    cell.last = static_cast<std::int32_t>(fitems.size());
                    if (cell.last > cell.first) cell.lastindex = fitems.back().index;
                }
    }

    // Calls `visit` for every atom of index above `after` in the block of cells around
    // `pos` that TMolSectionsOptimizer::GetSecAtomsAndAllNear lists for reach d, in its
    // order (cells by z, then y, then x ascending, each cell's atoms ascending), leaving
    // out the cells whose atoms all lie farther than `within` from pos along an axis
    // (the difference of coordinates, as computed, exceeds it). Nothing is allocated.
    template <class Visit>
    void ForEachAtomNear(const TVect& pos, double d, double within, std::int32_t after, Visit&& visit) const {
        std::int32_t cx = 0, cy = 0, cz = 0;
        fgrid.GetSecNum(pos, cx, cy, cz);
        const auto range = [](std::int32_t c, std::int32_t reach, std::int32_t count, std::int32_t& lo,
                              std::int32_t& hi) {
            lo = static_cast<std::int32_t>(std::max<std::int64_t>(0, std::int64_t{c} - reach));
            hi = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{count} - 1, std::int64_t{c} + reach));
        };
        std::int32_t x0 = 0, x1 = 0, y0 = 0, y1 = 0, z0 = 0, z1 = 0;
        range(cx, BlockReach(d, fgrid.fxstep), fgrid.fxcount, x0, x1);
        range(cy, BlockReach(d, fgrid.fystep), fgrid.fycount, y0, y1);
        range(cz, BlockReach(d, fgrid.fzstep), fgrid.fzcount, z0, z1);
        // Out of reach: every difference of a coordinate in [lo, hi] from v lies beyond
        // `within` (rounding keeps the order of differences, so the box's ends decide).
        const auto outside = [within](double lo, double hi, double v) { return hi - v < -within || lo - v > within; };
        for (std::int32_t z = z0; z <= z1; ++z)
            for (std::int32_t y = y0; y <= y1; ++y) {
                const std::size_t row = (static_cast<std::size_t>(z) * static_cast<std::size_t>(fgrid.fycount) +
                                         static_cast<std::size_t>(y)) *
                                        static_cast<std::size_t>(fgrid.fxcount);
                for (std::int32_t x = x0; x <= x1; ++x) {
                    const TCell& cell = fcells[row + static_cast<std::size_t>(x)];
                    if (cell.lastindex <= after) continue;
                    if (outside(cell.lo.x, cell.hi.x, pos.x) || outside(cell.lo.y, cell.hi.y, pos.y) ||
                        outside(cell.lo.z, cell.hi.z, pos.z))
                        continue;
                    const TItem* it = fitems.data() + cell.first;
                    const TItem* end = fitems.data() + cell.last;
                    if (it->index <= after)
                        it = std::upper_bound(it, end, after, [](std::int32_t v, const TItem& i) { return v < i.index; });
                    for (; it != end; ++it) visit(*it);
                }
            }
    }

private:
    const TMolSectionsOptimizer& fgrid;
    std::vector<TCell> fcells;
    std::vector<TItem> fitems;
};

// The progress window of perception, closed when perception ends however it ends.
class TCountBondsProgress {
public:
    explicit TCountBondsProgress(bool show) : fshow(show) {
        if (fshow) ProgressShowForm().PrepareWithCaption(1, "Counting bonds", "Stop");
    }
    TCountBondsProgress(const TCountBondsProgress&) = delete;
    TCountBondsProgress& operator=(const TCountBondsProgress&) = delete;
    ~TCountBondsProgress() {
        if (fshow) ProgressShowForm().Finish();
    }
    // True when the user asks to stop.
    bool Report(double fraction) const { return fshow && ProgressShowForm().OutProc(fraction); }

private:
    bool fshow;
};

struct TBondAtNums {
    std::int32_t at1 = 0;
    std::int32_t at2 = 0;
};

}  // namespace

namespace {

// CoincidentAtomsKeepers over the cells of a grid of the molecule's atoms. The atoms are
// looked at from the last; an atom within the distance of an atom of its element already
// kept is left out and points to it. The kept atoms of each grid cell are listed, so an
// atom looks only at the kept atoms of the cells that its surroundings touch (a molecule
// given many times over keeps few), and the time is linear in the atoms. Of several kept
// atoms near one atom it takes the one a search over cells as wide as the distance meets
// first: the smallest such cell (z, y, x), then the highest index.
std::vector<std::int32_t> KeepersOnGrid(const TMolDataSource& mol, const TMolSectionsOptimizer& grid, double d) {
    const std::int32_t n = mol.AtomsCount();
    const auto cellof = [d](double v) {
        const double c = std::floor(v / d);
        return static_cast<std::int64_t>(std::clamp(c, -1e15, 1e15));
    };
    std::vector<std::int32_t> keepers(static_cast<std::size_t>(std::max(n, 0)), -1);
    std::vector<std::int32_t> first(static_cast<std::size_t>(grid.fxcount) * static_cast<std::size_t>(grid.fycount) *
                                        static_cast<std::size_t>(grid.fzcount),
                                    -1);
    std::vector<std::int32_t> next(static_cast<std::size_t>(std::max(n, 0)), -1);
    const auto cellindex = [&](std::int32_t x, std::int32_t y, std::int32_t z) {
        return (static_cast<std::size_t>(z) * static_cast<std::size_t>(grid.fycount) + static_cast<std::size_t>(y)) *
                   static_cast<std::size_t>(grid.fxcount) +
               static_cast<std::size_t>(x);
    };
    // A kept atom within the distance differs by at most about d along each axis; the
    // cells of the points 3d off on either side (rounding cannot bring them nearer than
    // 2d) hold it.
    const double margin = 3 * d;
    for (std::int32_t i = n - 1; i >= 0; --i) {
        const TAtomInfo& a = mol.Atom(i);
        if (!FinitePos(a.Pos)) continue;
        std::int32_t x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
        grid.GetSecNum({a.Pos.x - margin, a.Pos.y - margin, a.Pos.z - margin}, x0, y0, z0);
        grid.GetSecNum({a.Pos.x + margin, a.Pos.y + margin, a.Pos.z + margin}, x1, y1, z1);
        x0 = std::max(x0, 0), y0 = std::max(y0, 0), z0 = std::max(z0, 0);
        x1 = std::min(x1, grid.fxcount - 1), y1 = std::min(y1, grid.fycount - 1), z1 = std::min(z1, grid.fzcount - 1);
        const std::int64_t cx = cellof(a.Pos.x), cy = cellof(a.Pos.y), cz = cellof(a.Pos.z);
        std::int32_t keeper = -1;
        std::int64_t kx = 0, ky = 0, kz = 0;
        for (std::int32_t z = z0; z <= z1; ++z)
            for (std::int32_t y = y0; y <= y1; ++y)
                for (std::int32_t x = x0; x <= x1; ++x)
                    for (std::int32_t j = first[cellindex(x, y, z)]; j >= 0; j = next[static_cast<std::size_t>(j)]) {
                        const TAtomInfo& b = mol.Atom(j);
                        if (b.AtomType != a.AtomType) continue;
                        const double dx = b.Pos.x - a.Pos.x, dy = b.Pos.y - a.Pos.y, dz = b.Pos.z - a.Pos.z;
                        if (!(dx * dx + dy * dy + dz * dz <= d * d)) continue;
                        const std::int64_t bx = cellof(b.Pos.x), by = cellof(b.Pos.y), bz = cellof(b.Pos.z);
                        if (bx < cx - 1 || bx > cx + 1 || by < cy - 1 || by > cy + 1 || bz < cz - 1 || bz > cz + 1)
                            continue;
                        const bool better =
                            keeper < 0 || std::tuple(bz, by, bx, -j) < std::tuple(kz, ky, kx, -keeper);
                        if (better) {
                            keeper = j;
                            kx = bx, ky = by, kz = bz;
                        }
                    }
        if (keeper >= 0) {
            keepers[static_cast<std::size_t>(i)] = keeper;
            continue;
        }
        std::int32_t gx = 0, gy = 0, gz = 0;
        grid.GetSecNum(a.Pos, gx, gy, gz);
        std::int32_t& list = first[cellindex(gx, gy, gz)];
        next[static_cast<std::size_t>(i)] = list;
        list = i;
    }
    return keepers;
}

}  // namespace

std::vector<std::int32_t> CoincidentAtomsKeepers(const TMolDataSource& mol, double dist) {
    return KeepersOnGrid(mol, TMolSectionsOptimizer(mol, kPairSearchCell), dist);
}

TCountBondsReport CountBondsWithReport(TMolData& mol, bool foranynumberofatoms, bool slowmode, bool showprogress) {
    TCountBondsReport report;
    const TPossibleBondsDataList& table = PossibleBondsData;
    mol.ClearBonds();
    const std::int32_t n = mol.AtomsCount();
    if (n == 0 || !table.CalculateBonds) {
        report.Disabled = true;
        return report;
    }
    if (!foranynumberofatoms && n > kCountBondsAtomLimit) {
        report.StoppedByAtomLimit = true;
        return report;
    }

    const bool askedslowmode = slowmode;
    bool hbondsearch = slowmode;
    if (n > kSlowModeAtomLimit) {
        report.SlowModeLimited = slowmode;
        slowmode = false;
        if (table.DoNotComputeHBondsForBigMols) {
            report.HBondsLimited = hbondsearch && table.CountHBonds;
            hbondsearch = false;
        }
    }
    mol.SetTag(0);
    if (!table.CountHBonds) hbondsearch = false;

    const TCountBondsProgress progress(showprogress);

    mol.SetBondsCapacity(2 * n);
    std::vector<TBondAtNums> candidates;
    if (hbondsearch) candidates.reserve(static_cast<std::size_t>(2) * static_cast<std::size_t>(n));

    {
        // The pair search runs over the atoms that take part: all of them, or, when some
        // coincide, a molecule of those that do (index k of it is atom perceived[k]; the
        // order is kept, so bonds come out in the same order).
        const TMolSectionsOptimizer fullgrid(mol, kPairSearchCell);
        const std::vector<std::int32_t> keepers = KeepersOnGrid(mol, fullgrid, kCoincidentAtomsDist);
        std::vector<std::int32_t> perceived;
        perceived.reserve(keepers.size());
        for (std::int32_t i = 0; i < n; ++i)
            if (keepers[static_cast<std::size_t>(i)] < 0) perceived.push_back(i);
        report.CoincidentAtoms = n - static_cast<std::int32_t>(perceived.size());
        TMolDataSource taking;
        if (report.CoincidentAtoms > 0) {
            taking.SetAtomsCapacity(static_cast<std::int32_t>(perceived.size()));
            for (const std::int32_t i : perceived) taking.AddAtom(mol.Atom(i).AtomType, mol.Atom(i).Pos);
        }
        const bool all = report.CoincidentAtoms == 0;
        const TMolDataSource& source = all ? static_cast<const TMolDataSource&>(mol) : taking;
        std::optional<TMolSectionsOptimizer> takinggrid;
        if (!all) takinggrid.emplace(taking, kPairSearchCell);
        const TMolSectionsOptimizer& grid = all ? fullgrid : *takinggrid;
        const TPackedCells cells(grid, source);
        const auto original = [&](std::int32_t k) { return all ? k : perceived[static_cast<std::size_t>(k)]; };
        const std::int32_t m = all ? n : static_cast<std::int32_t>(perceived.size());
        // How far a partner of an atom of each type can lie along an axis: the largest
        // per-axis limit over the types present (a cell beyond it holds no partner).
        std::array<bool, AtomTypesCount> present{};
        for (const TAtomInfo& a : source.Atoms())
            if (IsValidAtomType(a.AtomType)) present[a.AtomType] = true;
        std::array<double, AtomTypesCount> reach{};
        for (int t = 0; t < AtomTypesCount; ++t) {
            double r = 0.0;
            for (int u = 0; u < AtomTypesCount; ++u)
                if (present[static_cast<std::size_t>(u)]) {
                    const double v = table.Bonds[t][u].maxvalue;
                    // A limit that is no number rejects every pair; an infinite one
                    // leaves no cell out.
                    if (v > r) r = v;
                }
            reach[static_cast<std::size_t>(t)] = r;
        }
        for (std::int32_t kq = 0; kq < m; ++kq) {
            const std::int32_t q = original(kq);
            const TAtomInfo aq = mol.Atom(q);
            if (FinitePos(aq.Pos) && IsValidAtomType(aq.AtomType)) {
                const auto& row = table.Bonds[aq.AtomType];
                cells.ForEachAtomNear(aq.Pos, kPairSearchCell, reach[aq.AtomType], kq, [&](const TPackedCells::TItem& aa) {
                    if (!IsValidAtomType(aa.type)) return;
                    const double m = row[static_cast<std::size_t>(aa.type)].maxvalue;
                    const double dx = aa.pos.x - aq.Pos.x;
                    if (!(std::fabs(dx) <= m)) return;
                    const double dy = aa.pos.y - aq.Pos.y;
                    if (!(std::fabs(dy) <= m)) return;
                    const double dz = aa.pos.z - aq.Pos.z;
                    if (!(std::fabs(dz) <= m)) return;
                    const double r2 = dx * dx + dy * dy + dz * dz;
                    if (!(r2 >= kMinBondDist2)) return;
                    const std::int32_t a = original(aa.index);
                    const std::uint8_t t = PossibleBond(aq.AtomType, aa.type, r2);
                    if (t == btHBond) {
                        if (hbondsearch) candidates.push_back({q, a});
                    } else if (t <= btTriple) {
                        mol.AddBondCheck(t, q, a, false);
                    }
                });
            }
            if (kq % 100 == 0 && progress.Report(static_cast<double>(kq) / m)) {
                report.StoppedByUser = true;
                return report;  // the bonds found so far stay
            }
        }
    }

    if (hbondsearch && !candidates.empty()) {
        const TMolBondingSecsOptimizer lists = mol.GetMolBondingSectOptimizer();
        std::vector<bool> keep(candidates.size());
        const auto count = static_cast<double>(candidates.size());
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            // Two atoms bonded to the same atom are no hydrogen bond.
            keep[i] = !mol.HasCommonBondedAtom(candidates[i].at1, candidates[i].at2, lists);
            if (i % 20 == 0 && progress.Report(0.8 + 0.2 * static_cast<double>(i) / count)) {
                report.StoppedByUser = true;
                return report;
            }
        }
        for (std::size_t i = 0; i < candidates.size(); ++i)
            if (keep[i]) mol.AddBondCheck(btHBond, candidates[i].at1, candidates[i].at2, false);
    }

    if (table.DoNotIdentifyIntramHBonds) mol.RemoveIntramolecularHBonds();
    if (table.DoNotIdentifyHBondsForProtonsAttachedToC) mol.RemoveHBondsWithHAttachedToC();
    if (table.UseAngleCutoffForBondsCounting || table.UseAngleCutoffForHBondsCounting)
        mol.RemoveBadBondsByAngleCutoff1(table.UseAngleCutoffForBondsCounting, table.UseAngleCutoffForHBondsCounting);
    if (askedslowmode && table.AdjustBondsByValences) {
        if (slowmode && n < kValenceAdjustAtomLimit)
            mol.AdjustBondsByAtomValences(table.AdjustSettongDoubleBonds);
        else
            report.ValenceAdjustSkipped = true;
    }
    return report;
}

void TMolData::CountBonds(bool foranynumberofatoms, bool slowmode, bool showprogress) {
    CountBondsWithReport(*this, foranynumberofatoms, slowmode, showprogress);
}

}  // namespace qm
