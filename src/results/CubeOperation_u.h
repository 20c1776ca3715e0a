#pragma once
// An arithmetic operation between grids, or of a grid with a number, as the grid tools
// apply it: the kind of operation and its number.
#include <cstdint>

namespace qm {

enum TCubeOperationType : std::uint8_t {
    cosum,      // a + b
    comin,      // a - b
    comult,     // a * b
    codiv,      // a / b
    cosqrmin,   // (a - b)^2
    cominsqr,   // a^2 - b^2
    coave,      // (a + b) / 2
    comultby,   // a * value
    codivby,    // a / value
    coAbs,      // |a|
};

struct TCubeOperation {
    TCubeOperationType operationtype = cosum;
    double value = 0;
};

// The sum, difference and product of grids (value 0).
constexpr TCubeOperation StandSumOperation() noexcept { return {cosum, 0}; }
constexpr TCubeOperation StandMinOperation() noexcept { return {comin, 0}; }
constexpr TCubeOperation StandMultOperation() noexcept { return {comult, 0}; }

}  // namespace qm
