// Lists of bond lengths and angles of the current molecule, and setting them to standard
// values.
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>

#include "current/CurBondGraph.h"
#include "current/CurVari.h"
#include "current/CurVari_internal.h"
#include "current/MolQueries.h"
#include "current/Molecules.h"
#include "current/ShownVaries.h"
#include "molecule/chemdata_possiblebonds.h"

namespace qm {

namespace {

// The ideal angles of 2, 3 and 4 electron domains.
constexpr double LinearAngle = std::numbers::pi;
constexpr double TrigonalAngle = 2.0943951023931953;
constexpr double TetrahedralAngle = 1.9106332362;

// The selected atoms in selection order, or all atoms in atom order.
TIntArray AtomsToWorkOn() { return selected.GetSelectedOrAllAsIntArray(); }

// A parameter of the given kind over the atoms with its target and branches; false when
// it lies in a ring and rings are not wanted.
bool MakeVari(const TCurBondGraph& graph, const TVariInfo& info, double value, bool addcycled, TValuedVari& res) {
    res = TValuedVari{};
    res.vari.typ = info.typ;
    res.vari.num1 = info.num1;
    res.vari.num2 = info.num2;
    res.vari.num3 = info.num3;
    res.vari.num4 = info.num4;
    res.value = value;
    bool cycled = false;
    BranchesOnGraph(graph, res.vari, cycled);
    return addcycled || !cycled;
}

}  // namespace

void GetAllLengthVaries(std::vector<TValuedVari>& arr) {
    const TIntArray list = AtomsToWorkOn();
    const TCurBondGraph graph(true);
    for (std::int32_t i = 0; i < list.Count(); ++i)
        for (std::int32_t j = i + 1; j < list.Count(); ++j) {
            TValuedVari v;
            MakeVari(graph, RangeVari(list[i], list[j]), AtomsRange(list[i], list[j]), true, v);
            arr.push_back(std::move(v));
        }
}

void GetLengthVaries(std::vector<TValuedVari>& arr, bool addcycled, bool oldonly) {
    std::vector<char> chosen(static_cast<std::size_t>(std::max(AtomsCount, 0)), selected.selnum == 0);
    for (std::int32_t k = 1; k <= selected.selnum; ++k) {
        const std::int32_t a = selected.selatoms[static_cast<std::size_t>(k)].atomnum;
        if (a >= 0 && a < AtomsCount) chosen[static_cast<std::size_t>(a)] = 1;
    }
    const TCurBondGraph graph(true);
    for (std::int32_t j = 0; j < BondsCount; ++j) {
        const TBond& b = *bonds[static_cast<std::size_t>(j)];
        if (!chosen[static_cast<std::size_t>(b.Atom1)] || !chosen[static_cast<std::size_t>(b.Atom2)]) continue;
        double value = AtomsRange(b.Atom1, b.Atom2);
        double standard = 0;
        if (!oldonly &&
            StandardBondLength(atoms[static_cast<std::size_t>(b.Atom1)]->typ, atoms[static_cast<std::size_t>(b.Atom2)]->typ,
                               b.Typ, standard))
            value = standard;
        TValuedVari v;
        if (MakeVari(graph, RangeVari(b.Atom1, b.Atom2), value, addcycled, v)) arr.push_back(std::move(v));
    }
}

void GetAngleVaries(std::vector<TValuedVari>& arr, bool addcycled, bool oldonly) {
    const std::int32_t largest = oldonly ? std::numeric_limits<std::int32_t>::max() : 4;
    const TIntArray list = AtomsToWorkOn();
    const TCurBondGraph graph(true);
    double ideal = 0.0;
    for (const std::int32_t atom : list) {
        const TIntArray near = FirstBondedAtoms(atom, false);
        if (near.Count() < 2 || near.Count() > largest) continue;
        std::int32_t count = CountElPairs(atom);
        for (const std::int32_t n : near)
            if (AtomIsTransMetal[atoms[static_cast<std::size_t>(n)]->typ]) count = near.Count();
        if (count <= largest) {
            if (count == 2) ideal = LinearAngle;
            if (count == 3) ideal = TrigonalAngle;
            if (count == 4) ideal = TetrahedralAngle;
        }
        for (std::int32_t i = 0; i < near.Count(); ++i)
            for (std::int32_t j = i + 1; j < near.Count(); ++j) {
                const double value = oldonly ? AtomsAngle(near[i], atom, near[j]) : ideal;
                TValuedVari v;
                if (MakeVari(graph, AngleVari(near[i], atom, near[j]), value, addcycled, v))
                    arr.push_back(std::move(v));
            }
    }
}

namespace {

// The standard values are met to about 1e-8 angstrom or radian (the general limits of
// SetVaries leave angles some 0.01 degree off, which the geometry bar would show).
constexpr double StandardFactorDone = 1e-16;
constexpr double StandardDeviation2 = 1e-18;

// Three angles of 120 degrees about one atom can all be met only in a plane, where the
// angles' sum is at its largest: turning one angle after the other then approaches the
// plane ever more slowly. An atom whose three neighbours all get 120 degrees with each
// other is therefore first put into their plane (the bond lengths, which the lists hold
// too, are met again afterwards).
void FlattenTrigonalCentres(const std::vector<TValuedVari>& varies) {
    std::map<std::int32_t, std::int32_t> trigonal;
    for (const TValuedVari& v : varies)
        if (v.vari.typ == vtAngle && std::fabs(v.value - TrigonalAngle) < 1e-12) ++trigonal[v.vari.num2];
    std::vector<std::pair<std::int32_t, TIntArray>> centres;
    for (const auto& [centre, count] : trigonal) {
        TIntArray near = FirstBondedAtoms(centre, false);
        if (count == 3 && near.Count() == 3) centres.emplace_back(centre, std::move(near));
    }
    // Flattening one atom moves the plane of a neighbour that is flattened too.
    for (int round = 0; round < 100 && !centres.empty(); ++round) {
        double largest = 0;
        for (const auto& [centre, near] : centres) {
            const TVect a = AtomsPosArray[near[0]];
            const TVect n = VectMult(SubstrVects(AtomsPosArray[near[1]], a), SubstrVects(AtomsPosArray[near[2]], a));
            const double length = std::sqrt(ScalMult(n, n));
            if (!(length > 1e-8)) continue;
            const TVect unit = MultVect(n, 1.0 / length);
            const double d = ScalMult(SubstrVects(AtomsPosArray[centre], a), unit);
            AtomsPosArray.ChangeVect(centre, SubstrVects(AtomsPosArray[centre], MultVect(unit, d)));
            largest = std::max(largest, std::fabs(d));
        }
        if (largest < 1e-12) break;
    }
}

// Sets the targets at once (symmetrically) and shows the first `shown` of them as
// instant parameters.
void SetAndShow(const std::vector<TValuedVari>& varies, std::size_t shown) {
    WatchAtomsPosArray();
    FlattenTrigonalCentres(varies);
    AtomsPosArray.SetVaries(varies, true, StandardFactorDone, StandardDeviation2);
    ApplyArrayToAtoms();
    InstantVaries.AddVaries(varies, static_cast<std::int32_t>(std::min(shown, varies.size())));
}

}  // namespace

void SetStandardLengths() {
    std::vector<TValuedVari> varies;
    GetLengthVaries(varies, false, false);
    SetAndShow(varies, varies.size());
}

void SetStandardAngles() {
    std::vector<TValuedVari> varies;
    GetAngleVaries(varies, false, false);
    const std::size_t angles = varies.size();
    GetLengthVaries(varies, false, true);
    SetAndShow(varies, angles);
}

void SetLengthsAndAngles() {
    std::vector<TValuedVari> varies;
    GetLengthVaries(varies, false, false);
    GetAngleVaries(varies, false, false);
    SetAndShow(varies, varies.size());
}

}  // namespace qm
