// Angle clean-up of a bond list: bonds that make impossibly small angles with other
// bonds of the same atom are removed.
#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "molecule/MolData_u.h"
#include "molecule/chemdata_possiblebonds.h"

namespace qm {

namespace {

constexpr TAtomType kHydrogen = 1;

bool IsRealBondType(TBondType t) noexcept { return t <= btTriple; }

// The largest squared limit among the records of the pair that are not hydrogen-bond
// records; 0 when there is none.
double LargestRealBondLimit2(TAtomType t1, TAtomType t2) noexcept {
    if (!IsValidAtomType(t1) || !IsValidAtomType(t2)) return 0;
    const TPossibleBondData& entry = PossibleBondsData.Bonds[t1][t2];
    double best = 0;
    const std::int32_t count = std::min(std::max(entry.typescount, 0), MaxPossibleBondTypes);
    for (std::int32_t k = 0; k < count; ++k) {
        const TPossibleBondTypeData& rec = entry.types[static_cast<std::size_t>(k)];
        if (rec.typ != btHBond && rec.maxvalue2 > best) best = rec.maxvalue2;
    }
    return best;
}

// The bonds of each atom in bond-list order, as TMolBondingSecsOptimizer lists them, in
// one array (no list of its own per atom).
class TAtomBondsTable {
public:
    explicit TAtomBondsTable(const TMolDataSource& mol) : ffirst(static_cast<std::size_t>(mol.AtomsCount()) + 1, 0) {
        const std::int32_t n = mol.AtomsCount();
        const auto valid = [n](std::int32_t a) { return a >= 0 && a < n; };
        for (const TBondInfo& b : mol.Bonds()) {
            if (!valid(b.atom1) || !valid(b.atom2)) continue;
            ++ffirst[static_cast<std::size_t>(b.atom1) + 1];
            ++ffirst[static_cast<std::size_t>(b.atom2) + 1];
        }
        for (std::size_t a = 1; a < ffirst.size(); ++a) ffirst[a] += ffirst[a - 1];
        frefs.resize(static_cast<std::size_t>(ffirst.back()));
        std::vector<std::int32_t> fill(ffirst.begin(), ffirst.end() - 1);
        for (std::int32_t i = 0; i < mol.BondsCount(); ++i) {
            const TBondInfo& b = mol.Bond(i);
            if (!valid(b.atom1) || !valid(b.atom2)) continue;
            frefs[static_cast<std::size_t>(fill[static_cast<std::size_t>(b.atom1)]++)] = {i, b.bondtype, b.atom2};
            frefs[static_cast<std::size_t>(fill[static_cast<std::size_t>(b.atom2)]++)] = {i, b.bondtype, b.atom1};
        }
    }
    std::span<const TAtomBondRef> Of(std::int32_t atom) const noexcept {
        const auto a = static_cast<std::size_t>(atom);
        return {frefs.data() + ffirst[a], frefs.data() + ffirst[a + 1]};
    }

private:
    std::vector<std::int32_t> ffirst;  // atom a's bonds are [ffirst[a], ffirst[a + 1])
    std::vector<TAtomBondRef> frefs;
};

}  // namespace

void TMolData::RemoveBadBondsByAngleCutoff1(bool checknormalbonds, bool checkhbonds) {
    const std::int32_t nb = FBondsCount;
    const auto valid = [this](std::int32_t a) { return a >= 0 && a < FAtomsCount; };
    std::vector<double> len2(static_cast<std::size_t>(nb), 0.0);
    for (std::int32_t i = 0; i < nb; ++i) {
        const TBondInfo& b = FBonds[i];
        if (valid(b.atom1) && valid(b.atom2)) len2[i] = CoordsDist2(FAtoms[b.atom1].Pos, FAtoms[b.atom2].Pos);
    }
    std::vector<bool> removed(static_cast<std::size_t>(nb), false);
    const TAtomBondsTable lists(*this);

    // True when a real bond of `center`, other than bond i, not removed and not longer
    // than bond i, makes an angle below `limit` with the direction center -> far.
    const auto smallangle = [&](std::int32_t i, std::int32_t center, std::int32_t far, double limit) {
        const TVect& pc = FAtoms[center].Pos;
        const TVect& pf = FAtoms[far].Pos;
        for (const TAtomBondRef& ref : lists.Of(center)) {
            const std::int32_t j = ref.bondnum;
            if (j == i || removed[static_cast<std::size_t>(j)] || !IsRealBondType(static_cast<TBondType>(ref.bondtype)))
                continue;
            if (CoordsAngle(FAtoms[ref.otheratom].Pos, pc, pf) < limit && len2[j] <= len2[i]) return true;
        }
        return false;
    };

    // One pass over the bonds of one kind. In the hydrogen-bond pass only the angle at
    // the hydrogen end is tested (donor-H...acceptor).
    const auto pass = [&](bool hbonds, double limit) {
        for (std::int32_t i = 0; i < nb; ++i) {
            const TBondInfo& b = FBonds[i];
            if (hbonds ? b.bondtype != btHBond : !IsRealBondType(b.bondtype)) continue;
            if (!valid(b.atom1) || !valid(b.atom2)) continue;
            const bool skipat2 = hbonds && FAtoms[b.atom1].AtomType == kHydrogen;
            const bool skipat1 = hbonds && FAtoms[b.atom2].AtomType == kHydrogen;
            if (!skipat2 && smallangle(i, b.atom2, b.atom1, limit)) {
                removed[static_cast<std::size_t>(i)] = true;
                continue;
            }
            if (!skipat1 && smallangle(i, b.atom1, b.atom2, limit)) removed[static_cast<std::size_t>(i)] = true;
        }
    };

    if (checkhbonds) pass(true, PossibleBondsData.AngleCutoffMinHBonds);
    if (checknormalbonds) pass(false, PossibleBondsData.AngleCutoffMin);

    std::int32_t kept = 0;
    for (std::int32_t i = 0; i < nb; ++i)
        if (!removed[static_cast<std::size_t>(i)]) FBonds[kept++] = FBonds[i];
    SetBondsCount(kept);
}

void TMolData::RemoveBadBondsByAngleCutoff() {
    const std::int32_t nb = FBondsCount;
    const auto valid = [this](std::int32_t a) { return a >= 0 && a < FAtomsCount; };
    const double cutoff = PossibleBondsData.AngleCutoffMin;

    struct TBondsTempInfoRec {
        bool badbond = false;
        std::int32_t badangscount = 0;
        double disttopossiblemax = 0;
        double BondKrit = 0;
    };
    std::vector<TBondsTempInfoRec> info(static_cast<std::size_t>(nb));
    for (std::int32_t i = 0; i < nb; ++i) {
        const TBondInfo& b = FBonds[i];
        if (!valid(b.atom1) || !valid(b.atom2)) continue;
        info[i].disttopossiblemax = LargestRealBondLimit2(FAtoms[b.atom1].AtomType, FAtoms[b.atom2].AtomType) -
                                    CoordsDist2(FAtoms[b.atom1].Pos, FAtoms[b.atom2].Pos);
    }

    // Bad pairs: two bonds, not both hydrogen bonds, that meet at an atom at an angle of
    // at most the cutoff. Only bonds of one atom can form a pair, so the atoms' bond
    // lists give every pair once (two bonds joining the same two atoms are counted at
    // the lower atom only).
    std::vector<std::vector<std::int32_t>> partners(static_cast<std::size_t>(nb));
    const TMolBondingSecsOptimizer lists = GetMolBondingSectOptimizer();
    for (std::int32_t c = 0; c < FAtomsCount; ++c) {
        const std::vector<TAtomBondRef>& refs = lists.AtomBonds(c).bonds;
        for (std::size_t p = 0; p < refs.size(); ++p) {
            const TAtomBondRef& rp = refs[p];
            if (rp.otheratom == c) continue;  // a bond of an atom to itself has no direction
            for (std::size_t q = p + 1; q < refs.size(); ++q) {
                const TAtomBondRef& rq = refs[q];
                if (rq.otheratom == c || rq.bondnum == rp.bondnum) continue;
                if (rp.bondtype == btHBond && rq.bondtype == btHBond) continue;
                if (rp.otheratom == rq.otheratom && c > rp.otheratom) continue;
                const double angle = CoordsAngle(FAtoms[rp.otheratom].Pos, FAtoms[c].Pos, FAtoms[rq.otheratom].Pos);
                if (!(angle <= cutoff)) continue;
                partners[static_cast<std::size_t>(rp.bondnum)].push_back(rq.bondnum);
                partners[static_cast<std::size_t>(rq.bondnum)].push_back(rp.bondnum);
                ++info[rp.bondnum].badangscount;
                ++info[rq.bondnum].badangscount;
            }
        }
    }

    // Removal, worst bond first: many bad angles, little room below its longest possible
    // length, hydrogen bonds before real ones; the first in bond order on ties. Only bonds
    // that still make a bad angle are candidates.
    const auto krit = [&](std::int32_t i) {
        const TBondsTempInfoRec& r = info[i];
        double k = 100.0 * r.badangscount - r.disttopossiblemax;
        if (FBonds[i].bondtype == btHBond) k += 500.0;
        return std::isnan(k) ? -std::numeric_limits<double>::infinity() : k;
    };
    std::set<std::pair<double, std::int32_t>> queue;  // (-BondKrit, bond)
    for (std::int32_t i = 0; i < nb; ++i)
        if (info[i].badangscount > 0) {
            info[i].BondKrit = krit(i);
            queue.insert({-info[i].BondKrit, i});
        }
    while (!queue.empty()) {
        const std::int32_t worst = queue.begin()->second;
        queue.erase(queue.begin());
        info[worst].badbond = true;
        for (const std::int32_t p : partners[static_cast<std::size_t>(worst)]) {
            TBondsTempInfoRec& r = info[p];
            if (r.badbond || r.badangscount == 0) continue;
            queue.erase({-r.BondKrit, p});
            --r.badangscount;
            if (r.badangscount > 0) {
                r.BondKrit = krit(p);
                queue.insert({-r.BondKrit, p});
            }
        }
    }

    std::int32_t kept = 0;
    for (std::int32_t i = 0; i < nb; ++i)
        if (!info[i].badbond) FBonds[kept++] = FBonds[i];
    SetBondsCount(kept);
}

}  // namespace qm
