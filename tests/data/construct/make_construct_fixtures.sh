#!/bin/sh
# Writes the molecules of the construction and labelling checks of qmprobe edit and
# qmprobe labels, with 3D coordinates made by Open Babel from their SMILES: sulfur
# hexafluoride, benzene, methane, methanol, ethane, isobutane, and a 121-atom amine
# (nonatriacontylamine, C39H81N).
set -e
cd "$(dirname "$0")"
obabel -:"FS(F)(F)(F)(F)F" --gen3d -oxyz -O sf6.xyz
obabel -:"c1ccccc1" --gen3d -oxyz -O benzene.xyz
obabel -:"C" --gen3d -oxyz -O methane.xyz
obabel -:"CO" --gen3d -oxyz -O methanol.xyz
obabel -:"CC" --gen3d -oxyz -O ethane.xyz
obabel -:"CC(C)C" --gen3d -oxyz -O isobutane.xyz
obabel -:"NCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC" --gen3d -oxyz -O amine121.xyz
