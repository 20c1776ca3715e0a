// Trajectories as lists of structures: adding, copying, comparing.
#include "molecule/MolMechAdv_u.h"

#include "foundation/BasicHelpers_u.h"
#include "platform/ui_services.h"

namespace qm {

void TMXYZTrajectory::AddSimpleMolData(std::unique_ptr<TMolData> moldata, std::string str) {
    TMXYZMol& item = AddElement();
    item = TMXYZMol{};  // the slot may hold what an earlier item left
    item.MolData = std::move(moldata);
    item.str = std::move(str);
}

void TMXYZTrajectory::AppendOtherTrajectory(const TMXYZTrajectory& othertraj) {
    if (&othertraj == this) {
        // The count is taken before the loop because each Add makes the list longer: a list of 3
        // ends with 6 structures. Each copy is finished outside the list, so growing the list
        // cannot disturb the item being copied.
        const std::int32_t n = Count();
        for (std::int32_t i = 0; i < n; ++i) {
            TMXYZMol copy;
            copy.Assign(Item(i));
            Add(std::move(copy));
        }
        return;
    }
    for (const TMXYZMol& item : othertraj) {
        TMXYZMol& added = AddElement();
        added = TMXYZMol{};
        added.Assign(item);
    }
}

void TMXYZTrajectory::Assign(const TMXYZTrajectory& othertraj) {
    // Without this return Clear would empty the source before it is copied.
    if (&othertraj == this) return;
    Clear();
    AppendOtherTrajectory(othertraj);
}

bool TMXYZTrajectory::CheckAtomsEqual() const {
    if (Count() <= 1) return true;
    const TMolData* first = Item(0).MolData.get();
    for (std::int32_t i = 1; i < Count(); ++i) {
        const TMolData* mol = Item(i).MolData.get();
        // Two missing molecules count as equal, one missing and one present as different;
        // AtomsEqual is called only with both present.
        if (first == nullptr || mol == nullptr) {
            if (first != mol) return false;
            continue;
        }
        if (!mol->AtomsEqual(*first)) return false;
    }
    return true;
}

std::string TMXYZTrajectory::GetStandName() const {
    if (Count() == 0) return {};
    if (!CheckAtomsEqual()) return "Molecules";
    // All structures match here, so the first can stand for the list; if it has no molecule, none
    // has, and the name is empty.
    return Item(0).MolData ? Item(0).MolData->GetBruttoName() : std::string();
}

void TMXYZTrajectory::CountBondsForAll() {
    for (TMXYZMol& item : *this)
        if (item.MolData) item.MolData->CountBonds(true, true, false);
}

double TMXYZTrajectory::GetTotalJobsCPUTimeSecs() const {
    double total = 0;
    // Items without a time are skipped, so with times 10, none and 5 the total is 15;
    // HasTotalJobsCPUTime tells whether the sum covers the whole list.
    for (const TMXYZMol& item : *this)
        if (item.HasJobCPUTime) total += item.JobCPUTimeSecs;
    return total;
}

bool TMXYZTrajectory::HasTotalJobsCPUTime() const {
    if (Count() == 0) return false;
    for (const TMXYZMol& item : *this)
        if (!item.HasJobCPUTime) return false;
    return true;
}

std::optional<TDoubleArray> TMXYZTrajectory::CompareRMSDsWithOtherTraj(
    const TMXYZTrajectory& othertrajectory, const TMoldatasComparisonOptions& comparoptions) const {
    if (Count() != othertrajectory.Count()) {
        Ui().ShowMessage("Two trajectories do not contain equal numbers of elements.");
        return std::nullopt;
    }
    constexpr double kDegreesPerRadian = 57.29577951308232;
    const bool angles = comparoptions.Opts == mcoAngleDiffs || comparoptions.Opts == mcoDihedralsDiff;
    TDoubleArray values;
    values.SetCapacity(Count());
    // An item without a molecule is compared as one with no atoms, so value i still belongs to
    // pair i.
    const TMolData empty;
    for (std::int32_t i = 0; i < Count(); ++i) {
        const TMolData& own = Item(i).MolData ? *Item(i).MolData : empty;
        const TMolData& other = othertrajectory.Item(i).MolData ? *othertrajectory.Item(i).MolData : empty;
        const double value = hfSafeCompareWithMolData(own, other, comparoptions);
        // Only the two angle options are converted: 0.1 rad is stored as about 5.73, while other
        // differences stay as returned.
        values.Add(angles ? value * kDegreesPerRadian : value);
    }
    return values;
}

TMXYZTrajectory GetMXYZTrajectoryFromClipboard() {
    TMXYZTrajectory trajectory;
    trajectory.UpdateFromMultXYZText(hfCreatePastingFromClipboard());
    return trajectory;
}

}  // namespace qm
