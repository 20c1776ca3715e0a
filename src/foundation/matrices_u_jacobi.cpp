// Diagonalisation of a symmetric square matrix.
//
// The eigenpairs come from a well-kept library solver (foundation/symmetric_eigen.h),
// which costs O(n^3) with a small constant where rotating away one off-diagonal element
// at a time costs many sweeps. What the callers rely on is kept:
// - the matrix is cut into the blocks that its off-diagonal elements couple (an element
//   below 1e-11, which a Jacobi rotation never touches, couples nothing): every block is
//   diagonalised by itself and keeps its places on the diagonal, so an index coupled to
//   no other keeps its value and the unit vector along it (the translations and
//   rotations that a projected Hessian decouples stay in their six places); within a
//   block the eigenvalues come ascending;
// - each eigenvector has its component of largest magnitude positive (the first of
//   those equal in magnitude to 1e-12), so the vectors of a decoupled index, and those
//   of a diagonal matrix, are exact unit vectors;
// - sorting, the busy window with its Stop, and the errors for values that are not
//   finite and for a solver that does not converge.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "foundation/OutProcNoPercent_u.h"
#include "foundation/matrices_u.h"
#include "foundation/qm_exception.h"
#include "foundation/symmetric_eigen.h"

namespace qm {

namespace {

constexpr double kCouplingLimit = 1e-11;  // smaller off-diagonal elements couple nothing
constexpr double kSignTie = 1e-12;        // relative: components this close count as equal
constexpr const char* kJacobiFails = "JACOBI DIAGONALIZATION FAILS";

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

// The symmetric matrix of `m`, row by row: a matrix that is not quite symmetric is taken
// as the mean of its two mirror elements. Raises for a value that is not finite.
std::vector<double> SymmetricCopy(const TSqMatrix& m) {
    const std::int32_t n = m.Size();
    std::vector<double> a(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
    for (std::int32_t r = 0; r < n; ++r)
        for (std::int32_t c = 0; c < n; ++c) {
            const double x = m.At(r, c), y = m.At(c, r);
            const double v = x == y ? x : x / 2 + y / 2;
            if (!std::isfinite(v)) throw Exception(kJacobiFails);
            a[static_cast<std::size_t>(r) * static_cast<std::size_t>(n) + static_cast<std::size_t>(c)] = v;
        }
    return a;
}

// The indices of the blocks the off-diagonal elements couple, each ascending, the blocks
// in the order of their first index.
std::vector<std::vector<std::int32_t>> CoupledBlocks(const std::vector<double>& a, std::int32_t n) {
    std::vector<std::int32_t> parent(static_cast<std::size_t>(n));
    std::iota(parent.begin(), parent.end(), 0);
    const auto up = [&parent](std::int32_t i) -> std::int32_t& { return parent[static_cast<std::size_t>(i)]; };
    const auto root = [&up](std::int32_t i) {
        while (up(i) != i) {
            up(i) = up(up(i));  // halves the path
            i = up(i);
        }
        return i;
    };
    for (std::int32_t r = 0; r < n; ++r)
        for (std::int32_t c = r + 1; c < n; ++c)
            if (std::fabs(a[static_cast<std::size_t>(r) * static_cast<std::size_t>(n) + static_cast<std::size_t>(c)]) >=
                kCouplingLimit) {
                const std::int32_t x = root(r), y = root(c);
                if (x != y) up(std::max(x, y)) = std::min(x, y);
            }
    std::vector<std::vector<std::int32_t>> blocks;
    std::vector<std::int32_t> blockof(static_cast<std::size_t>(n), -1);
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t r = root(i);
        if (blockof[static_cast<std::size_t>(r)] < 0) {
            blockof[static_cast<std::size_t>(r)] = static_cast<std::int32_t>(blocks.size());
            blocks.emplace_back();
        }
        blocks[static_cast<std::size_t>(blockof[static_cast<std::size_t>(r)])].push_back(i);
    }
    return blocks;
}

// Makes the component of largest magnitude of the vector positive (the first of those
// equal in magnitude within kSignTie).
void FixSign(double* v, std::size_t n) {
    double largest = 0;
    for (std::size_t i = 0; i < n; ++i) largest = std::max(largest, std::fabs(v[i]));
    for (std::size_t i = 0; i < n; ++i) {
        if (std::fabs(v[i]) < largest * (1 - kSignTie)) continue;
        if (v[i] < 0)
            for (std::size_t k = 0; k < n; ++k) v[k] = -v[k];
        return;
    }
}

// The eigenvalues (in diagonal places) and the eigenvectors (columns of `vectors`, n x n
// row by row) of the symmetric matrix `a`, block by block. False when the solver did not
// converge.
bool DiagonaliseBlocks(const std::vector<double>& a, std::int32_t n, std::vector<double>& values,
                       std::vector<double>& vectors) {
    const auto N = static_cast<std::size_t>(n);
    values.assign(N, 0.0);
    vectors.assign(N * N, 0.0);
    std::vector<double> sub;
    std::vector<double> subvalues;
    std::vector<double> subvectors;
    for (const std::vector<std::int32_t>& block : CoupledBlocks(a, n)) {
        const std::size_t m = block.size();
        if (m == 1) {
            const auto i = static_cast<std::size_t>(block[0]);
            values[i] = a[i * N + i];
            vectors[i * N + i] = 1.0;
            continue;
        }
        sub.resize(m * m);
        for (std::size_t r = 0; r < m; ++r)
            for (std::size_t c = 0; c < m; ++c)
                sub[r * m + c] = a[static_cast<std::size_t>(block[r]) * N + static_cast<std::size_t>(block[c])];
        if (!detail::SolveSymmetricEigen(sub, static_cast<std::int32_t>(m), subvalues, subvectors)) return false;
        for (std::size_t k = 0; k < m; ++k) {
            FixSign(&subvectors[k * m], m);
            const auto col = static_cast<std::size_t>(block[k]);
            values[col] = subvalues[k];
            for (std::size_t r = 0; r < m; ++r) vectors[static_cast<std::size_t>(block[r]) * N + col] = subvectors[k * m + r];
        }
    }
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); }) &&
           std::all_of(vectors.begin(), vectors.end(), [](double v) { return std::isfinite(v); });
}

}  // namespace

bool TSqMatrix::JacDiagonalize(std::unique_ptr<TSqMatrix>& rotations, bool dosort, bool sortascending) {
    if (FWidth != FHeight) throw Exception("Matrix sizes differ");
    const std::int32_t n = FHeight;
    const std::vector<double> a = SymmetricCopy(*this);
    std::vector<double> values;
    std::vector<double> vectors;
    {
        BusyWindow window;
        if (window.StopRequested()) return false;
        if (!DiagonaliseBlocks(a, n, values, vectors)) throw Exception(kJacobiFails);
        // A Stop pressed while the solver ran is answered now: nothing changes.
        if (window.StopRequested()) return false;
    }
    auto rot = std::make_unique<TSqMatrix>(n);
    for (std::int32_t r = 0; r < n; ++r) {
        for (std::int32_t c = 0; c < n; ++c) {
            At(r, c) = r == c ? values[static_cast<std::size_t>(r)] : 0.0;
            rot->At(r, c) = vectors[static_cast<std::size_t>(r) * static_cast<std::size_t>(n) + static_cast<std::size_t>(c)];
        }
    }
    if (dosort && n > 0) SortDiagValsWithEigenVects(*rot, sortascending, 0, n - 1);
    rotations = std::move(rot);
    return true;
}

}  // namespace qm
