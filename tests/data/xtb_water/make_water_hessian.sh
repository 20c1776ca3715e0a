#!/usr/bin/env bash
# Makes the xtb fixtures of this folder: a GFN2-xTB optimisation and frequency run
# (`xtb --ohess`) of water. Needs the Debian package xtb; run from this folder.
# Keeps: water.xyz (the start geometry), xtbopt.xyz (the optimised geometry),
# xtbopt.log (the optimisation path), hessian (the Cartesian Hessian at xtbopt.xyz) and
# vibspectrum (xtb's own frequencies).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$here/water.xyz" "$work/"
(cd "$work" && OMP_NUM_THREADS=1 xtb water.xyz --ohess > water.out 2>&1)
for f in xtbopt.xyz xtbopt.log hessian vibspectrum; do cp "$work/$f" "$here/$f"; done
