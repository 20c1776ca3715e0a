// The sorts of the typed arrays: selection sorts, the mean-split sort of the value-pointer
// pairs, and the alternative sorts of TDoubleArray (quicksort, midpoint split, sectioned).
//
// Every sort terminates and stays inside its array whatever the values are; a NaN never
// compares, so where NaNs end up is not defined, but the other values are ordered.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "foundation/arrays.h"

namespace qm {

namespace {

// A strict weak order on doubles that puts NaN after every number.
bool LessNaNLast(double a, double b) {
    if (std::isnan(a)) return false;
    if (std::isnan(b)) return true;
    return a < b;
}

// ---------------------------------------------------------------------------------------
// Selection sort in O(n log n): the classic scan "for p = 0 .. n - 2, take the first
// position of p .. n - 1 holding the best key and swap it with p" gives an exact order of
// ties, which the callers see (pairs, index lists). A tournament tree over the positions
// finds the same position without scanning.

template <class Better>
class SelectionTree {
public:
    // `better(i, j)`: the key now at position i is strictly better than that at j; it must
    // be a strict weak order.
    SelectionTree(std::int32_t n, Better better) : n_(n), better_(better) {
        size_ = 1;
        while (size_ < n_) size_ *= 2;
        node_.assign(2 * static_cast<std::size_t>(size_), -1);
        for (std::int32_t i = 0; i < n_; ++i) node_[size_ + i] = i;
        for (std::int32_t k = size_ - 1; k >= 1; --k) node_[k] = Winner(node_[2 * k], node_[2 * k + 1]);
    }

    // The first position of p .. n - 1 holding the best key.
    std::int32_t BestFrom(std::int32_t p) const {
        std::int32_t res = -1;
        for (std::int32_t l = p + size_, r = 2 * size_; l < r; l /= 2, r /= 2) {
            if (l & 1) res = Winner(res, node_[l++]);
            if (r & 1) res = Winner(res, node_[--r]);
        }
        return res;
    }

    // After the key at `pos` changed.
    void Update(std::int32_t pos) {
        for (std::int32_t k = (pos + size_) / 2; k >= 1; k /= 2)
            node_[k] = Winner(node_[2 * k], node_[2 * k + 1]);
    }

private:
    std::int32_t Winner(std::int32_t a, std::int32_t b) const {
        if (a < 0) return b;
        if (b < 0) return a;
        if (better_(a, b)) return a;
        if (better_(b, a)) return b;
        return std::min(a, b);
    }

    std::int32_t n_;
    Better better_;
    std::int32_t size_;
    std::vector<std::int32_t> node_;
};

// Runs the selection sort on n positions. `better` compares the keys at two positions,
// `swap` exchanges two positions, and `keep(p)` is true when the scan at p would find
// nothing better than p itself whatever follows (a NaN key at p).
template <class Better, class Swap, class Keep>
void RunSelectionSort(std::int32_t n, Better better, Swap swap, Keep keep) {
    if (n < 2) return;
    SelectionTree<Better> tree(n, better);
    for (std::int32_t p = 0; p + 1 < n; ++p) {
        if (keep(p)) continue;
        const std::int32_t q = tree.BestFrom(p);
        if (q == p) continue;
        swap(p, q);
        tree.Update(p);
        tree.Update(q);
    }
}

// Selection sort of doubles with the strict comparison of the scan; `order` receives the
// same exchanges when given.
void SelectionSortDoubles(std::vector<double>& values, bool ascending, TIntArray* order) {
    const auto n = static_cast<std::int32_t>(values.size());
    const auto better = [&values, ascending](std::int32_t i, std::int32_t j) {
        const double a = values[i];
        const double b = values[j];
        if (std::isnan(a)) return false;
        if (std::isnan(b)) return true;
        return ascending ? a < b : a > b;
    };
    const auto swap = [&values, order](std::int32_t p, std::int32_t q) {
        std::swap(values[p], values[q]);
        if (order) order->SwapPoints(p, q);
    };
    // A scan starting at a NaN finds nothing strictly better.
    const auto keep = [&values](std::int32_t p) { return std::isnan(values[p]); };
    RunSelectionSort(n, better, swap, keep);
}

// ---------------------------------------------------------------------------------------
// Mean-split sort: an interval is regrouped into the items on one side of the mean of its
// keys followed by the rest, each group in its order, and both groups are sorted the
// same way; an interval of two is ordered directly. The two scratch blocks are made once.
// Where the mean separates nothing (equal keys, keys that differ in their last bits, an
// overflowing sum, NaN), the interval is ordered by a stable comparison sort instead, so
// the result is always sorted and ascending order stays stable.

template <class T, class KeyOf>
void MeanSplitSort(T* items, std::int32_t count, bool ascending, KeyOf key) {
    if (count < 2) return;
    std::vector<T> first(static_cast<std::size_t>(count));
    std::vector<T> second(static_cast<std::size_t>(count));
    const auto before = [&](const T& a, const T& b) {
        return ascending ? LessNaNLast(key(a), key(b)) : LessNaNLast(key(b), key(a));
    };
    std::vector<std::pair<std::int32_t, std::int32_t>> todo{{0, count}};
    while (!todo.empty()) {
        const auto [lo, n] = todo.back();
        todo.pop_back();
        T* it = items + lo;
        if (n < 2) continue;
        if (n == 2) {
            if ((key(it[0]) > key(it[1])) == ascending) std::swap(it[0], it[1]);
            continue;
        }
        double sum = 0.0;
        for (std::int32_t i = 0; i < n; ++i) sum += key(it[i]);
        const double m = sum / n;
        std::int32_t nf = 0;
        std::int32_t ns = 0;
        for (std::int32_t i = 0; i < n; ++i) {
            if ((m > key(it[i])) == ascending)
                first[nf++] = it[i];
            else
                second[ns++] = it[i];
        }
        if (nf == 0 || ns == 0) {
            std::stable_sort(it, it + n, before);
            continue;
        }
        std::copy_n(first.begin(), nf, it);
        std::copy_n(second.begin(), ns, it + nf);
        todo.emplace_back(lo, nf);
        todo.emplace_back(lo + nf, ns);
    }
}

double ValueKey(double v) { return v; }

// ---------------------------------------------------------------------------------------
// Hoare quicksort with the middle value as pivot. The larger part is handled by the loop,
// so the recursion stays shallow on any input.
void HoareSort(double* v, std::int64_t low, std::int64_t high) {
    while (low < high) {
        const double pivot = v[low + (high - low) / 2];
        std::int64_t i = low;
        std::int64_t j = high;
        do {
            while (i <= high && v[i] < pivot) ++i;
            while (j >= low && v[j] > pivot) --j;
            if (i <= j) {
                std::swap(v[i], v[j]);
                ++i;
                --j;
            }
        } while (i <= j);
        if (j - low < high - i) {
            if (low < j) HoareSort(v, low, j);
            low = i;
        } else {
            if (i < high) HoareSort(v, i, high);
            high = j;
        }
    }
}

// ---------------------------------------------------------------------------------------
// Midpoint split: an interval is split at the midpoint of its smallest and largest value;
// the left part keeps the known smallest value and the right part the known largest, the
// other bound of each being searched.
void MidpointSplitSort(double* v, std::int32_t count, bool orderPairsDirectly) {
    struct Job {
        std::int32_t lo, n;
        double mn, mx;
        bool hasMn, hasMx;
    };
    std::vector<Job> todo{{0, count, 0.0, 0.0, false, false}};
    while (!todo.empty()) {
        Job job = todo.back();
        todo.pop_back();
        double* it = v + job.lo;
        if (job.n < 2) continue;
        if (orderPairsDirectly && job.n == 2) {
            if (it[0] > it[1]) std::swap(it[0], it[1]);
            continue;
        }
        bool any = false;
        double mn = 0.0;
        double mx = 0.0;
        for (std::int32_t i = 0; i < job.n; ++i) {
            const double x = it[i];
            if (std::isnan(x)) continue;
            if (!any || x < mn) mn = x;
            if (!any || x > mx) mx = x;
            any = true;
        }
        if (!any) continue;
        if (job.hasMn) mn = job.mn;
        if (job.hasMx) mx = job.mx;
        if (!(mn < mx)) continue;  // all values equal
        double mid = mn * 0.5 + mx * 0.5;
        if (!(mid >= mn && mid < mx)) mid = mn;
        double* split = std::partition(it, it + job.n, [mid](double x) { return x <= mid; });
        const auto k = static_cast<std::int32_t>(split - it);
        todo.push_back({job.lo, k, mn, 0.0, true, false});
        todo.push_back({job.lo + k, job.n - k, 0.0, mx, false, true});
    }
}

// ---------------------------------------------------------------------------------------
// Mean split that builds two new arrays per level (values up to the mean, values above
// it) and copies them back.
void OldMeanSplitSort(TDoubleArray& arr, bool ascending) {
    const std::int32_t n = arr.Count();
    if (n < 2) return;
    if (n == 2) {
        if (ascending ? arr[0] > arr[1] : arr[0] < arr[1]) arr.SwapPoints(0, 1);
        return;
    }
    const double m = arr.SumValues() / n;
    TDoubleArray low;
    TDoubleArray high;
    for (const double x : arr) {
        if (x <= m)
            low.Add(x);
        else
            high.Add(x);
    }
    if (low.IsEmpty() || high.IsEmpty()) {
        std::stable_sort(arr.begin(), arr.end(), [ascending](double a, double b) {
            return ascending ? LessNaNLast(a, b) : LessNaNLast(b, a);
        });
        return;
    }
    OldMeanSplitSort(low, ascending);
    OldMeanSplitSort(high, ascending);
    const TDoubleArray& firstPart = ascending ? low : high;
    const TDoubleArray& secondPart = ascending ? high : low;
    std::copy(firstPart.begin(), firstPart.end(), arr.begin());
    std::copy(secondPart.begin(), secondPart.end(), arr.begin() + firstPart.Count());
}

// Mean split by exchanges inside the array: from the left, each value above the mean is
// exchanged with the rightmost value not above it; then both sides are sorted.
void ExchangeMeanSplitSort(double* v, std::int32_t count) {
    std::vector<std::pair<std::int32_t, std::int32_t>> todo{{0, count - 1}};
    while (!todo.empty()) {
        const auto [lo, hi] = todo.back();
        todo.pop_back();
        if (hi - lo < 1) continue;
        double sum = 0.0;
        for (std::int32_t k = lo; k <= hi; ++k) sum += v[k];
        const double m = sum / (hi - lo + 1);
        std::int32_t i = lo;
        std::int32_t j = hi;
        for (;;) {
            while (i <= j && !(v[i] > m)) ++i;
            while (j >= i && v[j] > m) --j;
            if (i >= j) break;
            std::swap(v[i], v[j]);
            ++i;
            --j;
        }
        if (i == lo || i > hi) {
            std::sort(v + lo, v + hi + 1, LessNaNLast);
            continue;
        }
        todo.emplace_back(lo, i - 1);
        todo.emplace_back(i, hi);
    }
}

constexpr std::int32_t SectionsCount = 100;
constexpr std::int32_t SectionsMinCount = 300;

}  // namespace

// ---------------------------------------------------------------------------------------
// TIntArray

void TIntArray::Sort(bool ascending) {
    // Equal integers are indistinguishable, so any correct sort gives the selection
    // sort's result.
    if (ascending)
        std::sort(begin(), end());
    else
        std::sort(begin(), end(), [](std::int32_t a, std::int32_t b) { return a > b; });
}

void TIntArray::QSort(bool ascending) { Sort(ascending); }

// ---------------------------------------------------------------------------------------
// TDoubleArray

void TDoubleArray::SortByGrowing() {
    std::vector<double> values(begin(), end());
    SelectionSortDoubles(values, true, nullptr);
    std::copy(values.begin(), values.end(), begin());
}

TIntArray TDoubleArray::GetSortedNums(bool ascending) const {
    TIntArray result;
    result.InitAndFillWithIncrValues(0, fcount - 1);
    std::vector<double> values(begin(), end());
    SelectionSortDoubles(values, ascending, &result);
    return result;
}

void TDoubleArray::QSort(bool ascending) {
    std::vector<double> copy(begin(), end());
    MeanSplitSort(copy.data(), fcount, ascending, ValueKey);
    std::copy(copy.begin(), copy.end(), begin());
}

void TDoubleArray::QSort1Old(bool ascending) { OldMeanSplitSort(*this, ascending); }

void TDoubleArray::QSort2GPT() {
    if (fcount < 2) return;
    std::vector<double> copy(begin(), end());
    HoareSort(copy.data(), 0, fcount - 1);
    std::copy(copy.begin(), copy.end(), begin());
}

void TDoubleArray::QSort3My() { QSort(true); }

void TDoubleArray::QSort4MyNoFloatSum() { MidpointSplitSort(fitems.get(), fcount, false); }

void TDoubleArray::QSort5GPTNoExtraArr() {
    if (fcount < 2) return;
    HoareSort(fitems.get(), 0, fcount - 1);
}

void TDoubleArray::QSort6MyNoFloatSumBest() { MidpointSplitSort(fitems.get(), fcount, true); }

void TDoubleArray::QSort7FloatGetMem() { MeanSplitSort(fitems.get(), fcount, true, ValueKey); }

void TDoubleArray::QSort8StBest() {
    if (fcount < 2) return;
    ExchangeMeanSplitSort(fitems.get(), fcount);
}

void TDoubleArray::QSort9MyOpt(bool ascending) {
    MeanSplitSort(fitems.get(), fcount, ascending, ValueKey);
}

void TDoubleArray::QSort10Sections() {
    if (fcount < SectionsMinCount) {
        QSort2GPT();
        return;
    }
    double smallest = 1e50;
    double largest = -1e50;
    for (const double v : *this) {
        if (v < smallest) smallest = v;
        if (v > largest) largest = v;
    }
    smallest -= 1e-10;
    largest += 1e-10;
    const double interval = largest - smallest;
    // The factor 99 spreads the values over sections 0 .. 98; the last section takes
    // only what rounding puts at the very top and what does not compare (NaN).
    std::vector<TDoubleArray> sections(SectionsCount);
    for (auto& section : sections) section.SetCapacity(2 * (fcount / SectionsCount));
    for (const double v : *this) {
        const double pos = std::floor((v - smallest) * 99.0 / interval);
        std::int32_t k = SectionsCount - 1;
        if (pos >= 0.0 && pos < SectionsCount) k = static_cast<std::int32_t>(pos);
        else if (pos < 0.0) k = 0;
        sections[k].Add(v);
    }
    for (const auto& section : sections) {
        if (section.Count() == fcount) {
            // Every value fell into one section: spreading again would not progress.
            QSort2GPT();
            return;
        }
    }
    SetCount(0);
    for (auto& section : sections) {
        section.QSort10Sections();
        AddArray(section);
        section.Clear();
    }
}

// ---------------------------------------------------------------------------------------
// Value-pointer pairs

void TDoubleWithPointerArray::QSort(bool Ascending) {
    MeanSplitSort(fitems.get(), fcount, Ascending,
                  [](const TDoubleWithPointer& p) { return p.val; });
}

void TIntWithPointerArray::Sort(bool Ascending) {
    TIntWithPointer* items = fitems.get();
    const auto better = [items, Ascending](std::int32_t i, std::int32_t j) {
        return Ascending ? items[i].val < items[j].val : items[i].val > items[j].val;
    };
    const auto swap = [items](std::int32_t p, std::int32_t q) { std::swap(items[p], items[q]); };
    RunSelectionSort(fcount, better, swap, [](std::int32_t) { return false; });
}

void TIntWithPointerArray::QSort(bool Ascending) { Sort(Ascending); }

}  // namespace qm
