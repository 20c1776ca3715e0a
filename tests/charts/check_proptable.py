#!/usr/bin/env python3
"""Outside check of `qmprobe proptable` on a Gaussian NMR output.

The carbons are grouped by the molecule's symmetry, found from the printed standard
orientation (each carbon with the atom its inversion through the origin gives, within
1e-3 angstrom). The table of "GIAO NMR isotropic shielding" with these groups, reference
183.6 and sign "-" must give for each group "C<i>, C<j>", the shift 183.6 minus the mean
of the printed "Isotropic =" values and the intensity 2 (the group's size), and the
spectrum the same pairs.
Usage: check_proptable.py QMPROBE FILE. Prints "N passed, M failed".
"""
import json
import subprocess
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from check_tally import check, report  # noqa: E402


def read_output(path):
    with open(path, encoding="latin-1") as f:
        lines = f.readlines()
    start = max(i for i, l in enumerate(lines) if "Standard orientation:" in l)
    atoms = []
    for line in lines[start + 5:]:
        if line.startswith(" ---"):
            break
        w = line.split()
        atoms.append((int(w[1]), float(w[3]), float(w[4]), float(w[5])))
    iso = {}
    for line in lines:
        if "Isotropic =" in line:
            w = line.split()
            iso[int(w[0])] = float(w[line.split().index("Isotropic") + 2])
    return atoms, iso


def main():
    qmprobe, path = sys.argv[1:3]
    atoms, iso = read_output(path)
    check(len(iso) == len(atoms), f"{len(iso)} shieldings for {len(atoms)} atoms")
    groups = []
    seen = set()
    for i, (z, x, y, zc) in enumerate(atoms):
        if z != 6 or i in seen:
            continue
        partner = [j for j, a in enumerate(atoms) if a[0] == 6 and j != i and
                   abs(a[1] + x) < 1e-3 and abs(a[2] + y) < 1e-3 and abs(a[3] + zc) < 1e-3]
        check(len(partner) == 1, f"carbon {i + 1} has one symmetric partner")
        group = sorted([i] + partner[:1])
        seen.update(group)
        groups.append(group)
    spec = ";".join(" ".join(str(k + 1) for k in g) for g in groups)
    out = subprocess.run([qmprobe, "proptable", path, "GIAO NMR isotropic shielding", "--groups", spec,
                          "--reference", "183.6", "--sign", "-"], check=True, capture_output=True, text=True).stdout
    d = json.loads(out)
    check(d["nmr"], "the column is the step's NMR column")
    check(len(d["rows"]) == len(groups), f"{len(d['rows'])} rows for {len(groups)} groups")
    for g, row, line in zip(groups, d["rows"], d["spectrum"]):
        shift = 183.6 - sum(iso[k + 1] for k in g) / len(g)
        check(row[0] == ", ".join(f"C{k + 1}" for k in g), f"atoms {row[0]}")
        check(abs(float(row[1]) - shift) < 1e-9, f"shift {row[1]} against {shift}")
        check(row[2] == str(len(g)), f"intensity {row[2]}")
        check(abs(line[0] - shift) < 1e-9 and line[1] == len(g), f"spectrum line {line}")
    report()


main()
