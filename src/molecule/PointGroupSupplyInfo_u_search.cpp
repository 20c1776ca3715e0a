// The candidate searches: trial orientations of one named group or of every named group,
// and the quick identification of the group a molecule already has.
#include <array>
#include <cstdint>
#include <numbers>
#include <string>
#include <string_view>

#include "foundation/withtextsimple.h"
#include "molecule/PointGroupSupplyInfo_u.h"
#include "platform/random_source.h"

namespace qm {

namespace {

constexpr std::int32_t RandomTrialsCount(TSearchMode mode) {
    switch (mode) {
        case smstan:
            return 4000;
        case smironman:
            return 200000;
        case smquick:
            return 2000;
    }
    return 2000;
}

// The indices of the largest moment (a), the larger of the other two (b) and the last
// (c), the first of equal values taken.
void MomentsOrder(const TVect& moments, std::int32_t& a, std::int32_t& b, std::int32_t& c) {
    const std::array<double, 3> m{moments.x, moments.y, moments.z};
    a = 0;
    for (std::int32_t k = 1; k < 3; ++k)
        if (m[static_cast<std::size_t>(k)] > m[static_cast<std::size_t>(a)]) a = k;
    b = -1;
    for (std::int32_t k = 0; k < 3; ++k) {
        if (k == a) continue;
        if (b < 0 || m[static_cast<std::size_t>(k)] > m[static_cast<std::size_t>(b)]) b = k;
    }
    c = 3 - a - b;
}

double MomentOf(const TVect& moments, std::int32_t index) {
    return index == 0 ? moments.x : (index == 1 ? moments.y : moments.z);
}

}  // namespace

void TPointGroupApplInformation::TryOrientation(const TPointGroup& group, const TRotMatrix& trialmatrix,
                                                bool discardbadbonds, bool randomgeommodifications,
                                                bool loosekriteria) {
    TPointGroup trial;
    trial.Assign(group);
    trial.Rotate(trialmatrix);
    if (loosekriteria)
        SetMaxPossibleDistances(2.0, 4.0);
    else
        SetMaxPossibleDistances(1.0, 2.0);
    TPointGroupSupplDescr descr;
    bool found = false;
    if (randomgeommodifications && Random() < 0.7) {
        TMoldataWithA perturbed(*FMolData);
        perturbed.AddSomeRandom(8.0);
        found = perturbed.CheckPointGroupNums(trial, discardbadbonds, descr);
    } else {
        found = FMolData->CheckPointGroupNums(trial, discardbadbonds, descr);
    }
    if (found) AddItem(descr);
}

bool TPointGroupApplInformation::GetGroupsListFromNameAndTest_NoAuto(
    std::string_view groupname, const TVect& inertvalues, bool discardbadbonds, TSearchMode searchmode,
    bool randomgeommodifications, bool loosekriteria, const TPercentOutProc& progressshowproccancel,
    double progshowpercbeg, double progshowpercint) {
    Clear();
    SetCapacity(8000);
    const TPointGroup group = GetPointGroupFromName(groupname);

    // Oblate tops: the principal axis along the unique moment, turned about it.
    const std::int32_t order = group.MaxAxisOrder();
    if (order > 1) {
        std::int32_t a = 0, b = 0, c = 0;
        MomentsOrder(inertvalues, a, b, c);
        if (MomentOf(inertvalues, a) > 1.5 * MomentOf(inertvalues, b)) {
            const TRotMatrix axes = AxesChangeMatrix({c, b, a});
            const double period = 2.0 * std::numbers::pi / order;
            for (std::int32_t k = 0; k < 80; ++k) {
                const double theta = -std::numbers::pi / order + k * period / 79.0;
                const TRotMatrix trial = UnderMatrix(MultMatrixes(RotateMatrixByz(BlankMatrix(), theta), axes));
                TryOrientation(group, trial, discardbadbonds, randomgeommodifications, loosekriteria);
            }
        }
    }
    for (const TRotMatrix& axes : axeschangevariants)
        TryOrientation(group, axes, discardbadbonds, randomgeommodifications, loosekriteria);

    const std::int32_t trials = RandomTrialsCount(searchmode);
    for (std::int32_t q = 0; q < trials; ++q) {
        TryOrientation(group, GetRandomMatrix(), discardbadbonds, randomgeommodifications, loosekriteria);
        if (q % 10 == 0 &&
            Cancelled(progressshowproccancel,
                      progshowpercbeg + q / Safe(trials - 1.0) * 0.6 * progshowpercint)) {
            Clear();
            return false;
        }
    }

    if (!FindAndDeleteEqualGroups(true, discardbadbonds, progressshowproccancel,
                                  progshowpercbeg + 0.8 * progshowpercint, 0.1 * progshowpercint) ||
        !FineTuneGroups(true, discardbadbonds, progressshowproccancel, progshowpercbeg + 0.9 * progshowpercint,
                        0.1 * progshowpercint)) {
        Clear();
        return false;
    }
    return true;
}

void TPointGroupApplInformation::BeginDiscarding(bool& discarding) {
    discarding = true;
    FindMoreItemsWithBadBonds();
    if (ItemsWithNotBadBondsCount() >= 1)
        DeleteItemsWithBadBonds();
    else
        discarding = false;  // nothing else is left: keep every item
}

bool TPointGroupApplInformation::GetGroupsListFromNameAndTest(std::string_view groupname,
                                                              const TVect& inertvalues,
                                                              bool discardbadbondsunlessnothingelse,
                                                              bool /*discardequal*/, TSearchMode searchmode,
                                                              const TPercentOutProc& progressshowproccancel) {
    std::string lname(TrimmedView(groupname));
    for (char& ch : lname) ch = CharToLower(ch);
    bool discarding = false;
    if (lname != "auto") {
        const bool ironman = searchmode == smironman;
        if (!GetGroupsListFromNameAndTest_NoAuto(groupname, inertvalues, false, searchmode, ironman, ironman,
                                                 progressshowproccancel, 0.0, 1.0))
            return false;
    } else {
        if (searchmode == smstan) searchmode = smquick;
        const bool ironman = searchmode == smironman;
        Clear();
        SetCapacity(10000);
        for (std::int32_t k = 0; k < PointGroupsCount; ++k) {
            TPointGroupApplInformation part(*FMolData);
            if (!part.GetGroupsListFromNameAndTest_NoAuto(AllPointGroups[static_cast<std::size_t>(k)], inertvalues,
                                                          discarding, searchmode, ironman, ironman,
                                                          progressshowproccancel, k / 99.0, 1.0 / 99.0))
                return false;
            AddList(part);
            if (discardbadbondsunlessnothingelse && !discarding && part.ItemsWithNotBadBondsCount() > 1)
                BeginDiscarding(discarding);
        }
    }
    if (discardbadbondsunlessnothingelse && !discarding) BeginDiscarding(discarding);
    if (!discarding) {
        if (!FindAndDeleteEqualGroups(false, true, progressshowproccancel, 0.8, 0.1) ||
            !FineTuneGroups(false, true, progressshowproccancel, 0.9, 0.1)) {
            Clear();
            return false;
        }
    }
    return true;
}

std::int32_t TPointGroupApplInformation::GetGroupsListQuick() const {
    const std::int32_t n = FMolData->AtomsCount();
    if (n == 0) return PointGroupNumC1;
    if (n == 1) return PointGroupNumSpher;

    // The molecule in its principal-axes frame under each of the six axis permutations,
    // then in its own orientation about its mass centre under the same permutations.
    // Equal moments leave the principal axes to the rounding of the diagonalisation, so
    // a spherical or symmetric top that was symmetrised (and so lies in its group's
    // frame) is recognised in its own orientation.
    TMoldataWithA principal(*FMolData);
    principal.SetPrincipalAxes();
    TMolData own(*FMolData);
    own.MoveCoords(MinVect(own.MassCenter()));
    std::array<TMolData, 12> frames;
    for (std::size_t p = 0; p < 6; ++p) {
        frames[p] = principal;
        frames[p].RotateCoords(axeschangevariants[p]);
        frames[p + 6] = own;
        frames[p + 6].RotateCoords(axeschangevariants[p]);
    }

    std::int32_t answer = PointGroupNumC1;
    for (std::int32_t k = 0; k < PointGroupsCount; ++k) {
        const TPointGroup group = GetPointGroupFromName(AllPointGroups[static_cast<std::size_t>(k)]);
        for (const TMolData& frame : frames) {
            TNumsGroup nums;
            double maxdispl = 0.0;
            double avedispl = 0.0;
            if (frame.PointGroupMaxDispl(group, nums, maxdispl, avedispl) && avedispl <= 4e-5) {
                answer = k;
                break;
            }
        }
    }

    TMoldataWithA linear(*FMolData);
    if (linear.IsLinear()) return answer <= 90 ? PointGroupNumCinfv : PointGroupNumDinfh;
    // Th, O and I are reported as found (they are real groups with symmetry numbers 12,
    // 24 and 60, which the thermochemistry needs).
    return answer;
}

}  // namespace qm
