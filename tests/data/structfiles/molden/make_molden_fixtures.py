#!/usr/bin/env python3
"""Makes the Molden fixtures of tests/structfiles. Run in this folder.

- mep_geometries.molden: the ten frames of the cclib sample example_MEP_trj.xyz (ORCA,
  ../example_MEP_trj.xyz) as a Molden [GEOMETRIES] (XYZ) section, each frame's caption as
  written by ORCA, then a [GEOCONV] block with the frames' energies (from the captions),
  the maximum and the RMS forces (made up: 0.01 / (k + 1) and half of it).
- dvb_ir.molden, water_mp2.molden: the shared samples io/molden5.7_dvb_ir.molden and
  io/molden5.7_water_mp2.molden (written by Molden 5.7 from cclib's regression files),
  copied unchanged (SAMPLES, default /work/shared/samples).
"""
import os
import shutil

samples = os.environ.get("SAMPLES", "/work/shared/samples")
for name in ("dvb_ir", "water_mp2"):
    shutil.copy(f"{samples}/io/molden5.7_{name}.molden", f"{name}.molden")

lines = open("../example_MEP_trj.xyz").read().splitlines()
frames = []
i = 0
while i < len(lines) and lines[i].strip():
    n = int(lines[i])
    frames.append((lines[i + 1], lines[i + 2:i + 2 + n]))
    i += n + 2

out = ["[Molden Format]", "[GEOMETRIES] (XYZ)"]
for caption, atoms in frames:
    out += [f"{len(atoms):5d}", caption] + atoms
out += ["[GEOCONV]", "energy"]
out += [f"{float(c.split()[-1]):.12f}" for c, _ in frames]
out += ["max-force"] + [f"{0.01 / (k + 1):.8f}" for k in range(len(frames))]
out += ["rms-force"] + [f"{0.005 / (k + 1):.8f}" for k in range(len(frames))]
open("mep_geometries.molden", "w").write("\n".join(out) + "\n")
