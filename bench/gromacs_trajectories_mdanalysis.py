#!/usr/bin/env python3
"""MDAnalysis (Debian's python3-mdanalysis) reading every frame of an .xtc, for
bench_gromacs_trajectories. Prints one line: the frames, the seconds of a Universe's
iteration over the trajectory (the scan of frame offsets a first reading needs
included), and the seconds of its bare XDR reader (libmdaxdr.XTCFile) over the file.

gromacs_trajectories_mdanalysis.py GRO XTC
"""
import sys
import time
import warnings

warnings.filterwarnings("ignore")
import MDAnalysis as mda  # noqa: E402
from MDAnalysis.lib.formats.libmdaxdr import XTCFile  # noqa: E402

gro, xtc = sys.argv[1], sys.argv[2]
start = time.perf_counter()
universe = mda.Universe(gro, xtc, refresh_offsets=True)
frames = sum(1 for _ in universe.trajectory)
iteration = time.perf_counter() - start

start = time.perf_counter()
with XTCFile(xtc) as f:
    bare = sum(1 for _ in f)
bareseconds = time.perf_counter() - start
assert bare == frames
print(frames, iteration, bareseconds)
