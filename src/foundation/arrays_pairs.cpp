// The value-pointer pair arrays and the duplicate marking of integer keys.
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "foundation/arrays.h"
#include "foundation/qm_exception.h"
#include "foundation/simplefuncs.h"

namespace qm {

TDoubleWithPointer GetDoubleWithPointer(double doubl, void* point) { return {doubl, point}; }

// ---------------------------------------------------------------------------------------
// TDoubleWithPointerArray

void TDoubleWithPointerArray::Clear() {
    SetCount(0);
    SetCapacity(0);
}

void TDoubleWithPointerArray::SetCapacity(std::int32_t newcapacity) { ReallocBlock(newcapacity); }

void TDoubleWithPointerArray::SetCount(std::int32_t newcount) {
    if (newcount < 0) detail::RaiseNewCount(newcount);
    if (fcapacity < newcount) SetCapacity(newcount);
    fcount = newcount;
}

void TDoubleWithPointerArray::Grow() { GrowBlock(1000); }

void TDoubleWithPointerArray::Add(const TDoubleWithPointer& value) {
    const std::int32_t newcount = detail::SumOfCounts(fcount, 1);
    while (fcapacity < newcount) Grow();
    fcount = newcount;
    fitems[fcount - 1] = value;
}

void TDoubleWithPointerArray::Add(double val, void* point) { Add(GetDoubleWithPointer(val, point)); }

// ---------------------------------------------------------------------------------------
// TIntWithPointerArray

void TIntWithPointerArray::Clear() {
    SetCount(0);
    SetCapacity(0);
}

void TIntWithPointerArray::SetCapacity(std::int32_t newcapacity) { ReallocBlock(newcapacity); }

void TIntWithPointerArray::SetCount(std::int32_t newcount) {
    if (newcount < 0) detail::RaiseNewCount(newcount);
    if (fcapacity < newcount) SetCapacity(newcount);
    fcount = newcount;
}

void TIntWithPointerArray::Grow() { GrowBlock(1000); }

void TIntWithPointerArray::Add(const TIntWithPointer& value) {
    while (fcount >= fcapacity) Grow();
    SetCount(fcount + 1);
    fitems[fcount - 1] = value;
}

void TIntWithPointerArray::Add(std::int32_t val, void* point) { Add(TIntWithPointer{val, point}); }

std::optional<TBoolArray> TIntWithPointerArray::QQRemoveRepeatingValues(
    std::int32_t intervalscount, const TDoubleArray& kriterias, bool removebiggerkriterias,
    const TPercentOutProc& progressshowproccancel, double begperc, double allperc) const {
    const std::int32_t n = fcount;
    if (kriterias.Count() < n)
        throw Exception("QQRemoveRepeatingValues: " + std::to_string(kriterias.Count()) +
                        " criteria for " + std::to_string(n) + " values");
    TBoolArray result;
    if (n == 0) return result;

    const std::int64_t intervals = std::max<std::int64_t>(std::min(intervalscount, n / 5 + 1), 1);
    std::int64_t kmin = std::numeric_limits<std::int32_t>::max();
    std::int64_t kmax = std::numeric_limits<std::int32_t>::min();
    for (const auto& pair : *this) {
        kmin = std::min<std::int64_t>(kmin, pair.val);
        kmax = std::max<std::int64_t>(kmax, pair.val);
    }
    const std::int64_t range = kmax - kmin;
    std::int64_t width = range / intervals;
    if (width < 2) width = 1;
    const std::int64_t buckets = range / width + 2;
    const auto bucketOf = [&](std::int32_t i) {
        return static_cast<std::size_t>((fitems[i].val - kmin) / width);
    };

    // Buckets in two passes: counts, then the pair indices in increasing order.
    std::vector<std::int32_t> start(static_cast<std::size_t>(buckets) + 1, 0);
    for (std::int32_t i = 0; i < n; ++i) ++start[bucketOf(i) + 1];
    for (std::size_t b = 0; b + 1 < start.size(); ++b) start[b + 1] += start[b];
    std::vector<std::int32_t> members(static_cast<std::size_t>(n));
    {
        std::vector<std::int32_t> fill(start.begin(), start.end() - 1);
        for (std::int32_t i = 0; i < n; ++i) members[fill[bucketOf(i)]++] = i;
    }

    std::vector<bool> dropped(static_cast<std::size_t>(n), false);
    for (std::int64_t b = 0; b < buckets; ++b) {
        const std::int32_t first = start[b];
        const std::int32_t last = start[b + 1];
        for (std::int32_t k = first; k + 1 < last; ++k) {
            const std::int32_t i = members[k];
            if (dropped[i]) continue;
            for (std::int32_t l = k + 1; l < last; ++l) {
                const std::int32_t j = members[l];
                if (dropped[j] || fitems[i].val != fitems[j].val) continue;
                if ((kriterias[i] > kriterias[j]) == removebiggerkriterias) {
                    dropped[i] = true;
                    break;
                }
                dropped[j] = true;
            }
        }
        if (progressshowproccancel &&
            progressshowproccancel(begperc + allperc * (static_cast<double>(b) /
                                                         Safe(static_cast<double>(buckets - 1)))))
            return std::nullopt;
    }

    result.SetCount(n);
    for (std::int32_t i = 0; i < n; ++i) result[i] = dropped[i];
    return result;
}

}  // namespace qm
