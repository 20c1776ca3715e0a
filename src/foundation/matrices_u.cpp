// Square matrices: element operations and sorting of eigenpairs.
#include "foundation/matrices_u.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "foundation/qm_exception.h"

namespace qm {

TSqMatrix TSqMatrix::CreateJacRotMatrix(std::int32_t newsize, std::int32_t p, std::int32_t q, double angrad) {
    TSqMatrix m(newsize);
    m.SetBlankMatrix();
    m.CheckRow(p);
    m.CheckRow(q);
    const double c = std::cos(angrad);
    const double s = std::sin(angrad);
    m.At(p, p) = c;
    m.At(q, q) = c;
    m.At(p, q) = s;
    m.At(q, p) = -s;
    return m;
}

void TSqMatrix::CheckRow(std::int32_t row) const {
    if (row < 0 || row >= FHeight || row >= FWidth) throw Exception("Matrix index out of range");
}

void TSqMatrix::SetBlankMatrix() {
    for (std::int32_t r = 0; r < FHeight; ++r) {
        double* row = Row(r);
        std::fill(row, row + FWidth, 0.0);
        if (r < FWidth) row[r] = 1.0;
    }
}

void TSqMatrix::Transponate() { ExchangeRowsAndCols(); }

void TSqMatrix::MultByMatrix(const TSqMatrix& othermatrix) {
    const std::int32_t n = FHeight;
    if (FWidth != n || othermatrix.FWidth != n || othermatrix.FHeight != n)
        throw Exception("Matrix sizes differ");
    TSqMatrix res(n);
    for (std::int32_t r = 0; r < n; ++r) {
        double* out = res.Row(r);
        const double* left = othermatrix.Row(r);
        for (std::int32_t k = 0; k < n; ++k) {
            const double f = left[k];
            const double* right = Row(k);
            for (std::int32_t c = 0; c < n; ++c) out[c] += f * right[c];
        }
    }
    *this = std::move(res);
}

void TSqMatrix::MultRow(std::int32_t rownum, double val) {
    CheckRow(rownum);
    double* row = Row(rownum);
    for (std::int32_t c = 0; c < FWidth; ++c) row[c] *= val;
}

void TSqMatrix::NormalizeRow(std::int32_t rownum) {
    CheckRow(rownum);
    const double len = std::sqrt(ScalMultRows(rownum, rownum));
    if (len == 0.0 || !std::isfinite(len)) return;  // nothing to scale
    MultRow(rownum, 1.0 / len);
}

double TSqMatrix::ScalMultRows(std::int32_t row1, std::int32_t row2) const {
    CheckRow(row1);
    CheckRow(row2);
    const double* a = Row(row1);
    const double* b = Row(row2);
    double sum = 0;
    for (std::int32_t c = 0; c < FWidth; ++c) sum += a[c] * b[c];
    return sum;
}

void TSqMatrix::SortDiagValsWithEigenVects(TSqMatrix& eigenvects, bool ascending, std::int32_t beg,
                                           std::int32_t last) {
    if (beg > last) return;
    CheckRow(beg);
    CheckRow(last);
    if (eigenvects.FWidth <= last) throw Exception("Matrix sizes differ");
    std::vector<std::int32_t> order(static_cast<std::size_t>(last - beg + 1));
    std::iota(order.begin(), order.end(), beg);
    std::vector<double> diag(static_cast<std::size_t>(FHeight));
    for (std::int32_t i = 0; i < FHeight; ++i) diag[static_cast<std::size_t>(i)] = At(i, i);
    // A strict order with values that are not numbers last.
    auto before = [&](std::int32_t i, std::int32_t j) {
        const double a = diag[static_cast<std::size_t>(i)];
        const double b = diag[static_cast<std::size_t>(j)];
        if (std::isnan(a)) return false;
        if (std::isnan(b)) return true;
        return ascending ? a < b : a > b;
    };
    std::stable_sort(order.begin(), order.end(), before);
    // Column beg + t of the result is the old column order[t].
    std::vector<double> oldcol(order.size());
    for (std::int32_t r = 0; r < eigenvects.FHeight; ++r) {
        double* row = eigenvects.Row(r);
        for (std::size_t t = 0; t < order.size(); ++t) oldcol[t] = row[order[t]];
        for (std::size_t t = 0; t < order.size(); ++t) row[beg + static_cast<std::int32_t>(t)] = oldcol[t];
    }
    for (std::size_t t = 0; t < order.size(); ++t) {
        const std::int32_t i = beg + static_cast<std::int32_t>(t);
        At(i, i) = diag[static_cast<std::size_t>(order[t])];
    }
}

}  // namespace qm
