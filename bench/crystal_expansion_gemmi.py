#!/usr/bin/python3
"""Times gemmi's unit-cell expansion of the CIF that bench_crystal_expansion writes
(build/bench/fm3m_500_sites.cif: 500 sites in general positions of Fm-3m, 96,000 atoms in
the cell), for comparison with the program's opening of the same file.

    /usr/bin/python3 bench/crystal_expansion_gemmi.py build/bench/fm3m_500_sites.cif

Needs Debian's python3-gemmi.
"""
import sys
import time

import gemmi

path = sys.argv[1] if len(sys.argv) > 1 else "build/bench/fm3m_500_sites.cif"
best = None
for _ in range(5):
    start = time.perf_counter()
    st = gemmi.read_small_structure(path)
    sites = st.get_all_unit_cell_sites()
    elapsed = time.perf_counter() - start
    best = elapsed if best is None else min(best, elapsed)
print("gemmi read_small_structure + get_all_unit_cell_sites: %d atoms, best of 5: %.1f ms"
      % (len(sites), best * 1000))
