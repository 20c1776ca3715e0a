#!/bin/sh
# Writes ethanol_gen3d.xyz: ethanol with 3D coordinates made by Open Babel from its
# SMILES (the shown-parameter check compares with Open Babel's own measures on it).
set -e
cd "$(dirname "$0")"
obabel -:"CCO" --gen3d -oxyz -O ethanol_gen3d.xyz
