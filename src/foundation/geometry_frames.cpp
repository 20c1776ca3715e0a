// The marker squares of a dihedral angle.
#include "foundation/geometry.h"

namespace qm {

namespace {

// The unit vector perpendicular to bond (whose direction is the unit vector e), in the
// plane of bond and side, pointing to the side of side; false when side lies on the line
// of bond.
bool SideDirection(const TVect& bond, const TVect& e, const TVect& side, TVect& res) {
    const TVect n = VectMult(side, bond);
    const double r = n.VectRad();
    if (Equal(r, 0.0)) return false;
    // The frame with n along +z and e along +x has side on its -y half: -y = e x n.
    res = VectMult(e, MultVect(n, 1.0 / r));
    return true;
}

// A unit vector perpendicular to e, chosen without randomness.
TVect AnyPerpendicularTo(const TVect& e) {
    const double ax = std::fabs(e.x);
    const double ay = std::fabs(e.y);
    const double az = std::fabs(e.z);
    TVect axis{0.0, 0.0, 1.0};
    if (ax <= ay && ax <= az)
        axis = {1.0, 0.0, 0.0};
    else if (ay <= az)
        axis = {0.0, 1.0, 0.0};
    return NormalizedVect(VectMult(e, axis));
}

}  // namespace

void GetAngle2Planes(const TVect& coord1, const TVect& coord2, const TVect& coord3, const TVect& coord4,
                     TVect& pos11, TVect& pos12, TVect& pos21, TVect& pos22) {
    const TVect bond = SubstrVects(coord3, coord2);
    const double d = bond.VectRad();
    const TVect e = NormalizedVect(bond);

    TVect u1;
    TVect u4;
    const bool has1 = SideDirection(bond, e, SubstrVects(coord1, coord2), u1);
    const bool has4 = SideDirection(bond, e, SubstrVects(coord4, coord2), u4);
    // An atom on the line of the central bond defines no plane: its square then lies in
    // the plane of the other one, or in a fixed plane through the bond when neither has one.
    if (!has1) u1 = has4 ? u4 : AnyPerpendicularTo(e);
    if (!has4) u4 = u1;

    pos12 = SumVects(coord2, MultVect(u1, d));
    pos11 = SumVects(coord3, MultVect(u1, d));
    pos22 = SumVects(coord2, MultVect(u4, d));
    pos21 = SumVects(coord3, MultVect(u4, d));
}

}  // namespace qm
