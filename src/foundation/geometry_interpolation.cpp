// Fractional powers of rotations and the frames between two frames, for smooth
// animation from one view to another.
#include "foundation/geometry.h"

namespace qm {

namespace {

bool AllFinite(const TRotMatrix& m) {
    return std::isfinite(m.ax) && std::isfinite(m.bx) && std::isfinite(m.cx) && std::isfinite(m.ay) &&
           std::isfinite(m.by) && std::isfinite(m.cy) && std::isfinite(m.az) && std::isfinite(m.bz) &&
           std::isfinite(m.cz);
}

}  // namespace

TRotMatrix RotMatrixInPower(const TRotMatrix& matrix, double power) {
    if (Equal(power, 0.0)) return BlankMatrix();
    if (Equal(power, 1.0)) return matrix;
    if (MatrixIsBlank(matrix)) return BlankMatrix();
    if (!AllFinite(matrix) || !std::isfinite(power)) return BlankMatrix();

    constexpr TVect ez{0.0, 0.0, 1.0};
    constexpr TVect ex{1.0, 0.0, 0.0};
    // Swing: the turn that takes the z axis to where matrix sends it.
    const TVect z1 = RotateVect(ez, matrix);
    const TVect axis1 = NormVect(ez, z1);
    const double ang1 = VectsAngle(ez, z1);
    const TRotMatrix axismatrix1 = AxisRotationMatrix(axis1, ang1);
    // Twist: what is left, a turn about z.
    const TRotMatrix tmpmatrix = MultMatrixes(matrix, UnderMatrix(axismatrix1));
    const TVect x1 = RotateVect(ex, tmpmatrix);
    double ang2 = VectsAngle(x1, ex);
    if (x1.y < 0) ang2 = -ang2;

    const TRotMatrix res = MultMatrixes(AxisRotationMatrix(ez, ang2 * power), AxisRotationMatrix(axis1, ang1 * power));
    if (!AllFinite(res)) return BlankMatrix();
    return res;
}

TRotMatrix MiddleRotMatrix(const TRotMatrix& matrix1, const TRotMatrix& matrix2, double coef2) {
    // matrix2 * matrix1^T is the turn from matrix1 to matrix2.
    const TRotMatrix step = MultMatrixes(UnderMatrix(matrix1), matrix2);
    return MultMatrixes(matrix1, RotMatrixInPower(step, coef2));
}

TPosition MiddlePosition(const TPosition& position1, const TPosition& position2, const TVect& rotcent,
                         double coef2) {
    if (Equal(coef2, 0.0)) return position1;
    if (Equal(coef2, 1.0)) return position2;
    TPosition res;
    res.rotmatrix = MiddleRotMatrix(position1.rotmatrix, position2.rotmatrix, coef2);
    const TVect rotcentpos1 = MoveRotateVect(rotcent, position1);
    const TVect rotcentpos2 = MoveRotateVect(rotcent, position2);
    const TVect midrotcentpos = SumVects(MultVect(rotcentpos1, 1.0 - coef2), MultVect(rotcentpos2, coef2));
    // The new frame sees rotcent exactly at midrotcentpos.
    res.pos = SubstrVects(rotcent, UnderRotateVect(midrotcentpos, res.rotmatrix));
    return res;
}

double AngleBetweenPositions(const TPosition& position1, const TPosition& position2) {
    return VectsAngle(MatrixOrientation(position1.rotmatrix), MatrixOrientation(position2.rotmatrix));
}

}  // namespace qm
