#pragma once
// Giving back the memory of a big loaded text behind its readers while the items of one
// read (the jobs of an output, the steps of a long job) are read in any order, on the
// reading workers or one after another (TEAnsiStringList::ReleaseLines).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

#include "results/parserlist_u.h"

namespace qm {

class TReleaseBehindReads {
public:
    static constexpr std::int64_t cNoCap = std::numeric_limits<std::int64_t>::max();

    // `list`: the text (null: nothing is given back). floors[k]: the lowest line item k
    // may read. Nothing at or above `cap` (what is read after the items), no line of
    // `pins` (sorted: lines below the cap read after the items) and nothing below `from`
    // (given back before) is given back. With a cap, the text below it goes once every
    // item is read.
    TReleaseBehindReads(TParserList* list, const std::vector<std::int64_t>& floors, std::int64_t cap = cNoCap,
                        std::vector<std::int32_t> pins = {}, std::int32_t from = 0);
    TReleaseBehindReads(const TReleaseBehindReads&) = delete;
    TReleaseBehindReads& operator=(const TReleaseBehindReads&) = delete;

    // Item k has been read and reads nothing more: gives back the text below the lowest
    // line the items not read yet may reach. Any thread; calls may overlap.
    void Done(std::size_t k);
    // The end of the text given back so far (the `from` of a later read); call it once
    // the items are read.
    std::int32_t ReleasedTo() const noexcept { return FReleasedTo; }

private:
    void ReleaseTo(std::int64_t target);

    TParserList* FList;
    std::size_t FCount;
    std::vector<std::int64_t> FFloors;  // the lowest line of item k and the items after it
    std::int64_t FCap;
    std::vector<std::int32_t> FPins;
    std::unique_ptr<std::atomic<bool>[]> FDone;
    std::mutex FMutex;
    std::atomic<std::size_t> FFirstUnread{0};  // changed under FMutex
    std::int32_t FReleasedTo;
};

}  // namespace qm
