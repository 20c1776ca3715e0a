// Sub-formula enumeration and the valence feasibility of a gross formula.
#include <algorithm>
#include <limits>
#include <map>
#include <vector>

#include "molecule/BasicMolDecl_u.h"

namespace qm {

// ---------------------------------------------------------------------------------------
// Sub-formulas: the counts are counted down like a number whose last element is the
// fastest digit.

void TBruttoArrayCompact::StartEnumeratingFragments(std::int64_t& variantscount) {
    FTmpEnumNums.assign(static_cast<std::size_t>(FCount), 0);
    std::int64_t product = 1;
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    for (std::int32_t i = 0; i < FCount; ++i) {
        const std::int32_t count = std::max(fAtoms[static_cast<std::size_t>(i)].atcount, 0);
        FTmpEnumNums[static_cast<std::size_t>(i)] = count;
        const std::int64_t digits = std::int64_t{count} + 1;
        product = product > kMax / digits ? kMax : product * digits;
    }
    variantscount = product;
    FEnumOver = false;
}

std::optional<TBruttoArrayCompact> TBruttoArrayCompact::NextEnumFragment() {
    // Once over (or never started, or the list changed since) it stays over.
    if (FEnumOver || FTmpEnumNums.size() != static_cast<std::size_t>(FCount)) {
        FEnumOver = true;
        return std::nullopt;
    }
    std::int32_t pos = FCount - 1;
    for (; pos >= 0; --pos) {
        std::int32_t& digit = FTmpEnumNums[static_cast<std::size_t>(pos)];
        if (--digit >= 0) break;
        digit = std::max(fAtoms[static_cast<std::size_t>(pos)].atcount, 0);
    }
    const bool anyleft = std::any_of(FTmpEnumNums.begin(), FTmpEnumNums.end(), [](std::int32_t c) { return c > 0; });
    if (pos < 0 || !anyleft) {
        FEnumOver = true;
        return std::nullopt;
    }
    TBruttoArrayCompact res;
    res.SetCapacity(FCount);
    for (std::int32_t i = 0; i < FCount; ++i)
        res.AddElem(fAtoms[static_cast<std::size_t>(i)].atomtype, FTmpEnumNums[static_cast<std::size_t>(i)]);
    return res;
}

// ---------------------------------------------------------------------------------------
// Valence feasibility.
//
// The question is whether some simple connected graph on the atoms gives every atom a
// degree within its element's range. Trying the subsets of all atom pairs answers it
// only for a handful of atoms, so it is answered through degree sequences instead:
//  - a sequence with every degree at least 1 has a connected realisation exactly when it
//    is graphical and its sum is at least 2 (n - 1);
//  - a sequence obtained from a graphical one by moving one unit from a degree to a
//    degree at least two smaller (same sum) is graphical again.
// By the second fact the atoms of one element may be given degrees as equal as possible,
// so a candidate is one degree sum per element; each candidate is tested with the
// Erdos-Gallai inequalities.

namespace {

constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kStepsPerProgressCall = 10000;

std::int64_t MulSat(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    return __builtin_mul_overflow(a, b, &r) ? kInt64Max : r;
}
std::int64_t AddSat(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    return __builtin_add_overflow(a, b, &r) ? kInt64Max : r;
}

struct ElementClass {
    std::int64_t count = 0;
    std::int64_t lo = 0;  // smallest degree allowed
    std::int64_t hi = 0;  // largest degree allowed
};

// Erdos-Gallai on a degree histogram (degree -> number of atoms): checked at the end of
// every run of equal degrees, which is enough.
bool Graphical(const std::map<std::int64_t, std::int64_t, std::greater<>>& histogram) {
    std::int64_t sum = 0;
    for (const auto& [degree, count] : histogram) sum = AddSat(sum, MulSat(degree, count));
    if (sum % 2 != 0) return false;
    std::int64_t k = 0;
    std::int64_t lhs = 0;
    for (auto run = histogram.begin(); run != histogram.end(); ++run) {
        k = AddSat(k, run->second);
        lhs = AddSat(lhs, MulSat(run->first, run->second));
        std::int64_t rhs = MulSat(k, k - 1);
        for (auto rest = std::next(run); rest != histogram.end() && rhs < kInt64Max; ++rest)
            rhs = AddSat(rhs, MulSat(std::min(rest->first, k), rest->second));
        if (lhs > rhs) return false;
    }
    return true;
}

class FeasibilitySearch {
public:
    FeasibilitySearch(std::vector<ElementClass> classes, std::int64_t atoms, const TProgressShowProcCancel& progress,
                      std::int32_t curpercent)
        : classes_(std::move(classes)), needsum_(MulSat(2, atoms - 1)), progress_(progress), curpercent_(curpercent) {
        maxrest_.assign(classes_.size() + 1, 0);
        for (std::size_t i = classes_.size(); i-- > 0;)
            maxrest_[i] = AddSat(maxrest_[i + 1], MulSat(classes_[i].count, classes_[i].hi));
        sums_.assign(classes_.size(), 0);
    }

    bool Run(bool& stopped) {
        const bool found = Search(0, 0);
        stopped = stopped_;
        return found && !stopped_;
    }

private:
    bool Step() {
        if (++steps_ % kStepsPerProgressCall == 0 && progress_ && progress_(curpercent_)) stopped_ = true;
        return !stopped_;
    }

    bool Search(std::size_t index, std::int64_t sum) {
        if (!Step()) return false;
        if (AddSat(sum, maxrest_[index]) < needsum_) return false;
        if (index == classes_.size()) return sum % 2 == 0 && Test();
        const ElementClass& c = classes_[index];
        const std::int64_t top = MulSat(c.count, c.hi);
        const std::int64_t bottom = MulSat(c.count, c.lo);
        for (std::int64_t s = top; s >= bottom; --s) {
            sums_[index] = s;
            if (Search(index + 1, AddSat(sum, s))) return true;
            if (stopped_) return false;
        }
        return false;
    }

    bool Test() const {
        std::map<std::int64_t, std::int64_t, std::greater<>> histogram;
        for (std::size_t i = 0; i < classes_.size(); ++i) {
            const std::int64_t count = classes_[i].count;
            const std::int64_t base = sums_[i] / count;
            const std::int64_t higher = sums_[i] % count;
            if (higher > 0) histogram[base + 1] += higher;
            if (count - higher > 0) histogram[base] += count - higher;
        }
        return Graphical(histogram);
    }

    std::vector<ElementClass> classes_;
    std::vector<std::int64_t> maxrest_;  // the largest degree sum of classes i..end
    std::vector<std::int64_t> sums_;
    std::int64_t needsum_;
    const TProgressShowProcCancel& progress_;
    std::int32_t curpercent_;
    std::int64_t steps_ = 0;
    bool stopped_ = false;
};

TAtomValenceRange RangeOf(TAtomType type) {
    return IsValidAtomType(type) ? PossibleAtomValencesData.FAtoms[type] : TAtomValenceRange{};
}

}  // namespace

bool TBruttoArrayCompact::CheckCanBeCreatedWithPossibleValences(const TProgressShowProcCancel& progressshowproccancel,
                                                                std::int32_t curpercent, bool& stopped) const {
    stopped = false;
    std::int64_t atoms = 0;
    for (const TBruttoElem& e : Elems())
        if (e.atcount > 0) atoms += e.atcount;
    // No atoms: nothing to join, nothing out of range.
    if (atoms == 0) return true;
    if (atoms == 1) {
        for (const TBruttoElem& e : Elems())
            if (e.atcount > 0) return RangeOf(e.atomtype).MinValence <= 0;
    }
    std::vector<ElementClass> classes;
    for (const TBruttoElem& e : Elems()) {
        if (e.atcount <= 0) continue;
        const TAtomValenceRange range = RangeOf(e.atomtype);
        // A connected molecule of two or more atoms leaves no atom without a bond.
        ElementClass c{e.atcount, std::max<std::int64_t>(range.SafeMinValence, 1),
                       std::min<std::int64_t>(range.MaxValence, atoms - 1)};
        if (c.lo > c.hi) return false;
        classes.push_back(c);
    }
    FeasibilitySearch search(std::move(classes), atoms, progressshowproccancel, curpercent);
    return search.Run(stopped);
}

}  // namespace qm
