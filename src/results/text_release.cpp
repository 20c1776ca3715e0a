#include "results/text_release.h"

#include <algorithm>
#include <utility>

namespace qm {

TReleaseBehindReads::TReleaseBehindReads(TParserList* list, const std::vector<std::int64_t>& floors,
                                         std::int64_t cap, std::vector<std::int32_t> pins, std::int32_t from)
    : FList(floors.empty() ? nullptr : list),
      FCount(floors.size()),
      FCap(cap),
      FPins(std::move(pins)),
      FReleasedTo(std::max(from, 0)) {
    if (!FList) return;
    FFloors.resize(FCount);
    std::int64_t lowest = cNoCap;
    for (std::size_t k = FCount; k-- > 0;) {
        lowest = std::min(lowest, floors[k]);
        FFloors[k] = lowest;
    }
    FDone = std::make_unique<std::atomic<bool>[]>(FCount);
}

void TReleaseBehindReads::Done(std::size_t k) {
    if (!FList) return;
    FDone[k].store(true);
    // One thread gives back at a time; an item that ends meanwhile leaves FPending for the
    // holder, who looks again after letting go, so the last items are never left out.
    FPending.store(true);
    for (;;) {
        std::unique_lock lock(FMutex, std::try_to_lock);
        if (!lock.owns_lock()) return;
        FPending.store(false);
        const std::size_t before = FFirstUnread;
        while (FFirstUnread < FCount && FDone[FFirstUnread].load()) ++FFirstUnread;
        if (FFirstUnread != before) {
            if (FFirstUnread < FCount) ReleaseTo(std::min(FFloors[FFirstUnread], FCap));
            else if (FCap != cNoCap) ReleaseTo(FCap);
        }
        lock.unlock();
        if (!FPending.load()) return;
    }
}

void TReleaseBehindReads::ReleaseTo(std::int64_t target) {
    target = std::min<std::int64_t>(target, FList->Count());
    if (target <= FReleasedTo) return;
    auto from = static_cast<std::int32_t>(FReleasedTo);
    const auto to = static_cast<std::int32_t>(target);
    for (auto pin = std::lower_bound(FPins.begin(), FPins.end(), from); pin != FPins.end() && *pin < to; ++pin) {
        FList->ReleaseLines(from, *pin);
        from = *pin + 1;
    }
    FList->ReleaseLines(from, to);
    FReleasedTo = to;
}

}  // namespace qm
