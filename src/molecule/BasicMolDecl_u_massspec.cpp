// Isotope patterns of gross formulas. Each element's pattern is built alone (closed form
// for one or two isotopes, atom by atom otherwise) and the element patterns are then
// combined by the isotope-pattern calculator, which drops combinations below 1e-10.
#include <algorithm>
#include <cmath>
#include <map>
#include <span>
#include <vector>

#include "foundation/mymathfuncs_u.h"
#include "foundation/qm_exception.h"
#include "molecule/BasicMolDecl_u.h"
#include "molecule/chemdata_isotopes.h"

namespace qm {

namespace {

constexpr const char* kAlgorithmError = "Algorythm error.";
constexpr const char* kNoIsotopes = "Algorythm error - no isotopes data.";

// Up to this many atoms the binomial list holds every k = 0..n; beyond it only the
// points the calculator would keep (probability at least 1e-10), which keeps huge
// counts from filling the memory with zeros.
constexpr std::int32_t kFullBinomialListMax = 100000;
constexpr double kMinProbability = 1e-10;

const TIsotopeData& IsotopesOrRaise(TAtomType type) {
    if (!IsValidAtomType(type) || IsotopesData[type].IsotopesCount <= 0) throw Exception(kNoIsotopes);
    return IsotopesData[type];
}

// C(n, k) p^k (1 - p)^(n - k); through logarithms where the coefficient leaves the
// double range (n above about a thousand).
double BinomialProbability(std::int32_t n, std::int32_t k, double p) {
    const double coef = BinominalCoefficient(n, k);
    const double direct = coef * std::pow(p, k) * std::pow(1.0 - p, n - k);
    if (std::isfinite(coef) && std::isfinite(direct)) return direct;
    if ((p <= 0.0 && k > 0) || (p >= 1.0 && k < n)) return 0.0;
    double lg = std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0);
    if (k > 0) lg += k * std::log(p);
    if (n - k > 0) lg += (n - k) * std::log1p(-p);
    return std::exp(lg);
}

TXYPointsArray TwoIsotopesPattern(std::int32_t n, double m0, double m1, double p) {
    TXYPointsArray res;
    const auto point = [&](std::int32_t k) {
        res.Add(TXYPoint{m0 * (n - k) + m1 * k, BinomialProbability(n, k, p)});
    };
    if (n < kFullBinomialListMax) {
        res.SetCapacity(n + 1);
        for (std::int32_t k = 0; k <= n; ++k) point(k);
        return res;
    }
    // The probabilities rise up to the mode and fall after it: the kept points are one
    // run of k around it.
    std::int32_t mode = static_cast<std::int32_t>(std::floor((n + 1.0) * p));
    mode = std::clamp(mode, 0, n);
    std::int32_t lo = mode;
    while (lo > 0 && BinomialProbability(n, lo - 1, p) >= kMinProbability) --lo;
    std::int32_t hi = mode;
    while (hi < n && BinomialProbability(n, hi + 1, p) >= kMinProbability) ++hi;
    res.SetCapacity(hi - lo + 1);
    for (std::int32_t k = lo; k <= hi; ++k) point(k);
    return res;
}

// The atoms of a formula one after the other (each element repeated by its count), and
// their isotope pattern by the calculator's halving of the atom list: the first
// count - count div 2 atoms and the last count div 2 are combined as two atoms. Atoms of
// one element are alike, so a stretch of the list is known by how many atoms of each
// element it holds, and the pattern of a stretch is computed once however often it
// recurs: memory stays logarithmic in the atom count and the result is the one the
// calculator gives for the whole list.
class AtomByAtomPattern {
public:
    AtomByAtomPattern(std::span<const TBruttoElem> elems, const TNoArgOutProc& outproc) : outproc_(outproc) {
        std::int64_t total = 0;
        for (const TBruttoElem& e : elems) {
            if (e.atcount <= 0) continue;
            const TIsotopeData& iso = IsotopesOrRaise(e.atomtype);
            TXYPointsArray variants;
            for (std::int32_t i = 0; i < iso.IsotopesCount; ++i)
                variants.Add(TXYPoint{iso.Isotopes[static_cast<std::size_t>(i)].mass,
                                      iso.Isotopes[static_cast<std::size_t>(i)].percent});
            total += e.atcount;
            runs_.push_back({total, std::move(variants)});
        }
        total_ = total;
    }

    std::optional<TXYPointsArray> Pattern() {
        if (total_ == 0) {
            const TCustomMassSpectrumCalculator empty;
            return empty.DoEnumerateGetProd(outproc_);  // raises the calculator's error
        }
        return Range(0, total_);
    }

private:
    struct Run {
        std::int64_t end;  // one past the last atom of the element
        TXYPointsArray variants;
    };

    std::vector<std::int64_t> Composition(std::int64_t first, std::int64_t count) const {
        std::vector<std::int64_t> c(runs_.size(), 0);
        std::int64_t begin = 0;
        const std::int64_t last = first + count;
        for (std::size_t r = 0; r < runs_.size(); ++r) {
            const std::int64_t lo = std::max(begin, first);
            const std::int64_t hi = std::min(runs_[r].end, last);
            if (hi > lo) c[r] = hi - lo;
            begin = runs_[r].end;
        }
        return c;
    }

    const TXYPointsArray& AtomAt(std::int64_t index) const {
        for (const Run& r : runs_)
            if (index < r.end) return r.variants;
        return runs_.back().variants;
    }

    std::optional<TXYPointsArray> Range(std::int64_t first, std::int64_t count) {
        std::vector<std::int64_t> key = Composition(first, count);
        if (const auto it = memo_.find(key); it != memo_.end()) return it->second;
        TCustomMassSpectrumCalculator calc;
        if (count <= 2) {
            for (std::int64_t i = 0; i < count; ++i) calc.AddXYArrayAsAtom(AtomAt(first + i));
        } else {
            const std::int64_t half = count / 2;
            auto left = Range(first, count - half);
            if (!left) return std::nullopt;
            auto right = Range(first + count - half, half);
            if (!right) return std::nullopt;
            calc.AddXYArrayAsAtom(*left);
            calc.AddXYArrayAsAtom(*right);
        }
        auto res = calc.DoEnumerateGetProd(outproc_);
        if (!res) return std::nullopt;
        return memo_.emplace(std::move(key), std::move(*res)).first->second;
    }

    const TNoArgOutProc& outproc_;
    std::vector<Run> runs_;
    std::int64_t total_ = 0;
    std::map<std::vector<std::int64_t>, TXYPointsArray> memo_;
};

}  // namespace

std::optional<TXYPointsArray> TBruttoArrayCompact::GetMassSpectrum(const TNoArgOutProc& outproc) const {
    return GetMassSpectrumQuick(outproc);
}

std::optional<TXYPointsArray> TBruttoArrayCompact::GetMassSpectrumQuick(const TNoArgOutProc& outproc) const {
    TCustomMassSpectrumCalculator calc;
    for (const TBruttoElem& e : Elems()) {
        TBruttoArrayCompact one;
        one.AddElem(e.atomtype, e.atcount);
        const auto pattern = one.GetMassSpectrumForOneAtomInBrutto(outproc);
        if (!pattern) return std::nullopt;
        calc.AddXYArrayAsAtom(*pattern);
    }
    auto res = calc.DoEnumerateGetProd(outproc);
    if (res) res->SortByX();
    return res;
}

std::optional<TXYPointsArray> TBruttoArrayCompact::GetMassSpectrumForOneAtomInBrutto(
    const TNoArgOutProc& outproc) const {
    if (FCount != 1) throw Exception(kAlgorithmError);
    const TBruttoElem& e = fAtoms[0];
    const TIsotopeData& iso = IsotopesOrRaise(e.atomtype);
    const std::int32_t n = e.atcount;
    TXYPointsArray res;
    if (n <= 0) {
        // No atom of the element: the empty combination, mass 0 with certainty.
        res.Add(TXYPoint{0.0, 1.0});
        return res;
    }
    if (iso.IsotopesCount == 1) {
        res.Add(TXYPoint{n * iso.Isotopes[0].mass, 1.0});
        return res;
    }
    if (iso.IsotopesCount == 2)
        return TwoIsotopesPattern(n, iso.Isotopes[0].mass, iso.Isotopes[1].mass, iso.Isotopes[1].percent);
    return GetMassSpectrumOld(false, outproc);
}

std::optional<TXYPointsArray> TBruttoArrayCompact::GetMassSpectrumOld(bool sortbyx, const TNoArgOutProc& outproc) const {
    AtomByAtomPattern pattern(Elems(), outproc);
    auto res = pattern.Pattern();
    if (res && sortbyx) res->SortByX();
    return res;
}

}  // namespace qm
