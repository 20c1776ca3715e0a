// Atom positions moved so that a distance, angle or dihedral takes a value, moved as a
// whole, and fitted onto lines, planes and circles.
#include <cmath>
#include <numbers>

#include "foundation/geometry.h"
#include "molecule/varigeometry.h"
#include "molecule/varigeometry_helpers.h"
#include "platform/random_source.h"
#include "platform/tick_source.h"
#include "platform/ui_services.h"

namespace qm {

namespace {

// The deviation below which SetVaries leaves a target alone, and the mean deviation
// at which it stops.
constexpr double kTargetDeviation2 = 2e-9;
constexpr double kVariesFactorDone = 1e-8;
constexpr std::uint32_t kSetVariesLimitMs = 2000;

using detail::AddAgreeing;

}  // namespace

void TVariVectsArray::Clear() {
    TVectsArray::Clear();
    TotalMove2 = 0.0;
}

// ---------------------------------------------------------------------------------
// Parameter values and targets

double TVariVectsArray::VariValue(const TFullVari& vari) const {
    switch (vari.typ) {
        case vtRange:
            if (!ValidIndex(vari.num1) || !ValidIndex(vari.num2)) return 0.0;
            return CoordsDist((*this)[vari.num1], (*this)[vari.num2]);
        case vtAngle:
            if (!ValidIndex(vari.num1) || !ValidIndex(vari.num2) || !ValidIndex(vari.num3)) return 0.0;
            return CoordsAngle((*this)[vari.num1], (*this)[vari.num2], (*this)[vari.num3]);
        case vtAngle2:
            if (!ValidIndex(vari.num1) || !ValidIndex(vari.num2) || !ValidIndex(vari.num3) || !ValidIndex(vari.num4))
                return 0.0;
            return CoordsAngle2((*this)[vari.num1], (*this)[vari.num2], (*this)[vari.num3], (*this)[vari.num4]);
        default:
            return 0.0;
    }
}

void TVariVectsArray::MoveWithBranch(std::int32_t n, const TIntArray& branch, const TVect& addmove) {
    if (ValidIndex(n)) ChangeVect(n, SumVects((*this)[n], addmove));
    for (const std::int32_t i : branch)
        if (ValidIndex(i)) ChangeVect(i, SumVects((*this)[i], addmove));
}

void TVariVectsArray::RotateWithBranch(std::int32_t n, const TIntArray& branch, const TRotMatrix& rotmatrix,
                                       const TVect& centre) {
    const TPosition turn{centre, rotmatrix};
    if (ValidIndex(n)) ChangeVect(n, RotateVectToPos((*this)[n], turn));
    for (const std::int32_t i : branch)
        if (ValidIndex(i)) ChangeVect(i, RotateVectToPos((*this)[i], turn));
}

void TVariVectsArray::SetRange(std::int32_t n1, std::int32_t n2, const TIntArray& branch1, const TIntArray& branch2,
                               double newrange, bool symmetric) {
    if (!ValidIndex(n1) || !ValidIndex(n2)) return;
    const TVect line = SubstrVects((*this)[n2], (*this)[n1]);
    const TVect d = SetVectRad(line, newrange - line.VectRad());
    if (!symmetric) {
        MoveWithBranch(n2, branch2, d);
        return;
    }
    MoveWithBranch(n1, branch1, MultVect(d, -0.5));
    MoveWithBranch(n2, branch2, MultVect(d, 0.5));
}

void TVariVectsArray::SetAngle(std::int32_t n1, std::int32_t n2, std::int32_t n3, const TIntArray& branch1,
                               const TIntArray& branch2, double newangle, bool symmetric) {
    if (!ValidIndex(n1) || !ValidIndex(n2) || !ValidIndex(n3)) return;
    const TVect centre = (*this)[n2];
    const TVect u = SubstrVects((*this)[n1], centre);
    const TVect v = SubstrVects((*this)[n3], centre);
    const double change = newangle - VectsAngle(u, v);
    if (!symmetric) {
        RotateWithBranch(n3, branch2, MatrixToRotation(u, v, change), centre);
        return;
    }
    // Turning u towards v by minus half the change opens the n1 side; the transpose
    // turns the n3 side by plus half of it.
    const TRotMatrix half = MatrixToRotation(u, v, -change / 2);
    RotateWithBranch(n1, branch1, half, centre);
    RotateWithBranch(n3, branch2, UnderMatrix(half), centre);
}

void TVariVectsArray::SetAngle2(std::int32_t n1, std::int32_t n2, std::int32_t n3, std::int32_t n4,
                                const TIntArray& branch1, const TIntArray& branch2, double newangle, bool symmetric) {
    if (!ValidIndex(n1) || !ValidIndex(n2) || !ValidIndex(n3) || !ValidIndex(n4)) return;
    const TVect p2 = (*this)[n2];
    const TVect p3 = (*this)[n3];
    const TVect axis = SubstrVects(p3, p2);
    const double phi = CoordsAngle2((*this)[n1], p2, p3, (*this)[n4]);
    if (!symmetric) {
        RotateWithBranch(n4, branch2, AxisRotationMatrix(axis, newangle - phi), p3);
        return;
    }
    RotateWithBranch(n1, branch1, AxisRotationMatrix(axis, (phi - newangle) / 2), p2);
    RotateWithBranch(n4, branch2, AxisRotationMatrix(axis, (newangle - phi) / 2), p3);
}

void TVariVectsArray::SetVariOfType(TVariType typ, const TFullVari& vari, double value, bool symmetric) {
    switch (typ) {
        case vtRange:
            SetRange(vari.num1, vari.num2, vari.branch1, vari.branch2, value, symmetric);
            break;
        case vtAngle:
            SetAngle(vari.num1, vari.num2, vari.num3, vari.branch1, vari.branch2, value, symmetric);
            break;
        case vtAngle2:
            SetAngle2(vari.num1, vari.num2, vari.num3, vari.num4, vari.branch1, vari.branch2, value, symmetric);
            break;
        default:
            break;
    }
}

void TVariVectsArray::SetVari(const TValuedVari& vari, bool symmetric) {
    if (!vari.othervalue) {
        SetVariOfType(vari.vari.typ, vari.vari, vari.value, symmetric);
        return;
    }
    const double mean = (VariValue(vari.vari) + VariValue(vari.othervari)) / 2;
    SetVariOfType(vari.vari.typ, vari.vari, mean, symmetric);
    SetVariOfType(vari.vari.typ, vari.othervari, mean, symmetric);
}

namespace {

double TargetOf(const TVariVectsArray& vects, const TValuedVari& vari) {
    return vari.othervalue ? vects.VariValue(vari.othervari) : vari.value;
}

double Deviation2(const TVariVectsArray& vects, const TValuedVari& vari) {
    const double d = vects.VariValue(vari.vari) - TargetOf(vects, vari);
    return d * d;
}

}  // namespace

double TVariVectsArray::VariesFactor(const TValuedVari* varies, std::int32_t count) const {
    if (varies == nullptr || count <= 0) return 0.0;
    double sum = 0.0;
    for (std::int32_t i = 0; i < count; ++i) sum += Deviation2(*this, varies[i]);
    return sum / count;
}

bool TVariVectsArray::SetVaries(const TValuedVari* varies, std::int32_t count, bool symmetric) {
    return SetVaries(varies, count, symmetric, kVariesFactorDone, kTargetDeviation2);
}

bool TVariVectsArray::SetVaries(const TValuedVari* varies, std::int32_t count, bool symmetric, double factordone,
                                double deviation2) {
    if (varies == nullptr || count <= 0) return true;
    const std::uint32_t start = GetTickCount();
    std::int32_t cur = 0;
    while (VariesFactor(varies, count) > factordone) {
        if (Deviation2(*this, varies[cur]) > deviation2) SetVari(varies[cur], symmetric);
        cur = (cur + 1) % count;
        if (GetTickCount() - start > kSetVariesLimitMs) break;
    }
    return VariesFactor(varies, count) <= factordone;
}

// ---------------------------------------------------------------------------------
// Moving points

void TVariVectsArray::ChangeVect(std::int32_t num, const TVect& newvect) {
    TotalMove2 += CoordsDist2((*this)[num], newvect);
    (*this)[num] = newvect;
}

void TVariVectsArray::MoveElements(const TIntArray& elements, const TVect& addmove) {
    MoveWithBranch(-1, elements, addmove);
}

void TVariVectsArray::CenterElements(const TIntArray& elements, const TIntArray& centerelements) {
    MoveElements(elements, SubstrVects(ElementsCenter(centerelements), ElementsCenter(elements)));
}

TVect TVariVectsArray::ElementsCenter(const TIntArray& elements) const {
    TVect sum{};
    std::int32_t n = 0;
    for (const std::int32_t i : elements) {
        if (!ValidIndex(i)) continue;
        sum = SumVects(sum, (*this)[i]);
        ++n;
    }
    return n == 0 ? TVect{} : MultVect(sum, 1.0 / n);
}

void TVariVectsArray::MoveRotateElements(const TIntArray& elements, const TPosition& translation) {
    for (const std::int32_t i : elements)
        if (ValidIndex(i)) (*this)[i] = MoveRotateVect((*this)[i], translation);
}

void TVariVectsArray::UnderMoveRotateElements(const TIntArray& elements, const TPosition& translation) {
    for (const std::int32_t i : elements)
        if (ValidIndex(i)) (*this)[i] = UnderMoveRotateVect((*this)[i], translation);
}

void TVariVectsArray::MultElements(const TIntArray& elements, double kmult) {
    if (elements.IsEmpty()) {
        Ui().Beep();
        return;
    }
    if (elements.Count() == 1) return;
    const TVect centre = ElementsCenter(elements);
    for (const std::int32_t i : elements)
        if (ValidIndex(i)) ChangeVect(i, SumVects(centre, MultVect(SubstrVects((*this)[i], centre), kmult)));
}

void TVariVectsArray::AddMinRandom() {
    for (TVect& v : *this) {
        v.x += (Random() - 0.5) * 1e-10;
        v.y += (Random() - 0.5) * 1e-10;
        v.z += (Random() - 0.5) * 1e-10;
    }
}

// ---------------------------------------------------------------------------------
// Fitting

TVect TVariVectsArray::MidNormal(const TIntArray& elements) const {
    const std::int32_t n = elements.Count();
    if (n < 3) return {0.0, 0.0, 1.0};
    TVect sum{};
    for (std::int32_t i = 0; i < n; ++i) {
        if (!ValidIndex(elements[i])) continue;
        const TVect pi = (*this)[elements[i]];
        for (std::int32_t j = i + 1; j < n; ++j) {
            if (!ValidIndex(elements[j])) continue;
            const TVect dj = SubstrVects((*this)[elements[j]], pi);
            for (std::int32_t k = j + 1; k < n; ++k) {
                if (!ValidIndex(elements[k])) continue;
                AddAgreeing(sum, VectMult(dj, SubstrVects((*this)[elements[k]], pi)));
            }
        }
    }
    return NormalizedVect(sum);
}

TVect TVariVectsArray::MidLine(const TIntArray& elements) const {
    const std::int32_t n = elements.Count();
    if (n < 2) return {0.0, 0.0, 1.0};
    TVect sum{};
    for (std::int32_t i = 0; i < n; ++i) {
        if (!ValidIndex(elements[i])) continue;
        for (std::int32_t j = i + 1; j < n; ++j) {
            if (!ValidIndex(elements[j])) continue;
            AddAgreeing(sum, SubstrVects((*this)[elements[j]], (*this)[elements[i]]));
        }
    }
    return NormalizedVect(sum);
}

void TVariVectsArray::SetElementsToPlane(const TIntArray& elements, const TVect& pos, const TVect& norm) {
    for (const std::int32_t i : elements) {
        if (!ValidIndex(i)) continue;
        const TVect p = (*this)[i];
        ChangeVect(i, SubstrVects(p, MultVect(norm, ScalMult(SubstrVects(p, pos), norm))));
    }
}

void TVariVectsArray::SetElementsToMidPlane(const TIntArray& elements) {
    if (elements.Count() < 4) return;
    SetElementsToPlane(elements, ElementsCenter(elements), MidNormal(elements));
}

void TVariVectsArray::SetElementsToLine(const TIntArray& elements) {
    if (elements.Count() < 3) return;
    const TVect centre = ElementsCenter(elements);
    const TVect line = MidLine(elements);
    for (const std::int32_t i : elements) {
        if (!ValidIndex(i)) continue;
        ChangeVect(i, SumVects(centre, MultVect(line, ScalMult(SubstrVects((*this)[i], centre), line))));
    }
}

void TVariVectsArray::SetElementsRound(const TIntArray& elements) {
    const std::int32_t n = elements.Count();
    if (n < 3) {
        Ui().Beep();
        return;
    }
    for (const std::int32_t i : elements)
        if (!ValidIndex(i)) return;
    TVect centre = ElementsCenter(elements);
    double radius = 0.0;
    for (const std::int32_t i : elements) radius += CoordsDist((*this)[i], centre);
    radius /= n;
    SetElementsToMidPlane(elements);
    centre = ElementsCenter(elements);
    const TVect a = SubstrVects((*this)[elements[0]], centre);
    const TVect b = SubstrVects((*this)[elements[1]], centre);
    for (std::int32_t k = 0; k < n; ++k) {
        const double angle = k * 2 * std::numbers::pi / n;
        ChangeVect(elements[k], SumVects(centre, MultVect(GetAngleVect(a, b, angle), radius)));
    }
}

void TVariVectsArray::SetBranchesEqualToEdge(const TIntArray& branch1, const TIntArray& branch2, const TVect& pos,
                                             const TVect& norm) {
    if (branch1.Count() != branch2.Count()) return;
    for (std::int32_t k = 0; k < branch1.Count(); ++k) {
        const std::int32_t i1 = branch1[k];
        const std::int32_t i2 = branch2[k];
        if (!ValidIndex(i1) || !ValidIndex(i2)) continue;
        const double h1 = ScalMult(SubstrVects((*this)[i1], pos), norm);
        const double h2 = ScalMult(SubstrVects((*this)[i2], pos), norm);
        const TVect inplane = SubstrVects((*this)[i1], MultVect(norm, h1));
        const TVect half = MultVect(norm, (h1 - h2) / 2);
        ChangeVect(i1, SumVects(inplane, half));
        ChangeVect(i2, SubstrVects(inplane, half));
    }
}

void TVariVectsArray::SetElementsSymToMidEdge(const TIntArray& branch1, const TIntArray& midbranch,
                                              const TIntArray& branch2) {
    if (branch1.IsEmpty() || branch1.Count() != branch2.Count()) return;
    if (!ValidIndex(branch1[0]) || !ValidIndex(branch2[0])) return;
    const TVect mid = MidOfVects((*this)[branch1[0]], (*this)[branch2[0]]);
    const TVect norm = NormalizedVect(SubstrVects((*this)[branch2[0]], mid));
    SetElementsToPlane(midbranch, mid, norm);
    SetBranchesEqualToEdge(branch1, branch2, mid, norm);
}

}  // namespace qm
