// The steps the basis readers end with: normalisation of the contraction coefficients,
// the raw-primitive coefficients, the source's shell numbers and the copies of the
// symmetry-equivalent atoms of a GAMESS listing.
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <vector>

#include "orbitals/resultdata_basis.h"

namespace qm {

namespace {

// (2l - 1)!! / 2^l for l = 0..5: the x^(2l) moment of a Gaussian in the self-overlap.
constexpr std::array<double, 6> kMomentFactors{1, 0.5, 0.75, 1.875, 6.5625, 29.53125};

// A unique atom cannot stand for more atoms than the largest point group has operations
// (Ih, 120).
constexpr std::int32_t kMaxCopiesOfUniqueAtom = 120;

double PrimNorm(const TBasisShell& shell, const TBasisPrimitive& prim) noexcept {
    return OrbitalNormCoef(shell.PrimType, prim.exponent);
}

}  // namespace

double GetFac(const TBasisShell& shell) noexcept {
    if (shell.PrimType < 0 || shell.PrimType > 5) return 0;
    const double l = shell.PrimType;
    const double fl = kMomentFactors[static_cast<std::size_t>(shell.PrimType)];
    double s = 0;
    for (std::size_t i = 0; i < shell.prims.size(); ++i)
        for (std::size_t j = 0; j <= i; ++j) {
            const double w = i == j ? 1 : 2;
            const TBasisPrimitive& pi = shell.prims[i];
            const TBasisPrimitive& pj = shell.prims[j];
            s += w * pi.origcoef * pj.origcoef * fl / std::pow(pi.exponent + pj.exponent, l + 1.5);
        }
    if (s < 1e-10) return 0;
    const double pi15 = std::sqrt(std::numbers::pi) * std::numbers::pi;
    return 1 / std::sqrt(s * pi15);
}

void TBasisData::NormalizeOrigCoefs() {
    for (TBasisShell& shell : FFuncs) {
        if (shell.prims.size() > 1) {
            for (TBasisPrimitive& prim : shell.prims) prim.origcoef *= PrimNorm(shell, prim);
            const double f = GetFac(shell);
            if (std::abs(f - 1) > 1e-10)
                for (TBasisPrimitive& prim : shell.prims) prim.origcoef *= f;
            for (TBasisPrimitive& prim : shell.prims) {
                const double norm = PrimNorm(shell, prim);
                prim.origcoef = norm != 0 ? prim.origcoef / norm : 0;
            }
        } else if (shell.prims.size() == 1) {
            double& c = shell.prims[0].origcoef;
            if (std::abs(std::abs(c) - 1) > 1e-10) c = c > 0 ? 1 : (c < 0 ? -1 : 0);
        }
    }
}

void TBasisData::CalculateCoefs() {
    for (TBasisShell& shell : FFuncs)
        for (TBasisPrimitive& prim : shell.prims) prim.coef = PrimNorm(shell, prim) * prim.origcoef;
}

void TBasisData::UnderCalculateCoefs() {
    for (TBasisShell& shell : FFuncs)
        for (TBasisPrimitive& prim : shell.prims) {
            const double norm = PrimNorm(shell, prim);
            prim.origcoef = norm != 0 ? prim.coef / norm : 0;
        }
}

void TBasisData::CalculateOrigShells() {
    std::int32_t counter = 0;
    for (TBasisShell& shell : FFuncs) {
        shell.OrigShellNum = counter;
        if (!shell.IsSpBeg) ++counter;
    }
}

bool TBasisData::DublicateUnique() {
    const std::int32_t count = FFuncs.Count();
    if (count == 0) return true;
    const std::int32_t uniquecount = FFuncs[count - 1].UnAtomNum + 1;
    if (uniquecount <= 0) return false;

    // The shells arrive grouped by unique atom in ascending order; an atom may have none.
    std::vector<std::int32_t> first(static_cast<std::size_t>(uniquecount), -1);
    std::vector<std::int32_t> last(static_cast<std::size_t>(uniquecount), -1);
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t u = FFuncs[i].UnAtomNum;
        if (u < 0 || u >= uniquecount || (i > 0 && u < FFuncs[i - 1].UnAtomNum)) return false;
        if (first[static_cast<std::size_t>(u)] < 0) first[static_cast<std::size_t>(u)] = i;
        last[static_cast<std::size_t>(u)] = i;
    }

    // Copies of each unique atom: the gap before its first shell number, in units of its
    // own shell count.
    std::vector<std::int32_t> copies(static_cast<std::size_t>(uniquecount), 1);
    std::int64_t nextnum = 0;  // the shell number after the previous atom's last shell
    std::int64_t newcount = 0;
    for (std::size_t u = 0; u < copies.size(); ++u) {
        if (first[u] < 0) continue;  // an atom without shells stands for itself
        const std::int64_t b = FFuncs[first[u]].Num;
        const std::int64_t n = std::int64_t{FFuncs[last[u]].Num} - b + 1;
        if (n <= 0) return false;
        const std::int64_t c = b > nextnum ? 1 + (b - nextnum) / n : 1;
        if (c > kMaxCopiesOfUniqueAtom) return false;
        copies[u] = static_cast<std::int32_t>(c);
        newcount += c * (last[u] - first[u] + 1);
        if (newcount > std::numeric_limits<std::int32_t>::max()) return false;
        nextnum = std::int64_t{FFuncs[last[u]].Num} + 1;
    }

    TRiAnyStandardArray<TBasisShell> repeated;
    repeated.SetCapacity(static_cast<std::int32_t>(newcount));
    std::int32_t atom = 0;
    for (std::size_t u = 0; u < copies.size(); ++u) {
        for (std::int32_t k = 0; k < copies[u]; ++k, ++atom) {
            if (first[u] < 0) continue;
            for (std::int32_t i = first[u]; i <= last[u]; ++i) {
                TBasisShell& shell = repeated.AddElement();
                shell = FFuncs[i];
                shell.AtomNum = atom;
            }
        }
    }
    FFuncs = std::move(repeated);
    return true;
}

}  // namespace qm
