#!/usr/bin/env python3
"""Writes the ring test structures of this folder (run from anywhere, no arguments).

Fused benzenoid hydrocarbons are cut from an ideal graphene sheet (C-C 1.40 A, C-H
1.08 A): every ring is a regular hexagon whose centre lies on the hexagonal lattice, and
every carbon with two carbon neighbours carries one hydrogen pointing away from them.
C60 is the truncated icosahedron with the vertices (0, +-1, +-3f), (+-1, +-(2+f), +-2f),
(+-f, +-2, +-f^3) and their cyclic permutations (f the golden ratio), scaled so that its
edges are 1.42 A long. The files are plain XYZ files; running the script again gives the
same bytes.
"""
import itertools
import math
import os

CC, CH = 1.40, 1.08
HERE = os.path.dirname(os.path.abspath(__file__))


def benzenoid(centres):
    a1 = (math.sqrt(3) * CC, 0.0)
    a2 = (math.sqrt(3) / 2 * CC, 1.5 * CC)
    carbons = []
    for i, j in centres:
        cx, cy = i * a1[0] + j * a2[0], i * a1[1] + j * a2[1]
        for k in range(6):
            ang = math.radians(30 + 60 * k)
            p = (round(cx + CC * math.cos(ang), 6), round(cy + CC * math.sin(ang), 6))
            if all(math.dist(p, q) > 0.1 for q in carbons):
                carbons.append(p)
    atoms = [("C", x, y, 0.0) for x, y in carbons]
    for x, y in carbons:
        nbs = [q for q in carbons if 0.1 < math.dist((x, y), q) < CC + 0.1]
        if len(nbs) == 2:
            mx, my = (nbs[0][0] + nbs[1][0]) / 2, (nbs[0][1] + nbs[1][1]) / 2
            d = math.dist((x, y), (mx, my))
            atoms.append(("H", x + CH * (x - mx) / d, y + CH * (y - my) / d, 0.0))
    return atoms


def hexagonal_flake(shells):
    n = shells - 1
    return [(i, j) for i in range(-n, n + 1) for j in range(-n, n + 1) if abs(i + j) <= n]


def c60():
    f = (1 + math.sqrt(5)) / 2
    base = [(0, 1, 3 * f), (1, 2 + f, 2 * f), (f, 2, f ** 3)]
    points = set()
    for v in base:
        for signs in itertools.product((1, -1), repeat=3):
            w = tuple(s * c for s, c in zip(signs, v))
            for r in range(3):
                points.add(tuple(round(w[(k + r) % 3], 9) for k in range(3)))
    scale = 1.42 / 2.0  # the edge of these coordinates is 2
    return [("C", x * scale, y * scale, z * scale) for x, y, z in sorted(points)]


def write(name, title, atoms):
    with open(os.path.join(HERE, name), "w") as f:
        f.write(f"{len(atoms)}\n{title}\n")
        for el, x, y, z in atoms:
            f.write(f"{el:2s} {x + 0.0:14.8f} {y + 0.0:14.8f} {z + 0.0:14.8f}\n")


write("naphthalene.xyz", "naphthalene C10H8, ideal hexagons", benzenoid([(0, 0), (1, 0)]))
write("anthracene.xyz", "anthracene C14H10, ideal hexagons", benzenoid([(0, 0), (1, 0), (2, 0)]))
write("pyrene.xyz", "pyrene C16H10, ideal hexagons", benzenoid([(0, 0), (1, 0), (0, 1), (1, -1)]))
write("coronene.xyz", "coronene C24H12, ideal hexagons", benzenoid(hexagonal_flake(2)))
write("graphene_c96.xyz", "dicircumcoronene C96H24, a graphene flake of 37 rings", benzenoid(hexagonal_flake(4)))
write("c60.xyz", "buckminsterfullerene C60, truncated icosahedron, edges 1.42 A", c60())
