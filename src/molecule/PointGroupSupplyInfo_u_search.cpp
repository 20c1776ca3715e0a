// The candidate searches: trial orientations of one named group or of every named group,
// and the quick identification of the group a molecule already has.
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <numbers>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/withtextsimple.h"
#include "foundation/work_pool.h"
#include "molecule/MolData_symmetry.h"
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

namespace {
std::atomic<unsigned> SearchThreads{0};

unsigned ThreadsOfSearches() noexcept {
    const unsigned set = SearchThreads.load();
    return set > 0 ? set : TWorkPool::MachineThreads(cMaxSearchThreads);
}
}  // namespace

void TPointGroupApplInformation::SetSearchThreads(unsigned threads) noexcept { SearchThreads.store(threads); }

TWorkPool& TPointGroupApplInformation::Pool() {
    if (!FPool) FPool = std::make_shared<TWorkPool>(ThreadsOfSearches());
    return *FPool;
}

bool TPointGroupApplInformation::TryOrientationsAtOnce(const TPointGroup& group,
                                                       const std::vector<TRotMatrix>& orientations,
                                                       const std::vector<TRandomMatrixDraws>& randomdraws,
                                                       bool discardbadbonds,
                                                       const TPercentOutProc& progressshowproccancel,
                                                       double progshowpercbeg, double progshowpercint) {
    SetMaxPossibleDistances(1.0, 2.0);
    const auto randomfrom = static_cast<std::int32_t>(orientations.size());
    const auto randomcount = static_cast<std::int32_t>(randomdraws.size());
    const std::int32_t count = randomfrom + randomcount;
    // The progress of the random trials is reported as their serial reading would, after
    // every tenth, as soon as that many trials have ended.
    const auto fraction = [&](std::int32_t q) {
        return progshowpercbeg + q / Safe(randomcount - 1.0) * 0.6 * progshowpercint;
    };
    std::atomic<std::int32_t> done{0};
    std::int32_t nextreport = 0;
    const auto reportupto = [&](std::int32_t ended) {
        for (; nextreport < randomcount && nextreport < ended; nextreport += 10)
            if (Cancelled(progressshowproccancel, fraction(nextreport))) return true;
        return false;
    };
    std::vector<std::unique_ptr<TPointGroupSupplDescr>> found(static_cast<std::size_t>(count));
    const TMoldataWithA& mol = *FMolData;
    // What every trial reads of the molecule, taken once.
    std::vector<TVect> atoms(static_cast<std::size_t>(mol.AtomsCount()));
    std::vector<std::int32_t> idents(atoms.size());
    for (std::int32_t i = 0; i < mol.AtomsCount(); ++i) {
        atoms[static_cast<std::size_t>(i)] = mol.Atom(i).Pos;
        idents[static_cast<std::size_t>(i)] = mol.Atom(i).AtomType;
    }
    // One trial: the generators of the group turned by the trial's orientation, as
    // CheckPointGroupNums measures them; the group itself is copied only for a
    // candidate.
    const auto tryone = [&](std::int32_t k) {
        const TRotMatrix m = k < randomfrom
                                 ? orientations[static_cast<std::size_t>(k)]
                                 : RandomMatrixFromDraws(randomdraws[static_cast<std::size_t>(k - randomfrom)]);
        const TRotMatrix spec = MultMatrixes(group.SpecMatrix(), m);
        const TRotMatrix back = UnderMatrix(spec);
        std::array<TRotMatrix, TPointGroup::MaxGenerators> generators{};
        const std::size_t gcount = std::min(static_cast<std::size_t>(group.GeneratorsCount()), generators.size());
        for (std::size_t g = 0; g < gcount; ++g)
            generators[g] = MultMatrixes(MultMatrixes(back, group.GetGenerator(static_cast<std::int32_t>(g))), spec);
        TNumsGroup nums;
        double maxdispl = 0.0;
        double avedispl = 0.0;
        if (!symmetry::GeneratorsCorrespondence(atoms, idents, std::span<const TRotMatrix>(generators.data(), gcount),
                                                MaxPossibleDist2, BaseMaxPossibleDist2, nums, maxdispl, avedispl))
            return;
        auto descr = std::make_unique<TPointGroupSupplDescr>();
        descr->group.Assign(group);
        descr->group.Rotate(m);
        descr->BadBonds = mol.BadBondsWithGroup(descr->group, nums);
        if (discardbadbonds && descr->BadBonds) return;
        descr->DisplVal = avedispl;
        descr->Nums = std::move(nums);
        found[static_cast<std::size_t>(k)] = std::move(descr);
    };
    const bool ok = Pool().Run(
        count,
        [&](std::int32_t k) {
            tryone(k);
            done.fetch_add(1, std::memory_order_relaxed);
        },
        [&] { return reportupto(done.load(std::memory_order_relaxed) - randomfrom); });
    if (!ok || reportupto(randomcount)) return false;
    for (const auto& descr : found)
        if (descr) AddItem(*descr);
    return true;
}

bool TPointGroupApplInformation::GetGroupsListFromNameAndTest_NoAuto(
    std::string_view groupname, const TVect& inertvalues, bool discardbadbonds, TSearchMode searchmode,
    bool randomgeommodifications, bool loosekriteria, const TPercentOutProc& progressshowproccancel,
    double progshowpercbeg, double progshowpercint) {
    Clear();
    SetCapacity(8000);
    const TPointGroup group = GetPointGroupFromName(groupname);

    // Oblate tops: the principal axis along the unique moment, turned about it; then the
    // axis permutations.
    std::vector<TRotMatrix> orientations;
    const std::int32_t order = group.MaxAxisOrder();
    if (order > 1) {
        std::int32_t a = 0, b = 0, c = 0;
        MomentsOrder(inertvalues, a, b, c);
        if (MomentOf(inertvalues, a) > 1.5 * MomentOf(inertvalues, b)) {
            const TRotMatrix axes = AxesChangeMatrix({c, b, a});
            const double period = 2.0 * std::numbers::pi / order;
            for (std::int32_t k = 0; k < 80; ++k) {
                const double theta = -std::numbers::pi / order + k * period / 79.0;
                orientations.push_back(UnderMatrix(MultMatrixes(RotateMatrixByz(BlankMatrix(), theta), axes)));
            }
        }
    }
    for (const TRotMatrix& axes : axeschangevariants) orientations.push_back(axes);
    const std::int32_t trials = RandomTrialsCount(searchmode);

    if (!randomgeommodifications && !loosekriteria && FMolData->AtomsCount() >= cAtomsForSearchThreads &&
        Pool().Threads() > 1) {
        // The trials are independent: the random orientations are drawn first (the same
        // numbers as one by one; each trial makes its matrix of them) and the trials made
        // on the pool; the candidates join in order.
        std::vector<TRandomMatrixDraws> draws(static_cast<std::size_t>(trials));
        for (TRandomMatrixDraws& d : draws) d = DrawRandomMatrix();
        if (!TryOrientationsAtOnce(group, orientations, draws, discardbadbonds, progressshowproccancel,
                                   progshowpercbeg, progshowpercint)) {
            Clear();
            return false;
        }
    } else {
        for (const TRotMatrix& m : orientations)
            TryOrientation(group, m, discardbadbonds, randomgeommodifications, loosekriteria);
        for (std::int32_t q = 0; q < trials; ++q) {
            TryOrientation(group, GetRandomMatrix(), discardbadbonds, randomgeommodifications, loosekriteria);
            if (q % 10 == 0 &&
                Cancelled(progressshowproccancel,
                          progshowpercbeg + q / Safe(trials - 1.0) * 0.6 * progshowpercint)) {
                Clear();
                return false;
            }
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
            Pool();
            part.FPool = FPool;  // one set of threads for the whole search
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
