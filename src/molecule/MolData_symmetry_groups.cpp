// How far a molecule is from having a point group: the correspondences of the group's
// generators, the displacement measures, the fit of the group's orientation and the
// test of one candidate.
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "molecule/MolData_axes.h"
#include "molecule/MolData_symmetry.h"
#include "molecule/MolData_u.h"
#include "molecule/PointGroup_U.h"
#include "platform/tick_source.h"

namespace qm {

namespace {

std::vector<TVect> Positions(const TMolDataSource& mol) {
    std::vector<TVect> res(static_cast<std::size_t>(mol.AtomsCount()));
    for (std::int32_t i = 0; i < mol.AtomsCount(); ++i) res[static_cast<std::size_t>(i)] = mol.Atom(i).Pos;
    return res;
}

constexpr double kNoFit = 1e10;

// Mean and maximal displacement of the lists under the given generator matrices.
void GroupMeasures(std::span<const TVect> atoms, const std::vector<TRotMatrix>& generators, const TNumsGroup& nums,
                   double& avedispl, double& maxdispl) {
    double sum = 0.0;
    double max2 = 0.0;
    for (std::size_t g = 0; g < generators.size(); ++g) {
        double gmax2 = 0.0;
        sum += symmetry::MeanDisplForRotation(atoms, generators[g], nums.Nums(static_cast<std::int32_t>(g)), gmax2);
        if (gmax2 > max2) max2 = gmax2;
    }
    avedispl = generators.empty() ? 0.0 : sum / static_cast<double>(generators.size());
    maxdispl = std::sqrt(max2);
}

std::vector<TRotMatrix> StandardGenerators(const TPointGroup& group) {
    std::vector<TRotMatrix> res;
    for (std::int32_t g = 0; g < group.GeneratorsCount(); ++g) res.push_back(group.GetGenerator(g));
    return res;
}

}  // namespace

bool symmetry::GeneratorsCorrespondence(std::span<const TVect> atoms, std::span<const std::int32_t> idents,
                                        std::span<const TRotMatrix> generators, double maxdist2, double basemaxdist2,
                                        TNumsGroup& nums, double& maxdispl, double& avedispl) {
    // The lists are gathered into a group only when every generator has one.
    std::vector<TIntArray> lists(generators.size());
    double sum = 0.0;
    double largest = 0.0;
    for (std::size_t g = 0; g < generators.size(); ++g) {
        const TRotMatrix& m = generators[g];
        symmetry::TCorrespondence c =
            symmetry::FindCorrespondenceOfOperation(atoms, m, idents, GetMatrixOrder(m), maxdist2, basemaxdist2);
        if (!c.found) return false;
        lists[g] = std::move(c.nums);
        sum += c.avedispl;
        if (c.maxdispl > largest) largest = c.maxdispl;
    }
    TNumsGroup res;
    res.SetCount(static_cast<std::int32_t>(generators.size()), static_cast<std::int32_t>(atoms.size()));
    for (std::size_t g = 0; g < generators.size(); ++g) res.Nums(static_cast<std::int32_t>(g)) = std::move(lists[g]);
    nums = std::move(res);
    maxdispl = largest;
    avedispl = generators.empty() ? 0.0 : sum / static_cast<double>(generators.size());
    return true;
}

bool TMolData::PointGroupMaxDispl(const TPointGroup& group, TNumsGroup& nums, double& maxdispl,
                                  double& avedispl) const {
    nums.Clear();
    maxdispl = 0.0;
    avedispl = 0.0;
    const std::vector<TVect> atoms = Positions(*this);
    const TIntArray idents = DetermineIdents();
    std::vector<TRotMatrix> generators;
    for (std::int32_t g = 0; g < group.GeneratorsCount(); ++g) generators.push_back(group.GetRotatedGenerator(g));
    double largest = 0.0;
    double mean = 0.0;
    if (!symmetry::GeneratorsCorrespondence(atoms, std::span<const std::int32_t>(idents.data(), static_cast<std::size_t>(idents.Count())),
                                            generators, MaxPossibleDist2, BaseMaxPossibleDist2, nums, largest, mean))
        return false;
    maxdispl = largest;
    avedispl = mean;
    return true;
}

bool TMolData::PointGroupMaxDisplWithNums(const TPointGroup& group, const TNumsGroup& nums, double& res,
                                          double& avedispl) const {
    if (!nums.FitsCounts(group.GeneratorsCount(), FAtomsCount)) {
        res = kNoFit;
        avedispl = kNoFit;
        return false;
    }
    std::vector<TRotMatrix> generators;
    for (std::int32_t g = 0; g < group.GeneratorsCount(); ++g) generators.push_back(group.GetRotatedGenerator(g));
    GroupMeasures(Positions(*this), generators, nums, avedispl, res);
    return true;
}

bool TMolData::GetGroupDispl(const TPointGroup& group, const TNumsGroup& nums, const TRotMatrix& firstrotate,
                             double& avedispl, double& maxdispl) const {
    if (!nums.FitsCounts(group.GeneratorsCount(), FAtomsCount)) {
        avedispl = kNoFit;
        maxdispl = kNoFit;
        return false;
    }
    std::vector<TVect> atoms = Positions(*this);
    for (TVect& p : atoms) p = RotateVect(p, firstrotate);
    GroupMeasures(atoms, StandardGenerators(group), nums, avedispl, maxdispl);
    return true;
}

void TMolData::RMSFitPointGroupRot(TPointGroup& group, const TNumsGroup& nums, bool finetune) const {
    if (!nums.FitsCounts(group.GeneratorsCount(), FAtomsCount)) return;
    const std::vector<TVect> atoms = Positions(*this);
    const std::vector<TRotMatrix> generators = StandardGenerators(group);
    std::vector<TVect> turned(atoms.size());
    const auto displ = [&](const TRotMatrix& m) {
        for (std::size_t i = 0; i < atoms.size(); ++i) turned[i] = RotateVect(atoms[i], m);
        double ave = 0.0;
        double mx = 0.0;
        GroupMeasures(turned, generators, nums, ave, mx);
        return ave;
    };
    using TTurn = TRotMatrix (*)(const TRotMatrix&, double);
    constexpr TTurn turns[3] = {&RotateMatrixByx, &RotateMatrixByy, &RotateMatrixByz};

    const std::uint32_t start = GetTickCount();
    const double laststep = finetune ? 1e-7 : 0.001;
    TRotMatrix m = UnderMatrix(group.SpecMatrix());
    double d = displ(m);
    double step = 0.1;
    for (;;) {
        bool improved = false;
        for (const TTurn turn : turns) {
            const TRotMatrix minus = turn(m, -step);
            const double dminus = displ(minus);
            if (dminus < d) {
                m = minus;
                d = dminus;
                improved = true;
                continue;
            }
            const TRotMatrix plus = turn(m, step);
            const double dplus = displ(plus);
            if (dplus < d) {
                m = plus;
                d = dplus;
                improved = true;
            }
        }
        if (!improved) {
            step *= 0.5;
            if (step < laststep) break;
        }
        if (GetTickCount() - start > 200) break;
    }
    group.SetSpecMatrix(UnderMatrix(m));
}

bool TMolData::CheckPointGroupNums(const TPointGroup& group, bool discardbadbonds,
                                   TPointGroupSupplDescr& groupdescr) const {
    TNumsGroup nums;
    double maxdispl = 0.0;
    double avedispl = 0.0;
    if (!PointGroupMaxDispl(group, nums, maxdispl, avedispl)) return false;
    const bool bad = BadBondsWithGroup(group, nums);
    if (discardbadbonds && bad) return false;
    groupdescr.group.Assign(group);
    groupdescr.DisplVal = avedispl;
    groupdescr.Nums = std::move(nums);
    groupdescr.BadBonds = bad;
    groupdescr.Deleted = false;
    return true;
}

}  // namespace qm
