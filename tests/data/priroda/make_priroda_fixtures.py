#!/usr/bin/env python3
"""Writes the Priroda fixtures of this folder. No Priroda output could be had, so each
file is written from the column layouts the reader follows, not by the program; its
first line says so (and names Priroda, which the file-kind detection needs)."""

HEAD = "Priroda output written from the documented layout, not by the program"
WATER = [(8, 0.0, 0.0, 0.1173), (1, 0.0, 0.7572, -0.4692), (1, 0.0, -0.7572, -0.4692)]


def atoms_block(atoms):
    lines = [" Atomic Coordinates:"]
    for z, x, y, w in atoms:
        lines.append(f"  {z:3d} {x:12.6f} {y:12.6f} {w:12.6f}")
    lines.append(" #")
    return lines


def header(n):
    return [HEAD, "", f"   Number of atoms      {n}", "   Charge               0", "  ------"]


def energy(e):
    return [f"eng> E={e:.8f}"]


def moved(atoms, d):
    return [(z, x, y + d, w - d) for z, x, y, w in atoms]


def write(name, lines):
    with open(name, "w") as f:
        f.write("\n".join(lines) + "\n")


def single_point():
    lines = header(3) + atoms_block(WATER) + energy(-76.40123456)
    lines += ["", " NMR Shielding Tensors:"]
    for i, s in enumerate([328.1234, 30.5678, 30.5679]):
        lines.append(f" atom {i + 1:3d}     isotropic= {s:9.4f}")
    lines += ["", "mos> [Molden Format]", "mos> [Atoms] Angs", "mos> O 1 8 0.0 0.0 0.1173", ""]
    write("water_sp.out", lines)


def optimisation():
    lines = header(3) + atoms_block(moved(WATER, 0.02)) + energy(-76.39000000)
    energies = [-76.39800000, -76.40100000, -76.40123000]
    for k, e in enumerate(energies, start=1):
        lines += [f" Geometry Optimization Step {k}:"] + atoms_block(moved(WATER, 0.02 - 0.01 * k)) + energy(e)
    lines += [" OPTIMIZATION CONVERGED"]
    write("water_opt.out", lines)


def scan():
    lines = header(3) + atoms_block(WATER) + energy(-76.40000000)
    lines += [" Geometry Optimization Step 0:"] + atoms_block(WATER) + energy(-76.40000000)
    lines += [" Geometry Optimization Step 1:"] + atoms_block(moved(WATER, 0.01)) + energy(-76.40100000)
    lines += [" Geometry Optimization Step 0:"] + atoms_block(moved(WATER, 0.05)) + energy(-76.39000000)
    lines += [" Geometry Optimization Step 1:"] + atoms_block(moved(WATER, 0.06)) + energy(-76.39500000)
    write("water_scan.out", lines)


def additional_points():
    lines = header(3) + atoms_block(WATER) + [" additional points:"]
    for p in [(0.0, 0.0, 0.5), (0.0, 0.3, -0.2)]:
        lines.append("".join(f"{c:13.6f}" for c in p))
    lines += [""] + energy(-76.40123456)
    write("water_points.out", lines)


def field(v, imaginary=False):
    return f"{v:8.2f} {'i' if imaginary else ' '}"


def frequencies():
    freqs = [(120.52, True), (1650.12, False), (3800.45, False)]
    irs = [0.8, 70.1, 2.5]
    table = [(120.55, True, 0.9, 0.2), (1650.15, False, 70.2, 5.1), (3800.40, False, 2.4, 60.3)]
    lines = header(3) + atoms_block(WATER) + energy(-76.40123456)
    lines += ["", "   Mode | Freq.   | Mass.   | IR       | Raman", "   -----+---------+---------+----------+------"]
    for i, (f, im, ir, ram) in enumerate(table):
        # frequency in columns 10-17 ("i" at 18), IR in 28-35, Raman in 38-45
        row = f"   {i + 1:4d}  {f:8.2f}{'i' if im else ' '} {1.08:8.4f}{ir:8.3f}  {ram:8.3f}"
        lines.append(row)
    lines += [" -", "", " Normal Modes, Frequences", ""]
    lines.append(" mode  " + "".join(f"{i + 1:10d}" for i in range(3)))
    lines.append(" freq. " + "".join(field(f, im) for f, im in freqs))
    lines.append(" ir i. " + "".join(f"{v:10.3f}" for v in irs))
    lines.append(" mass  " + "".join(f"{1.08:10.4f}" for _ in irs))
    vectors = [[(0.0, 0.0, -0.07), (0.0, 0.0, 0.05), (0.0, -0.07, 0.0)],
               [(0.0, 0.43, 0.56), (0.0, 0.58, -0.40), (0.0, 0.56, -0.43)],
               [(0.0, -0.43, 0.56), (0.0, -0.58, -0.40), (0.0, 0.56, 0.43)]]
    for j in range(3):
        for c, label in enumerate("xyz"):
            prefix = f"   {j + 1:1d} {label} " if c == 0 else f"     {label} "
            lines.append(prefix.ljust(7) + "".join(f"{vectors[j][i][c]:10.4f}" for i in range(3)))
    lines += ["", "", "", ""]
    write("water_freq.out", lines)


single_point()
optimisation()
scan()
additional_points()
frequencies()
