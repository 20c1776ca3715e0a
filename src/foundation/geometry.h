#pragma once
// Three-dimensional geometry: vectors, 3 x 3 matrices (rotations, reflections, axis
// permutations), frames that move points into and out of a camera or symmetry frame,
// lattice-vector conversions, a few 2-D helpers, the Jacobi diagonalisation of a
// symmetric 3 x 3 matrix and the interpolation of rotations and frames.
//
// Matrix conventions of the whole program:
//  - TRotMatrix is stored row by row: row 0 = (ax, bx, cx), row 1 = (ay, by, cy),
//    row 2 = (az, bz, cz); its columns a, b, c are the lattice vectors of a cell.
//  - RotateVect(v, M) = M * v, UnderRotateVect(v, M) = M^T * v.
//  - MultMatrixes(A, B) = B * A: the matrix that applies A first and then B.
//  - Rotations are right-handed, angles in radians.
//
// Everything is a value computation: records in, records out, no allocation.
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>

#include "foundation/simplefuncs.h"

namespace qm {

// ---------------------------------------------------------------------------------
// Constants
// ---------------------------------------------------------------------------------

inline constexpr double DegreesPerRad = 57.29577951308232;  // 180 / pi
inline constexpr double MaxSafeFloat = 1e10;
inline constexpr double BiggestFloat = 1e90;

// ---------------------------------------------------------------------------------
// Records
// ---------------------------------------------------------------------------------

// A point or direction.
struct TVect {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    double VectRad() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr double VectRad2() const { return x * x + y * y + z * z; }
    // True when every component has an absolute value of at most 1e-10.
    bool IsNil() const {
        return std::fabs(x) <= 1e-10 && std::fabs(y) <= 1e-10 && std::fabs(z) <= 1e-10;
    }
    constexpr TVect MinVect() const { return {-x, -y, -z}; }
    constexpr TVect GetMultVect(double multcoef) const {
        return {x * multcoef, y * multcoef, z * multcoef};
    }

    friend constexpr bool operator==(const TVect&, const TVect&) = default;
};

// The same three numbers as an array (x, y, z).
using TVect1 = std::array<double, 3>;

// A screen position with depth.
struct TVPos {
    double vx = 0.0;
    double vy = 0.0;
    double z = 0.0;

    friend constexpr bool operator==(const TVPos&, const TVPos&) = default;
};

struct TVect2d {
    double x = 0.0;
    double y = 0.0;

    friend constexpr bool operator==(const TVect2d&, const TVect2d&) = default;
};

struct TVectorInt {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;

    constexpr TVect GetAsVect() const {
        return {static_cast<double>(x), static_cast<double>(y), static_cast<double>(z)};
    }

    friend constexpr bool operator==(const TVectorInt&, const TVectorInt&) = default;
};

// A square of pixels: left, top, side.
struct TSquare {
    std::int32_t begx = 0;
    std::int32_t begy = 0;
    std::int32_t size = 0;

    friend constexpr bool operator==(const TSquare&, const TSquare&) = default;
};

// 3 x 3 matrix stored row by row (see the conventions at the top).
struct TRotMatrix {
    double ax = 0.0, bx = 0.0, cx = 0.0;
    double ay = 0.0, by = 0.0, cy = 0.0;
    double az = 0.0, bz = 0.0, cz = 0.0;

    // The columns a, b, c into vects[0..2].
    constexpr void GetAsLatticeVects(std::array<TVect, 3>& vects) const {
        vects[0] = {ax, ay, az};
        vects[1] = {bx, by, bz};
        vects[2] = {cx, cy, cz};
    }
    // vects[0..2] become the columns a, b, c.
    constexpr void SetLatticeVects(const std::array<TVect, 3>& vects) {
        ax = vects[0].x; ay = vects[0].y; az = vects[0].z;
        bx = vects[1].x; by = vects[1].y; bz = vects[1].z;
        cx = vects[2].x; cy = vects[2].y; cz = vects[2].z;
    }

    friend constexpr bool operator==(const TRotMatrix&, const TRotMatrix&) = default;
};

// The same matrix indexed [row][column].
using TRotMatrixAsArr = std::array<std::array<double, 3>, 3>;

// Integer matrix stored column by column.
struct TRotMatrixInt {
    std::int32_t ax = 0, ay = 0, az = 0;
    std::int32_t bx = 0, by = 0, bz = 0;
    std::int32_t cx = 0, cy = 0, cz = 0;

    // Each number goes to the TRotMatrix field of the same name.
    constexpr TRotMatrix GetAsRotMat() const {
        TRotMatrix m;
        m.ax = ax; m.ay = ay; m.az = az;
        m.bx = bx; m.by = by; m.bz = bz;
        m.cx = cx; m.cy = cy; m.cz = cz;
        return m;
    }

    friend constexpr bool operator==(const TRotMatrixInt&, const TRotMatrixInt&) = default;
};

// The lattice vectors a, b, c of a cell.
struct TLatticeVects {
    std::array<TVect, 3> vects{};

    friend constexpr bool operator==(const TLatticeVects&, const TLatticeVects&) = default;
};

// A frame (camera, view, animation key): world point p has the frame coordinates
// rotmatrix * (p - pos).
struct TPosition {
    TVect pos;
    TRotMatrix rotmatrix;

    friend constexpr bool operator==(const TPosition&, const TPosition&) = default;
};

// A shift followed by a rotation: p becomes rotmatrix * (p + pos).
struct TTranslation {
    TVect pos;
    TRotMatrix rotmatrix;

    constexpr TVect MoveRotateVect(const TVect& vect) const;

    friend constexpr bool operator==(const TTranslation&, const TTranslation&) = default;
};

// ---------------------------------------------------------------------------------
// Vectors
// ---------------------------------------------------------------------------------

constexpr TVect Vector(double x, double y, double z) { return {x, y, z}; }
constexpr TVect NilVect() { return {0.0, 0.0, 0.0}; }
constexpr TVPos NilVPos() { return {0.0, 0.0, 0.0}; }

constexpr void DivideVect(const TVect& vect, double& x, double& y, double& z) {
    x = vect.x;
    y = vect.y;
    z = vect.z;
}

constexpr TVect SumVects(const TVect& vect1, const TVect& vect2) {
    return {vect1.x + vect2.x, vect1.y + vect2.y, vect1.z + vect2.z};
}
constexpr TVect SubstrVects(const TVect& vect1, const TVect& vect2) {
    return {vect1.x - vect2.x, vect1.y - vect2.y, vect1.z - vect2.z};
}
constexpr TVect MinVect(const TVect& vect) { return {-vect.x, -vect.y, -vect.z}; }
constexpr TVect MultVect(const TVect& vect, double value) {
    return {vect.x * value, vect.y * value, vect.z * value};
}
constexpr TVect MidOfVects(const TVect& vect1, const TVect& vect2) {
    return {(vect1.x + vect2.x) * 0.5, (vect1.y + vect2.y) * 0.5, (vect1.z + vect2.z) * 0.5};
}
constexpr double ScalMult(const TVect& vect1, const TVect& vect2) {
    return vect1.x * vect2.x + vect1.y * vect2.y + vect1.z * vect2.z;
}
// Cross product.
constexpr TVect VectMult(const TVect& vect1, const TVect& vect2) {
    return {vect1.y * vect2.z - vect2.y * vect1.z,
            vect2.x * vect1.z - vect1.x * vect2.z,
            vect1.x * vect2.y - vect2.x * vect1.y};
}

constexpr double CoordsDist2(const TVect& pos1, const TVect& pos2) {
    const double dx = pos1.x - pos2.x;
    const double dy = pos1.y - pos2.y;
    const double dz = pos1.z - pos2.z;
    return dx * dx + dy * dy + dz * dz;
}
constexpr double CoordsRange2(const TVect& pos1, const TVect& pos2) { return CoordsDist2(pos1, pos2); }
inline double CoordsDist(const TVect& pos1, const TVect& pos2) { return std::sqrt(CoordsDist2(pos1, pos2)); }
inline double CoordsRange(const TVect& pos1, const TVect& pos2) { return CoordsDist(pos1, pos2); }

// vect divided by its length; a vector of length within 1e-10 of 0 gives (0, 0, 1).
inline TVect NormalizedVect(const TVect& vect) {
    const double r = vect.VectRad();
    if (Equal(r, 0.0)) return {0.0, 0.0, 1.0};
    return {vect.x / r, vect.y / r, vect.z / r};
}

// vect scaled to the length newrad; a zero vector stays zero.
inline TVect SetVectRad(const TVect& vect, double newrad) {
    return MultVect(vect, newrad / Safe(vect.VectRad()));
}

// Each component (r - 0.5) * 1e-10 with a fresh uniform r.
TVect SmallRandomVect();

// vect turned about z by value.
inline TVect RotateVectByz(const TVect& vect, double value) {
    const double c = std::cos(value);
    const double s = std::sin(value);
    return {vect.x * c - vect.y * s, vect.y * c + vect.x * s, vect.z};
}

// The angle 0..pi between the two directions (a zero vector counts as +z).
inline double VectsAngle(const TVect& vect1, const TVect& vect2) {
    double d = ScalMult(NormalizedVect(vect1), NormalizedVect(vect2));
    if (d > 1.0) d = 1.0;
    if (d < -1.0) d = -1.0;
    return std::acos(d);
}
inline double CoordsAngle(const TVect& pos1, const TVect& centpos, const TVect& pos2) {
    return VectsAngle(SubstrVects(pos1, centpos), SubstrVects(pos2, centpos));
}
// Dihedral angle pos1-pos2-pos3-pos4 in (-pi, pi].
double CoordsAngle2(const TVect& pos1, const TVect& pos2, const TVect& pos3, const TVect& pos4);

// |vect1|^2 * vect2 - (vect1 . vect2) * vect1: the part of vect2 perpendicular to vect1,
// scaled by |vect1|^2.
constexpr TVect GetThirdVect(const TVect& vect1, const TVect& vect2) {
    const double r2 = vect1.VectRad2();
    const double m = ScalMult(vect1, vect2);
    return {r2 * vect2.x - m * vect1.x, r2 * vect2.y - m * vect1.y, r2 * vect2.z - m * vect1.z};
}
// Unit vector in the plane of the two vectors at angle from vect1 towards vect2.
TVect GetAngleVect(const TVect& vect1, const TVect& vect2, double angle);
// The mirror image of the direction of vect1 in the line of vect2, as a unit vector.
TVect GetNextAngleVect(const TVect& vect1, const TVect& vect2);
// Unit normal of the triangle that does not point towards posfrom.
TVect GetTriangleNormVect(const TVect& pos1, const TVect& pos2, const TVect& pos3, const TVect& posfrom);
// Unit normal of the two vectors; parallel vectors get a random perpendicular.
TVect NormVect(const TVect& vect1, const TVect& vect2);

inline bool TwoVectsAreParallel(const TVect& vect1, const TVect& vect2) {
    return VectMult(vect1, vect2).IsNil();
}
// Parallel or antiparallel within 0.01 rad.
bool TwoVectsAreNearlyParallelOrPenp(const TVect& vect1, const TVect& vect2);

// Distance from coordpos to the infinite line through vectpos1 and vectpos2.
double DistBetweenVectorAndCoord(const TVect& vectpos1, const TVect& vectpos2, const TVect& coordpos);
// Distance (never negative) from coordpos to the plane through planepos1 with normal planenorm.
double DistBetweenPlaneAndCoord(const TVect& planepos1, const TVect& planenorm, const TVect& coordpos);

// r = sqrt(x^2 + y^2), a = atan2(y, x); both 0 when they cannot be computed.
void RecountToPolar(double x, double y, double& r, double& a);

constexpr TVect1 VectToVect1(const TVect& vect) { return {vect.x, vect.y, vect.z}; }
constexpr TVect Vect1ToVect(const TVect1& vect) { return {vect[0], vect[1], vect[2]}; }

// ---------------------------------------------------------------------------------
// 2-D
// ---------------------------------------------------------------------------------

constexpr TVect2d Vector2d(double x, double y) { return {x, y}; }
constexpr TVect2d Vect2dFromVPos(const TVPos& pos) { return {pos.vx, pos.vy}; }
inline double Vects2dDist(const TVect2d& vect1, const TVect2d& vect2) {
    const double dx = vect1.x - vect2.x;
    const double dy = vect1.y - vect2.y;
    return SafeSqrt(dx * dx + dy * dy);
}
// vect2 - vect1 (first argument minus second).
constexpr TVect2d Substr2dVects(const TVect2d& vect2, const TVect2d& vect1) {
    return {vect2.x - vect1.x, vect2.y - vect1.y};
}
constexpr TVect2d MulTVect2d(const TVect2d& vect, double k) { return {vect.x * k, vect.y * k}; }
constexpr TVect2d Min2dVect(const TVect2d& vect) { return {-vect.x, -vect.y}; }
constexpr double ScalMulTVect2ds(const TVect2d& vect1, const TVect2d& vect2) {
    return vect1.x * vect2.x + vect1.y * vect2.y;
}
// vect divided by its length; a zero vector gives (0, 0).
TVect2d Normalize2dVect(const TVect2d& vect);
// vect times 1 / length; a zero vector gives (0, 0).
TVect2d Normalized2dVect(const TVect2d& vect);
// The counter-clockwise angle in [0, 2 pi) that turns vect1 onto vect2.
double AngleToRotate2dVects(const TVect2d& vect1, const TVect2d& vect2);
constexpr TPoint CentOfSquare(const TSquare& square) {
    return {square.begx + square.size / 2, square.begy + square.size / 2};
}
constexpr TPoint SumPoints(const TPoint& point1, const TPoint& point2) {
    return {point1.x + point2.x, point1.y + point2.y};
}
constexpr TPoint SubstrPoints(const TPoint& point1, const TPoint& point2) {
    return {point1.x - point2.x, point1.y - point2.y};
}

// ---------------------------------------------------------------------------------
// Matrices
// ---------------------------------------------------------------------------------

constexpr TRotMatrix BlankMatrix() { return {1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0}; }
constexpr TRotMatrix NilMatrix() { return {}; }

constexpr TRotMatrixAsArr MatToMatAsArr(const TRotMatrix& m) {
    return {{{m.ax, m.bx, m.cx}, {m.ay, m.by, m.cy}, {m.az, m.bz, m.cz}}};
}
constexpr TRotMatrix MatAsArrToMat(const TRotMatrixAsArr& m) {
    return {m[0][0], m[0][1], m[0][2], m[1][0], m[1][1], m[1][2], m[2][0], m[2][1], m[2][2]};
}

// matrix * vect.
constexpr TVect RotateVect(const TVect& vect, const TRotMatrix& m) {
    return {m.ax * vect.x + m.bx * vect.y + m.cx * vect.z,
            m.ay * vect.x + m.by * vect.y + m.cy * vect.z,
            m.az * vect.x + m.bz * vect.y + m.cz * vect.z};
}
// matrix^T * vect (the inverse of a rotation).
constexpr TVect UnderRotateVect(const TVect& vect, const TRotMatrix& m) {
    return {m.ax * vect.x + m.ay * vect.y + m.az * vect.z,
            m.bx * vect.x + m.by * vect.y + m.bz * vect.z,
            m.cx * vect.x + m.cy * vect.y + m.cz * vect.z};
}

// True when each element differs from the identity's by less than 1e-10.
bool MatrixIsBlank(const TRotMatrix& matrix);

// Transpose.
constexpr TRotMatrix UnderMatrix(const TRotMatrix& m) {
    return {m.ax, m.ay, m.az, m.bx, m.by, m.bz, m.cx, m.cy, m.cz};
}
constexpr TRotMatrixAsArr UnderMatrix(const TRotMatrixAsArr& m) {
    return {{{m[0][0], m[1][0], m[2][0]}, {m[0][1], m[1][1], m[2][1]}, {m[0][2], m[1][2], m[2][2]}}};
}
constexpr TRotMatrix TransponatedMatrix(const TRotMatrix& m) { return UnderMatrix(m); }
constexpr TRotMatrixAsArr TransponatedMatrix(const TRotMatrixAsArr& m) { return UnderMatrix(m); }

// matrix2 * matrix1: the matrix that applies matrix1 first and then matrix2.
constexpr TRotMatrix MultMatrixes(const TRotMatrix& m1, const TRotMatrix& m2) {
    TRotMatrix r;
    r.ax = m2.ax * m1.ax + m2.bx * m1.ay + m2.cx * m1.az;
    r.bx = m2.ax * m1.bx + m2.bx * m1.by + m2.cx * m1.bz;
    r.cx = m2.ax * m1.cx + m2.bx * m1.cy + m2.cx * m1.cz;
    r.ay = m2.ay * m1.ax + m2.by * m1.ay + m2.cy * m1.az;
    r.by = m2.ay * m1.bx + m2.by * m1.by + m2.cy * m1.bz;
    r.cy = m2.ay * m1.cx + m2.by * m1.cy + m2.cy * m1.cz;
    r.az = m2.az * m1.ax + m2.bz * m1.ay + m2.cz * m1.az;
    r.bz = m2.az * m1.bx + m2.bz * m1.by + m2.cz * m1.bz;
    r.cz = m2.az * m1.cx + m2.bz * m1.cy + m2.cz * m1.cz;
    return r;
}
constexpr TRotMatrixAsArr MultMatrixes(const TRotMatrixAsArr& m1, const TRotMatrixAsArr& m2) {
    TRotMatrixAsArr r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[i][j] = m2[i][0] * m1[0][j] + m2[i][1] * m1[1][j] + m2[i][2] * m1[2][j];
    return r;
}

// Rx(value) * matrix, Ry(value) * matrix, Rz(value) * matrix: the turn is applied after
// the given matrix.
TRotMatrix RotateMatrixByx(const TRotMatrix& matrix, double value);
TRotMatrix RotateMatrixByy(const TRotMatrix& matrix, double value);
TRotMatrix RotateMatrixByz(const TRotMatrix& matrix, double value);
// Rz(angle).
TRotMatrix ZAxisRotationMatrix(double angle);
// Rz(gamma) * Ry(beta) * Rz(alpha), each about the fixed axes.
TRotMatrix EulerMatrix(double alpha, double beta, double gamma);
// Fifteen turns about x, y, z by random angles.
TRotMatrix GetRandomMatrix();
// The fifteen numbers GetRandomMatrix draws, in its order, and the matrix it makes of
// them: a search can draw its orientations in sequence and make them elsewhere.
using TRandomMatrixDraws = std::array<double, 15>;
TRandomMatrixDraws DrawRandomMatrix();
TRotMatrix RandomMatrixFromDraws(const TRandomMatrixDraws& draws);

// The axis permutation: newxyz[i] is the old axis that becomes new axis i; odd
// permutations negate the axis that keeps its place, so every result is a proper rotation.
constexpr TRotMatrix AxesChangeMatrix(const std::array<std::int32_t, 3>& newxyz) {
    TRotMatrixAsArr m{};
    for (int i = 0; i < 3; ++i)
        if (newxyz[i] >= 0 && newxyz[i] <= 2) m[i][newxyz[i]] = 1.0;
    if (newxyz[0] == 0 && newxyz[1] != 1) m[0][0] = -1.0;
    if (newxyz[1] == 1 && newxyz[0] != 0) m[1][1] = -1.0;
    if (newxyz[2] == 2 && newxyz[0] != 0) m[2][2] = -1.0;
    return MatAsArrToMat(m);
}

// The rotation that turns vect onto +z (the identity for a zero vector).
TRotMatrix UnderMatrixToVect(const TVect& vect);
// The rotation that turns vect onto +x (the identity for a zero vector).
TRotMatrix UnderMatrixToVectForX(const TVect& vect);
// res := the rotation that turns vect1 onto +x and vect2 into the xy plane on the +y side;
// true when vect3 then has z >= -1e-10.
bool UnderMatrixToVectsForXY(const TVect& vect1, const TVect& vect2, const TVect& vect3, TRotMatrix& res);
// Turns +z onto the direction of vect.
TRotMatrix MatrixToVect(const TVect& vect);
// Right-handed rotation by angle about axisvect (Rz(angle) for a zero axis).
TRotMatrix AxisRotationMatrix(const TVect& axisvect, double angle);
// Rotation by angle about axisvect combined with the reflection in the plane
// perpendicular to it.
TRotMatrix SAxisRotationMatrix(const TVect& axisvect, double angle);
// Reflection in the plane through the origin with the normal planeparams.
TRotMatrix PlaneReflectionMatrix(const TVect& planeparams);
// Rotation by newvalue about the normal of the two vectors, a positive value turning
// firstvect towards finishedvect.
TRotMatrix MatrixToRotation(const TVect& firstvect, const TVect& finishedvect, double newvalue);
// Turns the direction of firstvect onto that of finishedvect.
TRotMatrix MatrixToRotateVect(const TVect& firstvect, const TVect& finishedvect);
// matrix^T * (0, 0, 1): the world direction of the frame's z axis.
constexpr TVect MatrixOrientation(const TRotMatrix& matrix) {
    return UnderRotateVect({0.0, 0.0, 1.0}, matrix);
}
constexpr double GetMatrixDet(const TRotMatrix& m) {
    return m.ax * (m.by * m.cz - m.cy * m.bz) - m.bx * (m.ay * m.cz - m.cy * m.az) +
           m.cx * (m.ay * m.bz - m.by * m.az);
}
// The smallest n in 1..20 with matrix^n the identity; 0 when there is none.
std::int32_t GetMatrixOrder(const TRotMatrix& matrix);
// The inverse of a general matrix; throws Exception ("Division by zero") for a singular one.
TRotMatrix UnderAnyMatrix(const TRotMatrix& matrix);
TRotMatrixAsArr UnderAnyMatrix(const TRotMatrixAsArr& matrix);

// The matrix whose columns are a, b, c: matrix * fractional = Cartesian.
TRotMatrix GetFracToCartRotMatrixFromLatVects(const TLatticeVects& latvects);
// Cartesian to fractional (UnderAnyMatrix of the above; throws for a degenerate cell).
TRotMatrix GetCartToFracRotMatrixFromLatVects(const TLatticeVects& latvects);

// Reads a TRotMatrixInt from three lines of three integers each, one column per line.
bool GetRotMatIntFromStrings(std::span<const std::string> strings, TRotMatrixInt& res);

// Whether two fractional positions denote the same place of a periodic crystal.
bool FracCoordsEqual(const TVect& coord1, const TVect& coord2, double mindist, bool checkz);

// ---------------------------------------------------------------------------------
// Frames
// ---------------------------------------------------------------------------------

// R * (vect - p): world to frame.
constexpr TVect MoveRotateVect(const TVect& vect, const TPosition& position) {
    return RotateVect(SubstrVects(vect, position.pos), position.rotmatrix);
}
// R^T * vect + p: frame to world.
constexpr TVect UnderMoveRotateVect(const TVect& vect, const TPosition& position) {
    return SumVects(UnderRotateVect(vect, position.rotmatrix), position.pos);
}
// R * (vect + p).
constexpr TVect MoveRotateVect(const TVect& vect, const TTranslation& translation) {
    return RotateVect(SumVects(vect, translation.pos), translation.rotmatrix);
}
constexpr TVect TTranslation::MoveRotateVect(const TVect& vect) const {
    return RotateVect(SumVects(vect, pos), rotmatrix);
}
// R * (vect - p) + p: vect turned by R about the point p.
constexpr TVect RotateVectToPos(const TVect& vect, const TPosition& position) {
    return SumVects(RotateVect(SubstrVects(vect, position.pos), position.rotmatrix), position.pos);
}
// The translation with the same R and shift R^T * p - p: turns a point by R about p.
constexpr TTranslation RotateVectAroundPosTranslation(const TTranslation& translation) {
    return {SubstrVects(UnderRotateVect(translation.pos, translation.rotmatrix), translation.pos),
            translation.rotmatrix};
}
// The frame moved by a vector given in frame coordinates.
constexpr TPosition MovePositionView(const TPosition& position, const TVect& vect) {
    return {SumVects(position.pos, UnderRotateVect(vect, position.rotmatrix)), position.rotmatrix};
}
// The inverse frame: matrix R^T, shift -(R * p).
constexpr TPosition UnderPosition(const TPosition& position) {
    return {MinVect(RotateVect(position.pos, position.rotmatrix)), UnderMatrix(position.rotmatrix)};
}
// The inverse: matrix R^T, shift -(R * p).
constexpr TTranslation UnderTranslation(const TTranslation& translation) {
    return {MinVect(RotateVect(translation.pos, translation.rotmatrix)), UnderMatrix(translation.rotmatrix)};
}
// The two squares of side |coord3 - coord2| that mark the dihedral angle
// coord1-coord2-coord3-coord4: coord2, coord3, pos11, pos12 in the plane of coord1 and
// coord2, coord3, pos21, pos22 in the plane of coord4.
void GetAngle2Planes(const TVect& coord1, const TVect& coord2, const TVect& coord3, const TVect& coord4,
                     TVect& pos11, TVect& pos12, TVect& pos21, TVect& pos22);

// ---------------------------------------------------------------------------------
// Matrix algorithms and interpolation
// ---------------------------------------------------------------------------------

// The plane rotation of the Jacobi method: the identity with [p][p] = [q][q] = cos ang,
// [p][q] = sin ang and [q][p] = -sin ang ([row][column]).
TRotMatrix JacRotMatrix(std::int32_t p, std::int32_t q, double ang);
// Columns of the result: the unit eigenvectors of the symmetric matrix; eigen gets their
// eigenvalues, sorted by absolute value (ascending or descending). Throws Exception
// ("JACOBI DIAGONALIZATION FAILS") when the iteration does not converge.
TRotMatrix JacDiagonalizeMatrix(const TRotMatrix& matrix, TVect& eigen, bool sortascend);
// A rotation going from the identity (power 0) to matrix (power 1).
TRotMatrix RotMatrixInPower(const TRotMatrix& matrix, double power);
// matrix1 at coef2 = 0, matrix2 at coef2 = 1.
TRotMatrix MiddleRotMatrix(const TRotMatrix& matrix1, const TRotMatrix& matrix2, double coef2);
// The frame between two frames; rotcent is seen at the interpolated frame coordinates.
TPosition MiddlePosition(const TPosition& position1, const TPosition& position2, const TVect& rotcent,
                         double coef2);
// The angle between the two frames' viewing directions.
double AngleBetweenPositions(const TPosition& position1, const TPosition& position2);

// ---------------------------------------------------------------------------------
// Globals
// ---------------------------------------------------------------------------------

// The six axis orders (0,1,2), (0,2,1), (1,0,2), (1,2,0), (2,0,1), (2,1,0) as proper
// rotations, in the order the point-group and best-view code tries them.
inline constexpr std::array<TRotMatrix, 6> axeschangevariants = {
    AxesChangeMatrix({0, 1, 2}), AxesChangeMatrix({0, 2, 1}), AxesChangeMatrix({1, 0, 2}),
    AxesChangeMatrix({1, 2, 0}), AxesChangeMatrix({2, 0, 1}), AxesChangeMatrix({2, 1, 0})};

// Writable sinks for output parameters a caller ignores.
inline TVect UnusedVect;
inline TRotMatrix UnusedRotMatrix;

}  // namespace qm
