#!/usr/bin/env python3
"""Outside check of a cube file written by `qmprobe render-orbitals`.

Usage: check_render_cube.py QMPROBE FCHK WORKDIR

Renders MOs 35 and 36 and their alpha - beta density of the checkpoint into one cube
file and reads it back with Open Babel (python3-openbabel, format "cube"): the file must
give 20 atoms; the report must hold three grids, the third named as the density of the
chosen orbitals, and the isovalue of a density.
"""
import json
import os
import subprocess
import sys

from openbabel import pybel


def main():
    qmprobe, fchk, workdir = sys.argv[1:4]
    os.makedirs(workdir, exist_ok=True)
    cube = os.path.join(workdir, "render_dvb")
    got = json.loads(subprocess.run([qmprobe, "render-orbitals", fchk, "35", "36", "selected", "--cube", cube],
                                    check=True, capture_output=True, text=True).stdout)
    failed = 0
    names = [c["name"] for c in got["cubes"]]
    if len(names) != 3 or names[2] != "Alpha - Beta density of selected MOs" or got["isovalue"] != "0.1":
        print("FAIL: report", names, got["isovalue"])
        failed += 1
    if got.get("written") != cube + ".cub":
        print("FAIL: written", got.get("written"))
        failed += 1
    mol = next(pybel.readfile("cube", cube + ".cub"))
    if len(mol.atoms) != 20:
        print("FAIL: Open Babel reads", len(mol.atoms), "atoms")
        failed += 1
    print("passed" if failed == 0 else f"{failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
