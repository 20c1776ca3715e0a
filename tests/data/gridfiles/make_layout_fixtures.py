#!/usr/bin/env python3
"""Writes the grid-file fixtures of this folder from the layouts the readers are built
on, for the kinds of which no real file could be had: a multi-grid cube file, a GAMESS
punch file with a grid table and a "$CUBE" block, an open-shell NBO FILE37 and text dumps
of ADF TAPE41 and TAPE21 files. The first line of each file says so. The values follow
simple formulas (see value()), so that tests can recompute them.

Run from this folder: python3 make_layout_fixtures.py
"""

BOHR = 0.529177249
# Water (angstrom), as in the psi4 fixtures.
ATOMS = [(8, 0.0, 0.0, 0.117790), (1, 0.0, 0.755453, -0.471161), (1, 0.0, -0.755453, -0.471161)]


def value(grid, i, j, k):
    """The value of grid `grid` at node (i, j, k): exact in five decimals."""
    return (grid + 1) * (0.01 * (i + 1) - 0.001 * (j + 1) + 0.0001 * (k + 1)) * (-1) ** (i + j + k)


def sci(v):
    return "%13.5E" % v


def multi_cube():
    nx, ny, nz = 3, 4, 5
    lines = [
        "Written from the cube layout (no real file): two orbitals of water",
        " Water orbitals 10 and 11",
        # The values-per-point field "1" ends in column 46.
        "%5d%12.6f%12.6f%12.6f%5d" % (-3, -2.0, -2.5, -3.0, 1),
        "%5d%12.6f%12.6f%12.6f" % (nx, 0.5, 0.0, 0.0),
        "%5d%12.6f%12.6f%12.6f" % (ny, 0.0, 0.4, 0.0),
        "%5d%12.6f%12.6f%12.6f" % (nz, 0.0, 0.0, 0.3),
    ]
    for z, x, y, zz in ATOMS:
        lines.append("%5d%12.6f%12.6f%12.6f%12.6f" % (z, z, x / BOHR, y / BOHR, zz / BOHR))
    lines.append("%5d%5d%5d" % (2, 10, 11))
    for i in range(nx):
        for j in range(ny):
            record = [value(g, i, j, k) for k in range(nz) for g in range(2)]
            for p in range(0, len(record), 6):
                lines.append("".join(sci(v) for v in record[p:p + 6]))
    return lines


def punch():
    lines = [
        "Written from the punch-file layout (no real file): water with a grid table and a cube",
        " $DATA  ",
        "Water with a grid",
        "C1       0,1",
    ]
    names = {8: "O", 1: "H"}
    for z, x, y, zz in ATOMS:
        lines.append("%-11s%4.1f%18.10f%18.10f%18.10f" % (names[z], z, x, y, zz))
        lines.append("   STO     3")
        lines.append("        ")
    lines.append(" $END      ")
    # An electrostatic-potential grid table (2 x 2 x 2 points, bohr).
    lines.append(" TOTAL NUMBER OF GRID POINTS =     8")
    for i in range(2):
        for j in range(2):
            for k in range(2):
                lines.append("%8d%10.5f%10.5f%10.5f%15.8f" % (i * 4 + j * 2 + k + 1, -1.0 + 2 * i, -1.0 + 2 * j,
                                                          -1.0 + 2 * k, value(0, i, j, k)))
    lines.append(" $CUBE")
    lines.extend(single_cube_lines("Punch file cube", 2, 2, 3))
    lines.append(" $END")
    return lines


def single_cube_lines(title, nx, ny, nz):
    lines = ["Written from the cube layout (no real file)", " " + title,
             "%5d%12.6f%12.6f%12.6f" % (3, -1.0, -1.0, -1.0),
             "%5d%12.6f%12.6f%12.6f" % (nx, 1.0, 0.0, 0.0),
             "%5d%12.6f%12.6f%12.6f" % (ny, 0.0, 1.0, 0.0),
             "%5d%12.6f%12.6f%12.6f" % (nz, 0.0, 0.0, 1.0)]
    for z, x, y, zz in ATOMS:
        lines.append("%5d%12.6f%12.6f%12.6f%12.6f" % (z, z, x / BOHR, y / BOHR, zz / BOHR))
    for i in range(nx):
        for j in range(ny):
            record = [value(0, i, j, k) for k in range(nz)]
            for p in range(0, len(record), 6):
                lines.append("".join(sci(v) for v in record[p:p + 6]))
    return lines


def nbo37():
    """FILE37 of an open-shell run with 7 basis functions (water STO-3G)."""
    n = 7
    lines = ["Written from the NBO FILE37 layout (no real file): water, open shell",
             " NBOs in the AO basis:",
             " " + "-" * 79,
             "  ALPHA SPIN"]

    def block(spin):
        out = []
        for q in range(n):
            coefs = [(-1) ** (q + w) * (0.1 * (q + 1) + 0.01 * (w + 1) + spin * 0.001) for w in range(n)]
            for p in range(0, n, 5):
                out.append(" " + "".join("%15.7E" % c for c in coefs[p:p + 5]))
        occ = [1.0 - 0.05 * q - spin * 0.01 for q in range(n)]
        for p in range(0, n, 5):
            out.append(" " + "".join("%15.7E" % c for c in occ[p:p + 5]))
        return out

    lines += block(0)
    lines.append(" BETA  SPIN")
    lines += block(1)
    return lines


def pad(name):
    return "%-32s" % name


def variable(section, name, values, kind):
    out = [pad(section), pad(name), "%10d%10d%10d" % (len(values), len(values), kind)]
    if kind == 1:
        for p in range(0, len(values), 8):
            out.append("".join("%10d" % v for v in values[p:p + 8]))
    elif kind == 2:
        for p in range(0, len(values), 3):
            out.append("".join("%26.18E" % v for v in values[p:p + 3]))
    return out


def names(section, name, symbols):
    out = [pad(section), pad(name), "%10d%10d%10d" % (160 * len(symbols), 160 * len(symbols), 3)]
    for s in symbols:
        out.append("%-80s" % s)
        out.append(" " * 80)
    return out


def tape41():
    nx, ny, nz = 3, 3, 4
    lines = ["Written from the layout of ADF TAPE41 text dumps (no real file): water"]
    lines += variable("Geometry", "nr of atoms", [3], 1)
    lines += variable("Geometry", "xyznuc", [c / BOHR for _, x, y, z in ATOMS for c in (x, y, z)], 2)
    lines += names("Geometry", "labels", ["O", "H", "H"])
    lines += variable("Grid", "Start_point", [-2.0, -2.0, -2.5], 2)
    lines += variable("Grid", "nr of points x", [nx], 1)
    lines += variable("Grid", "nr of points y", [ny], 1)
    lines += variable("Grid", "nr of points z", [nz], 1)
    lines += variable("Grid", "x-vector", [2.0, 0.0, 0.0], 2)
    lines += variable("Grid", "y-vector", [0.0, 2.0, 0.0], 2)
    lines += variable("Grid", "z-vector", [0.0, 0.0, 1.5], 2)
    lines += variable("SCF_A", "nr of orbitals", [3], 1)
    lines += variable("SCF_A", "Occupations", [2.0, 2.0, 0.5], 2)
    for orb in range(3):
        # x fastest, then y, then z.
        vals = [value(orb, i, j, k) for k in range(nz) for j in range(ny) for i in range(nx)]
        lines += variable("SCF_A", str(orb + 1), vals, 2)
    vals = [abs(value(5, i, j, k)) for k in range(nz) for j in range(ny) for i in range(nx)]
    lines += variable("SumFrag", "Density", vals, 2)
    return lines


def tape21():
    lines = ["Written from the layout of ADF TAPE21 text dumps (no real file): water"]
    lines += variable("Geometry", "nr of atoms", [3], 1)
    lines += variable("Geometry", "xyz", [c / BOHR for _, x, y, z in ATOMS for c in (x, y, z)], 2)
    lines += names("Geometry", "atomtype", ["O", "H"])
    lines += variable("Geometry", "fragment and atomtype index", [1, 2, 3, 1, 2, 2], 1)
    return lines


def write(name, lines):
    with open(name, "w") as f:
        f.write("\n".join(lines) + "\n")


write("multi_orbitals.cube", multi_cube())
write("punch_grid.dat", punch())
write("water_open.37", nbo37())
write("water.t41", tape41())
write("water.t21", tape21())
