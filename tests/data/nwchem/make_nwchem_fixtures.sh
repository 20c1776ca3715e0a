#!/bin/sh
# Makes the NWChem fixture that no sample provides: water_giao.out, a DFT property task
# with GIAO shieldings, the dipole moment and the Mulliken analysis, written by Debian's
# nwchem (7.0.2). Run it from this folder; it needs the nwchem package (not part of the
# test machine's packages: the output is committed).
set -e
cd "$(dirname "$0")"
scratch=$(mktemp -d)
cp water_giao.nw "$scratch/"
(cd "$scratch" && OMP_NUM_THREADS=1 nwchem water_giao.nw > water_giao.out 2>/dev/null)
cp "$scratch/water_giao.out" .
rm -rf "$scratch"
