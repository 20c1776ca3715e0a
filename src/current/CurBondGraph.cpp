// Neighbour lists of the current molecule's bonds.
#include "current/CurBondGraph.h"

#include <algorithm>

#include "current/Molecules.h"

namespace qm {

// Packs the neighbours of all atoms into one array, fadj, with fstart giving each atom's slice,
// and walks them breadth first. The constructor passes over the bonds twice, first to count and
// then to fill. The lists do not follow later bond changes, so a graph has to be built anew after
// them.
TCurBondGraph::TCurBondGraph(bool withhbonds) {
    const std::size_t n = static_cast<std::size_t>(std::max(qm::AtomsCount, 0));
    fstart.assign(n + 1, 0);
    // Both passes must apply this same test, or the filling would run past the counted slices.
    const auto usable = [&](const TBond& b) {
        return !b.FHide && (withhbonds || b.Typ != btHBond) && b.Atom1 >= 0 && b.Atom2 >= 0 &&
               static_cast<std::size_t>(b.Atom1) < n && static_cast<std::size_t>(b.Atom2) < n && b.Atom1 != b.Atom2;
    };
    for (std::int32_t j = 0; j < qm::BondsCount; ++j) {
        const TBond& b = *bonds[static_cast<std::size_t>(j)];
        if (!usable(b)) continue;
        ++fstart[static_cast<std::size_t>(b.Atom1) + 1];
        ++fstart[static_cast<std::size_t>(b.Atom2) + 1];
    }
    // Neighbour counts 1, 2, 1 turn into starts 0, 1, 3, 4: atom 1 owns entries 1 and 2, and the
    // last start is the total.
    for (std::size_t i = 0; i < n; ++i) fstart[i + 1] += fstart[i];
    fadj.resize(static_cast<std::size_t>(fstart[n]));
    std::vector<std::int32_t> fill(fstart.begin(), fstart.end() - 1);
    for (std::int32_t j = 0; j < qm::BondsCount; ++j) {
        const TBond& b = *bonds[static_cast<std::size_t>(j)];
        if (!usable(b)) continue;
        fadj[static_cast<std::size_t>(fill[static_cast<std::size_t>(b.Atom1)]++)] = b.Atom2;
        fadj[static_cast<std::size_t>(fill[static_cast<std::size_t>(b.Atom2)]++)] = b.Atom1;
    }
}

void TCurBondGraph::Reach(std::int32_t start, std::span<const std::int32_t> blocked, std::vector<char>& mark) const {
    const std::int32_t n = AtomsCount();
    mark.assign(static_cast<std::size_t>(n), 0);
    if (start < 0 || start >= n) return;
    std::vector<char> stop(static_cast<std::size_t>(n), 0);
    for (const std::int32_t a : blocked)
        if (a >= 0 && a < n) stop[static_cast<std::size_t>(a)] = 1;
    std::vector<std::int32_t> queue{start};
    mark[static_cast<std::size_t>(start)] = 1;
    // Indexed because push_back may reallocate the queue during the walk.
    for (std::size_t head = 0; head < queue.size(); ++head)
        for (const std::int32_t next : Neighbours(queue[head])) {
            const auto k = static_cast<std::size_t>(next);
            if (mark[k] || stop[k]) continue;
            mark[k] = 1;
            queue.push_back(next);
        }
}

TIntArray TCurBondGraph::Connected(std::int32_t start) const {
    std::vector<char> mark;
    Reach(start, {}, mark);
    TIntArray res;
    for (std::size_t i = 0; i < mark.size(); ++i)
        if (mark[i]) res.Add(static_cast<std::int32_t>(i));
    return res;
}

}  // namespace qm
