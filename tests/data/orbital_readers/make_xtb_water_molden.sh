#!/bin/sh
# Makes the xtb water Molden fixture: a GFN2-xTB single point of xtb_water.xyz with
# Debian's xtb (6.5.1), keeping xtb's Molden file and its standard output.
set -e
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/xtb_water.xyz" "$work/w.xyz"
(cd "$work" && xtb w.xyz --molden > xtb.out 2>&1)
cp "$work/molden.input" "$here/xtb_water.molden"
cp "$work/xtb.out" "$here/xtb_water.out"
