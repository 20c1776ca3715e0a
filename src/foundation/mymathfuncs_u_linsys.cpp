// The dense linear-equation solver with optional band limits.
#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/mymathfuncs_u.h"

namespace qm {

namespace {
constexpr double kTinyPivot = 1e-60;
constexpr double kNonZero = 1e-10;

TLinearSystemBand Union(const TLinearSystemBand& a, const TLinearSystemBand& b) {
    return {std::min(a.beg, b.beg), std::max(a.last, b.last)};
}
}  // namespace

void TLinearSystem::setcount(std::int32_t Value) {
    const bool keep = FUseConstraints;
    Clear();
    FUseConstraints = keep;
    if (Value <= 0) return;
    const auto n = static_cast<std::size_t>(Value);
    FItems.assign(n, std::vector<double>(n, 0.0));
    FValues.assign(n, 0.0);
    FResValues.assign(n, 0.0);
    FColumns.assign(n, TLinearSystemBand{0, Value - 1});
    FRows.assign(n, TLinearSystemBand{0, Value - 1});
    FCount = Value;
}

void TLinearSystem::Clear() {
    FCount = 0;
    FItems.clear();
    FValues.clear();
    FResValues.clear();
    FColumns.clear();
    FRows.clear();
}

void TLinearSystem::SetItemSafe(std::int32_t item1, std::int32_t item2, double value) {
    if (InRange(item1) && InRange(item2)) FItems[item1][item2] = value;
}

void TLinearSystem::AddItemSafe(std::int32_t item1, std::int32_t item2, double value) {
    if (InRange(item1) && InRange(item2)) FItems[item1][item2] += value;
}

void TLinearSystem::AddValueSafe(std::int32_t index, double value) {
    if (InRange(index)) FValues[index] += value;
}

double TLinearSystem::Item(std::int32_t unknown, std::int32_t equation) const {
    return InRange(unknown) && InRange(equation) ? FItems[unknown][equation] : 0.0;
}

double TLinearSystem::Value(std::int32_t equation) const { return InRange(equation) ? FValues[equation] : 0.0; }

double TLinearSystem::ResValue(std::int32_t unknown) const { return InRange(unknown) ? FResValues[unknown] : 0.0; }

void TLinearSystem::SetDiagonalConstraints(std::int32_t maxinrow) {
    const std::int32_t h = std::max(0, maxinrow / 2);
    for (std::int32_t i = 0; i < FCount; ++i) {
        const TLinearSystemBand band{std::max(0, i - h), static_cast<std::int32_t>(std::min<std::int64_t>(
                                                             FCount - 1, std::int64_t{i} + h))};
        FColumns[i] = band;
        FRows[i] = band;
    }
    FUseConstraints = true;
}

void TLinearSystem::UpdateConstraints() {
    const std::int32_t n = FCount;
    for (std::int32_t c = 0; c < n; ++c) {
        TLinearSystemBand band{n - 1, 0};
        for (std::int32_t r = 0; r <= n - 2; ++r)
            if (std::fabs(FItems[c][r]) > kNonZero) {
                band.beg = r;
                break;
            }
        for (std::int32_t r = n - 1; r >= 1; --r)
            if (std::fabs(FItems[c][r]) > kNonZero) {
                band.last = r;
                break;
            }
        FColumns[c] = band;
    }
    for (std::int32_t r = 0; r < n; ++r) {
        TLinearSystemBand band{n - 1, 0};
        for (std::int32_t c = 0; c <= n - 2; ++c)
            if (std::fabs(FItems[c][r]) > kNonZero) {
                band.beg = c;
                break;
            }
        for (std::int32_t c = n - 1; c >= 1; --c)
            if (std::fabs(FItems[c][r]) > kNonZero) {
                band.last = c;
                break;
            }
        FRows[r] = band;
    }
    FUseConstraints = true;
}

TLinearSystemBand TLinearSystem::ColumnBand(std::int32_t column) const {
    return InRange(column) ? FColumns[column] : TLinearSystemBand{};
}

TLinearSystemBand TLinearSystem::RowBand(std::int32_t row) const {
    return InRange(row) ? FRows[row] : TLinearSystemBand{};
}

double TLinearSystem::tfGetSumInRow(std::int32_t rownum) const {
    if (!InRange(rownum)) return 0.0;
    double sum = 0.0;
    for (std::int32_t c = 0; c < FCount; ++c) sum += FItems[c][rownum];
    return sum;
}

std::int32_t TLinearSystem::FindPivotRow(std::int32_t colnum, std::int32_t begrow, std::int32_t lastrow) const {
    const auto& col = FItems[colnum];
    std::int32_t best = begrow;
    double bestabs = -1.0;
    for (std::int32_t r = begrow; r <= lastrow; ++r) {
        const double a = std::fabs(col[r]);
        if (a > kNonZero) return r;
        if (a > bestabs) {
            bestabs = a;
            best = r;
        }
    }
    return best;
}

std::int32_t TLinearSystem::FirstNonZeroOrMaxItemInColumn(std::int32_t colnum, std::int32_t begrow,
                                                          std::int32_t lastrow) const {
    if (!InRange(colnum)) return begrow;
    begrow = std::max(begrow, 0);
    lastrow = std::min(lastrow, FCount - 1);
    if (begrow > lastrow) return begrow;
    if (FUseConstraints) {
        const std::int32_t b = std::max(begrow, FColumns[colnum].beg);
        const std::int32_t l = std::min(lastrow, FColumns[colnum].last);
        if (b <= l) {
            const std::int32_t r = FindPivotRow(colnum, b, l);
            // Row exchanges and fill-in can move a usable pivot outside the column's
            // recorded band; search the whole range before giving up.
            if (std::fabs(FItems[colnum][r]) >= kTinyPivot) return r;
        }
    }
    return FindPivotRow(colnum, begrow, lastrow);
}

void TLinearSystem::SwapRows(std::int32_t row1, std::int32_t row2) {
    if (!InRange(row1) || !InRange(row2) || row1 == row2) return;
    for (auto& col : FItems) std::swap(col[row1], col[row2]);
    std::swap(FValues[row1], FValues[row2]);
    if (FUseConstraints) std::swap(FRows[row1], FRows[row2]);
}

void TLinearSystem::AddRowFrom(std::int32_t row, std::int32_t addtorow, double k, std::int32_t firstcol) {
    std::int32_t beg = firstcol;
    std::int32_t last = FCount - 1;
    if (FUseConstraints) {
        beg = std::max(beg, FRows[row].beg);
        last = std::min(last, FRows[row].last);
    }
    for (std::int32_t c = beg; c <= last; ++c) FItems[c][addtorow] += FItems[c][row] * k;
    FValues[addtorow] += FValues[row] * k;
    if (FUseConstraints) FRows[addtorow] = Union(FRows[addtorow], FRows[row]);
}

void TLinearSystem::AddRowToAnother(std::int32_t row, std::int32_t addtorow, double k) {
    if (!InRange(row) || !InRange(addtorow)) return;
    AddRowFrom(row, addtorow, k, 0);
}

bool TLinearSystem::Diagonalize() {
    const std::int32_t n = FCount;
    for (std::int32_t c = 0; c < n; ++c) {
        if (!std::isfinite(FValues[c])) return false;
        for (std::int32_t r = 0; r < n; ++r)
            if (!std::isfinite(FItems[c][r])) return false;
    }
    for (std::int32_t c = 0; c < n; ++c) {
        double pivot = FItems[c][c];
        if (std::fabs(pivot) < kTinyPivot) {
            const std::int32_t r = FirstNonZeroOrMaxItemInColumn(c, c, n - 1);
            if (r > c) {
                SwapRows(c, r);
                pivot = FItems[c][c];
            }
        }
        const std::vector<double>& col = FItems[c];
        for (std::int32_t e = 0; e < n; ++e) {
            if (e == c) continue;
            const double a = col[e];
            if (!(std::fabs(a) >= kTinyPivot)) continue;
            const double k = -a / pivot;
            if (!std::isfinite(k)) return false;  // a vanished pivot: the system is singular
            // The columns before c of equation c take no further part in the solution,
            // so the addition starts at column c.
            AddRowFrom(c, e, k, c);
        }
    }
    for (std::int32_t i = 0; i < n; ++i)
        if (!std::isfinite(FItems[i][i]) || !std::isfinite(FValues[i])) return false;
    return true;
}

bool TLinearSystem::GetResValues() {
    if (!Diagonalize()) return false;
    std::vector<double> res(static_cast<std::size_t>(FCount));
    for (std::int32_t i = 0; i < FCount; ++i) {
        if (FItems[i][i] == 0.0) return false;
        res[i] = FValues[i] / FItems[i][i];
        if (!std::isfinite(res[i])) return false;
    }
    FResValues = std::move(res);
    return true;
}

}  // namespace qm
