// The errors raised by the typed arrays.
#include <string>

#include "foundation/arrays.h"
#include "foundation/qm_exception.h"

namespace qm::detail {

void RaiseNewCapacity(std::int64_t newcapacity) {
    throw Exception("NewCapacity=" + std::to_string(newcapacity));
}

void RaiseNewCount(std::int64_t newcount) {
    throw Exception("NewCount=" + std::to_string(newcount));
}

void RaiseBadIndex(std::int64_t index, std::int32_t count) {
    throw Exception("List index out of bounds (" + std::to_string(index) + "), count " +
                    std::to_string(count));
}

std::int32_t SumOfCounts(std::int64_t a, std::int64_t b) {
    const std::int64_t sum = a + b;
    if (sum < 0 || sum > 0x7FFFFFFF) RaiseNewCount(sum);
    return static_cast<std::int32_t>(sum);
}

}  // namespace qm::detail
