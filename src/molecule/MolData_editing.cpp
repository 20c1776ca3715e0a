// Editing the atoms of a molecule: deleting, dummy atoms, replacing all types and
// positions, moving listed atoms, appending another molecule's atoms, random shifts,
// and setting one internal coordinate by moving the atoms on its sides.
#include <cmath>
#include <numbers>

#include "foundation/qm_exception.h"
#include "molecule/MolData_u.h"

namespace qm {

namespace {

bool ValidAtom(const TMolDataSource& mol, std::int32_t atomnum) noexcept {
    return atomnum >= 0 && atomnum < mol.AtomsCount();
}

// An angle brought into [-pi, pi] by whole turns.
double IntoHalfTurns(double angle) {
    constexpr double pi = std::numbers::pi;
    if (!std::isfinite(angle)) return angle;
    angle = std::remainder(angle, 2 * pi);  // (-pi, pi], up to rounding
    if (angle > pi) angle -= 2 * pi;
    if (angle < -pi) angle += 2 * pi;
    return angle;
}

// The translation that turns points by `matrix` about `centre`.
TTranslation RotationAbout(const TVect& centre, const TRotMatrix& matrix) {
    return RotateVectAroundPosTranslation(TTranslation{centre, matrix});
}

}  // namespace

void TMolData::DeleteAtom(std::int32_t atomnum) { DeleteAtomPr(atomnum); }

void TMolData::ReplaceDummiesWithHidrogens() noexcept {
    for (TAtomInfo& a : Atoms())
        if (a.AtomType == 0) a.AtomType = 1;
}

void TMolData::SetAtomsAndCoords(const TIntArray& atoms, const TVectsArray& coords) {
    for (const std::int32_t t : atoms)
        if (!IsValidAtomType(t)) throw Exception("Incorrect atom type");
    if (coords.Count() < atoms.Count()) throw Exception("Too few coordinates");
    const std::int32_t n = atoms.Count();
    SetAtomsCount(n);
    for (std::int32_t i = 0; i < n; ++i) {
        FAtoms[static_cast<std::size_t>(i)].AtomType = static_cast<TAtomType>(atoms[i]);
        FAtoms[static_cast<std::size_t>(i)].Pos = coords[i];
    }
    // A bond may not outlive one of its atoms.
    TIntArray dangling;
    for (std::int32_t i = 0; i < FBondsCount; ++i) {
        const TBondInfo& b = FBonds[static_cast<std::size_t>(i)];
        if (!ValidAtom(*this, b.atom1) || !ValidAtom(*this, b.atom2)) dangling.Add(i);
    }
    if (!dangling.IsEmpty()) DeleteBonds(dangling);
}

void TMolData::AddCoordForAtoms(const TIntArray& atomnums, const TVect& vect) noexcept {
    for (const std::int32_t a : atomnums)
        if (ValidAtom(*this, a)) {
            TVect& p = FAtoms[static_cast<std::size_t>(a)].Pos;
            p = SumVects(p, vect);
        }
}

void TMolData::AddCoordForAllAtoms(const TVect& vect) noexcept {
    for (TAtomInfo& a : Atoms()) a.Pos = SumVects(a.Pos, vect);
}

void TMolData::DoTranslationForAtoms(const TIntArray& atomnums, const TTranslation& translation) noexcept {
    for (const std::int32_t a : atomnums)
        if (ValidAtom(*this, a)) {
            TVect& p = FAtoms[static_cast<std::size_t>(a)].Pos;
            p = MoveRotateVect(p, translation);
        }
}

void TMolData::AddMolData(const TMolDataSource& other) {
    if (&other == this) {
        const TMolData copy(*this);
        AddMolData(copy);
        return;
    }
    const std::int32_t old = FAtomsCount;
    const std::int32_t added = other.AtomsCount();
    if (added <= 0) return;
    SetAtomsCount(old + added);
    for (std::int32_t i = 0; i < added; ++i) {
        FAtoms[static_cast<std::size_t>(old + i)].AtomType = other.Atom(i).AtomType;
        FAtoms[static_cast<std::size_t>(old + i)].Pos = other.Atom(i).Pos;
    }
}

void TMolData::AddRandomCoords(double multmp05by) { AddSomeRandom(multmp05by); }

void TMolData::SetVariValue(const TVariInfo& vari, double newval, bool symmetric) {
    const std::int32_t needed = VariTypeDigsCount(vari.typ);
    if (needed == 0) return;
    const std::int32_t nums[4] = {vari.num1, vari.num2, vari.num3, vari.num4};
    for (std::int32_t i = 0; i < needed; ++i)
        if (!ValidAtom(*this, nums[i])) return;
    bool cycled = false;
    TCFullVari full = GetFullVariFromVariInfo(vari, true, cycled);
    full.branch1.Add(vari.num1);
    full.branch2.Add(nums[needed - 1]);
    const auto pos = [this](std::int32_t a) { return FAtoms[static_cast<std::size_t>(a)].Pos; };

    switch (vari.typ) {
        case vtRange: {
            const TVect v = SubstrVects(pos(vari.num2), pos(vari.num1));
            const TVect shift = MultVect(v, newval / Safe(v.VectRad()) - 1.0);
            if (symmetric) {
                AddCoordForAtoms(full.branch1, MultVect(shift, -0.5));
                AddCoordForAtoms(full.branch2, MultVect(shift, 0.5));
            } else {
                AddCoordForAtoms(full.branch2, shift);
            }
            break;
        }
        case vtAngle: {
            const TVect centre = pos(vari.num2);
            const TVect a = SubstrVects(pos(vari.num1), centre);
            const TVect b = SubstrVects(pos(vari.num3), centre);
            const double d = newval - VectsAngle(a, b);
            if (symmetric) {
                DoTranslationForAtoms(full.branch1, RotationAbout(centre, MatrixToRotation(a, b, -d / 2)));
                DoTranslationForAtoms(full.branch2, RotationAbout(centre, MatrixToRotation(a, b, d / 2)));
            } else {
                DoTranslationForAtoms(full.branch2, RotationAbout(centre, MatrixToRotation(a, b, d)));
            }
            break;
        }
        case vtAngle2: {
            const double target = IntoHalfTurns(newval);
            const TVect a = SubstrVects(pos(vari.num1), pos(vari.num2));
            const TVect b = SubstrVects(pos(vari.num4), pos(vari.num3));
            const TVect axis = SubstrVects(pos(vari.num3), pos(vari.num2));
            const TVect p = VectMult(a, axis);
            const TVect q = VectMult(b, axis);
            double current = VectsAngle(p, q);
            if (ScalMult(axis, VectMult(p, q)) < 0) current = -current;
            const double d = IntoHalfTurns(current - target);
            if (symmetric) {
                DoTranslationForAtoms(full.branch1, RotationAbout(pos(vari.num2), AxisRotationMatrix(axis, d / 2)));
                DoTranslationForAtoms(full.branch2, RotationAbout(pos(vari.num3), AxisRotationMatrix(axis, -d / 2)));
            } else {
                DoTranslationForAtoms(full.branch2, RotationAbout(pos(vari.num3), AxisRotationMatrix(axis, -d)));
            }
            break;
        }
        default: break;
    }
}

}  // namespace qm
