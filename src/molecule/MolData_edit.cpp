// Deleting atoms and bonds, the owning molecule list and the weighted-coordinate helpers.
#include <vector>

#include "foundation/simplefuncs.h"
#include "molecule/MolData_u.h"

namespace qm {

void TMolData::DeleteAtomPr(std::int32_t atomnum) {
    if (atomnum < 0 || atomnum >= FAtomsCount) return;
    std::int32_t kept = 0;
    for (std::int32_t i = 0; i < FBondsCount; ++i) {
        const TBondInfo& b = FBonds[i];
        if (b.atom1 == atomnum || b.atom2 == atomnum) continue;
        FBonds[kept++] = b;
    }
    SetBondsCount(kept);
    for (std::int32_t i = atomnum + 1; i < FAtomsCount; ++i) FAtoms[i - 1] = FAtoms[i];
    SetAtomsCount(FAtomsCount - 1);
    for (TBondInfo& b : Bonds()) {
        if (b.atom1 > atomnum) --b.atom1;
        if (b.atom2 > atomnum) --b.atom2;
    }
}

void TMolData::DeleteBonds(const TIntArray& list) {
    std::vector<bool> keep(static_cast<std::size_t>(FBondsCount), true);
    for (const std::int32_t bondnum : list)
        if (bondnum >= 0 && bondnum < FBondsCount) keep[static_cast<std::size_t>(bondnum)] = false;
    std::int32_t kept = 0;
    for (std::int32_t i = 0; i < FBondsCount; ++i)
        if (keep[static_cast<std::size_t>(i)]) FBonds[kept++] = FBonds[i];
    SetBondsCount(kept);
}

void TMolData::RemoveDummyAtoms() {
    TBoolArray dummies;
    dummies.SetCount(FAtomsCount);
    bool any = false;
    for (std::int32_t i = 0; i < FAtomsCount; ++i) {
        dummies[i] = FAtoms[i].AtomType == 0;
        any = any || dummies[i];
    }
    if (any) RemoveAtoms(dummies);
}

// ---------------------------------------------------------------------------------------

std::vector<std::unique_ptr<TMolData>> TMolDatasList::FreeWithoutDestroyingItems() {
    std::vector<std::unique_ptr<TMolData>> items;
    items.reserve(static_cast<std::size_t>(Count()));
    for (std::int32_t i = 0; i < Count(); ++i) items.push_back(std::move((*this)[i]));
    SetCount(0);
    return items;
}

// ---------------------------------------------------------------------------------------

bool GetRmsDisplByStructuresWithWeights(const TVect* coords1, const TVect* coords2, const double* weights,
                                        std::int32_t coordscount, double& rmsdispl2) {
    if (coordscount <= 0) return false;
    double sum = 0.0;
    double sumweights = 0.0;
    for (std::int32_t i = 0; i < coordscount; ++i) {
        sum += weights[i] * CoordsDist2(coords1[i], coords2[i]);
        sumweights += weights[i];
    }
    rmsdispl2 = sum / Safe(sumweights);
    return true;
}

bool TranslateCoordsToCenterWithWeights(TVect* coords, const double* weights, std::int32_t coordscount,
                                        TVect& MoveVect) {
    if (coordscount <= 0) return false;
    TVect sum;
    double sumweights = 0.0;
    for (std::int32_t i = 0; i < coordscount; ++i) {
        sum = SumVects(sum, MultVect(coords[i], weights[i]));
        sumweights += weights[i];
    }
    const double w = Safe(sumweights);
    const TVect shift{-(sum.x / w), -(sum.y / w), -(sum.z / w)};
    for (std::int32_t i = 0; i < coordscount; ++i) coords[i] = SumVects(coords[i], shift);
    MoveVect = shift;
    return true;
}

}  // namespace qm
