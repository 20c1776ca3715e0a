// The candidate list: storage, counts, bad-bond handling, and the pruning of duplicate
// candidates and the refinement of the survivors.
#include "molecule/PointGroupSupplyInfo_u.h"

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/arrays.h"
#include "foundation/qm_exception.h"

namespace qm {

// ---------------------------------------------------------------------------------------
// List handling

void TPointGroupApplInformation::SetCapacity(std::int32_t newcapacity) {
    if (newcapacity < 0) throw Exception("NewCapacity=" + std::to_string(newcapacity));
    if (newcapacity < FCount) {
        FItems.resize(static_cast<std::size_t>(newcapacity));
        FCount = newcapacity;
    }
    FCapacity = newcapacity;
    if (static_cast<std::size_t>(newcapacity) > FItems.capacity()) FItems.reserve(static_cast<std::size_t>(newcapacity));
}

void TPointGroupApplInformation::Grow() {
    const std::int64_t grown = 3 * std::int64_t{FCapacity} + 10000;
    SetCapacity(grown > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<std::int32_t>(grown));
}

void TPointGroupApplInformation::AddItem(const TPointGroupSupplDescr& newitem) {
    if (FCount >= FCapacity) Grow();
    TPointGroupSupplDescr copy;
    copy.Assign(newitem);
    FItems.push_back(std::move(copy));
    ++FCount;
}

void TPointGroupApplInformation::AddList(const TPointGroupApplInformation& otherappinf) {
    for (std::int32_t i = 0; i < otherappinf.FCount; ++i) AddItem(otherappinf.Item(i));
}

void TPointGroupApplInformation::SetCount(std::int32_t newcount) {
    Clear();
    if (newcount < 0) throw Exception("NewCount=" + std::to_string(newcount));
    SetCapacity(newcount);
    FItems.resize(static_cast<std::size_t>(newcount));
    FCount = newcount;
}

void TPointGroupApplInformation::Clear() noexcept {
    FItems = std::vector<TPointGroupSupplDescr>();
    FCount = 0;
    FCapacity = 0;
}

void TPointGroupApplInformation::Assign(const TPointGroupApplInformation& othergroupinf) {
    if (&othergroupinf == this) return;
    Clear();
    SetCapacity(othergroupinf.FCount);
    for (std::int32_t i = 0; i < othergroupinf.FCount; ++i) AddItem(othergroupinf.Item(i));
}

void TPointGroupApplInformation::AssignWithoutDeleted(const TPointGroupApplInformation& othergroupinf) {
    if (&othergroupinf == this) {
        RemoveDeletedItems();
        return;
    }
    Clear();
    SetCapacity(othergroupinf.GetNotDeletedItemsCount());
    for (std::int32_t i = 0; i < othergroupinf.FCount; ++i)
        if (!othergroupinf.Item(i).Deleted) AddItem(othergroupinf.Item(i));
}

void TPointGroupApplInformation::RemoveDeletedItems() {
    if (GetNotDeletedItemsCount() == FCount) return;
    std::vector<TPointGroupSupplDescr> kept;
    kept.reserve(FItems.capacity());
    for (TPointGroupSupplDescr& item : FItems)
        if (!item.Deleted) kept.push_back(std::move(item));
    FItems = std::move(kept);
    FCount = static_cast<std::int32_t>(FItems.size());
}

std::int32_t TPointGroupApplInformation::ItemsWithBadBondsCount() const noexcept {
    std::int32_t res = 0;
    for (const TPointGroupSupplDescr& item : FItems)
        if (item.BadBonds) ++res;
    return res;
}

std::int32_t TPointGroupApplInformation::ItemsWithNotBadBondsCount() const noexcept {
    return FCount - ItemsWithBadBondsCount();
}

std::int32_t TPointGroupApplInformation::GetNotDeletedItemsCount() const noexcept {
    std::int32_t res = 0;
    for (const TPointGroupSupplDescr& item : FItems)
        if (!item.Deleted) ++res;
    return res;
}

double TPointGroupApplInformation::GetMinGroupDispl() const noexcept {
    double res = 999999999999.0;
    for (const TPointGroupSupplDescr& item : FItems)
        if (!item.BadBonds && item.DisplVal < res) res = item.DisplVal;
    return res;
}

bool TPointGroupApplInformation::HasItem(std::int32_t ind, double maxpossibledispl) const noexcept {
    if (ind < 0 || ind >= FCount) return false;
    const TPointGroupSupplDescr& item = Item(ind);
    return item.Nums.GeneratorsCount() > 0 && item.DisplVal < maxpossibledispl;
}

// ---------------------------------------------------------------------------------------
// Bad bonds

void TPointGroupApplInformation::FindMoreItemsWithBadBonds() {
    for (TPointGroupSupplDescr& item : FItems)
        if (!item.BadBonds) item.BadBonds = FMolData->BadBondsWithGroup(item.group, item.Nums);
}

void TPointGroupApplInformation::DeleteItemsWithBadBonds() {
    for (TPointGroupSupplDescr& item : FItems)
        if (item.BadBonds) item.Deleted = true;
    RemoveDeletedItems();
}

bool TPointGroupApplInformation::CheckItemHasPossiblyProblematicBonds(std::int32_t itemnum) {
    if (itemnum < 0 || itemnum >= FCount) return false;
    TPointGroupSupplDescr& item = Item(itemnum);
    TMolData unchanged(*FMolData);
    TMolData imposed(*FMolData);
    imposed.ApplyPointGroup(item.group, item.Nums);
    unchanged.CountBonds(true, true, false);
    imposed.CountBonds(true, true, false);
    return !unchanged.BondsEqual(imposed);
}

// ---------------------------------------------------------------------------------------
// Pruning and refining

bool TPointGroupApplInformation::Cancelled(const TPercentOutProc& progress, double fraction) const {
    return progress && progress(fraction);
}

bool TPointGroupApplInformation::Treated(const TPointGroupSupplDescr& item, bool applyfornormal,
                                         bool applyforbadbonds) const noexcept {
    return (applyfornormal || item.BadBonds) && (applyforbadbonds || !item.BadBonds);
}

bool TPointGroupApplInformation::IdentifyAndDeleteEqualByDescr(bool applyfornormal, bool applyforbadbonds,
                                                               const TPercentOutProc& progressshowproccancel,
                                                               double begperc, double allperc) {
    TIntWithPointerArray descrs;
    TDoubleArray kriterias;
    std::vector<std::int32_t> itemnums;
    for (std::int32_t i = 0; i < FCount; ++i) {
        const TPointGroupSupplDescr& item = Item(i);
        if (!Treated(item, applyfornormal, applyforbadbonds)) continue;
        descrs.Add(item.Nums.GetNumsDescr(), nullptr);
        kriterias.Add(item.DisplVal);
        itemnums.push_back(i);
    }
    if (itemnums.empty()) return true;
    const std::optional<TBoolArray> flags =
        descrs.QQRemoveRepeatingValues(100, kriterias, true, progressshowproccancel, begperc, allperc);
    if (!flags) return false;
    for (std::size_t k = 0; k < itemnums.size(); ++k)
        Item(itemnums[k]).Deleted = (*flags)[static_cast<std::int32_t>(k)];
    return true;
}

bool TPointGroupApplInformation::IdentifyAndDeleteEqualByNums(bool applyfornormal, bool applyforbadbonds,
                                                              const TPercentOutProc& progressshowproccancel,
                                                              double begperc, double allperc) {
    for (std::int32_t q = 0; q < FCount; ++q) {
        TPointGroupSupplDescr& first = Item(q);
        if (!Treated(first, applyfornormal, applyforbadbonds) || first.Deleted) continue;
        for (std::int32_t w = q + 1; w < FCount; ++w) {
            TPointGroupSupplDescr& second = Item(w);
            if (!Treated(second, applyfornormal, applyforbadbonds) || second.Deleted) continue;
            if (first.Nums.Equal(second.Nums)) {
                if (first.DisplVal > second.DisplVal) {
                    first.Deleted = true;
                    break;
                }
                second.Deleted = true;
            } else if (q % 10 == 0) {
                if (Cancelled(progressshowproccancel, begperc + allperc * q / Safe(FCount - 2.0))) return false;
            }
        }
    }
    return true;
}

bool TPointGroupApplInformation::FindAndDeleteEqualGroups(bool applyfornormal, bool applyforbadbonds,
                                                          const TPercentOutProc& progressshowproccancel,
                                                          double progshowpercbeg, double progshowpercint) {
    if (!IdentifyAndDeleteEqualByDescr(applyfornormal, applyforbadbonds, progressshowproccancel,
                                       progshowpercbeg + 0.8 * progshowpercint, 0.08 * progshowpercint)) {
        Clear();
        return false;
    }
    RemoveDeletedItems();
    if (!IdentifyAndDeleteEqualByNums(applyfornormal, applyforbadbonds, progressshowproccancel,
                                      progshowpercbeg + 0.88 * progshowpercint, 0.08 * progshowpercint)) {
        Clear();
        return false;
    }
    RemoveDeletedItems();
    return true;
}

bool TPointGroupApplInformation::FineTuneGroups(bool applyfornormal, bool applyforbadbonds,
                                                const TPercentOutProc& progressshowproccancel, double progshowpercbeg,
                                                double progshowpercint) {
    const bool fine = FCount < 1000;
    for (std::int32_t i = 0; i < FCount; ++i) {
        TPointGroupSupplDescr& item = Item(i);
        if (!Treated(item, applyfornormal, applyforbadbonds)) continue;
        FMolData->RMSFitPointGroupRot(item.group, item.Nums, fine);
        double maxdispl = 0.0;
        double avedispl = 0.0;
        if (FMolData->PointGroupMaxDisplWithNums(item.group, item.Nums, maxdispl, avedispl)) item.DisplVal = avedispl;
        const double fraction =
            progshowpercbeg + (i / Safe(FCount - 1.0)) * 0.2 * progshowpercint + 0.8 * progshowpercint;
        if (Cancelled(progressshowproccancel, fraction)) {
            Clear();
            return false;
        }
    }
    return true;
}

}  // namespace qm
