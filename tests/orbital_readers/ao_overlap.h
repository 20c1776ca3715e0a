#pragma once
// Analytic overlaps of the AOs of a bound orbital set, written apart from the program's
// evaluation code: each AO is expanded into monomials about its centre (a Cartesian
// component is its factor times its monomial, a spherical one its factor times its solid
// harmonic over the monomials), times the raw-primitive contraction of its shell. With
// the overlap matrix S, an MO's norm is C^T S C and the electrons of a set are the
// occupations times the norms; both check the basis, the AO components and the
// coefficients together.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "orbitals/gaussian_integrals.h"
#include "orbitals/resultdata_orbitals.h"

namespace qm::test {

inline constexpr double kBohrAngstrom = 0.529177249;

struct TAOTerm {
    double weight = 0;
    Powers powers{};
};

struct TAOFunction {
    double centre[3]{};  // bohr
    const TBasisShell* shell = nullptr;
    std::vector<TAOTerm> terms;
};

inline double Binomial(std::int32_t n, std::int32_t k) {
    double r = 1;
    for (std::int32_t i = 1; i <= k; ++i) r = r * (n - k + i) / i;
    return r;
}

// The integral of (x-A)^a (x-B)^b exp(-p (x-P)^2) over the line.
inline double Overlap1D(std::int32_t a, std::int32_t b, double pa, double pb, double p) {
    double sum = 0;
    for (std::int32_t i = 0; i <= a; ++i)
        for (std::int32_t j = 0; j <= b; ++j) {
            if ((i + j) % 2 != 0) continue;
            sum += Binomial(a, i) * Binomial(b, j) * std::pow(pa, a - i) * std::pow(pb, b - j) * Moment(i + j, p);
        }
    return sum;
}

inline std::vector<TAOFunction> AOFunctions(const TOrbitalsMatrix& set, const TVectsArray& centres) {
    std::vector<TAOFunction> aos;
    for (const TAtomOrbitalData& ao : set.FAtomOrbitalsData) {
        TAOFunction f;
        f.shell = ao.basisfunc;
        const TVect& c = centres[ao.basisfunc->AtomNum];
        f.centre[0] = c.x / kBohrAngstrom;
        f.centre[1] = c.y / kBohrAngstrom;
        f.centre[2] = c.z / kBohrAngstrom;
        const TOrbitalType& t = ao.orbtype;
        if (!t.Internal || t.typenum < 2) {
            std::int32_t x = 0, y = 0, z = 0;
            GetOrbTypePowers(t, x, y, z);
            f.terms.push_back({AdditionNormCoef(t), {x, y, z}});
        } else {
            const auto& row = GaussInternalFuncsRawCoefs()[static_cast<std::size_t>(t.typenum)]
                                                          [static_cast<std::size_t>(t.subnum)];
            for (std::int32_t k = 0; k < ShellComponentsCount(t.typenum, false); ++k) {
                if (row[static_cast<std::size_t>(k)] == 0) continue;
                std::int32_t x = 0, y = 0, z = 0;
                GetOrbTypePowers({t.typenum, k, false}, x, y, z);
                f.terms.push_back({AdditionNormCoef(t) * row[static_cast<std::size_t>(k)], {x, y, z}});
            }
        }
        aos.push_back(std::move(f));
    }
    return aos;
}

inline double AOOverlap(const TAOFunction& f, const TAOFunction& g) {
    double sum = 0;
    for (const TBasisPrimitive& p : f.shell->prims)
        for (const TBasisPrimitive& q : g.shell->prims) {
            const double a = p.exponent;
            const double b = q.exponent;
            const double s = a + b;
            double pa[3];
            double pb[3];
            double k = 1;
            for (int d = 0; d < 3; ++d) {
                const double pc = (a * f.centre[d] + b * g.centre[d]) / s;
                pa[d] = pc - f.centre[d];
                pb[d] = pc - g.centre[d];
                const double ab = f.centre[d] - g.centre[d];
                k *= std::exp(-a * b / s * ab * ab);
            }
            double ang = 0;
            for (const TAOTerm& u : f.terms)
                for (const TAOTerm& v : g.terms) {
                    double prod = u.weight * v.weight;
                    for (int d = 0; d < 3; ++d) prod *= Overlap1D(u.powers[d], v.powers[d], pa[d], pb[d], s);
                    ang += prod;
                }
            sum += p.coef * q.coef * k * ang;
        }
    return sum;
}

// The overlap matrix of the set's AOs (row-major).
inline std::vector<double> OverlapMatrix(const TOrbitalsMatrix& set, const TVectsArray& centres) {
    const std::vector<TAOFunction> aos = AOFunctions(set, centres);
    const std::size_t n = aos.size();
    std::vector<double> s(n * n);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j <= i; ++j) s[i * n + j] = s[j * n + i] = AOOverlap(aos[i], aos[j]);
    return s;
}

// C_i^T S C_j.
inline double MOOverlap(const TOrbitalsMatrix& set, const std::vector<double>& s, std::int32_t i, std::int32_t j) {
    const auto n = static_cast<std::size_t>(set.FYCount);
    double sum = 0;
    for (std::size_t a = 0; a < n; ++a) {
        double row = 0;
        for (std::size_t b = 0; b < n; ++b)
            row += s[a * n + b] * set.Coef(static_cast<std::int32_t>(b), j);
        sum += set.Coef(static_cast<std::int32_t>(a), i) * row;
    }
    return sum;
}

// The largest deviation of C^T S C from the unit matrix over the first `mos` MOs.
inline double OrthonormalityError(const TOrbitalsMatrix& set, const std::vector<double>& s, std::int32_t mos) {
    double worst = 0;
    for (std::int32_t i = 0; i < mos; ++i)
        for (std::int32_t j = 0; j <= i; ++j)
            worst = std::max(worst, std::abs(MOOverlap(set, s, i, j) - (i == j ? 1.0 : 0.0)));
    return worst;
}

// The electrons of a set: every occupied MO's norm times its occupation (the value when
// the set has one, else `perorbital`).
inline double SetElectrons(const TOrbitalsMatrix& set, const std::vector<double>& s, double perorbital) {
    double sum = 0;
    for (std::int32_t i = 0; i < set.FXCount; ++i) {
        const TMolOrbitalData& mo = set.FMolOrbitalsData[static_cast<std::size_t>(i)];
        const double occ = mo.HasOccupiedVal ? mo.OccupiedVal : (mo.occupied ? perorbital : 0.0);
        if (occ != 0) sum += occ * MOOverlap(set, s, i, i);
    }
    return sum;
}

}  // namespace qm::test
