#!/usr/bin/env python3
"""Outside check of the shown geometric parameters against Open Babel.

Usage: check_shown_params.py QMPROBE ETHANOL_XYZ WORKDIR

On ethanol made by Open Babel (`obabel -:"CCO" --gen3d`, tests/data/
make_ethanol_gen3d_xyz.sh), shows a distance, a bond
angle and two dihedral angles on it with `qmprobe render --show`, and compares each
value and the text drawn on the picture with python3-openbabel's GetDistance, GetAngle
and GetTorsion: the value within 1e-6, the text equal to the Open Babel value rounded to
the decimals the text shows. Prints "N passed, N failed" and exits 1 when a check failed.
"""
import json
import os
import subprocess
import sys

from openbabel import pybel

PARAMS = ["R(1-2)", "A(1-2-3)", "D(4-1-2-3)", "D(1-2-3-9)", "R(1-9)"]


def main():
    qmprobe, xyz, workdir = sys.argv[1], sys.argv[2], sys.argv[3]
    os.makedirs(workdir, exist_ok=True)
    png = os.path.join(workdir, "ethanol_gen3d_shown.png")
    out = subprocess.run([qmprobe, "render", xyz, png, "--show", *PARAMS], check=True, capture_output=True, text=True)
    shown = {s["param"]: s for s in json.loads(out.stdout)["shown"]}
    mol = next(pybel.readfile("xyz", xyz)).OBMol
    atom = mol.GetAtom
    peer = {
        "R(1-2)": atom(1).GetDistance(atom(2)),
        "A(1-2-3)": mol.GetAngle(atom(1), atom(2), atom(3)),
        "D(4-1-2-3)": mol.GetTorsion(4, 1, 2, 3),
        "D(1-2-3-9)": mol.GetTorsion(1, 2, 3, 9),
        "R(1-9)": atom(1).GetDistance(atom(9)),
    }
    passed = failed = 0
    for name in PARAMS:
        s = shown.get(name)
        if s is None:
            print(f"FAIL {name}: not shown")
            failed += 1
            continue
        text = s["text"]
        decimals = len(text.split(".")[1]) if "." in text else 0
        want = f"{peer[name]:.{decimals}f}"
        ok = abs(s["value"] - peer[name]) < 1e-6 and text == want and decimals > 0
        print(f"{'ok' if ok else 'FAIL'} {name}: shown {text} ({s['value']:.8f}), Open Babel {peer[name]:.8f}")
        passed += ok
        failed += not ok
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
