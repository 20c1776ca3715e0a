#!/usr/bin/env python3
"""Writes helix_bundle_5000.xyz: a protein-like test structure of 5,000 atoms.

Twenty-five poly-alanine alpha helices of 20 residues (N, H, CA, HA, CB, 3 HB, C, O:
10 atoms per residue) stand side by side in a 5 x 5 bundle, 10 angstrom apart, in
alternating directions, each turned about its axis by its own angle. The chains are
built from standard bond lengths, angles and the alpha-helix torsions (phi -57,
psi -47, omega 180 degrees), so bond perception finds the covalent bonds.

Usage: make_helix_bundle.py [OUT.xyz]
"""
import math
import sys


def sub(a, b): return (a[0] - b[0], a[1] - b[1], a[2] - b[2])
def add(a, b): return (a[0] + b[0], a[1] + b[1], a[2] + b[2])
def mul(a, k): return (a[0] * k, a[1] * k, a[2] * k)
def dot(a, b): return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]
def cross(a, b): return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])
def norm(a): return mul(a, 1.0 / math.sqrt(dot(a, a)))


def place(a, b, c, length, angle, torsion):
    """The atom d with |cd| = length, angle bcd and torsion abcd in degrees."""
    angle, torsion = math.radians(angle), math.radians(torsion)
    bc = norm(sub(c, b))
    n = norm(cross(sub(b, a), bc))
    m = cross(n, bc)
    d2 = (-length * math.cos(angle), length * math.sin(angle) * math.cos(torsion),
          length * math.sin(angle) * math.sin(torsion))
    return add(c, add(mul(bc, d2[0]), add(mul(m, d2[1]), mul(n, d2[2]))))


def helix(residues):
    atoms = []
    n = (0.0, 0.0, 0.0)
    ca = (1.458, 0.0, 0.0)
    c = place((1.458, 1.0, 0.0), n, ca, 1.525, 111.2, -60.0)
    prev_c = None
    for i in range(residues):
        # Hydrogen on N in the plane of its two neighbours, opposite their bisector.
        if prev_c is None:
            h = add(n, mul(norm(sub(n, ca)), 1.01))
        else:
            h = sub(n, mul(norm(add(norm(sub(prev_c, n)), norm(sub(ca, n)))), 1.01))
        # CB and HA: the two tetrahedral places left at CA.
        b1, b2 = norm(sub(n, ca)), norm(sub(c, ca))
        bis = mul(norm(add(b1, b2)), -1.0)
        perp = norm(cross(b1, b2))
        t = math.radians(54.75)
        cb = add(ca, mul(add(mul(bis, math.cos(t)), mul(perp, math.sin(t))), 1.53))
        ha = add(ca, mul(add(mul(bis, math.cos(t)), mul(perp, -math.sin(t))), 1.09))
        hbs = [place(n, ca, cb, 1.09, 109.5, tor) for tor in (60.0, 180.0, 300.0)]
        next_n = place(n, ca, c, 1.329, 116.2, -47.0)
        o = place(next_n, ca, c, 1.231, 120.5, 180.0)
        atoms += [("N", n), ("H", h), ("C", ca), ("H", ha), ("C", cb)] + [("H", p) for p in hbs] + [("C", c), ("O", o)]
        next_ca = place(ca, c, next_n, 1.458, 121.7, 180.0)
        next_c = place(c, next_n, next_ca, 1.525, 111.2, -57.0)
        prev_c, n, ca, c = c, next_n, next_ca, next_c
    return atoms


def to_axis(atoms):
    """The helix turned so that its axis runs along +z, centred on the origin."""
    cas = [p for (el, p), k in zip(atoms, range(len(atoms))) if k % 10 == 2]
    first = mul(add(add(cas[0], cas[1]), add(cas[2], cas[3])), 0.25)
    last = mul(add(add(cas[-1], cas[-2]), add(cas[-3], cas[-4])), 0.25)
    z = norm(sub(last, first))
    x = norm(cross(z, (0.0, 0.0, 1.0) if abs(z[2]) < 0.9 else (1.0, 0.0, 0.0)))
    y = cross(z, x)
    centre = mul(add(first, last), 0.5)
    return [(el, (dot(sub(p, centre), x), dot(sub(p, centre), y), dot(sub(p, centre), z))) for el, p in atoms]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "helix_bundle_5000.xyz"
    base = to_axis(helix(20))
    atoms = []
    for gx in range(5):
        for gy in range(5):
            k = gx * 5 + gy
            turn = math.radians(37.0 * k)
            flip = -1.0 if (gx + gy) % 2 else 1.0
            for el, (x, y, z) in base:
                xr = x * math.cos(turn) - y * math.sin(turn)
                yr = x * math.sin(turn) + y * math.cos(turn)
                atoms.append((el, (xr + 10.0 * gx, flip * yr + 10.0 * gy, flip * z)))
    with open(out, "w", newline="\n") as f:
        f.write(f"{len(atoms)}\nprotein-like helix bundle: 25 poly-alanine alpha helices\n")
        for el, (x, y, z) in atoms:
            f.write(f"{el:<2} {x:10.4f} {y:10.4f} {z:10.4f}\n")


if __name__ == "__main__":
    main()
