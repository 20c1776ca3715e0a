#include "results/AtomPropHeaders_u.h"

#include <string>

#include "foundation/qm_exception.h"

namespace qm {

void PrepareAtomPropHeaders() noexcept {}

TAtomPropHeaderVariants GetAtomPropHeaderVariants(std::int32_t kind) {
    if (kind < 0 || kind >= AtomPropKindsCount)
        throw Exception("Incorrect population section kind: " + std::to_string(kind));
    TAtomPropHeaderVariants result;
    for (std::int32_t v = 0; v < AtomPropVariantsCount; ++v) {
        const TAtomPropHeader& h = AtomPropHeaders[static_cast<std::size_t>(AtomPropKindsCount * v + kind)];
        result.strings[static_cast<std::size_t>(v)] = h.str;
        result.columns[static_cast<std::size_t>(v)] = h.pos;
    }
    return result;
}

}  // namespace qm
