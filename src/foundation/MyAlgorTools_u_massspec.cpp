// Isotope patterns of whole formulas from per-atom isotope lists.
#include <algorithm>
#include <cmath>
#include <map>
#include <span>

#include "foundation/MyAlgorTools_u.h"
#include "foundation/qm_exception.h"
#include "foundation/simplefuncs.h"

namespace qm {

namespace {

constexpr double kMinProbability = 1e-10;
constexpr double kSameMass = 1e-10;
constexpr std::int64_t kOldMaxReserve = 10000;
constexpr const char* kNoAtoms = "Mass spectrum enumerator error - 0 atoms.";

// Builds a pattern: a point of a new mass is appended, a point within 1e-10 of an earlier
// point's mass is added to the first such point.
class PatternBuilder {
public:
    void Merge(double mass, double probability) {
        if (!(probability >= kMinProbability)) return;
        if (std::isfinite(mass)) {
            // Points already held differ by more than 1e-10, so only a few lie near.
            std::int32_t first = -1;
            for (auto it = index_.lower_bound(mass - 2 * kSameMass);
                 it != index_.end() && it->first <= mass + 2 * kSameMass; ++it)
                if (Equal(it->first, mass) && (first < 0 || it->second < first)) first = it->second;
            if (first >= 0) {
                res_[first].y += probability;
                return;
            }
            index_.emplace(mass, res_.Count());
        }
        res_.Add(TXYPoint{mass, probability});
    }
    void Reserve(std::int32_t n) { res_.SetCapacity(n); }
    TXYPointsArray Take() { return std::move(res_); }

private:
    TXYPointsArray res_;
    std::map<double, std::int32_t> index_;
};

std::span<const TMassSpecVariant> Variants(const TMassSpecCalculatorItem& atom) {
    const auto n = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(atom.AtomVarsCount, 0)), 0,
                                           atom.AtomVars.size());
    return {atom.AtomVars.data(), n};
}

std::vector<TMassSpecVariant> AsVariants(const TXYPointsArray& pts) {
    std::vector<TMassSpecVariant> v;
    v.reserve(static_cast<std::size_t>(pts.Count()));
    for (const TXYPoint& p : pts) v.push_back({p.x, p.y});
    return v;
}

TXYPointsArray OneAtom(std::span<const TMassSpecVariant> a) {
    PatternBuilder b;
    for (const TMassSpecVariant& v : a) b.Merge(v.Mass, v.Probability);
    return b.Take();
}

TXYPointsArray TwoAtoms(std::span<const TMassSpecVariant> a, std::span<const TMassSpecVariant> b) {
    PatternBuilder res;
    for (const TMassSpecVariant& va : a)
        for (const TMassSpecVariant& vb : b) res.Merge(va.Mass + vb.Mass, va.Probability * vb.Probability);
    return res.Take();
}

// The pattern of atoms [first, first + count), count >= 1: the first count - count div 2
// atoms and the other count div 2 are combined as two atoms.
std::optional<TXYPointsArray> Pattern(const TCustomMassSpectrumCalculator& calc, std::int32_t first,
                                      std::int32_t count, const TNoArgOutProc& outproc) {
    if (outproc && outproc()) return std::nullopt;
    if (count == 1) return OneAtom(Variants(calc[first]));
    if (count == 2) return TwoAtoms(Variants(calc[first]), Variants(calc[first + 1]));
    const std::int32_t half = count / 2;
    auto left = Pattern(calc, first, count - half, outproc);
    if (!left) return std::nullopt;
    auto right = Pattern(calc, first + count - half, half, outproc);
    if (!right) return std::nullopt;
    // The two partial patterns are the two atoms of a further calculation, which asks
    // outproc first like every other.
    if (outproc && outproc()) return std::nullopt;
    return TwoAtoms(AsVariants(*left), AsVariants(*right));
}

}  // namespace

TMassSpecCalculatorItem& TCustomMassSpectrumCalculator::AddAtom(std::int32_t varscount) {
    TMassSpecCalculatorItem item;
    item.AtomVarsCount = std::max(varscount, 0);
    item.AtomVars.assign(static_cast<std::size_t>(item.AtomVarsCount), TMassSpecVariant{});
    Add(std::move(item));
    return (*this)[FCount - 1];
}

void TCustomMassSpectrumCalculator::AddXYArrayAsAtom(const TXYPointsArray& xyarray) {
    TMassSpecCalculatorItem item;
    item.AtomVars = AsVariants(xyarray);
    item.AtomVarsCount = static_cast<std::int32_t>(item.AtomVars.size());
    Add(std::move(item));
}

std::optional<TXYPointsArray> TCustomMassSpectrumCalculator::DoEnumerateGetProd(const TNoArgOutProc& outproc) const {
    if (FCount == 0) throw Exception(kNoAtoms);
    return Pattern(*this, 0, FCount, outproc);
}

std::optional<TXYPointsArray> TCustomMassSpectrumCalculator::OldDoEnumerateGetProd(
    const TNoArgOutProc& outproc) const {
    if (FCount == 0) throw Exception(kNoAtoms);
    PatternBuilder res;
    std::int64_t combinations = 1;
    for (std::int32_t i = 0; i < FCount; ++i) {
        const auto n = static_cast<std::int64_t>(Variants((*this)[i]).size());
        combinations = std::min(combinations * n, kOldMaxReserve);
    }
    if (combinations == 0) return res.Take();  // an atom without variants: no combination
    res.Reserve(static_cast<std::int32_t>(combinations));
    TCustomEnumerator en;
    TIntArray counts;
    for (std::int32_t i = 0; i < FCount; ++i) counts.Add(static_cast<std::int32_t>(Variants((*this)[i]).size()));
    std::int64_t total = 0;
    en.InitSimpleAndStartEnumerating(counts, total);
    std::int64_t taken = 0;
    for (;;) {
        const bool more = en.Advance();
        ++taken;
        if (taken % 1000 == 0 && outproc && outproc()) return std::nullopt;
        if (!more) break;
        double mass = 0, probability = 1;
        for (std::int32_t i = 0; i < FCount; ++i) {
            const TMassSpecVariant& v = Variants((*this)[i])[static_cast<std::size_t>(en[i].tmpcurvalue)];
            mass += v.Mass;
            probability *= v.Probability;
        }
        res.Merge(mass, probability);
    }
    return res.Take();
}

}  // namespace qm
