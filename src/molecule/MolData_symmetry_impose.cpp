// Imposing symmetry: averaging the coordinates over one operation, imposing a whole
// group (with or without the orientation fit), and the test whether imposing a group
// makes atoms collide.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <span>
#include <vector>

#include "molecule/MolData_symmetry.h"
#include "molecule/MolData_u.h"
#include "molecule/PointGroup_U.h"
#include "platform/tick_source.h"

namespace qm {

namespace symmetry {

void AverageOverOperation(std::span<TVect> atoms, const TRotMatrix& matrix, const TIntArray& nums,
                          std::int32_t transorder) {
    if (transorder < 1) return;
    const std::size_t n = atoms.size();
    // Working lists kept by the thread: a search imposes groups on one molecule many times.
    thread_local std::vector<TVect> old;
    thread_local std::vector<char> inorbit;
    thread_local std::vector<std::int32_t> orbit;
    thread_local std::vector<TRotMatrix> powers;
    old.assign(atoms.begin(), atoms.end());
    inorbit.assign(n, 0);
    orbit.resize(static_cast<std::size_t>(transorder));
    // matrix^w, each the product of the one before and matrix, as every orbit uses them.
    powers.resize(static_cast<std::size_t>(transorder));
    powers[0] = BlankMatrix();
    for (std::size_t w = 1; w < powers.size(); ++w) powers[w] = MultMatrixes(powers[w - 1], matrix);
    const TRotMatrix back = UnderMatrix(matrix);
    for (std::size_t start = 0; start < n; ++start) {
        if (inorbit[start]) continue;
        // The orbit a0 = start, a(w + 1) = nums[a(w)], and the mean of matrix^w * p(a(w)).
        TVect sum = NilVect();
        auto a = static_cast<std::int32_t>(start);
        for (std::int32_t w = 0; w < transorder; ++w) {
            orbit[static_cast<std::size_t>(w)] = a;
            inorbit[static_cast<std::size_t>(a)] = 1;
            sum = SumVects(sum, RotateVect(old[static_cast<std::size_t>(a)], powers[static_cast<std::size_t>(w)]));
            a = nums[a];
        }
        TVect m = MultVect(sum, 1.0 / transorder);
        for (std::int32_t w = 0; w < transorder; ++w) {
            atoms[static_cast<std::size_t>(orbit[static_cast<std::size_t>(w)])] = m;
            m = RotateVect(m, back);
        }
    }
}

void ImposeGroup(std::span<TVect> atoms, const TPointGroup& group, const TNumsGroup& nums, double threshold,
                 std::uint32_t limitms) {
    const TRotMatrix toframe = UnderMatrix(group.SpecMatrix());
    for (TVect& p : atoms) p = RotateVect(p, toframe);
    std::vector<TRotMatrix> generators;
    std::vector<std::int32_t> orders;
    for (std::int32_t g = 0; g < group.GeneratorsCount(); ++g) {
        generators.push_back(group.GetGenerator(g));
        orders.push_back(GetMatrixOrder(generators.back()));
    }
    const std::uint32_t start = GetTickCount();
    bool averaged = true;
    while (averaged) {
        averaged = false;
        for (std::size_t g = 0; g < generators.size(); ++g) {
            // An operation of no finite order cannot be averaged over.
            if (orders[g] < 1) continue;
            const TIntArray& list = nums.Nums(static_cast<std::int32_t>(g));
            if (MaxDisplForRotation(atoms, generators[g], list) > threshold) {
                AverageOverOperation(atoms, generators[g], list, orders[g]);
                averaged = true;
            }
        }
        if (GetTickCount() - start > limitms) break;
    }
}

bool HasCollidingAtoms(std::span<const TVect> atoms, std::span<const std::int32_t> types) {
    constexpr double bad2 = 0.09;      // 0.3 A for any pair
    constexpr double badnonh2 = 0.16;  // 0.4 A unless both atoms are hydrogen
    const auto pairbad = [&](std::size_t a, std::size_t b) {
        if (types[a] == 0 || types[b] == 0) return false;
        const double d = CoordsDist2(atoms[a], atoms[b]);
        if (d < bad2) return true;
        return d < badnonh2 && !(types[a] == 1 && types[b] == 1);
    };
    const std::size_t n = atoms.size();
    bool finite = true;
    for (const TVect& p : atoms)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) finite = false;
    if (!finite) {
        for (std::size_t a = 0; a < n; ++a)
            for (std::size_t b = a + 1; b < n; ++b)
                if (pairbad(a, b)) return true;
        return false;
    }
    // Sweep along x: only pairs closer than 0.4 A in x can be bad.
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return atoms[a].x < atoms[b].x; });
    for (std::size_t p = 0; p < n; ++p)
        for (std::size_t q = p + 1; q < n && atoms[order[q]].x - atoms[order[p]].x < 0.4; ++q)
            if (pairbad(order[p], order[q])) return true;
    return false;
}

}  // namespace symmetry

namespace {

std::vector<TVect> Positions(const TMolDataSource& mol) {
    std::vector<TVect> res(static_cast<std::size_t>(mol.AtomsCount()));
    for (std::int32_t i = 0; i < mol.AtomsCount(); ++i) res[static_cast<std::size_t>(i)] = mol.Atom(i).Pos;
    return res;
}

void SetPositions(TMolDataSource& mol, const std::vector<TVect>& positions) {
    for (std::int32_t i = 0; i < mol.AtomsCount(); ++i) mol.Atom(i).Pos = positions[static_cast<std::size_t>(i)];
}

}  // namespace

void TMolData::PerformCoordinateAveraging(const TRotMatrix& rotmatrix, const TIntArray& nums, std::int32_t transorder) {
    QM_ASSERT(nums.Count() == FAtomsCount, "nums.Count<>FAtomsCount");
    for (const std::int32_t v : nums) QM_ASSERT(v >= 0 && v < FAtomsCount, "nums out of range");
    std::vector<TVect> atoms = Positions(*this);
    symmetry::AverageOverOperation(atoms, rotmatrix, nums, transorder);
    SetPositions(*this, atoms);
}

bool TMolData::ApplyPointGroup(TPointGroup& group, const TNumsGroup& nums) {
    if (!nums.FitsCounts(group.GeneratorsCount(), FAtomsCount)) return false;
    RMSFitPointGroupRot(group, nums, true);
    std::vector<TVect> atoms = Positions(*this);
    symmetry::ImposeGroup(atoms, group, nums, 1e-8, 500);
    SetPositions(*this, atoms);
    return true;
}

bool TMolData::ApplyPointGroup(TPointGroup& group) {
    const TIntArray idents = DetermineIdents();
    TNumsGroup nums;
    nums.SetCount(group.GeneratorsCount(), FAtomsCount);
    for (std::int32_t g = 0; g < group.GeneratorsCount(); ++g) {
        double avedispl = 0.0;
        double maxdispl = 0.0;
        std::optional<TIntArray> list = FindCompNumsForRotation(group.GetRotatedGenerator(g), idents, avedispl, maxdispl);
        if (!list) return false;
        nums.Nums(g) = std::move(*list);
    }
    return ApplyPointGroup(group, nums);
}

bool TMolData::QuickApplyPointGroup(const TPointGroup& group, const TNumsGroup& nums) {
    if (!nums.FitsCounts(group.GeneratorsCount(), FAtomsCount)) return false;
    std::vector<TVect> atoms = Positions(*this);
    symmetry::ImposeGroup(atoms, group, nums, 0.01, 20);
    SetPositions(*this, atoms);
    return true;
}

bool TMolData::BadBondsWithGroup(const TPointGroup& group, const TNumsGroup& nums) const {
    // Lists that do not fit the molecule cannot be imposed: count them as colliding.
    if (!nums.FitsCounts(group.GeneratorsCount(), FAtomsCount)) return true;
    std::vector<TVect> atoms = Positions(*this);
    symmetry::ImposeGroup(atoms, group, nums, 0.01, 20);
    std::vector<std::int32_t> types(atoms.size());
    for (std::int32_t i = 0; i < FAtomsCount; ++i) types[static_cast<std::size_t>(i)] = Atom(i).AtomType;
    return symmetry::HasCollidingAtoms(atoms, types);
}

}  // namespace qm
