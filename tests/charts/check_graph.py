#!/usr/bin/env python3
"""Outside check of `qmprobe graph` against the numbers a Gaussian output prints.

Modes:
- scan-relaxed: one point per scan point whose energy is the last "SCF Done" before
  each "Optimization completed" (the energies cclib takes as scanenergies), agreeing to
  5 decimals with the "Summary of Optimized Potential Surface Scan" eigenvalue row
  (printed relative to -382 or another offset the heading names);
- scan-unrelaxed: one point per "SCF Done", agreeing to 5 decimals with the SCF column
  of "Summary of the potential surface scan" (cclib's scanenergies);
- opt: one point per optimisation step, x = 1..n, y its "SCF Done" energy;
- scf: the "E=" of every cycle before the first "SCF Done", x = 1..n.
For the scan modes the table of `--recount kcal` must read "%.11f" of
(E - Emin) * 627.5095 and the heading "Energy, kcal/mol".
Usage: check_graph.py QMPROBE FILE MODE. Prints "N passed, M failed".
"""
import json
import re
import subprocess
import os
import sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from check_tally import check, report  # noqa: E402



def probe(qmprobe, path, *args):
    out = subprocess.run([qmprobe, "graph", path, *args], check=True, capture_output=True, text=True).stdout
    return json.loads(out)


def scf_done(lines):
    return [(i, float(line.split("=")[1].split()[0])) for i, line in enumerate(lines) if "SCF Done:" in line]


def summary_relaxed(lines):
    """The energies of the optimised scan summary, offset added."""
    for i, line in enumerate(lines):
        m = re.search(r"Summary of Optimized Potential Surface Scan \(add (-?\d+\.\d+) to energies\)", line)
        if m:
            offset = float(m.group(1))
            energies = []
            for k in range(i + 1, len(lines)):
                if lines[k].lstrip().startswith("Eigenvalues --"):
                    energies += [offset + float(v) for v in lines[k].split("--")[1].split()]
                elif not lines[k].strip() or lines[k].startswith(" ---"):
                    break
            return energies
    return []


def summary_unrelaxed(lines):
    for i, line in enumerate(lines):
        if "Summary of the potential surface scan:" in line:
            energies = []
            for k in range(i + 3, len(lines)):
                words = lines[k].split()
                if not words or words[0].startswith("-"):
                    break
                energies.append(float(words[-1]))
            return energies
    return []


def check_recount(qmprobe, path, points):
    kcal = probe(qmprobe, path, "scan", "--recount", "kcal")
    check(kcal["y_name"] == "Energy, kcal/mol", "kcal heading %r" % kcal["y_name"])
    ys = [p[1] for p in points]
    emin = min(ys)
    check(kcal["recount"] == {"unit": "kcal", "subtract": emin, "factor": 627.5095}, "recount %r" % kcal["recount"])
    for k, (y, row) in enumerate(zip(ys, kcal["table"])):
        check(row[1] == "%.11f" % ((y - emin) * 627.5095), "kcal row %d: %r" % (k + 1, row))
    check(min(float(r[1]) for r in kcal["table"]) == 0, "the lowest energy at 0")


def main():
    qmprobe, path, mode = sys.argv[1:4]
    with open(path, encoding="latin-1") as f:
        lines = f.read().splitlines()
    done = scf_done(lines)
    if mode in ("scan-relaxed", "scan-unrelaxed"):
        j = probe(qmprobe, path, "scan")
        check(j["title"] == "Scan results" and j["y_name"] == "Energy", "title and heading")
        points = j["points"]
        if mode == "scan-relaxed":
            completed = [i for i, line in enumerate(lines) if "Optimization completed" in line]
            printed = [[e for (k, e) in done if k < c][-1] for c in completed]
            summary = summary_relaxed(lines)
        else:
            printed = [e for (_, e) in done]
            summary = summary_unrelaxed(lines)
        check(len(points) == len(printed) == len(summary), "counts %d %d %d" % (len(points), len(printed), len(summary)))
        for k, (p, e, s) in enumerate(zip(points, printed, summary)):
            check(p[0] is not None and p[1] == e, "point %d: %r against %r" % (k + 1, p, e))
            check(abs(p[1] - s) <= 6e-6, "point %d: %r against the summary %r" % (k + 1, p[1], s))
        # By default the entry recounts to kcal/mol with the heading kept.
        check(j["recount"] is not None and j["recount"]["unit"] == "kcal", "default recount")
        check_recount(qmprobe, path, points)
    elif mode == "opt":
        j = probe(qmprobe, path, "opt")
        check(j["title"] == "Optimization convergence" and j["x_name"] == "Step N", "title")
        check(len(j["points"]) == len(done), "one point per step: %d, %d" % (len(j["points"]), len(done)))
        for k, (p, (_, e)) in enumerate(zip(j["points"], done)):
            check(p == [k + 1, e], "step %d: %r against %r" % (k + 1, p, e))
    elif mode == "scf":
        j = probe(qmprobe, path, "scf", "--step", "1")
        first = done[0][0]
        cycles = [float(line.split()[1]) for line in lines[:first] if line.startswith(" E= ")]
        check(j["title"] == "SCF convergence", "title")
        check(len(j["points"]) == len(cycles), "one point per cycle: %d, %d" % (len(j["points"]), len(cycles)))
        for k, (p, e) in enumerate(zip(j["points"], cycles)):
            check(p == [k + 1, e], "cycle %d: %r against %r" % (k + 1, p, e))
        # Relative to the lowest cycle in hartree.
        emin = min(cycles)
        for k, (e, row) in enumerate(zip(cycles, j["table"])):
            check(row == [str(k + 1), "%.11f" % (e - emin)], "cycle row %d: %r" % (k + 1, row))
    else:
        raise SystemExit("unknown mode " + mode)
    report()


main()
