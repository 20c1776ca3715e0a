// Matrices of the geometry unit: elementary turns, the rotations, reflections and
// improper rotations built on an axis, the matrix order and the general inverse.
#include <numbers>
#include <utility>

#include "foundation/geometry.h"
#include "foundation/qm_exception.h"
#include "platform/random_source.h"

namespace qm {

namespace {

// arcsin with its argument held to [-1, 1], so that rounding never yields NaN.
double ClampedAsin(double x) {
    if (x > 1.0) x = 1.0;
    if (x < -1.0) x = -1.0;
    return std::asin(x);
}

[[noreturn]] void RaiseZeroDivide() { throw Exception("Division by zero"); }

bool AllFinite(const TRotMatrixAsArr& m) {
    for (const auto& row : m)
        for (double v : row)
            if (!std::isfinite(v)) return false;
    return true;
}

}  // namespace

TRotMatrix RotateMatrixByx(const TRotMatrix& matrix, double value) {
    const double c = std::cos(value);
    const double s = std::sin(value);
    TRotMatrix r = matrix;
    r.ay = c * matrix.ay - s * matrix.az;
    r.by = c * matrix.by - s * matrix.bz;
    r.cy = c * matrix.cy - s * matrix.cz;
    r.az = s * matrix.ay + c * matrix.az;
    r.bz = s * matrix.by + c * matrix.bz;
    r.cz = s * matrix.cy + c * matrix.cz;
    return r;
}

TRotMatrix RotateMatrixByy(const TRotMatrix& matrix, double value) {
    const double c = std::cos(value);
    const double s = std::sin(value);
    TRotMatrix r = matrix;
    r.ax = c * matrix.ax + s * matrix.az;
    r.bx = c * matrix.bx + s * matrix.bz;
    r.cx = c * matrix.cx + s * matrix.cz;
    r.az = -s * matrix.ax + c * matrix.az;
    r.bz = -s * matrix.bx + c * matrix.bz;
    r.cz = -s * matrix.cx + c * matrix.cz;
    return r;
}

TRotMatrix RotateMatrixByz(const TRotMatrix& matrix, double value) {
    const double c = std::cos(value);
    const double s = std::sin(value);
    TRotMatrix r = matrix;
    r.ax = c * matrix.ax - s * matrix.ay;
    r.bx = c * matrix.bx - s * matrix.by;
    r.cx = c * matrix.cx - s * matrix.cy;
    r.ay = s * matrix.ax + c * matrix.ay;
    r.by = s * matrix.bx + c * matrix.by;
    r.cy = s * matrix.cx + c * matrix.cy;
    return r;
}

bool MatrixIsBlank(const TRotMatrix& matrix) {
    const TRotMatrixAsArr m = MatToMatAsArr(matrix);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!(std::fabs(m[i][j] - (i == j ? 1.0 : 0.0)) < 1e-10)) return false;
    return true;
}

TRotMatrix ZAxisRotationMatrix(double angle) { return RotateMatrixByz(BlankMatrix(), angle); }

TRotMatrix EulerMatrix(double alpha, double beta, double gamma) {
    return RotateMatrixByz(RotateMatrixByy(RotateMatrixByz(BlankMatrix(), alpha), beta), gamma);
}

TRandomMatrixDraws DrawRandomMatrix() {
    TRandomMatrixDraws draws{};
    for (double& d : draws) d = Random();
    return draws;
}

TRotMatrix RandomMatrixFromDraws(const TRandomMatrixDraws& draws) {
    constexpr double twopi = 2.0 * std::numbers::pi;
    TRotMatrix m = BlankMatrix();
    for (std::size_t round = 0; round < 5; ++round) {
        m = RotateMatrixByx(m, twopi * draws[3 * round]);
        m = RotateMatrixByy(m, twopi * draws[3 * round + 1]);
        m = RotateMatrixByz(m, twopi * draws[3 * round + 2]);
    }
    return m;
}

TRotMatrix GetRandomMatrix() { return RandomMatrixFromDraws(DrawRandomMatrix()); }

TRotMatrix UnderMatrixToVect(const TVect& vect) {
    const TVect v = MinVect(vect);
    const double r = v.VectRad();
    if (Equal(r, 0.0)) return BlankMatrix();
    const double a = std::atan2(v.x, -v.z);
    const double b = -ClampedAsin(v.y / r);
    return RotateMatrixByx(RotateMatrixByy(BlankMatrix(), a), b);
}

TRotMatrix UnderMatrixToVectForX(const TVect& vect) {
    const double r = vect.VectRad();
    if (Equal(r, 0.0)) return BlankMatrix();
    const double a = std::atan2(vect.z, vect.x);
    const double b = -ClampedAsin(vect.y / r);
    return RotateMatrixByz(RotateMatrixByy(BlankMatrix(), a), b);
}

bool UnderMatrixToVectsForXY(const TVect& vect1, const TVect& vect2, const TVect& vect3, TRotMatrix& res) {
    res = UnderMatrixToVectForX(vect1);
    const TVect w = RotateVect(vect2, res);
    res = RotateMatrixByx(res, -std::atan2(w.z, w.y));
    const TVect u = RotateVect(vect3, res);
    return !(u.z < -1e-10);
}

TRotMatrix MatrixToVect(const TVect& vect) { return UnderMatrix(UnderMatrixToVect(vect)); }

TRotMatrix AxisRotationMatrix(const TVect& axisvect, double angle) {
    const TRotMatrix u = UnderMatrixToVect(axisvect);
    // U^T * Rz * U: onto z, turn, back.
    return MultMatrixes(RotateMatrixByz(u, angle), UnderMatrix(u));
}

TRotMatrix PlaneReflectionMatrix(const TVect& planeparams) {
    TRotMatrix du = UnderMatrixToVect(planeparams);
    du.az = -du.az;
    du.bz = -du.bz;
    du.cz = -du.cz;
    return MultMatrixes(du, UnderMatrix(UnderMatrixToVect(planeparams)));
}

TRotMatrix SAxisRotationMatrix(const TVect& axisvect, double angle) {
    const TRotMatrix u = UnderMatrixToVect(axisvect);
    TRotMatrix du = u;
    du.az = -du.az;
    du.bz = -du.bz;
    du.cz = -du.cz;
    return MultMatrixes(RotateMatrixByz(du, angle), UnderMatrix(u));
}

TRotMatrix MatrixToRotation(const TVect& firstvect, const TVect& finishedvect, double newvalue) {
    TVect f = NormalizedVect(firstvect);
    TVect g = NormalizedVect(finishedvect);
    f.x += (Random() - 0.5) * 1e-10;
    f.y += (Random() - 0.5) * 1e-10;
    f.z += (Random() - 0.5) * 1e-10;
    g.x += (Random() - 0.5) * 1e-10;
    g.y += (Random() - 0.5) * 1e-10;
    g.z += (Random() - 0.5) * 1e-10;
    return AxisRotationMatrix(NormVect(f, g), newvalue);
}

TRotMatrix MatrixToRotateVect(const TVect& firstvect, const TVect& finishedvect) {
    return MatrixToRotation(firstvect, finishedvect, VectsAngle(firstvect, finishedvect));
}

std::int32_t GetMatrixOrder(const TRotMatrix& matrix) {
    TRotMatrix p = matrix;
    for (std::int32_t n = 1; n <= 20; ++n) {
        if (MatrixIsBlank(p)) return n;
        p = MultMatrixes(p, matrix);  // matrix * P
    }
    return 0;
}

TRotMatrixAsArr UnderAnyMatrix(const TRotMatrixAsArr& matrix) {
    const bool diagonal = Equal(matrix[0][1], 0.0) && Equal(matrix[0][2], 0.0) && Equal(matrix[1][0], 0.0) &&
                          Equal(matrix[1][2], 0.0) && Equal(matrix[2][0], 0.0) && Equal(matrix[2][1], 0.0);
    TRotMatrixAsArr inv{};
    if (diagonal) {
        for (int i = 0; i < 3; ++i) {
            if (matrix[i][i] == 0.0) RaiseZeroDivide();
            inv[i][i] = 1.0 / matrix[i][i];
        }
        if (!AllFinite(inv)) RaiseZeroDivide();
        return inv;
    }

    // Gauss-Jordan elimination, columns from the last to the first.
    TRotMatrixAsArr w = matrix;
    inv = MatToMatAsArr(BlankMatrix());
    for (int c = 2; c >= 0; --c) {
        int r = c;
        while (r >= 0 && Equal(w[r][c], 0.0)) --r;
        if (r < 0) RaiseZeroDivide();
        if (r != c) {
            std::swap(w[r], w[c]);
            std::swap(inv[r], inv[c]);
        }
        const double k = 1.0 / w[c][c];
        for (int j = 0; j < 3; ++j) {
            w[c][j] *= k;
            inv[c][j] *= k;
        }
        for (int row = 0; row < 3; ++row) {
            if (row == c) continue;
            const double f = -w[row][c] / w[c][c];
            for (int j = 0; j < 3; ++j) {
                w[row][j] += w[c][j] * f;
                inv[row][j] += inv[c][j] * f;
            }
        }
    }
    if (!AllFinite(inv)) RaiseZeroDivide();
    return inv;
}

TRotMatrix UnderAnyMatrix(const TRotMatrix& matrix) {
    return MatAsArrToMat(UnderAnyMatrix(MatToMatAsArr(matrix)));
}

TRotMatrix GetFracToCartRotMatrixFromLatVects(const TLatticeVects& latvects) {
    TRotMatrix m;
    m.SetLatticeVects(latvects.vects);
    return m;
}

TRotMatrix GetCartToFracRotMatrixFromLatVects(const TLatticeVects& latvects) {
    return UnderAnyMatrix(GetFracToCartRotMatrixFromLatVects(latvects));
}

}  // namespace qm
