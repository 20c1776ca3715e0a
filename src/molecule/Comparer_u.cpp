#include "molecule/Comparer_u.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>

#include "foundation/qm_exception.h"
#include "foundation/simplefuncs.h"
#include "platform/tick_source.h"

namespace qm {

namespace {

using TMatrix4 = std::array<std::array<double, 4>, 4>;

std::size_t CommonCount(std::span<const TVect> target, std::span<const TVect> moving,
                        std::span<const double> weights) noexcept {
    return std::min({target.size(), moving.size(), weights.size()});
}

// Eigenvalues (diagonal of `a` on return) and eigenvectors (columns of `v`) of a
// symmetric 4 x 4 matrix by cyclic Jacobi rotations.
void JacobiEigen4(TMatrix4& a, TMatrix4& v) {
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = 0; j < 4; ++j) v[i][j] = i == j ? 1.0 : 0.0;
    double scale = 0.0;
    for (const auto& row : a)
        for (const double x : row) scale += x * x;
    if (!(scale > 0.0) || !std::isfinite(scale)) return;
    for (int sweep = 0; sweep < 100; ++sweep) {
        double off = 0.0;
        for (std::size_t p = 0; p < 4; ++p)
            for (std::size_t q = p + 1; q < 4; ++q) off += a[p][q] * a[p][q];
        if (off <= scale * 1e-32) return;
        for (std::size_t p = 0; p < 4; ++p) {
            for (std::size_t q = p + 1; q < 4; ++q) {
                const double apq = a[p][q];
                if (apq == 0.0) continue;
                const double theta = (a[q][q] - a[p][p]) / (2.0 * apq);
                double t;
                if (std::fabs(theta) > 1e150)
                    t = 0.5 / theta;
                else
                    t = (theta < 0 ? -1.0 : 1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
                const double c = 1.0 / std::sqrt(t * t + 1.0);
                const double s = t * c;
                // a := J^T a J, v := v J with J[p][p] = J[q][q] = c, J[p][q] = s, J[q][p] = -s.
                for (std::size_t k = 0; k < 4; ++k) {
                    const double akp = a[k][p];
                    const double akq = a[k][q];
                    a[k][p] = c * akp - s * akq;
                    a[k][q] = s * akp + c * akq;
                }
                for (std::size_t k = 0; k < 4; ++k) {
                    const double apk = a[p][k];
                    const double aqk = a[q][k];
                    a[p][k] = c * apk - s * aqk;
                    a[q][k] = s * apk + c * aqk;
                }
                for (std::size_t k = 0; k < 4; ++k) {
                    const double vkp = v[k][p];
                    const double vkq = v[k][q];
                    v[k][p] = c * vkp - s * vkq;
                    v[k][q] = s * vkp + c * vkq;
                }
            }
        }
    }
}

// The rotation of a unit quaternion (q0 the scalar part).
TRotMatrix QuaternionMatrix(double q0, double q1, double q2, double q3) {
    const double n = std::sqrt(q0 * q0 + q1 * q1 + q2 * q2 + q3 * q3);
    if (!(n > 0.0) || !std::isfinite(n)) return BlankMatrix();
    q0 /= n;
    q1 /= n;
    q2 /= n;
    q3 /= n;
    TRotMatrixAsArr m{};
    m[0][0] = q0 * q0 + q1 * q1 - q2 * q2 - q3 * q3;
    m[0][1] = 2.0 * (q1 * q2 - q0 * q3);
    m[0][2] = 2.0 * (q1 * q3 + q0 * q2);
    m[1][0] = 2.0 * (q1 * q2 + q0 * q3);
    m[1][1] = q0 * q0 - q1 * q1 + q2 * q2 - q3 * q3;
    m[1][2] = 2.0 * (q2 * q3 - q0 * q1);
    m[2][0] = 2.0 * (q1 * q3 - q0 * q2);
    m[2][1] = 2.0 * (q2 * q3 + q0 * q1);
    m[2][2] = q0 * q0 - q1 * q1 - q2 * q2 + q3 * q3;
    return MatAsArrToMat(m);
}

}  // namespace

double GetWeightedDeviation2(std::span<const TVect> target, std::span<const TVect> moving,
                             std::span<const double> weights, const TRotMatrix& rotation) {
    const std::size_t n = CommonCount(target, moving, weights);
    if (n == 0) return 0.0;
    double sum = 0.0;
    double sumweights = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        sum += weights[i] * CoordsDist2(target[i], RotateVect(moving[i], rotation));
        sumweights += weights[i];
    }
    return sum / Safe(sumweights);
}

TRotMatrix GetBestFitRotation(std::span<const TVect> target, std::span<const TVect> moving,
                              std::span<const double> weights) {
    const std::size_t n = CommonCount(target, moving, weights);
    // Weighted correlation s[a][b] = sum w m_a t_b of the moving and target points.
    std::array<std::array<double, 3>, 3> s{};
    for (std::size_t i = 0; i < n; ++i) {
        const std::array<double, 3> m{moving[i].x, moving[i].y, moving[i].z};
        const std::array<double, 3> t{target[i].x, target[i].y, target[i].z};
        for (std::size_t a = 0; a < 3; ++a)
            for (std::size_t b = 0; b < 3; ++b) s[a][b] += weights[i] * m[a] * t[b];
    }
    const double sxx = s[0][0], sxy = s[0][1], sxz = s[0][2];
    const double syx = s[1][0], syy = s[1][1], syz = s[1][2];
    const double szx = s[2][0], szy = s[2][1], szz = s[2][2];
    // The quaternion of the best rotation is the eigenvector of the largest eigenvalue.
    TMatrix4 nmat{{{sxx + syy + szz, syz - szy, szx - sxz, sxy - syx},
                   {syz - szy, sxx - syy - szz, sxy + syx, szx + sxz},
                   {szx - sxz, sxy + syx, -sxx + syy - szz, syz + szy},
                   {sxy - syx, szx + sxz, syz + szy, -sxx - syy + szz}}};
    TMatrix4 vects{};
    JacobiEigen4(nmat, vects);
    std::size_t best = 0;
    for (std::size_t k = 1; k < 4; ++k)
        if (nmat[k][k] > nmat[best][best]) best = k;
    return QuaternionMatrix(vects[0][best], vects[1][best], vects[2][best], vects[3][best]);
}

TRotMatrix FindSuperpositionRotation(std::span<const TVect> target, std::span<const TVect> moving,
                                     std::span<const double> weights, double& deviation) {
    TRotMatrix rot = BlankMatrix();
    double best = GetWeightedDeviation2(target, moving, weights, rot);
    const TRotMatrix fitted = GetBestFitRotation(target, moving, weights);
    const double fitteddev = GetWeightedDeviation2(target, moving, weights, fitted);
    // Rounding noise must not turn sets that already lie on each other.
    if (fitteddev < best * (1.0 - 1e-9) - 1e-24) {
        rot = fitted;
        best = fitteddev;
    }

    // Polish: turn about x, y and z by the step while that helps, then refine the step.
    const std::uint32_t start = GetTickCount();
    double step = 0.1;
    const auto tryturn = [&](TRotMatrix (*turn)(const TRotMatrix&, double)) {
        for (const double sign : {-1.0, 1.0}) {
            const TRotMatrix cand = turn(rot, sign * step);
            const double dev = GetWeightedDeviation2(target, moving, weights, cand);
            if (dev < best) {
                rot = cand;
                best = dev;
                return true;
            }
        }
        return false;
    };
    while (step >= 1e-17) {
        bool improved = false;
        improved |= tryturn(RotateMatrixByx);
        improved |= tryturn(RotateMatrixByy);
        improved |= tryturn(RotateMatrixByz);
        if (!improved) step *= 0.3;
        if (GetTickCount() - start > SuperpositionTimeLimitMs) break;
    }
    deviation = best;
    return rot;
}

// ---------------------------------------------------------------------------------------
// TComparer

TComparer::TComparer() : TComparer(true) {}

TComparer::TComparer(bool createslots) : FStructures(static_cast<std::size_t>(ComparerMaxStructures)) {
    if (createslots) {
        FStructures[0] = std::make_unique<TMolData>();
        FStructures[1] = std::make_unique<TMolData>();
    }
}

bool TComparer::HoldsStructure(std::int32_t index) const noexcept {
    return index >= 0 && index < FStructuresCount && FStructures[static_cast<std::size_t>(index)] != nullptr;
}

TMolData& TComparer::Structure(std::int32_t index) {
    if (!HoldsStructure(index)) throw Exception("No structure " + std::to_string(index));
    return *FStructures[static_cast<std::size_t>(index)];
}

const TMolData& TComparer::Structure(std::int32_t index) const {
    if (!HoldsStructure(index)) throw Exception("No structure " + std::to_string(index));
    return *FStructures[static_cast<std::size_t>(index)];
}

bool TComparer::AddStructure(const TMolDataSource& mol) {
    if (FStructuresCount >= 2) return false;
    auto& slot = FStructures[static_cast<std::size_t>(FStructuresCount)];
    if (!slot) slot = std::make_unique<TMolData>();
    slot->Assign(mol);
    ++FStructuresCount;
    return true;
}

void TComparer::Clear() {
    FStructuresCount = 0;
    for (std::size_t i = 0; i < 2; ++i)
        if (FStructures[i]) FStructures[i]->Clear();
}

std::int32_t TComparer::GetAtomsCount() const noexcept {
    return HoldsStructure(0) ? FStructures[0]->AtomsCount() : 0;
}

bool TComparer::InitWeights() {
    if (FStructuresCount != 2 || !HoldsStructure(0) || !HoldsStructure(1)) return false;
    const std::int32_t n = FStructures[0]->AtomsCount();
    if (FStructures[1]->AtomsCount() != n) return false;
    FWeights.assign(static_cast<std::size_t>(n), 1.0);
    return true;
}

bool TComparer::CompareStructures(std::int32_t struct1, std::int32_t struct2, TDoubleArray& displ2, double& rmsd,
                                  TTranslation& translation) const {
    if (!HoldsStructure(struct1) || !HoldsStructure(struct2)) return false;
    const TMolData& mol1 = *FStructures[static_cast<std::size_t>(struct1)];
    const TMolData& mol2 = *FStructures[static_cast<std::size_t>(struct2)];
    const std::int32_t n = mol1.AtomsCount();
    if (mol2.AtomsCount() != n) return false;
    if (FWeights.size() != static_cast<std::size_t>(n)) return false;

    std::vector<TVect> c1(static_cast<std::size_t>(n));
    std::vector<TVect> c2(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) {
        c1[static_cast<std::size_t>(i)] = mol1.Atom(i).Pos;
        c2[static_cast<std::size_t>(i)] = mol2.Atom(i).Pos;
    }
    TVect move1;
    TVect move2;
    TranslateCoordsToCenterWithWeights(c1.data(), FWeights.data(), n, move1);
    TranslateCoordsToCenterWithWeights(c2.data(), FWeights.data(), n, move2);

    double deviation = 0.0;
    const TRotMatrix rot = FindSuperpositionRotation(c1, c2, FWeights, deviation);

    displ2.SetCount(n);
    for (std::int32_t i = 0; i < n; ++i)
        displ2[i] = CoordsDist2(c1[static_cast<std::size_t>(i)], RotateVect(c2[static_cast<std::size_t>(i)], rot));
    rmsd = SafeSqrt(deviation);
    translation.pos = move2;
    translation.rotmatrix = rot;
    return true;
}

bool TComparer::CompareStructures(TDoubleArray& displ2, double& rmsd) const {
    if (FStructuresCount < 2) return false;
    TTranslation translation;
    return CompareStructures(0, 1, displ2, rmsd, translation);
}

bool TComparer::CompareStructures(std::int32_t struct1, std::int32_t struct2, double& rmsd,
                                  TTranslation& translation) const {
    TDoubleArray displ2;
    return CompareStructures(struct1, struct2, displ2, rmsd, translation);
}

// ---------------------------------------------------------------------------------------
// TMultyComparer

TMultyComparer::TMultyComparer() : TComparer(false) {}

bool TMultyComparer::AddStructure(const TMolDataSource& mol) {
    if (FStructuresCount >= ComparerMaxStructures) return false;
    auto slot = std::make_unique<TMolData>();
    slot->Assign(mol);
    FStructures[static_cast<std::size_t>(FStructuresCount)] = std::move(slot);
    ++FStructuresCount;
    return true;
}

bool TMultyComparer::AllStructuresAreEqual() const {
    for (std::int32_t i = 1; i < FStructuresCount; ++i)
        if (!FStructures[static_cast<std::size_t>(i)]->AtomsEqual(*FStructures[0])) return false;
    return true;
}

void TMultyComparer::SetSelectedAtoms(const TIntArray& atoms) { FSelected.Assign(atoms); }

void TMultyComparer::MergeStructures() {
    if (FStructuresCount < 2) return;
    const TMolData reference = FStructures[0]->GetSubUnitByAtomsArray(FSelected);
    // Selected atoms that structure 0 does not have are left out of the sub-units, so a
    // reference shorter than the selection pairs nothing reliably.
    if (reference.AtomsCount() == 0 || reference.AtomsCount() != FSelected.Count()) return;
    const TVect refcenter = reference.CoordCenter();
    for (std::int32_t s = 1; s < FStructuresCount; ++s) {
        TMolData& mol = *FStructures[static_cast<std::size_t>(s)];
        const TMolData part = mol.GetSubUnitByAtomsArray(FSelected);
        if (part.AtomsCount() != reference.AtomsCount()) continue;
        TComparer comparer;
        comparer.AddStructure(reference);
        comparer.AddStructure(part);
        comparer.InitWeights();
        double rmsd = 0.0;
        TTranslation fit;
        if (!comparer.CompareStructures(0, 1, rmsd, fit)) continue;
        mol.MoveCoords(MinVect(part.CoordCenter()));
        mol.RotateCoords(fit.rotmatrix);
        mol.MoveCoords(refcenter);
    }
}

void TMultyComparer::Clear() {
    for (auto& slot : FStructures) slot.reset();
    FStructuresCount = 0;
    FSelected.Clear();
}

}  // namespace qm
