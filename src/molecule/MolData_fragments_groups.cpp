// Bonded fragments and their formulas, and the groups that hang on one atom (what moves
// with an atom dragged with the mouse). Hydrogen bonds join fragments and groups.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "molecule/MolData_graph.h"
#include "molecule/MolData_u.h"
#include "molecule/Molecules_brutto.h"

namespace qm {

std::vector<std::string> TMolData::GetAllBondedFragments() const {
    const detail::TBondGraph graph(*this, true);
    const std::vector<std::int32_t> labels = graph.PieceLabels();
    std::vector<std::string> formulas;
    // A piece's label is its lowest atom, so pieces come in the order of their first atoms.
    std::vector<std::int32_t> piecenum(labels.size(), -1);
    std::vector<TIntArray> counts;
    for (std::int32_t a = 0; a < FAtomsCount; ++a) {
        const std::int32_t label = labels[static_cast<std::size_t>(a)];
        if (label == a) {
            piecenum[static_cast<std::size_t>(a)] = static_cast<std::int32_t>(counts.size());
            counts.emplace_back();
            counts.back().SetCount(AtomTypesCount);
        }
        const TAtomType type = Atom(a).AtomType;
        if (IsValidAtomType(type)) ++counts[static_cast<std::size_t>(piecenum[static_cast<std::size_t>(label)])][type];
    }
    formulas.reserve(counts.size());
    for (const TIntArray& c : counts) formulas.push_back(Molecules::GetBruttoName(c, false));
    return formulas;
}

std::optional<TIntArray> TMolData::GetRadicalFragmentByAtom(std::int32_t atomnum, std::int32_t& baseatom) const {
    const TIntArray neighbours = FirstBondedAtoms(atomnum, true);
    if (neighbours.Count() == 0 || atomnum < 0 || atomnum >= FAtomsCount) return std::nullopt;

    // Marks: -1 free, k the group of neighbour k, -2 the atom itself, -3 joined.
    constexpr std::int32_t kFree = -1, kCentre = -2, kJoined = -3;
    std::vector<std::int32_t> marks(static_cast<std::size_t>(FAtomsCount), kFree);
    for (std::int32_t k = 0; k < neighbours.Count(); ++k) marks[static_cast<std::size_t>(neighbours[k])] = k;
    marks[static_cast<std::size_t>(atomnum)] = kCentre;

    // Each piece of the molecule without the atom: one group spreads over all of it;
    // two or more groups meet somewhere in it and the whole piece is joined.
    const detail::TBondGraph graph(*this, true);
    std::vector<bool> seen(static_cast<std::size_t>(FAtomsCount), false);
    seen[static_cast<std::size_t>(atomnum)] = true;
    std::vector<std::int32_t> piece;
    for (std::int32_t k = 0; k < neighbours.Count(); ++k) {
        const std::int32_t start = neighbours[k];
        if (seen[static_cast<std::size_t>(start)]) continue;
        seen[static_cast<std::size_t>(start)] = true;
        piece.assign(1, start);
        std::int32_t group = kFree;
        bool joined = false;
        for (std::size_t head = 0; head < piece.size(); ++head) {
            const std::int32_t mark = marks[static_cast<std::size_t>(piece[head])];
            if (mark >= 0) {
                if (group >= 0 && group != mark) joined = true;
                group = mark;
            }
            for (const std::int32_t next : graph.Neighbours(piece[head]))
                if (!seen[static_cast<std::size_t>(next)]) {
                    seen[static_cast<std::size_t>(next)] = true;
                    piece.push_back(next);
                }
        }
        for (const std::int32_t a : piece) marks[static_cast<std::size_t>(a)] = joined ? kJoined : group;
    }

    std::vector<std::int32_t> sizes(static_cast<std::size_t>(neighbours.Count()), 0);
    for (const std::int32_t mark : marks)
        if (mark >= 0) ++sizes[static_cast<std::size_t>(mark)];
    const auto largest = std::max_element(sizes.begin(), sizes.end());  // the first of equals
    if (*largest == 0) return std::nullopt;
    const auto base = static_cast<std::int32_t>(largest - sizes.begin());
    baseatom = neighbours[base];

    TIntArray moving;
    for (std::int32_t a = 0; a < FAtomsCount; ++a) {
        const std::int32_t mark = marks[static_cast<std::size_t>(a)];
        if (mark == kJoined || (mark >= 0 && mark != base)) moving.Add(a);
    }
    return moving;
}

}  // namespace qm
