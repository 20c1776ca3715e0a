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

# chlorobenzene_opt3.out: three optimisation tasks of chlorobenzene (SCF/STO-3G, SCF/3-21G,
# B3LYP/STO-3G) in one output, from the Open Babel geometry written into the input
# (obabel -:"Clc1ccccc1 chlorobenzene" -h --gen3d -oxyz); about 40 s.
scratch=$(mktemp -d)
cp chlorobenzene_opt3.nw "$scratch/"
(cd "$scratch" && OMP_NUM_THREADS=1 nwchem chlorobenzene_opt3.nw > chlorobenzene_opt3.out 2>/dev/null)
cp "$scratch/chlorobenzene_opt3.out" .
rm -rf "$scratch"
