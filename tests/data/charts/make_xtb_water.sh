#!/bin/sh
# Writes xtb_water/: xtb's GFN2 single point on ../water.xyz with its Molden file
# (molden.input) and its output (xtb.out, the printed HOMO-LUMO gap), for the orbital
# energy diagram's outside check (tests/charts/check_modiagram.py).
set -e
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp ../water.xyz "$work/w.xyz"
(cd "$work" && xtb w.xyz --molden > xtb.out 2>&1)
mkdir -p xtb_water
cp "$work/molden.input" "$work/xtb.out" xtb_water/
