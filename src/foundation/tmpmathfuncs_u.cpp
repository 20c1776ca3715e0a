#include "foundation/tmpmathfuncs_u.h"

namespace qm {

bool GAMJACDIA(std::span<const double, 6> F, TRotMatrix& res, TVect& eigen, bool sortascend) {
    TRotMatrix full;
    full.ax = F[0];
    full.bx = F[1];
    full.cx = F[3];
    full.ay = F[1];
    full.by = F[2];
    full.cy = F[4];
    full.az = F[3];
    full.bz = F[4];
    full.cz = F[5];
    TVect values;
    res = JacDiagonalizeMatrix(full, values, sortascend);
    eigen = values;
    return true;
}

}  // namespace qm
