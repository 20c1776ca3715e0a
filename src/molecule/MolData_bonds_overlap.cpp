// Removal of duplicated atoms that sit on top of one another.
#include <algorithm>
#include <cmath>

#include "foundation/progressshow_u.h"
#include "molecule/MolData_u.h"

namespace qm {

namespace {

// Cell size of the search grid; wider when the distance asked for is larger, so that the
// block around an atom always covers it.
constexpr double kOverlapCellSize = 3.2;

// Closes the progress window when the operation ends, however it ends.
class TProgressGuard {
public:
    explicit TProgressGuard(bool active) : factive(active) {}
    TProgressGuard(const TProgressGuard&) = delete;
    TProgressGuard& operator=(const TProgressGuard&) = delete;
    ~TProgressGuard() {
        if (factive) ProgressShowForm().Finish();
    }

private:
    bool factive;
};

}  // namespace

void TMolData::CropOverlappingAtoms(double mindist, bool showprogress) {
    if (showprogress) ProgressShowForm().PrepareWithCaption(1, "Cutting overlapping atoms", "Stop");
    const TProgressGuard guard(showprogress);

    const double reach = std::isfinite(mindist) ? std::max(kOverlapCellSize, mindist) : kOverlapCellSize;
    const double mindist2 = mindist * mindist;
    TBoolArray flags;
    flags.SetCount(FAtomsCount);
    bool any = false;
    {
        const TMolSectionsOptimizer grid = GetMolSectionsOptimizer(reach);
        for (std::int32_t i = 0; i < FAtomsCount; ++i) {
            const TAtomInfo& ai = FAtoms[i];
            const TIntArray near = grid.GetSecAtomsAndAllNear(ai.Pos, reach);
            for (const std::int32_t b : near) {
                if (b <= i) continue;
                const TAtomInfo& ab = FAtoms[b];
                if (ab.AtomType != ai.AtomType) continue;
                const double dx = ab.Pos.x - ai.Pos.x;
                const double dy = ab.Pos.y - ai.Pos.y;
                const double dz = ab.Pos.z - ai.Pos.z;
                if (!(std::fabs(dx) <= mindist) || !(std::fabs(dy) <= mindist) || !(std::fabs(dz) <= mindist))
                    continue;
                if (!(dx * dx + dy * dy + dz * dz <= mindist2)) continue;
                flags[i] = true;  // of two coinciding atoms the later one stays
                any = true;
                break;
            }
            if (showprogress && i % 100 == 0 && ProgressShowForm().OutProc(static_cast<double>(i) / FAtomsCount))
                return;  // stopped: the molecule stays as it was
        }
    }
    if (any) RemoveAtoms(flags);
}

}  // namespace qm
