#!/usr/bin/env python3
"""Outside check of the grids qmprobe writes: the cube files of `qmprobe cube` are read
with numpy and integrated (value x voxel volume in bohr^3). A total density must hold the
molecule's electrons, a squared orbital 1 and a spin density the unpaired electrons, each
within the tolerance (0.5 % by default).

usage: check_grid_integrals.py QMPROBE SAMPLES_DIR [POINTS_PER_A [MARGIN_A]] [--tol T]
       [--case FILE:WHAT:EXPECTED:SQUARE ...]

Without --case the cases of the shared samples are checked (dvb_sp.out and dvb_sp.fchk:
70 electrons and the squared HOMO; dvb_un_sp.fchk: spin density 1). Big grids are written
into a temporary folder that is removed at the end."""
import os
import subprocess
import sys
import tempfile

import numpy as np

BOHR_PER_A = 1.8897259885789233

DEFAULT_CASES = [
    ("Gaussian/basicGaussian16/dvb_sp.out", "density", 70.0, False),
    ("FChk/basicGaussian16/dvb_sp.fchk", "density", 70.0, False),
    ("FChk/basicGaussian16/dvb_sp.fchk", "homo", 1.0, True),
    ("Gaussian/basicGaussian16/dvb_sp.out", "homo", 1.0, True),
    ("FChk/basicGaussian16/dvb_un_sp.fchk", "spin", 1.0, False),
    ("FChk/basicGaussian16/dvb_un_sp.fchk", "density", 69.0, False),
]


def read_cube(path):
    with open(path) as f:
        f.readline()
        f.readline()
        natoms, *origin = f.readline().split()
        natoms = abs(int(natoms))
        counts = []
        steps = []
        for axis in range(3):
            w = f.readline().split()
            counts.append(int(w[0]))
            steps.append(float(w[1 + axis]))
        for _ in range(natoms):
            f.readline()
        values = np.array(f.read().split(), dtype=float)
    return counts, steps, values


def main():
    args = sys.argv[1:]
    tol = 0.005
    cases = []
    rest = []
    i = 0
    while i < len(args):
        if args[i] == "--tol":
            tol = float(args[i + 1])
            i += 2
        elif args[i] == "--case":
            f, what, expected, square = args[i + 1].split(":")
            cases.append((f, what, float(expected), square == "1"))
            i += 2
        else:
            rest.append(args[i])
            i += 1
    qmprobe, samples = rest[0], rest[1]
    points = rest[2] if len(rest) > 2 else "20"
    margin = rest[3] if len(rest) > 3 else "3"
    cases = cases or DEFAULT_CASES
    passed = failed = 0
    with tempfile.TemporaryDirectory(prefix="quillomar_grids_") as tmp:
        out = os.path.join(tmp, "grid.cube")
        for f, what, expected, square in cases:
            path = f if os.path.isabs(f) else os.path.join(samples, f)
            run = subprocess.run([qmprobe, "cube", path, what, out, points, margin], capture_output=True, text=True)
            if run.returncode != 0:
                print(f"FAIL {f} {what}: qmprobe: {run.stderr.strip()}")
                failed += 1
                continue
            counts, steps, values = read_cube(out)
            os.remove(out)
            if values.size != counts[0] * counts[1] * counts[2]:
                print(f"FAIL {f} {what}: {values.size} values for {counts}")
                failed += 1
                continue
            volume = steps[0] * steps[1] * steps[2]
            total = float(np.sum(values * values if square else values) * volume)
            ok = abs(total - expected) <= tol * abs(expected)
            print(f"{'ok  ' if ok else 'FAIL'} {f} {what}{'^2' if square else ''}: {total:.5f} (expected {expected}, "
                  f"grid {counts[0]}x{counts[1]}x{counts[2]}, {points} per A, margin {margin} A)")
            passed += ok
            failed += not ok
    print(f"{passed} passed, {failed} failed")
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
