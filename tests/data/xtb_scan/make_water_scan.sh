#!/usr/bin/env bash
# Makes the xtb relaxed-scan fixture of this folder: a GFN2-xTB scan of the H-O-H angle
# of water from 100 to 110 degrees in 5 points (scan.inp). Needs the Debian package xtb
# (6.5.1 made the files here); run from this folder.
# Keeps: xtbscan.log (one structure per scan point, " energy: ..." comment lines) and
# scan.out (xtb's output, which prints each point's "unbiased energy").
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$here/water.xyz" "$here/scan.inp" "$work/"
(cd "$work" && OMP_NUM_THREADS=1 xtb water.xyz --opt --input scan.inp > scan.out 2>&1)
for f in xtbscan.log scan.out; do cp "$work/$f" "$here/$f"; done
