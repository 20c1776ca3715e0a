#!/usr/bin/env python3
"""Outside check of `qmprobe modiagram` against the orbital energies the outputs print.

Modes:
- gaussian: the levels equal the last "Alpha occ./virt. eigenvalues" (and "Beta ...")
  block of a Gaussian output (5 decimals), the occupied levels are those of the "occ."
  lines, labels read "n (O)" / "n (U)" ("nA", "nB" with beta levels), the HOMO is the
  highest occupied and the LUMO the lowest unoccupied level over both sets, and the gap
  is their difference in hartree, times 27.2114214632408 in eV and 219474.61119256122 in
  cm-1;
- xtb: the gap of a Molden file written by xtb equals xtb's printed "HL-Gap" in Eh
  (7 decimals) and its "HOMO-LUMO gap" in eV within 1e-4 eV. Skipped (exit code 77) while
  the program has no Molden reader.
Usage: check_modiagram.py QMPROBE FILE gaussian [HOMO LUMO]
       check_modiagram.py QMPROBE MOLDEN xtb XTB_OUTPUT
Prints "N passed, M failed".
"""
import json
import subprocess
import os
import sys

EV = 27.2114214632408
CM = 219474.61119256122
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from check_tally import check, report  # noqa: E402


def probe(qmprobe, path):
    run = subprocess.run([qmprobe, "modiagram", path], capture_output=True, text=True)
    if run.returncode != 0:
        if "no reader" in run.stderr:
            print("skipped:", run.stderr.strip())
            sys.exit(77)
        raise SystemExit("qmprobe failed: " + run.stderr)
    return json.loads(run.stdout)


def eigenvalues(lines):
    """The last block of printed eigenvalues: {spin: [(energy, occupied)]}."""
    blocks = []
    current = None
    for line in lines:
        s = line.strip()
        if (s.startswith("Alpha") or s.startswith("Beta")) and "eigenvalues --" in s:
            if current is None:
                current = {"Alpha": [], "Beta": []}
                blocks.append(current)
            spin = s.split()[0]
            occ = s.split()[1] == "occ."
            fields = line.split("--", 1)[1][1:].rstrip("\n")
            # Gaussian writes "-- " and then 5F10.5: fixed fields that may touch.
            for k in range(0, len(fields), 10):
                piece = fields[k:k + 10].strip()
                if piece:
                    current[spin].append((float(piece), occ))
        else:
            current = None
    return blocks[-1]


def check_gaussian(qmprobe, path, homo_expected, lumo_expected):
    with open(path, encoding="latin-1") as f:
        printed = eigenvalues(f.readlines())
    d = probe(qmprobe, path)
    withbeta = bool(printed["Beta"])
    for spin, key in (("Alpha", "alpha"), ("Beta", "beta")):
        levels = d[key] if d[key] is not None else []
        check(len(levels) == len(printed[spin]), f"{spin}: {len(levels)} levels, printed {len(printed[spin])}")
        for k, (level, (energy, occ)) in enumerate(zip(levels, printed[spin])):
            check(level["n"] == k + 1 and abs(level["energy"] - energy) < 5e-6,
                  f"{spin} level {k + 1}: {level['energy']} against {energy}")
            occupied = level["occupied_alpha"] if key == "alpha" else level["occupied"]
            check(occupied == occ, f"{spin} level {k + 1} occupied {occupied}")
            suffix = ("A" if key == "alpha" else "B") if withbeta else ""
            label = f"{k + 1}{suffix} ({'O' if occ else 'U'})"
            check(d["labels"][key][k] == label, f"label {d['labels'][key][k]!r}, expected {label!r}")
    occupied = [(e, s, k + 1) for s in ("Alpha", "Beta") for k, (e, o) in enumerate(printed[s]) if o]
    empty = [(e, s, k + 1) for s in ("Alpha", "Beta") for k, (e, o) in enumerate(printed[s]) if not o]
    homo = max(occupied, key=lambda t: t[0])
    lumo = min(empty, key=lambda t: t[0])
    check(d["homo"] == {"spin": homo[1].lower(), "n": homo[2]}, f"HOMO {d['homo']}, printed {homo}")
    check(d["lumo"] == {"spin": lumo[1].lower(), "n": lumo[2]}, f"LUMO {d['lumo']}, printed {lumo}")
    if homo_expected:
        check(f"{homo[1].lower()} {homo[2]}" == homo_expected and f"{lumo[1].lower()} {lumo[2]}" == lumo_expected,
              f"HOMO {homo}, LUMO {lumo}")
    gap = lumo[0] - homo[0]
    check(abs(d["gap"]["hartree"] - gap) < 1e-9, f"gap {d['gap']['hartree']} against {gap}")
    check(abs(d["gap"]["ev"] - gap * EV) < 1e-8, f"gap {d['gap']['ev']} eV")
    check(abs(d["gap"]["cm-1"] - gap * CM) < 1e-5, f"gap {d['gap']['cm-1']} cm-1")


def check_xtb(qmprobe, molden, output):
    eh = ev = None
    with open(output) as f:
        for line in f:
            if "HL-Gap" in line and eh is None:
                eh = float(line.split()[1])
            if "HOMO-LUMO gap" in line:
                ev = float(line.split()[3])
    d = probe(qmprobe, molden)
    check(d["homo"] is not None and d["lumo"] is not None, "HOMO and LUMO found")
    check(abs(d["gap"]["hartree"] - eh) < 5e-8, f"gap {d['gap']['hartree']} Eh, xtb {eh}")
    check(abs(d["gap"]["ev"] - ev) < 1e-4, f"gap {d['gap']['ev']} eV, xtb {ev}")


def main():
    qmprobe, path, mode = sys.argv[1:4]
    if mode == "gaussian":
        extra = sys.argv[4:6]
        check_gaussian(qmprobe, path, *(extra if len(extra) == 2 else (None, None)))
    else:
        check_xtb(qmprobe, path, sys.argv[4])
    report()


main()
