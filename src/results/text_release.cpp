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
    // One thread gives back at a time. An item that ends while it does so leaves its share
    // to it: once it has let go it looks again, so the text behind the last items read is
    // not left for items that may never come.
    for (;;) {
        {
            const std::unique_lock lock(FMutex, std::try_to_lock);
            if (!lock.owns_lock()) return;  // the holder looks again when it lets go
            const std::size_t before = FFirstUnread.load(std::memory_order_relaxed);
            std::size_t first = before;
            while (first < FCount && FDone[first].load()) ++first;
            FFirstUnread.store(first);
            if (first != before) {
                if (first < FCount)
                    ReleaseTo(std::min(FFloors[first], FCap));
                else if (FCap != cNoCap)
                    ReleaseTo(FCap);
            }
        }
        const std::size_t first = FFirstUnread.load();
        if (first >= FCount || !FDone[first].load()) return;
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
