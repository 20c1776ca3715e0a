#!/bin/sh
# Remakes the Psi4 fixtures of this folder with Debian's psi4 (package psi4, 1.3.2):
# a water optimisation and a water frequency run, both with density-fitted SCF.
# Run it from this folder; psi4 writes scratch files into a temporary folder.
set -e
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for name in water_opt_df water_freq_df; do
    (cd "$scratch" && PSI_SCRATCH="$scratch" psi4 -n 2 -i "$here/$name.in" -o "$here/$name.out")
done
