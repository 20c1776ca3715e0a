#pragma once
// Neighbour lists of a molecule's bond graph in compressed form, built once by the graph
// queries of TMolData so that their walks cost time proportional to atoms and bonds.
#include <cstdint>
#include <span>
#include <vector>

#include "molecule/Fragments_u.h"

namespace qm::detail {

class TBondGraph {
public:
    // Every bond joins its two atoms; hydrogen bonds only with `withhbonds`. Bonds that
    // name an atom outside the molecule are left out.
    TBondGraph(const TMolDataSource& mol, bool withhbonds);

    std::int32_t AtomsCount() const noexcept { return fatomscount; }
    bool ValidAtom(std::int32_t atom) const noexcept { return atom >= 0 && atom < fatomscount; }
    std::span<const std::int32_t> Neighbours(std::int32_t atom) const noexcept {
        const auto a = static_cast<std::size_t>(atom);
        return {fadj.data() + fstart[a], static_cast<std::size_t>(fstart[a + 1] - fstart[a])};
    }

    // One label per atom: the smallest atom index of its connected piece.
    std::vector<std::int32_t> PieceLabels() const;
    // The atoms of the piece of `atom`, ascending (empty for an atom outside the graph).
    std::vector<std::int32_t> PieceOf(std::int32_t atom) const;

private:
    std::int32_t fatomscount = 0;
    std::vector<std::int32_t> fstart;  // fatomscount + 1 offsets into fadj
    std::vector<std::int32_t> fadj;
};

}  // namespace qm::detail
