#!/usr/bin/env bash
# Makes butane_scan/: xtb run by hand (Debian xtb 6.5.1; GFN2-xTB, neutral singlet) on the
# relaxed scan of the C1-C2-C3-C4 dihedral of butane.xyz that the scan dialog proposes:
# 72 values 5 degrees apart from the molecule's own dihedral, force constant 1.0, level
# "normal". Keeps job.inp (the $coord group in bohr, 1.8897259885789233 per angstrom, 14
# decimals, then the constraint and the scan) and xtb's xtbscan.log. The scan takes some
# seconds, so the tests replay it (replay_xtb.sh) instead of running xtb. Run from anywhere.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
mkdir -p "$here/butane_scan"
python3 - "$here/butane.xyz" > "$here/butane_scan/job.inp" <<'PY'
import math, sys
rows = [l.split() for l in open(sys.argv[1]).read().split("\n")[2:] if l.strip()]
pos = [[float(v) for v in r[1:4]] for r in rows]
def sub(a, b): return [a[i] - b[i] for i in range(3)]
def dot(a, b): return sum(a[i] * b[i] for i in range(3))
def cross(a, b): return [a[1]*b[2]-a[2]*b[1], a[2]*b[0]-a[0]*b[2], a[0]*b[1]-a[1]*b[0]]
b1, b2, b3 = sub(pos[1], pos[0]), sub(pos[2], pos[1]), sub(pos[3], pos[2])
n1, n2 = cross(b1, b2), cross(b2, b3)
# IUPAC sign: positive when the far bond turns clockwise seen along C2-C3.
b2hat = [c / math.sqrt(dot(b2, b2)) for c in b2]
start = math.degrees(math.atan2(dot(cross(n1, n2), b2hat), dot(n1, n2)))
print("$coord")
for r, p in zip(rows, pos):
    print("".join("%24.14f" % (v * 1.8897259885789233) for v in p) + "      " + r[0].lower())
print("$end\n$constrain\n force constant=1\n dihedral: 1,2,3,4,%r\n$scan\n 1: %r,%r,72\n$end" % (start, start, start + 355))
PY
work="$(mktemp -d)"
cp "$here/butane_scan/job.inp" "$work/"
(cd "$work" && OMP_NUM_THREADS=1 xtb job.inp coord --opt normal --chrg 0 --uhf 0 --gfn 2 > out 2>&1)
cp "$work/xtbscan.log" "$here/butane_scan/xtbscan.log"
rm -rf "$work"
