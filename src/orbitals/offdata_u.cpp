// The polygon-mesh model: sizing and clearing.
#include "orbitals/offdata_u.h"

#include <string>

#include "foundation/qm_exception.h"

namespace qm {

void TOffData::SetFacesCount(std::int32_t n) {
    if (n < 0) throw Exception("NewCount=" + std::to_string(n));
    FFaces.resize(static_cast<std::size_t>(n));
    FFacesCount = n;
}

void TOffData::Clear() {
    FVertices.Clear();
    FNormals.Clear();
    FFaces.clear();
    FFacesCount = 0;
    FSignificantReadError = false;
    FHasPlanes = false;
}

}  // namespace qm
