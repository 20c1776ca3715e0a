#!/usr/bin/env python3
"""Outside check of `qmprobe load` on structure files (Debian's python3-openbabel).

check_structfiles_load.py QMPROBE DATADIR

- MDL V2000, V3000, mol2 and SDF fixtures: the jobs' elements, coordinates (1e-4 A) and
  bonds (1-based pairs) equal what Open Babel's own readers give; the bond orders equal
  Open Babel's except where the file calls a bond aromatic;
- the SDF store is named "SDF structures", shown as an upper node, every job with the
  energy item's value;
- the frame filters: `--each N START` and `--part FIRST LAST` give exactly the frames
  N*k+START and FIRST..LAST of the unfiltered load;
- the GROMACS water box: one "pdb" molecule of as many "SOL" residues as MDAnalysis counts.
"""
import json
import os
import subprocess
import sys

from openbabel import openbabel as ob
from openbabel import pybel
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from check_tally import check, report  # noqa: E402

QMPROBE, DATA = sys.argv[1], sys.argv[2]


def load(path, *extra):
    out = subprocess.run([QMPROBE, "load", path, *extra], check=True, capture_output=True, text=True).stdout
    return json.loads(out)


def compare_molecules(name, fmt):
    path = os.path.join(DATA, name)
    loaded = load(path)
    molecules = list(pybel.readfile(fmt, path))
    check(len(loaded["jobs"]) == len(molecules), f"{name}: {len(loaded['jobs'])} jobs")
    for job, mol in zip(loaded["jobs"], molecules):
        atoms = job["final_geometry"]
        check(len(atoms) == len(mol.atoms), f"{name}: atoms")
        for (symbol, x, y, z), atom in zip(atoms, mol.atoms):
            element = ob.GetSymbol(atom.atomicnum)
            near = all(abs(a - b) <= 1e-4 for a, b in zip((x, y, z), atom.coords))
            check(symbol == element and near, f"{name}: atom {symbol} {x} {y} {z} against {element} {atom.coords}")
        bonds = {(min(a, b), max(a, b)): kind for a, b, kind in job["bonds"]}
        theirs = {}
        for bond in ob.OBMolBondIter(mol.OBMol):
            a, b = bond.GetBeginAtomIdx(), bond.GetEndAtomIdx()
            theirs[(min(a, b), max(a, b))] = bond.GetBondOrder()
        check(set(bonds) == set(theirs), f"{name}: bonded pairs")
        orders = {"Single": 1, "Double": 2, "Triple": 3}
        for pair, kind in bonds.items():
            if kind != "Aromatic" and pair in theirs:
                check(orders.get(kind) == theirs[pair], f"{name}: bond {pair} {kind} against {theirs[pair]}")
    return loaded


for name, fmt in (("uracil.mol", "mol"), ("uracil_v3000.mol", "mol"), ("uracil.mol2", "mol2"),
                  ("dvb_xtbtopo.mol", "mol"), ("c40.sdf", "sdf"), ("samples/ions_peptide_v3000.sdf", "sdf"),
                  ("samples/met_enkephalin.mol2", "mol2")):
    compare_molecules(name, fmt)

three = compare_molecules("three.sdf", "sdf")
check(three["store_name"] == "SDF structures" and three["up_node"], "three.sdf: store")
check(all(job["energy"] == -12.5 for job in three["jobs"]), "three.sdf: energies")

trajectory = os.path.join(DATA, "example_MEP_trj.xyz")
names = [step["name"] for step in load(trajectory)["jobs"][0]["steps"]]
check(len(names) == 10, "trajectory: 10 frames")
each = [step["name"] for step in load(trajectory, "--each", "3", "1")["jobs"][0]["steps"]]
check(each == names[1::3], "trajectory: --each 3 1")
part = [step["name"] for step in load(trajectory, "--part", "2", "5")["jobs"][0]["steps"]]
check(part == names[2:6], "trajectory: --part 2 5")

with open(os.path.join(DATA, "box_mdanalysis.txt")) as f:
    atoms, residues, resname = f.read().split()
box = load(os.path.join(DATA, "box.pdb"))["jobs"][0]
check(box["atoms"] == int(atoms), "box.pdb: atoms")
check(len(box["pdb"]["residues"]) == int(residues), "box.pdb: residues")
check({r[2] for r in box["pdb"]["residues"]} == {resname}, "box.pdb: residue names")
check(box["pdb"]["molecules"] == [[1, int(residues)]], "box.pdb: one molecule")

report()
