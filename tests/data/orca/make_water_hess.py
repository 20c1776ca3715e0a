#!/usr/bin/python3
"""Makes water_xtb.hess: an ORCA Hessian file of water written from a real xtb run.

Runs `xtb xtbopt.xyz --hess` (GFN2-xTB) on the optimised water of ../xtb_water, keeps
xtb's `hessian` (as water_xtb_hessian) and `vibspectrum` (as water_xtb_vibspectrum),
and writes the Cartesian Hessian, the frequencies and the normal modes of that Hessian
(numpy, masses 15.999 and 1.008 as ORCA prints them; the six lowest frequencies set to 0
as ORCA does) and the atoms in ORCA's "$atoms" / "$hessian" / "$vibrational_frequencies"
/ "$normal_modes" layout. Needs Debian's xtb and python3-numpy; run from this folder.
"""
import os
import shutil
import subprocess
import sys
import tempfile

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
BOHR = 0.529177249  # angstrom per bohr, as the program converts
MASSES = {"O": 15.999, "H": 1.008}
AMU_IN_ME = 1.66053906892e-27 / 9.1093837139e-31
AU_TO_CM = 219474.61119256122


def run_xtb():
    work = tempfile.mkdtemp()
    try:
        shutil.copy(os.path.join(HERE, "..", "xtb_water", "xtbopt.xyz"), os.path.join(work, "water.xyz"))
        env = dict(os.environ, OMP_NUM_THREADS="1")
        with open(os.path.join(work, "water.out"), "w") as out:
            subprocess.run(["xtb", "water.xyz", "--hess"], cwd=work, stdout=out, stderr=subprocess.STDOUT,
                           env=env, check=True)
        shutil.copy(os.path.join(work, "hessian"), os.path.join(HERE, "water_xtb_hessian"))
        shutil.copy(os.path.join(work, "vibspectrum"), os.path.join(HERE, "water_xtb_vibspectrum"))
        shutil.copy(os.path.join(work, "water.xyz"), os.path.join(HERE, "water_xtb.xyz"))
    finally:
        shutil.rmtree(work)


def read_xyz(path):
    lines = open(path).read().split("\n")
    n = int(lines[0])
    atoms = []
    for line in lines[2:2 + n]:
        w = line.split()
        atoms.append((w[0], [float(v) for v in w[1:4]]))
    return atoms


def read_hessian(path, n):
    values = [float(v) for line in open(path).read().split("\n")[1:] for v in line.split()]
    return np.array(values).reshape(n, n)


def blocks(matrix, width, fmt):
    """Rows of a matrix in ORCA's column blocks: a header of column numbers, then the rows."""
    n_rows, n_cols = matrix.shape
    out = []
    for start in range(0, n_cols, width):
        cols = range(start, min(start + width, n_cols))
        out.append(" " * 7 + "".join("%19d" % c for c in cols))
        for r in range(n_rows):
            out.append("%7d" % r + "".join(fmt % matrix[r, c] for c in cols))
    return out


def main():
    run_xtb()
    atoms = read_xyz(os.path.join(HERE, "water_xtb.xyz"))
    n = 3 * len(atoms)
    hessian = read_hessian(os.path.join(HERE, "water_xtb_hessian"), n)
    masses = np.repeat([MASSES[a[0]] for a in atoms], 3)
    weighted = hessian / (np.sqrt(np.outer(masses, masses)) * AMU_IN_ME)
    eigenvalues, vectors = np.linalg.eigh((weighted + weighted.T) / 2)
    frequencies = np.sign(eigenvalues) * np.sqrt(np.abs(eigenvalues)) * AU_TO_CM
    frequencies[:6] = 0.0
    modes = vectors / np.sqrt(masses)[:, None]
    modes /= np.linalg.norm(modes, axis=0)

    out = ["# Written from ORCA's Hessian file layout by make_water_hess.py: xtb's (GFN2-xTB) "
           "Hessian of water, with its frequencies and normal modes.",
           "", "$orca_hessian_file", "", "$act_atom", "  0", "", "$act_coord", "  0", "",
           "$act_energy", "        0.000000", "", "$hessian", str(n)]
    out += blocks(hessian, 5, "%19.10E")
    out += ["", "$vibrational_frequencies", str(n)]
    out += ["%5d%16.6f" % (i, f) for i, f in enumerate(frequencies)]
    out += ["", "$normal_modes", "%d %d" % (n, n)]
    out += blocks(modes, 5, "%19.10E")
    out += ["", "#", "# The atoms: label, mass (amu), coordinates (bohr)", "#", "$atoms", str(len(atoms))]
    for symbol, xyz in atoms:
        out.append(" %-2s %12.5f" % (symbol, MASSES[symbol]) + "".join("%19.12f" % (v / BOHR) for v in xyz))
    out += ["", "$end", ""]
    with open(os.path.join(HERE, "water_xtb.hess"), "w") as f:
        f.write("\n".join(out))
    print("water_xtb.hess:", ", ".join("%.2f" % f for f in frequencies[6:]))


if __name__ == "__main__":
    sys.exit(main())
