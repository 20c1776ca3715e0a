// Superposition of a molecule on another one and renumbering after another one.
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

#include "foundation/outproc_u.h"
#include "molecule/Comparer_u.h"
#include "molecule/MolData_u.h"

namespace qm {

namespace {

std::vector<TVect> CentredPositions(const TMolDataSource& mol, const TVect& centre) {
    std::vector<TVect> res;
    res.reserve(static_cast<std::size_t>(mol.AtomsCount()));
    for (const TAtomInfo& a : mol.Atoms()) res.push_back(SubstrVects(a.Pos, centre));
    return res;
}

// The atoms of a molecule grouped by element, for pairing atom with atom of the same
// element.
struct TElementPartners {
    std::array<std::vector<std::int32_t>, AtomTypesCount> atoms;  // indices, ascending
};

TElementPartners GroupByElement(const TMolDataSource& mol) {
    TElementPartners res;
    for (std::int32_t i = 0; i < mol.AtomsCount(); ++i)
        res.atoms[mol.Atom(i).AtomType].push_back(i);
    return res;
}

// Pairs every atom (in atom order) with the nearest not yet taken atom of the same
// element of the other set: map[i] is the partner of atom i. Returns the sum of the
// squared distances of the pairs; once that sum reaches `limit` the pairing is abandoned
// and +infinity returned (a pairing that cannot beat the best one found).
double PairWithinElements(std::span<const TVect> pos, const TMolDataSource& mol, std::span<const TVect> otherpos,
                          const TElementPartners& partners, std::vector<char>& taken,
                          std::vector<std::int32_t>& map, double limit) {
    taken.assign(otherpos.size(), 0);
    map.resize(pos.size());
    double sum = 0.0;
    for (std::size_t i = 0; i < pos.size(); ++i) {
        const auto& candidates = partners.atoms[mol.Atom(static_cast<std::int32_t>(i)).AtomType];
        double best = std::numeric_limits<double>::infinity();
        std::int32_t bestj = -1;
        for (const std::int32_t j : candidates) {
            if (taken[static_cast<std::size_t>(j)]) continue;
            const double d = CoordsDist2(pos[i], otherpos[static_cast<std::size_t>(j)]);
            if (bestj < 0 || d < best) {
                best = d;
                bestj = j;
            }
        }
        if (bestj < 0) return std::numeric_limits<double>::infinity();  // counts differ
        taken[static_cast<std::size_t>(bestj)] = 1;
        map[i] = bestj;
        sum += best;
        if (sum >= limit) return std::numeric_limits<double>::infinity();
    }
    return sum;
}

// Closes the progress window however the search ends.
class TProgressWindowGuard {
public:
    explicit TProgressWindowGuard(const std::string& caption) { OutProcForm().Prepare(caption); }
    ~TProgressWindowGuard() { OutProcForm().Finish(); }
    TProgressWindowGuard(const TProgressWindowGuard&) = delete;
    TProgressWindowGuard& operator=(const TProgressWindowGuard&) = delete;
};

}  // namespace

double TMolData::GetRMSD2ToMolData(const TMolDataSource& other) const {
    const std::int32_t n = std::min(FAtomsCount, other.AtomsCount());
    if (n <= 0) return 0.0;
    double sum = 0.0;
    for (std::int32_t i = 0; i < n; ++i) sum += CoordsDist2(Atom(i).Pos, other.Atom(i).Pos);
    return sum / n;
}

bool TMolData::MergeWithOtherMolData(const TMolDataSource& other, TTranslation& translation, double& rmsd) {
    if (FAtomsCount == 0 || !AtomsEqual(other)) return false;
    const TVect c1 = GetMassCenterWithEqualWeights();
    const TVect c2 = other.CoordCenter();
    const std::vector<TVect> own = CentredPositions(*this, c1);
    const std::vector<TVect> target = CentredPositions(other, c2);
    const std::vector<double> weights(own.size(), 1.0);

    double deviation = 0.0;
    const TRotMatrix rot = FindSuperpositionRotation(target, own, weights, deviation);

    // rot * (p - c1) + c2 = rot * (p + pos) with pos = -c1 + rot^T * c2.
    translation.pos = SumVects(MinVect(c1), UnderRotateVect(c2, rot));
    translation.rotmatrix = rot;
    MoveRotateCoords(translation);
    rmsd = SafeSqrt(deviation);
    return true;
}

bool TMolData::UpdateAtomicSequenceFromAnotherMol(const TMolDataSource& other) {
    if (FAtomsCount == 0 || other.AtomsCount() != FAtomsCount || !BruttosEqual(other)) return false;
    const TElementPartners partners = GroupByElement(other);
    {
        // Every element, dummy atoms included, must have as many atoms in both.
        std::array<std::int32_t, AtomTypesCount> counts{};
        for (const TAtomInfo& a : Atoms()) ++counts[a.AtomType];
        for (std::size_t t = 0; t < counts.size(); ++t)
            if (counts[t] != static_cast<std::int32_t>(partners.atoms[t].size())) return false;
    }

    const std::vector<TVect> own = CentredPositions(*this, GetMassCenterWithEqualWeights());
    const std::vector<TVect> target = CentredPositions(other, other.CoordCenter());
    const std::size_t n = own.size();

    std::vector<TVect> turned(n);
    std::vector<char> taken;
    std::vector<std::int32_t> map;
    std::vector<std::int32_t> bestmap;
    double bestsum = std::numeric_limits<double>::infinity();
    {
        TProgressWindowGuard window("Testing molecular orientations");
        constexpr std::int32_t steps = 80;
        constexpr double total = double{steps} * steps * steps;
        constexpr double angstep = 2.0 * std::numbers::pi / steps;
        std::int32_t count = 0;
        for (std::int32_t i = 0; i < steps; ++i) {
            for (std::int32_t j = 0; j < steps; ++j) {
                for (std::int32_t k = 0; k < steps; ++k) {
                    const TRotMatrix rot = EulerMatrix(i * angstep, j * angstep, k * angstep);
                    for (std::size_t a = 0; a < n; ++a) turned[a] = RotateVect(own[a], rot);
                    const double sum = PairWithinElements(turned, *this, target, partners, taken, map, bestsum);
                    if (sum < bestsum) {
                        bestsum = sum;
                        bestmap = map;
                    }
                    ++count;
                    if (count % 100 == 0 && OutProcForm().OutProc(count / total)) return false;
                }
            }
        }
    }
    if (bestmap.size() != n) return false;

    // The grid of orientations is coarse: refine the pairing by alternating the best
    // rotation for the current pairs and a new pairing at that rotation, while the
    // pairs come closer.
    const std::vector<double> weights(n, 1.0);
    std::vector<TVect> paired(n);
    for (int round = 0; round < 50; ++round) {
        for (std::size_t a = 0; a < n; ++a) paired[a] = target[static_cast<std::size_t>(bestmap[a])];
        const TRotMatrix rot = GetBestFitRotation(paired, own, weights);
        for (std::size_t a = 0; a < n; ++a) turned[a] = RotateVect(own[a], rot);
        const double sum = PairWithinElements(turned, *this, target, partners, taken, map,
                                              std::numeric_limits<double>::infinity());
        if (!(sum < bestsum * (1.0 - 1e-12))) break;
        bestsum = sum;
        bestmap = map;
    }

    // Atom i becomes atom bestmap[i]; the bonds keep their order and types.
    const std::vector<TAtomInfo> oldatoms(Atoms().begin(), Atoms().end());
    for (std::size_t a = 0; a < n; ++a) Atom(bestmap[a]) = oldatoms[a];
    for (TBondInfo& b : Bonds()) {
        if (b.atom1 >= 0 && b.atom1 < FAtomsCount) b.atom1 = bestmap[static_cast<std::size_t>(b.atom1)];
        if (b.atom2 >= 0 && b.atom2 < FAtomsCount) b.atom2 = bestmap[static_cast<std::size_t>(b.atom2)];
    }
    return true;
}

}  // namespace qm
