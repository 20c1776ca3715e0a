#!/usr/bin/env bash
# Makes the fixtures of this folder: xtb run by hand on water (GFN2-xTB, neutral singlet)
# for the comparisons of the xtb driver's tests. Needs the Debian package xtb (6.5.1 made
# the files here); run from this folder.
# Keeps, per run (each in a folder of its own):
#   sp/    energy, gradient, charges     xtb water.xyz --sp --grad
#   opt/   xtbopt.log                    xtb water.xyz --opt
#   hess/  vibspectrum                   xtb water.xyz --hess
#   scan/  xtbscan.log                   xtb job.inp coord --opt
#          job.inp: water's $coord group (bohr, 1.8897259885789233 per angstrom, 14
#          decimals) and the scan of the O-H distance 0.9 .. 1.1 A in 5 points with the
#          force constant 0.5; it is kept here too
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
run() {  # run NAME FILES... -- XTB-ARGUMENTS...
    local name="$1"; shift
    local keep=()
    while [ "$1" != "--" ]; do keep+=("$1"); shift; done
    shift
    local work
    work="$(mktemp -d)"
    cp "$here/water.xyz" "$here/job.inp" "$work/"
    (cd "$work" && OMP_NUM_THREADS=1 xtb "$@" --chrg 0 --uhf 0 --gfn 2 > out 2>&1)
    mkdir -p "$here/$name"
    for f in "${keep[@]}"; do cp "$work/$f" "$here/$name/$f"; done
    rm -rf "$work"
}
python3 - "$here/water.xyz" > "$here/job.inp" <<'PY'
import sys
lines = open(sys.argv[1]).read().split("\n")[2:]
print("$coord")
for line in filter(str.strip, lines):
    el, x, y, z = line.split()
    print("".join("%24.14f" % (float(v) * 1.8897259885789233) for v in (x, y, z)) + "      " + el)
print("$end\n$constrain\n force constant=0.5\n distance: 1,2,0.9\n$scan\n 1: 0.9,1.1,5\n$end")
PY
run sp energy gradient charges -- water.xyz --sp --grad
run opt xtbopt.log -- water.xyz --opt
run hess vibspectrum -- water.xyz --hess
run scan xtbscan.log -- job.inp coord --opt
