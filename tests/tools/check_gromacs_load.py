#!/usr/bin/env python3
"""Outside check of `qmprobe load` on GROMACS files (Debian's python3-mdanalysis and
python3-openbabel).

check_gromacs_load.py QMPROBE DATADIR

- .xtc trajectories with their .gro (the water run of tests/data/gromacs, its 3-, 9- and
  10-atom cuts, the real Met-enkephalin and ethanol runs): every frame's coordinates equal
  MDAnalysis's within 1e-4 A, the cell its box dimensions, the lattice vectors its box
  vectors, each step named "<frame>: Time <t>" with MDAnalysis's time;
- .trr trajectories (single and double precision, big- and little-endian): the same, and
  the "Velocities" (A/ps) and "Forces" (kJ mol-1 A-1) equal MDAnalysis's within 1e-5
  relative; the little-endian copy gives exactly the steps of the big-endian file;
- the frame filters: `--each 10 0` takes frames 0, 10, 20, ... named 1, 11, 21, ...;
  `--part 5 7` frames 5, 6, 7;
- .gro files: one job per frame with the coordinates Open Babel's gro reader gives
  (1e-3 A) and the cubic 32 A cell of the water box.
"""
import json
import atexit
import os
import shutil
import tempfile
import subprocess
import sys
import warnings

warnings.filterwarnings("ignore")

import MDAnalysis as mda  # noqa: E402
from openbabel import pybel  # noqa: E402
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from check_tally import check, report  # noqa: E402

QMPROBE, DATA = sys.argv[1], sys.argv[2]


def load(path, *extra):
    out = subprocess.run([QMPROBE, "load", path, *extra], check=True, capture_output=True, text=True).stdout
    return json.loads(out)


SCRATCH = tempfile.mkdtemp(prefix="qm_gromacs_check_")
atexit.register(shutil.rmtree, SCRATCH, ignore_errors=True)


def data(name):
    return os.path.join(DATA, name)


def scratch_universe(gro, traj):
    """MDAnalysis's Universe of copies in a scratch folder: it caches frame offsets beside
    the trajectory it reads, which must not land among the fixtures."""
    for name in (gro, traj):
        shutil.copy(data(name), os.path.join(SCRATCH, name))
    return mda.Universe(os.path.join(SCRATCH, gro), os.path.join(SCRATCH, traj))


def close(a, b, tol):
    return all(abs(x - y) <= tol for x, y in zip(a, b))


def relclose(a, b, rel):
    return all(abs(x - y) <= rel * abs(y) if y != 0 else abs(x) <= 1e-12 for x, y in zip(a, b))


def compare_trajectory(traj, gro, vectors):
    """The steps of `qmprobe load` against MDAnalysis's frames; the loaded job."""
    job = load(data(traj), "--gro", data(gro))["jobs"][0]
    universe = scratch_universe(gro, traj)
    steps = job["steps"]
    check(len(steps) == len(universe.trajectory), f"{traj}: {len(steps)} steps for {len(universe.trajectory)} frames")
    worst = 0.0
    for k, (ts, step) in enumerate(zip(universe.trajectory, steps)):
        where = f"{traj} frame {k}"
        number, time = step["name"].split(": Time ")
        check(int(number) == k + 1 and abs(float(time) - ts.time) <= 1e-6 * max(1.0, abs(ts.time)),
              f"{where}: name {step['name']} for time {ts.time}")
        positions = [row[1:] for row in step["geometry"]]
        for mine, theirs in zip(positions, ts.positions):
            worst = max(worst, max(abs(a - b) for a, b in zip(mine, theirs)))
        check(len(positions) == len(ts.positions), f"{where}: atoms")
        check(close(step["cell"], ts.dimensions, 1e-4), f"{where}: cell {step['cell']} against {ts.dimensions}")
        check(all(close(a, b, 1e-4) for a, b in zip(step["lattice_vectors"], ts.triclinic_dimensions)),
              f"{where}: box vectors")
        if not vectors:
            check(step["vectors"] is None, f"{where}: vectors")
            continue
        sets = step["vectors"]
        check(list(sets) == ["Velocities", "Forces"], f"{where}: vector sets {list(sets)}")
        for name, theirs in (("Velocities", ts.velocities), ("Forces", ts.forces)):
            mine = sets[name]
            check(len(mine) == len(theirs) and all(relclose(a, b, 1e-5) for a, b in zip(mine, theirs)),
                  f"{where}: {name}")
    check(worst <= 1e-4, f"{traj}: coordinates differ by {worst} A")
    return job


for traj, gro in (("water.xtc", "water.gro"), ("water_3.xtc", "water_3.gro"), ("water_9.xtc", "water_9.gro"),
                  ("water_10.xtc", "water_10.gro"), ("protein.xtc", "protein_start.gro"),
                  ("ethanol_md_cut.xtc", "ethanol_nvt.gro")):
    job = compare_trajectory(traj, gro, False)
    check(job["name"] == "xtc trajectory" and job["read_error"] == "", f"{traj}: job {job['name']}")

for traj in ("water.trr", "water_double.trr", "ethanol_md_cut.trr"):
    compare_trajectory(traj, "ethanol_nvt.gro" if traj.startswith("ethanol") else "water.gro", True)
big = load(data("water_double.trr"), "--gro", data("water.gro"))
little = load(data("water_double_le.trr"), "--gro", data("water.gro"))
check(big["jobs"][0]["steps"] == little["jobs"][0]["steps"], "little-endian copy: other steps")

# The frame filters take frames by their number in the file.
whole = load(data("water.xtc"))["jobs"][0]["steps"]
each = load(data("water.xtc"), "--each", "10", "0")["jobs"][0]["steps"]
check([s["name"].split(":")[0] for s in each][:3] == ["1", "11", "21"], "each 10 from 0: names")
check(each == whole[::10], "each 10 from 0: the frames 0, 10, 20, ...")
part = load(data("water.xtc"), "--part", "5", "7")["jobs"][0]["steps"]
check(part == whole[5:8], "part 5..7: the frames 5, 6, 7")
trr = load(data("water.trr"))["jobs"][0]["steps"]
check(load(data("water.trr"), "--part", "5", "7")["jobs"][0]["steps"] == trr[5:8], "trr part 5..7")

# .gro files against Open Babel's gro reader.
for name, frames in (("water_2frames.gro", 2), ("water.gro", 1), ("ethanol_nvt.gro", 1)):
    loaded = load(data(name))
    molecules = list(pybel.readfile("gro", data(name)))
    check(len(loaded["jobs"]) == frames == len(molecules), f"{name}: {len(loaded['jobs'])} jobs")
    check(loaded["up_node"] == (frames > 1) and loaded["store_name"] == "Multiple XYZ files", f"{name}: store")
    for job, mol in zip(loaded["jobs"], molecules):
        atoms = job["final_geometry"]
        check(len(atoms) == len(mol.atoms), f"{name}: atoms")
        check(all(close(row[1:], atom.coords, 1e-3) for row, atom in zip(atoms, mol.atoms)), f"{name}: coordinates")
        if name.startswith("water"):
            check(close(job["cell"], [32, 32, 32, 90, 90, 90], 1e-9), f"{name}: cell {job['cell']}")

sys.exit(1 if report() else 0)
