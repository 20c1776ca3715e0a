// The installed hand-offs of the ORCA readers.
#include "readers/orca/orca_handoffs.h"

#include <utility>

namespace qm {

namespace {

TOrcaHandOffs& HandOffs() {
    static TOrcaHandOffs handoffs;
    return handoffs;
}

}  // namespace

TOrcaHandOffs SetOrcaHandOffs(TOrcaHandOffs handoffs) { return std::exchange(HandOffs(), std::move(handoffs)); }

const TOrcaHandOffs& OrcaHandOffs() noexcept { return HandOffs(); }

}  // namespace qm
