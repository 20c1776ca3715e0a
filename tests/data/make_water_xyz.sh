#!/bin/sh
# Writes water.xyz: a water molecule with 3D coordinates made by Open Babel from its
# SMILES (the picture, GIF and STL tests use it).
set -e
cd "$(dirname "$0")"
obabel -:"O" --gen3d -oxyz -O water.xyz
