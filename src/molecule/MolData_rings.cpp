// Aromatic rings of a molecule: the reduction to cycled aromatic bonds, the smallest
// rings and the circles the scene draws inside them.
//
// A ring is a cycle that is shortest at every one of its atoms: for an atom u with
// neighbours p and n along the cycle, no shorter cycle runs p-u-n. The shortest cycle
// through p-u-n is u plus the shortest path from p to n that avoids u, which a
// breadth-first search finds in time proportional to the part of the graph within that
// distance. So every candidate ring is the shortest cycle of one such angle; a candidate
// is taken when it is shortest at all its angles and no ring taken before passes one of
// them (two equal cycles through one angle give one ring). Each angle's length is
// searched once, when first needed, and the work grows with the ring bonds times the
// ring sizes, also for large fused systems (fullerenes, graphene sheets).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "molecule/MolData_axes.h"
#include "molecule/MolData_u.h"

namespace qm {

namespace {

// Neighbour lists of the remaining bonds, each in bond order.
class TRingGraph {
public:
    explicit TRingGraph(const TMolDataSource& mol) : fadj(static_cast<std::size_t>(mol.AtomsCount())) {
        for (const TBondInfo& b : mol.Bonds()) {
            if (b.atom1 == b.atom2 || !Valid(b.atom1) || !Valid(b.atom2)) continue;
            fadj[static_cast<std::size_t>(b.atom1)].push_back(b.atom2);
            fadj[static_cast<std::size_t>(b.atom2)].push_back(b.atom1);
        }
        // Angle tables: atom u with k neighbours has k (k - 1) / 2 angles, pair (i, j)
        // with i < j at offset i k - i (i + 1) / 2 + j - i - 1 of its block.
        fanglestart.resize(fadj.size() + 1, 0);
        for (std::size_t u = 0; u < fadj.size(); ++u) {
            const std::size_t k = fadj[u].size();
            fanglestart[u + 1] = fanglestart[u] + k * (k - 1) / 2;
        }
        fanglelength.assign(fanglestart.back(), kUnknown);
        fangletaken.assign(fanglestart.back(), false);
        fdist.assign(fadj.size(), -1);
        fprev.assign(fadj.size(), -1);
    }

    std::int32_t AtomsCount() const noexcept { return static_cast<std::int32_t>(fadj.size()); }
    const std::vector<std::int32_t>& Neighbours(std::int32_t u) const { return fadj[static_cast<std::size_t>(u)]; }

    // The index of the angle p-u-n (either order), or -1 when p or n is no neighbour.
    std::int64_t Angle(std::int32_t u, std::int32_t p, std::int32_t n) const {
        const auto& nb = Neighbours(u);
        const auto ip = std::find(nb.begin(), nb.end(), p) - nb.begin();
        const auto in = std::find(nb.begin(), nb.end(), n) - nb.begin();
        const auto k = static_cast<std::int64_t>(nb.size());
        if (ip >= k || in >= k || ip == in) return -1;
        const std::int64_t i = std::min(ip, in), j = std::max(ip, in);
        return static_cast<std::int64_t>(fanglestart[static_cast<std::size_t>(u)]) + i * k - i * (i + 1) / 2 + j - i -
               1;
    }

    // The shortest cycle through p-u-n: u, p, the path, n; empty when p and n are joined
    // only through u. The cycle's size is recorded as the angle's length.
    std::vector<std::int32_t> ShortestCycle(std::int32_t u, std::int32_t p, std::int32_t n) {
        std::vector<std::int32_t> cycle;
        const std::int64_t angle = Angle(u, p, n);
        if (angle < 0) return cycle;
        if (PathAvoiding(u, p, n)) {
            for (std::int32_t a = n; a != -1; a = fprev[static_cast<std::size_t>(a)]) cycle.push_back(a);
            cycle.push_back(u);
            std::reverse(cycle.begin(), cycle.end());
        }
        fanglelength[static_cast<std::size_t>(angle)] =
            cycle.empty() ? kNoCycle : static_cast<std::int32_t>(cycle.size());
        ResetSearch();
        return cycle;
    }

    // The length of the shortest cycle through the angle (searched when first asked).
    std::int32_t AngleLength(std::int64_t angle, std::int32_t u, std::int32_t p, std::int32_t n) {
        if (fanglelength[static_cast<std::size_t>(angle)] == kUnknown) ShortestCycle(u, p, n);
        return fanglelength[static_cast<std::size_t>(angle)];
    }

    bool Taken(std::int64_t angle) const { return fangletaken[static_cast<std::size_t>(angle)]; }
    void Take(std::int64_t angle) { fangletaken[static_cast<std::size_t>(angle)] = true; }

private:
    static constexpr std::int32_t kUnknown = -1;
    static constexpr std::int32_t kNoCycle = std::numeric_limits<std::int32_t>::max();

    bool Valid(std::int32_t a) const noexcept { return a >= 0 && static_cast<std::size_t>(a) < fadj.size(); }

    // Breadth-first from `from` to `to` without entering `avoid`, neighbours in bond
    // order; fprev then leads back from `to` to `from`.
    bool PathAvoiding(std::int32_t avoid, std::int32_t from, std::int32_t to) {
        fdist[static_cast<std::size_t>(avoid)] = 0;  // never entered
        fvisited.push_back(avoid);
        fdist[static_cast<std::size_t>(from)] = 0;
        fvisited.push_back(from);
        fqueue.clear();
        fqueue.push_back(from);
        for (std::size_t head = 0; head < fqueue.size(); ++head) {
            const std::int32_t a = fqueue[head];
            for (const std::int32_t b : Neighbours(a)) {
                if (fdist[static_cast<std::size_t>(b)] >= 0) continue;
                fdist[static_cast<std::size_t>(b)] = fdist[static_cast<std::size_t>(a)] + 1;
                fprev[static_cast<std::size_t>(b)] = a;
                fvisited.push_back(b);
                if (b == to) return true;
                fqueue.push_back(b);
            }
        }
        return false;
    }
    void ResetSearch() {
        for (const std::int32_t a : fvisited) {
            fdist[static_cast<std::size_t>(a)] = -1;
            fprev[static_cast<std::size_t>(a)] = -1;
        }
        fvisited.clear();
    }

    std::vector<std::vector<std::int32_t>> fadj;
    std::vector<std::size_t> fanglestart;
    std::vector<std::int32_t> fanglelength;
    std::vector<bool> fangletaken;
    // Search state, kept between searches and reset over the visited atoms only.
    std::vector<std::int32_t> fdist, fprev, fqueue, fvisited;
};

// The angle index of every atom of the cycle, with its two neighbours along it.
template <class Visit>
bool ForEachCycleAngle(const std::vector<std::int32_t>& cycle, Visit visit) {
    const std::size_t n = cycle.size();
    for (std::size_t k = 0; k < n; ++k)
        if (!visit(cycle[k], cycle[(k + n - 1) % n], cycle[(k + 1) % n])) return false;
    return true;
}

// Rebuilds the bond list from the bonds not flagged, in their former order.
void KeepBonds(TMolDataSource& mol, const std::vector<bool>& removed) {
    std::int32_t kept = 0;
    for (std::int32_t i = 0; i < mol.BondsCount(); ++i)
        if (!removed[static_cast<std::size_t>(i)]) mol.Bond(kept++) = mol.Bond(i);
    mol.SetBondsCount(kept);
}

}  // namespace

void TMolData::KeepOnlyArBonds() {
    std::vector<bool> removed(static_cast<std::size_t>(FBondsCount));
    for (std::int32_t i = 0; i < FBondsCount; ++i) removed[static_cast<std::size_t>(i)] = Bond(i).bondtype != btAromatic;
    KeepBonds(*this, removed);
}

void TMolData::KeepOnlyCycledBonds() {
    // Incident bonds per atom; an atom down to one bond loses it, which may leave its
    // neighbour with one bond in turn. The order of removal does not change what stays.
    const auto n = static_cast<std::size_t>(FAtomsCount);
    std::vector<std::vector<std::int32_t>> incident(n);
    std::vector<std::int32_t> degree(n, 0);
    for (std::int32_t i = 0; i < FBondsCount; ++i) {
        const TBondInfo& b = Bond(i);
        for (const std::int32_t a : {b.atom1, b.atom2}) {
            if (a < 0 || static_cast<std::size_t>(a) >= n) continue;
            incident[static_cast<std::size_t>(a)].push_back(i);
            ++degree[static_cast<std::size_t>(a)];
        }
    }
    std::vector<bool> removed(static_cast<std::size_t>(FBondsCount), false);
    std::vector<std::int32_t> leaves;
    for (std::size_t a = 0; a < n; ++a)
        if (degree[a] == 1) leaves.push_back(static_cast<std::int32_t>(a));
    while (!leaves.empty()) {
        const std::int32_t a = leaves.back();
        leaves.pop_back();
        if (degree[static_cast<std::size_t>(a)] != 1) continue;
        for (const std::int32_t bond : incident[static_cast<std::size_t>(a)]) {
            if (removed[static_cast<std::size_t>(bond)]) continue;
            removed[static_cast<std::size_t>(bond)] = true;
            const TBondInfo& b = Bond(bond);
            for (const std::int32_t end : {b.atom1, b.atom2}) {
                if (end < 0 || static_cast<std::size_t>(end) >= n) continue;
                if (--degree[static_cast<std::size_t>(end)] == 1) leaves.push_back(end);
            }
            break;
        }
    }
    KeepBonds(*this, removed);
}

std::vector<TIntArray> TMolData::GetArCycledGroups(const TNoArgOutProc& stop) {
    KeepOnlyArBonds();
    KeepOnlyCycledBonds();
    std::vector<TIntArray> rings;
    if (FBondsCount == 0) return rings;

    TRingGraph graph(*this);
    std::int64_t searches = 0;
    for (std::int32_t u = 0; u < graph.AtomsCount(); ++u) {
        const std::vector<std::int32_t> nb = graph.Neighbours(u);
        for (std::size_t i = 0; i < nb.size(); ++i)
            for (std::size_t j = i + 1; j < nb.size(); ++j) {
                if (stop && ++searches % 64 == 0 && stop()) return rings;
                const std::int64_t angle = graph.Angle(u, nb[i], nb[j]);
                if (angle < 0 || graph.Taken(angle)) continue;
                const std::vector<std::int32_t> cycle = graph.ShortestCycle(u, nb[i], nb[j]);
                if (cycle.empty()) continue;
                const auto size = static_cast<std::int32_t>(cycle.size());
                const bool ring = ForEachCycleAngle(cycle, [&](std::int32_t a, std::int32_t p, std::int32_t q) {
                    const std::int64_t at = graph.Angle(a, p, q);
                    return at >= 0 && !graph.Taken(at) && graph.AngleLength(at, a, p, q) == size;
                });
                if (!ring) continue;
                ForEachCycleAngle(cycle, [&](std::int32_t a, std::int32_t p, std::int32_t q) {
                    graph.Take(graph.Angle(a, p, q));
                    return true;
                });
                TIntArray atoms = TIntArray::CreateAndSetCapacity(size);
                for (const std::int32_t a : cycle) atoms.Add(a);
                rings.push_back(std::move(atoms));
            }
    }
    return rings;
}

TAnyStandardArray<TArCycleData> TMolData::GetArCyclesData(const TNoArgOutProc& stop) {
    TAnyStandardArray<TArCycleData> result;
    for (const TIntArray& ring : GetArCycledGroups(stop)) {
        // The ring atoms and the midpoints of its bonds, each midpoint of the element of
        // the bond's first atom.
        TMoldataWithA points;
        for (const std::int32_t a : ring) points.AddAtom(Atom(a).AtomType, Atom(a).Pos);
        for (std::int32_t k = 0; k < ring.Count(); ++k) {
            const TAtomInfo& a = Atom(ring[k]);
            const TAtomInfo& b = Atom(ring[(k + 1) % ring.Count()]);
            points.AddAtom(a.AtomType, MultVect(SumVects(a.Pos, b.Pos), 0.5));
        }
        TTranslation motion;
        points.SetPrincipalAxes(motion);
        double radius = 99999;
        for (const TAtomInfo& p : points.Atoms()) radius = std::min(radius, std::hypot(p.Pos.x, p.Pos.y));
        TArCycleData& data = result.AddElement();
        data.CentPos = MinVect(motion.pos);
        data.PlaneNormalOrient = UnderRotateVect({0.0, 0.0, 1.0}, motion.rotmatrix);
        data.CycleRad = 0.7 * radius;
    }
    return result;
}

}  // namespace qm
