#pragma once
// Small vector helpers shared by the position-fitting units of varigeometry.
#include "foundation/geometry.h"

namespace qm::detail {

// Adds v to sum, turned round first when it points against the sum so far: summing
// normals or directions that have no sign of their own.
inline void AddAgreeing(TVect& sum, const TVect& v) {
    sum = ScalMult(v, sum) < 0 ? SubstrVects(sum, v) : SumVects(sum, v);
}

}  // namespace qm::detail
