// Jacobi diagonalisation of a symmetric square matrix.
//
// Each rotation J in the pair (p, q) changes only rows and columns p and q of A
// (A := J^T A J, kept as its upper triangle) and columns p and q of the eigenvector matrix
// (R := R J), so a rotation costs O(n). The largest off-diagonal element is found through the largest
// element of each row's upper part, kept up to date as rows change, so the search costs
// O(n) as well instead of a scan of the whole matrix.
#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/OutProcNoPercent_u.h"
#include "foundation/matrices_u.h"
#include "foundation/qm_exception.h"

namespace qm {

namespace {

constexpr double kDiagonalEnough = 1e-11;
constexpr double kAcceptAfterLimit = 1e-9;
constexpr const char* kJacobiFails = "JACOBI DIAGONALIZATION FAILS";

class JacobiWork {
public:
    explicit JacobiWork(const TSqMatrix& m) : n_(m.Size()), a_(Sq(n_)), vt_(Sq(n_), 0.0) {
        for (std::int32_t r = 0; r < n_; ++r)
            for (std::int32_t c = 0; c < n_; ++c) {
                // A matrix that is not quite symmetric is taken as the mean of the two
                // mirror elements.
                const double x = m.At(r, c), y = m.At(c, r);
                const double v = x == y ? x : x / 2 + y / 2;
                if (!std::isfinite(v)) throw Exception(kJacobiFails);
                A(r, c) = v;
            }
        for (std::int32_t i = 0; i < n_; ++i) vt_[Idx(i, i)] = 1.0;
        rowmaxcol_.assign(static_cast<std::size_t>(n_), -1);
        rowmax_.assign(static_cast<std::size_t>(n_), -1.0);
        for (std::int32_t r = 0; r + 1 < n_; ++r) RecomputeRow(r);
    }

    // The off-diagonal element of largest magnitude, the first in row order among equal
    // ones; its magnitude is -1 for a matrix without off-diagonal elements.
    double FindMax(std::int32_t& p, std::int32_t& q) const {
        double best = -1.0;
        p = q = -1;
        for (std::int32_t r = 0; r + 1 < n_; ++r)
            if (rowmax_[static_cast<std::size_t>(r)] > best) {
                best = rowmax_[static_cast<std::size_t>(r)];
                p = r;
                q = rowmaxcol_[static_cast<std::size_t>(r)];
            }
        return best;
    }

    // A := J^T A J and R := R J for the rotation in (p, q), p < q, that zeroes A[p][q].
    // Only the upper triangle (and the diagonal) is kept up to date: element (i, j) with
    // i < j stands for both mirror elements.
    void Rotate(std::int32_t p, std::int32_t q) {
        const double app = A(p, p), aqq = A(q, q), apq = A(p, q);
        const double theta = 0.5 * std::atan2(2 * apq, aqq - app);
        const double c = std::cos(theta), s = std::sin(theta);
        double* rowp = &a_[Idx(p, 0)];
        double* rowq = &a_[Idx(q, 0)];
        // Rows before p hold (k, p) and (k, q); rows between p and q hold (k, q) and meet
        // (p, k) in row p; rows after q meet (p, k) and (q, k) in rows p and q.
        for (std::int32_t k = 0; k < p; ++k) {
            double* rowk = &a_[Idx(k, 0)];
            const double akp = rowk[p], akq = rowk[q];
            const double nkp = c * akp - s * akq;
            const double nkq = s * akp + c * akq;
            rowk[p] = nkp;
            rowk[q] = nkq;
            Update(k, p, std::fabs(nkp));
            Update(k, q, std::fabs(nkq));
        }
        for (std::int32_t k = p + 1; k < q; ++k) {
            double* rowk = &a_[Idx(k, 0)];
            const double akp = rowp[k], akq = rowk[q];
            const double nkp = c * akp - s * akq;
            const double nkq = s * akp + c * akq;
            rowp[k] = nkp;
            rowk[q] = nkq;
            Update(k, q, std::fabs(nkq));
        }
        for (std::int32_t k = q + 1; k < n_; ++k) {
            const double akp = rowp[k], akq = rowq[k];
            rowp[k] = c * akp - s * akq;
            rowq[k] = s * akp + c * akq;
        }
        rowp[p] = c * c * app - 2 * c * s * apq + s * s * aqq;
        rowq[q] = s * s * app + 2 * c * s * apq + c * c * aqq;
        rowp[q] = 0.0;
        double* vp = &vt_[Idx(p, 0)];
        double* vq = &vt_[Idx(q, 0)];
        for (std::int32_t i = 0; i < n_; ++i) {
            const double x = vp[i], y = vq[i];
            vp[i] = c * x - s * y;
            vq[i] = s * x + c * y;
        }
        RecomputeRow(p);
        if (q + 1 < n_) RecomputeRow(q);
    }

    // Eigenvalues and eigenvectors are all finite (an overflow on the way would leave
    // values that are not).
    bool ResultFinite() const {
        for (std::int32_t i = 0; i < n_; ++i)
            if (!std::isfinite(A(i, i))) return false;
        return std::all_of(vt_.begin(), vt_.end(), [](double v) { return std::isfinite(v); });
    }

    void StoreInto(TSqMatrix& m) const {
        for (std::int32_t r = 0; r < n_; ++r)
            for (std::int32_t c = 0; c < n_; ++c) m.At(r, c) = r <= c ? A(r, c) : A(c, r);
    }

    // The eigenvector matrix R (eigenvectors as columns).
    std::unique_ptr<TSqMatrix> Rotations() const {
        auto rot = std::make_unique<TSqMatrix>(n_);
        for (std::int32_t j = 0; j < n_; ++j)
            for (std::int32_t i = 0; i < n_; ++i) rot->At(i, j) = vt_[Idx(j, i)];
        return rot;
    }

private:
    static std::size_t Sq(std::int32_t n) { return static_cast<std::size_t>(n) * static_cast<std::size_t>(n); }
    std::size_t Idx(std::int32_t r, std::int32_t c) const {
        return static_cast<std::size_t>(r) * static_cast<std::size_t>(n_) + static_cast<std::size_t>(c);
    }
    double& A(std::int32_t r, std::int32_t c) { return a_[Idx(r, c)]; }
    double A(std::int32_t r, std::int32_t c) const { return a_[Idx(r, c)]; }

    void RecomputeRow(std::int32_t r) {
        const double* row = &a_[Idx(r, 0)];
        // The largest magnitude first (four independent maxima keep the loop short of
        // dependencies), then the first column that holds it.
        double m[4] = {-1.0, -1.0, -1.0, -1.0};
        std::int32_t c = r + 1;
        for (; c + 4 <= n_; c += 4)
            for (int t = 0; t < 4; ++t) {
                const double v = std::fabs(row[c + t]);
                m[t] = v > m[t] ? v : m[t];
            }
        for (; c < n_; ++c) {
            const double v = std::fabs(row[c]);
            m[0] = v > m[0] ? v : m[0];
        }
        const double best = std::max(std::max(m[0], m[1]), std::max(m[2], m[3]));
        std::int32_t col = -1;
        for (c = r + 1; c < n_; ++c)
            if (std::fabs(row[c]) == best) {
                col = c;
                break;
            }
        rowmax_[static_cast<std::size_t>(r)] = col < 0 ? -1.0 : best;
        rowmaxcol_[static_cast<std::size_t>(r)] = col;
    }

    // Element (k, j), j > k, of row k's upper part has changed to magnitude v.
    void Update(std::int32_t k, std::int32_t j, double v) {
        const auto u = static_cast<std::size_t>(k);
        if (rowmaxcol_[u] == j) {
            if (v >= rowmax_[u])
                rowmax_[u] = v;
            else
                RecomputeRow(k);
        } else if (v > rowmax_[u] || (v == rowmax_[u] && j < rowmaxcol_[u])) {
            rowmax_[u] = v;
            rowmaxcol_[u] = j;
        }
    }

    std::int32_t n_;
    std::vector<double> a_;   // the working copy, row by row
    std::vector<double> vt_;  // R transposed: row j is eigenvector column j
    std::vector<std::int32_t> rowmaxcol_;
    std::vector<double> rowmax_;
};

// Closes the busy window however the diagonalisation ends.
class BusyWindow {
public:
    BusyWindow() : form_(OutProcNoPercentForm()) {
        form_.Prepare("Diagonalizing the matrix using the Jacobi algorithm", TCancelButtonCaption::cbcStop);
    }
    ~BusyWindow() { form_.Finish(); }
    BusyWindow(const BusyWindow&) = delete;
    BusyWindow& operator=(const BusyWindow&) = delete;
    bool StopRequested() { return form_.OutProc(); }

private:
    TOutProcNoPercentForm& form_;
};

}  // namespace

std::int64_t TSqMatrix::JacobiRotationsLimit(std::int32_t n) {
    // 100000 rotations suffice for the small matrices of the program; a large Hessian
    // needs a few sweeps over its n (n - 1) / 2 off-diagonal elements.
    const std::int64_t pairs = std::int64_t{n} * (n - 1) / 2;
    return std::max<std::int64_t>(100000, 20 * pairs);
}

bool TSqMatrix::JacDiagonalize(std::unique_ptr<TSqMatrix>& rotations, bool dosort, bool sortascending) {
    if (FWidth != FHeight) throw Exception("Matrix sizes differ");
    JacobiWork work(*this);
    const std::int64_t limit = JacobiRotationsLimit(FHeight);
    {
        BusyWindow window;
        std::int64_t count = 0;
        for (;;) {
            if (window.StopRequested()) return false;
            std::int32_t p = 0, q = 0;
            const double m = work.FindMax(p, q);
            if (m < kDiagonalEnough) break;
            work.Rotate(p, q);
            if (++count > limit) {
                if (m < kAcceptAfterLimit) break;
                throw Exception(kJacobiFails);
            }
        }
        if (!work.ResultFinite()) throw Exception(kJacobiFails);
    }
    work.StoreInto(*this);
    auto rot = work.Rotations();
    if (dosort && FHeight > 0) SortDiagValsWithEigenVects(*rot, sortascending, 0, FHeight - 1);
    rotations = std::move(rot);
    return true;
}

}  // namespace qm
