#!/usr/bin/env python3
"""Writes CRYSTAL output fixtures from the fixed-column layout the reader follows (the
program itself is not at hand; the first line of each file says so). The Cartesian
coordinates follow from the fractional ones with the cell in the standard setting (a
along x, b in the xy plane). Run in this folder.

- mgo_sp.out: a single point of rock-salt MgO (primitive cell, 2 atoms) with the input
  geometry table, the fractional table, and the Cartesian table and lattice vectors that
  Open Babel's c09out reader takes.
- caf2_optfreq.out: fluorite CaF2 (primitive cell, 3 atoms): the input table (Ca marked
  with a pseudopotential, atomic number 220), a cell optimisation of two points, then the
  frequency table (modes 1-3, 4-6 and 7-9 degenerate) and the displacements in a block
  of six modes and one of three.
"""
import math


def vectors(a, b, c, al, be, ga):
    al, be, ga = (math.radians(x) for x in (al, be, ga))
    v1 = (a, 0.0, 0.0)
    v2 = (b * math.cos(ga), b * math.sin(ga), 0.0)
    cx = c * math.cos(be)
    cy = c * (math.cos(al) - math.cos(be) * math.cos(ga)) / math.sin(ga)
    v3 = (cx, cy, math.sqrt(c * c - cx * cx - cy * cy))
    return v1, v2, v3


def cart(cell, f):
    v = vectors(*cell)
    return tuple(sum(f[k] * v[k][i] for k in range(3)) for i in range(3))


FIRST_LINE = "fixture written from the CRYSTAL output layout (not made by CRYSTAL)"
BANNER = [" " + "*" * 79, " *" + " " * 31 + "CRYSTAL17" + " " * 37 + "*", " " + "*" * 79, ""]


def frac_table(atoms, header="     ATOM                 X/A                 Y/B                 Z/C    "):
    rows = [header, " " + "*" * 79]
    for i, (z, sym, f) in enumerate(atoms):
        rows.append(f"{i + 1:6d} T {z:3d}  {sym:<2s}  " + "".join(f"{x:20.12E}" for x in f))
    return rows


def cell_block(cell, volume):
    return [f" PRIMITIVE CELL - CENTRING CODE 1/0 VOLUME={volume:11.4f} - DENSITY  3.000 g/cm^3",
            "         A              B              C           ALPHA      BETA       GAMMA ",
            "".join(f"{x:15.8f}" for x in cell[:3]) + "  " + "".join(f"{x:11.6f}" for x in cell[3:])]


def input_table(cell, atoms):
    rows = [" LATTICE PARAMETERS  (ANGSTROMS AND DEGREES) - PRIMITIVE CELL",
            "       A          B          C        ALPHA      BETA     GAMMA",
            "".join(f"{x:12.5f}" for x in cell), "", " " + "*" * 79,
            " ATOM AT. N.              COORDINATES"]
    for i, (z, sym, f) in enumerate(atoms):
        rows.append(f"{i + 1:4d} {z:3d} {sym:<2s}" + "".join(f"{x:20.12E}" for x in f))
    return rows + [""]


def volume(cell):
    v = vectors(*cell)
    a, b, c = v
    return abs(a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) + a[2] * (b[0] * c[1] - b[1] * c[0]))


# ---- MgO single point.
cell = (2.97015775, 2.97015775, 2.97015775, 60.0, 60.0, 60.0)
atoms = [(12, "MG", (0.0, 0.0, 0.0)), (8, "O", (-0.5, -0.5, -0.5))]
out = [FIRST_LINE] + BANNER
out += input_table(cell, [(z, s, f) for z, s, f in atoms])
out += [" ATOMS IN THE ASYMMETRIC UNIT    2 - ATOMS IN THE UNIT CELL:    2"]
out += cell_block(cell, volume(cell)) + [" " + "*" * 79] + frac_table(atoms) + [""]
out += [" TOTAL ENERGY(DFT)(AU)( 12) -2.7524536779488E+02 DE-7.8E-11 tester-1.0E+00", ""]
out += [" CARTESIAN COORDINATES - PRIMITIVE CELL", " " + "*" * 79,
        " *      ATOM          X(ANGSTROM)         Y(ANGSTROM)         Z(ANGSTROM)", " " + "*" * 79]
for i, (z, sym, f) in enumerate(atoms):
    x, y, zz = cart(cell, f)
    out.append(f"{i + 1:6d}{z:5d} {sym:<2s}  {x:20.12E}{y:20.12E}{zz:20.12E}")
out += ["", " DIRECT LATTICE VECTORS CARTESIAN COMPONENTS (ANGSTROM)",
        "          X                    Y                    Z"]
for v in vectors(*cell):
    out.append("".join(f"{x:21.12E}" for x in v))
out += ["", " EEEEEEEEEE TERMINATION"]
open("mgo_sp.out", "w").write("\n".join(out) + "\n")

# ---- CaF2 optimisation and frequencies.
cells = [(3.86000000, 3.86000000, 3.86000000, 60.0, 60.0, 60.0),
         (3.88000000, 3.88000000, 3.88000000, 60.0, 60.0, 60.0),
         (3.89500000, 3.89500000, 3.89500000, 60.0, 60.0, 60.0)]
energies = [-1.1830431209421E+03, -1.1830438816502E+03, -1.1830440115283E+03]
caf2 = [(20, "CA", (0.0, 0.0, 0.0)), (9, "F", (0.25, 0.25, 0.25)), (9, "F", (-0.25, -0.25, -0.25))]
out = [FIRST_LINE] + BANNER
out += input_table(cells[0], [(220, "CA", caf2[0][2])] + caf2[1:])
out += [" ATOMS IN THE ASYMMETRIC UNIT    2 - ATOMS IN THE UNIT CELL:    3"]
out += cell_block(cells[0], volume(cells[0])) + [" " + "*" * 79] + frac_table(caf2) + [""]
out += [f" TOTAL ENERGY(DFT)(AU)( 14) {energies[0]:.13E} DE-2.0E-10 tester-1.0E+00", ""]
out += [" STARTING GEOMETRY OPTIMIZATION - INFORMATION ON SCF MOVED TO SCFOUT.LOG", ""]
for k in (1, 2):
    out += [f" COORDINATE AND CELL OPTIMIZATION - POINT {k:4d}", ""] + cell_block(cells[k], volume(cells[k]))
    out += [" " + "*" * 79] + frac_table(caf2, "     ATOM              X/A                 Y/B                 Z/C")
    out += ["", f" TOTAL ENERGY(DFT)(AU)( 14) {energies[k]:.13E} DE-3.1E-07", ""]
freqs = [(1, 3, 0.0, "F1u", 0.0), (4, 6, 321.4512, "F2g", 0.0), (7, 9, 268.1893, "F1u", 4413.52)]
out += ["", "    MODES         EIGV          FREQUENCIES     IRREP  IR   INTENS    RAMAN",
        "             (HARTREE**2)   (CM**-1)     (THZ)             (KM/MOL)"]
for m1, m2, f, sym, inten in freqs:
    eig = (f / 219474.63) ** 2
    out.append(f" {m1:4d}-{m2:4d}{eig:15.4E}{f:11.4f}{f * 0.0299792458:11.4f} ({sym:<3s})   A ({inten:9.2f})   I")
out += ["", " NORMAL MODES NORMALIZED TO CLASSICAL AMPLITUDES (IN BOHR)", ""]
disp = [[(0.0, 0.0, 0.0)] * 3 for _ in range(9)]
for m in range(9):
    for j in range(3):
        disp[m][j] = tuple(round(0.1 * math.sin(m + 2 * j + k + 1), 4) for k in range(3))
mode_freqs = [0.0] * 3 + [321.4512] * 3 + [268.1893] * 3
for first, count in ((0, 6), (6, 3)):
    out += [" FREQ(CM**-1)  " + "".join(f"{mode_freqs[first + i]:10.2f}" for i in range(count)), ""]
    for j, (z, sym, _) in enumerate(caf2):
        for k, axis in enumerate("XYZ"):
            prefix = f" AT.{j + 1:4d} {sym:<2s} {axis} " if k == 0 else " " * 12 + axis + " "
            out.append(prefix + "".join(f"{disp[first + i][j][k]:10.4f}" for i in range(count)))
    out.append("")
out += [" EEEEEEEEEE TERMINATION"]
open("caf2_optfreq.out", "w").write("\n".join(out) + "\n")
