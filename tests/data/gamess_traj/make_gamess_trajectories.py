#!/usr/bin/env python3
"""Writes the GAMESS trajectory fixtures of this folder.

No real GAMESS BOMD (.irc) or MD (.trj) file could be had, so these are written from the
column layouts GAMESS uses for them (its DRC/BOMD print and its MD data packet), for a
water molecule vibrating about its equilibrium geometry:

  water_bomd.irc  25 frames; time, kinetic, potential and total energy (hartree) above
                  each "CARTESIAN COORDINATES (BOHR)" table of atomic number, x, y, z
                  (bohr) and velocity (bohr/fs)
  water_md.trj    8 MD data packets: TTOTAL (fs), POT. E and KIN. E (kcal/mol), the
                  "QM PARTICLE COORDINATES FOR $DATA GROUP" table (angstrom) and the
                  "QM ATOM TRANS. VELOCITIES (BOHR/PS)" group

The first line of each file says that it was written here. Run: python3 make_gamess_trajectories.py
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
BOHR = 0.529177249
KCAL = 627.5095

# Water, angstrom: element, atomic number, equilibrium position, displacement of the mode.
ATOMS = [
    ("O", 8, (0.0, 0.0, 0.1173), (0.0, 0.0, -0.0650)),
    ("H", 1, (0.0, 0.7572, -0.4692), (0.0, -0.4131, 0.5160)),
    ("H", 1, (0.0, -0.7572, -0.4692), (0.0, 0.4131, 0.5160)),
]
PERIOD_FS = 9.0  # about 3700 cm-1


def frame(k, dt):
    """Time, positions (angstrom), velocities (angstrom/fs), kinetic and potential energy."""
    t = k * dt
    w = 2 * math.pi / PERIOD_FS
    amp = 0.02
    pos, vel = [], []
    for _, _, p, d in ATOMS:
        pos.append([p[i] + amp * d[i] * math.sin(w * t) for i in range(3)])
        vel.append([amp * d[i] * w * math.cos(w * t) for i in range(3)])
    kin = 0.0012 * math.cos(w * t) ** 2
    pot = -76.0235 + 0.0012 * math.sin(w * t) ** 2
    return t, pos, vel, kin, pot


def write_bomd(path, frames=25, dt=0.5):
    lines = ["Written by make_gamess_trajectories.py from the column layout of a GAMESS BOMD trajectory (not by GAMESS)",
             " ------ DATA FOR DRC POINT ------"]
    for k in range(frames):
        t, pos, vel, kin, pot = frame(k, dt)
        lines.append("     TIME      KINETIC       POTENTIAL       TOTAL")
        lines.append("                ENERGY        ENERGY          ENERGY")
        lines.append("%10.4f%13.5f%13.5f  %13.5f" % (t, kin, pot, kin + pot))
        lines.append("           CARTESIAN COORDINATES (BOHR)               VELOCITY (BOHR/FS)")
        for (_, z, _, _), p, v in zip(ATOMS, pos, vel):
            lines.append(" %4.1f %11.5f%11.5f%11.5f   %11.5f%11.5f%11.5f"
                         % (z, p[0] / BOHR, p[1] / BOHR, p[2] / BOHR, v[0] / BOHR, v[1] / BOHR, v[2] / BOHR))
        lines.append(" " + "-" * 75)
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def write_trj(path, frames=8, dt=0.5):
    lines = ["Written by make_gamess_trajectories.py from the column layout of a GAMESS MD .trj file (not by GAMESS)"]
    for k in range(frames):
        t, pos, vel, kin, pot = frame(k, dt)
        kin_kcal, pot_kcal = kin * KCAL, pot * KCAL
        lines.append("===== MD DATA PACKET =====")
        lines.append("NAT=%8d NFRG=%8d NQMMM=%8d" % (len(ATOMS), 0, 0))
        lines.append("TTOTAL=%12.2f FS    TOT. E=%20.6f KCAL/MOL" % (t, kin_kcal + pot_kcal))
        lines.append("POT. E= %20.6f KCAL/MOL  BATHT= %20.6f" % (pot_kcal, 300.0))
        lines.append("KIN. E= %20.6f  TRANS KE=%11.6f  ROT KE=%11.6f KCAL/MOL" % (kin_kcal, 0.0, 0.0))
        lines.append("----- QM PARTICLE COORDINATES FOR $DATA GROUP -----")
        for (name, z, _, _), p in zip(ATOMS, pos):
            lines.append("%-8s%-2s%5.1f%20.10f%20.10f%20.10f" % (name, "", z, p[0], p[1], p[2]))
        lines.append("----- RESTART VELOCITIES FOR $MD GROUP -----")
        lines.append("TVELQM(1)=     ! QM ATOM TRANS. VELOCITIES (BOHR/PS) !")
        for v in vel:
            # angstrom/fs to bohr/ps
            lines.append("  %16.9E  %16.9E  %16.9E" % tuple(c / BOHR * 1000.0 for c in v))
        lines.append(" $END")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    write_bomd(os.path.join(HERE, "water_bomd.irc"))
    write_trj(os.path.join(HERE, "water_md.trj"))
