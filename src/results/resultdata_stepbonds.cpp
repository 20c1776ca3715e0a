// Bonds of a step: the bond list in the standard-orientation numbering, the brief list
// of distinct bonds, the per-bond value columns, bond perception, copying and typing by
// bond order.
#include <algorithm>
#include <map>
#include <numeric>
#include <string>
#include <utility>

#include "foundation/qm_exception.h"
#include "molecule/MolData_u.h"
#include "results/resultdata_step.h"
#include "results/resultdata_step_jobaccess.h"

namespace qm {

namespace {

// The bond type of a bond order.
TBondType TypeOfBondOrder(double order) noexcept {
    if (order <= 0.55) return btHBond;
    if (order < 1.2) return btSingle;
    if (order < 1.65) return btAromatic;
    if (order < 2.5) return btDouble;
    return btTriple;
}

// The rounded contribution of one record of a bond listed several times.
std::int32_t BondRoundOrder(double v) noexcept {
    if (v > 1.2) return 2;
    if (v > 0.2) return 1;
    return 0;
}

// An element number from a job's atom list: anything outside the element tables is a
// dummy atom.
TAtomType SafeAtomType(std::int32_t type) noexcept {
    return type > 0 && type < AtomTypesCount ? static_cast<TAtomType>(type) : TAtomType{0};
}

}  // namespace

void TStepGeometry::SetBondsCount(std::int32_t n) {
    if (n < 0) throw Exception("NewCount=" + std::to_string(n));
    FBonds.resize(static_cast<std::size_t>(n));
    if (n == 0) FBonds.shrink_to_fit();
    for (TStepBondRec& bond : FBonds) bond.hide = false;
}

void TStepGeometry::AddBond(std::int32_t atom1, std::int32_t atom2, TBondType bondtype) {
    FBonds.push_back({atom1, atom2, bondtype, false});
}

void TStepGeometry::DublicateBriefBonds() {
    FBriefBonds.resize(FBonds.size());
    std::iota(FBriefBonds.begin(), FBriefBonds.end(), 0);
}

bool TStepGeometry::AddBondProp(std::string_view propname) {
    if (FBondPropsCount >= MaxBondPropsCount) return false;
    if (FBondProps.size() <= static_cast<std::size_t>(FBondPropsCount))
        FBondProps.resize(static_cast<std::size_t>(FBondPropsCount) + 1);
    TBondPropRec& prop = FBondProps[static_cast<std::size_t>(FBondPropsCount)];
    prop.name = std::string(propname);
    prop.values.assign(FBonds.size(), 0.0);
    ++FBondPropsCount;
    return true;
}

void TStepGeometry::SetBondPropsCount(std::int32_t n, std::span<const std::string> names) {
    if (n < 0 || n > MaxBondPropsCount)
        throw Exception("Bond properties count " + std::to_string(n) + " is out of range");
    if (names.size() < static_cast<std::size_t>(n))
        throw Exception("Bond properties count " + std::to_string(n) + " exceeds the names given");
    for (std::int32_t i = 0; i < FBondPropsCount; ++i) {
        TBondPropRec& prop = FBondProps[static_cast<std::size_t>(i)];
        prop.name.clear();
        prop.values.clear();
        prop.values.shrink_to_fit();
    }
    if (FBondProps.size() < static_cast<std::size_t>(n)) FBondProps.resize(static_cast<std::size_t>(n));
    FBondPropsCount = n;
    for (std::int32_t i = 0; i < n; ++i) {
        TBondPropRec& prop = FBondProps[static_cast<std::size_t>(i)];
        prop.name = names[static_cast<std::size_t>(i)];
        prop.values.assign(FBonds.size(), 0.0);
    }
}

void TStepGeometry::SetBondPropsCount(std::int32_t n) { SetBondPropsCount(n, {}); }

void TStepGeometry::CountBonds(bool showprogress) {
    const std::int32_t o = !HasOrient(0) && HasOrient(1) ? 1 : 0;
    const TIntArray* atoms = stepjob::OrientAtoms(ParentJob(), o);
    const TSourceCoordsRec& coords = SourceCoords(o);
    if (atoms == nullptr || atoms->Count() != coords.Coords.Count()) return;

    SetBondsCount(0);

    // For the input orientation: atom i of orientation 1 -> standard-orientation atom.
    std::vector<std::int32_t> tostandard;
    if (o == 1) {
        tostandard.assign(static_cast<std::size_t>(atoms->Count()), -1);
        const TIntArray* stand = stepjob::StandOrientAtomNums(ParentJob(), 1);
        const TIntArray* standatoms = stepjob::OrientAtoms(ParentJob(), 0);
        bool anymapped = false;
        if (stand != nullptr && standatoms != nullptr) {
            const std::int32_t n = std::min(stand->Count(), standatoms->Count());
            for (std::int32_t k = 0; k < n; ++k) {
                const std::int32_t i = (*stand)[k];
                if (i < 0 || i >= atoms->Count() || tostandard[static_cast<std::size_t>(i)] >= 0) continue;
                tostandard[static_cast<std::size_t>(i)] = k;
                anymapped = true;
            }
        }
        if (!anymapped) {
            EditSourceCoords(1).AutoCalculateBonds = true;
            DublicateBriefBonds();
            return;
        }
    }

    TMolData mol;
    mol.SetAtomsCapacity(atoms->Count());
    for (std::int32_t i = 0; i < atoms->Count(); ++i) mol.AddAtom(SafeAtomType((*atoms)[i]), coords.Coords[i]);
    mol.CountBonds(true, true, showprogress);

    FBonds.reserve(static_cast<std::size_t>(mol.BondsCount()));
    for (const TBondInfo& bond : mol.Bonds()) {
        std::int32_t a1 = bond.atom1;
        std::int32_t a2 = bond.atom2;
        if (o == 1) {
            // A bond to an atom without a standard-orientation counterpart is dropped.
            a1 = tostandard[static_cast<std::size_t>(a1)];
            a2 = tostandard[static_cast<std::size_t>(a2)];
            if (a1 < 0 || a2 < 0) continue;
        }
        FBonds.push_back({a1, a2, bond.bondtype, false});
    }
    DublicateBriefBonds();
}

void TStepGeometry::AssignBonds(const TStepGeometry& geometry, bool assignprops) {
    const TJobData* job = ParentJob();
    const TJobData* otherjob = geometry.ParentJob();
    if (!stepjob::OrientExists(job, 0) || !stepjob::OrientExists(otherjob, 0)) return;
    const TIntArray* atoms = stepjob::OrientAtoms(job, 0);
    const TIntArray* otheratoms = stepjob::OrientAtoms(otherjob, 0);
    if (atoms == nullptr || otheratoms == nullptr || atoms->Count() != otheratoms->Count()) return;
    if (&geometry == this) {
        DublicateBriefBonds();
        return;
    }

    FBonds = geometry.FBonds;
    if (assignprops) {
        std::vector<std::string> names;
        for (std::int32_t i = 0; i < geometry.FBondPropsCount; ++i) names.push_back(geometry.BondProp(i).name);
        SetBondPropsCount(geometry.FBondPropsCount, names);
        for (std::int32_t i = 0; i < FBondPropsCount; ++i) {
            const std::vector<double>& src = geometry.BondProp(i).values;
            std::vector<double>& dest = FBondProps[static_cast<std::size_t>(i)].values;
            std::copy_n(src.begin(), std::min(src.size(), dest.size()), dest.begin());
        }
    }
    DublicateBriefBonds();
}

void TStepGeometry::RecountGaussBriefBonds() {
    struct TEntry {
        std::int32_t first = 0;
        double order = 0;
        std::int32_t roundorder = 0;
    };
    const std::vector<double>* orders = FBondPropsCount > 0 ? &FBondProps.front().values : nullptr;
    std::vector<TEntry> entries;
    std::map<std::pair<std::int32_t, std::int32_t>, std::size_t> byatoms;
    for (std::size_t q = 0; q < FBonds.size(); ++q) {
        const double v = orders != nullptr && q < orders->size() ? (*orders)[q] : 0.0;
        const auto key = std::make_pair(FBonds[q].atom1, FBonds[q].atom2);
        const auto [it, isnew] = byatoms.try_emplace(key, entries.size());
        if (isnew) {
            entries.push_back({static_cast<std::int32_t>(q), v, BondRoundOrder(v)});
        } else {
            entries[it->second].order += v;
            entries[it->second].roundorder += BondRoundOrder(v);
        }
    }
    FBriefBonds.clear();
    for (const TEntry& entry : entries) {
        FBriefBonds.push_back(entry.first);
        TBondType type = btTriple;
        if (entry.order / 2 < 0.55 || entry.roundorder == 0)
            type = btHBond;
        else if (entry.roundorder <= 2)
            type = btSingle;
        else if (entry.roundorder <= 4)
            type = btDouble;
        FBonds[static_cast<std::size_t>(entry.first)].bondtype = type;
    }
    FHasDuplicatedBonds = true;
}

void TStepGeometry::RecountGamessBondTypes() {
    if (FBondPropsCount > 0) {
        const std::vector<double>& orders = FBondProps.front().values;
        const std::size_t n = std::min(orders.size(), FBonds.size());
        for (std::size_t i = 0; i < n; ++i) FBonds[i].bondtype = TypeOfBondOrder(orders[i]);
    }
    DublicateBriefBonds();
}

}  // namespace qm
