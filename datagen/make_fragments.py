#!/usr/bin/python3
"""Writes the shipped fragment library data/Fragments2.bin.

Two steps:

  make_fragments.py geometries   builds every molecule of FRAGMENTS from its SMILES with
                                 Open Babel (obabel --gen3d, bonds from its mol2 output),
                                 optimises it with xtb (GFN2-xTB) and writes the
                                 optimised molecules to datagen/fragment_geometries.json
                                 (needs the Debian packages openbabel and xtb)
  make_fragments.py write        cuts the fragments out of those molecules and writes
                                 data/Fragments2.bin (standard library only;
                                 deterministic: the same JSON gives the same bytes)

Without an argument both steps run. Kinds of entries:

  group   an attachable group cut from a molecule R-X whose first SMILES atom X is the
          cap: the group is everything reached from SMILES atom 2 without passing X;
          the attach bond is X-R with its bond type. (X is a methyl carbon for most
          groups, so that the group has the geometry it has on carbon.) `retype` lists
          bonds (SMILES atoms and bond type) whose type replaces Open Babel's.
  free    a whole molecule, placed free.
  ligand  a whole molecule attachable by its donor atom (SMILES atom `donor`): the
          attach point lies along the donor's lone pair, opposite the sum of the unit
          vectors to its neighbours.
  eta     a whole ring ligand attachable by its centroid: a dummy atom at the centroid of
          the ring atoms `ring` is atom 0, the attach point lies on the ring normal.

Convention of the file (see src/molecule/molfragments_u.h): atom 0 at the origin; for
an attachable fragment the attach point lies on the -z axis; for a free one the sum of
the other atoms' offsets from atom 0 points along +z.
"""
import json
import math
import os
import struct
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GEOMETRIES = os.path.join(ROOT, "datagen", "fragment_geometries.json")
OUTPUT = os.path.join(ROOT, "data", "Fragments2.bin")

# (folder path, name, kind, SMILES, charge, extra)
FRAGMENTS = [
    (["Groups", "Hydrocarbon groups"], "Methyl", "group", "CC", 0, {}),
    (["Groups", "Hydrocarbon groups"], "Ethyl", "group", "CCC", 0, {}),
    (["Groups", "Hydrocarbon groups"], "Isopropyl", "group", "CC(C)C", 0, {}),
    (["Groups", "Hydrocarbon groups"], "tert-Butyl", "group", "CC(C)(C)C", 0, {}),
    (["Groups", "Hydrocarbon groups"], "Vinyl", "group", "CC=C", 0, {}),
    (["Groups", "Hydrocarbon groups"], "Ethynyl", "group", "CC#C", 0, {}),
    (["Groups", "Hydrocarbon groups"], "Phenyl", "group", "Cc1ccccc1", 0, {}),
    (["Groups", "Hydrocarbon groups"], "Benzyl", "group", "CCc1ccccc1", 0, {}),
    (["Groups", "Hydrocarbon groups"], "Cyclohexyl", "group", "CC1CCCCC1", 0, {}),
    (["Groups", "Hydrocarbon groups"], "Methylene (=CH2)", "group", "C=C", 0, {}),
    (["Groups", "Functional groups"], "Hydroxyl", "group", "CO", 0, {}),
    (["Groups", "Functional groups"], "Methoxy", "group", "COC", 0, {}),
    (["Groups", "Functional groups"], "Thiol", "group", "CS", 0, {}),
    (["Groups", "Functional groups"], "Amino", "group", "CN", 0, {}),
    (["Groups", "Functional groups"], "Dimethylamino", "group", "CN(C)C", 0, {}),
    (["Groups", "Functional groups"], "Nitro", "group", "C[N+](=O)[O-]", 0, {"retype": [[1, 3, 2]]}),
    (["Groups", "Functional groups"], "Cyano", "group", "CC#N", 0, {}),
    (["Groups", "Functional groups"], "Oxo (=O)", "group", "C=O", 0, {}),
    (["Groups", "Functional groups"], "Formyl", "group", "CC=O", 0, {}),
    (["Groups", "Functional groups"], "Acetyl", "group", "CC(C)=O", 0, {}),
    (["Groups", "Functional groups"], "Carboxyl", "group", "CC(=O)O", 0, {}),
    (["Groups", "Functional groups"], "Methoxycarbonyl", "group", "CC(=O)OC", 0, {}),
    (["Groups", "Functional groups"], "Carbamoyl", "group", "CC(N)=O", 0, {}),
    (["Groups", "Functional groups"], "Sulfo", "group", "CS(=O)(=O)O", 0, {}),
    (["Groups", "Functional groups"], "Trifluoromethyl", "group", "CC(F)(F)F", 0, {}),
    (["Groups", "Halogens"], "Fluoro", "group", "CF", 0, {}),
    (["Groups", "Halogens"], "Chloro", "group", "CCl", 0, {}),
    (["Groups", "Halogens"], "Bromo", "group", "CBr", 0, {}),
    (["Groups", "Halogens"], "Iodo", "group", "CI", 0, {}),
    (["Rings"], "Benzene", "free", "c1ccccc1", 0, {}),
    (["Rings"], "Naphthalene", "free", "c1ccc2ccccc2c1", 0, {}),
    (["Rings"], "Cyclopropane", "free", "C1CC1", 0, {}),
    (["Rings"], "Cyclopentane", "free", "C1CCCC1", 0, {}),
    (["Rings"], "Cyclohexane", "free", "C1CCCCC1", 0, {}),
    (["Rings"], "Pyridine", "free", "c1ccncc1", 0, {}),
    (["Rings"], "Pyrrole", "free", "c1cc[nH]c1", 0, {}),
    (["Rings"], "Furan", "free", "c1ccoc1", 0, {}),
    (["Rings"], "Thiophene", "free", "c1ccsc1", 0, {}),
    (["Rings"], "Imidazole", "free", "c1cnc[nH]1", 0, {}),
    (["Molecules"], "Water", "free", "O", 0, {}),
    (["Molecules"], "Ammonia", "free", "N", 0, {}),
    (["Molecules"], "Methane", "free", "C", 0, {}),
    (["Molecules"], "Ethylene", "free", "C=C", 0, {}),
    (["Molecules"], "Acetylene", "free", "C#C", 0, {}),
    (["Molecules"], "Carbon dioxide", "free", "O=C=O", 0, {}),
    (["Molecules"], "Formaldehyde", "free", "C=O", 0, {}),
    (["Molecules"], "Methanol", "free", "CO", 0, {}),
    (["Molecules"], "Acetone", "free", "CC(C)=O", 0, {}),
    (["Molecules"], "Acetonitrile", "free", "CC#N", 0, {}),
    (["Ligands"], "Carbonyl (CO)", "ligand", "[C-]#[O+]", 0, {"donor": 0}),
    (["Ligands"], "Cyanide (CN-)", "ligand", "[C-]#N", -1, {"donor": 0}),
    (["Ligands"], "Ammine (NH3)", "ligand", "N", 0, {"donor": 0}),
    (["Ligands"], "Aqua (H2O)", "ligand", "O", 0, {"donor": 0}),
    (["Ligands"], "Acetonitrile (N)", "ligand", "N#CC", 0, {"donor": 0}),
    (["Ligands"], "Pyridine (N)", "ligand", "n1ccccc1", 0, {"donor": 0}),
    (["Ligands"], "Trimethylphosphine", "ligand", "P(C)(C)C", 0, {"donor": 0}),
    (["Ligands"], "Triphenylphosphine", "ligand", "P(c1ccccc1)(c1ccccc1)c1ccccc1", 0, {"donor": 0}),
    (["Ligands"], "Cyclopentadienyl (eta5)", "eta", "[cH-]1cccc1", -1, {"ring": [0, 1, 2, 3, 4]}),
    (["Ligands"], "Benzene (eta6)", "eta", "c1ccccc1", 0, {"ring": [0, 1, 2, 3, 4, 5]}),
]

ELEMENTS = ["X", "H", "He", "Li", "Be", "B", "C", "N", "O", "F", "Ne", "Na", "Mg", "Al", "Si", "P", "S",
            "Cl", "Ar", "K", "Ca", "Sc", "Ti", "V", "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn", "Ga", "Ge",
            "As", "Se", "Br", "Kr", "Rb", "Sr", "Y", "Zr", "Nb", "Mo", "Tc", "Ru", "Rh", "Pd", "Ag", "Cd",
            "In", "Sn", "Sb", "Te", "I", "Xe"]
# mol2 bond types to the program's bond types (0 single, 1 aromatic, 2 double, 3 triple).
BOND_TYPES = {"1": 0, "ar": 1, "2": 2, "3": 3, "am": 0}


# ---------------------------------------------------------------------------------
# Step 1: geometries

def run(cmd, cwd, stdin=None):
    return subprocess.run(cmd, cwd=cwd, input=stdin, capture_output=True, text=True, check=True).stdout


def read_mol2(text):
    atoms, bonds, section = [], [], None
    for line in text.splitlines():
        if line.startswith("@<TRIPOS>"):
            section = line[9:].strip()
            continue
        words = line.split()
        if section == "ATOM" and len(words) >= 6:
            element = words[5].split(".")[0]
            atoms.append({"element": element, "pos": [float(w) for w in words[2:5]]})
        elif section == "BOND" and len(words) >= 4:
            bonds.append([int(words[1]) - 1, int(words[2]) - 1, BOND_TYPES[words[3]]])
    return atoms, bonds


def optimise(smiles, charge, work):
    atoms, bonds = read_mol2(run(["obabel", "-:" + smiles, "--gen3d", "-omol2"], work))
    start = [dist(atoms[a1]["pos"], atoms[a2]["pos"]) for a1, a2, _ in bonds]
    with open(os.path.join(work, "start.xyz"), "w") as f:
        f.write("%d\n%s\n" % (len(atoms), smiles))
        for a in atoms:
            f.write("%-2s %14.8f %14.8f %14.8f\n" % (a["element"], *a["pos"]))
    run(["xtb", "start.xyz", "--opt", "tight", "--chrg", str(charge)], work)
    with open(os.path.join(work, "xtbopt.xyz")) as f:
        lines = f.read().splitlines()
    for a, line in zip(atoms, lines[2:2 + len(atoms)]):
        words = line.split()
        if words[0].capitalize() != a["element"]:
            raise SystemExit("xtb changed the atom order of " + smiles)
        a["pos"] = [float(w) for w in words[1:4]]
    # The optimisation must keep the bonds (no proton moved, no ring opened).
    for (a1, a2, _), length in zip(bonds, start):
        if dist(atoms[a1]["pos"], atoms[a2]["pos"]) > 1.25 * length:
            raise SystemExit("a bond of %s broke in the optimisation" % smiles)
    return {"atoms": atoms, "bonds": bonds}


def make_geometries():
    molecules = {}
    os.environ.setdefault("OMP_NUM_THREADS", "1")
    for _, name, _, smiles, charge, _ in FRAGMENTS:
        key = "%s|%d" % (smiles, charge)
        if key in molecules:
            continue
        with tempfile.TemporaryDirectory() as work:
            print("xtb:", name, smiles, file=sys.stderr)
            molecules[key] = optimise(smiles, charge, work)
    with open(GEOMETRIES, "w") as f:
        json.dump({"source": "obabel --gen3d, then xtb --opt tight (GFN2-xTB)", "molecules": molecules}, f,
                  indent=1, sort_keys=True)
        f.write("\n")


# ---------------------------------------------------------------------------------
# Step 2: fragments and the file

def sub(a, b):
    return [a[0] - b[0], a[1] - b[1], a[2] - b[2]]


def add(a, b):
    return [a[0] + b[0], a[1] + b[1], a[2] + b[2]]


def scale(a, k):
    return [a[0] * k, a[1] * k, a[2] * k]


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]


def norm(a):
    return math.sqrt(dot(a, a))


def dist(a, b):
    return norm(sub(a, b))


def unit(a):
    r = norm(a)
    return scale(a, 1.0 / r) if r > 1e-9 else [0.0, 0.0, 1.0]


def rotation_onto_z(d):
    """The rotation matrix (rows) that turns the unit vector d onto +z."""
    z = [0.0, 0.0, 1.0]
    c = dot(d, z)
    axis = cross(d, z)
    s = norm(axis)
    if s < 1e-12:
        return [[1.0, 0.0, 0.0], [0.0, 1.0, 0.0], [0.0, 0.0, 1.0]] if c > 0 else \
               [[1.0, 0.0, 0.0], [0.0, -1.0, 0.0], [0.0, 0.0, -1.0]]
    k = scale(axis, 1.0 / s)
    t = 1.0 - c
    x, y, w = k
    return [[c + x * x * t, x * y * t - w * s, x * w * t + y * s],
            [y * x * t + w * s, c + y * y * t, y * w * t - x * s],
            [w * x * t - y * s, w * y * t + x * s, c + w * w * t]]


def apply(m, v):
    return [dot(m[0], v), dot(m[1], v), dot(m[2], v)]


def fragment(kind, molecule, extra):
    atoms, bonds = molecule["atoms"], molecule["bonds"]
    # Bond types given here win over Open Babel's (both nitro N-O bonds are double, as the
    # program's bond table has them).
    for a1, a2, t in extra.get("retype", []):
        bonds = [[b1, b2, t if {b1, b2} == {a1, a2} else bt] for b1, b2, bt in bonds]
    neighbours = {i: [] for i in range(len(atoms))}
    for a1, a2, _ in bonds:
        neighbours[a1].append(a2)
        neighbours[a2].append(a1)
    pos = [a["pos"] for a in atoms]
    types = [ELEMENTS.index(a["element"]) for a in atoms]

    if kind == "group":
        cap, first = 0, 1
        members, queue = {first}, [first]
        while queue:
            for n in neighbours[queue.pop()]:
                if n != cap and n not in members:
                    members.add(n)
                    queue.append(n)
        order = [first] + sorted(members - {first})
        firstbondtype = next(t for a1, a2, t in bonds if {a1, a2} == {cap, first})
        direction = sub(pos[first], pos[cap])
        frag_atoms = [(types[i], pos[i]) for i in order]
    elif kind == "free":
        order = list(range(len(atoms)))
        firstbondtype = -1
        direction = [0.0, 0.0, 0.0]
        for i in order[1:]:
            direction = add(direction, sub(pos[i], pos[0]))
        frag_atoms = [(types[i], pos[i]) for i in order]
    elif kind == "ligand":
        donor = extra["donor"]
        order = [donor] + [i for i in range(len(atoms)) if i != donor]
        firstbondtype = 0
        lonepair = [0.0, 0.0, 0.0]
        for n in neighbours[donor]:
            lonepair = add(lonepair, unit(sub(pos[n], pos[donor])))
        # The attach point lies opposite the neighbours: the direction from it to the donor
        # is the sum of the unit vectors.
        direction = lonepair
        frag_atoms = [(types[i], pos[i]) for i in order]
    elif kind == "eta":
        ring = extra["ring"]
        centroid = scale([sum(pos[i][k] for i in ring) for k in range(3)], 1.0 / len(ring))
        normal = [0.0, 0.0, 0.0]
        for j in range(len(ring)):
            normal = add(normal, cross(sub(pos[ring[j]], centroid), sub(pos[ring[(j + 1) % len(ring)]], centroid)))
        order = list(range(len(atoms)))
        firstbondtype = 0
        direction = normal
        frag_atoms = [(0, centroid)] + [(types[i], pos[i]) for i in order]
        order = [None] + order
    else:
        raise SystemExit("unknown kind " + kind)

    origin = frag_atoms[0][1]
    rot = rotation_onto_z(unit(direction)) if norm(direction) > 1e-6 else rotation_onto_z([0.0, 0.0, 1.0])
    out_atoms = [(t, apply(rot, sub(p, origin))) for t, p in frag_atoms]
    index = {a: i for i, a in enumerate(order) if a is not None}
    out_bonds = [(t, index[a1], index[a2]) for a1, a2, t in bonds if a1 in index and a2 in index]
    return firstbondtype, out_atoms, out_bonds


def utf16(name):
    data = name.encode("utf-16-le")
    return struct.pack("<i", len(data) // 2) + data


def leaf_bytes(name, firstbondtype, atoms, bonds):
    out = utf16(name) + b"\x01" + struct.pack("<qq", firstbondtype, len(atoms))
    for t, p in atoms:
        # Positions rounded to 1e-9 A: no -0.0 and no noise digits in the file.
        out += struct.pack("<B7x3d", t, *[round(c, 9) + 0.0 for c in p])
    out += struct.pack("<q", len(bonds))
    for t, a1, a2 in bonds:
        out += struct.pack("<B3xii", t, a1, a2)
    return out


def folder_bytes(name, children):
    out = utf16(name) + b"\x00" + struct.pack("<i", len(children))
    for child in children:
        out += child
    return out


def write_library():
    with open(GEOMETRIES) as f:
        molecules = json.load(f)["molecules"]
    # Folders in the order they first appear, fragments in list order.
    tree = {"children": {}, "leaves": []}
    for path, name, kind, smiles, charge, extra in FRAGMENTS:
        node = tree
        for folder in path:
            node = node["children"].setdefault(folder, {"children": {}, "leaves": [], "order": len(node["children"])})
        firstbondtype, atoms, bonds = fragment(kind, molecules["%s|%d" % (smiles, charge)], extra)
        node["leaves"].append(leaf_bytes(name, firstbondtype, atoms, bonds))

    def node_bytes(name, node):
        children = [node_bytes(n, c) for n, c in node["children"].items()]
        return folder_bytes(name, children + node["leaves"])

    data = node_bytes("All fragments", tree)
    with open(OUTPUT, "wb") as f:
        f.write(data)
    print("%s: %d bytes, %d fragments" % (OUTPUT, len(data), len(FRAGMENTS)), file=sys.stderr)


if __name__ == "__main__":
    steps = sys.argv[1:] or ["geometries", "write"]
    for step in steps:
        {"geometries": make_geometries, "write": write_library}[step]()
