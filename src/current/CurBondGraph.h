#pragma once
// The bonds of the current molecule as per-atom neighbour lists (a snapshot): the walks
// over the bond graph (branches of a parameter, connected atoms, growing a selection)
// visit each atom and bond once instead of passing over every bond again and again.
#include <cstdint>
#include <span>
#include <vector>

#include "foundation/arrays.h"

namespace qm {

class TCurBondGraph {
public:
    // The bonds that are not hidden; hydrogen bonds only with `withhbonds`. Each atom's
    // neighbours come in bond order.
    explicit TCurBondGraph(bool withhbonds);

    std::int32_t AtomsCount() const { return static_cast<std::int32_t>(fstart.size()) - 1; }
    std::span<const std::int32_t> Neighbours(std::int32_t atom) const {
        return {fadj.data() + fstart[static_cast<std::size_t>(atom)],
                static_cast<std::size_t>(fstart[static_cast<std::size_t>(atom) + 1] -
                                         fstart[static_cast<std::size_t>(atom)])};
    }
    // Marks (in `mark`, one flag per atom) every atom reached from `start` along the
    // bonds without entering the atoms of `blocked` (which stay unmarked, the start
    // itself excepted). `mark` is sized to the atom count first.
    void Reach(std::int32_t start, std::span<const std::int32_t> blocked, std::vector<char>& mark) const;
    // The atoms reached from `start` (itself included), ascending.
    TIntArray Connected(std::int32_t start) const;

private:
    std::vector<std::int32_t> fstart;
    std::vector<std::int32_t> fadj;
};

}  // namespace qm
