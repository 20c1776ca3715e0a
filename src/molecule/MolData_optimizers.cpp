// The cell grid over a molecule's atoms and the per-atom bond lists.
#include <algorithm>
#include <cmath>
#include <limits>

#include "molecule/MolData_u.h"

namespace qm {

namespace {

constexpr std::int64_t kMaxCells = 500000;

// Floor(value) as a cell index; values that are no number or lie far outside the grid
// give -1 or `count`, both outside 0..count - 1.
std::int32_t CellIndex(double value, std::int32_t count) noexcept {
    if (!(value >= 0.0)) return -1;
    if (value >= static_cast<double>(count)) return count;
    return static_cast<std::int32_t>(value);
}

// Cells along one axis for an extent: Ceil((extent + 1e-5) / minseclen) - 1, at least 1.
std::int64_t CellsAlong(double extent, double minseclen) noexcept {
    const double n = std::ceil((extent + 1e-5) / minseclen) - 1.0;
    if (!(n >= 1.0)) return 1;
    if (n > static_cast<double>(kMaxCells)) return kMaxCells;
    return static_cast<std::int64_t>(n);
}

// An axis narrower than 0.1 becomes the interval of width 0.1 around its middle.
void WidenNarrowAxis(double& beg, double& last) noexcept {
    if (last - beg < 0.1) {
        const double mid = (beg + last) * 0.5;
        beg = mid - 0.05;
        last = mid + 0.05;
    }
}

// Reach of a neighbour block in cells: Floor((d - 1e-10) / step) + 1, kept in a range
// where the block arithmetic cannot overflow.
std::int64_t CellsReach(double d, double step) noexcept {
    const double r = std::floor((d - 1e-10) / step) + 1.0;
    if (r != r) return 0;
    return static_cast<std::int64_t>(std::clamp(r, -1.0, 2.0 * kMaxCells + 2.0));
}

}  // namespace

TMolSectionsOptimizer::TMolSectionsOptimizer(const TMolDataSource& mol, double minseclen) {
    if (!(minseclen >= 0.5)) minseclen = 0.5;

    // Bounding box of the atoms with finite coordinates.
    bool any = false;
    for (const TAtomInfo& a : mol.Atoms()) {
        const TVect& p = a.Pos;
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) continue;
        if (!any) {
            fmolbegx = fmollastx = p.x;
            fmolbegy = fmollasty = p.y;
            fmolbegz = fmollastz = p.z;
            any = true;
            continue;
        }
        fmolbegx = std::min(fmolbegx, p.x);
        fmollastx = std::max(fmollastx, p.x);
        fmolbegy = std::min(fmolbegy, p.y);
        fmollasty = std::max(fmollasty, p.y);
        fmolbegz = std::min(fmolbegz, p.z);
        fmollastz = std::max(fmollastz, p.z);
    }
    WidenNarrowAxis(fmolbegx, fmollastx);
    WidenNarrowAxis(fmolbegy, fmollasty);
    WidenNarrowAxis(fmolbegz, fmollastz);

    const double ex = fmollastx - fmolbegx;
    const double ey = fmollasty - fmolbegy;
    const double ez = fmollastz - fmolbegz;
    std::int64_t nx = CellsAlong(ex, minseclen);
    std::int64_t ny = CellsAlong(ey, minseclen);
    std::int64_t nz = CellsAlong(ez, minseclen);
    while (nx * ny * nz > kMaxCells) {
        if (nx > ny && nx > nz)
            nx /= 2;
        else if (ny > nz && ny >= nx)
            ny /= 2;
        else
            nz /= 2;
    }

    fxcount = static_cast<std::int32_t>(nx + 1);
    fycount = static_cast<std::int32_t>(ny + 1);
    fzcount = static_cast<std::int32_t>(nz + 1);
    fbegx = fmolbegx;
    fbegy = fmolbegy;
    fbegz = fmolbegz;
    fxstep = (ex + 1e-10) / static_cast<double>(nx);
    fystep = (ey + 1e-10) / static_cast<double>(ny);
    fzstep = (ez + 1e-10) / static_cast<double>(nz);

    fsecs.resize(static_cast<std::size_t>(fxcount) * static_cast<std::size_t>(fycount) *
                 static_cast<std::size_t>(fzcount));
    const auto cellof = [this](const TVect& pos) -> TMolSection* {
        std::int32_t cx = 0, cy = 0, cz = 0;
        GetSecNum(pos, cx, cy, cz);
        if (cx < 0 || cx >= fxcount || cy < 0 || cy >= fycount || cz < 0 || cz >= fzcount) return nullptr;
        return &fsecs[(static_cast<std::size_t>(cz) * static_cast<std::size_t>(fycount) + static_cast<std::size_t>(cy)) *
                          static_cast<std::size_t>(fxcount) +
                      static_cast<std::size_t>(cx)];
    };
    for (const TAtomInfo& a : mol.Atoms())
        if (TMolSection* sec = cellof(a.Pos)) ++sec->atcount;
    for (TMolSection& sec : fsecs) {
        sec.atomnums.SetCount(sec.atcount);
        sec.atcount = 0;
    }
    for (std::int32_t i = 0; i < mol.AtomsCount(); ++i)
        if (TMolSection* sec = cellof(mol.Atom(i).Pos)) sec->atomnums[sec->atcount++] = i;
}

void TMolSectionsOptimizer::GetSecNum(const TVect& coord, std::int32_t& secxnum, std::int32_t& secynum,
                                      std::int32_t& secznum) const noexcept {
    secxnum = CellIndex((coord.x - fbegx) / fxstep, fxcount);
    secynum = CellIndex((coord.y - fbegy) / fystep, fycount);
    secznum = CellIndex((coord.z - fbegz) / fzstep, fzcount);
}

TIntArray TMolSectionsOptimizer::GetSecAtomsAndAllNear(const TVect& coord, double maxdistanceforcheck) const {
    std::int32_t cx = 0, cy = 0, cz = 0;
    GetSecNum(coord, cx, cy, cz);
    const auto range = [](std::int32_t c, std::int64_t reach, std::int32_t count, std::int32_t& lo, std::int32_t& hi) {
        lo = static_cast<std::int32_t>(std::max<std::int64_t>(0, c - reach));
        hi = static_cast<std::int32_t>(std::min<std::int64_t>(count - 1, c + reach));
    };
    std::int32_t x0 = 0, x1 = 0, y0 = 0, y1 = 0, z0 = 0, z1 = 0;
    range(cx, CellsReach(maxdistanceforcheck, fxstep), fxcount, x0, x1);
    range(cy, CellsReach(maxdistanceforcheck, fystep), fycount, y0, y1);
    range(cz, CellsReach(maxdistanceforcheck, fzstep), fzcount, z0, z1);

    std::int32_t total = 0;
    for (std::int32_t z = z0; z <= z1; ++z)
        for (std::int32_t y = y0; y <= y1; ++y)
            for (std::int32_t x = x0; x <= x1; ++x) total += Sec(x, y, z).atcount;
    TIntArray result = TIntArray::CreateAndSetCapacity(total);
    for (std::int32_t z = z0; z <= z1; ++z)
        for (std::int32_t y = y0; y <= y1; ++y)
            for (std::int32_t x = x0; x <= x1; ++x) {
                const TMolSection& sec = Sec(x, y, z);
                for (std::int32_t k = 0; k < sec.atcount; ++k) result.Add(sec.atomnums[k]);
            }
    return result;
}

// ---------------------------------------------------------------------------------------

TMolBondingSecsOptimizer::TMolBondingSecsOptimizer(const TMolDataSource& mol) {
    fatomscount = mol.AtomsCount();
    fatoms.resize(static_cast<std::size_t>(fatomscount));
    const auto valid = [&](std::int32_t a) { return a >= 0 && a < fatomscount; };
    for (const TBondInfo& b : mol.Bonds()) {
        if (!valid(b.atom1) || !valid(b.atom2)) continue;
        ++fatoms[static_cast<std::size_t>(b.atom1)].bondscount;
        ++fatoms[static_cast<std::size_t>(b.atom2)].bondscount;
    }
    for (TAtomBondsList& list : fatoms) {
        list.bonds.reserve(static_cast<std::size_t>(list.bondscount));
        list.bondscount = 0;
    }
    for (std::int32_t i = 0; i < mol.BondsCount(); ++i) {
        const TBondInfo& b = mol.Bond(i);
        if (!valid(b.atom1) || !valid(b.atom2)) continue;
        TAtomBondsList& l1 = fatoms[static_cast<std::size_t>(b.atom1)];
        l1.bonds.push_back({i, b.bondtype, b.atom2});
        ++l1.bondscount;
        TAtomBondsList& l2 = fatoms[static_cast<std::size_t>(b.atom2)];
        l2.bonds.push_back({i, b.bondtype, b.atom1});
        ++l2.bondscount;
    }
}

const TAtomBondsList& TMolBondingSecsOptimizer::AtomBonds(std::int32_t atomnum) const noexcept {
    static const TAtomBondsList kNone;
    if (atomnum < 0 || atomnum >= fatomscount) return kNone;
    return fatoms[static_cast<std::size_t>(atomnum)];
}

TIntArray TMolBondingSecsOptimizer::GetAtomsFirstBondedToAtom(std::int32_t atomnum, bool withhbonds) const {
    const TAtomBondsList& list = AtomBonds(atomnum);
    TIntArray result = TIntArray::CreateAndSetCapacity(list.bondscount);
    for (const TAtomBondRef& ref : list.bonds)
        if (withhbonds || ref.bondtype != btHBond) result.Add(ref.otheratom);
    return result;
}

// ---------------------------------------------------------------------------------------

TMolSectionsOptimizer TMolData::GetMolSectionsOptimizer(double minseclen) const {
    return TMolSectionsOptimizer(*this, minseclen);
}

TMolBondingSecsOptimizer TMolData::GetMolBondingSectOptimizer() const { return TMolBondingSecsOptimizer(*this); }

}  // namespace qm
