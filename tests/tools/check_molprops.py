#!/usr/bin/env python3
"""Outside check of the molecular properties table against a Gaussian optimisation.

Usage: check_molprops.py QMPROBE GOPT_OUT

Every bond length R(i,j) and bond angle A(i,j,k) of the last "Optimized Parameters"
table of the output must appear as a row of `qmprobe molprops --digits 6,6,1` (same atoms,
either direction) with a value within 0.001 A and 0.1 degree; and every R/A row of the
table must be one of the printed parameters (the bonds are the same).
"""
import json
import re
import subprocess
import sys


def printed(path):
    params = {}
    with open(path) as f:
        lines = f.readlines()
    start = max(i for i, l in enumerate(lines) if "Optimized Parameters" in l)
    for line in lines[start + 5:]:
        m = re.match(r"\s*!\s+\S+\s+([RA])\(([\d,]+)\)\s+(-?[\d.]+)", line)
        if not m:
            if line.startswith(" ----"):
                break
            continue
        atoms = tuple(int(a) for a in m.group(2).split(","))
        params[(m.group(1), min(atoms, atoms[::-1]))] = float(m.group(3))
    return params


def main():
    qmprobe, out = sys.argv[1:3]
    rows = json.loads(subprocess.run([qmprobe, "molprops", out, "--digits", "6,6,1"], check=True,
                                     capture_output=True, text=True).stdout)["rows"]
    table = {}
    for name, value in rows:
        m = re.match(r"([RA])\(([A-Z][a-z]?\d+(?:-[A-Z][a-z]?\d+)+)\)$", name)
        if m:
            atoms = tuple(int(re.sub(r"[A-Za-z]", "", a)) for a in m.group(2).split("-"))
            table[(m.group(1), min(atoms, atoms[::-1]))] = float(value)
    want = printed(out)
    failed = 0
    for key, value in want.items():
        tol = 0.001 if key[0] == "R" else 0.1
        if key not in table:
            print("FAIL: missing", key)
            failed += 1
        elif abs(table[key] - value) > tol:
            print("FAIL:", key, table[key], "printed", value)
            failed += 1
    for key in table:
        if key not in want:
            print("FAIL: not printed", key)
            failed += 1
    print(f"{len(want) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
