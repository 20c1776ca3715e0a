#!/usr/bin/env python3
"""Outside check of the program's basis-function tables and contraction normalisation.

Usage: check_orbital_tables.py QMPROBE CONTRACTIONS_FILE

- `qmprobe harmonics L` (L = 2..5): every Cartesian component, with its normalisation
  factor, is a normalised Gaussian; every spherical component, built from its
  coefficients over those normalised Cartesian Gaussians, has unit self-overlap, is
  orthogonal to the other spherical components of its shell and is proportional to the
  real solid harmonic of its m (from scipy's spherical harmonics).
- `qmprobe contraction`: every contraction of the general-basis printouts in
  CONTRACTIONS_FILE (and a synthetic H shell) has unit norm computed here with numpy
  from the raw-primitive coefficients qmprobe gives (within 1e-10; a contraction
  that was rescaled has unit self-overlap to rounding), qmprobe's own self-overlap
  agrees, and the normalised coefficients are the printed ones rescaled.

Overlaps are analytic: the integral of x^n exp(-a x^2) over the line is
(n - 1)!! / (2a)^(n/2) * sqrt(pi / a) for even n and 0 for odd n.
Prints "N passed, N failed" and exits 1 when a check failed.
"""
import json
import subprocess
import sys

import numpy as np
from scipy.special import sph_harm

TOL = 1e-10


def double_factorial(n):
    return 1 if n <= 0 else n * double_factorial(n - 2)


def moment(n, a):
    if n % 2:
        return 0.0
    return double_factorial(n - 1) / (2 * a) ** (n // 2) * np.sqrt(np.pi / a)


def monomial_overlap(p, q, a):
    """Overlap of x^p0 y^p1 z^p2 exp(-a1 r^2) with x^q0 ... exp(-a2 r^2), a = a1 + a2."""
    return moment(p[0] + q[0], a) * moment(p[1] + q[1], a) * moment(p[2] + q[2], a)


def probe(qmprobe, *args):
    out = subprocess.run([qmprobe, *args], check=True, capture_output=True, text=True)
    return json.loads(out.stdout)


class Checks:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, ok, what):
        if ok:
            self.passed += 1
        else:
            self.failed += 1
            print("FAILED:", what)


def real_solid_harmonic(l, m, pts):
    r = np.linalg.norm(pts, axis=1)
    polar = np.arccos(pts[:, 2] / r)
    azimuth = np.arctan2(pts[:, 1], pts[:, 0])
    y = sph_harm(abs(m), l, azimuth, polar)  # scipy: (order, degree, azimuth, polar)
    part = y.imag if m < 0 else y.real
    return r ** l * part


def check_harmonics(qmprobe, checks):
    rng = np.random.default_rng(20240607)
    pts = rng.normal(size=(60, 3))
    for l in range(2, 6):
        h = probe(qmprobe, "harmonics", str(l))
        checks.check(abs(h["orbital_norm_s1"] - (2 / np.pi) ** 0.75) < 1e-15, "OrbitalNormCoef(0, 1)")
        carts = h["cartesian"]
        # x^l exp(-r^2) normalised, as OrbitalNormCoef(l, 1) does.
        xl = (l, 0, 0)
        norm_l = 1 / np.sqrt(monomial_overlap(xl, xl, 2.0))
        powers = [tuple(c["powers"]) for c in carts]
        factors = np.array([c["addition_norm"] for c in carts])
        for c in carts:
            p = tuple(c["powers"])
            label = c["label"]
            checks.check(sum(p) == l and (label.count("x"), label.count("y"), label.count("z")) == p,
                         f"l={l} Cartesian {c['subnum']}: label {label} and powers {p} agree")
            s = (c["addition_norm"] * norm_l) ** 2 * monomial_overlap(p, p, 2.0)
            checks.check(abs(s - 1) < TOL, f"l={l} Cartesian {label}: self-overlap {s!r}")
        # Overlaps of the normalised Cartesian Gaussians.
        cart_overlap = np.array([[fi * fj * norm_l ** 2 * monomial_overlap(pi, pj, 2.0)
                                  for pj, fj in zip(powers, factors)] for pi, fi in zip(powers, factors)])
        sph = h["spherical"]
        coefs = np.array([s["coefficients"] for s in sph])
        gram = coefs @ cart_overlap @ coefs.T
        letter = "SPDFGH"[l]
        for i, s in enumerate(sph):
            m = s["m"]
            expected_name = letter + (" 0" if m == 0 else f"{m:+d}")
            checks.check(s["name"] == expected_name, f"l={l} spherical {s['subnum']}: name {s['name']}")
            checks.check(abs(gram[i, i] - 1) < TOL,
                         f"l={l} {s['name']}: self-overlap {gram[i, i]!r} (factor {s['addition_norm']!r})")
            others = np.delete(gram[i], i)
            checks.check(np.all(np.abs(others) < TOL), f"l={l} {s['name']}: orthogonal to the others")
            # The polynomial over the plain monomials, against the real solid harmonic.
            poly = np.zeros(len(pts))
            for c, f, p in zip(coefs[i], factors, powers):
                poly += c * f * pts[:, 0] ** p[0] * pts[:, 1] ** p[1] * pts[:, 2] ** p[2]
            ref = real_solid_harmonic(l, m, pts)
            k = poly @ ref / (ref @ ref)
            residual = np.max(np.abs(poly - k * ref)) / np.max(np.abs(poly))
            checks.check(abs(k) > 1e-6 and residual < TOL,
                         f"l={l} {s['name']}: proportional to the solid harmonic of m={m} (residual {residual:.2e})")


def read_contractions(path):
    """The shells of the printouts: (l, [(exponent, coef)]) each; SP gives an S and a P."""
    shells = []
    lines = [ln for ln in open(path, encoding="ascii").read().splitlines() if not ln.startswith("#")]
    i = 0
    while i < len(lines):
        words = lines[i].split()
        i += 1
        if len(words) < 3 or words[0] not in ("S", "P", "D", "F", "G", "H", "SP"):
            continue
        count = int(words[1])
        prims = [lines[i + k].split() for k in range(count)]
        i += count
        if words[0] == "SP":
            shells.append((0, [(p[0], p[1]) for p in prims]))
            shells.append((1, [(p[0], p[2]) for p in prims]))
        else:
            shells.append(("SPDFGH".index(words[0]), [(p[0], p[1]) for p in prims]))
    return shells


def to_float(text):
    return float(text.replace("D", "E").replace("d", "e"))


def check_contractions(qmprobe, path, checks):
    shells = read_contractions(path)
    checks.check(len(shells) > 30, f"{len(shells)} contractions read from {path}")
    # A synthetic H shell, far from normalised as printed.
    shells.append((5, [("3.1", "0.4"), ("1.2", "0.9"), ("0.45", "-0.2")]))
    for l, prims in shells:
        out = probe(qmprobe, "contraction", str(l), *[f"{e}:{c}" for e, c in prims])
        exps = np.array([to_float(e) for e, _ in prims])
        printed = np.array([to_float(c) for _, c in prims])
        coef = np.array(out["coef"])
        orig = np.array(out["origcoef"])
        xl = (l, 0, 0)
        s = sum(ci * cj * monomial_overlap(xl, xl, ai + aj)
                for ci, ai in zip(coef, exps) for cj, aj in zip(coef, exps))
        what = f"l={l} {len(prims)} primitives from {exps[0]}"
        # A contraction whose normalisation factor lies within 1e-10 of 1 keeps its
        # printed coefficients, so its norm (the root of the self-overlap) is 1 within
        # 1e-10; one that was rescaled is normalised to rounding.
        kept = np.allclose(orig, printed, rtol=1e-14, atol=0)
        checks.check(abs(np.sqrt(s) - 1) < TOL + 1e-14, f"{what}: norm {np.sqrt(s)!r}")
        checks.check(kept or abs(s - 1) < 1e-13, f"{what}: rescaled, self-overlap {s!r}")
        checks.check(abs(out["self_overlap"] - s) < 1e-12, f"{what}: qmprobe's self-overlap {out['self_overlap']!r}")
        # Raw-primitive coefficients: the normalisation of each x^l primitive times origcoef.
        norms = np.array([1 / np.sqrt(monomial_overlap(xl, xl, 2 * a)) for a in exps])
        checks.check(np.allclose(coef, norms * orig, rtol=1e-13, atol=0), f"{what}: coef = N(alpha) origcoef")
        if len(prims) > 1:
            scale = orig @ printed / (printed @ printed)
            checks.check(np.allclose(orig, scale * printed, rtol=1e-12, atol=0), f"{what}: printed ones rescaled")
        else:
            checks.check(orig[0] == np.sign(printed[0]), f"{what}: one primitive gives its sign")


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    qmprobe, path = sys.argv[1], sys.argv[2]
    checks = Checks()
    check_harmonics(qmprobe, checks)
    check_contractions(qmprobe, path, checks)
    print(f"{checks.passed} passed, {checks.failed} failed")
    return 1 if checks.failed else 0


if __name__ == "__main__":
    sys.exit(main())
