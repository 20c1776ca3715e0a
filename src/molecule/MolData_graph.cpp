// Compressed neighbour lists and breadth-first walks over them.
#include "molecule/MolData_graph.h"

#include <algorithm>

namespace qm::detail {

TBondGraph::TBondGraph(const TMolDataSource& mol, bool withhbonds) : fatomscount(mol.AtomsCount()) {
    const auto n = static_cast<std::size_t>(fatomscount);
    fstart.assign(n + 1, 0);
    const auto used = [&](const TBondInfo& b) {
        return (withhbonds || b.bondtype != btHBond) && ValidAtom(b.atom1) && ValidAtom(b.atom2);
    };
    for (const TBondInfo& b : mol.Bonds()) {
        if (!used(b)) continue;
        ++fstart[static_cast<std::size_t>(b.atom1) + 1];
        ++fstart[static_cast<std::size_t>(b.atom2) + 1];
    }
    for (std::size_t i = 0; i < n; ++i) fstart[i + 1] += fstart[i];
    fadj.resize(static_cast<std::size_t>(fstart[n]));
    std::vector<std::int32_t> fill(fstart.begin(), fstart.end() - 1);
    for (const TBondInfo& b : mol.Bonds()) {
        if (!used(b)) continue;
        fadj[static_cast<std::size_t>(fill[static_cast<std::size_t>(b.atom1)]++)] = b.atom2;
        fadj[static_cast<std::size_t>(fill[static_cast<std::size_t>(b.atom2)]++)] = b.atom1;
    }
}

std::vector<std::int32_t> TBondGraph::PieceLabels() const {
    std::vector<std::int32_t> labels(static_cast<std::size_t>(fatomscount), -1);
    std::vector<std::int32_t> queue;
    queue.reserve(static_cast<std::size_t>(fatomscount));
    // Walking the start atoms in ascending order makes each start the smallest atom of
    // its piece.
    for (std::int32_t start = 0; start < fatomscount; ++start) {
        if (labels[static_cast<std::size_t>(start)] >= 0) continue;
        labels[static_cast<std::size_t>(start)] = start;
        queue.clear();
        queue.push_back(start);
        for (std::size_t head = 0; head < queue.size(); ++head)
            for (const std::int32_t next : Neighbours(queue[head]))
                if (labels[static_cast<std::size_t>(next)] < 0) {
                    labels[static_cast<std::size_t>(next)] = start;
                    queue.push_back(next);
                }
    }
    return labels;
}

std::vector<std::int32_t> TBondGraph::PieceOf(std::int32_t atom) const {
    std::vector<std::int32_t> piece;
    if (!ValidAtom(atom)) return piece;
    std::vector<bool> seen(static_cast<std::size_t>(fatomscount), false);
    seen[static_cast<std::size_t>(atom)] = true;
    piece.push_back(atom);
    for (std::size_t head = 0; head < piece.size(); ++head)
        for (const std::int32_t next : Neighbours(piece[head]))
            if (!seen[static_cast<std::size_t>(next)]) {
                seen[static_cast<std::size_t>(next)] = true;
                piece.push_back(next);
            }
    std::sort(piece.begin(), piece.end());
    return piece;
}

}  // namespace qm::detail
