#!/bin/sh
# Makes the data of the orbital-grid benchmark once: the RHF/6-31G* wave function of
# divinylbenzene at the optimised geometry of the shared samples (io/dvb_gopt_23.xyz),
# computed by Debian's psi4 and written by its fchk() function, and the time psi4's
# cubeprop takes for the HOMO on the benchmark's lattice (the atoms' extent and 3 A on
# every side, 80 points per axis; psi4's own lattice of that spacing and margin).
# Usage: make_dvb_631gs_fchk.sh OUTDIR [THREADS]
# Writes OUTDIR/dvb_631gs.fchk and OUTDIR/psi4_cubeprop.txt ("seconds N" and psi4's
# point counts); psi4's cube files and scratch are removed.
set -e
out=$(realpath -m "$1")
threads=${2:-16}
here=$(dirname "$(realpath "$0")")
xyz="$here/../../shared/samples/io/dvb_gopt_23.xyz"
[ -f "$xyz" ] || xyz=/work/shared/samples/io/dvb_gopt_23.xyz
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The lattice of the benchmark: per axis the atoms' extent + 2 x 3 A over 79 steps (bohr).
spacing=$(/usr/bin/python3 - "$xyz" <<'PY'
import sys
lines = open(sys.argv[1]).read().split("\n")
n = int(lines[0])
xyz = [list(map(float, l.split()[1:4])) for l in lines[2:2 + n]]
b = 1.8897259885789233
print(", ".join("%.10f" % ((max(p[a] for p in xyz) - min(p[a] for p in xyz) + 6.0) / 79 * b) for a in range(3)))
PY
)
atoms=$(sed -n "3,$(( $(head -1 "$xyz") + 2 ))p" "$xyz")
cat > "$work/dvb.in" <<PSI
import time
memory 4 gb
molecule dvb {
0 1
$atoms
symmetry c1
no_reorient
no_com
}
set basis 6-31g*
set scf_type pk
set cubeprop_tasks ['orbitals']
set cubeprop_orbitals [35]
set cubic_grid_spacing [$spacing]
set cubic_grid_overage [5.6691779657, 5.6691779657, 5.6691779657]
e, wfn = energy('scf', return_wfn=True)
fchk(wfn, 'dvb.fchk')
t = time.time()
cubeprop(wfn)
seconds = time.time() - t
with open('psi4_cubeprop.txt', 'w') as f:
    f.write("%.4f %d\n" % (seconds, $threads))
PSI
(cd "$work" && psi4 -n "$threads" dvb.in dvb.out)
cube=$(ls "$work"/Psi_a_35_*.cube | head -1)
counts=$(sed -n '4,6p' "$cube" | awk '{printf "%s ", $1}')
echo "$(cat "$work/psi4_cubeprop.txt") $counts" > "$out/psi4_cubeprop.txt"
cp "$work/dvb.fchk" "$out/dvb_631gs.fchk"
grep -m1 'Total Energy =' "$work/dvb.out"
cat "$out/psi4_cubeprop.txt"
