// The job's start and final geometry, and the vibrational mode with its bond-stretch
// measures and band colours.
#include "results/resultdata_maingeom.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "molecule/chemdata_isotopes.h"
#include "molecule/chemdata_u.h"
#include "results/resultdata_job.h"

namespace qm {

// ---------------------------------------------------------------------------------------
// TMainGeometry

TMainGeometry::~TMainGeometry() { Name.clear(); }

void TMainGeometry::Clear() {
    TStepGeometry::Clear();
    existing = false;
    fhide = false;
    SetSourceCoordsCount(0, 0);
}

void TMainGeometry::WatchExisting() { existing = HasOrient(0) || HasOrient(1) || Count() > 0; }

void TMainGeometry::ReadFromList(const TParserList& list, std::int32_t begline, std::int32_t lastline,
                                 const TIntArray& atoms) {
    try {
        TStepGeometry::ReadFromList(list, begline, lastline, atoms);
    } catch (...) {
        WatchExisting();
        throw;
    }
    WatchExisting();
}

// ---------------------------------------------------------------------------------------
// Colours

namespace {

constexpr double kTiny = 1e-10;

TAtomColorSource& AtomColorSource() {
    static TAtomColorSource source;
    return source;
}

TModeColor AtomColor(std::int32_t atomtype) {
    const std::int32_t type = atomtype < 0 || atomtype >= AtomTypesCount ? 0 : atomtype;
    const TAtomColorSource& source = AtomColorSource();
    if (source) return source(type);
    return {0.5, 0.5, 0.5};
}

double AtomMass(std::int32_t atomtype) {
    if (atomtype <= 0 || atomtype >= AtomTypesCount) return 0;
    return IsotopesData[static_cast<std::size_t>(atomtype)].AverMass();
}

std::uint32_t ChannelByte(double v) {
    if (!(v >= 0.0)) v = 0.0;  // also NaN
    if (v > 1.0) v = 1.0;
    return static_cast<std::uint32_t>(std::nearbyint(v * 255.0));
}

TModeColor Scaled(const TModeColor& c, double k) { return {c.red * k, c.green * k, c.blue * k}; }

void AddTo(TModeColor& sum, const TModeColor& c) {
    sum.red += c.red;
    sum.green += c.green;
    sum.blue += c.blue;
}

// The colour divided by its largest channel; white when that channel is 0.
TModeColor HighColor(const TModeColor& c) {
    const double m = std::max({c.red, c.green, c.blue});
    if (std::fabs(m) <= kTiny) return {1.0, 1.0, 1.0};
    return {c.red / m, c.green / m, c.blue / m};
}

constexpr TModeColor kRed{1.0, 0.0, 0.0};

}  // namespace

void SetModeAtomColorSource(TAtomColorSource source) { AtomColorSource() = std::move(source); }

TModeIntColor ModeColorToInt(const TModeColor& col) noexcept {
    return (ChannelByte(col.red) << 16) | (ChannelByte(col.green) << 8) | ChannelByte(col.blue);
}

// ---------------------------------------------------------------------------------------
// TFreqGeometry

const TStepGeometry* TFreqGeometry::GetParentGeometry() const {
    if (FParentGeometry != nullptr) return FParentGeometry;
    const TJobData* job = ParentJob();
    return job != nullptr ? &job->GetMainGeometry() : nullptr;
}

double TFreqGeometry::GetBondDisplacement2(std::int32_t atom1, std::int32_t atom2) const {
    const TStepGeometry* parent = GetParentGeometry();
    if (parent == nullptr) return 0;
    const auto inside = [](std::int32_t i, std::int32_t count) { return i >= 0 && i < count; };
    if (!inside(atom1, Count()) || !inside(atom2, Count()) || !inside(atom1, parent->Count()) ||
        !inside(atom2, parent->Count()))
        return 0;
    const TVect d = SubstrVects(GetVect(atom2), GetVect(atom1));
    const TVect r = SubstrVects(parent->GetVect(atom2), parent->GetVect(atom1));
    double len = r.VectRad();
    if (len < kTiny) len = kTiny;
    const double stretch = ScalMult(d, r) / len;
    return stretch * stretch;
}

double TFreqGeometry::GetSumBondsDisplacement2() const {
    const TStepGeometry* parent = GetParentGeometry();
    if (parent == nullptr) return 0;
    double sum = 0;
    for (const TStepBondRec& bond : parent->Bonds()) sum += GetBondDisplacement2(bond.atom1, bond.atom2);
    return sum;
}

TModeColor TFreqGeometry::ColorByAtoms(std::int32_t mode, bool& isred, bool& empty) const {
    isred = false;
    empty = Count() == 0;
    if (empty) return {};
    const TJobData* job = ParentJob();
    double sums = 0;
    double sumb = 0;
    TModeColor weighted;
    for (std::int32_t i = 0; i < Count(); ++i) {
        const std::int32_t type =
            job != nullptr && i < job->fatoms.Count() ? job->fatoms[i] : 0;
        double w = 1.0;
        if (mode == cModeColorByAtomsSqrtMass) w = std::sqrt(AtomMass(type));
        else if (mode == cModeColorByAtomsMass) w = AtomMass(type);
        const double s = GetVect(i).VectRad2() * w;
        sums += s;
        sumb += w;
        AddTo(weighted, Scaled(AtomColor(type), s));
    }
    if (sumb < kTiny) sumb = kTiny;
    const double m = sums / sumb;
    if (std::fabs(m) <= kTiny) {
        isred = true;
        return kRed;
    }
    return Scaled(weighted, 1.0 / (m * sumb));
}

TModeIntColor TFreqGeometry::GetColor(std::int32_t mode) const {
    if (Count() == 0) return 0;
    bool isred = false;
    bool empty = false;
    switch (mode) {
        case cModeColorByAtoms:
        case cModeColorByAtomsSqrtMass:
        case cModeColorByAtomsMass:
            return ModeColorToInt(ColorByAtoms(mode, isred, empty));
        case cModeColorByBonds: {
            const TStepGeometry* parent = GetParentGeometry();
            if (parent == nullptr || !parent->HasBonds()) return 0;
            const TJobData* job = ParentJob();
            const auto atomtypeof = [job](std::int32_t atom) {
                return job != nullptr && atom >= 0 && atom < job->fatoms.Count() ? job->fatoms[atom] : 0;
            };
            const double n = parent->BondsCount();
            double sums = 0;
            TModeColor weighted;
            for (const TStepBondRec& bond : parent->Bonds()) {
                const double s = GetBondDisplacement2(bond.atom1, bond.atom2);
                const TModeColor c1 = AtomColor(atomtypeof(bond.atom1));
                const TModeColor c2 = AtomColor(atomtypeof(bond.atom2));
                const TModeColor mid{(c1.red + c2.red) * 0.5, (c1.green + c2.green) * 0.5, (c1.blue + c2.blue) * 0.5};
                sums += s;
                AddTo(weighted, Scaled(mid, s));
            }
            const double m = sums / n;
            if (std::fabs(m) <= kTiny) return ModeColorToInt(kRed);
            return ModeColorToInt(Scaled(weighted, 1.0 / (m * n)));
        }
        case cModeColorByMotion: {
            const TModeColor high = HighColor(ColorByAtoms(cModeColorByAtomsSqrtMass, isred, empty));
            TJobData* job = ParentJob();
            double maxdisp = job != nullptr ? job->GetMaxFreqDisp2() : 0;
            if (maxdisp < kTiny) maxdisp = kTiny;
            return ModeColorToInt(Scaled(high, GetSumBondsDisplacement2() / maxdisp));
        }
        default:
            return 0;
    }
}

}  // namespace qm
