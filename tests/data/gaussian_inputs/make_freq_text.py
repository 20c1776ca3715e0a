#!/usr/bin/env python3
"""Writes dvb_freq.txt, a Gaussian frequency text, from ../gaussian/freq_xtb_g98.out.

No real frequency text of this kind is at hand, so the file is written in the layout
the program's reader expects: a coordinate table headed "Center     Atomic
Coordinates" (centre number, atomic number, x, y, z in angstrom), then the normal-mode
blocks. Atoms, coordinates and the mode blocks are those xtb wrote in its Gaussian 98
form (the table there has one more column, "Atomic Type", which is left out here).
Run from this folder.
"""
import pathlib

here = pathlib.Path(__file__).resolve().parent
lines = (here.parent / "gaussian" / "freq_xtb_g98.out").read_text(encoding="utf-8").splitlines()

head = lines.index(next(l for l in lines if "Standard orientation:" in l))
rows = []
for line in lines[head + 5:]:
    if line.startswith(" ---"):
        break
    center, atomic, _type, x, y, z = line.split()
    rows.append(f" {int(center):6d} {int(atomic):10d}    {float(x):16.6f}{float(y):12.6f}{float(z):12.6f}")

blocks = lines[lines.index(next(l for l in lines if l.startswith(" Harmonic frequencies"))) + 3:]

out = [
    "Written from the reader's layout of a Gaussian frequency text (see make_freq_text.py); values of xtb's g98.out",
    " ---------------------------------------------------------------------",
    " Center     Atomic                     Coordinates (Angstroms)",
    " Number     Number                      X           Y           Z",
    " ---------------------------------------------------------------------",
    *rows,
    " ---------------------------------------------------------------------",
    "",
    *blocks,
]
(here / "dvb_freq.txt").write_text("\n".join(out) + "\n", encoding="utf-8")
