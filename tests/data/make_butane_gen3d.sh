#!/bin/sh
# Writes butane_gen3d.xyz (butane with 3D coordinates made by Open Babel from its SMILES)
# and butane_gen3d_measures.txt: Open Babel's own R(1-4), A(1-2-3), D(1-2-3-4) and D(6-1-2-3) of it
# (Angstrom, degrees), which the current parameter's values are checked against.
set -e
cd "$(dirname "$0")"
obabel -:"CCCC" --gen3d -oxyz -O butane_gen3d.xyz
/usr/bin/python3 - <<'PY' > butane_gen3d_measures.txt
from openbabel import openbabel as ob
conv = ob.OBConversion()
conv.SetInFormat("xyz")
mol = ob.OBMol()
conv.ReadFile(mol, "butane_gen3d.xyz")
a = [mol.GetAtom(i) for i in range(1, 5)]
print("R(1-4) %.12f" % a[0].GetDistance(a[3]))
print("A(1-2-3) %.12f" % mol.GetAngle(a[0], a[1], a[2]))
print("D(1-2-3-4) %.12f" % mol.GetTorsion(a[0], a[1], a[2], a[3]))
print("D(6-1-2-3) %.12f" % mol.GetTorsion(mol.GetAtom(6), a[0], a[1], a[2]))
PY
