// Queries over the orbital sets of a step: which sets are the ordinary (SCF) ones, whether
// densities can be built from them, symmetry labels and occupied counts.
#include <algorithm>

#include "orbitals/resultdata_orbitals.h"

namespace qm {

// Returns indexes through the arguments, -1 for a kind that is absent. The last match wins: normal
// alpha, normal beta, normal alpha gives alpha = 2 and beta = 1.
bool TOrbitalsMatrixList::GetNormalAplhaBetaOrbSectionNums(std::int32_t& alpha, std::int32_t& beta) const noexcept {
    alpha = -1;
    beta = -1;
    for (std::int32_t i = 0; i < FCount; ++i) {
        const TOrbitalsMatrix& matrix = GetMatrix(i);
        if (!matrix.FIsNormal) continue;
        if (matrix.FIsBeta)
            beta = i;
        else
            alpha = i;
    }
    return alpha >= 0 || beta >= 0;
}

// One labelled orbital in any set is enough, so true does not mean that every orbital has a label.
bool TOrbitalsMatrixList::HasSymmetries() const noexcept {
    for (std::int32_t i = 0; i < FCount; ++i)
        for (const TMolOrbitalData& mo : GetMatrix(i).FMolOrbitalsData)
            if (!mo.sym.empty()) return true;
    return false;
}

// Counts the normal sets at the head of the list and stops at 2 or at the first other one. For
// normal, not normal, normal it gives 1, whereas GetAllNormalMatrixesCount gives 2.
std::int32_t TOrbitalsMatrixList::GetUsualMatrixesCount() const noexcept {
    std::int32_t res = 0;
    while (res < 2 && res < FCount && GetMatrix(res).FIsNormal) ++res;
    return res;
}

// A lone set counts as normal whatever its flag says.
std::int32_t TOrbitalsMatrixList::GetNormalMatrixesCount() const noexcept {
    return FCount == 1 ? 1 : GetUsualMatrixesCount();
}

std::int32_t TOrbitalsMatrixList::GetAllNormalMatrixesCount() const noexcept {
    return static_cast<std::int32_t>(
        std::count_if(FMatrixes.begin(), FMatrixes.end(), [](const auto& m) { return m->FIsNormal; }));
}

bool TOrbitalsMatrixList::HasAllOrbitals() const noexcept {
    // Also guarantees that set 0 exists before it is read below.
    if (GetAllNormalMatrixesCount() == 0) return false;
    const auto complete = [](const TOrbitalsMatrix& set) {
        // Testing FXCount first keeps front() off an empty set. The last condition requires the
        // stored orbitals to start at number 0.
        return set.FXCount > 0 && set.FXCount >= set.FYCount && set.FMolOrbitalsData.front().orbnum == 0;
    };
    if (!complete(GetMatrix(0))) return false;
    // The second set is examined only in a list of exactly two; in longer lists the first one
    // decides.
    return FCount != 2 || complete(GetMatrix(1));
}

bool TOrbitalsMatrixList::HasOnlyNormalOrbitals() const noexcept {
    // The test on FCount matters because an empty list would otherwise pass as 0 == 0.
    return FCount > 0 && GetAllNormalMatrixesCount() == FCount && GetUsualMatrixesCount() < 3;
}

// Accepts one or two normal sets with any number of others beside them.
bool TOrbitalsMatrixList::HasNormalOrbitals() const noexcept {
    const std::int32_t normal = GetAllNormalMatrixesCount();
    return FCount > 0 && normal > 0 && normal < 3;
}

bool TOrbitalsMatrixList::CanComputeSumSCFDensity() const noexcept {
    // HasNormalOrbitals is false for an empty list, so it must stay first to guard GetMatrix(0).
    return HasNormalOrbitals() && !GetMatrix(0).FIsInitial;
}

// Adds up all sets, normal or not: alpha with 5 and beta with 4 give 9, and a further set would
// add its own count.
std::int32_t TOrbitalsMatrixList::GetAllOccupoedCount() const noexcept {
    std::int32_t res = 0;
    for (const auto& m : FMatrixes) res += m->GetOccupiedCount();
    return res;
}

}  // namespace qm
