#!/usr/bin/env python3
"""Writes water_tddft_layout.out: no Q-Chem output with excitation tables could be had,
so this file is written from the column layout the reader follows (the atoms and SCF of
water_hf_solvent_smd.out, then one TDDFT/TDA table), not by the program."""

src = open("water_hf_solvent_smd.out").read().split("\n")
cut = next(i for i, l in enumerate(src) if l.startswith(" Total energy in the final basis set"))
lines = ["Q-Chem output written from the documented layout, not by the program (Q-Chem, Inc.)"]
lines += src[1:cut + 1]
lines += [" ---------------------------------------------------",
          "         TDDFT/TDA Excitation Energies",
          " ---------------------------------------------------",
          ""]
states = [(7.9839, 0.0000000000, (0.0, 0.0, 0.0), [(5, 1, 0.9941, False)]),
          (9.6133, 0.0612345678, (0.1234, -0.5678, 0.0), [(4, 1, 0.7012, False), (5, 2, -0.1234, True)])]
for k, (ev, f, mom, trans) in enumerate(states, start=1):
    lines.append(f" Excited state {k:3d}: excitation energy (eV) ={ev:10.4f}")
    lines.append(f"    Total energy for state {k:3d}:                  -75.65797389 au")
    lines.append("    Multiplicity: Singlet")
    lines.append(f"    Trans. Mom.:{mom[0]:8.4f} X {mom[1]:8.4f} Y {mom[2]:8.4f} Z")
    lines.append(f"    Strength   :{f:17.10f}")
    for b, e, c, deex in trans:
        tail = " Y: amplitude =" if deex else "   amplitude ="
        lines.append(f"       D({b:5d}) --> V({e:5d}){tail[:12]}{c:8.4f}" if not deex else
                     f"       D({b:5d}) --> V({e:5d}) Y: ampl.  ={c:8.4f}")
    lines.append("")
lines.append(" ---------------------------------------------------")
lines += src[cut + 1:]
open("water_tddft_layout.out", "w").write("\n".join(lines))
