#!/usr/bin/env python3
"""Writes the structure fixtures of formats no program at hand writes, from the layouts
the readers follow (the first line of each file says so). Water takes the geometry of
../../orbital_readers/xtb_water.xyz. Run in this folder.

- water_moldraw.mol: a Moldraw molecule file: "COORD" with atom numbers and angstrom
  coordinates ended by a 0 line, "VIBRATIONS" with three modes of n + 5 lines each (the
  frequency the last word of the first line), "CHARGE " (trailing blank) with one charge
  a line.
- water_nbo.31: an NBO FILE31 of water: two title lines, "Basis set information", the
  coordinates in fixed columns (atomic number in columns 2-5, x, y, z in 14-character
  fields from column 6, the point in column 10), then a minimal basis (STO-3G exponents
  and contraction coefficients) as shell entries and numeric blocks.
"""
import math

xyz = [line.split() for line in open("../../orbital_readers/xtb_water.xyz").read().splitlines()[2:] if line.split()]
atoms = [({"O": 8, "H": 1}[w[0]], [float(v) for v in w[1:4]]) for w in xyz]

# Moldraw.
modes = [(1594.32, [(0.0, 0.0, -0.0700), (0.0, -0.4274, 0.5565), (0.0, 0.4274, 0.5565)]),
         (3652.81, [(0.0, 0.0, 0.0492), (0.0, 0.5837, -0.3906), (0.0, -0.5837, -0.3906)]),
         (3756.09, [(0.0, 0.0688, 0.0), (0.0, -0.5430, 0.4306), (0.0, -0.5430, -0.4306)])]
charges = [-0.5650, 0.2825, 0.2825]
out = ["fixture written from the Moldraw layout (not made by Moldraw)", "water, GFN2-xTB geometry", "COORD"]
out += [f"{z:4d} {x:12.6f} {y:12.6f} {zz:12.6f}" for z, (x, y, zz) in atoms]
out += ["   0     0.000000     0.000000     0.000000", "VIBRATIONS", f"{len(modes):4d}"]
for k, (freq, disp) in enumerate(modes):
    out += [f" MODE {k + 1:3d}   FREQUENCY {freq:10.2f}", "   SYMMETRY A1", "   IR INTENSITY", "   RAMAN",
            "   ATOM   DX   DY   DZ"]
    out += [f"{i + 1:4d} {z:3d} {dx:9.4f} {dy:9.4f} {dz:9.4f}" for i, ((z, _), (dx, dy, dz)) in enumerate(zip(atoms, disp))]
out += ["CHARGE "] + [f"{i + 1:4d} {c:9.4f}" for i, c in enumerate(charges)]
open("water_moldraw.mol", "w").write("\n".join(out) + "\n")


# FILE31.
def nbo_value(v):
    if v == 0:
        return "   0.000000000D+00"
    e = math.floor(math.log10(abs(v))) + 1
    mant = abs(v) / 10 ** e
    return "  " + ("-" if v < 0 else " ") + "0." + f"{mant:.9f}"[2:] + f"D{e:+03d}"


def block(values):
    return ["  " + "".join(nbo_value(v) for v in values[i:i + 4]) for i in range(0, len(values), 4)]


o1s = ([130.709320, 23.808861, 6.443608], [0.154329, 0.535328, 0.444635])
o2sp = ([5.033151, 1.169596, 0.380389], [-0.099967, 0.399513, 0.700115], [0.155916, 0.607684, 0.391957])
h1s = ([3.425251, 0.623914, 0.168855], [0.154329, 0.535328, 0.444635])
exps = o1s[0] + o2sp[0] + h1s[0] + h1s[0]
scoef = o1s[1] + o2sp[1] + h1s[1] + h1s[1]
pcoef = [0.0] * 3 + o2sp[2] + [0.0] * 6
out = ["fixture written from the NBO FILE31 layout (not made by NBO)", " water STO-3G",
       " Basis set information needed for plotting orbitals",
       " ---------------------------------------------------------------------------",
       f"{len(atoms):6d}{7:6d}{12:6d}",
       " ---------------------------------------------------------------------------"]
out += [f" {z:4d}{x:14.9f}{y:14.9f}{zz:14.9f}" for z, (x, y, zz) in atoms]
shells = [(1, [1], 1), (1, [1, 101, 102, 103], 4), (2, [1], 7), (3, [1], 10)]
for atom, labels, first in shells:
    out += [f"{atom:5d}{len(labels):5d}{first:5d}{3:5d}", "".join(f"{lab:5d}" for lab in labels)]
out += [" ----------------------------------------------------------------------------"]
out += block(exps) + [""] + block(scoef) + [""] + block(pcoef) + [""]
open("water_nbo.31", "w").write("\n".join(out) + "\n")
