// Terminal, chain and ring bonds.
//
// Tree-like branches are peeled off first (a bond to an atom with no other bond left);
// the bonds that remain are the ring systems and the bridges between them. A remaining
// bond lies on a ring exactly when its two atoms stay connected without it, that is when
// it is no bridge of the remaining graph, which one depth-first pass finds for all of
// them at once.
#include <algorithm>
#include <vector>

#include "molecule/MolData_u.h"

namespace qm {

namespace {

constexpr std::int32_t kTerminal = 0;
constexpr std::int32_t kChain = 1;
constexpr std::int32_t kRing = 2;

struct Edge {
    std::int32_t bond;
    std::int32_t other;
};

// Marks the bonds of the graph that are not bridges. Iterative, so long chains cannot
// exhaust the stack; a second bond between the same two atoms makes both ring bonds.
void MarkNonBridges(std::int32_t atomscount, const std::vector<std::vector<Edge>>& adjacency,
                    std::vector<bool>& onring) {
    std::vector<std::int32_t> disc(static_cast<std::size_t>(atomscount), -1);
    std::vector<std::int32_t> low(static_cast<std::size_t>(atomscount), 0);
    struct Frame {
        std::int32_t atom;
        std::int32_t viabond;  // -1 at a root
        std::size_t next = 0;
    };
    std::vector<Frame> stack;
    std::int32_t time = 0;
    for (std::int32_t root = 0; root < atomscount; ++root) {
        if (disc[static_cast<std::size_t>(root)] >= 0) continue;
        disc[static_cast<std::size_t>(root)] = low[static_cast<std::size_t>(root)] = time++;
        stack.push_back({root, -1});
        while (!stack.empty()) {
            Frame& f = stack.back();
            const auto fa = static_cast<std::size_t>(f.atom);
            if (f.next < adjacency[fa].size()) {
                const Edge e = adjacency[fa][f.next++];
                if (e.bond == f.viabond) continue;
                const auto o = static_cast<std::size_t>(e.other);
                if (disc[o] < 0) {
                    disc[o] = low[o] = time++;
                    stack.push_back({e.other, e.bond});
                } else {
                    // A bond that is not on the search tree closes a ring.
                    low[fa] = std::min(low[fa], disc[o]);
                    onring[static_cast<std::size_t>(e.bond)] = true;
                }
                continue;
            }
            const Frame done = f;
            stack.pop_back();
            if (stack.empty()) break;
            const auto parent = static_cast<std::size_t>(stack.back().atom);
            const auto child = static_cast<std::size_t>(done.atom);
            low[parent] = std::min(low[parent], low[child]);
            if (low[child] <= disc[parent]) onring[static_cast<std::size_t>(done.viabond)] = true;
        }
    }
}

}  // namespace

TIntArray TMolData::GetBondsConnectionRemValInfo(bool withhbonds) const {
    const auto nbonds = static_cast<std::size_t>(FBondsCount);
    const auto natoms = static_cast<std::size_t>(FAtomsCount);
    std::vector<bool> takespart(nbonds, false);
    std::vector<bool> active(nbonds, false);
    std::vector<bool> withh(nbonds, false);
    std::vector<std::vector<std::int32_t>> lists(natoms);
    for (std::int32_t i = 0; i < FBondsCount; ++i) {
        const TBondInfo& b = FBonds[static_cast<std::size_t>(i)];
        const bool inside = b.atom1 >= 0 && b.atom1 < FAtomsCount && b.atom2 >= 0 && b.atom2 < FAtomsCount;
        if (!inside || (!withhbonds && b.bondtype == btHBond)) continue;
        takespart[static_cast<std::size_t>(i)] = true;
        active[static_cast<std::size_t>(i)] = true;
        lists[static_cast<std::size_t>(b.atom1)].push_back(i);
        if (b.atom2 != b.atom1) lists[static_cast<std::size_t>(b.atom2)].push_back(i);
    }
    std::vector<std::size_t> initcount(natoms);
    for (std::size_t a = 0; a < natoms; ++a) initcount[a] = lists[a].size();

    const auto unlist = [&lists](std::int32_t atom, std::int32_t bond) {
        auto& l = lists[static_cast<std::size_t>(atom)];
        if (const auto it = std::find(l.begin(), l.end(), bond); it != l.end()) l.erase(it);
    };
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t a = 0; a < natoms; ++a) {
            if (lists[a].size() != 1) continue;
            const std::int32_t bond = lists[a][0];
            active[static_cast<std::size_t>(bond)] = false;
            if (initcount[a] == 1) withh[static_cast<std::size_t>(bond)] = true;
            const TBondInfo& b = FBonds[static_cast<std::size_t>(bond)];
            unlist(b.atom1, bond);
            unlist(b.atom2, bond);
            changed = true;
        }
    }

    std::vector<std::vector<Edge>> core(natoms);
    for (std::int32_t i = 0; i < FBondsCount; ++i) {
        if (!active[static_cast<std::size_t>(i)]) continue;
        const TBondInfo& b = FBonds[static_cast<std::size_t>(i)];
        if (b.atom1 == b.atom2) continue;  // a bond of an atom to itself closes no ring
        core[static_cast<std::size_t>(b.atom1)].push_back({i, b.atom2});
        core[static_cast<std::size_t>(b.atom2)].push_back({i, b.atom1});
    }
    std::vector<bool> onring(nbonds, false);
    MarkNonBridges(FAtomsCount, core, onring);

    TIntArray codes = TIntArray::CreateAndSetCapacity(FBondsCount);
    for (std::size_t i = 0; i < nbonds; ++i) {
        if (!takespart[i] || withh[i])
            codes.Add(kTerminal);
        else if (!active[i])
            codes.Add(kChain);
        else
            codes.Add(onring[i] ? kRing : kChain);
    }
    return codes;
}

}  // namespace qm
