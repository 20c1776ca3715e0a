// Centres, extents and rigid motions of a molecule's atoms.
#include "foundation/qm_exception.h"
#include "molecule/Fragments_u.h"
#include "molecule/chemdata_isotopes.h"
#include "platform/random_source.h"

namespace qm {

TVect TMolDataSource::CoordCenter() const noexcept {
    if (FAtomsCount == 0) return NilVect();
    TVect sum;
    for (const TAtomInfo& a : Atoms()) sum = SumVects(sum, a.Pos);
    const double n = FAtomsCount;
    return {sum.x / n, sum.y / n, sum.z / n};
}

TVect TMolDataSource::MassCenter() const {
    if (FAtomsCount == 0) return NilVect();
    TVect sum;
    double totalmass = 0.0;
    for (const TAtomInfo& a : Atoms()) {
        if (a.AtomType == 0 || !IsValidAtomType(a.AtomType)) continue;
        const double m = IsotopesData[a.AtomType].MainIsotopeMass();
        sum = SumVects(sum, MultVect(a.Pos, m));
        totalmass += m;
    }
    if (totalmass < 1e-10) return NilVect();
    return {sum.x / totalmass, sum.y / totalmass, sum.z / totalmass};
}

TVect TMolDataSource::MassCenterWithCustomAtMasses(const TDoubleArray& masses) const {
    if (masses.Count() != FAtomsCount) throw Exception("Error");
    if (FAtomsCount == 0) return NilVect();
    TVect sum;
    double totalmass = 0.0;
    for (std::int32_t i = 0; i < FAtomsCount; ++i) {
        sum = SumVects(sum, MultVect(FAtoms[i].Pos, masses[i]));
        totalmass += masses[i];
    }
    if (totalmass >= 1e-10) sum = {sum.x / totalmass, sum.y / totalmass, sum.z / totalmass};
    return sum;
}

double TMolDataSource::MaxRad() const noexcept {
    if (FAtomsCount == 0) return 0.0;
    const TVect center = CoordCenter();
    double maxrad = 0.0;
    bool first = true;
    for (const TAtomInfo& a : Atoms()) {
        const double vdw = IsValidAtomType(a.AtomType) ? VanRadii[a.AtomType] : 0.0;
        const double r = CoordsDist(a.Pos, center) + vdw;
        if (first || r > maxrad) maxrad = r;
        first = false;
    }
    return maxrad;
}

void TMolDataSource::MoveCoords(const TVect& vect) noexcept {
    for (TAtomInfo& a : Atoms()) a.Pos = SumVects(a.Pos, vect);
}

void TMolDataSource::RotateCoords(const TRotMatrix& matrix) noexcept {
    for (TAtomInfo& a : Atoms()) a.Pos = RotateVect(a.Pos, matrix);
}

void TMolDataSource::MoveRotateCoords(const TTranslation& translation) noexcept {
    MoveCoords(translation.pos);
    RotateCoords(translation.rotmatrix);
}

void TMolDataSource::CountMolInterval(double& begx, double& lastx, double& begy, double& lasty,
                                      double& begz, double& lastz) const noexcept {
    if (FAtomsCount == 0) return;
    double bx = 1e50, lx = -1e50, by = 1e50, ly = -1e50, bz = 1e50, lz = -1e50;
    for (const TAtomInfo& a : Atoms()) {
        if (a.Pos.x < bx) bx = a.Pos.x;
        if (a.Pos.x > lx) lx = a.Pos.x;
        if (a.Pos.y < by) by = a.Pos.y;
        if (a.Pos.y > ly) ly = a.Pos.y;
        if (a.Pos.z < bz) bz = a.Pos.z;
        if (a.Pos.z > lz) lz = a.Pos.z;
    }
    begx = bx;
    lastx = lx;
    begy = by;
    lasty = ly;
    begz = bz;
    lastz = lz;
}

void TMolDataSource::AddSomeRandom(double displval) {
    for (TAtomInfo& a : Atoms()) {
        a.Pos.x += displval * (Random() - 0.5);
        a.Pos.y += displval * (Random() - 0.5);
        a.Pos.z += displval * (Random() - 0.5);
    }
}

}  // namespace qm
