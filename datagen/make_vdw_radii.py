#!/usr/bin/env python3
"""Writes data/VanDerWaalsRadiiTables/: three published sets of van der Waals radii and
the list file tables.txt that names them, with Mantina et al. (2009) marked current.

Sources (see README.md): vdw_bondi1964.csv and vdw_mantina2009.csv in this folder, and
the radii of S. Alvarez (2013) as distributed in python3-ase (ase.data.vdw_alvarez).
Run from the repository root with the system Python; the output is the same bytes on
every run.
"""
import csv
import math
import os

import ase.data
import ase.data.vdw_alvarez

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "data", "VanDerWaalsRadiiTables")
SOURCES = os.path.join(ROOT, "datagen")


def read_csv(name):
    rows = []
    with open(os.path.join(SOURCES, name)) as f:
        for row in csv.reader(line for line in f if not line.startswith("#")):
            rows.append((row[0], float(row[1])))
    return rows


def write_table(filename, title, comments, radii):
    with open(os.path.join(OUT, filename), "w", newline="\n") as f:
        f.write(title + "\n")
        f.write("angstrom\n")
        for c in comments:
            f.write("// " + c + "\n")
        for symbol, radius in radii:
            f.write(f"{symbol} {radius:.2f}\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    write_table("bondi1964.txt", "Bondi (1964)",
                ["A. Bondi, J. Phys. Chem. 1964, 68, 441-451 (doi:10.1021/j100785a001)."],
                read_csv("vdw_bondi1964.csv"))
    write_table("mantina2009.txt", "Mantina et al. (2009), whole main group",
                ["M. Mantina, A. C. Chamberlin, R. Valero, C. J. Cramer, D. G. Truhlar,",
                 "J. Phys. Chem. A 2009, 113, 5806-5812 (doi:10.1021/jp8111556), Table 12."],
                read_csv("vdw_mantina2009.csv"))
    alvarez = [(ase.data.chemical_symbols[z], float(r))
               for z, r in enumerate(ase.data.vdw_alvarez.vdw_radii) if z > 0 and not math.isnan(r)]
    write_table("alvarez2013.txt", "Alvarez (2013)",
                ["S. Alvarez, Dalton Trans. 2013, 42, 8617-8636 (doi:10.1039/C3DT50599E)."],
                alvarez)
    with open(os.path.join(OUT, "tables.txt"), "w", newline="\n") as f:
        f.write("bondi1964.txt\nmantina2009.txt  *\nalvarez2013.txt\n")


if __name__ == "__main__":
    main()
