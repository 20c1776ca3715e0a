// Bond perception: every pair of atoms closer than the limits of the possible-bonds table
// becomes a bond whose type follows from the distance; hydrogen bonds are found and
// filtered on request; then the clean-up passes run as the table's switches ask.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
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

// Calls `visit` for every atom of the block of cells around `pos` (the block that
// TMolSectionsOptimizer::GetSecAtomsAndAllNear lists), in the same order: cells by z,
// then y, then x ascending, each cell's atoms ascending. Nothing is allocated.
template <class Visit>
void ForEachAtomNear(const TMolSectionsOptimizer& grid, const TVect& pos, double d, Visit&& visit) {
    std::int32_t cx = 0, cy = 0, cz = 0;
    grid.GetSecNum(pos, cx, cy, cz);
    const auto range = [](std::int32_t c, std::int32_t reach, std::int32_t count, std::int32_t& lo,
                          std::int32_t& hi) {
        lo = static_cast<std::int32_t>(std::max<std::int64_t>(0, std::int64_t{c} - reach));
        hi = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{count} - 1, std::int64_t{c} + reach));
    };
    std::int32_t x0 = 0, x1 = 0, y0 = 0, y1 = 0, z0 = 0, z1 = 0;
    range(cx, BlockReach(d, grid.fxstep), grid.fxcount, x0, x1);
    range(cy, BlockReach(d, grid.fystep), grid.fycount, y0, y1);
    range(cz, BlockReach(d, grid.fzstep), grid.fzcount, z0, z1);
    for (std::int32_t z = z0; z <= z1; ++z)
        for (std::int32_t y = y0; y <= y1; ++y)
            for (std::int32_t x = x0; x <= x1; ++x) {
                const TMolSection& sec = grid.Sec(x, y, z);
                for (std::int32_t k = 0; k < sec.atcount; ++k) visit(sec.atomnums[k]);
            }
}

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

std::vector<std::int32_t> CoincidentAtomsKeepers(const TMolDataSource& mol, double dist) {
    // The atoms are looked at from the last; an atom within the distance of an atom of
    // its element already kept is left out and points to it. A hash of cells as wide as
    // the distance finds the near atoms among those kept, whose number per cell is
    // bounded by their spacing, so this is linear in the atoms.
    const std::int32_t n = mol.AtomsCount();
    const double d = dist;
    const auto cellof = [d](double v) {
        const double c = std::floor(v / d);
        return static_cast<std::int64_t>(std::clamp(c, -1e15, 1e15));
    };
    const auto key = [](std::int64_t x, std::int64_t y, std::int64_t z) {
        // Mixing the three cell numbers; equal keys of different cells only cost a
        // distance test.
        std::uint64_t h = static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull;
        h ^= static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
        h ^= static_cast<std::uint64_t>(z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
        return h;
    };
    // The kept atoms of each key, in the order they were kept: a flat table of keys
    // (open addressing) with the first and last atom of each list, and the next atom of
    // each atom's list.
    std::size_t slots = 16;
    int bits = 4;
    while (slots < 2 * static_cast<std::size_t>(std::max(n, 0))) {
        slots *= 2;
        ++bits;
    }
    struct TSlot {
        std::uint64_t key = 0;
        std::int32_t first = -1;  // -1: a free slot
        std::int32_t last = -1;
    };
    std::vector<TSlot> table(slots);
    std::vector<std::int32_t> next(static_cast<std::size_t>(std::max(n, 0)), -1);
    const auto slotof = [&](std::uint64_t k) -> TSlot& {
        std::size_t s = static_cast<std::size_t>((k * 0x9E3779B97F4A7C15ull) >> (64 - bits));
        while (table[s].first >= 0 && table[s].key != k) s = (s + 1) & (slots - 1);
        return table[s];
    };
    // Blocks of 3 x 3 x 3 cells that hold a kept atom, as bits of a hash of the block
    // (a collision only costs the full search): the 27 cells around an atom lie in at
    // most 8 blocks, and where none of them is marked (the atoms of most molecules are
    // far apart) no cell need be looked up.
    const auto blockof = [](std::int64_t c) { return c >= 0 ? c / 3 : -((2 - c) / 3); };
    std::size_t blockbits = 1024;
    while (blockbits < 64 * static_cast<std::size_t>(std::max(n, 0))) blockbits *= 2;
    std::vector<std::uint64_t> blocks(blockbits / 64, 0);
    const auto blockbit = [&](std::int64_t x, std::int64_t y, std::int64_t z) {
        return static_cast<std::size_t>(key(x, y, z) * 0x9E3779B97F4A7C15ull >> 20) & (blockbits - 1);
    };
    const auto anyblock = [&](std::int64_t cx, std::int64_t cy, std::int64_t cz) {
        for (std::int64_t z = blockof(cz - 1); z <= blockof(cz + 1); ++z)
            for (std::int64_t y = blockof(cy - 1); y <= blockof(cy + 1); ++y)
                for (std::int64_t x = blockof(cx - 1); x <= blockof(cx + 1); ++x) {
                    const std::size_t bit = blockbit(x, y, z);
                    if ((blocks[bit / 64] >> (bit % 64) & 1u) != 0) return true;
                }
        return false;
    };
    std::vector<std::int32_t> keepers(static_cast<std::size_t>(n), -1);
    for (std::int32_t i = n - 1; i >= 0; --i) {
        const TAtomInfo& a = mol.Atom(i);
        if (!FinitePos(a.Pos)) continue;
        const std::int64_t cx = cellof(a.Pos.x), cy = cellof(a.Pos.y), cz = cellof(a.Pos.z);
        std::int32_t keeper = -1;
        const bool nearany = anyblock(cx, cy, cz);
        for (std::int64_t z = cz - 1; nearany && z <= cz + 1 && keeper < 0; ++z)
            for (std::int64_t y = cy - 1; y <= cy + 1 && keeper < 0; ++y)
                for (std::int64_t x = cx - 1; x <= cx + 1 && keeper < 0; ++x) {
                    const TSlot& slot = slotof(key(x, y, z));
                    for (std::int32_t j = slot.first; j >= 0; j = next[static_cast<std::size_t>(j)]) {
                        const TAtomInfo& b = mol.Atom(j);
                        if (b.AtomType != a.AtomType) continue;
                        const double dx = b.Pos.x - a.Pos.x, dy = b.Pos.y - a.Pos.y, dz = b.Pos.z - a.Pos.z;
                        if (dx * dx + dy * dy + dz * dz <= d * d) {
                            keeper = j;
                            break;
                        }
                    }
                }
        if (keeper >= 0) {
            keepers[static_cast<std::size_t>(i)] = keeper;
            continue;
        }
        const std::size_t bit = blockbit(blockof(cx), blockof(cy), blockof(cz));
        blocks[bit / 64] |= std::uint64_t{1} << (bit % 64);
        TSlot& slot = slotof(key(cx, cy, cz));
        if (slot.first < 0) {
            slot.key = key(cx, cy, cz);
            slot.first = i;
        } else {
            next[static_cast<std::size_t>(slot.last)] = i;
        }
        slot.last = i;
    }
    return keepers;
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
        const std::vector<std::int32_t> keepers = CoincidentAtomsKeepers(mol);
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
        const TMolSectionsOptimizer grid(all ? static_cast<const TMolDataSource&>(mol) : taking, kPairSearchCell);
        const auto original = [&](std::int32_t k) { return all ? k : perceived[static_cast<std::size_t>(k)]; };
        const std::int32_t m = all ? n : static_cast<std::int32_t>(perceived.size());
        for (std::int32_t kq = 0; kq < m; ++kq) {
            const std::int32_t q = original(kq);
            const TAtomInfo aq = mol.Atom(q);
            if (FinitePos(aq.Pos) && IsValidAtomType(aq.AtomType)) {
                const auto& row = table.Bonds[aq.AtomType];
                ForEachAtomNear(grid, aq.Pos, kPairSearchCell, [&](std::int32_t ka) {
                    if (ka <= kq) return;  // each pair once, from its lower index
                    const std::int32_t a = original(ka);
                    const TAtomInfo& aa = mol.Atom(a);
                    if (!IsValidAtomType(aa.AtomType)) return;
                    const double m = row[aa.AtomType].maxvalue;
                    const double dx = aa.Pos.x - aq.Pos.x;
                    if (!(std::fabs(dx) <= m)) return;
                    const double dy = aa.Pos.y - aq.Pos.y;
                    if (!(std::fabs(dy) <= m)) return;
                    const double dz = aa.Pos.z - aq.Pos.z;
                    if (!(std::fabs(dz) <= m)) return;
                    const double r2 = dx * dx + dy * dy + dz * dz;
                    if (!(r2 >= kMinBondDist2)) return;
                    const std::uint8_t t = PossibleBond(aq.AtomType, aa.AtomType, r2);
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
