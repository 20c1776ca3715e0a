#!/bin/sh
# Makes the Quantum ESPRESSO fixtures of tests/structfiles. Run in this folder.
# - si2_relax.pw.out, si2_vcrelax.pw.out: pw.x (Debian quantum-espresso 6.7) relaxing two
#   Si atoms of a distorted diamond cell, with fixed and with variable cell, with the
#   Si.pz-vbc.UPF pseudopotential of Debian's quantum-espresso-data;
# - h2o_relax.pw.out, mgo_vcrelax.pw.out, si8_md.pw.out, H2+H.crd: pw.x and neb.x 6.7
#   outputs of the shared samples (SAMPLES, default /work/shared/samples), copied unchanged;
# - espresso_reference.json: what ASE 3.22.1 (python3-ase, espresso-out reader) reads from
#   each output (every image's positions in angstrom, energy in hartree, cell), and the
#   final geometry of `obabel -ipwscf` (Open Babel 3.1.1).
set -e
S=${SAMPLES:-/work/shared/samples}/structures/quantum_espresso
export OMP_NUM_THREADS=1
for run in si2_relax si2_vcrelax; do
    pw.x -in $run.pw.in > $run.pw.out 2>/dev/null
done
rm -rf tmp
cp "$S/h2o_relax.pw.out" "$S/mgo_vcrelax.pw.out" "$S/si8_md.pw.out" "$S/neb_H2+H/H2+H.crd" .
chmod u+w ./*.pw.out ./*.crd

/usr/bin/python3 - <<'PY'
import json, subprocess
import ase.io
from ase.io.espresso import units  # the CODATA 2006 units the reader converts with
ref = {}
for name in ("si2_relax", "si2_vcrelax", "h2o_relax", "mgo_vcrelax", "si8_md"):
    images = ase.io.read(name + ".pw.out", index=":", format="espresso-out")
    xyz = subprocess.run(["obabel", "-ipwscf", name + ".pw.out", "-oxyz"], capture_output=True, text=True).stdout
    rows = [line.split() for line in xyz.splitlines()[2:] if line.split()]
    ref[name + ".pw.out"] = {
        "symbols": images[0].get_chemical_symbols(),
        "positions": [a.get_positions().tolist() for a in images],
        "energies_hartree": [a.get_potential_energy() / units['Hartree'] for a in images],
        "forces_hartree_bohr": [(a.get_forces() * units['Bohr'] / units['Hartree']).tolist() for a in images],
        "cells": [a.get_cell().tolist() for a in images],
        "obabel_final": [[float(v) for v in r[1:4]] for r in rows],
    }
json.dump(ref, open("espresso_reference.json", "w"), indent=1)
PY
